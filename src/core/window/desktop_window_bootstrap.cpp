/*
 * Sets the window's minimum size and opens it at that same size.
 */
#include "core/window/desktop_window_bootstrap.h"

#include <QWidget>

namespace keypip {

void configureDesktopWindow(QWidget& window)
{
    window.setMinimumSize(kMinimumWindowSize);
    window.resize(kMinimumWindowSize);
}

} // namespace keypip
