/*
 * Builds the item choice once under the canvas: a popup frame, a row of item buttons and a way to
 * the lobby. The handlers hold a reference to the screen component, which sits on the frame's own
 * root object. The row is handed over as GrpItem, whose children Open later turns on or off by
 * name.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PopupKit.h"
#include "stage/ui/uiSelectItem.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{640, 520};
constexpr Vec2 kItemSize{136, 136};

} // namespace

uiSelectItem& uiSelectItem::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiSelectItem", "SELECT_ITEM_TITLE", kBoxSize, kit::Tone::Gold);
    Object& root = frame.object();
    uiSelectItem& choice = root.add<uiSelectItem>();

    popups::keyLabel(frame.body(), "SELECT_ITEM_TEXT", kit::kTextBody, {kBoxSize.x - 100, 80}, {0, 130}, true);
    // Only the offered items show; the row closes up around them.
    RectTransform& group = kit::node(frame.body(), "GrpItem", {kBoxSize.x - 60, kItemSize.y + 20}, {0, 0});
    // The group is 580 wide; three offered items take 3 * 136 + 2 * 14 = 436 of it, centred.
    auto& row = group.object().add<HorizontalLayoutGroup>();
    row.childAlignment = ChildAlignment::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.spacing = 14;
    choice.GrpItem = &group.object();
    // Each button name without "btn", in lower case, must equal its item text, since Open matches
    // by the name and the click sends the text: btnGasmask and gasmask.
    const struct {
        const char* button;
        const char* item;
        const char* sprite;
    } items[] = {{"btnGun", "gun", "item_gun"},
                 {"btnBat", "bat", "item_bat"},
                 {"btnGasmask", "gasmask", "item_gasmask"},
                 {"btnBoots", "boots", "item_boots"},
                 {"btnKey", "key", "item_key"}};
    for (const auto& one : items) {
        Button& button = kit::button(group.object(), one.button,
                                     {.tone = kit::Tone::Paper, .iconSprite = one.sprite, .size = kItemSize});
        // The item is copied into the handler, which outlives this local table.
        button.onClick.add([&choice, item = std::string(one.item)] { choice.selectItem(item); });
    }

    Button& home = popups::keyButton(
        frame.body(), "BtnHome", "HOME",
        {.tone = kit::Tone::Blue, .iconSprite = "icon_home", .size = {240, 96}, .textSize = kit::kTextBody}, {0, -150});
    home.onClick.add([&choice] { choice.goLobby(); });
    frame.closeButton().onClick.add([&choice] { choice.close(); });
    root.setActive(false);
    return choice;
}

} // namespace tw
