#pragma once

#include <QString>
#include <optional>

namespace keypip {

enum class KeyPressResultType { correct, wrong, completed, ignored };

struct KeyPressResult {
    KeyPressResultType type = KeyPressResultType::ignored;
    std::optional<QString> expected; // normalised expected character
    std::optional<QString> typed;    // normalised typed character

    bool operator==(const KeyPressResult&) const = default;
};

} // namespace keypip
