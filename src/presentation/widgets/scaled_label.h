#pragma once

#include <QColor>
#include <QLabel>

namespace keypip {

// Text at a fixed logical size (times the age band's text scale), in a fixed colour
// or, without one, the theme's primary text colour; kept in step with the theme.
// For the places that name an exact size and colour rather than a type role.
class ScaledLabel : public QLabel {
    Q_OBJECT
public:
    explicit ScaledLabel(const QString& text, double pixelSize, QWidget* parent = nullptr);

    void setPixelSize(double px);
    void setBold(bool bold);
    // Invalid: the theme's primary text colour.
    void setColor(const QColor& color);

    // The font for `px` logical pixels at the current theme's text scale.
    static QFont fontFor(double px, bool bold = false);

private:
    void restyle();

    double m_pixelSize;
    bool m_bold = false;
    QColor m_color;
};

} // namespace keypip
