#pragma once

#include "domain/progress/chapter_progress.h"
#include "domain/progress/progress_snapshot.h"
#include "domain/stats/session_row.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace keypip {

// A child's progress kept only in memory, used when the SQLite file cannot be
// opened. Differs from the database on purpose: only the newest 50 sessions,
// kept newest first; stage stars only; completeChapter creates an unknown
// chapter; an unlocked chapter loses its best values; no cloud export/import.
class InMemoryProgressStore {
public:
    static constexpr int maxSessions = 50;

    InMemoryProgressStore();

    QList<ChapterProgress> getChapters() const;
    std::optional<ChapterProgress> chapter(const QString& chapterId) const;
    void updateChapterMetrics(const QString& chapterId, int cpm, double accuracy);
    void completeChapter(const QString& chapterId, int cpm, double accuracy);
    void saveStageResult(const QString& unitId, int stageIndex, int stars);
    QMap<int, int> getStageStars(const QString& unitId) const;
    void logSession(const QString& module, const std::optional<QString>& refId, qint64 durationMs, int cpm,
                    double accuracy);
    // Newest first.
    QList<SessionRow> sessionsSince(qint64 sinceMs) const;
    QList<SessionRow> recentSessions() const;
    ProgressSnapshot buildSnapshot() const;

private:
    QMap<QString, ChapterProgress> m_chapters;
    QMap<QString, QMap<int, int>> m_stageStars;
    QList<SessionRow> m_sessions; // newest first, at most maxSessions
};

} // namespace keypip
