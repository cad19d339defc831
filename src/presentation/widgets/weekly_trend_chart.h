#pragma once

#include "domain/stats/daily_stat.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace keypip {

// Which daily average the trend shows.
enum class TrendMetric { cpm, accuracy };

// One day's column of the chart, in chart coordinates.
struct TrendColumn {
    int value = 0;      // the day's avgCpm or avgAccuracy
    QString valueText;  // the value in decimal; empty below 1
    QString weekday;    // "一" … "日"
    QRectF column;      // the whole column, padding included
    QRectF valueRect;   // where the value text sits (directly above the bar area)
    QRectF barArea;     // the 72-pixel bar area
    QRectF bar;         // the bar itself, at the bottom of the bar area
    QRectF weekdayRect; // where the weekday sits
    bool operator==(const TrendColumn&) const = default;
};

// Everything the chart paints, worked out once from the data and the size; painting,
// the accessible description and the tests read the same numbers.
struct TrendChartGeometry {
    static constexpr double kHeight = 120; // the whole chart
    static constexpr double kBarAreaHeight = 72;
    static constexpr double kMinBarHeight = 4;  // a day without practice still shows a stub
    static constexpr double kColumnPadding = 3; // on each side of a column
    static constexpr double kValueGap = 2;      // between value text and bar area
    static constexpr double kWeekdayGap = 6;    // between bar area and weekday
    static constexpr double kBarRadius = 6;

    bool empty = true; // no days: the chart shows "暂无数据" instead
    int scale = 1;     // the largest value, 1 when every value is 0
    QList<TrendColumn> columns;

    // `width` is the chart's width; the line heights are those of the value and weekday fonts.
    static TrendChartGeometry compute(const QList<DailyStat>& stats, TrendMetric metric, double width,
                                      double valueLineHeight, double weekdayLineHeight);
};

// Bar height for `value` on a chart whose largest value is `scale`: value × 72 / scale,
// held between 4 and 72.
double trendBarHeight(int value, int scale);
// "一" for Monday … "日" for Sunday; empty for an invalid date.
QString weekdayLabel(const QDateTime& date);

// The seven-day bar chart of the statistics page: one column per day, oldest first,
// each with its value (from 1 up), a rounded bar scaled to the week's best day and the
// weekday below. Orange for speed, green for accuracy. Painted; its accessible
// description reads the days and values out.
class WeeklyTrendChart : public QWidget {
    Q_OBJECT
public:
    explicit WeeklyTrendChart(QWidget* parent = nullptr);

    void setData(const QList<DailyStat>& stats, TrendMetric metric);
    const QList<DailyStat>& stats() const { return m_stats; }
    TrendMetric metric() const { return m_metric; }

    // The geometry for the current size and theme.
    TrendChartGeometry geometry() const;

    static QColor barColor(TrendMetric metric); // opaque; bars are drawn at 85 % opacity
    static QColor labelColor();                 // the grey of values, weekdays and "暂无数据"
    static QFont valueFont();                   // 10 logical pixels, age-band scaled
    static QFont weekdayFont();                 // 11 logical pixels, age-band scaled
    static QFont emptyFont();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshAccessibleText();

    QList<DailyStat> m_stats;
    TrendMetric m_metric = TrendMetric::cpm;
};

} // namespace keypip
