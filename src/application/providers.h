#pragma once

// Application-wide providers that do not belong to the family account.
//
//   typingEngineProvider       a fresh TypingEngine for the typing page that
//                              watches it; dropped when no page watches it any more.
//   academyRepositoryProvider  the chapter documents of the academy.
//
// The progress providers join here: progressRepositoryProvider (watching
// activeChildIdProvider) and, watching it, chapterProgressListProvider,
// progressSnapshotProvider, dailyStatsProvider, todaySummaryProvider,
// recentSessionsProvider, progressPersistenceProvider and the
// stageStarsProvider family (by unit id). invalidateProgressProviders lists
// the ones a child switch reloads, in the order they are invalidated.

#include "application/provider_container.h"
#include "data/repositories/academy_repository.h"
#include "domain/typing/typing_engine.h"

#include <memory>

namespace keypip {

extern const Provider<std::shared_ptr<TypingEngine>> typingEngineProvider;
extern const Provider<std::shared_ptr<const AcademyRepository>> academyRepositoryProvider;

// Invalidates, in order, progressRepositoryProvider, chapterProgressListProvider,
// progressSnapshotProvider, recentSessionsProvider, todaySummaryProvider,
// dailyStatsProvider, syncStatusProvider and mistakeWordsProvider: each one
// present in the program. Called by invalidateChildScopedProviders.
void invalidateProgressProviders(ProviderContainer& container);

} // namespace keypip
