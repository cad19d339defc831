#pragma once

#include <QWidget>

namespace keypip {

class AgeThemedApp;
class Router;

// The root view. It lives as long as the window and forwards the application
// lifecycle: Active resumes, every other state pauses.
class KeypipApp : public QWidget {
    Q_OBJECT
public:
    explicit KeypipApp(QWidget* parent = nullptr);
    ~KeypipApp() override;

    void didChangeAppLifecycleState(Qt::ApplicationState state);
    AgeThemedApp* themedApp() const { return m_themedApp; }
    // The application's one router; the program starts on "/app".
    Router* router() const { return m_router; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void resumed();
    void paused();

private:
    AgeThemedApp* m_themedApp = nullptr;
    Router* m_router = nullptr;
};

} // namespace keypip
