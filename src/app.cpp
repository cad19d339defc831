/*
 * Builds the root widget: the router comes first, wrapped by the age-themed app inside an audio
 * unlock scope with no margins. A provider subscription keeps the theme's age band in step with
 * activeAgeBandProvider, and application state changes become resumed or paused signals. When the
 * keypip.startup debug category is on, an event filter logs the time of the first painted frame
 * once.
 */
#include "app.h"

#include "application/family_providers.h"
#include "application/provider_subscription.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "core/theme/age_themed_app.h"
#include "presentation/widgets/web_audio_unlock_scope.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>

namespace keypip {

// Off by default; the start-up benchmark turns it on with QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcStartup, "keypip.startup", QtInfoMsg)

KeypipApp::KeypipApp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("keypipApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_router = createAppRouter();
    m_themedApp = new AgeThemedApp(m_router);
    layout->addWidget(new WebAudioUnlockScope(m_themedApp, this));

    // The look follows the active child's age band (junior for the guest).
    auto* providers = new ProviderSubscription(this);
    // Reading through providers->watch ties the lambda to activeAgeBandProvider's changes; the
    // direct call after the connect applies the first band at once.
    const auto followBand = [this, providers] {
        m_themedApp->setAgeBand(providers->watch(activeAgeBandProvider));
    };
    connect(providers, &ProviderSubscription::changed, this, followBand);
    followBand();

    connect(qApp, &QGuiApplication::applicationStateChanged, this, &KeypipApp::didChangeAppLifecycleState);
    if (lcStartup().isDebugEnabled())
        installEventFilter(this);
}

bool KeypipApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Paint) {
        // Removed at the first paint, so only one time is ever logged.
        removeEventFilter(this);
        // After this paint the frame is flushed; report then.
        QTimer::singleShot(0, this, [] {
            qCDebug(lcStartup, "first frame at %lld ms", QDateTime::currentMSecsSinceEpoch());
        });
    }
    return QWidget::eventFilter(watched, event);
}

KeypipApp::~KeypipApp()
{
    // Destruction is reported as a pause, whatever the application state was.
    emit paused();
}

void KeypipApp::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        emit resumed();
    else
        emit paused();
}

} // namespace keypip
