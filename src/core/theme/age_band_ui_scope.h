#pragma once

#include "domain/user/age_band.h"

#include <QWidget>

namespace keypip {

// Applies the band's text and icon scale to everything below it: the text scale
// replaces the platform's text size preference and the icon size is 24 × iconScale.
// The values follow the standard style's entry for the band and the theme's brightness.
class AgeBandUiScope : public QWidget {
    Q_OBJECT
public:
    explicit AgeBandUiScope(AgeBand band, QWidget* child = nullptr, QWidget* parent = nullptr);

    AgeBand band() const { return m_band; }
    void setBand(AgeBand band);
    QWidget* child() const { return m_child; }
    void setChild(QWidget* child);

    // The scale the scope applies for a band and brightness.
    static double textScaleFor(AgeBand band, bool isDark);
    static double iconSizeFor(AgeBand band, bool isDark);

private:
    void apply();

    AgeBand m_band;
    QWidget* m_child = nullptr;
};

} // namespace keypip
