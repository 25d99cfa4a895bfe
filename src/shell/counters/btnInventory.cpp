/*
 * Ties the inventory button's badge to the popup through the preference "ItemNew" and the
 * profile's two item events. A change event sets the preference and lights the badge; opening the
 * popup clears it and raises the check event, on which the button reads the preference again.
 * Neither side needs a pointer to the other.
 */
#include "shell/counters/btnInventory.h"

#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"

namespace tw {

void btnInventory::enabled() {
    if (!Player::inst)
        return;
    m_cPlayer = Player::inst;
    m_bCreate = true;
    m_cPlayer->OnChangeItem += onNotiVoid(*this, &btnInventory::OnChangeItem);
    m_cPlayer->OnCheckItem += onNotiVoid(*this, &btnInventory::OnCheckItem);
    // Events raised while the button was off did not reach it, so the badge is set from the
    // preference now.
    OnCheckItem();
}

void btnInventory::disabled() {
    if (!m_bCreate || Player::inst != m_cPlayer || !m_cPlayer)
        return;
    m_cPlayer->OnChangeItem -= onNotiVoid(*this, &btnInventory::OnChangeItem);
    m_cPlayer->OnCheckItem -= onNotiVoid(*this, &btnInventory::OnCheckItem);
}

void btnInventory::OnChangeItem() {
    Preferences::setInt("ItemNew", 1);
    if (NewImage)
        NewImage->setActive(true);
}

void btnInventory::OnCheckItem() {
    if (NewImage)
        NewImage->setActive(Preferences::getInt("ItemNew", 0) == 1);
}

void btnInventory::AddItem(Vec2 start, std::string_view list, std::function<bool()> callback, int multiplier,
                           float delay) {
    if (Main::inst)
        Main::inst->AddItem(object(), start, object(), list, callback, multiplier, delay);
}

void btnInventory::OnClickInventory() {
    GameSnd::Play("click");
    if (Main::inst)
        Main::inst->onAction("Inventory");
}

void uiInventory::Open() {
    show();
    popups::breadcrumb("uiInventory::Open");
    // A row's name is the key passed to GetItem. Counts are read only here, so they do not follow
    // changes while the popup stays open.
    if (ItemList && Player::inst)
        for (Object* row : ItemList->children())
            if (Object* amount = row->findDeep("&amount"))
                if (auto* text = amount->get<Text>())
                    text->text = std::to_string(Player::inst->GetItem(row->name()));
    // Must come before OnCheckItem: the button's handler reads this value and would otherwise
    // leave the badge lit.
    Preferences::setInt("ItemNew", 0);
    if (Player::inst)
        Player::inst->OnCheckItem();
    if (Main::inst)
        Main::inst->StageLog("lb29", 1);
}

void uiInventory::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiInventory::Close");
    hide();
}

void uiInventory::OnClose() {
    GameSnd::Play("click");
    Close();
}

} // namespace tw
