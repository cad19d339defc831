/*
 * Builds a centred error column: an icon, a title, the unmatched location, and a button that sends
 * the router to "/". Stretches above and below the group keep it vertically centred in whatever
 * space the shell gives the page.
 */
#include "presentation/shell/not_found_page.h"

#include "core/router/router.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_label.h"

#include <QPointer>
#include <QVBoxLayout>

namespace keypip {

NotFoundPage::NotFoundPage(const RouteState& state, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("routerErrorPage"));

    auto* icon = new KitIcon(QStringLiteral("explore_off"));
    icon->setBaseSize(56);
    auto* title = new KitLabel(tr("找不到这个页面"), TextRole::titleLarge);
    title->setObjectName(QStringLiteral("routerErrorTitle"));
    title->setAlignment(Qt::AlignCenter);
    // Shown as plain text, so a location containing markup characters appears literally and is not
    // rendered.
    auto* where = new KitLabel(state.location, TextRole::bodyMedium, KitLabel::Tone::secondary);
    where->setObjectName(QStringLiteral("routerErrorLocation"));
    where->setTextFormat(Qt::PlainText);
    where->setAlignment(Qt::AlignCenter);

    auto* home = new KitButton(QStringLiteral("home"), tr("回到首页"), KitButton::Variant::tonal);
    home->setObjectName(QStringLiteral("routerErrorHomeButton"));
    // Captured as a QPointer, so a click after the router has been destroyed does nothing.
    QPointer<Router> router = state.router;
    connect(home, &KitButton::clicked, this, [router] {
        if (router)
            router->go(QStringLiteral("/"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addWidget(where);
    layout->addSpacing(8);
    layout->addWidget(home, 0, Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace keypip
