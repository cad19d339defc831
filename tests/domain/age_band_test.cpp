/*
 * Verifies each age band's id, display label and age-range text, and that ids parse back to the
 * same band; any id that does not match exactly falls back to junior.
 */
#include "domain/user/age_band.h"

#include <gtest/gtest.h>

using namespace keypip;

TEST(AgeBandTest, IdsLabelsAndRangesRoundTrip)
{
    struct Row {
        AgeBand band;
        const char* id;
        const char* label;
        const char* ages;
    };
    const Row rows[] = {
        {AgeBand::young, "young", "幼", "5-8"},
        {AgeBand::junior, "junior", "少", "9-12"},
        {AgeBand::teen, "teen", "青", "13-18"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(id(r.band), QString(r.id));
        EXPECT_EQ(label(r.band), QString::fromUtf8(r.label));
        EXPECT_EQ(ageRange(r.band), QString(r.ages));
        EXPECT_EQ(ageBandFromId(QString(r.id)), r.band);
    }
}

TEST(AgeBandTest, UnknownIdsReadAsJunior)
{
    // Matching is exact, so an empty string, wrong case and a leading space all land on the
    // fallback.
    for (const char* text : {"", "TEEN", "Young", "child", " teen"})
        EXPECT_EQ(ageBandFromId(QString(text)), AgeBand::junior) << text;
}
