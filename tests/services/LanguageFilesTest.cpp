// The shipped language files against the keys the game asks for: every key that the code, the catalogues or the stages
// name stands in English, every English key stands in each language that has a folder, once, and with the same
// placeholders and colour tags.
#include "services/vqLangMng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tw {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TARROWICK_SOURCE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<fs::path> filesUnder(const fs::path& root, const std::set<std::string>& extensions) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && extensions.contains(entry.path().extension().string()))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

struct Entry {
    std::string text;
    std::string where;
};

// One language folder as the game reads it: key before the first "=", leading "+" dropped.
std::map<std::string, Entry> readLanguage(const fs::path& folder, std::vector<std::string>& duplicates) {
    std::map<std::string, Entry> entries;
    for (const fs::path& file : filesUnder(folder, {".txt"})) {
        std::istringstream lines(readFile(file));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            const auto equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            std::string key = line.substr(0, equals);
            key.erase(0, key.find_first_not_of('+'));
            const std::string where = file.filename().string() + ":" + std::to_string(number);
            if (!entries.emplace(key, Entry{line.substr(equals + 1), where}).second)
                duplicates.push_back(key + " at " + where);
        }
    }
    return entries;
}

// The placeholders and tags of a text, in order.
std::vector<std::string> marks(const std::string& text) {
    static const std::regex pattern(R"(\{[0-9]+\}|%[a-z]|\$[A-Z]+|</?color[^>]*>)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

void collect(const std::string& text, const std::regex& pattern, const std::string& where,
             std::map<std::string, std::string>& used) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        used.emplace((*it)[1].str(), where);
}

// Every key that the game names: object names and alert texts "#KEY" or ":KEY", and the literal keys handed to the
// lookups in code; the catalogues' "name", "title" and "description" keys; the stages' help texts.
std::map<std::string, std::string> usedKeys() {
    std::map<std::string, std::string> used;
    const std::regex marked(R"re("[#:]([A-Z][A-Z0-9_]*)")re");
    const std::regex looked(R"re((?:GetText|text|textOf)\("([A-Z][A-Z0-9_]*)")re");
    // The mini-games' layouts name their keys as they are.
    const std::regex named(R"re("(MG_[A-Z0-9_]+)")re");
    for (const fs::path& file : filesUnder(kSource / "src", {".cpp", ".h"})) {
        const std::string text = readFile(file);
        const std::string where = fs::relative(file, kSource).string();
        collect(text, marked, where, used);
        collect(text, looked, where, used);
        collect(text, named, where, used);
    }
    const std::regex catalogued(R"re("(?:name|title|description)": *"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)")re");
    for (const fs::path& file : filesUnder(kSource / "assets/catalog", {".json"}))
        if (file.filename() != "hotel.json") // the hotel's names are item ids that no screen shows
            collect(readFile(file), catalogued, fs::relative(file, kSource).string(), used);
    // The mini-games' catalogues of packs.
    for (const fs::path& file : filesUnder(kSource / "assets/levels", {".json"}))
        if (file.filename() == "catalog.json")
            collect(readFile(file), catalogued, fs::relative(file, kSource).string(), used);
    const std::regex helped(R"re("#([A-Z][A-Z0-9_]*)")re");
    for (const fs::path& file : filesUnder(kSource / "assets/stages", {".stage"}))
        collect(readFile(file), helped, fs::relative(file, kSource).string(), used);
    // Colour texts in the colour reader's documentation look like keys.
    used.erase("RRGGBB");
    used.erase("RRGGBBAA");
    return used;
}

TEST(LanguageFiles, EveryUsedKeyHasAnEnglishText) {
    std::vector<std::string> duplicates;
    const auto english = readLanguage(kSource / "assets/lang/English", duplicates);
    const auto used = usedKeys();
    ASSERT_GT(used.size(), 100u) << "the key scan found too little to be looking in the right places";
    for (const auto& [key, where] : used)
        EXPECT_TRUE(english.contains(key)) << key << ", used in " << where << ", has no English text";
}

TEST(LanguageFiles, EveryLanguageHasEveryEnglishKeyWithItsPlaceholders) {
    std::vector<std::string> duplicates;
    const auto english = readLanguage(kSource / "assets/lang/English", duplicates);
    ASSERT_FALSE(english.empty());
    std::set<std::string> known(vqLangMng::Languages().begin(), vqLangMng::Languages().end());
    for (const auto& folder : fs::directory_iterator(kSource / "assets/lang")) {
        const std::string language = folder.path().filename().string();
        EXPECT_TRUE(known.contains(language)) << "assets/lang/" << language << " is not a language of the game";
        if (language == "English")
            continue;
        const auto texts = readLanguage(folder.path(), duplicates);
        for (const auto& [key, entry] : english) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << language << " lacks " << key << " (English " << entry.where << ")";
                continue;
            }
            EXPECT_FALSE(found->second.text.empty()) << language << " " << key << " is empty";
            EXPECT_EQ(marks(found->second.text), marks(entry.text))
                << language << " " << key << " at " << found->second.where << " changes the placeholders";
        }
        for (const auto& [key, entry] : texts)
            EXPECT_TRUE(english.contains(key))
                << language << " " << key << " at " << entry.where << " is not an English key";
    }
    for (const std::string& duplicate : duplicates)
        ADD_FAILURE() << "key written twice: " << duplicate;
}

TEST(LanguageFiles, EveryLanguageOfTheGameShips) {
    for (const std::string& language : vqLangMng::Languages())
        EXPECT_TRUE(fs::is_directory(kSource / "assets/lang" / language)) << language << " has no language folder";
}

} // namespace
} // namespace tw
