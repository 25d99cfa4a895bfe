#include "Sounds.h"

#include "Cache.h"
#include "Midi.h"
#include "Parallel.h"
#include "Process.h"
#include "Steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <sstream>

namespace tw::assets {
namespace {

/// Part of every cache key: change it when the same source is to give other bytes.
constexpr std::string_view kCacheVersion = "sounds 2";
/// Rendering runs several programs at once; more would crowd the machine that builds.
constexpr unsigned kWorkers = 3;
constexpr double kEffectFadeInSeconds = 0.002;
constexpr double kEffectFadeOutSeconds = 0.01;
/// Of the tail below the silence threshold, this much is kept so that it fades rather than stops.
constexpr double kEffectTailSeconds = 0.02;
/// The peak of a mix before its own effects, which leaves room for the ringing of filters and reverb.
constexpr double kMixHeadroomDbfs = -6;
/// Fluidsynth's master gain: ample for a whole band, since it renders to floats and is levelled afterwards.
constexpr double kSynthesisGain = 0.6;
constexpr int kTunePasses = 3;
/// A layer whose mean passes this fraction of full scale is a constant rather than a sound.
constexpr double kMostOffset = 0.1;

constexpr std::array kSoundFonts{"/usr/share/sounds/sf3/MuseScore_General_Lite.sf3",
                                 "/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/sounds/sf3/default-GM.sf3",
                                 "/usr/share/sounds/sf2/default-GM.sf2"};

std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

/// Runs sox with repeatable noise. Sox works in fixed point, so a warning that it clipped means that the
/// recipe distorts: that fails the sound.
void runSox(std::vector<std::string> arguments, const Path& file) {
    arguments.insert(arguments.begin(), {"sox", "-R", "-V2"});
    ProgramOutput result;
    try {
        result = runProgram(arguments);
    } catch (const std::exception& error) {
        throw AssetError(file, error.what());
    }
    std::istringstream lines(result.errors);
    for (std::string line; std::getline(lines, line);)
        if (line.find("clipped") != std::string::npos)
            throw AssetError(file, line + " (lower the gain before the effect that rings)");
}

Audio readWav(const Path& wav) {
    return Audio::fromWav(readFile(wav), wav);
}

Audio mixLayers(const std::vector<Audio>& layers, const std::vector<double>& starts) {
    Audio mix{.rate = sound::kRateHz, .channels = 1, .samples = {}};
    for (size_t index = 0; index < layers.size(); ++index) {
        const auto offset = static_cast<size_t>(std::lround(starts[index] * sound::kRateHz));
        const Audio& layer = layers[index];
        mix.samples.resize(std::max(mix.samples.size(), offset + layer.frames()), 0.0F);
        for (size_t frame = 0; frame < layer.frames(); ++frame) {
            float sum = 0;
            for (int channel = 0; channel < layer.channels; ++channel)
                sum += layer.at(frame, channel);
            mix.samples[offset + frame] += sum / static_cast<float>(layer.channels);
        }
    }
    return mix;
}

/// abc2midi reports a bar of the wrong length or voices of different lengths as warnings; in a tune that is
/// to loop, either is a mistake.
void convertTune(const ScratchFolder& scratch, const Path& file) {
    const std::string report =
        runProgram({"abc2midi", (scratch / "tune.abc").string(), "-o", (scratch / "tune.mid").string()}).output;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Warning") || line.starts_with("Error"))
            throw AssetError(file, line);
}

struct Job {
    Path source;
    std::string resource;
};

} // namespace

SoundTools SoundTools::find() {
    SoundTools tools;
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"sox", "--version"}, {"abc2midi", "-ver"}, {"fluidsynth", "--version"}, {"lame", "--version"}})
        tools.versions += firstLine(runProgram(command).output) + "\n";
    for (const char* candidate : kSoundFonts)
        if (std::filesystem::exists(candidate)) {
            tools.soundFont = std::filesystem::canonical(candidate);
            tools.soundFontHash = contentHash(readFile(tools.soundFont));
            break;
        }
    return tools;
}

std::string renderEffect(const EffectRecipe& recipe, const Path& file) {
    const ScratchFolder scratch;
    std::vector<Audio> layers;
    std::vector<double> starts;
    for (const EffectRecipe::Layer& layer : recipe.layers) {
        const Path wav = scratch / fmt::format("layer{}.wav", layers.size());
        std::vector<std::string> arguments{
            "-r", std::to_string(sound::kRateHz), "-c", "1", "-n", "-e", "floating-point", "-b", "32", wav.string()};
        arguments.insert(arguments.end(), layer.chain.begin(), layer.chain.end());
        runSox(arguments, file);
        layers.push_back(readWav(wav));
        starts.push_back(layer.startSeconds);
        // Sox sweeps any wave but a sine exponentially into a constant: that would thump, not sound.
        double sum = 0;
        for (const float sample : layers.back().samples)
            sum += sample;
        if (std::abs(sum) > kMostOffset * static_cast<double>(layers.back().samples.size()))
            throw AssetError(file, fmt::format("layer {} is mostly a constant offset (sweep any wave but a sine "
                                               "with \":\", not \"/\")",
                                               layers.size()));
    }
    Audio audio = mixLayers(layers, starts);
    if (!recipe.mix.empty()) {
        // Sox would clip layers that add up past full scale as it reads them.
        applyGain(audio, kMixHeadroomDbfs - peakDecibels(audio));
        writeFile(scratch / "mix.wav", audio.toWavFloat());
        std::vector<std::string> arguments{(scratch / "mix.wav").string(),  "-e", "floating-point", "-b", "32",
                                           (scratch / "mixed.wav").string()};
        arguments.insert(arguments.end(), recipe.mix.begin(), recipe.mix.end());
        runSox(arguments, file);
        audio = mixLayers({readWav(scratch / "mixed.wav")}, {0});
    }
    if (!std::isfinite(peakDecibels(audio)))
        throw AssetError(file, "makes no sound");
    trimSilence(audio, peakDecibels(audio) - sound::kSilenceBelowPeakDb, kEffectTailSeconds);
    fadeEnds(audio, kEffectFadeInSeconds, kEffectFadeOutSeconds);
    level(audio, sound::kTargetLufs, sound::kCeilingDbfs);
    return audio.toWav16();
}

Audio renderTune(std::string_view abc, const Path& file, const SoundTools& tools) {
    if (tools.soundFont.empty())
        throw AssetError(file, "no soundfont is installed to play music with");
    const ScratchFolder scratch;
    writeFile(scratch / "tune.abc", abc);
    convertTune(scratch, file);
    const Midi tune = Midi::parse(readFile(scratch / "tune.mid"), file);
    // A pick-up bar, or a last bar cut short, would shift every pass after the first.
    constexpr uint32_t kToleranceInBar = 8;
    if (std::abs(static_cast<double>(tune.endTick()) - tune.passTicks()) > double(tune.barTicks()) / kToleranceInBar)
        throw AssetError(file, "a tune that loops is a whole number of bars long, with no pick-up");
    writeFile(scratch / "passes.mid", tune.repeated(kTunePasses).bytes());
    try {
        runProgram({"fluidsynth",
                    "-n",
                    "-i",
                    "-q",
                    "-R",
                    "1",
                    "-C",
                    "0",
                    "-g",
                    fmt::format("{}", kSynthesisGain),
                    "-r",
                    std::to_string(sound::kRateHz),
                    "-o",
                    "synth.cpu-cores=1",
                    "-O",
                    "float",
                    "-T",
                    "wav",
                    "-F",
                    (scratch / "passes.wav").string(),
                    tools.soundFont.string(),
                    (scratch / "passes.mid").string()});
    } catch (const std::exception& error) {
        throw AssetError(file, error.what());
    }
    const Audio passes = readWav(scratch / "passes.wav");
    const auto passFrames = static_cast<size_t>(std::lround(tune.secondsAt(tune.passTicks()) * sound::kRateHz));
    Audio loop = seamlessLoop(passes, passFrames, sound::kLoopCrossfadeSeconds);
    level(loop, sound::kTargetLufs, sound::kCeilingDbfs, Ends::Looped);
    return loop;
}

std::string encodeMp3(const Audio& audio) {
    const ScratchFolder scratch;
    writeFile(scratch / "music.wav", audio.toWav16());
    runProgram({"lame", "--quiet", "--noreplaygain", "-V", "4", (scratch / "music.wav").string(),
                (scratch / "music.mp3").string()});
    return readFile(scratch / "music.mp3");
}

void buildSounds(const Path& assets, const Cache& cache, Output& output) {
    std::vector<Job> jobs;
    std::map<std::string, Path> sourcesByName;
    for (const Path& file : filesBelow(assets / "sound")) {
        const std::string extension = file.extension().string();
        if (extension != ".sfx" && extension != ".abc")
            throw AssetError(file, "a sound is written as an effect recipe (.sfx) or a tune (.abc)");
        const std::string name = file.stem().string();
        if (name.find_first_of(" \t\n") != std::string::npos)
            throw AssetError(file, "the name of a sound may not hold a space");
        if (const auto [other, isNew] = sourcesByName.emplace(name, file); !isNew)
            throw AssetError(file, "this sound name is also used by " + other->second.string());
        jobs.push_back({file, fmt::format("Sounds/{}{}", name, extension == ".sfx" ? ".wav" : ".mp3")});
    }
    if (jobs.empty())
        return;
    const SoundTools tools = SoundTools::find();
    forEachInParallel(
        jobs,
        [&](const Job& job) {
            const std::string source = readFile(job.source);
            if (job.source.extension() == ".sfx") {
                const EffectRecipe recipe = EffectRecipe::parse(source, job.source);
                output.write(job.resource,
                             cache.obtain(fmt::format("{} effect\n{}{}", kCacheVersion, tools.versions, source),
                                          [&] { return renderEffect(recipe, job.source); }));
            } else {
                output.write(job.resource,
                             cache.obtain(fmt::format("{} tune\n{}{}\n{}", kCacheVersion, tools.versions,
                                                      tools.soundFontHash, source),
                                          [&] { return encodeMp3(renderTune(source, job.source, tools)); }));
            }
        },
        kWorkers);
}

} // namespace tw::assets
