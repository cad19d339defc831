#pragma once

#include "domain/academy/chapter_drill.h"

#include <QWidget>

class QTimer;
class QSpacerItem;
class QVBoxLayout;
class QVariantAnimation;

namespace keypip {

class AcademyGoalLine;
class AcademyText;
class KitIcon;
class KitButton;
class VirtualKeyboard;

// Pages side by side that slide: moved by animateTo() or by dragging with the
// mouse, settling on the nearest page when released.
class IntroPageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 320;

    explicit IntroPageView(QWidget* parent = nullptr);

    void addPage(QWidget* page);
    int count() const { return int(m_pages.size()); }
    int currentIndex() const { return m_current; }
    QWidget* page(int index) const { return m_pages.value(index); }
    // Slides to `index` over kSlideMs with an ease-out curve.
    void animateTo(int index);
    QVariantAnimation* animation() const { return m_animation; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The page that fills most of the view changed.
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setOffset(double offset);
    void place();

    QList<QWidget*> m_pages;
    double m_offset = 0; // in pages: 1.5 = half-way between the second and third
    int m_current = 0;
    QVariantAnimation* m_animation = nullptr;
    std::optional<QPointF> m_dragStart;
    double m_dragStartOffset = 0;
    bool m_dragging = false;
};

// A tutorial step: a centred column of texts and icons, optionally around the
// on-screen keyboard, which takes whatever height the rest leaves. The step
// grows with the window (setScale).
class IntroStep : public QWidget {
    Q_OBJECT
public:
    // 1 at the minimum window.
    void setScale(double scale);
    double scale() const { return m_scale; }
    VirtualKeyboard* keyboard() const { return m_keyboard; }

protected:
    explicit IntroStep(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return m_column; }
    // Parts added to the column, sized at scale 1 (centred text, icon, fixed gap, the keyboard).
    AcademyText* addText(const QString& text, double pixelSize, bool bold, const QColor& color = {});
    KitIcon* addIcon(const QString& name, double size, const QColor& color);
    void addGap(int px);
    AcademyGoalLine* addGoal(QVBoxLayout* into, const QString& text, double pixelSize);
    VirtualKeyboard* addKeyboard();
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitKeyboard();

    QWidget* m_columnWidget = nullptr;
    QVBoxLayout* m_column = nullptr;
    VirtualKeyboard* m_keyboard = nullptr;
    double m_scale = 1.0;
    QList<QPair<AcademyText*, double>> m_texts;
    QList<QPair<KitIcon*, double>> m_icons;
    QList<QPair<AcademyGoalLine*, double>> m_goals;
    QList<QPair<QSpacerItem*, int>> m_gaps;
};

// Step 1 of the tutorial: F and J lit in turn on the on-screen keyboard.
class IntroStepFjKeys : public IntroStep {
    Q_OBJECT
public:
    static constexpr int kAlternateMs = 1500;

    explicit IntroStepFjKeys(QWidget* parent = nullptr);

    void setCanContinue(bool canContinue);
    QString litKey() const { return m_litKey; }
    QTimer* alternationTimer() const { return m_timer; }

private:
    void showLitKey();

    QString m_litKey = QStringLiteral("f");
    QTimer* m_timer = nullptr;
    AcademyText* m_sentence = nullptr;
    AcademyText* m_wait = nullptr;
};

// Three short steps before the first drill of chapter 1: what the chapter
// teaches, the F and J home keys, and returning to the home row. The buttons
// wait 3 seconds on the F/J step so the child watches the keys light up.
class ChapterIntroTutorialPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContinueGateMs = 3000;

    explicit ChapterIntroTutorialPage(ChapterDrill drill, QWidget* parent = nullptr);

    int step() const { return m_step; }
    bool canContinue() const { return m_canContinue; }
    const ChapterDrill& drill() const { return m_drill; }
    QTimer* continueGateTimer() const { return m_gate; }
    IntroPageView* pageView() const { return m_pages; }
    IntroStepFjKeys* fjStep() const { return m_fjStep; }

    // The goals of step 0: the chapter's own, or three for a first chapter.
    static QStringList goalsFor(const ChapterDrill& drill);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void next();
    void onStepChanged(int step);
    void refreshButtons();

    ChapterDrill m_drill;
    int m_step = 0;
    bool m_canContinue = false;
    QTimer* m_gate = nullptr;
    IntroPageView* m_pages = nullptr;
    IntroStepFjKeys* m_fjStep = nullptr;
    QList<QWidget*> m_indicatorBars;
    KitButton* m_nextButton = nullptr;
    KitButton* m_skipButton = nullptr;
};

} // namespace keypip
