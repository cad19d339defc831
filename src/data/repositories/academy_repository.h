#pragma once

#include "data/datasources/drill_asset_datasource.h"

#include <memory>

namespace keypip {

// What the academy pages call to get chapters; errors are ChapterFormatError.
class AcademyRepository {
public:
    explicit AcademyRepository(std::shared_ptr<const DrillAssetDatasource> datasource =
                                   std::make_shared<DrillAssetDatasource>())
        : m_datasource(std::move(datasource))
    {
    }

    ChapterDrill getChapter(const QString& chapterId) const { return m_datasource->loadChapter(chapterId); }
    QList<ChapterDrill> getMvpChapters() const { return m_datasource->loadChapters(); }

private:
    std::shared_ptr<const DrillAssetDatasource> m_datasource;
};

} // namespace keypip
