/*
 * Builds the statistics page: a title bar with a button to the mistakes book, then a scrolling,
 * width-capped column holding a persistence note and three sections (today, seven-day trend,
 * recent sessions). A ProviderSubscription watches the providers, and each change runs rebuild,
 * which passes every provider's current AsyncValue to its show method. Each show method compares
 * the value with the one it last displayed and returns early when nothing changed, so only
 * sections whose provider moved are redrawn. A StatsSection chooses between spinner, error and
 * content, and the page fills the content only when the section's show returns true. Changing the
 * trend metric forgets the remembered trend value, forcing the chart to redraw with the new
 * series.
 */
#include "presentation/stats/stats_page.h"

#include "application/provider_subscription.h"
#include "application/providers.h"
#include "core/router/app_routes.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "presentation/stats/stats_section.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_card.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_list_row.h"
#include "presentation/widgets/kit_segmented_button.h"
#include "presentation/widgets/metrics_row.h"
#include "presentation/widgets/scaled_label.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace keypip {

namespace {

const QColor kHintGrey(0x94, 0xA3, 0xB8);

// The visible page padding. The list's side margins subtract kInset, so card surfaces, not their
// shadow margins, sit 24 pixels from the edge.
constexpr int kPagePadding = 24;
// Cards keep a margin for their shadow; text beside them is set in by as much so that
// text and card surfaces line up, and spacing next to a card counts from its surface.
constexpr int kInset = KitCard::kShadowMargin;
constexpr int kMaxContentWidth = 920; // wide windows keep a readable column
// Base text sizes given to ScaledLabel for headings, the persistence note, today's count and the
// empty-list message.
constexpr double kHeadingSize = 18;
constexpr double kNoteSize = 13;
constexpr double kCountSize = 12;
constexpr double kEmptyListSize = 14;

ScaledLabel* heading(const QString& text, const QString& objectName)
{
    // Headings are set in by kInset on both sides to line up with card surfaces. Their text
    // doubles as the accessible name.
    auto* label = new ScaledLabel(text, kHeadingSize);
    label->setObjectName(objectName);
    label->setBold(true);
    label->setAccessibleName(text);
    label->setContentsMargins(kInset, 0, kInset, 0);
    return label;
}

ScaledLabel* hint(const QString& text, double size, const QString& objectName)
{
    // Hints carry no inset of their own. Callers add margins where the text must align with cards.
    auto* label = new ScaledLabel(text, size);
    label->setObjectName(objectName);
    label->setColor(kHintGrey);
    label->setWordWrap(true);
    return label;
}

// The module's icon and tint, as the tabs show them.
struct ModuleLook {
    const char* icon;
    QColor tint;
};

// Any other module, including an empty string from a missing column, gets the history icon and a
// default-constructed, invalid QColor as the tint.
ModuleLook moduleLook(const QString& module)
{
    if (module == QLatin1String("academy"))
        return {"school", QColor(0x38, 0xBD, 0xF8)};
    if (module == QLatin1String("adventure"))
        return {"phishing", QColor(0xA7, 0x8B, 0xFA)};
    if (module == QLatin1String("practice"))
        return {"font_download", QColor(0xFB, 0x92, 0x3C)};
    return {"history", QColor()};
}

// Integer of a column whichever numeric type the store gave it.
qint64 integerOf(const SessionRow& row, const char* column)
{
    // A missing column gives an invalid QVariant, which converts to 0.
    return row.value(QLatin1String(column)).toLongLong();
}

} // namespace

// Uses the shared provider container. The second constructor accepts any container.
StatsPage::StatsPage(QWidget* parent) : StatsPage(ProviderContainer::instance(), parent) {}

StatsPage::StatsPage(ProviderContainer& container, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Added before the scroll area, so the title bar stays fixed while the content scrolls.
    buildAppBar(column);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("statsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // With no horizontal scrolling and a resizable widget, the content always follows the
    // viewport's width.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->setWidget(buildContent());
    column->addWidget(m_scroll, 1);

    // Created only after every widget exists, because rebuild writes into them. The immediate
    // rebuild then shows whatever the providers hold at construction.
    m_providers = new ProviderSubscription(this, container);
    connect(m_providers, &ProviderSubscription::changed, this, &StatsPage::rebuild);
    rebuild();
}

void StatsPage::buildAppBar(QVBoxLayout* column)
{
    auto* appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("statsAppBar"));
    auto* row = new QHBoxLayout(appBar);
    row->setContentsMargins(20, 6, 12, 0);
    auto* title = new KitLabel(tr("学习统计"), TextRole::titleLarge, KitLabel::Tone::primary);
    title->setObjectName(QStringLiteral("statsTitle"));
    m_mistakesButton = new KitIconButton(QStringLiteral("book"), tr("错题本"));
    m_mistakesButton->setObjectName(QStringLiteral("statsMistakesButton"));
    m_mistakesButton->setToolTip(tr("错题本"));
    connect(m_mistakesButton, &QAbstractButton::clicked, this, &StatsPage::openMistakes);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(m_mistakesButton);
    column->addWidget(appBar);
}

QWidget* StatsPage::buildContent()
{
    auto* outer = new QWidget;
    outer->setObjectName(QStringLiteral("statsContent"));
    outer->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(outer);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    // Caps the column at kMaxContentWidth. Narrower windows shrink it with them.
    body->setMaximumWidth(kMaxContentWidth);
    centre->addWidget(body, 1);

    auto* list = new QVBoxLayout(body);
    // The sides use 24 − kInset so card surfaces sit 24 pixels in. The top and bottom use the full
    // 24.
    list->setContentsMargins(kPagePadding - kInset, kPagePadding, kPagePadding - kInset, kPagePadding);
    list->setSpacing(0);

    // Persistence note and the 16 pixels under it come and go together.
    m_persistenceNote = new QWidget;
    m_persistenceNote->setObjectName(QStringLiteral("statsPersistenceNote"));
    auto* note = new QVBoxLayout(m_persistenceNote);
    note->setContentsMargins(kInset, 0, kInset, 16);
    note->addWidget(hint(tr("当前为临时进度模式，历史记录仅在本次运行内有效。"), kNoteSize,
                         QStringLiteral("statsPersistenceNoteText")));
    // Hidden until showPersistence learns that the store keeps progress only in memory.
    m_persistenceNote->hide();
    list->addWidget(m_persistenceNote);

    // Today.
    list->addWidget(heading(tr("今日练习"), QStringLiteral("statsTodayHeading")));
    // The following card's shadow margin adds kInset back, so the gap from the heading to the card
    // surface is 12 pixels. The later 28 − kInset gaps work the same way.
    list->addSpacing(12 - kInset);
    m_today = new StatsSection(QStringLiteral("statsToday"));
    auto* todayCard = new KitCard;
    todayCard->setObjectName(QStringLiteral("statsTodayCard"));
    todayCard->setPadding(16);
    todayCard->body()->setSpacing(8);
    m_todayMetrics = new MetricsRow;
    m_todayMetrics->setObjectName(QStringLiteral("statsTodayMetrics"));
    m_todayMetrics->setDonutSizes({88, 32, 22, 13});
    m_todayCount = hint(QString(), kCountSize, QStringLiteral("statsTodayCount"));
    m_todayCount->setAlignment(Qt::AlignHCenter);
    todayCard->body()->addWidget(m_todayMetrics);
    todayCard->body()->addWidget(m_todayCount);
    m_today->content()->addWidget(todayCard);
    list->addWidget(m_today);

    // Seven-day trend with its metric selector.
    list->addSpacing(28 - kInset);
    auto* trendHeader = new QHBoxLayout;
    trendHeader->setContentsMargins(0, 0, kInset, 0); // the heading sets itself in
    trendHeader->setSpacing(12);
    trendHeader->addWidget(heading(tr("近 7 日趋势"), QStringLiteral("statsTrendHeading")));
    trendHeader->addStretch(1);
    m_metricSelector = new KitSegmentedButton;
    m_metricSelector->setObjectName(QStringLiteral("statsMetricSelector"));
    m_metricSelector->addSegment(tr("速度"))->setObjectName(QStringLiteral("statsMetricCpm"));
    m_metricSelector->addSegment(tr("准确"))->setObjectName(QStringLiteral("statsMetricAccuracy"));
    m_metricSelector->setCurrentIndex(0);
    // Segment 1 means accuracy and any other index means speed. setMetric returns at once when
    // nothing changes, so its own update of the selector does not loop back into it.
    connect(m_metricSelector, &KitSegmentedButton::currentIndexChanged, this,
            [this](int index) { setMetric(index == 1 ? TrendMetric::accuracy : TrendMetric::cpm); });
    trendHeader->addWidget(m_metricSelector);
    list->addLayout(trendHeader);
    list->addSpacing(12 - kInset);
    m_trend = new StatsSection(QStringLiteral("statsTrend"));
    auto* trendCard = new KitCard;
    trendCard->setObjectName(QStringLiteral("statsTrendCard"));
    trendCard->setPadding(16);
    m_chart = new WeeklyTrendChart;
    trendCard->body()->addWidget(m_chart);
    m_trend->content()->addWidget(trendCard);
    list->addWidget(m_trend);

    // Recent sessions.
    list->addSpacing(28 - kInset);
    list->addWidget(heading(tr("最近练习"), QStringLiteral("statsRecentHeading")));
    list->addSpacing(12 - kInset);
    m_sessions = new StatsSection(QStringLiteral("statsSessions"));
    // The section's content layout is kept directly, because showSessions empties and refills it
    // on each change.
    m_sessionList = m_sessions->content();
    list->addWidget(m_sessions);
    // The trailing stretch keeps the sections at the top when they are shorter than the viewport.
    list->addStretch(1);
    return outer;
}

void StatsPage::setMetric(TrendMetric metric)
{
    // Repeating the current metric does nothing. Otherwise the selector is moved only if it shows
    // something else, and the trend is redrawn below.
    if (metric == m_metric)
        return;
    m_metric = metric;
    const int index = metric == TrendMetric::accuracy ? 1 : 0;
    if (m_metricSelector->currentIndex() != index)
        m_metricSelector->setCurrentIndex(index);
    m_shownTrend.reset(); // same days, other values
    // All four show methods run again, but the three unaffected ones find their value unchanged
    // and return early.
    rebuild();
}

void StatsPage::rebuild()
{
    showPersistence(m_providers->watch(progressPersistenceProvider));
    showToday(m_providers->watch(todaySummaryProvider));
    showTrend(m_providers->watch(dailyStatsProvider));
    showSessions(m_providers->watch(recentSessionsProvider));
}

void StatsPage::showPersistence(const AsyncValue<bool>& value)
{
    // The first call always continues, because the optional starts empty and never equals a value.
    if (m_shownPersistence == value)
        return;
    m_shownPersistence = value;
    // Only a known in-memory store warns; loading and errors say nothing.
    m_persistenceNote->setVisible(value.hasData() && !value.value());
}

void StatsPage::showToday(const AsyncValue<TodaySummary>& value)
{
    if (m_shownToday == value)
        return;
    m_shownToday = value;
    // When show returns false, nothing below runs and the metrics widgets keep what they showed
    // before.
    if (!m_today->show(value))
        return;
    const TodaySummary& today = value.value();
    m_todayMetrics->setValues(today.avgCpm, today.elapsed, today.avgAccuracy);
    m_todayCount->setText(todayCountText(today.sessionCount));
}

void StatsPage::showTrend(const AsyncValue<QList<DailyStat>>& value)
{
    if (m_shownTrend == value)
        return;
    m_shownTrend = value;
    if (m_trend->show(value))
        m_chart->setData(value.value(), m_metric);
}

void StatsPage::showSessions(const AsyncValue<QList<SessionRow>>& value)
{
    if (m_shownSessions == value)
        return;
    m_shownSessions = value;
    if (!m_sessions->show(value))
        return;
    // Takes out every card and spacer. Deleting a spacer item's widget() deletes a null pointer,
    // which does nothing.
    while (QLayoutItem* item = m_sessionList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<SessionRow>& rows = value.value();
    if (rows.isEmpty()) {
        auto* empty = hint(tr("暂无记录，去学院、练习或冒险开始吧"), kEmptyListSize,
                           QStringLiteral("statsSessionsEmpty"));
        // Set in on all sides so the message sits where a card's surface would.
        empty->setContentsMargins(kInset, kInset, kInset, kInset);
        m_sessionList->addWidget(empty);
        return;
    }
    // Caps the list. For example, 14 provided rows give 10 cards, and 3 rows give 3.
    const int shown = std::min<int>(kListedSessions, rows.size());
    for (int i = 0; i < shown; ++i) {
        const SessionRow& row = rows[i];
        auto* card = new KitCard;
        card->setObjectName(QStringLiteral("statsSession%1").arg(i));
        card->setPadding(0);
        auto* item = new KitListRow(sessionTitle(row), sessionSubtitle(row));
        item->setObjectName(QStringLiteral("statsSessionRow%1").arg(i));
        // The module column picks the leading icon and tint, matching the tab for that module.
        const ModuleLook look = moduleLook(row.value(QLatin1String(session_column::module)).toString());
        item->setLeadingIcon(QString::fromLatin1(look.icon), look.tint);
        card->body()->addWidget(item);
        m_sessionList->addWidget(card);
        // Cards keep room for their shadows; what is left makes 8 pixels between them.
        if (i + 1 < shown)
            m_sessionList->addSpacing(std::max(0, 8 - 2 * KitCard::kShadowMargin));
    }
}

void StatsPage::openMistakes()
{
    // Does nothing if no router is found for this widget. Otherwise the mistakes route is pushed,
    // not switched to with go.
    if (Router* router = Router::of(this))
        router->push(QString::fromLatin1(AppRoutes::mistakes));
}

QString StatsPage::sessionTitle(const SessionRow& row)
{
    const QString module = row.value(QLatin1String(session_column::module)).toString();
    const QVariant ref = row.value(QLatin1String(session_column::refId));
    // A null refId still leaves the separator, giving for example "practice · ".
    return module + QStringLiteral(" · ") + (ref.isNull() ? QString() : ref.toString());
}

QString StatsPage::sessionSubtitle(const SessionRow& row)
{
    const qint64 cpm = integerOf(row, session_column::cpm);
    double accuracy = row.value(QLatin1String(session_column::accuracy)).toDouble();
    // A non-finite accuracy such as NaN is shown as 0 and never printed as "nan".
    if (!std::isfinite(accuracy))
        accuracy = 0;
    // Integer division truncates, so 65999 ms shows as 65s.
    const qint64 seconds = integerOf(row, session_column::durationMs) / 1000;
    return tr("CPM %1 · 准确率 %2% · %3s")
        .arg(cpm)
        .arg(qint64(std::round(accuracy))) // halves away from zero
        .arg(seconds);
}

QString StatsPage::todayCountText(int sessionCount)
{
    // Only zero gives the no-practice text. Any other count, negative ones included, is formatted
    // into the count message.
    return sessionCount != 0 ? tr("今日共 %1 次练习").arg(sessionCount) : tr("今天还没有练习记录");
}

} // namespace keypip
