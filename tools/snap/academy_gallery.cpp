// Academy states a route alone cannot reach: "academy-intro-1" and
// "academy-intro-2" (the tutorial moved on to that step; the F/J step still
// waiting, "academy-intro-1-ready" after the three seconds).
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "presentation/academy/chapter_intro_loader_page.h"
#include "presentation/academy/chapter_intro_tutorial_page.h"
#include "snap_registry.h"

#include <QTimer>
#include <QVariantAnimation>

using namespace keypip;
using namespace keypip::snap;

namespace {

SnapRenderer introAtStep(int step, bool ready)
{
    return [step, ready](const SnapRequest&, QWidget*) -> QWidget* {
        Router* router = createAppRouter();
        router->go(QStringLiteral("/app/academy/ch1/intro"));
        auto* loader = qobject_cast<ChapterIntroLoaderPage*>(router->currentPage());
        if (ChapterIntroTutorialPage* tutorial = loader ? loader->tutorial() : nullptr) {
            IntroPageView* pages = tutorial->pageView();
            pages->animateTo(step);
            pages->animation()->setCurrentTime(pages->animation()->duration());
            if (ready)
                tutorial->continueGateTimer()->setInterval(0);
        }
        return router;
    };
}

const bool registered = [] {
    SnapRegistry::addWidget(QStringLiteral("academy-intro-1"), QStringLiteral("tutorial step 1, waiting"),
                            introAtStep(1, false));
    SnapRegistry::addWidget(QStringLiteral("academy-intro-1-ready"),
                            QStringLiteral("tutorial step 1 after the three seconds"), introAtStep(1, true));
    SnapRegistry::addWidget(QStringLiteral("academy-intro-2"), QStringLiteral("tutorial step 2"),
                            introAtStep(2, true));
    return true;
}();

} // namespace
