/*
 * Implements the mixer's voice list: the UI-thread calls (play, stop, setVolume, setLooping) only
 * add or flag voices under the mutex, and the audio thread's mix() walks the list, renders each
 * voice into the buffer and drops those that are done. A replaced or stopped voice stays in the
 * list until its gain has ramped to zero, so one channel can briefly hold the fading old voice and
 * its new one together.
 */
#include "core/audio/mixer_core.h"

#include <algorithm>
#include <cstring>

namespace keypip {

void MixerCore::setOutputFormat(int sampleRate, int channels)
{
    std::lock_guard lock(m_mutex);
    // The rate is kept positive because mix() divides by it; the channel count is held to 1..8.
    m_sampleRate = std::max(1, sampleRate);
    m_channels = std::clamp(channels, 1, 8);
}

int MixerCore::sampleRate() const
{
    std::lock_guard lock(m_mutex);
    return m_sampleRate;
}

int MixerCore::channels() const
{
    std::lock_guard lock(m_mutex);
    return m_channels;
}

quint64 MixerCore::play(int channel, std::shared_ptr<const WavSample> sample, float volume, bool loop)
{
    std::lock_guard lock(m_mutex);
    // Earlier voices on the channel are only marked to fade. They stay until mix() ramps them to
    // silence, and their end is never reported. The new voice below starts at its full volume at
    // once, with no fade-in.
    for (Voice& v : m_voices) {
        if (v.channel == channel) {
            v.fadingOut = true;
            v.targetGain = 0;
        }
    }
    Voice voice;
    voice.channel = channel;
    voice.serial = m_nextSerial++;
    voice.sample = std::move(sample);
    voice.gain = voice.targetGain = std::clamp(volume, 0.0f, 1.0f);
    voice.loop = loop;
    m_voices.push_back(std::move(voice));
    return m_voices.back().serial;
}

void MixerCore::stop(int channel)
{
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        if (v.channel == channel) {
            v.fadingOut = true;
            v.targetGain = 0;
        }
    }
}

void MixerCore::setVolume(int channel, float volume)
{
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        // Fading voices are skipped so a volume change cannot lift them back up.
        if (v.channel == channel && !v.fadingOut)
            v.targetGain = std::clamp(volume, 0.0f, 1.0f);
    }
}

void MixerCore::setLooping(int channel, bool loop)
{
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        if (v.channel == channel && !v.fadingOut)
            v.loop = loop;
    }
}

bool MixerCore::hasVoices() const
{
    std::lock_guard lock(m_mutex);
    return !m_voices.empty();
}

void MixerCore::mix(float* out, int frames, std::vector<Ended>& ended)
{
    std::lock_guard lock(m_mutex);
    // The buffer is zeroed first because every voice adds into it.
    std::memset(out, 0, sizeof(float) * size_t(frames) * size_t(m_channels));
    // Gain change per output frame, so a full 0..1 swing takes kRampMs: at 44100 Hz it is
    // 1000/(5*44100) ≈ 0.0045, about 220 frames.
    const float rampStep = float(1000.0 / (kRampMs * m_sampleRate));
    auto keep = [&](Voice& v) { return mixVoice(v, out, frames, rampStep, ended); };
    // Voices whose mixVoice returns false are removed here.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(), [&](Voice& v) { return !keep(v); }),
                   m_voices.end());
}

bool MixerCore::mixVoice(Voice& v, float* out, int frames, float rampStep, std::vector<Ended>& ended)
{
    const WavSample& s = *v.sample;
    // An empty sample ends at once, reported like a natural end unless it was already fading.
    if (s.frames <= 0) {
        if (!v.fadingOut)
            ended.push_back({v.channel, v.serial});
        return false;
    }
    // Source frames advanced per output frame: a 22050 Hz sample on a 44100 Hz output gives 0.5,
    // so each source frame spans two output frames.
    const double step = double(s.sampleRate) / m_sampleRate;
    const int srcChannels = s.channels;
    for (int f = 0; f < frames; ++f) {
        if (v.gain != v.targetGain) {
            v.gain = v.gain < v.targetGain ? std::min(v.targetGain, v.gain + rampStep)
                                           : std::max(v.targetGain, v.gain - rampStep);
        }
        // A fade that reached silence ends the voice without an Ended report.
        if (v.fadingOut && v.gain <= 0.0f)
            return false;

        const qint64 i = qint64(v.position);
        const float frac = float(v.position - double(i));
        qint64 next = i + 1;
        // Past the last frame, a looping voice interpolates towards frame 0; otherwise it holds
        // the last frame.
        if (next >= s.frames)
            next = v.loop ? 0 : i;
        float* frame = out + size_t(f) * size_t(m_channels);
        if (srcChannels == 1) {
            const float a = s.at(i);
            const float value = (a + (s.at(next) - a) * frac) * v.gain;
            for (int c = 0; c < m_channels; ++c)
                frame[c] += value;
        } else {
            for (int c = 0; c < m_channels; ++c) {
                float a, b;
                if (m_channels == 1) {
                    // A stereo source on a mono output takes the average of left and right.
                    a = 0.5f * (s.at(2 * i) + s.at(2 * i + 1));
                    b = 0.5f * (s.at(2 * next) + s.at(2 * next + 1));
                } else {
                    // Output channel 0 takes the left source channel; every other output channel
                    // takes the right.
                    const int sc = std::min(c, 1);
                    a = s.at(2 * i + sc);
                    b = s.at(2 * next + sc);
                }
                frame[c] += (a + (b - a) * frac) * v.gain;
            }
        }

        v.position += step;
        if (v.position >= double(s.frames)) {
            if (v.loop) {
                // Subtracting the length keeps the fractional position: 100.5 in a 100-frame
                // sample becomes 0.5.
                v.position -= double(s.frames);
            } else {
                if (!v.fadingOut)
                    ended.push_back({v.channel, v.serial});
                return false;
            }
        }
    }
    return true;
}

} // namespace keypip
