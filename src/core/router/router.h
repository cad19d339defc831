#pragma once

#include "core/router/route.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace keypip {

// The result of matching a location against the route tree, after the
// top-level redirect: one state per matched route, top level first (a shell
// route included), or an error when nothing matched.
struct RouteMatch {
    QString location; // canonical: "/" + segments, then "?" + query when present
    std::vector<const Route*> routes;
    std::vector<RouteState> states;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// URL-style navigation over a page stack. The widget shows the top page of its
// root stack; a shell route's page holds a second stack for the pages under it.
// Pages are built by their routes' builders when they enter a stack and
// destroyed (deleteLater) when they leave it. Navigation asked for while a
// navigation is under way (from a builder or a locationChanged handler) runs
// right after it.
class Router : public QWidget {
    Q_OBJECT
public:
    // Goes to `config.initialLocation` at once.
    explicit Router(RouterConfig config, QWidget* parent = nullptr);
    ~Router() override;

    // Replaces the stacks with the matched chain of routes: a nested path puts
    // its parents beneath it. Pages whose route and matched location stay the
    // same are kept (the top one also needs the same query and extra).
    void go(const QString& location, const QVariant& extra = {});
    // Adds one page on top: inside the shell when the route belongs to the
    // shell on top, otherwise on the root stack (a shell route then brings a
    // fresh shell with that one page).
    void push(const QString& location, const QVariant& extra = {});
    // Removes the top page; false when only one page is left.
    bool pop();
    bool canPop() const;

    // The full location (path and query) of the top page.
    QString location() const;
    QWidget* currentPage() const;
    // Every page from the bottom up; a shell's frame comes before its pages.
    QList<QWidget*> pageStack() const;

    RouteMatch match(const QString& location) const;

    // The router showing `widget`, found through its parents.
    static Router* of(const QWidget* widget);

signals:
    void locationChanged(const QString& location);

private:
    struct Entry {
        const Route* route = nullptr; // none for the error page of an unknown location
        RouteState state;             // as the page was built
        QString location;             // the location this entry stands for now
        bool leaf = false;            // built as the top of its chain: its page depends on query and extra
        QPointer<QWidget> page;
        QPointer<QStackedWidget> stack; // a shell's own navigator
        std::vector<Entry> children;    // a shell's pages, bottom first
    };

    void run(std::function<void()> operation);
    void doGo(const QString& location, const QVariant& extra);
    void doPush(const QString& location, const QVariant& extra);
    bool doPop();
    void finish(const QString& previousLocation);

    std::vector<Entry> plan(const RouteMatch& match, const QVariant& extra) const;
    Entry errorEntry(const RouteMatch& match, const QVariant& extra) const;
    void reconcile(std::vector<Entry>& current, std::vector<Entry>& targets, QStackedWidget* stack);
    void build(Entry& entry, QStackedWidget* stack);
    QWidget* buildErrorPage(RouteState state);
    void discard(Entry& entry, QStackedWidget* stack);
    static void showTop(const std::vector<Entry>& entries, QStackedWidget* stack);
    static bool sameEntry(const Entry& existing, const Entry& target);

    RouterConfig m_config;
    QStackedWidget* m_rootStack;
    std::vector<Entry> m_entries;
    bool m_busy = false;
    bool m_changed = false;
    std::vector<std::function<void()>> m_pending;
};

} // namespace keypip
