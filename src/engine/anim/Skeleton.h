#pragma once

#include "engine/anim/SkeletonData.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// One figure's pose: its bones where the animations put them, what each slot shows and in which order.
/// Poses are in the figure's own space: design pixels, y up, the root bone's parent at the origin.
class Skeleton {
public:
    struct Bone {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        /// From the bone's space to the figure's, after `updateWorld`.
        Affine world;
    };
    struct Slot {
        /// The attachment name it shows, looked up in the skin; empty for nothing.
        std::string attachment;
        Color color;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& dataPointer() const { return m_data; }

    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);
    /// Slot indices from back to front.
    std::vector<int>& drawOrder() { return m_drawOrder; }
    const std::vector<int>& drawOrder() const { return m_drawOrder; }

    /// Bones and slot colours back to the setup pose; attachments and the draw order stay as the animations and
    /// the game left them.
    void setBonesToSetupPose();
    /// Everything back to the setup pose, attachments and draw order too.
    void setToSetupPose();
    void updateWorld();

    /// Dresses it in a skin of its figure: false, and nothing changes, when the figure has none of that name.
    bool setSkin(std::string_view name);
    /// Dresses it in several skins at once, later ones over earlier ones: false when any is missing.
    bool setSkins(const std::vector<std::string>& names);
    /// The skin's name, the names joined with "+" for combined skins, or "default".
    const std::string& skinName() const { return m_skinName; }

    /// What a slot shows under an attachment name: the skin's, else the default skin's; null for none.
    const RegionAttachment* attachment(int slot, std::string_view name) const;
    /// What the slot shows now.
    const RegionAttachment* attachment(int slot) const;
    /// Makes the slot show the attachment of that name (empty: nothing). False, and nothing changes, when neither
    /// the skin nor the default skin has it, or there is no such slot.
    bool setAttachment(std::string_view slot, std::string_view name);

    /// The corners of a region in the figure's space, round the picture from its bottom left: `bounds` is the
    /// sprite's rectangle about its pivot, in design pixels.
    std::array<Vec2, 4> regionCorners(int slot, const RegionAttachment& region, const Rect& bounds) const;
    /// The colour a region is drawn in: the skeleton's, the slot's and the region's together.
    Color regionColor(int slot, const RegionAttachment& region) const;

    /// Multiplies every slot's colour.
    Color color;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<int> m_drawOrder;
    /// The skin built for several names; unused for one.
    std::unique_ptr<Skin> m_combined;
    const Skin* m_skin = nullptr;
    std::string m_skinName = "default";
};

/// Poses a skeleton with an animation at a time. With `alpha` below 1 the pose moves only that far from where it
/// is towards the animation's: the cross-fade of one animation into another.
void applyAnimation(const Animation& animation, Skeleton& skeleton, float time, bool loop, float alpha = 1);

} // namespace tw
