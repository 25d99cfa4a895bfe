/*
 * Builds the gold bag popup: the bag figure, a gauge with its fill, value and tick, the button
 * that claims the ad, and the Gold counter. The parts that change are stored in the component,
 * whose Open sets the fill width, text, tick and button each time the popup is shown. The tree
 * therefore starts in a neutral state, with an empty gauge and the root switched off.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/effects/LoopEffects.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "meta/gifts/uiGoldBag.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr Vec2 kBoxSize{640, 820};
constexpr float kSheetTop = (kBoxSize.y - 64 - 26) / 2;
constexpr Vec2 kHolderFeet{0, -30};
constexpr float kHolderScale = 1.05f;
constexpr float kGaugeY = -110;
// 24 wider than the full bar: the fill starts 12 in from the left, so at 450 it also ends 12
// before the right end of the 474 wide groove.
constexpr Vec2 kGroove{uiGoldBag::kBarWidth + 24, 56};
constexpr float kFillHeight = 38;
constexpr Vec2 kOpenSize{330, 110};

} // namespace

uiGoldBag& uiGoldBag::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiGoldBag", "GOLDBAG_TITLE", kBoxSize, kit::Tone::Gold);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiGoldBag& bag = root.add<uiGoldBag>();
    Object& body = frame.body();

    popups::keyLabel(body, "GOLDBAG_CONTENT", kit::kTextBody, {kBoxSize.x - 80, 90}, {0, kSheetTop - 60}, true)
        .raycastTarget = false;
    kit::icon(body, "Rays", "ui_rays", {420, 420}, kHolderFeet + Vec2{0, 120}).raycastTarget = false;
    RectTransform& holder = kit::node(body, "Holder", {10, 10}, kHolderFeet);
    holder.object().transform().setLocalScale(kHolderScale);
    bag.mHolder = &holder.object().add<SkeletonGraphic>(SkeletonData::load("figures/goldbag.figure"));
    bag.mHolder->sortingOrder = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;
    bag.mHolder->setAnimation(0, "idle_case", true);

    Image& groove = kit::panel(body, "Gauge", "ui_gauge", kGroove, {0, kGaugeY});
    groove.raycastTarget = false;
    // Starts at width 0. Open sets the width itself and not a scale: 300 Gold of 1200 gives 300 /
    // 1200 * 450 = 112.5.
    Image& fill = kit::panel(groove.object(), "Fill", "ui_gauge_gold", {0, kFillHeight});
    fill.raycastTarget = false;
    RectTransform& fillRect = RectTransform::of(fill.object());
    // Both anchors lie on one point, so the width is absolute and not stretched with the groove;
    // the left pivot makes the bar grow to the right.
    fillRect.setAnchors({0, 0.5f}, {0, 0.5f});
    fillRect.setPivot({0, 0.5f});
    fillRect.setAnchoredPosition({12, 0});
    bag.mGoldBagBar = &fill.object();
    kit::icon(groove.object(), "Coin", "icon_gold", {70, 70}, {-kGroove.x / 2, 2}).raycastTarget = false;
    bag.mGoldBagText = &kit::label(groove.object(), "Value", "", kit::kTextBody, {240, 44});
    Image& check = kit::icon(groove.object(), "Check", "icon_tick", {80, 80}, {kGroove.x / 2 + 4, 8});
    check.raycastTarget = false;
    check.object().setActive(false);
    bag.mCheckImage = &check.object();

    bag.mGetClaim = &metakit::adClaimButton(body, "Claim", "BtnOpen", "GOLDBAG_OPEN", kOpenSize, {0, -kSheetTop + 90});
    // Needed because Open enables the button by the bag's fill alone, so it can be on while no ad
    // is loaded.
    metakit::waitWhileNoAd(*bag.mGetClaim);
    Button& open = *bag.mGetClaim->object().get<Button>();
    bag.mGetButton = &open;
    open.onClick.add([&bag] { bag.OnClickOpenGoldBag(); });

    bag.mGoldInfo = &metakit::goldCounter(root, "GoldInfo");
    frame.closeButton().onClick.add([&bag] { bag.OnClose(); });
    root.setActive(false);
    return bag;
}

} // namespace tw
