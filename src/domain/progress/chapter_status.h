#pragma once

#include <QString>
#include <optional>

namespace keypip {

// Stored and sent by these names ("locked", "available", "inProgress", "completed").
enum class ChapterStatus { locked, available, inProgress, completed };

QString id(ChapterStatus status);

// Generic reader for enumerations stored by name; none for an unknown name.
template <typename E> std::optional<E> fromId(const QString& id);

template <> std::optional<ChapterStatus> fromId<ChapterStatus>(const QString& id);

} // namespace keypip
