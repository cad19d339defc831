/*
 * Puts the PEP and exam catalogs behind one lookup. PEP is searched first, so an id found in both
 * resolves to the PEP entry.
 */
#include "domain/wordpack/wordpack_registry.h"

#include "domain/wordpack/pep_cn_catalog.h"
#include "domain/wordpack/typewords_exam_catalog.h"

namespace keypip {

std::optional<WordPackCatalogItem> WordpackRegistry::findByPackId(const QString& packId)
{
    if (auto item = PepCnCatalog::findByPackId(packId))
        return item;
    return TypewordsExamCatalog::findByPackId(packId);
}

QString WordpackRegistry::assetFileForPack(const QString& packId)
{
    const auto pep = PepCnCatalog::findByPackId(packId);
    // A PEP pack without an asset falls through to the exam catalog, which ends in the packId +
    // "_vocab.json" fallback.
    if (pep && pep->bundledAsset)
        return *pep->bundledAsset;
    return TypewordsExamCatalog::assetFileForPack(packId);
}

QList<WordPackCatalogItem> WordpackRegistry::allItems()
{
    return PepCnCatalog::items() + TypewordsExamCatalog::items();
}

} // namespace keypip
