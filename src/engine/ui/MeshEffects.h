#pragma once

#include "engine/ui/Graphic.h"

#include <span>

namespace tw {

/// A copy of the graphic in one colour, moved by `effectDistance` (local units, y up), drawn under it.
class Shadow : public MeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    /// The copies fade with the graphic's own alpha.
    bool useGraphicAlpha = true;

    void modifyMesh(UiMesh& mesh) override;

protected:
    /// Puts one copy of the mesh for each offset under it.
    void addCopies(UiMesh& mesh, std::span<const Vec2> offsets);

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<int> m_characters;
};

/// A border round the graphic: eight copies in the effect colour, moved by the distance (taken as positive) times
/// -1, 0 or 1 on each axis, drawn under it.
class Outline : public Shadow {
public:
    Outline() { effectDistance = {2, 2}; }
    void modifyMesh(UiMesh& mesh) override;
};

/// Shades the graphic from one colour to another across its mesh; the colours multiply its own.
class Gradient : public MeshEffect {
public:
    enum class Direction { Vertical, Horizontal };
    Direction direction = Direction::Vertical;
    /// At the bottom (vertical) or the left (horizontal).
    Color from = Color::white();
    /// At the top or the right.
    Color to = Color::white();

    void modifyMesh(UiMesh& mesh) override;
};

} // namespace tw
