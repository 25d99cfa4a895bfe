#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tw {

/// Shows a cut-out figure and plays its animations. The figure's pixels are design pixels, `pixelsPerUnit` of them to
/// a local unit; its root sits at the object's position, and a negative x scale of the object mirrors it.
/// Animations advance on game time while it is enabled on an active object, after the components' updates.
class SkeletonRenderer : public Drawable {
public:
    using EntryPtr = AnimationState::EntryPtr;

    SkeletonRenderer() = default;
    explicit SkeletonRenderer(std::shared_ptr<const SkeletonData> figure, std::string skin = {});

    /// The figure and the skin it is dressed in at `initialise`; empty for the default skin.
    std::shared_ptr<const SkeletonData> data;
    std::string initialSkin;
    float pixelsPerUnit = kSpritePixelsPerUnit;

    /// Builds the pose and the tracks anew from `data` and `initialSkin`, forgetting what was played. It happens by
    /// itself at the first activation, and at the first use after `data` changed. A skin the figure lacks is logged,
    /// and the default skin is worn instead.
    void initialise();
    bool isValid() { return ensure(); }

    /// Null while the view has no figure.
    Skeleton* skeleton() { return ensure() ? m_skeleton.get() : nullptr; }
    AnimationState* state() { return ensure() ? m_state.get() : nullptr; }

    /// The same as the state's, but do nothing without a figure.
    EntryPtr setAnimation(int track, std::string_view name, bool loop);
    EntryPtr addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    /// The speed of every track; 0 holds the pose.
    float timeScale() const { return m_state ? m_state->timeScale : 1.0f; }
    void setTimeScale(float scale);
    /// Dresses the figure in a skin of its own; false, and nothing changes, when it has none of that name.
    bool setSkin(std::string_view name);
    /// Shows an attachment in a slot ("gun", "gun_002"); false when neither the skin nor the default skin has it.
    bool setAttachment(std::string_view slot, std::string_view attachment);

    /// Advances the animations by `seconds` of game time and poses the figure.
    void advance(float seconds);
    void draw(Painter& painter) override;

protected:
    /// Draws the figure at the painter's transform, every colour multiplied by `shade`.
    void drawFigure(Painter& painter, Color shade);
    void awake() override;
    void enabled() override;

private:
    /// Builds the figure when it has none, or another than `data`; false without a figure.
    bool ensure();

    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    /// Sprites found for the figure's attachments, so each name is looked up once.
    std::unordered_map<const RegionAttachment*, Sprite> m_sprites;
    bool m_registered = false;
    bool m_advancing = false;
    /// What `initialise` replaced while its state was being advanced.
    std::unique_ptr<AnimationState> m_retiredState;
    std::unique_ptr<Skeleton> m_retiredSkeleton;
};

/// Advances every enabled figure once a frame, on game time: a time scale of 0 holds them.
class SkeletonSystem final : public WorldSystem {
public:
    void update() override;
    void add(SkeletonRenderer& renderer) { m_renderers.push_back(renderer.handle()); }

private:
    std::vector<Handle<Component>> m_renderers;
};

} // namespace tw
