/*
 * Turns chapter JSON documents into ChapterDrill and DrillScreen values, and raises
 * ChapterFormatError with a message naming the key when a value has the wrong JSON type. Optional
 * keys that are absent or null leave the struct defaults in place. Screens are kept in document
 * order, which ordered_json preserves, and orderedScreens later sorts them by a fixed key list. At
 * play time a screen becomes a TypingSessionConfig whose text is picked from its pool by the
 * clock.
 */
#include "domain/academy/chapter_drill.h"

#include <algorithm>

namespace keypip {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void formatError(const std::string& what)
{
    throw ChapterFormatError(what);
}

// Looks up an optional key: absent or null gives nullptr; present with another
// JSON type is a format error for the whole chapter.
const Json* optionalField(const Json& obj, const char* key, Json::value_t expected, const char* typeName)
{
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    // A float slot accepts any JSON number, so a passAccuracy of 1 reads as 1.0; an integer slot
    // rejects 30.5. Every other type must match exactly.
    const bool ok = expected == Json::value_t::number_float ? it->is_number()
                    : expected == Json::value_t::number_integer ? it->is_number_integer()
                    : it->type() == expected;
    if (!ok)
        formatError(std::string("\"") + key + "\" must be " + typeName + ", got " + it->type_name());
    // The pointer refers into `obj`, so it stays valid only while that JSON value lives.
    return &*it;
}

QString str(const Json& j)
{
    return QString::fromStdString(j.get<std::string>());
}

// Each element in its string form: strings as they are, anything else as JSON text.
QStringList stringForms(const Json& array)
{
    // For example ["a", 1, true] gives "a", "1", "true"; nested arrays or objects become their
    // JSON text.
    QStringList out;
    for (const Json& e : array)
        out << (e.is_string() ? str(e) : QString::fromStdString(e.dump()));
    return out;
}

const QStringList& screenOrder()
{
    // Index in this list is the play position; keys not listed get -1 from indexOf.
    static const QStringList order = {
        "drill_f", "drill_j", "drill_fj", "drill_r", "drill_t", "drill_u", "drill_i",
        "drill_o", "drill_p", "drill_upper", "drill_upper_home", "drill_words", "drill_v",
        "drill_m", "drill_n", "drill_lower", "drill_lower_home", "drill_sentences", "assessment"};
    return order;
}

} // namespace

int drillScreenOrderIndex(const QString& key)
{
    return int(screenOrder().indexOf(key));
}

DrillScreen DrillScreen::fromJson(const QString& key, const Json& json)
{
    if (!json.is_object())
        formatError("screen \"" + key.toStdString() + "\" must be an object");
    DrillScreen s;
    s.key = key;
    // The screen id defaults to the key, so a screen without "screenId" is still identified.
    s.screenId = key;
    if (auto* v = optionalField(json, "screenId", Json::value_t::string, "a string"))
        s.screenId = str(*v);
    if (auto* v = optionalField(json, "allowedKeys", Json::value_t::array, "an array"))
        s.allowedKeys = stringForms(*v);
    if (auto* v = optionalField(json, "text", Json::value_t::string, "a string"))
        s.text = str(*v);
    if (auto* v = optionalField(json, "hint", Json::value_t::string, "a string"))
        s.hint = str(*v);
    if (auto* v = optionalField(json, "textPool", Json::value_t::array, "an array"))
        s.textPool = stringForms(*v);
    if (auto* v = optionalField(json, "showNextKeyHint", Json::value_t::boolean, "a boolean"))
        s.showNextKeyHint = v->get<bool>();
    if (auto* v = optionalField(json, "timeLimitSec", Json::value_t::number_integer, "an integer"))
        s.timeLimitSec = int(v->get<qint64>());
    return s;
}

QString DrillScreen::resolveText(const Clock& clock) const
{
    if (textPool.isEmpty())
        return text;
    const qint64 n = textPool.size();
    // The double modulo keeps the index in range even for a negative clock: 1000 ms over 3 entries
    // gives 1, and -4 ms gives ((-1) + 3) % 3 = 2.
    const qint64 index = ((clock.nowMs() % n) + n) % n;
    return textPool.at(index);
}

TypingSessionConfig DrillScreen::toSessionConfig(const Clock& clock) const
{
    TypingSessionConfig config;
    config.text = resolveText(clock);
    // Keys are stored lowercased, so "F" and "f" in the document allow the same key.
    for (const QString& k : allowedKeys)
        config.allowedKeys.insert(k.toLower());
    config.timeLimitSec = timeLimitSec;
    return config;
}

ChapterDrill ChapterDrill::fromJson(const Json& json)
{
    if (!json.is_object())
        formatError("chapter document must be a JSON object");
    // chapterId is the only required key; everything else may be absent or null.
    const auto id = json.find("chapterId");
    if (id == json.end() || !id->is_string())
        formatError("\"chapterId\" must be a string");

    ChapterDrill c;
    c.chapterId = str(*id);
    if (auto* v = optionalField(json, "title", Json::value_t::string, "a string"))
        c.title = str(*v);
    if (auto* v = optionalField(json, "passAccuracy", Json::value_t::number_float, "a number"))
        c.passAccuracy = v->get<double>();
    if (auto* v = optionalField(json, "passAccuracyYoung", Json::value_t::number_float, "a number"))
        c.passAccuracyYoung = v->get<double>();
    // Only the type is checked here: a "prerequisite" that is not an object fails the whole
    // chapter, and its value is not stored.
    optionalField(json, "prerequisite", Json::value_t::object, "an object");
    if (auto* v = optionalField(json, "learningGoals", Json::value_t::array, "an array"))
        c.learningGoals = stringForms(*v);
    if (auto* v = optionalField(json, "completionBadge", Json::value_t::string, "a string"))
        c.completionBadge = str(*v);
    if (auto* v = optionalField(json, "graduateBadge", Json::value_t::string, "a string"))
        c.graduateBadge = str(*v);
    if (auto* v = optionalField(json, "screens", Json::value_t::object, "an object")) {
        for (auto it = v->begin(); it != v->end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            // A screen that fails to parse throws out of this loop, so one bad screen rejects the
            // whole chapter.
            c.screens.append({key, DrillScreen::fromJson(key, it.value())});
        }
    }
    return c;
}

QList<DrillScreen> ChapterDrill::orderedScreens() const
{
    QList<DrillScreen> out;
    out.reserve(screens.size());
    for (const auto& entry : screens)
        out.append(entry.second);
    // stable_sort keeps document order between equal keys. Listed keys come first by list
    // position, then unlisted ones by name: "bonus", "drill_j", "alpha", "assessment" sort as
    // drill_j, assessment, alpha, bonus.
    std::stable_sort(out.begin(), out.end(), [](const DrillScreen& a, const DrillScreen& b) {
        const int ia = drillScreenOrderIndex(a.key);
        const int ib = drillScreenOrderIndex(b.key);
        if (ia < 0 && ib < 0)
            return a.key < b.key;
        if (ia < 0)
            return false;
        if (ib < 0)
            return true;
        return ia < ib;
    });
    return out;
}

} // namespace keypip
