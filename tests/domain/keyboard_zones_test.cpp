/*
 * Checks how a typed key maps to a coloured finger zone. Input is trimmed and lower-cased, and
 * ring and middle fingers share the pinky and index zones. Keys not listed, including the empty
 * string, default to the left index zone. F and J are the home-row anchors, and colours and labels
 * follow the order of the zone list.
 */
#include "domain/typing/keyboard_zones.h"

#include <gtest/gtest.h>

using namespace keypip;

TEST(KeyboardZonesTest, KeysMapToTheirZones)
{
    // A lone space is the thumb, but two spaces trim to empty and fall to the default zone.
    struct Case { const char* key; FingerZone zone; };
    const Case cases[] = {
        {" ", FingerZone::thumb},
        {" F ", FingerZone::indexLeft},  // trimmed and lower-cased
        {"5", FingerZone::indexLeft},    // default row
        {"O", FingerZone::pinkyRight},
        {"w", FingerZone::pinkyLeft},    // ring finger goes with the little finger
        {"`", FingerZone::pinkyLeft},
        {"e", FingerZone::indexLeft},    // middle finger goes with the index finger
        {"k", FingerZone::indexRight},
        {"l", FingerZone::pinkyRight},
        {";", FingerZone::pinkyRight},
        {"", FingerZone::indexLeft},
        {"  ", FingerZone::indexLeft},   // only a single space is the thumb
    };
    for (const Case& c : cases)
        EXPECT_EQ(fingerZoneForKey(QString::fromUtf8(c.key)), c.zone) << "key '" << c.key << "'";
}

TEST(KeyboardZonesTest, HomeRowAnchorsAreFAndJ)
{
    EXPECT_TRUE(isHomeRowAnchor("J"));
    EXPECT_TRUE(isHomeRowAnchor(" f"));
    EXPECT_FALSE(isHomeRowAnchor("k"));
    EXPECT_FALSE(isHomeRowAnchor(""));
}

TEST(KeyboardZonesTest, ColoursAndLabelsInLegendOrder)
{
    // kFingerZones fixes which colour and label belong to each index, so reordering that list
    // breaks this test.
    const quint32 colours[] = {0xFFC084FC, 0xFFFB923C, 0xFF4ADE80, 0xFF60A5FA, 0xFF64748B};
    const char* labels[] = {"左小指", "左食指", "右食指", "右小指", "拇指"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fingerZoneColorArgb(kFingerZones[i]), colours[i]);
        EXPECT_EQ(fingerZoneLabel(kFingerZones[i]), QString::fromUtf8(labels[i]));
    }
}
