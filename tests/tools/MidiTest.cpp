#include "Midi.h"

#include <gtest/gtest.h>

namespace tw::assets {
namespace {

/// One track at 480 ticks a quarter and 120 beats a minute, in 4/4: a note held for a quarter, and the end
/// of the track a few ticks past the bar, as converters write it.
std::string oneBarTune() {
    constexpr char kHeader[] = "MThd\0\0\0\6\0\1\0\1\x01\xE0";
    constexpr char kEvents[] = "\x00\xFF\x51\x03\x07\xA1\x20"     // tempo: 500000 us a quarter
                               "\x00\xFF\x58\x04\x04\x02\x18\x08" // 4/4
                               "\x00\x90\x3C\x64"                 // note on
                               "\x83\x60\x80\x3C\x00"             // 480 ticks later, off
                               "\x8B\x3E\xFF\x2F\x00";            // 1470 ticks later (1950 in all), the end
    const std::string events(kEvents, sizeof kEvents - 1);
    return std::string(kHeader, sizeof kHeader - 1) + "MTrk" + std::string(3, '\0') + static_cast<char>(events.size()) +
           events;
}

TEST(Midi, MeasuresAPassInWholeBarsAndSeconds) {
    const Midi tune = Midi::parse(oneBarTune(), "tune.mid");
    EXPECT_EQ(tune.passTicks(), 1920U);
    EXPECT_DOUBLE_EQ(tune.secondsAt(tune.passTicks()), 2.0);
}

TEST(Midi, RepeatsEveryNoteOnePassLater) {
    const Midi three = Midi::parse(Midi::parse(oneBarTune(), "tune.mid").repeated(3).bytes(), "three.mid");
    EXPECT_EQ(three.passTicks(), 3U * 1920);
    EXPECT_DOUBLE_EQ(three.secondsAt(three.passTicks()), 6.0);
    const std::string bytes = three.bytes();
    size_t notes = 0;
    for (size_t at = bytes.find("\x90\x3C\x64"); at != std::string::npos; at = bytes.find("\x90\x3C\x64", at + 1))
        ++notes;
    EXPECT_EQ(notes, 3U);
}

TEST(Midi, RefusesWhatIsNotAMidiFile) {
    EXPECT_THROW(Midi::parse("RIFF", "x.mid"), AssetError);
    EXPECT_THROW(Midi::parse(oneBarTune().substr(0, 30), "x.mid"), AssetError);
}

} // namespace
} // namespace tw::assets
