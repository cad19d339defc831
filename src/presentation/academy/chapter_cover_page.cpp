/*
 * Shows a chapter's cover (its icon, number, title, badge chip, learning goals, length estimate
 * and a start button) for the chapter loaded by the chapter flow notifier. It shows a status view
 * instead while the chapter loads or is missing. The constructor mounts an app bar, a status view
 * and a body in a stacked view. rebuild then picks the view and builds the cover once per chapter
 * id. Body resizes feed eventFilter, which chooses compact or scaled sizes and reapplies them
 * through applySizes and fitCoverHeight. Starting the chapter either routes to the chapter 1
 * tutorial or awaits an explanation dialog before routing to the drill.
 */
#include "presentation/academy/chapter_cover_page.h"

#include "application/academy/chapter_flow_notifier.h"
#include "application/provider_subscription.h"
#include "core/router/app_routes.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "presentation/academy/academy_audio.h"
#include "presentation/academy/academy_ui.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace keypip {

// A rounded chip with a soft tinted fill and the text in a deeper shade of the tint.
class CoverBadgeChip : public QWidget {
public:
    // Builds an icon and a non-wrapping label in one row; the Maximum horizontal policy keeps the
    // chip no wider than its contents, so it hugs its text when left-aligned.
    CoverBadgeChip(const QString& text, QColor tint, QWidget* parent = nullptr)
        : QWidget(parent), m_tint(std::move(tint))
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 5, 14, 5);
        row->setSpacing(6);
        auto* icon = new KitIcon(QStringLiteral("military_tech"));
        icon->setBaseSize(18);
        m_label = new AcademyText(text, 13, true);
        m_label->setWordWrap(false);
        row->addWidget(icon);
        row->addWidget(m_label);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        m_icon = icon;
        // m_icon is assigned before restyle runs because restyle colours both the icon and the
        // label.
        restyle();
        followTheme(this);
    }
    QString text() const { return m_label->text(); }
    // Scales the text, the icon and the padding from their base sizes; for example, scale 1.5
    // gives a 19.5 px label, a 27 px icon and margins 18, 8, 21, 8 (7.5 rounds to 8).
    void setScale(double scale)
    {
        m_label->setPixelSize(13 * scale);
        m_icon->setBaseSize(18 * scale);
        layout()->setContentsMargins(qRound(12 * scale), qRound(5 * scale), qRound(14 * scale),
                                     qRound(5 * scale));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Recomputing the ink on every paint keeps the icon and the label in step with whichever
        // theme is current when the chip repaints.
        restyle();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_tint;
        fill.setAlphaF(0.2f);
        // A corner radius of half the height turns the rounded rectangle into a pill.
        p.fillPath(roundedRect(QRectF(rect()), height() / 2.0), fill);
    }

private:
    // Dark themes lighten the tint and light themes darken it, so the same tint serves as both the
    // fill (at 20 % alpha) and the ink.
    void restyle()
    {
        // Readable on the 20 % tint in both modes.
        const QColor ink = AppTheme::current().isDark() ? m_tint.lighter(135) : m_tint.darker(170);
        m_icon->setColor(ink);
        m_label->setColor(ink);
    }

    QColor m_tint;
    AcademyText* m_label = nullptr;
    KitIcon* m_icon = nullptr;
};

// The chapter's icon on a soft round tile of its colour.
class CoverIconTile : public QWidget {
public:
    CoverIconTile(QString name, QColor color, QWidget* parent = nullptr)
        : QWidget(parent), m_name(std::move(name)), m_color(std::move(color))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(m_name);
        followTheme(this);
    }
    // The glyph's size before the age band's icon scale, and the tile's width as a multiple of it.
    void setIconSize(double px, double tileFactor)
    {
        // updateGeometry makes the layout ask sizeHint again, so a new factor resizes the tile and
        // not just its drawing.
        m_iconSize = px;
        m_tileFactor = tileFactor;
        updateGeometry();
        update();
    }
    // Scales the base glyph size by the theme's icon size relative to 24; for example, a base of
    // 64 with a theme icon size of 24 gives 64 px, and 30 gives 80 px.
    double iconPixels() const { return m_iconSize * AppTheme::current().iconSize / 24.0; }
    QSize sizeHint() const override
    {
        // The tile is square: 64 px of glyph at factor 1.5 gives a 96 px tile; the compact 48 at
        // 1.25 gives 60 px.
        const int d = qRound(iconPixels() * m_tileFactor);
        return {d, d};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The dark theme takes a stronger fill (0.2 against 0.16) behind the full-colour glyph.
        p.setBrush(withAlpha(m_color, AppTheme::current().isDark() ? 0.2 : 0.16));
        p.drawEllipse(QRectF(rect()));
        MaterialIcons::paint(p, rect(), m_name, m_color, iconPixels());
    }

private:
    QString m_name;
    QColor m_color;
    double m_iconSize = 64;
    double m_tileFactor = 1.5;
};

namespace {

// Widest the content column and the start button (plus its 8 px glow margin) may grow at scale 1;
// applySizes multiplies it by the scale.
constexpr int kContentMaxWidth = 640;

// A soft green panel behind the learning goals.
class GoalsPanel : public QWidget {
public:
    explicit GoalsPanel(QWidget* parent = nullptr) : QWidget(parent) { followTheme(this); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppTheme& t = AppTheme::current();
        p.fillPath(roundedRect(QRectF(rect()), t.radius()),
                   withAlpha(academyGreen(), t.isDark() ? 0.10 : 0.13));
    }
};

// Sizes that switch with the compact layout, kept on the widgets they size.
struct CoverSizes {
    // Base sizes at scale 1, in pixels: icon glyph, spacing below the icon, title text, spacing
    // below the chip, body inset and button height.
    double icon, gapAfterIcon, title, gapAfterChip, inset, button;
};
CoverSizes coverSizes(bool compact)
{
    // Compact values are used unscaled, because applySizes forces the factor to 1 in compact mode.
    return compact ? CoverSizes{48, 16, 24, 12, 20, 48} : CoverSizes{64, 24, 28, 16, 32, 52};
}

} // namespace

ChapterCoverPage::ChapterCoverPage(QString chapterId, QWidget* parent)
    : QWidget(parent), m_chapterId(std::move(chapterId))
{
    setObjectName(QStringLiteral("chapterCoverPage"));
    // The subscription is a child of the page, so the watch it holds lasts exactly as long as the
    // page.
    m_providers = new ProviderSubscription(this);
    m_flow = m_providers->watch(chapterFlowProvider(m_chapterId));
    // Each state change of the flow (loading, failure, loaded drill or a moved screen index) runs
    // rebuild again.
    connect(m_flow.get(), &ChapterFlowNotifier::stateChanged, this, &ChapterCoverPage::rebuild);

    m_appBar = new AcademyAppBar({}, AcademyAppBar::Leading::back);
    m_appBar->setObjectName(QStringLiteral("coverAppBar"));
    connect(m_appBar, &AcademyAppBar::leadingClicked, this, [this] {
        if (Router* router = Router::of(this))
            router->pop();
    });
    m_status = AcademyStatusView::spinner();
    m_status->setObjectName(QStringLiteral("coverStatus"));
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("coverBody"));
    // The page filters its own body's resize events; eventFilter uses them to switch between
    // compact and scaled sizes.
    m_body->installEventFilter(this);
    new QVBoxLayout(m_body);

    // The stacked view returned here is what rebuild and statusText switch between the status view
    // and the body.
    m_views = mountAcademyPage(this, m_appBar, m_status, m_body);

    // Called once up front so the page shows the current flow state even before any stateChanged
    // arrives.
    rebuild();
}

ChapterCoverPage::~ChapterCoverPage() = default;

KitDialog* ChapterCoverPage::explanationDialog() const
{
    return m_dialog;
}

QString ChapterCoverPage::statusText() const
{
    // Returns empty while the cover body is showing, so a non-empty result means a spinner or
    // message is up.
    return m_views->currentWidget() == m_status ? m_status->text() : QString();
}

QString ChapterCoverPage::summaryText(const ChapterDrill& drill)
{
    // Every entry of screens counts towards the time, including the assessment; only
    // non-assessment keys count as drills, and the "+ 1" test in the text is fixed.
    const int n = int(drill.screens.size());
    int drills = 0;
    for (const auto& [key, screen] : drill.screens) {
        if (key != QLatin1String("assessment"))
            ++drills;
    }
    // The estimate runs from 1.5 to 2 minutes per screen, rounded up: 5 screens give ceil(7.5) = 8
    // to 10 minutes.
    const int low = int(std::ceil(1.5 * n));
    return QString::number(drills) + tr(" 段跟打 + 1 次章节测验\n预计 ") + QString::number(low) +
           QStringLiteral("–") + QString::number(2 * n) + tr(" 分钟");
}

QString ChapterCoverPage::introText(const ChapterDrill& drill)
{
    // Goals from the chapter data take precedence; the built-in texts are only used for chapters
    // that have none.
    if (!drill.learningGoals.isEmpty())
        return drill.learningGoals.join(QLatin1Char('\n'));
    // Chapter ids other than ch2 and ch3, such as ch1, fall through to the home-row text at the
    // end.
    if (drill.chapterId == QLatin1String("ch2"))
        return tr("本章练习上排 R/T/U/I/O/P，并复习 F/J 基准键。\n打完上排后食指回到 F 和 J。");
    if (drill.chapterId == QLatin1String("ch3"))
        return tr("本章练习下排 V/M/N，并巩固已学键位与空格短句。\n通过测验后可进入单词冒险。");
    return tr("将双手食指放在 F 与 J（基准键上的小凸点）。\n跟打时只看屏幕提示，尽量不要低头看键盘。");
}

void ChapterCoverPage::rebuild()
{
    // Loading wins over any drill or error already in the state, so a reload shows the spinner
    // again.
    const ChapterFlowState& flow = m_flow->state();
    if (flow.isLoading) {
        m_status->showSpinner();
        m_views->setCurrentWidget(m_status);
        return;
    }
    if (!flow.drill) {
        m_appBar->setTitle({});
        // A non-empty error message is shown after the failure prefix; a null or empty error means
        // the chapter simply was not found.
        m_status->showMessage(flow.error && !flow.error->isEmpty() ? tr("加载失败: ") + *flow.error
                                                                   : tr("章节不存在"));
        m_views->setCurrentWidget(m_status);
        return;
    }
    m_appBar->setTitle(flow.drill->title);
    // The cover shows only the chapter itself, which the flow never swaps; a
    // move of the screen index leaves it as it is.
    if (m_builtFor != flow.drill->chapterId)
        buildCover(*flow.drill);
    // Every loaded state, rebuilt or not, ends on the cover body.
    m_views->setCurrentWidget(m_body);
}

void ChapterCoverPage::buildCover(const ChapterDrill& drill)
{
    // Recorded first so that rebuild does not build a second cover for the same chapter.
    m_builtFor = drill.chapterId;
    // Clears every pointer from the previous cover so applySizes never touches widgets that are
    // being deleted.
    m_sized = {};
    // deleteLater leaves the old cover alive until the event loop runs, which keeps a rebuild from
    // a signal handler off widgets still in use.
    if (m_cover)
        m_cover->deleteLater();
    m_cover = new QWidget;
    m_cover->setObjectName(QStringLiteral("coverContent"));
    // The static cast relies on the constructor having installed a QVBoxLayout on m_body.
    auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
    layout->setSpacing(0);
    layout->addStretch(1);
    // Stretch 1000 against 1 on each side gives the cover nearly all the height until
    // fitCoverHeight caps it; the two stretches then share the rest and centre it vertically.
    layout->addWidget(m_cover, 1000);
    layout->addStretch(1);
    auto* coverColumn = new QVBoxLayout(m_cover);
    coverColumn->setContentsMargins(0, 0, 0, 0);
    coverColumn->setSpacing(0);

    // The scrolling part.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("coverScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(inner);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("coverColumn"));
    // Capped at 640 px here and rescaled in applySizes once m_scale is known.
    column->setMaximumWidth(kContentMaxWidth);
    auto* items = new QVBoxLayout(column);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    centre->addWidget(column, 1);
    scroll->setWidget(inner);

    // ch2 and ch3 get up and down arrows; every other chapter shows the waves icon.
    const QString iconName = drill.chapterId == QLatin1String("ch2")   ? QStringLiteral("arrow_upward")
                             : drill.chapterId == QLatin1String("ch3") ? QStringLiteral("arrow_downward")
                                                                       : QStringLiteral("waves");
    auto* icon = new CoverIconTile(iconName, academyBlue());
    icon->setObjectName(QStringLiteral("coverIcon"));
    items->addWidget(icon, 0, Qt::AlignLeft);
    auto* iconGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    items->addSpacerItem(iconGap);

    // Strips "ch" from the id to get the displayed number, so "ch3" shows as 3.
    QString number = drill.chapterId;
    number.remove(QStringLiteral("ch"));
    auto* chapterNumber = new AcademyText(tr("第 ") + number + tr(" 章"), 14, false, academyMutedColor());
    m_sized.texts.append({chapterNumber, 14});
    chapterNumber->setObjectName(QStringLiteral("coverChapterNumber"));
    items->addWidget(chapterNumber);
    // The title is not recorded in m_sized.texts because its base size differs between the compact
    // and the full layout; applySizes sets it from CoverSizes.
    auto* title = new AcademyText(drill.title, 28, true);
    title->setObjectName(QStringLiteral("coverTitle"));
    items->addWidget(title);

    QString chip;
    QColor chipTint;
    // A graduate badge takes precedence over a completion badge; with neither, chip stays empty
    // and no chip is added.
    if (drill.graduateBadge) {
        chip = tr("本章通过可获得 MVP 毕业徽章");
        chipTint = academyGreen();
    } else if (drill.completionBadge) {
        chip = tr("通关徽章：") + *drill.completionBadge;
        chipTint = academyOrange();
    }
    if (!chip.isEmpty()) {
        items->addSpacing(8);
        auto* badge = new CoverBadgeChip(chip, chipTint);
        m_sized.chip = badge;
        badge->setObjectName(QStringLiteral("coverBadgeChip"));
        badge->setAccessibleName(chip);
        items->addWidget(badge, 0, Qt::AlignLeft);
    }
    // The spacer is added even without a chip, so the title keeps the same gap before the goals or
    // summary.
    auto* chipGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    items->addSpacerItem(chipGap);

    // With no learning goals, the panel and its trailing 12 px spacing are left out, and the
    // summary follows the chip gap.
    if (!drill.learningGoals.isEmpty()) {
        auto* goals = new GoalsPanel;
        goals->setObjectName(QStringLiteral("coverGoals"));
        auto* goalsColumn = new QVBoxLayout(goals);
        m_sized.goalsColumn = goalsColumn;
        goalsColumn->setSpacing(2);
        auto* heading = new AcademyText(tr("学习目标"), 16, true);
        m_sized.texts.append({heading, 16});
        heading->setObjectName(QStringLiteral("coverGoalsHeading"));
        goalsColumn->addWidget(heading);
        goalsColumn->addSpacing(4);
        for (const QString& goal : drill.learningGoals) {
            auto* line = new AcademyGoalLine(goal, 15);
            line->setObjectName(QStringLiteral("coverGoal"));
            m_sized.goals << line;
            goalsColumn->addWidget(line);
        }
        items->addWidget(goals);
        items->addSpacing(12);
    }
    // Derived from the screen count with summaryText, e.g. "3 段跟打 + 1 次章节测验\n预计 6–8 分钟" for four
    // screens.
    auto* summary = new AcademyText(summaryText(drill), 14, false, academyMutedColor());
    m_sized.texts.append({summary, 14});
    summary->setObjectName(QStringLiteral("coverSummary"));
    items->addWidget(summary);
    items->addStretch(1);

    // Only the scroll area stretches; the start row below it stays pinned under the content, 12 px
    // away, which fitCoverHeight counts.
    coverColumn->addWidget(scroll, 1);
    coverColumn->addSpacing(12);
    auto* startRow = new QHBoxLayout;
    startRow->setContentsMargins(0, 0, 0, 0);
    auto* start = new KitButton(QStringLiteral("play_arrow"), tr("开始"), KitButton::Variant::filled);
    start->setObjectName(QStringLiteral("coverStartButton"));
    start->setButtonSize(KitButton::Size::large);
    start->setExpanding(true);
    // The 8 px allow for the 4 px glow margin on each side of the filled button.
    start->setMaximumWidth(kContentMaxWidth + 8);
    startRow->addWidget(start);
    coverColumn->addLayout(startRow);
    // The drill is captured by value, so the button starts the chapter as it was when this cover
    // was built.
    connect(start, &QAbstractButton::clicked, this, [this, drill] { startChapter(drill); });

    m_sized.icon = icon;
    m_sized.title = title;
    m_sized.start = start;
    m_sized.items = items;
    m_sized.iconGap = iconGap;
    m_sized.chipGap = chipGap;
    m_sized.column = column;
    // Applies the current compact and scale settings to the new widgets straight away instead of
    // waiting for the next resize.
    applySizes();
}

bool ChapterCoverPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the body count; other watched objects and events pass through to the base
    // class unchanged.
    if (watched == m_body && event->type() == QEvent::Resize) {
        // Compact mode depends on the body's height alone, while the scale below uses the whole
        // page's size.
        const bool compact = m_body->height() < kCompactBelowHeight;
        // In tenths, so that a resize relays out rarely.
        const double fit = std::min(width() / 960.0, height() / 640.0);
        // The scale is clamped to 1 to 1.5 and rounded to tenths; for example, a 1400 by 900 page
        // gives min(1.458, 1.406) = 1.406, which becomes 1.4.
        const double scale = std::round(std::clamp(fit, 1.0, 1.5) * 10.0) / 10.0;
        // A full reapply only happens when the mode or the rounded scale changes; otherwise only
        // the height cap follows the new width.
        if (compact != m_compact || scale != m_scale) {
            m_compact = compact;
            m_scale = scale;
            applySizes();
        } else {
            fitCoverHeight();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChapterCoverPage::applySizes()
{
    const CoverSizes s = coverSizes(m_compact);
    // A large window enlarges the whole cover; a compact one keeps its fixed sizes.
    const double k = m_compact ? 1.0 : m_scale;
    // The bottom inset stays at 16 in both modes; only the top and the sides follow the compact
    // setting.
    const int inset = int(s.inset);
    m_body->layout()->setContentsMargins(inset, inset, inset, 16);
    // Before the first cover is built only the margins apply, since the remaining m_sized pointers
    // are null.
    if (!m_sized.icon)
        return;
    // Beyond the fixed sizes, a compact cover also draws its tile and goals tighter so it fits unscrolled.
    m_sized.icon->setIconSize(s.icon * k, m_compact ? 1.25 : 1.5);
    if (m_sized.goalsColumn) {
        // Vertical goal padding is 8 or 12 px times k; the sides are always 16 times k.
        const int v = qRound((m_compact ? 8 : 12) * k);
        m_sized.goalsColumn->setContentsMargins(qRound(16 * k), v, qRound(16 * k), v);
    }
    for (AcademyGoalLine* line : m_sized.goals)
        line->setFontSize((m_compact ? 14 : 15) * k);
    for (const auto& [text, px] : m_sized.texts)
        text->setPixelSize(px * k);
    if (m_sized.chip)
        m_sized.chip->setScale(k);
    // With k = 1.4, the column may grow to 896 px and the start button to 904 px including its
    // glow margin.
    m_sized.column->setMaximumWidth(qRound(kContentMaxWidth * k));
    m_sized.title->setPixelSize(s.title * k);
    // The filled button keeps 4 px around for its glow.
    m_sized.start->setFixedHeight(qRound(s.button * k) + 8);
    m_sized.start->setMaximumWidth(qRound(kContentMaxWidth * k) + 8);
    m_sized.iconGap->changeSize(0, qRound(s.gapAfterIcon * k), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_sized.chipGap->changeSize(0, qRound(s.gapAfterChip * k), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The spacers changed size through changeSize, which the layout does not notice until it is
    // invalidated.
    m_sized.items->invalidate();
    // Runs last because the cap depends on the column's new height and the button's new height.
    fitCoverHeight();
}

void ChapterCoverPage::fitCoverHeight()
{
    // Does nothing before a cover exists, when m_sized.column is still null.
    if (!m_sized.column)
        return;
    // As tall as its contents (so a tall window centres cover and button together), never taller.
    const int content = m_sized.column->layout()->totalHeightForWidth(
        m_sized.column->width() > 0 ? m_sized.column->width() : kContentMaxWidth);
    // The 12 matches the spacing added above the start row, and the button's maximum height equals
    // the fixed height from applySizes.
    m_cover->setMaximumHeight(std::max(content, 0) + 12 + m_sized.start->maximumHeight());
}

QCoro::Task<> ChapterCoverPage::startChapter(ChapterDrill drill)
{
    // The QPointer turns null if the page is deleted while the dialog is awaited, which the check
    // after co_await relies on.
    QPointer<ChapterCoverPage> self(this);
    const QString chapterId = drill.chapterId;
    // Chapter 1 skips the dialog and goes to the intro tutorial route.
    if (chapterId == QLatin1String("ch1")) {
        if (Router* router = Router::of(this))
            router->push(AppRoutes::chapterIntro(chapterId));
        co_return;
    }
    // The dialog is a child of the page, and the barrier setting below keeps a click outside it
    // from closing it.
    auto* dialog = new KitDialog(this);
    dialog->setObjectName(QStringLiteral("chapterExplanationDialog"));
    dialog->setIconName(QStringLiteral("lightbulb"), QColor(0xFB, 0xBF, 0x24));
    dialog->setTitle(drill.title + tr(" · 讲解"));
    dialog->setBarrierDismissible(false);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("chapterExplanationScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* text = new AcademyText(introText(drill), 15);
    text->setObjectName(QStringLiteral("chapterExplanationText"));
    text->setAutoFillBackground(false);
    scroll->setWidget(text);
    // At most 260 px tall; longer explanations scroll inside the dialog.
    scroll->setMaximumHeight(260);
    dialog->setContent(scroll);
    KitButton* skip = dialog->addAction(tr("跳过，开始练习"), KitButton::Variant::text);
    skip->setObjectName(QStringLiteral("chapterExplanationSkip"));
    KitButton* start = dialog->addAction(tr("开始练习"), KitButton::Variant::filled);
    start->setObjectName(QStringLiteral("chapterExplanationStart"));
    // Kept in a QPointer, so explanationDialog returns null once the dialog object is deleted.
    m_dialog = dialog;
    // Either button starts the drill; only a dialog closed without a choice does not.
    const int chosen = co_await dialog->exec();
    // Uses the guarded pointer, because `this` may be gone after the await; a negative result
    // means the dialog closed without either button.
    if (!self || chosen < 0)
        co_return;
    if (Router* router = Router::of(this))
        router->push(AppRoutes::drill(chapterId));
}

} // namespace keypip
