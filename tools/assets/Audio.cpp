/*
 * Reads and writes WAV files and works on the samples between: measuring loudness, limiting peaks,
 * trimming, fading and cutting loops. The functions change the sound in place, apart from the
 * measurements and seamlessLoop, which builds a new one. level ties the others together: it
 * measures, applies gain, limits and measures again until the target or the most permitted gain is
 * nearly reached. Gains and ceilings come in decibels of amplitude, so a factor is 10 to the power
 * of dB / 20, whereas loudness works on mean squares and uses 10 times the logarithm.
 */
#include "Audio.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <numbers>

namespace tw::assets {
namespace {

constexpr uint16_t kFormatInteger = 1;
constexpr uint16_t kFormatFloat = 3;
// With this code the true format stands in the first two bytes of the sub-format, 24 bytes into
// the chunk.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Starts at the last, most significant byte: 34 12 gives 0x1234. The cast to an unsigned byte
// keeps bytes from 0x80 up from spreading their sign over the value. The caller must have checked
// that the bytes are there.
uint32_t readLittle(std::string_view bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int index = size - 1; index >= 0; --index)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + index]);
    return value;
}

// Writes only the low bytes, so a negative sample that was cast to unsigned keeps its two's
// complement form: -1 in two bytes is FF FF.
void appendLittle(std::string& bytes, uint32_t value, int size) {
    for (int index = 0; index < size; ++index, value >>= 8)
        bytes.push_back(static_cast<char>(value & 0xFF));
}

std::string wavHeader(const Audio& audio, uint16_t format, int bitsPerSample) {
    // Samples other than integers need the format's extension size, even when it is empty.
    const uint32_t formatSize = format == kFormatInteger ? 16 : 18;
    const auto dataSize = static_cast<uint32_t>(audio.samples.size() * (bitsPerSample / 8));
    const auto blockAlign = static_cast<uint32_t>(audio.channels * bitsPerSample / 8);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own eight bytes: 4 for WAVE, 8 for each of the two chunk
    // headers, then the two bodies. For 16-bit samples that is 36 plus the data.
    appendLittle(bytes, 20 + formatSize + dataSize, 4);
    bytes += "WAVEfmt ";
    appendLittle(bytes, formatSize, 4);
    appendLittle(bytes, format, 2);
    appendLittle(bytes, static_cast<uint32_t>(audio.channels), 2);
    appendLittle(bytes, static_cast<uint32_t>(audio.rate), 4);
    // Bytes per second: 16-bit stereo at 44100 has frames of 4 bytes and so 176400.
    appendLittle(bytes, static_cast<uint32_t>(audio.rate) * blockAlign, 4);
    appendLittle(bytes, blockAlign, 2);
    appendLittle(bytes, static_cast<uint32_t>(bitsPerSample), 2);
    if (formatSize > 16)
        appendLittle(bytes, 0, 2);
    bytes += "data";
    appendLittle(bytes, dataSize, 4);
    return bytes;
}

/// One second-order section, in the direct form that the loudness standard gives its coefficients for.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // The filter's memory, silent at first. It carries from sample to sample, so each channel
    // needs sections of its own.
    double z1 = 0, z2 = 0;

    double step(double in) {
        const double out = (b0 * in) + z1;
        // This must come before z2 changes, as it needs the z2 left by the previous sample.
        z1 = (b1 * in) - (a1 * out) + z2;
        z2 = (b2 * in) - (a2 * out);
        return out;
    }
};

/// The two stages of the K-weighting filter (a head-shaped shelf, then a rumble cut), derived for any rate.
std::array<Biquad, 2> kWeighting(int rate) {
    constexpr double kShelfHz = 1681.974450955533;
    constexpr double kShelfGainDb = 3.999843853973347;
    constexpr double kShelfQ = 0.7071752369554196;
    constexpr double kHighPassHz = 38.13547087602444;
    constexpr double kHighPassQ = 0.5003270373238773;

    // The tangent makes up for the way the bilinear transform bends frequencies, so the corner
    // lies at the same pitch at every rate.
    double k = std::tan(std::numbers::pi * kShelfHz / rate);
    const double vh = std::pow(10.0, kShelfGainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + (k / kShelfQ) + (k * k);
    // The shelf leaves the lowest frequencies as they are and raises the highest by vh, about
    // 1.585 or 4 dB.
    const Biquad shelf{.b0 = (vh + (vb * k / kShelfQ) + (k * k)) / a0,
                       .b1 = 2 * ((k * k) - vh) / a0,
                       .b2 = (vh - (vb * k / kShelfQ) + (k * k)) / a0,
                       .a1 = 2 * ((k * k) - 1) / a0,
                       .a2 = (1 - (k / kShelfQ) + (k * k)) / a0};
    k = std::tan(std::numbers::pi * kHighPassHz / rate);
    a0 = 1 + (k / kHighPassQ) + (k * k);
    // The upper coefficients sum to zero, so a constant offset in the sound adds nothing once the
    // filter has settled.
    const Biquad highPass{
        .b0 = 1, .b1 = -2, .b2 = 1, .a1 = 2 * ((k * k) - 1) / a0, .a2 = (1 - (k / kHighPassQ) + (k * k)) / a0};
    return {shelf, highPass};
}

double toLufs(double meanSquare) {
    constexpr double kOffsetDb = -0.691;
    // A mean square of 1 gives -0.691 and one of 0.1 gives -10.691. Silence is answered as -inf,
    // which callers compare with gates or test with isfinite.
    return meanSquare > 0 ? kOffsetDb + (10 * std::log10(meanSquare)) : -std::numeric_limits<double>::infinity();
}

} // namespace

Audio Audio::fromWav(std::string_view bytes, const Path& file) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw AssetError(file, "is not a WAV file");
    Audio audio;
    uint16_t format = 0;
    int bits = 0;
    // Walks the chunks after the 12-byte header; unknown ones are stepped over by their size.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = readLittle(bytes, at + 4, 4);
        const size_t body = at + 8;
        // A chunk cut off by the end of the file ends the search, except for the samples, of which
        // as many are read as are there.
        if (body + size > bytes.size() && id != "data")
            break;
        if (id == "fmt " && size >= 16) {
            format = static_cast<uint16_t>(readLittle(bytes, body, 2));
            audio.channels = static_cast<int>(readLittle(bytes, body + 2, 2));
            audio.rate = static_cast<int>(readLittle(bytes, body + 4, 4));
            bits = static_cast<int>(readLittle(bytes, body + 14, 2));
            // The sub-format is read only if the chunk reaches over its two bytes, 24 and 25.
            if (format == kFormatExtensible && size >= 26)
                format = static_cast<uint16_t>(readLittle(bytes, body + 24, 2));
        } else if (id == "data") {
            // The samples can only be decoded with a format already read, so the format chunk has
            // to come first.
            if (audio.channels <= 0 || audio.rate <= 0)
                throw AssetError(file, "has no usable format before its samples");
            const auto width = static_cast<size_t>(bits / 8);
            const size_t count = std::min(size, bytes.size() - body) / width;
            audio.samples.resize(count);
            for (size_t index = 0; index < count; ++index) {
                const size_t offset = body + (index * width);
                // Integers are scaled so that their lowest value is -1. Three bytes are first
                // shifted up by eight, which brings their sign bit to the top of the 32: 00 00 C0
                // becomes 0xC0000000, and divided by 2^31 that is -0.5.
                if (format == kFormatFloat && bits == 32)
                    audio.samples[index] = std::bit_cast<float>(readLittle(bytes, offset, 4));
                else if (format == kFormatInteger && bits == 16)
                    audio.samples[index] = static_cast<int16_t>(readLittle(bytes, offset, 2)) / 32768.0F;
                else if (format == kFormatInteger && bits == 24)
                    audio.samples[index] =
                        static_cast<float>(static_cast<int32_t>(readLittle(bytes, offset, 3) << 8) / 2147483648.0);
                else
                    throw AssetError(file, "holds samples of a kind that is not read here");
            }
            // The first data chunk ends the reading; whatever follows it is ignored.
            return audio;
        }
        // Chunks start on even offsets, so a body of 5 bytes is followed by one of padding.
        at = body + size + (size % 2);
    }
    throw AssetError(file, "has no samples");
}

std::string Audio::toWav16() const {
    std::string bytes = wavHeader(*this, kFormatInteger, 16);
    bytes.reserve(bytes.size() + (samples.size() * 2));
    for (const float sample : samples) {
        // The factor matches the one in fromWav, so 16-bit samples come back unchanged. Full scale
        // upwards would be 32768, one more than fits, and is clipped to 32767; -1 gives -32768
        // exactly.
        const long value = std::lround(std::clamp(sample * 32768.0F, -32768.0F, 32767.0F));
        appendLittle(bytes, static_cast<uint32_t>(value), 2);
    }
    return bytes;
}

std::string Audio::toWavFloat() const {
    std::string bytes = wavHeader(*this, kFormatFloat, 32);
    bytes.reserve(bytes.size() + (samples.size() * 4));
    // The bits are written as they are, so samples beyond full scale survive here, unlike in
    // toWav16.
    for (const float sample : samples)
        appendLittle(bytes, std::bit_cast<uint32_t>(sample), 4);
    return bytes;
}

double loudness(const Audio& audio) {
    constexpr double kBlockSeconds = 0.4;
    constexpr double kStepSeconds = 0.1;
    constexpr double kShortestSeconds = 0.1;
    constexpr double kAbsoluteGateLufs = -70;
    constexpr double kRelativeGateLu = -10;

    const size_t frames = audio.frames();
    if (frames == 0)
        return toLufs(0);
    // The squared K-weighted signal, summed over the channels (front channels all weigh 1).
    std::vector<double> power(frames, 0.0);
    for (int channel = 0; channel < audio.channels; ++channel) {
        // New filters for each channel, or the end of one channel would ring on into the start of
        // the next.
        auto filters = kWeighting(audio.rate);
        for (size_t frame = 0; frame < frames; ++frame) {
            const double weighted = filters[1].step(filters[0].step(audio.at(frame, channel)));
            power[frame] += weighted * weighted;
        }
    }
    const auto blockFrames = static_cast<size_t>(kBlockSeconds * audio.rate);
    if (frames < blockFrames) {
        // A click of 20 ms at 48000 has 960 frames but is divided by 4800, so it measures about 7
        // dB below what its own length would give. No gate applies to such short sounds.
        const auto shortest = static_cast<size_t>(kShortestSeconds * audio.rate);
        double sum = 0;
        for (const double value : power)
            sum += value;
        return toLufs(sum / static_cast<double>(std::max(frames, shortest)));
    }
    // Running sums, so that the power of any block is one subtraction, however much the blocks
    // overlap.
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t frame = 0; frame < frames; ++frame)
        prefix[frame + 1] = prefix[frame] + power[frame];
    std::vector<double> blocks;
    const auto stepFrames = static_cast<size_t>(kStepSeconds * audio.rate);
    // Blocks of 400 ms start every 100 ms: one second at 48000 gives 7, the last starting at frame
    // 28800. A rest too short for a whole block is not measured.
    for (size_t start = 0; start + blockFrames <= frames; start += stepFrames)
        blocks.push_back((prefix[start + blockFrames] - prefix[start]) / static_cast<double>(blockFrames));

    // Averages the power of the blocks above the gate, not their decibels. With no block left it
    // gives 0, which toLufs turns into -inf.
    const auto gatedMean = [&](double gateLufs) {
        double sum = 0;
        size_t count = 0;
        for (const double block : blocks)
            if (toLufs(block) > gateLufs) {
                sum += block;
                ++count;
            }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    // The first pass drops near silence, and its mean sets the second gate: a mean of -23 puts it
    // at -33. The maximum keeps the second gate from falling below the absolute one, also when the
    // first pass found nothing and gives -inf.
    const double relativeGate = toLufs(gatedMean(kAbsoluteGateLufs)) + kRelativeGateLu;
    return toLufs(gatedMean(std::max(relativeGate, kAbsoluteGateLufs)));
}

double peakDecibels(const Audio& audio) {
    float peak = 0;
    for (const float sample : audio.samples)
        peak = std::max(peak, std::abs(sample));
    // Half of full scale gives about -6; a sound that is silent or empty gives -inf.
    return 20 * std::log10(static_cast<double>(peak));
}

void applyGain(Audio& audio, double decibels) {
    const auto factor = static_cast<float>(std::pow(10.0, decibels / 20));
    for (float& sample : audio.samples)
        sample *= factor;
}

void limitPeaks(Audio& audio, double ceilingDb, Ends ends) {
    constexpr double kRampSeconds = 0.005;
    const auto ramp = static_cast<size_t>(kRampSeconds * audio.rate);
    const auto channels = static_cast<ptrdiff_t>(audio.channels);
    // The gain of a frame depends on peaks up to two ramps away, one for the least gain and one
    // for the average, so this much of the loop's other end has to be seen.
    const auto margin = static_cast<ptrdiff_t>(2 * ramp);
    // The margins are copied from the sound itself, so it must be longer than one of them. A
    // shorter loop is treated as open.
    if (ends == Ends::Looped && audio.frames() > 2 * ramp) {
        // Limits the loop with its end before it and its start after it, and keeps the middle.
        Audio round{.rate = audio.rate, .channels = audio.channels, .samples = {}};
        round.samples.assign(audio.samples.end() - (margin * channels), audio.samples.end());
        round.samples.insert(round.samples.end(), audio.samples.begin(), audio.samples.end());
        round.samples.insert(round.samples.end(), audio.samples.begin(), audio.samples.begin() + (margin * channels));
        limitPeaks(round, ceilingDb, Ends::Open);
        std::copy(round.samples.begin() + (margin * channels), round.samples.end() - (margin * channels),
                  audio.samples.begin());
        return;
    }
    const size_t frames = audio.frames();
    const auto ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20));
    // The gain each frame needs, 1 where nothing passes the ceiling. The loudest channel decides
    // for all of them, so the balance between channels stays: a peak of 1.6 under a ceiling of 0.8
    // needs 0.5.
    std::vector<float> needed(frames, 1.0F);
    for (size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < audio.channels; ++channel)
            if (const float magnitude = std::abs(audio.at(frame, channel)); magnitude > ceiling)
                needed[frame] = std::min(needed[frame], ceiling / magnitude);

    // The least gain within a ramp on either side, then its average over a ramp on either side: every
    // average that reaches a frame holds that frame's own need, so no sample passes the ceiling, and the
    // gain changes in straight lines rather than steps.
    std::vector<float> least(frames);
    // Frames whose needs rise from front to back, so the front holds the least of the window. A
    // frame is dropped from the back once a later one needs as little or less, since it can never
    // be the least again.
    std::deque<size_t> window;
    // Runs one ramp past the end, because the result for a frame is known only when the frames a
    // ramp after it have been seen.
    for (size_t frame = 0; frame < frames + ramp; ++frame) {
        if (frame < frames) {
            while (!window.empty() && needed[window.back()] >= needed[frame])
                window.pop_back();
            window.push_back(frame);
        }
        if (frame < ramp)
            continue;
        const size_t centre = frame - ramp;
        // Written as a sum because centre - ramp would wrap round below zero near the start.
        while (window.front() + ramp < centre)
            window.pop_front();
        least[centre] = needed[window.front()];
    }
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t frame = 0; frame < frames; ++frame)
        prefix[frame + 1] = prefix[frame] + least[frame];
    for (size_t frame = 0; frame < frames; ++frame) {
        const size_t from = frame > ramp ? frame - ramp : 0;
        const size_t to = std::min(frames, frame + ramp + 1);
        // Near the ends the average is over a short window; the least gain still covers the frame itself.
        const auto gain =
            static_cast<float>(std::min<double>((prefix[to] - prefix[from]) / double(to - from), least[frame]));
        for (int channel = 0; channel < audio.channels; ++channel)
            audio.at(frame, channel) *= gain;
    }
}

double level(Audio& audio, double targetLufs, double ceilingDb, Ends ends) {
    constexpr double kMostLimitingDb = 6;
    constexpr int kRounds = 3;
    const double start = loudness(audio);
    // Silence has no finite loudness, and the gain towards the target would be infinite; it is
    // left untouched.
    if (!std::isfinite(start))
        return start;
    // The gain that lifts the highest peak to 6 dB above the ceiling. With a peak at -3 and a
    // ceiling of -1 it is 8 dB, so a sound at -30 meant for -14 gets 8 of the 16 dB it lacks.
    const double mostGain = ceilingDb - peakDecibels(audio) + kMostLimitingDb;
    double given = 0;
    double reached = start;
    // Limiting takes a little loudness away with the peaks; a further round or two makes up for it.
    for (int round = 0; round < kRounds && reached < targetLufs - 0.05 && given < mostGain - 0.05; ++round) {
        // `given` adds up the gain of all rounds, as the limit on it was worked out from the peaks
        // before the first.
        const double gain = std::min(targetLufs - reached, mostGain - given);
        applyGain(audio, gain);
        given += gain;
        limitPeaks(audio, ceilingDb, ends);
        reached = loudness(audio);
    }
    if (reached > targetLufs) {
        // Reached when the sound was too loud from the start or a round went past the target.
        applyGain(audio, targetLufs - reached);
        reached = targetLufs;
    }
    return reached;
}

void trimSilence(Audio& audio, double thresholdDb, double keepSeconds) {
    const auto threshold = static_cast<float>(std::pow(10.0, thresholdDb / 20));
    const size_t frames = audio.frames();
    // One channel above the threshold is enough to keep a frame.
    const auto loud = [&](size_t frame) {
        for (int channel = 0; channel < audio.channels; ++channel)
            if (std::abs(audio.at(frame, channel)) > threshold)
                return true;
        return false;
    };
    size_t first = 0;
    while (first < frames && !loud(first))
        ++first;
    size_t end = frames;
    // Stops at `first`, so a sound with nothing above the threshold ends up empty.
    while (end > first && !loud(end - 1))
        --end;
    // The tail kept is the sound's own, so it is cut short where the sound ends.
    end = std::min(frames, end + static_cast<size_t>(keepSeconds * audio.rate));
    const auto channels = static_cast<size_t>(audio.channels);
    audio.samples = std::vector<float>(audio.samples.begin() + static_cast<ptrdiff_t>(first * channels),
                                       audio.samples.begin() + static_cast<ptrdiff_t>(end * channels));
}

void fadeEnds(Audio& audio, double inSeconds, double outSeconds) {
    const size_t frames = audio.frames();
    // A fade is no longer than the sound. Where the two overlap in a short sound, both factors
    // apply.
    const size_t fadeIn = std::min(frames, static_cast<size_t>(inSeconds * audio.rate));
    const size_t fadeOut = std::min(frames, static_cast<size_t>(outSeconds * audio.rate));
    // A fade over 4 frames multiplies by 0, 0.25, 0.5 and 0.75, and the fifth frame is at full
    // level. With no frames to fade the loop is skipped, and with it the division by zero.
    for (size_t frame = 0; frame < fadeIn; ++frame)
        for (int channel = 0; channel < audio.channels; ++channel)
            audio.at(frame, channel) *= static_cast<float>(frame) / static_cast<float>(fadeIn);
    for (size_t left = 0; left < fadeOut; ++left)
        for (int channel = 0; channel < audio.channels; ++channel)
            audio.at(frames - 1 - left, channel) *= static_cast<float>(left) / static_cast<float>(fadeOut);
}

Audio seamlessLoop(const Audio& threePasses, size_t passFrames, double crossfadeSeconds) {
    const size_t crossfade = std::min(passFrames, static_cast<size_t>(crossfadeSeconds * threePasses.rate));
    // A pass of 1000 frames with a crossfade of 100 needs at least 2100, as the blend reads on
    // into the third pass.
    if (threePasses.frames() < (2 * passFrames) + crossfade)
        throw std::invalid_argument("a loop needs a rendering of three passes");
    Audio loop{.rate = threePasses.rate, .channels = threePasses.channels, .samples = {}};
    const auto channels = static_cast<size_t>(threePasses.channels);
    const auto start = threePasses.samples.begin() + static_cast<ptrdiff_t>(passFrames * channels);
    loop.samples.assign(start, start + static_cast<ptrdiff_t>(passFrames * channels));
    for (size_t frame = 0; frame < crossfade; ++frame) {
        // Starts at 0, so the loop's first frame is wholly the third pass's first, the very frame
        // that follows the middle pass's last in the rendering. From there the weight moves evenly
        // to the middle pass.
        const float own = static_cast<float>(frame) / static_cast<float>(crossfade);
        for (int channel = 0; channel < threePasses.channels; ++channel)
            loop.at(frame, channel) =
                (own * loop.at(frame, channel)) + ((1 - own) * threePasses.at((2 * passFrames) + frame, channel));
    }
    return loop;
}

} // namespace tw::assets
