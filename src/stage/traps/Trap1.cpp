#include "stage/traps/Trap1.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "framework/G.h"
#include "framework/zTemplatePool.h"
#include "stage/Stage.h"
#include "stage/props/PropTemplates.h"
#include "stage/ropes/Rope.h"

namespace tw {
namespace {

constexpr float kMassPerScale = 3;
constexpr float kGravityPerScale = 2.5f;
/// How far under the top of its picture the ropes hold the weight, world units at a scale of 1.
constexpr float kRingBelowTop = 0.11f;

} // namespace

void Trap1::set(float fScale, const std::vector<std::pair<float, float>>& points) {
    transform().setLocalScale({fScale, fScale});
    Rigidbody* body = get<Rigidbody>();
    if (body) {
        body->setMass(kMassPerScale * fScale);
        body->setGravityScale(kGravityPerScale * fScale);
    }
    if (points.empty() || !body)
        return;
    const auto* look = get<SpriteRenderer>();
    const float height = look ? look->size().y : 0;
    const float ring = fScale * (height / 2 - kRingBelowTop);
    for (const auto& [length, angle] : points) {
        // The weight's ropes belong to the stage, outside its rope group: the next stage start clears them.
        Object& rope =
            Stage::inst ? Stage::inst->railCache().NewTemplate(RopePrefab, 0, 0)
                        : Templates::instantiate(std::string(kInGameTemplates) + "/" + RopePrefab, object().parent());
        rope.setActive(true);
        rope.transform().setLocalRotation(360 - angle - 90 + transform().localRotation());
        rope.transform().setPosition(transform().position() + Vec2{0, ring});
        if (Rope* line = rope.get<Rope>())
            line->set(length, body, {0, kRingAbove});
    }
}

} // namespace tw
