#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>

namespace keypip {

// What the desktop asks of applications: a dark preference and whether animations are
// wanted (reduce motion). Read from GNOME's settings ("color-scheme", "gtk-theme",
// "enable-animations") where they exist and followed while the program runs;
// elsewhere light with animations on.
class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    static DesktopAppearance& instance();

    bool prefersDark();
    bool animationsEnabled();

    // Follow changes made on the desktop while the program runs (the real program only).
    void startMonitoring();
    // Starts following and reading the desktop's settings without waiting: the helper
    // processes run while the window is built, and the answer is collected when first
    // needed (the real program, first thing at start-up).
    void prefetch();

    // Fixes both answers (tests, the snapshot tool); stops reading the desktop.
    void setOverride(bool prefersDark, bool animationsEnabled);
    void clearOverride();

    // Parses GNOME's "key value" lines; values the text does not mention stay as they are.
    // Exposed for tests.
    struct State {
        bool schemeDark = false; // "color-scheme" is 'prefer-dark'
        bool themeDark = false;  // the GTK theme's name says dark (older desktops)
        bool animationsEnabled = true;
        bool prefersDark() const { return schemeDark || themeDark; }
        bool operator==(const State&) const = default;
    };
    static State parseSettings(const QString& text, State state);

signals:
    void changed();

private:
    DesktopAppearance() = default;
    void ensureRead();
    void setState(const State& state);
    void onMonitorOutput();
    void spawnMonitor();
    static QProcess* startReader(QObject* parent);

    State m_state;
    bool m_read = false;
    bool m_overridden = false;
    QPointer<QProcess> m_monitor;
    QPointer<QProcess> m_reader; // started by prefetch, collected by ensureRead
    QByteArray m_pending;
};

// Reduce-motion switch for decorative motion: false when the desktop asks for no animations.
bool animationsEnabled();

} // namespace keypip
