/*
 * Records each speech call as a line in the shared `events` list and answers with an empty string,
 * or with "<step> refused" for the step named in `failing`. speak() stays suspended until
 * `utteranceEnded` fires, and stop() fires that signal only while an utterance is marked as
 * running. Before any call, `events` must point at a list.
 */
#include "recording_speech_engine.h"

#include <QCoroSignal>

namespace keypip::test {

// Dereferences `events` unconditionally, so it must be set first. The line is recorded even for
// the failing step. For example, with `failing` = "rate" the result is "rate refused".
QString RecordingSpeechEngine::step(const QString& name, const QString& line)
{
    *events << line;
    return failing == name ? name + QStringLiteral(" refused") : QString();
}

QCoro::Task<QString> RecordingSpeechEngine::setLanguage(QString tag)
{
    // With `holdInit` set, the language step stays suspended until releaseInit() emits
    // `initReleased`, so the caller remains in its initialising state.
    if (holdInit)
        co_await qCoro(this, &RecordingSpeechEngine::initReleased);
    co_return step(QStringLiteral("language"), QStringLiteral("language ") + tag);
}

QCoro::Task<QString> RecordingSpeechEngine::setSpeechRate(double rate)
{
    co_return step(QStringLiteral("rate"), QStringLiteral("rate %1").arg(rate));
}

QCoro::Task<QString> RecordingSpeechEngine::setPitch(double pitch)
{
    co_return step(QStringLiteral("pitch"), QStringLiteral("pitch %1").arg(pitch));
}

QCoro::Task<QString> RecordingSpeechEngine::setVolume(double volume)
{
    co_return step(QStringLiteral("volume"), QStringLiteral("volume %1").arg(volume));
}

QCoro::Task<QString> RecordingSpeechEngine::setAwaitSpeakCompletion(bool on)
{
    co_return step(QStringLiteral("await"), QStringLiteral("await %1").arg(on ? 1 : 0));
}

QCoro::Task<QString> RecordingSpeechEngine::speak(QString text)
{
    const QString error = step(QStringLiteral("speak"), QStringLiteral("speak ") + text);
    // A refused speak returns before `speaking` is set, so no "ended" line follows and a later
    // stop() emits nothing.
    if (!error.isEmpty())
        co_return error;
    speaking = true;
    // Resumes on the next `utteranceEnded`, whether it comes from finishSpeaking() or from stop().
    co_await qCoro(this, &RecordingSpeechEngine::utteranceEnded);
    *events << QStringLiteral("ended ") + text;
    co_return QString();
}

QCoro::Task<QString> RecordingSpeechEngine::stop()
{
    const QString error = step(QStringLiteral("stop"), QStringLiteral("stop"));
    // Only a running utterance is ended. A stop with nothing playing still records "stop" and
    // returns the step's error.
    if (speaking) {
        speaking = false;
        emit utteranceEnded();
    }
    co_return error;
}

} // namespace keypip::test
