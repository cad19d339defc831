// Galleries of the widget kit: "kit" (every control on a page), "dialog", "sheet" and
// "snackbar" (a page with that layer open), "nav" (the navigation bar alone).
#include "core/theme/theme_mode_settings.h"
#include "presentation/widgets/decor_pictures.h"
#include "presentation/widgets/kit_bottom_sheet.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_card.h"
#include "presentation/widgets/kit_choice_chip.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_list_row.h"
#include "presentation/widgets/kit_navigation_bar.h"
#include "presentation/widgets/kit_segmented_button.h"
#include "presentation/widgets/kit_slider.h"
#include "presentation/widgets/kit_spinner.h"
#include "presentation/widgets/kit_switch.h"
#include "presentation/widgets/snack_bar.h"
#include "snap_registry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace keypip;
using namespace keypip::snap;

namespace keypip::snap {

// Builds the five-destination bar that the galleries share. In the playful visual style, entries
// that have an image also get a 52 px decor picture. The fourth destination is disabled and the
// first is selected.
KitNavigationBar* buildNavigationBar(QWidget* parent)
{
    auto* bar = new KitNavigationBar(parent);
    struct Slot {
        const char* label;
        const char* icon;
        const char* selectedIcon;
        const char* image;
    };
    const Slot entries[] = {
        {"学院", "school", "school", "assets/decor/playful/icon-platform-stack.png"},
        {"冒险", "phishing", "phishing", "assets/decor/playful/star-blue-small-2.png"},
        {"练习", "font_download", "font_download", "assets/decor/playful/keycap-a.png"},
        {"听写", "menu_book", "menu_book", nullptr},
        {"统计", "bar_chart", "insert_chart", "assets/decor/playful/star-yellow-large.png"},
    };
    // The style is read once, so the bar shows the style in force when it is built.
    const bool playful = ThemeModeSettings::instance().visualStyle() == VisualThemeStyle::playful;
    for (const Slot& s : entries) {
        KitNavDestination* d = bar->addDestination(QString::fromUtf8(s.label), QString::fromLatin1(s.icon),
                                                   QString::fromLatin1(s.selectedIcon));
        if (playful && s.image)
            d->setImage(decorPicture(QString::fromLatin1(s.image), 52, 1.0, QStringLiteral("snap")));
    }
    // Index 3 is the fourth entry, the one without an image.
    bar->setDestinationEnabled(3, false);
    bar->setSelectedIndex(0);
    return bar;
}

} // namespace keypip::snap

namespace {

// Returns a card with a bold title and, if a subtitle is given, a secondary subtitle under it.
// Callers add their content to its body.
KitCard* section(const QString& title, const QString& subtitle = {})
{
    auto* card = new KitCard;
    auto* heading = new KitLabel(title, TextRole::titleLarge);
    heading->setBold(true);
    card->body()->addWidget(heading);
    if (!subtitle.isEmpty())
        card->body()->addWidget(new KitLabel(subtitle, TextRole::bodyMedium, KitLabel::Tone::secondary));
    return card;
}

// Returns a bare horizontal layout. Once the caller adds it to a card body, that layout becomes
// its parent.
QHBoxLayout* row(int spacing = 12)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(spacing);
    return r;
}

// Builds the page of kit controls: two columns of section cards over the full width, with the
// navigation bar at the bottom.
QWidget* buildKitPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* content = new QWidget;
    auto* grid = new QHBoxLayout(content);
    grid->setContentsMargins(28, 20, 28, 12);
    grid->setSpacing(16);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(10);
    right->setSpacing(10);
    // Stretch factors of 11 and 10 share the spare width between the left and right columns.
    grid->addLayout(left, 11);
    grid->addLayout(right, 10);

    // Buttons.
    KitCard* buttons = section(QStringLiteral("按钮"));
    auto* r1 = row();
    r1->addWidget(
        new KitButton(QStringLiteral("play_arrow"), QStringLiteral("开始练习"), KitButton::Variant::filled));
    r1->addWidget(new KitButton(QStringLiteral("继续冒险"), KitButton::Variant::tonal));
    r1->addWidget(new KitButton(QStringLiteral("稍后"), KitButton::Variant::outlined));
    r1->addWidget(new KitButton(QStringLiteral("跳过"), KitButton::Variant::text));
    r1->addStretch(1);
    buttons->body()->addLayout(r1);
    // The second row has a destructive and a disabled filled button, then icon buttons in default,
    // tonal and filled styles.
    auto* r2 = row();
    auto* del =
        new KitButton(QStringLiteral("delete"), QStringLiteral("删除档案"), KitButton::Variant::filled);
    del->setDestructive(true);
    r2->addWidget(del);
    auto* locked =
        new KitButton(QStringLiteral("lock"), QStringLiteral("未解锁"), KitButton::Variant::filled);
    locked->setEnabled(false);
    r2->addWidget(locked);
    r2->addWidget(new KitIconButton(QStringLiteral("arrow_back"), QStringLiteral("返回")));
    auto* settings = new KitIconButton(QStringLiteral("settings"), QStringLiteral("设置"));
    settings->setStyle(KitIconButton::Style::tonal);
    r2->addWidget(settings);
    auto* add = new KitIconButton(QStringLiteral("add"), QStringLiteral("添加"));
    add->setStyle(KitIconButton::Style::filled);
    r2->addWidget(add);
    r2->addStretch(1);
    buttons->body()->addLayout(r2);
    left->addWidget(buttons);

    // Choices.
    KitCard* choices = section(QStringLiteral("外观与年级"));
    auto* seg = new KitSegmentedButton;
    seg->addSegment(QStringLiteral("浅色"), QStringLiteral("light_mode"));
    seg->addSegment(QStringLiteral("深色"), QStringLiteral("dark_mode"));
    seg->addSegment(QStringLiteral("跟随系统"), QStringLiteral("brightness_auto"));
    // Segment 1 when the theme mode is dark. Any other mode selects segment 0.
    seg->setCurrentIndex(ThemeModeSettings::instance().mode() == ThemeMode::dark ? 1 : 0);
    choices->body()->addWidget(seg, 0, Qt::AlignLeft);
    auto* chips = new KitChipGroup;
    for (const char* g : {"一年级", "二年级", "三年级", "四年级", "五年级", "六年级"})
        chips->addChip(QString::fromUtf8(g));
    // The third grade chip, index 2, is selected. The emoji chip is added afterwards and lands at
    // index 6.
    chips->setCurrentIndex(2);
    auto* emoji = chips->addChip(QStringLiteral("考试"));
    emoji->setEmoji(QStringLiteral("🎓"));
    choices->body()->addWidget(chips);
    left->addWidget(choices);

    // Progress and values.
    KitCard* values = section(QStringLiteral("时长与进度"));
    auto* sliderRow = row(16);
    auto* sliderLabel = new KitLabel(QStringLiteral("每日时长"), TextRole::bodyLarge);
    sliderRow->addWidget(sliderLabel);
    auto* slider = new KitSlider;
    slider->setAccessibleName(QStringLiteral("每日时长"));
    // Range 15 to 120 in steps of 15, starting at 45. The formatter appends a minutes unit to the
    // shown value.
    slider->setRange(15, 120);
    slider->setStep(15);
    slider->setValue(45);
    slider->setFormatter([](int v) { return QStringLiteral("%1 分钟").arg(v); });
    sliderRow->addWidget(slider, 1);
    values->body()->addLayout(sliderRow);
    auto* spinRow = row(14);
    auto* spinner = new KitSpinner;
    spinner->setBaseDiameter(28);
    spinRow->addWidget(spinner);
    spinRow->addWidget(
        new KitLabel(QStringLiteral("正在同步进度…"), TextRole::bodyLarge, KitLabel::Tone::secondary));
    spinRow->addStretch(1);
    auto* field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("昵称（2-8 个字）"));
    field->setMinimumWidth(200);
    spinRow->addWidget(field);
    values->body()->addLayout(spinRow);

    // Settings list.
    KitCard* list = section(QStringLiteral("声音与家长"));
    list->body()->setSpacing(2);
    auto* sound = new KitListRow(QStringLiteral("按键音效"));
    sound->setLeadingIcon(QStringLiteral("volume_up"));
    auto* soundSwitch = new KitSwitch(QStringLiteral("按键音效"));
    soundSwitch->setChecked(true);
    sound->setTrailingWidget(soundSwitch);
    sound->setDivider(true);
    list->body()->addWidget(sound);
    auto* music = new KitListRow(QStringLiteral("背景音乐"), QStringLiteral("轻松的海底冒险音乐"));
    // This overload also gives the leading icon an explicit tint.
    music->setLeadingIcon(QStringLiteral("music_note"), QColor(0xFB923C));
    music->setTrailingWidget(new KitSwitch(QStringLiteral("背景音乐")));
    music->setDivider(true);
    list->body()->addWidget(music);
    auto* privacy = new KitListRow(
        QStringLiteral("隐私政策"),
        QStringLiteral("我们只在本机保存孩子的练习记录；只有家长开启同步后，进度才会上传到服务器。"));
    privacy->setThreeLine(true);
    privacy->setLeadingIcon(QStringLiteral("shield"), QColor(0xA78BFA));
    privacy->setClickable(true);
    privacy->setDivider(true);
    list->body()->addWidget(privacy);
    auto* sync = new KitListRow(QStringLiteral("自动同步"), QStringLiteral("注册家庭账号后可用"));
    sync->setLeadingIcon(QStringLiteral("cloud_sync"), QColor(0x94A3B8));
    auto* syncSwitch = new KitSwitch(QStringLiteral("自动同步"));
    // The switch and its row are both disabled, so the row stays inactive along with its control.
    syncSwitch->setEnabled(false);
    sync->setTrailingWidget(syncSwitch);
    sync->setEnabled(false);
    list->body()->addWidget(sync);
    // The right column gets the list first and then the values card, even though the values card
    // was built earlier.
    right->addWidget(list);
    right->addWidget(values);

    // Type scale.
    KitCard* type = section(QStringLiteral("你好，小明！"), QStringLiteral("今天也来练习十分钟打字吧～"));
    type->setStyle(KitCard::Style::filled);
    auto* stats = row(24);
    // Each pair of value and label text becomes a column with a bold accent value above a
    // secondary label.
    for (const auto& [value, label] :
         {std::pair{"128", "速度 字/分"}, {"96%", "准确率"}, {"12:30", "用时"}}) {
        auto* col = new QVBoxLayout;
        auto* v = new KitLabel(QString::fromUtf8(value), TextRole::headlineMedium, KitLabel::Tone::accent);
        v->setBold(true);
        col->addWidget(v);
        col->addWidget(
            new KitLabel(QString::fromUtf8(label), TextRole::labelMedium, KitLabel::Tone::secondary));
        stats->addLayout(col);
    }
    stats->addStretch(1);
    type->body()->addLayout(stats);
    left->addWidget(type);
    // Trailing stretches keep the cards packed at the top of each column.
    left->addStretch(1);
    right->addStretch(1);

    outer->addWidget(content, 1);
    outer->addWidget(buildNavigationBar(page));
    return page;
}

// The same page as the kit gallery. The dialog, sheet and snackbar galleries open their layers
// over it.
QWidget* buildPlainPage()
{
    auto* page = buildKitPage();
    return page;
}

const bool kitRegistered =
    SnapRegistry::addWidget(QStringLiteral("kit"), QStringLiteral("every kit control on one page"),
                            [](const SnapRequest&, QWidget*) { return buildKitPage(); });

const bool dialogRegistered = SnapRegistry::addWidget(
    QStringLiteral("dialog"), QStringLiteral("a page with a result dialog open"),
    [](const SnapRequest&, QWidget* window) {
        QWidget* page = buildPlainPage();
        // Deferred to the next event-loop pass and parented to the window, not the page, so the
        // dialog covers the whole window.
        QTimer::singleShot(0, window, [window] {
            auto* dialog = new KitDialog(window);
            dialog->setIconName(QStringLiteral("emoji_events"), QColor(0xF59E0B));
            dialog->setTitle(QStringLiteral("章节测验通过！"));
            dialog->setText(QStringLiteral("准确率 96%，速度 128 字/分。\n下一章已经解锁，继续加油！"));
            dialog->addAction(QStringLiteral("再练一次"), KitButton::Variant::text);
            dialog->addAction(QStringLiteral("完成"), KitButton::Variant::filled);
            // Tapping the barrier does not dismiss the dialog, so it stays open.
            dialog->setBarrierDismissible(false);
            dialog->open();
        });
        return page;
    });

const bool sheetRegistered = SnapRegistry::addWidget(
    QStringLiteral("sheet"), QStringLiteral("a page with a bottom sheet open"),
    [](const SnapRequest&, QWidget* window) {
        QWidget* page = buildPlainPage();
        QTimer::singleShot(0, window, [window] {
            auto* sheet = new KitBottomSheet(window);
            sheet->setTitle(QStringLiteral("选择难度"));
            auto* list = new QWidget;
            auto* col = new QVBoxLayout(list);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(2);
            const char* rows[][3] = {{"简单", "单词少一些，时间更宽松", "sentiment_satisfied"},
                                     {"普通", "标准的冒险节奏", "sentiment_neutral"},
                                     {"困难", "分数 × 1.5，挑战自我！", "local_fire_department"}};
            // i is captured by value for each row, so each row closes the sheet with its own
            // result: 0, 1 or 2.
            int i = 0;
            for (const auto& r : rows) {
                auto* item = new KitListRow(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]));
                item->setLeadingIcon(QString::fromLatin1(r[2]));
                item->setClickable(true);
                QObject::connect(item, &KitListRow::clicked, sheet, [sheet, i] { sheet->done(i); });
                col->addWidget(item);
                ++i;
            }
            sheet->setContent(list);
            sheet->open();
        });
        return page;
    });

const bool snackRegistered =
    SnapRegistry::addWidget(QStringLiteral("snackbar"), QStringLiteral("a page with a snack bar showing"),
                            [](const SnapRequest&, QWidget* window) {
                                QWidget* page = buildPlainPage();
                                // The page is captured so its navigation bar can be found. The
                                // bar's height becomes the host's bottom inset, so the snack bar
                                // sits above the bar.
                                QTimer::singleShot(0, window, [window, page] {
                                    SnackBarHost* host = SnackBarHost::of(window);
                                    host->setBottomInset(page->findChild<KitNavigationBar*>()->height());
                                    // A large duration value keeps the snack bar up for a long
                                    // time.
                                    host->show(QStringLiteral("听写默写将在 v1.1 推出"), 60000);
                                });
                                return page;
                            });

} // namespace
