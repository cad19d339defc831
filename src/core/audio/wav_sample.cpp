/*
 * Turns WAV bytes into a WavSample that keeps the whole byte array and points at the PCM data, so
 * at() reads samples in place instead of converting them. loadWav fetches the bytes from a
 * resource or a local file and hands them to decodeWav, which walks the RIFF chunks for the format
 * and the data. Every failure returns nullptr with a reason.
 */
#include "core/audio/wav_sample.h"

#include <QFile>
#include <QResource>
#include <QUrl>
#include <QtEndian>

#include <cstring>

namespace keypip {

namespace {

// Local files larger than this are not sounds this program makes (a spoken
// word is ~50 KB, the longest track ~1.3 MB).
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

quint16 u16(const char* p)
{
    // RIFF stores its integers little-endian whatever the host order.
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

std::shared_ptr<const WavSample> fail(QString* error, const QString& why)
{
    // The error pointer may be null, in which case only nullptr is returned.
    if (error)
        *error = why;
    return nullptr;
}

} // namespace

float WavSample::at(qint64 s) const
{
    // s counts 16-bit samples, so the byte offset is dataOffset + 2*s; dividing by 32768 maps
    // -32768 to -1.0 and 32767 to just under 1.
    return float(qFromLittleEndian<qint16>(bytes.constData() + dataOffset + 2 * s)) / 32768.0f;
}

std::shared_ptr<const WavSample> decodeWav(const QByteArray& bytes, QString* error)
{
    const char* p = bytes.constData();
    const qsizetype size = bytes.size();
    // The first 12 bytes are "RIFF", a size field not used here, and "WAVE".
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return fail(error, QStringLiteral("not a WAV file"));

    int format = 0, channels = 0, rate = 0, bits = 0;
    qsizetype dataOffset = -1;
    qint64 dataBytes = 0;
    qsizetype at = 12;
    // Each chunk has a 4-byte id and a 4-byte length before its body.
    while (at + 8 <= size) {
        const QByteArray id(p + at, 4);
        const qint64 chunk = u32(p + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (chunk < 16 || body + 16 > size)
                return fail(error, QStringLiteral("WAV format chunk too short"));
            // Offsets within the format body: tag at 0, channels at 2, rate at 4, bits per sample
            // at 14.
            format = u16(p + body);
            channels = u16(p + body + 2);
            rate = int(u32(p + body + 4));
            bits = u16(p + body + 14);
            // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes hold the real tag.
            if (format == 0xFFFE && chunk >= 40 && body + 26 <= size)
                format = u16(p + body + 24);
        } else if (id == "data") {
            dataOffset = body;
            dataBytes = std::min<qint64>(chunk, size - body); // a cut-off file plays what it has
            // Scanning stops at the data chunk, so a format chunk placed after it is not seen.
            break;
        }
        // A 17-byte chunk at offset 12 puts the next one at 12 + 8 + 17 + 1 = 38.
        at = body + chunk + (chunk & 1); // chunks are padded to even sizes
    }
    if (format == 0)
        return fail(error, QStringLiteral("WAV file has no format chunk"));
    if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate < 4000 || rate > 192000) {
        return fail(error, QStringLiteral("unsupported WAV format (tag %1, %2 bits, %3 channels, %4 Hz)")
                               .arg(format)
                               .arg(bits)
                               .arg(channels)
                               .arg(rate));
    }
    if (dataOffset < 0)
        return fail(error, QStringLiteral("WAV file has no data chunk"));

    auto sample = std::make_shared<WavSample>();
    sample->bytes = bytes;
    sample->dataOffset = dataOffset;
    sample->sampleRate = rate;
    sample->channels = channels;
    // A trailing partial frame is dropped: 1001 data bytes in stereo give 1001 / 4 = 250 frames.
    sample->frames = dataBytes / (2 * channels);
    return sample;
}

std::shared_ptr<const WavSample> loadWav(const QUrl& source, QString* error)
{
    QByteArray bytes;
    if (source.scheme() == QLatin1String("qrc")) {
        // QResource paths start with ':' where the URL has the scheme.
        const QString path = QLatin1Char(':') + source.path();
        QResource resource(path);
        if (!resource.isValid())
            return fail(error, QStringLiteral("no such sound: %1").arg(source.toString()));
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
        else
            bytes = resource.uncompressedData();
    } else if (source.isLocalFile()) {
        QFile file(source.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return fail(error,
                        QStringLiteral("cannot open %1: %2").arg(source.toLocalFile(), file.errorString()));
        // The size is checked before readAll, so an oversized file is never read into memory.
        if (file.size() > kMaxFileBytes)
            return fail(error, QStringLiteral("sound file too large: %1").arg(source.toLocalFile()));
        bytes = file.readAll();
    } else {
        return fail(error, QStringLiteral("unsupported sound location: %1").arg(source.toString()));
    }
    QString why;
    auto sample = decodeWav(bytes, &why);
    if (!sample)
        return fail(error, QStringLiteral("%1: %2").arg(source.toString(), why));
    return sample;
}

} // namespace keypip
