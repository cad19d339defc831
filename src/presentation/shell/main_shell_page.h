#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace keypip {

class KitNavigationBar;
class PlayfulDecorScope;
class Router;

// The frame around every page under /app except the welcome and registration pages:
// the playful decoration over the persistence banner over the shell's own page stack,
// and below them the five-slot tab bar (academy, adventure, practice, a disabled
// dictation slot, statistics). Follows the location: the bar hides on typing, settings,
// about and parent pages and marks the tab the location belongs to.
class MainShellPage : public QWidget {
    Q_OBJECT
public:
    // `child` is the shell's navigator showing the current page.
    MainShellPage(QWidget* child, Router* router, const QString& location, QWidget* parent = nullptr);

    static bool hideNav(const QString& location);
    static int selectedIndex(const QString& location);
    // The path a slot leads to; empty for the dictation slot.
    static QString slotTarget(int index);

    KitNavigationBar* navigationBar() const { return m_bar; }
    // The warning strip shown above the pages while progress is not kept on disk.
    void setPersistenceBanner(QWidget* banner);

private:
    void refresh(const QString& location);
    void applyNavIcons();
    void onDestinationSelected(int index);

    QPointer<Router> m_router;
    PlayfulDecorScope* m_decor = nullptr;
    QVBoxLayout* m_body = nullptr;
    QPointer<QWidget> m_banner;
    KitNavigationBar* m_bar = nullptr;
    QString m_location;
};

} // namespace keypip
