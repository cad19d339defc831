#include "core/tts/word_tts.h"

#include "core/audio/audio_player.h"
#include "core/debug_log.h"
#include "core/tts/flite_speech_engine.h"

namespace keypip {

namespace {
WordTts* g_override = nullptr;
}

WordTts::WordTts(SpeechEngineFactory factory) : m_factory(std::move(factory)) {}

WordTts::~WordTts() = default;

WordTts& WordTts::instance()
{
    if (g_override)
        return *g_override;
    // Never destroyed: the engine lives as long as the process.
    static auto* tts =
        new WordTts([] { return std::make_unique<FliteSpeechEngine>(AudioOutput::instance()); });
    return *tts;
}

void WordTts::setInstance(WordTts* tts)
{
    g_override = tts;
}

// Engines answer failures with their text and never throw (SpeechEngine's
// contract). Locals stay at function scope: GCC 12 mis-destroys block-scoped
// objects that span a co_await.
QCoro::Task<> WordTts::ensureInitialized()
{
    if (m_ready || m_initializing)
        co_return;
    m_initializing = true;
    QString error;
    std::unique_ptr<SpeechEngine> engine;
    try {
        engine = m_factory ? m_factory() : nullptr;
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!engine && error.isEmpty())
        error = QStringLiteral("no speech engine");
    const QString language = QString::fromLatin1(kLanguage);
    // Each setting waits for the engine to take it; the first refusal ends the attempt.
    if (error.isEmpty())
        error = co_await engine->setLanguage(language);
    if (error.isEmpty())
        error = co_await engine->setSpeechRate(kSpeechRate);
    if (error.isEmpty())
        error = co_await engine->setPitch(kPitch);
    if (error.isEmpty())
        error = co_await engine->setVolume(kVolume);
    if (error.isEmpty())
        error = co_await engine->setAwaitSpeakCompletion(true);
    if (error.isEmpty()) {
        m_engine = std::move(engine);
        m_ready = true;
    } else {
        debugLog(QStringLiteral("WordTts init failed: ") + error);
    }
    m_initializing = false;
}

QCoro::Task<> WordTts::speak(QString text)
{
    const QString trimmed = text.trimmed();
    if (!m_enabled || trimmed.isEmpty())
        co_return;
    co_await ensureInitialized();
    // A speak that arrived while start-up was still initialising is skipped.
    if (!m_ready || !m_engine)
        co_return;
    QString error = co_await m_engine->stop();
    if (error.isEmpty())
        error = co_await m_engine->speak(trimmed);
    if (!error.isEmpty())
        debugLog(QStringLiteral("WordTts speak: ") + error);
}

QCoro::Task<> WordTts::stop()
{
    if (!m_engine)
        co_return;
    // Stopping is best effort and silent.
    co_await m_engine->stop();
}

} // namespace keypip
