#pragma once

#include "stage/characters/Character.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Collider;
class Female;
class PolygonCollider;

/// The hero, whom nobody steers: ten times a second it looks for what to do (an enemy to fight, the woman to rescue,
/// a bag, a key, a door, jewels, a safe, coins), walks there on physics steps, hops over small steps and acts when it
/// is close enough. With its villain flag set it is the villain, a rival that seeks the same goals and wins the stage
/// for itself.
class Spy : public Character {
public:
    /// Seconds between two looks for a target.
    static constexpr float kSeekIntervalSeconds = 0.1f;
    /// Delays from reaching a goal to the result, seconds.
    static constexpr float kWinDelaySeconds = 1.8f;
    static constexpr float kSafeWinDelaySeconds = 2;
    /// Gold that one coin reached by the hero is worth, and one coin of a safe's shower.
    static constexpr int kCoinGold = 10;
    static constexpr int kShowerCoinGold = 1;

    // Set on the template.
    Object* ItemKey = nullptr;
    Object* BottomPos = nullptr;
    /// The muzzle: where the gun's bullets start.
    Object* BulletPos = nullptr;
    bool m_bVillain = false;

    void onStartStage() override;
    void OnEndStage() override {}
    void onEatenStick() override;
    void onEatenStickReady() override;
    void onDie(bool bFire) override;

    bool IsVillain() const { return m_bVillain; }
    /// Dresses the hero in the worn costume, changing its figure when the costume needs the other one.
    void SetSkin();
    /// Dresses the villain for the stage's theme: his kung-fu suit in the pagoda garden, his own suit elsewhere.
    void wearVillainSkin();
    /// The spy is acting, pausing after a key, or waiting for a flying item.
    bool isBusy() const;
    /// The first active object with that tag, or null.
    static Object* getSeekItem(std::string_view tag);

    /// Refreshes a list after something of that kind came or went ("Key", "Coin", "Jewel", "Enemy").
    void OnReSeekItem(const std::string& tag);
    void OnReSeekEnemy();

    /// One look for a target: the steps below in this order, the last direction set deciding where it walks.
    void seekTarget();
    void seekEnemy();
    void seekFemale();
    void seekBag();
    void seekKey();
    void seekDoor();
    void seekJewel();
    void seekSafe();
    void seekCoin();
    void checkShootRange();
    /// One physics step of walking.
    void moveSpy();

    // What it does at its targets.
    /// Starts an item's flight to the spy: "key", "boots", "gun", "bat", "gasmask". `bBag` when it came from a bag.
    void onSelectItemOk(const std::string& item, bool bBag);
    /// The stage bus's item choice.
    void onSelectItemChosen(const std::string& item) { onSelectItemOk(item, true); }
    /// Puts the item on; with no item, the one that was flying.
    void onSelectItemMount(std::optional<std::string> item);
    /// Shows the item's slot worn or stowed, and sets its flag.
    void setItem(std::string_view item, bool bMount);
    void setThinking(float seconds);
    void openBag();
    void openSafe();
    void openDoor(Component& door);
    void femaleRescue();
    /// A jewel touched by this spy.
    void GetJewel();
    /// Shoots, when the gun is loaded.
    void onAttack();
    /// A spy is never asked to attack a victim: it fights through its own contacts.
    using Character::onAttack;
    void OnLoadGun();
    /// Every coin of the stage flies to the overlay.
    void allGetCoins();
    /// Wins after `fDelay` seconds: the hero kills every villain and succeeds; the villain kills the hero.
    void onWin(float fDelay);
    void onWinOk();

    bool hasKey() const { return m_bKey; }
    bool hasGun() const { return m_bGun; }
    bool hasBat() const { return m_bBat; }
    const std::string& flyingItem() const { return m_selectItem; }
    Female* female() const;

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
    Routine waitThinking(float seconds);
    Routine rescueRoutine();
    /// Every active component of that type under the group, as handles.
    template <typename T>
    static std::vector<Handle<Component>> getChildsComponent(Object* group);
    Vec2 feet() const;
    void faceTowards(Vec2 target);
    void shootReady();
    void hideHandKey();

    std::vector<Handle<Component>> m_arrEnemy;
    std::vector<Handle<Component>> m_arrKey;
    std::vector<Handle<Component>> m_arrDoor;
    std::vector<Handle<Component>> m_arrBag;
    std::vector<Handle<Component>> m_arrSafe;
    std::vector<Handle<Component>> m_arrCoin;
    std::vector<Handle<Component>> m_arrJewel;
    bool m_bShoot = true;
    std::string m_selectItem;
    Handle<Component> m_cSafe;
    Handle<Component> m_cFemale;
    Handle<Component> m_seekKey;
    Handle<Component> m_bagItem;
    PolygonCollider* m_colliderSpy = nullptr;
    Collider* m_circleCollider = nullptr;
    std::string m_sDoubleItem;
    bool m_bDoubleItemBag = false;
    Object* m_grpGame = nullptr;
    Object* m_grpCharacter = nullptr;
    RoutineId m_corSeekTarget;
};

} // namespace tw
