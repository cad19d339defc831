#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace keypip {

using ordered_json = nlohmann::ordered_json;

// Thrown by the readers below when a required key is missing or a key has the
// wrong JSON type. what() names the key.
class CloudSnapshotFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One chapter_progress row as it travels.
struct CloudChapterProgress {
    QString chapterId;
    QString status; // a ChapterStatus name, carried as received
    std::optional<double> bestAccuracy;
    std::optional<int> bestCpm;
    qint64 updatedAt = 0; // ms since the Unix epoch

    // Accepts "updated_at" as integer ms or as ISO-8601 text (0 when unparsable).
    static CloudChapterProgress fromJson(const ordered_json& object);
    // Plain form: "updated_at" as integer ms.
    ordered_json toJson() const;
    // Wire form: "updated_at" as UTC ISO-8601 text with milliseconds.
    ordered_json toApiJson() const;

    bool operator==(const CloudChapterProgress&) const = default;
};

// One stage_progress row as it travels.
struct CloudStageProgress {
    QString unitId;
    int stageIndex = 0;
    int stars = 0;     // 0 when unknown
    int bestScore = 0; // 0 when unknown
    std::optional<double> bestAccuracy;
    qint64 completedAt = 0; // ms since the Unix epoch, 0 when unknown

    static CloudStageProgress fromJson(const ordered_json& object);
    // Plain form: all six keys, "completed_at" as integer ms.
    ordered_json toJson() const;
    // Wire form: no completion time.
    ordered_json toApiJson() const;

    bool operator==(const CloudStageProgress&) const = default;
};

// A child's academy and adventure progress as exchanged with the server.
struct CloudProgressSnapshot {
    QString childId;
    QList<CloudChapterProgress> chapters;
    QList<CloudStageProgress> stages;
    qint64 clientUpdatedAt = 0; // when the client made it; 0 when unknown
    qint64 serverUpdatedAt = 0; // when the server stored it; 0 when unknown or not from the server

    // Reads a server answer or a queue element; throws CloudSnapshotFormatError
    // on a missing or ill-typed required key.
    static CloudProgressSnapshot fromApiJson(const ordered_json& object);
    // Keys "child_id", "chapters", "stages", "client_updated_at", in that order.
    ordered_json toApiJson() const;

    // The server's time is not part of the value.
    bool operator==(const CloudProgressSnapshot& other) const
    {
        return childId == other.childId && chapters == other.chapters && stages == other.stages &&
               clientUpdatedAt == other.clientUpdatedAt;
    }
};

// ms since the epoch as "2026-03-01T11:05:07.123Z".
QString formatUtcIso(qint64 ms);
// A wire time: absent/null -> 0, integer -> itself, otherwise its text parsed
// as an ISO-8601 date-time (with or without zone; without means local time);
// unparsable -> 0.
qint64 parseWireTime(const ordered_json& value);

} // namespace keypip
