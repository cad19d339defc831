/*
 * Tests the application's route table: the AppRoutes path builders, the parsers that read a drill
 * screen, a difficulty, a stage index and path parameters from a matched RouteState, and which
 * pattern each location matches and whether that match sits in the shell. The first tests match
 * locations through a Router built on the table with probe pages attached. The last builds the
 * real application router and checks that a shell path with no page of its own shows the error
 * page inside the shell.
 */
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "router_test_pages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace keypip;
using namespace keypip::test;

TEST(AppRoutesTest, PathBuilders)
{
    // The last case shows that builders percent-encode the unit id and difficulty, so a space,
    // slash, ampersand or equals sign cannot split the path or add a query parameter.
    const std::pair<QString, const char*> cases[] = {
        {AppRoutes::chapter("ch1"), "/app/academy/ch1"},
        {AppRoutes::chapterIntro("ch1"), "/app/academy/ch1/intro"},
        {AppRoutes::drill("ch2"), "/app/academy/ch2/drill?i=0"},
        {AppRoutes::adventureStages("pep_g4_u1"), "/app/adventure/unit/pep_g4_u1"},
        {AppRoutes::adventurePlay("pep_g4_u1", 3, "hard"), "/app/adventure/unit/pep_g4_u1/play/3?d=hard"},
        {AppRoutes::adventurePlay("a b/c", 0, "x&d=y"), "/app/adventure/unit/a%20b%2Fc/play/0?d=x%26d%3Dy"},
    };
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, QString(expected));
}

TEST(AppRoutesTest, QueryAndParameterRules)
{
    // attachProbes puts probe pages on the routes; here only match() is used, for the states it
    // returns.
    RouterConfig config = appRouterConfig();
    attachProbes(config.routes);
    Router router(config);
    // The last state is the deepest match, the one the parsers read.
    auto leaf = [&](const QString& location) { return router.match(location).states.back(); };

    // Missing, non-numeric, trailing-junk, empty and out-of-range values give 0, while a leading
    // plus is accepted, so "+7" gives 7.
    const std::pair<const char*, int> screens[] = {
        {"/app/academy/ch1/drill", 0},
        {"/app/academy/ch1/drill?i=x", 0},
        {"/app/academy/ch1/drill?i=2", 2},
        {"/app/academy/ch1/drill?i=2x", 0},
        {"/app/academy/ch1/drill?i=", 0},
        {"/app/academy/ch1/drill?i=+7", 7},
        {"/app/academy/ch1/drill?i=99999999999", 0},
    };
    for (const auto& [location, screen] : screens)
        EXPECT_EQ(AppRoutes::drillScreenIndex(leaf(location)), screen) << location;

    // "normal" is used only when d is absent; an empty d stays empty, and a percent-encoded UTF-8
    // value is decoded.
    const std::pair<const char*, const char*> difficulties[] = {
        {"/app/adventure/unit/pep_g4_u1/play/0", "normal"},
        {"/app/adventure/unit/pep_g4_u1/play/0?d=hard", "hard"},
        {"/app/adventure/unit/pep_g4_u1/play/0?d=%E5%9B%B0%E9%9A%BE", "困难"},
        {"/app/adventure/unit/pep_g4_u1/play/0?d=", ""},
    };
    for (const auto& [location, difficulty] : difficulties)
        EXPECT_EQ(AppRoutes::adventureDifficulty(leaf(location)), QString::fromUtf8(difficulty)) << location;

    // A stage index that is not a number gives nullopt instead of a default.
    EXPECT_EQ(AppRoutes::stageIndex(leaf("/app/adventure/unit/u/play/12")), 12);
    EXPECT_EQ(AppRoutes::stageIndex(leaf("/app/adventure/unit/u/play/x")), std::nullopt);
    // A unit id encoded by adventurePlay decodes back to the same text, slash and space included.
    EXPECT_EQ(leaf(AppRoutes::adventurePlay("a b/c", 1, "hard")).pathParameter("unitId"), QString("a b/c"));
}

TEST(AppRouterTest, RouteTableMatchesEveryPath)
{
    RouterConfig config = appRouterConfig();
    Router router(config);
    const std::pair<const char*, const char*> cases[] = {
        {"/app", "/app"},
        {"/app/register", "/app/register"},
        {"/app/academy", "/app/academy"},
        {"/app/academy/ch1", "/app/academy/:chapterId"},
        {"/app/academy/ch1/intro", "/app/academy/:chapterId/intro"},
        {"/app/academy/ch1/drill", "/app/academy/:chapterId/drill"},
        {"/app/adventure", "/app/adventure"},
        {"/app/adventure/unit/u1", "/app/adventure/unit/:unitId"},
        {"/app/adventure/unit/u1/play/2", "/app/adventure/unit/:unitId/play/:stageIndex"},
        {"/app/practice", "/app/practice"},
        {"/app/stats", "/app/stats"},
        {"/app/settings", "/app/settings"},
        {"/app/children", "/app/children"},
        {"/app/mistakes", "/app/mistakes"},
        {"/app/parent", "/app/parent"},
        {"/app/about", "/app/about"},
        {"/app/privacy", "/app/privacy"},
        {"/app/feedback", "/app/feedback"},
    };
    for (const auto& [location, pattern] : cases) {
        const RouteMatch m = router.match(location);
        ASSERT_TRUE(m.ok()) << location;
        EXPECT_EQ(m.states.back().fullPath, QString(pattern));
        // Only the root and registration pages stand alone; every other path is expected to be
        // matched under a shell route.
        const bool inShell = QString(location) != "/app" && QString(location) != "/app/register";
        EXPECT_EQ(m.routes.front()->isShell, inShell) << location;
    }
    // Rejected in turn: an extra segment, a missing unit id, a path outside /app, and a case
    // difference.
    for (const char* unknown : {"/app/academy/ch1/drill/x", "/app/adventure/unit", "/settings", "/app/Stats"})
        EXPECT_FALSE(router.match(unknown).ok()) << unknown;
}

// Until their pages land, shell routes show the error page inside the shell,
// so the shell (and later its tab bar) keeps working around it.
TEST(AppRouterTest, ShellPathWithoutItsPageShowsTheErrorInsideTheShell)
{
    // The real router starts at /app.
    std::unique_ptr<Router> router(createAppRouter());
    EXPECT_EQ(router->location(), QString("/app"));

    router->go("/app/mistakes");
    const QList<QWidget*> stack = router->pageStack();
    ASSERT_EQ(stack.size(), 2);
    QWidget* shell = stack.first();
    EXPECT_EQ(shell->objectName(), QString("mainShellPage"));
    EXPECT_EQ(stack.last()->objectName(), QString("routerErrorPage"));
    // The error page is a child of the shell, not a separate page on the stack.
    EXPECT_TRUE(shell->isAncestorOf(stack.last()));

    router->go("/app/stats");
    // Moving between two shell paths keeps the same shell widget.
    EXPECT_EQ(router->pageStack().first(), shell);
    EXPECT_EQ(router->location(), QString("/app/stats"));

    router->go("/nowhere");
    // For an unknown path the stack still holds only the shell, and the error page is found among
    // the current page's children.
    ASSERT_EQ(names(router->pageStack()), QStringList{"mainShellPage"});
    EXPECT_NE(router->currentPage()->findChild<QWidget*>("routerErrorPage"), nullptr);
}
