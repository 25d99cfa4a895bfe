/*
 * Keeps one figure's changing pose apart from the constant SkeletonData it is built on. Bones and
 * slots are arrays parallel to the data's, so one index serves both. Control runs in a fixed
 * order: applyAnimation writes local bone values and slot states, updateWorld turns the local
 * values into world transforms, then attachment, regionCorners and regionColor give what to draw.
 * Apart from the constructor nothing here calls updateWorld, so corners read before it still show
 * the old pose.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace tw {

// `data` must not be null, as it is read at once. Sharing its ownership also keeps alive the skins
// that m_skin points into. The arrays get their sizes first because the setup pose fills them by
// index.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones().size());
    m_slots.resize(m_data->slots().size());
    m_skin = m_data->defaultSkin();
    setToSetupPose();
    updateWorld();
}

Skeleton::Bone* Skeleton::findBone(std::string_view name) {
    const int index = m_data->findBone(name);
    return index < 0 ? nullptr : &m_bones[static_cast<std::size_t>(index)];
}

Skeleton::Slot* Skeleton::findSlot(std::string_view name) {
    const int index = m_data->findSlot(name);
    return index < 0 ? nullptr : &m_slots[static_cast<std::size_t>(index)];
}

void Skeleton::setBonesToSetupPose() {
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BoneData& setup = m_data->bones()[i];
        m_bones[i].position = setup.position;
        m_bones[i].rotation = setup.rotation;
        m_bones[i].scale = setup.scale;
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].color = m_data->slots()[i].color;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].attachment = m_data->slots()[i].attachment;
    m_drawOrder.resize(m_slots.size());
    for (std::size_t i = 0; i < m_drawOrder.size(); ++i)
        m_drawOrder[i] = static_cast<int>(i);
}

void Skeleton::updateWorld() {
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        const Affine local = Affine::trs(bone.position, bone.rotation, bone.scale);
        const int parent = m_data->bones()[i].parent;
        // Parents come before their children, so theirs is already up to date.
        bone.world = parent < 0 ? local : m_bones[static_cast<std::size_t>(parent)].world * local;
    }
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = m_data->findSkin(name);
    if (!skin)
        return false;
    m_skin = skin;
    // Let go only after m_skin has moved off the combined skin it may have pointed to.
    m_combined.reset();
    m_skinName = name;
    return true;
}

bool Skeleton::setSkins(const std::vector<std::string>& names) {
    if (names.size() == 1)
        return setSkin(names.front());
    // Built aside and put in place at the end, so a missing name midway leaves the old skin on.
    // "body" and "hat" together are named "body+hat".
    auto combined = std::make_unique<Skin>();
    std::string joined;
    for (const std::string& name : names) {
        const Skin* skin = m_data->findSkin(name);
        if (!skin)
            return false;
        combined->addSkin(*skin);
        joined += (joined.empty() ? "" : "+") + name;
    }
    combined->name = joined;
    m_combined = std::move(combined);
    m_skin = m_combined.get();
    m_skinName = joined;
    return true;
}

const RegionAttachment* Skeleton::attachment(int slot, std::string_view name) const {
    if (name.empty())
        return nullptr;
    if (m_skin)
        if (const RegionAttachment* found = m_skin->find(slot, name))
            return found;
    // A skin needs to hold only what differs from the default one. Comparing the pointers avoids
    // searching the same skin twice.
    const Skin* fallback = m_data->defaultSkin();
    return fallback && fallback != m_skin ? fallback->find(slot, name) : nullptr;
}

const RegionAttachment* Skeleton::attachment(int slot) const {
    return attachment(slot, m_slots[static_cast<std::size_t>(slot)].attachment);
}

bool Skeleton::setAttachment(std::string_view slot, std::string_view name) {
    const int index = m_data->findSlot(slot);
    if (index < 0 || (!name.empty() && !attachment(index, name)))
        return false;
    // Only the name is kept, so after a change of skin the same name finds the new skin's picture.
    m_slots[static_cast<std::size_t>(index)].attachment = name;
    return true;
}

std::array<Vec2, 4> Skeleton::regionCorners(int slot, const RegionAttachment& region, const Rect& bounds) const {
    const int bone = m_data->slots()[static_cast<std::size_t>(slot)].bone;
    // The region's own placement applies first, then the bone's world transform, which must be
    // fresh from updateWorld.
    const Affine map =
        m_bones[static_cast<std::size_t>(bone)].world * Affine::trs(region.position, region.rotation, region.scale);
    return {map.apply(bounds.min()), map.apply({bounds.x + bounds.width, bounds.y}), map.apply(bounds.max()),
            map.apply({bounds.x, bounds.y + bounds.height})};
}

Color Skeleton::regionColor(int slot, const RegionAttachment& region) const {
    return color * m_slots[static_cast<std::size_t>(slot)].color * region.color;
}

namespace {

/// The key at or before `time`, and how far the curve has come towards the next one.
struct Span {
    const Timeline::Key* key = nullptr;
    const Timeline::Key* next = nullptr;
    float progress = 0;
};

Span spanAt(const Timeline& timeline, float time) {
    const auto& keys = timeline.keys;
    // Before the first key, that key's values hold; callers can tell from its time that it is not
    // reached yet. Without keys there is nothing to apply, and `key` stays null.
    if (keys.empty() || time < keys.front().time)
        return {keys.empty() ? nullptr : &keys.front(), nullptr, 0};
    // Finds the first key strictly later than `time`, so a key counts from its exact time on, and
    // of several keys at one time the last is used.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Timeline::Key& k) { return t < k.time; });
    const Timeline::Key& key = *(after - 1);
    if (after == keys.end())
        return {&key, nullptr, 0};
    const float span = after->time - key.time;
    const float fraction = span > 0 ? (time - key.time) / span : 1;
    return {&key, &*after, key.curve.at(fraction)};
}

float valueAt(const Span& span, int index) {
    const float from = span.key->values[index];
    return span.next ? from + (span.next->values[index] - from) * span.progress : from;
}

} // namespace

void applyAnimation(const Animation& animation, Skeleton& skeleton, float time, bool loop, float alpha) {
    // Looping, 5 seconds into a 2 second animation is its second 1, and exactly 2 is the start
    // again. A duration of 0 takes the other branch, since fmod by zero is not a number.
    if (loop && animation.duration > 0)
        time = std::fmod(time, animation.duration);
    else
        time = std::min(time, animation.duration);
    const SkeletonData& data = skeleton.data();
    for (const Timeline& timeline : animation.timelines) {
        const Span span = spanAt(timeline, time);
        if (!span.key)
            continue;
        switch (timeline.kind) {
        case Timeline::Kind::Rotate: {
            auto& bone = skeleton.bones()[static_cast<std::size_t>(timeline.target)];
            // Keys are offsets from the setup pose, not from the current one: setup 30 and key 10
            // aim at 40. From 20, an `alpha` of 0.5 then stops at 30.
            const float target = data.bones()[static_cast<std::size_t>(timeline.target)].rotation + valueAt(span, 0);
            bone.rotation += wrapDegrees(target - bone.rotation) * alpha;
            break;
        }
        case Timeline::Kind::Translate: {
            auto& bone = skeleton.bones()[static_cast<std::size_t>(timeline.target)];
            const Vec2 target = data.bones()[static_cast<std::size_t>(timeline.target)].position +
                                Vec2{valueAt(span, 0), valueAt(span, 1)};
            bone.position = Vec2::lerp(bone.position, target, alpha);
            break;
        }
        case Timeline::Kind::Scale: {
            auto& bone = skeleton.bones()[static_cast<std::size_t>(timeline.target)];
            // Scale keys are factors on the setup scale, so a key of 1 leaves it as it was.
            const Vec2 target = data.bones()[static_cast<std::size_t>(timeline.target)].scale *
                                Vec2{valueAt(span, 0), valueAt(span, 1)};
            bone.scale = Vec2::lerp(bone.scale, target, alpha);
            break;
        }
        case Timeline::Kind::Color: {
            auto& slot = skeleton.slots()[static_cast<std::size_t>(timeline.target)];
            // Unlike the bone kinds, a colour key replaces the setup colour outright.
            const Color target{valueAt(span, 0), valueAt(span, 1), valueAt(span, 2), valueAt(span, 3)};
            slot.color = Color::lerp(slot.color, target, alpha);
            break;
        }
        case Timeline::Kind::Attachment:
            // Attachments change at their keys only: before the first key the slot keeps what it shows.
            if (time >= span.key->time)
                skeleton.slots()[static_cast<std::size_t>(timeline.target)].attachment = span.key->name;
            break;
        case Timeline::Kind::DrawOrder:
            if (time >= span.key->time) {
                auto& order = skeleton.drawOrder();
                // A key without an order means the setup order, back to front by slot index.
                // `alpha` plays no part, as an order cannot be partly reached.
                if (span.key->order.empty())
                    for (std::size_t i = 0; i < order.size(); ++i)
                        order[i] = static_cast<int>(i);
                else
                    order = span.key->order;
            }
            break;
        case Timeline::Kind::Event: break;
        }
    }
}

} // namespace tw
