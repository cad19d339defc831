#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace keypip {

// One exercise: the text to type and the keys the child may use.
struct TypingSessionConfig {
    QString text;
    // Empty accepts every key; otherwise only members (compared after input
    // normalisation) are accepted. " " and "\n" must be members to be typed.
    QSet<QString> allowedKeys;
    // Carried from a drill screen; nothing enforces it.
    std::optional<int> timeLimitSec;

    // The text as single UTF-16 code units, every "\r" removed.
    QStringList characters() const;
    bool isKeyAllowed(const QString& key) const;
};

// " " stays " "; anything else is lower-cased.
QString normalizeTypingInput(const QString& c);

} // namespace keypip
