/*
 * Edits the look of one hotel room. Open loads the room's saved look and its bought items, settles
 * the lock covers and shows the window tab. A press then goes through selectItem, which records
 * the choice in m_dicItem and redraws the preview, or for a covered item opens the chooser that
 * answers through StartOpenNext. Purchases are saved at once, while the look waits in memory until
 * Close writes it. Tab names and item codes are the shared keys: they name the scene objects, the
 * look fields and the bought entries.
 */
#include "meta/hotel/uiHotelDeco.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GameSnd.h"
#include "meta/hotel/HotelCatalog.h"
#include "meta/hotel/HotelRoom.h"
#include "meta/hotel/uiHotel.h"
#include "meta/uiSelect.h"
#include "shell/Main.h"
#include "shell/popups/PopupKit.h"

#include <fmt/format.h>

namespace tw {
namespace {

// The closing comma ends an entry, so entries are appended with no separator, and "obj_01," is not
// found inside "obj_012,".
std::string entry(std::string_view tab, std::string_view code) {
    return fmt::format("{}_{},", tab, code);
}

/// Whole entries only: "window_001," is not found in "xwindow_001,".
bool listed(std::string_view list, std::string_view item) {
    for (std::size_t at = list.find(item); at != std::string_view::npos; at = list.find(item, at + 1))
        if (at == 0 || list[at - 1] == ',')
            return true;
    return false;
}

} // namespace

// UnLock touches just the items recorded here, so this must run while the covers still stand as
// built.
void HotelDecoItem::Set() {
    m_bLockItem = LockImage && LockImage->activeSelf();
}

bool HotelDecoItem::IsLock() const {
    return LockImage && LockImage->activeSelf();
}

// Works both ways: false puts the cover back. The same item objects serve whichever room is open
// and purchases count per room, so opening 202 after 201 must cover again what was bought for 201
// alone.
void HotelDecoItem::UnLock(bool unlocked) {
    if (m_bLockItem && LockImage)
        LockImage->setActive(!unlocked);
}

void uiHotelDeco::onCreate() {
    if (!ContentList)
        return;
    for (Object* tab : ContentList->children())
        for (Object* each : tab->children())
            if (auto* deco = each->get<HotelDecoItem>())
                deco->Set();
}

Toggle* uiHotelDeco::tabToggle(std::string_view tab) const {
    if (tab == "window")
        return WindowToggle;
    if (tab == "room")
        return RoomToggle;
    if (tab == "obj")
        return ObjToggle;
    if (tab == "fence")
        return FenceToggle;
    return nullptr;
}

HotelDecoItem* uiHotelDeco::item(std::string_view tab, std::string_view code) const {
    Object* items = ContentList ? ContentList->find(tab) : nullptr;
    Object* found = items ? items->find(code) : nullptr;
    return found ? found->get<HotelDecoItem>() : nullptr;
}

// An absent field gives the shared empty string; a found one refers into m_dicItem and lasts until
// parseItem clears the map.
const std::string& uiHotelDeco::look(std::string_view field) const {
    static const std::string none;
    const auto found = m_dicItem.find(field);
    return found == m_dicItem.end() ? none : found->second;
}

void uiHotelDeco::Open(std::string_view room) {
    popups::breadcrumb("uiHotelDeco::Open");
    show();
    if (RoomNoText)
        RoomNoText->text = fmt::format("{} {}", popups::text("ROOM"), room);
    // Order matters from here: parseItem reads m_sRoomNo, checkBuyDeco reads m_sBuyDeco, and the
    // covers must be settled before selectItem, which sends a covered item to the chooser.
    m_sRoomNo = std::string(room);
    m_sBuyDeco = Preferences::getString(buyKey(room));
    parseItem();
    for (std::string_view tab : HotelCatalog::kTabs)
        checkBuyDeco(tab);
    if (ContentList)
        for (Object* tab : ContentList->children())
            tab->setActive(false);
    // The toggle's listener is not run, so there is no click sound and the window sheet has to be
    // shown by hand.
    if (WindowToggle)
        WindowToggle->setIsOnWithoutNotify(true);
    if (Object* window = ContentList ? ContentList->find("window") : nullptr)
        window->setActive(true);
    m_sTab = "window";
    selectItem(look("window"));
    if (WindowOpenToggle)
        WindowOpenToggle->setIsOnWithoutNotify(look("open") == "1");
    m_bChanged = false;
    showPreview();
}

void uiHotelDeco::parseItem() {
    m_dicItem.clear();
    // Field 1 is skipped. A stored "1|1|002|001|003||" gives an open window, window 002, room 001,
    // obj 003 and no fence.
    const auto fields = HotelRoom::lookFields(Preferences::getString(HotelRoom::lookKey(m_sRoomNo), kLookDefault));
    m_dicItem["open"] = fields[0] == "1" ? "1" : "0";
    m_dicItem["window"] = fields[2];
    m_dicItem["room"] = fields[3];
    m_dicItem["obj"] = fields[4];
    m_dicItem["fence"] = fields[5];
}

void uiHotelDeco::checkBuyDeco(std::string_view tab) {
    Object* items = ContentList ? ContentList->find(tab) : nullptr;
    if (!items)
        return;
    for (Object* each : items->children())
        if (auto* deco = each->get<HotelDecoItem>())
            deco->UnLock(listed(m_sBuyDeco, entry(tab, each->name())));
}

void uiHotelDeco::OnClickSelectTab(std::string_view tab) {
    Toggle* toggle = tabToggle(tab);
    // A tab change also notifies the toggle being left; that one is off and stops here.
    if (!toggle || !toggle->isOn())
        return;
    GameSnd::Play("click");
    Object* items = ContentList ? ContentList->find(tab) : nullptr;
    if (!items)
        return;
    m_sTab = std::string(tab);
    const std::string& current = look(tab);
    for (Object* each : items->children())
        if (Object* check = each->find("check"))
            check->setActive(each->name() == current);
}

void uiHotelDeco::onClickSelectItem(Object& item) {
    GameSnd::Play("click");
    selectItem(item.name());
}

void uiHotelDeco::selectItem(std::string_view code) {
    Object* items = ContentList ? ContentList->find(m_sTab) : nullptr;
    Object* chosen = items ? items->find(code) : nullptr;
    if (!chosen)
        return;
    // Kept before the lock check, because StartOpenNext needs to know which item was being bought.
    m_cDecoItem = chosen->get<HotelDecoItem>();
    if (m_cDecoItem && m_cDecoItem->IsLock()) {
        if (MainUI && MainUI->SelectUI)
            MainUI->SelectUI->Open([this](const std::string& type, int amount) { StartOpenNext(type, amount); },
                                   "Hammer");
        return;
    }
    for (Object* each : items->children())
        if (Object* check = each->find("check"))
            check->setActive(each->name() == code);
    std::string& current = m_dicItem[m_sTab];
    // Choosing the current item again is no change. Open passes a view of this very string, so the
    // text is copied before it is assigned.
    if (current != code)
        m_bChanged = true;
    current = std::string(code);
    showPreview();
}

void uiHotelDeco::StartOpenNext(const std::string& type, int) {
    // Any answer but "Close" counts as paid.
    if (type == "Close" || !m_cDecoItem)
        return;
    if (MainUI) {
        if (type == "Gold")
            MainUI->StageLog("lb79", 1);
        else if (type == "AdReward")
            MainUI->StageLog("lb80", 1);
        static constexpr std::pair<std::string_view, std::string_view> kTabCodes[] = {
            {"window", "lb73"}, {"room", "lb74"}, {"obj", "lb75"}, {"fence", "lb76"}};
        for (const auto& [tab, code] : kTabCodes)
            if (tab == m_sTab)
                MainUI->StageLog(code, 1);
    }
    const std::string code = m_cDecoItem->object().name();
    // Record, save, uncover, then select: with the cover still showing, selectItem would open the
    // chooser again.
    m_sBuyDeco += entry(m_sTab, code);
    Preferences::setString(buyKey(m_sRoomNo), m_sBuyDeco);
    Preferences::save();
    m_cDecoItem->UnLock(true);
    selectItem(code);
}

void uiHotelDeco::OnClickWindowOpen() {
    if (!WindowOpenToggle)
        return;
    GameSnd::Play("click");
    m_dicItem["open"] = WindowOpenToggle->isOn() ? "1" : "0";
    m_bChanged = true;
    showPreview();
}

void uiHotelDeco::showPreview() {
    if (Preview)
        Preview->showLook(look("open") == "1", look("window"), look("room"), look("obj"), look("fence"));
}

void uiHotelDeco::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiHotelDeco::Close");
    hide();
    if (!m_bChanged)
        return;
    // The field order must match parseItem. The save comes first, so the key already holds the new
    // look when UpdateRoom runs.
    Preferences::setString(HotelRoom::lookKey(m_sRoomNo), fmt::format("{}|1|{}|{}|{}|{}|", look("open"), look("window"),
                                                                      look("room"), look("obj"), look("fence")));
    Preferences::save();
    m_bChanged = false;
    if (HotelUI)
        HotelUI->UpdateRoom(m_sRoomNo);
}

void uiHotelDeco::OnClose() {
    GameSnd::Play("click");
    Close();
}

} // namespace tw
