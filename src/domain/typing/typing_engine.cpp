/*
 * Runs one typing exercise. startSession copies the text without carriage returns, precomputes
 * display strings and a normalised key filter, and places the cursor. Each handleChar call
 * normalises the key, drops it if it is filtered out, and advances the cursor only on a match,
 * stepping over spaces and line feeds the filter excludes. getPromptStates and getMetrics read the
 * resulting cursor, the counters and the clock-based start time.
 */
#include "domain/typing/typing_engine.h"

#include <array>

namespace keypip {

namespace {

// Shared one-character strings for ASCII, so judging a key allocates nothing.
const QString& asciiString(char16_t c)
{
    static const std::array<QString, 128> table = [] {
        std::array<QString, 128> t;
        for (int i = 0; i < 128; ++i)
            t[i] = QString(QChar(i));
        return t;
    }();
    // Callers pass only code units below 128, so the index stays inside the table.
    return table[c];
}

QString normalizeExpected(QChar c)
{
    if (c == u'\n' || c == u' ')
        return asciiString(c.unicode());
    const QChar lower = c.toLower();
    if (lower.unicode() < 128)
        return asciiString(lower.unicode());
    return QString(c).toLower();
}

QString normalizeInput(const QString& input)
{
    if (input.size() == 1) {
        const QChar lower = input.at(0).toLower();
        if (lower.unicode() < 128)
            return asciiString(lower.unicode());
    }
    // Multi-character input and non-ASCII keys go through the same normaliser the filter uses, so
    // typed keys and allowed keys compare alike.
    return normalizeTypingInput(input);
}

} // namespace

void TypingEngine::startSession(const TypingSessionConfig& config)
{
    m_config = config;
    m_characters.clear();
    m_characters.reserve(config.text.size());
    for (QChar ch : config.text) {
        if (ch != u'\r')
            m_characters.append(ch);
    }
    // Shared strings make the per-keystroke prompt rebuild allocation-free.
    m_displays.clear();
    m_displays.reserve(m_characters.size());
    static const QString lineFeedMark = QStringLiteral("↵");
    for (QChar ch : m_characters)
        m_displays.append(ch == u'\n' ? lineFeedMark : QString(ch));
    // Normalise the filter once so judging a key is a single set lookup.
    m_allowedNormalized.clear();
    m_allowedAscii.reset();
    m_allowedAsciiOnly = true;
    for (const QString& key : config.allowedKeys) {
        const QString normalized = normalizeTypingInput(key);
        m_allowedNormalized.insert(normalized);
        // Any non-ASCII or multi-character key clears m_allowedAsciiOnly, which forces a set
        // lookup when the ASCII bitset misses.
        if (normalized.size() == 1 && normalized.at(0).unicode() < 128)
            m_allowedAscii.set(normalized.at(0).unicode());
        else
            m_allowedAsciiOnly = false;
    }
    // These flags decide which whitespace must be typed and which is stepped over.
    m_spaceAllowed = isAllowedNormalized(QStringLiteral(" "));
    m_lineFeedAllowed = isAllowedNormalized(QStringLiteral("\n"));

    m_cursor = 0;
    m_startedAtMs.reset();
    m_correctCount = 0;
    m_totalKeystrokes = 0;
    m_wrongCount = 0;
    m_isComplete = false;
    m_lastKeyWrong = false;
    // A text that is empty, or holds only skipped whitespace, is complete before any key is
    // pressed.
    skipPassiveWhitespace();
}

bool TypingEngine::isAllowedNormalized(const QString& typed) const
{
    // An empty filter accepts every key.
    if (m_allowedNormalized.isEmpty())
        return true;
    if (typed.size() == 1 && typed.at(0).unicode() < 128) {
        if (m_allowedAscii.test(typed.at(0).unicode()))
            return true;
        // With an all-ASCII filter a bitset miss is final; otherwise the set may still match.
        if (m_allowedAsciiOnly)
            return false;
    }
    return m_allowedNormalized.contains(typed);
}

KeyPressResult TypingEngine::handleChar(const QString& input)
{
    if (!m_config || m_isComplete)
        return {};
    m_lastKeyWrong = false;

    const QString typed = normalizeInput(input);
    if (typed.isEmpty())
        return {};
    // A filtered key neither starts the timer nor counts as a keystroke.
    if (!isAllowedNormalized(typed))
        return {KeyPressResultType::ignored, std::nullopt, typed};

    if (!m_startedAtMs)
        m_startedAtMs = m_clock->nowMs();
    ++m_totalKeystrokes;

    // The cursor is in range here, because completion is set whenever it reaches the end, and a
    // completed session returns early above.
    const QString expected = normalizeExpected(m_characters.at(m_cursor));
    if (expected == typed) {
        ++m_correctCount;
        ++m_cursor;
        skipPassiveWhitespace();
        if (m_cursor < m_characters.size())
            return {KeyPressResultType::correct, expected, typed};
        m_isComplete = true;
        return {KeyPressResultType::completed, expected, typed};
    }
    ++m_wrongCount;
    // The flag marks the current character wrong in the prompt until the next key past the guard,
    // even an ignored one, clears it at the top.
    m_lastKeyWrong = true;
    return {KeyPressResultType::wrong, expected, typed};
}

void TypingEngine::skipPassiveWhitespace()
{
    while (m_cursor < m_characters.size()) {
        const QChar c = m_characters.at(m_cursor);
        const bool passive = (c == u' ' && !m_spaceAllowed) || (c == u'\n' && !m_lineFeedAllowed);
        if (!passive)
            break;
        ++m_cursor;
    }
    if (m_cursor >= m_characters.size())
        m_isComplete = true;
}

std::optional<QString> TypingEngine::nextExpectedChar() const
{
    if (!m_config || m_isComplete || m_cursor >= m_characters.size())
        return std::nullopt;
    return QString(m_characters.at(m_cursor));
}

QList<PromptCharState> TypingEngine::getPromptStates() const
{
    QList<PromptCharState> states;
    states.reserve(m_characters.size());
    for (int i = 0; i < m_characters.size(); ++i) {
        PromptCharStatus status;
        // After a wrong key with the cursor at 2, characters 0 and 1 show correct, 2 shows wrong
        // and the rest pending; once complete, no character shows current.
        if (i < m_cursor)
            status = PromptCharStatus::correct;
        else if (i == m_cursor && !m_isComplete)
            status = m_lastKeyWrong ? PromptCharStatus::wrong : PromptCharStatus::current;
        else
            status = PromptCharStatus::pending;
        states.append({m_displays.at(i), status});
    }
    return states;
}

TypingMetrics TypingEngine::getMetrics() const
{
    TypingMetrics m;
    // Elapsed time keeps running after completion, because it is measured against the clock at
    // each call.
    m.elapsedMs = m_startedAtMs ? m_clock->nowMs() - *m_startedAtMs : 0;
    m.correctCount = m_correctCount;
    m.totalKeystrokes = m_totalKeystrokes;
    m.wrongCount = m_wrongCount;
    return m;
}

} // namespace keypip
