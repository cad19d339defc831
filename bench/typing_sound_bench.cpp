// Key event to click: the UI-thread cost from a key press arriving at a typing
// view to the click's play call having returned (goal: at most 0.5 ms), on the
// real audio output (a sound server if there is one, else the silent mixer).
// Also: the audio thread's mixing cost and the UI-thread cost of speaking a word.
#include "core/app_paths.h"
#include "core/audio/audio_player.h"
#include "core/audio/audio_settings.h"
#include "core/audio/mixer_core.h"
#include "core/audio/typing_sound_service.h"
#include "core/feedback/typing_feedback.h"
#include "core/tts/flite_speech_engine.h"
#include "domain/typing/typing_engine.h"
#include "presentation/practice/practice_page.h"
#include "presentation/widgets/typing_keyboard_listener.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace keypip;

namespace {

const QString kText = QStringLiteral("fjfj jfjf fj jf fjjf");

QKeyEvent keyPress(QChar c)
{
    const Qt::Key key = c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
}

void prepareSounds()
{
    AudioSettings::instance().ensureLoaded();
    TypingSoundService::instance().ensureInitialized();
}

// A typing page's key path: key event -> character -> engine -> click.
void BM_KeyEventToClickPlayed(benchmark::State& state)
{
    prepareSounds();
    const QString text = kText;
    TypingEngine engine;
    engine.startSession({text, {}, std::nullopt});
    TypingKeyboardListener listener(
        [&](const QString& c) { TypingFeedback::playFor(engine.handleChar(c).type); });
    const bool wrongKeys = state.range(0) == 1;
    for (auto _ : state) {
        if (engine.isComplete()) {
            state.PauseTiming();
            engine.startSession({text, {}, std::nullopt});
            state.ResumeTiming();
        }
        const QChar expected = text.at(engine.cursor());
        QKeyEvent event = keyPress(wrongKeys ? (expected == u'f' ? u'j' : u'f') : expected);
        QCoreApplication::sendEvent(&listener, &event);
    }
    state.SetLabel(wrongKeys ? "wrong keys: click + wrong sound" : "correct keys: click");
}
BENCHMARK(BM_KeyEventToClickPlayed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlayKey(benchmark::State& state)
{
    prepareSounds();
    for (auto _ : state)
        TypingSoundService::instance().playKey();
}
BENCHMARK(BM_PlayKey)->Unit(benchmark::kMicrosecond);

// The practice page: judging, the click, and the rebuild of prompt, keyboard and
// metrics after every key (painting is measured in practice_keystroke_bench).
void BM_PracticePageKey(benchmark::State& state)
{
    prepareSounds();
    PracticePage page;
    page.choosePreset(1); // "fjfj fjfj fjfj fjfj"
    auto* listener = page.findChild<TypingKeyboardListener*>();
    for (auto _ : state) {
        if (page.engine().isComplete()) {
            state.PauseTiming();
            if (KitDialog* dialog = page.completionDialog())
                dialog->done(0); // "再来一次"
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            state.ResumeTiming();
        }
        const auto next = page.engine().nextExpectedChar();
        QKeyEvent event = keyPress(next ? next->at(0) : u'x');
        QCoreApplication::sendEvent(listener, &event);
    }
}
BENCHMARK(BM_PracticePageKey)->Unit(benchmark::kMicrosecond);

// One 5 ms block on the audio thread with four clicks, an effect and music.
void BM_MixBlock(benchmark::State& state)
{
    QString error;
    auto click = loadWav(audioAssetUrl(keyAssetPath(KeyboardSoundTheme::mechanical, 0)), &error);
    auto music = loadWav(audioAssetUrl("audio/bgm/practice.wav"), &error);
    auto wrong = loadWav(audioAssetUrl("audio/effects/wrong.wav"), &error);
    MixerCore mixer;
    mixer.setOutputFormat(44100, 2);
    std::vector<float> out(size_t(220) * 2);
    std::vector<MixerCore::Ended> ended;
    for (auto _ : state) {
        if (!mixer.hasVoices() || ended.size() > 0) {
            state.PauseTiming();
            for (int c = 0; c < 4; ++c)
                mixer.play(c, click, 0.55f, true);
            mixer.play(4, wrong, 0.7f, true);
            mixer.play(5, music, 0.22f, true);
            ended.clear();
            state.ResumeTiming();
        }
        mixer.mix(out.data(), 220, ended);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBlock)->Unit(benchmark::kMicrosecond);

const QStringList kWords = {"apple",       "banana", "elephant", "beautiful", "cat",
                            "information", "river",  "school",   "teacher",   "yellow"};

// Speaking a word the cache does not hold: what the UI thread spends until the
// synthesis is handed to the pool (arg 0), and the whole synthesis (arg 1).
void BM_SpeakWord(benchmark::State& state)
{
    QTemporaryDir dir;
    AppPaths::setOverride(dir.path());
    FliteSpeechEngine engine(AudioOutput::instance());
    QCoro::waitFor(engine.setLanguage("en-US"));
    QCoro::waitFor(engine.setSpeechRate(0.42));
    const bool whole = state.range(0) == 1;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString word = kWords.at(i++ % kWords.size());
        QFile::remove(engine.cacheFile(word));
        state.ResumeTiming();
        auto task = engine.speak(word);
        if (!whole)
            state.PauseTiming();
        QCoro::waitFor(task);
        if (!whole)
            state.ResumeTiming();
    }
    QCoro::waitFor(engine.stop());
    AppPaths::setOverride(QString());
    state.SetLabel(whole ? "synthesis on the pool + play" : "UI thread only");
}
BENCHMARK(BM_SpeakWord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KeypipBench"));
    QApplication::setApplicationName(QStringLiteral("keypip-bench"));
    QTemporaryDir data;
    AppPaths::setOverride(data.path()); // default settings, nothing written elsewhere
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AppPaths::setOverride(QString());
    return 0;
}
