/*
 * Checks WAV decoding, the software mixer and the real output built on it. A helper writes a small
 * PCM WAV in memory with an odd-sized chunk to skip, so the decoder's chunk walk, its handling of
 * truncated files and its refusals can be checked. The MixerCore tests feed decoded samples and
 * read the interleaved float buffer one mix call at a time, checking volume, resampling, looping,
 * channel summing, ended reports and fades. The last test plays packaged files through the
 * device-backed output.
 */
#include "core/audio/audio_player.h"
#include "core/audio/mixer_audio_output.h"
#include "core/audio/mixer_core.h"
#include "core/audio/wav_sample.h"

#include <QSignalSpy>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace keypip;

namespace {

// A 16-bit PCM WAV file in memory.
QByteArray wav(const std::vector<qint16>& samples, int rate, int channels = 1, int bits = 16, int tag = 1)
{
    QByteArray out;
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    // Data always holds two bytes per sample, whatever bits the header claims, so the 8-bit case
    // pairs an 8-bit header with 16-bit data.
    const quint32 dataBytes = quint32(samples.size() * 2);
    out.append("RIFF");
    put32(4 + 8 + 16 + 8 + 12 + 8 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(16);
    put16(quint16(tag));
    put16(quint16(channels));
    put32(quint32(rate));
    // Byte rate is rate times block size, for example 8000 Hz mono 16-bit gives 16000.
    put32(quint32(rate * channels * bits / 8));
    put16(quint16(channels * bits / 8));
    put16(quint16(bits));
    out.append("LIST"); // a chunk to skip, odd-sized so the padding rule matters
    put32(3);
    out.append("abc");
    // The zero byte pads the 3-byte body to 4, so a reader that skips only the declared size lands
    // one byte short of "data".
    out.append('\0');
    out.append("data");
    put32(dataBytes);
    for (qint16 s : samples)
        put16(quint16(s));
    return out;
}

std::shared_ptr<const WavSample> sample(const std::vector<qint16>& samples, int rate, int channels = 1)
{
    QString error;
    auto s = decodeWav(wav(samples, rate, channels), &error);
    // EXPECT rather than ASSERT, because a helper that returns a value can't use ASSERT; callers
    // check the pointer themselves.
    EXPECT_TRUE(s) << error.toStdString();
    return s;
}

// Mixes `frames` mono frames and returns them.
std::vector<float> run(MixerCore& mixer, int frames, std::vector<MixerCore::Ended>* ended = nullptr)
{
    // The buffer holds frames times the output channel count, interleaved.
    std::vector<float> out(size_t(frames) * size_t(mixer.channels()));
    // A local sink takes the ended reports when the caller doesn't want them.
    std::vector<MixerCore::Ended> local;
    mixer.mix(out.data(), frames, ended ? *ended : local);
    return out;
}

} // namespace

TEST(WavSampleTest, ReadsPcmAndRefusesTheRest)
{
    const auto mono = sample({0, 16384, -16384}, 22050);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->frames, 3);
    EXPECT_EQ(mono->sampleRate, 22050);
    // Samples are scaled by 1/32768, so 16384 reads as 0.5.
    EXPECT_FLOAT_EQ(mono->at(1), 0.5f);
    EXPECT_FLOAT_EQ(mono->at(2), -0.5f);

    const auto stereo = sample({1, 2, 3, 4}, 44100, 2);
    ASSERT_TRUE(stereo);
    // Four interleaved stereo values make two frames.
    EXPECT_EQ(stereo->frames, 2);

    QByteArray cut = wav({1, 2, 3, 4}, 8000);
    // Chopping 3 of the 8 data bytes leaves 5, so only two whole frames decode.
    cut.chop(3); // a truncated file plays what it has
    QString error;
    const auto partial = decodeWav(cut, &error);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->frames, 2);

    struct Bad {
        const char* name;
        QByteArray bytes;
    };
    // Each of these must both return null and fill the error. The "no data" case keeps only the
    // first 44 bytes, which ends before the data chunk.
    const Bad bad[] = {
        {"empty", {}},
        {"text", "hello world, not a sound"},
        {"8-bit", wav({1, 2}, 8000, 1, 8)},
        {"float", wav({1, 2}, 8000, 1, 16, 3)},
        {"six channels", wav({1, 2, 3, 4, 5, 6}, 8000, 6)},
        {"no data", wav({}, 8000).left(44)},
    };
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(decodeWav(b.bytes, &error)) << b.name;
        EXPECT_FALSE(error.isEmpty()) << b.name;
    }
    EXPECT_FALSE(loadWav(QUrl("qrc:/audio/none.wav"), &error));
    // A missing resource gives an error that names its URL.
    EXPECT_TRUE(error.contains("qrc:/audio/none.wav"));
    EXPECT_FALSE(loadWav(QUrl::fromLocalFile("/nonexistent/x.wav"), &error));
}

TEST(MixerCoreTest, PlaysAtVolumeAndReportsTheEndOnce)
{
    MixerCore mixer;
    mixer.setOutputFormat(8000, 2);
    const quint64 serial = mixer.play(3, sample({16384, 8192, -16384}, 8000), 0.5f, false);
    std::vector<MixerCore::Ended> ended;
    const auto out = run(mixer, 5, &ended);
    // 16384, 8192 and -16384 at volume 0.5 give 0.25, 0.125 and -0.25 on both stereo channels,
    // then silence once the sample runs out.
    const std::vector<float> expected = {0.25f, 0.25f, 0.125f, 0.125f, -0.25f, -0.25f, 0, 0, 0, 0};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    // The end is reported once, with the channel and the serial that play returned.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].channel, 3);
    EXPECT_EQ(ended[0].serial, serial);
    EXPECT_FALSE(mixer.hasVoices());
    ended.clear();
    // Mixing again after the end reports nothing.
    run(mixer, 5, &ended);
    EXPECT_TRUE(ended.empty());
}

TEST(MixerCoreTest, ResamplesLoopsAndMixesChannels)
{
    MixerCore mixer;
    mixer.setOutputFormat(8000, 1);
    // A 4000 Hz source lasts twice as many output frames, interpolated between samples.
    mixer.play(1, sample({0, 16384}, 4000), 1.0f, false);
    std::vector<MixerCore::Ended> ended;
    auto out = run(mixer, 4, &ended);
    // Frame 1 falls halfway between 0 and 0.5, giving 0.25. Frames 2 and 3 hold the last sample,
    // 0.5, and the sample ends within these 4 frames.
    EXPECT_NEAR(out[0], 0.0f, 1e-6);
    EXPECT_NEAR(out[1], 0.25f, 1e-6);
    EXPECT_NEAR(out[2], 0.5f, 1e-6);
    EXPECT_NEAR(out[3], 0.5f, 1e-6);
    EXPECT_EQ(ended.size(), 1u);

    // Looping wraps around and never ends; two channels add up.
    mixer.play(1, sample({8192, 0}, 8000), 1.0f, true);
    mixer.play(2, sample({8192}, 8000), 1.0f, false);
    ended.clear();
    out = run(mixer, 5, &ended);
    // Frame 0 adds 0.25 from each channel to make 0.5. Frame 1 is the loop's 0 after channel 2 has
    // ended, and frame 2 wraps back to 0.25. Only channel 2 reports an end.
    EXPECT_NEAR(out[0], 0.5f, 1e-6);
    EXPECT_NEAR(out[1], 0.0f, 1e-6);
    EXPECT_NEAR(out[2], 0.25f, 1e-6);
    EXPECT_NEAR(out[4], 0.25f, 1e-6);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(mixer.hasVoices());
}

TEST(MixerCoreTest, StopsAndRestartsFadeInsteadOfCutting)
{
    MixerCore mixer;
    mixer.setOutputFormat(8000, 1); // the fade is 5 ms = 40 frames
    const std::vector<qint16> loud(8000, 16384);
    mixer.play(1, sample(loud, 8000), 1.0f, true);
    run(mixer, 10);
    mixer.stop(1);
    std::vector<MixerCore::Ended> ended;
    auto out = run(mixer, 60, &ended);
    // The first frame after a stop is still near the full 0.5. It then never rises, is still above
    // 0.1 midway, and is silent by frame 45, after the 40-frame fade.
    EXPECT_GT(out[0], 0.45f);
    for (int i = 1; i < 60; ++i)
        EXPECT_LE(out[size_t(i)], out[size_t(i - 1)]) << i;
    EXPECT_GT(out[20], 0.1f);
    EXPECT_NEAR(out[45], 0.0f, 1e-6);
    EXPECT_TRUE(ended.empty()); // a stop is not an end
    // Once the fade finishes, the voice is gone.
    EXPECT_FALSE(mixer.hasVoices());

    // A restart: the old sound fades while the new one starts at full volume.
    mixer.play(1, sample(loud, 8000), 1.0f, false);
    run(mixer, 10);
    mixer.play(1, sample(loud, 8000), 1.0f, false);
    out = run(mixer, 1);
    // Above 0.9 means the fading old voice, near 0.5, and the new one at 0.5 sound together for a
    // moment.
    EXPECT_GT(out[0], 0.9f);
    out = run(mixer, 60);
    // After the fade only the new voice is left, at 0.5.
    EXPECT_NEAR(out[59], 0.5f, 1e-6);

    // Volume changes ramp too.
    mixer.setVolume(1, 0.0f);
    out = run(mixer, 60);
    // The first frame still sounds above 0.4, and the level reaches 0 within 60 frames.
    EXPECT_GT(out[0], 0.4f);
    EXPECT_NEAR(out[59], 0.0f, 1e-6);
}

// The real output, on whatever this machine has (a sound server or none):
// sounds end on time either way and report it once.
TEST(MixerAudioOutputTest, PlaysPackagedSoundsAndReportsTheirEnd)
{
    MixerAudioOutput output;
    output.ensureStarted();
    auto player = output.createPlayer();
    EXPECT_FALSE(player->isPlaying());
    // Preload and play return an empty string on success and a message on failure.
    EXPECT_EQ(output.preload(audioAssetUrl("audio/keys/laptop/key_1.wav")), QString());
    EXPECT_FALSE(output.preload(audioAssetUrl("audio/keys/none.wav")).isEmpty());
    EXPECT_FALSE(player->play(audioAssetUrl("audio/keys/none.wav")).isEmpty());
    EXPECT_FALSE(player->isPlaying());

    QSignalSpy finished(player.get(), &AudioPlayer::finished);
    player->setVolume(0.1);
    ASSERT_EQ(player->play(audioAssetUrl("audio/keys/laptop/key_1.wav")), QString());
    EXPECT_TRUE(player->isPlaying());
    // Up to 3 seconds for a short key click to end, with or without a sound server.
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_FALSE(player->isPlaying());

    // A stopped sound reports nothing.
    ASSERT_EQ(player->play(audioAssetUrl("audio/keys/laptop/key_1.wav")), QString());
    player->stop();
    EXPECT_FALSE(finished.wait(1000));
    // Only the earlier natural end was counted; the stop added nothing.
    EXPECT_EQ(finished.count(), 1);
    player.reset();
}
