#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

class Object;

/// A set of sprites registered with the sprite database.
class zSpriteAtlas {
public:
    virtual ~zSpriteAtlas() = default;
    virtual std::optional<Sprite> GetSprite(std::string_view name) const = 0;
};

/// The built sprite sheets: every sprite the renderer knows, optionally only those whose name starts with a prefix.
class zBuiltAtlas final : public zSpriteAtlas {
public:
    explicit zBuiltAtlas(std::string prefix = {}) : m_prefix(std::move(prefix)) {}
    std::optional<Sprite> GetSprite(std::string_view name) const override;

private:
    std::string m_prefix;
};

/// One database entry: the template whose copy shows the sprite, and the sprite.
struct zObjSprite {
    std::string gobj;
    Sprite spr;
};

/// A text-keyed table split into buckets.
template <typename T>
class zLnkHash {
public:
    explicit zLnkHash(int buckets) : m_nHash(buckets < 1 ? 1 : buckets), m_arrDic(static_cast<std::size_t>(m_nHash)) {}
    T* find(std::string_view key) {
        auto& bucket = m_arrDic[index(key)];
        const auto found = bucket.find(std::string(key));
        return found == bucket.end() ? nullptr : &found->second;
    }
    T& set(std::string_view key, T value) { return m_arrDic[index(key)][std::string(key)] = std::move(value); }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& bucket : m_arrDic)
            n += bucket.size();
        return n;
    }

private:
    std::size_t index(std::string_view key) const {
        return std::hash<std::string_view>{}(key) % static_cast<std::size_t>(m_nHash);
    }
    int m_nHash;
    std::vector<std::unordered_map<std::string, T>> m_arrDic;
};

/// Sprites by name: from the registered atlases, newest first, then from the single-sprite templates
/// "Prefabs/" + name. Every answer is cached, misses included (as the empty entry).
class zDBSpr {
public:
    explicit zDBSpr(int buckets);

    /// Registers an atlas unless it is already registered. Names already cached keep their answer.
    void addAtlas(std::shared_ptr<const zSpriteAtlas> atlas);
    const zObjSprite& getObjSprite(std::string_view name);
    Sprite getSprite(std::string_view name) { return getObjSprite(name).spr; }
    /// The image of `obj`'s child found by `child` (a path with "/" reaches deeper) shows the sprite at native size.
    void setImage(Object& obj, std::string_view child, std::string_view name);
    void setImage(Object& obj, std::string_view name);
    /// An interface image of the sprite at native size, not hit by the pointer, under `parent` at local (x, y).
    Object& newImage(Object* parent, std::string_view name, float x, float y);
    /// A copy of the entry's template under `parent` at local (x, y), showing the sprite, named `name`, active.
    Object& newSprite(Object* parent, std::string_view name, float x, float y);

    const zObjSprite& empty() const { return gobjEmpty; }

private:
    zLnkHash<zObjSprite> m_lnkSpr;
    zObjSprite gobjEmpty;
    std::vector<std::shared_ptr<const zSpriteAtlas>> m_listAtlas;
};

} // namespace tw
