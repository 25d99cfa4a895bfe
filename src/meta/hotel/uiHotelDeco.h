#pragma once

#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <map>
#include <string>
#include <string_view>

namespace tw {

class HotelRoom;
class Main;
class Text;
class Toggle;
class uiHotel;

/// One item of the room editor: its picture, its selection mark "check" and, when it is bought, no lock cover.
class HotelDecoItem : public Component {
public:
    Object* LockImage = nullptr;

    /// Records whether the item can be locked: its cover shows as first built.
    void Set();
    bool IsLock() const;
    void UnLock(bool unlocked);
    bool lockable() const { return m_bLockItem; }

private:
    bool m_bLockItem = false;
};

/// The room editor: the window, room, object and fence of one hotel room, and whether its window stands open.
/// Locked items are bought one at a time through the pay-with chooser; the look is saved when the editor closes.
class uiHotelDeco : public zScreenBase {
public:
    // Set with the scene.
    Main* MainUI = nullptr;
    uiHotel* HotelUI = nullptr;
    Text* RoomNoText = nullptr;
    Toggle* WindowOpenToggle = nullptr;
    Toggle* WindowToggle = nullptr;
    Toggle* RoomToggle = nullptr;
    Toggle* ObjToggle = nullptr;
    Toggle* FenceToggle = nullptr;
    /// The tabs "window", "room", "obj" and "fence", each holding its items by code.
    Object* ContentList = nullptr;
    /// The room as it would look, redrawn at each choice.
    HotelRoom* Preview = nullptr;

    static std::string buyKey(std::string_view room) { return "HBuyDeco_" + std::string(room); }
    /// The editor's reading of a look that was never saved: window and room "001".
    static constexpr std::string_view kLookDefault = "0||001|001|||||";

    void Open(std::string_view room);
    void Close();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }
    void parseItem();
    void checkBuyDeco(std::string_view tab);
    void OnClickSelectTab(std::string_view tab);
    /// The items' handler: `item` is the pressed item's object.
    void onClickSelectItem(Object& item);
    void selectItem(std::string_view item);
    void StartOpenNext(const std::string& type, int amount);
    void OnClickWindowOpen();

    const std::string& look(std::string_view field) const;
    const std::string& tab() const { return m_sTab; }
    bool changed() const { return m_bChanged; }
    HotelDecoItem* item(std::string_view tab, std::string_view code) const;

    static uiHotelDeco& build(Object& canvas, Main& main);

protected:
    void onCreate() override;

private:
    Toggle* tabToggle(std::string_view tab) const;
    void showPreview();

    std::map<std::string, std::string, std::less<>> m_dicItem;
    std::string m_sRoomNo;
    std::string m_sTab;
    bool m_bChanged = false;
    std::string m_sBuyDeco;
    HotelDecoItem* m_cDecoItem = nullptr;
};

} // namespace tw
