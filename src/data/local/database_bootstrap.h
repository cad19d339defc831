#pragma once

#include <QString>

namespace keypip {

// Selects the SQLite driver for the whole process, once. Every progress
// database is opened with the driver recorded here.
class DatabaseBootstrap {
public:
    static void ensureInitialized();
    static bool isInitialized();
    static QString driverName();
    // How many times the driver was actually selected (1 after any number of calls).
    static int selectionCount();
};

} // namespace keypip
