#pragma once

#include "engine/scene/Component.h"

namespace tw {

class SpriteRenderer;

/// The chest whose touch wins the stage; magma burns it, which changes only its look.
class Treasure final : public Component {
public:
    Object* FireParticle = nullptr;

    void onDie(bool bFire);
    bool IsDie() const { return m_bDie; }

protected:
    void awake() override;
    void enabled() override;

private:
    bool m_bDie = false;
    SpriteRenderer* m_sprite = nullptr;
};

} // namespace tw
