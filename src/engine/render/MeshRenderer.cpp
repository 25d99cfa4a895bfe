/*
 * Hands its stored triangles to the painter, which skips a mesh without vertices.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Painter.h"

namespace tw {

void MeshRenderer::clear() {
    vertices.clear();
    indices.clear();
}

void MeshRenderer::draw(Painter& painter) {
    painter.triangles(texture, vertices, indices);
}

} // namespace tw
