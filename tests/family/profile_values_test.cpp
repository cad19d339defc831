/*
 * Tests for the family profile value types: parsing ids into enums with fallbacks, picking the
 * active child, deriving a word pack and a user profile from a child, which fields equality
 * compares, child id validation, and the ISO text parsing of LocalDateTime. Each test builds plain
 * values, so tests do not depend on each other's state.
 */
#include "domain/user/family_account.h"
#include "domain/user/school_level.h"

#include <gtest/gtest.h>

using namespace keypip;

namespace {
// Builds a child with only the id and nickname set and every other field left at its default; the
// nickname goes through fromUtf8 because the default is non-ASCII text.
ChildProfile child(const char* id, const char* nickname = "小明")
{
    ChildProfile c;
    c.id = id;
    c.nickname = QString::fromUtf8(nickname);
    return c;
}
} // namespace

TEST(ProfileValues, EnumIdsAndLabels)
{
    EXPECT_EQ(ageBandFromId("teen"), AgeBand::teen);
    EXPECT_EQ(ageBandFromId("young"), AgeBand::young);
    // Id parsing is exact and case-sensitive: "Teen", an empty id and any unknown id all fall back
    // to junior rather than failing.
    for (const char* unknown : {"Teen", "", "adult"})
        EXPECT_EQ(ageBandFromId(unknown), AgeBand::junior) << unknown;
    EXPECT_EQ(schoolLevelFromId("senior"), SchoolLevel::senior);
    // An unknown school level id falls back to primary.
    EXPECT_EQ(schoolLevelFromId("college"), SchoolLevel::primary);
    EXPECT_EQ(label(SchoolLevel::junior), QStringLiteral("初中"));
    EXPECT_EQ(UserProfile::guest(), (UserProfile{QStringLiteral("游客"), AgeBand::junior, true, false}));
}

TEST(ProfileValues, ActiveChildRules)
{
    FamilyAccount account;
    EXPECT_FALSE(account.activeChild());
    account.activeChildId = "child_2";
    // A set id with an empty child list still yields no active child.
    EXPECT_FALSE(account.activeChild()); // no children
    account.children = {child("child_1"), child("child_2")};
    EXPECT_EQ(account.activeChild()->id, "child_2");
    account.activeChildId = "child_9";
    // An id that matches no child falls back to the first child, but a cleared id yields none even
    // when children exist.
    EXPECT_EQ(account.activeChild()->id, "child_1");
    account.activeChildId.reset();
    EXPECT_FALSE(account.activeChild());
    EXPECT_TRUE(account.hasFamily());
}

TEST(ProfileValues, ChildProfileDerivedValuesAndEquality)
{
    ChildProfile c = child("child_1");
    c.ageBand = AgeBand::teen;
    c.wordPackId = "tw_ielts";
    EXPECT_EQ(c.wordPack().packId, "tw_ielts");
    c.wordPackId = "gone";
    c.schoolGrade = 7;
    // Once the pack id is unknown, the pack is derived from the grade instead: grade 7 gives
    // "pep_g7".
    EXPECT_EQ(c.wordPack().packId, "pep_g7");
    // The user profile takes its nickname and age band from the child; both flags are false here,
    // while the guest profile has the first flag true.
    EXPECT_EQ(c.toUserProfile(), (UserProfile{QStringLiteral("小明"), AgeBand::teen, false, false}));

    const ChildProfile renamed = c.copyWith(QStringLiteral("小红"), AgeBand::young);
    EXPECT_EQ(renamed.nickname, QStringLiteral("小红"));
    EXPECT_EQ(renamed.ageBand, AgeBand::young);
    EXPECT_EQ(renamed.schoolGrade, 7);

    ChildProfile other = c;
    other.curriculumId = "other";
    other.createdAt = LocalDateTime::fromMsSinceEpoch(5);
    // Equality ignores curriculumId and createdAt but does compare schoolGrade.
    EXPECT_EQ(c, other);
    other.schoolGrade = 8;
    EXPECT_NE(c, other);
}

TEST(ProfileValues, UsableChildIds)
{
    // Only ASCII letters, digits and underscores pass; path separators, dots, spaces, hyphens,
    // non-ASCII text and the empty id all fail.
    for (const char* ok : {"child_1700000000000", "guest", "A_b9"})
        EXPECT_TRUE(isUsableChildId(ok)) << ok;
    for (const char* bad : {"", "../x", "a/b", "a b", "child-1", "x.db", "孩子"})
        EXPECT_FALSE(isUsableChildId(QString::fromUtf8(bad))) << bad;
}

TEST(LocalDateTime, IsoTextRoundTripsToTheMicrosecond)
{
    const auto t = LocalDateTime::fromIsoString("2026-03-01T19:05:07.123456");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->toIsoString(), "2026-03-01T19:05:07.123456");
    // QDateTime keeps only milliseconds, so .123456 becomes 123 ms, while toIsoString still gives
    // back all six digits.
    EXPECT_EQ(t->toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(19, 5, 7, 123)));

    // Shorter fractions are padded to six digits, a space may replace the T, and missing seconds
    // or a missing time read as zero; a seventh digit is cut off rather than rounded, so .1234567
    // gives .123456 and not .123457.
    const std::pair<const char*, const char*> accepted[] = {
        {"2026-03-01T19:05:07.123", "2026-03-01T19:05:07.123000"},
        {"2026-03-01 19:05:07", "2026-03-01T19:05:07.000000"},
        {"2026-03-01T19:05", "2026-03-01T19:05:00.000000"},
        {"2026-03-01", "2026-03-01T00:00:00.000000"},
        {"2026-03-01T19:05:07.1234567", "2026-03-01T19:05:07.123456"},
    };
    for (const auto& [text, iso] : accepted) {
        const auto parsed = LocalDateTime::fromIsoString(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->toIsoString(), iso) << text;
    }
    // Month 13, 30 February, hour 24 and a bare epoch number are all rejected.
    for (const char* bad :
         {"", "yesterday", "2026-13-01T00:00:00", "2026-02-30", "2026-03-01T24:00:00", "1700000000"})
        EXPECT_FALSE(LocalDateTime::fromIsoString(bad)) << bad;

    // A zoned text names an instant; it is read as local wall-clock time, keeping the microseconds.
    const auto utc = LocalDateTime::fromIsoString("2026-03-01T10:00:00.000250Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->toDateTime().toUTC(), QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(utc->microsOfDay() % 1000, 250);
    const auto plus8 = LocalDateTime::fromIsoString("2026-03-01T18:00:00+08:00");
    ASSERT_TRUE(plus8);
    // 18:00 at +08:00 is the same instant as 10:00Z, so both give the same epoch milliseconds.
    EXPECT_EQ(plus8->toMsSinceEpoch(), utc->toMsSinceEpoch());
}
