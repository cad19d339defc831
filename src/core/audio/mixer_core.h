#pragma once

#include "core/audio/wav_sample.h"

#include <QtGlobal>
#include <memory>
#include <mutex>
#include <vector>

namespace keypip {

// The sound mixer behind every player: each channel (one per player) plays at
// most one voice; a new voice or a stop fades the old one out over a few
// milliseconds instead of cutting it, so restarts never click. Volume changes
// ramp the same way. Sources of any rate are resampled linearly to the output.
//
// Called from the UI thread (play/stop/volume) and the audio thread (mix); one
// mutex guards the voices and is held only for the few microseconds of a call.
class MixerCore {
public:
    struct Ended {
        int channel;
        quint64 serial;
    };

    static constexpr double kRampMs = 5.0;

    void setOutputFormat(int sampleRate, int channels);
    int sampleRate() const;
    int channels() const;

    // Starts `sample` on `channel`, replacing whatever the channel played.
    // Returns the serial that identifies this play in Ended reports.
    quint64 play(int channel, std::shared_ptr<const WavSample> sample, float volume, bool loop);
    void stop(int channel);
    void setVolume(int channel, float volume);
    void setLooping(int channel, bool loop);

    bool hasVoices() const;

    // Mixes the next `frames` frames into `out` (interleaved, replaced, not
    // added to) and appends the plays that came to their natural end.
    void mix(float* out, int frames, std::vector<Ended>& ended);

private:
    struct Voice {
        int channel = 0;
        quint64 serial = 0;
        std::shared_ptr<const WavSample> sample;
        double position = 0; // in source frames
        float gain = 0;
        float targetGain = 0;
        bool loop = false;
        bool fadingOut = false;
    };

    // Returns false when the voice is finished; reports a natural end.
    bool mixVoice(Voice& voice, float* out, int frames, float rampStep, std::vector<Ended>& ended);

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    int m_sampleRate = 44100;
    int m_channels = 2;
    quint64 m_nextSerial = 1;
};

} // namespace keypip
