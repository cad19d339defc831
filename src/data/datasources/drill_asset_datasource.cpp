/*
 * Reads a chapter's drill document from the asset bundle, parses it as order-preserving JSON and
 * builds a ChapterDrill from it; every failure along the way becomes ChapterFormatError.
 */
#include "data/datasources/drill_asset_datasource.h"

#include "core/asset_bundle.h"

namespace keypip {

QString DrillAssetDatasource::assetPathFor(const QString& chapterId)
{
    // For "ch1" this gives assets/drills/ch1_drills.json.
    return QStringLiteral("assets/drills") + QLatin1Char('/') + chapterId + QStringLiteral("_drills.json");
}

ChapterDrill DrillAssetDatasource::loadChapter(const QString& chapterId) const
{
    const QString path = assetPathFor(chapterId);
    const auto bytes = AssetBundle::loadBytes(path);
    if (!bytes)
        throw ChapterFormatError("Unable to load asset: " + path.toStdString());
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(bytes->constData(), bytes->constData() + bytes->size());
    } catch (const std::exception& e) {
        // Parser errors are rethrown as ChapterFormatError carrying the parser's own message.
        throw ChapterFormatError(e.what());
    }
    return ChapterDrill::fromJson(json);
}

QList<ChapterDrill> DrillAssetDatasource::loadChapters() const
{
    QList<ChapterDrill> out;
    // The first failing chapter throws out of the loop, and the partial list is dropped.
    for (const char* id : {"ch1", "ch2", "ch3"})
        out.append(loadChapter(QString::fromLatin1(id)));
    return out;
}

} // namespace keypip
