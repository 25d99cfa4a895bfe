#pragma once

namespace tw {

struct DrawList;

/// Drops the shapes of a recorded drawing that later shapes hide: a shape whose pixels all lie inside the box that a
/// later one paints wholly opaque (an upright, untinted, unmasked picture over its opaque pixels, or a plain fill),
/// and a mask with all its shapes when its clearing is so hidden or nothing left is drawn through it. Then joins what
/// is left into as few batches as the order of overlapping shapes allows, and forgets the textures that nothing samples
/// any more. The drawing's pixels stay the same.
void dropHidden(DrawList& list);

} // namespace tw
