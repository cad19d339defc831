#include "presentation/academy/academy_audio.h"

#include "presentation/widgets/scene_music_scope.h"

namespace keypip {

QWidget* academyMusicScope(QWidget* content)
{
    return new SceneMusicScope(AppScene::academy, content);
}

} // namespace keypip
