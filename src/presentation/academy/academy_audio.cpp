#include "presentation/academy/academy_audio.h"

#include "core/feedback/typing_feedback.h"
#include "presentation/widgets/scene_music_scope.h"

namespace keypip {

void playAcademyKeyFeedback(KeyPressResultType result)
{
    switch (result) {
    case KeyPressResultType::correct:
        TypingFeedback::playCorrect();
        break;
    case KeyPressResultType::wrong:
        TypingFeedback::playWrong();
        break;
    case KeyPressResultType::completed:
        TypingFeedback::playComplete();
        break;
    case KeyPressResultType::ignored:
        break;
    }
}

QWidget* academyMusicScope(QWidget* content)
{
    return new SceneMusicScope(AppScene::academy, content);
}

} // namespace keypip
