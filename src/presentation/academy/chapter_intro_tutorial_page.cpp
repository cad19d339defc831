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

constexpr int kStepMaxWidth = 720;

// CSS "ease-out": fast start, gentle landing.
QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// One bar of the step indicator: a rounded pill, green and wide for the current step.
class StepBar : public QWidget {
public:
    explicit StepBar(QWidget* parent = nullptr) : QWidget(parent)
    {
        setFixedSize(8, 8);
        followTheme(this);
    }
    void setCurrent(bool current)
    {
        m_current = current;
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
        p.fillPath(roundedRect(QRectF(rect()), 4), m_current ? academyGreen() : idle);
    }

private:
    bool m_current = false;
};

// A column centred in its page, no wider than kStepMaxWidth.
QVBoxLayout* stepColumn(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 4, 24, 4);
    auto* column = new QWidget;
    column->setMaximumWidth(kStepMaxWidth);
    row->addWidget(column, 1);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

AcademyText* centred(AcademyText* text)
{
    text->setAlignment(Qt::AlignHCenter);
    return text;
}

KitIcon* bigIcon(const QString& name, double size, const QColor& color)
{
    auto* icon = new KitIcon(name);
    icon->setBaseSize(size);
    icon->setColor(color);
    return icon;
}

QWidget* stepGoals(const ChapterDrill& drill)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("introStepGoals"));
    QVBoxLayout* column = stepColumn(page);
    column->addStretch(1);
    column->addWidget(bigIcon(QStringLiteral("school"), 56, academyOrange()), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(centred(new AcademyText(QObject::tr("本章你将学会"), 24, true)));
    column->addSpacing(10);
    column->addWidget(
        centred(new AcademyText(QObject::tr("欢迎来到指法学院！今天我们先认识两个最重要的键——F 和 J。"), 15,
                                false, academyMutedColor())));
    column->addSpacing(20);
    auto* goals = new QWidget;
    goals->setObjectName(QStringLiteral("introGoals"));
    auto* goalColumn = new QVBoxLayout(goals);
    goalColumn->setContentsMargins(0, 0, 0, 0);
    goalColumn->setSpacing(6);
    for (const QString& goal : ChapterIntroTutorialPage::goalsFor(drill)) {
        auto* line = new AcademyGoalLine(goal, 16);
        line->setObjectName(QStringLiteral("introGoal"));
        goalColumn->addWidget(line);
    }
    column->addWidget(goals, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

} // namespace

// ---- IntroPageView ----

IntroPageView::IntroPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("introPageView"));
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kSlideMs);
    m_animation->setEasingCurve(easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setOffset(v.toDouble()); });
}

void IntroPageView::addPage(QWidget* page)
{
    page->setParent(this);
    m_pages.append(page);
    place();
    page->show();
}

void IntroPageView::animateTo(int index)
{
    index = std::clamp(index, 0, int(m_pages.size()) - 1);
    m_animation->stop();
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(double(index));
    m_animation->start();
}

QSize IntroPageView::sizeHint() const
{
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
    m_dragStart = event->position();
    m_dragStartOffset = m_offset;
    m_dragging = false;
}

void IntroPageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragStart || width() <= 0)
        return QWidget::mouseMoveEvent(event);
    const double dx = event->position().x() - m_dragStart->x();
    if (!m_dragging && std::abs(dx) < 8)
        return;
    m_dragging = true;
    const double last = std::max(0, int(m_pages.size()) - 1);
    setOffset(std::clamp(m_dragStartOffset - dx / width(), 0.0, last));
}

void IntroPageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragStart)
        return QWidget::mouseReleaseEvent(event);
    m_dragStart.reset();
    if (!m_dragging)
        return;
    m_dragging = false;
    // A fifth of the width is enough to turn the page.
    const double moved = m_offset - m_dragStartOffset;
    int target = int(std::lround(m_dragStartOffset));
    if (moved > 0.2)
        target += 1;
    else if (moved < -0.2)
        target -= 1;
    animateTo(target);
}

// ---- IntroKeyboardStep ----

IntroKeyboardStep::IntroKeyboardStep(QWidget* parent) : QWidget(parent)
{
    m_column = stepColumn(this);
    m_keyboard = new VirtualKeyboard;
}

void IntroKeyboardStep::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitKeyboard();
}

void IntroKeyboardStep::fitKeyboard()
{
    // Everything but the keyboard keeps its natural height; the keyboard gets the rest.
    int others = 0;
    for (int i = 0; i < m_column->count(); ++i) {
        QLayoutItem* item = m_column->itemAt(i);
        if (item->widget() != m_keyboard)
            others += item->sizeHint().height();
    }
    const QMargins outer = layout()->contentsMargins();
    const double width = std::min<double>(this->width() - outer.left() - outer.right(), kStepMaxWidth);
    const double height = this->height() - outer.top() - outer.bottom() - others - 8;
    const double scale = std::clamp(std::min(width / 760.0, height / 300.0), 0.85, 1.6);
    m_keyboard->setMetrics(ResponsiveTypingMetrics::forKeyboardSlot(std::max(height, 1.0), scale, width));
}

// ---- IntroStepHomeRow ----

// Step 2: back to the home row, with the finger zones shown.
class IntroStepHomeRow : public IntroKeyboardStep {
public:
    IntroStepHomeRow()
    {
        setObjectName(QStringLiteral("introStepHomeRow"));
        QVBoxLayout* c = column();
        c->addStretch(1);
        c->addWidget(bigIcon(QStringLiteral("pan_tool"), 64, academyGreen()), 0, Qt::AlignHCenter);
        c->addSpacing(8);
        c->addWidget(centred(new AcademyText(tr("回到基准位"), 22, true)));
        c->addSpacing(10);
        c->addWidget(centred(new AcademyText(
            tr("打完字，食指要回到 F 和 J，这叫基准位。\n其它手指轻轻放在 ASDF 和 JKL; 上，准备下一次按键。"),
            15, false, academyMutedColor())));
        c->addSpacing(14);
        m_keyboard->setObjectName(QStringLiteral("introHomeKeyboard"));
        m_keyboard->setHighlightKey(QStringLiteral("f"));
        m_keyboard->setGuideKey(QStringLiteral("j"));
        m_keyboard->setShowZoneLegend(true);
        c->addWidget(m_keyboard);
        c->addStretch(1);
    }
};

// ---- IntroStepFjKeys ----

IntroStepFjKeys::IntroStepFjKeys(QWidget* parent) : IntroKeyboardStep(parent)
{
    setObjectName(QStringLiteral("introStepFjKeys"));
    QVBoxLayout* column = this->column();
    column->addStretch(1);
    column->addWidget(centred(new AcademyText(tr("认识 F 和 J"), 22, true)));
    column->addSpacing(10);
    m_sentence = centred(new AcademyText({}, 16, false, academyMutedColor()));
    m_sentence->setObjectName(QStringLiteral("introFjSentence"));
    column->addWidget(m_sentence);
    column->addSpacing(16);
    m_keyboard->setObjectName(QStringLiteral("introFjKeyboard"));
    m_keyboard->setEnabledKeys({QStringLiteral("f"), QStringLiteral("j")});
    column->addWidget(m_keyboard);
    column->addSpacing(14);
    m_wait = centred(new AcademyText(tr("观看动画 3 秒后可继续…"), 13, false, academyMutedColor()));
    m_wait->setObjectName(QStringLiteral("introWaitHint"));
    column->addWidget(m_wait);
    column->addStretch(1);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("introAlternationTimer"));
    m_timer->setInterval(kAlternateMs);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_litKey = m_litKey == QLatin1String("f") ? QStringLiteral("j") : QStringLiteral("f");
        showLitKey();
    });
    m_timer->start();
    showLitKey();
}

void IntroStepFjKeys::setCanContinue(bool canContinue)
{
    m_wait->setVisible(!canContinue);
}

void IntroStepFjKeys::showLitKey()
{
    const bool f = m_litKey == QLatin1String("f");
    m_sentence->setText(f ? tr("左手食指负责 F，键帽下有小凸点。") : tr("右手食指负责 J，键帽下有小凸点。"));
    m_keyboard->setHighlightKey(m_litKey);
}

// ---- ChapterIntroTutorialPage ----

QStringList ChapterIntroTutorialPage::goalsFor(const ChapterDrill& drill)
{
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
    for (int i = 0; i < 3; ++i) {
        auto* bar = new StepBar;
        bar->setObjectName(QStringLiteral("introStepBar%1").arg(i));
        m_indicatorBars.append(bar);
        bars->addWidget(bar);
    }
    bars->addStretch(1);

    m_pages = new IntroPageView;
    m_fjStep = new IntroStepFjKeys;
    m_pages->addPage(stepGoals(m_drill));
    m_pages->addPage(m_fjStep);
    m_pages->addPage(new IntroStepHomeRow);
    connect(m_pages, &IntroPageView::currentChanged, this, &ChapterIntroTutorialPage::onStepChanged);

    m_nextButton = new KitButton(tr("下一步"), KitButton::Variant::filled);
    m_nextButton->setObjectName(QStringLiteral("introNextButton"));
    m_nextButton->setButtonSize(KitButton::Size::large);
    m_nextButton->setExpanding(true);
    m_nextButton->setFixedHeight(52 + 8); // the filled button keeps 4 px around for its glow
    m_nextButton->setMaximumWidth(kStepMaxWidth + 8);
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
    m_gate->setSingleShot(true);
    m_gate->setTimerType(Qt::PreciseTimer);
    m_gate->setInterval(kContinueGateMs);
    connect(m_gate, &QTimer::timeout, this, [this] {
        m_canContinue = true;
        m_fjStep->setCanContinue(true);
        refreshButtons();
    });
    m_gate->start();
    refreshButtons();
}

void ChapterIntroTutorialPage::next()
{
    if (m_step >= 2) {
        if (Router* router = Router::of(this))
            router->push(AppRoutes::drill(m_drill.chapterId));
        return;
    }
    m_pages->animateTo(m_step + 1);
}

void ChapterIntroTutorialPage::onStepChanged(int step)
{
    m_step = step;
    refreshButtons();
}

void ChapterIntroTutorialPage::refreshButtons()
{
    for (int i = 0; i < m_indicatorBars.size(); ++i)
        static_cast<StepBar*>(m_indicatorBars.at(i))->setCurrent(i == m_step);
    m_nextButton->setText(m_step == 2 ? tr("开始练习") : tr("下一步"));
    m_nextButton->setIconName(m_step == 2 ? QStringLiteral("play_arrow") : QString());
    m_nextButton->setEnabled(m_step != 1 || m_canContinue);
    m_skipButton->setVisible(m_step == 1);
    m_skipButton->setEnabled(m_canContinue);
}

} // namespace keypip
