#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace keypip {

class Router;

// What a route builder is told about the navigation that reached its route.
struct RouteState {
    QString location;                        // the whole location: path and query
    QString path;                            // the location's path
    QString matchedLocation;                 // the part of the path up to this route, e.g. "/app/academy/ch1"
    QString fullPath;                        // the route's pattern, e.g. "/app/academy/:chapterId"
    QHash<QString, QString> pathParameters;  // decoded
    QHash<QString, QString> queryParameters; // decoded; a repeated key keeps its last value
    QVariant extra;                          // the value passed with the navigation
    QString error;                           // why the error page is shown; empty elsewhere
    Router* router = nullptr;

    QString pathParameter(const QString& name) const { return pathParameters.value(name); }
    std::optional<QString> queryParameter(const QString& name) const;
};

// Builds a page for a matched route; nullptr (for example for parameters the
// page cannot use) shows the error page instead. The router owns the page.
using PageBuilder = std::function<QWidget*(const RouteState& state)>;
// Builds the frame of a shell route around `child`, the shell's own page
// stack; the frame must place `child` inside itself.
using ShellBuilder = std::function<QWidget*(const RouteState& state, QWidget* child)>;
// Answers the location to go to instead, or none to stay.
using RedirectFn = std::function<std::optional<QString>(const RouteState& state)>;

// One node of the route tree. A page route declares a path: absolute ("/app")
// at the top level and directly under a shell, relative (":chapterId",
// "unit/:unitId") under another page route; ":name" segments are parameters.
// A shell route (top level only) has no path: its routes' pages stack inside
// its own navigator.
struct Route {
    QString path;
    PageBuilder builder;       // empty: the page is not there yet, the error page shows
    ShellBuilder shellBuilder; // empty: the bare page stack serves as the shell
    bool isShell = false;
    std::vector<Route> routes;

    static Route page(QString path, PageBuilder builder = {}, std::vector<Route> routes = {})
    {
        return Route{std::move(path), std::move(builder), {}, false, std::move(routes)};
    }
    static Route shell(ShellBuilder builder, std::vector<Route> routes)
    {
        return Route{{}, {}, std::move(builder), true, std::move(routes)};
    }
};

struct RouterConfig {
    std::vector<Route> routes;
    RedirectFn redirect; // top-level redirect, asked before every match
    int redirectLimit = 5;
    QString initialLocation = QStringLiteral("/");
    PageBuilder errorBuilder; // empty: RouterErrorPage
};

} // namespace keypip
