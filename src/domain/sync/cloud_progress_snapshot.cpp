/*
 * Converts progress snapshots between C++ structs and nlohmann ordered JSON. The readers go
 * through find(), which throws CloudSnapshotFormatError for a non-object. The typed helpers reject
 * missing required keys and ill-typed keys with a message naming the key, while optional keys read
 * null or absent as none. Times travel either as integer milliseconds or as ISO-8601 text:
 * parseWireTime accepts both, the toApiJson writers emit UTC text with milliseconds, and the
 * toJson writers keep integers.
 */
#include "domain/sync/cloud_progress_snapshot.h"

#include <QDateTime>
#include <limits>

namespace keypip {

namespace {

// Being [[noreturn]] lets callers such as optionalInt end on a call to it without a return
// statement.
[[noreturn]] void fail(const char* key, const char* expected)
{
    throw CloudSnapshotFormatError(std::string("cloud snapshot: \"") + key + "\" must be " + expected);
}

const ordered_json* find(const ordered_json& object, const char* key)
{
    if (!object.is_object())
        throw CloudSnapshotFormatError("cloud snapshot: expected an object");
    // Absent keys yield nullptr, so each caller decides whether that means none or an error.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

QString requiredString(const ordered_json& object, const char* key)
{
    const ordered_json* v = find(object, key);
    if (!v || !v->is_string())
        fail(key, "a string");
    return QString::fromStdString(v->get<std::string>());
}

// Integers that do not fit an int are ill-typed too: they cannot be stored as one.
std::optional<int> optionalInt(const ordered_json& object, const char* key)
{
    const ordered_json* v = find(object, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_number_integer()) {
        // Unsigned and signed storage are checked separately, so that 3000000000 is rejected
        // instead of wrapping to a negative int.
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            if (u <= std::uint64_t(std::numeric_limits<int>::max()))
                return int(u);
        } else {
            const auto i = v->get<std::int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return int(i);
        }
    }
    // Reached alike for floats, strings, booleans, arrays and out-of-range integers.
    fail(key, "an integer or null");
}

int requiredInt(const ordered_json& object, const char* key)
{
    const std::optional<int> v = optionalInt(object, key);
    if (!v)
        fail(key, "an integer");
    return *v;
}

std::optional<double> optionalDouble(const ordered_json& object, const char* key)
{
    const ordered_json* v = find(object, key);
    if (!v || v->is_null())
        return std::nullopt;
    // Integers are accepted here too and converted to double.
    if (!v->is_number())
        fail(key, "a number or null");
    return v->get<double>();
}

qint64 timeOf(const ordered_json& object, const char* key)
{
    const ordered_json* v = find(object, key);
    // A missing time key reads as 0, the same as an unknown time.
    return v ? parseWireTime(*v) : 0;
}

ordered_json orNull(const std::optional<double>& v)
{
    return v ? ordered_json(*v) : ordered_json(nullptr);
}

ordered_json orNull(const std::optional<int>& v)
{
    return v ? ordered_json(*v) : ordered_json(nullptr);
}

std::string utf8(const QString& s)
{
    return s.toStdString();
}

qint64 parseIsoText(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    // ISO-8601 also allows a space between date and time.
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Invalid text yields 0 rather than throwing, so a bad timestamp never aborts reading a
    // snapshot.
    return t.isValid() ? t.toMSecsSinceEpoch() : 0;
}

} // namespace

QString formatUtcIso(qint64 ms)
{
    // Qt::UTC makes the output carry the Z suffix whatever the machine's zone.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

qint64 parseWireTime(const ordered_json& value)
{
    if (value.is_null())
        return 0;
    if (value.is_number_integer())
        return value.is_number_unsigned() ? qint64(value.get<std::uint64_t>())
                                          : qint64(value.get<std::int64_t>());
    if (value.is_string())
        return parseIsoText(QString::fromStdString(value.get<std::string>()));
    // Any other JSON value's text is no date-time.
    return 0;
}

CloudChapterProgress CloudChapterProgress::fromJson(const ordered_json& object)
{
    CloudChapterProgress c;
    c.chapterId = requiredString(object, "chapter_id");
    c.status = requiredString(object, "status");
    c.bestAccuracy = optionalDouble(object, "best_accuracy");
    c.bestCpm = optionalInt(object, "best_cpm");
    // The status stays raw text; nothing here checks it against the ChapterStatus names.
    c.updatedAt = timeOf(object, "updated_at");
    return c;
}

ordered_json CloudChapterProgress::toJson() const
{
    ordered_json o = ordered_json::object();
    o["chapter_id"] = utf8(chapterId);
    o["status"] = utf8(status);
    o["best_accuracy"] = orNull(bestAccuracy);
    o["best_cpm"] = orNull(bestCpm);
    o["updated_at"] = updatedAt;
    return o;
}

ordered_json CloudChapterProgress::toApiJson() const
{
    ordered_json o = toJson();
    // Overwrites only the time, so both forms share every other key; ordered_json keeps updated_at
    // at its original insertion position.
    o["updated_at"] = utf8(formatUtcIso(updatedAt));
    return o;
}

CloudStageProgress CloudStageProgress::fromJson(const ordered_json& object)
{
    CloudStageProgress s;
    s.unitId = requiredString(object, "unit_id");
    s.stageIndex = requiredInt(object, "stage_index");
    // Absent or null stars and scores collapse to 0, so writing the stage back gives 0 rather than
    // null.
    s.stars = optionalInt(object, "stars").value_or(0);
    s.bestScore = optionalInt(object, "best_score").value_or(0);
    s.bestAccuracy = optionalDouble(object, "best_accuracy");
    s.completedAt = timeOf(object, "completed_at");
    return s;
}

ordered_json CloudStageProgress::toJson() const
{
    // Built the other way round from chapters: the plain form extends the wire form, with
    // completed_at appended last.
    ordered_json o = toApiJson();
    o["completed_at"] = completedAt;
    return o;
}

ordered_json CloudStageProgress::toApiJson() const
{
    ordered_json o = ordered_json::object();
    o["unit_id"] = utf8(unitId);
    o["stage_index"] = stageIndex;
    o["stars"] = stars;
    o["best_score"] = bestScore;
    o["best_accuracy"] = orNull(bestAccuracy);
    return o;
}

CloudProgressSnapshot CloudProgressSnapshot::fromApiJson(const ordered_json& object)
{
    CloudProgressSnapshot s;
    s.childId = requiredString(object, "child_id");
    // A missing or null list leaves the snapshot's list empty; any non-object element aborts the
    // whole read.
    const auto readList = [&object](const char* key, auto read) {
        const ordered_json* v = find(object, key);
        if (!v || v->is_null())
            return;
        if (!v->is_array())
            fail(key, "an array of objects");
        for (const ordered_json& element : *v) {
            if (!element.is_object())
                fail(key, "an array of objects");
            read(element);
        }
    };
    readList("chapters",
             [&s](const ordered_json& e) { s.chapters.append(CloudChapterProgress::fromJson(e)); });
    readList("stages", [&s](const ordered_json& e) { s.stages.append(CloudStageProgress::fromJson(e)); });
    s.clientUpdatedAt = timeOf(object, "client_updated_at");
    s.serverUpdatedAt = timeOf(object, "server_updated_at");
    return s;
}

ordered_json CloudProgressSnapshot::toApiJson() const
{
    ordered_json o = ordered_json::object();
    o["child_id"] = utf8(childId);
    ordered_json chapterArray = ordered_json::array();
    for (const CloudChapterProgress& c : chapters)
        chapterArray.push_back(c.toApiJson());
    ordered_json stageArray = ordered_json::array();
    for (const CloudStageProgress& st : stages)
        stageArray.push_back(st.toApiJson());
    o["chapters"] = std::move(chapterArray);
    o["stages"] = std::move(stageArray);
    // serverUpdatedAt is never written; it is only filled when reading a server answer.
    o["client_updated_at"] = utf8(formatUtcIso(clientUpdatedAt));
    return o;
}

} // namespace keypip
