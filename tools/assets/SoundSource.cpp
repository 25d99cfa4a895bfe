/*
 * Reads an effect recipe into layers and an optional mix chain, and rejects words outside fixed
 * lists and number-like forms. It works in two passes: the first strips comments and joins
 * continued lines into statements, the second splits each statement into words and checks them. A
 * fault in a statement is reported with the number of the line it starts on, even when the bad
 * word stands on a continuation.
 */
#include "SoundSource.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <optional>
#include <sstream>

namespace tw::assets {
namespace {

/// Sox effects that make or shape sound and touch no file.
constexpr std::array kEffects{"allpass", "band",     "bandpass", "bandreject", "bass",    "bend",      "chorus",
                              "compand", "contrast", "dcshift",  "delay",      "echo",    "echos",     "equalizer",
                              "fade",    "flanger",  "gain",     "highpass",   "lowpass", "overdrive", "pad",
                              "phaser",  "pitch",    "repeat",   "reverb",     "reverse", "speed",     "synth",
                              "tempo",   "treble",   "tremolo",  "trim",       "vol"};
/// The other words that those effects take: wave shapes, synthesis modes, fade curves and phaser shapes.
constexpr std::array kWords{"sine",   "square",     "triangle",  "sawtooth",  "trapezium",  "exp",
                            "noise",  "whitenoise", "tpdfnoise", "pinknoise", "brownnoise", "pluck",
                            "create", "mix",        "amod",      "fmod",      "q",          "h",
                            "t",      "l",          "p",         "-s",        "-t"};
/// Numbers, frequencies, sweeps and bends such as "-3", "0.5q", "2k", "440:880", "440/880" or "0,300,0.1".
constexpr std::string_view kNumberCharacters = "0123456789.,+-:/%kqho";

bool isKnown(std::string_view word) {
    return std::ranges::find(kEffects, word) != kEffects.end() || std::ranges::find(kWords, word) != kWords.end();
}

// Asks for a digit as well, so that a lone "-" or "k" does not pass as a number.
bool isNumeric(std::string_view word) {
    return word.find_first_not_of(kNumberCharacters) == std::string_view::npos &&
           word.find_first_of("0123456789") != std::string_view::npos;
}

// The whole word must be a number: "0.04" gives a value, while "0.5q" stops at the q and gives
// nothing.
std::optional<double> number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> result;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

void checkChain(const std::vector<std::string>& chain, const Path& file, int line) {
    for (const std::string& word : chain)
        if (!isKnown(word) && !isNumeric(word))
            throw AssetError(file, fmt::format("line {}: \"{}\" is not an effect or a value of one", line, word));
}

} // namespace

EffectRecipe EffectRecipe::parse(std::string_view text, const Path& file) {
    // Joins continued lines first, keeping the number of the line that each statement starts on.
    std::vector<std::pair<int, std::string>> statements;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        // Blank and comment lines are dropped before the check for a continuation, so they may
        // stand between a statement and its continued lines. What passes holds a word, so `front`
        // is valid here and in the second pass.
        if (words(line).empty())
            continue;
        if (std::isspace(static_cast<unsigned char>(line.front())) != 0) {
            if (statements.empty())
                throw AssetError(file, fmt::format("line {}: continues nothing", lineNumber));
            statements.back().second += " " + line;
        } else {
            statements.emplace_back(lineNumber, line);
        }
    }

    EffectRecipe recipe;
    // A flag rather than a look at `recipe.mix`, because a bare "mix" leaves that empty and still
    // counts as the one mix line.
    bool hasMix = false;
    for (const auto& [line, statement] : statements) {
        std::vector<std::string> chain = words(statement);
        const std::string keyword = chain.front();
        chain.erase(chain.begin());
        if (keyword == "mix") {
            if (hasMix)
                throw AssetError(file, fmt::format("line {}: a recipe has one mix line", line));
            checkChain(chain, file, line);
            recipe.mix = std::move(chain);
            hasMix = true;
            continue;
        }
        if (keyword != "layer")
            throw AssetError(file, fmt::format(R"(line {}: a line starts with "layer" or "mix")", line));
        Layer layer;
        // The start time is taken off before the chain is checked, as "at" is no sox word: "at
        // 0.01 synth 0.03 pinknoise" leaves a start of 0.01 and the chain "synth 0.03 pinknoise".
        if (chain.size() >= 2 && chain[0] == "at") {
            const auto start = number(chain[1]);
            if (!start || *start < 0)
                throw AssetError(file, fmt::format("line {}: \"at\" takes a time in seconds", line));
            layer.startSeconds = *start;
            chain.erase(chain.begin(), chain.begin() + 2);
        }
        // Synthesis without a length would never end.
        const auto length = chain.size() >= 2 ? number(chain[1]) : std::nullopt;
        // A chain such as "synth sine 440" fails here, since its second word is not a number.
        if (chain.empty() || chain[0] != "synth" || !length || *length <= 0)
            throw AssetError(file, fmt::format("line {}: a layer starts with \"synth SECONDS\"", line));
        // This also catches a length of "inf", which `number` reads as a value above 0 but whose
        // letters `isNumeric` does not accept.
        checkChain(chain, file, line);
        layer.chain = std::move(chain);
        recipe.layers.push_back(std::move(layer));
    }
    if (recipe.layers.empty())
        throw AssetError(file, "a recipe needs at least one layer");
    return recipe;
}

} // namespace tw::assets
