/*
 * Drives the editor of one seated costume and the small items in its lists. Opening it reads the
 * costume's unlocked poses and refits every preview; taps then change the room's record in memory,
 * through selectSpyPose and the two direction toggles. The move tab builds its cells the first
 * time it is switched and reuses them later, refilled from the rooms. A tap there only marks a
 * cell: OnClose carries out the move or swap, so leaving through Close alone stores nothing. Cells
 * and poses are looked up by object name, which has to stay the room number or the pose code.
 */
#include "meta/hotel/uiDecoSpyPose.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GameSnd.h"
#include "meta/hotel/HotelRoom.h"
#include "meta/hotel/uiHotel.h"
#include "meta/uiSelect.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace tw {
namespace {

/// The edited room's cell is dimmed in the move tab: the costume is there already.
constexpr float kCurrentLabelAlpha = 0.27f;
/// The moments of a pose's loop at which its width is taken.
constexpr int kFitSamples = 8;
/// The move tab comes up after the switch has shown it.
constexpr float kMoveScrollDelaySeconds = 0.1f;

/// Whole entries only: "01," is not found in "001,".
bool listed(std::string_view list, std::string_view item) {
    // An entry has to start the list or follow a comma, and the caller's item ends in its own
    // comma. "01," in "001," matches at 1 after a '0', so the search goes on and fails.
    for (std::size_t at = list.find(item); at != std::string_view::npos; at = list.find(item, at + 1))
        if (at == 0 || list[at - 1] == ',')
            return true;
    return false;
}

/// How far a figure reaches over an animation's loop, from its root: left, right and down.
struct Reach {
    // The limits start reversed so that the first corner replaces all three. A figure that draws
    // nothing keeps left above right, which gives fitFigure a negative width and thus the full
    // scale.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
};

Reach reachOf(Skeleton& pose, const Animation& moves) {
    Reach reach;
    // Both ends count, so 8 steps give 9 samples: a loop of 2 seconds is measured at 0, 0.25 and
    // so on up to 2.
    for (int step = 0; step <= kFitSamples; ++step) {
        // Each sample starts from the setup pose, or whatever the animation leaves unkeyed would
        // carry over from the sample before.
        pose.setToSetupPose();
        applyAnimation(moves, pose, moves.duration * static_cast<float>(step) / kFitSamples, true);
        pose.updateWorld();
        for (const int slot : pose.drawOrder()) {
            const RegionAttachment* region = pose.attachment(slot);
            // Slots without a region, or whose sprite is not found, add nothing to the reach.
            const Sprite sprite = region ? Sprite::find(region->sprite) : Sprite();
            if (!sprite)
                continue;
            for (const Vec2 corner : pose.regionCorners(slot, *region, sprite.bounds())) {
                reach.left = std::min(reach.left, corner.x);
                reach.right = std::max(reach.right, corner.x);
                reach.bottom = std::min(reach.bottom, corner.y);
            }
        }
    }
    return reach;
}

} // namespace

// The cover's active flag is the only lock state. A pose without a cover therefore counts as
// unlocked.
bool HotelSpyPose::IsLockPose() const {
    return LockImage && LockImage->activeSelf();
}

void HotelSpyPose::UnLock(bool unlocked) {
    if (LockImage)
        LockImage->setActive(!unlocked);
}

void HotelSpyPose::ShowCostume(std::string_view costume) {
    if (!SpyFigure || !Player::inst)
        return;
    // The costume goes on first, because the animation is then looked up in the data the dressed
    // figure holds.
    Player::inst->SetSkin(*SpyFigure, costume);
    std::string_view animation = HotelRoom::poseAnimation(object().name());
    if (!SpyFigure->data || !SpyFigure->data->findAnimation(animation))
        animation = "idle";
    SpyFigure->setAnimation(0, animation, true);
    fitFigure(animation);
}

// Measures the pose on a skeleton of its own, so the one on screen is not disturbed, then scales
// and shifts the preview. Without a skeleton, either animation or a positive FigureRoom, the
// preview keeps its present scale and place.
void HotelSpyPose::fitFigure(std::string_view animation) {
    Skeleton* shown = SpyFigure->skeleton();
    const SkeletonData* data = SpyFigure->data.get();
    const Animation* moves = data ? data->findAnimation(animation) : nullptr;
    const Animation* standing = data ? data->findAnimation("idle") : nullptr;
    if (!shown || !moves || !standing || FigureRoom <= 0)
        return;
    Skeleton pose(shown->dataPointer());
    pose.setSkin(shown->skinName());
    const Reach reach = reachOf(pose, *moves);
    const Reach stands = reachOf(pose, *standing);
    // Narrower where the pose is wider than the cell, centred, and lifted so that it reaches no lower than a
    // standing figure's shadow: a figure lying down stays clear of the name under it.
    const float width = reach.right - reach.left;
    // With FigureScale 0.5, FigureRoom 100 and a pose from -300 to 100, the width is 400 and the
    // scale min(0.5, 0.25) = 0.25.
    const float scale = width > 0 ? std::min(FigureScale, FigureRoom / width) : FigureScale;
    SpyFigure->object().transform().setLocalScale(scale);
    RectTransform& place = RectTransform::of(SpyFigure->object());
    // Taken once, before the first shift. Later fittings start from this point again, so the
    // offsets of successive costumes do not add up.
    if (!m_feet)
        m_feet = place.anchoredPosition();
    // In the example above the pose's middle is at -100, so the figure moves right by 100 * 0.25 =
    // 25. A pose that fits keeps its own offset from the root.
    const float across = scale < FigureScale ? -(reach.left + reach.right) / 2 * scale : 0;
    // If the standing figure reaches down to -10 and this pose to -50, it rises by 40 * scale. A
    // pose that ends higher than the standing one is not lowered.
    const float lift = std::max(0.0f, stands.bottom - reach.bottom) * scale;
    place.setAnchoredPosition({m_feet->x + across, m_feet->y + lift});
}

void MoveSpyItem::SetRoomNo(uiDecoSpyPose& editor, int number) {
    m_uiDecoSpyPose = &editor;
    m_nRoomNo = number;
    // The editor's cell() finds the item by this name.
    object().setName(std::to_string(number));
    for (Text* label : {RoomNoText, ExistSpyRoomNoText})
        if (label)
            label->text = std::to_string(number);
}

void MoveSpyItem::SetCheck(bool on) {
    if (CheckImage)
        CheckImage->setActive(on);
}

// An empty costume means a free room: the number shows and the thumbnail hides. The thumbnail
// comes from the editor's SkinSprite, so SetRoomNo has to run before this.
void MoveSpyItem::UpdateSpy(const std::string& costume) {
    if (RoomNoText)
        RoomNoText->object().setActive(costume.empty());
    if (!SpyImage)
        return;
    SpyImage->object().setActive(!costume.empty());
    if (!costume.empty() && m_uiDecoSpyPose && m_uiDecoSpyPose->SkinSprite)
        SpyImage->sprite = m_uiDecoSpyPose->SkinSprite(costume);
}

void MoveSpyItem::SetCurrent(bool on) {
    const Color shade{1, 1, 1, on ? kCurrentLabelAlpha : 1.0f};
    for (Text* label : {RoomNoText, ExistSpyRoomNoText})
        if (label)
            label->color = shade;
}

void MoveSpyItem::OnClickMoveSpy() {
    if (m_uiDecoSpyPose)
        m_uiDecoSpyPose->OnClickMoveSpy(*this);
}

HotelSpyPose* uiDecoSpyPose::pose(std::string_view code) const {
    Object* found = PoseList ? PoseList->find(code) : nullptr;
    return found ? found->get<HotelSpyPose>() : nullptr;
}

MoveSpyItem* uiDecoSpyPose::cell(int number) const {
    Object* found = MoveList ? MoveList->find(std::to_string(number)) : nullptr;
    return found ? found->get<MoveSpyItem>() : nullptr;
}

void uiDecoSpyPose::Open(HotelRoom& room) {
    popups::breadcrumb("uiDecoSpyPose::Open");
    show();
    m_cRoom = &room;
    // Known before the switches move: turning the move tab off marks the edited room's cell.
    m_nCurrRoomNo = std::stoi(room.GetRoomNo());
    // These two flags limit the refilling of the move list to once per opening; clearing them lets
    // this opening show the rooms as they are now.
    m_bOnMoveScroll = false;
    m_bOnMoveInit = false;
    m_bMoved = false;
    // Direction 1 is left and any other value shows as right. The toggles are set silently, so
    // opening neither clicks nor writes the direction back into the record.
    if (room.GetSpyDir() == 1) {
        if (LeftToggle)
            LeftToggle->setIsOnWithoutNotify(true);
    } else if (RightToggle) {
        RightToggle->setIsOnWithoutNotify(true);
    }
    if (PoseToggle)
        PoseToggle->setIsOn(true);
    m_sBuySpyPose = Preferences::getString(buyKey(room.GetSpyName()), kBuyDefault);
    if (PoseList)
        for (Object* each : PoseList->children())
            if (auto* choice = each->get<HotelSpyPose>()) {
                // The covers have to be set before selectSpyPose below, which reads the lock from
                // them.
                choice->UnLock(listed(m_sBuySpyPose, each->name() + ","));
                choice->ShowCostume(room.GetSpyName());
            }
    selectSpyPose(room.GetSpyPose());
}

// Picks a pose for the costume, or offers to unlock it. An unknown code changes nothing.
void uiDecoSpyPose::selectSpyPose(std::string_view code) {
    HotelSpyPose* choice = pose(code);
    if (!choice)
        return;
    // Remembered even when locked: StartOpenNext unlocks this pose once the offer is answered.
    m_cSpyPose = choice;
    // A locked pose leaves the check marks and the room's pose as they were until the offer
    // succeeds.
    if (choice->IsLockPose()) {
        if (MainUI && MainUI->SelectUI)
            MainUI->SelectUI->Open([this](const std::string& type, int amount) { StartOpenNext(type, amount); },
                                   "MagicStick");
        return;
    }
    // PoseList needs no test here, since pose() found the choice in it.
    for (Object* each : PoseList->children())
        if (Object* check = each->find("check"))
            check->setActive(each->name() == code);
    if (m_cRoom)
        m_cRoom->SetSpyPose(code);
}

void uiDecoSpyPose::OnClickSpyPose(Object& button) {
    GameSnd::Play("click");
    selectSpyPose(button.name());
}

// The answer to the unlock offer. "Close" leaves the pose locked; every other type unlocks it, and
// "Gold" and "AdReward" add a log entry of their own.
void uiDecoSpyPose::StartOpenNext(const std::string& type, int) {
    if (type == "Close" || !m_cSpyPose || !m_cRoom)
        return;
    if (MainUI) {
        if (type == "Gold")
            MainUI->StageLog("lb77", 1);
        else if (type == "AdReward")
            MainUI->StageLog("lb78", 1);
        MainUI->StageLog("lb72", 1);
    }
    const std::string code = m_cSpyPose->object().name();
    // Keeps the trailing comma that listed() relies on: "001," becomes "001,002,".
    m_sBuySpyPose += code + ",";
    Preferences::setString(buyKey(m_cRoom->GetSpyName()), m_sBuySpyPose);
    // Saved at once, not on closing, so the unlocked pose does not depend on how the editor is
    // left.
    Preferences::save();
    // Has to come before selectSpyPose, which would otherwise find the cover and open the offer
    // again.
    m_cSpyPose->UnLock(true);
    selectSpyPose(code);
}

void uiDecoSpyPose::OnToggleLeftDir() {
    // Acts only when the toggle is on, so switching it off leaves the direction to the other
    // toggle.
    if (!LeftToggle || !LeftToggle->isOn() || !m_cRoom)
        return;
    GameSnd::Play("click");
    m_cRoom->SetSpyDir(1);
}

void uiDecoSpyPose::OnToggleRightDir() {
    if (!RightToggle || !RightToggle->isOn() || !m_cRoom)
        return;
    GameSnd::Play("click");
    m_cRoom->SetSpyDir(-1);
}

// Makes this cell both the dimmed one (the costume's present room) and the checked one (the chosen
// target). Only the old dimming is undone here; callers clear the old check first. Null forgets
// both.
void uiDecoSpyPose::markCurrent(MoveSpyItem* chosen) {
    if (m_currentMoveSpyItem && m_currentMoveSpyItem != chosen)
        m_currentMoveSpyItem->SetCurrent(false);
    m_prevMoveSpyItem = chosen;
    m_currentMoveSpyItem = chosen;
    if (chosen) {
        chosen->SetCheck(true);
        chosen->SetCurrent(true);
    }
}

void uiDecoSpyPose::OnToggleMoveSpy() {
    GameSnd::Play("click");
    if (!MoveList || !MoveTemplate)
        return;
    if (!m_bMoveSpyInit) {
        m_bMoveSpyInit = true;
        for (Object* child : MoveList->children())
            child->destroy();
        // Destroyed children may still be in the list; switched off, they are passed over by
        // OnMoveScroll.
        for (Object* child : MoveList->children())
            child->setActive(false);
        for (int number : uiHotel::roomNumbers()) {
            MoveSpyItem& made = MoveTemplate(*MoveList);
            made.SetRoomNo(*this, number);
            made.SetCheck(false);
        }
        markCurrent(cell(m_nCurrRoomNo));
        invoke("OnMoveScroll", kMoveScrollDelaySeconds, [this] { OnMoveScroll(); });
        return;
    }
    // The cells already exist, so an opening needs only one pass to put the marks back on the
    // edited room and refill the list.
    if (m_bOnMoveInit)
        return;
    if (m_prevMoveSpyItem)
        m_prevMoveSpyItem->SetCheck(false);
    markCurrent(cell(m_nCurrRoomNo));
    m_bOnMoveInit = true;
    OnMoveScroll();
}

void uiDecoSpyPose::OnMoveScroll() {
    // Whichever call comes first in an opening, delayed or direct, does the work; the others
    // return here.
    if (m_bOnMoveScroll || !MoveList)
        return;
    m_bOnMoveScroll = true;
    for (Object* child : MoveList->children()) {
        auto* each = child->get<MoveSpyItem>();
        if (!each || !child->activeSelf())
            continue;
        HotelRoom* room = m_cRoom ? m_cRoom->FindRoom(each->GetRoomNo()) : nullptr;
        each->UpdateSpy(room && !room->IsVoidRoom() ? room->GetSpyName() : std::string{});
    }
    if (!MoveScrollRect || !m_prevMoveSpyItem)
        return;
    // The list hangs from its top: the chosen cell comes to the middle of the view, or as near as the list goes.
    const float h = RectTransform::of(*MoveList).size().y;
    const float view = RectTransform::of(*MoveList->parent()).size().y;
    const float below = -m_prevMoveSpyItem->object().transform().localPosition().y;
    // Position 1 is the top. With a list of 1000, a view of 400 and a cell 500 down, it is 1 - 300
    // / 600 = 0.5; a cell 100 down gives 1.17, clamped to 1. A list no taller than its view is
    // left alone, which also avoids dividing by zero.
    if (h > view)
        MoveScrollRect->setVerticalNormalizedPosition(std::clamp(1 - (below - view / 2) / (h - view), 0.0f, 1.0f));
}

// Only moves the check mark; the rooms change in OnClose. Tapping the costume's own room sets
// m_bMoved too, but the comparison of numbers there drops it.
void uiDecoSpyPose::OnClickMoveSpy(MoveSpyItem& chosen) {
    if (m_prevMoveSpyItem)
        m_prevMoveSpyItem->SetCheck(false);
    chosen.SetCheck(true);
    m_prevMoveSpyItem = &chosen;
    GameSnd::Play("click");
    m_bMoved = true;
}

void uiDecoSpyPose::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiDecoSpyPose::Close");
    hide();
}

void uiDecoSpyPose::OnClose() {
    GameSnd::Play("click");
    Close();
    // Only the dimming ends here. m_prevMoveSpyItem has to survive, as it names the target below.
    if (m_currentMoveSpyItem) {
        m_currentMoveSpyItem->SetCurrent(false);
        m_currentMoveSpyItem = nullptr;
    }
    HotelRoom* edited = m_cRoom;
    if (!edited)
        return;
    if (m_bMoved && m_prevMoveSpyItem && m_prevMoveSpyItem->GetRoomNo() != m_nCurrRoomNo) {
        m_bMoved = false;
        const int target = m_prevMoveSpyItem->GetRoomNo();
        // Copied now, because refreshing the edited room below replaces its costume.
        const std::string moved = edited->GetSpyName();
        edited->SetSpyRoom(target);
        edited->OnChangeSpyPoseSave();
        HotelRoom* other = edited->FindRoom(target);
        if (!other)
            return;
        // Stays empty when the target room is free, and the edited room is then emptied. For a
        // swap between 301 and 502, the edited costume's record gets 502 and the other's 301.
        std::optional<std::string> former;
        if (!other->IsVoidRoom()) {
            former = other->GetSpyName();
            other->SetSpyRoom(m_nCurrRoomNo);
            other->OnChangeSpyPoseSave();
        }
        // Both records are written before either room is refreshed, since a refresh seats the
        // costume from its stored record.
        edited->RefreshSpyPose(former);
        other->RefreshSpyPose(moved);
        return;
    }
    m_bMoved = false;
    // Without a move, the changed pose and direction are still stored, provided that someone lives
    // here.
    if (!edited->IsVoidRoom())
        edited->OnChangeSpyPoseSave();
}

} // namespace tw
