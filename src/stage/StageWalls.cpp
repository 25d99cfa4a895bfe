#include "stage/StageWalls.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"

#include <fmt/format.h>

#include <cmath>

namespace tw {

namespace {

/// The floor spans the design's width; the stage widens it to the fitted view.
constexpr Vec2 kFloorSize{7.2f, 2.0f};
/// Walls are smooth enough that a heap of jewels runs down a slope, rough enough that the hero does not slide.
constexpr PhysicsMaterial kWallMaterial{.friction = 0.3f, .bounciness = 0};
constexpr int kInkOrder = 0;
constexpr int kFaceOrder = 1;

void staticLayer(Object& object) {
    if (const int layer = Layers::byName("Static"); layer >= 0)
        object.setLayer(layer);
    object.setTag("Static");
}

void picture(Object& parent, const char* name, const char* sprite, int order) {
    Object& look = Object::create(name, &parent);
    auto& renderer = look.add<SpriteRenderer>(sprite, SortingLayer::Wall, order);
    renderer.drawMode = DrawMode::Sliced;
}

} // namespace

void WallLook::enabled() {
    const Vec2 scale = transform().localScale();
    if (scale.x == 0 || scale.y == 0)
        return;
    const Vec2 shown{std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
    for (Object* part : object().children()) {
        auto* renderer = part->get<SpriteRenderer>();
        if (!renderer)
            continue;
        part->transform().setLocalScale({1 / scale.x, 1 / scale.y});
        const float grow = part->name() == "ink" ? outline * 2 : 0;
        renderer->setSize({shown.x + grow, shown.y + grow});
    }
}

void WallLook::setSkin(std::string_view skin) {
    for (Object* part : object().children()) {
        auto* renderer = part->get<SpriteRenderer>();
        if (!renderer || (part->name() != "face" && part->name() != "ink"))
            continue;
        const std::string& plain = part->name() == "face" ? face : ink;
        const std::string skinned = skin.empty() ? std::string() : fmt::format("{}_{}", plain, skin);
        renderer->sprite = Sprite::find(Sprite::exists(skinned) ? skinned : plain);
    }
}

void registerWallTemplates() {
    if (Templates::exists("Prefabs/InGame/wall/wall"))
        return;
    // A block of 100 x 100 stage pixels that the stage scales and turns: walls, shelves and slopes.
    Templates::add("Prefabs/InGame/wall/wall", [](Object& root) {
        staticLayer(root);
        root.add<BoxCollider>().setMaterial(kWallMaterial);
        picture(root, "ink", "wall_ink", kInkOrder);
        picture(root, "face", "wall_face", kFaceOrder);
        root.add<WallLook>();
    });
    // The ground under the whole view, its top at the body's height.
    Templates::add("Prefabs/InGame/wall/img_bottom_wall", [](Object& root) {
        staticLayer(root);
        auto& collider = root.add<BoxCollider>();
        collider.setSize(kFloorSize);
        collider.setOffset({0, -kFloorSize.y / 2});
        collider.setMaterial(kWallMaterial);
        picture(root, "face", "ground", kFaceOrder);
        auto& look = root.add<WallLook>();
        look.size = kFloorSize;
        look.face = "ground";
    });
}

} // namespace tw
