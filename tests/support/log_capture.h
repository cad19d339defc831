/*
 * Declares a scoped object whose constructor sends Qt messages into its own line list and whose
 * destructor undoes that.
 */
#pragma once

#include <QStringList>
#include <QtMessageHandler>

namespace keypip::test {

// Collects the program's debug-log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const QStringList& lines() const { return m_lines; }
    bool contains(const QString& fragment) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg);
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    // The capture that was current before this one. The destructor makes it current again.
    LogCapture* m_outer = nullptr;
};

} // namespace keypip::test
