/*
 * Drives the real app window through the main shell and checks, for a set of locations, whether
 * the bottom navigation bar shows and which tab it highlights. It also checks that the shell's
 * static hideNav and selectedIndex agree with what the widget does. It clicks the tabs and sends
 * unknown paths to the error page inside the shell. It follows the welcome page's two buttons: one
 * pushes registration on top of the stack, and one replaces the stack. The last test builds the
 * welcome page alone under both animation settings.
 */
#include "presentation/onboarding/welcome_page.h"
#include "presentation/practice/practice_page.h"
#include "presentation/shell/main_shell_page.h"
#include "presentation/widgets/jelly_button.h"
#include "presentation/widgets/kit_navigation_bar.h"
#include "shell/app_window.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

using namespace keypip;
using namespace keypip::test;

using ShellTest = TempAppDataTest;

namespace {

// Looks the bar up by object name on every call, so each check sees the bar of the current page;
// findChild gives null when there is none, which the tests assert against.
KitNavigationBar* navBar(const AppWindow& w)
{
    return w.find<KitNavigationBar>("mainShellNavigationBar");
}

} // namespace

TEST_F(ShellTest, BarFollowsTheLocation)
{
    struct Case {
        const char* location;
        bool shown;
        int selected;
    };
    // Tabs map academy to 0, adventure to 1, practice to 2 and stats to 4, and no case selects 3.
    // Pages without a tab of their own report 0. The drill and play screens hide the bar but keep
    // their section's index: 0 for the chapter drill and 1 for the adventure play.
    const Case cases[] = {
        {"/app/academy", true, 0},
        {"/app/academy/ch1/intro", true, 0},
        {"/app/academy/ch1/drill?i=0", false, 0},
        {"/app/adventure/unit/pep_g4_u1", true, 1},
        {"/app/adventure/unit/pep_g4_u1/play/0?d=hard", false, 1},
        {"/app/practice", true, 2},
        {"/app/stats", true, 4},
        {"/app/settings", false, 0},
        {"/app/about", false, 0},
        {"/app/parent", false, 0},
        {"/app/privacy", true, 0},
        {"/app/feedback", true, 0},
        {"/app/children", true, 0},
    };
    AppWindow w;
    for (const Case& c : cases) {
        w.go(c.location);
        KitNavigationBar* bar = navBar(w);
        ASSERT_NE(bar, nullptr) << c.location;
        EXPECT_EQ(bar->isVisible(), c.shown) << c.location;
        EXPECT_EQ(bar->selectedIndex(), c.selected) << c.location;
        // hideNav gets the raw location, query string included, so the static rule must match the
        // rendered bar in every case.
        EXPECT_EQ(MainShellPage::hideNav(c.location), !c.shown);
    }
}

TEST_F(ShellTest, TabsGoToTheirPagesAndTheDictationSlotStaysShut)
{
    AppWindow w;
    w.go("/app/academy");
    KitNavigationBar* bar = navBar(w);
    ASSERT_NE(bar, nullptr);
    const QList<KitNavDestination*> tabs = bar->destinations();
    ASSERT_EQ(tabs.size(), 5);
    QStringList labels;
    for (KitNavDestination* t : tabs)
        labels << t->text();
    EXPECT_EQ(labels, (QStringList{"学院", "冒险", "练习", "听写", "统计"}));
    // Index 3 is the dictation slot: it is listed but disabled.
    EXPECT_FALSE(tabs.at(3)->isEnabled());

    struct Step {
        int tab;
        const char* location;
    };
    // Clicking tab 3 from /app/stats is expected to leave the location at /app/stats, because the
    // disabled destination takes no click.
    const Step steps[] = {{2, "/app/practice"},
                          {4, "/app/stats"},
                          {3, "/app/stats"},
                          {1, "/app/adventure"},
                          {0, "/app/academy"}};
    for (const Step& s : steps) {
        QTest::mouseClick(navBar(w)->destinations().at(s.tab), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(w.router().location(), QString(s.location)) << "tab " << s.tab;
        // The static selectedIndex of each expected location must equal the index the bar shows
        // after the click.
        EXPECT_EQ(navBar(w)->selectedIndex(), MainShellPage::selectedIndex(s.location));
    }
    w.go("/app/practice");
    EXPECT_NE(w.find<PracticePage>("practicePage"), nullptr);
}

TEST_F(ShellTest, UnknownPathsShowTheErrorPageInsideTheShell)
{
    AppWindow w;
    // The paths are a /app path with no page, a missing sub-route under a known chapter, a path
    // outside /app and /app/mistakes. Each is expected to render the error page inside the shell
    // with the bar still visible.
    for (const char* location : {"/app/nope", "/app/academy/ch1/quiz", "/nowhere", "/app/mistakes"}) {
        w.go(location);
        QWidget* page = w.router().currentPage();
        ASSERT_NE(page, nullptr) << location;
        auto* shell = w.find<MainShellPage>("mainShellPage");
        ASSERT_NE(shell, nullptr) << location;
        auto* error = shell->findChild<QWidget*>("routerErrorPage");
        ASSERT_NE(error, nullptr) << location;
        EXPECT_TRUE(error->isVisible()) << location;
        EXPECT_TRUE(navBar(w)->isVisible()) << location;
    }
    // The bar still leads away.
    QTest::mouseClick(navBar(w)->destinations().at(2), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w.router().location(), QString("/app/practice"));
}

TEST_F(ShellTest, WelcomeButtonsLeadToTheAcademyAndToRegistration)
{
    AppWindow w;
    // Before any navigation the window sits at /app, where the welcome buttons are found.
    EXPECT_EQ(w.router().location(), QString("/app"));
    auto* start = w.find<JellyButton>("welcomeStartButton");
    ASSERT_NE(start, nullptr);
    // The entrance runs even with animations off; the buttons are usable after it.
    QTRY_VERIFY(start->isEnabled() && start->graphicsEffect() == nullptr);
    QTest::mouseClick(w.find<JellyButton>("welcomeRegisterButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w.router().location(), QString("/app/register"));
    ASSERT_TRUE(w.router().canPop()); // opened on top
    w.router().pop();
    QApplication::processEvents();

    // After the pop the welcome page returns; QTRY polls until its start button is visible again
    // before clicking it.
    QTRY_VERIFY(w.find<JellyButton>("welcomeStartButton")->isVisible());
    QTest::mouseClick(w.find<JellyButton>("welcomeStartButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w.router().location(), QString("/app/academy"));
    EXPECT_FALSE(w.router().canPop()); // replaced the stack
    EXPECT_NE(w.find<MainShellPage>("mainShellPage"), nullptr);
}

TEST_F(ShellTest, WelcomeLogoFloatsOnlyWhenAnimationsAreOn)
{
    // Each pass sets the appearance override for one animation setting and builds a WelcomePage on
    // its own, outside the router, so only the page's own animation state is checked.
    for (const bool animations : {false, true}) {
        DesktopAppearance::instance().setOverride(false, animations);
        auto page = std::make_unique<WelcomePage>();
        page->resize(960, 640);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // The entrance runs either way and ends with everything in place.
        QTRY_COMPARE_WITH_TIMEOUT(page->entranceValue(), 1.0, 3000);
        EXPECT_EQ(page->isLooping(), animations);
        if (!animations) {
            // With animations off, the float offset and the logo scale must rest at 0 and 1.
            EXPECT_EQ(page->floatY(), 0.0);
            EXPECT_EQ(page->logoScale(), 1.0);
        }
        EXPECT_EQ(page->startButton()->graphicsEffect(), nullptr);
        EXPECT_TRUE(page->startButton()->isEnabled());
    }
    // Clears the override this loop set, as AppWindow does in its destructor, so later tests see
    // the default appearance.
    DesktopAppearance::instance().clearOverride();
}
