#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/zWellRandom.h"

#include <vector>

namespace tw {

class SpriteRenderer;
class Stage;

/// A portal: it swallows a free body that touches it and puts it out at its partner. Each portal draws its own
/// partner among the other portals of the stage when play starts, from a generator seeded with the stage's number
/// and its own, so a stage always pairs its portals the same way. A portal without a partner takes nothing in.
class Potal : public Component {
public:
    /// Seconds a body takes to shrink into a portal, and to grow back out of the partner.
    static constexpr float kInSeconds = 0.2f;
    static constexpr float kOutSeconds = 0.1f;
    /// Seconds after coming out before the body may travel again.
    static constexpr float kSettleSeconds = 0.3f;

    // Set on the template.
    /// Degrees a second the swirl turns.
    float TurnSpeed = 90;
    /// The part that turns and pulses; the portal itself when not set.
    Object* Look = nullptr;
    /// Tinted with the colour that the portal shares with where it leads.
    SpriteRenderer* Rim = nullptr;

    /// Draws the partner; the stage bus's "onStartStage".
    void onStartStage();
    Object* partner() const { return m_nextPotal.get(); }
    /// The number in the portal's name ("Potal3": 3); 0 without one.
    int number() const;

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void update() override;
    void triggerEnter(Collider& collider) override;

private:
    void startPulse();
    void tintRim();
    void arrive(Object& traveller, Handle<Object> partner);
    void settle(const Object& traveller);

    /// A body on its way through, and its size before it shrank.
    struct Transit {
        Handle<Object> traveller;
        Vec2 scale;
    };

    Handle<Object> m_nextPotal;
    zWellRandom m_rnd{0};
    Handle<Component> m_cStage;
    /// Bodies between this portal and the partner: a stage that ends meanwhile gets them back whole.
    std::vector<Transit> m_transits;
};

} // namespace tw
