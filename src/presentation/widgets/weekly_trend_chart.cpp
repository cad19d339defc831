/*
 * Lays out and paints a per-day bar chart of either average speed or average accuracy.
 * TrendChartGeometry::compute turns the stats, the metric, the width and the two font line heights
 * into one set of rectangles per column. geometry() reruns compute on every call, so painting
 * always follows the current width and fonts. setData stores the list and the metric, rewrites the
 * accessible name and description, and schedules a repaint.
 */
#include "presentation/widgets/weekly_trend_chart.h"

#include "core/theme/app_theme.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/scaled_label.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace keypip {

namespace {

constexpr double kBarOpacity = 0.85;

int valueOf(const DailyStat& day, TrendMetric metric)
{
    // Picks the field that the chart's metric reads from the day.
    return metric == TrendMetric::cpm ? day.avgCpm : day.avgAccuracy;
}

} // namespace

double trendBarHeight(int value, int scale)
{
    // Proportional to the largest value and then clamped: value 30 on scale 60 gives 30 × 72 / 60
    // = 36; value 0 gives 0, which is raised to the 4-pixel stub. A scale of 0 or below counts as
    // 1.
    const double h = double(value) * TrendChartGeometry::kBarAreaHeight / double(std::max(scale, 1));
    return std::clamp(h, TrendChartGeometry::kMinBarHeight, TrendChartGeometry::kBarAreaHeight);
}

QString weekdayLabel(const QDateTime& date)
{
    static const char16_t* const kNames[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"日"};
    const int day = date.date().dayOfWeek(); // 1 = Monday … 7 = Sunday, 0 when invalid
    // An invalid date would otherwise index the name table at -1.
    if (day < 1 || day > 7)
        return {};
    return QString::fromUtf16(kNames[day - 1]);
}

TrendChartGeometry TrendChartGeometry::compute(const QList<DailyStat>& stats, TrendMetric metric,
                                               double width, double valueLineHeight, double weekdayLineHeight)
{
    TrendChartGeometry g;
    g.empty = stats.isEmpty();
    if (g.empty)
        return g;
    int largest = 0;
    for (const DailyStat& day : stats)
        largest = std::max(largest, valueOf(day, metric));
    // When every value is 0, scale 1 keeps each bar at the minimum stub.
    g.scale = largest == 0 ? 1 : largest;

    // Rows are stacked upward from the bottom edge: with a 14-pixel weekday line, weekdayTop = 120
    // − 14 = 106, barBottom = 100, barTop = 28 and the value text ends at 26. A width of 336 over
    // 7 days gives 48-pixel columns.
    const double columnWidth = width / double(stats.size());
    const double weekdayTop = kHeight - weekdayLineHeight;
    const double barBottom = weekdayTop - kWeekdayGap;
    const double barTop = barBottom - kBarAreaHeight;
    const double valueBottom = barTop - kValueGap;
    for (int i = 0; i < stats.size(); ++i) {
        TrendColumn c;
        c.value = valueOf(stats[i], metric);
        // A value of 0 gets no label, so an idle day shows only its stub.
        c.valueText = c.value >= 1 ? QString::number(c.value) : QString();
        c.weekday = weekdayLabel(stats[i].date);
        c.column = QRectF(i * columnWidth, 0, columnWidth, kHeight);
        const double left = c.column.left() + kColumnPadding;
        // Never negative, even when columns are narrower than both paddings together.
        const double inner = std::max(0.0, columnWidth - 2 * kColumnPadding);
        c.valueRect = QRectF(left, valueBottom - valueLineHeight, inner, valueLineHeight);
        c.barArea = QRectF(left, barTop, inner, kBarAreaHeight);
        const double h = trendBarHeight(c.value, g.scale);
        // Bars grow upward from the bottom of the bar area.
        c.bar = QRectF(left, barBottom - h, inner, h);
        c.weekdayRect = QRectF(left, weekdayTop, inner, weekdayLineHeight);
        g.columns.append(c);
    }
    return g;
}

WeeklyTrendChart::WeeklyTrendChart(QWidget* parent) : QWidget(parent)
{
    ensureKitInstalled();
    setObjectName(QStringLiteral("weeklyTrendChart"));
    setAccessibleRole(this, QAccessible::Chart);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    followTheme(this);
    refreshAccessibleText();
}

void WeeklyTrendChart::setData(const QList<DailyStat>& stats, TrendMetric metric)
{
    // An unchanged call rewrites no accessible text and requests no repaint.
    if (stats == m_stats && metric == m_metric)
        return;
    m_stats = stats;
    m_metric = metric;
    refreshAccessibleText();
    update();
}

QColor WeeklyTrendChart::barColor(TrendMetric metric)
{
    return metric == TrendMetric::cpm ? QColor(0xFB, 0x92, 0x3C) : QColor(0x4A, 0xDE, 0x80);
}

QColor WeeklyTrendChart::labelColor()
{
    return QColor(0x94, 0xA3, 0xB8);
}

QFont WeeklyTrendChart::valueFont()
{
    return ScaledLabel::fontFor(10);
}

QFont WeeklyTrendChart::weekdayFont()
{
    return ScaledLabel::fontFor(11);
}

QFont WeeklyTrendChart::emptyFont()
{
    return ScaledLabel::fontFor(14);
}

TrendChartGeometry WeeklyTrendChart::geometry() const
{
    // Rebuilt from the live width and font metrics, so a resize or a font change needs no stored
    // state.
    return TrendChartGeometry::compute(m_stats, m_metric, width(), QFontMetricsF(valueFont()).height(),
                                       QFontMetricsF(weekdayFont()).height());
}

QSize WeeklyTrendChart::sizeHint() const
{
    // Prefers seven 48-pixel columns and allows 16-pixel ones; the height stays fixed at the chart
    // height.
    return {7 * 48, int(TrendChartGeometry::kHeight)};
}

QSize WeeklyTrendChart::minimumSizeHint() const
{
    return {7 * 16, int(TrendChartGeometry::kHeight)};
}

void WeeklyTrendChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const TrendChartGeometry g = geometry();
    if (g.empty) {
        p.setFont(emptyFont());
        p.setPen(labelColor());
        p.drawText(QRectF(rect()), Qt::AlignCenter, tr("暂无数据"));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(barColor(m_metric), kBarOpacity));
    for (const TrendColumn& c : g.columns) {
        // The radius is capped at half the bar's height and width, so a 4-pixel stub is drawn with
        // radius 2.
        const double r = std::min({TrendChartGeometry::kBarRadius, c.bar.height() / 2, c.bar.width() / 2});
        p.drawRoundedRect(c.bar, r, r);
    }
    p.setPen(labelColor());
    p.setFont(valueFont());
    for (const TrendColumn& c : g.columns) {
        if (!c.valueText.isEmpty())
            p.drawText(c.valueRect, Qt::AlignHCenter | Qt::AlignBottom, c.valueText);
    }
    p.setFont(weekdayFont());
    for (const TrendColumn& c : g.columns)
        p.drawText(c.weekdayRect, Qt::AlignHCenter | Qt::AlignBottom, c.weekday);
}

void WeeklyTrendChart::refreshAccessibleText()
{
    // Screen readers get one entry per day in the description, since the painted bars have no
    // accessible parts.
    const QString title = m_metric == TrendMetric::cpm ? tr("近 7 日速度") : tr("近 7 日准确率");
    setAccessibleName(title);
    if (m_stats.isEmpty()) {
        setAccessibleDescription(tr("暂无数据"));
        return;
    }
    QStringList days;
    for (const DailyStat& day : m_stats) {
        const int v = valueOf(day, m_metric);
        // Accuracy entries carry a percent sign; speed entries show the bare number.
        days.append(m_metric == TrendMetric::cpm ? tr("周%1 %2").arg(weekdayLabel(day.date)).arg(v)
                                                 : tr("周%1 %2%").arg(weekdayLabel(day.date)).arg(v));
    }
    setAccessibleDescription(days.join(QStringLiteral("，")));
}

} // namespace keypip
