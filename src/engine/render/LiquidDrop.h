#pragma once

#include "engine/render/Drawable.h"

namespace tw {

/// The colours of a liquid, from its surface down.
struct LiquidLook {
    Color shallow;
    Color body;
    Color deep;
    Color bubble;
    Color outline;

    static LiquidLook water();
    static LiquidLook magma();
    static LiquidLook gas();

    bool operator==(const LiquidLook&) const = default;
};

/// One particle of a liquid. Drops of the same look, sorting layer and order merge into one outlined surface.
class LiquidDrop final : public Drawable {
public:
    /// Give the radius of the particle's collider, in local units: a heap of touching drops then shows no gaps.
    LiquidDrop(const LiquidLook& initialLook, float localRadius);

    LiquidLook look;
    float radius;
    /// Merges only when it is seen through a `LiquidEffect`; other cameras show a plain blob.
    bool needsEffect = false;

    /// The plain blob.
    void draw(Painter& painter) override;
};

} // namespace tw
