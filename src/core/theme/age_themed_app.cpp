/*
 * Sits at the top of the view tree. It picks the light or dark theme for the current band and
 * visual style from the theme mode and desktop preference, and hands it to the theme notifier. Any
 * change to mode settings or desktop appearance calls rebuild, which also passes the band to the
 * scope. Every theme change repaints the background.
 */
#include "core/theme/age_themed_app.h"

#include "core/theme/age_band_ui_scope.h"
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_mode_settings.h"
#include "core/theme/theme_notifier.h"

#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace keypip {

AgeThemedApp::AgeThemedApp(QWidget* content, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ageThemedApp"));
    // Sets the process-wide default locale to US English, which every QLocale created afterwards
    // uses.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // An empty placeholder fills the scope until content is set.
    m_box = new QWidget;
    m_scope = new AgeBandUiScope(m_band, m_box, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scope);
    if (content)
        setContent(content);

    connect(&ThemeModeSettings::instance(), &ThemeModeSettings::changed, this, &AgeThemedApp::rebuild);
    connect(&DesktopAppearance::instance(), &DesktopAppearance::changed, this, &AgeThemedApp::rebuild);
    // Repaints on every theme change, because paintEvent reads the current theme.
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    rebuild();
}

void AgeThemedApp::setAgeBand(AgeBand band)
{
    // The same band causes no rebuild and no signal.
    if (band == m_band)
        return;
    m_band = band;
    rebuild();
    emit ageBandChanged(band);
}

void AgeThemedApp::setContent(QWidget* content)
{
    m_content = content;
    m_box = nullptr;
    // Null content puts in a fresh placeholder; otherwise m_box stays null.
    m_scope->setChild(content ? content : (m_box = new QWidget));
}

AppTheme AgeThemedApp::lightTheme() const
{
    return AppTheme::forAgeBand(m_band, Brightness::light, ThemeModeSettings::instance().visualStyle());
}

AppTheme AgeThemedApp::darkTheme() const
{
    return AppTheme::forAgeBand(m_band, Brightness::dark, ThemeModeSettings::instance().visualStyle());
}

AppTheme AgeThemedApp::selectedTheme() const
{
    switch (ThemeModeSettings::instance().mode()) {
    case ThemeMode::light:
        return lightTheme();
    case ThemeMode::dark:
        return darkTheme();
    case ThemeMode::system:
        break;
    }
    // System mode follows the desktop's dark preference.
    return DesktopAppearance::instance().prefersDark() ? darkTheme() : lightTheme();
}

void AgeThemedApp::rebuild()
{
    // Before the window shows (and with animations off) the theme switches at once.
    const bool animate = isVisible() && animationsEnabled();
    // The duration is 0 when hidden or when animations are off, so the theme applies at once.
    ThemeNotifier::instance().setTheme(selectedTheme(), animate ? kThemeAnimationMs : 0);
    m_scope->setBand(m_band);
}

void AgeThemedApp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Desktop monitoring starts only once the widget is shown; a blank window title gets a default
    // one.
    DesktopAppearance::instance().startMonitoring();
    if (window() && window()->windowTitle().isEmpty())
        window()->setWindowTitle(QStringLiteral("Keypip"));
}

void AgeThemedApp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Filled on every paint from the notifier's current theme.
    p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

} // namespace keypip
