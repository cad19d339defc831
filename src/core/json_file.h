#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace keypip {

using ordered_json = nlohmann::ordered_json;

struct JsonReadResult {
    enum class Status { Missing, Ok, Damaged };
    Status status = Status::Missing;
    ordered_json value;
    QString error; // set when Damaged
    bool ok() const { return status == Status::Ok; }
};

// Reads a whole UTF-8 JSON file. A missing file is not an error; a file that
// cannot be read or parsed is Damaged with the reason.
JsonReadResult readJsonFile(const QString& path);

// Writes compact JSON atomically (temp file + rename), creating the directory
// first. Returns false with the reason in *error on failure; the old file is
// then untouched.
bool writeJsonFile(const QString& path, const ordered_json& value, QString* error = nullptr);

// Keeps a file that failed to load beside it as "<name>.damaged" before it is
// replaced, so nothing the user had is silently lost. Returns false if the copy failed.
bool keepDamagedCopy(const QString& path);

} // namespace keypip
