#pragma once

#include "domain/progress/chapter_progress.h"
#include "domain/progress/progress_snapshot.h"
#include "domain/stats/daily_stat.h"
#include "domain/stats/session_row.h"
#include "domain/stats/today_summary.h"
#include "domain/sync/cloud_progress_snapshot.h"

#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace keypip {

class AppDatabase;
class InMemoryProgressStore;

// The only door to a child's progress: chapters and their unlocking, stage
// results, the session log, the statistics aggregates, the registration
// summary and the cloud snapshot. Works over the child's SQLite file or, when
// that cannot be opened, over a fresh in-memory store (isPersistent() false).
//
// Errors: open() never throws. Every other operation on the SQLite file throws
// StorageError (data/local/storage_error.h) when a statement fails or the
// database was closed by a child switch; pages wrap the calls in their guards.
// The in-memory store does not fail. All calls are synchronous.
class ProgressRepository {
public:
    ~ProgressRepository();

    // The repository of `childId` ("guest" for the guest). Falls back to
    // memory, with a debug log line, when the database cannot be opened.
    static std::shared_ptr<ProgressRepository> open(const QString& childId);
    // A repository over a new, empty in-memory store.
    static std::shared_ptr<ProgressRepository> inMemory();

    bool isPersistent() const { return m_database != nullptr; }

    // Exactly "ch1", "ch2", "ch3"; a missing chapter reads as locked.
    QList<ChapterProgress> getChapters() const;
    std::optional<ChapterProgress> getChapter(const QString& chapterId) const;
    // Keeps the better of the stored and new best values and marks the
    // chapter inProgress (also a completed one). A missing row stays missing.
    void updateChapterMetrics(const QString& chapterId, int cpm, double accuracy);
    // Stores the values as given, marks the chapter completed and makes the
    // next chapter available when it is locked.
    void completeChapter(const QString& chapterId, int cpm, double accuracy);
    // Whether "ch1" is completed.
    bool isChapterCompleted() const;

    // Replaces the stage's row with this result, better or worse.
    void saveStageResult(const QString& unitId, int stageIndex, int stars, int bestScore,
                         double bestAccuracy);
    // Stage index -> stars; stages without a result are absent.
    QMap<int, int> getStageStars(const QString& unitId) const;

    // One finished exercise; started_at = now - durationMs.
    void logSession(const QString& module, const std::optional<QString>& refId, qint64 durationMs, int cpm,
                    double accuracy);
    // Rows with started_at >= sinceMs: oldest first from SQLite, newest first from memory.
    QList<SessionRow> sessionsSince(qint64 sinceMs) const;
    // Seven days, oldest first, the last one today (local calendar days).
    QList<DailyStat> dailyStats() const;
    // Sessions since today's local midnight.
    TodaySummary todaySummary() const;
    // At most 20 rows, newest first.
    QList<SessionRow> recentSessions() const;
    ProgressSnapshot progressSnapshot() const;

    // In memory: an empty snapshot with client time 0.
    CloudProgressSnapshot exportCloudSnapshot(const QString& childId) const;
    // Chapter rows replace local ones unless older (ties go to the cloud);
    // stage rows always replace. Ignored in memory.
    void importCloudSnapshot(const CloudProgressSnapshot& snapshot);

    // The ChapterStatus named `text`; locked for any other text.
    static ChapterStatus parseStatus(const QString& text);

private:
    explicit ProgressRepository(std::shared_ptr<AppDatabase> database);
    explicit ProgressRepository(std::unique_ptr<InMemoryProgressStore> memory);

    std::shared_ptr<AppDatabase> m_database;         // shared with the cache, which closes it on a switch
    std::unique_ptr<InMemoryProgressStore> m_memory; // owned
};

} // namespace keypip
