#pragma once

#include "stage/characters/Character.h"

#include <string_view>

namespace tw {

class CircleCollider;

/// The woman the hero rescues. She never walks: she waits, dies of what kills any character or of a guard's
/// attack (and the hero dies with her), and cheers once rescued.
class Female : public Character {
public:
    /// The skin she falls back on when asked for one her figure lacks.
    static constexpr std::string_view kDefaultSkin = "female_001";
    /// Seconds from an enemy's touch to her death, and from the rescue to her cheering.
    static constexpr float kEatenDelaySeconds = 0.1f;
    static constexpr float kWinCheerDelaySeconds = 0.3f;

    void onStartStage() override;
    void OnEndStage() override {}
    void onEatenStick() override;
    void onDie(bool bFire) override;

    /// Dresses her; a skin her figure lacks is logged and "female_001" is worn instead.
    void SetSkin(std::string_view name);
    /// The hero has rescued her: she stands still and cheers shortly after.
    void onWin();
    void onWinOk();
    void onDie2() { onDie(false); }

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void collisionEnter(const Collision& collision) override;
    void triggerEnter(Collider& collider) override;

private:
    CircleCollider* m_collider = nullptr;
};

} // namespace tw
