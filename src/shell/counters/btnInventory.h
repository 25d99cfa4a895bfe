#pragma once

#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <functional>
#include <string_view>

namespace tw {

class Player;

/// The inventory button: its badge says that an item came in since the inventory was last looked at (the
/// preference "ItemNew").
class btnInventory final : public Component {
public:
    // Set with the scene.
    Object* NewImage = nullptr;

    /// Flies the listed items' icons here; the caller has credited them.
    void AddItem(Vec2 start, std::string_view list, std::function<bool()> callback = {}, int multiplier = 1,
                 float delay = 0);
    void OnClickInventory();

protected:
    void enabled() override;
    void disabled() override;

private:
    void OnChangeItem();
    void OnCheckItem();

    bool m_bCreate = false;
    Player* m_cPlayer = nullptr;
};

/// The inventory popup: how many of each item the player holds. Its rows are the children of `ItemList`, named
/// after the items, each with a text child "&amount".
class uiInventory final : public zScreenBase {
public:
    // Set with the scene.
    Object* ItemList = nullptr;

    void Open();
    void Close();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }

    /// Builds the popup under a canvas, hidden, with a row for each item of the catalogue "catalog/home.json".
    static uiInventory& build(Object& canvas);

protected:
    /// Its rows are built with it.
    void onCreate() override {}
};

} // namespace tw
