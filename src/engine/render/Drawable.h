#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace tw {

class Painter;

/// From back to front.
enum class SortingLayer { Background, Default, Character, Liquid, Wall, Pin, Effect, UI, Overlay };

/// A component that shows something. While it is enabled on an active object, every camera whose mask holds the
/// object's layer draws it: by sorting layer, then by sorting order, then the farther first (the greater sum of local
/// z up the tree), then in the order of the object tree.
class Drawable : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    Material material;
    /// Where it shows in relation to the `SpriteMask`s that the camera sees.
    MaskSide maskSide = MaskSide::Anywhere;

    void setSorting(SortingLayer layer, int order = 0) {
        sortingLayer = layer;
        sortingOrder = order;
    }
    /// By the enumerator's name. An unknown name is logged and changes nothing.
    void setSortingLayerName(std::string_view name);
    std::string_view sortingLayerName() const;

    /// The painter comes set to the object's transform and this material. Frames are drawn only on request, so this
    /// must change nothing that the game can see; clips and masks that it pushes it must pop.
    virtual void draw(Painter& painter) = 0;
};

} // namespace tw
