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

double keptBestAccuracy(const std::optional<double>& stored, double incoming)
{
    // `!(a > b)` keeps the stored value for a NaN too.
    return stored && !(incoming > *stored) ? *stored : incoming;
}

int keptBestCpm(const std::optional<int>& stored, int incoming)
{
    return stored && *stored >= incoming ? *stored : incoming;
}

} // namespace keypip
