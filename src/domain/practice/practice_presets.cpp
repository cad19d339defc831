/*
 * Builds the fixed list of free-practice exercises. Each entry goes through preset(), which turns
 * the Latin-1 id and keys into QStrings and reads the exercise text as UTF-8. It also translates
 * the title and subtitle in the "PracticePresets" context at the moment practicePresets() runs.
 * The key list becomes the session's allowed-key set.
 */
#include "domain/practice/practice_presets.h"

#include <QCoreApplication>

namespace keypip {

namespace {

// Duplicate keys collapse in the set, so listing a key twice changes nothing.
QSet<QString> keySet(std::initializer_list<const char*> keys)
{
    QSet<QString> out;
    for (const char* k : keys)
        out.insert(QString::fromLatin1(k));
    return out;
}

PracticePreset preset(const char* id, const char* title, const char* subtitle, const char* text,
                      std::initializer_list<const char*> keys)
{
    // The inner braces initialise the config in its declaration order; the trailing {}
    // value-initialises the last member, which leaves the preset without a time limit.
    return {QString::fromLatin1(id),
            QCoreApplication::translate("PracticePresets", title),
            QCoreApplication::translate("PracticePresets", subtitle),
            {QString::fromUtf8(text), keySet(keys), {}}};
}

} // namespace

// QT_TRANSLATE_NOOP only marks the titles for extraction; the translation itself happens inside
// preset().
QList<PracticePreset> practicePresets()
{
    // No filter holds "\n", so line feeds are stepped over; presets 1 to 3 also
    // step over their spaces. "ch2_upper" carries "n" because its text has "join".
    return {
        preset("home_row_mvp", QT_TRANSLATE_NOOP("PracticePresets", "Home Row 综合"),
               QT_TRANSLATE_NOOP("PracticePresets", "Ch1–Ch3 已学全部字母 + 空格"),
               "fj rt up vim\nfin on top join\nport mom nun trip",
               {"f", "j", "r", "t", "u", "i", "o", "p", "v", "m", "n", " "}),
        preset("home_row_fj", QT_TRANSLATE_NOOP("PracticePresets", "基准键 F / J"),
               QT_TRANSLATE_NOOP("PracticePresets", "与指法学院 Ch1 跟打一致"), "fjfj fjfj fjfj fjfj",
               {"f", "j"}),
        preset("home_f_only", QT_TRANSLATE_NOOP("PracticePresets", "单键 F"),
               QT_TRANSLATE_NOOP("PracticePresets", "左手食指"), "ffff ffff ffff ffff", {"f"}),
        preset("home_j_only", QT_TRANSLATE_NOOP("PracticePresets", "单键 J"),
               QT_TRANSLATE_NOOP("PracticePresets", "右手食指"), "jjjj jjjj jjjj jjjj", {"j"}),
        preset("ch2_upper", QT_TRANSLATE_NOOP("PracticePresets", "Ch2 上排复习"),
               QT_TRANSLATE_NOOP("PracticePresets", "R T U I O P + F J"),
               "up up op op top pop\njoin pour trip port",
               {"r", "t", "u", "i", "o", "p", "f", "j", "n", " "}),
        preset("ch3_lower", QT_TRANSLATE_NOOP("PracticePresets", "Ch3 下排短句"),
               QT_TRANSLATE_NOOP("PracticePresets", "V M N + 已学键位"),
               "fin on top\nvim mom nun\njoin pour port",
               {"v", "m", "n", "f", "j", "u", "i", "o", "p", "r", "t", " "}),
    };
}

} // namespace keypip
