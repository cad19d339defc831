// One keystroke on the practice page: the engine judges it, the page rebuilds its
// prompt line, keyboard and metrics, and the window repaints what changed into its
// offscreen backing store. A 200-character text, restarted when finished; one key in
// twenty is wrong. Reports CPU per key, the painted area per key against the window's
// area, and the resident memory before and after the measured keys.
#include "core/app_paths.h"
#include "core/theme/age_themed_app.h"
#include "core/theme/desktop_appearance.h"
#include "presentation/practice/practice_page.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/typing_keyboard_listener.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace keypip;

namespace {

QString benchText(int n)
{
    const QString words[] = {"fjfj", "jump", "river", "trip", "port", "mint", "fin", "mom"};
    QString out;
    for (int i = 0; out.size() < n; ++i)
        out += words[i % 8] + QLatin1Char(' ');
    return out.left(n - 1) + QLatin1Char('p');
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Counts the paint events of every widget, and the area the window itself repaints
// (each dirty region reaches the top-level widget once, whatever lies inside it).
class PaintMeter : public QObject {
public:
    explicit PaintMeter(QWidget* window) : m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++widgetPaints;
            if (watched == m_window) {
                ++windowPaints;
                for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                    windowArea += qint64(r.width()) * r.height();
            }
        }
        return false;
    }
    qint64 widgetPaints = 0;
    qint64 windowPaints = 0;
    qint64 windowArea = 0;

private:
    QWidget* m_window;
};

struct Harness {
    explicit Harness(QSize size)
    {
        PracticePreset preset;
        preset.id = QStringLiteral("bench");
        preset.title = QStringLiteral("Bench");
        preset.subtitle = QStringLiteral("200 characters");
        preset.config.text = benchText(200);
        page = new PracticePage(QList<PracticePreset>{preset});
        root = std::make_unique<AgeThemedApp>(page);
        root->resize(size);
        root->show();
        QApplication::processEvents();
        listener = page->findChild<TypingKeyboardListener*>();
    }

    // One key press as the window gets it, then the repaint it causes.
    void keystroke(bool wrong)
    {
        const std::optional<QString> next = page->engine().nextExpectedChar();
        const QString text = wrong || !next ? QStringLiteral("x") : *next;
        const int key = text == QLatin1String(" ") ? Qt::Key_Space : Qt::Key_A + (text.at(0).unicode() - 'a');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(listener, &press);
        // Layout and update requests, then the paint of the dirty region.
        QCoreApplication::sendPostedEvents();
    }

    // The completion dialog closes with "再来一次", which starts the text again.
    void restartIfDone()
    {
        if (KitDialog* dialog = page->completionDialog()) {
            dialog->done(0);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    PracticePage* page = nullptr;
    std::unique_ptr<AgeThemedApp> root;
    TypingKeyboardListener* listener = nullptr;
};

void BM_PracticeKeystroke(benchmark::State& state)
{
    Harness h(QSize(int(state.range(0)), int(state.range(1))));
    for (int i = 0; i < 1000; ++i) { // warm caches (glyphs, shadows, pixmaps)
        h.keystroke(i % 20 == 7);
        h.restartIfDone();
    }
    PaintMeter meter(h.root.get());
    qApp->installEventFilter(&meter);
    const long rssBefore = residentKiB();
    qint64 keys = 0;
    for (auto _ : state) {
        h.keystroke(keys % 20 == 7);
        ++keys;
        state.PauseTiming();
        h.restartIfDone();
        state.ResumeTiming();
    }
    const long rssAfter = residentKiB();
    qApp->removeEventFilter(&meter);
    const double windowArea = double(h.root->width()) * h.root->height();
    state.counters["window_paints_per_key"] = double(meter.windowPaints) / double(keys);
    state.counters["widget_paints_per_key"] = double(meter.widgetPaints) / double(keys);
    state.counters["repainted_pct_of_window"] = 100.0 * double(meter.windowArea) / double(keys) / windowArea;
    state.counters["rss_before_kib"] = double(rssBefore);
    state.counters["rss_growth_kib"] = double(rssAfter - rssBefore);
}
BENCHMARK(BM_PracticeKeystroke)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// For comparison: the same keystroke followed by a full render of the window.
void BM_PracticeKeystrokeFullRender(benchmark::State& state)
{
    Harness h(QSize(int(state.range(0)), int(state.range(1))));
    qint64 keys = 0;
    for (auto _ : state) {
        h.keystroke(keys % 20 == 7);
        benchmark::DoNotOptimize(h.root->grab());
        ++keys;
        state.PauseTiming();
        h.restartIfDone();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PracticeKeystrokeFullRender)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KeypipBench"));
    QApplication::setApplicationName(QStringLiteral("practice-keystroke-bench"));
    QTemporaryDir data;
    AppPaths::setOverride(data.path());
    // Deterministic frames: no tile animation between keys.
    DesktopAppearance::instance().setOverride(false, false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AppPaths::setOverride(QString());
    return 0;
}
