/*
 * Tests AppDatabase and the progress repository's fallback. Opening a child's database creates
 * "keypip_<id>.db" with schema version 1 and three seeded chapters. Only one database is open at a
 * time. Unsafe ids are refused before any disk access. Files that cannot serve as the store are
 * left byte for byte alone while the repository drops to an in-memory store. Raw SQL via rawQuery
 * and FakeClock timestamps make each check exact.
 */
#include "data/local/app_database.h"
#include "data/local/storage_error.h"
#include "data/repositories/progress_repository.h"
#include "storage_test_support.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

using namespace keypip;
using namespace keypip::test;

using AppDatabaseTest = ProgressStorageTest;

namespace {

// Hidden entries are included and names are sorted, so any extra file the database creates beside
// itself shows up in comparisons.
QStringList dirEntries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

TEST_F(AppDatabaseTest, FirstOpenCreatesTheSchemaAndSeedsThreeChapters)
{
    // Seeded rows take their updated_at from this fixed clock.
    FakeClock clock(1'750'000'000'123);
    const auto db = AppDatabase::openForChild(QStringLiteral("guest"));
    const QString path = dataFile(QStringLiteral("keypip_guest.db"));
    EXPECT_EQ(db->path(), path);
    ASSERT_TRUE(QFile::exists(path));

    // Schema version 1 is stored as SQLite's user_version.
    EXPECT_EQ(rawQuery(path, "PRAGMA user_version").value(0).value(0).toInt(), 1);
    const QList<QVariantList> tables = rawQuery(
        path,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
    ASSERT_EQ(tables.size(), 3);
    EXPECT_EQ(tables[0][0], "chapter_progress");
    EXPECT_EQ(tables[1][0], "stage_progress");
    EXPECT_EQ(tables[2][0], "learning_sessions");

    // Column: name, declared type, not null, default, primary-key position.
    const QMap<QString, QStringList> expected{
        {"chapter_progress",
         {"chapter_id TEXT 0  1", "status TEXT 1  0", "best_accuracy REAL 0  0", "best_cpm INTEGER 0  0",
          "updated_at INTEGER 1  0"}},
        {"stage_progress",
         {"unit_id TEXT 1  1", "stage_index INTEGER 1  2", "stars INTEGER 1 0 0", "best_score INTEGER 1 0 0",
          "best_accuracy REAL 0  0", "completed_at INTEGER 0  0"}},
        {"learning_sessions",
         {"id INTEGER 0  1", "module TEXT 1  0", "ref_id TEXT 0  0", "started_at INTEGER 1  0",
          "duration_ms INTEGER 1  0", "cpm INTEGER 1  0", "accuracy REAL 1  0", "meta TEXT 0  0"}},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QStringList columns;
        // table_info rows are cid, name, type, notnull, default, pk. An absent default leaves a
        // double space, as in "chapter_id TEXT 0  1". stage_progress has a two-column key, with
        // positions 1 and 2.
        for (const QVariantList& c : rawQuery(path, QStringLiteral("PRAGMA table_info(%1)").arg(it.key())))
            columns << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(c[1].toString(), c[2].toString(), c[3].toString(), c[4].toString(),
                                c[5].toString());
        EXPECT_EQ(columns, it.value()) << it.key().toStdString();
    }
    const QString sessionsSql =
        rawQuery(path, "SELECT sql FROM sqlite_master WHERE name = 'learning_sessions'")
            .value(0)
            .value(0)
            .toString();
    EXPECT_TRUE(sessionsSql.contains("AUTOINCREMENT"));
    // The stored CREATE text carries AUTOINCREMENT and no IF NOT EXISTS.
    EXPECT_FALSE(sessionsSql.contains("IF NOT EXISTS"));

    const QList<QVariantList> rows = rawQuery(path, "SELECT chapter_id, status, best_accuracy IS NULL, "
                                                    "best_cpm IS NULL, updated_at FROM chapter_progress "
                                                    "ORDER BY chapter_id");
    ASSERT_EQ(rows.size(), 3);
    const QStringList statuses{"available", "locked", "locked"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i][0].toString(), QStringLiteral("ch%1").arg(i + 1));
        EXPECT_EQ(rows[i][1].toString(), statuses[i]);
        EXPECT_EQ(rows[i][2].toInt(), 1);
        EXPECT_EQ(rows[i][3].toInt(), 1);
        // Every seeded row has NULL bests and the clock's time. Only ch1 starts out available.
        EXPECT_EQ(rows[i][4].toLongLong(), 1'750'000'000'123);
    }
}

TEST_F(AppDatabaseTest, ReopeningLeavesAnExistingFileAsItIs)
{
    FakeClock clock;
    AppDatabase::openForChild(QStringLiteral("child_1"));
    // Closed first, so the raw DELETE below edits a file the app no longer holds.
    AppDatabase::closeForSwitch();
    const QString path = dataFile(QStringLiteral("keypip_child_1.db"));
    rawQuery(path, "DELETE FROM chapter_progress WHERE chapter_id = 'ch2'");
    clock.advance(60'000);

    const QByteArray before = readFile(QStringLiteral("keypip_child_1.db"));
    const auto db = AppDatabase::openForChild(QStringLiteral("child_1"));
    // Reopening leaves the file unchanged: the missing ch2 is not re-seeded, and ch1 keeps its
    // original timestamp, now 60 s behind the clock.
    EXPECT_EQ(readFile(QStringLiteral("keypip_child_1.db")), before);
    const QList<QVariantList> rows =
        rawQuery(path, "SELECT chapter_id, updated_at FROM chapter_progress ORDER BY 1");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], "ch1");
    EXPECT_EQ(rows[1][0], "ch3");
    EXPECT_EQ(rows[0][1].toLongLong(), clock.nowMs() - 60'000);
}

TEST_F(AppDatabaseTest, OneDatabaseIsOpenAtATime)
{
    const auto a = AppDatabase::openForChild(QStringLiteral("child_1"));
    // The same id returns the cached handle itself.
    EXPECT_EQ(AppDatabase::openForChild(QStringLiteral("child_1")), a);
    a->run("UPDATE chapter_progress SET status = 'completed' WHERE chapter_id = 'ch1'");

    const auto b = AppDatabase::openForChild(QStringLiteral("child_2"));
    EXPECT_NE(b, a);
    EXPECT_FALSE(a->isOpen());
    // Opening another child closes the previous handle, and running SQL on it then throws.
    EXPECT_THROW(a->run("SELECT 1"), StorageError);
    EXPECT_EQ(AppDatabase::cachedChildId(), QStringLiteral("child_2"));

    const auto again = AppDatabase::openForChild(QStringLiteral("child_1"));
    EXPECT_FALSE(b->isOpen());
    QSqlQuery q = again->run("SELECT status FROM chapter_progress WHERE chapter_id = ?", {"ch1"});
    ASSERT_TRUE(q.next());
    // Returning to child_1 gives a fresh handle, and the update made earlier is still there.
    EXPECT_EQ(q.value(0).toString(), "completed");

    AppDatabase::closeForSwitch();
    EXPECT_FALSE(again->isOpen());
    EXPECT_FALSE(AppDatabase::cachedChildId().has_value());
    EXPECT_NO_THROW(AppDatabase::closeForSwitch()); // nothing open
}

TEST_F(AppDatabaseTest, AFailedOpenIsRetriedByTheNextCall)
{
    // A directory where the file should be cannot be opened as a database.
    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("keypip_child_7.db")));
    EXPECT_THROW(AppDatabase::openForChild(QStringLiteral("child_7")), StorageError);
    // The failed id is still recorded, yet the next call retries the open instead of reusing the
    // failure.
    EXPECT_EQ(AppDatabase::cachedChildId(), QStringLiteral("child_7"));

    ASSERT_TRUE(QDir(dataDir()).rmdir(QStringLiteral("keypip_child_7.db")));
    const auto db = AppDatabase::openForChild(QStringLiteral("child_7"));
    EXPECT_TRUE(db->isOpen());
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("keypip_child_7.db"))).isFile());
}

TEST_F(AppDatabaseTest, ChildIdsThatAreNotPlainNamesNeverReachTheDisk)
{
    const QStringList refused{"",        "../guest", "a/b",  "a\\b",   "child 1",
                              "child-1", "c.db",     "名字", "x;DROP", "a\nb"};
    for (const QString& id : refused) {
        LogCapture log;
        // Each id is refused with a logged message and a StorageError: empty, path separators,
        // space, hyphen, dot, non-ASCII, semicolon, newline.
        EXPECT_THROW(AppDatabase::openForChild(id), StorageError) << id.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("AppDatabase.openForChild: refused child id")))
            << id.toStdString();
        EXPECT_FALSE(AppDatabase::isSafeChildId(id));
    }
    // Not one refused id created a file in the data directory.
    EXPECT_TRUE(dirEntries(dataDir()).isEmpty()) << dirEntries(dataDir()).join(',').toStdString();

    for (const char* id : {"guest", "child_12", "Child_A9"})
        EXPECT_TRUE(AppDatabase::isSafeChildId(QString::fromLatin1(id))) << id;
}

TEST_F(AppDatabaseTest, TheApplicationSupportDirectoryIsCreatedWhenMissing)
{
    const QString nested = dataFile(QStringLiteral("support/keypip"));
    AppPaths::setOverride(nested);
    // The nested directory does not exist yet, and the open creates it.
    AppDatabase::openForChild(QStringLiteral("guest"));
    EXPECT_TRUE(QFile::exists(QDir(nested).filePath(QStringLiteral("keypip_guest.db"))));
}

TEST_F(AppDatabaseTest, AnUnopenablePathFallsBackToAFreshStoreEachTime)
{
    // A plain file stands where a directory is needed, so no database path below it can be
    // created.
    writeFile(QStringLiteral("blocker"), "x"); // a file where the directory should be
    AppPaths::setOverride(dataFile(QStringLiteral("blocker/support")));

    LogCapture log;
    const auto first = ProgressRepository::open(QStringLiteral("guest"));
    EXPECT_FALSE(first->isPersistent());
    EXPECT_TRUE(
        log.contains(QStringLiteral("ProgressRepository: SQLite unavailable, using in-memory store.\n")));
    first->logSession(QStringLiteral("practice"), std::nullopt, 1000, 30, 90.0);
    first->completeChapter(QStringLiteral("ch1"), 30, 90.0);
    EXPECT_EQ(first->progressSnapshot().sessionCount, 1);

    const auto second = ProgressRepository::open(QStringLiteral("guest"));
    EXPECT_FALSE(second->isPersistent());
    // Each open builds its own empty memory store, so nothing written through `first` is visible
    // here.
    EXPECT_FALSE(second->progressSnapshot().hasAnyProgress());
    EXPECT_EQ(readFile(QStringLiteral("blocker")), QByteArray("x"));
}

// Files that cannot serve as a progress database: the repository falls back
// to memory and the file stays byte for byte as it was.
TEST_F(AppDatabaseTest, UnopenableFilesAreNeitherOverwrittenNorDeleted)
{
    // A real SQLite file of someone else's: user version 0 and a clashing table.
    const QString foreignPath = dataFile(QStringLiteral("foreign.sqlite"));
    rawQuery(foreignPath, "CREATE TABLE chapter_progress (x TEXT)");
    rawQuery(foreignPath, "INSERT INTO chapter_progress VALUES ('mine')");
    QFile foreign(foreignPath);
    ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));
    const QByteArray foreignBytes = foreign.readAll();
    foreign.close();

    QByteArray header("SQLite format 3");
    // SQLite's 16-byte magic header, NUL included. Adding 4080 bytes gives one 4096-byte file
    // whose remaining header fields are invalid.
    header.append('\0');
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text", QByteArray("these are my notes, not a database\n").repeated(20)},
        {"damaged header", header + QByteArray(4080, '\xff')},
        {"foreign database", foreignBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Releases any handle left from the previous case before its file is overwritten.
        AppDatabase::closeForSwitch();
        writeFile(QStringLiteral("keypip_child_3.db"), c.bytes);
        const QStringList before = dirEntries(dataDir());

        LogCapture log;
        const auto repo = ProgressRepository::open(QStringLiteral("child_3"));
        EXPECT_FALSE(repo->isPersistent());
        EXPECT_TRUE(
            log.contains(QStringLiteral("ProgressRepository: SQLite unavailable, using in-memory store.")));
        repo->logSession(QStringLiteral("practice"), QStringLiteral("p1"), 1000, 30, 90.0);

        EXPECT_EQ(readFile(QStringLiteral("keypip_child_3.db")), c.bytes);
        // No journal or other file appeared beside the rejected database.
        EXPECT_EQ(dirEntries(dataDir()), before);
    }
}

TEST_F(AppDatabaseTest, AFileThatCannotBeWrittenIsNotUsed)
{
    // Root ignores file permission bits, so the read-only setups would not bind.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    AppDatabase::openForChild(QStringLiteral("guest"));
    AppDatabase::closeForSwitch();
    const QString path = dataFile(QStringLiteral("keypip_guest.db"));
    const QByteArray bytes = readFile(QStringLiteral("keypip_guest.db"));
    const QFileDevice::Permissions rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const struct {
        const char* name;
        QString target;
        QFileDevice::Permissions readOnly, restore;
    } cases[] = {
        {"read-only file", path, QFileDevice::ReadOwner, rw},
        {"read-only directory", dataDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner,
         rw | QFileDevice::ExeOwner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Either the database file or its directory is made non-writable. The directory keeps its
        // execute bit so the file can still be reached.
        ASSERT_TRUE(QFile::setPermissions(c.target, c.readOnly));
        EXPECT_FALSE(ProgressRepository::open(QStringLiteral("guest"))->isPersistent());
        // Permissions are restored before the checks, so readFile works and the next case starts
        // from a writable state.
        QFile::setPermissions(c.target, c.restore);
        EXPECT_EQ(readFile(QStringLiteral("keypip_guest.db")), bytes);
        // Only the database file remains, with its original bytes.
        EXPECT_EQ(dirEntries(dataDir()), QStringList{QStringLiteral("keypip_guest.db")});
        AppDatabase::closeForSwitch();
    }
}
