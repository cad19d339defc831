#include "domain/progress/chapter_progress.h"

namespace keypip {

std::optional<QString> nextChapterId(const QString& chapterId)
{
    if (chapterId == QLatin1String("ch1"))
        return QStringLiteral("ch2");
    if (chapterId == QLatin1String("ch2"))
        return QStringLiteral("ch3");
    return std::nullopt;
}

} // namespace keypip
