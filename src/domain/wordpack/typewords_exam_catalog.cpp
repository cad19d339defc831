/*
 * Builds the exam word packs from a constant row table on first use and looks them up by pack id.
 * Each row becomes a senior-level, available item whose pack id and asset name both come from the
 * row's id with a "tw_" prefix. Lookups scan the cached list in order. The asset lookup falls back
 * to a name built from the pack id.
 */
#include "domain/wordpack/typewords_exam_catalog.h"

namespace keypip {

namespace {

// One catalog row, kept as literal UTF-8 text. wordCount is copied into the item as given.
struct ExamRow {
    const char* id;
    const char* title;
    int wordCount;
};

// In catalog order; the position is the item's schoolGrade.
constexpr ExamRow kRows[] = {
    {"cet4", "CET-4", 2607},
    {"cet4-frequency", "CET-4-frequency", 2607},
    {"cet6", "CET-6", 2345},
    {"level4", "专四", 4025},
    {"level8", "专八", 12197},
    {"kaoyan", "考研", 3727},
    {"toefl", "TOEFL", 4264},
    {"ielts", "IELTS", 3575},
    {"gaokao3500", "高考 3500 词", 3873},
    {"coder", "Coder Dict", 1700},
    {"itVocabulary", "计算机专用英语", 1665},
    {"nce-new-1", "新概念英语-1", 867},
    {"nce-new-2", "新概念英语-2", 840},
    {"nce-new-3", "新概念英语-3", 1050},
    {"nce-new-4", "新概念英语-4", 784},
};

// The title doubles as the grade label, and a bundled asset is always set. So every exam item with
// status available passes isPlayable.
WordPackCatalogItem makeItem(const QString& id, const QString& title, int order, int wordCount)
{
    return WordPackCatalogItem{
        TypewordsExamCatalog::packIdFor(id),
        title,
        order,
        title,
        SchoolLevel::senior,
        wordCount,
        WordPackStatus::available,
        TypewordsExamCatalog::bundledAssetFor(id),
    };
}

} // namespace

const QList<WordPackCatalogItem>& TypewordsExamCatalog::items()
{
    // The lambda runs once, into a function-local static, and later calls return the same list by
    // reference.
    static const QList<WordPackCatalogItem> list = [] {
        QList<WordPackCatalogItem> out;
        // Order starts at 1, so "cet4" gets schoolGrade 1 and "nce-new-4" gets 15.
        int order = 1;
        for (const ExamRow& row : kRows)
            out.append(
                makeItem(QString::fromUtf8(row.id), QString::fromUtf8(row.title), order++, row.wordCount));
        return out;
    }();
    return list;
}

std::optional<WordPackCatalogItem> TypewordsExamCatalog::findByPackId(const QString& packId)
{
    for (const WordPackCatalogItem& item : items()) {
        if (item.packId == packId)
            return item;
    }
    return std::nullopt;
}

QString TypewordsExamCatalog::assetFileForPack(const QString& packId)
{
    const auto item = findByPackId(packId);
    if (item && item->bundledAsset)
        return *item->bundledAsset;
    // An unknown id such as "xyz" gives "xyz_vocab.json", without the "tw_" prefix that
    // bundledAssetFor adds.
    return packId + QStringLiteral("_vocab.json");
}

QString TypewordsExamCatalog::packIdFor(const QString& id)
{
    return QStringLiteral("tw_") + id;
}

QString TypewordsExamCatalog::bundledAssetFor(const QString& id)
{
    return QStringLiteral("tw_") + id + QStringLiteral("_vocab.json");
}

} // namespace keypip
