#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <vector>

namespace tw {

/// Shows triangles built at run time, in local units.
class MeshRenderer : public Drawable {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; ///< Three a triangle.
    TexturePtr texture;                 ///< Null draws the vertices' colours alone.

    void clear();
    void draw(Painter& painter) override;
};

} // namespace tw
