/*
 * Implements the recording player and output. Each player call appends an "<index> <operation>
 * [argument]" line to the shared output's events and updates the player's own state. A source
 * listed in failing is refused with a message and leaves the player unchanged.
 */
#include "recording_audio_output.h"

namespace keypip::test {

void RecordingAudioPlayer::stop()
{
    m_playing = false;
    m_output.events << QStringLiteral("%1 stop").arg(m_index);
}

void RecordingAudioPlayer::setVolume(double volume)
{
    m_volume = volume;
    m_output.events << QStringLiteral("%1 volume %2").arg(m_index).arg(volume);
}

void RecordingAudioPlayer::setLooping(bool looping)
{
    m_looping = looping;
    m_output.events << QStringLiteral("%1 loop %2").arg(m_index).arg(looping ? 1 : 0);
}

QString RecordingAudioPlayer::play(const QUrl& source)
{
    // The failing check runs before any state changes, so source and isPlaying still describe the
    // last successful play.
    if (m_output.failing.contains(source.toString())) {
        m_output.events << QStringLiteral("%1 play-failed %2").arg(m_index).arg(source.toString());
        return QStringLiteral("no such sound: %1").arg(source.toString());
    }
    m_source = source;
    m_playing = true;
    m_output.events << QStringLiteral("%1 play %2").arg(m_index).arg(source.toString());
    return {};
}

// A natural end records no event line and only emits finished, unlike stop().
void RecordingAudioPlayer::finishNow()
{
    m_playing = false;
    emit finished();
}

std::unique_ptr<AudioPlayer> RecordingAudioOutput::createPlayer()
{
    // The index is the count so far, so numbering starts at 0 in creation order. The output keeps
    // a plain pointer while the caller owns the player.
    auto player = std::make_unique<RecordingAudioPlayer>(*this, int(m_players.size()));
    m_players.push_back(player.get());
    return player;
}

QString RecordingAudioOutput::preload(const QUrl& source)
{
    // Every request is recorded, including those that fail.
    preloaded << source.toString();
    return failing.contains(source.toString()) ? QStringLiteral("no such sound") : QString();
}

QStringList RecordingAudioOutput::plays() const
{
    QStringList out;
    for (const QString& e : events) {
        // parts.value gives an empty string for a missing field, so short lines such as "3 stop"
        // are simply skipped.
        const QStringList parts = e.split(u' ');
        if (parts.value(1) == QLatin1String("play"))
            out << parts.value(0) + u' ' + parts.value(2);
    }
    return out;
}

} // namespace keypip::test
