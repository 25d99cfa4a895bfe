/*
 * Builds small sound sources in a scratch folder and examines the resulting files and samples.
 * Build writes the sources when it is constructed, run() turns them into resources under a folder
 * named after the run, and resource() reads one back, so a run must come before any read of its
 * name. The tests cover repeatable output, loudness and peak limits, a loop without a seam, and
 * the messages for sources that are refused.
 */
#include "Sounds.h"
#include "Process.h"
#include "Steps.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tw::assets {
namespace {

// Both layers end at 0.3 seconds, as the second starts at 0.1 and lasts 0.2. Only the reverb can
// carry the sound further.
constexpr std::string_view kPing = "layer synth 0.3 sine 660 fade q 0.005 0.3 0.2\n"
                                   "layer at 0.1 synth 0.2 pinknoise lowpass 2k gain -20\n"
                                   "mix gain -3 reverb 10\n";

/// Two bars at 120 a minute: four seconds of melody, bass and drums.
constexpr std::string_view kTune = "X:1\nT:Loop\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n"
                                   "V:1\n%%MIDI program 11\ncdeg a2g2 | fedc d4 |\n"
                                   "V:2\n%%MIDI program 33\nC,2G,2 C,2G,2 | F,2C2 G,2D2 |\n"
                                   "V:3\n%%MIDI channel 10\nC,,2^F,,2 D,,2^F,,2 | C,,2^F,,2 D,,2^F,,2 |\n";

struct Build {
    ScratchFolder folder;

    // A name may hold a subfolder, as in "ui/ping.sfx". The built file does not keep it: that
    // source is read back as plain "ping.wav".
    explicit Build(const std::vector<std::pair<std::string, std::string_view>>& sources) {
        for (const auto& [name, text] : sources)
            writeFile(folder / "assets" / "sound" / name, text);
    }
    /// Runs the step with a cache of its own, so that each run makes every sound.
    void run(const std::string& name) const {
        // The run's name separates both its output and its cache: "first" uses the folders "first"
        // and "first-cache". With a shared cache, a second run could repeat stored bytes and prove
        // nothing about the tools.
        Output output(folder / name, "sounds");
        buildSounds(folder / "assets", Cache(folder / (name + "-cache")), output);
        output.finish();
    }
    std::string resource(const std::string& run, const std::string& name) const {
        return readFile(folder / run / "Sounds" / name);
    }
};

TEST(Sounds, MakesLevelledEffectsAndMusicThatAreTheSameOnEveryRun) {
    const Build build({{"ui/ping.sfx", kPing}, {"music/Loop.abc", kTune}});
    build.run("first");
    build.run("second");

    const std::string wav = build.resource("first", "ping.wav");
    EXPECT_EQ(wav, build.resource("second", "ping.wav"));
    const Audio ping = Audio::fromWav(wav, "ping.wav");
    // These are fields of the WAV header, stored low byte first: the format at byte 20, where 1 is
    // integer PCM, and the bits per sample at byte 34. The explicit length of 2 keeps the zero
    // byte, at which a plain literal would end.
    EXPECT_EQ(wav.substr(20, 2), std::string("\1\0", 2)) << "integer samples";
    EXPECT_EQ(wav.substr(34, 2), std::string("\x10\0", 2)) << "16 bits";
    EXPECT_EQ(ping.rate, sound::kRateHz);
    EXPECT_EQ(ping.channels, 1);
    // The tone, the noise after it and their reverb, less the tail below the silence threshold.
    EXPECT_GT(ping.seconds(), 0.29);
    EXPECT_LT(ping.seconds(), 0.5);
    EXPECT_NEAR(loudness(ping), sound::kTargetLufs, 0.5);
    EXPECT_LE(peakDecibels(ping), sound::kCeilingDbfs + 0.01);
    // Starting or ending far from zero would be heard as a click.
    EXPECT_LT(std::abs(ping.samples.front()), 0.01F);
    EXPECT_LT(std::abs(ping.samples.back()), 0.01F);

    const std::string mp3 = build.resource("first", "Loop.mp3");
    EXPECT_EQ(mp3, build.resource("second", "Loop.mp3"));
    ASSERT_GT(mp3.size(), 4U);
    EXPECT_EQ(static_cast<uint8_t>(mp3[0]), 0xFF);
    // An MPEG frame opens with eleven set bits: all of the first byte and the top three of the
    // second. A file that began with a tag such as "ID3" would fail here.
    EXPECT_EQ(static_cast<uint8_t>(mp3[1]) & 0xE0, 0xE0) << "an MPEG frame comes first";
    EXPECT_NE(mp3.find("LAME"), std::string::npos) << "the header that tells players the encoder's delay";
}

TEST(Sounds, RendersATuneAsOneSeamlessPass) {
    const Audio loop = renderTune(kTune, "Loop.abc", SoundTools::find());
    EXPECT_EQ(loop.channels, 2);
    // Two bars of four beats at 120 a minute are 8 x 0.5 = 4 seconds. The count is exact, since
    // even one extra frame would shift the beat on each repeat.
    EXPECT_EQ(loop.frames(), static_cast<size_t>(4 * sound::kRateHz));
    EXPECT_NEAR(loudness(loop), sound::kTargetLufs, 0.5);
    EXPECT_LE(peakDecibels(loop), sound::kCeilingDbfs + 0.01);

    // Played round, the step from the last frame to the first is like any step within: no click, no gap.
    float largestStep = 0;
    for (size_t frame = 1; frame < loop.frames(); ++frame)
        largestStep = std::max(largestStep, std::abs(loop.at(frame, 0) - loop.at(frame - 1, 0)));
    // The seam is held against the tune's own largest step rather than a fixed number, so the
    // limit follows the material. Only channel 0 is compared.
    EXPECT_LE(std::abs(loop.at(0, 0) - loop.at(loop.frames() - 1, 0)), largestStep);
    // The start holds the tail of the pass before it, so it is not silent.
    float start = 0;
    for (size_t frame = 0; frame < 100; ++frame)
        start = std::max(start, std::abs(loop.at(frame, 0)));
    EXPECT_GT(start, 0.001F);
}

TEST(Sounds, RefusesSourcesThatCannotBecomeOneSound) {
    struct Case {
        std::vector<std::pair<std::string, std::string_view>> sources;
        const char* problem;
    };
    // In the first tune the middle bar holds 6 eighths where 4/4 takes 8, and the second tune
    // opens with 2 eighths before its first full bar. The two ping.sfx files collide because both
    // would become ping.wav. A gain of 20 dB multiplies the noise by ten, far past full scale.
    const Case cases[] = {
        {{{"ping.wav", ""}}, "is written as an effect recipe (.sfx) or a tune (.abc)"},
        {{{"a/ping.sfx", kPing}, {"b/ping.sfx", kPing}}, "also used by"},
        {{{"Loop.abc", "X:1\nM:4/4\nL:1/8\nK:C\nc8 | cdef g2 | c8 |\n"}}, "Bar 1 has"},
        {{{"Loop.abc", "X:1\nM:4/4\nL:1/8\nK:C\ncd | c8 | c8 |\n"}}, "no pick-up"},
        {{{"sweep.sfx", "layer synth 0.2 square 300/90\n"}}, "constant offset"},
        {{{"hiss.sfx", "layer synth 0.1 whitenoise gain 20 reverb\n"}}, "clipped"},
    };
    for (const Case& c : cases) {
        // Each case gets a new scratch folder, so the sources of one cannot cause the error
        // expected of another.
        const Build build(c.sources);
        try {
            build.run("out");
            ADD_FAILURE() << "accepted: " << c.problem;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace tw::assets
