#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace tw::assets {
namespace {

constexpr int kRate = 44100;

Audio tone(double hertz, double seconds, double amplitude, int channels = 1) {
    Audio audio{.rate = kRate, .channels = channels, .samples = {}};
    const auto frames = static_cast<size_t>(seconds * kRate);
    for (size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            audio.samples.push_back(
                static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz * frame / kRate)));
    return audio;
}

void append(Audio& audio, const Audio& more) {
    audio.samples.insert(audio.samples.end(), more.samples.begin(), more.samples.end());
}

TEST(Loudness, MatchesTheReferenceTonesOfTheStandard) {
    // A full-scale 997 Hz sine in one channel reads -3.01 LUFS; the same in two channels 3 dB more.
    struct Case {
        const char* name;
        Audio audio;
        double lufs;
    };
    const Case cases[] = {
        {"mono", tone(997, 3, 1), -3.01},
        {"stereo", tone(997, 3, 1, 2), 0.0},
        {"20 dB down", tone(997, 3, 0.1), -23.01},
        {"a click is spread over 100 ms", tone(997, 0.025, 1), -3.01 - (10 * std::log10(4.0))},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(loudness(c.audio), c.lufs, 0.05) << c.name;
    EXPECT_TRUE(std::isinf(loudness(tone(997, 1, 0))));

    // Silence is gated away: a pause after a tone, however long, does not make it quieter.
    Audio shortPause = tone(997, 2, 1);
    append(shortPause, tone(997, 1, 0));
    Audio longPause = tone(997, 2, 1);
    append(longPause, tone(997, 20, 0));
    EXPECT_NEAR(loudness(longPause), loudness(shortPause), 0.01);
}

TEST(Level, ReachesTheTargetAndLimitsPeaksToTheCeiling) {
    Audio quiet = tone(997, 1, 0.01);
    EXPECT_NEAR(level(quiet, -16, -1), -16, 0.05);
    EXPECT_NEAR(loudness(quiet), -16, 0.05);

    // A knock in a soft tone: the tone reaches the target, the knock is held at the ceiling, and the gain
    // moves smoothly around it.
    Audio knock = tone(997, 1, 0.01);
    for (size_t frame = 20000; frame < 20050; ++frame)
        knock.samples[frame] = 0.07F; // 5 dB past the ceiling once levelled
    EXPECT_NEAR(level(knock, -16, -1), -16, 0.1);
    EXPECT_LE(peakDecibels(knock), -1 + 0.001);
    float largestStep = 0;
    for (size_t frame = 1; frame < knock.frames(); ++frame)
        if (frame < 20000 || frame > 20050)
            largestStep = std::max(largestStep, std::abs(knock.samples[frame] - knock.samples[frame - 1]));
    EXPECT_LT(largestStep, 0.05F);

    // A sound that is nearly all peak stays quieter rather than being squashed flat.
    Audio spiky = tone(997, 1, 0.001);
    for (size_t frame = 0; frame < spiky.frames(); frame += 4410)
        spiky.samples[frame] = 1.0F;
    EXPECT_LT(level(spiky, -3, -1), -10);
    EXPECT_LE(peakDecibels(spiky), -1 + 0.001);

    // The ends of a loop are limited as neighbours: a peak at its start lowers the gain at its end too.
    Audio loop = tone(1000, 0.5, 0.1);
    loop.samples[2] = 0.99F;
    limitPeaks(loop, -6, Ends::Looped);
    EXPECT_LT(std::abs(loop.samples.back()), 0.1F * 0.99F);
}

TEST(Wav, KeepsFormatAndSamplesThroughBothEncodings) {
    Audio audio = tone(440, 0.1, 0.5, 2);
    audio.samples[0] = 2.0F; // clipped in 16 bits, kept in floats

    const std::string wav = audio.toWav16();
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.size(), 44 + (audio.samples.size() * 2));
    const Audio integers = Audio::fromWav(wav, "test.wav");
    EXPECT_EQ(integers.rate, kRate);
    EXPECT_EQ(integers.channels, 2);
    ASSERT_EQ(integers.samples.size(), audio.samples.size());
    EXPECT_NEAR(integers.samples[0], 32767 / 32768.0, 1e-6);
    for (size_t index = 1; index < audio.samples.size(); ++index)
        ASSERT_NEAR(integers.samples[index], audio.samples[index], 1.0 / 32768);

    const Audio floats = Audio::fromWav(audio.toWavFloat(), "test.wav");
    EXPECT_EQ(floats.samples, audio.samples);

    EXPECT_THROW(Audio::fromWav("RIFF....WAVEjunk", "bad.wav"), AssetError);
    EXPECT_THROW(Audio::fromWav(wav.substr(0, 30), "short.wav"), AssetError);
}

TEST(TrimSilence, CutsBothEndsButKeepsSomeTail) {
    Audio audio = tone(997, 0.5, 0);
    append(audio, tone(997, 0.2, 0.5));
    append(audio, tone(997, 1, 0));
    trimSilence(audio, -60, 0.05);
    EXPECT_NEAR(audio.seconds(), 0.25, 0.001);
    EXPECT_GT(std::abs(audio.samples[1]), 0.0F);
}

TEST(SeamlessLoop, LeadsItsLastSampleIntoItsFirst) {
    // A rendering whose passes do not repeat exactly, as rounded note times make them: a tone whose period
    // does not divide the pass, so that the start of the middle pass does not follow on from its end.
    const size_t pass = 1000;
    const double period = 97;
    Audio passes{.rate = kRate, .channels = 1, .samples = {}};
    for (size_t frame = 0; frame < (3 * pass) + 200; ++frame)
        passes.samples.push_back(static_cast<float>(std::sin(2 * std::numbers::pi * frame / period)));
    const auto largestStep = static_cast<float>(2 * std::numbers::pi / period);
    ASSERT_GT(std::abs(passes.samples[pass] - passes.samples[(2 * pass) - 1]), 3 * largestStep);

    const double crossfade = 100;
    const Audio loop = seamlessLoop(passes, pass, crossfade / kRate);
    ASSERT_EQ(loop.frames(), pass);
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), largestStep);
    // Within the blend the step may grow by the change of weight times the difference of two samples.
    const auto blendStep = static_cast<float>(largestStep + (2 / crossfade));
    for (size_t frame = 1; frame < pass; ++frame)
        ASSERT_LE(std::abs(loop.samples[frame] - loop.samples[frame - 1]), blendStep) << frame;
    EXPECT_EQ(loop.samples[500], passes.samples[pass + 500]);
    EXPECT_THROW(seamlessLoop(passes, 2 * pass, 0), std::invalid_argument);
}

} // namespace
} // namespace tw::assets
