/*
 * Checks layoutPromptLine, which puts cells of given sizes into lines no wider than a width, with
 * a 1-unit gap between neighbours and between lines. It centres each line, aligns the bottoms of
 * the cells in a line, and reports the overall size. cellAt then maps a point back to a cell
 * index, or -1.
 */
#include "core/layout/prompt_line_layout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace keypip;

TEST(PromptLineLayoutTest, WrapsByWidthCentresLinesAndAlignsBottoms)
{
    const QList<QSizeF> five(5, QSizeF(10, 20));
    struct Case {
        const char* label;
        QList<QSizeF> sizes;
        double width;
        QList<QRectF> cells;
        QSizeF size;
    };
    // Five 10-wide cells span 5 × 10 + 4 gaps = 54, so in 100 the first starts at (100 − 54) / 2 =
    // 23. At width 30, two cells fit per line (21 wide, offset 4.5) and the fifth sits alone at
    // (30 − 10) / 2 = 10. At width 4 a single cell starts at (4 − 10) / 2 = −3.
    const Case cases[] = {
        {"one line",
         five,
         100,
         {{23, 0, 10, 20}, {34, 0, 10, 20}, {45, 0, 10, 20}, {56, 0, 10, 20}, {67, 0, 10, 20}},
         {100, 20}},
        {"exact fit",
         five,
         54,
         {{0, 0, 10, 20}, {11, 0, 10, 20}, {22, 0, 10, 20}, {33, 0, 10, 20}, {44, 0, 10, 20}},
         {54, 20}},
        {"wrapped",
         five,
         30,
         {{4.5, 0, 10, 20}, {15.5, 0, 10, 20}, {4.5, 21, 10, 20}, {15.5, 21, 10, 20}, {10, 42, 10, 20}},
         {30, 62}},
        {"bottoms aligned",
         {{10, 20}, {10, 30}, {10, 10}},
         100,
         {{34, 10, 10, 20}, {45, 0, 10, 30}, {56, 20, 10, 10}},
         {100, 30}},
        {"unbounded",
         {{10, 20}, {10, 20}},
         std::numeric_limits<double>::infinity(),
         {{0, 0, 10, 20}, {11, 0, 10, 20}},
         {21, 20}},
        {"too narrow for one cell", {{10, 20}, {10, 20}}, 4, {{-3, 0, 10, 20}, {-3, 21, 10, 20}}, {4, 41}},
        {"empty", {}, 100, {}, {100, 0}},
    };
    for (const Case& c : cases) {
        const PromptLineLayout layout = layoutPromptLine(c.sizes, c.width);
        ASSERT_EQ(layout.cells.size(), c.cells.size()) << c.label;
        for (int i = 0; i < c.cells.size(); ++i) {
            EXPECT_NEAR(layout.cells[i].x(), c.cells[i].x(), 1e-9) << c.label << " cell " << i;
            EXPECT_NEAR(layout.cells[i].y(), c.cells[i].y(), 1e-9) << c.label << " cell " << i;
            EXPECT_EQ(layout.cells[i].size(), c.cells[i].size()) << c.label << " cell " << i;
        }
        EXPECT_EQ(layout.size, c.size) << c.label;
    }
}

TEST(PromptLineLayoutTest, CellAtFindsTheCellUnderAPoint)
{
    const PromptLineLayout layout = layoutPromptLine(QList<QSizeF>(5, QSizeF(10, 20)), 30);
    // (20, 50) lies in the third line, y 42 to 62, whose only cell is 4.
    EXPECT_EQ(layout.cellAt({20, 50}), 4);
    EXPECT_EQ(layout.cellAt({5, 5}), 0);
    EXPECT_EQ(layout.cellAt({15, 5}), -1); // the 1-pixel gap
}
