#pragma once

#include "engine/scene/Component.h"

namespace tw {

class LinkRope;
class PolygonCollider;
class Rigidbody;
class SpriteRenderer;

/// What a bomb scatters when it goes off: nothing but a bang, 20 dynamite shards, or 30 blast shards.
enum class BombType : int { None = 0, Small = 1, Big = 2 };

/// A bomb that goes off at its first hard knock during play and scatters shards, which are what kill. It goes off
/// once: then it is spent (faded, held still) until its pool hands it out again.
class Bomb : public Component {
public:
    /// A knock at this relative speed or below leaves it be, world units a second.
    static constexpr float kKnockSpeed = 1;
    static constexpr int kBigShards = 30;
    static constexpr int kSmallShards = 20;
    static constexpr float kFadeSeconds = 0.3f;

    // Set on the template.
    BombType mBombType = BombType::Big;
    /// The burning fuse, and the blast; both optional.
    Object* mBombSpark = nullptr;
    Object* mBombEffect = nullptr;

    bool isSpent() const { return m_bSpent; }
    /// Goes off where it is, as a hard knock makes it.
    void explode();

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void collisionEnter(const Collision& collision) override;

private:
    PolygonCollider* m_colliderPolygon = nullptr;
    SpriteRenderer* m_srenBomb = nullptr;
    Rigidbody* m_rigidBody = nullptr;
    /// Where a rope that hangs the bomb records itself.
    LinkRope* m_linkRope = nullptr;
    bool m_bSpent = false;
};

} // namespace tw
