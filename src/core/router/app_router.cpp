/*
 * Defines the application's route table and the router built from it. A redirect sends the bare
 * root to the welcome page. Welcome and registration stand at the top level, and every other page
 * is a child of one shell route. That shell's frame is the main shell page with a persistence
 * banner. Academy routes nest chapter, intro and drill pages under a chapter id, while adventure
 * routes declare their paths without builders. Unmatched locations get the not-found page, wrapped
 * in a new main shell unless the failing state has a route pattern.
 */
#include "core/router/app_router.h"

#include "core/router/app_routes.h"
#include "presentation/shell/not_found_page.h"
#include "presentation/academy/academy_map_page.h"
#include "presentation/academy/chapter_cover_page.h"
#include "presentation/academy/chapter_intro_loader_page.h"
#include "presentation/academy/drill_session_page.h"
#include "presentation/onboarding/welcome_page.h"
#include "presentation/practice/practice_page.h"
#include "presentation/shell/main_shell_page.h"
#include "presentation/stats/stats_page.h"
#include "presentation/widgets/persistence_banner.h"

namespace keypip {

std::optional<QString> appRedirect(const RouteState& state)
{
    // Only the exact root path redirects; every other path, including an empty one, gets no
    // redirect.
    if (state.path == QLatin1String(AppRoutes::root))
        return QString::fromLatin1(AppRoutes::welcome);
    return std::nullopt;
}

namespace {

QWidget* buildMainShell(const RouteState& state, QWidget* child)
{
    // The shell frame is given the route's router and location along with the child stack it must
    // place.
    auto* shell = new MainShellPage(child, state.router, state.location);
    // Above every page of the shell while progress is kept only in memory.
    shell->setPersistenceBanner(new PersistenceBanner);
    return shell;
}

} // namespace

RouterConfig appRouterConfig()
{
    using R = Route;
    RouterConfig config;
    config.redirect = appRedirect;
    // A location no route matches shows the error page inside the shell, so the tab
    // bar still leads somewhere; a shell route whose page is missing already sits there.
    config.errorBuilder = [](const RouteState& state) -> QWidget* {
        // A known route whose page is missing already sits inside its stack.
        if (!state.fullPath.isEmpty())
            return new NotFoundPage(state);
        // Each unmatched location gets a new shell, and with it a new persistence banner, around
        // its not-found page.
        return buildMainShell(state, new NotFoundPage(state));
    };
    // Child paths are relative to their parent, so the drill page's pattern is
    // /app/academy/:chapterId/drill.
    config.routes = {
        R::page(AppRoutes::welcome, [](const RouteState&) { return new WelcomePage; }),
        R::page(AppRoutes::registration),
        R::shell(buildMainShell,
                 {
                     R::page(AppRoutes::academy, [](const RouteState&) { return new AcademyMapPage; },
                             {
                                 R::page(QStringLiteral(":chapterId"),
                                         [](const RouteState& s) {
                                             // The decoded chapter id is passed as it stands; an
                                             // absent parameter gives an empty string.
                                             return new ChapterCoverPage(
                                                 s.pathParameter(QStringLiteral("chapterId")));
                                         },
                                         {
                                             R::page(QStringLiteral("intro"),
                                                     [](const RouteState& s) {
                                                         return new ChapterIntroLoaderPage(
                                                             s.pathParameter(QStringLiteral("chapterId")));
                                                     }),
                                             R::page(QStringLiteral("drill"),
                                                     [](const RouteState& s) {
                                                         // The screen index is read from the "i" query, so a
                                                         // drill location without a query opens screen 0.
                                                         return new DrillSessionPage(
                                                             s.pathParameter(QStringLiteral("chapterId")),
                                                             AppRoutes::drillScreenIndex(s));
                                                     }),
                                         }),
                             }),
                     R::page(AppRoutes::adventure, {},
                             {
                                 R::page(QStringLiteral("unit/:unitId"), {},
                                         {
                                             R::page(QStringLiteral("play/:stageIndex")),
                                         }),
                             }),
                     R::page(AppRoutes::practice, [](const RouteState&) { return new PracticePage; }),
                     R::page(AppRoutes::stats, [](const RouteState&) { return new StatsPage; }),
                     R::page(AppRoutes::settings),
                     R::page(AppRoutes::children),
                     R::page(AppRoutes::mistakes),
                     R::page(AppRoutes::parent),
                     R::page(AppRoutes::about),
                     R::page(AppRoutes::privacy),
                     R::page(AppRoutes::feedback),
                 }),
    };
    return config;
}

Router* createAppRouter(QWidget* parent)
{
    // Each call builds a fresh route table and a new router from it.
    return new Router(appRouterConfig(), parent);
}

} // namespace keypip
