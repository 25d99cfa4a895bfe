/*
 * Builds the object trees of two popups, the daily free gift and the one-off gift, and stores the
 * parts their components work with in those components' public fields. Each build makes the frame,
 * adds the component to its root, fills the body, wires the claim and close buttons to the
 * component, and ends by switching the root off, so the popup starts hidden. The daily gift takes
 * its slot count and Gold amounts from the reward catalog. The one-off gift instead gets a
 * template that its Open calls for each item it shows.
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
#include "meta/gifts/RewardCatalog.h"
#include "meta/gifts/uiFreeGift.h"
#include "meta/gifts/uiFreeGift_push.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace tw {
namespace {

constexpr Vec2 kBoxSize{660, 840};
// Half of the box height once 64 and 26 are taken off: (840 - 64 - 26) / 2 = 375. Parts near the
// top are placed down from it, and kClaimY counts up from its negative: -375 + 90 = -285.
constexpr float kSheetTop = (kBoxSize.y - 64 - 26) / 2;
constexpr Vec2 kSlotCard{104, 140};
constexpr float kSlotStep = 114;
constexpr float kSlotY = -60;
// The rail follows the cards: -60 - 140 / 2 - 36 = -166, so it moves along when kSlotY or the card
// height changes.
constexpr float kRailY = kSlotY - kSlotCard.y / 2 - 36;
constexpr float kRailHeight = 26;
constexpr Vec2 kGirlFeet{-190, 90};
constexpr float kGirlScale = 1.2f;
constexpr Vec2 kClaimSize{330, 110};
constexpr float kClaimY = -(kBoxSize.y - 64 - 26) / 2 + 90;
/// Bigger slots show bigger piles.
constexpr std::array<const char*, 4> kPiles{"icon_gold_pile_1", "icon_gold_pile_2", "icon_gold_pile_3",
                                            "icon_gold_pile_4"};

// The figure has a sorting order of its own, so it is given that of the canvas; an object without
// a Canvas counts as 0.
int figureOrder(Object& canvas) {
    return canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;
}

/// The claim button of a gift.
Button& claimButton(Object& parent, Vec2 position, RewardedAdClaim*& claim) {
    // `claim` is set through the reference while the Button is returned, so one call supplies both
    // mGetClaim and mGetButton. The claim's object must carry a Button, as the pointer is
    // dereferenced directly.
    claim = &metakit::adClaimButton(parent, "Claim", "BtnGet", "FREEGIFT_GET", kClaimSize, position);
    return *claim->object().get<Button>();
}

} // namespace

uiFreeGift& uiFreeGift::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiFreeGift", "FREEGIFT_TITLE", kBoxSize, kit::Tone::Red);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiFreeGift& gift = root.add<uiFreeGift>();
    Object& body = frame.body();

    // The girl who hands out the gifts, and what she says.
    kit::icon(body, "Glow", "ui_glow", {300, 300}, kGirlFeet + Vec2{0, 100}).raycastTarget = false;
    RectTransform& girl = kit::node(body, "Girl", {10, 10}, kGirlFeet);
    girl.object().transform().setLocalScale(kGirlScale);
    gift.mGirl = &girl.object().add<SkeletonGraphic>(SkeletonData::load("figures/girl.figure"), "female_001");
    gift.mGirl->sortingOrder = figureOrder(canvas);
    // Idle and smile loop on separate tracks, so starting the smile does not replace the idle
    // motion.
    gift.mGirl->setAnimation(0, "idle", true);
    gift.mGirl->setAnimation(1, "smile", true);
    Image& bubble = kit::panel(body, "Bubble", "ui_bubble", {330, 170}, {110, kSheetTop - 130});
    bubble.raycastTarget = false;
    Text& says = popups::keyLabel(bubble.object(), "FREEGIFT_CONTENT", kit::kTextBody, {290, 130}, {0, 6}, true);
    says.raycastTarget = false;
    gift.mOfferText = &says.object();
    // Takes the same place in the bubble as the offer text, so just one of the two may be active
    // at a time; the offer comes first.
    Text& done = popups::keyLabel(bubble.object(), "FREEGIFT_DONE", kit::kTextBody, {290, 130}, {0, 6}, true);
    done.raycastTarget = false;
    done.object().setActive(false);
    gift.mDoneText = &done.object();
    kit::icon(body, "Heart", "rw_heart", {56, 50}, {-96, kSheetTop - 60}).raycastTarget = false;

    // The row of the day's slots over a rail that fills as they are claimed.
    const RewardCatalog& catalog = RewardCatalog::get();
    const int slots = static_cast<int>(catalog.freeGiftSlots.size());
    // Centres the row on x = 0. With 5 slots the first card stands at -0.5 * 4 * 114 = -228 and
    // the last at 228; cards 104 wide leave gaps of 10.
    const float left = -0.5f * static_cast<float>(slots - 1) * kSlotStep;
    Image& rail = kit::panel(body, "Rail", "ui_gauge", {slots * kSlotStep + 16, kRailHeight + 14}, {0, kRailY});
    rail.raycastTarget = false;
    // One slot step wide, so that an x scale of n covers n steps. With 5 slots the rail is 5 * 114
    // + 16 = 586 wide and the full fill 570, which leaves 8 free at both ends.
    Image& fill = kit::panel(rail.object(), "Fill", "rw_gift_band", {kSlotStep, kRailHeight});
    RectTransform& fillRect = RectTransform::of(fill.object());
    // Anchor and pivot sit at the left middle, so scaling the bar moves its right end and keeps
    // the left one in place.
    fillRect.setAnchors({0, 0.5f}, {0, 0.5f});
    fillRect.setPivot({0, 0.5f});
    fillRect.setAnchoredPosition({8, 0});
    fill.raycastTarget = false;
    gift.mFillBar = &fill.object();
    for (int i = 0; i < slots; ++i) {
        const int gold = catalog.freeGiftSlots[static_cast<std::size_t>(i)];
        Image& card = kit::panel(body, fmt::format("Slot{}", i + 1), i == slots - 1 ? "ui_card_gold" : "ui_card",
                                 kSlotCard, {left + i * kSlotStep, kSlotY});
        card.raycastTarget = false;
        Object& slot = card.object();
        // Spreads the four piles evenly over the row by integer division: 5 slots give piles 0, 0,
        // 1, 2, 3, and 2 slots give 0 and 2. The index stays within kPiles for every slot count.
        const std::size_t pile = std::min<std::size_t>(static_cast<std::size_t>(i) * kPiles.size() /
                                                           static_cast<std::size_t>(std::max(slots, 1)),
                                                       kPiles.size() - 1);
        kit::icon(slot, "Pile", kPiles[pile], {80, 80}, {0, 16}).raycastTarget = false;
        kit::label(slot, "Text", std::to_string(gold), kit::kTextBody, {kSlotCard.x - 8, 40}, {0, -44}, true)
            .raycastTarget = false;
        // The mark is as large as the card and slightly see-through, so a claimed slot still shows
        // its pile and amount dimly. It starts off, like the count below that starts at 0.
        Image& taken = kit::panel(slot, "check", "ui_card_dark", kSlotCard);
        taken.raycastTarget = false;
        taken.color = Color{1, 1, 1, 0.8f};
        kit::icon(taken.object(), "Tick", "icon_tick", {84, 84}, {0, 4}).raycastTarget = false;
        taken.object().setActive(false);
        gift.mSlotList.push_back(&slot);
    }
    Text& count =
        kit::label(body, "Count", fmt::format("0/{}", slots), kit::kTextBody, {200, 44}, {0, kRailY - 46}, true);
    gift.mGetGiftCntText = &count;

    Button& get = claimButton(body, {0, kClaimY}, gift.mGetClaim);
    // The handlers hold a reference to the component, so it must live as long as the buttons that
    // call it.
    get.onClick.add([&gift] { gift.OnClickFreeGift(); });
    gift.mGetButton = &get;

    gift.mGoldInfo = &metakit::goldCounter(root, "GoldInfo");
    frame.closeButton().onClick.add([&gift] { gift.OnClose(); });
    root.setActive(false);
    return gift;
}

uiFreeGift_push& uiFreeGift_push::build(Object& canvas) {
    constexpr Vec2 box{600, 720};
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiFreeGift_push", "GIFTPUSH_TITLE", box, kit::Tone::Violet);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiFreeGift_push& gift = root.add<uiFreeGift_push>();
    Object& body = frame.body();
    // Same reckoning as kSheetTop, for this box: (720 - 64 - 26) / 2 = 315.
    const float top = (box.y - 64 - 26) / 2;

    kit::icon(body, "Rays", "ui_rays", {340, 340}, {0, top - 120}).raycastTarget = false;
    kit::icon(body, "Gift", "icon_gift_large", {160, 160}, {0, top - 115}).raycastTarget = false;
    popups::keyLabel(body, "GIFTPUSH_CONTENT", kit::kTextBody, {box.x - 80, 50}, {0, top - 235}, true).raycastTarget =
        false;

    // The slots stand in a row, spaced by the layout group of their parent.
    RectTransform& group = kit::node(body, "Items", {box.x - 60, 130}, {0, -45});
    gift.mItemGroup = &group.object();
    gift.SlotTemplate = [](Object& parent) -> Object& {
        constexpr Vec2 card{120, 130};
        // A provisional place at the end of the row; the loop below sets the final one for the new
        // slot and its older neighbours.
        const float x = static_cast<float>(parent.children().size()) * (card.x + 14);
        Image& slot = kit::panel(parent, "Slot", "ui_card", card, {x, 0});
        slot.raycastTarget = false;
        // A slot gets the icons of all item names, stacked in one place. Open switches every child
        // off and then turns on the amount and the one icon it needs, found by the names given
        // here.
        for (const char* name : uiFreeGift_push::kItemNames) {
            kit::icon(slot.object(), fmt::format("Item{}", name), metakit::rewardIcon(name), {76, 76}, {0, 14})
                .raycastTarget = false;
        }
        kit::label(slot.object(), "txtNum", "", kit::kTextBody, {card.x - 8, 40}, {0, -44}, true).raycastTarget = false;
        // Centre the row on its parent.
        const auto& row = parent.children();
        // Steps are 120 + 14 = 134 wide, so three slots span 268 between centres and stand at
        // -134, 0 and 134. All children of the parent count, which is why Open clears the group
        // before it fills it.
        const float width = static_cast<float>(row.size() - 1) * (card.x + 14);
        for (std::size_t i = 0; i < row.size(); ++i)
            RectTransform::of(*row[i]).setAnchoredPosition({static_cast<float>(i) * (card.x + 14) - width / 2, 0});
        return slot.object();
    };

    Button& get = claimButton(body, {0, -top + 85}, gift.mGetClaim);
    metakit::waitWhileNoAd(*gift.mGetClaim);
    get.onClick.add([&gift] { gift.OnClickFreeGift(); });
    gift.mGetButton = &get;
    frame.closeButton().onClick.add([&gift] { gift.OnClose(); });
    root.setActive(false);
    return gift;
}

} // namespace tw
