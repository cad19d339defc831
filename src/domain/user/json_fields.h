#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace keypip {

using ordered_json = nlohmann::ordered_json;

// Field readers for the profile and account files: a missing or null key takes
// the fallback, a value of any other JSON type than the expected one throws
// JsonFieldError so that the whole read fails.
namespace jsonfields {

class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void requireObject(const ordered_json& value, const char* what);
// nullptr when the key is missing or null.
const ordered_json* present(const ordered_json& object, const char* key);
std::optional<QString> optionalString(const ordered_json& object, const char* key);
QString stringOr(const ordered_json& object, const char* key, const QString& fallback);
QString requiredString(const ordered_json& object, const char* key);
int intOr(const ordered_json& object, const char* key, int fallback);
bool boolOr(const ordered_json& object, const char* key, bool fallback);

} // namespace jsonfields
} // namespace keypip
