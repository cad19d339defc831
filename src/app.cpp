#include "app.h"

#include "core/theme/age_themed_app.h"
#include "presentation/skeleton/skeleton_typing_view.h"

#include <QGuiApplication>
#include <QVBoxLayout>

namespace keypip {

KeypipApp::KeypipApp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("keypipApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_themedApp = new AgeThemedApp(new SkeletonTypingView, this);
    layout->addWidget(m_themedApp);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &KeypipApp::didChangeAppLifecycleState);
}

KeypipApp::~KeypipApp()
{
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
