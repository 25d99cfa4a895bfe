/*
 * Plays generated tones through the static Audio calls, once on SDL's "dummy" driver and once with
 * a driver name that cannot be opened. The fixture writes the sound files into a temporary folder
 * and points Resources at it, so that tests load by relative path. Most expectations are the same
 * for both drivers, because a game without a sound device has to run on unchanged; device() marks
 * the few that differ. The driver variable, the search folders and Audio itself are shared by the
 * process, so TearDown resets them after each test.
 */
#include "engine/audio/Audio.h"

#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tw {
namespace {

/// A mono 16-bit WAV file of a tone, `seconds` long.
std::string toneWav(float seconds, int rate = 22050) {
    // The fraction is cut off: 0.25 s at 22050 a second is 5512.5, which gives 5512 samples and
    // 11024 bytes of data.
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::string wav;
    // WAV numbers are little-endian. Shifting out the lowest byte first gives that order on any
    // machine, so u32(16) writes 10 00 00 00 in hex.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto u16 = [&](std::uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk with its
    // header and 8 of the data header make 36, plus two bytes a sample.
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    // The format fields in their fixed order: PCM, one channel, samples a second, bytes a second,
    // bytes a frame, bits a sample. Bytes a second must agree with the others, 22050 * 2 = 44100
    // here.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(samples * 2);
    // The value goes through a signed 16-bit number first, which keeps the two's complement bits
    // of the negative half: -8000 becomes E0C0 in hex and is written as C0 E0.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / static_cast<double>(rate)))));
    return wav;
}

/// Sound files in a resource folder, played on the driver given (SDL's "dummy" plays to nowhere in real time).
class AudioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", GetParam(), 1);
        ASSERT_TRUE(files::makeFolders(folder / "Sound"));
        files::write(folder / "Sound" / "click.wav", toneWav(0.25f));
        files::write(folder / "Sound" / "Music.wav", toneWav(2.0f));
        // Begins like a WAV file but has no readable chunks, so it is found and then fails to
        // decode.
        files::write(folder / "Sound" / "broken.wav", "RIFF....WAVEnonsense");
        Resources::setSearchFolders(folder.path());
    }
    void TearDown() override {
        // Audio closes first, while the sound files still exist: folder is a member and is
        // destroyed only after TearDown.
        Audio::close();
        Resources::setSearchFolders();
        ::unsetenv("SDL_AUDIODRIVER");
    }
    // The view compares the text; comparing the two pointers would not.
    bool device() const { return std::string_view(GetParam()) == "dummy"; }
    test::TempFolder folder;
};

TEST_P(AudioTest, OpensTheDeviceOrStaysSilent) {
    EXPECT_EQ(Audio::open(), device());
    EXPECT_EQ(Audio::hasDevice(), device());
}

TEST_P(AudioTest, PlaysEffectsAndMissingOrDamagedFilesGiveNothing) {
    auto click = Audio::loadSound("Sound/click.wav");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "Sound/click.wav");
    if (device())
        EXPECT_NEAR(click->duration(), 0.25f, 0.01f);
    // play returns 0 or more when the effect is accepted, even without a device, and -1 when
    // nothing is played.
    EXPECT_GE(Audio::play(click, 0.5f), 0);
    EXPECT_FALSE(Audio::loadSound("Sound/absent.wav"));
    EXPECT_EQ(Audio::play(nullptr), -1);
    if (device())
        EXPECT_FALSE(Audio::loadSound("Sound/broken.wav"));

    // More effects than channels: each still plays, the oldest giving way.
    for (int i = 0; i < Audio::kChannels + 4; ++i)
        EXPECT_GE(Audio::play(click), 0) << i;

    // A muted effect is dropped and gives -1, unlike muted music, which keeps its place and plays
    // on.
    Audio::setSoundsMuted(true);
    EXPECT_EQ(Audio::play(click), -1);
    Audio::setSoundsMuted(false);
    // Volumes above 1 are cut to 1.
    Audio::setSoundVolume(3);
    EXPECT_EQ(Audio::soundVolume(), 1);
    Audio::setSoundVolume(0.3f);
    EXPECT_FLOAT_EQ(Audio::soundVolume(), 0.3f);
    Audio::stopSounds();

    auto fromMemory = Audio::loadSoundFromMemory("download", toneWav(0.1f));
    ASSERT_TRUE(fromMemory);
    EXPECT_GE(Audio::play(fromMemory), 0);
}

TEST_P(AudioTest, MusicPlaysPausesResumesAndStops) {
    auto music = Audio::loadMusic("Sound/Music.wav");
    ASSERT_TRUE(music);
    EXPECT_FALSE(Audio::isMusicPlaying());
    Audio::playMusic(music, true, 0.5f);
    EXPECT_TRUE(Audio::isMusicPlaying());
    EXPECT_EQ(Audio::currentMusic(), music);
    Audio::pauseMusic();
    EXPECT_TRUE(Audio::isMusicPaused());
    EXPECT_TRUE(Audio::isMusicPlaying()) << "a paused track is still the current one";
    Audio::resumeMusic();
    EXPECT_FALSE(Audio::isMusicPaused());
    Audio::setMusicMuted(true);
    EXPECT_TRUE(Audio::isMusicPlaying()) << "muted music plays on, unheard";
    Audio::setMusicMuted(false);

    auto other = Audio::loadMusic("Sound/click.wav");
    // Playing another track replaces the current one without a stop in between.
    Audio::playMusic(other);
    EXPECT_EQ(Audio::currentMusic(), other);
    Audio::stopMusic();
    EXPECT_FALSE(Audio::isMusicPlaying());
    EXPECT_FALSE(Audio::currentMusic());
    // Pausing or resuming nothing does nothing.
    Audio::resumeMusic();
    Audio::pauseMusic();
    EXPECT_FALSE(Audio::isMusicPaused());
    EXPECT_FALSE(Audio::loadMusic("Sound/absent.mp3"));
}

// The suffixes are spelled out because GoogleTest allows no hyphens in parameter names, and
// "no-such-driver" has them.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioTest, ::testing::Values("dummy", "no-such-driver"),
                         [](const auto& info) { return std::string(info.param) == "dummy" ? "Dummy" : "NoDevice"; });

} // namespace
} // namespace tw
