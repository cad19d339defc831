#pragma once

#include "domain/clock.h"
#include "domain/typing/typing_session_config.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

namespace keypip {

// A chapter document that cannot be used: missing, not JSON, or a value of the wrong type.
class ChapterFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DrillScreen {
    QString key;
    QString screenId;
    QStringList allowedKeys;
    QString text;
    std::optional<QString> hint;
    QStringList textPool;
    bool showNextKeyHint = true;
    std::optional<int> timeLimitSec;

    // Throws ChapterFormatError for a wrongly typed value.
    static DrillScreen fromJson(const QString& key, const nlohmann::ordered_json& json);

    // A pool entry picked by the clock (so a repeat may differ), else text.
    QString resolveText(const Clock& clock = Clock::instance()) const;
    TypingSessionConfig toSessionConfig(const Clock& clock = Clock::instance()) const;

    bool operator==(const DrillScreen& o) const
    {
        return key == o.key && screenId == o.screenId && text == o.text;
    }
};

struct ChapterDrill {
    QString chapterId;
    QString title;
    double passAccuracy = 0.9;
    double passAccuracyYoung = 0.85;
    QList<std::pair<QString, DrillScreen>> screens; // document order
    QStringList learningGoals;
    std::optional<QString> completionBadge;
    std::optional<QString> graduateBadge;

    // Throws ChapterFormatError when a required key is missing or a value has the wrong type.
    static ChapterDrill fromJson(const nlohmann::ordered_json& json);

    // Screens in play order: the fixed drill order first, unknown keys after them by name.
    QList<DrillScreen> orderedScreens() const;
};

// Position of a screen key in the play order, or -1 when it has none.
int drillScreenOrderIndex(const QString& key);

} // namespace keypip
