#pragma once

#include "engine/render/Renderer.h"

namespace tw {

class Camera;
struct DrawList;

/// Records what the current world's cameras show, lowest depth first, into a frame that fills the list. Cameras that
/// render into a texture are left out; a liquid camera's layers join the pass of the camera before it.
void recordFrame(DrawList& frame);
/// Records what one camera sees into the whole list, over transparency, its orthographic size spanning the height.
void recordCapture(DrawList& picture, const Camera& camera);
/// The draw calls and triangles that drawing the list takes, with the recorded pictures it shows.
RenderStats countWork(const DrawList& list);

} // namespace tw
