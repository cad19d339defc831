/*
 * Builds a row of three MetricDonut badges for speed, elapsed time and accuracy, each with its own
 * label, icon and colour, spaced by four equal stretches. setValues formats plain numbers into
 * each donut's text. setDonutSizes hands one Sizes to all three.
 */
#include "presentation/widgets/metrics_row.h"

#include <QHBoxLayout>

namespace keypip {

MetricsRow::MetricsRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("metricsRow"));
    m_speed = new MetricDonut(tr("速度"), QStringLiteral("speed"), QColor(0xFB, 0x92, 0x3C), this);
    m_speed->setObjectName(QStringLiteral("metricSpeed"));
    m_elapsed =
        new MetricDonut(tr("用时"), QStringLiteral("hourglass_bottom"), QColor(0x60, 0xA5, 0xFA), this);
    m_elapsed->setObjectName(QStringLiteral("metricElapsed"));
    m_accuracy =
        new MetricDonut(tr("准确率"), QStringLiteral("track_changes"), QColor(0x4A, 0xDE, 0x80), this);
    m_accuracy->setObjectName(QStringLiteral("metricAccuracy"));

    // Even spacing: equal stretch before, between and after the three.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_speed);
    row->addStretch(1);
    row->addWidget(m_elapsed);
    row->addStretch(1);
    row->addWidget(m_accuracy);
    row->addStretch(1);
    // The height stays at the donuts' hinted height; only the width follows the layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Starts the donuts at "—", "00:00" and "100%", so they show text before the first update.
    setValues(0, QStringLiteral("00:00"), 100);
}

QString MetricsRow::speedText(int cpm)
{
    // Zero and negative speeds show a dash. For example, 0 gives "—" and 85 gives "85".
    return cpm < 1 ? QStringLiteral("—") : QString::number(cpm);
}

void MetricsRow::setValues(int cpm, const QString& elapsed, int accuracy)
{
    m_speed->setValue(speedText(cpm));
    m_elapsed->setValue(elapsed);
    // For example, 97 becomes "97%".
    m_accuracy->setValue(QString::number(accuracy) + QLatin1Char('%'));
}

void MetricsRow::setDonutSizes(const MetricDonut::Sizes& sizes)
{
    m_speed->setSizes(sizes);
    m_elapsed->setSizes(sizes);
    m_accuracy->setSizes(sizes);
}

} // namespace keypip
