/*
 * Keeps chapter progress, stage stars and sessions in memory, starting from the same state the
 * SQLite schema seeds: ch1 available, ch2 and ch3 locked. Sessions are held newest first and
 * capped at maxSessions, and buildSnapshot marks its result as not persistent.
 */
#include "data/local/in_memory_progress_store.h"

#include "domain/clock.h"

namespace keypip {

InMemoryProgressStore::InMemoryProgressStore()
{
    m_chapters.insert(QStringLiteral("ch1"),
                      ChapterProgress{QStringLiteral("ch1"), ChapterStatus::available, {}, {}});
    m_chapters.insert(QStringLiteral("ch2"),
                      ChapterProgress{QStringLiteral("ch2"), ChapterStatus::locked, {}, {}});
    m_chapters.insert(QStringLiteral("ch3"),
                      ChapterProgress{QStringLiteral("ch3"), ChapterStatus::locked, {}, {}});
}

QList<ChapterProgress> InMemoryProgressStore::getChapters() const
{
    QList<ChapterProgress> list;
    for (const QString& id : academyChapterIds())
        list.append(chapter(id).value_or(ChapterProgress{id, ChapterStatus::locked, {}, {}}));
    return list;
}

std::optional<ChapterProgress> InMemoryProgressStore::chapter(const QString& chapterId) const
{
    const auto it = m_chapters.constFind(chapterId);
    if (it == m_chapters.cend())
        return std::nullopt;
    return *it;
}

void InMemoryProgressStore::updateChapterMetrics(const QString& chapterId, int cpm, double accuracy)
{
    const auto it = m_chapters.find(chapterId);
    // Unknown chapters are ignored rather than added.
    if (it == m_chapters.end())
        return;
    *it = ChapterProgress{chapterId, ChapterStatus::inProgress, keptBestAccuracy(it->bestAccuracy, accuracy),
                          keptBestCpm(it->bestCpm, cpm)};
}

void InMemoryProgressStore::completeChapter(const QString& chapterId, int cpm, double accuracy)
{
    // insert replaces any earlier entry, so the stored accuracy and cpm are the values of this
    // run.
    m_chapters.insert(chapterId, ChapterProgress{chapterId, ChapterStatus::completed, accuracy, cpm});
    const std::optional<QString> next = nextChapterId(chapterId);
    if (!next)
        return;
    const auto it = m_chapters.find(*next);
    // Only a locked next chapter is unlocked; one already in progress or completed keeps its
    // state.
    if (it != m_chapters.end() && it->status == ChapterStatus::locked)
        *it = ChapterProgress{*next, ChapterStatus::available, {}, {}};
}

void InMemoryProgressStore::saveStageResult(const QString& unitId, int stageIndex, int stars)
{
    // Repeating a stage overwrites its earlier star count.
    m_stageStars[unitId].insert(stageIndex, stars);
}

QMap<int, int> InMemoryProgressStore::getStageStars(const QString& unitId) const
{
    return m_stageStars.value(unitId);
}

void InMemoryProgressStore::logSession(const QString& module, const std::optional<QString>& refId,
                                       qint64 durationMs, int cpm, double accuracy)
{
    SessionRow row;
    row.insert(QLatin1String(session_column::module), module);
    row.insert(QLatin1String(session_column::refId), refId ? QVariant(*refId) : QVariant());
    // The session is taken to end now: with the clock at 100000 and durationMs 30000, startedAt is
    // 70000.
    row.insert(QLatin1String(session_column::startedAt), Clock::instance().nowMs() - durationMs);
    row.insert(QLatin1String(session_column::durationMs), durationMs);
    row.insert(QLatin1String(session_column::cpm), cpm);
    row.insert(QLatin1String(session_column::accuracy), accuracy);
    // Prepending keeps the newest row first, so the resize drops the oldest rows.
    m_sessions.prepend(row);
    if (m_sessions.size() > maxSessions)
        m_sessions.resize(maxSessions);
}

QList<SessionRow> InMemoryProgressStore::sessionsSince(qint64 sinceMs) const
{
    QList<SessionRow> rows;
    for (const SessionRow& row : m_sessions) {
        // The bound is inclusive, and the rows stay newest first.
        if (row.value(QLatin1String(session_column::startedAt)).toLongLong() >= sinceMs)
            rows.append(row);
    }
    return rows;
}

QList<SessionRow> InMemoryProgressStore::recentSessions() const
{
    // Returns the 20 newest rows, or all of them when fewer are held.
    return m_sessions.mid(0, 20);
}

ProgressSnapshot InMemoryProgressStore::buildSnapshot() const
{
    ProgressSnapshot s = ProgressSnapshot::fromChapters(getChapters());
    s.sessionCount = int(m_sessions.size());
    // stageCount counts stage entries across all units, not stars.
    for (const QMap<int, int>& stages : m_stageStars)
        s.stageCount += int(stages.size());
    s.persistent = false;
    return s;
}

} // namespace keypip
