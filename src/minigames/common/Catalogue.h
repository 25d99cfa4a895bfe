#pragma once

// A mini-game's catalogue: bundles of packs, each pack a folder of numbered level files, with the levels made from
// them at first use. What opens a pack is each game's own.

#include "engine/core/Json.h"

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::minigame {

/// The text of a localisation key in the player's language; empty when there is none.
std::string text(std::string_view key);

/// A pack's name, description and level files; `Level` is made from a file path, the pack's id and the index.
template <typename Level>
struct PackInfoBase {
    std::string packId;
    std::string packName;
    std::string packDescription;
    /// Resource paths of the level files, in play order.
    std::vector<std::string> levelFiles;

    /// One level per file, made at first use and kept.
    const std::vector<Level*>& LevelDatas() {
        if (!m_made)
            CreateLevelDatas();
        return m_levels;
    }
    bool HasLevelDats() const { return m_made; }
    void CreateLevelDatas() {
        m_levelDatas.clear();
        m_levels.clear();
        for (std::size_t i = 0; i < levelFiles.size(); ++i) {
            m_levelDatas.push_back(std::make_unique<Level>(levelFiles[i], packId, static_cast<int>(i)));
            m_levels.push_back(m_levelDatas.back().get());
        }
        m_made = true;
    }

private:
    std::vector<std::unique_ptr<Level>> m_levelDatas;
    std::vector<Level*> m_levels;
    bool m_made = false;
};

template <typename Pack>
struct BundleInfoBase {
    std::string bundleName;
    /// The template path of this bundle's pack rows.
    std::string packListItemTemplate;
    std::vector<std::unique_ptr<Pack>> packInfos;
};

/// Reads the catalogue's bundles and packs; `readUnlock` takes what opens a pack from its node. A bundle that names
/// no template for its rows uses `defaultPackRow`.
template <typename Bundle, typename Pack>
std::vector<std::unique_ptr<Bundle>> ReadCatalogue(const Json& catalogue, std::string_view defaultPackRow,
                                                   const std::function<void(Pack&, const Json&)>& readUnlock) {
    std::vector<std::unique_ptr<Bundle>> bundles;
    for (const Json& bundleNode : catalogue["bundles"].items()) {
        auto bundle = std::make_unique<Bundle>();
        bundle->bundleName = bundleNode["name"].asString();
        bundle->packListItemTemplate = bundleNode["packRow"].asString(defaultPackRow);
        for (const Json& packNode : bundleNode["packs"].items()) {
            auto pack = std::make_unique<Pack>();
            pack->packId = packNode["id"].asString();
            pack->packName = packNode["name"].asString();
            pack->packDescription = packNode["description"].asString();
            readUnlock(*pack, packNode);
            const std::string folder = packNode["folder"].asString();
            const int count = static_cast<int>(packNode["levels"].asInt());
            for (int i = 1; i <= count; ++i)
                pack->levelFiles.push_back(fmt::format("{}/level_{:03}.txt", folder, i));
            bundle->packInfos.push_back(std::move(pack));
        }
        bundles.push_back(std::move(bundle));
    }
    return bundles;
}

/// The catalogue's names and descriptions are localisation keys: this puts the player's texts in their place, once the
/// texts are loaded (a scene's own objects wake only once it is built).
template <typename Bundle>
void LocaliseCatalogue(std::vector<std::unique_ptr<Bundle>>& bundles) {
    const auto localise = [](std::string& key) {
        if (std::string shown = text(key); !shown.empty())
            key = std::move(shown);
    };
    for (auto& bundle : bundles) {
        localise(bundle->bundleName);
        for (auto& pack : bundle->packInfos) {
            localise(pack->packName);
            localise(pack->packDescription);
        }
    }
}

} // namespace tw::minigame
