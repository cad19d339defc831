#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QUrl;

namespace keypip {

// A decoded sound: 16-bit little-endian PCM, one or two interleaved channels.
// `bytes` may refer to a resource in the program image (no copy).
struct WavSample {
    QByteArray bytes;
    qsizetype dataOffset = 0;
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0;

    // Sample s (0-based, interleaved) as a float in -1..1.
    float at(qint64 s) const;
    double durationMs() const { return sampleRate > 0 ? 1000.0 * double(frames) / sampleRate : 0.0; }
};

// Reads a RIFF/WAVE file of 16-bit PCM (mono or stereo, any rate). Returns
// nullptr and the reason in *error for anything else.
std::shared_ptr<const WavSample> decodeWav(const QByteArray& bytes, QString* error);

// Loads "qrc:/..." (from the program's resources, without copying when the
// resource is stored uncompressed) or a local file URL, then decodes it.
std::shared_ptr<const WavSample> loadWav(const QUrl& source, QString* error);

} // namespace keypip
