/*
 * Builds the inventory popup from the catalogue: a frame sized to the number of rows, then one
 * card per row with icon, title and count. The node names matter, because uiInventory::Open()
 * finds the rows under ItemList and fills in their counts by name.
 */
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/counters/btnInventory.h"
#include "shell/home/HomeCatalog.h"
#include "shell/popups/PopupKit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr float kBoxWidth = 600;
constexpr float kRowHeight = 120;
constexpr float kRowGap = 14;
/// Room above and below the rows for the ribbon and the sheet's edge.
constexpr float kBoxChrome = 150;

} // namespace

uiInventory& uiInventory::build(Object& canvas) {
    const auto& rows = HomeCatalog::get().inventory;
    // There is one gap fewer than rows: 3 rows give 3 * 134 - 14 = 388.
    const float listHeight = static_cast<float>(rows.size()) * (kRowHeight + kRowGap) - kRowGap;
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiInventory", "INVENTORY_TITLE",
                                              {kBoxWidth, listHeight + kBoxChrome}, kit::Tone::Blue);
    Object& root = frame.object();
    uiInventory& inventory = root.add<uiInventory>();

    Object& list = kit::node(frame.body(), "ItemList", {kBoxWidth - 80, listHeight}, {0, -10}).object();
    inventory.ItemList = &list;
    // Positions are row centres measured from the middle of the list: with 3 rows they are 134, 0
    // and -134.
    float y = listHeight / 2 - kRowHeight / 2;
    for (const HomeCatalog::InventoryRow& row : rows) {
        Object& line = kit::node(list, row.name, {kBoxWidth - 80, kRowHeight}, {0, y}).object();
        kit::panel(line, "Card", "ui_card_white", {kBoxWidth - 80, kRowHeight}).raycastTarget = false;
        kit::icon(line, "Icon", row.sprite, {90, 90}, {-190, 0});
        popups::keyLabel(line, row.title, kit::kTextBody, {250, 60}, {0, 0}, true).style.align = TextAlign::Start;
        Image& pill = kit::panel(line, "Pill", "ui_pill", {130, 64}, {170, 0});
        pill.raycastTarget = false;
        // The "0" is a placeholder that Open() overwrites; it looks up "&amount" at any depth, so
        // the label may sit inside the pill.
        kit::label(pill.object(), "&amount", "0", kit::kTextBody, {120, 56});
        y -= kRowHeight + kRowGap;
    }
    frame.closeButton().onClick.add([&inventory] { inventory.OnClose(); });
    root.setActive(false);
    return inventory;
}

} // namespace tw
