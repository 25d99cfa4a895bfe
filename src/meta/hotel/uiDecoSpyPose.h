#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class HotelRoom;
class Image;
class SkeletonGraphic;
class Main;
class ScrollRect;
class Text;
class Toggle;
class uiDecoSpyPose;

/// One pose of the pose editor, named by its code; its cover shows while the costume has not unlocked it.
class HotelSpyPose : public Component {
public:
    Object* LockImage = nullptr;
    /// The preview: the edited costume playing this pose.
    SkeletonGraphic* SpyFigure = nullptr;
    /// The preview's scale, and the width of the cell it stays within (0: any); a pose wider than that (lying
    /// down, say) draws smaller and centred.
    float FigureScale = 1;
    float FigureRoom = 0;

    bool IsLockPose() const;
    void UnLock(bool unlocked);
    /// Dresses the preview in the costume and plays the pose, or "idle" where the figure lacks it.
    void ShowCostume(std::string_view costume);

private:
    void fitFigure(std::string_view animation);

    /// Where the preview's feet stand when it is neither narrowed nor lifted.
    std::optional<Vec2> m_feet;
};

/// One room of the move tab: its number, or the thumbnail of the costume living there.
class MoveSpyItem : public Component {
public:
    Text* RoomNoText = nullptr;
    Text* ExistSpyRoomNoText = nullptr;
    Object* CheckImage = nullptr;
    Image* SpyImage = nullptr;

    void SetRoomNo(uiDecoSpyPose& editor, int number);
    void SetCheck(bool on);
    void UpdateSpy(const std::string& costume);
    void SetCurrent(bool on);
    int GetRoomNo() const { return m_nRoomNo; }
    void OnClickMoveSpy();

private:
    uiDecoSpyPose* m_uiDecoSpyPose = nullptr;
    int m_nRoomNo = 0;
};

/// The pose editor of one seated costume: its pose, the way it faces, and its room. A move into a room that holds
/// another costume swaps the two. Everything but an unlocked pose is stored when the editor closes.
class uiDecoSpyPose : public zScreenBase {
public:
    static std::string buyKey(std::string_view costume) { return std::string(costume) + "_BuyPose"; }
    static constexpr std::string_view kBuyDefault = "001,";

    // Set with the scene.
    Main* MainUI = nullptr;
    Toggle* PoseToggle = nullptr;
    Toggle* MoveToggle = nullptr;
    Toggle* LeftToggle = nullptr;
    Toggle* RightToggle = nullptr;
    Object* PoseList = nullptr;
    std::function<MoveSpyItem&(Object& parent)> MoveTemplate;
    Object* MoveList = nullptr;
    ScrollRect* MoveScrollRect = nullptr;
    /// The thumbnail of a costume.
    std::function<Sprite(std::string_view costume)> SkinSprite;

    void Open(HotelRoom& room);
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }
    void selectSpyPose(std::string_view code);
    void OnClickSpyPose(Object& button);
    void StartOpenNext(const std::string& type, int amount);
    void OnToggleLeftDir();
    void OnToggleRightDir();
    void OnToggleMoveSpy();
    void OnMoveScroll();
    void OnClickMoveSpy(MoveSpyItem& cell);

    HotelRoom* room() const { return m_cRoom; }
    MoveSpyItem* cell(int number) const;
    MoveSpyItem* chosen() const { return m_prevMoveSpyItem; }

    static uiDecoSpyPose& build(Object& canvas, Main& main);

protected:
    void onCreate() override {}

private:
    HotelSpyPose* pose(std::string_view code) const;
    void markCurrent(MoveSpyItem* cell);

    HotelRoom* m_cRoom = nullptr;
    int m_nCurrRoomNo = 0;
    std::string m_sBuySpyPose;
    HotelSpyPose* m_cSpyPose = nullptr;
    bool m_bMoveSpyInit = false;
    bool m_bOnMoveInit = false;
    bool m_bOnMoveScroll = false;
    MoveSpyItem* m_prevMoveSpyItem = nullptr;
    MoveSpyItem* m_currentMoveSpyItem = nullptr;
    bool m_bMoved = false;
};

} // namespace tw
