#pragma once

#include "core/tts/speech_engine.h"

#include <QObject>
#include <QThreadPool>
#include <memory>

namespace keypip {

class AudioOutput;
class AudioPlayer;

// Speech with flite's en-US voice "cmu_us_slt": the text is synthesised to a
// WAV file in the cache directory (named by a hash of text, voice and
// settings, so a word once said is never synthesised again) and played through
// an audio player.
//
// Synthesis takes ~6-16 ms a word on a fast machine, too long for the UI
// thread, so only that step runs on a one-thread pool and its result is
// awaited back on the UI thread; everything else stays on the UI thread.
//
// Settings map onto flite as follows:
//   rate r (0.5 = normal pace)  -> duration_stretch = 0.5 / r  (0.42 -> 1.19, a little slower)
//   pitch p (1.0 = the voice's) -> f0_shift = p                (1.0 -> unchanged)
//   volume v (0..1)             -> the player's volume v       (1.0 -> the file as made)
class FliteSpeechEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    explicit FliteSpeechEngine(AudioOutput& output, QObject* parent = nullptr);
    ~FliteSpeechEngine() override;

    QCoro::Task<QString> setLanguage(QString tag) override;
    QCoro::Task<QString> setSpeechRate(double rate) override;
    QCoro::Task<QString> setPitch(double pitch) override;
    QCoro::Task<QString> setVolume(double volume) override;
    QCoro::Task<QString> setAwaitSpeakCompletion(bool on) override;
    QCoro::Task<QString> speak(QString text) override;
    QCoro::Task<QString> stop() override;

    // The cache file a text is spoken from under the current settings.
    QString cacheFile(const QString& text) const;
    double durationStretch() const { return m_durationStretch; }
    double f0Shift() const { return m_f0Shift; }

    // Spoken words kept in the cache; older ones are removed beyond this.
    static constexpr int kMaxCachedWords = 500;

signals:
    // The utterance being waited for has ended (heard out or stopped).
    void utteranceEnded();

private:
    AudioOutput& m_output;
    std::unique_ptr<AudioPlayer> m_player;
    QThreadPool m_pool;
    bool m_hasVoice = false;
    double m_durationStretch = 1.0;
    double m_f0Shift = 1.0;
    double m_volume = 1.0;
    bool m_awaitCompletion = false;
    quint64 m_generation = 0;
};

} // namespace keypip
