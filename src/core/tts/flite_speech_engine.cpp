#include "core/tts/flite_speech_engine.h"

#include "core/app_paths.h"
#include "core/audio/audio_player.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QSaveFile>
#include <QtEndian>

#include <chrono>
#include <dlfcn.h>
#include <cmath>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
}

namespace keypip {

namespace {

const char* const kVoiceName = "cmu_us_slt";
// Bumped when the way files are made changes, so old cache files are not reused.
const char* const kCacheFormat = "1";

const char* const kVoiceLibrary = "libflite_cmu_us_slt.so.1";

// The calls made into flite, resolved from the voice library (which pulls in flite).
struct FliteApi {
    decltype(&flite_init) init = nullptr;
    decltype(&register_cmu_us_slt) registerVoice = nullptr;
    decltype(&feat_set_float) setFloat = nullptr;
    decltype(&flite_text_to_wave) textToWave = nullptr;
    decltype(&delete_wave) deleteWave = nullptr;
};

// Opens the voice library (dlopen counts references, so a check closing its handle
// never unloads the one kept for speaking); null with `error` set when it cannot.
void* openVoice(FliteApi& api, QString* error)
{
    void* handle = dlopen(kVoiceLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    const auto get = [handle](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
        return fn != nullptr;
    };
    if (get(api.init, "flite_init") && get(api.registerVoice, "register_cmu_us_slt") &&
        get(api.setFloat, "feat_set_float") && get(api.textToWave, "flite_text_to_wave") &&
        get(api.deleteWave, "delete_wave"))
        return handle;
    *error = QStringLiteral("%1 lacks a flite entry point").arg(QLatin1String(kVoiceLibrary));
    dlclose(handle);
    return nullptr;
}

// Whether the voice can be opened. It is closed again: its 2 MB of tables stay out of
// memory until a word is spoken, and most sessions never speak.
QString checkVoice()
{
    FliteApi api;
    QString error;
    void* handle = openVoice(api, &error);
    if (!handle)
        return QStringLiteral("cannot load the flite voice %1: %2").arg(QLatin1String(kVoiceName), error);
    dlclose(handle);
    return {};
}

struct FliteVoice {
    FliteApi api;
    cst_voice* voice = nullptr;
};

// flite keeps global state; the voice is opened and registered once, for good, and used
// by one synthesis at a time (the engine's pool has a single thread). Null when the
// voice cannot be opened.
const FliteVoice* fliteVoice()
{
    static FliteVoice loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        QString error;
        if (!openVoice(loaded.api, &error)) // the handle is kept for the life of the process
            return;
        loaded.api.init();
        loaded.voice = loaded.api.registerVoice(nullptr);
    });
    return loaded.voice ? &loaded : nullptr;
}

QString cacheDirectory()
{
    return QDir(AppPaths::cacheDir()).filePath(QStringLiteral("tts"));
}

void putLe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putLe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// Runs on the pool thread: synthesise and write the WAV atomically.
QString synthesizeToFile(const QByteArray& text, const QString& path, float stretch, float f0)
{
    const FliteVoice* flite = fliteVoice();
    if (!flite)
        return QStringLiteral("the en-US voice is not available");
    flite->api.setFloat(flite->voice->features, "duration_stretch", stretch);
    flite->api.setFloat(flite->voice->features, "f0_shift", f0);
    cst_wave* wave = flite->api.textToWave(text.constData(), flite->voice);
    if (!wave || wave->num_samples <= 0 || wave->num_channels != 1) {
        if (wave)
            flite->api.deleteWave(wave);
        return QStringLiteral("flite made no sound");
    }
    const quint32 dataBytes = quint32(wave->num_samples) * 2;
    QByteArray bytes;
    bytes.reserve(qsizetype(44 + dataBytes));
    bytes.append("RIFF");
    putLe32(bytes, 36 + dataBytes);
    bytes.append("WAVEfmt ");
    putLe32(bytes, 16);
    putLe16(bytes, 1);
    putLe16(bytes, 1);
    putLe32(bytes, quint32(wave->sample_rate));
    putLe32(bytes, quint32(wave->sample_rate) * 2);
    putLe16(bytes, 2);
    putLe16(bytes, 16);
    bytes.append("data");
    putLe32(bytes, dataBytes);
    for (int i = 0; i < wave->num_samples; ++i)
        putLe16(bytes, quint16(wave->samples[i]));
    flite->api.deleteWave(wave);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

// Keeps the newest kMaxCachedWords files.
void pruneCache(const QString& dir, int keep)
{
    const QFileInfoList files =
        QDir(dir).entryInfoList({QStringLiteral("*.wav")}, QDir::Files, QDir::Time); // newest first
    for (qsizetype i = keep; i < files.size(); ++i)
        QFile::remove(files.at(i).absoluteFilePath());
}

// Marks a cached word as used, so that pruning keeps it.
void touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

template <typename F> QFuture<QString> runOn(QThreadPool& pool, F work)
{
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace

FliteSpeechEngine::FliteSpeechEngine(AudioOutput& output, QObject* parent)
    : QObject(parent), m_output(output), m_player(output.createPlayer())
{
    m_pool.setMaxThreadCount(1);
    connect(m_player.get(), &AudioPlayer::finished, this, &FliteSpeechEngine::utteranceEnded);
}

FliteSpeechEngine::~FliteSpeechEngine()
{
    m_player->stop();
    m_pool.waitForDone();
}

QCoro::Task<QString> FliteSpeechEngine::setLanguage(QString tag)
{
    QString normalized = tag;
    normalized.replace(u'_', u'-');
    QString error;
    if (normalized.compare(QLatin1String("en-US"), Qt::CaseInsensitive) != 0)
        co_return QStringLiteral("no voice for language %1").arg(tag);
    // Opening a library is file work: off the UI thread.
    error = co_await runOn(m_pool, [] { return checkVoice(); });
    if (!error.isEmpty())
        co_return error;
    const QString dir = cacheDirectory();
    if (!QDir().mkpath(dir))
        co_return QStringLiteral("cannot create %1").arg(dir);
    m_hasVoice = true;
    m_output.ensureStarted();
    m_pool.start([dir] { pruneCache(dir, kMaxCachedWords); });
    co_return QString();
}

QCoro::Task<QString> FliteSpeechEngine::setSpeechRate(double rate)
{
    if (!(rate > 0.0 && rate <= 1.0))
        co_return QStringLiteral("speech rate %1 out of range").arg(rate);
    m_durationStretch = 0.5 / rate;
    co_return QString();
}

QCoro::Task<QString> FliteSpeechEngine::setPitch(double pitch)
{
    if (!(pitch >= 0.5 && pitch <= 2.0))
        co_return QStringLiteral("pitch %1 out of range").arg(pitch);
    m_f0Shift = pitch;
    co_return QString();
}

QCoro::Task<QString> FliteSpeechEngine::setVolume(double volume)
{
    if (!(volume >= 0.0 && volume <= 1.0))
        co_return QStringLiteral("volume %1 out of range").arg(volume);
    m_volume = volume;
    co_return QString();
}

QCoro::Task<QString> FliteSpeechEngine::setAwaitSpeakCompletion(bool on)
{
    m_awaitCompletion = on;
    co_return QString();
}

QString FliteSpeechEngine::cacheFile(const QString& text) const
{
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(QLatin1String(kCacheFormat), QLatin1String(kVoiceName))
                            .arg(m_durationStretch, 0, 'f', 4)
                            .arg(m_f0Shift, 0, 'f', 4)
                            .arg(text);
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(cacheDirectory()).filePath(QString::fromLatin1(hash) + QStringLiteral(".wav"));
}

// Locals all live at function scope: GCC 12 mis-destroys block-scoped
// objects that span a co_await.
QCoro::Task<QString> FliteSpeechEngine::speak(QString text)
{
    if (!m_hasVoice)
        co_return QStringLiteral("no voice selected");
    const quint64 generation = ++m_generation;
    const QString path = cacheFile(text);
    QFuture<QString> synthesis;
    if (!QFileInfo::exists(path)) {
        synthesis =
            runOn(m_pool, [utf8 = text.toUtf8(), path, stretch = float(m_durationStretch),
                           f0 = float(m_f0Shift)] { return synthesizeToFile(utf8, path, stretch, f0); });
    } else {
        touch(path);
    }
    QString error;
    if (synthesis.isValid())
        error = co_await synthesis;
    if (generation != m_generation)
        co_return QString(); // stopped or overtaken by a newer word meanwhile
    if (!error.isEmpty())
        co_return error;

    m_player->stop();
    m_player->setVolume(m_volume);
    error = m_player->play(QUrl::fromLocalFile(path));
    if (!error.isEmpty() || !m_awaitCompletion)
        co_return error;

    // Wait for the end or a stop; the bound only guards against a lost signal.
    // 16-bit mono at 16 kHz: 32 bytes a millisecond.
    const auto bound = std::chrono::milliseconds(QFileInfo(path).size() / 32 + 2000);
    std::optional<std::tuple<>> signalled;
    while (generation == m_generation && m_player->isPlaying()) {
        signalled = co_await qCoro(this, &FliteSpeechEngine::utteranceEnded, bound);
        if (!signalled)
            break;
    }
    co_return QString();
}

QCoro::Task<QString> FliteSpeechEngine::stop()
{
    ++m_generation;
    m_player->stop();
    emit utteranceEnded();
    co_return QString();
}

} // namespace keypip
