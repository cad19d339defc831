#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace keypip {

// "audio/keys/mechanical/key_0.wav" -> qrc:/audio/keys/mechanical/key_0.wav, the
// packaged sound at the path the pages name.
QUrl audioAssetUrl(const QString& assetPath);

// One sound channel of the audio output. It plays one sound at a time; a new
// play replaces the old one. Calls never block and never throw.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void stop() = 0;
    // 0.0..1.0; applies at once to the sound playing.
    virtual void setVolume(double volume) = 0;
    // A looping player repeats its sound until stopped.
    virtual void setLooping(bool looping) = 0;
    // Starts `source` from its beginning. Returns an empty string, or why it
    // cannot be played (missing file, format not understood).
    virtual QString play(const QUrl& source) = 0;
    virtual bool isPlaying() const = 0;

signals:
    // The sound came to its natural end (not emitted for a stop or a replacement).
    void finished();
};

// The platform's audio output: the one-time global set-up and the factory of
// players. Tests install a recording implementation with setInstance.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Idempotent; opens the output device without blocking the caller. A
    // missing device is logged and every player then plays silently.
    virtual void ensureStarted() = 0;
    virtual std::unique_ptr<AudioPlayer> createPlayer() = 0;
    // Loads a sound ahead of its first play so that play starts at once.
    // Returns an empty string or the reason it cannot be loaded.
    virtual QString preload(const QUrl& source) = 0;

    static AudioOutput& instance();
    // nullptr restores the real output.
    static void setInstance(AudioOutput* output);
};

} // namespace keypip
