// The academy pages through the real router, providers and SQLite files in a
// temp app-data dir, typed with key events offscreen.
#include "../data/storage_test_support.h"
#include "application/academy/chapter_flow_notifier.h"
#include "application/provider_container.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/router.h"
#include "data/local/app_database.h"
#include "data/local/family_account_store.h"
#include "data/local/storage_error.h"
#include "data/repositories/progress_repository.h"
#include "presentation/academy/academy_map_page.h"
#include "presentation/academy/chapter_cover_page.h"
#include "presentation/academy/chapter_intro_loader_page.h"
#include "presentation/academy/chapter_intro_tutorial_page.h"
#include "presentation/academy/drill_session_page.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_card.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/snack_bar.h"
#include "presentation/widgets/typing_keyboard_listener.h"
#include "presentation/widgets/virtual_keyboard.h"
#include "support/log_capture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace keypip;
using namespace keypip::test;

// Readable failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Runs the event loop until `done` holds or two seconds pass.
template <typename F> bool waitUntil(F done, int ms = 2000)
{
    // Polls in 10 ms slices and flushes deferred deletes on each pass, so pages or dialogs removed
    // with deleteLater are gone before done() is checked again; returns false on timeout so the
    // caller can assert on it.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Button texts in the order the dialog lists its actions, so whole button rows can be compared.
QStringList actionLabels(const KitDialog* dialog)
{
    QStringList out;
    for (const KitButton* b : dialog->actions())
        out << b->text();
    return out;
}

// Each test gets a fresh provider container and builds its window through open(); dataFile and
// rawQuery come from ProgressStorageTest.
class AcademyPagesTest : public ProgressStorageTest {
protected:
    FakeClock clock{1'700'000'000'000}; // pool entry 0 of every screen
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    Router* router = nullptr;

    // Installed as the global instance so that pages created by the router find their providers.
    void SetUp() override
    {
        ProgressStorageTest::SetUp();
        container = std::make_unique<ProviderContainer>();
        ProviderContainer::setInstance(container.get());
    }
    void TearDown() override
    {
        // The window and its deferred deletions go first, while the container is still installed;
        // the instance is cleared before the container is destroyed, so nothing can look it up
        // afterwards.
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProviderContainer::setInstance(nullptr);
        container.reset();
        ProgressStorageTest::TearDown();
    }

    void open(const QString& location, QSize size = {960, 640})
    {
        // A plain window holding only the router, 960×640 unless another size is given.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        router = createAppRouter(window.get());
        layout->addWidget(router);
        window->resize(size);
        window->show();
        // As the program gets there: the cover is gone to, the tutorial and the drill pushed over it.
        const qsizetype pushed =
            std::max(location.indexOf(QStringLiteral("/drill")), location.indexOf(QStringLiteral("/intro")));
        // For "/app/academy/ch1/drill?i=3", indexOf("/drill") is 16, so the router goes to
        // "/app/academy/ch1" and pushes the full location; when neither segment is present both
        // indices are -1 and the location is gone to directly.
        if (pushed > 0) {
            router->go(location.left(pushed));
            router->push(location);
        } else {
            router->go(location);
        }
        settle();
    }
    // Unlike waitUntil, runs the loop for a fixed time, for animations and queued work that have
    // no condition to wait on.
    static void settle(int ms = 30)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Null when the current page has another type, so tests can assert on it.
    template <typename Page> Page* page() const { return qobject_cast<Page*>(router->currentPage()); }

    // Creates a family account with a single child of the given band and returns that child; its
    // id selects the child's own database file.
    ChildProfile registerChild(AgeBand band)
    {
        const FamilyAccount account = FamilyAccountStore::createWithChild(band, QStringLiteral("小星"), 3);
        return account.children.first();
    }
    // Stores progress the way earlier play would have.
    static void completeInDatabase(const QString& childId, const QStringList& chapters, double accuracy = 100)
    {
        // Marks each listed chapter complete with the given accuracy through the child's progress
        // repository.
        const auto repository = ProgressRepository::open(childId);
        for (const QString& id : chapters)
            repository->completeChapter(id, 120, accuracy);
    }
    QString databaseOf(const QString& childId) const
    {
        return dataFile(AppDatabase::fileNameForChild(childId));
    }
    QString statusIn(const QString& childId, const QString& chapterId) const
    {
        // Reads the child's database file directly, so the check sees what was actually written;
        // gives an empty string when the chapter has no row.
        const auto rows =
            rawQuery(databaseOf(childId),
                     QStringLiteral("SELECT status FROM chapter_progress WHERE chapter_id = ?"), {chapterId});
        return rows.isEmpty() ? QString() : rows.first().first().toString();
    }
    QStringList sessionRefsIn(const QString& childId) const
    {
        QStringList out;
        // One "module/ref_id" string per stored session in insertion order, such as
        // "academy/ch1:drill_f".
        for (const QVariantList& row :
             rawQuery(databaseOf(childId),
                      QStringLiteral("SELECT module, ref_id FROM learning_sessions ORDER BY id")))
            out << row.at(0).toString() + QLatin1Char('/') + row.at(1).toString();
        return out;
    }

    // Types the rest of the current screen, after `wrong` keys that are allowed but not expected.
    void typeScreen(int wrong = 0)
    {
        auto* drill = page<DrillSessionPage>();
        ASSERT_NE(drill, nullptr);
        auto* listener = drill->findChild<TypingKeyboardListener*>();
        ASSERT_NE(listener, nullptr);
        // Each wrong key is whichever of "f" and "j" the screen does not expect next; the screen
        // must be unfinished, because the expected character is dereferenced.
        for (int i = 0; i < wrong; ++i) {
            const QString expected = *drill->engine().nextExpectedChar();
            QTest::keyClicks(listener,
                             expected == QLatin1String("f") ? QStringLiteral("j") : QStringLiteral("f"));
        }
        while (const std::optional<QString> next = drill->engine().nextExpectedChar()) {
            // Advances the fake clock 300 ms before each correct key, so the engine measures
            // elapsed typing time.
            clock.advance(300);
            QTest::keyClicks(listener, *next);
        }
    }
    // Keystrokes a screen needs (its filter skips spaces it does not hold).
    int keystrokesOfCurrentScreen() const
    {
        // Replays the page's config in a separate engine, feeding each expected character until
        // none is left, so the page's own engine stays untouched.
        TypingEngine engine;
        engine.startSession(page<DrillSessionPage>()->engine().config().value());
        int n = 0;
        while (const auto next = engine.nextExpectedChar()) {
            engine.handleChar(*next);
            ++n;
        }
        return n;
    }
    KitDialog* openDialog(const QString& name) const
    {
        KitDialog* found = nullptr;
        // Waits up to two seconds for an open dialog with that object name; when several are open
        // the last one found wins, and null means none opened.
        waitUntil([&] {
            for (KitDialog* d : window->findChildren<KitDialog*>(name)) {
                if (d->isOpen())
                    found = d;
            }
            return found != nullptr;
        });
        return found;
    }
    void choose(KitDialog* dialog, const QString& label)
    {
        ASSERT_NE(dialog, nullptr);
        // Clicks the first action whose text matches and lets the result settle; a missing label
        // fails the test.
        for (KitButton* b : dialog->actions()) {
            if (b->text() == label) {
                QTest::mouseClick(b, Qt::LeftButton);
                settle();
                return;
            }
        }
        FAIL() << "no button " << label.toStdString();
    }
    void click(const QString& objectName)
    {
        // Any button under the window with that object name; a missing one fails the test with the
        // name in the message.
        auto* button = window->findChild<QAbstractButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
};

} // namespace

TEST_F(AcademyPagesTest, GuestSeesChapterOneOpenAndTheOthersLockedWhateverIsStored)
{
    // The guest's stored ch1 result at 96.6 % shows as 97 %, but stored completions do not unlock
    // ch2 or ch3 for a guest.
    completeInDatabase(guestChildId(), {"ch1", "ch2"}, 96.6);
    open(QString::fromLatin1(AppRoutes::academy));
    auto* map = page<AcademyMapPage>();
    ASSERT_NE(map, nullptr);
    const QList<ChapterCard*> cards = map->cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0]->subtitle(), "已完成 · 最佳 97%");
    EXPECT_FALSE(cards[0]->isLocked());
    for (int i : {1, 2}) {
        EXPECT_TRUE(cards[i]->isLocked()) << i;
        EXPECT_EQ(cards[i]->subtitle(), "注册后解锁（游客仅 Ch1）") << i;
    }
    // A locked card does not open; an open one pushes its cover.
    QTest::mouseClick(cards[1]->card(), Qt::LeftButton);
    settle();
    EXPECT_EQ(router->location(), "/app/academy");
    QTest::mouseClick(cards[0]->card(), Qt::LeftButton);
    settle();
    EXPECT_EQ(router->location(), "/app/academy/ch1");
    ASSERT_NE(page<ChapterCoverPage>(), nullptr);
}

TEST_F(AcademyPagesTest, RegisteredChildSeesOrderLocksAndBestAccuracy)
{
    const ChildProfile child = registerChild(AgeBand::junior);
    // With ch1 completed, ch2 is open and shows its segment count, while ch3 waits for ch2.
    completeInDatabase(child.id, {"ch1"}, 96.6);
    open(QString::fromLatin1(AppRoutes::academy));
    const QList<ChapterCard*> cards = page<AcademyMapPage>()->cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0]->subtitle(), "已完成 · 最佳 97%");
    EXPECT_TRUE(cards[0]->isCompleted());
    EXPECT_EQ(cards[1]->subtitle(), "10 个练习段");
    EXPECT_FALSE(cards[1]->isLocked());
    EXPECT_EQ(cards[2]->subtitle(), "完成上一章后解锁");
    EXPECT_TRUE(cards[2]->isLocked());
}

TEST_F(AcademyPagesTest, GuestPlaysChapterOneFromTheMapAndUnlocksChapterTwo)
{
    open(QString::fromLatin1(AppRoutes::academy));
    QTest::mouseClick(page<AcademyMapPage>()->cards().first()->card(), Qt::LeftButton);
    settle();
    click("coverStartButton");
    EXPECT_EQ(router->location(), "/app/academy/ch1/intro");
    auto* tutorial = page<ChapterIntroLoaderPage>()->tutorial();
    ASSERT_NE(tutorial, nullptr);
    // A zero interval lets the three-second gate fire on the next pass of the loop.
    tutorial->continueGateTimer()->setInterval(0); // the three seconds have passed
    ASSERT_TRUE(waitUntil([&] { return tutorial->canContinue(); }));
    // Steps 0 and 1 advance the tutorial, and the third click leaves it for the first drill
    // screen.
    for (int step : {1, 2}) {
        click("introNextButton");
        ASSERT_TRUE(waitUntil([&] { return tutorial->step() == step; })) << step;
    }
    click("introNextButton");
    ASSERT_EQ(router->location(), "/app/academy/ch1/drill?i=0");

    // The four ch1 screens in play order; each is typed without errors, so accuracy reads 100 %.
    const QStringList keys = {"drill_f", "drill_j", "drill_fj", "assessment"};
    for (const QString& key : keys) {
        auto* drill = page<DrillSessionPage>();
        ASSERT_EQ(drill->flow().state().currentScreen()->key, key);
        typeScreen();
        // Speed is read from the same engine whose result the dialog reports.
        const QString cpm = QString::number(drill->engine().getMetrics().cpm());
        KitDialog* dialog = openDialog("drillResultDialog");
        ASSERT_NE(dialog, nullptr) << key.toStdString();
        // Ordinary screens end with a single continue action; only the assessment reports the pass
        // mark, the badge and the unlocked chapter.
        if (key != "assessment") {
            EXPECT_EQ(dialog->panel()->accessibleName(), "本段完成");
            EXPECT_EQ(dialog->panel()->accessibleDescription(), "准确率 100% · 速度 " + cpm + " CPM");
            EXPECT_EQ(actionLabels(dialog), QStringList{"继续"});
            choose(dialog, "继续");
            continue;
        }
        EXPECT_EQ(dialog->panel()->accessibleName(), "章节测验通过！");
        EXPECT_EQ(dialog->panel()->accessibleDescription(),
                  "准确率 100%（及格线 90%）\n速度 " + cpm +
                      " CPM\n\n获得徽章：🐣 基准键小达人\n\n已解锁下一章：ch2");
        EXPECT_EQ(actionLabels(dialog), QStringList{"完成"});
        choose(dialog, "完成");
    }
    // Back where the drill was opened from; the guest's file holds the unlock.
    EXPECT_EQ(router->location(), "/app/academy/ch1/intro");
    // One session row per screen, in play order.
    EXPECT_EQ(statusIn("guest", "ch1"), "completed");
    EXPECT_EQ(statusIn("guest", "ch2"), "available");
    EXPECT_EQ(sessionRefsIn("guest"), (QStringList{"academy/ch1:drill_f", "academy/ch1:drill_j",
                                                   "academy/ch1:drill_fj", "academy/ch1:assessment"}));
}

// The fewest wrong keys that bring the accuracy under 90 %.
static int wrongKeysForJustUnderNinety(int keystrokes)
{
    // Counts up from one wrong key: with 20 correct keys, 1 gives 20/21 ≈ 95.2 %, 2 gives ≈ 90.9 %
    // and 3 gives ≈ 86.96 %, so 3 is returned.
    int wrong = 1;
    while (100.0 * keystrokes / (keystrokes + wrong) >= 90.0)
        ++wrong;
    return wrong;
}

TEST_F(AcademyPagesTest, TheAssessmentPassMarkFollowsTheChildsAgeBand)
{
    // Guest and teen need 90 % and young needs 85 %, so an accuracy just under 90 passes only for
    // young.
    struct Case {
        const char* name;
        std::optional<AgeBand> band; // none: the guest (junior)
        bool passes;
    };
    for (const Case& c : {Case{"guest", std::nullopt, false}, Case{"teen", AgeBand::teen, false},
                          Case{"young", AgeBand::young, true}}) {
        SCOPED_TRACE(c.name);
        // Accounts are cleared, the database closed and a new container installed, so no state
        // carries over from the previous child.
        clock.advance(1000); // a new child id, the same text pool entry
        FamilyAccountStore::clear();
        AppDatabase::closeForSwitch();
        container = std::make_unique<ProviderContainer>();
        ProviderContainer::setInstance(container.get());
        const QString childId = c.band ? registerChild(*c.band).id : guestChildId();

        // Screen index 3 is ch1's assessment.
        open(QStringLiteral("/app/academy/ch1/drill?i=3"));
        const int keystrokes = keystrokesOfCurrentScreen();
        const int wrong = wrongKeysForJustUnderNinety(keystrokes);
        typeScreen(wrong);
        // The two asserts hold the accuracy between the two pass marks, which is what separates
        // the cases.
        const double accuracy = page<DrillSessionPage>()->engine().getMetrics().accuracy();
        ASSERT_LT(accuracy, 90.0);
        ASSERT_GE(accuracy, 85.0);
        const QString shown = QString::number(roundPercent(accuracy));
        KitDialog* dialog = openDialog("drillResultDialog");
        ASSERT_NE(dialog, nullptr);
        if (c.passes) {
            EXPECT_EQ(dialog->panel()->accessibleName(), "章节测验通过！");
            EXPECT_TRUE(
                dialog->panel()->accessibleDescription().startsWith("准确率 " + shown + "%（及格线 85%）"));
            choose(dialog, "完成");
            EXPECT_EQ(statusIn(childId, "ch1"), "completed");
        } else {
            EXPECT_EQ(dialog->panel()->accessibleName(), "未达到及格线");
            EXPECT_EQ(dialog->panel()->accessibleDescription(),
                      "准确率 " + shown + "%，需要 90% 才能通关。\n再练一次测验吧！");
            EXPECT_EQ(actionLabels(dialog), (QStringList{"再练一次", "返回"}));
            choose(dialog, "返回");
            // A failed assessment leaves the chapter in progress; in both branches the dialog
            // returns the router to the chapter cover.
            EXPECT_EQ(statusIn(childId, "ch1"), "inProgress");
        }
        EXPECT_EQ(router->location(), "/app/academy/ch1");
        // Destroys this case's window so that the next open() builds a new one.
        window.reset();
    }
}

TEST_F(AcademyPagesTest, RetryRestartsTheAssessmentInPlace)
{
    open(QStringLiteral("/app/academy/ch1/drill?i=3"));
    // Thirty wrong keys put the accuracy far below every pass mark, which brings up the retry
    // dialog.
    typeScreen(30);
    choose(openDialog("drillResultDialog"), "再练一次");
    auto* drill = page<DrillSessionPage>();
    ASSERT_NE(drill, nullptr);
    // Retry keeps the assessment screen but resets the engine, with cursor and keystroke count
    // back at zero.
    EXPECT_EQ(drill->flow().state().screenIndex, 3);
    EXPECT_FALSE(drill->engine().isComplete());
    EXPECT_EQ(drill->engine().cursor(), 0);
    EXPECT_EQ(drill->engine().getMetrics().totalKeystrokes, 0);
    // The second try is stored as a session of its own.
    typeScreen();
    choose(openDialog("drillResultDialog"), "完成");
    // Each attempt is stored as its own session row, and the passing one completes the chapter.
    EXPECT_EQ(sessionRefsIn("guest"), (QStringList{"academy/ch1:assessment", "academy/ch1:assessment"}));
    EXPECT_EQ(statusIn("guest", "ch1"), "completed");
}

TEST_F(AcademyPagesTest, EachFinishedScreenKeepsTheChapterBestValues)
{
    // Screen 1 (drill_j) is typed with four wrong keys, then drill_fj without errors.
    open(QStringLiteral("/app/academy/ch1/drill?i=1"));
    typeScreen(4);
    const TypingMetrics first = page<DrillSessionPage>()->engine().getMetrics();
    choose(openDialog("drillResultDialog"), "继续");
    EXPECT_EQ(page<DrillSessionPage>()->flow().state().currentScreen()->key, "drill_fj");
    typeScreen();
    const auto best =
        rawQuery(databaseOf("guest"), QStringLiteral("SELECT status, best_accuracy, best_cpm FROM "
                                                     "chapter_progress WHERE chapter_id = 'ch1'"));
    ASSERT_EQ(best.size(), 1);
    EXPECT_EQ(best[0][0].toString(), "inProgress");
    // Best accuracy is the higher of the two screens, best speed is at least the first screen's,
    // and without the assessment the status stays inProgress.
    EXPECT_DOUBLE_EQ(best[0][1].toDouble(), 100.0);
    EXPECT_GE(best[0][2].toInt(), first.cpm());
    const auto rows = rawQuery(databaseOf("guest"),
                               QStringLiteral("SELECT ref_id, accuracy FROM learning_sessions ORDER BY id"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), "ch1:drill_j");
    EXPECT_LT(first.accuracy(), 100.0);
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), first.accuracy()); // stored unrounded
    EXPECT_EQ(rows[1][0].toString(), "ch1:drill_fj");
}

TEST_F(AcademyPagesTest, AScreenIndexBeyondTheChapterKeepsTheFlowWhereItWas)
{
    // ch1 has four screens, so valid indices run from 0 to 3.
    open(QStringLiteral("/app/academy/ch1/drill?i=2"));
    EXPECT_EQ(page<DrillSessionPage>()->flow().state().screenIndex, 2);
    // Out-of-range indices keep the flow on screen 2 and the engine on that screen's text.
    for (const char* location : {"/app/academy/ch1/drill?i=4", "/app/academy/ch1/drill?i=99"}) {
        router->go(QString::fromLatin1(location));
        settle();
        auto* drill = page<DrillSessionPage>();
        ASSERT_NE(drill, nullptr) << location;
        EXPECT_EQ(drill->flow().state().screenIndex, 2) << location;
        EXPECT_EQ(drill->engine().config()->text, drill->flow().state().currentScreen()->resolveText());
    }
    // A non-numeric index lands on screen 0.
    router->go(QStringLiteral("/app/academy/ch1/drill?i=x"));
    settle();
    EXPECT_EQ(page<DrillSessionPage>()->flow().state().screenIndex, 0);
}

TEST_F(AcademyPagesTest, AnUnknownChapterSaysWhyOnEveryPage)
{
    // A chapter with no drill asset; every page shows this load error.
    const QString error = "加载失败: Unable to load asset: assets/drills/ch9_drills.json";
    open(QStringLiteral("/app/academy/ch9"));
    ASSERT_NE(page<ChapterCoverPage>(), nullptr);
    EXPECT_EQ(page<ChapterCoverPage>()->statusText(), error);

    // The intro page loads the same asset, so it builds no tutorial and shows the same error.
    router->push(QStringLiteral("/app/academy/ch9/intro"));
    settle();
    ASSERT_NE(page<ChapterIntroLoaderPage>(), nullptr);
    EXPECT_EQ(page<ChapterIntroLoaderPage>()->tutorial(), nullptr);
    EXPECT_EQ(page<ChapterIntroLoaderPage>()->statusText(), error);

    router->pop();
    router->push(AppRoutes::drill(QStringLiteral("ch9")));
    settle();
    auto* drill = page<DrillSessionPage>();
    ASSERT_NE(drill, nullptr);
    auto* status = drill->findChild<QLabel*>(QStringLiteral("statusMessage"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisibleTo(drill));
    EXPECT_EQ(status->text(), error);
    // Keys change nothing here, since without a config there is no session to type into.
    QTest::keyClicks(drill->findChild<TypingKeyboardListener*>(), QStringLiteral("fj"));
    EXPECT_FALSE(drill->engine().config());
    // The back arrow is the way out.
    QTest::mouseClick(drill->findChild<QAbstractButton*>(QStringLiteral("appBarLeading")), Qt::LeftButton);
    settle();
    EXPECT_EQ(router->location(), "/app/academy/ch9");
}

TEST_F(AcademyPagesTest, RegisteredChildGoesOnToChapterTwoThroughTheExplanation)
{
    // A registered junior with ch1 completed, so ch2 is open.
    const ChildProfile child = registerChild(AgeBand::junior);
    completeInDatabase(child.id, {"ch1"});
    open(QStringLiteral("/app/academy/ch2"));
    auto* cover = page<ChapterCoverPage>();
    ASSERT_NE(cover, nullptr);
    // Both explanation buttons start the drill at screen 0; each round pops back to the cover so
    // the other button can be tried.
    for (const char* button : {"跳过，开始练习", "开始练习"}) {
        click("coverStartButton");
        KitDialog* dialog = cover->explanationDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->panel()->accessibleName(), "上排 R T U I O P · 讲解");
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("chapterExplanationText"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text().startsWith("左手食指负责上排的 R 和 T\n"));
        EXPECT_EQ(actionLabels(dialog), (QStringList{"跳过，开始练习", "开始练习"}));
        choose(dialog, QString::fromUtf8(button));
        EXPECT_EQ(router->location(), "/app/academy/ch2/drill?i=0") << button;
        EXPECT_EQ(page<DrillSessionPage>()->flow().state().screenIndex, 0);
        router->pop();
        settle();
    }
}

TEST_F(AcademyPagesTest, PassingChapterThreeGraduates)
{
    // Both graduation choices are tried, each with a fresh teen who has ch1 and ch2 completed.
    for (const char* choice : {"去单词冒险", "返回学院"}) {
        SCOPED_TRACE(choice);
        clock.advance(1000);
        FamilyAccountStore::clear();
        AppDatabase::closeForSwitch();
        container = std::make_unique<ProviderContainer>();
        ProviderContainer::setInstance(container.get());
        const ChildProfile child = registerChild(AgeBand::teen);
        completeInDatabase(child.id, {"ch1", "ch2"});
        EXPECT_EQ(statusIn(child.id, "ch3"), "available");

        // Screen index 6 is ch3's assessment.
        open(QStringLiteral("/app/academy/ch3/drill?i=6"));
        ASSERT_EQ(page<DrillSessionPage>()->flow().state().currentScreen()->key, "assessment");
        typeScreen();
        const TypingMetrics m = page<DrillSessionPage>()->engine().getMetrics();
        KitDialog* result = openDialog("drillResultDialog");
        ASSERT_NE(result, nullptr);
        const QString body = result->panel()->accessibleDescription();
        // The last chapter's result names the badge and the graduation instead of a next chapter.
        EXPECT_TRUE(body.endsWith("\n\n获得徽章：🌟 下排小能手\n\n🎓 指法学院 MVP 毕业！可前往单词冒险。"))
            << body.toStdString();
        EXPECT_FALSE(body.contains("已解锁下一章"));
        choose(result, "完成");
        EXPECT_EQ(statusIn(child.id, "ch3"), "completed");

        // The graduation dialog opens once the result dialog is closed.
        KitDialog* graduation = openDialog("drillGraduationDialog");
        ASSERT_NE(graduation, nullptr);
        EXPECT_EQ(graduation->panel()->accessibleName(), "🎓 指法学院 MVP 毕业！");
        EXPECT_EQ(graduation->panel()->accessibleDescription(),
                  "准确率 100% · 速度 " + QString::number(m.cpm()) +
                      " CPM\n\n已解锁单词冒险，去海底世界练单词吧！");
        EXPECT_EQ(actionLabels(graduation), (QStringList{"返回学院", "去单词冒险"}));
        choose(graduation, QString::fromUtf8(choice));
        EXPECT_EQ(router->location(),
                  QString(choice) == "去单词冒险" ? "/app/adventure" : "/app/academy/ch3");
        window.reset();
    }
}

TEST_F(AcademyPagesTest, AFailedSaveTellsTheChildAndShowsNoDialog)
{
    LogCapture log;
    open(QStringLiteral("/app/academy/ch1/drill?i=0"));
    // The database goes away under the page (as a child switch would close it).
    AppDatabase::closeForSwitch();
    typeScreen();
    // A longer settle gives the failed save time to report.
    settle(200);
    // No result dialog opens; the child sees the snack bar text, and the error is logged under the
    // method's name.
    EXPECT_TRUE(window->findChildren<KitDialog*>().isEmpty());
    EXPECT_EQ(SnackBarHost::of(window.get())->currentText(), DrillSessionPage::saveFailedText());
    EXPECT_TRUE(log.contains("DrillSessionPage.onSegmentComplete: "));
    auto* drill = page<DrillSessionPage>();
    // The flow stays on screen 0 with a finished engine, and further keys open no dialog.
    EXPECT_EQ(drill->flow().state().screenIndex, 0);
    EXPECT_TRUE(drill->engine().isComplete());
    QTest::keyClicks(drill->findChild<TypingKeyboardListener*>(), QStringLiteral("ff"));
    EXPECT_EQ(drill->openDialog(), nullptr);
}

TEST_F(AcademyPagesTest, TheCoverShowsWhatTheChapterHoldsAndTurnsCompactWhenShort)
{
    open(QStringLiteral("/app/academy/ch1"), {960, 640});
    auto* cover = page<ChapterCoverPage>();
    ASSERT_NE(cover, nullptr);
    auto text = [&](const char* name) {
        return cover->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    // The cover's labels come from the ch1 drill asset.
    EXPECT_EQ(text("coverChapterNumber"), "第 1 章");
    EXPECT_EQ(text("coverTitle"), "基准键 F 和 J");
    EXPECT_EQ(text("coverSummary"), "3 段跟打 + 1 次章节测验\n预计 6–8 分钟");
    EXPECT_EQ(cover->findChildren<QWidget*>(QStringLiteral("coverGoal")).size(), 4);
    EXPECT_EQ(cover->findChild<QWidget*>(QStringLiteral("coverBadgeChip"))->accessibleName(),
              "通关徽章：🐣 基准键小达人");

    auto* body = cover->findChild<QWidget*>(QStringLiteral("coverBody"));
    // Compact mode follows the body's height, below 520 pixels, and the start button is 48 or 52
    // pixels tall plus 8.
    for (const QSize size : {QSize(960, 640), QSize(960, 900), QSize(1200, 560)}) {
        window->resize(size);
        settle();
        EXPECT_EQ(cover->isCompact(), body->height() < 520) << size.height() << " body " << body->height();
        EXPECT_EQ(cover->findChild<QWidget*>(QStringLiteral("coverStartButton"))->height(),
                  (cover->isCompact() ? 48 : 52) + 8);
    }
    // A 560-pixel window is short enough for compact mode.
    window->resize(960, 560);
    settle();
    EXPECT_TRUE(cover->isCompact());
}

TEST(ChapterCoverTextTest, SummaryAndExplanation)
{
    ChapterDrill drill;
    drill.chapterId = "ch2";
    // Six drill screens and one assessment, with the assessment not in the last position.
    for (const char* key : {"drill_r", "drill_t", "drill_u", "drill_i", "drill_o", "assessment", "drill_p"}) {
        DrillScreen screen;
        screen.key = screen.screenId = QString::fromLatin1(key);
        drill.screens.append({screen.key, screen});
    }
    // The summary counts the six drill screens apart from the assessment, wherever it sits.
    EXPECT_EQ(ChapterCoverPage::summaryText(drill), "6 段跟打 + 1 次章节测验\n预计 11–14 分钟");
    EXPECT_EQ(ChapterCoverPage::introText(drill),
              "本章练习上排 R/T/U/I/O/P，并复习 F/J 基准键。\n打完上排后食指回到 F 和 J。");
    // ch3 has its own intro, an unknown chapter gets the general text, and learning goals, when
    // present, replace it joined with newlines.
    drill.chapterId = "ch3";
    EXPECT_EQ(ChapterCoverPage::introText(drill),
              "本章练习下排 V/M/N，并巩固已学键位与空格短句。\n通过测验后可进入单词冒险。");
    drill.chapterId = "ch7";
    EXPECT_EQ(ChapterCoverPage::introText(drill),
              "将双手食指放在 F 与 J（基准键上的小凸点）。\n跟打时只看屏幕提示，尽量不要低头看键盘。");
    drill.learningGoals = {"a", "b"};
    EXPECT_EQ(ChapterCoverPage::introText(drill), "a\nb");
}

TEST_F(AcademyPagesTest, TutorialWaitsThreeSecondsOnTheFjStepWhileTheKeysTakeTurns)
{
    open(QStringLiteral("/app/academy/ch1/intro"));
    auto* tutorial = page<ChapterIntroLoaderPage>()->tutorial();
    ASSERT_NE(tutorial, nullptr);
    auto* next = window->findChild<QAbstractButton*>(QStringLiteral("introNextButton"));
    auto* skip = window->findChild<QAbstractButton*>(QStringLiteral("introSkipButton"));
    QTimer* gate = tutorial->continueGateTimer();
    // A single-shot, precise 3 s gate that starts when the tutorial opens.
    EXPECT_TRUE(gate->isActive());
    EXPECT_TRUE(gate->isSingleShot());
    EXPECT_EQ(gate->interval(), 3000);
    EXPECT_EQ(gate->timerType(), Qt::PreciseTimer);

    // Step 0 goes on at once, sliding for 320 ms with an ease-out curve.
    EXPECT_EQ(tutorial->step(), 0);
    // Step 0 has no gate: next is enabled and skip is hidden.
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(skip->isVisible());
    QTest::mouseClick(next, Qt::LeftButton);
    QVariantAnimation* slide = tutorial->pageView()->animation();
    EXPECT_EQ(slide->duration(), 320);
    EXPECT_EQ(slide->easingCurve().type(), QEasingCurve::BezierSpline);
    ASSERT_TRUE(waitUntil([&] { return tutorial->step() == 1; }));
    EXPECT_EQ(next->text(), "下一步");
    // On the F/J step, next and skip stay disabled until the gate fires.
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(skip->isVisible());
    EXPECT_FALSE(skip->isEnabled());

    // F and J take turns every 1.5 s.
    IntroStepFjKeys* fj = tutorial->fjStep();
    QTimer* turns = fj->alternationTimer();
    EXPECT_EQ(turns->interval(), 1500);
    EXPECT_EQ(turns->timerType(), Qt::PreciseTimer);
    auto* sentence = fj->findChild<QLabel*>(QStringLiteral("introFjSentence"));
    EXPECT_EQ(fj->litKey(), "f");
    EXPECT_EQ(sentence->text(), "左手食指负责 F，键帽下有小凸点。");
    // A 1 ms interval brings the next turn at once, and the interval is restored afterwards.
    turns->setInterval(1); // let the next turn come now
    ASSERT_TRUE(waitUntil([&] { return fj->litKey() == "j"; }));
    turns->setInterval(1500);
    EXPECT_EQ(sentence->text(), "右手食指负责 J，键帽下有小凸点。");
    EXPECT_EQ(fj->keyboard()->highlightKey(), "j");

    auto* wait = fj->findChild<QLabel*>(QStringLiteral("introWaitHint"));
    EXPECT_TRUE(wait->isVisible());
    // Once the gate fires, both buttons are enabled and the wait hint is hidden.
    gate->setInterval(0);
    ASSERT_TRUE(waitUntil([&] { return tutorial->canContinue(); }));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(skip->isEnabled());
    EXPECT_FALSE(wait->isVisible());

    // Skip moves to the last step, where next becomes the start button that leads to the first
    // drill screen.
    QTest::mouseClick(skip, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tutorial->step() == 2; }));
    EXPECT_EQ(next->text(), "开始练习");
    EXPECT_FALSE(skip->isVisible());
    QTest::mouseClick(next, Qt::LeftButton);
    settle();
    EXPECT_EQ(router->location(), "/app/academy/ch1/drill?i=0");
}

TEST_F(AcademyPagesTest, TutorialPagesFollowASwipe)
{
    open(QStringLiteral("/app/academy/ch1/intro"));
    auto* tutorial = page<ChapterIntroLoaderPage>()->tutorial();
    IntroPageView* view = tutorial->pageView();
    // Drags left from the middle in 20-pixel moves to a third of the width and then releases; the
    // view should settle on the next page.
    const QPoint middle(view->width() / 2, view->height() / 2);
    QTest::mousePress(view, Qt::LeftButton, {}, middle);
    for (int dx = 20; dx <= view->width() / 3; dx += 20)
        QTest::mouseMove(view, middle - QPoint(dx, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, middle - QPoint(view->width() / 3, 0));
    ASSERT_TRUE(waitUntil([&] { return view->animation()->state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(tutorial->step(), 1);
    EXPECT_EQ(view->currentIndex(), 1);
}

TEST_F(AcademyPagesTest, TheMapSaysWhyItHasNoChapters)
{
    open(QString::fromLatin1(AppRoutes::academy));
    auto* map = page<AcademyMapPage>();
    ASSERT_NE(map, nullptr);
    // A real parse failure supplies an exception whose message the map shows.
    std::exception_ptr damaged;
    try {
        ChapterDrill::fromJson(nlohmann::ordered_json::parse(R"({"chapterId":"ch2","title":7})"));
    } catch (...) {
        damaged = std::current_exception();
    }
    ASSERT_TRUE(damaged);
    using Chapters = AsyncValue<QList<ChapterDrill>>;
    using Rows = AsyncValue<QList<ChapterProgress>>;
    // Presented directly rather than through the router's providers.
    map->present(Chapters::error(damaged), {}, true);
    EXPECT_TRUE(map->cards().isEmpty());
    EXPECT_EQ(map->statusText(), "加载失败: \"title\" must be a string, got number");

    const QList<ChapterDrill> chapters = AcademyRepository().getMvpChapters();
    // A storage error in the progress rows shows its own message.
    map->present(
        Chapters::data(chapters),
        Rows::error(std::make_exception_ptr(StorageError("ProgressRepository.getChapters: disk I/O error"))),
        true);
    EXPECT_EQ(map->statusText(), "ProgressRepository.getChapters: disk I/O error");

    // While the rows load, the map shows a spinner, no text and no cards.
    map->present(Chapters::data(chapters), Rows::loading(), true);
    EXPECT_EQ(map->statusText(), "");
    EXPECT_TRUE(map->findChild<QWidget*>(QStringLiteral("statusSpinner"))->isVisibleTo(map));
    EXPECT_TRUE(map->cards().isEmpty());
}

TEST_F(AcademyPagesTest, ARegisteredChildWorksThroughAllThreeChapters)
{
    const ChildProfile child = registerChild(AgeBand::junior);
    open(QString::fromLatin1(AppRoutes::academy));
    const QStringList chapters = {"ch1", "ch2", "ch3"};
    for (int c = 0; c < chapters.size(); ++c) {
        const QString id = chapters[c];
        SCOPED_TRACE(id.toStdString());
        // Each chapter is opened from the map, which must show it and all earlier ones unlocked
        // and later ones locked.
        QList<ChapterCard*> cards = page<AcademyMapPage>()->cards();
        ASSERT_EQ(cards.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cards[i]->isLocked(), i > c) << i;
        QTest::mouseClick(cards[c]->card(), Qt::LeftButton);
        settle();
        ASSERT_EQ(router->location(), AppRoutes::chapter(id));
        // Straight to the chapter test, as a child who has done the drills before would go.
        const int last = int(page<ChapterCoverPage>()
                                 ->findChild<QLabel*>(QStringLiteral("coverSummary"))
                                 ->text()
                                 .section(QLatin1Char(' '), 0, 0)
                                 .toInt());
        router->push(AppRoutes::chapter(id) + QStringLiteral("/drill?i=") + QString::number(last));
        settle();
        ASSERT_EQ(page<DrillSessionPage>()->flow().state().currentScreen()->key, "assessment");
        typeScreen();
        choose(openDialog("drillResultDialog"), "完成");
        if (id == "ch3")
            choose(openDialog("drillGraduationDialog"), "返回学院");
        EXPECT_EQ(statusIn(child.id, id), "completed");
        // Popping the drill returns to the map for the next chapter.
        router->pop();
        settle();
        ASSERT_NE(page<AcademyMapPage>(), nullptr);
    }
    // Each chapter was passed without errors, so every card shows a best of 100 %.
    for (ChapterCard* card : page<AcademyMapPage>()->cards())
        EXPECT_EQ(card->subtitle(), "已完成 · 最佳 100%");
    // All of it went to the child's own file.
    EXPECT_FALSE(QFile::exists(databaseOf(guestChildId())));
}
