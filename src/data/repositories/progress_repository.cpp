/*
 * Sends each progress operation either to the in-memory store or to SQL over the child's database,
 * chosen once at construction by which of the two pointers is set. open() bootstraps and opens the
 * database and drops to memory on any exception. Reads turn NULL columns into empty optionals and
 * writes turn them back into NULL, so optional bests survive a round trip. The statistics methods
 * are built on sessionsSince, so they work over either store; the cloud export and import only act
 * on SQLite.
 */
#include "data/repositories/progress_repository.h"

#include "core/debug_log.h"
#include "data/local/app_database.h"
#include "data/local/database_bootstrap.h"
#include "data/local/in_memory_progress_store.h"
#include "data/local/storage_error.h"
#include "domain/clock.h"
#include "domain/stats/session_stats.h"

#include <QSqlRecord>

namespace keypip {

namespace {

// A NULL column gives nullopt rather than 0, so "no best yet" stays apart from a best of 0.
std::optional<double> optionalDouble(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

std::optional<int> optionalInt(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

// Inverse of optionalDouble/optionalInt: an empty optional is bound as SQL NULL.
QVariant orNull(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant orNull(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// Every column of the current row, addressed by its name.
QList<SessionRow> sessionRows(QSqlQuery& q)
{
    QList<SessionRow> rows;
    // Column names are read once, before the loop; with SELECT * each row then holds every table
    // column under its own name.
    const QSqlRecord record = q.record();
    const int columns = record.count();
    QStringList names;
    for (int i = 0; i < columns; ++i)
        names.append(record.fieldName(i));
    // Consumes the query; a second call on the same query returns an empty list.
    while (q.next()) {
        SessionRow row;
        for (int i = 0; i < columns; ++i)
            row.insert(names.at(i), q.value(i));
        rows.append(row);
    }
    return rows;
}

// Reads column 0 of the first row, so the "AS c" alias in callers does not matter; no row at all
// gives 0.
int countOf(const AppDatabase& db, const QString& sql)
{
    QSqlQuery q = db.run(sql);
    return q.next() ? q.value(0).toInt() : 0; // NULL counts as 0
}

} // namespace

// Exactly one of m_database and m_memory is set by either constructor, and every method branches
// on m_memory first.
ProgressRepository::ProgressRepository(std::shared_ptr<AppDatabase> database)
    : m_database(std::move(database))
{
}

ProgressRepository::ProgressRepository(std::unique_ptr<InMemoryProgressStore> memory)
    : m_memory(std::move(memory))
{
}

ProgressRepository::~ProgressRepository() = default;

std::shared_ptr<ProgressRepository> ProgressRepository::open(const QString& childId)
{
    // The bootstrap runs before the child's file is opened; a failure in either one, of any
    // std::exception type, takes the catch below.
    try {
        DatabaseBootstrap::ensureInitialized();
        return std::shared_ptr<ProgressRepository>(
            new ProgressRepository(AppDatabase::openForChild(childId)));
    } catch (const std::exception& e) {
        // The file (if any) is left exactly as it was, for the user to recover.
        debugLog(QStringLiteral("ProgressRepository: SQLite unavailable, using in-memory store.\n%1")
                     .arg(QString::fromUtf8(e.what())));
        // The fallback store starts empty: nothing from the file is read into it.
        return inMemory();
    }
}

std::shared_ptr<ProgressRepository> ProgressRepository::inMemory()
{
    return std::shared_ptr<ProgressRepository>(
        new ProgressRepository(std::make_unique<InMemoryProgressStore>()));
}

ChapterStatus ProgressRepository::parseStatus(const QString& text)
{
    return fromId<ChapterStatus>(text).value_or(ChapterStatus::locked);
}

std::optional<ChapterProgress> ProgressRepository::getChapter(const QString& chapterId) const
{
    if (m_memory)
        return m_memory->chapter(chapterId);
    // LIMIT 1 keeps this at a single row per chapter id.
    QSqlQuery q = m_database->run(
        QStringLiteral(
            "SELECT status, best_accuracy, best_cpm FROM chapter_progress WHERE chapter_id = ? LIMIT 1"),
        {chapterId});
    if (!q.next())
        return std::nullopt;
    return ChapterProgress{chapterId, parseStatus(q.value(0).toString()), optionalDouble(q.value(1)),
                           optionalInt(q.value(2))};
}

QList<ChapterProgress> ProgressRepository::getChapters() const
{
    if (m_memory)
        return m_memory->getChapters();
    QList<ChapterProgress> list;
    // Only the ids from academyChapterIds are listed, in that order; a listed chapter without a
    // row reads as locked with no bests, and rows with other ids are never returned.
    for (const QString& id : academyChapterIds())
        list.append(getChapter(id).value_or(ChapterProgress{id, ChapterStatus::locked, {}, {}}));
    return list;
}

void ProgressRepository::updateChapterMetrics(const QString& chapterId, int cpm, double accuracy)
{
    if (m_memory)
        return m_memory->updateChapterMetrics(chapterId, cpm, accuracy);
    // The stored bests are read first so the better one can be kept; that is a separate statement
    // from the UPDATE below.
    const std::optional<ChapterProgress> current = getChapter(chapterId);
    const qint64 now = Clock::instance().nowMs();
    // With no row, nullopt goes in as the stored value, but the UPDATE then matches nothing, so
    // the row stays missing.
    const double bestAccuracy = keptBestAccuracy(current ? current->bestAccuracy : std::nullopt, accuracy);
    const int bestCpm = keptBestCpm(current ? current->bestCpm : std::nullopt, cpm);
    m_database->run(QStringLiteral("UPDATE chapter_progress SET status = ?, best_accuracy = ?, best_cpm = ?, "
                                   "updated_at = ? WHERE chapter_id = ?"),
                    {id(ChapterStatus::inProgress), bestAccuracy, bestCpm, now, chapterId});
}

void ProgressRepository::completeChapter(const QString& chapterId, int cpm, double accuracy)
{
    if (m_memory)
        return m_memory->completeChapter(chapterId, cpm, accuracy);
    const qint64 now = Clock::instance().nowMs();
    // The run's values overwrite the bests even when they are lower than those stored.
    m_database->run(QStringLiteral("UPDATE chapter_progress SET status = ?, best_accuracy = ?, best_cpm = ?, "
                                   "updated_at = ? WHERE chapter_id = ?"),
                    {id(ChapterStatus::completed), accuracy, cpm, now, chapterId});
    const std::optional<QString> next = nextChapterId(chapterId);
    if (!next)
        return;
    const std::optional<ChapterProgress> nextChapter = getChapter(*next);
    // Only a locked next chapter becomes available; one already available, in progress or
    // completed keeps its status, and a missing row is left missing.
    if (nextChapter && nextChapter->status == ChapterStatus::locked) {
        m_database->run(
            QStringLiteral("UPDATE chapter_progress SET status = ?, updated_at = ? WHERE chapter_id = ?"),
            {id(ChapterStatus::available), now, *next});
    }
}

bool ProgressRepository::isChapterCompleted() const
{
    // Looks only at "ch1", whatever other chapters hold.
    const std::optional<ChapterProgress> ch1 = getChapter(QStringLiteral("ch1"));
    return ch1 && ch1->status == ChapterStatus::completed;
}

void ProgressRepository::saveStageResult(const QString& unitId, int stageIndex, int stars, int bestScore,
                                         double bestAccuracy)
{
    if (m_memory)
        return m_memory->saveStageResult(unitId, stageIndex, stars);
    // INSERT OR REPLACE writes the whole row; the in-memory path above keeps only the stars and
    // drops bestScore and bestAccuracy.
    m_database->run(QStringLiteral("INSERT OR REPLACE INTO stage_progress "
                                   "(unit_id, stage_index, stars, best_score, best_accuracy, completed_at) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {unitId, stageIndex, stars, bestScore, bestAccuracy, Clock::instance().nowMs()});
}

QMap<int, int> ProgressRepository::getStageStars(const QString& unitId) const
{
    if (m_memory)
        return m_memory->getStageStars(unitId);
    QSqlQuery q = m_database->run(
        QStringLiteral("SELECT stage_index, stars FROM stage_progress WHERE unit_id = ?"), {unitId});
    QMap<int, int> stars;
    // Keyed by stage_index; should two rows share an index, the later row read wins.
    while (q.next())
        stars.insert(q.value(0).toInt(), q.value(1).toInt());
    return stars;
}

void ProgressRepository::logSession(const QString& module, const std::optional<QString>& refId,
                                    qint64 durationMs, int cpm, double accuracy)
{
    if (m_memory)
        return m_memory->logSession(module, refId, durationMs, cpm, accuracy);
    const qint64 now = Clock::instance().nowMs();
    m_database->run(
        QStringLiteral("INSERT INTO learning_sessions "
                       "(module, ref_id, started_at, duration_ms, cpm, accuracy) VALUES (?, ?, ?, ?, ?, ?)"),
        {module, refId ? QVariant(*refId) : QVariant(), now - durationMs, durationMs, cpm, accuracy});
}

QList<SessionRow> ProgressRepository::sessionsSince(qint64 sinceMs) const
{
    if (m_memory)
        return m_memory->sessionsSince(sinceMs);
    QSqlQuery q = m_database->run(
        QStringLiteral("SELECT * FROM learning_sessions WHERE started_at >= ? ORDER BY started_at ASC"),
        {sinceMs});
    return sessionRows(q);
}

QList<DailyStat> ProgressRepository::dailyStats() const
{
    // The date comes from the Clock, so a test clock also moves the week window.
    const QDate today = Clock::instance().nowLocal().date();
    return buildDailyStats(sessionsSince(weekStart(today).toMSecsSinceEpoch()), today);
}

TodaySummary ProgressRepository::todaySummary() const
{
    const QDate today = Clock::instance().nowLocal().date();
    // Midnight of the local date, so sessions before it, even from a few minutes ago, are left
    // out.
    return buildTodaySummary(sessionsSince(localDayStart(today).toMSecsSinceEpoch()));
}

QList<SessionRow> ProgressRepository::recentSessions() const
{
    if (m_memory)
        return m_memory->recentSessions();
    // The same rows as "ORDER BY started_at DESC LIMIT 20" over the whole
    // table, without pushing every row through the sort: the 20 last-logged
    // rows (a cheap walk back by id) bound the 20th-latest start from below,
    // so only rows at or above that bound can be among the 20 latest.
    QSqlQuery q = m_database->run(QStringLiteral(
        "SELECT * FROM learning_sessions WHERE started_at >= "
        "(SELECT MIN(started_at) FROM (SELECT started_at FROM learning_sessions ORDER BY id DESC LIMIT 20)) "
        "ORDER BY started_at DESC LIMIT 20"));
    return sessionRows(q);
}

ProgressSnapshot ProgressRepository::progressSnapshot() const
{
    if (m_memory)
        return m_memory->buildSnapshot();
    ProgressSnapshot s = ProgressSnapshot::fromChapters(getChapters());
    // Counted in SQL rather than by loading rows; the chapter part comes from getChapters, so it
    // shares the locked-by-default rule.
    s.sessionCount = countOf(*m_database, QStringLiteral("SELECT COUNT(*) AS c FROM learning_sessions"));
    s.stageCount = countOf(*m_database, QStringLiteral("SELECT COUNT(*) AS c FROM stage_progress"));
    // Set here only; the memory store's buildSnapshot fills its own snapshot.
    s.persistent = true;
    return s;
}

CloudProgressSnapshot ProgressRepository::exportCloudSnapshot(const QString& childId) const
{
    CloudProgressSnapshot snapshot;
    snapshot.childId = childId;
    // The memory store has no cloud export: the snapshot carries only childId, with empty lists
    // and the default client time.
    if (m_memory)
        return snapshot;
    QSqlQuery chapters = m_database->run(QStringLiteral(
        "SELECT chapter_id, status, best_accuracy, best_cpm, updated_at FROM chapter_progress"));
    while (chapters.next()) {
        // Status goes out as its stored text, unparsed, so import writes back exactly what export
        // read.
        snapshot.chapters.append(CloudChapterProgress{
            chapters.value(0).toString(), chapters.value(1).toString(), optionalDouble(chapters.value(2)),
            optionalInt(chapters.value(3)), chapters.value(4).toLongLong()});
    }
    QSqlQuery stages = m_database->run(QStringLiteral(
        "SELECT unit_id, stage_index, stars, best_score, best_accuracy, completed_at FROM stage_progress"));
    while (stages.next()) {
        // toInt()/toLongLong() of NULL give the 0 that stands for unknown.
        snapshot.stages.append(CloudStageProgress{
            stages.value(0).toString(), stages.value(1).toInt(), stages.value(2).toInt(),
            stages.value(3).toInt(), optionalDouble(stages.value(4)), stages.value(5).toLongLong()});
    }
    // Stamped after both tables are read, so it is no earlier than any updated_at the snapshot
    // carries from this clock.
    snapshot.clientUpdatedAt = Clock::instance().nowMs();
    return snapshot;
}

void ProgressRepository::importCloudSnapshot(const CloudProgressSnapshot& snapshot)
{
    if (m_memory)
        return;
    // Local times are gathered before any write, so every cloud row is compared with the state
    // from before the import.
    QMap<QString, qint64> localTimes;
    {
        QSqlQuery q = m_database->run(QStringLiteral("SELECT chapter_id, updated_at FROM chapter_progress"));
        while (q.next())
            localTimes.insert(q.value(0).toString(), q.value(1).toLongLong());
    }
    for (const CloudChapterProgress& c : snapshot.chapters) {
        // Local 500 and cloud 400 skip; cloud 500 or 600 replace. A chapter with no local row
        // counts as time 0, so a cloud row with a non-negative time is inserted.
        if (c.updatedAt < localTimes.value(c.chapterId, 0))
            continue; // the local row is newer; equal times go to the cloud
        m_database->run(
            QStringLiteral(
                "INSERT OR REPLACE INTO chapter_progress "
                "(chapter_id, status, best_accuracy, best_cpm, updated_at) VALUES (?, ?, ?, ?, ?)"),
            {c.chapterId, c.status, orNull(c.bestAccuracy), orNull(c.bestCpm), c.updatedAt});
    }
    // Stage rows carry no time comparison: each cloud stage overwrites the local one, better or
    // worse.
    for (const CloudStageProgress& s : snapshot.stages) {
        m_database->run(
            QStringLiteral("INSERT OR REPLACE INTO stage_progress "
                           "(unit_id, stage_index, stars, best_score, best_accuracy, completed_at) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {s.unitId, s.stageIndex, s.stars, s.bestScore, orNull(s.bestAccuracy), s.completedAt});
    }
}

} // namespace keypip
