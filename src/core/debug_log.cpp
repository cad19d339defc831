/*
 * Sends each debug line, unquoted, to the warning level of the program's logging category.
 */
#include "core/debug_log.h"

namespace keypip {

Q_LOGGING_CATEGORY(lcKeypip, "keypip")

void debugLog(const QString& line)
{
    qCWarning(lcKeypip).noquote() << line;
}

} // namespace keypip
