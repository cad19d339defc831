/*
 * Builds the fixed catalog of twelve PEP grade packs from per-grade tables and naming rules. The
 * list is built once, on the first call to items(), with grade g at index g - 1; resolve() depends
 * on that order. Pack ids, titles and bundled asset names all come from the grade number.
 */
#include "domain/wordpack/pep_cn_catalog.h"

#include <stdexcept>

namespace keypip {

namespace {

int wordCountFor(int grade)
{
    static const QMap<int, int> counts = {{1, 108}, {2, 204}, {3, 310}, {4, 929},  {5, 409},  {6, 507},
                                          {7, 581}, {8, 664}, {9, 730}, {10, 328}, {11, 421}, {12, 556}};
    // Grades outside the table count 0 words.
    return counts.value(grade, 0);
}

SchoolLevel levelFor(int grade)
{
    // Grade 0 or below also counts as primary; grades 10 and up count as senior.
    if (grade <= 6)
        return SchoolLevel::primary;
    if (grade <= 9)
        return SchoolLevel::junior;
    return SchoolLevel::senior;
}

} // namespace

const QMap<int, QString>& PepCnCatalog::gradeLabels()
{
    static const QMap<int, QString> labels = {
        {1, QStringLiteral("一年级")}, {2, QStringLiteral("二年级")}, {3, QStringLiteral("三年级")},
        {4, QStringLiteral("四年级")}, {5, QStringLiteral("五年级")}, {6, QStringLiteral("六年级")},
        {7, QStringLiteral("七年级")}, {8, QStringLiteral("八年级")}, {9, QStringLiteral("九年级")},
        {10, QStringLiteral("高一")},  {11, QStringLiteral("高二")},  {12, QStringLiteral("高三")},
    };
    return labels;
}

const QList<WordPackCatalogItem>& PepCnCatalog::items()
{
    // The static local is built once, on the first call, and is shared by every later call.
    static const QList<WordPackCatalogItem> list = [] {
        QList<WordPackCatalogItem> out;
        // Appending in grade order puts grade g at index g - 1.
        for (int grade = 1; grade <= 12; ++grade) {
            out.append(WordPackCatalogItem{
                packIdFor(grade),
                titleFor(grade),
                grade,
                gradeLabels().value(grade),
                levelFor(grade),
                wordCountFor(grade),
                WordPackStatus::available,
                bundledAssetFor(grade),
            });
        }
        return out;
    }();
    return list;
}

std::optional<WordPackCatalogItem> PepCnCatalog::findByPackId(const QString& packId)
{
    for (const WordPackCatalogItem& item : items()) {
        if (item.packId == packId)
            return item;
    }
    return std::nullopt;
}

WordPackCatalogItem PepCnCatalog::resolve(int schoolGrade)
{
    // Checked first so that items().at() never sees an index outside 0-11.
    if (schoolGrade < 1 || schoolGrade > 12)
        throw std::invalid_argument("schoolGrade must be 1..12");
    // Example: grade 4 reads index 3, the "pep_g4" item.
    return items().at(schoolGrade - 1);
}

QString PepCnCatalog::packIdFor(int grade)
{
    // Example: grade 4 gives "pep_g4", the same id that ChildProfile uses by default.
    return QStringLiteral("pep_g%1").arg(grade);
}

QString PepCnCatalog::titleFor(int grade)
{
    // A grade missing from the label map gets a numbered fallback label instead of an empty one.
    const QString label = gradeLabels().value(grade, QStringLiteral("年级%1").arg(grade));
    return QStringLiteral("人教版（PEP） · ") + label;
}

QString PepCnCatalog::bundledAssetFor(int grade)
{
    // Example: grade 4 gives "pep_g4_vocab.json".
    return QStringLiteral("pep_g%1_vocab.json").arg(grade);
}

} // namespace keypip
