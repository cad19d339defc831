/*
 * Exercises the typing engine against a fake clock. startSession loads text and an optional key
 * filter, handleChar judges each key against the expected character, and cursor, prompt states and
 * metrics report the outcome. Characters outside a non-empty filter are stepped over and shown
 * correct, carriage returns are dropped, matching ignores case, and once the text is complete
 * every key is ignored. Metric derivations are checked on their own, including rounding and a
 * clock that runs backwards.
 */
#include "domain/typing/typing_engine.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace keypip;
using keypip::test::FakeClock;

namespace {

QSet<QString> keys(std::initializer_list<const char*> list)
{
    QSet<QString> out;
    for (const char* k : list)
        out.insert(QString::fromUtf8(k));
    return out;
}

// Each test gets a fake clock starting at 1'000'000 ms and an engine reading it; start always
// passes no time limit.
struct EngineFixture : ::testing::Test {
    FakeClock clock{1'000'000, false};
    TypingEngine engine{clock};

    void start(const QString& text, QSet<QString> filter = {}) { engine.startSession({text, filter, std::nullopt}); }
    KeyPressResultType type(const QString& c) { return engine.handleChar(c).type; }
    void typeAll(const QString& s)
    {
        for (QChar c : s)
            engine.handleChar(QString(c));
    }
    PromptCharStatus statusAt(int i) const { return engine.getPromptStates().at(i).status; }
};

} // namespace

TEST_F(EngineFixture, IdleEngineIgnoresEverything)
{
    EXPECT_EQ(engine.handleChar("f"), KeyPressResult{});
    EXPECT_FALSE(engine.nextExpectedChar());
    EXPECT_TRUE(engine.getPromptStates().isEmpty());
    EXPECT_EQ(engine.getMetrics(), TypingMetrics{});
}

TEST_F(EngineFixture, SpacesOutsideTheFilterAreSteppedOverAndShowCorrect)
{
    start("fjfj fjfj fjfj fjfj", keys({"f", "j"}));
    typeAll("fjfj");
    // After "fjfj" the cursor is 5, not 4: the space at index 4 is outside the filter, so the
    // engine moves over it and marks it correct.
    EXPECT_EQ(engine.cursor(), 5);
    EXPECT_EQ(statusAt(4), PromptCharStatus::correct);
    EXPECT_EQ(statusAt(5), PromptCharStatus::current);
    // Typing that space afterwards is ignored rather than judged, since the filter excludes it.
    EXPECT_EQ(type(" "), KeyPressResultType::ignored); // space not in the filter
}

TEST_F(EngineFixture, EmptyFilterRequiresEverySpace)
{
    // An empty filter allows every key, so the space at index 4 must be typed; "f" there is wrong
    // and the result reports both the expected and the typed key.
    start("fjfj fjfj");
    typeAll("fjfj");
    const KeyPressResult r = engine.handleChar("f");
    EXPECT_EQ(r.type, KeyPressResultType::wrong);
    EXPECT_EQ(r.expected, QString(" "));
    EXPECT_EQ(r.typed, QString("f"));
    EXPECT_EQ(type(" "), KeyPressResultType::correct);
}

TEST_F(EngineFixture, LineFeedOutsideTheFilterIsSteppedOverAndShownAsReturnMark)
{
    const QString text = "up up op op top pop\njoin pour trip port";
    start(text, keys({"r", "t", "u", "i", "o", "p", "f", "j", " ", "n"}));
    typeAll("up up op op top pop");
    const int lf = text.indexOf('\n');
    // Stepping over the line feed leaves the cursor on the first character of the second line.
    EXPECT_EQ(engine.cursor(), lf + 1);
    const auto states = engine.getPromptStates();
    EXPECT_EQ(states.at(lf).display, QString("↵"));
    EXPECT_EQ(states.at(lf).status, PromptCharStatus::correct);
    EXPECT_EQ(states.at(2).display, QString(" "));
}

TEST_F(EngineFixture, LineFeedInFilterMustBeTypedAndCarriageReturnsVanish)
{
    start("a\r\nb", keys({"a", "b", "\n"}));
    // "a\r\nb" has four characters, but the length is 3 because carriage returns are removed when
    // the session starts.
    EXPECT_EQ(engine.length(), 3);
    typeAll("a");
    EXPECT_EQ(engine.nextExpectedChar(), QString("\n"));
    EXPECT_EQ(type("\n"), KeyPressResultType::correct);
    EXPECT_EQ(type("b"), KeyPressResultType::completed);
}

TEST_F(EngineFixture, MatchingIgnoresCase)
{
    struct Case { const char* text; const char* key; };
    // Case is ignored both ways; for "Kk" only the first character is judged.
    for (const Case& c : {Case{"K", "k"}, Case{"k", "K"}, Case{"Kk", "K"}}) {
        start(c.text);
        EXPECT_NE(type(c.key), KeyPressResultType::wrong) << c.text << " / " << c.key;
    }
    start("K");
    EXPECT_EQ(engine.nextExpectedChar(), QString("K")); // raw case as written
}

TEST_F(EngineFixture, WrongKeyHoldsCursorAndMarksUntilNextAcceptedOrFilteredKey)
{
    start("fj", keys({"f", "j", "d"}));
    // "j" against an expected "f" is wrong: the cursor stays at 0 and the character is marked
    // wrong, counting one keystroke and one error.
    EXPECT_EQ(type("j"), KeyPressResultType::wrong);
    EXPECT_EQ(engine.cursor(), 0);
    EXPECT_EQ(statusAt(0), PromptCharStatus::wrong);
    EXPECT_EQ(engine.getMetrics().wrongCount, 1);
    EXPECT_EQ(engine.getMetrics().totalKeystrokes, 1);

    // "x" is outside the filter, so it is ignored and not counted, yet it still clears the wrong
    // mark back to current.
    EXPECT_EQ(type("x"), KeyPressResultType::ignored); // filtered key clears the mark
    EXPECT_EQ(statusAt(0), PromptCharStatus::current);
    EXPECT_EQ(engine.getMetrics().totalKeystrokes, 1);

    // "d" is in the filter, so it is judged and wrong even though the text never contains it.
    EXPECT_EQ(type("d"), KeyPressResultType::wrong);
    EXPECT_EQ(type("f"), KeyPressResultType::correct);
    EXPECT_EQ(statusAt(0), PromptCharStatus::correct);
    EXPECT_EQ(statusAt(1), PromptCharStatus::current);
}

TEST_F(EngineFixture, ClockStartsOnFirstAcceptedKeyEvenWhenWrong)
{
    start("fj", keys({"f", "j"}));
    clock.advance(500);
    // A filtered key does not start the clock.
    EXPECT_EQ(type("a"), KeyPressResultType::ignored);
    EXPECT_FALSE(engine.startedAtMs());
    clock.advance(500);
    EXPECT_EQ(type("j"), KeyPressResultType::wrong);
    // The wrong but accepted key starts it at that moment, so 2000 ms later the elapsed time is
    // exactly 2000.
    EXPECT_EQ(engine.startedAtMs(), clock.nowMs());
    clock.advance(2000);
    EXPECT_EQ(engine.getMetrics().elapsedMs, 2000);
}

TEST_F(EngineFixture, TextsThatNeedNoTypingCompleteAtOnce)
{
    // None of these texts needs a keystroke: an empty string, spaces and a line feed all outside
    // the filter {f}, and a lone carriage return that is stripped.
    for (const auto& [text, filter] : {std::pair<QString, QSet<QString>>{"", {}},
                                       {"  \n ", keys({"f"})},
                                       {"\r", {}}}) {
        start(text, filter);
        EXPECT_TRUE(engine.isComplete()) << text.toStdString();
        EXPECT_EQ(type("f"), KeyPressResultType::ignored);
        EXPECT_FALSE(engine.nextExpectedChar());
    }
}

TEST_F(EngineFixture, CompletionThenEverythingIgnoredAndUnchanged)
{
    start("fj");
    typeAll("f");
    EXPECT_EQ(type("j"), KeyPressResultType::completed);
    const TypingMetrics before = engine.getMetrics();
    // The empty string is included; none of these keys changes the result or the metrics.
    for (const char* k : {"f", "j", " ", "\n", ""})
        EXPECT_EQ(engine.handleChar(k), KeyPressResult{});
    EXPECT_EQ(engine.getMetrics(), before);
    for (const PromptCharState& s : engine.getPromptStates())
        EXPECT_EQ(s.status, PromptCharStatus::correct);
}

TEST_F(EngineFixture, RestartResetsEverything)
{
    start("fj");
    typeAll("jf");
    // Starting a new session clears metrics, cursor and the wrong-key flag left by the previous
    // one.
    start("ff");
    EXPECT_EQ(engine.getMetrics(), TypingMetrics{});
    EXPECT_EQ(engine.cursor(), 0);
    EXPECT_FALSE(engine.lastKeyWrong());
}

TEST(TypingMetricsTest, DerivedValues)
{
    struct Case {
        qint64 elapsed; int correct, total, wrong;
        int cpm; double accuracy; const char* formatted;
    };
    // cpm is correct characters per minute, rounded half away from zero: 30 in 12 s gives 150, and
    // 7 in 10 s gives 42. Accuracy is correct over total times 100, so 7/10 gives 70, and it is
    // 100 when there are no keystrokes. A negative elapsed time gives 0 cpm and "00:00".
    const Case cases[] = {
        {0, 0, 0, 0, 0, 100.0, "00:00"},
        {12'000, 30, 30, 0, 150, 100.0, "00:12"},
        {7'000, 3, 3, 0, 26, 100.0, "00:07"},          // 25.714... rounds up
        {8'000, 1, 1, 0, 8, 100.0, "00:08"},           // 7.5 rounds away from zero
        {10'000, 7, 10, 3, 42, 70.0, "00:10"},
        {65'432, 1, 1, 0, 1, 100.0, "01:05"},
        {6'000'000, 0, 4, 4, 0, 0.0, "100:00"},
        {-5'000, 3, 3, 0, 0, 100.0, "00:00"},          // clock set backwards
    };
    for (const Case& c : cases) {
        const TypingMetrics m{c.elapsed, c.correct, c.total, c.wrong};
        EXPECT_EQ(m.cpm(), c.cpm) << c.elapsed;
        EXPECT_DOUBLE_EQ(m.accuracy(), c.accuracy) << c.elapsed;
        EXPECT_EQ(m.formattedElapsed(), QString(c.formatted)) << c.elapsed;
    }
}

TEST_F(EngineFixture, BackwardsClockNeverGivesNegativeFigures)
{
    start("fjfj");
    typeAll("fj");
    clock.advance(-10'000);
    const TypingMetrics m = engine.getMetrics();
    // The elapsed value itself stays negative; only the derived cpm and formatted text are
    // clamped.
    EXPECT_LT(m.elapsedMs, 0);
    EXPECT_EQ(m.cpm(), 0);
    EXPECT_EQ(m.formattedElapsed(), QString("00:00"));
}

TEST(TypingSessionConfigTest, CharactersAndFilter)
{
    const TypingSessionConfig config{"Ab\r\n c", keys({"A", " "}), 30};
    // characters() drops the carriage return and keeps one string for each remaining character,
    // line feed included.
    EXPECT_EQ(config.characters(), (QStringList{"A", "b", "\n", " ", "c"}));
    // The filter compares case-insensitively, so "a" passes via "A"; a default config with no
    // filter allows any key.
    EXPECT_TRUE(config.isKeyAllowed("a"));
    EXPECT_TRUE(config.isKeyAllowed("A"));
    EXPECT_TRUE(config.isKeyAllowed(" "));
    EXPECT_FALSE(config.isKeyAllowed("\n"));
    EXPECT_FALSE(config.isKeyAllowed("b"));
    EXPECT_TRUE(TypingSessionConfig{}.isKeyAllowed("anything"));
}
