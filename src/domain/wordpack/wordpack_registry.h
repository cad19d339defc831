#pragma once

#include "domain/wordpack/word_pack.h"

#include <QList>

namespace keypip {

// Looks packs up across the PEP and the exam catalogs.
class WordpackRegistry {
public:
    // PEP first, then the exam lists.
    static std::optional<WordPackCatalogItem> findByPackId(const QString& packId);
    // The pack's word file name; an unknown id gives packId + "_vocab.json". Never fails.
    static QString assetFileForPack(const QString& packId);
    // The offline catalog: the 12 PEP packs in grade order, then the 15 exam lists.
    static QList<WordPackCatalogItem> allItems();
};

} // namespace keypip
