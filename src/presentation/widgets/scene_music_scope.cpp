/*
 * Ties a wrapped page's lifetime to a music scene. The constructor places the child in a
 * margin-free layout and enters the scene, and the destructor leaves the same scene, so each enter
 * is paired with one leave.
 */
#include "presentation/widgets/scene_music_scope.h"

#include "core/audio/scene_music_service.h"

#include <QVBoxLayout>

namespace keypip {

SceneMusicScope::SceneMusicScope(AppScene scene, QWidget* child, QWidget* parent)
    : QWidget(parent), m_scene(scene), m_child(child)
{
    setObjectName(QStringLiteral("sceneMusicScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null child leaves the scope empty but still enters the scene.
    if (child)
        layout->addWidget(child);
    SceneMusicService::instance().enterScene(m_scene);
}

SceneMusicScope::~SceneMusicScope()
{
    SceneMusicService::instance().leaveScene(m_scene);
}

} // namespace keypip
