/*
 * Redirects Qt logging into a `LogCapture` for as long as the capture exists. Captures form a
 * stack through `g_current` and `m_outer`: the newest one receives messages, and destroying it
 * restores the previous handler and capture. Captures must therefore be destroyed in the reverse
 * order of their creation.
 */
#include "support/log_capture.h"

#include <cstring>

namespace keypip::test {

namespace {
LogCapture* g_current = nullptr;
}

LogCapture::LogCapture()
{
    m_outer = g_current;
    g_current = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_current = m_outer;
}

bool LogCapture::contains(const QString& fragment) const
{
    for (const QString& line : m_lines) {
        if (line.contains(fragment))
            return true;
    }
    return false;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
{
    // Only messages in the "keypip" category are kept, and nothing is passed on to the previous
    // handler.
    if (g_current && ctx.category && std::strcmp(ctx.category, "keypip") == 0)
        g_current->m_lines.append(msg);
}

} // namespace keypip::test
