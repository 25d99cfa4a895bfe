#pragma once

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <memory>
#include <string>

namespace tw::minigame {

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
        const std::string resource = "Settings/" + name + ".json";
        if (const auto document = Resources::readJson(resource)) {
            s_instance = std::make_unique<T>();
            s_instance->Load(*document);
        } else if (createWhenMissing) {
            log::info("Creating Resources/{}.asset", name);
            s_instance = std::make_unique<T>();
        }
        return s_instance.get();
    }

private:
    static inline std::unique_ptr<T> s_instance;
};

} // namespace tw::minigame
