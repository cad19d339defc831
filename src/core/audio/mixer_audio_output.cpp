/*
 * Mixes sounds on a dedicated audio thread and feeds them to the system's default output.
 * MixerAudioOutput starts a QThread on first use; there AudioMixerWorker pumps MixerCore every 5
 * ms into a QAudioSink, or consumes time silently when there is no device, and queues voice-end
 * notices back to the output object, which routes them by channel id to MixerChannel players.
 * Players call MixerCore directly and wake the worker through a shared atomic flag once it has
 * slept after two idle seconds. Loaded qrc samples are cached by URL.
 */
#include "core/audio/mixer_audio_output.h"

#include "core/debug_log.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace keypip {

namespace {

constexpr int kPreferredRate = 44100;
constexpr int kPreferredChannels = 2;
// Requested output buffer: bounds the delay from a play call to the sound.
constexpr int kBufferMs = 30;
constexpr int kPumpIntervalMs = 5;
// After this much time with no voice the worker stops its timer and suspends the sink.
constexpr qint64 kSleepAfterIdleMs = 2000;
constexpr int kReopenAfterErrorMs = 2000;

} // namespace

// Lives on the audio thread: owns the sink and feeds it from the mixer.
class AudioMixerWorker : public QObject {
    Q_OBJECT
public:
    AudioMixerWorker(MixerCore& core, std::atomic<bool>& asleep) : m_core(core), m_asleep(asleep) {}

    void start()
    {
        // start runs on the audio thread, queued from ensureStarted, so the timer, device watcher
        // and sink created here belong to that thread.
        m_timer = new QTimer(this);
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(kPumpIntervalMs);
        connect(m_timer, &QTimer::timeout, this, &AudioMixerWorker::pump);
        m_devices = new QMediaDevices(this);
        connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &AudioMixerWorker::onOutputsChanged);
        openDevice();
        m_clock.start();
        m_lastPumpNs = m_clock.nsecsElapsed();
        m_timer->start();
    }

    void wake()
    {
        // A running timer means the worker is awake; a second queued wake does nothing.
        if (m_timer->isActive())
            return;
        if (m_sink)
            m_sink->resume();
        // Resetting the pump time keeps the sleep period from being counted as sound to consume
        // when there is no device.
        m_lastPumpNs = m_clock.nsecsElapsed();
        m_idleSinceMs = -1;
        m_timer->start();
        pump();
    }

    void shutdown()
    {
        if (m_timer)
            m_timer->stop();
        closeDevice();
    }

signals:
    void voiceEnded(int channel, quint64 serial);

private:
    void openDevice()
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        m_deviceId = device.id();
        QAudioFormat format;
        format.setSampleRate(kPreferredRate);
        format.setChannelCount(kPreferredChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        // With no device the format is still recorded so the mixer and the silent pump use it;
        // m_sink stays null.
        if (device.isNull()) {
            if (!m_reportedNoDevice)
                debugLog(QStringLiteral("AudioOutput.start: no audio output device"));
            m_reportedNoDevice = true;
            setFormat(format);
            return;
        }
        if (!device.isFormatSupported(format)) {
            format = device.preferredFormat();
            // Any preferred format other than Float is forced to Int16, the two formats write can
            // produce.
            if (format.sampleFormat() != QAudioFormat::Float)
                format.setSampleFormat(QAudioFormat::Int16);
        }
        setFormat(format);
        m_sink = new QAudioSink(device, format, this);
        // Asks for about 30 ms of buffer: at 44100 Hz stereo Int16 that is 1323 frames, 5292
        // bytes.
        m_sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        m_io = m_sink->start();
        if (!m_io || m_sink->error() != QAudio::NoError) {
            debugLog(QStringLiteral("AudioOutput.start: cannot open %1 (error %2)")
                         .arg(device.description())
                         .arg(int(m_sink->error())));
            closeDevice();
            scheduleReopen();
            return;
        }
        m_reportedNoDevice = false;
        connect(m_sink, &QAudioSink::stateChanged, this, &AudioMixerWorker::onSinkState);
    }

    void closeDevice()
    {
        if (!m_sink)
            return;
        // Disconnected first so the state change caused by stop cannot reach onSinkState.
        m_sink->disconnect(this);
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
        m_io = nullptr;
    }

    void scheduleReopen()
    {
        QTimer::singleShot(kReopenAfterErrorMs, this, [this] {
            // Skipped if a device was opened meanwhile, for example by onOutputsChanged.
            if (!m_sink)
                openDevice();
        });
    }

    void setFormat(const QAudioFormat& format)
    {
        m_format = format;
        m_core.setOutputFormat(format.sampleRate(), format.channelCount());
    }

    void onSinkState(QAudio::State state)
    {
        if (state != QAudio::StoppedState || !m_sink)
            return;
        const QAudio::Error error = m_sink->error();
        // An underrun only means the buffer ran dry; it is not a reason to reopen.
        if (error == QAudio::NoError || error == QAudio::UnderrunError)
            return;
        debugLog(QStringLiteral("AudioOutput.play: output stopped (error %1)").arg(int(error)));
        closeDevice();
        scheduleReopen();
    }

    void onOutputsChanged()
    {
        // Follow the system's default output (headphones plugged in, a device appearing).
        if (QMediaDevices::defaultAudioOutput().id() == m_deviceId && (m_sink || m_deviceId.isEmpty()))
            return;
        // Also reached when the same default device failed to open earlier, so a device change
        // retries it.
        closeDevice();
        openDevice();
        // If the worker is asleep the new sink is suspended at once so it stays quiet until the
        // next wake.
        if (m_sink && !m_timer->isActive())
            m_sink->suspend();
    }

    void pump()
    {
        const int channels = m_format.channelCount();
        const int bytesPerFrame = m_format.bytesPerFrame();
        const qint64 nowNs = m_clock.nsecsElapsed();
        int frames = 0;
        if (m_sink && m_io) {
            frames = int(m_sink->bytesFree() / std::max(1, bytesPerFrame));
        } else {
            // No device: consume sound at the real rate so that players still end on time.
            frames = int(std::min<qint64>((nowNs - m_lastPumpNs) * m_format.sampleRate() / 1'000'000'000,
                                          m_format.sampleRate() / 2));
        }
        // m_lastPumpNs advances only when frames are mixed, so without a device short ticks
        // accumulate: at 44100 Hz a 5 ms gap gives 220 frames, capped at 22050 after a long stall.
        if (frames > 0) {
            m_lastPumpNs = nowNs;
            m_mix.resize(size_t(frames) * size_t(channels));
            m_ended.clear();
            m_core.mix(m_mix.data(), frames, m_ended);
            if (m_sink && m_io)
                write(frames);
            // End notices go out after the block is written; they reach the output object through
            // a queued connection.
            for (const MixerCore::Ended& e : m_ended)
                emit voiceEnded(e.channel, e.serial);
        }
        maybeSleep();
    }

    void write(int frames)
    {
        const size_t samples = size_t(frames) * size_t(m_format.channelCount());
        if (m_format.sampleFormat() == QAudioFormat::Float) {
            for (float& v : m_mix)
                v = std::clamp(v, -1.0f, 1.0f);
            m_io->write(reinterpret_cast<const char*>(m_mix.data()), qint64(samples * sizeof(float)));
            return;
        }
        m_bytes.resize(qsizetype(samples * sizeof(qint16)));
        auto* out = reinterpret_cast<qint16*>(m_bytes.data());
        for (size_t i = 0; i < samples; ++i)
            out[i] = qint16(std::lrint(std::clamp(m_mix[i], -1.0f, 1.0f) * 32767.0f));
        m_io->write(m_bytes.constData(), m_bytes.size());
    }

    void maybeSleep()
    {
        // Any voice resets the idle start, so sleep needs two continuous seconds without voices.
        if (m_core.hasVoices()) {
            m_idleSinceMs = -1;
            return;
        }
        const qint64 nowMs = m_clock.elapsed();
        if (m_idleSinceMs < 0) {
            m_idleSinceMs = nowMs;
            return;
        }
        if (nowMs - m_idleSinceMs < kSleepAfterIdleMs)
            return;
        // Announce sleep first, then look again: a voice added meanwhile either
        // sees the flag (and wakes us) or is seen here.
        m_asleep.store(true);
        if (m_core.hasVoices()) {
            m_asleep.store(false);
            return;
        }
        m_timer->stop();
        if (m_sink)
            m_sink->suspend();
    }

    MixerCore& m_core;
    std::atomic<bool>& m_asleep;
    QTimer* m_timer = nullptr;
    QMediaDevices* m_devices = nullptr;
    QAudioSink* m_sink = nullptr;
    QIODevice* m_io = nullptr;
    QByteArray m_deviceId;
    QAudioFormat m_format;
    QElapsedTimer m_clock;
    qint64 m_lastPumpNs = 0;
    qint64 m_idleSinceMs = -1;
    bool m_reportedNoDevice = false;
    std::vector<float> m_mix;
    std::vector<MixerCore::Ended> m_ended;
    QByteArray m_bytes;
};

// One player: a channel of the mixer.
class MixerChannel : public AudioPlayer {
public:
    MixerChannel(MixerAudioOutput* output, int id) : m_output(output), m_id(id) {}
    ~MixerChannel() override
    {
        // Stops the voice and leaves the output's channel table, so a queued end notice for this
        // id finds no player.
        stop();
        m_output->m_channels.remove(m_id);
    }

    void stop() override
    {
        m_playing = false;
        m_output->core().stop(m_id);
    }

    void setVolume(double volume) override
    {
        // NaN becomes 0.0 and other values are clamped, e.g. 1.4 plays at 1.0; the value is also
        // kept for the next play.
        m_volume = float(std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0));
        m_output->core().setVolume(m_id, m_volume);
    }

    void setLooping(bool looping) override
    {
        m_looping = looping;
        m_output->core().setLooping(m_id, looping);
    }

    QString play(const QUrl& source) override
    {
        m_output->ensureStarted();
        QString error;
        auto sample = m_output->sample(source, &error);
        // On a load failure the current voice is left as it is and the reason is returned.
        if (!sample)
            return error;
        // The serial names this play, so an end notice from a voice it replaced can be told apart.
        m_serial = m_output->core().play(m_id, std::move(sample), m_volume, m_looping);
        m_playing = true;
        m_output->wake();
        return {};
    }

    bool isPlaying() const override { return m_playing; }

    void onEnded(quint64 serial)
    {
        // Drops stale notices: after a play with serial 7 is replaced by serial 8, a queued end
        // for 7 is ignored, as is any end after stop.
        if (serial != m_serial || !m_playing)
            return;
        m_playing = false;
        emit finished();
    }

private:
    MixerAudioOutput* m_output;
    int m_id;
    float m_volume = 1.0f;
    bool m_looping = false;
    bool m_playing = false;
    quint64 m_serial = 0;
};

MixerAudioOutput::MixerAudioOutput() = default;

MixerAudioOutput::~MixerAudioOutput()
{
    shutdown();
}

void MixerAudioOutput::ensureStarted()
{
    if (m_started)
        return;
    m_started = true;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("keypip-audio"));
    m_worker = new AudioMixerWorker(m_core, m_asleep);
    m_worker->moveToThread(m_thread);
    // Queued so end notices are handled on the output object's thread, not the audio thread.
    connect(m_worker, &AudioMixerWorker::voiceEnded, this, &MixerAudioOutput::onVoiceEnded,
            Qt::QueuedConnection);
    m_thread->start(QThread::HighPriority);
    // Queued so that start runs on the audio thread once its event loop is running.
    QMetaObject::invokeMethod(m_worker, &AudioMixerWorker::start, Qt::QueuedConnection);
}

void MixerAudioOutput::shutdown()
{
    if (!m_thread)
        return;
    // Close the device on its own thread, then end the thread. A thread stuck
    // in the sound server is left behind rather than hanging the program's exit.
    QThread* thread = m_thread;
    AudioMixerWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker,
        [worker] {
            worker->shutdown();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread->wait(3000)) {
        delete worker;
        delete thread;
    }
    // Cleared even when the thread did not end, so wake and a second shutdown do nothing
    // afterwards; m_started stays set, so no new thread is started.
    m_worker = nullptr;
    m_thread = nullptr;
}

std::unique_ptr<AudioPlayer> MixerAudioOutput::createPlayer()
{
    // Channel ids only grow, so a destroyed player's id is never given to a new one.
    const int id = m_nextChannel++;
    auto channel = std::make_unique<MixerChannel>(this, id);
    m_channels.insert(id, channel.get());
    return channel;
}

QString MixerAudioOutput::preload(const QUrl& source)
{
    QString error;
    // Only fills the cache for qrc sources; the loaded sample is discarded, and for other sources
    // the call just reports whether loading works.
    sample(source, &error);
    return error;
}

std::shared_ptr<const WavSample> MixerAudioOutput::sample(const QUrl& source, QString* error)
{
    // Only qrc resources are cached, keyed by the whole URL; other sources are loaded again on
    // each play, and failed loads are never cached.
    const bool cacheable = source.scheme() == QLatin1String("qrc");
    const QString key = source.toString();
    if (cacheable) {
        if (auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return *it;
    }
    auto loaded = loadWav(source, error);
    if (loaded && cacheable)
        m_cache.insert(key, loaded);
    return loaded;
}

void MixerAudioOutput::wake()
{
    // exchange clears the flag, so one sleep produces at most one queued wake.
    if (m_worker && m_asleep.exchange(false))
        QMetaObject::invokeMethod(m_worker, &AudioMixerWorker::wake, Qt::QueuedConnection);
}

void MixerAudioOutput::onVoiceEnded(int channel, quint64 serial)
{
    // value returns null for an id whose player has been destroyed, so its notice is dropped.
    if (MixerChannel* c = m_channels.value(channel))
        c->onEnded(serial);
}

} // namespace keypip

#include "mixer_audio_output.moc"
