#pragma once

// Application-wide providers that do not belong to the family account.
//
//   typingEngineProvider       a fresh TypingEngine for the typing page that
//                              watches it; dropped when no page watches it any more.
//   academyRepositoryProvider  the chapter documents of the academy.
//
// The active child's progress:
//
//   progressRepositoryProvider   ProgressRepository::open(active child id); watches
//                                activeChildIdProvider, so a child switch reopens it
//     <- chapterProgressListProvider, progressSnapshotProvider, dailyStatsProvider,
//        todaySummaryProvider, recentSessionsProvider, progressPersistenceProvider,
//        stageStarsProvider(unitId)
//
// Each value is read from the repository once and kept until invalidated; a
// storage failure becomes the provider's error. Pages that write progress
// invalidate the values they changed (invalidateSessionProviders after logging
// a session). The repository is opened synchronously, so its value is there at
// once; the readers await it anyway and stay correct if opening ever suspends.

#include "application/provider_container.h"
#include "data/repositories/academy_repository.h"
#include "data/repositories/progress_repository.h"
#include "domain/progress/chapter_progress.h"
#include "domain/progress/progress_snapshot.h"
#include "domain/stats/daily_stat.h"
#include "domain/stats/session_row.h"
#include "domain/stats/today_summary.h"
#include "domain/typing/typing_engine.h"

#include <QList>
#include <QMap>
#include <memory>

namespace keypip {

extern const Provider<std::shared_ptr<TypingEngine>> typingEngineProvider;
extern const Provider<std::shared_ptr<const AcademyRepository>> academyRepositoryProvider;

// The repository of the active child: its SQLite file, or a fresh in-memory
// store when the file cannot be opened. Invalidating it for the same child
// returns the database already open (a fresh, empty store in the fallback).
extern const FutureProvider<std::shared_ptr<ProgressRepository>> progressRepositoryProvider;
// Exactly ch1, ch2, ch3.
extern const FutureProvider<QList<ChapterProgress>> chapterProgressListProvider;
extern const FutureProvider<ProgressSnapshot> progressSnapshotProvider;
// Seven days, oldest first, the last one today.
extern const FutureProvider<QList<DailyStat>> dailyStatsProvider;
extern const FutureProvider<TodaySummary> todaySummaryProvider;
// At most 20 rows, newest first.
extern const FutureProvider<QList<SessionRow>> recentSessionsProvider;
// False while progress lives only in memory (the database could not be opened).
extern const FutureProvider<bool> progressPersistenceProvider;
// Per unit id: stage index -> stars of the stages finished at least once.
extern const FutureProviderFamily<QMap<int, int>, QString> stageStarsProvider;

// Invalidates, in order, progressRepositoryProvider, chapterProgressListProvider,
// progressSnapshotProvider, recentSessionsProvider, todaySummaryProvider,
// dailyStatsProvider, syncStatusProvider and mistakeWordsProvider: each one
// present in the program. Called by invalidateChildScopedProviders; the stage
// stars and the persistence flag follow because they watch the repository.
void invalidateProgressProviders(ProviderContainer& container);

// After a session was logged: today's summary, the daily statistics and the
// recent sessions load again.
void invalidateSessionProviders(ProviderContainer& container);

} // namespace keypip
