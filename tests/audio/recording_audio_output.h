#pragma once

#include "core/audio/audio_player.h"

#include <QSet>
#include <QStringList>
#include <vector>

namespace keypip::test {

class RecordingAudioOutput;

// A player that only writes down what it was asked to do.
class RecordingAudioPlayer : public AudioPlayer {
public:
    RecordingAudioPlayer(RecordingAudioOutput& output, int index) : m_output(output), m_index(index) {}

    void stop() override;
    void setVolume(double volume) override;
    void setLooping(bool looping) override;
    QString play(const QUrl& source) override;
    bool isPlaying() const override { return m_playing; }

    int index() const { return m_index; }
    double volume() const { return m_volume; }
    bool looping() const { return m_looping; }
    QUrl source() const { return m_source; }
    // The sound comes to its natural end.
    void finishNow();

private:
    RecordingAudioOutput& m_output;
    int m_index;
    double m_volume = 1.0;
    bool m_looping = false;
    bool m_playing = false;
    QUrl m_source;
};

// Records every player call as one line, "<player> <operation> [argument]",
// e.g. "2 play qrc:/audio/effects/wrong.wav" or "0 volume 0.55"; players are
// numbered in creation order. Sources listed in `failing` cannot be played.
class RecordingAudioOutput : public AudioOutput {
public:
    void ensureStarted() override { ++startCount; }
    std::unique_ptr<AudioPlayer> createPlayer() override;
    QString preload(const QUrl& source) override;

    RecordingAudioPlayer* player(int index) const { return m_players.at(size_t(index)); }
    // Only the "play" lines, as "<player> <url>".
    QStringList plays() const;
    void clear() { events.clear(); }

    QStringList events;
    QSet<QString> failing;
    QStringList preloaded;
    int startCount = 0;

private:
    std::vector<RecordingAudioPlayer*> m_players;
};

} // namespace keypip::test
