#pragma once

#include <QVariantMap>

namespace keypip {

// One logged exercise as a map from column name to value. Rows read from the
// database carry every column of learning_sessions; rows of the in-memory store
// carry only module, ref_id, started_at, duration_ms, cpm and accuracy.
// Values: id/started_at/duration_ms qint64, cpm int (qint64 from SQLite),
// accuracy double, module text, ref_id text or null, meta null.
using SessionRow = QVariantMap;

namespace session_column {
inline constexpr char id[] = "id";
inline constexpr char module[] = "module";
inline constexpr char refId[] = "ref_id";
inline constexpr char startedAt[] = "started_at";
inline constexpr char durationMs[] = "duration_ms";
inline constexpr char cpm[] = "cpm";
inline constexpr char accuracy[] = "accuracy";
inline constexpr char meta[] = "meta";
} // namespace session_column

} // namespace keypip
