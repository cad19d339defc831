#pragma once

#include <QString>
#include <QtGlobal>

namespace keypip {

struct TypingMetrics {
    qint64 elapsedMs = 0;
    int correctCount = 0;
    int totalKeystrokes = 0;
    int wrongCount = 0;

    // Correct characters per minute, halves rounded away from zero; 0 before
    // the clock runs or when the clock went backwards.
    int cpm() const;
    // Percent 0..100, unrounded; 100 before any keystroke.
    double accuracy() const;
    // "mm:ss", minutes not capped ("100:00"); never negative.
    QString formattedElapsed() const;

    bool operator==(const TypingMetrics&) const = default;
};

// "mm:ss" of a time in milliseconds: whole seconds, minutes at least two
// digits and not capped ("100:00"); a negative time shows as "00:00".
QString formatMinutesSeconds(qint64 ms);

// How screens show a percentage: nearest integer, halves away from zero.
int roundPercent(double value);

} // namespace keypip
