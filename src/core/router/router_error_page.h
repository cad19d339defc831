#pragma once

#include "core/router/route.h"

#include <QWidget>

namespace keypip {

// Shown for a location without a page: a short message, the location, and a
// way back to the start.
class RouterErrorPage : public QWidget {
    Q_OBJECT
public:
    explicit RouterErrorPage(const RouteState& state, QWidget* parent = nullptr);
};

} // namespace keypip
