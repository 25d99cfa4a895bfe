/*
 * Runs several kinds of trap from one component and picks the behaviour by the object's name,
 * stored without its copy suffix in m_sName. Enabling first clears timers and state, then resets
 * the parts of that kind, so a pooled copy starts fresh. Contacts drive the rest: a switch turns
 * its lever and then acts on all objects in the world with the matching tag, a crusher fades on
 * what stops it, a trapdoor opens. The turret instead polls with rays and fires once. m_bOn is
 * shared by the kinds: switch thrown, crusher fading or turret fired.
 */
#include "stage/traps/Trap11.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/zRaycast.h"
#include "stage/StageLayers.h"
#include "stage/props/Item.h"
#include "stage/props/Magma.h"
#include "stage/traps/Arrow.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tw {
namespace {

constexpr float kRockAngle = 10;
constexpr float kRockSeconds = 0.7f;
// Given to the crushers by their switch; the two restore methods set a gravity of 1 instead.
constexpr float kFallingGravity = 2;
constexpr float kBarrierGrowSeconds = 0.2f;
constexpr float kFadeSeconds = 0.23f;
/// The crusher's track starts this far under its middle, below its own collider; it reaches at most this far.
constexpr float kTrackFrom = 0.5f, kTrackReach = 20;
constexpr float kFlapAngle = 60;
constexpr float kFlapSeconds = 0.2f;
constexpr float kTrapdoorHideSeconds = 3;
/// The turret looks first half a second after it is set up, then every tenth of a second.
constexpr float kSeekFirstSeconds = 0.5f, kSeekEverySeconds = 0.1f;
constexpr int kTurretArrows = 3;
constexpr float kArrowGap = 0.32f;
constexpr float kArrowForce = 5;
constexpr float kTurretFadeSeconds = 0.5f;
constexpr float kArrowArmSeconds = 0.03f;

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, text) != names.end();
}

/// The tags that stop a crusher, and that the turret looks past.
bool stopsCrusher(std::string_view tag) {
    // Figures are not in this list, so touching one does not end the crusher's fall.
    return isOneOf(tag, {"Trap11", "Trap17", "Trap16", "Static", "Safe", "Rock", "Bag", "Key", "Trap"});
}
/// An untagged body, such as a pin's bar, hides what is behind it as a wall does.
bool isTurretCover(std::string_view tag) {
    return isOneOf(tag, {"", "Untagged", "Static", "Trap11", "Trap16", "Trap17"});
}

/// Every picture of a block: its own and those of its marks.
template <typename Call>
void forEachLook(Object& block, Call&& call) {
    for (SpriteRenderer* renderer : block.getAllInChildren<SpriteRenderer>())
        call(*renderer);
}

} // namespace

std::string Trap11::baseName(std::string_view name) {
    // For "trap11(2)" the result is "trap11". Without a parenthesis find returns npos and substr
    // keeps the whole name.
    return std::string(name.substr(0, name.find('(')));
}

bool Trap11::isSwitch(std::string_view name) {
    return isOneOf(name, {"trap11_on", "trap16_on", "trap17_on"});
}

void Trap11::awake() {
    m_sName = baseName(object().name());
    object().setName(m_sName);
    // Every kind registers, so that a copy renamed into a switch after it was made still hears the stage; the
    // handler leaves the others alone.
    GameNoti::add("OnStartStageReady", onNotiVoid(*this, &Trap11::OnStartStageReady));
}

void Trap11::enabled() {
    // Clears what an earlier use left behind, including m_bOn, before the branch for this kind
    // starts new timers or tweens.
    onDisable();
    // A pooled copy may have been renamed since it was made.
    m_sName = baseName(object().name());
    if (isSwitch(m_sName)) {
        if (coliderTrap)
            coliderTrap->setEnabled(true);
        if (SwitchSprite) {
            Tweens::kill(*SwitchSprite);
            SwitchSprite->transform().setLocalRotation(0);
            // One pass goes from 0 to 10 degrees and then to -10 in 1.4 seconds; the yoyo loop
            // plays it back and forth without end, until m_seqPlay is killed.
            Sequence rocking = Tweens::sequence(*SwitchSprite);
            rocking.append(Tweens::localRotate(*SwitchSprite, kRockAngle, kRockSeconds).ease(Ease::InOutSine))
                .append(Tweens::localRotate(*SwitchSprite, -kRockAngle, kRockSeconds).ease(Ease::InOutSine))
                .loops(-1, LoopType::Yoyo);
            m_seqPlay = rocking;
        }
        if (auto* body = get<Rigidbody>()) {
            body->setVelocity({0, 0});
            body->setAngularVelocity(0);
        }
        GameNoti::enable(onNotiVoid(*this, &Trap11::OnStartStageReady), true);
    } else if (m_sName == "trap11") {
        // The crusher may stand elsewhere this time, so the distance to the floor is measured
        // again at the next update.
        m_bTrackLaid = false;
        if (auto* box = get<BoxCollider>())
            box->setEnabled(true);
        if (auto* body = get<Rigidbody>()) {
            // Without gravity the crusher hangs in place until its switch is thrown.
            body->setGravityScale(0);
            body->setVelocity({0, 0});
            body->setKind(BodyKind::Dynamic);
        }
        Tweens::kill(object());
        // Undoes fadeAway: a fade still running would go on lowering the alpha set here.
        forEachLook(object(), [](SpriteRenderer& look) {
            Tweens::kill(look);
            look.color = Color{1, 1, 1, 1};
        });
    } else if (m_sName == "trap12") {
        for (Object* flap : {Trap12Left, Trap12Right})
            if (flap) {
                Tweens::kill(*flap);
                flap->transform().setLocalRotation(0);
            }
    } else if (m_sName == "trap16") {
        // The barrier starts out passable and hidden; onSwitchHit brings back first the picture,
        // then the collider.
        if (auto* box = get<BoxCollider>())
            box->setEnabled(false);
        if (Trap16On) {
            Tweens::kill(*Trap16On);
            Trap16On->setActive(false);
        }
    } else if (m_sName == "trap17") {
        if (auto* box = get<BoxCollider>())
            box->setEnabled(true);
        forEachLook(object(), [](SpriteRenderer& look) { look.color = Color{1, 1, 1, 1}; });
    } else if (m_sName == "trap33") {
        enableTurret();
    }
}

void Trap11::disabled() {
    onDisable();
    GameNoti::enable(onNotiVoid(*this, &Trap11::OnStartStageReady), false);
}

void Trap11::update() {
    // Every body of the stage is built before the first frame: the track can find the floor.
    if (m_sName == "trap11" && !m_bTrackLaid)
        layTrack();
}

void Trap11::layTrack() {
    // Set before the early returns, so the ray is cast at most once per enabling even when there
    // is no track or no floor.
    m_bTrackLaid = true;
    if (!mTrackRenderer)
        return;
    const Vec2 from = transform().position() - Vec2{0, kTrackFrom};
    const RaycastHit floor = zRaycast::yDist(from.x, from.y, -kTrackReach, Layers::mask({"Static"}));
    // No floor within reach counts as length 0, which hides the track below.
    const float length = floor ? floor.distance : 0;
    Object& track = mTrackRenderer->object();
    track.setActive(length > 0);
    if (length <= 0)
        return;
    const Vec2 scale = transform().localScale();
    // Guards the divisions below against a scale of zero; the sign is dropped so that a mirrored
    // crusher does not mirror its marks.
    const float sx = scale.x == 0 ? 1 : std::abs(scale.x), sy = scale.y == 0 ? 1 : std::abs(scale.y);
    // The marks keep their own size whatever the crusher's.
    mTrackRenderer->setSize({mTrackRenderer->size().x, length});
    // The track is centred on its own middle. With the crusher at height 5 and the floor at 0, the
    // length is 4.5 and the offset -2.75, covering -0.5 to -5. Dividing by sy turns world units
    // into the crusher's local ones: at a scale of 2 the offset becomes -1.375.
    track.transform().setLocalPosition({0, -(kTrackFrom + length / 2) / sy});
    track.transform().setLocalScale({1 / sx, 1 / sy});
}

void Trap11::lateUpdate() {
    // Cancels the lever's rotation: with the lever at 10 degrees the mark is set to -10.
    if (SwitchSprite && SwitchMark)
        SwitchMark->transform().setLocalRotation(-SwitchSprite->transform().localRotation());
}

// Called both on enabling and on disabling. A new named timer or running tween has to be ended
// here too, or it could act on the copy in its next use.
void Trap11::onDisable() {
    cancelInvoke("onHide");
    cancelInvoke("ResotreTrap11Ok");
    cancelInvoke("trap33_seekTarget");
    cancelInvoke("ivArrowEnable");
    m_bOn = false;
    m_seqPlay.kill();
    m_seqPlay = {};
}

void Trap11::OnStartStageReady() {
    if (!isSwitch(m_sName) || !object().activeInHierarchy())
        return;
    const Vec2 at = transform().position();
    // The switch's own down: an upright one looks along -90, and one turned by 90 degrees looks
    // along 0, to the right.
    const float down = transform().localRotation() - 90;
    // A held switch becomes kinematic, so neither gravity nor a push moves it; one without a wall
    // in reach stays dynamic and falls.
    const bool held = static_cast<bool>(zRaycast::rDist(at.x, at.y, down, kAnchorReach, Layers::mask({"Static"})));
    if (auto* body = get<Rigidbody>())
        body->setKind(held ? BodyKind::Kinematic : BodyKind::Dynamic);
}

void Trap11::triggerEnter(Collider& collider) {
    if (isSwitch(m_sName))
        onSwitchHit(collider.object());
}

void Trap11::collisionEnter(const Collision& collision) {
    if (m_sName == "trap11")
        onBlockHit(collision.object());
    else if (m_sName == "trap12")
        onTrapdoorHit();
}

void Trap11::onSwitchHit(Object& other) {
    // Walls do not throw a switch, and one already thrown stays so until it is enabled again.
    if (other.tag() == "Static" || m_bOn)
        return;
    // Flowing magma passes over the switch without effect; only magma that has turned to rock
    // throws it.
    if (other.tag() == "Magma") {
        const Magma* magma = other.get<Magma>();
        if (!magma || !magma->IsRock())
            return;
    }
    // The rocking has to end first, because it and the turn below animate the same rotation.
    m_seqPlay.kill();
    m_seqPlay = {};
    if (coliderTrap)
        coliderTrap->setEnabled(false);
    m_bOn = true;
    GameSnd::Play("trap11_on");
    // What the switch drives is tied to the end of the lever's turn, so without a lever nothing
    // follows.
    if (!SwitchSprite)
        return;
    Tween turn = Tweens::localRotate(*SwitchSprite, kSwitchOnAngle, kSwitchTurnSeconds).ease(Ease::OutBack);
    World& world = World::current();
    if (m_sName == "trap11_on") {
        turn.onComplete([&world] {
            // There is no pairing of switches and crushers: one switch releases every crusher in
            // the world.
            for (Object* block : world.findAllWithTag("Trap11"))
                if (auto* body = block->get<Rigidbody>())
                    body->setGravityScale(kFallingGravity);
        });
    } else if (m_sName == "trap16_on") {
        // Handles rather than plain pointers, since a barrier may be gone by the time the turn
        // completes; the callback skips those.
        std::vector<Handle<Object>> barriers;
        for (Object* barrier : world.findAllWithTag("Trap16")) {
            barriers.emplace_back(barrier);
            if (Object* shown = barrier->find("trap16_on")) {
                // The barrier grows sideways from zero width while the lever is still turning. Its
                // 0.2 seconds are over before the turn's 0.3, so the collider comes on only once
                // the barrier is seen at full width.
                shown->transform().setLocalScale({0, 1});
                shown->setActive(true);
                Tweens::scaleX(*shown, 1, kBarrierGrowSeconds).ease(Ease::OutQuad);
            }
        }
        turn.onComplete([barriers] {
            for (const Handle<Object>& barrier : barriers) {
                if (!barrier)
                    continue;
                if (auto* box = barrier->get<BoxCollider>())
                    box->setEnabled(true);
                // The barrier that stands up; the faint mark of where it would stand keeps its own look, which the
                // pooled barrier must still have at its next stage.
                if (Object* shown = barrier->find("trap16_on"))
                    forEachLook(*shown, [](SpriteRenderer& look) { look.color = Color{1, 1, 1, 1}; });
            }
        });
    } else if (m_sName == "trap17_on") {
        turn.onComplete([&world] {
            for (Object* block : world.findAllWithTag("Trap17")) {
                if (auto* box = block->get<BoxCollider>())
                    box->setEnabled(false);
                // The block stays active and is only made transparent; enabling it again restores
                // both its look and its collider.
                forEachLook(*block, [](SpriteRenderer& look) { look.color = Color{1, 1, 1, 0}; });
            }
        });
    }
}

void Trap11::onBlockHit(Object& other) {
    if (!stopsCrusher(other.tag()))
        return;
    // Safes and bags are destroyed by the crusher. The other tags, a key among them, only stop it.
    if (other.tag() == "Safe" || other.tag() == "Bag")
        if (Item* item = other.get<Item>())
            item->onDie(true, true);
    fadeAway();
}

// The collider comes back on at once and the gravity is lowered to 1 before the fade starts; if
// the crusher is already fading, that fade simply runs on.
void Trap11::ResotreTrap11() {
    if (auto* box = get<BoxCollider>())
        box->setEnabled(true);
    if (auto* body = get<Rigidbody>())
        body->setGravityScale(1);
    fadeAway();
}

void Trap11::ResotreTrap11Ok() {
    // Does not touch m_bOn, so the crusher can still land and fade afterwards. The timer has a
    // name so that onDisable can cancel it.
    invoke("ResotreTrap11Ok", kRestoreOkSeconds, [this] {
        if (auto* box = get<BoxCollider>())
            box->setEnabled(true);
        if (auto* body = get<Rigidbody>())
            body->setGravityScale(1);
    });
}

void Trap11::fadeAway() {
    if (m_bOn)
        return;
    // Marks the crusher as going: a second contact while it fades does not start the fade again.
    m_bOn = true;
    if (mTrackRenderer)
        mTrackRenderer->object().setActive(false);
    forEachLook(object(), [](SpriteRenderer& look) { Tweens::fade(look, 0, kFadeSeconds); });
    // Timed to the fade, so the object is switched off when its pictures have become transparent.
    invoke("onHide", kFadeSeconds, [this] { object().setActive(false); });
}

void Trap11::onTrapdoorHit() {
    if (Trap12Left)
        Tweens::localRotate(*Trap12Left, -kFlapAngle, kFlapSeconds).ease(Ease::OutQuad);
    if (Trap12Right)
        Tweens::localRotate(*Trap12Right, kFlapAngle, kFlapSeconds).ease(Ease::OutQuad);
    GameSnd::Play("trap12_on");
    // Each contact swings the flaps and plays the sound, but only the first starts the countdown:
    // hits at 0 and 2 seconds still hide the trapdoor at 3.
    if (!isInvoking("onHide"))
        invoke("onHide", kTrapdoorHideSeconds, [this] { object().setActive(false); });
}

void Trap11::enableTurret() {
    // Pointers from an earlier use must not survive if fewer arrows are found this time.
    m_arrTrap33Arrow.fill(nullptr);
    m_nMask = Layers::mask({"Character", "Enemy", "Static"});
    m_bOn = false;
    invokeRepeating("trap33_seekTarget", kSeekFirstSeconds, kSeekEverySeconds, [this] { seekTarget(); });
    std::size_t count = 0;
    const auto& children = object().children();
    // Walks the children from last to first. The array has room for five arrows, but the loops
    // that place, aim and fire use the first three.
    for (auto child = children.rbegin(); child != children.rend() && count < m_arrTrap33Arrow.size(); ++child)
        if ((*child)->name() == "arrow")
            m_arrTrap33Arrow[count++] = &(*child)->transform();
    for (int i = 0; i < kTurretArrows; ++i) {
        Transform* arrow = m_arrTrap33Arrow[static_cast<std::size_t>(i)];
        if (!arrow)
            continue;
        arrow->object().setActive(true);
        // Stacks the arrows around the turret's middle: indices 0, 1 and 2 land at -0.32, 0 and
        // 0.32.
        arrow->setLocalPosition({0, kArrowGap * static_cast<float>(i - 1)});
        arrow->setLocalRotation(0);
        // Activating an arrow arms it, so its collider is kept off while it rests in the slot;
        // fire turns it on again.
        if (Arrow* shot = arrow->object().get<Arrow>(); shot && shot->collider())
            shot->collider()->setEnabled(false);
    }
    if (mBodySpriteRenderer) {
        Tweens::kill(*mBodySpriteRenderer);
        mBodySpriteRenderer->color = Color{1, 1, 1, 1};
    }
}

void Trap11::seekTarget() {
    if (m_bOn)
        return;
    // As far as the screen is tall, along the way the arrows fly: the turret's facing, reversed when it is mirrored.
    const float reach = G::RH / G::_PFU * std::abs(transform().localScale().x);
    // Has to agree with the direction that Arrow::shoot works out, or the turret would fire at
    // something its arrows miss. A mirrored turret at 30 degrees looks along 210.
    const float facing = transform().localRotation() + (transform().localScale().x < 0 ? 180.0f : 0.0f);
    for (int i = 0; i < kTurretArrows; ++i) {
        Transform* arrow = m_arrTrap33Arrow[static_cast<std::size_t>(i)];
        if (!arrow)
            continue;
        const Vec2 from = arrow->position();
        // Each arrow looks from its own position, so a target in front of any one of the three is
        // enough. If the ray meets cover instead, that arrow reports nothing.
        m_hitRaycast = zRaycast::rDist(from.x, from.y, facing, reach, m_nMask);
        if (m_hitRaycast && !isTurretCover(m_hitRaycast.object().tag())) {
            // The repeating timer keeps running after the shot; this flag makes its later calls
            // return at once, so the turret fires once per enabling.
            m_bOn = true;
            fire();
            return;
        }
    }
}

void Trap11::fire() {
    // All three arrows leave together, whichever of them saw the target; empty places are skipped.
    for (int i = 0; i < kTurretArrows; ++i)
        if (Transform* arrow = m_arrTrap33Arrow[static_cast<std::size_t>(i)])
            if (Arrow* shot = arrow->object().get<Arrow>())
                shot->shoot(kArrowForce);
    GameSnd::Play("arrow");
    if (mBodySpriteRenderer)
        Tweens::fade(*mBodySpriteRenderer, 0, kTurretFadeSeconds);
    // The colliders come on 0.03 seconds after the impulse, which gives the arrows a moment to
    // move out of their slots before they can hit anything.
    invoke("ivArrowEnable", kArrowArmSeconds, [this] {
        for (int i = 0; i < kTurretArrows; ++i)
            if (Transform* arrow = m_arrTrap33Arrow[static_cast<std::size_t>(i)])
                if (Arrow* shot = arrow->object().get<Arrow>(); shot && shot->collider())
                    shot->collider()->setEnabled(true);
    });
}

} // namespace tw
