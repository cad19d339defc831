#pragma once

#include "core/theme/visual_theme_style.h"
#include "domain/user/age_band.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace keypip::snap {

// What one snapshot asks for.
struct SnapRequest {
    QString widget; // a registered gallery name, or empty
    QString route;  // a route path, or empty
    Brightness brightness = Brightness::light;
    VisualThemeStyle style = VisualThemeStyle::standard;
    AgeBand band = AgeBand::junior;
    QSize size{1280, 800};
    double time = 0; // loop value 0–1 for decorations that animate
};

// Builds the content to photograph. It is shown inside the themed root at the
// requested size; `window` is that top-level window, for overlays that need it.
using SnapRenderer = std::function<QWidget*(const SnapRequest& request, QWidget* window)>;

// Named renderers: galleries register themselves by name (see the galleries in this
// folder); routes go to the one route renderer, set by whoever provides the router.
class SnapRegistry {
public:
    static bool addWidget(const QString& name, const QString& description, SnapRenderer renderer);
    static bool setRouteRenderer(SnapRenderer renderer);

    static SnapRenderer widget(const QString& name);
    static SnapRenderer routeRenderer();
    static QStringList widgetNames();
    static QString description(const QString& name);
};

} // namespace keypip::snap
