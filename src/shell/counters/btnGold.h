#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace tw {

class Player;
class Text;
template <typename... Args>
class Multicast;

/// Shows the player's Gold and counts up smoothly when the profile reports a change: while the shown value is more
/// than `kEaseAbove` from the wallet it moves `kEaseShare` of the way each frame, then shows the exact value.
/// `btnMoney` and `btnHammer` are the same counter over the other wallet and the Hammer count.
class btnGold : public Component {
public:
    static constexpr float kEaseShare = 0.095f;
    static constexpr float kEaseAbove = 30;

    // Set with the scene.
    Text* mGoldText = nullptr;
    /// The sprite of the icons that fly in.
    std::string mCoinImage = "icon_gold";
    /// Where they fly to.
    Object* mGoldImage = nullptr;

    /// Flies icons from a world point into this counter; a positive amount is credited first (`Main::AddGold`).
    void AddGold(Vec2 start, int amount, std::function<bool()> callback = {}, int multiplier = 1, float delay = 0);
    void OnClickGoldShop();

    /// The value shown last; -1 before the first showing.
    int shown() const { return m_nGold; }
    bool countingUp() const { return static_cast<bool>(m_corGold); }

protected:
    void enabled() override;
    void disabled() override;

    /// The value this counter follows.
    virtual int value() const;
    /// The profile's event that tells of its change.
    virtual Multicast<>& changed() const;
    /// The value as the text shows it once it has settled.
    virtual std::string format(int value) const;

    Player* m_cPlayer = nullptr;

private:
    void OnChangeGold();
    Routine countUp(float from, int to);

    bool m_bCreate = false;
    int m_nGold = -1;
    RoutineId m_corGold;
};

/// The Money counter: the note sprite, Money's change event and its landing sound.
class btnMoney final : public btnGold {
public:
    btnMoney() { mCoinImage = "icon_money"; }
    void AddMoney(Vec2 start, int amount, std::function<bool()> callback = {}, int multiplier = 1, float delay = 0);
    void OnClickMoneyShop();

protected:
    int value() const override;
    Multicast<>& changed() const override;
};

/// The Hammer counter: a plain number that follows the item-change event.
class btnHammer final : public btnGold {
public:
    btnHammer() { mCoinImage = "icon_hammer"; }
    /// Credits that many hammers without telling anyone, then flies their icons here.
    void AddHammer(Vec2 start, int count, std::function<bool()> callback = {}, int multiplier = 1, float delay = 0);
    /// Sends "HammerShop", which nothing serves yet.
    void OnClickHammerShop();

protected:
    int value() const override;
    Multicast<>& changed() const override;
    std::string format(int value) const override { return std::to_string(value); }
};

} // namespace tw
