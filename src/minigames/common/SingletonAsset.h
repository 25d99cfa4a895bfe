#pragma once

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <memory>
#include <string>

namespace tw::minigame {

/// Settings assets made outside their singleton.
namespace AssetUtilities {

/// T read from the build resource "Settings/" + name + ".json"; when it is missing, a new T with its defaults, which
/// is logged (nothing is written).
template <typename T>
std::unique_ptr<T> CreateFromResources(const std::string& name) {
    auto asset = std::make_unique<T>();
    if (const auto document = Resources::readJson("Settings/" + name + ".json"))
        asset->Load(*document);
    else
        log::info("Creating Resources/{}.asset", name);
    return asset;
}

/// Assets are made from a path only while editing the game: here a new T with its defaults, and an error.
template <typename T>
std::unique_ptr<T> CreateFromAssetPath(const std::string& path) {
    log::error("[AssetUtilities] {} can be created from its asset path only in the editor", path);
    return std::make_unique<T>();
}

} // namespace AssetUtilities

/// Settings kept as a build resource, one instance per class T, read at first use. T is made with its defaults and
/// reads itself from the resource with `Load(const Json&)`. The resource is "Settings/" + T's short name + ".json".
/// When `createWhenMissing`, a missing resource is logged and T keeps its defaults (nothing is written); otherwise
/// `Instance` stays null.
template <typename T, bool createWhenMissing = true>
class SingletonAsset {
public:
    static T* Instance() {
        if (!s_instance)
            GetInstance(T::kAssetName);
        return s_instance.get();
    }
    static T* GetInstance(const std::string& name) {
        if constexpr (createWhenMissing) {
            s_instance = AssetUtilities::CreateFromResources<T>(name);
        } else if (const auto document = Resources::readJson("Settings/" + name + ".json")) {
            s_instance = std::make_unique<T>();
            s_instance->Load(*document);
        }
        return s_instance.get();
    }

private:
    static inline std::unique_ptr<T> s_instance;
};

} // namespace tw::minigame
