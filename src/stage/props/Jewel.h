#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "stage/props/Item.h"

#include <array>
#include <string>
#include <vector>

namespace tw {

class CircleCollider;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;

/// A weighted list of the sprites a piece of treasure may show.
struct JewelListScrObj {
    struct JewelProbability {
        std::string JewelSprite;
        /// 0 is never drawn.
        int Probability = 0;
    };
    std::vector<JewelProbability> JewelList;

    /// A sprite name drawn by weight; "" for a list without weight.
    const std::string& GetSprite() const;
};

/// One piece of treasure in a heap: a jewel, a gold coin, a piece of a safe's treasure or a gift. Touching a spy
/// gives it to him; a burnt piece sets fire to the pieces it touches.
class Jewel final : public Component {
public:
    // Set by the template.
    Object* ShineParticle = nullptr;
    Object* BurnParticle = nullptr;
    /// The sprite lists by `TreasureType`; a kind without a list keeps the template's sprite.
    std::array<const JewelListScrObj*, 3> TreasureList{};
    float mJewelScaleMin = 1;
    float mJewelScaleMax = 1;

    /// Whether it came from a safe, and which kind of treasure it shows.
    void SetJewel(bool bSafe, TreasureType kind);
    void onDie();
    bool IsDie() const { return m_bDie; }
    bool IsSafe() const { return m_bSafe; }
    /// A gold coin of the stage's decoration, which nobody takes: it is no goal of the stage.
    bool IsDecoration() const;

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void collisionEnter(const Collision& collision) override;

private:
    void onParticle();
    void onRestartCollider();

    ParticleSystem* m_particle = nullptr;
    /// Burnt; also until first enabled.
    bool m_bDie = true;
    SpriteRenderer* m_spriteRenderer = nullptr;
    CircleCollider* m_collider = nullptr;
    float m_fGravityScale = 1;
    Vec2 m_vec3Scale{1, 1};
    Rigidbody* m_rigidBody = nullptr;
    bool m_bSafe = false;
};

} // namespace tw
