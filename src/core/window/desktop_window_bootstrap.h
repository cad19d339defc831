#pragma once

#include <QSize>

class QWidget;

namespace keypip {

inline constexpr QSize kMinimumWindowSize{960, 640};

// Gives the main window its minimum and initial size (logical pixels).
void configureDesktopWindow(QWidget& window);

} // namespace keypip
