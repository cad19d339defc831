/*
 * Tests the family account store, which keeps a JSON account of up to three children in the
 * app-data directory. Each field's type is checked on load, and an old single-user profile is
 * converted into an account. Changes go through static calls that return the new account and save
 * it at once. When the existing file cannot be fully read, it is copied aside as ".damaged" before
 * being overwritten. Guest or old progress databases, with their journal files, are copied into a
 * child's own database file without overwriting one that already exists.
 */
#include "core/app_paths.h"
#include "core/build_settings.h"
#include "data/local/family_account_store.h"
#include "data/local/user_profile_store.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFile>

using namespace keypip;
using keypip::test::FakeClock;
using keypip::test::LogCapture;

namespace {

// The store derives new account and child ids from this clock's millisecond value, as the create
// test shows.
class FamilyStoreTest : public keypip::test::TempAppDataTest {
protected:
    FakeClock clock{1'700'000'000'000};

    bool exists(const QString& name) const { return QFile::exists(dataFile(name)); }
    QStringList files() const { return QDir(dataDir()).entryList(QDir::Files, QDir::Name); }
    // Saves an account with three children, advancing the clock 5 ms between adds so each child
    // gets a distinct id.
    FamilyAccount threeChildren()
    {
        FamilyAccount account = FamilyAccountStore::createWithChild(AgeBand::young, "一号", 1);
        clock.advance(5);
        account = FamilyAccountStore::addChild(account, AgeBand::junior, "二号", 5);
        clock.advance(5);
        return FamilyAccountStore::addChild(account, AgeBand::teen, "三号", 10);
    }
};

// The second child has only an id, so it shows the defaults filled in on load; the timestamps
// carry microseconds to check they survive a round trip.
const char* kTwoChildren = R"({"accountId":"acct_1","children":[
  {"id":"child_1","nickname":"小明","ageBand":"teen","createdAt":"2025-01-02T03:04:05.678901",
   "curriculumId":"pep","schoolGrade":7,"wordPackId":"pep_g7"},
  {"id":"child_2"}],
 "activeChildId":"child_2","syncBaseUrl":"http://sync.example:9000","lastSyncedAt":"2026-03-01T19:05:07.123456"})";

} // namespace

TEST_F(FamilyStoreTest, NoFilesMeansNoAccountAndNothingWritten)
{
    EXPECT_FALSE(FamilyAccountStore::load());
    EXPECT_TRUE(files().isEmpty());
    // With no account file, the profile store answers with the guest profile.
    EXPECT_EQ(UserProfileStore::loadOrGuest(), UserProfile::guest());
}

TEST_F(FamilyStoreTest, ReadingRulesAndDefaults)
{
    writeFile("family_account.json", kTwoChildren);
    const auto account = FamilyAccountStore::load();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->accountId, "acct_1");
    EXPECT_EQ(account->syncBaseUrl, "http://sync.example:9000");
    EXPECT_EQ(account->lastSyncedAt->toIsoString(), "2026-03-01T19:05:07.123456");
    ASSERT_EQ(account->children.size(), 2);
    const ChildProfile& first = account->children[0];
    EXPECT_EQ(first.ageBand, AgeBand::teen);
    EXPECT_EQ(first.createdAt.toIsoString(), "2025-01-02T03:04:05.678901");
    const ChildProfile& bare = account->children[1];
    // A child with only an id gets the default nickname, the junior band, the pep curriculum and
    // grade 4. Its word pack comes from the grade as "pep_g4", and createdAt is the clock's
    // current time.
    EXPECT_EQ(bare.nickname, QStringLiteral("学员"));
    EXPECT_EQ(bare.ageBand, AgeBand::junior);
    EXPECT_EQ(bare.curriculumId, "pep");
    EXPECT_EQ(bare.schoolGrade, 4);
    EXPECT_EQ(bare.wordPackId, "pep_g4");
    EXPECT_EQ(bare.createdAt.toMsSinceEpoch(), clock.nowMs());
    EXPECT_EQ(account->activeChild()->id, "child_2");

    // Nulls, unknown keys and a date string that does not parse are tolerated: null children
    // become an empty list, the bad date reads as absent, and a missing syncBaseUrl takes the
    // build default.
    writeFile("family_account.json", R"({"children":null,"lastSyncedAt":"not a date",
        "extra":[1,2]})");
    const auto sparse = FamilyAccountStore::load();
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->accountId, "");
    EXPECT_TRUE(sparse->children.isEmpty());
    EXPECT_FALSE(sparse->activeChildId);
    EXPECT_EQ(sparse->syncBaseUrl, BuildSettings::defaultServerBaseUrl());
    EXPECT_FALSE(sparse->lastSyncedAt);

    writeFile("family_account.json", R"({"children":[{"id":"child_1","ageBand":"elder"}]})");
    // An unknown age band id falls back to junior rather than failing the load.
    EXPECT_EQ(FamilyAccountStore::load()->children[0].ageBand, AgeBand::junior);
}

TEST_F(FamilyStoreTest, IllTypedOrDamagedFileAnswersNoAccountAndIsKeptBeforeRegistration)
{
    // Each text fails on broken syntax or a wrong JSON type. A grade written as "4" or 4.5 is
    // rejected, as is a child with no id or a numeric one. lastSyncedAt as a number fails, whereas
    // a non-date string above only became absent.
    const char* bad[] = {
        "{\"accountId\": tru",
        "[1,2]",
        R"({"accountId":5})",
        R"({"children":{}})",
        R"({"children":[5]})",
        R"({"children":[{"nickname":"无编号"}]})",
        R"({"children":[{"id":7}]})",
        R"({"children":[{"id":"child_1","schoolGrade":"4"}]})",
        R"({"children":[{"id":"child_1","schoolGrade":4.5}]})",
        R"({"children":[{"id":"child_1","createdAt":12}]})",
        R"({"activeChildId":3})",
        R"({"syncBaseUrl":false})",
        R"({"lastSyncedAt":1700000000})",
    };
    for (const char* text : bad) {
        writeFile("family_account.json", text);
        // Every failed load must also log a line with the "FamilyAccountStore.load: " prefix.
        LogCapture log;
        EXPECT_FALSE(FamilyAccountStore::load()) << text;
        EXPECT_TRUE(log.contains("FamilyAccountStore.load: ")) << text;
    }

    // Registering over the last bad file keeps it beside the new one.
    FamilyAccountStore::createWithChild(AgeBand::junior, "新孩子", 3);
    // The kept copy holds the exact bytes of the last bad file, written before the new account
    // replaced it.
    EXPECT_EQ(readFile("family_account.json.damaged"), QByteArray(bad[std::size(bad) - 1]));
    ASSERT_TRUE(FamilyAccountStore::load());
    EXPECT_EQ(FamilyAccountStore::load()->children[0].nickname, QStringLiteral("新孩子"));
}

TEST_F(FamilyStoreTest, ChildIdsThatCannotNameAFileAreNeverUsed)
{
    // An id with path separators cannot name a database file, so load skips only that child and
    // logs it, instead of rejecting the whole file.
    const QByteArray text = R"({"accountId":"acct_1","children":[{"id":"../../evil"},{"id":"child_2"}],
        "activeChildId":"../../evil"})";
    writeFile("family_account.json", text);
    LogCapture log;
    const auto account = FamilyAccountStore::load();
    ASSERT_TRUE(account);
    EXPECT_TRUE(log.contains("FamilyAccountStore.load: unusable child id skipped: ../../evil"));
    ASSERT_EQ(account->children.size(), 1);
    // The active id pointed at the skipped child, so activeChild falls back to the first remaining
    // child.
    EXPECT_EQ(account->activeChild()->id, "child_2");

    // The skipped child survives in the kept copy once the account is written again.
    FamilyAccountStore::switchChild(*account, "child_2");
    // Because a child was dropped on load, the next save keeps the original text as ".damaged", so
    // the skipped entry is not lost.
    EXPECT_EQ(readFile("family_account.json.damaged"), text);

    writeFile("keypip_guest.db", "guest");
    LogCapture refused;
    // Migration refuses the same kind of id and creates no file for it.
    FamilyAccountStore::migrateGuestDbToChild("../x");
    EXPECT_TRUE(refused.contains("migrateGuestDbToChild: refused child id ../x"));
    EXPECT_FALSE(QFile::exists(dataFile("keypip_../x.db")));
}

TEST_F(FamilyStoreTest, WriteAndReadGiveAnEqualAccount)
{
    writeFile("family_account.json", kTwoChildren);
    const FamilyAccount read = *FamilyAccountStore::load();
    // Saving and reloading gives an equal account with microseconds intact, and no ".damaged" copy
    // appears because the file was read cleanly.
    FamilyAccountStore::save(read);
    const FamilyAccount again = *FamilyAccountStore::load();
    EXPECT_EQ(again, read);
    EXPECT_EQ(again.lastSyncedAt, read.lastSyncedAt);
    EXPECT_EQ(again.syncBaseUrl, read.syncBaseUrl);
    EXPECT_EQ(again.children[0].createdAt, read.children[0].createdAt);
    EXPECT_FALSE(exists("family_account.json.damaged"));
    // Compact, keys in file order.
    EXPECT_TRUE(readFile("family_account.json")
                    .startsWith(R"({"accountId":"acct_1","children":[{"id":"child_1","nickname":")"));
    EXPECT_TRUE(readFile("family_account.json")
                    .endsWith(R"("activeChildId":"child_2","syncBaseUrl":"http://sync.example:9000",)"
                              R"("lastSyncedAt":"2026-03-01T19:05:07.123456"})"));
}

TEST_F(FamilyStoreTest, CreateAddUpdateSwitch)
{
    const FamilyAccount created = FamilyAccountStore::createWithChild(AgeBand::young, "小明", 2);
    // Ids are the clock's milliseconds with "acct_" and "child_" prefixes; the word pack follows
    // the grade, so grade 2 gives "pep_g2".
    EXPECT_EQ(created.accountId, "acct_1700000000000");
    ASSERT_EQ(created.children.size(), 1);
    const ChildProfile first = created.children[0];
    EXPECT_EQ(first.id, "child_1700000000000");
    EXPECT_EQ(first.wordPackId, "pep_g2");
    EXPECT_EQ(first.curriculumId, "pep");
    EXPECT_EQ(created.activeChildId, first.id);
    EXPECT_EQ(created.syncBaseUrl, BuildSettings::defaultServerBaseUrl());
    EXPECT_EQ(*FamilyAccountStore::load(), created);

    // Same millisecond: the new child still gets an id of its own.
    const FamilyAccount two = FamilyAccountStore::addChild(created, AgeBand::teen, "小红", 11);
    ASSERT_EQ(two.children.size(), 2);
    // The clock has not moved, so the new child's id is bumped by one to 1700000000001 to avoid a
    // collision.
    EXPECT_EQ(two.children[1].id, "child_1700000000001");
    // A newly added child becomes the active one.
    EXPECT_EQ(two.activeChildId, two.children[1].id);
    EXPECT_EQ(two.children[1].wordPackId, "pep_g11");

    const FamilyAccount edited = FamilyAccountStore::updateChild(
        two, two.children[0].copyWith(QStringLiteral("大明"), AgeBand::junior));
    EXPECT_EQ(edited.children[0].nickname, QStringLiteral("大明"));
    EXPECT_EQ(edited.children[1], two.children[1]);
    EXPECT_EQ(*FamilyAccountStore::load(), edited);

    FamilyAccount synced =
        edited.copyWith({}, {}, LocalDateTime::fromIsoString("2026-01-01T08:00:00.000001"));
    synced.syncBaseUrl = "http://other:1";
    // synced carries a new lastSyncedAt and syncBaseUrl; switchChild must keep both and change
    // only activeChildId.
    const FamilyAccount switched = FamilyAccountStore::switchChild(synced, first.id);
    EXPECT_EQ(switched.activeChildId, first.id);
    EXPECT_EQ(switched.accountId, created.accountId);
    EXPECT_EQ(switched.syncBaseUrl, "http://other:1");
    EXPECT_EQ(switched.lastSyncedAt, synced.lastSyncedAt);
    const FamilyAccount reloaded = *FamilyAccountStore::load();
    EXPECT_EQ(reloaded.lastSyncedAt->toIsoString(), "2026-01-01T08:00:00.000001");

    // An id no child has is saved as given; the first child then counts as active.
    const FamilyAccount unknown = FamilyAccountStore::switchChild(reloaded, "child_404");
    EXPECT_EQ(unknown.activeChildId, "child_404");
    EXPECT_EQ(FamilyAccountStore::load()->activeChild()->id, first.id);
}

TEST_F(FamilyStoreTest, RefusedChangesSaveNothing)
{
    const FamilyAccount full = threeChildren();
    // File bytes are captured so each refused change can be shown to write nothing.
    const QByteArray before = readFile("family_account.json");
    try {
        FamilyAccountStore::addChild(full, AgeBand::junior, "四号", 4);
        ADD_FAILURE() << "a fourth child was accepted";
    } catch (const FamilyStateError& e) {
        // A fourth child throws FamilyStateError with this exact message.
        EXPECT_STREQ(e.what(), "最多 3 名儿童");
    }
    EXPECT_EQ(readFile("family_account.json"), before);

    FamilyAccount two = full;
    two.children.removeLast();
    // Grade 13 here and grade 0 below throw invalid_argument before anything is written; grades 1
    // to 11 are accepted elsewhere in these tests.
    EXPECT_THROW(FamilyAccountStore::addChild(two, AgeBand::junior, "x", 13), std::invalid_argument);
    EXPECT_EQ(readFile("family_account.json"), before);
    QFile::remove(dataFile("family_account.json"));
    EXPECT_THROW(FamilyAccountStore::createWithChild(AgeBand::junior, "x", 0), std::invalid_argument);
    EXPECT_FALSE(exists("family_account.json"));
}

TEST_F(FamilyStoreTest, SaveFailureReachesTheCaller)
{
    // An app-data directory below a plain file cannot be created, so the write fails.
    writeFile("blocker", "x");
    // Pointing the app paths below a plain file makes directory creation fail, and the write error
    // must come back as runtime_error.
    AppPaths::setOverride(dataFile("blocker/data"));
    EXPECT_THROW(FamilyAccountStore::createWithChild(AgeBand::junior, "x", 4), std::runtime_error);
    // The override is restored so the remaining steps and TearDown use the temp directory again.
    AppPaths::setOverride(dataDir());

    // A directory in place of the file cannot be kept aside, so it is not replaced either.
    ASSERT_TRUE(QDir(dataDir()).mkdir("family_account.json"));
    EXPECT_THROW(FamilyAccountStore::createWithChild(AgeBand::junior, "x", 4), std::runtime_error);
}

TEST_F(FamilyStoreTest, LegacyProfileBecomesAnAccountAndCopiesTheOldDatabase)
{
    // On first load, a non-guest profile becomes an account with one junior grade-4 child that
    // keeps the old nickname.
    writeFile("user_profile.json", R"({"nickname":"老用户","isGuest":false})");
    writeFile("keypip.db", "legacy progress");
    const auto account = FamilyAccountStore::load();
    ASSERT_TRUE(account);
    ASSERT_EQ(account->children.size(), 1);
    const ChildProfile child = account->children[0];
    EXPECT_EQ(child.nickname, QStringLiteral("老用户"));
    EXPECT_EQ(child.ageBand, AgeBand::junior);
    EXPECT_EQ(child.schoolGrade, 4);
    EXPECT_EQ(child.wordPackId, "pep_g4");
    EXPECT_EQ(child.curriculumId, "pep");
    EXPECT_EQ(account->activeChildId, child.id);
    // The conversion is saved, so a second load reads the same account from the new file.
    EXPECT_EQ(*FamilyAccountStore::load(), *account); // saved
    // The old database is copied into the child's file; the original profile and database stay
    // where they were.
    EXPECT_EQ(readFile("keypip_" + child.id + ".db"), QByteArray("legacy progress"));
    EXPECT_TRUE(exists("user_profile.json"));
    EXPECT_TRUE(exists("keypip.db"));
}

TEST_F(FamilyStoreTest, GuestOrBrokenLegacyProfileGivesNoAccount)
{
    // A guest profile, an ill-typed isGuest and broken JSON all give no account and write no
    // account file.
    for (const char* text : {R"({"nickname":"x","isGuest":true})", R"({"isGuest":"no"})", "{oops"}) {
        writeFile("user_profile.json", text);
        EXPECT_FALSE(FamilyAccountStore::load()) << text;
        EXPECT_FALSE(exists("family_account.json"));
    }
    // loadOrGuest still reads the old profile directly, and toJson followed by fromJson gives back
    // the same profile.
    writeFile("user_profile.json", R"({"nickname":"小青","ageBand":"teen","upgradedFromGuest":true})");
    EXPECT_EQ(UserProfileStore::loadOrGuest(),
              (UserProfile{QStringLiteral("小青"), AgeBand::teen, false, true}));
    EXPECT_EQ(UserProfile::fromJson(UserProfileStore::loadOrGuest().toJson()),
              UserProfileStore::loadOrGuest());
}

TEST_F(FamilyStoreTest, LegacyDatabaseNeverOverwritesAChildFile)
{
    writeFile("user_profile.json", R"({"nickname":"老用户"})");
    writeFile("keypip.db", "legacy");
    // A database already exists under the id the clock will produce; the conversion must leave its
    // contents alone.
    writeFile("keypip_child_1700000000000.db", "already there");
    ASSERT_TRUE(FamilyAccountStore::load());
    EXPECT_EQ(readFile("keypip_child_1700000000000.db"), QByteArray("already there"));
}

TEST_F(FamilyStoreTest, GuestDatabaseMigration)
{
    struct Case {
        const char* name;
        const char* guest; // nullptr: absent
        const char* legacy;
        const char* target;
        const char* expected;
    };
    // The guest database is preferred over the old one, the old one is used when there is no
    // guest, an existing child file wins over both, and nothing is created when neither source
    // exists.
    const Case cases[] = {
        {"guest copied", "guest", "legacy", nullptr, "guest"},
        {"legacy when no guest", nullptr, "legacy", nullptr, "legacy"},
        {"existing child file kept", "guest", "legacy", "mine", "mine"},
        {"nothing to copy", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The data directory is emptied so files from one case do not affect the next.
        for (const QString& f : files())
            QFile::remove(dataFile(f));
        if (c.guest)
            writeFile("keypip_guest.db", c.guest);
        if (c.legacy)
            writeFile("keypip.db", c.legacy);
        if (c.target)
            writeFile("keypip_child_7.db", c.target);
        FamilyAccountStore::migrateGuestDbToChild("child_7");
        EXPECT_EQ(exists("keypip_child_7.db"), c.expected != nullptr) << c.name;
        if (c.expected) {
            EXPECT_EQ(readFile("keypip_child_7.db"), QByteArray(c.expected)) << c.name;
        }
        if (c.guest) {
            // The guest source stays in place after the copy.
            EXPECT_EQ(readFile("keypip_guest.db"), QByteArray(c.guest)) << c.name; // copied, not moved
        }
    }
}

TEST_F(FamilyStoreTest, MigrationCopiesJournalFilesAndLeavesNoHalfCopy)
{
    writeFile("keypip_guest.db", "main");
    writeFile("keypip_guest.db-wal", "committed pages");
    FamilyAccountStore::migrateGuestDbToChild("child_1");
    EXPECT_EQ(readFile("keypip_child_1.db"), QByteArray("main"));
    // The write-ahead log beside the guest database is copied under the child's name with the same
    // suffix.
    EXPECT_EQ(readFile("keypip_child_1.db-wal"), QByteArray("committed pages"));

    // A journal copy that cannot be made stops the migration before the main file.
    writeFile("keypip_child_2.db-wal", "stale");
    LogCapture log;
    // An existing child journal blocks that copy, so the main database is not copied and the stale
    // journal and guest file are left unchanged.
    FamilyAccountStore::migrateGuestDbToChild("child_2");
    EXPECT_TRUE(log.contains("migrateGuestDbToChild: "));
    EXPECT_FALSE(exists("keypip_child_2.db"));
    EXPECT_EQ(readFile("keypip_child_2.db-wal"), QByteArray("stale"));
    EXPECT_EQ(readFile("keypip_guest.db"), QByteArray("main"));
}

TEST_F(FamilyStoreTest, ClearRemovesAccountAndProfileOnly)
{
    FamilyAccountStore::createWithChild(AgeBand::junior, "x", 4);
    writeFile("user_profile.json", R"({"nickname":"x"})");
    writeFile("keypip_child_1700000000000.db", "progress");
    FamilyAccountStore::clear();
    // clear removes the account and the old profile but keeps child progress databases; a second
    // call with nothing to remove must not fail.
    EXPECT_EQ(files(), QStringList{"keypip_child_1700000000000.db"});
    EXPECT_FALSE(FamilyAccountStore::load());
    FamilyAccountStore::clear(); // nothing left: no failure
}
