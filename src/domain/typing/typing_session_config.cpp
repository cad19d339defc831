/*
 * Decides which typed keys a session accepts and splits its text into single characters. A typed
 * key and each allowed key are both passed through normalizeTypingInput before comparing, so the
 * comparison ignores letter case.
 */
#include "domain/typing/typing_session_config.h"

namespace keypip {

QString normalizeTypingInput(const QString& c)
{
    if (c == QLatin1String(" "))
        return c;
    return c.toLower();
}

QStringList TypingSessionConfig::characters() const
{
    QStringList out;
    out.reserve(text.size());
    // Each entry is one UTF-16 code unit, so a character outside the BMP becomes two entries.
    for (QChar ch : text) {
        if (ch != u'\r')
            out.append(QString(ch));
    }
    return out;
}

bool TypingSessionConfig::isKeyAllowed(const QString& key) const
{
    // An empty allowedKeys set means no filter at all.
    if (allowedKeys.isEmpty())
        return true;
    const QString typed = normalizeTypingInput(key);
    // Linear scan that normalises every member on each call; "A" in the set matches a typed "a".
    for (const QString& member : allowedKeys) {
        if (normalizeTypingInput(member) == typed)
            return true;
    }
    return false;
}

} // namespace keypip
