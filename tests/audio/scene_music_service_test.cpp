/*
 * Tests SceneMusicService against a recording audio output that logs every player call. Each test
 * builds a fresh service on temporary app data and registers it as the global instance, which the
 * scope widgets use. Scenes are counted: entering a scene raises its count, leaving lowers it, and
 * the highest-ranked scene with a nonzero count picks the track. Play entries read "<player index>
 * <url>", and one player (index 0) carries all the music.
 */
#include "core/audio/audio_settings.h"
#include "core/audio/scene_music_service.h"
#include "presentation/widgets/scene_music_scope.h"
#include "presentation/widgets/web_audio_unlock_scope.h"
#include "recording_audio_output.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

#include <QLabel>

using namespace keypip;
using keypip::test::RecordingAudioOutput;

namespace {

class SceneMusicServiceTest : public keypip::test::TempAppDataTest {
protected:
    void SetUp() override
    {
        TempAppDataTest::SetUp();
        music = std::make_unique<SceneMusicService>(output, settings);
        // SceneMusicScope widgets are given no service, so they reach this instance. TearDown
        // clears it before `music` is destroyed.
        SceneMusicService::setInstance(music.get());
    }
    void TearDown() override
    {
        SceneMusicService::setInstance(nullptr);
        TempAppDataTest::TearDown();
    }
    // Every assertion goes through player 0, the only player these tests expect the service to
    // make.
    keypip::test::RecordingAudioPlayer& player() const { return *output.player(0); }
    int playCount() const { return int(output.plays().size()); }

    RecordingAudioOutput output;
    AudioSettings settings;
    std::unique_ptr<SceneMusicService> music;
};

// Same format as output.plays(): player index, a space, then the URL.
const QString kAcademy = "0 qrc:/audio/bgm/academy.wav";
const QString kAdventure = "0 qrc:/audio/bgm/adventure.wav";
const QString kPractice = "0 qrc:/audio/bgm/practice.wav";

} // namespace

TEST_F(SceneMusicServiceTest, ScopesAreIgnoredBeforeInitialization)
{
    music->enterScene(AppScene::adventure);
    music->leaveScene(AppScene::practice);
    // Before ensureInitialized(), enter and leave are dropped entirely, not counted, so no events
    // reach the output.
    EXPECT_TRUE(music->sceneCounts().empty());
    EXPECT_TRUE(output.events.isEmpty());

    music->ensureInitialized();
    EXPECT_TRUE(settings.isLoaded());
    EXPECT_TRUE(player().looping());
    EXPECT_EQ(output.startCount, 1);
}

TEST_F(SceneMusicServiceTest, PagesOfOneAreaShareTheTrackWithoutRestart)
{
    music->ensureInitialized();
    music->enterScene(AppScene::adventure); // the adventure map
    EXPECT_EQ(output.plays(), QStringList{kAdventure});
    EXPECT_DOUBLE_EQ(player().volume(), 0.22);
    music->enterScene(AppScene::adventure); // a stage of it
    music->leaveScene(AppScene::adventure);
    EXPECT_EQ(playCount(), 1);
    EXPECT_TRUE(player().isPlaying());
    // Two enters and one leave leave the adventure count at 1, and the first play is reused
    // instead of being restarted.
    EXPECT_EQ(music->sceneCounts().at(AppScene::adventure), 1);

    music->leaveScene(AppScene::adventure); // on to statistics
    EXPECT_FALSE(player().isPlaying());
    EXPECT_TRUE(music->sceneCounts().empty());
    EXPECT_FALSE(music->activeScene().has_value());
}

TEST_F(SceneMusicServiceTest, AcademyBeatsAdventureBeatsPractice)
{
    music->ensureInitialized();
    music->enterScene(AppScene::practice);
    music->enterScene(AppScene::academy); // both shown during a transition
    music->enterScene(AppScene::adventure);
    // Practice plays first and academy then replaces it. Adventure entering under academy plays
    // nothing because academy outranks it.
    EXPECT_EQ(output.plays(), (QStringList{kPractice, kAcademy}));
    EXPECT_EQ(music->activeScene(), AppScene::academy);
    music->leaveScene(AppScene::academy);
    music->leaveScene(AppScene::adventure);
    // Leaving academy hands over to adventure, and leaving adventure falls back to practice. Each
    // hand-over adds a new play.
    EXPECT_EQ(output.plays(), (QStringList{kPractice, kAcademy, kAdventure, kPractice}));
}

TEST_F(SceneMusicServiceTest, AnySettingsChangeRestartsOrStopsTheTrack)
{
    music->ensureInitialized();
    music->enterScene(AppScene::adventure);
    output.clear();

    settings.setKeyboardVolume(0.3); // not even a music setting
    EXPECT_EQ(output.events,
              (QStringList{"0 volume 0.22", "0 stop", "0 volume 0.22", "0 play " + kAdventure.mid(2)}));
    settings.setMusicVolume(0.5);
    EXPECT_DOUBLE_EQ(player().volume(), 0.5);
    // Two plays since the clear: one from the keyboard-volume change and one from the music-volume
    // change.
    EXPECT_EQ(playCount(), 2);

    output.clear();
    settings.setBackgroundMusicEnabled(false);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(playCount(), 0);
    music->enterScene(AppScene::adventure); // music off: still silent
    // The enter still raises the adventure count to 2 while music is off. That is why two leaves
    // follow below.
    EXPECT_EQ(playCount(), 0);
    settings.setBackgroundMusicEnabled(true); // from the beginning again
    EXPECT_EQ(output.plays(), QStringList{kAdventure});

    // Nothing shown: a change plays nothing.
    music->leaveScene(AppScene::adventure);
    music->leaveScene(AppScene::adventure);
    output.clear();
    settings.setEffectVolume(0.1);
    EXPECT_EQ(playCount(), 0);
}

TEST_F(SceneMusicServiceTest, UnknownLeaveAndStoppedPlayerAreHandled)
{
    music->ensureInitialized();
    music->leaveScene(AppScene::academy); // never entered
    EXPECT_TRUE(music->sceneCounts().empty());

    music->enterScene(AppScene::practice);
    music->leaveScene(AppScene::academy);
    EXPECT_EQ(music->sceneCounts().size(), 1u);
    EXPECT_EQ(playCount(), 1);

    // A player that stopped by itself is started again by the next scope.
    player().finishNow();
    music->enterScene(AppScene::practice);
    EXPECT_EQ(output.plays(), (QStringList{kPractice, kPractice}));
}

TEST_F(SceneMusicServiceTest, AMissingTrackIsLoggedAndRetriedOnTheNextChange)
{
    music->ensureInitialized();
    output.failing << "qrc:/audio/bgm/academy.wav";
    keypip::test::LogCapture log;
    music->enterScene(AppScene::academy);
    // The failed play is logged under the service's own tag. The second enter then plays the
    // track, so the failure is not treated as already playing.
    EXPECT_TRUE(log.contains("SceneMusicService._playScene: no such sound: qrc:/audio/bgm/academy.wav"));
    output.failing.clear();
    music->enterScene(AppScene::academy);
    EXPECT_EQ(output.plays(), QStringList{kAcademy});
}

TEST_F(SceneMusicServiceTest, ScopeWidgetsCountWhileTheyLive)
{
    music->ensureInitialized();
    auto* label = new QLabel("page");
    // The scope takes the label as its child widget, and its lifetime enters and leaves the
    // practice scene.
    auto practice = std::make_unique<SceneMusicScope>(AppScene::practice, label);
    EXPECT_EQ(practice->child(), label);
    EXPECT_EQ(label->parentWidget(), practice.get());
    EXPECT_EQ(output.plays(), QStringList{kPractice});
    {
        // The inner scope outranks practice only while it lives. Its destructor hands back to
        // practice.
        SceneMusicScope academy(AppScene::academy);
        EXPECT_EQ(music->activeScene(), AppScene::academy);
    }
    EXPECT_EQ(music->activeScene(), AppScene::practice);
    practice.reset();
    EXPECT_TRUE(music->sceneCounts().empty());
    EXPECT_FALSE(player().isPlaying());

    auto* content = new QLabel("root");
    // WebAudioUnlockScope also re-parents the content it wraps.
    WebAudioUnlockScope root(content);
    EXPECT_EQ(content->parentWidget(), &root);
}
