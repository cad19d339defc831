// Galleries of the decorations: "decor" (the welcome backdrop with the logo and the
// jelly buttons on it) and "shell" (the shell's decoration scope over a tab page).
#include "core/brand/brand_logo.h"
#include "core/theme/theme_mode_settings.h"
#include "presentation/widgets/jelly_button.h"
#include "presentation/widgets/kit_card.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_list_row.h"
#include "presentation/widgets/kit_navigation_bar.h"
#include "presentation/widgets/playful_decor_layer.h"
#include "presentation/widgets/playful_decor_scope.h"
#include "presentation/widgets/welcome_playful_background.h"
#include "snap_registry.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace keypip;
using namespace keypip::snap;

namespace keypip::snap {
// Declared here and defined in the kit gallery, so both galleries build the same navigation bar.
KitNavigationBar* buildNavigationBar(QWidget* parent);
}

namespace {

// Builds the welcome backdrop at the requested time. The background and its decor layer both get
// request.time, so they show the same moment.
QWidget* buildDecor(const SnapRequest& request)
{
    auto* background = new WelcomePlayfulBackground(false);
    background->setT(request.time);
    background->decorLayer()->setT(request.time);
    // The outer layout has 32 px margins and centres the column between two equal stretches. The
    // column is at most 480 px wide.
    auto* outer = new QVBoxLayout(background);
    outer->setContentsMargins(32, 32, 32, 32);
    auto* column = new QWidget;
    column->setMaximumWidth(480);
    auto* col = new QVBoxLayout(column);
    col->setSpacing(0);
    col->setContentsMargins(0, 0, 0, 0);
    auto* logo = new BrandLogo(120, 32);
    col->addWidget(logo, 0, Qt::AlignHCenter);
    col->addSpacing(28);
    auto* title = new KitLabel(QStringLiteral("Keypip"), TextRole::displaySmall);
    title->setBold(true);
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    col->addSpacing(12);
    auto* slogan =
        new KitLabel(QStringLiteral("让指间的乐趣尽情发挥"), TextRole::bodyLarge, KitLabel::Tone::secondary);
    slogan->setAlignment(Qt::AlignHCenter);
    col->addWidget(slogan);
    col->addSpacing(44);
    col->addWidget(new JellyButton(QStringLiteral("开始试玩"), JellyButtonVariant::primary,
                                   QStringLiteral("play_arrow")));
    // The nominal 14 px gap, less the shadow extents the buttons reserve at bottom and top, so the
    // extra shadow space does not widen the gap.
    col->addSpacing(14 - JellyButton::kShadowBottom - JellyButton::kShadowTop);
    col->addWidget(new JellyButton(QStringLiteral("家长注册 / 创建档案"), JellyButtonVariant::secondary,
                                   QStringLiteral("family_restroom")));
    outer->addStretch(1);
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return background;
}

// Builds a tab page: a title, a subtitle and three chapter cards in a body that the decor scope
// wraps, with the navigation bar below.
QWidget* buildShell(const SnapRequest& request)
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(40, 28, 40, 20);
    col->setSpacing(14);
    auto* title = new KitLabel(QStringLiteral("指法学院"), TextRole::headlineMedium);
    title->setBold(true);
    col->addWidget(title);
    col->addWidget(new KitLabel(QStringLiteral("按顺序完成章节，解锁新的挑战"), TextRole::bodyLarge,
                                KitLabel::Tone::secondary));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(14);
    // Each row holds a chapter label, which also names its card for accessibility, then a subtitle
    // and a leading icon name.
    const char* chapters[][3] = {{"第 1 章", "基准键位 F 和 J", "check_circle"},
                                 {"第 2 章", "中排全部字母", "play_circle"},
                                 {"第 3 章", "上排与下排", "lock"}};
    for (const auto& c : chapters) {
        auto* card = new KitCard;
        card->setClickable(true);
        card->setAccessibleName(QString::fromUtf8(c[0]));
        auto* row = new KitListRow(QString::fromUtf8(c[0]), QString::fromUtf8(c[1]));
        row->setLeadingIcon(QString::fromLatin1(c[2]));
        card->body()->addWidget(row);
        cards->addWidget(card);
    }
    col->addLayout(cards);
    col->addStretch(1);

    // The scope's layer is not animated and is set to the request time, so the decorations hold
    // still at that moment.
    auto* scope = new PlayfulDecorScope(body);
    scope->layer()->setAnimate(false);
    scope->layer()->setT(request.time);
    // Stretch 1 gives the scope all the height the navigation bar leaves.
    outer->addWidget(scope, 1);
    outer->addWidget(buildNavigationBar(page));
    return page;
}

// Registered during static initialization. Both lambdas ignore the window argument.
const bool decorRegistered = SnapRegistry::addWidget(
    QStringLiteral("decor"), QStringLiteral("welcome backdrop, logo and jelly buttons"),
    [](const SnapRequest& r, QWidget*) { return buildDecor(r); });
const bool shellRegistered =
    SnapRegistry::addWidget(QStringLiteral("shell"), QStringLiteral("the shell's decoration over a tab page"),
                            [](const SnapRequest& r, QWidget*) { return buildShell(r); });

} // namespace
