#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace keypip {

// A circular metric badge: a disc in the theme's panel fill with a ring and an icon in
// the metric's colour, the value (bold) and its label below. Everything but the value
// is cached at the device pixel ratio; a new value repaints only the value line. Accessible as static
// text named "label value".
class MetricDonut : public QWidget {
    Q_OBJECT
public:
    struct Sizes {
        double size = 88; // disc diameter
        double iconSize = 32;
        double valueFontSize = 22;
        double labelFontSize = 13;
        bool operator==(const Sizes&) const = default;
    };

    MetricDonut(const QString& label, const QString& iconName, const QColor& color,
                QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const { return m_value; }
    QString label() const { return m_label; }
    QColor color() const { return m_color; }
    void setSizes(const Sizes& sizes);
    Sizes sizes() const { return m_sizes; }

    // Ring width: 3 × size / 88, between 2 and 5.
    static double ringWidth(double size);
    // Space between disc and value: size / 88 × 8.
    static double valueGap(double size);

    // Where the value text is drawn, in widget coordinates.
    QRect valueRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont valueFont() const;
    QFont labelFont() const;
    QRectF discRect() const;
    double valueLineHeight() const;
    double labelLineHeight() const;
    const QPixmap& staticLayer();
    void refreshAccessibleName();

    QString m_label;
    QString m_iconName;
    QColor m_color;
    QString m_value;
    Sizes m_sizes;
    QPixmap m_static; // disc, ring, icon and label
    QString m_staticKey;
    int m_measuredLength = 0; // the longest value checked against the width so far
};

} // namespace keypip
