/*
 * Builds the mesh of an interface graphic and draws it under the masks and canvas groups above it.
 * `draw` rebuilds the mesh each time through `buildMesh`, where the subclass fills it and the
 * effects then change it in component order. It next climbs the tree to push clips and mask
 * shapes, draws the triangles, and pops what it pushed. `buildMesh` also serves the graphics below
 * a mask, which call it to get the mask's shape.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"

namespace tw {

void UiMesh::clear() {
    texture.reset();
    vertices.clear();
    indices.clear();
    characters.clear();
}

// Keeps `characters` either empty or as long as `vertices`. Two plain vertices followed by one of
// character 0 give {-1, -1, 0}, and plain ones added later get -1 as well.
std::uint32_t UiMesh::addVertex(const Vertex& vertex, int character) {
    if (character >= 0 && characters.size() < vertices.size())
        characters.resize(vertices.size(), -1);
    vertices.push_back(vertex);
    if (character >= 0 || !characters.empty())
        characters.push_back(character);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UiMesh::addQuad(const std::array<Vertex, 4>& corners, int character) {
    const std::uint32_t first = addVertex(corners[0], character);
    for (int i = 1; i < 4; ++i)
        addVertex(corners[i], character);
    // The two triangles share the diagonal from corner 0 to corner 2, so corners given out of
    // order would fold the quad.
    addTriangle(first, first + 1, first + 2);
    addTriangle(first + 2, first + 3, first);
}

void UiMesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

Rect UiMesh::bounds() const {
    if (vertices.empty())
        return {};
    // Starts from a real vertex, not from zero, so the origin is not drawn into the box.
    Vec2 low = vertices.front().position, high = low;
    for (const Vertex& vertex : vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    return Rect::fromCorners(low, high);
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::of(object());
}

Canvas* Graphic::canvas() const {
    return object().getInParent<Canvas>();
}

void Graphic::awake() {
    RectTransform::of(object());
    // These are the values `EventSystem::raycastAll` sorts by, so what is drawn on top is also hit
    // first. With no canvas above, the sorting is left as it is.
    if (const Canvas* owner = canvas())
        setSorting(owner->sortingLayer, owner->sortingOrder);
}

bool Graphic::hitTest(Vec2 local) const {
    return rectTransform().rect().contains(local);
}

void Graphic::buildMesh(UiMesh& mesh) {
    mesh.clear();
    populateMesh(mesh);
    for (const auto& component : object().components())
        if (auto* effect = dynamic_cast<MeshEffect*>(component.get()); effect && effect->isEnabled())
            effect->modifyMesh(mesh);
}

void Graphic::draw(Painter& painter) {
    const float alpha = CanvasGroup::alphaOf(object());
    if (alpha <= 0)
        return;
    buildMesh(m_mesh);
    if (m_mesh.indices.empty())
        return;

    // A mask's own graphic may be unseen and still work: the graphics below build its mesh for
    // themselves.
    if (hiddenByOwnMask())
        return;

    int clips = 0;
    std::vector<Graphic*> shapes;
    for (Object* at = maskable ? object().parent() : nullptr; at; at = at->parent()) {
        const auto* clip = at->get<RectMask>();
        const auto* area = at->get<RectTransform>();
        if (clip && clip->isEnabled() && area) {
            // The clip rectangle is in the local units of the masking object, so its transform
            // must be set first.
            painter.setTransform(at->transform().localToWorld());
            painter.pushClip(area->rect());
            ++clips;
        }
        const auto* shape = at->get<Mask>();
        if (Graphic* graphic = shape && shape->isEnabled() ? at->get<Graphic>() : nullptr; graphic && graphic != this)
            shapes.insert(shapes.begin(), graphic);
    }
    // Outermost first, so that the nearest mask is the innermost, whose side this graphic chooses.
    UiMesh shape;
    // One mesh serves for all the shapes, as `buildMesh` clears it first.
    for (Graphic* graphic : shapes) {
        painter.beginMask();
        painter.setTransform(graphic->transform().localToWorld());
        graphic->buildMesh(shape);
        painter.triangles(shape.texture, shape.vertices, shape.indices);
        painter.endMask();
    }
    if (!shapes.empty() && outsideMask)
        painter.setMaskSide(MaskSide::Outside);
    // The clips and shapes above left their own transforms set.
    painter.setTransform(transform().localToWorld());

    std::span<const Vertex> vertices = m_mesh.vertices;
    if (alpha < 1 || tint != Color::white()) {
        // The alphas multiply: a tint at 0.5 in a group at 0.5 draws at a quarter. The shaded copy
        // lives in a member, so the span stays valid until the triangles are handed over.
        const Color shade = tint.withAlpha(tint.a * alpha);
        m_faded = m_mesh.vertices;
        for (Vertex& vertex : m_faded)
            vertex.color = vertex.color * shade;
        vertices = m_faded;
    }
    painter.triangles(m_mesh.texture, vertices, m_mesh.indices);
    // Masks were pushed after the clips, so they are popped first; both counts must match the
    // pushes or later drawings would be cut too.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        painter.popMask();
    for (int i = 0; i < clips; ++i)
        painter.popClip();
}

bool Graphic::hiddenByOwnMask() const {
    const auto* shape = object().get<Mask>();
    return shape && shape->isEnabled() && !shape->showMaskGraphic;
}

} // namespace tw
