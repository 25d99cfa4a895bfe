/*
 * Offers a choice of items: it shows the buttons whose names match the caller's text and sends the
 * picked item out as a notification. Open leaves a visible screen as it is, and selectItem and
 * goLobby both hide it through close before they go on.
 */
#include "stage/ui/uiSelectItem.h"

#include "engine/scene/Object.h"
#include "framework/Noti.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"

#include <algorithm>
#include <cctype>

namespace tw {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

/// "btnKey" to "key": the item a button stands for.
std::string itemOf(std::string_view buttonName) {
    std::string name = lower(buttonName);
    for (std::size_t at = name.find("btn"); at != std::string::npos; at = name.find("btn"))
        name.erase(at, 3);
    return name;
}

} // namespace

void uiSelectItem::Open(std::string_view items) {
    if (isVisible())
        return;
    popups::breadcrumb("uiSelectItem::Open");
    show();
    popups::popIn(object());
    if (!GrpItem)
        return;
    // A substring search with the button's name in lower case, so the text must be in lower case
    // too: "gun,key" shows btnGun and btnKey and hides btnBat.
    for (Object* button : GrpItem->children())
        button->setActive(std::string_view(items).find(itemOf(button->name())) != std::string_view::npos);
}

void uiSelectItem::selectItem(const std::string& item) {
    close();
    GameNoti::push("onSelectItemOk", item);
}

void uiSelectItem::close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiSelectItem::Close");
    hide();
}

void uiSelectItem::goLobby() {
    close();
    if (Stage::inst)
        Stage::inst->goLobby();
}

} // namespace tw
