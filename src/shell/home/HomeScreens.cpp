/*
 * Builds the home screen before the inventory, because the finished popup is stored in it and also
 * registered as the "Inventory" action.
 */
#include "shell/home/HomeScreens.h"

#include "shell/Main.h"
#include "shell/counters/btnInventory.h"
#include "shell/home/uiStart.h"

namespace tw {

void buildHomeScreens(Object& screens, Object& popups, Main& main) {
    uiStart& home = uiStart::build(screens, main);
    uiInventory& inventory = uiInventory::build(popups);
    home.InventoryUI = &inventory;
    main.Actions["Inventory"] = [&inventory] { inventory.Open(); };
}

} // namespace tw
