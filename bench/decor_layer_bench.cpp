// Per-frame cost of the decorations at 1920 × 1080, and that nothing repaints when
// they have nothing to animate.
#include "bench_support.h"
#include "core/app_paths.h"
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_mode_settings.h"
#include "presentation/widgets/kit_card.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/playful_decor_layer.h"
#include "presentation/widgets/playful_decor_scope.h"
#include "presentation/widgets/welcome_playful_background.h"

#include <QApplication>
#include <QGridLayout>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace keypip;

namespace {

using keypip::bench::pump;

// A tab page of cards under the shell's decoration scope.
QWidget* shellPage()
{
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    for (int i = 0; i < 6; ++i) {
        auto* card = new KitCard;
        card->body()->addWidget(new KitLabel(QStringLiteral("第 %1 章").arg(i + 1), TextRole::titleLarge));
        card->body()->addWidget(new KitLabel(QStringLiteral("基准键位与中排字母"), TextRole::bodyMedium,
                                             KitLabel::Tone::secondary));
        grid->addWidget(card, i / 3, i % 3);
    }
    return new PlayfulDecorScope(body);
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One animation frame of the shell's decoration: move to the next t and paint.
void BM_ShellDecorFrame(benchmark::State& state)
{
    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::playful);
    QWidget window;
    auto* scope = static_cast<PlayfulDecorScope*>(shellPage());
    scope->setParent(&window);
    window.resize(1920, 1080);
    scope->resize(1920, 1080);
    window.show();
    scope->layer()->setAnimate(false); // frames are driven by hand
    pump(50);
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / (60 * 9); // one 60 Hz frame of the 9-second loop
        scope->layer()->setT(t - std::floor(t));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShellDecorFrame)->Unit(benchmark::kMicrosecond);

// One frame of the welcome backdrop: playful pictures (arg 1) or standard sparkles (arg 0).
void BM_WelcomeBackgroundFrame(benchmark::State& state)
{
    const bool playful = state.range(0) == 1;
    ThemeModeSettings::instance().setVisualStyle(playful ? VisualThemeStyle::playful
                                                         : VisualThemeStyle::standard);
    WelcomePlayfulBackground background(false);
    background.resize(1920, 1080);
    background.show();
    pump(50);
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / (60 * 8);
        const double v = t - std::floor(t);
        if (playful)
            background.decorLayer()->setT(v);
        else
            background.setT(v);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WelcomeBackgroundFrame)->Arg(0)->Arg(1)->ArgName("playful")->Unit(benchmark::kMicrosecond);

// Repaints during one second with the loops left to run on their own: the standard
// style (arg 0, the shell layer draws nothing) and animations off (arg 1).
void BM_IdleRepaintsPerSecond(benchmark::State& state)
{
    const bool animationsOff = state.range(0) == 1;
    ThemeModeSettings::instance().setVisualStyle(animationsOff ? VisualThemeStyle::playful
                                                               : VisualThemeStyle::standard);
    DesktopAppearance::instance().setOverride(false, !animationsOff);
    int paints = 0;
    for (auto _ : state) {
        QWidget window;
        auto* scope = static_cast<PlayfulDecorScope*>(shellPage());
        scope->setParent(&window);
        window.resize(1920, 1080);
        scope->resize(1920, 1080);
        window.show();
        pump(100); // first paint
        PaintCounter counter;
        scope->layer()->installEventFilter(&counter);
        pump(1000);
        paints = counter.paints;
    }
    state.counters["repaints"] = paints;
    DesktopAppearance::instance().setOverride(false, false);
}
BENCHMARK(BM_IdleRepaintsPerSecond)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("animationsOff")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data; // the style setting writes its file here, not in the user's folder
    AppPaths::setOverride(data.path());
    DesktopAppearance::instance().setOverride(false, false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
