#pragma once

#include "core/theme/app_theme.h"

#include <QWidget>

namespace keypip {

class AgeBandUiScope;

// The root view's theming layer: builds the light and dark themes of the active
// child's age band and the visual style, picks one by the theme mode (system follows
// the desktop and reacts when it changes), blends to it over 200 ms, and wraps the
// routed content in the age-band scope. The band is junior until someone sets it.
class AgeThemedApp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThemeAnimationMs = 200;

    explicit AgeThemedApp(QWidget* content = nullptr, QWidget* parent = nullptr);

    AgeBand ageBand() const { return m_band; }
    void setAgeBand(AgeBand band);

    // The routed content; the usage-limit overlay wraps it inside the scope.
    QWidget* content() const { return m_content; }
    void setContent(QWidget* content);
    AgeBandUiScope* scope() const { return m_scope; }

    AppTheme lightTheme() const;
    AppTheme darkTheme() const;
    // The theme the mode selects right now.
    AppTheme selectedTheme() const;

signals:
    void ageBandChanged(AgeBand band);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    AgeBand m_band = AgeBand::junior;
    QWidget* m_content = nullptr;
    QWidget* m_box = nullptr; // stands in for the content when there is none
    AgeBandUiScope* m_scope = nullptr;
};

} // namespace keypip
