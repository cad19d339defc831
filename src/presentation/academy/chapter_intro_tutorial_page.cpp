/*
 * Runs a three-step intro to chapter 1: the learning goals, F and J flashing in turn on a
 * keyboard, and the home row with finger zones. IntroPageView lays the steps side by side and
 * slides between them by animation or by mouse drag, emitting currentChanged as the nearest page
 * changes. Each IntroStep records the base sizes of what it adds, so setScale can rescale them and
 * fitKeyboard can give the keyboard the leftover height. ChapterIntroTutorialPage starts a
 * one-shot gate timer: until it fires, Next is disabled and the skip button greyed on the F/J
 * step. Next on the last step pushes the drill route.
 */
#include "presentation/academy/chapter_intro_tutorial_page.h"

#include "core/layout/responsive_typing_metrics.h"
#include "core/router/app_routes.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "presentation/academy/academy_audio.h"
#include "presentation/academy/academy_ui.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/virtual_keyboard.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace keypip {

namespace {

// Widest a step's column may be at scale 1; the Next button's maximum adds its 8 px glow margin to
// it.
constexpr int kStepMaxWidth = 720;

// CSS "ease-out": fast start, gentle landing.
QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve leaves at full speed and slows to rest at 1.
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// One bar of the step indicator: a rounded pill, green and wide for the current step.
class StepBar : public QWidget {
public:
    // Idle bars are 8 by 8 px; with the 4 px radius below, they are drawn as dots.
    explicit StepBar(QWidget* parent = nullptr) : QWidget(parent)
    {
        setFixedSize(8, 8);
        followTheme(this);
    }
    void setCurrent(bool current)
    {
        m_current = current;
        // The current bar widens to 24 px, which with the 4 px radius makes a pill; the layout
        // sees the new fixed size at once.
        setFixedSize(current ? 24 : 8, 8);
        update();
    }
    bool isCurrent() const { return m_current; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // White at 24 % reads on the dark page; the light page takes the text colour at the same strength.
        const AppTheme& t = AppTheme::current();
        const QColor idle = withAlpha(t.isDark() ? QColor(Qt::white) : keypipColors(t).textPrimary, 0.24);
        // The current bar is always green whatever the theme.
        p.fillPath(roundedRect(QRectF(rect()), 4), m_current ? academyGreen() : idle);
    }

private:
    bool m_current = false;
};

} // namespace

// ---- IntroPageView ----

IntroPageView::IntroPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("introPageView"));
    // The animation drives m_offset from its current value to a page index; setOffset places the
    // pages on each frame.
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kSlideMs);
    m_animation->setEasingCurve(easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setOffset(v.toDouble()); });
}

void IntroPageView::addPage(QWidget* page)
{
    // The view itself places its pages through setGeometry, so they are reparented directly rather
    // than put into a layout.
    page->setParent(this);
    m_pages.append(page);
    place();
    page->show();
}

void IntroPageView::animateTo(int index)
{
    // Clamped to the existing pages, so next can ask for one past the last without sliding out of
    // range.
    index = std::clamp(index, 0, int(m_pages.size()) - 1);
    m_animation->stop();
    // Starts from the live offset, so a press during a slide or right after a drag continues
    // smoothly from there.
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(double(index));
    m_animation->start();
}

QSize IntroPageView::sizeHint() const
{
    // At least 400 by 300, grown to the largest page hint so no step is cut off.
    QSize hint(400, 300);
    for (QWidget* p : m_pages)
        hint = hint.expandedTo(p->sizeHint());
    return hint;
}

QSize IntroPageView::minimumSizeHint() const
{
    return {200, 200};
}

void IntroPageView::resizeEvent(QResizeEvent*)
{
    place();
}

void IntroPageView::setOffset(double offset)
{
    m_offset = offset;
    place();
    // The current page is the rounded offset, so currentChanged fires halfway through a slide; an
    // offset of 0.6 already reports page 1.
    const int current = std::clamp(int(std::lround(offset)), 0, std::max(0, int(m_pages.size()) - 1));
    if (current != m_current) {
        m_current = current;
        emit currentChanged(current);
    }
}

void IntroPageView::place()
{
    const int w = width();
    for (int i = 0; i < m_pages.size(); ++i) {
        QWidget* page = m_pages.at(i);
        // Page i sits (i minus offset) widths away; with a width of 800 and an offset of 0.5, page
        // 0 is at -400 and page 1 at 400, and both are visible.
        const int x = int(std::lround((i - m_offset) * w));
        page->setGeometry(x, 0, w, height());
        // Pages out of sight take no input and cost no painting.
        page->setVisible(x > -w && x < w);
    }
}

void IntroPageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_animation->stop();
    // Stopping the animation lets a drag begin from wherever a slide was interrupted.
    m_dragStart = event->position();
    m_dragStartOffset = m_offset;
    m_dragging = false;
}

void IntroPageView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a left-button press, or with zero width (which would divide by zero below), go
    // to the base class.
    if (!m_dragStart || width() <= 0)
        return QWidget::mouseMoveEvent(event);
    const double dx = event->position().x() - m_dragStart->x();
    // Below an 8 px movement the press still counts as a click and the pages stay put.
    if (!m_dragging && std::abs(dx) < 8)
        return;
    m_dragging = true;
    const double last = std::max(0, int(m_pages.size()) - 1);
    // Dragging left (negative dx) moves forward: at 800 px wide, a 200 px drag to the left adds
    // 0.25 to the offset, which is held between 0 and the last page.
    setOffset(std::clamp(m_dragStartOffset - dx / width(), 0.0, last));
}

void IntroPageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragStart)
        return QWidget::mouseReleaseEvent(event);
    // Clearing the start first makes any later moves fall through to the base class until the next
    // press.
    m_dragStart.reset();
    if (!m_dragging)
        return;
    m_dragging = false;
    // A fifth of the width is enough to turn the page.
    const double moved = m_offset - m_dragStartOffset;
    // Starts from the page the drag began on; beginning at 1 and moving 0.25 gives 2, while moving
    // 0.15 snaps back to 1.
    int target = int(std::lround(m_dragStartOffset));
    if (moved > 0.2)
        target += 1;
    else if (moved < -0.2)
        target -= 1;
    animateTo(target);
}

// ---- IntroStep ----

IntroStep::IntroStep(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 4, 24, 4);
    m_columnWidget = new QWidget;
    m_columnWidget->setMaximumWidth(kStepMaxWidth);
    row->addWidget(m_columnWidget, 1);
    m_column = new QVBoxLayout(m_columnWidget);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

AcademyText* IntroStep::addText(const QString& text, double pixelSize, bool bold, const QColor& color)
{
    // Creates the label at the current scale and records its base size, so steps built after a
    // scale change still start at the right size.
    auto* label = new AcademyText(text, pixelSize * m_scale, bold, color);
    label->setAlignment(Qt::AlignHCenter);
    m_texts.append({label, pixelSize});
    m_column->addWidget(label);
    return label;
}

KitIcon* IntroStep::addIcon(const QString& name, double size, const QColor& color)
{
    auto* icon = new KitIcon(name);
    icon->setBaseSize(size * m_scale);
    icon->setColor(color);
    m_icons.append({icon, size});
    m_column->addWidget(icon, 0, Qt::AlignHCenter);
    return icon;
}

void IntroStep::addGap(int px)
{
    // Records the gap's base size so setScale can resize it later with changeSize.
    auto* gap = new QSpacerItem(0, qRound(px * m_scale), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_gaps.append({gap, px});
    m_column->addSpacerItem(gap);
}

AcademyGoalLine* IntroStep::addGoal(QVBoxLayout* into, const QString& text, double pixelSize)
{
    auto* line = new AcademyGoalLine(text, pixelSize * m_scale);
    m_goals.append({line, pixelSize});
    into->addWidget(line);
    return line;
}

VirtualKeyboard* IntroStep::addKeyboard()
{
    m_keyboard = new VirtualKeyboard;
    m_column->addWidget(m_keyboard);
    return m_keyboard;
}

void IntroStep::setScale(double scale)
{
    // Returns early when the scale is unchanged, so resizes that round to the same tenth cause no
    // relayout.
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_columnWidget->setMaximumWidth(qRound(kStepMaxWidth * scale));
    for (const auto& [label, px] : m_texts)
        label->setPixelSize(px * scale);
    for (const auto& [icon, px] : m_icons)
        icon->setBaseSize(px * scale);
    for (const auto& [line, px] : m_goals)
        line->setFontSize(px * scale);
    for (const auto& [gap, px] : m_gaps)
        gap->changeSize(0, qRound(px * scale), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The spacers changed through changeSize, so the column is invalidated before the keyboard is
    // measured.
    m_column->invalidate();
    // The keyboard is refitted last because its share depends on the other items' new heights.
    fitKeyboard();
}

void IntroStep::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitKeyboard();
}

void IntroStep::fitKeyboard()
{
    if (!m_keyboard)
        return;
    // Everything but the keyboard keeps its natural height; the keyboard gets the rest.
    int others = 0;
    // Includes stretches and spacers by their size hints; stretches contribute 0.
    for (int i = 0; i < m_column->count(); ++i) {
        QLayoutItem* item = m_column->itemAt(i);
        if (item->widget() != m_keyboard)
            others += item->sizeHint().height();
    }
    const QMargins outer = layout()->contentsMargins();
    // The width is the available width inside the step's margins, but never more than the column's
    // current maximum.
    const double width =
        std::min<double>(this->width() - outer.left() - outer.right(), m_columnWidget->maximumWidth());
    // Another 8 px is held back beyond the other items and the margins.
    const double height = this->height() - outer.top() - outer.bottom() - others - 8;
    // With 720 by 280 px the scale is min(0.947, 0.933) = 0.933; the result stays within 0.85 to
    // 1.6.
    const double scale = std::clamp(std::min(width / 760.0, height / 300.0), 0.85, 1.6);
    // The height is raised to at least 1 px before it is passed on, since the others may take more
    // than the step's height.
    m_keyboard->setMetrics(ResponsiveTypingMetrics::forKeyboardSlot(std::max(height, 1.0), scale, width));
}

// ---- the steps ----

// Step 0: what the chapter teaches.
class IntroStepGoals : public IntroStep {
public:
    // The two stretches around the content centre it vertically in the page.
    explicit IntroStepGoals(const ChapterDrill& drill)
    {
        setObjectName(QStringLiteral("introStepGoals"));
        QVBoxLayout* c = column();
        c->addStretch(1);
        addIcon(QStringLiteral("school"), 56, academyOrange());
        addGap(16);
        addText(tr("本章你将学会"), 24, true);
        addGap(10);
        addText(tr("欢迎来到指法学院！今天我们先认识两个最重要的键——F 和 J。"), 15, false,
                academyMutedColor());
        addGap(20);
        auto* goals = new QWidget;
        goals->setObjectName(QStringLiteral("introGoals"));
        auto* goalColumn = new QVBoxLayout(goals);
        goalColumn->setContentsMargins(0, 0, 0, 0);
        goalColumn->setSpacing(6);
        // Uses the drill's goals or, if it has none, the three built-in chapter 1 goals from
        // goalsFor.
        for (const QString& goal : ChapterIntroTutorialPage::goalsFor(drill))
            addGoal(goalColumn, goal, 16)->setObjectName(QStringLiteral("introGoal"));
        c->addWidget(goals, 0, Qt::AlignHCenter);
        c->addStretch(1);
    }
};

// Step 2: back to the home row, with the finger zones shown.
class IntroStepHomeRow : public IntroStep {
public:
    IntroStepHomeRow()
    {
        setObjectName(QStringLiteral("introStepHomeRow"));
        column()->addStretch(1);
        addIcon(QStringLiteral("pan_tool"), 64, academyGreen());
        addGap(8);
        addText(tr("回到基准位"), 22, true);
        addGap(10);
        addText(
            tr("打完字，食指要回到 F 和 J，这叫基准位。\n其它手指轻轻放在 ASDF 和 JKL; 上，准备下一次按键。"),
            15, false, academyMutedColor());
        addGap(14);
        // The only step besides F/J with a keyboard, so fitKeyboard has work to do on it.
        VirtualKeyboard* keyboard = addKeyboard();
        keyboard->setObjectName(QStringLiteral("introHomeKeyboard"));
        // F is highlighted and J is marked as the guide key, and the zone legend shows which
        // finger covers each key.
        keyboard->setHighlightKey(QStringLiteral("f"));
        keyboard->setGuideKey(QStringLiteral("j"));
        keyboard->setShowZoneLegend(true);
        column()->addStretch(1);
    }
};

// ---- IntroStepFjKeys ----

IntroStepFjKeys::IntroStepFjKeys(QWidget* parent) : IntroStep(parent)
{
    setObjectName(QStringLiteral("introStepFjKeys"));
    column()->addStretch(1);
    addText(tr("认识 F 和 J"), 22, true);
    addGap(10);
    // Starts empty; showLitKey fills it in the constructor and on each timer tick.
    m_sentence = addText({}, 16, false, academyMutedColor());
    m_sentence->setObjectName(QStringLiteral("introFjSentence"));
    addGap(16);
    VirtualKeyboard* keyboard = addKeyboard();
    keyboard->setObjectName(QStringLiteral("introFjKeyboard"));
    // Only F and J are enabled on this keyboard.
    keyboard->setEnabledKeys({QStringLiteral("f"), QStringLiteral("j")});
    addGap(14);
    m_wait = addText(tr("观看动画 3 秒后可继续…"), 13, false, academyMutedColor());
    m_wait->setObjectName(QStringLiteral("introWaitHint"));
    column()->addStretch(1);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("introAlternationTimer"));
    m_timer->setInterval(kAlternateMs);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Any value other than "f" switches to "f", so the keys alternate F, J, F regardless of
        // the starting value.
        m_litKey = m_litKey == QLatin1String("f") ? QStringLiteral("j") : QStringLiteral("f");
        showLitKey();
    });
    m_timer->start();
    // Shows the first key at once instead of leaving the sentence blank until the first tick.
    showLitKey();
}

void IntroStepFjKeys::setCanContinue(bool canContinue)
{
    // Only the wait hint changes here; the gating of the Next button happens in refreshButtons.
    m_wait->setVisible(!canContinue);
}

void IntroStepFjKeys::showLitKey()
{
    const bool f = m_litKey == QLatin1String("f");
    m_sentence->setText(f ? tr("左手食指负责 F，键帽下有小凸点。") : tr("右手食指负责 J，键帽下有小凸点。"));
    keyboard()->setHighlightKey(m_litKey);
}

// ---- ChapterIntroTutorialPage ----

QStringList ChapterIntroTutorialPage::goalsFor(const ChapterDrill& drill)
{
    // The chapter's own goals take precedence over the built-in chapter 1 goals.
    if (!drill.learningGoals.isEmpty())
        return drill.learningGoals;
    return {tr("找到键盘上的 F 和 J"), tr("用正确的手指按这两个键"), tr("完成小测验，解锁第 2 章")};
}

ChapterIntroTutorialPage::ChapterIntroTutorialPage(ChapterDrill drill, QWidget* parent)
    : QWidget(parent), m_drill(std::move(drill))
{
    setObjectName(QStringLiteral("chapterIntroTutorialPage"));

    auto* appBar = new AcademyAppBar(m_drill.title + tr(" · 讲解"), AcademyAppBar::Leading::close);
    appBar->setObjectName(QStringLiteral("introAppBar"));
    connect(appBar, &AcademyAppBar::leadingClicked, this, [this] {
        if (Router* router = Router::of(this))
            router->pop();
    });

    auto* indicator = new QWidget;
    indicator->setObjectName(QStringLiteral("introStepIndicator"));
    auto* bars = new QHBoxLayout(indicator);
    bars->setContentsMargins(0, 4, 0, 4);
    bars->setSpacing(6);
    bars->addStretch(1);
    // Three bars, one for each of the three pages added below, and refreshButtons relies on that
    // pairing by index.
    for (int i = 0; i < 3; ++i) {
        auto* bar = new StepBar;
        bar->setObjectName(QStringLiteral("introStepBar%1").arg(i));
        m_indicatorBars.append(bar);
        bars->addWidget(bar);
    }
    bars->addStretch(1);

    m_pages = new IntroPageView;
    m_fjStep = new IntroStepFjKeys;
    // The order of these calls sets the page indices 0, 1 and 2 that next and refreshButtons test
    // against.
    m_pages->addPage(new IntroStepGoals(m_drill));
    m_pages->addPage(m_fjStep);
    m_pages->addPage(new IntroStepHomeRow);
    connect(m_pages, &IntroPageView::currentChanged, this, &ChapterIntroTutorialPage::onStepChanged);

    m_nextButton = new KitButton(tr("下一步"), KitButton::Variant::filled);
    m_nextButton->setObjectName(QStringLiteral("introNextButton"));
    m_nextButton->setButtonSize(KitButton::Size::large);
    m_nextButton->setExpanding(true);
    m_nextButton->setFixedHeight(52 + 8); // the filled button keeps 4 px around for its glow
    m_nextButton->setMaximumWidth(kStepMaxWidth + 8);
    // Both this button and the skip button call next, so either moves one step forward, or to the
    // drill from the last step.
    connect(m_nextButton, &QAbstractButton::clicked, this, &ChapterIntroTutorialPage::next);
    m_skipButton = new KitButton(tr("跳过讲解，直接练习"), KitButton::Variant::text);
    m_skipButton->setObjectName(QStringLiteral("introSkipButton"));
    connect(m_skipButton, &QAbstractButton::clicked, this, &ChapterIntroTutorialPage::next);

    auto* footer = new QWidget;
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(24, 4, 24, 12);
    footerColumn->setSpacing(4);
    auto* nextRow = new QHBoxLayout;
    nextRow->addStretch(1);
    // Stretch 1000 against 1 on each side lets the button fill the row up to its maximum width,
    // then centres it.
    nextRow->addWidget(m_nextButton, 1000);
    nextRow->addStretch(1);
    footerColumn->addLayout(nextRow);
    footerColumn->addWidget(m_skipButton, 0, Qt::AlignHCenter);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(indicator);
    column->addWidget(m_pages, 1);
    column->addWidget(footer);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(academyMusicScope(content));

    // The gate runs once per page, from its creation.
    m_gate = new QTimer(this);
    m_gate->setObjectName(QStringLiteral("introContinueGate"));
    // The gate fires once; after that m_canContinue stays true for the page's life.
    m_gate->setSingleShot(true);
    m_gate->setTimerType(Qt::PreciseTimer);
    m_gate->setInterval(kContinueGateMs);
    // Opens the F/J step: hides its wait hint and enables both buttons.
    connect(m_gate, &QTimer::timeout, this, [this] {
        m_canContinue = true;
        m_fjStep->setCanContinue(true);
        refreshButtons();
    });
    // Counts from page creation, so time spent on step 0 counts towards the gate.
    m_gate->start();
    // Sets the initial bar, button label and enabled state for step 0.
    refreshButtons();
}

void ChapterIntroTutorialPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Larger windows get larger steps, in tenths so that a resize relays out rarely.
    const double fit = std::min(width() / 960.0, height() / 640.0);
    // The same rounding to tenths as on the cover, but up to 1.6; for example, 1920 by 1080 gives
    // min(2, 1.69), which is clamped to 1.6.
    const double scale = std::round(std::clamp(fit, 1.0, 1.6) * 10.0) / 10.0;
    // Every page is an IntroStep, so each one receives the new scale.
    for (int i = 0; i < m_pages->count(); ++i) {
        if (auto* step = qobject_cast<IntroStep*>(m_pages->page(i)))
            step->setScale(scale);
    }
}

void ChapterIntroTutorialPage::next()
{
    // On the last step, Next leaves the tutorial for the drill route.
    if (m_step >= 2) {
        if (Router* router = Router::of(this))
            router->push(AppRoutes::drill(m_drill.chapterId));
        return;
    }
    // m_step follows currentChanged, which fires halfway through a slide, so a second press before
    // then targets the same page again.
    m_pages->animateTo(m_step + 1);
}

void ChapterIntroTutorialPage::onStepChanged(int step)
{
    // Called as the nearest page changes, whether from a button or from dragging.
    m_step = step;
    refreshButtons();
}

void ChapterIntroTutorialPage::refreshButtons()
{
    // The static cast relies on every indicator bar having been created as a StepBar.
    for (int i = 0; i < m_indicatorBars.size(); ++i)
        static_cast<StepBar*>(m_indicatorBars.at(i))->setCurrent(i == m_step);
    m_nextButton->setText(m_step == 2 ? tr("开始练习") : tr("下一步"));
    m_nextButton->setIconName(m_step == 2 ? QStringLiteral("play_arrow") : QString());
    // Next is disabled only on step 1 before the gate fires; steps 0 and 2 are always enabled.
    m_nextButton->setEnabled(m_step != 1 || m_canContinue);
    // The skip button is shown only on the F/J step and is greyed until the gate fires.
    m_skipButton->setVisible(m_step == 1);
    m_skipButton->setEnabled(m_canContinue);
}

} // namespace keypip
