#pragma once

#include "domain/typing/typing_session_config.h"

#include <QList>
#include <QString>

namespace keypip {

// One free-practice exercise: a fixed text with the keys it may use, no time limit.
struct PracticePreset {
    QString id; // stored as the session's reference id
    QString title;
    QString subtitle;
    TypingSessionConfig config;

    bool operator==(const PracticePreset& other) const
    {
        return id == other.id && title == other.title && subtitle == other.subtitle &&
               config.text == other.config.text && config.allowedKeys == other.config.allowedKeys &&
               config.timeLimitSec == other.config.timeLimitSec;
    }
};

// The six presets in menu order (index 0 to 5), titles translated at the call.
QList<PracticePreset> practicePresets();

} // namespace keypip
