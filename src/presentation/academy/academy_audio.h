#pragma once

// The academy pages' sound in one place: their music area and the feedback
// for each judged key.

#include "domain/typing/key_press_result.h"

class QWidget;

namespace keypip {

// The click, error or completion sound for one result; `ignored` stays silent.
void playAcademyKeyFeedback(KeyPressResultType result);

// Wraps a page's content so the academy's music plays while the page exists.
QWidget* academyMusicScope(QWidget* content);

} // namespace keypip
