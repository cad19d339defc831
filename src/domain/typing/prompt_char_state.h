/*
 * Holds one prompt character's display text and its judged state, used for drawing the typing
 * prompt.
 */
#pragma once

#include <QString>

namespace keypip {

enum class PromptCharStatus { pending, current, correct, wrong };

struct PromptCharState {
    QString display;
    PromptCharStatus status = PromptCharStatus::pending;

    bool operator==(const PromptCharState&) const = default;
};

} // namespace keypip
