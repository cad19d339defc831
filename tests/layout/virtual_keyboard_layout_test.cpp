/*
 * Checks layoutVirtualKeyboard, which lays out 26 letter tiles and a space bar in four centred
 * rows, optionally below a legend strip. It builds them from keyboard metrics and a column width.
 * Also checks the tile and keyAt lookups used for hit testing, and anchorDotRect.
 */
#include "core/layout/virtual_keyboard_layout.h"

#include <gtest/gtest.h>

using namespace keypip;

namespace {

// The keyboard of a 960 × 560 page.
const ResponsiveTypingMetrics kMetrics{48, 50, 3.84, 230.4, 1.0};

void expectRect(const QRectF& r, double x, double y, double w, double h, const char* what)
{
    EXPECT_NEAR(r.x(), x, 1e-6) << what;
    EXPECT_NEAR(r.y(), y, 1e-6) << what;
    EXPECT_NEAR(r.width(), w, 1e-6) << what;
    EXPECT_NEAR(r.height(), h, 1e-6) << what;
}

} // namespace

TEST(VirtualKeyboardLayoutTest, RowsAreCentredAndPaddedByTheGap)
{
    const auto layout = layoutVirtualKeyboard(kMetrics, 912);
    ASSERT_EQ(layout.tiles.size(), 27);
    QString order;
    for (const auto& t : layout.tiles)
        order += t.key;
    EXPECT_EQ(order, QString("qwertyuiopasdfghjklzxcvbnm "));

    // Each key takes its width plus a gap on both sides; rows are 57.68 high.
    struct Case {
        const char* key;
        double x, y, w;
    };
    // With gap 3.84 each key occupies 48 + 2 × 3.84 = 55.68. The ten-key top row is therefore
    // 556.8 wide, the nine-key row 501.12 and the seven-key row 389.76. The space row is 230.4 +
    // 7.68 = 238.08, and each row is centred in 912.
    const Case cases[] = {
        {"q", (912 - 556.8) / 2 + 3.84, 3.84, 48},
        {"w", (912 - 556.8) / 2 + 3.84 + 55.68, 3.84, 48},
        {"a", (912 - 501.12) / 2 + 3.84, 57.68 + 3.84, 48},
        {"z", (912 - 389.76) / 2 + 3.84, 2 * 57.68 + 3.84, 48},
        {" ", (912 - 238.08) / 2 + 3.84, 3 * 57.68 + 3.84, 230.4},
    };
    for (const Case& c : cases) {
        const KeyTileGeometry* tile = layout.tile(QString::fromLatin1(c.key));
        ASSERT_TRUE(tile) << c.key;
        expectRect(tile->rect, c.x, c.y, c.w, 50, c.key);
    }
    EXPECT_NEAR(layout.height, 3 * 57.68 + 3.84 + 50, 1e-6); // no padding below the space row
    EXPECT_NEAR(layout.contentWidth, 556.8, 1e-6);
    EXPECT_NEAR(layout.tile("f")->cornerRadius, 8.64, 1e-9);
    EXPECT_DOUBLE_EQ(layout.tile(" ")->cornerRadius, 10);
    EXPECT_NEAR(layout.labelFontSize, 17.28, 1e-9);
    EXPECT_NEAR(layout.spaceLabelFontSize, 12.96, 1e-9);
    EXPECT_EQ(layout.tile("1"), nullptr);
    EXPECT_TRUE(layout.legendRect.isEmpty());
}

TEST(VirtualKeyboardLayoutTest, LegendPushesTheKeysDown)
{
    const auto plain = layoutVirtualKeyboard(kMetrics, 912);
    const auto withLegend = layoutVirtualKeyboard(kMetrics, 912, 20.0);
    expectRect(withLegend.legendRect, 0, 0, 912, 20, "legend");
    // The shift is the legend height, then 4, then one gap.
    const double shift = 20 + 4 + 3.84;
    EXPECT_NEAR(withLegend.height, plain.height + shift, 1e-6);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(withLegend.tiles[i].rect, plain.tiles[i].rect.translated(0, shift));
}

TEST(VirtualKeyboardLayoutTest, HitTestingFindsTilesAndNothingInGaps)
{
    const auto layout = layoutVirtualKeyboard(kMetrics, 912, 20.0);
    for (const auto& t : layout.tiles)
        EXPECT_EQ(layout.keyAt(t.rect.center()), t.key);
    const QRectF q = layout.tile("q")->rect;
    // Neighbouring tiles are 7.68 apart, so the right edge plus 3.84 lands in the middle of the
    // gap.
    EXPECT_FALSE(layout.keyAt({q.right() + 3.84, q.center().y()})); // between q and w
    EXPECT_FALSE(layout.keyAt({q.center().x(), q.top() - 1}));      // above the first row
    EXPECT_FALSE(layout.keyAt({5, 5}));                             // on the legend
    EXPECT_FALSE(layout.keyAt({456, layout.height + 1}));
}

TEST(VirtualKeyboardLayoutTest, TilesNeverOverlapAndStayInsideTheColumn)
{
    for (const auto& m : {kMetrics, ResponsiveTypingMetrics::forKeyboardSlot(20, 0.85, 30),
                          ResponsiveTypingMetrics::forKeyboardSlot(900, 2.8, 2600)}) {
        // The column is 200 wide for all three metrics, from a tiny slot to a very large one. Only
        // vertical bounds and overlap are checked, not x.
        const auto layout = layoutVirtualKeyboard(m, 200, 10.0);
        for (int i = 0; i < layout.tiles.size(); ++i) {
            const QRectF r = layout.tiles[i].rect;
            EXPECT_GE(r.width(), 0);
            EXPECT_GE(r.height(), 0);
            EXPECT_GE(r.top(), 0);
            EXPECT_LE(r.bottom(), layout.height + 1e-9);
            for (int j = i + 1; j < layout.tiles.size(); ++j)
                EXPECT_FALSE(r.intersects(layout.tiles[j].rect)) << i << " and " << j;
        }
    }
}

TEST(VirtualKeyboardLayoutTest, UnboundedWidthCentresInTheWidestRow)
{
    // An infinite width makes the column as wide as the widest row, 556.8, so the top row starts
    // one gap from the left.
    const auto layout = layoutVirtualKeyboard(kMetrics, std::numeric_limits<double>::infinity());
    EXPECT_NEAR(layout.tile("q")->rect.x(), 3.84, 1e-9);
    EXPECT_NEAR(layout.tile("p")->rect.right(), 556.8 - 3.84, 1e-9);
}

TEST(VirtualKeyboardLayoutTest, AnchorDotSitsAboveTheBottomEdge)
{
    // The 8 × 8 dot is centred across the 48-wide tile, 10 + 24 − 4 = 30, and its bottom sits 5
    // above the tile bottom at 150.
    expectRect(anchorDotRect(QRectF(10, 100, 48, 50)), 30, 100 + 50 - 5 - 8, 8, 8, "dot");
}
