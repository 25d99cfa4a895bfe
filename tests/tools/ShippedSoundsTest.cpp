#include "Process.h"
#include "Sounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::assets {
namespace {

/// The time from the start of an effect to its first sample that can be heard.
double onsetSeconds(const Audio& audio) {
    constexpr float kAudible = 0.01F; // -40 dBFS
    for (size_t frame = 0; frame < audio.frames(); ++frame)
        for (int channel = 0; channel < audio.channels; ++channel)
            if (std::abs(audio.at(frame, channel)) >= kAudible)
                return static_cast<double>(frame) / audio.rate;
    return audio.seconds();
}

/// Every sound that the build made for the game: levelled alike, neither silent nor clipped, effects short and heard
/// at once, music long enough to loop.
TEST(ShippedSounds, AreLevelledAlikeAndFitTheirUse) {
    constexpr double kToleranceLu = 0.5;
    constexpr double kLongestEffectSeconds = 2;
    constexpr double kLatestOnsetSeconds = 0.05; // later, a tap and its sound feel apart
    constexpr double kShortestMusicSeconds = 40;
    // Decoded, the music may pass the ceiling a little, as its encoder's filters ring; it never reaches full scale.
    constexpr double kMusicPeakDbfs = -0.1;
    const std::vector<Path> files = filesBelow(Path(TARROWICK_RESOURCE_DIR) / "Sounds");
    ASSERT_FALSE(files.empty());
    const ScratchFolder scratch;
    for (const Path& file : files) {
        if (file.extension() == ".wav") {
            const Audio effect = Audio::fromWav(readFile(file), file);
            EXPECT_EQ(effect.channels, 1) << file;
            EXPECT_LE(effect.seconds(), kLongestEffectSeconds) << file;
            EXPECT_NEAR(loudness(effect), sound::kTargetLufs, kToleranceLu) << file;
            EXPECT_LE(peakDecibels(effect), sound::kCeilingDbfs + 0.01) << file;
            EXPECT_LE(onsetSeconds(effect), kLatestOnsetSeconds) << file;
        } else {
            ASSERT_EQ(file.extension(), ".mp3");
            const Path decoded = scratch / (file.stem().string() + ".wav");
            runProgram({"sox", file.string(), "-e", "floating-point", "-b", "32", decoded.string()});
            const Audio music = Audio::fromWav(readFile(decoded), decoded);
            EXPECT_EQ(music.channels, 2) << file;
            EXPECT_GE(music.seconds(), kShortestMusicSeconds) << file;
            EXPECT_NEAR(loudness(music), sound::kTargetLufs, kToleranceLu) << file;
            EXPECT_LE(peakDecibels(music), kMusicPeakDbfs) << file;
        }
    }
}

} // namespace
} // namespace tw::assets
