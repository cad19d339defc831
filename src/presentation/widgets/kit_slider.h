#pragma once

#include <QSlider>
#include <functional>

namespace keypip {

// A horizontal slider drawn from the theme with its value shown in a pill on the right. A step larger than 1
// snaps the value and shows tick dots. Accessible as a slider named by its accessible name, with the value.
// Keys: arrows / Page Up / Page Down / Home / End.
class KitSlider : public QSlider {
    Q_OBJECT
public:
    using Formatter = std::function<QString(int)>;

    explicit KitSlider(QWidget* parent = nullptr);

    // How the value reads ("30 分钟", "80%"); plain number by default.
    void setFormatter(Formatter formatter);
    QString valueText() const;
    void setShowValueLabel(bool show);
    // Snap step; ticks are drawn when the range holds at most 20 steps.
    void setStep(int step);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Geometry {
        QRectF track;
        double labelWidth = 0;
        QRectF label;
    };
    Geometry geometryFor(const QRectF& area) const;
    int valueAt(double x) const;
    double labelWidth() const;

    Formatter m_formatter;
    bool m_showValue = true;
    int m_step = 1;
    bool m_dragging = false;
};

} // namespace keypip
