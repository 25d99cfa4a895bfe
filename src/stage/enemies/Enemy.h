#pragma once

#include "stage/characters/Character.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace tw {

class CircleCollider;
class Spy;

/// Everything that threatens the hero and the woman: the guard (kind Enemy), the robot, the mummy, the zombie and
/// the turret, and standing figures of kind Villain. Enemies stand until they see a spy or the woman on their level,
/// then walk at them; robots, mummies and zombies also hunt and fight each other. A touch ends in an attack whose
/// blow kills. The turret does not move: it watches along its facing and fires.
class Enemy : public Character {
public:
    /// Seconds between two looks for a target.
    static constexpr float kSeekIntervalSeconds = 0.07f;
    /// How far above or below a spy may stand and still be seen, and the woman or a rival, world units.
    static constexpr float kSpyLevel = 0.85f;
    static constexpr float kTargetLevel = 0.5f;
    /// The walking force factor of every enemy.
    static constexpr float kEnemySpeed = 350;

    // Set on the template.
    float mTurretShootDelayTime = 1;
    float mTurretShootSpeed = 5;
    std::uint32_t TurretMask = 0;

    void onStartStage() override;
    void OnEndStage() override {}
    void onEatenStick() override;
    void onEatenStickReady() override;
    void onDie(bool bFire) override;
    /// Turns to `fDirection` and attacks; the victim's blow lands at the animation's "attack" event. False for a dead
    /// enemy, a turret, or one already attacking.
    bool onAttack(float fDirection, Character& victim) override;

    /// A spy died touching it: it stands; after the hero's death it also stops acting for good.
    void onWin(bool bVillain);
    /// Rebuild the lists of rivals and of spies to hunt.
    void OnReSeekEnemy();
    void OnReSeekSpy();
    void cancelSeekTarget();
    /// The turret is loaded again after its pause.
    void ivTurretLoadShoot() { m_bTurretShoot = true; }

    /// One look for a target; the later step that finds one decides the direction.
    void seekTarget();
    void seekSpy();
    void seekFemale();
    void seekEnemy();
    /// The turret's look along its facing.
    void seekCharacter();
    /// One physics step of walking.
    void moveEnemy();

    bool isTurretLoaded() const { return m_bTurretShoot; }
    std::size_t rivalCount() const { return m_arrEnemy.size(); }
    std::size_t spyCount() const { return m_arrSpy.size(); }

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void fixedUpdate() override;
    void collisionEnter(const Collision& collision) override;
    void collisionStay(const Collision& collision) override;
    void triggerEnter(Collider& collider) override;

private:
    Routine seekRoutine();
    bool huntsRivals() const;
    /// Robots, mummies and zombies breathe through a mask: gas does not kill them.
    void wearGasMask();
    void wearSkin();
    /// Faces `direction`, remembering the facing.
    void face(float direction);
    void stopSeekRoutine();

    Handle<Object> m_seekFemale;
    std::vector<Handle<Component>> m_arrEnemy;
    Object* m_tfRayCast = nullptr;
    Object* m_tfShoot = nullptr;
    bool m_bTurretShoot = false;
    RoutineId m_corSeekTarget;
    std::vector<Handle<Component>> m_arrSpy;
    Object* m_grpCharacter = nullptr;
    /// The spies already noticed in this activation: each makes the enemy exclaim once.
    std::set<const Object*> m_dicSenseSpy;
    CircleCollider* m_collider = nullptr;
};

} // namespace tw
