/*
 * Plays clicks and effects through fixed pools of players made from the shared output at
 * construction. Each play takes the next player in turn, stops whatever it still sounded and
 * starts the new sound at the current volume from the settings. Nothing sounds until
 * ensureInitialized has loaded the settings, started the output and preloaded every asset; the
 * on/off switches and volumes are read again on each play.
 */
#include "core/audio/typing_sound_service.h"

#include "core/audio/audio_player.h"
#include "core/audio/audio_settings.h"
#include "core/debug_log.h"

#include <QRandomGenerator>

namespace keypip {

namespace {
TypingSoundService* g_override = nullptr;
}

TypingSoundService::TypingSoundService(AudioOutput& output, AudioSettings& settings,
                                       std::function<int()> randomSample)
    : m_output(output), m_settings(settings), m_random(std::move(randomSample))
{
    if (!m_random)
        m_random = [] { return int(QRandomGenerator::global()->bounded(kKeySamplesPerTheme)); };
    for (auto& p : m_keyPlayers)
        p = m_output.createPlayer();
    for (auto& p : m_effectPlayers)
        p = m_output.createPlayer();
}

TypingSoundService::~TypingSoundService()
{
    // Stop before the players go, so nothing is cut mid-buffer by a dying player.
    for (auto& p : m_keyPlayers)
        p->stop();
    for (auto& p : m_effectPlayers)
        p->stop();
}

TypingSoundService& TypingSoundService::instance()
{
    if (g_override)
        return *g_override;
    // Never destroyed: no player is ever released.
    static auto* service = new TypingSoundService(AudioOutput::instance(), AudioSettings::instance());
    return *service;
}

void TypingSoundService::setInstance(TypingSoundService* service)
{
    g_override = service;
}

void TypingSoundService::ensureInitialized()
{
    if (m_initialized)
        return;
    m_settings.ensureLoaded();
    m_output.ensureStarted();
    // Decode every click and effect now, not on the first key press. A missing
    // file is reported again (and logged) when it is played.
    for (KeyboardSoundTheme theme : kKeyboardSoundThemes) {
        for (int n = 0; n < kKeySamplesPerTheme; ++n)
            m_output.preload(audioAssetUrl(keyAssetPath(theme, n)));
    }
    // The strings returned by preload are dropped here.
    m_output.preload(audioAssetUrl(QString::fromLatin1(kWrongAsset)));
    m_output.preload(audioAssetUrl(QString::fromLatin1(kCompleteAsset)));
    m_initialized = true;
}

void TypingSoundService::playKey()
{
    // Checked on every press, so a settings change applies from the next key on.
    if (!m_initialized || !m_settings.keyboardSoundEnabled())
        return;
    const KeyboardSoundTheme theme = m_settings.keyboardTheme();
    const int n = m_random();
    // Round robin: the fifth press reuses the first press's player and cuts it if it still sounds.
    // Because kKeyPlayers divides 2^32, the unsigned counter keeps the same rotation when it
    // wraps.
    AudioPlayer& player = *m_keyPlayers[m_keyIndex % kKeyPlayers];
    ++m_keyIndex;
    player.stop();
    player.setVolume(m_settings.keyboardVolume());
    const QString error = player.play(audioAssetUrl(keyAssetPath(theme, n)));
    if (!error.isEmpty())
        debugLog(QStringLiteral("TypingSoundService.playKey: ") + error);
}

void TypingSoundService::playWrong()
{
    playEffect(kWrongAsset, QStringLiteral("TypingSoundService.playWrong: "));
}

void TypingSoundService::playComplete()
{
    playEffect(kCompleteAsset, QStringLiteral("TypingSoundService.playComplete: "));
}

void TypingSoundService::playEffect(const char* asset, const QString& logPrefix)
{
    if (!m_initialized || !m_settings.effectSoundEnabled())
        return;
    // Wrong and complete share this pair, so two effects in a row both sound, but a third in quick
    // succession cuts the first.
    AudioPlayer& player = *m_effectPlayers[m_effectIndex % kEffectPlayers];
    ++m_effectIndex;
    player.stop();
    player.setVolume(m_settings.effectVolume());
    const QString error = player.play(audioAssetUrl(QString::fromLatin1(asset)));
    if (!error.isEmpty())
        debugLog(logPrefix + error);
}

} // namespace keypip
