#pragma once

#include "core/tts/speech_engine.h"

#include <QObject>
#include <QStringList>

namespace keypip::test {

// A speech engine that writes down each call ("language en-US", "rate 0.42",
// "speak apple", "stop", ...). An utterance lasts until finishSpeaking() or
// stop(). With `holdInit` the language step waits for releaseInit(), so an
// initialisation can be caught while it runs. `failing` makes the named step
// ("language", "speak", ...) answer with an error.
class RecordingSpeechEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    QCoro::Task<QString> setLanguage(QString tag) override;
    QCoro::Task<QString> setSpeechRate(double rate) override;
    QCoro::Task<QString> setPitch(double pitch) override;
    QCoro::Task<QString> setVolume(double volume) override;
    QCoro::Task<QString> setAwaitSpeakCompletion(bool on) override;
    QCoro::Task<QString> speak(QString text) override;
    QCoro::Task<QString> stop() override;

    void releaseInit() { emit initReleased(); }
    void finishSpeaking() { emit utteranceEnded(); }

    QStringList* events = nullptr; // shared by every engine a factory makes
    QString failing;
    bool holdInit = false;
    bool speaking = false;

signals:
    void initReleased();
    void utteranceEnded();

private:
    QString step(const QString& name, const QString& line);
};

} // namespace keypip::test
