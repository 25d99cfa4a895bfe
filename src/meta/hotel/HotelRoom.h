#pragma once

#include "engine/scene/Component.h"
#include "framework/zStrValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class SkeletonGraphic;
class Text;
class uiHotel;

/// One room of the hotel: its furnishings, read from its look entry "H_" + number, and the costume seated in it with
/// that costume's record (entry costume id + "_Pose": "Room", "Dir" and "Pose").
class HotelRoom : public Component {
public:
    /// The look of a room that the editor never saved: window "001" shut, nothing else.
    static constexpr std::string_view kLookDefault = "0||001||||||";
    /// The look entry's fields, counted from 0: 0 open, 1 a constant, then window, room, obj, fence and room2.
    static constexpr int kLookFields = 7;

    // Set with the scene.
    Text* RoomNoText = nullptr;
    SkeletonGraphic* SpyFigure = nullptr;
    /// The pose editor's button, shown only while a costume is seated.
    Object* PoseButton = nullptr;
    /// A tap on the room zooms to this height above its floor.
    float AimRise = 0;

    static std::string lookKey(std::string_view room) { return "H_" + std::string(room); }
    static std::string recordKey(std::string_view costume) { return std::string(costume) + "_Pose"; }
    /// The animation of a pose code; "idle" for "001", empty and unknown codes.
    static std::string_view poseAnimation(std::string_view pose);
    /// The stored look split at "|", always `kLookFields` long.
    static std::vector<std::string> lookFields(std::string_view look);

    void Set(uiHotel& hotel, std::string number);
    /// Applies the look entry to the item groups.
    void UpdateItem();
    /// Shows the group's child named `item`, and hides the others; an empty item shows none.
    void SelectItem(std::string_view group, std::string_view item);
    /// Applies a look given as fields (open, window, room, obj, fence), as the editor's preview does.
    void showLook(bool open, std::string_view window, std::string_view room, std::string_view obj,
                  std::string_view fence);

    const std::string& GetRoomNo() const { return m_sRoomNo; }
    bool IsVoidRoom() const;
    void EnteringSpy(std::string_view costume, const std::optional<std::string>& record);
    /// Seats the costume from its stored record, or empties the room without one.
    void RefreshSpyPose(const std::optional<std::string>& costume);
    void updateSpyPose();
    void SetDanceTime(bool on);

    const std::string& GetSpyName() const { return m_sSpyName; }
    int GetSpyDir() const;
    void SetSpyDir(int dir);
    std::string GetSpyPose() const;
    void SetSpyPose(std::string_view pose);
    int GetSpyRoom() const;
    void SetSpyRoom(int room);
    /// Writes a changed record to the costume's entry and shows it.
    void OnChangeSpyPoseSave();
    HotelRoom* FindRoom(int number) const;
    bool changed() const { return m_bChanged; }
    const zStrValue& record() const { return m_svSpy; }

    void OnClickRoom();
    void OnClickEditRoom();
    void OnClickEditSpyPose();

private:
    uiHotel* m_uiHotal = nullptr;
    std::string m_sRoomNo;
    std::string m_sSpyName;
    zStrValue m_svSpy;
    bool m_bChanged = false;
};

} // namespace tw
