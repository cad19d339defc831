/*
 * Tests how chapter drill JSON becomes ChapterDrill and DrillScreen values: defaults for missing
 * fields, ChapterFormatError for wrongly typed fields, string coercion, the fixed screen order and
 * the clock-based choice from a text pool. The last test loads the shipped chapters through
 * AcademyRepository. It feeds each text to a TypingEngine one expected character at a time and
 * requires every text to finish with no wrong key.
 */
#include "data/repositories/academy_repository.h"
#include "domain/typing/typing_engine.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace keypip;
using Json = nlohmann::ordered_json;

namespace {

// Collects each screen's key in list order, so a whole ordering can be compared as one
// QStringList.
QStringList keysOf(const QList<DrillScreen>& screens)
{
    QStringList out;
    for (const DrillScreen& s : screens)
        out << s.key;
    return out;
}

} // namespace

TEST(ChapterDrillTest, DefaultsApplyToAMinimalDocument)
{
    // A screen object with no fields still yields a screen, so every screen-level default can be
    // read from it.
    const ChapterDrill c = ChapterDrill::fromJson(Json::parse(R"({"chapterId":"ch9","screens":{"x":{}}})"));
    EXPECT_EQ(c.chapterId, "ch9");
    EXPECT_EQ(c.title, "");
    EXPECT_DOUBLE_EQ(c.passAccuracy, 0.9);
    EXPECT_DOUBLE_EQ(c.passAccuracyYoung, 0.85);
    EXPECT_TRUE(c.learningGoals.isEmpty());
    EXPECT_FALSE(c.completionBadge);
    // Each entry of screens is a pair whose second member is the parsed screen; its screenId comes
    // from the object key.
    const DrillScreen& s = c.screens.at(0).second;
    EXPECT_EQ(s.screenId, "x");
    EXPECT_TRUE(s.showNextKeyHint);
    // Hint and time limit stay unset when absent instead of taking a default value.
    EXPECT_FALSE(s.hint);
    EXPECT_FALSE(s.timeLimitSec);
    EXPECT_TRUE(s.allowedKeys.isEmpty());
}

TEST(ChapterDrillTest, WronglyTypedValuesFailTheWholeChapter)
{
    // Each document breaks one rule: a top-level array, a missing chapterId, a number where text
    // is expected, an array where the screens object belongs, a string for a bool, or a fractional
    // timeLimitSec.
    const char* bad[] = {
        R"([])",
        R"({"title":"no id"})",
        R"({"chapterId":1})",
        R"({"chapterId":"c","title":3})",
        R"({"chapterId":"c","passAccuracy":"0.9"})",
        R"({"chapterId":"c","prerequisite":[]})",
        R"({"chapterId":"c","learningGoals":"x"})",
        R"({"chapterId":"c","screens":[]})",
        R"({"chapterId":"c","screens":{"a":"text"}})",
        R"({"chapterId":"c","screens":{"a":{"showNextKeyHint":"yes"}}})",
        R"({"chapterId":"c","screens":{"a":{"timeLimitSec":30.5}}})",
        R"({"chapterId":"c","screens":{"a":{"textPool":{}}}})",
    };
    // The document is streamed into the failure message so the failing case is named.
    for (const char* doc : bad)
        EXPECT_THROW(ChapterDrill::fromJson(Json::parse(doc)), ChapterFormatError) << doc;
}

TEST(ChapterDrillTest, StringFormsAndUnknownKeys)
{
    // The unknown "extra" key is ignored, and the number 2 in learningGoals is accepted as text.
    const ChapterDrill c = ChapterDrill::fromJson(Json::parse(
        R"({"chapterId":"c","extra":true,"learningGoals":["a",2],
            "screens":{"s":{"allowedKeys":["F","J"," "],"timeLimitSec":30}}})"));
    EXPECT_EQ(c.learningGoals, (QStringList{"a", "2"}));
    const TypingSessionConfig config = c.screens.at(0).second.toSessionConfig();
    // Allowed keys are lower-cased in the session config; the space survives as a key of its own.
    EXPECT_EQ(config.allowedKeys, (QSet<QString>{"f", "j", " "}));
    // A whole number is accepted here, unlike 30.5 in the failing cases.
    EXPECT_EQ(config.timeLimitSec, 30);
}

TEST(ChapterDrillTest, ScreensPlayInTheFixedOrderUnknownKeysLast)
{
    const ChapterDrill c = ChapterDrill::fromJson(Json::parse(
        R"({"chapterId":"c","screens":{"extra_b":{},"assessment":{},"drill_j":{},"extra_a":{},"drill_f":{}}})"));
    // Known keys take their fixed positions and unknown keys follow, sorted by name.
    EXPECT_EQ(keysOf(c.orderedScreens()), (QStringList{"drill_f", "drill_j", "assessment", "extra_a", "extra_b"}));
}

TEST(ChapterDrillTest, ResolveTextPicksThePoolEntryByClock)
{
    DrillScreen s = DrillScreen::fromJson("s", Json::parse(R"({"text":"base","textPool":["a","b","c","d"]})"));
    // The expected picks match the clock value modulo the pool size: 1'000'000'000'006 mod 4 is 2,
    // which gives "c".
    test::FakeClock clock(1'000'000'000'006, false);
    EXPECT_EQ(s.resolveText(clock), "c");
    // -3 with a non-negative remainder mod 4 is 1, which gives "b".
    clock.setMs(-3); // a clock before the epoch still gives a valid index
    EXPECT_EQ(s.resolveText(clock), "b");
    // With an empty pool the screen's own text is used.
    s.textPool.clear();
    EXPECT_EQ(s.resolveText(clock), "base");
}

TEST(ChapterDrillTest, MissingChapterFailsToLoad)
{
    // An id without an asset throws instead of returning an empty chapter.
    EXPECT_THROW(AcademyRepository().getChapter("ch404"), ChapterFormatError);
}

// Every shipped text can be finished under its own filter, with no wrong key.
TEST(ChapterDrillTest, ShippedChaptersAreCompleteAndTypeable)
{
    const QList<ChapterDrill> chapters = AcademyRepository().getMvpChapters();
    ASSERT_EQ(chapters.size(), 3);
    for (const ChapterDrill& chapter : chapters) {
        const QList<DrillScreen> screens = chapter.orderedScreens();
        ASSERT_FALSE(screens.isEmpty()) << chapter.chapterId.toStdString();
        EXPECT_EQ(screens.last().key, "assessment") << chapter.chapterId.toStdString();
        EXPECT_TRUE(chapter.completionBadge) << chapter.chapterId.toStdString();
        EXPECT_FALSE(chapter.learningGoals.isEmpty());
        for (const DrillScreen& screen : screens) {
            EXPECT_GE(drillScreenOrderIndex(screen.key), 0) << screen.key.toStdString();
            EXPECT_TRUE(screen.hint) << screen.key.toStdString();
            // Every pool entry is checked; a screen without a pool checks its single text.
            QStringList texts = screen.textPool;
            if (texts.isEmpty())
                texts << screen.text;
            for (const QString& text : texts) {
                TypingEngine engine;
                // The screen's own config, including its key filter, is used, so a text needing a
                // filtered-out key is caught.
                TypingSessionConfig config = screen.toSessionConfig();
                config.text = text;
                engine.startSession(config);
                int guard = 0;
                // Typing only what the engine expects next acts as a perfect typist; an ignored
                // result means the filter blocks a character the text needs.
                while (auto next = engine.nextExpectedChar()) {
                    ASSERT_NE(engine.handleChar(*next).type, KeyPressResultType::ignored)
                        << chapter.chapterId.toStdString() << "/" << screen.key.toStdString() << ": '"
                        << next->toStdString() << "' in " << text.toStdString();
                    // Stops the loop if the engine never reports an end.
                    ASSERT_LT(++guard, 10000);
                }
                EXPECT_TRUE(engine.isComplete());
                EXPECT_EQ(engine.getMetrics().wrongCount, 0);
            }
        }
    }
    // Only the third chapter is required to carry the graduate badge.
    EXPECT_TRUE(chapters.at(2).graduateBadge);
}
