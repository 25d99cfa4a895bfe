// The names that the game plays against the sounds that the build made: a name in the code with no file behind it
// is an effect that is never heard.
#include "Files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <regex>
#include <set>
#include <string>

namespace tw::assets {
namespace {

const Path kSource = TARROWICK_SOURCE_DIR;

/// Where a played name is computed, the names it can take: every literal that `pattern` matches in that file, or the
/// given names.
struct Computed {
    std::string file;
    std::string argument;
    std::string pattern;
    std::vector<std::string> names;
};

std::vector<std::string> literalsIn(const std::string& text) {
    static const std::regex literal(R"re("([^"\\]+)")re");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

/// The text between the parenthesis at `open` and the one that closes it.
std::string argumentsAt(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == '(')
            ++depth;
        else if (text[at] == ')' && --depth == 0)
            return text.substr(open + 1, at - open - 1);
    }
    return text.substr(open + 1);
}

std::string withoutSpace(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

/// Every sound file that the code names, as "name.wav" or "name.mp3", with where it was named.
std::map<std::string, std::string> playedFiles(const std::vector<Computed>& computed,
                                               std::vector<std::string>& unknown) {
    // The players of effects and music: the game's facade, and the mini-games' sound managers and their wrappers.
    static const std::regex call(
        R"re(\b(GameSnd::Play|GameSnd::PlayMusic|GameSnd::Load|sounds->Play|[^\w.>:]play)\s*\()re");
    static const std::regex constant(R"re(\b(k[A-Z]\w*)\b)re");
    std::map<std::string, std::string> played;
    const auto add = [&](std::string name, const std::string& where) {
        if (name.find('.') == std::string::npos)
            name += ".wav";
        played.emplace(std::move(name), where);
    };
    for (const Path& file : filesBelow(kSource / "src")) {
        // The facade itself only passes names on.
        if (file.extension() != ".cpp" || file.filename() == "GameSnd.cpp")
            continue;
        const std::string text = readFile(file);
        const std::string where = std::filesystem::relative(file, kSource).string();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            const auto start = static_cast<size_t>(it->position());
            if (start >= 4 && text.compare(start - 4, 4, "void") == 0)
                continue; // a wrapper's own definition: its callers are read instead
            // A plain "play" is the mini-games' wrapper; elsewhere it is a figure's animation.
            if ((*it)[1].str().ends_with("play") && where.find("src/minigames/") != 0)
                continue;
            const size_t open = static_cast<size_t>(it->position() + it->length()) - 1;
            const std::string arguments = argumentsAt(text, open);
            // The name is the first argument; the others are numbers and flags.
            std::vector<std::string> names = literalsIn(arguments);
            if (names.empty()) {
                std::smatch named;
                if (std::regex_search(arguments, named, constant)) {
                    const std::regex definition(named[1].str() + R"re(\s*=\s*"([^"]+)")re");
                    std::smatch defined;
                    if (std::regex_search(text, defined, definition))
                        names.push_back(defined[1].str());
                }
            }
            // A literal that ends in "_" is the start of a name that the code completes.
            const bool completed = std::ranges::any_of(names, [](const std::string& n) { return n.ends_with('_'); });
            if (!names.empty() && !completed) {
                for (const std::string& name : names)
                    add(name, where);
                continue;
            }
            const std::string argument = withoutSpace(arguments.substr(0, arguments.find(',')));
            const auto site = std::ranges::find_if(
                computed, [&](const Computed& c) { return where == c.file && argument == c.argument; });
            if (site == computed.end()) {
                unknown.push_back(where + ": " + argument);
                continue;
            }
            std::vector<std::string> taken = site->names;
            for (const std::string& name : names)
                if (!name.ends_with('_'))
                    taken.push_back(name);
            if (!site->pattern.empty()) {
                const std::regex pattern(site->pattern);
                for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern); m != std::sregex_iterator(); ++m)
                    for (const std::string& name : literalsIn(m->str()))
                        taken.push_back(name);
            }
            if (!site->pattern.empty() || !site->names.empty())
                EXPECT_FALSE(taken.empty()) << where << ": the names of " << argument << " were not found";
            for (const std::string& name : taken)
                add(name, where);
        }
    }
    return played;
}

/// The names that each kind of character gives itself, which its death sound is named after.
std::vector<std::string> characterDeaths() {
    static const std::regex named(R"re(onCreate\(([^;]*)\);)re");
    std::vector<std::string> deaths;
    for (const Path& file : filesBelow(kSource / "src" / "stage")) {
        const std::string text = readFile(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it)
            for (const std::string& name : literalsIn((*it)[1].str()))
                deaths.push_back("die_" + name);
    }
    return deaths;
}

TEST(SoundNames, EveryNameThatTheGamePlaysHasItsSound) {
    const std::vector<Computed> computed = {
        {"src/shell/Main.cpp", "effect", R"re(for \(const char\* effect : \{[^}]*\})re", {}},
        {"src/meta/pass/uiPass.cpp", "m_kind.sound", R"re(\.sound = "[^"]+")re", {}},
        {"src/shell/counters/FlyIn.cpp", "sound", R"re(sound = [^;]*;)re", {}},
        {"src/stage/characters/Character.cpp", "m_bDie2?std::string(\"fail_spy\"):\"die_\"+m_sName", "",
         characterDeaths()},
        // Wrappers, whose callers hand them literal names.
        {"src/minigames/blocks/GameManager.cpp", "id", "", {}},
        // A popup's own entrance sound, which no popup sets.
        {"src/framework/effects/PopupEffects.cpp", "name", "", {}},
    };
    std::vector<std::string> unknown;
    const auto played = playedFiles(computed, unknown);
    for (const std::string& site : unknown)
        ADD_FAILURE() << site << " plays a name that this test cannot find: list the names it takes";
    ASSERT_GT(played.size(), 40U) << "the scan found too few names to be looking in the right places";
    for (const char* music : {"Music.mp3", "Music_ingame.mp3", "Music_ingameXMas.mp3"})
        EXPECT_TRUE(played.contains(music)) << music;
    const Path sounds = Path(TARROWICK_RESOURCE_DIR) / "Sounds";
    for (const auto& [name, where] : played)
        EXPECT_TRUE(std::filesystem::is_regular_file(sounds / name))
            << name << ", played in " << where << ", has no sound";
}

} // namespace
} // namespace tw::assets
