#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace tw {

/// Keeps a wall's sliced pictures crisp whatever the body's scale: a wall is a block of one world unit scaled by the
/// stage, and its pictures take that size instead of being stretched.
class WallLook final : public Component {
public:
    /// The block in its own units, before the stage's scale.
    Vec2 size{1, 1};
    /// World units the outline reaches beyond the face on every side.
    float outline = 0.05f;
    /// The plain pictures of the face and the outline, which a skin's pictures replace.
    std::string face = "wall_face";
    std::string ink = "wall_ink";

    /// Dresses the wall in a skin: each picture becomes `<plain>_<skin>` where an atlas has one, and the plain
    /// picture otherwise, also for the empty skin, so that a wall used again never keeps an earlier stage's look.
    void setSkin(std::string_view skin);

protected:
    void enabled() override;
};

/// The templates of walls, slopes ("wall/wall", turned) and the floor ("wall/img_bottom_wall").
void registerWallTemplates();

} // namespace tw
