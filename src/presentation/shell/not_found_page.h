#pragma once

#include <QWidget>

namespace keypip {

struct RouteState;

// Shown for a location no page answers; the tab bar around it keeps working.
class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundPage(const RouteState& state, QWidget* parent = nullptr);
};

} // namespace keypip
