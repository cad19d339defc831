/*
 * Tests WordTts through a factory that hands out recording engines, checking its fixed
 * initialisation sequence, how speak() triggers and waits on initialisation, cut-offs, and how
 * failures are logged. FliteSpeechEngineTest then drives the real flite engine: synthesis into a
 * per-settings cache file under the app data directory, playback through a recording player, and
 * when the voice library is loaded. Signal-driven resumptions need the event loop to be pumped,
 * which settle() and the QTRY macros do.
 */
#include "core/audio/wav_sample.h"
#include "core/tts/flite_speech_engine.h"
#include "core/tts/word_tts.h"
#include "recording_audio_output.h"
#include "recording_speech_engine.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <dlfcn.h>

using namespace keypip;
using keypip::test::RecordingSpeechEngine;

namespace {

// Signals resume coroutines through the event loop.
void settle()
{
    // Several passes let chained resumptions run within a single call, for example a signal
    // resuming the engine's speak, which then resumes the WordTts task.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class WordTtsTest : public ::testing::Test {
protected:
    WordTts makeTts()
    {
        // Every engine creation bumps `made`. The engine copies `failing` and `holdInit` when it
        // is built, so those must be set before the engine exists. `last` is non-owning, points at
        // the newest engine, and the WordTts owns it.
        return WordTts([this]() -> std::unique_ptr<SpeechEngine> {
            ++made;
            if (noEngine)
                return nullptr;
            auto engine = std::make_unique<RecordingSpeechEngine>();
            engine->events = &events;
            engine->failing = failing;
            engine->holdInit = holdInit;
            last = engine.get();
            return engine;
        });
    }

    QStringList events;
    QString failing;
    bool holdInit = false;
    bool noEngine = false;
    int made = 0;
    RecordingSpeechEngine* last = nullptr;
};

} // namespace

TEST_F(WordTtsTest, InitialisesOnceWithTheFixedSettings)
{
    WordTts tts = makeTts();
    EXPECT_TRUE(tts.enabled());
    auto init = tts.ensureInitialized();
    // Ready at once because no recording step suspends while `holdInit` is off.
    EXPECT_TRUE(init.isReady());
    EXPECT_TRUE(tts.isReady());
    EXPECT_EQ(events, (QStringList{"language en-US", "rate 0.42", "pitch 1", "volume 1", "await 1"}));
    auto again = tts.ensureInitialized();
    // A second ensureInitialized() builds no new engine.
    EXPECT_EQ(made, 1);
}

TEST_F(WordTtsTest, SpeaksTrimmedWordsAndSkipsEmptyOrDisabledOnes)
{
    WordTts tts = makeTts();
    auto blank = tts.speak(" \t\n ");
    EXPECT_TRUE(blank.isReady());
    // Whitespace is trimmed first. An empty result returns before the factory is even called.
    EXPECT_EQ(made, 0); // nothing to say: the engine is not even prepared

    tts.setEnabled(false);
    auto off = tts.speak("apple");
    EXPECT_TRUE(off.isReady());
    EXPECT_EQ(made, 0);

    tts.setEnabled(true);
    events.clear();
    auto word = tts.speak("  apple \n");
    EXPECT_FALSE(word.isReady()); // waits until the word is heard out
    // mid(5) skips the five initialisation lines that this first speak triggered. Each word is
    // preceded by a stop.
    EXPECT_EQ(events.mid(5), (QStringList{"stop", "speak apple"}));
    last->finishSpeaking();
    settle();
    EXPECT_TRUE(word.isReady());

    // A fresh start (a new instance) has pronunciation on again.
    EXPECT_TRUE(makeTts().enabled());
}

TEST_F(WordTtsTest, TheLatestWordCutsOffThePreviousOne)
{
    WordTts tts = makeTts();
    tts.ensureInitialized();
    events.clear();
    auto first = tts.speak("apple");
    auto second = tts.speak("banana");
    settle();
    EXPECT_TRUE(first.isReady());
    EXPECT_FALSE(second.isReady());
    // The stop issued before "banana" emits utteranceEnded, which ends apple. "ended apple" is
    // logged after "speak banana" because the resumption waits for the event loop.
    EXPECT_EQ(events, (QStringList{"stop", "speak apple", "stop", "speak banana", "ended apple"}));

    // Switching pronunciation off stops the word being spoken.
    tts.setEnabled(false);
    // The engine's stop() emits utteranceEnded, so the pending banana task finishes.
    tts.stop();
    settle();
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(events.last(), "ended banana");
}

TEST_F(WordTtsTest, ASpeakDuringInitialisationIsSkipped)
{
    holdInit = true;
    WordTts tts = makeTts();
    auto startup = tts.ensureInitialized(); // as at start-up: not awaited
    EXPECT_TRUE(tts.isInitializing());
    // While the language step is held, a speak returns at once and drops its word instead of
    // queuing it.
    auto early = tts.speak("cat");
    EXPECT_TRUE(early.isReady());
    last->releaseInit();
    settle();
    EXPECT_TRUE(startup.isReady());
    EXPECT_TRUE(tts.isReady());
    EXPECT_FALSE(events.contains("speak cat"));

    auto later = tts.speak("cat");
    EXPECT_TRUE(events.contains("speak cat"));
    last->finishSpeaking();
    settle();
    EXPECT_TRUE(later.isReady());
}

TEST_F(WordTtsTest, FailuresAreLoggedAndInitialisationIsRetried)
{
    struct Case {
        const char* failing;
        bool noEngine;
        const char* line;
    };
    // Each case covers a failure at the first step, a failure at the last step, and a factory that
    // returns no engine.
    const Case cases[] = {
        {"language", false, "WordTts init failed: language refused"},
        {"await", false, "WordTts init failed: await refused"},
        {"", true, "WordTts init failed: no speech engine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        failing = c.failing;
        noEngine = c.noEngine;
        made = 0;
        keypip::test::LogCapture log;
        WordTts tts = makeTts();
        tts.ensureInitialized();
        EXPECT_FALSE(tts.isReady());
        EXPECT_FALSE(tts.isInitializing());
        EXPECT_TRUE(log.contains(c.line));
        auto word = tts.speak("dog"); // tries again, stays silent
        EXPECT_TRUE(word.isReady());
        // The speak re-runs initialisation with a second engine. That also fails, so the word is
        // never spoken.
        EXPECT_EQ(made, 2);
        EXPECT_FALSE(events.contains("speak dog"));
        tts.stop(); // nothing to stop, nothing logged
    }

    failing = "speak";
    noEngine = false;
    keypip::test::LogCapture log;
    WordTts tts = makeTts();
    auto word = tts.speak("fish");
    EXPECT_TRUE(word.isReady());
    // Initialisation succeeded here. The refused speak is logged under "WordTts speak".
    EXPECT_TRUE(log.contains("WordTts speak: speak refused"));

    failing = "stop";
    WordTts quiet = makeTts();
    quiet.ensureInitialized();
    keypip::test::LogCapture stopLog;
    quiet.stop();
    // WordTts::stop() logs nothing even though the engine refuses.
    EXPECT_TRUE(stopLog.lines().isEmpty());
    auto refused = quiet.speak("fish");
    // The stop that speak issues before a word reports its error, and that error is logged under
    // speak.
    EXPECT_TRUE(stopLog.contains("WordTts speak: stop refused"));
}

// flite itself, writing to the cache directory and playing through a player.
class FliteSpeechEngineTest : public keypip::test::TempAppDataTest {
protected:
    // Runs the same five steps as WordTts, in order, and stops at the first non-empty error.
    QCoro::Task<QString> init(FliteSpeechEngine& engine)
    {
        QString error = co_await engine.setLanguage("en-US");
        if (error.isEmpty())
            error = co_await engine.setSpeechRate(WordTts::kSpeechRate);
        if (error.isEmpty())
            error = co_await engine.setPitch(WordTts::kPitch);
        if (error.isEmpty())
            error = co_await engine.setVolume(WordTts::kVolume);
        if (error.isEmpty())
            error = co_await engine.setAwaitSpeakCompletion(true);
        co_return error;
    }
    keypip::test::RecordingAudioOutput output;
};

TEST_F(FliteSpeechEngineTest, SynthesisesOnceToTheCacheAndPlaysTheFile)
{
    FliteSpeechEngine engine(output);
    auto ready = init(engine);
    EXPECT_FALSE(ready.isReady()); // the voice is looked for off the UI thread
    // waitFor runs the event loop until the task finishes.
    ASSERT_EQ(QCoro::waitFor(ready), QString());
    EXPECT_NEAR(engine.durationStretch(), 1.1905, 1e-4);
    EXPECT_DOUBLE_EQ(engine.f0Shift(), 1.0);

    auto speaking = engine.speak("apple");
    EXPECT_FALSE(speaking.isReady()); // synthesis runs off the UI thread
    auto* player = output.player(0);
    // Polls for up to five seconds while flite synthesises off the UI thread.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 5000);
    const QString path = engine.cacheFile("apple");
    EXPECT_TRUE(path.startsWith(dataDir()));
    EXPECT_EQ(player->source(), QUrl::fromLocalFile(path));
    EXPECT_DOUBLE_EQ(player->volume(), 1.0);
    QString error;
    const auto sample = loadWav(QUrl::fromLocalFile(path), &error);
    ASSERT_TRUE(sample) << error.toStdString();
    EXPECT_EQ(sample->sampleRate, 16000);
    EXPECT_GT(sample->durationMs(), 300.0);
    EXPECT_FALSE(speaking.isReady()); // heard out only when the player ends
    player->finishNow();
    QTRY_VERIFY(speaking.isReady());
    EXPECT_EQ(QCoro::waitFor(speaking), QString());

    // The same word again plays the cached file as it is, at once.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray made = file.readAll();
    file.close();
    output.clear();
    auto again = engine.speak("apple");
    // The cached file is played straight away, so a play is recorded before any event-loop wait.
    EXPECT_TRUE(output.plays().size() == 1);
    engine.stop();
    QTRY_VERIFY(again.isReady());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Identical bytes show the file was not rewritten.
    EXPECT_EQ(file.readAll(), made);

    // Other settings, another file.
    engine.setSpeechRate(0.5);
    // The speech rate is part of the cache file name.
    EXPECT_NE(engine.cacheFile("apple"), path);
}

TEST_F(FliteSpeechEngineTest, AWordStoppedDuringSynthesisIsNeverPlayed)
{
    FliteSpeechEngine engine(output);
    ASSERT_EQ(QCoro::waitFor(init(engine)), QString());
    auto first = engine.speak("elephant");
    auto second = engine.speak("giraffe");
    engine.stop();
    QTRY_VERIFY_WITH_TIMEOUT(first.isReady() && second.isReady(), 5000);
    // Both words were still being synthesised when stop() ran. They finish with an empty error and
    // never reach a player.
    EXPECT_TRUE(output.plays().isEmpty());
    EXPECT_EQ(QCoro::waitFor(first), QString());
}

TEST_F(FliteSpeechEngineTest, RefusesOtherLanguagesAndBadSettings)
{
    FliteSpeechEngine engine(output);
    auto language = engine.setLanguage("zh-CN");
    EXPECT_FALSE(QCoro::waitFor(language).isEmpty());
    auto speak = engine.speak("apple");
    EXPECT_FALSE(QCoro::waitFor(speak).isEmpty()); // no voice chosen yet
    EXPECT_FALSE(QCoro::waitFor(engine.setSpeechRate(0.0)).isEmpty());
    EXPECT_FALSE(QCoro::waitFor(engine.setPitch(3.0)).isEmpty());
    EXPECT_FALSE(QCoro::waitFor(engine.setVolume(-1)).isEmpty());
    // The underscore form of the tag is accepted as well.
    EXPECT_TRUE(QCoro::waitFor(engine.setLanguage("en_US")).isEmpty());
}

TEST_F(FliteSpeechEngineTest, TheVoiceStaysOutOfMemoryUntilAWordIsSpoken)
{
    const auto voiceResident = [] {
        // RTLD_NOLOAD returns a handle only if the library is already loaded and never loads it.
        // dlclose balances the reference just taken.
        void* handle = dlopen("libflite_cmu_us_slt.so.1", RTLD_NOLOAD | RTLD_LAZY);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    // Library residency is per process, so an earlier speak in the same run makes this check
    // meaningless.
    if (voiceResident())
        GTEST_SKIP() << "an earlier test in this process has spoken";
    FliteSpeechEngine engine(output);
    ASSERT_EQ(QCoro::waitFor(init(engine)), QString()); // the voice was found...
    EXPECT_FALSE(voiceResident());                       // ...and closed again
    auto speaking = engine.speak("apple");
    QTRY_VERIFY_WITH_TIMEOUT(output.plays().size() == 1, 5000);
    EXPECT_TRUE(voiceResident());
    engine.stop();
    QTRY_VERIFY(speaking.isReady());
}
