#pragma once

#include "domain/academy/chapter_drill.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class QSpacerItem;
class QStackedWidget;
class QVBoxLayout;

namespace keypip {

class AcademyAppBar;
class AcademyGoalLine;
class AcademyStatusView;
class AcademyText;
class KitIcon;
class ChapterFlowNotifier;
class CoverBadgeChip;
class CoverIconTile;
class KitButton;
class KitDialog;
class ProviderSubscription;

// A chapter's cover ("/app/academy/:chapterId"): what the chapter teaches, how
// long it takes, its badge, and "开始". Chapter 1 starts with the tutorial;
// chapters 2 and 3 first explain their new keys in a dialog.
class ChapterCoverPage : public QWidget {
    Q_OBJECT
public:
    // Below this body height the cover uses its compact sizes.
    static constexpr int kCompactBelowHeight = 520;

    explicit ChapterCoverPage(QString chapterId, QWidget* parent = nullptr);
    ~ChapterCoverPage() override;

    bool isCompact() const { return m_compact; }
    // The centred message shown instead of the cover, if any.
    QString statusText() const;
    // The explanation dialog while it is open.
    KitDialog* explanationDialog() const;

    // "3 段跟打 + 1 次章节测验\n预计 6–8 分钟" for a chapter of 4 screens.
    static QString summaryText(const ChapterDrill& drill);
    // The explanation shown before chapters 2 and 3.
    static QString introText(const ChapterDrill& drill);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void buildCover(const ChapterDrill& drill);
    void applySizes();
    void fitCoverHeight();
    QCoro::Task<> startChapter(ChapterDrill drill);

    QString m_chapterId;
    ProviderSubscription* m_providers = nullptr;
    std::shared_ptr<ChapterFlowNotifier> m_flow;
    QStackedWidget* m_views = nullptr;
    AcademyAppBar* m_appBar = nullptr;
    AcademyStatusView* m_status = nullptr;
    QWidget* m_body = nullptr;  // measured for the compact switch
    QWidget* m_cover = nullptr; // the built cover, replaced when the flow changes
    QString m_builtFor;         // chapter id the cover was built for
    bool m_compact = false;
    // What the compact switch resizes.
    struct Sized {
        CoverIconTile* icon = nullptr;
        AcademyText* title = nullptr;
        KitButton* start = nullptr;
        QVBoxLayout* items = nullptr;
        QSpacerItem* iconGap = nullptr;
        QSpacerItem* chipGap = nullptr;
        QWidget* column = nullptr;
        QVBoxLayout* goalsColumn = nullptr;
        QList<AcademyGoalLine*> goals;
        QList<QPair<AcademyText*, double>> texts; // with their size at scale 1
        CoverBadgeChip* chip = nullptr;
    } m_sized;
    double m_scale = 1.0; // larger windows, larger cover
    QPointer<KitDialog> m_dialog;
};

} // namespace keypip
