/*
 * Maps ChapterStatus values to their stored names and back; the reader tries each enumerator's
 * name in turn, so the two directions stay in step.
 */
#include "domain/progress/chapter_status.h"

namespace keypip {

QString id(ChapterStatus status)
{
    switch (status) {
    case ChapterStatus::locked:
        return QStringLiteral("locked");
    case ChapterStatus::available:
        return QStringLiteral("available");
    case ChapterStatus::inProgress:
        return QStringLiteral("inProgress");
    case ChapterStatus::completed:
        return QStringLiteral("completed");
    }
    // Reached only for a value outside the enumerators; such a value reads as locked.
    return QStringLiteral("locked");
}

template <> std::optional<ChapterStatus> fromId<ChapterStatus>(const QString& text)
{
    for (ChapterStatus s : {ChapterStatus::locked, ChapterStatus::available, ChapterStatus::inProgress,
                            ChapterStatus::completed}) {
        if (id(s) == text)
            return s;
    }
    return std::nullopt;
}

} // namespace keypip
