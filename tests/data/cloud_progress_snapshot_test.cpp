/*
 * Checks the two JSON forms of the cloud snapshot and how strictly each is read. The API form from
 * toApiJson writes keys in a fixed order, renders millisecond times as UTC ISO text with three
 * fraction digits, and leaves out the server time and the stage completion times. The per-row
 * toJson form keeps raw millisecond integers and round-trips through fromJson. fromApiJson is
 * lenient about times and absent lists, but throws CloudSnapshotFormatError when a required key is
 * missing or has the wrong type. Equality ignores serverUpdatedAt.
 */
#include "domain/sync/cloud_progress_snapshot.h"

#include <gtest/gtest.h>

using namespace keypip;

TEST(CloudProgressSnapshotTest, WireFormHasItsKeysInOrderAndUtcTimes)
{
    const CloudProgressSnapshot s{
        "child_1",
        {{"ch1", "completed", 97.5, 40, 1'772'363'107'123}, {"ch2", "locked", {}, {}, 0}},
        {{"u'1\"单元", 2, 3, 150, {}, 99}},
        0,
        5};
    // The fourth and fifth constructor values are the client and server times; only the client
    // time (0) reaches the wire.
    EXPECT_EQ(
        s.toApiJson().dump(),
        R"({"child_id":"child_1","chapters":[)"
        R"({"chapter_id":"ch1","status":"completed","best_accuracy":97.5,"best_cpm":40,"updated_at":"2026-03-01T11:05:07.123Z"},)"
        R"({"chapter_id":"ch2","status":"locked","best_accuracy":null,"best_cpm":null,"updated_at":"1970-01-01T00:00:00.000Z"}],)"
        R"("stages":[{"unit_id":"u'1\"单元","stage_index":2,"stars":3,"best_score":150,"best_accuracy":null}],)"
        R"("client_updated_at":"1970-01-01T00:00:00.000Z"})");
    // The row form keeps updated_at as the raw integer.
    EXPECT_EQ(
        s.chapters[0].toJson().dump(),
        R"({"chapter_id":"ch1","status":"completed","best_accuracy":97.5,"best_cpm":40,"updated_at":1772363107123})");
    EXPECT_EQ(
        s.stages[0].toJson().dump(),
        R"({"unit_id":"u'1\"单元","stage_index":2,"stars":3,"best_score":150,"best_accuracy":null,"completed_at":99})");
    // Both row types must survive a toJson/fromJson round trip unchanged, including the empty best
    // accuracy.
    EXPECT_EQ(CloudChapterProgress::fromJson(s.chapters[0].toJson()), s.chapters[0]);
    EXPECT_EQ(CloudStageProgress::fromJson(s.stages[0].toJson()), s.stages[0]);
}

TEST(CloudProgressSnapshotTest, ReadsServerAnswersLeniently)
{
    const auto read = [](const char* text) {
        return CloudProgressSnapshot::fromApiJson(ordered_json::parse(text));
    };

    // Times arrive in several shapes: an offset string, a bare integer, a missing key, unreadable
    // text, a space separator with half a second, and a non-integer number.
    const CloudProgressSnapshot s = read(
        R"({"child_id":"child_2","server_updated_at":"2026-03-01T12:05:07+01:00","client_updated_at":42,
            "chapters":[{"chapter_id":"ch1","status":"completed","best_accuracy":90,"best_cpm":null,"updated_at":"2026-03-01T11:05:07Z"},
                        {"chapter_id":"ch2","status":"locked","updated_at":1234},
                        {"chapter_id":"ch3","status":"locked"},
                        {"chapter_id":"ch4","status":"x","updated_at":"yesterday"},
                        {"chapter_id":"ch5","status":"x","updated_at":"2026-03-01 11:05:07.5Z"},
                        {"chapter_id":"ch6","status":"x","updated_at":1.5}],
            "stages":[{"unit_id":"u1","stage_index":0},
                      {"unit_id":"u1","stage_index":1,"stars":2,"best_score":null,"best_accuracy":70.5,"completed_at":"2026-03-01T11:05:07.000Z"}]})");
    EXPECT_EQ(s.childId, "child_2");
    // The +01:00 offset is subtracted, so the server time equals ch1's Z time.
    EXPECT_EQ(s.serverUpdatedAt, 1'772'363'107'000);
    EXPECT_EQ(s.clientUpdatedAt, 42);
    ASSERT_EQ(s.chapters.size(), 6);
    EXPECT_EQ(s.chapters[0], (CloudChapterProgress{"ch1", "completed", 90.0, {}, 1'772'363'107'000}));
    // A missing key, unreadable text or a fractional number each read as 0, while ".5" adds 500
    // ms.
    const qint64 expectedTimes[] = {1'772'363'107'000, 1234, 0, 0, 1'772'363'107'500, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.chapters[i].updatedAt, expectedTimes[i]) << i;
    ASSERT_EQ(s.stages.size(), 2);
    // A stage with only its two required keys gets zero stars, score and time and no accuracy; a
    // null score also reads as 0.
    EXPECT_EQ(s.stages[0], (CloudStageProgress{"u1", 0, 0, 0, {}, 0}));
    EXPECT_EQ(s.stages[1], (CloudStageProgress{"u1", 1, 2, 0, 70.5, 1'772'363'107'000}));

    // A null list and an absent list both read as empty, and an absent time reads as 0.
    const CloudProgressSnapshot bare = read(R"({"child_id":"guest","chapters":null})");
    EXPECT_EQ(bare, (CloudProgressSnapshot{"guest", {}, {}, 0, 0}));
    EXPECT_EQ(bare.serverUpdatedAt, 0);
}

TEST(CloudProgressSnapshotTest, RejectsMissingOrIllTypedRequiredKeys)
{
    // Each text breaks one rule: no object, no child_id or a non-string one, a list that is not an
    // array, a row that is not an object, a missing id or index, a fractional cpm, a string
    // accuracy, a string index, or stars too large.
    const char* bad[] = {
        R"({})",
        R"({"child_id":7})",
        R"([])",
        R"({"child_id":"c","chapters":{}})",
        R"({"child_id":"c","chapters":[1]})",
        R"({"child_id":"c","chapters":[{"status":"locked"}]})",
        R"({"child_id":"c","chapters":[{"chapter_id":"ch1","status":"locked","best_cpm":30.5}]})",
        R"({"child_id":"c","chapters":[{"chapter_id":"ch1","status":"locked","best_accuracy":"90"}]})",
        R"({"child_id":"c","stages":[{"unit_id":"u"}]})",
        R"({"child_id":"c","stages":[{"unit_id":"u","stage_index":"1"}]})",
        R"({"child_id":"c","stages":[{"unit_id":"u","stage_index":1,"stars":99999999999}]})",
    };
    for (const char* text : bad)
        EXPECT_THROW(CloudProgressSnapshot::fromApiJson(ordered_json::parse(text)), CloudSnapshotFormatError)
            << text;
}

TEST(CloudProgressSnapshotTest, EqualityLeavesOutTheServerTime)
{
    // Equality compares the id, both lists and the client time, and skips the server time.
    CloudProgressSnapshot a{"c", {}, {}, 1, 2};
    CloudProgressSnapshot b = a;
    b.serverUpdatedAt = 99;
    EXPECT_EQ(a, b);
    b.clientUpdatedAt = 3;
    EXPECT_NE(a, b);
}
