// The pictures that the catalogues name against the sprites that the build made: a name with no sprite behind it is
// shown as an empty picture.
#include "Files.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace tw::assets {
namespace {

const Path kSource = TARROWICK_SOURCE_DIR;

/// The fields of each line of the sprite index after its sprite's name: the page, its box on it, the density, the
/// pivot, the borders, and the boxes of visible and of wholly opaque pixels.
std::map<std::string, std::vector<std::string>> spriteLines() {
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream index(readFile(Path(TARROWICK_RESOURCE_DIR) / "Sprites" / "index.txt"));
    std::string line;
    while (std::getline(index, line)) {
        std::istringstream fields(line);
        std::string name, field;
        fields >> name;
        while (fields >> field)
            lines[name].push_back(field);
    }
    return lines;
}

std::set<std::string> builtSprites() {
    std::set<std::string> names;
    std::istringstream index(readFile(Path(TARROWICK_RESOURCE_DIR) / "Sprites" / "index.txt"));
    std::string line;
    while (std::getline(index, line))
        if (const auto blank = line.find(' '); blank != std::string::npos)
            names.insert(line.substr(0, blank));
    return names;
}

TEST(CatalogArt, EveryPictureThatACatalogueNamesIsASprite) {
    // The members that name a picture, and the mission icons, which are named after their mission.
    const std::regex named(R"re("(?:sprite|image|icon|back|thumb|thumbnail|card|coin)": *"([^"]+)")re");
    const std::regex icons(R"re("missionIcons": *\{([^}]*)\})re");
    const std::regex value(R"re(: *"([^"]+)")re");
    const std::set<std::string> sprites = builtSprites();
    ASSERT_GT(sprites.size(), 100U);
    int checked = 0;
    for (const Path& file : filesBelow(kSource / "assets" / "catalog")) {
        const std::string text = readFile(file);
        const std::string where = file.filename().string();
        std::vector<std::string> names;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it)
            names.push_back((*it)[1].str());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), icons); it != std::sregex_iterator(); ++it) {
            const std::string block = (*it)[1].str();
            for (auto v = std::sregex_iterator(block.begin(), block.end(), value); v != std::sregex_iterator(); ++v)
                names.push_back((*v)[1].str());
        }
        for (const std::string& name : names) {
            EXPECT_TRUE(sprites.contains(name)) << where << " names the picture " << name << ", which is no sprite";
            ++checked;
        }
    }
    EXPECT_GT(checked, 200) << "the scan found too few names to be looking in the right places";
}

TEST(CatalogArt, EveryPlacePictureIsPaintedEdgeToEdge) {
    // A place's picture comes to the front, over the hero, while a bought decoration grows in, and its finished
    // picture stands on a card of the place list: a see-through seam in either would show what lies behind. Its index
    // line ends with its box of wholly opaque pixels.
    const std::regex back(R"re("(?:back|thumb)": *"([^"]+)")re");
    const std::string places = readFile(kSource / "assets" / "catalog" / "places.json");
    const auto lines = spriteLines();
    int checked = 0;
    for (auto it = std::sregex_iterator(places.begin(), places.end(), back); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str();
        const auto found = lines.find(name);
        ASSERT_NE(found, lines.end()) << name;
        const std::vector<std::string>& fields = found->second;
        ASSERT_EQ(fields.size(), 20U) << name;
        const std::vector<std::string> whole{"0", "0", fields[3], fields[4]};
        EXPECT_EQ(std::vector<std::string>(fields.begin() + 16, fields.end()), whole) << name;
        ++checked;
    }
    EXPECT_EQ(checked, 24) << "twelve places, each with its picture and its finished picture";
}

} // namespace
} // namespace tw::assets
