#pragma once

#include "presentation/widgets/metric_donut.h"

#include <QWidget>

namespace keypip {

// Speed, elapsed time and accuracy as three donuts spread evenly across the row.
class MetricsRow : public QWidget {
    Q_OBJECT
public:
    explicit MetricsRow(QWidget* parent = nullptr);

    // `accuracy` is already rounded; a speed below 1 shows "—".
    void setValues(int cpm, const QString& elapsed, int accuracy);
    void setDonutSizes(const MetricDonut::Sizes& sizes);

    MetricDonut* speed() const { return m_speed; }
    MetricDonut* elapsed() const { return m_elapsed; }
    MetricDonut* accuracy() const { return m_accuracy; }

    static QString speedText(int cpm);

private:
    MetricDonut* m_speed;
    MetricDonut* m_elapsed;
    MetricDonut* m_accuracy;
};

} // namespace keypip
