#pragma once

#include "Files.h"

#include <cstdint>

namespace tw::assets {

/// Sound in memory: interleaved samples with full scale at ±1.
struct Audio {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
    float& at(size_t frame, int channel) { return samples[(frame * channels) + channel]; }
    float at(size_t frame, int channel) const { return samples[(frame * channels) + channel]; }

    /// Reads a RIFF WAV file of 16-bit or 24-bit integers, or of 32-bit floats. `file` names it in errors.
    static Audio fromWav(std::string_view bytes, const Path& file);
    /// A RIFF WAV file of 16-bit integers, rounded and clipped.
    std::string toWav16() const;
    /// A RIFF WAV file of 32-bit floats, for the tools that process it further.
    std::string toWavFloat() const;
};

/// The loudness of a programme in LUFS, K-weighted and gated as broadcasters measure it. A sound shorter
/// than one 400 ms block is measured as one block over its length, but over no less than 100 ms, so that
/// a click is not given the loudness of a held tone. Silence answers -inf.
double loudness(const Audio& audio);

/// The largest sample magnitude in dBFS.
double peakDecibels(const Audio& audio);

void applyGain(Audio& audio, double decibels);

enum class Ends { Open, Looped };

/// Turns the gain down around every peak that would pass `ceilingDb`, smoothly over a few milliseconds on
/// either side, and leaves the rest alone. The ends of a looped sound are neighbours.
void limitPeaks(Audio& audio, double ceilingDb, Ends ends = Ends::Open);

/// Levels a sound to `targetLufs`, limiting peaks to `ceilingDb`. A sound whose peaks would have to come down
/// by more than a few decibels stays quieter instead of being squashed. Answers the loudness reached.
double level(Audio& audio, double targetLufs, double ceilingDb, Ends ends = Ends::Open);

/// Cuts what lies below `thresholdDb` from both ends, keeping `keepSeconds` of it at the end so that a tail
/// fades out naturally.
void trimSilence(Audio& audio, double thresholdDb, double keepSeconds);

/// Linear fades at both ends, so that neither end clicks.
void fadeEnds(Audio& audio, double inSeconds, double outSeconds);

/// Turns a rendering of a tune played three times over into one pass that loops without a seam: the middle
/// pass, which already holds the tail of the pass before it, with its first `crossfadeSeconds` blended
/// into the start of the third pass so that its last sample leads into its first.
Audio seamlessLoop(const Audio& threePasses, size_t passFrames, double crossfadeSeconds);

} // namespace tw::assets
