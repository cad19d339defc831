/*
 * Checks the startup wiring. main() sizes the window and mounts the root widget. The database
 * driver is chosen once. The root widget turns lifecycle states into pause and resume signals. It
 * also hosts the router inside the themed app and starts on the welcome page. The first test uses
 * TempAppDataTest so its database bootstrap writes to a throwaway data directory.
 */
#include "app.h"
#include "data/local/database_bootstrap.h"
#include "main.h"
#include "core/router/router.h"
#include "core/theme/age_themed_app.h"
#include "support/temp_app_data.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

using namespace keypip;

using StartupTest = keypip::test::TempAppDataTest;

TEST_F(StartupTest, MainSizesTheWindowAndMountsTheRoot)
{
    QMainWindow window;
    // Starting below 960x640 shows that main raises the window to the minimum, not just sets the
    // minimum.
    window.resize(800, 600); // as if restored smaller than allowed
    QCoro::Task<> task = keypip::main(window);
    // The task is already finished when main returns, so the checks below see its effects without
    // running an event loop.
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(window.minimumSize(), QSize(960, 640));
    EXPECT_EQ(window.size(), QSize(960, 640));
    window.resize(700, 500);
    EXPECT_EQ(window.size(), QSize(960, 640)); // cannot shrink below the minimum
    EXPECT_NE(qobject_cast<KeypipApp*>(window.centralWidget()), nullptr);
    EXPECT_TRUE(DatabaseBootstrap::isInitialized());
}

TEST(DatabaseBootstrapTest, SelectsTheDriverOnce)
{
    // The second call must not select the driver again, so the selection count stays at 1.
    DatabaseBootstrap::ensureInitialized();
    DatabaseBootstrap::ensureInitialized();
    EXPECT_EQ(DatabaseBootstrap::selectionCount(), 1);
    EXPECT_EQ(DatabaseBootstrap::driverName(), QString("QSQLITE"));
}

TEST(KeypipAppTest, LifecycleActiveResumesOthersPause)
{
    KeypipApp app;
    QSignalSpy resumed(&app, &KeypipApp::resumed);
    QSignalSpy paused(&app, &KeypipApp::paused);
    // Inactive, hidden and suspended each emit paused, and only active emits resumed, which gives
    // the counts 3 and 1.
    app.didChangeAppLifecycleState(Qt::ApplicationInactive);
    app.didChangeAppLifecycleState(Qt::ApplicationHidden);
    app.didChangeAppLifecycleState(Qt::ApplicationSuspended);
    app.didChangeAppLifecycleState(Qt::ApplicationActive);
    EXPECT_EQ(paused.count(), 3);
    EXPECT_EQ(resumed.count(), 1);
}

TEST(KeypipAppTest, RootHostsTheRouterAndStartsOnTheWelcomePage)
{
    QMainWindow window;
    auto* app = new KeypipApp;
    window.setCentralWidget(app);
    window.resize(960, 640);
    window.show();
    ASSERT_NE(app->router(), nullptr);
    EXPECT_EQ(app->router()->location(), QString("/app"));
    EXPECT_EQ(app->router()->currentPage()->objectName(), QString("welcomePage"));
    // The router must sit inside the themed app's widget tree so that the age theme reaches every
    // page.
    EXPECT_TRUE(app->themedApp()->isAncestorOf(app->router()));
}
