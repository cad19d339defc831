#pragma once

#include "core/audio/audio_player.h"
#include "core/audio/mixer_core.h"

#include <QHash>
#include <QObject>
#include <atomic>

class QThread;

namespace keypip {

class AudioMixerWorker;
class MixerChannel;

// The real audio output: one always-open output stream on Qt Multimedia
// (QAudioSink, fed in push mode every few milliseconds) on an audio thread of
// its own, mixing the voices of all players. One stream that is never torn
// down gives clicks a steady start latency of ~5-20 ms and keeps UI-thread
// stalls from reaching the sound; per-sound QSoundEffect streams on Qt 6.4
// dropped sounds and could abort inside PulseAudio after a few dozen plays.
// After two idle seconds the stream is suspended until the next play.
//
// Sounds from the program's resources are decoded once and kept; local files
// (spoken words) are read on every play. Player calls come from the UI thread.
class MixerAudioOutput : public QObject, public AudioOutput {
    Q_OBJECT
public:
    MixerAudioOutput();
    // Players made by this output must be destroyed first.
    ~MixerAudioOutput() override;

    void ensureStarted() override;
    std::unique_ptr<AudioPlayer> createPlayer() override;
    QString preload(const QUrl& source) override;

    // Stops the audio thread; the output plays nothing afterwards.
    void shutdown();

    MixerCore& core() { return m_core; }
    // Loads (or finds in the cache) a sound; nullptr with the reason on failure.
    std::shared_ptr<const WavSample> sample(const QUrl& source, QString* error);
    // After a voice was added: lets a sleeping audio thread resume.
    void wake();

private:
    friend class MixerChannel;
    void onVoiceEnded(int channel, quint64 serial);

    MixerCore m_core;
    QThread* m_thread = nullptr;
    AudioMixerWorker* m_worker = nullptr;
    std::atomic<bool> m_asleep{false};
    bool m_started = false;
    QHash<QString, std::shared_ptr<const WavSample>> m_cache;
    QHash<int, MixerChannel*> m_channels;
    int m_nextChannel = 1;
};

} // namespace keypip
