#pragma once

#include <QString>
#include <stdexcept>

namespace keypip {

// The one failure type of local progress storage: opening a database,
// creating its schema or running a statement. what() is UTF-8 text in the
// form "<Owner>.<operation>: <reason>". Callers that must not fail (pages)
// catch it; ProgressRepository::open turns it into the in-memory fallback.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace keypip
