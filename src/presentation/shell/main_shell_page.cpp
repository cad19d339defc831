/*
 * Builds the frame that surrounds routed pages. A body column holds an optional banner above the
 * child page, and the body is handed to a playful decoration scope that sits above a navigation
 * bar built from the kSlots table. The constructor fills the bar and disables the dictation slot.
 * It then runs refresh with the starting location and connects refresh to the router's
 * locationChanged, so the bar's visibility, the selected tab and the snack bar's bottom inset
 * follow every route. applyNavIcons runs once and again on every theme change. A tab choice goes
 * through onDestinationSelected, which maps the slot to a route with slotTarget and asks the
 * router to go there.
 */
#include "presentation/shell/main_shell_page.h"

#include "core/router/app_routes.h"
#include "core/router/router.h"
#include "core/theme/theme_mode_settings.h"
#include "presentation/widgets/decor_pictures.h"
#include "presentation/widgets/kit_navigation_bar.h"
#include "presentation/widgets/playful_decor_scope.h"
#include "presentation/widgets/snack_bar.h"

#include <QVBoxLayout>

namespace keypip {

namespace {

// One row of the tab table. A row's index in kSlots is its destination index on the bar, so the
// constructor, applyNavIcons, selectedIndex and slotTarget all depend on this order.
struct NavSlot {
    const char* label;
    const char* icon;         // not selected
    const char* selectedIcon; // selected
    const char* image;        // the playful style's picture, none for the dictation slot
    // The route path for the slot. A null target makes slotTarget return an empty string, so
    // choosing that slot navigates nowhere.
    const char* target;
};

// "听写" (slot 3) is shown greyed and cannot be chosen.
const NavSlot kSlots[] = {
    {QT_TRANSLATE_NOOP("MainShellPage", "学院"), "school", "school",
     "assets/decor/playful/icon-platform-stack.png", AppRoutes::academy},
    {QT_TRANSLATE_NOOP("MainShellPage", "冒险"), "phishing", "phishing",
     "assets/decor/playful/star-blue-small-2.png", AppRoutes::adventure},
    {QT_TRANSLATE_NOOP("MainShellPage", "练习"), "font_download", "font_download",
     "assets/decor/playful/keycap-a.png", AppRoutes::practice},
    {QT_TRANSLATE_NOOP("MainShellPage", "听写"), "menu_book", "menu_book", nullptr, nullptr},
    {QT_TRANSLATE_NOOP("MainShellPage", "统计"), "insert_chart_outlined", "insert_chart",
     "assets/decor/playful/star-yellow-large.png", AppRoutes::stats},
};
// Must stay the index of the 听写 row in kSlots. The constructor disables this destination and
// onDestinationSelected intercepts it.
constexpr int kDictationSlot = 3;
// The logical edge of a slot picture. applyNavIcons requests the picture at twice this value, 52,
// together with the device pixel ratio.
constexpr double kNavImageSize = 26;

} // namespace

MainShellPage::MainShellPage(QWidget* child, Router* router, const QString& location, QWidget* parent)
    : QWidget(parent), m_router(router)
{
    setObjectName(QStringLiteral("mainShellPage"));

    // The body stacks an optional banner above the child with no margins or spacing.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("mainShellBody"));
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    // A null child leaves the body empty until a banner is inserted.
    if (child)
        m_body->addWidget(child, 1);
    m_decor = new PlayfulDecorScope(body);

    m_bar = new KitNavigationBar;
    m_bar->setObjectName(QStringLiteral("mainShellNavigationBar"));
    // Destinations are added in table order, so bar index i always means kSlots[i]. They are named
    // mainShellTab0 through mainShellTab4.
    for (int i = 0; i < int(std::size(kSlots)); ++i) {
        KitNavDestination* d = m_bar->addDestination(tr(kSlots[i].label), QString::fromLatin1(kSlots[i].icon),
                                                     QString::fromLatin1(kSlots[i].selectedIcon));
        d->setObjectName(QStringLiteral("mainShellTab%1").arg(i));
    }
    m_bar->setDestinationEnabled(kDictationSlot, false);
    connect(m_bar, &KitNavigationBar::destinationSelected, this, &MainShellPage::onDestinationSelected);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Stretch factor 1 gives the decorated body all spare height, and the bar keeps its hinted
    // height.
    column->addWidget(m_decor, 1);
    column->addWidget(m_bar);

    // Runs before the theme connection, so the bar has its icons from the start and not only after
    // the first theme change.
    applyNavIcons();
    connect(&ThemeModeSettings::instance(), &ThemeModeSettings::changed, this, &MainShellPage::applyNavIcons);
    // Without a router the shell never follows later locations, but refresh still runs once for
    // the starting one.
    if (router)
        connect(router, &Router::locationChanged, this, &MainShellPage::refresh);
    refresh(location);
}

// Matches a part anywhere in the location, not only as a prefix. For example, a practice path
// containing "/drill" hides the bar. "/play/" needs its trailing slash, so a location ending in
// "/play" keeps the bar.
bool MainShellPage::hideNav(const QString& location)
{
    static const char* const kWithoutBar[] = {"/drill", "/play/", "/settings", "/about", "/parent"};
    for (const char* part : kWithoutBar) {
        if (location.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

// Prefix tests run in table order. Any location that matches none of them, such as a not-found
// path, falls back to tab 0. Index 3, the disabled slot, is never returned.
int MainShellPage::selectedIndex(const QString& location)
{
    if (location.startsWith(QLatin1String(AppRoutes::academy)))
        return 0;
    if (location.startsWith(QLatin1String(AppRoutes::adventure)))
        return 1;
    if (location.startsWith(QLatin1String(AppRoutes::practice)))
        return 2;
    if (location.startsWith(QLatin1String(AppRoutes::stats)))
        return 4;
    return 0;
}

// Indices outside the table, such as -1 or 5, return an empty string, as does the dictation slot
// with its null target. onDestinationSelected treats an empty string as no navigation.
QString MainShellPage::slotTarget(int index)
{
    if (index < 0 || index >= int(std::size(kSlots)) || !kSlots[index].target)
        return {};
    return QString::fromLatin1(kSlots[index].target);
}

// Setting the same banner again does nothing. A different banner schedules the old one for
// deletion and goes to the top of the body, above the child. Passing null only removes the current
// banner. Because m_banner is a QPointer, a banner destroyed elsewhere reads as null here.
void MainShellPage::setPersistenceBanner(QWidget* banner)
{
    if (m_banner == banner)
        return;
    if (m_banner)
        m_banner->deleteLater();
    m_banner = banner;
    if (banner)
        m_body->insertWidget(0, banner);
}

void MainShellPage::refresh(const QString& location)
{
    m_location = location;
    const bool hidden = hideNav(location);
    // The bar is hidden on typing, settings, about and parent locations, but its selected index is
    // still updated below.
    m_bar->setVisible(!hidden);
    m_bar->setSelectedIndex(selectedIndex(location));
    // Only once the shell sits in a window, or the host would attach to the shell itself.
    if (window() != this) {
        // The inset equals the bar's hinted height, so snack bars appear above the bar. It is 0
        // while the bar is hidden.
        if (SnackBarHost* host = SnackBarHost::of(this))
            host->setBottomInset(hidden ? 0 : m_bar->sizeHint().height());
    }
}

void MainShellPage::applyNavIcons()
{
    // Playful: the slot's picture, grown a little when selected; otherwise the glyphs.
    const bool playful = ThemeModeSettings::instance().visualStyle() == VisualThemeStyle::playful;
    // The loop reads kSlots[i] for each destination on the bar, so the bar must not hold more
    // destinations than the table has rows.
    const QList<KitNavDestination*> destinations = m_bar->destinations();
    for (int i = 0; i < destinations.size(); ++i) {
        // Stays an empty pixmap outside the playful style and for the dictation slot. That empty
        // pixmap is what gets set, replacing any picture set earlier.
        QPixmap image;
        if (playful && kSlots[i].image)
            image = decorPicture(QString::fromLatin1(kSlots[i].image), kNavImageSize * 2, devicePixelRatioF(),
                                 QStringLiteral("MainShellPage"));
        destinations.at(i)->setImage(image);
    }
}

void MainShellPage::onDestinationSelected(int index)
{
    if (index == kDictationSlot) {
        // Not reachable while the slot is disabled; ready for when it opens.
        showSnackBar(this, tr("听写默写将在 v1.1 推出"), 4000);
        return;
    }
    const QString target = slotTarget(index);
    // Nothing happens when the target is empty or when the router is absent or already destroyed,
    // since m_router is a QPointer.
    if (!target.isEmpty() && m_router)
        m_router->go(target);
}

} // namespace keypip
