#pragma once

#include "core/audio/app_scene.h"

#include <QObject>
#include <map>
#include <memory>
#include <optional>

namespace keypip {

class AudioOutput;
class AudioPlayer;
class AudioSettings;

// Keeps exactly one looping track playing: that of the highest-priority area
// whose pages are shown (counted per area by SceneMusicScope), or none. Moving
// between pages of one area keeps the track running; any change of the audio
// settings applies the volume and restarts the track (or stops it when music
// is switched off). Before ensureInitialized() scopes are ignored entirely.
class SceneMusicService : public QObject {
    Q_OBJECT
public:
    SceneMusicService(AudioOutput& output, AudioSettings& settings, QObject* parent = nullptr);
    ~SceneMusicService() override;

    static SceneMusicService& instance();
    // Replaces the process-wide service (tests); nullptr restores it.
    static void setInstance(SceneMusicService* service);

    void ensureInitialized();
    bool isInitialized() const { return m_initialized; }

    void enterScene(AppScene scene);
    void leaveScene(AppScene scene);

    // Shown scopes per area (areas without scopes are absent).
    const std::map<AppScene, int>& sceneCounts() const { return m_sceneCounts; }
    std::optional<AppScene> activeScene() const { return m_activeScene; }

private:
    void refreshActiveScene();
    void playScene(AppScene scene);
    void applyVolume();
    void onSettingsChanged();

    AudioSettings& m_settings;
    std::unique_ptr<AudioPlayer> m_player;
    AudioOutput& m_output;
    std::map<AppScene, int> m_sceneCounts;
    std::optional<AppScene> m_activeScene;
    bool m_initialized = false;
};

} // namespace keypip
