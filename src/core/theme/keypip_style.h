#pragma once

#include <QProxyStyle>

namespace keypip {

// The application style: Fusion, with the plain Qt widgets pages use drawn from the
// current theme — filled, rounded text fields with an accent focus line, slim rounded
// scroll bars, rounded tool tips and editor frames. Colours are read at paint time, so
// a theme change is a palette change and a repaint (no style sheet to re-polish).
class KeypipStyle : public QProxyStyle {
    Q_OBJECT
public:
    KeypipStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};

} // namespace keypip
