/*
 * Drives the practice page inside a full AppWindow with a fake clock and temporary app data. The
 * tests type keys at fixed intervals and click the on-screen keyboard and the preset menu. They
 * check the engine state, the completion dialog, the metrics row and which widgets repaint. The
 * fixture builds the clock before the window and tears them down in reverse, and each test starts
 * on the page reached through the /app/practice route.
 */
#include "presentation/practice/practice_page.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/metrics_row.h"
#include "presentation/widgets/typing_prompt_line.h"
#include "presentation/widgets/virtual_keyboard.h"
#include "shell/app_window.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "widgets/paint_recorder.h"

#include <QMenu>
#include <gtest/gtest.h>

using namespace keypip;
using namespace keypip::test;

namespace {

class PracticePageTest : public TempAppDataTest {
protected:
    void SetUp() override
    {
        TempAppDataTest::SetUp();
        clock = std::make_unique<FakeClock>();
        window = std::make_unique<AppWindow>();
        window->go("/app/practice");
        page = window->find<PracticePage>("practicePage");
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        clock.reset();
        TempAppDataTest::TearDown();
    }

    // Each key 250 ms after the one before.
    void typeTimed(const QString& keys)
    {
        for (QChar c : keys) {
            // The clock advances after each key, so n keys span (n − 1) × 250 ms from the first to
            // the last.
            window->type(QString(c));
            clock->advance(250);
        }
    }

    KitDialog* dialog() const { return page->completionDialog(); }
    VirtualKeyboard* keyboard() const { return page->findChild<VirtualKeyboard*>(); }

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<AppWindow> window;
    PracticePage* page = nullptr;
};

// The keys of a preset's text without the characters the engine steps over.
QString keysOf(const PracticePreset& preset)
{
    QString keys;
    for (QChar c : preset.config.text) {
        // Line feeds never count, and spaces count only when the preset allows the space key, so
        // the result is exactly the keys needed to finish.
        if (c != u'\n' && (c != u' ' || preset.config.allowedKeys.contains(" ")))
            keys += c;
    }
    return keys;
}

} // namespace

TEST_F(PracticePageTest, TypingAPresetCompletesItWithTheRightResult)
{
    struct Case {
        int preset;
        QString mistakes; // typed before the first key, each one wrong
        int correct;
    };
    const Case cases[] = {
        {1, "", 16},  // "fjfj fjfj …": 16 keys, no space bar
        {0, "j", 44}, // spaces typed, line feeds stepped over
        {4, "upo", 38},
    };
    // With preset 0, the one mistake plus 44 keys make 45 keystrokes over 44 × 250 = 11000 ms.
    // That gives accuracy 100 × 44 / 45 ≈ 97.8 before roundPercent, and 44 × 60000 / 11000 = 240
    // CPM.
    for (const Case& c : cases) {
        page->choosePreset(c.preset);
        const QString keys = keysOf(page->preset());
        ASSERT_EQ(keys.size(), c.correct);
        typeTimed(c.mistakes + keys);

        ASSERT_NE(dialog(), nullptr) << c.preset;
        const TypingMetrics m = page->engine().getMetrics();
        EXPECT_EQ(m.correctCount, c.correct);
        EXPECT_EQ(m.wrongCount, c.mistakes.size());
        const int accuracy = roundPercent(100.0 * c.correct / (c.correct + c.mistakes.size()));
        // The first keystroke starts the clock, so the elapsed time covers one interval fewer than
        // the keystrokes, mistakes included.
        const int cpm = qRound(c.correct * 60000.0 / ((c.correct + c.mistakes.size() - 1) * 250));
        EXPECT_EQ(dialog()->panel()->accessibleName(), QString("练习完成"));
        EXPECT_EQ(dialog()->panel()->accessibleDescription(),
                  QString("准确率 %1% · 速度 %2 CPM").arg(accuracy).arg(cpm));
        EXPECT_EQ(page->findChild<MetricsRow*>()->accuracy()->value(), QString::number(accuracy) + "%");

        // "再来一次" starts the same text again from scratch.
        QTest::mouseClick(window->find<QWidget>("practiceRepeatButton"), Qt::LeftButton);
        QTRY_VERIFY(!dialog());
        EXPECT_EQ(page->presetIndex(), c.preset);
        EXPECT_EQ(page->engine().cursor(), 0);
        EXPECT_EQ(page->engine().getMetrics().totalKeystrokes, 0);
        EXPECT_EQ(page->findChild<MetricsRow*>()->speed()->value(), QString("—"));
    }
}

TEST_F(PracticePageTest, NextPresetButtonMovesOnUntilTheLastWhichOnlyCloses)
{
    struct Case {
        int preset;
        QString label;
        int after;
    };
    // Preset 2 moves on to 3, while 5, the last of the six presets, keeps the index and only
    // closes the dialog.
    const Case cases[] = {{2, "下一预设", 3}, {5, "完成", 5}};
    for (const Case& c : cases) {
        page->choosePreset(c.preset);
        typeTimed(keysOf(page->preset()));
        ASSERT_NE(dialog(), nullptr);
        auto* next = window->find<QAbstractButton>("practiceNextButton");
        EXPECT_EQ(next->text(), c.label);
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_VERIFY(!dialog());
        EXPECT_EQ(page->presetIndex(), c.after);
    }
    // After "完成" the finished text stays and keys change nothing.
    EXPECT_TRUE(page->engine().isComplete());
    typeTimed("fjv");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(page->engine().isComplete());
}

TEST_F(PracticePageTest, KeysOutsideTheFilterAreIgnoredWithoutStartingTheClock)
{
    page->choosePreset(2); // "ffff …", only F
    // None of a, j, k or space is allowed by this preset, so none is counted and the clock stays
    // unset.
    typeTimed("ajk ");
    EXPECT_EQ(page->engine().startedAtMs(), std::nullopt);
    EXPECT_EQ(page->engine().getMetrics().totalKeystrokes, 0);
    EXPECT_EQ(page->findChild<MetricsRow*>()->elapsed()->value(), QString("00:00"));
    typeTimed("f");
    EXPECT_NE(page->engine().startedAtMs(), std::nullopt);
    EXPECT_EQ(page->engine().cursor(), 1);
}

TEST_F(PracticePageTest, ClicksOnTheKeyboardTypeOnlyOnUsableTiles)
{
    page->choosePreset(2);
    VirtualKeyboard* keys = keyboard();
    EXPECT_EQ(keys->highlightKey(), std::optional<QString>("f"));
    // The d tile is not among this preset's keys, so clicking it types nothing.
    QTest::mouseClick(keys, Qt::LeftButton, {}, keys->tileRect("d").center().toPoint()); // dimmed
    EXPECT_EQ(page->engine().getMetrics().totalKeystrokes, 0);
    QTest::mouseClick(keys, Qt::LeftButton, {}, keys->tileRect("f").center().toPoint());
    EXPECT_EQ(page->engine().cursor(), 1);
    EXPECT_EQ(page->engine().getMetrics().correctCount, 1);
}

TEST_F(PracticePageTest, PresetMenuRestartsWithTheChosenPreset)
{
    typeTimed("fj");
    ASSERT_GT(page->engine().cursor(), 0);
    QTest::mouseClick(window->find<QWidget>("practicePresetMenuButton"), Qt::LeftButton);
    QMenu* menu = page->presetMenu();
    ASSERT_NE(menu, nullptr);
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 6);
    // The first action is checked, matching the preset the page opened with.
    EXPECT_TRUE(actions.at(0)->isChecked());
    EXPECT_EQ(actions.at(3)->text(), QString("单键 J"));
    EXPECT_EQ(menu->actionGeometry(actions.at(3)).height(), 48);

    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions.at(3)).center());
    QTRY_VERIFY(!menu->isVisible());
    EXPECT_EQ(page->presetIndex(), 3);
    EXPECT_EQ(page->engine().cursor(), 0);
    EXPECT_EQ(page->engine().startedAtMs(), std::nullopt);
    // Choosing a preset restarts the session: the cursor and the clock are reset, and only the j
    // tile stays usable.
    EXPECT_EQ(keyboard()->enabledKeys(), QSet<QString>{"j"});
    EXPECT_EQ(page->findChild<TypingPromptLine*>()->accessibleDescription(), QString("jjjj jjjj jjjj jjjj"));
}

TEST_F(PracticePageTest, AKeystrokeRepaintsOnlyWhatChanged)
{
    typeTimed("f"); // the clock runs from here
    // Waiting lets the paints from the first key finish before the recorders attach, so only the
    // second key's repaints are counted.
    QTest::qWait(100);
    auto* prompt = page->findChild<TypingPromptLine*>();
    auto* keys = keyboard();
    auto* metrics = page->findChild<MetricsRow*>();
    PaintRecorder promptPaints(prompt), keyPaints(keys), speedPaints(metrics->speed()),
        titlePaints(page->findChild<QWidget*>("practiceTitleBlock")),
        barPaints(page->findChild<QWidget*>("practiceAppBar"));

    typeTimed("j"); // "fj rt …": j is next, then the space
    QTest::qWait(50);
    // Typing j finishes cell 1 and makes the space in cell 2 current; each aligned rectangle is
    // grown by one pixel on every side as slack.
    QRegion cells = QRegion(prompt->cellRect(1).toAlignedRect().adjusted(-1, -1, 1, 1)) +
                    prompt->cellRect(2).toAlignedRect().adjusted(-1, -1, 1, 1);
    EXPECT_GE(promptPaints.count, 1);
    EXPECT_TRUE((promptPaints.region - cells).isEmpty());
    // Index 16 is j in the tile order qwertyuiop asdfghjkl…, and 26 is the space bar, the last
    // tile.
    const int j = 16, space = 26;
    EXPECT_GE(keyPaints.count, 1);
    EXPECT_TRUE(
        (keyPaints.region - (QRegion(keys->tilePaintRect(j)) + keys->tilePaintRect(space))).isEmpty());
    // Two correct keys 250 ms apart give 2 × 60000 / 250 = 480.
    EXPECT_EQ(metrics->speed()->value(), QString("480"));
    EXPECT_GE(speedPaints.count, 1);
    EXPECT_TRUE((speedPaints.region - metrics->speed()->valueRect()).isEmpty());
    EXPECT_EQ(titlePaints.count, 0);
    EXPECT_EQ(barPaints.count, 0);
}
