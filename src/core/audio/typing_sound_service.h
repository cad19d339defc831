#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace keypip {

class AudioOutput;
class AudioPlayer;
class AudioSettings;

// Plays key clicks and the wrong/complete effects. Four key players take turns
// (so quick typing overlaps up to four clicks) with a random one of the theme's
// four samples; two effect players take turns for the wrong and completion
// sounds. Players are made once and reused. Silent until ensureInitialized().
// Failures are logged ("TypingSoundService.playKey: ...") and never reach callers.
class TypingSoundService {
public:
    static constexpr int kKeyPlayers = 4;
    static constexpr int kEffectPlayers = 2;
    static constexpr const char* kWrongAsset = "audio/effects/wrong.wav";
    static constexpr const char* kCompleteAsset = "audio/effects/complete.wav";

    // `randomSample` returns 0..3 (tests pass a fixed sequence).
    TypingSoundService(AudioOutput& output, AudioSettings& settings, std::function<int()> randomSample = {});
    ~TypingSoundService();

    static TypingSoundService& instance();
    // Replaces the process-wide service (tests); nullptr restores it.
    static void setInstance(TypingSoundService* service);

    // Loads the settings, starts the audio output and prepares the clicks and
    // effects so that the first key sounds at once. Idempotent.
    void ensureInitialized();
    bool isInitialized() const { return m_initialized; }

    void playKey();
    void playWrong();
    void playComplete();

private:
    void playEffect(const char* asset, const QString& logPrefix);

    AudioOutput& m_output;
    AudioSettings& m_settings;
    std::function<int()> m_random;
    std::array<std::unique_ptr<AudioPlayer>, kKeyPlayers> m_keyPlayers;
    std::array<std::unique_ptr<AudioPlayer>, kEffectPlayers> m_effectPlayers;
    unsigned m_keyIndex = 0;
    unsigned m_effectIndex = 0;
    bool m_initialized = false;
};

} // namespace keypip
