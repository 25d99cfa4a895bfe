#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Design pixels in one world unit.
inline constexpr float kSpritePixelsPerUnit = 100;

/// A named part of a texture. Cheap to copy; an empty sprite has size 0 and draws nothing.
class Sprite {
public:
    /// Nine-slice borders in design pixels.
    struct Borders {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };

    struct Data {
        std::string name;
        TexturePtr texture;
        Vec2 origin;       ///< The top left corner in the texture.
        Vec2 size;         ///< Design pixels.
        Vec2 pivot;        ///< Design pixels from the bottom left.
        float density = 1; ///< Texture pixels in one design pixel.
        Borders borders;
        /// The boxes of the pixels that are not wholly transparent and of the largest run of wholly opaque ones, in
        /// texture pixels from the top left; the whole sprite and none when the index does not give them.
        Rect visiblePixels;
        Rect opaquePixels;
    };

    Sprite() = default;
    explicit Sprite(Data data) : m_data(std::make_shared<const Data>(std::move(data))) {}

    /// The sprite of that name. A name that has none gives an empty sprite, is logged once and joins `missedNames`;
    /// the empty name just gives an empty sprite.
    static Sprite find(std::string_view name);
    /// For names that may rightly have no sprite.
    static bool exists(std::string_view name);
    static std::vector<std::string> missedNames();
    /// The names of all sprites, sorted.
    static std::vector<std::string> names();

    /// A whole texture with its pivot at the centre; empty for a null texture.
    static Sprite fromTexture(TexturePtr texture, float density = 1);
    /// A white disc with a smooth edge.
    static Sprite disc();
    /// A white spot that fades out from its centre.
    static Sprite glow();

    explicit operator bool() const { return m_data != nullptr; }
    bool operator==(const Sprite&) const = default;

    const std::string& name() const { return data().name; }
    const TexturePtr& texture() const { return data().texture; }
    /// Design pixels.
    Vec2 size() const { return data().size; }
    /// Design pixels from the bottom left.
    Vec2 pivot() const { return data().pivot; }
    const Borders& borders() const { return data().borders; }
    bool hasBorders() const;

    /// The rectangle that the sprite covers at its own size with its pivot at the origin, in design pixels.
    Rect bounds() const;
    /// The texture coordinate of a point given as fractions of the sprite: (0, 0) bottom left, (1, 1) top right.
    Vec2 uv(Vec2 fraction) const;

private:
    const Data& data() const;

    std::shared_ptr<const Data> m_data;
};

} // namespace tw
