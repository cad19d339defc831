#pragma once

#include "application/async_value.h"
#include "domain/academy/chapter_drill.h"
#include "domain/progress/chapter_progress.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace keypip {

class AcademyStatusView;
class AcademyText;
class ChapterTrail;
class KitCard;
class ProviderSubscription;

// One chapter on the map: a round badge (lock, check or school), the title and
// a line saying what the chapter holds for the child; tappable unless locked.
class ChapterCard : public QWidget {
    Q_OBJECT
public:
    // `scale` enlarges the card on large windows (1 at the minimum window).
    ChapterCard(const ChapterDrill& drill, const ChapterProgress& progress, bool guestLocked,
                double scale = 1.0, QWidget* parent = nullptr);

    bool isLocked() const { return m_locked; }
    bool isCompleted() const { return m_completed; }
    QString subtitle() const { return m_subtitle; }
    KitCard* card() const { return m_card; }

    static QString subtitleFor(const ChapterDrill& drill, const ChapterProgress& progress, bool guestLocked);

signals:
    void tapped();

private:
    KitCard* m_card = nullptr;
    bool m_locked = false;
    bool m_completed = false;
    QString m_subtitle;
};

// The "学院" tab ("/app/academy"): the three chapters with their lock state.
// A guest plays chapter 1 only; the others open one after the other.
class AcademyMapPage : public QWidget {
    Q_OBJECT
public:
    explicit AcademyMapPage(QWidget* parent = nullptr);

    QList<ChapterCard*> cards() const;
    // Shows these values (the page calls it with its providers' values whenever they change).
    void present(const AsyncValue<QList<ChapterDrill>>& chapters,
                 const AsyncValue<QList<ChapterProgress>>& progress, bool isGuest);
    // The centred message shown instead of the list, if any.
    QString statusText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void openChapter(const QString& chapterId);

    ProviderSubscription* m_providers = nullptr;
    QStackedWidget* m_views = nullptr;
    AcademyStatusView* m_status = nullptr;
    QScrollArea* m_scroll = nullptr;
    ChapterTrail* m_column = nullptr;
    AcademyText* m_intro = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QList<QPointer<ChapterCard>> m_cardList;
    double m_scale = 1.0;
};

} // namespace keypip
