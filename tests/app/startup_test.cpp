#include "app.h"
#include "data/local/database_bootstrap.h"
#include "main.h"
#include "presentation/skeleton/skeleton_typing_view.h"
#include "presentation/widgets/typing_keyboard_listener.h"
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
    window.resize(800, 600); // as if restored smaller than allowed
    QCoro::Task<> task = keypip::main(window);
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
    app.didChangeAppLifecycleState(Qt::ApplicationInactive);
    app.didChangeAppLifecycleState(Qt::ApplicationHidden);
    app.didChangeAppLifecycleState(Qt::ApplicationSuspended);
    app.didChangeAppLifecycleState(Qt::ApplicationActive);
    EXPECT_EQ(paused.count(), 3);
    EXPECT_EQ(resumed.count(), 1);
}

TEST(KeypipAppTest, SkeletonJudgesTypedKeysVisibly)
{
    QMainWindow window;
    window.setCentralWidget(new KeypipApp);
    window.resize(960, 640);
    window.show();
    QApplication::setActiveWindow(&window);
    auto* listener = window.findChild<TypingKeyboardListener*>();
    auto* view = window.findChild<SkeletonTypingView*>();
    auto* prompt = window.findChild<QLabel*>("skeletonPrompt");
    ASSERT_TRUE(listener && view && prompt);
    QTRY_VERIFY(listener->hasFocus());

    QTest::keyClick(listener, Qt::Key_J); // wrong: text starts with f
    EXPECT_TRUE(prompt->text().contains("#DC2626"));
    EXPECT_EQ(view->engine().getMetrics().wrongCount, 1);

    for (QChar c : SkeletonTypingView::sampleText()) {
        if (c == u' ')
            QTest::keyClick(listener, Qt::Key_Space);
        else
            QTest::keyClicks(listener, QString(c));
    }
    EXPECT_TRUE(view->engine().isComplete());
    auto* status = window.findChild<QLabel*>("skeletonStatus");
    EXPECT_TRUE(status->text().contains(QString::fromUtf8("完成")));
}
