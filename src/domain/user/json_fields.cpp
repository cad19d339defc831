/*
 * Typed field readers over nlohmann ordered_json. Each reader goes through present(), so a missing
 * key and an explicit null behave alike and take the fallback. A value of the wrong JSON type is
 * never coerced and raises JsonFieldError through wrongType, naming the key.
 */
#include "domain/user/json_fields.h"

#include <limits>

namespace keypip::jsonfields {

namespace {
// The message names the key, for example "\"schoolGrade\" must be an integer".
[[noreturn]] void wrongType(const char* key, const char* expected)
{
    throw JsonFieldError(std::string("\"") + key + "\" must be " + expected);
}
} // namespace

void requireObject(const ordered_json& value, const char* what)
{
    if (!value.is_object())
        throw JsonFieldError(std::string(what) + " must be an object");
}

const ordered_json* present(const ordered_json& object, const char* key)
{
    const auto it = object.find(key);
    // Treating null as absent lets writers emit null for an empty optional.
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<QString> optionalString(const ordered_json& object, const char* key)
{
    const ordered_json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "a string");
    // nlohmann stores strings as UTF-8, and fromStdString reads them as UTF-8.
    return QString::fromStdString(value->get<std::string>());
}

QString stringOr(const ordered_json& object, const char* key, const QString& fallback)
{
    return optionalString(object, key).value_or(fallback);
}

QString requiredString(const ordered_json& object, const char* key)
{
    const auto value = optionalString(object, key);
    // Missing and null both count as absent and throw here.
    if (!value)
        throw JsonFieldError(std::string("\"") + key + "\" is required");
    return *value;
}

int intOr(const ordered_json& object, const char* key, int fallback)
{
    const ordered_json* value = present(object, key);
    if (!value)
        return fallback;
    // Non-negative integers from a parse are stored as unsigned, so they are checked first;
    // 3000000000 exceeds int and throws.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > std::uint64_t(std::numeric_limits<int>::max()))
            wrongType(key, "an integer in range");
        return int(n);
    }
    // Floating-point values such as 4.0, strings and booleans all fail this check.
    if (!value->is_number_integer())
        wrongType(key, "an integer");
    const auto n = value->get<std::int64_t>();
    // Guards the narrowing to int for negative or large signed values.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        wrongType(key, "an integer in range");
    return int(n);
}

bool boolOr(const ordered_json& object, const char* key, bool fallback)
{
    const ordered_json* value = present(object, key);
    if (!value)
        return fallback;
    // No coercion from 0, 1 or "true"; only a JSON boolean passes.
    if (!value->is_boolean())
        wrongType(key, "a boolean");
    return value->get<bool>();
}

} // namespace keypip::jsonfields
