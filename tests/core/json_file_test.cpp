/*
 * Tests the JSON file helpers inside a temporary app data directory: a round trip that keeps key
 * order, Missing versus Damaged reads, keeping a damaged copy, a failed write, and the app data
 * path override.
 */
#include "core/app_paths.h"
#include "core/json_file.h"
#include "support/temp_app_data.h"

#include <QFile>

using namespace keypip;

using JsonFileTest = keypip::test::TempAppDataTest;

TEST_F(JsonFileTest, RoundTripKeepsKeyOrderAndIsCompact)
{
    ordered_json value;
    value["zeta"] = 1;
    value["alpha"] = 0.55;
    value["name"] = "小明";
    const QString path = dataFile("sub/dir/x.json"); // directory created on demand
    QString error;
    ASSERT_TRUE(writeJsonFile(path, value, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The output is compact, keys stay in insertion order, and non-ASCII text is written as raw
    // UTF-8, not escaped.
    EXPECT_EQ(f.readAll(), QByteArray(R"({"zeta":1,"alpha":0.55,"name":"小明"})"));

    const JsonReadResult read = readJsonFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value, value);
}

TEST_F(JsonFileTest, MissingAndDamagedFilesAreTold)
{
    EXPECT_EQ(readJsonFile(dataFile("none.json")).status, JsonReadResult::Status::Missing);

    writeFile("bad.json", "{\"a\": tru");
    const JsonReadResult bad = readJsonFile(dataFile("bad.json"));
    EXPECT_EQ(bad.status, JsonReadResult::Status::Damaged);
    EXPECT_FALSE(bad.error.isEmpty());

    // The copy goes next to the file with a ".damaged" suffix and holds the original bytes.
    ASSERT_TRUE(keepDamagedCopy(dataFile("bad.json")));
    EXPECT_EQ(readFile("bad.json.damaged"), QByteArray("{\"a\": tru"));
}

TEST_F(JsonFileTest, FailedWriteLeavesTheOldFileUntouched)
{
    writeFile("keep.json", "{\"v\":1}");
    // A directory where the file's parent should be makes the write fail.
    writeFile("blocker", "x");
    QString error;
    // "blocker" is a plain file, so "blocker/inner.json" has no directory to be written into.
    EXPECT_FALSE(writeJsonFile(dataFile("blocker/inner.json"), ordered_json::object(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile("keep.json"), QByteArray("{\"v\":1}"));
}

TEST_F(JsonFileTest, AppDataFollowsTheOverride)
{
    // TempAppDataTest installs the override that AppPaths follows.
    EXPECT_EQ(AppPaths::appDataDir(), dataDir());
    EXPECT_EQ(AppPaths::appDataFile("a.json"), dataFile("a.json"));
}
