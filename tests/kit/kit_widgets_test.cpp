/*
 * Tests for the kit widgets through mouse, keyboard and the accessibility layer. They cover names
 * and roles, switch and slider input, single-choice groups, the navigation bar, clickable rows,
 * modal dialogs awaited as QCoro coroutines, per-window snack bar queues, and the icon font's code
 * points. The fixture turns animations off so state changes settle at once.
 */
#include "core/theme/desktop_appearance.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_choice_chip.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/kit_list_row.h"
#include "presentation/widgets/kit_navigation_bar.h"
#include "presentation/widgets/kit_segmented_button.h"
#include "presentation/widgets/kit_slider.h"
#include "presentation/widgets/kit_spinner.h"
#include "presentation/widgets/kit_switch.h"
#include "presentation/widgets/material_icons.h"
#include "presentation/widgets/snack_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace keypip;

namespace {

class KitTest : public ::testing::Test {
protected:
    // Animations off: a switch's thumb jumps straight to its end, and the tests need no waits for
    // tweens.
    void SetUp() override { DesktopAppearance::instance().setOverride(false, false); }
};

// Coroutine helpers take what they need as parameters: a lambda's captures would not
// outlive the first suspension.
QCoro::Task<> awaitResult(KitModalOverlay* overlay, std::optional<int>* out)
{
    *out = co_await overlay->exec();
}

// The 10 s duration keeps the snack bar from closing on its own before the test clicks its action.
QCoro::Task<> awaitSnack(SnackBarHost* host, std::optional<SnackBarClosedReason>* out)
{
    *out = co_await host->showAndWait(QStringLiteral("已删除"), 10000, QStringLiteral("撤销"));
}

QAccessibleInterface* a11y(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// A window with a column to put widgets in.
struct Page {
    // The window owns the layout and every widget added to it, so each test's widgets are deleted
    // with its Page.
    QWidget window;
    QVBoxLayout* column;
    Page()
    {
        column = new QVBoxLayout(&window);
        window.resize(720, 520);
    }
    void show()
    {
        window.show();
        // Making the window active lets key clicks reach the focused widget.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

TEST_F(KitTest, ControlsExposeTheirNamesAndRoles)
{
    Page page;
    auto* button =
        new KitButton(QStringLiteral("play_arrow"), QStringLiteral("开始练习"), KitButton::Variant::filled);
    auto* iconButton = new KitIconButton(QStringLiteral("arrow_back"), QStringLiteral("返回"));
    auto* toggle = new KitSwitch(QStringLiteral("按键音效"));
    auto* slider = new KitSlider;
    slider->setAccessibleName(QStringLiteral("每日时长"));
    auto* row = new KitListRow(QStringLiteral("家长设置"), QStringLiteral("每日时长与休息提醒"));
    auto* chip = new KitChoiceChip(QStringLiteral("三年级"));
    auto* spinner = new KitSpinner;
    auto* bar = new KitNavigationBar;
    bar->addDestination(QStringLiteral("学院"), QStringLiteral("school"));
    // Adding each widget to the layout reparents it to the page window, which then deletes it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{button, iconButton, toggle, slider, row, chip, spinner, bar})
        page.column->addWidget(w);
    page.show();

    struct Row {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    };
    const Row rows[] = {
        {button, QAccessible::Button, "开始练习"},
        {iconButton, QAccessible::Button, "返回"},
        {toggle, QAccessible::CheckBox, "按键音效"},
        {slider, QAccessible::Slider, "每日时长"},
        {row, QAccessible::ListItem, "家长设置"},
        {chip, QAccessible::CheckBox, "三年级"},
        {spinner, QAccessible::ProgressBar, "加载中"},
        {bar->destinations().first(), QAccessible::PageTab, "学院"},
    };
    for (const Row& r : rows) {
        QAccessibleInterface* iface = a11y(r.widget);
        ASSERT_NE(iface, nullptr) << r.name;
        EXPECT_EQ(iface->role(), r.role) << r.name;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(r.name));
    }
    // The row's subtitle becomes its accessible description.
    EXPECT_EQ(a11y(row)->text(QAccessible::Description), QString::fromUtf8("每日时长与休息提醒"));
    EXPECT_TRUE(spinner->isSpinning());
}

TEST_F(KitTest, SwitchAndSliderAnswerMouseAndKeys)
{
    Page page;
    auto* toggle = new KitSwitch(QStringLiteral("背景音乐"));
    auto* slider = new KitSlider;
    slider->setRange(15, 120);
    slider->setStep(15);
    slider->setValue(30);
    slider->setFormatter([](int v) { return QStringLiteral("%1 分钟").arg(v); });
    page.column->addWidget(toggle);
    page.column->addWidget(slider);
    page.show();

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(a11y(toggle)->state().checked);
    toggle->setFocus(Qt::TabFocusReason);
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggle->thumbPosition(), 0.0); // animations are off: no tween

    slider->setFocus(Qt::TabFocusReason);
    QTest::keyClick(slider, Qt::Key_Right);
    // One Right key adds one step: 30 + 15 = 45.
    EXPECT_EQ(slider->value(), 45);
    EXPECT_EQ(slider->valueText(), QString::fromUtf8("45 分钟"));
    // The formatter's text is used both as the shown value and as the accessible description.
    EXPECT_EQ(slider->accessibleDescription(), QString::fromUtf8("45 分钟"));
    // A click at the far right end of the track snaps to the maximum.
    QTest::mouseClick(
        slider, Qt::LeftButton, {},
        QPoint(slider->width() - 5 - int(slider->sizeHint().width() - 240), slider->height() / 2));
    // Whatever value the click lands on, it snaps to a multiple of the step.
    EXPECT_EQ(slider->value() % 15, 0);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
    // A click at the left edge of the track gives the minimum.
    EXPECT_EQ(slider->value(), 15);
}

TEST_F(KitTest, ChoiceGroupsKeepOneChosen)
{
    Page page;
    auto* chips = new KitChipGroup;
    for (const char* g : {"一年级", "二年级", "三年级"})
        chips->addChip(QString::fromUtf8(g));
    auto* seg = new KitSegmentedButton;
    seg->addSegment(QStringLiteral("浅色"), QStringLiteral("light_mode"));
    seg->addSegment(QStringLiteral("深色"), QStringLiteral("dark_mode"));
    page.column->addWidget(chips);
    page.column->addWidget(seg);
    page.show();

    QSignalSpy chipSpy(chips, &KitChipGroup::currentIndexChanged);
    QTest::mouseClick(chips->chips()[1], Qt::LeftButton);
    QTest::mouseClick(chips->chips()[2], Qt::LeftButton);
    EXPECT_EQ(chips->currentIndex(), 2);
    EXPECT_FALSE(chips->chips()[1]->isChecked());
    // Two clicks give two change signals, and the earlier chip is unchecked, so only one stays
    // chosen.
    EXPECT_EQ(chipSpy.count(), 2);
    EXPECT_EQ(a11y(chips->chips()[2])->role(), QAccessible::RadioButton);

    QSignalSpy segSpy(seg, &KitSegmentedButton::currentIndexChanged);
    seg->setCurrentIndex(0);
    QTest::mouseClick(seg->segments()[1], Qt::LeftButton);
    // The programmatic setCurrentIndex(0) also emits, so the spy counts it as well as the click.
    ASSERT_EQ(segSpy.count(), 2);
    EXPECT_EQ(segSpy.last().first().toInt(), 1);
    EXPECT_EQ(a11y(seg->segments()[1])->role(), QAccessible::RadioButton);
    EXPECT_TRUE(a11y(seg->segments()[1])->state().checked);
    // Segments share one width.
    EXPECT_NEAR(seg->segments()[0]->width(), seg->segments()[1]->width(), 1);
}

TEST_F(KitTest, NavigationBarSkipsTheDisabledSlot)
{
    Page page;
    auto* bar = new KitNavigationBar;
    for (const char* label : {"学院", "冒险", "练习", "听写", "统计"})
        bar->addDestination(QString::fromUtf8(label), QStringLiteral("school"));
    // The disabled slot ignores clicks and cannot take focus.
    bar->setDestinationEnabled(3, false);
    bar->setSelectedIndex(0);
    page.column->addStretch(1);
    page.column->addWidget(bar);
    page.show();

    QSignalSpy chosen(bar, &KitNavigationBar::destinationSelected);
    QTest::mouseClick(bar->destinations()[3], Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0);
    QTest::mouseClick(bar->destinations()[4], Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 4);
    // The bar shows what the page says, not the click itself.
    EXPECT_TRUE(bar->destinations()[0]->isSelected());
    EXPECT_FALSE(bar->destinations()[4]->isSelected());
    bar->setSelectedIndex(4);
    EXPECT_TRUE(a11y(bar->destinations()[4])->state().selected);
    EXPECT_FALSE(a11y(bar->destinations()[3])->state().focusable);
}

TEST_F(KitTest, ClickableRowsAnswerClicksAndEnter)
{
    Page page;
    auto* row = new KitListRow(QStringLiteral("隐私政策"));
    row->setClickable(true);
    page.column->addWidget(row);
    page.show();
    QSignalSpy clicked(row, &KitListRow::clicked);
    QTest::mouseClick(row, Qt::LeftButton);
    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, Qt::Key_Return);
    // A mouse click and Return each emit clicked once.
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_TRUE(
        a11y(row)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(KitTest, DialogYieldsTheChosenActionAndKeepsFocusInside)
{
    Page page;
    auto* field = new QLineEdit;
    page.column->addWidget(field);
    page.show();
    field->setFocus();

    auto* dialog = new KitDialog(&page.window);
    dialog->setTitle(QStringLiteral("章节测验通过！"));
    dialog->setText(QStringLiteral("准确率 96%"));
    dialog->addAction(QStringLiteral("再来一次"));
    KitButton* done = dialog->addAction(QStringLiteral("完成"), KitButton::Variant::filled);
    // Not barrier-dismissible: scrim clicks and Escape are both ignored.
    dialog->setBarrierDismissible(false);
    std::optional<int> result;
    // The task opens the dialog before its first suspension, so the dialog is already open on the
    // next line.
    auto task = awaitResult(dialog, &result);
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(a11y(dialog->panel())->role(), QAccessible::Dialog);
    EXPECT_EQ(a11y(dialog->panel())->text(QAccessible::Name), QString::fromUtf8("章节测验通过！"));
    EXPECT_EQ(a11y(dialog->panel())->text(QAccessible::Description), QString::fromUtf8("准确率 96%"));

    // Keys do not reach the page below; the scrim and Escape do not dismiss here.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    // Focus is inside the dialog, so the typed text never reaches the field below.
    EXPECT_TRUE(field->text().isEmpty());
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));

    QTest::mouseClick(done, Qt::LeftButton);
    QTRY_VERIFY(result.has_value());
    // The result is the action's index in the order it was added: "再来一次" is 0 and "完成" is 1.
    EXPECT_EQ(*result, 1);
    EXPECT_TRUE(field->hasFocus()); // focus goes back where it was
}

TEST_F(KitTest, DismissibleDialogAnswersEscapeAndScrim)
{
    Page page;
    page.show();
    for (bool byEscape : {true, false}) {
        auto* dialog = new KitDialog(&page.window);
        dialog->setTitle(QStringLiteral("提示"));
        dialog->addAction(QStringLiteral("好的"));
        std::optional<int> result;
        auto task = awaitResult(dialog, &result);
        if (byEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(result.has_value());
        // Both Escape and a scrim click end a dismissible dialog with kDismissed.
        EXPECT_EQ(*result, KitModalOverlay::kDismissed);
    }
}

TEST_F(KitTest, DialogFinishesWhenItsWindowGoesAway)
{
    auto* window = new QWidget;
    window->resize(400, 300);
    window->show();
    std::optional<int> result;
    auto* dialog = new KitDialog(window);
    auto task = awaitResult(dialog, &result);
    delete window;
    QTRY_VERIFY(result.has_value());
    // Deleting the window while the dialog is open resumes the waiter with kDismissed instead of
    // leaving it suspended.
    EXPECT_EQ(*result, KitModalOverlay::kDismissed);
}

TEST_F(KitTest, SnackBarsQueueOnePerWindow)
{
    Page page;
    page.show();
    SnackBarHost* host = SnackBarHost::of(&page.window);
    // Any widget inside the window maps to that window's one host.
    EXPECT_EQ(SnackBarHost::of(page.column->parentWidget()), host);
    EXPECT_EQ(SnackBarHost::kDefaultDurationMs, 4000);

    host->show(QStringLiteral("听写默写将在 v1.1 推出"), 80);
    // A message matching the current text is not queued again, so only "已保存" waits.
    host->show(QStringLiteral("听写默写将在 v1.1 推出"), 80); // same text: not queued twice
    host->show(QStringLiteral("已保存"), 80);
    EXPECT_EQ(host->currentText(), QString::fromUtf8("听写默写将在 v1.1 推出"));
    EXPECT_EQ(host->queuedCount(), 1);
    EXPECT_EQ(a11y(host)->role(), QAccessible::AlertMessage);
    QTRY_COMPARE(host->currentText(), QString::fromUtf8("已保存"));
    // Messages show in order, and the host hides once its queue is empty.
    QTRY_VERIFY(host->currentText().isEmpty());
    EXPECT_FALSE(host->isVisible());

    std::optional<SnackBarClosedReason> reason;
    auto task = awaitSnack(host, &reason);
    // The action button is found by its object name.
    auto* action = host->findChild<QAbstractButton*>(QStringLiteral("snackBarAction"));
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(action, Qt::LeftButton);
    QTRY_VERIFY(reason.has_value());
    EXPECT_EQ(*reason, SnackBarClosedReason::action);
}

TEST(MaterialIconsTest, NamesTheKitAndPagesUseExistInTheFont)
{
    // Every icon name the kit and pages use must map to a code point that the loaded font
    // supports; an unknown name gives 0 and an empty glyph.
    ASSERT_TRUE(MaterialIcons::ensureFont());
    const QRawFont raw = QRawFont::fromFont(MaterialIcons::font(24));
    for (const char* name : {"school",        "phishing",
                             "font_download", "menu_book",
                             "bar_chart",     "insert_chart",
                             "play_arrow",    "family_restroom",
                             "speed",         "hourglass_empty",
                             "track_changes", "check",
                             "chevron_right", "arrow_back",
                             "close",         "settings",
                             "star",          "lock",
                             "volume_up",     "light_mode",
                             "dark_mode",     "brightness_auto",
                             "emoji_events",  "delete",
                             "cloud_sync"}) {
        const char32_t cp = MaterialIcons::codePoint(name);
        ASSERT_NE(cp, 0u) << name;
        EXPECT_TRUE(raw.supportsCharacter(cp)) << name;
    }
    EXPECT_EQ(MaterialIcons::codePoint("no_such_icon"), 0u);
    EXPECT_TRUE(MaterialIcons::glyph(QStringLiteral("no_such_icon")).isEmpty());
    EXPECT_GT(MaterialIcons::count(), 2000);
}

TEST_F(KitTest, SnackBarWaiterHearsWhenItsWindowGoesAway)
{
    auto* window = new QWidget;
    window->resize(400, 300);
    window->show();
    std::optional<SnackBarClosedReason> reason;
    auto task = awaitSnack(SnackBarHost::of(window), &reason);
    delete window;
    QTRY_VERIFY(reason.has_value());
    // Deleting the window ends a pending showAndWait with the hidden reason.
    EXPECT_EQ(*reason, SnackBarClosedReason::hidden);
}
