#pragma once

#include "framework/zScreenBase.h"

#include <string>
#include <string_view>

namespace tw {

/// The choice of the item that the hero takes from a bag: one button an item, each named "btn" and the item.
class uiSelectItem : public zScreenBase {
public:
    // Set with the scene.
    Object* GrpItem = nullptr;

    /// Shows the buttons of the items that the text names.
    void Open(std::string_view items);
    void close();
    void selectItem(const std::string& item);
    void goLobby();
    void onBackKeyClicked() override { close(); }

    static uiSelectItem& build(Object& canvas);

protected:
    void onCreate() override {}
};

} // namespace tw
