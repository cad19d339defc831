/*
 * Tracks the desktop's dark preference and animation switch for the whole process by running the
 * gsettings helper. ensureRead takes one reading, either from a reader that prefetch has already
 * started or from one it starts and waits for, and the result is stored in m_state. A long-running
 * monitor process streams later changes into onMonitorOutput, which parses them on top of m_state
 * and emits changed only when the state really differs. An override pins the state, stops both
 * helpers and blocks further reads until clearOverride runs.
 */
#include "core/theme/desktop_appearance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

namespace keypip {

namespace {

const QString kSchema = QStringLiteral("org.gnome.desktop.interface");

// Ends the long-running helper quietly when the application goes away.
class MonitorProcess : public QProcess {
public:
    using QProcess::QProcess;
    // Bounds the wait at shutdown so a helper that hangs cannot stall the application's exit.
    ~MonitorProcess() override
    {
        kill();
        waitForFinished(500);
    }
};

} // namespace

DesktopAppearance& DesktopAppearance::instance()
{
    // Allocated and never deleted, so the object outlives QCoreApplication; the monitor is
    // parented to the application instead.
    static DesktopAppearance* appearance = new DesktopAppearance; // lives for the process
    return *appearance;
}

bool DesktopAppearance::prefersDark()
{
    ensureRead();
    return m_state.prefersDark();
}

bool DesktopAppearance::animationsEnabled()
{
    ensureRead();
    return m_state.animationsEnabled;
}

DesktopAppearance::State DesktopAppearance::parseSettings(const QString& text, State state)
{
    // Lines look like "org.gnome.desktop.interface color-scheme 'prefer-dark'" (list)
    // or "color-scheme: 'prefer-dark'" (monitor).
    static const QRegularExpression line(QStringLiteral(R"(^\s*(?:\S+\s+)?([a-z-]+):?\s+(.+?)\s*$)"));
    for (const QString& raw : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(raw);
        if (!m.hasMatch())
            continue;
        const QString key = m.captured(1);
        QString value = m.captured(2);
        // Strips one pair of surrounding single quotes, so 'prefer-dark' becomes prefer-dark; a
        // bare value is used as is.
        if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
            value = value.mid(1, value.size() - 2);
        if (key == QLatin1String("color-scheme")) {
            state.schemeDark = value == QLatin1String("prefer-dark");
        } else if (key == QLatin1String("gtk-theme")) {
            state.themeDark = value.contains(QLatin1String("dark"), Qt::CaseInsensitive);
        } else if (key == QLatin1String("enable-animations")) {
            // Any value other than false, including an unexpected one, leaves animations on.
            state.animationsEnabled = value != QLatin1String("false");
        }
    }
    return state;
}

namespace {

// Desktop settings exist only with a settings database or a session bus to
// change them; without either, asking gsettings costs a process and says nothing.
bool desktopSettingsAvailable()
{
    if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
        return false;
    // A session bus is enough; without one, a dconf user database file must exist.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFileInfo::exists(config + QStringLiteral("/dconf/user"));
}

} // namespace

void DesktopAppearance::ensureRead()
{
    if (m_read || m_overridden)
        return;
    // Set before reading, so a failed or unavailable read is not retried on every call.
    m_read = true;
    State state;
    // GTK_THEME=Name:dark overrides the desktop's theme for one program.
    const bool envDark =
        qEnvironmentVariable("GTK_THEME").endsWith(QLatin1String(":dark"), Qt::CaseInsensitive);
    state.themeDark = envDark;
    // Without desktop settings only GTK_THEME counts and animations stay on.
    if (!desktopSettingsAvailable()) {
        m_state = state;
        return;
    }
    // The unique_ptr takes ownership of the prefetched reader or of a new unparented one, and the
    // reader is deleted when this function returns; clearing m_reader means a prefetched reader is
    // collected only once.
    std::unique_ptr<QProcess> reader(m_reader ? m_reader.data() : startReader(nullptr));
    m_reader = nullptr;
    QProcess& gsettings = *reader;
    // Waits up to two seconds; a crash, a non-zero exit or a timeout keeps the state built from
    // GTK_THEME alone.
    if (gsettings.waitForFinished(2000) && gsettings.exitStatus() == QProcess::NormalExit &&
        gsettings.exitCode() == 0) {
        const QString out = QString::fromUtf8(gsettings.readAllStandardOutput());
        QString wanted;
        // Keeps only the lines that name one of the three keys.
        for (const QString& l : out.split(u'\n')) {
            if (l.contains(QLatin1String(" color-scheme ")) || l.contains(QLatin1String(" gtk-theme ")) ||
                l.contains(QLatin1String(" enable-animations ")))
                wanted += l + u'\n';
        }
        state = parseSettings(wanted, state);
        // A gtk-theme value parsed from the desktop can clear themeDark, so a dark GTK_THEME is
        // applied again after parsing.
        state.themeDark = state.themeDark || envDark;
    } else {
        gsettings.kill();
        gsettings.waitForFinished(200);
    }
    m_state = state;
}

QProcess* DesktopAppearance::startReader(QObject* parent)
{
    auto* reader = new QProcess(parent);
    reader->start(QStringLiteral("gsettings"), {QStringLiteral("list-recursively"), kSchema});
    return reader;
}

void DesktopAppearance::spawnMonitor()
{
    // Parented to the application so the helper process ends with it.
    m_monitor = new MonitorProcess(QCoreApplication::instance());
    m_monitor->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_monitor, &QProcess::readyReadStandardOutput, this, &DesktopAppearance::onMonitorOutput);
    m_monitor->start(QStringLiteral("gsettings"), {QStringLiteral("monitor"), kSchema});
}

void DesktopAppearance::startMonitoring()
{
    // Reads first so that monitored changes are applied on top of a baseline state.
    if (m_monitor || m_overridden)
        return;
    ensureRead();
    if (!desktopSettingsAvailable())
        return;
    spawnMonitor();
}

void DesktopAppearance::prefetch()
{
    // Does nothing once a reading exists, while an override holds, when monitoring already runs,
    // or when there are no desktop settings to ask.
    if (m_read || m_overridden || m_monitor || !desktopSettingsAvailable())
        return;
    // The monitor first: a change made after the reading is then still heard.
    spawnMonitor();
    m_reader = startReader(this);
}

void DesktopAppearance::onMonitorOutput()
{
    // A change heard before the first reading is applied on top of it.
    ensureRead();
    m_pending += m_monitor->readAllStandardOutput();
    // Only complete lines are parsed; for example "color-scheme: 'prefer-dark'\ngtk-th" parses the
    // first line and keeps "gtk-th" for the next chunk.
    const int end = m_pending.lastIndexOf('\n');
    if (end < 0)
        return;
    const QString lines = QString::fromUtf8(m_pending.left(end + 1));
    m_pending.remove(0, end + 1);
    // Output that arrives while an override is in force is dropped.
    if (!m_overridden)
        setState(parseSettings(lines, m_state));
}

void DesktopAppearance::setState(const State& state)
{
    // Emits changed only when the state differs from the stored one.
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}

void DesktopAppearance::setOverride(bool prefersDark, bool animationsEnabled)
{
    m_overridden = true;
    m_read = true;
    if (m_reader) {
        m_reader->kill();
        m_reader->waitForFinished(500);
        delete m_reader.data();
    }
    if (m_monitor) {
        m_monitor->kill();
        m_monitor->waitForFinished(500);
        m_monitor->deleteLater();
        m_monitor = nullptr;
    }
    // The override's dark answer is stored as schemeDark, with themeDark cleared.
    setState({prefersDark, false, animationsEnabled});
}

void DesktopAppearance::clearOverride()
{
    m_overridden = false;
    // Clearing m_read forces a fresh synchronous reading; monitoring is not restarted here, but
    // startMonitoring can start it again because the override cleared m_monitor.
    m_read = false;
    const State before = m_state;
    ensureRead();
    if (!(before == m_state))
        emit changed();
}

bool animationsEnabled()
{
    return DesktopAppearance::instance().animationsEnabled();
}

} // namespace keypip
