/*
 * Tests Router navigation on the application's route table with probe pages, each named after its
 * route pattern, and the shell named shellFrame, so stack() lists the page stack by name. The
 * tests cover go, which builds the matched chain and keeps pages it shares with the old stack,
 * then push and pop, extra values passed with a navigation, the built-in error page, and
 * locationChanged signals. They also cover pages that pop themselves, navigation asked for while a
 * page is being built, and redirect loops and limits. Dropped pages are checked through QPointer
 * after flushDeletes runs pending deferred deletions.
 */
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "router_test_pages.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace keypip;
using namespace keypip::test;

namespace {

void flushDeletes()
{
    // Pages the router drops are destroyed only when DeferredDelete events are processed; sending
    // them now lets a QPointer to a dropped page read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The application's route table with a probe page on every route.
struct RouterTest : ::testing::Test {
    // attachProbes counts shell builds here, so a test can show that one shell served many
    // navigations.
    int shellBuilds = 0;
    std::unique_ptr<Router> router;

    void SetUp() override { router = std::make_unique<Router>(config()); }
    RouterConfig config()
    {
        RouterConfig c = appRouterConfig();
        attachProbes(c.routes, &shellBuilds);
        // Clearing errorBuilder makes the router use its own error page, whose object name is
        // routerErrorPage.
        c.errorBuilder = {}; // the router's own error page
        return c;
    }
    // names() turns the page stack into object names, so stacks compare as string lists.
    QStringList stack() const { return names(router->pageStack()); }
};

const QString kShell = QStringLiteral("shellFrame");

} // namespace

// The initial location stays /app with its single page, and that page alone cannot be popped.
TEST_F(RouterTest, StartsAtRootWhichRedirectsToWelcome)
{
    EXPECT_EQ(router->location(), QString("/app"));
    EXPECT_EQ(stack(), QStringList{"/app"});
    EXPECT_FALSE(router->canPop());
}

TEST_F(RouterTest, GoStacksTheMatchedChain)
{
    struct Case {
        const char* go;
        const char* location;
        QStringList stack;
    };
    // The cases show a trailing slash dropped from the location, "/" landing on /app, and
    // /register standing alone without the shell.
    const Case cases[] = {
        {"/app/academy/ch1/drill?i=2",
         "/app/academy/ch1/drill?i=2",
         {kShell, "/app/academy", "/app/academy/:chapterId", "/app/academy/:chapterId/drill"}},
        {"/app/academy/ch1/intro",
         "/app/academy/ch1/intro",
         {kShell, "/app/academy", "/app/academy/:chapterId", "/app/academy/:chapterId/intro"}},
        {"/app/adventure/unit/pep_g4_u1/play/0?d=hard",
         "/app/adventure/unit/pep_g4_u1/play/0?d=hard",
         {kShell, "/app/adventure", "/app/adventure/unit/:unitId",
          "/app/adventure/unit/:unitId/play/:stageIndex"}},
        {"/app/register", "/app/register", {"/app/register"}},
        {"/app/stats", "/app/stats", {kShell, "/app/stats"}},
        {"/app/feedback/", "/app/feedback", {kShell, "/app/feedback"}},
        {"/", "/app", {"/app"}},
    };
    for (const Case& c : cases) {
        router->go(c.go);
        EXPECT_EQ(router->location(), QString(c.location)) << c.go;
        EXPECT_EQ(stack(), c.stack) << c.go;
        EXPECT_EQ(router->currentPage(), router->pageStack().last()) << c.go;
    }
}

TEST_F(RouterTest, BuildersReceiveParametersQueryAndTheirMatchedPart)
{
    // The path parameter and the query value are decoded, so "ch%201" gives "ch 1" and "a%26b"
    // gives "a&b".
    router->go("/app/academy/ch%201/drill?i=2&x=a%26b");
    const RouteState& drill = stateOf(router->currentPage());
    EXPECT_EQ(drill.pathParameter("chapterId"), QString("ch 1"));
    EXPECT_EQ(drill.queryParameter("i"), QString("2"));
    EXPECT_EQ(drill.queryParameter("x"), QString("a&b"));
    EXPECT_FALSE(drill.queryParameter("d"));
    // matchedLocation keeps the encoded path and leaves out the query.
    EXPECT_EQ(drill.matchedLocation, QString("/app/academy/ch%201/drill"));
    EXPECT_EQ(drill.router, router.get());
    // Index 2 is the chapter page: shell, academy, chapter, drill.
    const RouteState& cover = stateOf(router->pageStack().at(2));
    EXPECT_EQ(cover.matchedLocation, QString("/app/academy/ch%201"));
    EXPECT_EQ(cover.pathParameter("chapterId"), QString("ch 1"));
}

TEST_F(RouterTest, GoKeepsSharedPagesAndDestroysTheOthers)
{
    router->go("/app/academy/ch1/drill?i=0");
    QList<QPointer<QWidget>> before;
    for (QWidget* p : router->pageStack())
        before << p;

    // Going up to the chapter keeps the same first three widgets and drops only the drill page.
    router->go("/app/academy/ch1");
    flushDeletes();
    EXPECT_EQ(router->pageStack(), (QList<QWidget*>{before[0], before[1], before[2]}));
    EXPECT_TRUE(before[3].isNull()) << "the drill page left the stack";

    router->go("/app/academy/ch1/drill?i=0");
    QPointer<QWidget> drill = router->currentPage();
    // The same pattern with another query value counts as a different page, so the old drill page
    // is destroyed.
    router->go("/app/academy/ch1/drill?i=1"); // another query makes another page
    flushDeletes();
    EXPECT_TRUE(drill.isNull());
    EXPECT_EQ(AppRoutes::drillScreenIndex(stateOf(router->currentPage())), 1);

    router->go("/app/practice");
    flushDeletes();
    EXPECT_TRUE(before[1].isNull());
    EXPECT_TRUE(before[2].isNull());
    EXPECT_EQ(router->pageStack().first(), before[0].data()) << "the shell stays";
    // One build in total: every navigation in this test before /app stayed inside the shell.
    EXPECT_EQ(shellBuilds, 1);

    // /app stands outside the shell, so the shell itself is destroyed.
    router->go("/app");
    flushDeletes();
    EXPECT_TRUE(before[0].isNull());
    EXPECT_EQ(stack(), QStringList{"/app"});
}

TEST_F(RouterTest, PopAfterGoLandsOnTheParentsOwnLocation)
{
    router->go("/app/academy/ch1/drill?i=2");
    // Popping a page built by go leaves its parent at the parent's own location; the drill query
    // is gone.
    ASSERT_TRUE(router->pop());
    QCoreApplication::processEvents();
    EXPECT_EQ(router->location(), QString("/app/academy/ch1"));
    ASSERT_TRUE(router->pop());
    QCoreApplication::processEvents();
    EXPECT_EQ(router->location(), QString("/app/academy"));
}

TEST_F(RouterTest, PushAddsOnePageAndPopRemovesIt)
{
    router->go("/app/practice");
    // push matches only the target route and adds that one page, not its parent chain.
    router->push("/app/academy/ch2"); // into the shell, without its parents
    EXPECT_EQ(stack(), (QStringList{kShell, "/app/practice", "/app/academy/:chapterId"}));
    EXPECT_EQ(router->location(), QString("/app/academy/ch2"));
    QPointer<QWidget> cover = router->currentPage();

    router->push("/app/register"); // a standalone page goes over the shell
    EXPECT_EQ(stack(), (QStringList{kShell, "/app/practice", "/app/academy/:chapterId", "/app/register"}));
    QPointer<QWidget> registration = router->currentPage();

    EXPECT_TRUE(router->pop());
    flushDeletes();
    EXPECT_TRUE(registration.isNull());
    EXPECT_EQ(router->location(), QString("/app/academy/ch2"));
    EXPECT_EQ(router->currentPage(), cover.data());

    EXPECT_TRUE(router->pop());
    flushDeletes();
    EXPECT_TRUE(cover.isNull());
    EXPECT_EQ(router->location(), QString("/app/practice"));
    // With only the shell and the go-built practice page left, canPop is false and pop returns
    // false, leaving the stack unchanged.
    EXPECT_FALSE(router->canPop());
    EXPECT_FALSE(router->pop());
    EXPECT_EQ(stack(), (QStringList{kShell, "/app/practice"}));
}

TEST_F(RouterTest, PushingAShellPageOverAStandalonePageBringsAShellWithIt)
{
    // Pushing a shell route over the standalone root brings a new shell with it, and one pop
    // removes both.
    router->push("/app/settings");
    EXPECT_EQ(stack(), (QStringList{"/app", kShell, "/app/settings"}));
    QPointer<QWidget> shell = router->pageStack().at(1);
    QPointer<QWidget> settings = router->currentPage();
    EXPECT_TRUE(router->pop());
    flushDeletes();
    // The shell that came with the push leaves with its page.
    EXPECT_TRUE(shell.isNull());
    EXPECT_TRUE(settings.isNull());
    EXPECT_EQ(stack(), QStringList{"/app"});
}

TEST_F(RouterTest, ExtraValueTravelsWithTheNavigation)
{
    struct Case {
        QVariant extra;
        bool verified;
    };
    // pinAlreadyVerified is true only for a QVariant holding bool true; the string "true" and the
    // int 1 give false.
    const Case cases[] = {
        {QVariant(true), true}, {QVariant(false), false}, {QVariant(QString("true")), false},
        {QVariant(1), false},   {QVariant(), false},
    };
    for (const Case& c : cases) {
        router->go("/app/settings");
        // The extra is checked after both go and push, from settings each time.
        router->go("/app/parent", c.extra);
        EXPECT_EQ(stateOf(router->currentPage()).extra, c.extra);
        EXPECT_EQ(AppRoutes::pinAlreadyVerified(stateOf(router->currentPage())), c.verified)
            << c.extra.toString().toStdString();
        router->go("/app/settings");
        router->push("/app/parent", c.extra);
        EXPECT_EQ(AppRoutes::pinAlreadyVerified(stateOf(router->currentPage())), c.verified);
    }
}

TEST_F(RouterTest, UnknownPathShowsTheErrorPageAndItsButtonLeadsHome)
{
    // LogCapture records log output while it lives, so the router's message can be checked.
    LogCapture log;
    router->go("/app/academy/ch1/nowhere");
    // go to an unknown path replaces the whole stack with the error page, yet the location keeps
    // the requested path.
    EXPECT_EQ(stack(), QStringList{"routerErrorPage"});
    EXPECT_EQ(router->location(), QString("/app/academy/ch1/nowhere"));
    EXPECT_TRUE(log.contains("Router.go: no route for /app/academy/ch1/nowhere"));
    auto* where = router->currentPage()->findChild<QLabel*>("routerErrorLocation");
    ASSERT_TRUE(where);
    EXPECT_EQ(where->text(), QString("/app/academy/ch1/nowhere"));

    router->go("/app/practice");
    // push to an unknown path lays the error page over the existing stack instead.
    router->push("/nope?x=1");
    EXPECT_EQ(stack(), (QStringList{kShell, "/app/practice", "routerErrorPage"}));
    auto* home = router->currentPage()->findChild<QPushButton*>("routerErrorHomeButton");
    ASSERT_TRUE(home);
    // The home button goes to /app, which replaces the whole stack.
    home->click();
    EXPECT_EQ(router->location(), QString("/app"));
    EXPECT_EQ(stack(), QStringList{"/app"});
}

TEST_F(RouterTest, LocationChangedOncePerNavigationThatChangesSomething)
{
    QSignalSpy spy(router.get(), &Router::locationChanged);
    // Trace: the first go emits /app/practice, the repeated go emits nothing, each push emits
    // /app/settings, the first pop still emits /app/settings, and the second emits /app/practice:
    // five signals in all.
    router->go("/app/practice");
    router->go("/app/practice"); // already there: nothing changes
    router->push("/app/settings");
    router->push("/app/settings"); // the same path twice is two pages
    router->pop();
    router->pop();
    const QStringList expected{"/app/practice", "/app/settings", "/app/settings", "/app/settings",
                               "/app/practice"};
    QStringList seen;
    for (const auto& args : spy)
        seen << args.at(0).toString();
    EXPECT_EQ(seen, expected);
}

TEST_F(RouterTest, PageCanPopItselfFromItsOwnButtonAndFindsItsRouter)
{
    RouterConfig c = config();
    c.routes.push_back(Route::page("/closable", [](const RouteState&) {
        auto* page = new QWidget;
        page->setObjectName("closable");
        auto* button = new QPushButton("close", page);
        button->setObjectName("closeButton");
        // Router::of finds the router from any widget inside a page, so the button pops its own
        // page from its click handler.
        QObject::connect(button, &QPushButton::clicked, button, [button] { Router::of(button)->pop(); });
        return page;
    }));
    Router r(c);
    r.resize(400, 300);
    r.show();
    // The router is given a size and shown before the page is pushed and its button clicked.
    r.go("/app/stats");
    EXPECT_EQ(Router::of(r.currentPage()), &r);
    r.push("/closable");
    QPointer<QWidget> page = r.currentPage();
    auto* button = page->findChild<QPushButton*>("closeButton");
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The location changes as soon as the click returns, but the page object lasts until deferred
    // deletions run.
    EXPECT_EQ(r.location(), QString("/app/stats"));
    flushDeletes();
    EXPECT_TRUE(page.isNull());
}

TEST(RouterMechanicsTest, NavigationAskedForDuringABuildRunsAfterIt)
{
    RouterConfig c;
    c.routes = {
        Route::page("/home", probe()),
        Route::page("/bounce",
                    [](const RouteState& s) {
                        // A go asked for while a page is being built runs after that build, and
                        // carries its extra value, 42, to the new page.
                        s.router->go("/home", QVariant(42));
                        return new ProbePage(s);
                    }),
    };
    c.initialLocation = "/bounce";
    Router r(c);
    // Destroys the /bounce page that was built and then dropped.
    flushDeletes();
    EXPECT_EQ(r.location(), QString("/home"));
    EXPECT_EQ(names(r.pageStack()), QStringList{"/home"});
    EXPECT_EQ(stateOf(r.currentPage()).extra, QVariant(42));
}

TEST(RouterMechanicsTest, BuilderWithoutAPageAndRedirectTroubleShowTheErrorPage)
{
    RouterConfig c;
    c.routes = {
        Route::page("/home", probe()),
        Route::page("/broken", [](const RouteState&) -> QWidget* { return nullptr; }),
        Route::page("/r6", probe()),
    };
    // /a and /b send each other round; /rN walks to /r6.
    c.redirect = [](const RouteState& s) -> std::optional<QString> {
        if (s.path == "/a")
            return QString("/b");
        if (s.path == "/b")
            return QString("/a");
        // Each /rN redirects to /r(N+1): from /r1 it takes five redirects to reach /r6, and from
        // /r0 it takes six.
        if (s.path.startsWith("/r") && s.path != "/r6")
            return "/r" + QString::number(s.path.mid(2).toInt() + 1);
        return std::nullopt;
    };
    c.initialLocation = "/home";
    Router r(c);
    LogCapture log;

    struct Case {
        const char* go;
        const char* page;
        const char* logged;
    };
    // The first case shows a builder returning no page; the second shows /a and /b redirecting to
    // each other until a loop is reported.
    const Case cases[] = {
        {"/broken", "routerErrorPage", "Router.build: no page for /broken"},
        {"/a", "routerErrorPage", "redirect loop"},
        {"/r1", "/r6", nullptr}, // five redirects are allowed
        {"/r0", "routerErrorPage", "too many redirects"},
    };
    for (const Case& c : cases) {
        r.go(c.go);
        EXPECT_EQ(r.currentPage()->objectName(), QString(c.page)) << c.go;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.go;
        }
    }
}
