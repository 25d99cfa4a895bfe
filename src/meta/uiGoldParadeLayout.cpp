/*
 * Builds the gold parade screen from the catalogue: a popup as tall as its steps need, a hint, one
 * row per step, a gold counter and a close button. The local step function makes a row and hands
 * its parts to a GoldParadeItem, which later switches them on and off. Rows enter GoldItems in
 * catalogue order, and that order is the one in which they are taken. The root is left inactive
 * until the screen is opened.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/MetaCatalog.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "meta/uiGoldParade.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace tw {
namespace {

constexpr float kBoxWidth = 640;
constexpr Vec2 kRowSize{560, 120};
// Rows are 120 high, so this spacing leaves 14 between one and the next.
constexpr float kRowStep = 134;
// The height of the box beyond its rows, 200 in all. The 64 and 26 are subtracted again in build
// and the 110 is left above the first row, so these numbers have to change together.
constexpr float kBoxChrome = 64 + 26 + 110;
constexpr Vec2 kButtonSize{200, 96};
// Measured from the row's centre: 280 - 100 - 14 = 166, which leaves 14 between the button and the
// row's right edge.
constexpr float kButtonX = kRowSize.x / 2 - kButtonSize.x / 2 - 14;
/// Bigger steps show bigger piles of coins.
constexpr std::array<const char*, 4> kPiles{"icon_gold_pile_1", "icon_gold_pile_2", "icon_gold_pile_3",
                                            "icon_gold_pile_4"};

GoldParadeItem& step(Object& ladder, int index, const MetaCatalog::ParadeStep& content, float y) {
    Image& card = kit::panel(ladder, fmt::format("Step{}", index + 1), "ui_card", kRowSize, {0, y});
    Object& row = card.object();
    GoldParadeItem& item = row.add<GoldParadeItem>();

    Image& select = kit::panel(row, "Select", "ui_card_gold", kRowSize);
    // The highlight covers the whole row, so it must not catch presses meant for the button.
    select.raycastTarget = false;
    item.SelectImage = &select.object();

    kit::label(row, "Number", std::to_string(index + 1), kit::kTextTitle, {70, 70}, {-kRowSize.x / 2 + 46, 0}, true);
    // Spreads four piles over six steps: indexes 0 to 5 give piles 0, 0, 1, 2, 2, 3. The upper
    // limit keeps a seventh step or later on the biggest pile.
    const std::size_t pile =
        std::min<std::size_t>(static_cast<std::size_t>(index) * kPiles.size() / 6, kPiles.size() - 1);
    kit::icon(row, "Pile", kPiles[pile], {84, 84}, {-kRowSize.x / 2 + 130, 0});
    Text& amount = kit::label(row, "GoldText", std::to_string(content.gold), kit::kTextTitle, {150, 70},
                              {-kRowSize.x / 2 + 255, 0}, true);
    amount.style.align = TextAlign::Start;
    // GoldParadeItem::Set reads the payout back from this text, so it has to stay a plain number.
    item.GoldText = &amount;

    Button& button = content.ad ? kit::button(row, "BtnGet",
                                              {.tone = kit::Tone::Green,
                                               .text = popups::text("PARADE_GET"),
                                               .iconSprite = "icon_ad",
                                               .size = kButtonSize,
                                               .textSize = kit::kTextBody},
                                              {kButtonX, 0})
                                : popups::keyButton(row, "BtnGet", "PARADE_FREE",
                                                    {.tone = kit::Tone::Gold, .size = kButtonSize}, {kButtonX, 0});
    if (Object* label = button.object().find("Label"); label && content.ad)
        label->setName("#PARADE_GET");
    button.onClick.add([&item] { item.OnClickGetGold(); });
    item.GetButtonTransform = &button.object();
    if (content.ad) {
        // The button's own icon serves as the ad mark, and its being active makes isAdStep true.
        // Free steps leave both pointers null, so a press on them pays without an ad.
        item.AdImage = button.object().find("Icon");
        item.AdClaim = &metakit::adClaim(button.object(), kButtonSize);
    }

    Image& buttonLock = kit::panel(button.object(), "Locked", "ui_button_grey", kButtonSize);
    // Lets the press through to the button beneath, which answers a locked step with its shake.
    buttonLock.raycastTarget = false;
    kit::icon(buttonLock.object(), "Lock", "icon_lock", {56, 56}, {0, 4});
    item.BtnLockImage = &buttonLock.object();

    Image& lock = kit::icon(row, "Lock", "icon_lock", {44, 44}, {-kRowSize.x / 2 + 22, kRowSize.y / 2 - 22});
    lock.raycastTarget = false;
    item.LockImage = &lock.object();

    // Taken: the button greys under a tick.
    Image& check = kit::panel(row, "Check", "ui_button_grey", kButtonSize, {kButtonX, 0});
    check.raycastTarget = false;
    kit::icon(check.object(), "Tick", "icon_tick", {88, 88}, {0, 4}).raycastTarget = false;
    item.GetCheckImage = &check.object();
    // Every state mark starts hidden; Open then shows the ones that fit the saved position.
    for (Object* mark : {item.SelectImage, item.BtnLockImage, item.LockImage, item.GetCheckImage})
        mark->setActive(false);
    return item;
}

} // namespace

uiGoldParade& uiGoldParade::build(Object& canvas) {
    const MetaCatalog& catalog = MetaCatalog::get();
    const int steps = static_cast<int>(catalog.paradeSteps.size());
    // Six steps give a height of 200 + 6 * 134 = 1004.
    const Vec2 box{kBoxWidth, kBoxChrome + steps * kRowStep};
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiGoldParade", "PARADE_TITLE", box, kit::Tone::Gold);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiGoldParade& parade = root.add<uiGoldParade>();
    Object& body = frame.body();

    // The upper edge of the body, measured from its centre: (1004 - 90) / 2 = 457 for six steps.
    // The first row is then centred at 457 - 110 - 60 = 287, and each later one 134 lower.
    const float top = (box.y - 64 - 26) / 2;
    Text& hint = popups::keyLabel(body, "PARADE_CONTENT", kit::kTextSmall, {box.x - 80, 60}, {0, top - 45}, true);
    hint.raycastTarget = false;
    // Taken from the top down.
    for (int index = 0; index < steps; ++index)
        parade.GoldItems.push_back(&step(body, index, catalog.paradeSteps[static_cast<std::size_t>(index)],
                                         top - 110 - kRowSize.y / 2 - index * kRowStep));

    parade.GoldInfo = &metakit::goldCounter(root, "GoldInfo");
    parade.CloseButton = &frame.closeButton().object();
    frame.closeButton().onClick.add([&parade] { parade.OnClose(); });
    root.setActive(false);
    return parade;
}

} // namespace tw
