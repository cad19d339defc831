#pragma once

#include "domain/progress/chapter_progress.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace keypip {

// What a child has achieved so far, in one line for the registration page.
struct ProgressSnapshot {
    QStringList completedChapters;  // "ch1", "ch2", "ch3" order
    QStringList inProgressChapters; // same order
    int sessionCount = 0;
    int stageCount = 0;
    bool persistent = false; // built from the SQLite file (true) or the in-memory store

    // The chapter lists of `chapters` (completed and inProgress ids, in their
    // order); counts zero, not persistent.
    static ProgressSnapshot fromChapters(const QList<ChapterProgress>& chapters);

    bool hasAnyProgress() const;
    // e.g. "已完成 ch1 · 3 次练习记录 · 冒险通关 2 关"; a fixed hint when nothing applies.
    QString summaryLine() const;

    bool operator==(const ProgressSnapshot&) const = default;
};

} // namespace keypip
