#pragma once

#include "domain/academy/chapter_drill.h"

#include <QList>

namespace keypip {

// Loads chapter documents from the shipped assets. Every call re-parses the
// (cached) text; failures throw ChapterFormatError with the reason.
class DrillAssetDatasource {
public:
    static QString assetPathFor(const QString& chapterId);

    virtual ~DrillAssetDatasource() = default;
    virtual ChapterDrill loadChapter(const QString& chapterId) const;
    // ch1, ch2, ch3 in order; fails as a whole when one fails.
    QList<ChapterDrill> loadChapters() const;
};

} // namespace keypip
