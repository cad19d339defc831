/*
 * Wraps a child widget and pushes the band's text scale and icon size into the theme notifier,
 * once at start and on every theme change, since the values depend on brightness. The scope always
 * reads the standard style's entries.
 */
#include "core/theme/age_band_ui_scope.h"

#include "core/layout_child.h"
#include "core/theme/age_band_ui_config.h"
#include "core/theme/theme_notifier.h"

#include <QVBoxLayout>

namespace keypip {

AgeBandUiScope::AgeBandUiScope(AgeBand band, QWidget* child, QWidget* parent) : QWidget(parent), m_band(band)
{
    setObjectName(QStringLiteral("ageBandUiScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setChild(child);
    // Re-applied on each theme change because the dark and light entries may differ.
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &AgeBandUiScope::apply);
    apply();
}

double AgeBandUiScope::textScaleFor(AgeBand band, bool isDark)
{
    return AgeBandUiConfig::forBand(band, isDark, false).textScale;
}

double AgeBandUiScope::iconSizeFor(AgeBand band, bool isDark)
{
    // Example: an icon scale of 1.2 gives 28.8.
    return 24.0 * AgeBandUiConfig::forBand(band, isDark, false).iconScale;
}

void AgeBandUiScope::setBand(AgeBand band)
{
    m_band = band;
    apply();
}

void AgeBandUiScope::setChild(QWidget* child)
{
    replaceLayoutChild(*this, m_child, child);
}

void AgeBandUiScope::apply()
{
    const bool dark = ThemeNotifier::instance().target().isDark();
    ThemeNotifier::instance().setUiScale(textScaleFor(m_band, dark), iconSizeFor(m_band, dark));
}

} // namespace keypip
