#pragma once

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tw {

/// The root of an interface: it lays the 720 x 1280 design over what its camera shows, one local unit a design pixel.
/// The design stays whole and centred; on a screen of another shape the extra band goes to both sides equally (the
/// rectangle of the canvas is that whole visible area). Its elements draw on its sorting layer and order, in the
/// order of the tree, and only through cameras whose mask holds their objects' layer.
class Canvas final : public Component {
public:
    static constexpr Vec2 kDesignSize{720, 1280};

    /// Null: the main camera.
    Handle<Camera> camera;
    SortingLayer sortingLayer = SortingLayer::UI;
    int sortingOrder = 0;

    Camera* worldCamera() const;
    /// Screen pixels one design pixel covers.
    static float scaleFactor();
    /// The visible area in design pixels on a screen of that many pixels.
    static Vec2 visibleSize(Vec2 screenPixels);
    /// A point in design pixels from the top left of the design area, in screen pixels from the bottom left, and back.
    static Vec2 designToScreen(Vec2 design);
    static Vec2 screenToDesign(Vec2 screen);

    /// Fits the canvas to its camera, lays out its layout groups and fitters, and gives its graphics its sorting.
    /// It runs after every frame's late updates, and before input is handed out.
    void refresh();
    /// Every active canvas of the current world.
    static void refreshAll();

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void fit();
};

/// Fades, locks or lets through a whole branch of an interface.
class CanvasGroup final : public Component {
public:
    /// Multiplies the alpha of every graphic below.
    float alpha = 1;
    /// False: nothing below takes part in pointer events as a control (buttons, toggles, scroll views...).
    bool interactable = true;
    /// False: nothing below is hit by a pointer, which passes to whatever lies beneath.
    bool blocksRaycasts = true;
    /// The groups above do not count for what lies below this one.
    bool ignoreParentGroups = false;

    /// What the enabled groups of the object and its parents make of it.
    static float alphaOf(const Object& object);
    static bool interactableAt(const Object& object);
    static bool blocksRaycastsAt(const Object& object);
};

/// Cuts what its descendants draw, and where pointers reach them, to its own rectangle.
class RectMask final : public Component {};

/// Cuts what its descendants draw to the opaque part of the graphic on its object (its shape, not just its
/// rectangle), and where pointers reach them to its rectangle. A descendant that asks for it shows only outside
/// instead (`Graphic::outsideMask`). Costs a few draw calls a graphic: prefer a `RectMask` where a rectangle will do.
class Mask final : public Component {
public:
    /// Draws the shaping graphic too, as well as using it.
    bool showMaskGraphic = true;
};

} // namespace tw
