/*
 * Records, once per process, which Qt SQL driver opens the progress databases, and logs when that
 * driver is not installed.
 */
#include "data/local/database_bootstrap.h"

#include "core/debug_log.h"

#include <QSqlDatabase>

namespace keypip {

namespace {
bool g_initialized = false;
int g_selections = 0;
QString g_driver;
} // namespace

void DatabaseBootstrap::ensureInitialized()
{
    if (g_initialized)
        return;
    // Set before the availability check, so a missing driver is logged once and the check is never
    // repeated.
    g_initialized = true;
    ++g_selections;
    g_driver = QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(g_driver))
        debugLog(QStringLiteral("DatabaseBootstrap.ensureInitialized: SQLite driver %1 not available").arg(g_driver));
}

bool DatabaseBootstrap::isInitialized()
{
    return g_initialized;
}

QString DatabaseBootstrap::driverName()
{
    // Before ensureInitialized this still answers QSQLITE.
    return g_driver.isEmpty() ? QStringLiteral("QSQLITE") : g_driver;
}

int DatabaseBootstrap::selectionCount()
{
    return g_selections;
}

} // namespace keypip
