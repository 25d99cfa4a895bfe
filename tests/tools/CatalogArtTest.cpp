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

} // namespace
} // namespace tw::assets
