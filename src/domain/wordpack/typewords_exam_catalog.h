#pragma once

#include "domain/wordpack/word_pack.h"

#include <QList>

namespace keypip {

// The built-in exam and topic word lists (CET-4 ... 新概念英语-4), all senior level.
class TypewordsExamCatalog {
public:
    // The 15 lists in catalog order, built once.
    static const QList<WordPackCatalogItem>& items();
    static std::optional<WordPackCatalogItem> findByPackId(const QString& packId);
    // The found item's asset, else packId + "_vocab.json"; never fails.
    static QString assetFileForPack(const QString& packId);

    static QString packIdFor(const QString& id);       // "tw_" + id
    static QString bundledAssetFor(const QString& id); // "tw_" + id + "_vocab.json"
};

} // namespace keypip
