#pragma once

#include <QCoroTask>

class QMainWindow;

namespace keypip {

// Start-up: prepares the window, the database driver and the process-wide
// settings and services in a fixed order, then mounts the root view.
QCoro::Task<> main(QMainWindow& window);

} // namespace keypip
