#pragma once

#include "domain/wordpack/word_pack.h"

#include <QList>
#include <QMap>

namespace keypip {

// The built-in PEP textbook packs, one per school grade 1-12.
class PepCnCatalog {
public:
    // Grade number -> Chinese grade name ("一年级" ... "高三").
    static const QMap<int, QString>& gradeLabels();

    // The 12 packs in grade order, built once.
    static const QList<WordPackCatalogItem>& items();
    static std::optional<WordPackCatalogItem> findByPackId(const QString& packId);
    // The pack of a grade; throws std::invalid_argument("schoolGrade must be 1..12") outside 1-12.
    static WordPackCatalogItem resolve(int schoolGrade = 4);

    static QString packIdFor(int grade);       // "pep_g4"
    static QString titleFor(int grade);        // "人教版（PEP） · 四年级"
    static QString bundledAssetFor(int grade); // "pep_g4_vocab.json"
};

} // namespace keypip
