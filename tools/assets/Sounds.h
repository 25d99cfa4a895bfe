#pragma once

#include "Audio.h"
#include "SoundSource.h"

namespace tw::assets {

/// How every sound of the game is made and levelled.
namespace sound {
constexpr int kRateHz = 44100;
/// Effects and music are levelled to this, so that no sound stands out from the others.
constexpr double kTargetLufs = -16;
/// No sample passes this, which leaves room for the decoder and the mixer.
constexpr double kCeilingDbfs = -1;
/// What lies this far below an effect's peak at its ends is cut: the tail that synthesis and reverb leave.
constexpr double kSilenceBelowPeakDb = 60;
/// Loops blend this much of their end into their start, which hides the rounding of note times.
constexpr double kLoopCrossfadeSeconds = 0.05;
} // namespace sound

/// The programs that make sounds, and what they are: a change of any of them makes every sound anew.
struct SoundTools {
    /// Asks each program for its version, and finds the soundfont that music is played with.
    static SoundTools find();
    std::string versions;
    Path soundFont;
    std::string soundFontHash;
};

/// A mono 16-bit WAV file, levelled and with silence cut from its ends.
std::string renderEffect(const EffectRecipe& recipe, const Path& file);

/// One pass of an ABC tune that loops without a seam, levelled, in stereo.
Audio renderTune(std::string_view abc, const Path& file, const SoundTools& tools);

/// MP3 that gapless players loop exactly: the encoder's delay and padding are written in its header.
std::string encodeMp3(const Audio& audio);

} // namespace tw::assets
