/*
 * Builds a centred error view with an enlarged bold title, the failing location in plain text, and
 * a button that sends the router back to "/".
 */
#include "core/router/router_error_page.h"

#include "core/router/router.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace keypip {

RouterErrorPage::RouterErrorPage(const RouteState& state, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("routerErrorPage"));

    auto* title = new QLabel(tr("找不到这个页面"), this);
    title->setObjectName(QStringLiteral("routerErrorTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    // 1.4 times the inherited point size, so 10 pt becomes 14 pt.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);

    // Shown as plain text, so the location is never read as rich text markup.
    auto* where = new QLabel(state.location, this);
    where->setObjectName(QStringLiteral("routerErrorLocation"));
    where->setAlignment(Qt::AlignCenter);
    where->setTextFormat(Qt::PlainText);

    auto* home = new QPushButton(tr("回到首页"), this);
    home->setObjectName(QStringLiteral("routerErrorHomeButton"));
    home->setAccessibleName(home->text());
    // Held through a QPointer, so a click after the router is destroyed does nothing.
    QPointer<Router> router = state.router;
    connect(home, &QPushButton::clicked, this, [router] {
        if (router)
            router->go(QStringLiteral("/"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(where);
    layout->addSpacing(16);
    layout->addWidget(home, 0, Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace keypip
