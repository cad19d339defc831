// Re-theming a whole window (goal: ≤ 50 ms): a window full of kit widgets, and the
// program's own pages.
#include "bench_support.h"
#include "core/app_paths.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "core/theme/age_themed_app.h"
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_mode_settings.h"
#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_card.h"
#include "presentation/widgets/kit_choice_chip.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_list_row.h"
#include "presentation/widgets/kit_navigation_bar.h"
#include "presentation/widgets/kit_segmented_button.h"
#include "presentation/widgets/kit_slider.h"
#include "presentation/widgets/kit_switch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace keypip;

namespace {

using keypip::bench::pump;

// About 230 widgets: six cards of every kind of control, and the navigation bar.
QWidget* busyPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    for (int i = 0; i < 6; ++i) {
        auto* card = new KitCard;
        card->body()->addWidget(new KitLabel(QStringLiteral("卡片 %1").arg(i), TextRole::titleLarge));
        auto* row = new QHBoxLayout;
        row->addWidget(new KitButton(QStringLiteral("开始"), KitButton::Variant::filled));
        row->addWidget(new KitButton(QStringLiteral("继续"), KitButton::Variant::tonal));
        row->addWidget(new KitButton(QStringLiteral("稍后"), KitButton::Variant::outlined));
        card->body()->addLayout(row);
        auto* seg = new KitSegmentedButton;
        seg->addSegment(QStringLiteral("浅色"));
        seg->addSegment(QStringLiteral("深色"));
        seg->addSegment(QStringLiteral("跟随系统"));
        card->body()->addWidget(seg);
        auto* chips = new KitChipGroup;
        for (int c = 0; c < 6; ++c)
            chips->addChip(QStringLiteral("%1 年级").arg(c + 1));
        card->body()->addWidget(chips);
        for (int r = 0; r < 3; ++r) {
            auto* item = new KitListRow(QStringLiteral("设置 %1").arg(r), QStringLiteral("说明文字"));
            item->setLeadingIcon(QStringLiteral("settings"));
            item->setTrailingWidget(new KitSwitch(QStringLiteral("开关")));
            card->body()->addWidget(item);
        }
        auto* slider = new KitSlider;
        slider->setRange(0, 100);
        card->body()->addWidget(slider);
        card->body()->addWidget(new QLineEdit);
        grid->addWidget(card, i / 3, i % 3);
    }
    auto* bar = new KitNavigationBar;
    for (const char* label : {"学院", "冒险", "练习", "听写", "统计"})
        bar->addDestination(QString::fromUtf8(label), QStringLiteral("school"));
    outer->addWidget(bar);
    return page;
}

// Counts the paint events the window's widgets receive.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until the change has been painted and nothing more is queued.
void paintPending(PaintCounter& counter)
{
    counter.paints = 0;
    while (counter.paints == 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

// Apply the other theme (light ↔ dark, or junior ↔ young, which also rescales text
// and icons) and let the event loop paint the whole window, as the program does, at the
// default 960 × 640 and at 1920 × 1080. `paints` shows each widget is painted once.
void BM_RethemeWindow(benchmark::State& state)
{
    AgeThemedApp app(busyPage());
    app.resize(int(state.range(1)), int(state.range(1)) * 2 / 3 + (state.range(1) == 1920 ? 80 : 0));
    app.show();
    pump(100);
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    const int widgets = int(app.findChildren<QWidget*>().size());
    bool dark = false;
    const auto flip = [&] {
        dark = !dark;
        if (state.range(0) == 0) {
            // What a mode change sets off once the setting has notified (its file write aside).
            ThemeNotifier::instance().setTheme(dark ? app.darkTheme() : app.lightTheme());
        } else {
            app.setAgeBand(dark ? AgeBand::young : AgeBand::junior); // also rescales text and icons
        }
        paintPending(counter);
    };
    // The first change draws shadows and glyphs that are cached afterwards.
    QElapsedTimer cold;
    cold.start();
    flip();
    state.counters["first_ms"] = double(cold.nsecsElapsed()) / 1e6;
    int paints = 0;
    for (auto _ : state) {
        flip();
        paints = counter.paints;
    }
    qApp->removeEventFilter(&counter);
    state.counters["widgets"] = widgets;
    state.counters["paints"] = paints;
}
// The program's own pages, opened through the router in the shell: light ↔ dark on each,
// in the standard and the playful style (whose decoration layer repaints too).
const char* const kRoutes[] = {"/app", "/app/practice", "/app/academy", "/app/stats"};

void BM_RethemeRoute(benchmark::State& state)
{
    ThemeModeSettings::instance().setVisualStyle(state.range(1) ? VisualThemeStyle::playful
                                                                : VisualThemeStyle::standard);
    {
        AgeThemedApp app(nullptr);
        Router* router = createAppRouter();
        router->go(QString::fromLatin1(kRoutes[state.range(0)]));
        app.setContent(router);
        app.resize(960, 640);
        app.show();
        pump(300);
        PaintCounter counter;
        qApp->installEventFilter(&counter);
        bool dark = false;
        for (auto _ : state) {
            dark = !dark;
            ThemeNotifier::instance().setTheme(dark ? app.darkTheme() : app.lightTheme());
            paintPending(counter);
        }
        qApp->removeEventFilter(&counter);
        state.counters["paints"] = counter.paints;
        state.counters["widgets"] = double(app.findChildren<QWidget*>().size());
        state.SetLabel(kRoutes[state.range(0)]);
    }
    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::standard);
}
BENCHMARK(BM_RethemeRoute)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"route", "playful"})
    ->Unit(benchmark::kMillisecond);

// Where the time goes: 0 the application palette reaching every widget (no paint of
// its own), 1 the application font, 2 one paint of the whole window (the floor).
void BM_Parts(benchmark::State& state)
{
    AgeThemedApp app(busyPage());
    app.resize(1920, 1080);
    app.show();
    pump(100);
    const AppTheme a = AppTheme::forAgeBand(AgeBand::junior, Brightness::light, VisualThemeStyle::standard);
    const AppTheme b = AppTheme::forAgeBand(AgeBand::junior, Brightness::dark, VisualThemeStyle::standard);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const AppTheme& t = flip ? b : a;
        if (state.range(0) == 0) {
            QApplication::setPalette(t.palette());
        } else if (state.range(0) == 1) {
            QApplication::setFont(t.font(flip ? TextRole::bodyLarge : TextRole::bodyMedium));
        } else {
            app.repaint();
        }
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Parts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RethemeWindow)
    ->ArgsProduct({{0, 1}, {960, 1920}})
    ->ArgNames({"bandChange", "width"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data;
    AppPaths::setOverride(data.path());
    DesktopAppearance::instance().setOverride(false, false); // switch at once, no 200 ms blend
    ThemeModeSettings::instance().setMode(ThemeMode::light);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
