// Academy states a route alone cannot reach: "academy-intro-1" and
// "academy-intro-2" (the tutorial moved on to that step; the F/J step still
// waiting, "academy-intro-1-ready" after the three seconds), "academy-drill-typing"
// (a drill part-way), "academy-result-passed" / "academy-result-failed" (the
// chapter 1 assessment finished) and "academy-graduation" (chapter 3 passed).
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "presentation/academy/chapter_intro_loader_page.h"
#include "presentation/academy/chapter_intro_tutorial_page.h"
#include "presentation/academy/drill_session_page.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/typing_keyboard_listener.h"
#include "snap_registry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

using namespace keypip;
using namespace keypip::snap;

namespace {

// Opens the app router at chapter 1's intro. If the loader page holds a tutorial, it jumps the
// tutorial's page view to `step`, with the slide animation finished at once.
SnapRenderer introAtStep(int step, bool ready)
{
    return [step, ready](const SnapRequest&, QWidget*) -> QWidget* {
        Router* router = createAppRouter();
        router->go(QStringLiteral("/app/academy/ch1/intro"));
        auto* loader = qobject_cast<ChapterIntroLoaderPage*>(router->currentPage());
        if (ChapterIntroTutorialPage* tutorial = loader ? loader->tutorial() : nullptr) {
            IntroPageView* pages = tutorial->pageView();
            pages->animateTo(step);
            // Setting the current time to the animation's duration completes the slide, so the
            // capture shows the settled page.
            pages->animation()->setCurrentTime(pages->animation()->duration());
            // A zero interval lets the continue gate fire on its next run instead of after its
            // normal wait.
            if (ready)
                tutorial->continueGateTimer()->setInterval(0);
        }
        return router;
    };
}

// Each event carries only text, with Key_unknown as its key code, so the target must act on the
// text. Press and release are delivered at once, one after the other.
void pressKey(QWidget* target, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Opens a drill screen and, once shown, types `count` of its keys (all when
// negative), after `wrong` keys that are allowed but not expected.
SnapRenderer drillTyped(QString location, int count, int wrong, QString thenChoose = {})
{
    // Everything is captured by value, so the returned renderer can be run any number of times.
    return [=](const SnapRequest&, QWidget* window) -> QWidget* {
        Router* router = createAppRouter();
        router->go(location);
        // The QPointer becomes null if the router is destroyed before the deferred callback runs;
        // the callback then returns without typing.
        QPointer<Router> guard(router);
        // Deferred to a later event-loop pass, so typing starts only after the drill page has been
        // shown.
        QTimer::singleShot(0, window, [guard, count, wrong, thenChoose, window] {
            auto* page = guard ? qobject_cast<DrillSessionPage*>(guard->currentPage()) : nullptr;
            if (!page)
                return;
            auto* listener = page->findChild<TypingKeyboardListener*>();
            for (int i = 0; i < wrong; ++i) {
                // When f is expected, j is pressed, and otherwise f, so the pressed key is never
                // the expected one.
                const QString expected = page->engine().nextExpectedChar().value_or(QString());
                pressKey(listener,
                         expected == QLatin1String("f") ? QStringLiteral("j") : QStringLiteral("f"));
            }
            for (int i = 0; count < 0 || i < count; ++i) {
                const std::optional<QString> next = page->engine().nextExpectedChar();
                // Stops as soon as the engine has no expected character, which ends the
                // negative-count case.
                if (!next)
                    break;
                pressKey(listener, *next);
            }
            if (thenChoose.isEmpty())
                return;
            // The 20 ms delay lets the result dialog appear. Then every button labelled
            // `thenChoose` in an open KitDialog of the window is clicked.
            QTimer::singleShot(20, window, [window, thenChoose] {
                for (KitDialog* d : window->findChildren<KitDialog*>()) {
                    for (KitButton* b : d->actions()) {
                        if (d->isOpen() && b->text() == thenChoose)
                            b->click();
                    }
                }
            });
        });
        return router;
    };
}

// Runs during static initialization of this file. The flag exists only to make the lambda run.
const bool registered = [] {
    SnapRegistry::addWidget(QStringLiteral("academy-drill-typing"), QStringLiteral("a drill part-way"),
                            drillTyped(QStringLiteral("/app/academy/ch1/drill?i=2"), 9, 2));
    SnapRegistry::addWidget(QStringLiteral("academy-result-passed"), QStringLiteral("chapter 1 passed"),
                            drillTyped(QStringLiteral("/app/academy/ch1/drill?i=3"), -1, 0));
    SnapRegistry::addWidget(QStringLiteral("academy-result-failed"), QStringLiteral("chapter 1 failed"),
                            drillTyped(QStringLiteral("/app/academy/ch1/drill?i=3"), -1, 14));
    SnapRegistry::addWidget(
        QStringLiteral("academy-graduation"), QStringLiteral("chapter 3 passed, graduation"),
        drillTyped(QStringLiteral("/app/academy/ch3/drill?i=6"), -1, 0, QStringLiteral("完成")));
    SnapRegistry::addWidget(QStringLiteral("academy-intro-1"), QStringLiteral("tutorial step 1, waiting"),
                            introAtStep(1, false));
    SnapRegistry::addWidget(QStringLiteral("academy-intro-1-ready"),
                            QStringLiteral("tutorial step 1 after the three seconds"), introAtStep(1, true));
    SnapRegistry::addWidget(QStringLiteral("academy-intro-2"), QStringLiteral("tutorial step 2"),
                            introAtStep(2, true));
    return true;
}();

} // namespace
