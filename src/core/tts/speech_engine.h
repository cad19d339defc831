#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace keypip {

// The text-to-speech engine behind WordTts. Every step completes with an empty
// string when it succeeded, or the reason it failed; nothing throws.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // A BCP-47 tag such as "en-US".
    virtual QCoro::Task<QString> setLanguage(QString tag) = 0;
    // 0.0..1.0, where 0.5 is the voice's normal pace and speed grows with the value.
    virtual QCoro::Task<QString> setSpeechRate(double rate) = 0;
    // 0.5..2.0, a factor on the voice's own pitch.
    virtual QCoro::Task<QString> setPitch(double pitch) = 0;
    // 0.0..1.0.
    virtual QCoro::Task<QString> setVolume(double volume) = 0;
    // When on, speak() completes only once the utterance has been heard out.
    virtual QCoro::Task<QString> setAwaitSpeakCompletion(bool on) = 0;

    // Completes when the utterance ended, was stopped, or failed.
    virtual QCoro::Task<QString> speak(QString text) = 0;
    virtual QCoro::Task<QString> stop() = 0;
};

using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

} // namespace keypip
