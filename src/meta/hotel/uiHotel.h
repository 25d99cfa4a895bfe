#pragma once

#include "framework/zScreenBase.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw {

class HotelRoom;
class Main;
class PinchableScrollRect;
class Toggle;
class uiDecoSpyPose;
class uiHotelDeco;

/// The hotel: a building of 52 rooms, shown instead of the home screen, where every owned costume lives in a room
/// of its own. Rooms are furnished in the room editor, and costumes posed and moved in the pose editor.
class uiHotel : public zScreenBase {
public:
    static constexpr int kFirstFloor = 2;
    static constexpr int kLastFloor = 14;
    static constexpr int kRoomsPerFloor = 4;
    static constexpr int kRoomCount = (kLastFloor - kFirstFloor + 1) * kRoomsPerFloor;
    /// The room numbers in the hotel's order: 201, 202 ... 1404.
    static std::vector<int> roomNumbers();

    // Set with the scene.
    Main* MainUI = nullptr;
    uiHotelDeco* HotelDecoUI = nullptr;
    uiDecoSpyPose* DecoSpyPose = nullptr;
    std::function<HotelRoom&(Object& parent)> templateHotelRoom;
    /// Where a room of that number stands in `RoomGroup`.
    std::function<void(HotelRoom& room, int number)> placeRoom;
    Object* RoomGroup = nullptr;
    PinchableScrollRect* ZoomView = nullptr;
    Toggle* DanceTimeToggle = nullptr;
    Object* SpotLightGroup = nullptr;

    void Open();
    void Close();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }

    /// Seats every owned costume: first those whose record names a free room, then the rest in the first empty
    /// rooms, so that no two share a room.
    void checkSpys();
    HotelRoom* getVoidRoom() const;
    void setDanceTime(bool on);
    void OnToggleDanceTime();
    void OnClickEditRoom(HotelRoom& room);
    void OnClickEditSpyPose(HotelRoom& room);
    /// The room of that number reads its look again, wherever its editor was opened from (the room whose editor the
    /// hotel opened last when no room has that number); the hotel then forgets its last edited room.
    void UpdateRoom(std::string_view number);
    void OnClickRoom(float x, float y);
    HotelRoom* FindRoom(int number) const;

    const std::vector<std::pair<std::string, HotelRoom*>>& rooms() const { return m_listRoom; }
    bool danceTime() const;

    static uiHotel& build(Object& canvas, Main& main);

protected:
    void onCreate() override;

private:
    HotelRoom* m_hotelRoom = nullptr;
    std::vector<std::pair<std::string, HotelRoom*>> m_listRoom;
    bool m_bDanceTime = false;
};

} // namespace tw
