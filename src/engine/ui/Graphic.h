#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tw {

class Canvas;

/// The triangles of one interface graphic, in its local units, over one texture (none: plain colour).
struct UiMesh {
    TexturePtr texture;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    /// For texts: the character each vertex belongs to (an index into the layout's characters), so that effects can
    /// move letters. Empty for other graphics.
    std::vector<int> characters;

    void clear();
    /// Four corners in order round the quad.
    void addQuad(const std::array<Vertex, 4>& corners, int character = -1);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    std::uint32_t addVertex(const Vertex& vertex, int character = -1);
    /// The upright box of the vertices; empty for no vertices.
    Rect bounds() const;
};

/// Something an interface shows in its rectangle. Its mesh is built afresh at every draw, with its colour in the
/// vertices, and then passed through the `MeshEffect`s of its object in their order; so a subclass only changes its
/// fields. The alpha of the canvas groups above is applied when it is drawn, and the rectangles of the `RectMask`s
/// above cut it.
class Graphic : public Drawable, public RectListener {
public:
    Color color = Color::white();
    /// Multiplies the colour when drawn, apart from it: what controls' transitions set.
    Color tint = Color::white();
    /// Pointers hit it within its rectangle.
    bool raycastTarget = true;
    /// The masks above cut it; when false it shows, and is hit, wherever it is.
    bool maskable = true;
    /// Shows only outside the nearest `Mask` above, rather than inside.
    bool outsideMask = false;

    RectTransform& rectTransform() const;
    /// The canvas it lies in, or null.
    Canvas* canvas() const;
    /// Its mesh as drawn: its own, then changed by the effects, before canvas groups.
    void buildMesh(UiMesh& mesh);
    /// Whether a pointer at this local point hits it (the rectangle by default).
    virtual bool hitTest(Vec2 local) const;

    void draw(Painter& painter) override;
    void rectChanged() override {}

protected:
    /// Fills the mesh of the graphic in its own look, colour included.
    virtual void populateMesh(UiMesh& mesh) = 0;
    void awake() override;

private:
    /// Whether a `Mask` on this object hides its own graphic.
    bool hiddenByOwnMask() const;

    UiMesh m_mesh;
    std::vector<Vertex> m_faded;
};

/// A component that changes the mesh of the graphic on its object before it is drawn.
class MeshEffect : public Component {
public:
    virtual void modifyMesh(UiMesh& mesh) = 0;
};

} // namespace tw
