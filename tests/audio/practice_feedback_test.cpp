/*
 * Drives the practice page with real key events and checks what the typing sound and scene music
 * services ask of a recording output. SetUp builds both services over one recording output and one
 * settings object, initialises them, then installs them as the shared instances the page reaches.
 * TearDown clears those instances before the fixture's data directory is removed, so no later test
 * finds them.
 */
#include "core/audio/audio_settings.h"
#include "core/audio/scene_music_service.h"
#include "core/audio/typing_sound_service.h"
#include "presentation/practice/practice_page.h"
#include "presentation/widgets/typing_keyboard_listener.h"
#include "recording_audio_output.h"
#include "support/temp_app_data.h"

#include <QTest>

using namespace keypip;

// The practice page really sounds: real key events in, player calls out.
class PracticeFeedbackTest : public keypip::test::TempAppDataTest {
protected:
    void SetUp() override
    {
        TempAppDataTest::SetUp();
        // The sample chooser always returns 1, so every click is key_1.wav and the expected lines
        // stay fixed.
        sounds = std::make_unique<TypingSoundService>(output, settings, [] { return 1; });
        music = std::make_unique<SceneMusicService>(output, settings);
        sounds->ensureInitialized();
        music->ensureInitialized();
        // The services are installed only once they are initialised, so the page never finds one
        // that isn't ready.
        TypingSoundService::setInstance(sounds.get());
        SceneMusicService::setInstance(music.get());
    }
    void TearDown() override
    {
        TypingSoundService::setInstance(nullptr);
        SceneMusicService::setInstance(nullptr);
        TempAppDataTest::TearDown();
    }

    keypip::test::RecordingAudioOutput output;
    AudioSettings settings;
    std::unique_ptr<TypingSoundService> sounds;
    std::unique_ptr<SceneMusicService> music;
};

TEST_F(PracticeFeedbackTest, KeysClickWrongKeysAddTheWrongSoundAndTheEndPlaysTheFanfare)
{
    auto view = std::make_unique<PracticePage>();
    view->choosePreset(1); // "fjfj fjfj fjfj fjfj": F and J only
    view->show();
    // Players: 0-3 keys, 4-5 effects, 6 music.
    EXPECT_EQ(output.plays(), QStringList{"6 qrc:/audio/bgm/practice.wav"});
    auto* listener = view->findChild<TypingKeyboardListener*>();
    ASSERT_TRUE(listener);

    output.clear();
    QTest::keyClick(listener, Qt::Key_J); // the text starts with f
    QTest::keyClick(listener, Qt::Key_F);
    const QString click = "qrc:/audio/keys/mechanical/key_1.wav";
    // The wrong J plays a click on player 0 plus the wrong sound on player 4. The correct F then
    // clicks on player 1, so clicks move on to the next key player.
    EXPECT_EQ(output.plays(), (QStringList{"0 " + click, "4 qrc:/audio/effects/wrong.wav", "1 " + click}));

    output.clear();
    const QString rest = QStringLiteral("jfjfjfjfjfjfjfj");
    for (QChar c : rest)
        QTest::keyClicks(listener, QString(c));
    ASSERT_TRUE(view->engine().isComplete());
    const QStringList plays = output.plays();
    // The rest is 15 keys: 14 clicks and the fanfare make 15 plays.
    EXPECT_EQ(plays.size(), rest.size()); // every key but the last clicks; the last plays the fanfare
    EXPECT_EQ(plays.last(), "5 qrc:/audio/effects/complete.wav");

    // Destroying the page releases its music scene, so no scene is counted and the music player is
    // no longer playing.
    view.reset();
    EXPECT_TRUE(music->sceneCounts().empty());
    EXPECT_FALSE(output.player(6)->isPlaying());
}
