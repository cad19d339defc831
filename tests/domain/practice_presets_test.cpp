/*
 * Checks the fixed practice preset list in menu order: ids, titles, subtitles, texts and allowed
 * key sets. It then drives a typing engine over each preset's own text to prove the preset can be
 * finished with no wrong key. The fake clock keeps the engine's timing deterministic.
 */
#include "domain/practice/practice_presets.h"
#include "domain/typing/typing_engine.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace keypip;
using keypip::test::FakeClock;

namespace {

// Splits a key list written as text, such as "fj", into a set of one-character strings so it
// compares with a preset's allowed keys; repeated characters collapse.
QSet<QString> chars(const QString& s)
{
    QSet<QString> out;
    for (QChar c : s)
        out.insert(QString(c));
    return out;
}

} // namespace

TEST(PracticePresetsTest, TheSixPresetsInMenuOrder)
{
    struct Row {
        const char* id;
        const char* title;
        const char* subtitle;
        const char* text;
        const char* keys;
    };
    const Row rows[] = {
        {"home_row_mvp", "Home Row 综合", "Ch1–Ch3 已学全部字母 + 空格",
         "fj rt up vim\nfin on top join\nport mom nun trip", "fjrtuiopvmn "},
        {"home_row_fj", "基准键 F / J", "与指法学院 Ch1 跟打一致", "fjfj fjfj fjfj fjfj", "fj"},
        {"home_f_only", "单键 F", "左手食指", "ffff ffff ffff ffff", "f"},
        {"home_j_only", "单键 J", "右手食指", "jjjj jjjj jjjj jjjj", "j"},
        // "n" added: the text's "join" could not be typed without it.
        {"ch2_upper", "Ch2 上排复习", "R T U I O P + F J", "up up op op top pop\njoin pour trip port",
         "rtuiopfjn "},
        {"ch3_lower", "Ch3 下排短句", "V M N + 已学键位", "fin on top\nvim mom nun\njoin pour port",
         "vmnfjuioprt "},
    };
    const QList<PracticePreset> presets = practicePresets();
    // ASSERT rather than EXPECT stops the loop before it indexes past the rows table when the
    // counts differ.
    ASSERT_EQ(presets.size(), int(std::size(rows)));
    for (int i = 0; i < presets.size(); ++i) {
        const PracticePreset& p = presets.at(i);
        EXPECT_EQ(p.id, QString::fromUtf8(rows[i].id));
        EXPECT_EQ(p.title, QString::fromUtf8(rows[i].title));
        EXPECT_EQ(p.subtitle, QString::fromUtf8(rows[i].subtitle));
        EXPECT_EQ(p.config.text, QString::fromUtf8(rows[i].text));
        EXPECT_EQ(p.config.allowedKeys, chars(QString::fromUtf8(rows[i].keys))) << rows[i].id;
        // No preset sets a time limit.
        EXPECT_FALSE(p.config.timeLimitSec);
    }
}

// A child types the text as printed, pressing space at every gap but never
// Enter: every preset must finish with no wrong key.
TEST(PracticePresetsTest, EveryPresetCanBeCompletedByTypingItsText)
{
    for (const PracticePreset& p : practicePresets()) {
        FakeClock clock{1'000'000, false};
        TypingEngine engine{clock};
        engine.startSession(p.config);
        KeyPressResultType last = KeyPressResultType::ignored;
        int wrong = 0;
        for (QChar c : p.config.text) {
            // Line feeds are skipped because the child never presses Enter; this passes only
            // because no preset's key set contains "\n", so the engine steps over them itself.
            if (c == u'\n')
                continue;
            const KeyPressResult r = engine.handleChar(QString(c));
            if (r.type == KeyPressResultType::wrong)
                ++wrong;
            // Ignored results do not overwrite last, so the final recorded type is the one from
            // the last key the engine actually judged.
            if (r.type != KeyPressResultType::ignored)
                last = r.type;
        }
        EXPECT_EQ(last, KeyPressResultType::completed) << p.id.toStdString();
        EXPECT_TRUE(engine.isComplete()) << p.id.toStdString();
        EXPECT_EQ(wrong, 0) << p.id.toStdString();
        EXPECT_DOUBLE_EQ(engine.getMetrics().accuracy(), 100.0) << p.id.toStdString();
    }
}
