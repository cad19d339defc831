/*
 * Tests the weekly trend chart's layout rules and the colours it paints. The helper `week` builds
 * seven `DailyStat` entries that end on a fixed Sunday. `layout` passes them to
 * `TrendChartGeometry::compute` with fixed text line heights. The rule tests read bar heights,
 * labels, the scale and the rectangles straight from the returned geometry. The widget test
 * renders a `WeeklyTrendChart` into an image and picks its sample points from `chart.geometry()`,
 * so the pixel checks follow the layout instead of fixed coordinates.
 */
#include "domain/stats/session_stats.h"
#include "presentation/widgets/weekly_trend_chart.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace keypip;

namespace {

// Line heights for the value row and the weekday row, passed to `compute` on every call.
// `ColumnsShareTheWidthAndStackFromTheBottom` checks that the weekday rectangle is exactly
// `kWeekdayLine` tall.
constexpr double kValueLine = 14;
constexpr double kWeekdayLine = 16;

// Seven days ending on Sunday 2024-05-19, with these speeds (accuracy = speed + 50).
QList<DailyStat> week(const QList<int>& cpm)
{
    // Each entry gets the day's local start, then 1 or 0 depending on whether the speed is
    // positive, then the speed, then speed + 50 (or 0 on a zero day), in that field order.
    QList<DailyStat> days;
    const QDate sunday(2024, 5, 19);
    for (int i = 0; i < cpm.size(); ++i) {
        // Offsets count back from the Sunday. For seven entries, i = 0 gives addDays(-6), which is
        // Monday 2024-05-13, and i = 6 gives the Sunday itself. A list of any size therefore ends
        // on that Sunday.
        const QDate day = sunday.addDays(i - (cpm.size() - 1));
        days.append({localDayStart(day), cpm[i] > 0 ? 1 : 0, cpm[i], cpm[i] > 0 ? cpm[i] + 50 : 0});
    }
    return days;
}

// The default width of 700 gives seven 100-pixel columns, which the column test relies on.
TrendChartGeometry layout(const QList<DailyStat>& stats, TrendMetric metric = TrendMetric::cpm,
                          double width = 700)
{
    return TrendChartGeometry::compute(stats, metric, width, kValueLine, kWeekdayLine);
}

} // namespace

// The cases show height = value / scale × 72, raised to at least 4 and capped at 72. For example,
// 20/40 gives 36 and 3/40 gives 5.4. 1/100 gives 0.72, which is lifted to 4, and 6/108 lands
// exactly on 4. A zero value always gets the 4-pixel stub.
TEST(WeeklyTrendChartRules, BarHeightIsValueOverScaleHeldBetween4And72)
{
    struct Case {
        int value, scale;
        double height;
    };
    const Case cases[] = {
        {20, 40, 36}, {40, 40, 72}, {1, 100, 4},    {0, 1, 4},    {0, 40, 4},
        {3, 40, 5.4}, {6, 108, 4},  {100, 100, 72}, {50, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.scale);
        EXPECT_DOUBLE_EQ(trendBarHeight(c.value, c.scale), c.height);
    }
}

// The labels are checked over one full week starting on a Monday. The last check shows that an
// invalid `QDateTime` yields an empty label instead of a weekday.
TEST(WeeklyTrendChartRules, WeekdayLabelsRunMondayToSunday)
{
    const QStringList expected{"一", "二", "三", "四", "五", "六", "日"};
    for (int i = 0; i < 7; ++i) {
        const QDate day = QDate(2024, 5, 13).addDays(i); // a Monday
        EXPECT_EQ(weekdayLabel(localDayStart(day)), expected[i]) << day.toString().toStdString();
    }
    EXPECT_EQ(weekdayLabel(QDateTime()), QString());
}

// The scale is the week's largest value of the chosen metric, or 1 when every day is zero. In the
// accuracy case the days become 20 + 50 = 70 and 40 + 50 = 90, so the scale is 90 and the first
// bar is 70 / 90 × 72 = 56. Zero days get an empty label and the 4-pixel stub.
TEST(WeeklyTrendChartRules, ScaleLabelsAndBarsFollowTheWeeksValues)
{
    struct Case {
        const char* name;
        QList<int> cpm;
        TrendMetric metric;
        int scale;
        QList<double> bars;
        QStringList labels;
    };
    // In "1 and 100", 1 / 100 × 72 = 0.72 is lifted to 4, so that bar is as tall as an empty day.
    // Only its "1" label tells it apart.
    const Case cases[] = {
        {"no practice",
         {0, 0, 0, 0, 0, 0, 0},
         TrendMetric::cpm,
         1,
         {4, 4, 4, 4, 4, 4, 4},
         {"", "", "", "", "", "", ""}},
        {"one session today",
         {0, 0, 0, 0, 0, 0, 40},
         TrendMetric::cpm,
         40,
         {4, 4, 4, 4, 4, 4, 72},
         {"", "", "", "", "", "", "40"}},
        {"20 and 40",
         {20, 0, 0, 0, 0, 0, 40},
         TrendMetric::cpm,
         40,
         {36, 4, 4, 4, 4, 4, 72},
         {"20", "", "", "", "", "", "40"}},
        {"1 and 100",
         {1, 0, 0, 0, 0, 0, 100},
         TrendMetric::cpm,
         100,
         {4, 4, 4, 4, 4, 4, 72},
         {"1", "", "", "", "", "", "100"}},
        {"accuracy of the same days",
         {20, 0, 0, 0, 0, 0, 40},
         TrendMetric::accuracy,
         90,
         {56, 4, 4, 4, 4, 4, 72},
         {"70", "", "", "", "", "", "90"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrendChartGeometry g = layout(week(c.cpm), c.metric);
        // These are ASSERTs, so a case that produced no columns stops here, before the loop below
        // indexes `columns[0..6]`.
        ASSERT_FALSE(g.empty);
        EXPECT_EQ(g.scale, c.scale);
        ASSERT_EQ(g.columns.size(), 7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_DOUBLE_EQ(g.columns[i].bar.height(), c.bars[i]) << i;
            EXPECT_EQ(g.columns[i].valueText, c.labels[i]) << i;
        }
        EXPECT_EQ(g.columns.last().weekday, "日"); // the last column is today, a Sunday
    }
}

// 700 / 7 gives 100-pixel columns, each 120 pixels tall. From the bottom up, the stack is the
// 16-pixel weekday row, a 6-pixel gap, the 72-pixel bar area and a 2-pixel gap. That uses 96
// pixels and leaves 24 above the bar area for the value row, whose top must stay at or below 0.
TEST(WeeklyTrendChartRules, ColumnsShareTheWidthAndStackFromTheBottom)
{
    const TrendChartGeometry g = layout(week({10, 20, 30, 40, 50, 60, 70}), TrendMetric::cpm, 700);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const TrendColumn& c = g.columns[i];
        EXPECT_EQ(c.column, QRectF(100.0 * i, 0, 100, 120));
        // 3 pixels of padding each side; the bar fills the rest of the column.
        EXPECT_EQ(c.bar.left(), 100.0 * i + 3);
        EXPECT_EQ(c.bar.width(), 94);
        // weekday at the bottom, 6 above it the 72-pixel bar area with the bar at its
        // bottom, 2 above that the value.
        EXPECT_DOUBLE_EQ(c.weekdayRect.bottom(), 120);
        EXPECT_DOUBLE_EQ(c.weekdayRect.height(), kWeekdayLine);
        EXPECT_DOUBLE_EQ(c.barArea.height(), 72);
        EXPECT_DOUBLE_EQ(c.barArea.bottom() + 6, c.weekdayRect.top());
        EXPECT_DOUBLE_EQ(c.bar.bottom(), c.barArea.bottom());
        EXPECT_DOUBLE_EQ(c.valueRect.bottom() + 2, c.barArea.top());
        EXPECT_GE(c.valueRect.top(), 0);
    }
}

// With an empty list, `compute` sets the `empty` flag and produces no columns.
TEST(WeeklyTrendChartRules, NoDaysMeansNoColumns)
{
    const TrendChartGeometry g = layout({});
    EXPECT_TRUE(g.empty);
    EXPECT_TRUE(g.columns.isEmpty());
}

// The widget is sized 700×120, so its geometry matches the rule tests. Column 6 holds the week's
// maximum (40 of scale 40), so its bar fills the whole 72-pixel area. Column 0 has only the
// 4-pixel stub, so a point 10 pixels below the top of its bar area must still show the white
// background.
TEST(WeeklyTrendChartWidget, PaintsTheBarsWhereTheGeometryPutsThem)
{
    WeeklyTrendChart chart;
    chart.resize(700, 120);
    chart.setData(week({0, 0, 0, 0, 0, 0, 40}), TrendMetric::cpm);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Passing only `DrawChildren` leaves out `DrawWindowBackground`, so the chart paints over the
    // white fill. That makes the 85 % blend against white below predictable.
    chart.render(&image, {}, {}, QWidget::DrawChildren); // over white, without the window fill

    const TrendChartGeometry g = chart.geometry();
    const QPoint inFullBar = g.columns[6].bar.center().toPoint();
    const QPoint aboveStub =
        QPointF(g.columns[0].bar.center().x(), g.columns[0].barArea.top() + 10).toPoint();
    const QColor bar = image.pixelColor(inFullBar);
    // Orange #FB923C at 85 % over white.
    EXPECT_NEAR(bar.red(), 0xFB * 0.85 + 255 * 0.15, 2);
    EXPECT_NEAR(bar.green(), 0x92 * 0.85 + 255 * 0.15, 2);
    EXPECT_NEAR(bar.blue(), 0x3C * 0.85 + 255 * 0.15, 2);
    EXPECT_EQ(image.pixelColor(aboveStub), QColor(Qt::white));

    // The same stats are shown again with the accuracy metric. The bar at the same point must now
    // lean towards green. The accessible description must carry the Sunday entry with 90, which is
    // 40 + 50 from `week`.
    chart.setData(chart.stats(), TrendMetric::accuracy);
    image.fill(Qt::white);
    chart.render(&image, {}, {}, QWidget::DrawChildren); // over white, without the window fill
    const QColor green = image.pixelColor(inFullBar);
    EXPECT_GT(green.green(), green.red());
    EXPECT_GT(green.green(), green.blue());
    EXPECT_TRUE(chart.accessibleDescription().contains("周日 90%"))
        << chart.accessibleDescription().toStdString();
}
