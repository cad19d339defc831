/*
 * Widget tests for the typing screen cover the virtual keyboard, the prompt line, the metrics row
 * and the responsive layout that stacks them. SetUp pins the desktop appearance override and
 * TearDown clears it, so each test starts from the same appearance state and none leaks it to
 * later suites. Each test shows a real window and waits until it is exposed before sending mouse
 * events or reading geometry, because tile and cell rectangles depend on the laid-out size. The
 * repaint tests attach a PaintRecorder only after the first show, so they count only the paints
 * caused by the change under test.
 */
#include "core/theme/desktop_appearance.h"
#include "domain/typing/typing_engine.h"
#include "presentation/widgets/metrics_row.h"
#include "presentation/widgets/responsive_typing_layout.h"
#include "presentation/widgets/typing_prompt_line.h"
#include "presentation/widgets/virtual_keyboard.h"
#include "widgets/paint_recorder.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace keypip;
using keypip::test::PaintRecorder;

namespace {

class TypingViewsTest : public ::testing::Test {
protected:
    // Both appearance flags start false here. The highlight test later sets the second flag to its
    // `animated` loop value on each pass.
    void SetUp() override { DesktopAppearance::instance().setOverride(false, false); }
    void TearDown() override { DesktopAppearance::instance().clearOverride(); }
};

// Returns the centre of a key's tile in keyboard-local coordinates, rounded to whole pixels so it
// can be passed to QTest mouse functions. The key must be one that tileRect recognises.
QPoint centreOf(const VirtualKeyboard& keyboard, const QString& key)
{
    return keyboard.tileRect(key).center().toPoint();
}

} // namespace

TEST_F(TypingViewsTest, KeyboardClicksReportOnlyUsableKeysAndShowTheHandOverThem)
{
    // Each case holds the enabled key set, whether a tap handler is installed, the key under the
    // pointer, the keys the handler must receive and the cursor expected while hovering.
    struct Case {
        QSet<QString> enabled;
        bool handler;
        QString clicked;
        QStringList reported;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {{"f"}, true, "f", {"f"}, Qt::PointingHandCursor},
        {{"f"}, true, "d", {}, Qt::ArrowCursor},        // dimmed tile
        {{}, true, "q", {"q"}, Qt::PointingHandCursor}, // empty set: every key
        {{" ", "j"}, true, " ", {" "}, Qt::PointingHandCursor},
        {{}, false, "f", {}, Qt::ArrowCursor}, // no handler: a picture only
    };
    // A fresh keyboard and list for each case, so no handler or reported key carries over from the
    // previous case.
    for (const Case& c : cases) {
        VirtualKeyboard keyboard;
        QStringList reported;
        keyboard.setEnabledKeys(c.enabled);
        if (c.handler)
            keyboard.setOnKeyTap([&](const QString& key) { reported << key; });
        keyboard.resize(960, 280);
        keyboard.show();
        // Tile rectangles only match what is on screen once the window is exposed at its 960x280
        // size.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&keyboard));

        // Hovering comes before the click because the cursor shape is checked on its own, before
        // any tap is reported.
        QTest::mouseMove(&keyboard, centreOf(keyboard, c.clicked));
        EXPECT_EQ(keyboard.cursor().shape(), c.cursor) << c.clicked.toStdString();
        QTest::mouseClick(&keyboard, Qt::LeftButton, {}, centreOf(keyboard, c.clicked));
        EXPECT_EQ(reported, c.reported) << c.clicked.toStdString();
        // A gap between tiles is nothing.
        const QRectF f = keyboard.tileRect("f");
        QTest::mouseClick(&keyboard, Qt::LeftButton, {}, QPoint(int(f.right() + 2), int(f.center().y())));
        EXPECT_EQ(reported, c.reported);
    }
}

TEST_F(TypingViewsTest, KeyboardTilesAreAccessibleButtonsNamedByTheirKey)
{
    VirtualKeyboard keyboard;
    QStringList reported;
    // Only F and J are enabled, so the checks below expect F enabled and D disabled.
    keyboard.setEnabledKeys({"f", "j"});
    keyboard.setOnKeyTap([&](const QString& key) { reported << key; });
    // The legend adds one accessible child after the tiles, which is why childCount is 28 while
    // the loop walks only 27.
    keyboard.setShowZoneLegend(true);
    keyboard.resize(960, 300);
    keyboard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&keyboard));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&keyboard);
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(iface->childCount(), 28); // 27 tiles and the legend
    QStringList names;
    // Tiles come in row order: 10 top, 9 middle and 7 bottom letters, then the space bar, for 27
    // in all. The joined names below spell out that order.
    for (int i = 0; i < 27; ++i) {
        QAccessibleInterface* tile = iface->child(i);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->role(), QAccessible::Button);
        EXPECT_EQ(iface->indexOfChild(tile), i);
        EXPECT_EQ(tile->parent(), iface);
        names << tile->text(QAccessible::Name);
    }
    EXPECT_EQ(names.join(""), "QWERTYUIOPASDFGHJKLZXCVBNM空格");

    // Index 13 is F and 12 is D: the 10 top-row tiles take 0 to 9, then A, S, D and F take 10, 11,
    // 12 and 13.
    QAccessibleInterface* f = iface->child(13);
    QAccessibleInterface* d = iface->child(12);
    EXPECT_FALSE(f->state().disabled);
    EXPECT_TRUE(d->state().disabled);
    // Accessible rects are in global coordinates, so the tile centre is mapped through mapToGlobal
    // before the comparison.
    EXPECT_EQ(f->rect().center(), keyboard.mapToGlobal(centreOf(keyboard, "f")));
    // childAt also takes global coordinates and must return the very interface object held for F.
    EXPECT_EQ(iface->childAt(f->rect().center().x(), f->rect().center().y()), f);
    // The press action reaches the tap handler just as a click does. The press on disabled D must
    // add nothing to the list.
    f->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    d->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(reported, QStringList{"f"});
}

TEST_F(TypingViewsTest, MovingTheHighlightRepaintsOnlyTheTwoTiles)
{
    // One pass with animation off and one with it on. The repaint region must stay within the two
    // tiles either way.
    for (const bool animated : {false, true}) {
        DesktopAppearance::instance().setOverride(false, animated);
        VirtualKeyboard keyboard;
        keyboard.setShowZoneLegend(true);
        keyboard.setHighlightKey(QString("f"));
        keyboard.resize(960, 300);
        keyboard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&keyboard));
        EXPECT_DOUBLE_EQ(keyboard.tileScale("f"), VirtualKeyboard::kHighlightScale);
        // Attached after the first show, so only the repaints caused by moving the highlight are
        // recorded.
        PaintRecorder paints(&keyboard);

        keyboard.setHighlightKey(QString("J")); // matched after lower-casing
        // QTRY_COMPARE polls, so in the animated pass the scales may settle over several frames: J
        // grows to kHighlightScale while F shrinks back to 1.0.
        QTRY_COMPARE(keyboard.tileScale("j"), VirtualKeyboard::kHighlightScale);
        QTRY_COMPARE(keyboard.tileScale("f"), 1.0);
        // A short extra wait lets any trailing frames paint before the recorded region is read.
        QTest::qWait(20);
        EXPECT_GE(paints.count, 1);
        // Tiles 13 and 16 are F and J in the middle row (A=10, S=11, D=12, F=13, G=14, H=15,
        // J=16). Any recorded pixel outside their paint rects fails the next check.
        const QRegion allowed = QRegion(keyboard.tilePaintRect(13)) + keyboard.tilePaintRect(16);
        EXPECT_TRUE((paints.region - allowed).isEmpty()) << "animated " << animated;
        // Q lies away from both tiles, so its rect must not meet any painted area.
        EXPECT_FALSE(paints.region.intersects(keyboard.tileRect("q").toRect()));

        // A line feed lights nothing.
        keyboard.setHighlightKey(QString("\n"));
        // The line feed clears the highlight left on J, so J settles back to scale 1.0.
        QTRY_COMPARE(keyboard.tileScale("j"), 1.0);
    }
}

TEST_F(TypingViewsTest, PromptLineRepaintsOnlyChangedCellsAndDescribesWhatIsLeft)
{
    TypingEngine engine;
    // The text has its line feed at index 5: f0 j1 space2 f3 j4 \n5 j6 f7. F, J and space are the
    // allowed keys, and the third field is left empty.
    engine.startSession({"fj fj\njf", {"f", "j", " "}, std::nullopt});
    TypingPromptLine line;
    line.setFontSize(28);
    line.setStates(engine.getPromptStates());
    line.resize(600, 120);
    line.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&line));
    // Before any key is typed, the description is the whole text, line feed included.
    EXPECT_EQ(line.accessibleDescription(), "fj fj\njf");
    // One flowing run: the line feed is a cell on the same line.
    EXPECT_DOUBLE_EQ(line.cellRect(5).top(), line.cellRect(0).top());
    // The line feed cell shows a visible return glyph instead of the raw character.
    EXPECT_EQ(line.states().at(5).display, "↵");

    // Each step holds the key typed, the description expected afterwards and the only cell indices
    // allowed to repaint.
    struct Step {
        QString key;
        QString remaining;
        QList<int> changed;
    };
    const Step steps[] = {
        {"f", "j fj\njf", {0, 1}},
        {"x", "j fj\njf", {}},  // outside the filter: nothing to repaint
        {"f", "j fj\njf", {1}}, // wrong: the current cell turns red
        {"j", " fj\njf", {1, 2}},
    };
    // Recording starts after the initial show, so the first step sees only the paints it caused.
    PaintRecorder paints(&line);
    for (const Step& s : steps) {
        paints.reset();
        engine.handleChar(s.key);
        line.setStates(engine.getPromptStates());
        // Gives queued updates time to paint before the recorder is read.
        QTest::qWait(30);
        EXPECT_EQ(line.accessibleDescription(), s.remaining) << s.key.toStdString();
        QRegion allowed;
        for (int i : s.changed)
            allowed += line.cellRect(i).toAlignedRect().adjusted(-1, -1, 1, 1);
        EXPECT_TRUE((paints.region - allowed).isEmpty()) << s.key.toStdString();
        // Paints must happen exactly when some cell changed. So the X step paints nothing, and
        // every other step paints at least once.
        EXPECT_EQ(paints.count > 0, !s.changed.isEmpty()) << s.key.toStdString();
    }
}

TEST_F(TypingViewsTest, MetricsRowShowsADashBeforeTheFirstCorrectKey)
{
    MetricsRow row;
    struct Case {
        int cpm;
        QString elapsed;
        int accuracy;
        QString speed, time, acc;
    };
    // At 0 cpm the speed shows a dash while time and accuracy show their plain values. At 84 cpm
    // the speed is plain digits.
    const Case cases[] = {
        {0, "00:00", 0, "—", "00:00", "0%"},
        {84, "01:05", 96, "84", "01:05", "96%"},
    };
    for (const Case& c : cases) {
        row.setValues(c.cpm, c.elapsed, c.accuracy);
        EXPECT_EQ(row.speed()->value(), c.speed);
        EXPECT_EQ(row.elapsed()->value(), c.time);
        EXPECT_EQ(row.accuracy()->value(), c.acc);
        // The accuracy's accessible name is a fixed label, a space and the same text the value
        // shows.
        EXPECT_EQ(row.accuracy()->accessibleName(), "准确率 " + c.acc);
    }
    // Expected ring widths for diameters 30, 88 and 250 are 2, 3 and 5. The value gap at 88 is 8.
    EXPECT_DOUBLE_EQ(MetricDonut::ringWidth(88), 3);
    EXPECT_DOUBLE_EQ(MetricDonut::ringWidth(30), 2);
    EXPECT_DOUBLE_EQ(MetricDonut::ringWidth(250), 5);
    EXPECT_DOUBLE_EQ(MetricDonut::valueGap(88), 8);
}

TEST_F(TypingViewsTest, LayoutStacksTheFourAreasWithoutOverlapOrClipping)
{
    // The sizes cover a short 430 px height, standard and full-HD windows, and a very wide
    // 2600x900 window.
    const QSize sizes[] = {{960, 560}, {960, 640}, {960, 430}, {1920, 1080}, {1920, 1120}, {2600, 900}};
    for (const QSize size : sizes) {
        ResponsiveTypingLayout layout;
        auto* header = new MetricsRow;
        auto* title = new QLabel("Home Row 综合");
        auto* prompt = new TypingPromptLine;
        TypingEngine engine;
        engine.startSession({"fj rt up vim\nfin on top join\nport mom nun trip", {}, std::nullopt});
        prompt->setStates(engine.getPromptStates());
        auto* keyboard = new VirtualKeyboard;
        keyboard->setShowZoneLegend(true);
        // Connected before the widgets are set and the layout resized, so every viewport the
        // layout computes reaches the donut sizes and the prompt font.
        QObject::connect(&layout, &ResponsiveTypingLayout::viewportChanged, &layout,
                         [&](const TypingViewportMetrics& v) {
                             header->setDonutSizes({v.donutDiameter, v.donutIconSize, v.donutValueFontSize,
                                                    v.donutLabelFontSize});
                             prompt->setFontSize(v.promptFontSize);
                         });
        layout.setHeader(header);
        layout.setSubheader(title);
        layout.setPrompt(prompt);
        layout.setKeyboard(keyboard);
        layout.resize(size);
        layout.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&layout));
        // Flushes the layout and resize events posted during show, so the geometry read below
        // belongs to the final viewport.
        QApplication::processEvents();

        const auto& v = layout.viewport();
        const QString where = QString("%1x%2").arg(size.width()).arg(size.height());
        // The layout's metrics must equal the pure function of the window size.
        EXPECT_EQ(v, TypingViewportMetrics::fromSize(size.width(), size.height())) << where.toStdString();
        // The window rect shrunk by pageInset on every side. The keyboard must end within it, with
        // one pixel of tolerance.
        const QRect inner =
            layout.rect().adjusted(int(v.pageInset), int(v.pageInset), -int(v.pageInset), -int(v.pageInset));
        // Each area must end at or above the top of the next one: header, title, prompt, then
        // keyboard.
        EXPECT_LE(header->geometry().bottom(), title->geometry().top()) << where.toStdString();
        EXPECT_LE(title->geometry().bottom(), prompt->geometry().top()) << where.toStdString();
        EXPECT_LE(prompt->geometry().bottom(), keyboard->geometry().top()) << where.toStdString();
        EXPECT_LE(keyboard->geometry().bottom(), inner.bottom() + 1) << where.toStdString();
        // The keys fit their widget and the text fits its area.
        EXPECT_LE(keyboard->naturalHeight(keyboard->width()), keyboard->height() + 1) << where.toStdString();
        EXPECT_LE(prompt->heightForWidth(prompt->width()), prompt->height()) << where.toStdString();
        const auto& tiles = keyboard->keyLayout().tiles;
        // The first tile must start inside the keyboard's left edge.
        EXPECT_GE(tiles.first().rect.left(), 0);
        EXPECT_LE(tiles.at(9).rect.right(), keyboard->width()); // "p" ends the widest row
    }
}

TEST_F(TypingViewsTest, LayoutUsesTheViewportKeySizesWhenThereIsRoom)
{
    ResponsiveTypingLayout layout;
    auto* keyboard = new VirtualKeyboard;
    layout.setKeyboard(keyboard);
    layout.setPrompt(new TypingPromptLine);
    layout.resize(960, 560);
    layout.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&layout));
    // At 960x560 the keyboard is expected to use the viewport's key sizes unchanged: 48x50 keys
    // and a 230.4 wide space bar.
    const ResponsiveTypingMetrics m = keyboard->effectiveMetrics();
    EXPECT_DOUBLE_EQ(m.keyWidth, 48);
    EXPECT_DOUBLE_EQ(m.keyHeight, 50);
    EXPECT_DOUBLE_EQ(m.spaceWidth, 230.4);
    // Bottom of its 58 % share, which begins after the 42 % of the prompt.
    EXPECT_NEAR(layout.keyboardArea().height(), (560 - 48) * 0.58, 1);
    // The keyboard sits flush with the bottom of its area.
    EXPECT_EQ(keyboard->geometry().bottom(), layout.keyboardArea().bottom());
}
