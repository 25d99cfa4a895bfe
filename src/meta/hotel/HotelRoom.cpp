/*
 * Shows one hotel room: its furnishings, and the spy who may stand in it. The furnishings come
 * from a "|"-separated look stored under the room number, while the spy's pose, direction and room
 * come from a record stored under the costume. Setters change that record in memory and mark it;
 * OnChangeSpyPoseSave then stores it and redraws the figure. Clicks are passed on to the hotel
 * given in Set, which must come before them, as they do nothing without it.
 */
#include "meta/hotel/HotelRoom.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/hotel/uiHotel.h"
#include "shell/Player.h"

#include <array>
#include <utility>

namespace tw {
namespace {

// The size must match the rows: a row too few would leave an empty pair, which would match the
// empty pose that updateSpyPose passes for a record without one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kPoseAnimations{{
    {"002", "mansion_bat"},
    {"003", "mansion_3_sit"},
    {"004", "mansion_listen"},
    {"005", "mansion_4_hi"},
    {"006", "mansion_5_kiss"},
    {"007", "mansion_6_nohcdance"},
    {"008", "mansion_7_gun"},
    {"009", "mansion_8_animal"},
    {"010", "mansion_9_fall"},
    {"011", "mansion_10_surprise"},
}};

} // namespace

std::string_view HotelRoom::poseAnimation(std::string_view pose) {
    for (const auto& [code, animation] : kPoseAnimations)
        if (code == pose)
            return animation;
    return "idle";
}

std::vector<std::string> HotelRoom::lookFields(std::string_view look) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Splits at the bars until the fields are full, and drops what follows. "1|002||005" gives
    // "1", "002", "", "005" and then empty fields; a bar at the very end just gives one more empty
    // field.
    while (fields.size() < kLookFields) {
        const std::size_t bar = look.find('|', from);
        fields.emplace_back(look.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos)
            break;
        from = bar + 1;
    }
    // A shorter record reads as if its missing fields were empty.
    fields.resize(kLookFields);
    return fields;
}

// Prepares the room without a spy; EnteringSpy or RefreshSpyPose brings one in afterwards. The
// number must be stored before UpdateItem, which builds the look's key from it.
void HotelRoom::Set(uiHotel& hotel, std::string number) {
    m_uiHotal = &hotel;
    m_sRoomNo = std::move(number);
    if (RoomNoText)
        RoomNoText->text = m_sRoomNo;
    if (SpyFigure)
        SpyFigure->object().setActive(false);
    if (PoseButton)
        PoseButton->setActive(false);
    object().setName(m_sRoomNo);
    UpdateItem();
}

void HotelRoom::UpdateItem() {
    const auto fields = lookFields(Preferences::getString(lookKey(m_sRoomNo), kLookDefault));
    showLook(fields[0] == "1", fields[2], fields[3], fields[4], fields[5]);
    SelectItem("room2", fields[6]);
    // OnChangeSpyPoseSave checks this same flag, so after a reload it writes nothing until a
    // setter changes something again.
    m_bChanged = false;
}

void HotelRoom::showLook(bool open, std::string_view window, std::string_view room, std::string_view obj,
                         std::string_view fence) {
    Object* shut = object().find("window");
    Object* opened = object().find("windowOpen");
    if (shut)
        shut->setActive(!open);
    if (opened)
        opened->setActive(open);
    // The window code is applied to the group that is showing; the other one is hidden and keeps
    // its last choice.
    SelectItem(open ? "windowOpen" : "window", window);
    SelectItem("room", room);
    SelectItem("obj", obj);
    SelectItem("fence", fence);
}

void HotelRoom::SelectItem(std::string_view group, std::string_view item) {
    Object* items = object().find(group);
    if (!items)
        return;
    // Goes through all children, so the previous choice is switched off in the same pass. An empty
    // or unknown code leaves the whole group off.
    for (Object* child : items->children())
        child->setActive(!item.empty() && child->name() == item);
}

bool HotelRoom::IsVoidRoom() const {
    // The figure's active state is what marks a room as taken, not the stored spy name, so hiding
    // the figure empties the room.
    return !SpyFigure || !SpyFigure->object().activeSelf();
}

void HotelRoom::EnteringSpy(std::string_view costume, const std::optional<std::string>& record) {
    // Parsed first, because updateSpyPose at the end reads pose and direction from it.
    m_svSpy.Parse(record);
    m_sSpyName = std::string(costume);
    if (SpyFigure) {
        SpyFigure->object().setActive(true);
        if (Player::inst)
            Player::inst->SetSkin(*SpyFigure, m_sSpyName);
    }
    if (PoseButton)
        PoseButton->setActive(true);
    updateSpyPose();
}

void HotelRoom::RefreshSpyPose(const std::optional<std::string>& costume) {
    // Without a costume the name becomes empty, which also keeps OnChangeSpyPoseSave from writing
    // a record for nobody.
    m_sSpyName = costume.value_or(std::string{});
    if (costume) {
        const std::string key = recordKey(*costume);
        EnteringSpy(*costume, Preferences::hasKey(key) ? Preferences::getString(key) : std::string{});
        return;
    }
    if (SpyFigure)
        SpyFigure->object().setActive(false);
    if (PoseButton)
        PoseButton->setActive(false);
    m_svSpy.Clear();
}

void HotelRoom::updateSpyPose() {
    if (!SpyFigure)
        return;
    Transform& transform = SpyFigure->object().transform();
    const Vec2 scale = transform.localScale();
    // The sign comes from the direction alone and the size from the absolute scale, so repeated
    // calls do not flip the figure back: at scale 1.2, direction 1 gives -1.2 and direction -1
    // gives 1.2. The direction has to be 1 or -1, as 0 would flatten the figure.
    const float dir = static_cast<float>(GetSpyDir());
    // The figure faces right as drawn: direction 1 turns it to face left.
    transform.setLocalScale({-dir * std::abs(scale.x), scale.y});
    // No pose ends up as "idle", and so does "001", the default of GetSpyPose, which has no row in
    // the table. A pose whose animation the figure lacks falls back the same way.
    std::string_view animation = poseAnimation(m_svSpy.GetString("Pose", ""));
    const auto data = SpyFigure->data;
    if (!data || !data->findAnimation(animation))
        animation = "idle";
    // A pose's held item goes away with the pose.
    if (Skeleton* skeleton = SpyFigure->skeleton())
        skeleton->setToSetupPose();
    SpyFigure->setAnimation(0, animation, true);
}

void HotelRoom::SetDanceTime(bool on) {
    if (IsVoidRoom())
        return;
    // The dance leaves the record alone, so ending it just replays the stored pose.
    if (!on) {
        updateSpyPose();
        return;
    }
    if (!Player::inst || !SpyFigure)
        return;
    if (Skeleton* skeleton = SpyFigure->skeleton())
        skeleton->setToSetupPose();
    Player::inst->PlayCeremony(m_sSpyName, *SpyFigure, true);
}

int HotelRoom::GetSpyDir() const {
    return m_svSpy.GetInt("Dir", 1);
}

void HotelRoom::SetSpyDir(int dir) {
    // Compares with the getter's default included: setting 1 on a record without "Dir" counts as
    // no change and stores nothing. The figure turns only at the next updateSpyPose.
    if (GetSpyDir() == dir)
        return;
    m_svSpy.SetInt("Dir", dir);
    m_bChanged = true;
}

std::string HotelRoom::GetSpyPose() const {
    return m_svSpy.GetString("Pose", "001");
}

void HotelRoom::SetSpyPose(std::string_view pose) {
    if (GetSpyPose() == pose)
        return;
    m_svSpy.SetString("Pose", pose);
    m_bChanged = true;
}

int HotelRoom::GetSpyRoom() const {
    return m_svSpy.GetInt("Room", 0);
}

void HotelRoom::SetSpyRoom(int room) {
    if (GetSpyRoom() == room)
        return;
    m_svSpy.SetInt("Room", room);
    m_bChanged = true;
}

void HotelRoom::OnChangeSpyPoseSave() {
    if (!m_bChanged || m_sSpyName.empty())
        return;
    // The key is the costume, not the room number, so pose and direction follow the spy into
    // another room.
    Preferences::setString(recordKey(m_sSpyName), m_svSpy.ToData());
    Preferences::save();
    updateSpyPose();
}

HotelRoom* HotelRoom::FindRoom(int number) const {
    return m_uiHotal ? m_uiHotal->FindRoom(number) : nullptr;
}

void HotelRoom::OnClickRoom() {
    if (!m_uiHotal)
        return;
    // The room stands on its floor, measured from the building's bottom centre.
    const Vec2 at = RectTransform::of(object()).anchoredPosition();
    // Aims AimRise above the room's own position.
    m_uiHotal->OnClickRoom(at.x, at.y + AimRise);
}

void HotelRoom::OnClickEditRoom() {
    if (m_uiHotal)
        m_uiHotal->OnClickEditRoom(*this);
}

void HotelRoom::OnClickEditSpyPose() {
    if (m_uiHotal)
        m_uiHotal->OnClickEditSpyPose(*this);
}

} // namespace tw
