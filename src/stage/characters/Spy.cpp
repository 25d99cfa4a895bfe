/*
 * Plays both treasure hunters, the hero and the villain, whose paths part at m_bVillain.
 * onStartStage gathers the stage's objects into lists and starts a routine that runs the seek
 * methods at intervals; these leave a walking direction in m_fMoveX, which moveSpy turns into
 * forces in the physics step. Reaching a target starts an animation state, and its callbacks do
 * the actual opening, shooting or striking and often end in onWin. Picked items pass from
 * onSelectItemOk through the stage to onSelectItemMount, which sets the equipment flags that the
 * seeking and contact code read.
 */
#include "stage/characters/Spy.h"

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/zRaycast.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/characters/Female.h"
#include "stage/enemies/Enemy.h"
#include "stage/props/Item.h"
#include "stage/props/Jewel.h"
#include "stage/shots/Bullet.h"
#include "stage/ui/uiGame.h"
#include "stage/ui/uiSelectItem.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Reach distances, world units: to bags, keys, safes and coins from the feet, to the woman and doors from the body.
constexpr float kBagReach = 1.0f;
constexpr float kKeyReach = 0.4f;
constexpr float kVillainKeyReach = 0.8f;
constexpr float kDoorReach = 0.3f;
constexpr float kSafeReach = 1.1f;
constexpr float kCoinReach = 0.55f;
constexpr float kFemaleReach = 0.65f;
/// A rescue is abandoned when the woman drifts this far along x.
constexpr float kRescueDrift = 0.8f;
/// An enemy within this height of the spy is on its level.
constexpr float kEnemyLevel = 0.8f;
/// How far ahead the gun sees, and the wall test looks, in multiples of the scale.
constexpr float kShootRange = 3;
/// The gun's bullet speed for each unit of his facing scale.
constexpr float kBulletSpeed = 10;
constexpr float kWallLook = 0.4f;

// Walking.
constexpr float kTopWalkSpeed = 1.2f;
constexpr float kWalkAnimationRate = 1.3f;
/// Less progress than this along x counts as stuck, world units; stuck this long, it hops.
constexpr float kStuckDistance = 0.07f;
// Stuck time is summed over physics steps in moveSpy, and real progress along x sets it back to
// zero.
constexpr float kStuckSeconds = 0.15f;
constexpr float kHopImpulse = 42;
constexpr float kHopStillSpeed = 0.05f;
constexpr float kHopSeconds = 0.4f;
/// The push of a blow that kills.
constexpr float kEatenPush = 350;

// Items.
constexpr float kKeyThinkSeconds = 0.5f;
constexpr float kHandKeyScale = 0.5f;
constexpr float kDoorKeyScale = 1.2f;
constexpr float kDoorKeySeconds = 0.5f;
constexpr float kGunReloadSeconds = 2;
constexpr float kWinOkDelaySeconds = 0.2f;
constexpr float kCoinShowerDelaySeconds = 0.2f;
constexpr float kCoinShowerSpreadSeconds = 0.5f;
constexpr int kSafeJewelCount = 30;
constexpr int kSafeCoinCount = 10;
constexpr float kSafeCoinScale = 0.15f;
/// A bag whose contents are shorter than this holds nothing to choose.
constexpr std::size_t kMinChoiceLength = 4;

// These slots are emptied before anything but a key is mounted, so one piece of gear replaces
// another. The boots need two slots, one for each foot.
constexpr const char* kItemSlots[] = {"gasmask", "bat", "gun", "Lsafetyboots", "Rsafetyboots"};

// An unchecked cast: T must be the type the handle was filled with. A handle that yields null
// gives null, which the callers test for.
template <typename T>
T* as(const Handle<Component>& handle) {
    return static_cast<T*>(handle.get());
}

// Kind alone does not tell a guard from the villain, whose template also carries CharName::Enemy;
// OnReSeekEnemy therefore leaves out spies by type as well.
bool isEnemyKind(CharName kind) {
    return kind == CharName::Enemy || kind == CharName::EnemyRobot || kind == CharName::Mummy ||
           kind == CharName::Zombie || kind == CharName::Turret;
}

} // namespace

// Collects the T components below the group as plain Component handles, to be read back with
// as<T>(). A null group gives an empty list, so seeking without a stage finds nothing.
template <typename T>
std::vector<Handle<Component>> Spy::getChildsComponent(Object* group) {
    std::vector<Handle<Component>> found;
    if (!group)
        return found;
    for (T* component : group->getAllInChildren<T>())
        found.emplace_back(component);
    return found;
}

void Spy::awake() {
    onCreate(m_bVillain ? "enemy" : "spy");
    // The villain does not listen to the item choice notices, so what the player picks is mounted
    // on the hero.
    if (m_bVillain)
        return;
    GameNoti::add("onSelectItemOk", onNotiString(*this, &Spy::onSelectItemChosen));
    GameNoti::add(
        "onSelectItemMount",
        onNotiString(*this, [this](const std::string& item) { onSelectItemMount(item); }, "Spy::onSelectItemMount"));
}

void Spy::enabled() {
    m_colliderSpy = get<PolygonCollider>();
    m_circleCollider = get<CircleCollider>();
    // The groups are taken from the stage first, because the list builders called later search
    // below them.
    if (stage()) {
        m_grpGame = stage()->mGameGroup;
        m_grpCharacter = stage()->mCharacterGroup;
    }
    onEnable();
    // Its death switched the feet off: a spy taken from the pool stands on them again, as a new one does.
    if (m_circleCollider)
        m_circleCollider->setEnabled(true);
    if (stage()) {
        stage()->OnReSeekItem += Multicast<const std::string&>::Handler(*this, &Spy::OnReSeekItem);
        stage()->OnReSeekEnemy += Multicast<>::Handler(*this, &Spy::OnReSeekEnemy);
    }
    // The waiting item has to be dropped before onSelectItemMount runs below, which would
    // otherwise start fetching an item left over from an earlier use.
    m_sDoubleItem.clear();
    m_bDoubleItemBag = false;
    if (m_bVillain)
        wearVillainSkin();
    SetSortingLayerName("Character");
    // Mounting "none" stows the five slots and, through setItem, clears the gun, bat, boots and
    // gas mask flags along with the pending item.
    onSelectItemMount(std::string("none"));
    // Seeking does not start here. onStartStage starts the routine, once the lists have been
    // filled.
    if (m_corSeekTarget) {
        stopRoutine(m_corSeekTarget);
        m_corSeekTarget = {};
    }
}

void Spy::disabled() {
    onDisable();
    cancelInvoke("onDie");
    cancelInvoke("onEatenStick");
    if (m_corSeekTarget) {
        stopRoutine(m_corSeekTarget);
        m_corSeekTarget = {};
    }
    m_arrEnemy.clear();
    m_cSafe = {};
    m_bGasMask = m_bGun = false;
    // A hero taken from the pool starts each stage with its gun loaded.
    m_bShoot = true;
    m_fMoveX = 0;
    hideHandKey();
    // Takes back the handlers added in enabled, so that a spy lying in the pool does not react to
    // the stage's seek requests.
    if (stage()) {
        stage()->OnReSeekItem -= Multicast<const std::string&>::Handler(*this, &Spy::OnReSeekItem);
        stage()->OnReSeekEnemy -= Multicast<>::Handler(*this, &Spy::OnReSeekEnemy);
    }
}

// Reaches to things on the floor are measured from here; without a BottomPos child the computed
// bottom position serves instead.
Vec2 Spy::feet() const {
    return BottomPos ? BottomPos->transform().position() : bottomPosition();
}

void Spy::hideHandKey() {
    if (ItemKey)
        ItemKey->setActive(false);
}

Female* Spy::female() const {
    return as<Female>(m_cFemale);
}

Object* Spy::getSeekItem(std::string_view tag) {
    return World::current().findWithTag(tag);
}

void Spy::wearVillainSkin() {
    if (!m_anim)
        return;
    // Pooled, he may come from a stage of another theme: he is dressed afresh each time.
    const bool pagoda = stage() && stage()->mTheme == "thema_12";
    m_anim->setSkin(pagoda ? "villain_kungfu" : "villain");
}

// Most seek methods hold back while this is true. It covers a running action, the pause after
// taking a key, and the time from onSelectItemOk until the item is mounted.
bool Spy::isBusy() const {
    return isAction() || m_bThinking || !m_selectItem.empty();
}

void Spy::SetSkin() {
    Player* player = Player::inst;
    if (!player || !m_anim)
        return;
    const std::string costume = player->SkinName();
    auto figure = player->GetSpySkeleton(costume);
    m_bGirl = player->IsGirlSpy();
    if (Main::inst)
        Main::inst->ExceptionLog("SpyName: " + costume);
    if (!figure)
        return;
    // With the same figure a change of skin is enough, and a costume the figure lacks falls back
    // to the default for a girl or a man. A different figure has to be initialised anew.
    if (m_anim->data == figure) {
        if (!m_anim->setSkin(costume))
            m_anim->setSkin(m_bGirl ? Player::kDefaultGirlSkin : Player::kDefaultSkin);
        return;
    }
    m_anim->initialSkin = costume;
    m_anim->data = std::move(figure);
    m_anim->initialise();
    // The new figure starts with nothing played: show the state it stands in.
    const CharState state = m_state;
    // Clearing the state first makes the request below a real change, even though it asks for the
    // state he was already in.
    m_state = CharState::None;
    setState(state == CharState::None ? CharState::Idle : state);
}

// ---- Stage start and the lists ----

void Spy::onStartStage() {
    if (!object().activeInHierarchy())
        return;
    m_arrDoor = getChildsComponent<Door>(m_grpGame);
    m_arrSafe = getChildsComponent<Safe>(m_grpGame);
    m_arrBag = getChildsComponent<Bag>(m_grpGame);
    // This first safe is found by tag in the whole world, not in the list. seekSafe replaces it
    // with the safe he actually reaches.
    Object* safe = getSeekItem("Safe");
    m_cSafe = safe ? safe->get<Item>() : nullptr;
    for (const char* tag : {"Key", "Enemy", "Coin", "Jewel"})
        OnReSeekItem(tag);
    if (stage()) {
        // Gold of the decoration is never taken: with nothing else to collect, the goal is the enemies or none.
        const bool jewelsToTake = std::ranges::any_of(m_arrJewel, [](const Handle<Component>& piece) {
            const auto* jewel = static_cast<const Jewel*>(piece.get());
            return jewel && !jewel->IsDecoration();
        });
        // Both requests can be made for one hero. The enemy mission comes second, so with jewels
        // to take and enemies present it is the last one set.
        if (jewelsToTake)
            stage()->SetMission(MissionType::Jewel);
        if (!m_bVillain && !m_arrEnemy.empty())
            stage()->SetMission(MissionType::Enemy);
    }
    Female* woman = m_grpCharacter ? m_grpCharacter->getInChildren<Female>() : nullptr;
    m_cFemale = woman;
    // A second start of the stage replaces the running routine, so two seek loops never work on
    // the same spy.
    if (m_corSeekTarget)
        stopRoutine(m_corSeekTarget);
    m_corSeekTarget = startRoutine(seekRoutine());
    if (m_circleCollider)
        m_circleCollider->setEnabled(true);
    m_bagItem = {};
    m_selectItem.clear();
    m_bKey = false;
}

void Spy::OnReSeekItem(const std::string& tag) {
    if (!object().activeInHierarchy())
        return;
    // Both spellings of the coin and key tags are accepted; a tag that matches no branch leaves
    // the lists as they are.
    if (tag == "coin" || tag == "Coin")
        m_arrCoin = getChildsComponent<Coin>(m_grpGame);
    else if (tag == "Key" || tag == "key")
        m_arrKey = getChildsComponent<tw::ItemKey>(m_grpGame);
    else if (tag == "Enemy")
        OnReSeekEnemy();
    else if (tag == "Jewel")
        m_arrJewel = getChildsComponent<Jewel>(m_grpGame);
}

void Spy::OnReSeekEnemy() {
    // A villain keeps no list of enemies, so he neither walks towards guards nor gets the enemy
    // mission requested at the start.
    if (isDied() || m_bVillain)
        return;
    // He halts because the enemy he was walking to may no longer be in the list. One on a rope or
    // one who has won is left as he is.
    if (!IsLinkRope() && !m_bWin)
        stopMove(transform().localScale().x);
    // The list is filled by kind without asking whether an enemy is dead; seekEnemy passes over
    // the dead ones. In the enemy mission an empty list wins the stage.
    m_arrEnemy.clear();
    if (m_grpCharacter)
        for (Character* other : m_grpCharacter->getAllInChildren<Character>())
            if (isEnemyKind(other->GetCharName()) && !dynamic_cast<Spy*>(other))
                m_arrEnemy.emplace_back(other);
    if (stage() && stage()->m_missionType == MissionType::Enemy && m_arrEnemy.empty())
        onWin(kWinDelaySeconds);
}

// ---- Seeking ----

Routine Spy::seekRoutine() {
    // The wait comes first, so the first look round happens one interval after the start.
    while (true) {
        co_await wait(kSeekIntervalSeconds);
        seekTarget();
    }
}

void Spy::seekTarget() {
    if (!isPlaying())
        return;
    // The order sets the priority: the methods write the same m_fMoveX, and a later one overrides
    // an earlier one. If seekBag leaves -1 for a bag on the left and seekCoin then finds a coin on
    // the right, he walks right. The gun is checked last because it needs the direction settled by
    // the others.
    seekEnemy();
    seekFemale();
    seekBag();
    seekKey();
    seekDoor();
    seekJewel();
    seekSafe();
    seekCoin();
    checkShootRange();
}

void Spy::seekEnemy() {
    // Unarmed, he does not go looking for a fight. With a gun or a bat this picks a direction and
    // no more; the attack itself comes from checkShootRange or from contact.
    if (!(m_bGun || m_bBat) || isBusy())
        return;
    const Vec2 at = position();
    // Goes from the newest entry to the oldest and settles for the first living enemy that is
    // level with him and not screened by static objects, not for the nearest.
    for (auto it = m_arrEnemy.rbegin(); it != m_arrEnemy.rend(); ++it) {
        Character* enemy = as<Character>(*it);
        if (!enemy || enemy->isDied())
            continue;
        const Vec2 there = enemy->transform().position();
        if (std::abs(there.y - at.y) > kEnemyLevel || checkHitStatic(enemy->transform()))
            continue;
        m_fMoveX = G::getDirectionX(at, there);
        return;
    }
}

void Spy::seekFemale() {
    Female* woman = female();
    if (!woman || woman->isWin() || isBusy())
        return;
    const Vec2 at = position(), there = woman->transform().position();
    if (m_state == CharState::FemaleRescue) {
        // The woman slid away during the rescue: it is abandoned. The rescue's state locks out a plain request for
        // Idle, so it is left first.
        if (std::abs(at.x - there.x) >= kRescueDrift) {
            m_state = CharState::None;
            setState(CharState::Idle);
        }
        return;
    }
    if (checkHit2Static(woman->transform()))
        return;
    // The direction is set even when she is still out of reach, which is what makes him walk to
    // her; within reach stopMove is called and the rescue begins.
    m_fMoveX = G::getDirectionX(at, there);
    if (Vec2::distance(at, there) < kFemaleReach) {
        stopMove(transform().localScale().x);
        femaleRescue();
    }
}

void Spy::seekBag() {
    // The selection window also blocks this search, so no second bag is opened while the player is
    // still choosing.
    if (m_arrBag.empty() || m_state == CharState::BagOpen || (stage() && stage()->IsSelectItemShow()) || isBusy())
        return;
    const Vec2 from = feet();
    for (auto it = m_arrBag.rbegin(); it != m_arrBag.rend(); ++it) {
        Bag* bag = as<Bag>(*it);
        if (!bag || !bag->object().activeInHierarchy() || bag->IsOpen() || !bag->IsGround() ||
            checkHit2Static(bag->transform()))
            continue;
        const Vec2 there = bag->transform().position();
        // A bag out of reach still sets the direction and the loop goes on, so among several
        // distant bags the last one visited decides the way.
        m_fMoveX = G::getDirectionX(position(), there);
        if (Vec2::distance(from, there) <= kBagReach) {
            stopMove(transform().localScale().x);
            m_bagItem = bag;
            // Marked open before the animation starts. The contents are taken out later, in
            // openBag's callback, which finds the bag through m_bagItem.
            bag->SetOpen();
            openBag();
            return;
        }
    }
}

namespace {

/// The point of a key that the reach from the feet is measured to. A key lying flat is measured at its centre. One
/// standing on an end, or leaning, is measured at the height of its end nearer the feet, where its centre would be
/// were it lying there: its centre stands too high above the floor for his reach, and too low under the edge of a
/// crack it stands in, wherever his feet go.
Vec2 keyHold(const Item& key, Vec2 feet) {
    const Transform& at = key.transform();
    const auto* box = key.get<BoxCollider>();
    // Without a box there are no ends to measure, so the key's own position has to do.
    if (!box)
        return at.position();
    const Vec2 centre = at.transformPoint(box->offset());
    const Vec2 scale = at.lossyScale();
    // Half lengths of the box in world units. The absolute value keeps them positive for a
    // mirrored key, and the longer one decides which local axis is the key's length.
    const float alongX = box->size().x / 2 * std::abs(scale.x), alongY = box->size().y / 2 * std::abs(scale.y);
    const Vec2 axis = alongX >= alongY ? at.right() : at.up();
    // How far the line between the middles of its two ends rises above and falls below its centre.
    const float rise = std::abs(axis.y) * std::abs(alongX - alongY);
    // For a box 1 by 0.4 standing on end the half lengths are 0.5 and 0.2, so rise is 0.3. With
    // its centre at height 0.5 and the feet at 0, the height is clamped to 0.2. Lying flat, the
    // axis has no y part, rise is 0 and the centre's height results.
    return {centre.x, std::clamp(feet.y, centre.y - rise, centre.y + rise)};
}

} // namespace

// Turns him without walking. The stored scale and the transform are changed together, and taking
// the absolute value first means that repeated calls towards the same side do not flip him back.
void Spy::faceTowards(Vec2 target) {
    const float direction = G::getDirectionX(position(), target);
    m_vec3Scale.x = std::abs(m_vec3Scale.x) * direction;
    const Vec2 scale = transform().localScale();
    transform().setLocalScale(Vec2{std::abs(scale.x) * direction, scale.y});
}

void Spy::seekKey() {
    // Unlike the other searches this one does not ask isBusy, so a key can be noticed or taken
    // during other actions. Holding a key, opening a bag or exclaiming does stop it.
    if (m_bKey || m_state == CharState::BagOpen || m_state == CharState::Exclamation)
        return;
    const Vec2 from = feet();
    const float reach = m_bVillain ? kVillainKeyReach : kKeyReach;
    for (auto it = m_arrKey.rbegin(); it != m_arrKey.rend(); ++it) {
        // The name is qualified because the member ItemKey, the key shown in his hand, hides the
        // class of the same name.
        tw::ItemKey* key = as<tw::ItemKey>(*it);
        if (!key || !key->object().activeInHierarchy() || checkHit2Static(key->transform()))
            continue;
        const Vec2 there = key->transform().position();
        // The first sight of a key only turns him and plays the exclamation. The direction is left
        // alone here, and he sets off for the key in a later pass.
        if (key->IsFirstFind()) {
            // A key still falling is not noticed yet.
            if (!key->IsGround())
                continue;
            key->SetFirstFind();
            faceTowards(there);
            if (EntryPtr entry = setState(CharState::Exclamation)) {
                // The callbacks hold a handle instead of this, because the animation may finish
                // after the spy is gone.
                Handle<Component> self = this;
                entry->onComplete = [self](TrackEntry&) {
                    if (auto* spy = as<Spy>(self)) {
                        spy->setState(CharState::Idle);
                        spy->SetSortingLayerName("Character");
                    }
                };
                // Walking on cuts the exclamation short: he goes back among the figures then too.
                entry->onEnd = [self](TrackEntry&) {
                    if (auto* spy = as<Spy>(self); spy && !isDrawnInFront(spy->getState()))
                        spy->SetSortingLayerName("Character");
                };
            }
            continue;
        }
        m_fMoveX = G::getDirectionX(position(), there);
        if (Vec2::distance(from, keyHold(*key, from)) <= reach) {
            // Set before onSelectItemOk, which reads the key's position from it as the starting
            // point of the flight to his hand.
            m_seekKey = key;
            onSelectItemOk("key", false);
            key->object().setActive(false);
            stopMove(transform().localScale().x);
        }
    }
}

void Spy::seekDoor() {
    // A door means nothing to him without a key, and openDoor clears m_bKey, so he does not turn
    // back to the door afterwards.
    if (!m_bKey || m_arrDoor.empty() || isBusy())
        return;
    const Vec2 at = position();
    for (auto it = m_arrDoor.rbegin(); it != m_arrDoor.rend(); ++it) {
        Door* door = as<Door>(*it);
        if (!door || !door->object().activeInHierarchy() || checkHit2Static(door->transform()))
            continue;
        const Vec2 there = door->transform().position();
        m_fMoveX = G::getDirectionX(at, there);
        if (Vec2::distance(at, there) <= kDoorReach) {
            stopMove(transform().localScale().x);
            openDoor(*door);
            // openDoor does nothing for a villain, so his pass simply goes on to the next door;
            // once an action has begun, the pass ends here.
            if (isBusy())
                return;
        }
    }
}

void Spy::seekJewel() {
    if (m_arrJewel.empty() || isBusy())
        return;
    const Vec2 at = position();
    // The jewels vote on the way to go. Directions of 1, 1 and -1 add up to 1 and send him right,
    // while 1 and -1 cancel out and leave m_fMoveX as the earlier searches set it. Picking up is
    // not done here.
    float sum = 0;
    for (auto it = m_arrJewel.rbegin(); it != m_arrJewel.rend(); ++it) {
        Jewel* jewel = as<Jewel>(*it);
        if (!jewel || !jewel->object().activeInHierarchy() || checkHit2Static(jewel->transform()))
            continue;
        sum += G::getDirectionX(at, jewel->transform().position());
    }
    if (sum != 0)
        m_fMoveX = sum > 0 ? 1.0f : -1.0f;
}

void Spy::seekSafe() {
    if (m_arrSafe.empty() || isBusy())
        return;
    const Vec2 from = feet();
    for (auto it = m_arrSafe.rbegin(); it != m_arrSafe.rend(); ++it) {
        Safe* safe = as<Safe>(*it);
        if (!safe || !safe->object().activeInHierarchy() || !safe->IsSeek() || checkHit2Static(safe->transform()))
            continue;
        const Vec2 there = safe->transform().position();
        m_fMoveX = G::getDirectionX(position(), there);
        if (Vec2::distance(from, there) <= kSafeReach) {
            // Remembered before openSafe, whose callback looks the safe up again through m_cSafe
            // when the animation is over.
            m_cSafe = safe;
            safe->SetOpen();
            stopMove(transform().localScale().x);
            openSafe();
            return;
        }
    }
}

void Spy::seekCoin() {
    if (m_arrCoin.empty() || isBusy())
        return;
    const Vec2 from = feet();
    for (auto it = m_arrCoin.rbegin(); it != m_arrCoin.rend(); ++it) {
        Coin* coin = as<Coin>(*it);
        // A coin still hanging on a rope is passed over until it has come loose.
        if (!coin || !coin->object().activeInHierarchy() || coin->IsLinkRope() || checkHit2Static(coin->transform()))
            continue;
        const Vec2 there = coin->transform().position();
        m_fMoveX = G::getDirectionX(position(), there);
        if (Vec2::distance(from, there) <= kCoinReach) {
            // Hidden at once so that the next pass cannot count it again. The loop carries on, so
            // several coins within reach are taken in one pass. A villain removes coins without
            // adding gold.
            coin->object().setActive(false);
            stopMove(transform().localScale().x);
            if (!m_bVillain && stage() && stage()->mGameUI)
                stage()->mGameUI->AddGold(there.x, there.y, kCoinGold);
        }
    }
}

void Spy::checkShootRange() {
    // He shoots on the move only, with the gun loaded and a direction chosen.
    if (!m_bGun || !m_bShoot || m_fMoveX == 0)
        return;
    // The scale's sign makes the ray point the way he faces: a scale of -1 gives a length of -3,
    // to the left. The villain stands on the enemy layer himself, so a hit on his own body is
    // discarded.
    const Vec2 at = position();
    const RaycastHit hit =
        zRaycast::xDist(at.x, at.y, kShootRange * transform().localScale().x, Layers::bit(StageLayer::Enemy));
    if (hit && &hit.object() != &object())
        onAttack();
}

// ---- Walking ----

void Spy::fixedUpdate() {
    moveSpy();
}

void Spy::moveSpy() {
    if (!isPlaying() || !m_rigidBody)
        return;
    const float dt = Time::delta();
    // With nowhere to go no force is applied. Standing idle runs down a timer that ends in the
    // second idle animation.
    if (m_fMoveX == 0) {
        if (m_state == CharState::Idle) {
            m_fIdle2Time -= dt;
            if (m_fIdle2Time < 0)
                setState(CharState::Idle2);
        }
        return;
    }

    const Vec2 at = position();
    // Looks a short way along the facing he already has, since the new one is applied further
    // down. A hit tagged "Static" turns him round; other hits on that layer do not.
    m_hitWall = zRaycast::xDist(at.x, at.y, kWallLook * transform().localScale().x, Layers::bit(StageLayer::Static));
    if (m_hitWall && m_hitWall.object().tag() == "Static")
        m_fMoveX = -m_fMoveX;

    // The width is taken without its sign, so m_fMoveX alone decides the side: width 1 and
    // direction -1 give a scale of -1, which also points the push below to the left.
    const float width = std::abs(m_vec3Scale.x);
    transform().setLocalScale(Vec2{width * m_fMoveX, m_vec3Scale.y});
    setState(CharState::WalkFast);
    const float factor = width * m_fMoveX;
    const Vec2 velocity = m_rigidBody->velocity();

    if (isJumping()) {
        // In the air it is steered for the length of the hop, and its legs stand still.
        if (m_fJumpTime > 0 && std::abs(velocity.x) < kTopWalkSpeed)
            m_rigidBody->addForce({factor * m_fSpeed, 0});
        if (m_anim)
            m_anim->setTimeScale(0);
        return;
    }

    // The legs keep pace with the ground: at speed 1 the walk plays at 1.3 times its rate, and a
    // blocked spy's legs stand still.
    if (m_anim)
        m_anim->setTimeScale(std::abs(velocity.x * kWalkAnimationRate));
    // Pushes only below the top speed. Speed gained in another way is not braked here. The force
    // times the fixed step is the impulse of one physics step.
    if (std::abs(velocity.x) < kTopWalkSpeed)
        m_rigidBody->addForce({factor * m_fSpeed * Time::kFixedStep, 0}, ForceMode::Impulse);

    // The reference point moves only after enough progress, so slow walking still counts. At 0.03
    // a step from 0, the positions 0.03 and 0.06 add stuck time, and 0.09 passes the 0.07 limit
    // and resets both the point and the time.
    const float x = transform().localPosition().x;
    if (std::abs(x - m_fMovePrevX) < kStuckDistance) {
        m_fWalkStopTime += dt;
        if (m_fWalkStopTime >= kStuckSeconds) {
            if (!isJumping()) {
                // The upward kick is given only when he is hardly moving vertically, so a fall or
                // a rise is not boosted. The hop time starts either way.
                if (std::abs(m_rigidBody->velocity().y) < kHopStillSpeed)
                    m_rigidBody->addForce({0, kHopImpulse}, ForceMode::Impulse);
                m_fJumpTime = kHopSeconds;
            }
            m_fWalkStopTime = 0;
        }
    } else {
        m_fMovePrevX = x;
        m_fWalkStopTime = 0;
    }
}

// ---- Contacts ----

void Spy::collisionEnter(const Collision& collision) {
    if (isDied()) {
        // The body's collider restarts as it dies of a blow, so the enemy that struck is met again: it stands.
        if (collision.object().tag() == "Enemy")
            if (auto* enemy = collision.object().get<Enemy>())
                enemy->onWin(m_bVillain);
        return;
    }
    if (isTrapDied(collision))
        return;
    Object& other = collision.object();
    const std::string& tag = other.tag();
    if (tag == "Turret" || tag == "Enemy") {
        auto* enemy = other.get<Character>();
        // Other spies are ignored, so hero and villain pass without a blow, and an enemy already
        // in its attack is not provoked again.
        if (!enemy || dynamic_cast<Spy*>(enemy) || enemy->getState() == CharState::Attack)
            return;
        // Touching a turret matters only to a spy who can strike it.
        if (!m_bGun && !m_bBat && tag == "Turret")
            return;
        const Vec2 there = other.transform().position();
        stopMove(G::getDirectionX(position(), there));
        // With a weapon he attacks first and the enemy gets no blow of its own from this contact.
        // Without one the last branch lets the enemy strike.
        if (m_bGun) {
            onAttack();
        } else if (m_bBat) {
            EntryPtr entry = setState(CharState::Attack);
            if (!entry)
                return;
            Handle<Component> self = this;
            Handle<Component> target = enemy;
            // The blow lands at the animation's "hit" event, not at the touch. The enemy is held
            // by handle, since it may be gone by then.
            entry->onEvent = [target](TrackEntry&, const EventData& event) {
                if (event.name == "hit")
                    if (auto* hit = as<Character>(target))
                        hit->onEatenStickReady();
            };
            entry->onComplete = [self](TrackEntry&) {
                if (auto* spy = as<Spy>(self); spy && !spy->isDied())
                    spy->setState(CharState::Idle);
            };
        } else if (!m_bEatenStick && enemy->GetCharName() != CharName::Villain) {
            // The direction runs from the enemy to him, the reverse of the one used to stop him
            // above. The flag keeps a second contact from starting another attack and is what
            // onEatenStick requires before it kills.
            enemy->onAttack(G::getDirectionX(there, position()), *this);
            m_bEatenStick = true;
        }
        return;
    }
    // Height decides: one whose position is at or below his is told to let him by, while one above
    // him is left alone.
    if ((tag == "Safe" || tag == "Bag") && other.transform().position().y <= position().y) {
        if (auto* item = other.get<Item>())
            item->SetByPass();
        return;
    }
    if (tag == "Treasure")
        onWin(kWinDelaySeconds);
}

void Spy::collisionStay(const Collision& collision) {
    liftOverMagma(collision);
}

void Spy::triggerEnter(Collider& collider) {
    if (!isDied())
        isTriggerTrapDied(collider);
}

// ---- Items ----

void Spy::onSelectItemOk(const std::string& item, bool bBag) {
    // One item is in flight at a time. A second waits in m_sDoubleItem until the first is mounted,
    // and as there is a single place to wait, a later one takes it over.
    if (!m_selectItem.empty()) {
        m_sDoubleItem = item;
        m_bDoubleItemBag = bBag;
        return;
    }
    // The item's name picks the landing point, "gun" flying to the child "pos_gun". Where there is
    // no such child it flies to the body's position.
    Object* anchor = object().find("pos_" + item);
    const Vec2 target = anchor ? anchor->transform().position() : position();
    std::optional<Vec2> start;
    // Just the key brings its own starting point; for other items the start stays empty.
    if (item == "key")
        if (auto* key = m_seekKey.get())
            start = key->transform().position();
    // Marks him busy and names the item for the mount, so it is set before the stage is asked to
    // fly it.
    m_selectItem = item;
    if (stage()) {
        Handle<Component> self = this;
        stage()->selectItemReady(item, target, start, [self](std::optional<std::string> mounted) {
            if (auto* spy = as<Spy>(self))
                spy->onSelectItemMount(std::move(mounted));
        });
    }
    if (bBag)
        if (Item* bag = as<Item>(m_bagItem))
            bag->fadeHide();
}

void Spy::onSelectItemMount(std::optional<std::string> item) {
    if (isDied())
        return;
    // No value means that the pending item itself is to be mounted; a given name, such as "none",
    // overrides it.
    const std::string name = item ? *item : m_selectItem;
    m_selectItem.clear();
    // A key goes into the hand and leaves the gear on. Anything else clears the slots first, so
    // the new item replaces the old one.
    if (name != "key")
        for (const char* slot : kItemSlots)
            setItem(slot, false);
    if (name == "boots") {
        setItem("Lsafetyboots", true);
        setItem("Rsafetyboots", true);
    } else if (name == "key") {
        // The scale is set each time because openDoor grows this same object, and a key taken
        // later would otherwise appear enlarged.
        if (ItemKey) {
            ItemKey->transform().setLocalScale(kHandKeyScale);
            ItemKey->setActive(true);
        }
        m_bKey = true;
        setThinking(kKeyThinkSeconds);
        // Taking the key is already a win for the villain, while for the hero it is one step of
        // the mission.
        if (m_bVillain)
            onWin(kWinDelaySeconds);
        else if (stage())
            stage()->SubMission(Mission::Key);
    } else if (name != "none") {
        setItem(name, true);
    }
    if (!m_sDoubleItem.empty()) {
        // The waiting item is emptied out before the call, because onSelectItemOk may store a new
        // one in the same fields.
        const std::string next = std::exchange(m_sDoubleItem, {});
        const bool fromBag = std::exchange(m_bDoubleItemBag, false);
        onSelectItemOk(next, fromBag);
    }
}

void Spy::setItem(std::string_view item, bool bMount) {
    if (item.empty())
        return;
    if (m_anim) {
        // Two pictures per slot: "gun" becomes "gun_002" when held and "gun_001" when stowed.
        const std::string attachment = std::string(item) + (bMount ? "_002" : "_001");
        // A figure that draws nothing for a stowed item has no "_001" picture: the slot is then left empty.
        if (!m_anim->setAttachment(item, attachment))
            m_anim->setAttachment(item, "");
    }
    // The left boot alone carries the flag; the right one merely changes its picture, since the
    // two are put on and taken off together.
    if (item == "Lsafetyboots")
        m_bSafeBoots = bMount;
    else if (item == "gun")
        m_bGun = bMount;
    else if (item == "bat")
        m_bBat = bMount;
    else if (item == "gasmask")
        m_bGasMask = bMount;
}

void Spy::setThinking(float seconds) {
    m_bThinking = true;
    // The pause runs as a routine of its own, so the seek loop keeps ticking and is held back by
    // isBusy until the flag falls.
    startRoutine(waitThinking(seconds));
}

Routine Spy::waitThinking(float seconds) {
    co_await wait(seconds);
    m_bThinking = false;
}

// ---- Actions ----

void Spy::openBag() {
    EntryPtr entry = setState(CharState::BagOpen);
    if (!entry)
        return;
    Handle<Component> self = this;
    entry->onComplete = [self](TrackEntry&) {
        auto* spy = as<Spy>(self);
        if (!spy)
            return;
        // Left by hand first, so that the request for Idle is not refused by the opening state.
        spy->m_state = CharState::None;
        spy->setState(CharState::Idle);
        if (Item* bag = as<Item>(spy->m_bagItem)) {
            const std::string contents = bag->Open();
            // A bomb kills whoever opened the bag, and no item is offered. The second argument
            // tells the bag whether it was the hero.
            if (bag->mBomb) {
                bag->onDie(true, !spy->m_bVillain);
                if (spy->m_bVillain)
                    bag->fadeHide();
                spy->onDie(true);
            } else {
                // Three characters or fewer make the bag fade away; from four on the hero gets the
                // selection window. A villain gets no choice and wins by opening any bag without a
                // bomb.
                if (contents.size() < kMinChoiceLength)
                    bag->fadeHide();
                else if (!spy->m_bVillain && spy->stage() && spy->stage()->SelectItemUI)
                    spy->stage()->SelectItemUI->Open(contents);
                if (spy->m_bVillain)
                    spy->onWin(kWinDelaySeconds);
            }
        }
        GameSnd::Play("bag_open");
    };
}

void Spy::openSafe() {
    EntryPtr entry = setState(CharState::SafeOpen);
    if (!entry)
        return;
    Handle<Component> self = this;
    entry->onComplete = [self](TrackEntry&) {
        auto* spy = as<Spy>(self);
        // The contents are released only if he is still opening the safe. If something else took
        // over his state meanwhile, such as his death, nothing is spilled and no win follows.
        if (!spy || spy->m_state != CharState::SafeOpen)
            return;
        Item* safe = as<Item>(spy->m_cSafe);
        const std::string contents = safe ? safe->Open() : std::string();
        spy->m_state = CharState::None;
        spy->setState(CharState::Idle);
        if (!safe)
            return;
        if (safe->mBomb) {
            safe->onDie(true, !spy->m_bVillain);
            spy->onDie(true);
            if (spy->m_bVillain)
                safe->fadeHide();
            return;
        }
        const Vec2 at = safe->transform().position();
        bool coins = false;
        std::size_t begin = 0;
        // Splits the contents at commas. For "jewel1,coin3" the first name spans 0 to 6, the
        // second 7 to 12, and begin then becomes 13, past the size of 12, which ends the loop. An
        // empty string gives one empty name that matches nothing.
        while (begin <= contents.size()) {
            const std::size_t end = std::min(contents.find(',', begin), contents.size());
            const std::string_view entryName = std::string_view(contents).substr(begin, end - begin);
            if (entryName == "jewel1" && spy->stage()) {
                // The kind of safe chooses what is spilled; an item that is not a Safe counts as
                // holding jewels.
                const auto* kind = dynamic_cast<Safe*>(safe);
                const TreasureType type = kind ? kind->TreasureNo : TreasureType::Jewel;
                const char* spill = type == TreasureType::XMasGift   ? "safe_xmasgift"
                                    : type == TreasureType::Treasure ? "safe_treasure"
                                                                     : "safe_jewel";
                spy->stage()->CreateItem(spill, at, kSafeJewelCount, 1);
            } else if (entryName.size() == 5 && entryName.starts_with("coin") && entryName[4] >= '1' &&
                       entryName[4] <= '5' && spy->stage()) {
                // The digit from 1 to 5 is checked but does not change the spill, which is the
                // same number of coins for each.
                spy->stage()->CreateItem("safe_item_coin", at, kSafeCoinCount, kSafeCoinScale);
                coins = true;
            }
            begin = end + 1;
        }
        // Several coin entries still start a single shower, after a short delay in which the
        // spilled coins can be seen.
        if (coins)
            spy->invoke("allGetCoins", kCoinShowerDelaySeconds, [self] {
                if (auto* later = as<Spy>(self))
                    later->allGetCoins();
            });
        if (!spy->m_bVillain && spy->stage())
            spy->stage()->SubMission(Mission::Safe);
        spy->onWin(kSafeWinDelaySeconds);
    };
}

void Spy::allGetCoins() {
    // Takes in the coins of the whole world by tag, not just those from the safe.
    std::vector<Object*> coins = World::current().findAllWithTag("Coin");
    Handle<Component> self = this;
    for (auto it = coins.rbegin(); it != coins.rend(); ++it) {
        Handle<Object> coin = (*it)->handle();
        // Every coin gets its own random moment within half a second, so they vanish one after
        // another. It is checked again when its turn comes, because seekCoin or an earlier call
        // may have taken it.
        invoke("allGetCoin", G::Rand(0.0f, kCoinShowerSpreadSeconds), [self, coin] {
            auto* spy = as<Spy>(self);
            Object* taken = coin.get();
            if (!spy || !taken || !taken->activeInHierarchy())
                return;
            taken->setActive(false);
            const Vec2 at = taken->transform().position();
            if (spy->stage() && spy->stage()->mGameUI)
                spy->stage()->mGameUI->AddGold(at.x, at.y, kShowerCoinGold);
        });
    }
}

void Spy::openDoor(Component& door) {
    if (m_bVillain)
        return;
    if (ItemKey && ItemKey->activeSelf()) {
        // The key in his hand grows to the door's size with a bounce and is then hidden. It is
        // held by handle, as it may not outlast the tween.
        Handle<Object> key = ItemKey->handle();
        Tweens::scale(*ItemKey, kDoorKeyScale, kDoorKeySeconds).ease(Ease::OutBounce).onComplete([key] {
            if (Object* shown = key.get())
                shown->setActive(false);
        });
    }
    EntryPtr entry = setState(CharState::DoorOpen);
    // The key is used up at once, not when the door opens, so seekDoor leaves the door alone
    // during the animation.
    m_bKey = false;
    if (!entry)
        return;
    Handle<Component> self = this;
    Handle<Component> opened = &door;
    entry->onComplete = [self, opened](TrackEntry&) {
        auto* spy = as<Spy>(self);
        // If he was torn out of the opening, the door stays shut and the stage is not won through
        // it.
        if (!spy || spy->m_state != CharState::DoorOpen)
            return;
        if (spy->stage())
            spy->stage()->SubMission(Mission::Door);
        GameSnd::Play("door_open");
        if (auto* shown = as<Door>(opened))
            shown->open();
        spy->onWin(kWinDelaySeconds);
    };
}

void Spy::femaleRescue() {
    if (m_state == CharState::FemaleRescue)
        return;
    startRoutine(rescueRoutine());
}

Routine Spy::rescueRoutine() {
    EntryPtr entry = setState(CharState::FemaleRescue);
    if (!entry)
        co_return;
    // Waits for either a full or a cut-off animation, since waiting for completion alone could
    // hang after another state took over. The state test that follows tells the two apart.
    co_await waitUntil([entry] { return entry->isComplete() || entry->ended(); });
    if (m_state != CharState::FemaleRescue)
        co_return;
    // Looked up again after the wait, because she may have gone while the animation played.
    Female* woman = female();
    if (!woman)
        co_return;
    const Vec2 scale = woman->transform().localScale();
    // Gives her the opposite sign of his scale so that they face each other: he at 1, she at -1.
    woman->transform().setLocalScale(Vec2{-transform().localScale().x, scale.y});
    if (!m_bVillain && stage())
        stage()->SubMission(Mission::Female);
    onWin(kWinDelaySeconds);
    woman->onWin();
}

void Spy::GetJewel() {
    // The stage returns how many jewels are still to be taken. None left, or no stage at all,
    // wins; otherwise the list that seekJewel votes with is rebuilt.
    const int left = stage() ? stage()->SubMission(Mission::Jewel) : 0;
    if (left <= 0)
        onWin(kWinDelaySeconds);
    else
        OnReSeekItem("Jewel");
}

// ---- The gun ----

void Spy::onAttack() {
    if (!m_bShoot || isDied() || m_state == CharState::Shoot)
        return;
    // A fallback for the reload: normally the shot's completion loads the gun again, but if the
    // animation is cut short this timer does it. Restarting it keeps an older timer from firing in
    // the middle of the new shot.
    cancelInvoke("OnLoadGun");
    invoke("OnLoadGun", kGunReloadSeconds, [this] { OnLoadGun(); });
    m_bShoot = false;
    stopMove(transform().localScale().x);
    EntryPtr entry = setState(CharState::Shoot);
    if (!entry)
        return;
    Handle<Component> self = this;
    // The bullet leaves at the "shoot" event, so it matches the picture, and a spy who died in
    // between fires nothing.
    entry->onEvent = [self](TrackEntry&, const EventData& event) {
        auto* spy = as<Spy>(self);
        if (event.name != "shoot" || !spy || spy->isDied() || !spy->stage())
            return;
        // Read at the moment of firing, from the muzzle's current place. The facing scale gives
        // the speed its sign: -1 sends the bullet left at -10.
        const Vec2 muzzle = spy->BulletPos ? spy->BulletPos->transform().position() : spy->position();
        spy->stage()->ShootBullet(BulletType::Bullet, muzzle.x, muzzle.y,
                                  spy->transform().localScale().x * kBulletSpeed);
    };
    entry->onComplete = [self](TrackEntry&) {
        auto* spy = as<Spy>(self);
        if (!spy)
            return;
        spy->m_state = CharState::None;
        if (!spy->isDied())
            spy->stopMove(spy->transform().localScale().x);
        spy->m_bShoot = true;
    };
}

void Spy::OnLoadGun() {
    // Already loaded means the shot ended normally. Returning here matters, as clearing the state
    // below would break off whatever he is doing by now.
    if (m_bShoot)
        return;
    // The shooting state has to go too, since onAttack refuses to fire while it lasts.
    m_state = CharState::None;
    m_bShoot = true;
}

// ---- Being eaten, dying and winning ----

void Spy::onEatenStickReady() {
    // For a blow that lands without an earlier onAttack contact: it sets the flag that
    // onEatenStick insists on.
    m_bEatenStick = true;
    onEatenStick();
}

void Spy::onEatenStick() {
    // Needs the flag, so a delayed blow that no longer applies does nothing.
    if (isDied() || !m_bEatenStick)
        return;
    // Thrown backwards, against his facing: with a scale of 1 the push is -350 along x.
    if (m_rigidBody)
        m_rigidBody->addForce({-transform().localScale().x * kEatenPush, 0});
    GameSnd::Play("enemy_attack");
    if (m_colliderSpy) {
        // Switching the collider off and on makes the running contact begin anew, so
        // collisionEnter meets the striking enemy once more after the death below and lets it
        // celebrate.
        m_colliderSpy->setEnabled(false);
        m_colliderSpy->setEnabled(true);
    }
    onDie(false);
    if (!m_bVillain && stage())
        stage()->setFail(true);
    m_bEatenStick = false;
}

void Spy::onDie(bool bFire) {
    // A second cause of death, such as fire after a blow, is ignored, so the stage hears of it
    // once.
    if (m_bDied)
        return;
    Character::onDie(bFire);
    // The round feet no longer carry the body; enabled and onStartStage switch them on again.
    if (m_circleCollider)
        m_circleCollider->setEnabled(false);
    hideHandKey();
    // The rest is the hero's: his death fails the stage and draws the focus to him, while a
    // villain's leaves the stage running.
    if (m_bVillain || !stage())
        return;
    stage()->SetFocusTarget(&object(), m_bDie2 ? transform().localScale().x : 0);
    stage()->setFail(true);
}

void Spy::onWin(float fDelay) {
    // The first win ends the play, so a goal reached afterwards, or after a death, does not count.
    if (!isPlaying())
        return;
    stopMove(transform().localScale().x);
    m_fMoveX = 0;
    m_bWin = true;
    if (m_rigidBody)
        m_rigidBody->setVelocity({0, 0});
    // The villain's win is the hero's loss. It is reported with the same onDieSpy call as the
    // woman's death, and no success is set.
    if (m_bVillain) {
        if (stage())
            stage()->onDieSpy(false, true);
        setState(CharState::Happy);
        return;
    }
    // When the hero wins, villains in the stage die. setDieSecond comes before onDie so that the
    // mark is already there when the death is handled.
    if (m_grpCharacter)
        for (Spy* other : m_grpCharacter->getAllInChildren<Spy>())
            if (other->m_bVillain) {
                other->setDieSecond(true);
                other->onDie(false);
            }
    if (stage()) {
        stage()->SetFocusTarget(&object(), 0);
        stage()->setSuccess(true, fDelay);
    }
    // The stage learns of the success at once, while the cheering waits a moment so that he first
    // comes to rest.
    invoke("onWinOk", kWinOkDelaySeconds, [this] { onWinOk(); });
}

void Spy::onWinOk() {
    GameSnd::Play("spy_win");
    setState(CharState::Ceremony);
}

} // namespace tw
