#include "core/audio/audio_player.h"

#include "core/audio/mixer_audio_output.h"

#include <QCoreApplication>

namespace keypip {

namespace {

AudioOutput* g_override = nullptr;
MixerAudioOutput* g_real = nullptr;

void shutdownRealOutput()
{
    if (g_real)
        g_real->shutdown();
}

} // namespace

QUrl audioAssetUrl(const QString& assetPath)
{
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(QLatin1Char('/') + assetPath);
    return url;
}

AudioOutput& AudioOutput::instance()
{
    if (g_override)
        return *g_override;
    if (!g_real) {
        // Never destroyed (players hold it for the life of the process); the
        // audio thread is stopped while the application object goes away.
        g_real = new MixerAudioOutput;
        qAddPostRoutine(shutdownRealOutput);
    }
    return *g_real;
}

void AudioOutput::setInstance(AudioOutput* output)
{
    g_override = output;
}

} // namespace keypip
