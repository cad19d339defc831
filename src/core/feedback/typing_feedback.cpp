/*
 * Maps each typing-engine result to sounds on the shared sound service, which every call fetches
 * through its instance accessor.
 */
#include "core/feedback/typing_feedback.h"

#include "core/audio/typing_sound_service.h"

namespace keypip {

void TypingFeedback::playCorrect()
{
    TypingSoundService::instance().playKey();
}

void TypingFeedback::playWrong()
{
    TypingSoundService& sounds = TypingSoundService::instance();
    sounds.playKey();
    sounds.playWrong();
}

void TypingFeedback::playComplete()
{
    TypingSoundService::instance().playComplete();
}

// The switch lists every result, so the ignored case makes no sound by reaching its break.
void TypingFeedback::playFor(KeyPressResultType result)
{
    switch (result) {
    case KeyPressResultType::correct:
        playCorrect();
        break;
    case KeyPressResultType::wrong:
        playWrong();
        break;
    case KeyPressResultType::completed:
        playComplete();
        break;
    case KeyPressResultType::ignored:
        break;
    }
}

} // namespace keypip
