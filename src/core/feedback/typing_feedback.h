#pragma once

#include "domain/typing/key_press_result.h"

namespace keypip {

// What typing pages call on each result of the typing engine. Sounds start at
// once and are never waited for; a wrong key still clicks.
class TypingFeedback {
public:
    static void playCorrect();
    // The click, then the wrong sound.
    static void playWrong();
    static void playComplete();
    // The sound for one result of the engine; an ignored key makes none.
    static void playFor(KeyPressResultType result);
};

} // namespace keypip
