// What the stage objects ask of the controller: mission counters, spawning from the pools, the rope and portal
// tables, the hint hand, the pull count, the hero's death, the camera focus and the item-mount flight.

#include "stage/Stage.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "stage/characters/Spy.h"
#include "stage/hints/uiHint.h"
#include "stage/hints/uiSkip.h"
#include "stage/pins/Pin1.h"
#include "stage/pins/Pin2.h"
#include "stage/props/Jewel.h"
#include "stage/ropes/Rope.h"
#include "stage/shots/Bullet.h"
#include "stage/tutorial/uiHelp.h"
#include "stage/tutorial/uiHelpItem.h"
#include "stage/ui/uiGame.h"

#include <algorithm>
#include <cctype>

namespace tw {

namespace {

/// Items spawned in a heap scatter this far about the point, world units.
constexpr float kScatterX = 0.12f;
constexpr float kScatterY = 0.10f;
/// The upward push of a dropped item (a force, not an impulse).
constexpr float kDropForce = 0.75f;
constexpr float kCoinScale = 0.45f;

/// Blast shards start this far from a bomb, world units, and are pushed out by the offset times the force.
constexpr float kBlastNearMin = 0.1f, kBlastNearMax = 0.2f;
constexpr float kBlastForce = 0.8f;
constexpr float kDynamiteNearMin = 0.2f, kDynamiteNearMax = 0.3f;
constexpr float kDynamiteForce = 10000;
constexpr float kFullTurnDegrees = 360;
constexpr float kHalfTurnDegrees = 180;

// The mount flight starts at scale 0.3, swells to 2.5 in 0.32 seconds and shrinks to 0.4 over the
// 0.4 seconds of travel, 0.72 seconds in all.
constexpr float kMountStartScale = 0.3f;
constexpr float kMountGrowScale = 2.5f;
constexpr float kMountGrowSeconds = 0.32f;
constexpr float kMountEndScale = 0.4f;
constexpr float kMountFlightSeconds = 0.4f;

// Relies on the order of the Mission enum: Jewel and every value from Enemy on add up. A new value
// placed after Enemy joins them without any change here.
bool addsOnEveryCall(Mission mission) {
    return mission == Mission::Jewel || mission >= Mission::Enemy;
}

Vec2 scattered(Vec2 at) {
    // The random range is in hundredths of a unit: -12 to 12 divided by 100 gives up to 0.12
    // either way.
    return {at.x + G::Rand(-kScatterX * 100, kScatterX * 100) / 100,
            at.y + G::Rand(-kScatterY * 100, kScatterY * 100) / 100};
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values, which the bytes of non-ASCII names can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

// Missions.

void Stage::addMission(Mission mission, int count) {
    // The first call for a mission sets its count, whatever the kind. Two calls with 1 leave a
    // Jewel mission at 2 and a kind that does not add up at 1.
    auto found = m_dicMission.find(mission);
    if (found == m_dicMission.end()) {
        m_dicMission[mission] = ObjMission{.nNum = count, .enumMission = mission};
        return;
    }
    if (addsOnEveryCall(mission))
        found->second.nNum += count;
}

int Stage::SubMission(Mission mission) {
    return mGameUI ? mGameUI->SubMission(mission) : 0;
}

void Stage::SetMission(MissionType type) {
    // The first type set wins; later calls change nothing while it is other than None.
    if (m_missionType == MissionType::None)
        m_missionType = type;
}

// Spawning.

void Stage::CreateItem(std::string name, Vec2 position, int count, float scale) {
    bool fromSafe = false;
    // The marker is cut out before the name is used, so "safe_jewel" spawns "item/jewel" and only
    // the flag remembers the safe. The 5 is the length of "safe_".
    if (const auto at = name.find("safe_"); at != std::string::npos) {
        name.erase(at, 5);
        fromSafe = true;
    }
    // Liquid is added to the total for the whole batch before any drop is spawned, and the name is
    // compared after the marker has been removed.
    if (name == "water" || name == "magma")
        m_nWaterNum += count;
    const std::string id = "item/" + name;
    for (int i = 0; i < count; ++i) {
        const Vec2 at = scattered(position);
        Object& item = m_poolPrefab->newTemplate(id, at.x, at.y);
        item.transform().setPosition(at);
        item.setActive(true);
        // Multiplies the scale the item already has, unlike CreateDropItem, which sets a fixed one
        // for coins and keys.
        item.transform().setLocalScale(item.transform().localScale() * scale);
        if (name == "jewel" || name == "treasure" || name == "xmasgift")
            if (Jewel* jewel = item.get<Jewel>())
                jewel->SetJewel(fromSafe, name == "jewel"      ? TreasureType::Jewel
                                          : name == "treasure" ? TreasureType::Treasure
                                                               : TreasureType::XMasGift);
    }
}

void Stage::CreateDropItem(std::string_view name, Vec2 position) {
    // Dropped items carry a second prefix: "coin" becomes "item/item_coin", a different template
    // from the "item/coin" that CreateItem would ask for.
    const std::string id = "item/item_" + std::string(name);
    Object& item = m_poolPrefab->newTemplate(id, position.x, position.y);
    // An object whose name starts with "empty" is left as it came: not placed, not activated and
    // not announced to the seekers.
    if (item.name().starts_with("empty"))
        return;
    item.transform().setPosition(position);
    item.setActive(true);
    if (name == "coin")
        item.transform().setLocalScale(kCoinScale);
    else if (name == "key")
        item.transform().setLocalScale(1);
    // Runs once the item is active and in place, and passes the bare name, such as "coin", without
    // the template prefix.
    OnReSeekItem(std::string(name));
    if (auto* body = item.get<Rigidbody>())
        body->addForce({0, kDropForce});
}

void Stage::SpyReSeek(const std::string& tag) {
    OnReSeekItem(tag);
}

Object* Stage::ShootBullet(BulletType type, float x, float y, float speed) {
    Object& shot = m_poolPrefab->newTemplate("item/bullet", x, y);
    auto* bullet = shot.get<Bullet>();
    // Checked before activation, so callers must be ready for null when the template has no
    // Bullet.
    if (!bullet)
        return nullptr;
    shot.transform().setPosition({x, y});
    shot.setActive(true);
    bullet->Shoot(type, speed);
    return &shot;
}

void Stage::BombExplode(Vec2 position, int count) {
    for (int i = 0; i < count; ++i) {
        const float distance = G::Rand(kBlastNearMin, kBlastNearMax);
        // Each shard draws its own angle, so a bomb's shards can bunch together, while
        // DynamiteExplode spaces its shards evenly.
        const float angle = G::Rand(0.0f, kFullTurnDegrees);
        const Vec2 offset = G::GetDistRotate(distance, angle);
        Object& shard = m_poolPrefab->newTemplate("item/explode", position.x + offset.x, position.y + offset.y);
        shard.transform().setPosition(position + offset);
        shard.setActive(true);
        // Turns the shard according to its direction: an angle of 0 gives 180 degrees, 90 gives 90
        // and 270 gives -90.
        shard.transform().setLocalRotation(kHalfTurnDegrees - angle);
        if (auto* bullet = shard.get<Bullet>())
            bullet->Explode(offset, kBlastForce);
    }
}

void Stage::DynamiteExplode(Vec2 position, int count) {
    if (count <= 0)
        return;
    float angle = 0;
    for (int i = 0; i < count; ++i) {
        // The angle steps before use, so four shards stand at 90, 180, 270 and 360 degrees; only
        // their distance is random.
        angle += kFullTurnDegrees / static_cast<float>(count);
        const Vec2 offset = G::GetDistRotate(G::Rand(kDynamiteNearMin, kDynamiteNearMax), angle);
        Object& shard =
            m_poolPrefab->newTemplate("item/dynamite_explode", position.x + offset.x, position.y + offset.y);
        shard.transform().setPosition(position + offset);
        shard.setActive(true);
        if (auto* bullet = shard.get<Bullet>())
            bullet->Dinamite(offset, kDynamiteForce);
    }
}

// Ropes and portals.

void Stage::AddRope(int bodyId) {
    // Ropes are counted per body and in total. Both counts must change together, because IsRope
    // trusts the total for its early exit.
    ++m_dicRope[bodyId];
    ++m_nRope;
}

void Stage::RemoveRope(int bodyId) {
    auto found = m_dicRope.find(bodyId);
    if (found == m_dicRope.end())
        return;
    // The entry stays in the table when its count reaches zero, which is why IsRope tests the
    // count and not just whether the entry exists.
    --found->second;
    --m_nRope;
}

bool Stage::IsRope(int bodyId) const {
    if (m_nRope <= 0)
        return false;
    auto found = m_dicRope.find(bodyId);
    return found != m_dicRope.end() && found->second > 0;
}

void Stage::CheckRope(Rigidbody& body) {
    if (!mRopeGroup)
        return;
    // Works on its own list of the children, from last to first, so the loop does not depend on
    // the group staying unchanged while ropes unlink.
    const std::vector<Object*> ropes = mRopeGroup->children();
    for (auto child = ropes.rbegin(); child != ropes.rend(); ++child)
        if (Rope* rope = (*child)->get<Rope>())
            rope->UnLink(body);
}

namespace {
// The generation tells apart objects that use the same slot one after another, so a new object
// does not pick up an old record. The dot keeps slot 1, generation 23 ("1.23") distinct from slot
// 12, generation 3 ("12.3").
std::string recordKey(const Object& object) {
    return std::to_string(object.slotIndex()) + "." + std::to_string(object.slotGeneration());
}
} // namespace

ObjData& Stage::saveObjData(Object& object) {
    // Creates the record on first use. On later calls only the scale is refreshed and the other
    // fields keep their values.
    ObjData& record = m_dicObjData[recordKey(object)];
    record.vec3Scale = object.transform().localScale();
    return record;
}

ObjData* Stage::loadObjData(Object& object) {
    auto found = m_dicObjData.find(recordKey(object));
    return found == m_dicObjData.end() ? nullptr : &found->second;
}

void Stage::DeleteObjData(Object& object) {
    m_dicObjData.erase(recordKey(object));
}

// Hints and pulls.

bool Stage::IsHint() const {
    // A single stage number is stored, so a bought hint holds for one stage at a time. Without a
    // database the value is 0.
    const int bought = Player::DB ? Player::DB->GetInt("hint_stage", 0) : 0;
    return bought == m_nStage || m_bAutoHint;
}

void Stage::CheckHint() {
    if (m_bHelp && mHelpUI)
        mHelpUI->Apply();
    // Three outcomes follow: no hand in the stage hides the button, a hint not yet available
    // offers the button, and an available one hides it and shows the hand.
    Object* hand = m_objHint.get();
    if (!hand) {
        showHintButton(false);
        return;
    }
    if (!IsHint()) {
        showHintButton(true);
        return;
    }
    showHintButton(false);
    hand->setActive(true);
    if (m_bAutoHint)
        CheckAutoHint(hand->transform().position());
}

void Stage::CheckAutoHint(Vec2 position) {
    // The direction is zero, so the probe tests the hand's own position, and the mask limits it to
    // the "Pin" layer.
    const RaycastHit hit = Physics::raycast(position, {}, 1, Layers::mask({"Pin"}));
    if (!hit.collider)
        return;
    Object& owner = hit.collider->object();
    // The collider may sit on a child of the pin, hence the search through the parents. Pin1 is
    // tried first and Pin2 only when there is none.
    if (Pin1* pin = owner.getInParent<Pin1>())
        pin->SetShine(true);
    else if (Pin2* slider = owner.getInParent<Pin2>())
        slider->SetShine(true);
}

void Stage::PullPin() {
    // The overlay's retry squash when the last pull is gone does nothing; only the count is kept.
    --m_nRemainPullCnt;
    // Also raises m_nPullCnt, so one pull moves both counters: the remaining pulls go down and the
    // pulls made go up.
    HideHint();
}

void Stage::HideHint() {
    if (m_bHelp && mHelpUI)
        mHelpUI->OnMove();
    // Counted before the hand is looked up, so that stages without a hint hand count their pulls
    // too.
    ++m_nPullCnt;
    Object* hand = m_objHint.get();
    if (!hand)
        return;
    hand->setActive(false);
    showHintButton(false);
}

Object* Stage::CreateHelp(HelpData& data, bool backImage) {
    if (!m_prefabHelp)
        return nullptr;
    Object& marker = m_prefabHelp->NewTemplate(data.m_sPrefab, 0, 0);
    uiHelpItem* item = marker.get<uiHelpItem>();
    // The template is known to be a marker only by its uiHelpItem; anything else is destroyed
    // again, so nothing stray stays on the overlay.
    if (!item) {
        log::warning("Stage {}: there is no tutorial marker \"{}\"", m_nStage, data.m_sPrefab);
        marker.destroy();
        return nullptr;
    }
    // The markers stand on the overlay over the point of the stage that they mark, at the overlay's own scale.
    marker.transform().setLocalScale(1);
    if (StageCamera) {
        // Design coordinates start at the top left with y down, while the anchored position starts
        // at the centre with y up. The centre of the design becomes (0, 0) and its top left corner
        // (-width / 2, height / 2).
        const Vec2 design = Canvas::screenToDesign(StageCamera->worldToScreen({data.m_x, data.m_y}));
        RectTransform::of(marker).setAnchoredPosition(
            {design.x - Canvas::kDesignSize.x / 2, Canvas::kDesignSize.y / 2 - design.y});
    }
    marker.setActive(true);
    item->Set(data);
    OpenHelp(backImage);
    return &marker;
}

void Stage::OpenHelp(bool backImage) {
    // Set in both directions, so a call without the back image also hides one left by an earlier
    // marker.
    if (mHelpImage)
        mHelpImage->setActive(backImage);
    if (mHelpGroup)
        mHelpGroup->setActive(true);
    if (mHelpUI)
        mHelpUI->Open();
}

void Stage::CloseHelp(bool reopenOverlay) {
    if (mHelpImage)
        mHelpImage->setActive(false);
    if (mHelpGroup)
        mHelpGroup->setActive(false);
    // The overlay comes back only while the stage is in its Start state, so closing help in
    // another state does not bring it up.
    if (reopenOverlay && mGameUI && m_state == StageType::Start)
        mGameUI->Open();
}

void Stage::CloseHelpWindows() {
    if (mHelpUI) {
        mHelpUI->Clear();
        mHelpUI->Close();
    }
    if (mGameUI && mGameUI->mHintUI)
        mGameUI->mHintUI->Close();
    if (m_cMain && m_cMain->SkipUI)
        m_cMain->SkipUI->Close();
}

void Stage::showHintButton(bool show) {
    if (mGameUI && mGameUI->mHintButton)
        mGameUI->mHintButton->setActive(show);
}

// Characters and focus.

void Stage::onDieSpy(bool fire, bool secondDeath) {
    Object* hero = World::current().findWithTag("Spy");
    if (!hero)
        return;
    if (Spy* spy = hero->get<Spy>()) {
        // Set before onDie, so that the flag is in place when the death is handled.
        spy->setDieSecond(secondDeath);
        spy->onDie(fire);
    }
}

void Stage::SetFocusTarget(Object* target, float offsetX) {
    if (!isPlaying() || !target)
        return;
    // Kept as a handle because the target may be destroyed while it has the focus. The point is
    // taken once, with the offset on x only, and any target being followed is dropped.
    m_tfFocusTarget = target->handle();
    const Vec2 at = target->transform().position();
    m_vec2FocusTarget = {at.x + offsetX, at.y};
    m_tfFocusTargetFollow = {};
}

Spy* Stage::spy() const {
    // The cast is unchecked, so m_cSpy must hold nothing but a Spy; an empty one gives null.
    return static_cast<Spy*>(m_cSpy.get());
}

void Stage::selectItemReady(std::string_view item, Vec2 target, std::optional<Vec2> start, MountCallback mount) {
    // With no flight object there is nothing to animate, but the callback still runs, at once, so
    // the caller's mount goes ahead.
    if (!SelectItem) {
        if (mount)
            mount(std::nullopt);
        return;
    }
    Object& flight = *SelectItem;
    flight.setActive(true);
    flight.transform().setPosition(start.value_or(Vec2{G::_CX, G::_CY}));
    Object* effect = flight.find("effItem");
    if (effect)
        effect->setActive(false);
    Object* shown = nullptr;
    for (Object* child : flight.children()) {
        if (child == effect)
            continue;
        // A child named "Item_Rope" is compared as "rope". The item argument is compared as given,
        // so it must be lower case and without the prefix.
        std::string key = lowered(child->name());
        if (const auto at = key.find("item_"); at != std::string::npos)
            key.erase(at, 5);
        const bool match = key == item;
        child->setActive(match);
        if (match)
            shown = child;
    }
    // Tweens left from an earlier flight are stopped first; otherwise two flights would move and
    // scale the same object.
    Tweens::kill(flight);
    flight.transform().setLocalScale(kMountStartScale);
    Sequence flightPath = Tweens::sequence(flight);
    flightPath.append(Tweens::scale(flight, kMountGrowScale, kMountGrowSeconds).ease(Ease::OutBack));
    // Starts after the growth has ended, and the two joined tweens run alongside it. Different
    // easing on x and y bends the path into a curve.
    flightPath.append(Tweens::moveX(flight, target.x, kMountFlightSeconds).ease(Ease::OutQuad));
    flightPath.join(Tweens::moveY(flight, target.y, kMountFlightSeconds).ease(Ease::InOutQuad));
    flightPath.join(Tweens::scale(flight, kMountEndScale, kMountFlightSeconds).ease(Ease::InCubic));
    // Captures handles, not pointers, since the picture or the effect may be gone when the flight
    // ends. The flight object itself stays active, because the burst shown here is found under it.
    flightPath.appendCallback([shown = shown ? shown->handle() : Handle<Object>{},
                               effect = effect ? effect->handle() : Handle<Object>{}, mount = std::move(mount)] {
        if (Object* picture = shown.get())
            picture->setActive(false);
        if (Object* burst = effect.get())
            burst->setActive(true);
        if (mount)
            mount(std::nullopt);
        GameSnd::Play("item_mount");
    });
}

} // namespace tw
