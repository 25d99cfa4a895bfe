#include "Process.h"
#include "Sounds.h"

#include <gtest/gtest.h>

namespace tw::assets {
namespace {

/// Every sound that the build made for the game: levelled alike, effects short, music long enough to loop.
TEST(ShippedSounds, AreLevelledAlikeAndFitTheirUse) {
    constexpr double kToleranceLu = 0.5;
    constexpr double kLongestEffectSeconds = 2;
    constexpr double kShortestMusicSeconds = 40;
    const std::vector<Path> files = filesBelow(Path(TARROWICK_RESOURCE_DIR) / "Sounds");
    ASSERT_FALSE(files.empty());
    const ScratchFolder scratch;
    for (const Path& file : files) {
        if (file.extension() == ".wav") {
            const Audio effect = Audio::fromWav(readFile(file), file);
            EXPECT_EQ(effect.channels, 1) << file;
            EXPECT_LE(effect.seconds(), kLongestEffectSeconds) << file;
            EXPECT_NEAR(loudness(effect), sound::kTargetLufs, kToleranceLu) << file;
        } else {
            ASSERT_EQ(file.extension(), ".mp3");
            const Path decoded = scratch / (file.stem().string() + ".wav");
            runProgram({"sox", file.string(), "-e", "floating-point", "-b", "32", decoded.string()});
            const Audio music = Audio::fromWav(readFile(decoded), decoded);
            EXPECT_EQ(music.channels, 2) << file;
            EXPECT_GE(music.seconds(), kShortestMusicSeconds) << file;
            EXPECT_NEAR(loudness(music), sound::kTargetLufs, kToleranceLu) << file;
        }
    }
}

} // namespace
} // namespace tw::assets
