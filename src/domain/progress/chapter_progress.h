#pragma once

#include "domain/progress/chapter_status.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace keypip {

// The three academy chapters, in unlocking order.
inline const QStringList& academyChapterIds()
{
    static const QStringList ids{QStringLiteral("ch1"), QStringLiteral("ch2"), QStringLiteral("ch3")};
    return ids;
}

// The chapter unlocked by completing `chapterId`: "ch2" after "ch1", "ch3"
// after "ch2", none otherwise.
std::optional<QString> nextChapterId(const QString& chapterId);

// The best values a chapter keeps when a new result arrives: the stored
// accuracy unless the new one is greater (a NaN keeps the stored one), the
// stored cpm unless the new one is greater.
double keptBestAccuracy(const std::optional<double>& stored, double incoming);
int keptBestCpm(const std::optional<int>& stored, int incoming);

// One academy chapter's state. Deliberately without equality: screens compare
// the lists they derive from it, not these rows.
struct ChapterProgress {
    QString chapterId;
    ChapterStatus status = ChapterStatus::locked;
    std::optional<double> bestAccuracy; // percent 0..100
    std::optional<int> bestCpm;
};

} // namespace keypip
