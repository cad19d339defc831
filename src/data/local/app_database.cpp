#include "data/local/app_database.h"

#include "core/app_paths.h"
#include "core/debug_log.h"
#include "data/local/database_bootstrap.h"
#include "data/local/storage_error.h"
#include "domain/clock.h"
#include "domain/user/child_profile.h"

#include <QDir>
#include <QSqlError>

namespace keypip {

namespace {

// The process-wide cache: the one open database and the child id it was
// requested for. Deliberately never destroyed: the database stays open until
// the process ends, and Qt's connection registry may be gone by then.
std::shared_ptr<AppDatabase>& cachedDatabase()
{
    static auto* db = new std::shared_ptr<AppDatabase>();
    return *db;
}

std::optional<QString>& cachedId()
{
    static std::optional<QString> id;
    return id;
}

QString nextConnectionName()
{
    static int counter = 0;
    return QStringLiteral("keypip_progress_%1").arg(++counter);
}

QSqlQuery runOn(const QSqlDatabase& db, const QString& sql, const QVariantList& args, const char* operation)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw StorageError(
            QStringLiteral("AppDatabase.%1: %2").arg(QLatin1String(operation), q.lastError().text()));
    for (const QVariant& a : args)
        q.addBindValue(a);
    if (!q.exec())
        throw StorageError(
            QStringLiteral("AppDatabase.%1: %2").arg(QLatin1String(operation), q.lastError().text()));
    return q;
}

void dropConnection(QSqlDatabase& db)
{
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase(); // the last reference must go before the connection is removed
    QSqlDatabase::removeDatabase(name);
}

} // namespace

AppDatabase::AppDatabase(QSqlDatabase db, QString path) : m_db(std::move(db)), m_path(std::move(path)) {}

AppDatabase::~AppDatabase()
{
    close();
}

bool AppDatabase::isSafeChildId(const QString& childId)
{
    return isUsableChildId(childId);
}

std::optional<QString> AppDatabase::cachedChildId()
{
    return cachedId();
}

std::shared_ptr<AppDatabase> AppDatabase::openForChild(const QString& childId)
{
    std::shared_ptr<AppDatabase>& cache = cachedDatabase();
    if (cache && cachedId() == childId)
        return cache;
    // Another child's database is open: one database in the process.
    closeForSwitch();
    DatabaseBootstrap::ensureInitialized();
    if (!isSafeChildId(childId)) {
        const QString error =
            QStringLiteral("AppDatabase.openForChild: refused child id \"%1\"").arg(childId);
        debugLog(error);
        throw StorageError(error);
    }
    const QString dir = AppPaths::appDataDir();
    if (dir.isEmpty())
        throw StorageError(QStringLiteral("AppDatabase.openForChild: no application-support directory"));
    const QString path = QDir(dir).filePath(fileNameForChild(childId));
    cachedId() = childId;
    QSqlDatabase db = openDatabaseAt(path);
    cache.reset(new AppDatabase(std::move(db), path));
    return cache;
}

void AppDatabase::closeForSwitch()
{
    std::shared_ptr<AppDatabase>& cache = cachedDatabase();
    if (!cache)
        return;
    cache->close();
    cache.reset();
    cachedId().reset();
}

QSqlDatabase AppDatabase::openDatabaseAt(const QString& path)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw StorageError(QStringLiteral("AppDatabase.open: cannot create directory %1").arg(dir));

    QSqlDatabase db = QSqlDatabase::addDatabase(DatabaseBootstrap::driverName(), nextConnectionName());
    if (!db.isValid()) {
        dropConnection(db);
        throw StorageError(QStringLiteral("AppDatabase.open: SQLite driver %1 not available")
                               .arg(DatabaseBootstrap::driverName()));
    }
    db.setDatabaseName(path);
    if (!db.open()) {
        const QString error = db.lastError().text();
        dropConnection(db);
        throw StorageError(QStringLiteral("AppDatabase.open: %1: %2").arg(path, error));
    }
    try {
        // Taking the write lock reads the header: a damaged or foreign file
        // fails here. The schema and the version are one transaction, so a
        // failed creation leaves the file as it was.
        runOn(db, QStringLiteral("BEGIN IMMEDIATE"), {}, "open");
        QSqlQuery version = runOn(db, QStringLiteral("PRAGMA user_version"), {}, "open");
        const int userVersion = version.next() ? version.value(0).toInt() : 0;
        version.finish();
        if (userVersion == 0) {
            createSchema(db);
            runOn(db, QStringLiteral("PRAGMA user_version = 1"), {}, "open");
            runOn(db, QStringLiteral("COMMIT"), {}, "open");
        } else {
            // A write that is rolled back: SQLite opens a file it may not
            // write read-only without telling, and a directory it may not
            // write fails only at the first journal. Either would lose every
            // later session, so both must fail now, with the file untouched.
            runOn(db, QStringLiteral("PRAGMA user_version = %1").arg(userVersion), {}, "open");
            runOn(db, QStringLiteral("ROLLBACK"), {}, "open");
        }
        // The statistics read the whole session table, which never shrinks;
        // SQLite's default 2 MB page cache would read it from the file on
        // every scan beyond ~40,000 sessions. A connection setting, not stored.
        runOn(db, QStringLiteral("PRAGMA cache_size = -16384"), {}, "open");
    } catch (const StorageError&) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        dropConnection(db);
        throw;
    }
    return db;
}

void AppDatabase::createSchema(const QSqlDatabase& db)
{
    runOn(db,
          QStringLiteral("CREATE TABLE chapter_progress ("
                         "chapter_id TEXT PRIMARY KEY, "
                         "status TEXT NOT NULL, "
                         "best_accuracy REAL, "
                         "best_cpm INTEGER, "
                         "updated_at INTEGER NOT NULL)"),
          {}, "create");
    runOn(db,
          QStringLiteral("CREATE TABLE stage_progress ("
                         "unit_id TEXT NOT NULL, "
                         "stage_index INTEGER NOT NULL, "
                         "stars INTEGER NOT NULL DEFAULT 0, "
                         "best_score INTEGER NOT NULL DEFAULT 0, "
                         "best_accuracy REAL, "
                         "completed_at INTEGER, "
                         "PRIMARY KEY (unit_id, stage_index))"),
          {}, "create");
    runOn(db,
          QStringLiteral("CREATE TABLE learning_sessions ("
                         "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "module TEXT NOT NULL, "
                         "ref_id TEXT, "
                         "started_at INTEGER NOT NULL, "
                         "duration_ms INTEGER NOT NULL, "
                         "cpm INTEGER NOT NULL, "
                         "accuracy REAL NOT NULL, "
                         "meta TEXT)"),
          {}, "create");
    const qint64 now = Clock::instance().nowMs();
    const QString seed =
        QStringLiteral("INSERT INTO chapter_progress (chapter_id, status, updated_at) VALUES (?, ?, ?)");
    runOn(db, seed, {QStringLiteral("ch1"), QStringLiteral("available"), now}, "create");
    runOn(db, seed, {QStringLiteral("ch2"), QStringLiteral("locked"), now}, "create");
    runOn(db, seed, {QStringLiteral("ch3"), QStringLiteral("locked"), now}, "create");
}

QSqlDatabase AppDatabase::db() const
{
    if (!isOpen())
        throw StorageError(QStringLiteral("AppDatabase: database %1 is closed").arg(m_path));
    return m_db;
}

QSqlQuery AppDatabase::run(const QString& sql, const QVariantList& args) const
{
    return runOn(db(), sql, args, "run");
}

void AppDatabase::close()
{
    if (m_db.isValid())
        dropConnection(m_db);
}

} // namespace keypip
