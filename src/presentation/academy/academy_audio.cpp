/*
 * Wraps academy page content in a scene-music scope and builds the shared page frame around it.
 */
#include "presentation/academy/academy_audio.h"

#include "presentation/widgets/scene_music_scope.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace keypip {

QWidget* academyMusicScope(QWidget* content)
{
    return new SceneMusicScope(AppScene::academy, content);
}

QStackedWidget* mountAcademyPage(QWidget* page, QWidget* appBar, QWidget* status, QWidget* body)
{
    // Status is added first (index 0) and body second, the order the header promises.
    auto* views = new QStackedWidget;
    views->addWidget(status);
    views->addWidget(body);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(views, 1);

    // The page's layout holds only the music scope, which in turn holds the app bar and the stack.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(academyMusicScope(content));
    return views;
}

} // namespace keypip
