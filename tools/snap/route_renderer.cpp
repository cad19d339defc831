// Routes: the application's router opened at the requested location, as the program
// shows it. One-shot animations (entrances) are run to their end before the picture.
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "snap_registry.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QTimer>

using namespace keypip;
using namespace keypip::snap;

namespace {

void finishOneShotAnimations(QWidget* root)
{
    for (QAbstractAnimation* a : root->findChildren<QAbstractAnimation*>()) {
        if (a->state() == QAbstractAnimation::Running && a->loopCount() != -1)
            a->setCurrentTime(a->totalDuration());
    }
}

QWidget* renderRoute(const SnapRequest& request, QWidget* window)
{
    Router* router = createAppRouter();
    router->go(request.route);
    QPointer<QWidget> root(window);
    // Entrances start after the first frame; give them a moment to begin, then end them.
    for (int ms : {60, 150}) {
        QTimer::singleShot(ms, window, [root] {
            if (root)
                finishOneShotAnimations(root);
        });
    }
    return router;
}

const bool routeRegistered = SnapRegistry::setRouteRenderer(renderRoute);

} // namespace
