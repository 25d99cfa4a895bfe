/*
 * Reworks an interface mesh in place: shadows and outlines put shifted copies in one colour under
 * it, and a gradient multiplies its vertex colours. Shadow and Outline build different offsets and
 * share addCopies(), which repeats the vertices, indices and characters. An effect works on the
 * mesh as it finds it, so a gradient run after a shadow tints the copies too.
 */
#include "engine/ui/MeshEffects.h"

#include <array>
#include <cmath>

namespace tw {

void Shadow::addCopies(UiMesh& mesh, std::span<const Vec2> offsets) {
    const std::size_t count = mesh.vertices.size();
    if (count == 0)
        return;
    const bool characters = !mesh.characters.empty();
    // Working lists kept between rebuilds, so that a rebuild allocates nothing once they are large enough.
    m_vertices.clear();
    m_indices.clear();
    m_characters.clear();
    m_vertices.reserve(count * (offsets.size() + 1));
    m_indices.reserve(mesh.indices.size() * (offsets.size() + 1));
    for (std::size_t copy = 0; copy <= offsets.size(); ++copy) {
        // The original goes in last, so that its triangles draw over the copies.
        const bool original = copy == offsets.size();
        for (Vertex vertex : mesh.vertices) {
            if (!original) {
                vertex.position += offsets[copy];
                // With an effect alpha of 0.5, a vertex that has faded to 0.5 gives a copy alpha
                // of 0.25.
                const float alpha = useGraphicAlpha ? effectColor.a * vertex.color.a : effectColor.a;
                vertex.color = effectColor.withAlpha(alpha);
            }
            m_vertices.push_back(vertex);
        }
        // Indices must point into their own copy: with 4 vertices, index 2 becomes 6 in the second
        // copy.
        const auto base = static_cast<std::uint32_t>(copy * count);
        for (std::uint32_t index : mesh.indices)
            m_indices.push_back(index + base);
        if (characters)
            m_characters.insert(m_characters.end(), mesh.characters.begin(), mesh.characters.end());
    }
    // The mesh's old storage becomes the working lists of the next rebuild.
    mesh.vertices.swap(m_vertices);
    mesh.indices.swap(m_indices);
    if (characters)
        mesh.characters.swap(m_characters);
}

void Shadow::modifyMesh(UiMesh& mesh) {
    const std::array offsets{effectDistance};
    addCopies(mesh, offsets);
}

void Outline::modifyMesh(UiMesh& mesh) {
    const float dx = std::abs(effectDistance.x), dy = std::abs(effectDistance.y);
    std::array<Vec2, 8> offsets;
    int at = 0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            if (x != 0 || y != 0)
                offsets[at++] = {x * dx, y * dy};
    addCopies(mesh, offsets);
}

void Gradient::modifyMesh(UiMesh& mesh) {
    const Rect bounds = mesh.bounds();
    for (Vertex& vertex : mesh.vertices) {
        const float t = direction == Direction::Vertical
                            ? inverseLerp(bounds.y, bounds.y + bounds.height, vertex.position.y)
                            : inverseLerp(bounds.x, bounds.x + bounds.width, vertex.position.x);
        vertex.color = vertex.color * Color::lerp(from, to, t);
    }
}

} // namespace tw
