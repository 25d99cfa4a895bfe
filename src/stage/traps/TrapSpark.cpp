/*
 * Lays a spark out between its posts, keeps its arc flickering and acts on what enters its
 * trigger. The layout stretches the whole object along x and gives the posts the inverse scale. A
 * victim is picked by its Character component first, then by tag, and the sound plays only when
 * one was hit.
 */
#include "stage/traps/TrapSpark.h"

#include "engine/anim/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameSnd.h"
#include "stage/characters/Character.h"
#include "stage/props/Item.h"
#include "stage/props/Jewel.h"

#include <cmath>

namespace tw {
namespace {

/// The spark's own length is four template units for each unit of its scale.
constexpr float kLengthPerScale = 4;
constexpr float kUprightFrom = 70, kUprightTo = 110;
constexpr float kFlickerAlpha = 0.45f, kFlickerSeconds = 0.07f;

} // namespace

void Trap_Spark::enabled() {
    if (auto* line = Arc ? Arc->get<SpriteRenderer>() : nullptr) {
        // Ends a flicker left from an earlier enabling, so that two never run at once; the full
        // alpha set next is where the new one starts.
        Tweens::kill(*line);
        line->color = Color{1, 1, 1, 1};
        Tweens::fade(*line, kFlickerAlpha, kFlickerSeconds).loops(-1, LoopType::Yoyo);
    }
}

bool Trap_Spark::isUpright(float rotation) {
    // Half turns look alike, so 250 and -70 degrees become 70, which is upright, and 70, upright
    // too.
    const float b = std::fmod(std::abs(rotation), 180.0f);
    return b >= kUprightFrom && b <= kUprightTo;
}

void Trap_Spark::set(float rotation, float scale) {
    transform().setLocalRotation(-rotation);
    if (SparkParticle) {
        SparkParticle->transform().setLocalScale(isUpright(rotation) ? Vec2{1, scale} : Vec2{scale, 1});
        if (auto* particles = SparkParticle->get<ParticleSystem>()) {
            const float start = 90 - rotation;
            particles->settings.rotation = {start, start};
        }
    }
    const Vec2 own = transform().localScale();
    // For a scale of 2 the length is 8: the template's 0.25 unit box becomes 2 units long and the
    // posts get 1/8.
    const float length = kLengthPerScale * scale;
    transform().setLocalScale({length, own.y});
    // The posts keep their size at both ends of a longer spark.
    for (Object* post : {PostLeft, PostRight})
        if (post && length != 0)
            post->transform().setLocalScale({1 / length * (post == PostRight ? -1.0f : 1.0f), 1});
}

void Trap_Spark::triggerEnter(Collider& collider) {
    Object& other = collider.object();
    const std::string& tag = other.tag();
    if (Character* figure = other.get<Character>()) {
        if (figure->isSafeBoots())
            return;
        figure->onDie(true);
    } else if (tag == "Jewel") {
        Jewel* jewel = other.get<Jewel>();
        if (!jewel)
            return;
        jewel->onDie();
    } else if (tag == "Key" || tag == "Bag" || tag == "Safe" || tag == "Coin") {
        Item* item = other.get<Item>();
        if (!item)
            return;
        item->onDie(tag != "Coin", true);
    } else {
        return;
    }
    GameSnd::Play("spark", kSoundVolume);
}

} // namespace tw
