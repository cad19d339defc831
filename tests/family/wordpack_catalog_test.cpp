/*
 * Tests for the word pack catalogs: the PEP catalog resolves a school grade to its pack, and the
 * registry looks packs up across the PEP and exam catalogs by pack id. They also check the asset
 * file naming, the order of the combined list, and how status and the bundled asset decide whether
 * a pack can be played.
 */
#include "domain/wordpack/pep_cn_catalog.h"
#include "domain/wordpack/typewords_exam_catalog.h"
#include "domain/wordpack/wordpack_registry.h"

#include <gtest/gtest.h>

using namespace keypip;

TEST(PepCnCatalog, ResolveGivesTheGradesPack)
{
    // With no argument, resolve gives the grade 4 pack.
    const WordPackCatalogItem g4 = PepCnCatalog::resolve();
    EXPECT_EQ(g4.packId, "pep_g4");
    EXPECT_EQ(g4.title, QStringLiteral("人教版（PEP） · 四年级"));
    EXPECT_EQ(g4.schoolLevel, SchoolLevel::primary);
    EXPECT_EQ(g4.wordCount, 929);
    EXPECT_EQ(g4.bundledAsset, QStringLiteral("pep_g4_vocab.json"));

    struct Row {
        int grade;
        SchoolLevel level;
        const char* label;
    };
    // Grades 1–6 are primary, 7–9 junior and 10–12 senior; the senior labels switch from the 年级
    // form to 高一..高三.
    for (const Row& row : {Row{1, SchoolLevel::primary, "一年级"}, Row{6, SchoolLevel::primary, "六年级"},
                           Row{7, SchoolLevel::junior, "七年级"}, Row{9, SchoolLevel::junior, "九年级"},
                           Row{10, SchoolLevel::senior, "高一"}, Row{12, SchoolLevel::senior, "高三"}}) {
        const WordPackCatalogItem item = PepCnCatalog::resolve(row.grade);
        EXPECT_EQ(item.schoolGrade, row.grade);
        EXPECT_EQ(item.schoolLevel, row.level) << row.grade;
        EXPECT_EQ(item.gradeLabel, QString::fromUtf8(row.label));
        EXPECT_TRUE(item.isPlayable());
    }
    // The try/catch makes a grade that resolves without throwing a test failure, and it checks the
    // exact message for 0, 13 and -1.
    for (int bad : {0, 13, -1}) {
        try {
            PepCnCatalog::resolve(bad);
            ADD_FAILURE() << "grade " << bad << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "schoolGrade must be 1..12");
        }
    }
}

TEST(WordpackRegistry, LookupsAcrossBothCatalogs)
{
    const auto cet6 = WordpackRegistry::findByPackId("tw_cet6");
    ASSERT_TRUE(cet6);
    EXPECT_EQ(cet6->schoolGrade, 3);
    EXPECT_EQ(cet6->title, "CET-6");
    EXPECT_EQ(cet6->schoolLevel, SchoolLevel::senior);
    // Lookup needs the full prefixed id; "cet6" without "tw_" finds nothing.
    EXPECT_FALSE(WordpackRegistry::findByPackId("cet6"));
    EXPECT_EQ(WordpackRegistry::findByPackId("pep_g11")->gradeLabel, QStringLiteral("高二"));

    const std::pair<const char*, const char*> assets[] = {
        {"pep_g12", "pep_g12_vocab.json"},           {"tw_toefl", "tw_toefl_vocab.json"},
        {"tw_nce-new-4", "tw_nce-new-4_vocab.json"}, {"mystery", "mystery_vocab.json"},
        {"tw_unknown", "tw_unknown_vocab.json"},
    };
    // Asset names are always the pack id plus "_vocab.json", even for ids no catalog knows, so
    // this lookup never fails.
    for (const auto& [packId, asset] : assets)
        EXPECT_EQ(WordpackRegistry::assetFileForPack(packId), asset) << packId;
    EXPECT_EQ(TypewordsExamCatalog::assetFileForPack("tw_unknown"), "tw_unknown_vocab.json");

    const QList<WordPackCatalogItem> all = WordpackRegistry::allItems();
    // The 12 PEP grades come first and then the exam packs, 27 items in all, so index 12 + n is
    // the (n+1)th exam pack; the last item carries schoolGrade 15.
    ASSERT_EQ(all.size(), 27);
    EXPECT_EQ(all.first().packId, "pep_g1");
    EXPECT_EQ(all.last().packId, "tw_nce-new-4");
    EXPECT_EQ(all.last().schoolGrade, 15);
    EXPECT_EQ(all.at(12 + 8).title, QStringLiteral("高考 3500 词"));
    EXPECT_EQ(all.at(12 + 4).wordCount, 12197);
}

TEST(WordPackCatalogItem, PlayabilityStatusAndEquality)
{
    WordPackCatalogItem item{"x",           "X", 1, "X", SchoolLevel::primary, 10, WordPackStatus::beta,
                             "x_vocab.json"};
    // A beta status counts as playable.
    EXPECT_TRUE(item.isPlayable());
    item.status = WordPackStatus::comingSoon;
    EXPECT_FALSE(item.isPlayable());
    item.status = WordPackStatus::available;
    item.bundledAsset.reset();
    // An available pack with no bundled asset is still not playable.
    EXPECT_FALSE(item.isPlayable());

    WordPackCatalogItem retitled = item;
    retitled.title = "Other";
    retitled.wordCount = 99;
    // Equality ignores title and wordCount but compares status.
    EXPECT_EQ(item, retitled);
    retitled.status = WordPackStatus::beta;
    EXPECT_NE(item, retitled);

    EXPECT_EQ(wordPackStatusFromId(QStringLiteral("beta")), WordPackStatus::beta);
    EXPECT_EQ(wordPackStatusFromId(QStringLiteral("coming_soon")), WordPackStatus::comingSoon);
    EXPECT_EQ(wordPackStatusFromId(QStringLiteral("available")), WordPackStatus::available);
    // Status ids are case-sensitive: "Beta" and a missing id both fall back to comingSoon.
    EXPECT_EQ(wordPackStatusFromId(QStringLiteral("Beta")), WordPackStatus::comingSoon);
    EXPECT_EQ(wordPackStatusFromId(std::nullopt), WordPackStatus::comingSoon);
}
