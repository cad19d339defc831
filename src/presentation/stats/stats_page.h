#pragma once

#include "application/async_value.h"
#include "domain/stats/daily_stat.h"
#include "domain/stats/session_row.h"
#include "domain/stats/today_summary.h"
#include "presentation/widgets/weekly_trend_chart.h"

#include <QList>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace keypip {

class KitIconButton;
class KitSegmentedButton;
class MetricsRow;
class ProviderContainer;
class ProviderSubscription;
class ScaledLabel;
class StatsSection;

// "学习统计": the active child's practice of today, the seven-day trend of speed or
// accuracy, and the latest sessions, all read from the progress providers. The page
// writes nothing; it rebuilds a section whenever its provider changes (a session was
// logged, another child became active), and each section shows its own loading and
// error state. The trend metric starts at speed each time the page is created.
class StatsPage : public QWidget {
    Q_OBJECT
public:
    explicit StatsPage(QWidget* parent = nullptr);
    explicit StatsPage(ProviderContainer& container, QWidget* parent = nullptr);

    TrendMetric metric() const { return m_metric; }
    void setMetric(TrendMetric metric);

    // How many of the provided recent sessions are listed.
    static constexpr int kListedSessions = 10;

    // "practice · home_row_fj"
    static QString sessionTitle(const SessionRow& row);
    // "CPM 40 · 准确率 96% · 65s"
    static QString sessionSubtitle(const SessionRow& row);
    // "今日共 3 次练习", or "今天还没有练习记录" without sessions.
    static QString todayCountText(int sessionCount);

private:
    void buildAppBar(QVBoxLayout* column);
    QWidget* buildContent();
    void rebuild();
    void showPersistence(const AsyncValue<bool>& value);
    void showToday(const AsyncValue<TodaySummary>& value);
    void showTrend(const AsyncValue<QList<DailyStat>>& value);
    void showSessions(const AsyncValue<QList<SessionRow>>& value);
    void openMistakes();

    ProviderSubscription* m_providers = nullptr;
    TrendMetric m_metric = TrendMetric::cpm;

    KitIconButton* m_mistakesButton = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_persistenceNote = nullptr;
    StatsSection* m_today = nullptr;
    MetricsRow* m_todayMetrics = nullptr;
    ScaledLabel* m_todayCount = nullptr;
    KitSegmentedButton* m_metricSelector = nullptr;
    StatsSection* m_trend = nullptr;
    WeeklyTrendChart* m_chart = nullptr;
    StatsSection* m_sessions = nullptr;
    QVBoxLayout* m_sessionList = nullptr;

    // What each section shows now, so an unchanged provider leaves its section alone.
    std::optional<AsyncValue<bool>> m_shownPersistence;
    std::optional<AsyncValue<TodaySummary>> m_shownToday;
    std::optional<AsyncValue<QList<DailyStat>>> m_shownTrend;
    std::optional<AsyncValue<QList<SessionRow>>> m_shownSessions;
};

} // namespace keypip
