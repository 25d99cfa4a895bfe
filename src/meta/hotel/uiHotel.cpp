/*
 * Runs the hotel screen: it builds the rooms once, seats the owned costumes at each opening and
 * hands taps on to the two editors. The records in Preferences decide who lives where, and
 * checkSpys turns them into seated rooms, repairing missing or clashing ones. m_listRoom, filled
 * in onCreate, is what every lookup and loop over the rooms uses, so it has to be filled before
 * costumes can be seated. Open and Close also swap the home screen out and in, together with its
 * music.
 */
#include "meta/hotel/uiHotel.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"
#include "framework/GameSnd.h"
#include "meta/hotel/HotelRoom.h"
#include "meta/hotel/uiDecoSpyPose.h"
#include "meta/hotel/uiHotelDeco.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"
#include "widgets/PinchableScrollRect.h"

#include <set>

namespace tw {
namespace {

constexpr std::string_view kDanceMusic = "Music.mp3";
constexpr std::string_view kHotelMusic = "Music_ingame.mp3";

} // namespace

// Floor 14, room 4 gives 14 * 100 + 4 = 1404. This order is also the order in which getVoidRoom
// offers rooms.
std::vector<int> uiHotel::roomNumbers() {
    std::vector<int> numbers;
    for (int floor = kFirstFloor; floor <= kLastFloor; ++floor)
        for (int room = 1; room <= kRoomsPerFloor; ++room)
            numbers.push_back(floor * 100 + room);
    return numbers;
}

void uiHotel::onCreate() {
    if (!RoomGroup || !templateHotelRoom)
        return;
    for (Object* child : RoomGroup->children())
        child->destroy();
    // Destroyed at the end of the frame: they leave the group now.
    for (Object* child : RoomGroup->children())
        child->setActive(false);
    m_listRoom.clear();
    for (int number : roomNumbers()) {
        HotelRoom& room = templateHotelRoom(*RoomGroup);
        if (placeRoom)
            placeRoom(room, number);
        // Set gives the room its number, which the next line reads back as the key for FindRoom
        // and UpdateRoom.
        room.Set(*this, std::to_string(number));
        m_listRoom.emplace_back(room.GetRoomNo(), &room);
    }
}

void uiHotel::Open() {
    if (isVisible())
        return;
    popups::breadcrumb("uiHotel::Open");
    if (MainUI && MainUI->StartUI)
        MainUI->StartUI->object().setActive(false);
    // Read before show(), so that it tells whether the screen existed before this opening.
    const bool first = !_bCreate;
    show();
    // The first look is at the ground floor, where the first costumes live.
    if (first && ZoomView)
        ZoomView->setVerticalNormalizedPosition(0);
    checkSpys();
    // m_bDanceTime does not say that the dance is on, but that the rooms follow the toggle. While
    // it is false, setDanceTime resets only the lights and the music, and OnToggleDanceTime does
    // nothing.
    m_bDanceTime = false;
    if (DanceTimeToggle)
        DanceTimeToggle->setIsOnWithoutNotify(false);
    setDanceTime(false);
    m_bDanceTime = true;
}

// Works in two passes, so that a costume without a valid room cannot take one that a later
// costume's record names.
void uiHotel::checkSpys() {
    // Every opening seats the owned costumes again from their records.
    for (const auto& [number, room] : m_listRoom)
        room->RefreshSpyPose(std::nullopt);
    Player* player = Player::inst;
    std::vector<std::string> homeless;
    std::set<HotelRoom*> taken;
    for (const Player::Costume& costume : Player::costumes()) {
        // The default costume counts as owned, even without a player.
        if (costume.id != Player::kDefaultSkin && !(player && player->IsBuySkinItem(costume.id)))
            continue;
        const std::string key = HotelRoom::recordKey(costume.id);
        HotelRoom* room = nullptr;
        std::optional<std::string> record;
        if (Preferences::hasKey(key)) {
            record = Preferences::getString(key);
            // A record without "Room" gives 0, which no room bears, so the costume joins the
            // homeless. The same happens with a number outside the building.
            room = FindRoom(zStrValue(record).GetInt("Room", 0));
        }
        // A room that an earlier costume's record already named goes to that costume; this one moves.
        if (!room || taken.contains(room)) {
            // If two records name 305, the costume listed first in Player::costumes() keeps it and
            // the second waits here.
            homeless.push_back(costume.id);
            continue;
        }
        taken.insert(room);
        room->EnteringSpy(costume.id, record);
    }
    // Free rooms are given out only once every stored room is filled.
    bool wrote = false;
    for (const std::string& costume : homeless) {
        HotelRoom* room = getVoidRoom();
        if (!room) {
            log::warning("The hotel has no room left for {}", costume);
            // The costume stays unseated and its record untouched, so the next opening tries
            // again.
            continue;
        }
        const std::string key = HotelRoom::recordKey(costume);
        // Starts from the existing record where there is one, so that only the room changes and
        // the stored direction and pose are kept.
        zStrValue record(Preferences::hasKey(key) ? std::optional(Preferences::getString(key)) : std::nullopt);
        record.SetString("Room", room->GetRoomNo());
        Preferences::setString(key, record.ToData());
        wrote = true;
        room->EnteringSpy(costume, record.ToData());
    }
    // One save covers all the records written above.
    if (wrote)
        Preferences::save();
}

// Gives the first empty room in list order, from 201 upwards, or null when the hotel is full.
HotelRoom* uiHotel::getVoidRoom() const {
    for (const auto& [number, room] : m_listRoom)
        if (room->IsVoidRoom())
            return room;
    return nullptr;
}

void uiHotel::setDanceTime(bool on) {
    if (SpotLightGroup)
        SpotLightGroup->setActive(on);
    GameSnd::PlayMusic(on ? kDanceMusic : kHotelMusic, true);
    // Lights and music have switched by now; the rooms follow only once Open has finished.
    if (!m_bDanceTime)
        return;
    for (const auto& [number, room] : m_listRoom)
        room->SetDanceTime(on);
}

void uiHotel::OnToggleDanceTime() {
    if (m_bDanceTime && DanceTimeToggle)
        setDanceTime(DanceTimeToggle->isOn());
}

bool uiHotel::danceTime() const {
    return DanceTimeToggle && DanceTimeToggle->isOn();
}

void uiHotel::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiHotel::Close");
    // The home screen uses the same music as the dance, so with the dance on it is already playing
    // and is not started again.
    if (!danceTime())
        GameSnd::PlayMusic(kDanceMusic, true);
    if (MainUI && MainUI->StartUI)
        MainUI->StartUI->object().setActive(true);
    hide();
}

void uiHotel::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiHotel::OnClickEditRoom(HotelRoom& room) {
    // Set with notice, unlike in Open, so that the dance really ends before the editor comes up.
    if (DanceTimeToggle)
        DanceTimeToggle->setIsOn(false);
    GameSnd::Play("click");
    if (HotelDecoUI)
        HotelDecoUI->Open(room.GetRoomNo());
    // Kept as the fallback for UpdateRoom, which clears it.
    m_hotelRoom = &room;
}

void uiHotel::OnClickEditSpyPose(HotelRoom& room) {
    if (DanceTimeToggle)
        DanceTimeToggle->setIsOn(false);
    GameSnd::Play("click");
    if (DecoSpyPose)
        DecoSpyPose->Open(room);
    m_hotelRoom = &room;
}

void uiHotel::UpdateRoom(std::string_view number) {
    // The home screen opens the editor of room 201 without the hotel: its room, once built, must show the change too.
    HotelRoom* edited = nullptr;
    for (const auto& [each, room] : m_listRoom)
        if (each == number)
            edited = room;
    // Before the hotel is built the list is empty and no room is remembered, so nothing is
    // refreshed.
    if (!edited)
        edited = m_hotelRoom;
    if (edited)
        edited->UpdateItem();
    m_hotelRoom = nullptr;
}

void uiHotel::OnClickRoom(float x, float y) {
    if (ZoomView)
        ZoomView->SetMaxZoom(x, y);
}

// Compares decimal text, so 201 finds "201". A number that no room bears, such as 0, gives null,
// which callers have to expect.
HotelRoom* uiHotel::FindRoom(int number) const {
    const std::string name = std::to_string(number);
    for (const auto& [each, room] : m_listRoom)
        if (each == name)
            return room;
    return nullptr;
}

} // namespace tw
