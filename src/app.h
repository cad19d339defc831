#pragma once

#include <QWidget>

namespace keypip {

// The root view. It lives as long as the window and forwards the application
// lifecycle: Active resumes, every other state pauses.
class KeypipApp : public QWidget {
    Q_OBJECT
public:
    explicit KeypipApp(QWidget* parent = nullptr);
    ~KeypipApp() override;

    void didChangeAppLifecycleState(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void resumed();
    void paused();
};

} // namespace keypip
