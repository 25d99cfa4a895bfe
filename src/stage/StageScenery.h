#pragma once

namespace tw {

/// The templates of scenery, "deco/NAME" for each picture "deco_NAME": a window, a lamp or a crate that dresses a
/// room. Nothing touches it and it moves nothing; it is drawn over the rooms' pattern and behind everything else.
void registerSceneryTemplates();

} // namespace tw
