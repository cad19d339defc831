#pragma once

#include "core/tts/speech_engine.h"

namespace keypip {

// Speaks English words aloud (the adventure's word card, automatically or on
// the speaker button). Not initialised -> initialising -> ready; a failed
// initialisation is logged ("WordTts init failed: ...") and tried again by the
// next speak. A new word cuts off the one being spoken. `enabled` lives in
// memory only: every start of the program begins with pronunciation on.
// Nothing here throws or reports to the caller; callers need not wait.
class WordTts {
public:
    static constexpr const char* kLanguage = "en-US";
    static constexpr double kSpeechRate = 0.42;
    static constexpr double kPitch = 1.0;
    static constexpr double kVolume = 1.0;

    explicit WordTts(SpeechEngineFactory factory);
    ~WordTts();

    static WordTts& instance();
    // Replaces the process-wide instance (tests); nullptr restores it.
    static void setInstance(WordTts* tts);

    // Idempotent; returns at once while another initialisation is running.
    QCoro::Task<> ensureInitialized();
    // Speaks the trimmed text; completes when it was heard, failed or skipped.
    QCoro::Task<> speak(QString text);
    // Stops the current word; failures are swallowed.
    QCoro::Task<> stop();

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isReady() const { return m_ready; }
    bool isInitializing() const { return m_initializing; }

private:
    SpeechEngineFactory m_factory;
    std::unique_ptr<SpeechEngine> m_engine;
    bool m_enabled = true;
    bool m_initializing = false;
    bool m_ready = false;
};

} // namespace keypip
