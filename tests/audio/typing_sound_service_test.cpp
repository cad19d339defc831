/*
 * Tests TypingSoundService against a recording audio output, with a sample picker that returns the
 * fixed sequence 2, 0, 3, 1. Key clicks rotate over players 0-3 and the two effects over players
 * 4-5. Each play is recorded as stop, volume, play. The static TypingFeedback calls reach the
 * service only through setInstance(), and settings switches decide which sounds they produce.
 */
#include "core/audio/audio_settings.h"
#include "core/audio/typing_sound_service.h"
#include "core/feedback/typing_feedback.h"
#include "recording_audio_output.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

using namespace keypip;
using keypip::test::RecordingAudioOutput;

namespace {

// Players 0-3 are the key players, 4-5 the effect players (creation order).
class TypingSoundServiceTest : public keypip::test::TempAppDataTest {
protected:
    void SetUp() override
    {
        TempAppDataTest::SetUp();
        // Replaces random choice with a fixed cycle: calls yield samples[0], [1], ... so 2, 0, 3,
        // 1, 2, ... `next` keeps counting across every playKey in a test.
        service =
            std::make_unique<TypingSoundService>(output, settings, [this] { return samples[next++ % 4]; });
        TypingSoundService::setInstance(service.get());
    }
    void TearDown() override
    {
        TypingSoundService::setInstance(nullptr);
        TempAppDataTest::TearDown();
    }

    RecordingAudioOutput output;
    AudioSettings settings;
    std::unique_ptr<TypingSoundService> service;
    int samples[4] = {2, 0, 3, 1};
    int next = 0;
};

QString key(const char* theme, int n)
{
    return QStringLiteral("qrc:/audio/keys/%1/key_%2.wav").arg(theme).arg(n);
}

const QString kWrong = "qrc:/audio/effects/wrong.wav";
const QString kComplete = "qrc:/audio/effects/complete.wav";

} // namespace

TEST_F(TypingSoundServiceTest, SilentUntilInitialized)
{
    service->playKey();
    service->playWrong();
    service->playComplete();
    // The static feedback path is silent as well, because it goes through the uninitialised
    // instance.
    TypingFeedback::playWrong();
    EXPECT_TRUE(output.events.isEmpty());
    EXPECT_EQ(output.startCount, 0);

    service->ensureInitialized();
    service->ensureInitialized();
    EXPECT_TRUE(settings.isLoaded());
    // The repeated ensureInitialized() does not start the output a second time.
    EXPECT_EQ(output.startCount, 1);
    EXPECT_EQ(output.preloaded.size(), 18); // sixteen clicks, two effects
    service->playKey();
    EXPECT_EQ(output.plays(), QStringList{"0 " + key("mechanical", 2)});
}

TEST_F(TypingSoundServiceTest, KeyPlayersTakeTurnsWithARandomSampleOfTheCurrentTheme)
{
    service->ensureInitialized();
    for (int i = 0; i < 5; ++i)
        service->playKey();
    // Five clicks: players 0, 1, 2, 3 and then 0 again, with samples 2, 0, 3, 1 and then 2 from
    // the cycle.
    EXPECT_EQ(output.plays(), (QStringList{"0 " + key("mechanical", 2), "1 " + key("mechanical", 0),
                                           "2 " + key("mechanical", 3), "3 " + key("mechanical", 1),
                                           "0 " + key("mechanical", 2)}));
    // Each click stops its player and sets the click volume first.
    EXPECT_EQ(output.events.mid(0, 3),
              (QStringList{"0 stop", "0 volume 0.55", "0 play " + key("mechanical", 2)}));

    output.clear();
    settings.setKeyboardTheme(KeyboardSoundTheme::classic);
    settings.setKeyboardVolume(0.3);
    service->playKey();
    // The sixth click uses next = 5, so 5 % 4 = 1 gives sample 0 on player 1. Theme and volume
    // changes take effect without re-initialising.
    EXPECT_EQ(output.events, (QStringList{"1 stop", "1 volume 0.3", "1 play " + key("classic", 0)}));
}

TEST_F(TypingSoundServiceTest, WrongAndCompleteShareTwoEffectPlayers)
{
    service->ensureInitialized();
    service->playWrong();
    service->playComplete();
    service->playWrong();
    // The effect players alternate 4, 5, 4 no matter which effect plays.
    EXPECT_EQ(output.plays(), (QStringList{"4 " + kWrong, "5 " + kComplete, "4 " + kWrong}));
    EXPECT_EQ(output.events.mid(0, 2), (QStringList{"4 stop", "4 volume 0.7"}));
}

TEST_F(TypingSoundServiceTest, FeedbackFollowsTheSwitches)
{
    service->ensureInitialized();
    struct Case {
        const char* name;
        bool keyboardOn, effectOn;
        void (*call)();
        QStringList plays;
    };
    const QString click = "0 " + key("mechanical", 2);
    const Case cases[] = {
        {"correct", true, true, &TypingFeedback::playCorrect, {click}},
        {"wrong still clicks", true, true, &TypingFeedback::playWrong, {click, "4 " + kWrong}},
        {"complete", true, true, &TypingFeedback::playComplete, {"4 " + kComplete}},
        {"wrong without clicks", false, true, &TypingFeedback::playWrong, {"4 " + kWrong}},
        {"wrong without effects", true, false, &TypingFeedback::playWrong, {click}},
        {"complete without effects", true, false, &TypingFeedback::playComplete, {}},
        {"correct without clicks", false, true, &TypingFeedback::playCorrect, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new service whose picker always returns 2, so any click is sample 2 on
        // its first key player. The earlier service is destroyed when it is replaced.
        service = std::make_unique<TypingSoundService>(output, settings, [] { return 2; });
        TypingSoundService::setInstance(service.get());
        service->ensureInitialized();
        settings.setKeyboardSoundEnabled(c.keyboardOn);
        settings.setEffectSoundEnabled(c.effectOn);
        output.clear();
        c.call();
        QStringList got;
        for (const QString& p : output.plays()) {
            // Each service makes six players; number them within the service.
            const int index = p.section(u' ', 0, 0).toInt();
            got << QString::number(index % 6) + u' ' + p.section(u' ', 1);
        }
        EXPECT_EQ(got, c.plays);
    }
}

TEST_F(TypingSoundServiceTest, AMissingSoundIsLoggedAndPlayingGoesOn)
{
    service->ensureInitialized();
    output.failing << key("mechanical", 2) << kComplete;
    keypip::test::LogCapture log;
    service->playKey();
    service->playComplete();
    service->playKey();
    EXPECT_TRUE(log.contains("TypingSoundService.playKey: no such sound: " + key("mechanical", 2)));
    EXPECT_TRUE(log.contains("TypingSoundService.playComplete: no such sound: " + kComplete));
    // The failed click on player 0 still advanced both the player rotation and the sample cycle.
    // The second click is therefore sample 0 on player 1, and the failed complete adds no play.
    EXPECT_EQ(output.plays(), QStringList{"1 " + key("mechanical", 0)});
}
