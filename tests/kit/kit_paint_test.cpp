/*
 * Checks that paintShadow's sliced drawing matches paintShadowUnsliced, which blurs the whole
 * shape. Each case renders both ways into its own transparent image and compares them channel by
 * channel, allowing a small difference.
 */
#include "presentation/widgets/kit_paint.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace keypip;

namespace {

struct ShadowCase {
    const char* name;
    QRectF rect;
    qreal radius, blur;
    QPointF offset;
    qreal dpr;
};

// The image is 640×320 in logical units at every device pixel ratio, so the same rect coordinates
// work for the 1.5 and 2 cases.
QImage render(const ShadowCase& c, bool sliced)
{
    QImage image(QSize(640, 320) * c.dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(c.dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // A half-transparent color lets faults in alpha and in color both show.
    const QColor color(20, 40, 60, 160);
    if (sliced)
        paintShadow(p, c.rect, c.radius, c.blur, c.offset, color, true);
    else
        paintShadowUnsliced(p, c.rect, c.radius, c.blur, c.offset, color);
    return image;
}

// The largest difference in any channel, and where.
int largestDifference(const QImage& a, const QImage& b, QPoint* at)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // Both images come from the same case, so they match in size and format; the
            // comparison works on premultiplied channel values.
            const int d = std::max({std::abs(qAlpha(ra[x]) - qAlpha(rb[x])), std::abs(qRed(ra[x]) - qRed(rb[x])),
                                    std::abs(qGreen(ra[x]) - qGreen(rb[x])), std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
            // A strict > keeps the first place where the largest difference occurs.
            if (d > worst) {
                worst = d;
                *at = QPoint(x, y);
            }
        }
    }
    return worst;
}

// Slices must draw what blurring the whole shape draws: a seam, a gap or a piece put
// in the wrong place shows as a large difference.
TEST(KitPaintTest, SlicedShadowsMatchTheWholeShapeBlurred)
{
    // The cases cover slicing across only, down only, both ways and not at all, as well as 2x and
    // fractional geometry at 1.5x.
    const ShadowCase cases[] = {
        {"wide pill (sliced across only)", QRectF(40, 100, 480, 56), 28, 14, QPointF(0, 6), 1},
        {"tall pill (sliced down only)", QRectF(200, 20, 56, 280), 28, 14, QPointF(0, 6), 1},
        {"card (sliced both ways)", QRectF(60, 40, 400, 220), 16, 8, QPointF(0, 3), 1},
        {"small button (sliced across)", QRectF(100, 100, 80, 40), 20, 10, QPointF(0, 4), 1},
        {"round badge (whole)", QRectF(300, 200, 40, 40), 20, 10, QPointF(0, 4), 1},
        {"card at 2x", QRectF(60, 40, 400, 220), 16, 8, QPointF(0, 3), 2},
        {"fractional wide pill", QRectF(40.5, 100.25, 470.5, 48), 24, 3.5, QPointF(0, 1), 1.5},
    };
    for (const ShadowCase& c : cases) {
        QPoint at;
        const int worst = largestDifference(render(c, true), render(c, false), &at);
        // A difference of 8 out of 255 allows for blur rounding; a seam or a misplaced slice goes
        // well past it.
        EXPECT_LE(worst, 8) << c.name << " differs by " << worst << " at " << at.x() << "," << at.y();
    }
}

} // namespace
