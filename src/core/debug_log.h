#pragma once

#include <QLoggingCategory>
#include <QString>

namespace keypip {

Q_DECLARE_LOGGING_CATEGORY(lcKeypip)

// One line to the debug log ("<Owner>.<operation>: <error>"). Nothing in the
// program reads it back; tests capture it through Qt's message handler.
void debugLog(const QString& line);

} // namespace keypip
