#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// How a value moves from one key to the next.
struct KeyCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    /// The two inner control points of a cubic Bezier from (0, 0) to (1, 1): time across, progress up.
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    /// Progress, 0 to 1 (or beyond for an overshooting Bezier), at a fraction of the way between two keys.
    float at(float fraction) const;
};

/// A bone of the setup pose: where it sits in its parent's space. Lengths are design pixels, y up; angles are
/// degrees counter-clockwise.
struct BoneData {
    std::string name;
    int parent = -1;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

/// A slot: a place in the draw order, fixed to a bone, that shows one attachment at a time.
struct SlotData {
    std::string name;
    int bone = 0;
    /// What it shows in the setup pose; empty for nothing.
    std::string attachment;
    Color color;
};

/// A picture of the sprite atlas fixed to a slot's bone: the sprite's pivot goes to `position` in the bone's space.
struct RegionAttachment {
    std::string name;
    std::string sprite;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color;
};

/// A named set of attachments: for each slot, attachment names to the attachments shown under them.
class Skin {
public:
    std::string name;

    void add(int slot, RegionAttachment attachment);
    const RegionAttachment* find(int slot, std::string_view attachment) const;
    /// Adds every attachment of the other skin, replacing those of the same slot and name.
    void addSkin(const Skin& other);
    std::size_t size() const { return m_count; }
    /// Calls `visit(slot, attachment)` for every attachment, by slot and name.
    template <typename Visit>
    void forEach(Visit&& visit) const {
        for (const auto& [slot, names] : m_entries)
            for (const auto& [name, attachment] : names)
                visit(slot, attachment);
    }

private:
    std::map<int, std::map<std::string, RegionAttachment, std::less<>>> m_entries;
    std::size_t m_count = 0;
};

/// Something that happens at a moment of an animation: "attack", "shoot", "caseopen".
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string text;
};

/// A keyed change of one bone or slot over an animation's time.
struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Attachment, Color, DrawOrder, Event };
    Kind kind = Kind::Rotate;
    /// The bone or slot it changes; unused by draw order and events.
    int target = -1;
    struct Key {
        float time = 0;
        /// Rotate: degrees added to the setup angle; translate: added to the setup position; scale: times the setup
        /// scale; colour: the slot's colour.
        float values[4] = {0, 0, 0, 0};
        /// The curve towards the next key.
        KeyCurve curve;
        /// Attachment: its name, empty for none.
        std::string name;
        /// Draw order: slot indices from back to front, empty for the setup order.
        std::vector<int> order;
        /// Event.
        EventData event;
    };
    std::vector<Key> keys;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
};

/// A figure as its file describes it: the setup pose, skins, animations and mixing times. Shared by every view of it
/// and never changed once read. See docs/CONTENT.md for the file format.
class SkeletonData {
public:
    /// The figure in `text`, or nothing when it cannot be read; every fault is logged with `source` and its line.
    static std::shared_ptr<const SkeletonData> parse(std::string_view text, std::string_view source);
    /// The figure of a resource ("figures/spy.figure"), read once and kept; null, logged once, when it is missing or
    /// damaged.
    static std::shared_ptr<const SkeletonData> load(std::string_view resource);

    const std::string& name() const { return m_name; }
    const std::vector<BoneData>& bones() const { return m_bones; }
    const std::vector<SlotData>& slots() const { return m_slots; }
    const std::vector<Skin>& skins() const { return m_skins; }
    const std::vector<Animation>& animations() const { return m_animations; }

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    /// The skin called "default": what every other skin falls back on.
    const Skin* defaultSkin() const { return findSkin("default"); }
    const Animation* findAnimation(std::string_view name) const;
    /// Seconds of cross-fade from one animation to another: the pair's own, else the figure's default.
    float mix(std::string_view from, std::string_view to) const;

private:
    friend class SkeletonReader;
    std::string m_name;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<Skin> m_skins;
    std::vector<Animation> m_animations;
    std::map<std::pair<std::string, std::string>, float, std::less<>> m_mixes;
    float m_defaultMix = 0;
};

} // namespace tw
