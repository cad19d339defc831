#pragma once

#include "domain/academy/chapter_drill.h"

#include <QList>
#include <QString>
#include <optional>

namespace keypip {

// Pass mark in percent: the young band's mark for the youngest children, 90
// when no chapter is loaded.
double drillPassMarkPercent(const ChapterDrill* drill, bool youngBand);

// The chapter a pass unlocks ("ch2" after "ch1", "ch3" after "ch2").
std::optional<QString> nextChapterIdAfter(const QString& chapterId);

// What happened on one finished drill screen.
struct DrillSegmentOutcome {
    bool isAssessment = false;
    bool hasNext = false;
    double accuracy = 100.0; // unrounded percent
    int cpm = 0;
    double passMark = 90.0; // percent
    std::optional<QString> completionBadge = std::nullopt;
    std::optional<QString> nextChapterId = std::nullopt;
    bool graduates = false; // the chapter has a graduation badge

    bool isFinalAssessment() const { return isAssessment && !hasNext; }
    // Reaching the mark exactly passes; only an assessment can pass.
    bool passed() const { return isAssessment && accuracy >= passMark; }
};

struct DialogButtonSpec {
    QString label;
    QString result;
    bool emphasised = false;
};

struct DialogSpec {
    QString title;
    QString body;
    QList<DialogButtonSpec> buttons; // left to right
};

// The modal shown after each screen; returns "retry" or "ok".
DialogSpec drillResultDialog(const DrillSegmentOutcome& outcome);
// Shown after passing the chapter that carries the graduation badge; "adventure" or "back".
DialogSpec drillGraduationDialog(double accuracy, int cpm);

} // namespace keypip
