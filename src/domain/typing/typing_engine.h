#pragma once

#include "domain/clock.h"
#include "domain/typing/key_press_result.h"
#include "domain/typing/prompt_char_state.h"
#include "domain/typing/typing_metrics.h"
#include "domain/typing/typing_session_config.h"

#include <QList>
#include <bitset>
#include <optional>

namespace keypip {

// Judges typed characters against one target text. No UI, no I/O; pages feed
// it characters and rebuild from its queries.
class TypingEngine {
public:
    explicit TypingEngine(Clock& clock = Clock::instance()) : m_clock(&clock) {}

    void startSession(const TypingSessionConfig& config);
    KeyPressResult handleChar(const QString& input);

    // The raw character at the cursor, none when idle or complete.
    std::optional<QString> nextExpectedChar() const;
    QList<PromptCharState> getPromptStates() const;
    TypingMetrics getMetrics() const;

    const std::optional<TypingSessionConfig>& config() const { return m_config; }
    int cursor() const { return m_cursor; }
    int length() const { return int(m_characters.size()); }
    bool isComplete() const { return m_isComplete; }
    bool lastKeyWrong() const { return m_lastKeyWrong; }
    std::optional<qint64> startedAtMs() const { return m_startedAtMs; }

private:
    void skipPassiveWhitespace();
    bool isAllowedNormalized(const QString& typed) const;

    Clock* m_clock;
    std::optional<TypingSessionConfig> m_config;
    QString m_characters; // UTF-16 code units of the text, "\r" removed
    QList<QString> m_displays; // shown form per character, built once per session
    QSet<QString> m_allowedNormalized;
    std::bitset<128> m_allowedAscii; // fast path for the usual one-letter filter keys
    bool m_allowedAsciiOnly = true;
    bool m_spaceAllowed = false;
    bool m_lineFeedAllowed = false;
    int m_cursor = 0;
    std::optional<qint64> m_startedAtMs;
    int m_correctCount = 0;
    int m_totalKeystrokes = 0;
    int m_wrongCount = 0;
    bool m_isComplete = false;
    bool m_lastKeyWrong = false;
};

} // namespace keypip
