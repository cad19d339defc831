/*
 * Counts the shown scopes per area and keeps one looping player on the track of the winning area,
 * restarting it only when that area changes or the player has stopped. Settings changes go through
 * the same play path. Nothing is counted or played until ensureInitialized has loaded the
 * settings, started the output and set the player to loop.
 */
#include "core/audio/scene_music_service.h"

#include "core/audio/audio_player.h"
#include "core/audio/audio_settings.h"
#include "core/debug_log.h"

namespace keypip {

namespace {
SceneMusicService* g_override = nullptr;
}

SceneMusicService::SceneMusicService(AudioOutput& output, AudioSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings), m_player(output.createPlayer()), m_output(output)
{
}

SceneMusicService::~SceneMusicService()
{
    m_player->stop();
}

SceneMusicService& SceneMusicService::instance()
{
    if (g_override)
        return *g_override;
    // Never destroyed, like the player it holds.
    static auto* service = new SceneMusicService(AudioOutput::instance(), AudioSettings::instance());
    return *service;
}

void SceneMusicService::setInstance(SceneMusicService* service)
{
    g_override = service;
}

void SceneMusicService::ensureInitialized()
{
    if (m_initialized)
        return;
    m_settings.ensureLoaded();
    m_output.ensureStarted();
    m_player->setLooping(true);
    m_initialized = true;
    // Connected only once, since m_initialized guards this whole block, so repeated calls add no
    // duplicate connections.
    connect(&m_settings, &AudioSettings::changed, this, &SceneMusicService::onSettingsChanged);
}

void SceneMusicService::enterScene(AppScene scene)
{
    if (!m_initialized)
        return;
    ++m_sceneCounts[scene];
    refreshActiveScene();
}

void SceneMusicService::leaveScene(AppScene scene)
{
    if (!m_initialized)
        return;
    const auto it = m_sceneCounts.find(scene);
    const int count = it == m_sceneCounts.end() ? 0 : it->second;
    // Leaving an area with no count changes nothing, so counts never go below zero; an area
    // dropping to zero is erased rather than kept at zero.
    if (count <= 1) {
        if (it != m_sceneCounts.end())
            m_sceneCounts.erase(it);
    } else {
        it->second = count - 1;
    }
    refreshActiveScene();
}

void SceneMusicService::refreshActiveScene()
{
    std::optional<AppScene> wanted;
    // Priority is the order of kAppScenes: the first area with a shown scope wins.
    for (AppScene scene : kAppScenes) {
        const auto it = m_sceneCounts.find(scene);
        if (it != m_sceneCounts.end() && it->second >= 1) {
            wanted = scene;
            break;
        }
    }
    if (!wanted) {
        m_activeScene.reset();
        m_player->stop();
        return;
    }
    // The same area is replayed when the player has stopped, for example after a failed play;
    // otherwise moving between its pages leaves the track running.
    if (wanted != m_activeScene || !m_player->isPlaying()) {
        m_activeScene = wanted;
        playScene(*wanted);
    }
}

void SceneMusicService::playScene(AppScene scene)
{
    // With music off the area stays active, so switching music back on can start its track.
    if (!m_settings.backgroundMusicEnabled()) {
        m_player->stop();
        return;
    }
    m_player->stop();
    // Volume is applied before play so the track does not start at an old level.
    applyVolume();
    const QString error = m_player->play(audioAssetUrl(trackAssetPath(scene)));
    if (!error.isEmpty())
        debugLog(QStringLiteral("SceneMusicService._playScene: ") + error);
}

void SceneMusicService::applyVolume()
{
    m_player->setVolume(m_settings.musicVolume());
}

void SceneMusicService::onSettingsChanged()
{
    applyVolume();
    // This restarts the track from its beginning even when it was already playing.
    if (m_settings.backgroundMusicEnabled()) {
        if (m_activeScene)
            playScene(*m_activeScene);
    } else {
        m_player->stop();
    }
}

} // namespace keypip
