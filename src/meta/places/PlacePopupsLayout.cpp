/*
 * Builds the object trees of the three place popups and ties their buttons to the handlers. Each
 * build function makes the root, adds the popup component to it, fills in the body and returns the
 * component with its root switched off, so nothing shows until Open is called. Sizes and positions
 * are fixed here, while texts are given as localisation keys.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "meta/MetaKit.h"
#include "meta/places/PlaceCatalog.h"
#include "meta/places/PlacePopups.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr Vec2 kNewBox{600, 900};
// Keeps the shape of the default 720 by 1280 place: 280 * 1280 / 720 is about 498. Change both
// numbers together or the picture is distorted.
constexpr Vec2 kNewPicture{280, 498};
constexpr Vec2 kAnswer{320, 110};
constexpr float kAnswerAboveBottom = 80;
constexpr Vec2 kRewardBox{600, 640};
constexpr Vec2 kRewardSlot{120, 150};
// Slot width 120 plus a gap of 12. Four slots span 3 * 132 + 120 = 516 of the box's 600; a fifth
// would need 648.
constexpr float kRewardStep = 132;

} // namespace

uiPlaceNew& uiPlaceNew::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiPlaceNew", "PLACE_NEW_TITLE", kNewBox, kit::Tone::Violet);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiPlaceNew& popup = root.add<uiPlaceNew>();
    Object& body = frame.body();

    kit::icon(body, "Rays", "ui_rays", {560, 560}, {0, 120}).raycastTarget = false;
    // 16 larger than the picture around the same centre, which leaves a border of 8 on each side.
    kit::panel(body, "Frame", "ui_card_dusk", kNewPicture + Vec2{16, 16}, {0, 120}).raycastTarget = false;
    // The sprite and the empty name below are placeholders: uiPlaceNew::Open fills them from
    // PlaceListUI, which is not set here and has to be wired by the caller.
    popup.PlaceImage = &kit::icon(body, "PlaceImage", "ui_white", kNewPicture, {0, 120});
    popup.PlaceImage->raycastTarget = false;
    popup.PlaceNameText =
        &kit::label(body, "PlaceNameText", "", kit::kTextTitle, {kNewBox.x - 60, 60}, {0, -185}, true);

    Button& open =
        popups::keyButton(frame.panel(), "BtnOpen", "PLACE_NEW_OPEN", {.tone = kit::Tone::Green, .size = kAnswer});
    popups::standAtBottom(open.object(), 0, kAnswerAboveBottom);
    // The handlers hold a reference to the component, so it must live as long as the buttons can
    // be clicked.
    open.onClick.add([&popup] { popup.OnClickUnLockPlace(); });
    frame.closeButton().onClick.add([&popup] { popup.OnClose(); });
    root.setActive(false);
    return popup;
}

uiPlaceDecoReplay& uiPlaceDecoReplay::build(Object& canvas) {
    RectTransform& screen = RectTransform::create("uiPlaceDecoReplay", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiPlaceDecoReplay& overlay = root.add<uiPlaceDecoReplay>();
    // The replayed place is the whole screen: nothing under it takes a touch meanwhile.
    popups::backdrop(root, Color::clear());

    RectTransform& bottom = kit::node(root, "Bottom", {kAnswer.x, kAnswer.y});
    popups::standAtBottom(bottom.object(), 0, 130);
    Button& ok =
        popups::keyButton(bottom.object(), "OkButton", "PLACE_REPLAY_OK", {.tone = kit::Tone::Green, .size = kAnswer});
    ok.onClick.add([&overlay] { overlay.OnClickRestorePlace(); });
    // The object is kept, not the Button, because Open and ReplayOk switch the whole button off
    // and on.
    overlay.OkButton = &ok.object();
    ok.object().setActive(false);
    root.setActive(false);
    return overlay;
}

uiResultPlace& uiResultPlace::build(Object& canvas, const PlaceCatalog& catalog) {
    kit::PopupFrame& frame =
        popups::keyFrame(canvas, "uiResultPlace", "PLACE_COMPLETE_TITLE", kRewardBox, kit::Tone::Gold);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiResultPlace& popup = root.add<uiResultPlace>();
    // Copied before the row is built, so that the items shown and the items later paid come from
    // the same text.
    popup.RewardItems = catalog.reward;
    Object& body = frame.body();

    kit::icon(body, "Trophy", "icon_trophy", {150, 150}, {0, 150}).raycastTarget = false;
    popups::keyLabel(body, "PLACE_COMPLETE_TEXT", kit::kTextBody, {kRewardBox.x - 80, 80}, {0, 40}, true);
    // The items it pays, in a row.
    const std::vector<ItemNum> items = G::ParseItemNum(popup.RewardItems, '\n');
    // Centres the row on the body. With four items the first slot stands at -0.5 * 3 * 132 = -198
    // and the others at -66, 66 and 198; a single item stands at 0. An empty list draws no slots.
    const float first = -0.5f * static_cast<float>(items.size() - 1) * kRewardStep;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Vec2 at{first + static_cast<float>(i) * kRewardStep, -90};
        Image& slot = kit::panel(body, items[i].sName, "ui_slot", kRewardSlot, at);
        slot.raycastTarget = false;
        kit::icon(slot.object(), "Icon", metakit::rewardIcon(items[i].sName), {84, 84}, {0, 18}).raycastTarget = false;
        kit::label(slot.object(), "Amount", kit::groupedNumber(items[i].nNum), kit::kTextBody, {kRewardSlot.x, 40},
                   {0, -48});
    }

    Button& claim = popups::keyButton(frame.panel(), "BtnClaim", "PLACE_COMPLETE_CLAIM",
                                      {.tone = kit::Tone::Green, .size = kAnswer});
    popups::standAtBottom(claim.object(), 0, kAnswerAboveBottom);
    claim.onClick.add([&popup] { popup.OnClickReward(); });
    // Only the button takes the reward.
    frame.closeButton().object().setActive(false);
    root.setActive(false);
    return popup;
}

} // namespace tw
