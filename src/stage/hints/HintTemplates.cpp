/*
 * Builds the stage's hint hand and the tutorial overlay's three markers, and registers each
 * builder under its template name. The hand is a figure in the stage, drawn by a SkeletonRenderer,
 * while the markers are UI objects. Each marker has a root of zero size that carries a uiHelpItem,
 * and a child "Visual" that holds what is drawn. The item is handed that child, so the picture can
 * be handled apart from the root.
 */
#include "stage/hints/HintTemplates.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/effects/LoopEffects.h"
#include "stage/props/PropTemplates.h"
#include "stage/tutorial/uiHelp.h"
#include "stage/tutorial/uiHelpItem.h"
#include "stage/ui/ResultParts.h"
#include "widgets/Kit.h"

#include <string>

namespace tw {
namespace {

constexpr std::string_view kHandFigure = "figures/hint_hand.figure";
/// The hand in the stage is drawn a little smaller than on the overlay.
constexpr float kHandPixelsPerUnit = 110;
constexpr int kHandOrder = 50;
constexpr float kShadeAlpha = 0.8f;
constexpr float kRingPumpScale = 1.08f;
constexpr Vec2 kTextBox{560, 160};

// Puts the one slash between folder and name itself, so `name` is given without a leading one:
// "hint/hint", not "/hint/hint".
std::string path(std::string_view name) {
    return std::string(kInGameTemplates).append("/").append(name);
}

void buildHand(Object& root) {
    auto& hand = root.add<SkeletonRenderer>(SkeletonData::load(kHandFigure));
    hand.pixelsPerUnit = kHandPixelsPerUnit;
    hand.sortingLayer = SortingLayer::Effect;
    hand.sortingOrder = kHandOrder;
}

RectTransform& markerRoot(Object& root) {
    RectTransform& rect = root.add<RectTransform>();
    rect.setSizeDelta({0, 0});
    return rect;
}

/// A circle: a ring round a clear hole in the darkening of the rest of the screen.
void buildCircle(Object& root) {
    markerRoot(root);
    uiHelpItem& item = root.add<uiHelpItem>();
    RectTransform& visual = kit::node(root, "Visual", {0, 0});
    // The hole's radius comes from uiHelpItem, so the drawn circle and the item's own constant
    // cannot drift apart.
    Object& spot = resultParts::spotlight(visual.object(), {}, uiHelpItem::kCircleDesignRadius, kit::palette::gold);
    // The shade and the ring are looked up by name, and one that is not found is passed over
    // without its colour or its pump.
    if (Object* shade = spot.find("Shade"))
        shade->get<Image>()->color = kit::palette::ink.withAlpha(kShadeAlpha);
    if (Object* ring = spot.find("Ring")) {
        auto& pump = ring->add<zScalePumpLoop>();
        pump.EndScale = kRingPumpScale;
        pump.ScaleEase = Ease::InOutSine;
    }
    item.m_tfObject = &visual.object();
}

/// A pointing hand that taps or swipes.
void buildHelpHand(Object& root) {
    markerRoot(root);
    uiHelpItem& item = root.add<uiHelpItem>();
    RectTransform& visual = kit::node(root, "Visual", {0, 0});
    Object& figure = kit::node(visual.object(), "Hand", {0, 0}).object();
    auto& hand = figure.add<SkeletonGraphic>(SkeletonData::load(kHandFigure));
    // Pointing, looped, is the state the hand starts in; the item gets the same graphic below as
    // m_animHand.
    hand.setAnimation(0, "hand_point", true);
    item.m_tfObject = &visual.object();
    item.m_animHand = &hand;
}

/// A short text, with the colours of its colour blink.
void buildText(Object& root) {
    markerRoot(root);
    uiHelpItem& item = root.add<uiHelpItem>();
    RectTransform& visual = kit::node(root, "Visual", {0, 0});
    Text& text = kit::label(visual.object(), "HelpText", "", kit::kTextTitle, kTextBox);
    text.style.outlineWidth = 4;
    // The words must not catch touches meant for what lies under them.
    text.raycastTarget = false;
    item.mHelpText = &text;
    item.m_tfObject = &visual.object();
    item.mColorList = {kit::palette::paper, kit::palette::gold, kit::palette::green, kit::palette::blue};
}

} // namespace

void addHintTemplates() {
    // The first name stands for all four: they are registered together, so finding it means there
    // is nothing left to add.
    if (Templates::exists(path("hint/hint")))
        return;
    Templates::add(path("hint/hint"), buildHand);
    Templates::add(path("help/help_circle"), buildCircle);
    Templates::add(path("help/help_hint"), buildHelpHand);
    Templates::add(path("help/help_text"), buildText);
}

} // namespace tw
