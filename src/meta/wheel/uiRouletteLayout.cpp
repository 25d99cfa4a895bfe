/*
 * Assembles the daily wheel's popup, or its gold-only variant, node by node and hands back the
 * controller component that runs it. The controller sits on the popup's root, takes its tuning and
 * prize lists from the reward catalog, and receives pointers to the nodes it will later turn, show
 * or fill. The faces are drawn from the same lists the controller holds, so a picture and its list
 * entry share one index. Button clicks are wired to the controller's own methods. The finished
 * screen is returned inactive.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/effects/LoopEffects.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "meta/gifts/RewardCatalog.h"
#include "meta/wheel/uiRoulette.h"
#include "shell/counters/btnGold.h"
#include "shell/counters/btnInventory.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Badge.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr Vec2 kBoxSize{680, 1040};
// Half of what remains of the box height after 64 and 26 are taken off: (1040 - 64 - 26) / 2 =
// 475. Heights below are offsets from the body's centre, so the heading stands at 475 - 40 = 435.
constexpr float kSheetTop = (kBoxSize.y - 64 - 26) / 2;
constexpr float kWheelSide = 520;
constexpr float kWheelY = 90;
/// A sector's prize stands this far out from the centre, design pixels.
constexpr float kIconOut = 172;
constexpr float kAmountOut = 108;
constexpr Vec2 kSpinSize{360, 120};
// Works out to -475 + 95 = -380. Both spin buttons use this one position, so they must not be
// shown together.
constexpr float kSpinY = -kSheetTop + 95;
constexpr float kPumpSeconds = 0.3f;

/// Bigger prizes show bigger piles.
std::string iconOf(const ItemNum& prize) {
    // Hints and skips are tested first because they have a single icon whatever their number.
    if (prize.sName == "Hint")
        return "icon_hint";
    if (prize.sName == "Skip")
        return "icon_skip";
    // The limits belong to the smaller pile: 100 gives pile 1, 101 and 250 give 2, 500 gives 3 and
    // 501 gives 4. A name other than Money takes the gold picture, so 300 Gold becomes
    // "icon_gold_pile_3".
    const int pile = prize.nNum <= 100 ? 1 : prize.nNum <= 250 ? 2 : prize.nNum <= 500 ? 3 : 4;
    return fmt::format("icon_{}_pile_{}", prize.sName == "Money" ? "money" : "gold", pile);
}

/// A face: its picture and, for each of the eight sectors, the prize's icon and amount, turned to the sector. Sector
/// k lies 45 k degrees clockwise from the top when the wheel is at rest.
Object& face(Object& wheel, std::string_view name, std::string_view sprite, const std::vector<ItemNum>& prizes) {
    // The sectors become children of this picture, so hiding or turning the face takes its icons
    // and amounts along.
    Image& picture = kit::icon(wheel, name, sprite, {kWheelSide, kWheelSide});
    picture.raycastTarget = false;
    // Stops at eight even when the list carries a ninth entry, since that one stands for sector 0
    // again. A shorter list leaves the remaining sectors bare.
    for (int k = 0; k < 8 && k < static_cast<int>(prizes.size()); ++k) {
        const ItemNum& prize = prizes[static_cast<std::size_t>(k)];
        RectTransform& sector = kit::node(picture.object(), fmt::format("Sector{}", k), {10, 10});
        // The minus sign makes the turn clockwise: sector 2 gets -90 degrees and so lies to the
        // right. The icon and amount are placed straight up in the sector's own frame, and this
        // rotation carries them to their place on the rim.
        sector.object().transform().setLocalRotation(-uiRoulette::kSectorDegrees * static_cast<float>(k));
        kit::icon(sector.object(), "Icon", iconOf(prize), {76, 76}, {0, kIconOut}).raycastTarget = false;
        // Counted items read as "x2", while currencies show the plain number with its digits
        // grouped.
        const std::string amount = prize.sName == "Hint" || prize.sName == "Skip" ? fmt::format("x{}", prize.nNum)
                                                                                  : kit::groupedNumber(prize.nNum);
        kit::label(sector.object(), "Amount", amount, kit::kTextBody, {130, 40}, {0, kAmountOut}).raycastTarget = false;
    }
    return picture.object();
}

/// A spin button that grows in when shown and pulses after.
Button& spinButton(Object& parent, std::string_view name, std::string_view key, bool ad) {
    Button& button = kit::button(parent, name,
                                 {.tone = kit::Tone::Green,
                                  .text = popups::text(key),
                                  .iconSprite = ad ? "icon_ad" : "icon_wheel",
                                  .size = kSpinSize},
                                 {0, kSpinY});
    // The label node is renamed after its text key, for example "#WHEEL_SPIN", so a later search
    // for "Label" under this button will not find it.
    if (Object* label = button.object().find("Label"))
        label->setName(fmt::format("#{}", key));
    // The pump sits on the button's own object, where `build` fetches it again for the ad claim;
    // moving it to a child would break that lookup.
    zScalePumpLoop& pump = button.object().add<zScalePumpLoop>();
    pump.ReadyDelayTime = 0.05f;
    pump.ReadyScaleTime = kPumpSeconds;
    pump.ReadyScaleEase = Ease::OutBack;
    pump.EndScale = 1.06f;
    return button;
}

} // namespace

// Creates the frame first, then the controller on its root, then the pictures, buttons and
// counters under it. With `goldOnly`, `RouletteGold`, `RouletteItem`, `MoneyInfo` and
// `InventoryInfo` stay null and `m_arrItems` stays empty, so code shared by both wheels has to
// allow for that.
uiRoulette& uiRoulette::build(Object& canvas, bool goldOnly) {
    const char* name = goldOnly ? "uiRouletteItem" : "uiRoulette";
    kit::PopupFrame& frame = popups::keyFrame(canvas, name, "WHEEL_TITLE", kBoxSize, kit::Tone::Blue);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiRoulette& wheel = goldOnly ? root.add<uiRouletteItem>() : root.add<uiRoulette>();
    Object& body = frame.body();
    const RewardCatalog& catalog = RewardCatalog::get();
    // The catalog's values replace the defaults written in the class, so changing those defaults
    // has no effect on a wheel built here.
    wheel.InitSpeed = catalog.wheelInitSpeed;
    wheel.BreakSpeed = catalog.wheelBreakSpeed;
    wheel.KeepSpeedTimeMin = catalog.wheelKeepMin;
    wheel.KeepSpeedTimeMax = catalog.wheelKeepMax;
    wheel.PinDiv = catalog.wheelPins;
    // Must be filled before the faces are made below, because they are drawn from these lists.
    wheel.m_arrGolds = goldOnly ? catalog.goldWheelGold : catalog.wheelGold;
    if (!goldOnly)
        wheel.m_arrItems = catalog.wheelItems;

    popups::keyLabel(body, goldOnly ? "WHEEL_CONTENT_GOLD" : "WHEEL_CONTENT", kit::kTextBody, {kBoxSize.x - 80, 60},
                     {0, kSheetTop - 40}, true)
        .raycastTarget = false;

    // The stand, the rim with its bulbs, the turning wheel with its faces, its hub and the pointer over it.
    kit::icon(body, "Stand", "rw_wheel_stand", {300, 170}, {0, kWheelY - kWheelSide / 2 - 60}).raycastTarget = false;
    kit::icon(body, "Rim", "rw_wheel_rim", {600, 600}, {0, kWheelY}).raycastTarget = false;
    // Both faces hang under this one node, so a single rotation turns them together. The rim, hub,
    // lights and pointer are its siblings and stay still.
    RectTransform& turning = kit::node(body, "Wheel", {kWheelSide, kWheelSide}, {0, kWheelY});
    wheel.RouletteImage = &turning.object();
    std::vector<ItemNum> golds;
    // Plain gold amounts are wrapped as named prizes so that `face` can draw either kind of list.
    for (int gold : wheel.m_arrGolds)
        golds.push_back({"Gold", gold});
    Object& goldFace = face(turning.object(), "GoldFace", "rw_wheel_gold", golds);
    if (!goldOnly) {
        // The gold-only wheel has this face too, but its pointer is left null because there is no
        // second face to change to.
        wheel.RouletteGold = &goldFace;
        std::vector<ItemNum> items;
        for (const std::string& line : wheel.m_arrItems)
            items.push_back(G::ParseItem(line));
        wheel.RouletteItem = &face(turning.object(), "ItemFace", "rw_wheel_items", items);
        // Starts hidden, as the day's first spin belongs to the gold face lying in the same place.
        wheel.RouletteItem->setActive(false);
    }
    Image& lights = kit::icon(body, "Lights", "rw_wheel_lights", {600, 600}, {0, kWheelY});
    lights.raycastTarget = false;
    // The blink runs between full and quarter opacity with 0.18 s a fade, and is seen only while
    // the lights' object is active.
    zFadePumpLoop& blink = lights.object().add<zFadePumpLoop>();
    blink.mFadeTime = 0.18f;
    blink.mStartFade = 1;
    blink.mEndFade = 0.25f;
    blink.mFadeEase = Ease::InOutSine;
    lights.object().setActive(false);
    wheel.LightEffect = &lights.object();
    kit::icon(body, "Hub", "rw_wheel_hub", {110, 110}, {0, kWheelY}).raycastTarget = false;
    kit::icon(body, "Pointer", "rw_wheel_pointer", {80, 98}, {0, kWheelY + kWheelSide / 2 + 4}).raycastTarget = false;

    // What the last spin won, on a ribbon across the wheel's foot.
    Image& won = kit::panel(body, "Won", "ui_ribbon_gold", {300, 86}, {0, kWheelY - kWheelSide / 2 - 20});
    won.raycastTarget = false;
    // The text is a child of the ribbon and both are switched off, so showing an amount means
    // activating both; the text alone would remain hidden under an inactive parent.
    wheel.RewardGoldText = &kit::label(won.object(), "RewardGoldText", "", kit::kTextTitle, {260, 70}, {0, 4});
    wheel.RewardGoldText->object().setActive(false);
    wheel.RewardGoldPlate = &won.object();
    won.object().setActive(false);

    Button& spin = spinButton(body, "BtnSpin", "WHEEL_SPIN", false);
    // The capture refers to the component itself, not to the local name, so the handler stays
    // usable after this method returns, for as long as the component lives.
    spin.onClick.add([&wheel] { wheel.PlayRoulette(); });
    wheel.SpinButton = &spin.object();
    Button& again = spinButton(body, "BtnSpinAd", "WHEEL_SPIN_AD", true);
    again.onClick.add([&wheel] { wheel.PlayAdRoulette(); });
    wheel.SpinAdButton = &again;
    wheel.SpinAdClaim = &metakit::adClaim(again.object(), kSpinSize);
    // Finds the pump that `spinButton` has just added to the same object.
    wheel.SpinAdClaim->Pump = again.object().get<zScalePumpLoop>();
    metakit::waitWhileNoAd(*wheel.SpinAdClaim);
    // Only the free button is left active, so the two do not overlap at their shared position.
    again.object().setActive(false);

    // The counters the prizes fly to.
    wheel.GoldInfo = &metakit::goldCounter(root, "GoldInfo");
    metakit::clearOfCounters(frame);
    if (!goldOnly) {
        // Money and bag items can be won only on the item face, so the gold-only wheel gets
        // neither counter.
        wheel.MoneyInfo = &metakit::moneyCounter(root, "MoneyInfo");
        RectTransform::of(wheel.MoneyInfo->object()).setAnchoredPosition({410, -60});
        RectTransform& bagAt = kit::node(root, "InventoryInfo", {96, 96});
        // Anchored to the root's top right corner; the offset then moves it 70 left and 60 down,
        // whatever the screen's width.
        bagAt.setAnchors({1, 1}, {1, 1});
        bagAt.setAnchoredPosition({-70, -60});
        kit::icon(bagAt.object(), "Icon", "icon_inventory", {80, 80}).raycastTarget = false;
        btnInventory& inventory = bagAt.object().add<btnInventory>();
        kit::Badge& fresh = kit::Badge::create(bagAt.object(), "New");
        fresh.setMark(true);
        // The mark is built ready but hidden, and the inventory button gets the pointer with which
        // to show it.
        fresh.object().setActive(false);
        inventory.NewImage = &fresh.object();
        wheel.InventoryInfo = &inventory;
    }
    // Closing goes through `OnClose`, the same entry the back key uses, so both follow the same
    // rules.
    frame.closeButton().onClick.add([&wheel] { wheel.OnClose(); });
    root.setActive(false);
    return wheel;
}

} // namespace tw
