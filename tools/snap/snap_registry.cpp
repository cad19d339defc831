/*
 * Keeps gallery renderers in a name-keyed map and the one route renderer in a single slot. Both
 * are function-local statics, so registration constants in other files can fill them during static
 * initialization, before main. Unknown names give an empty renderer and description.
 */
#include "snap_registry.h"

#include <QMap>

namespace keypip::snap {

namespace {
struct Entry {
    QString description;
    SnapRenderer renderer;
};
QMap<QString, Entry>& widgets()
{
    static QMap<QString, Entry> map;
    return map;
}
SnapRenderer& route()
{
    static SnapRenderer renderer;
    return renderer;
}
} // namespace

bool SnapRegistry::addWidget(const QString& name, const QString& description, SnapRenderer renderer)
{
    // A repeated name replaces the earlier entry. Returning true lets each registration initialize
    // a namespace-scope constant.
    widgets().insert(name, {description, std::move(renderer)});
    return true;
}

bool SnapRegistry::setRouteRenderer(SnapRenderer renderer)
{
    route() = std::move(renderer);
    return true;
}

SnapRenderer SnapRegistry::widget(const QString& name)
{
    return widgets().value(name).renderer;
}

SnapRenderer SnapRegistry::routeRenderer()
{
    return route();
}

QStringList SnapRegistry::widgetNames()
{
    return widgets().keys();
}

QString SnapRegistry::description(const QString& name)
{
    return widgets().value(name).description;
}

} // namespace keypip::snap
