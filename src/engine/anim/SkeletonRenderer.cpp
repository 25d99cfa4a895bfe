/*
 * Builds a posed skeleton and its animation state from shared figure data, advances them once a
 * frame and draws the result as textured quads. Calls that need the figure go through `ensure`,
 * which builds it on first use or after `data` changed. SkeletonSystem calls `advance`, which
 * moves the tracks and then writes them into the pose; `drawFigure` only reads that pose.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"

namespace tw {

SkeletonRenderer::SkeletonRenderer(std::shared_ptr<const SkeletonData> figure, std::string skin)
    : data(std::move(figure)), initialSkin(std::move(skin)) {}

void SkeletonRenderer::initialise() {
    // The cache is keyed by attachment addresses, so entries of the old figure must not meet
    // attachments of the new one.
    m_sprites.clear();
    if (m_advancing) {
        // Called back from the state's own update: it goes once that update is over.
        m_retiredState = std::move(m_state);
        m_retiredSkeleton = std::move(m_skeleton);
    }
    m_state.reset();
    m_skeleton.reset();
    if (!data)
        return;
    m_skeleton = std::make_unique<Skeleton>(data);
    m_state = std::make_unique<AnimationState>(data);
    if (!initialSkin.empty() && !m_skeleton->setSkin(initialSkin))
        log::missing("skin", data->name() + "/" + initialSkin); // it wears its default skin
}

bool SkeletonRenderer::ensure() {
    // Compares addresses, not contents: another pointer in `data` rebuilds the figure at its next
    // use.
    if (data && (!m_skeleton || m_skeleton->dataPointer() != data))
        initialise();
    return m_skeleton != nullptr;
}

void SkeletonRenderer::awake() {
    ensure();
}

void SkeletonRenderer::enabled() {
    // Enabling again must not add a second entry, or the figure would advance twice a frame.
    if (!m_registered) {
        m_registered = true;
        World::current().system<SkeletonSystem>().add(*this);
    }
}

SkeletonRenderer::EntryPtr SkeletonRenderer::setAnimation(int track, std::string_view name, bool loop) {
    return ensure() ? m_state->setAnimation(track, name, loop) : nullptr;
}

SkeletonRenderer::EntryPtr SkeletonRenderer::addAnimation(int track, std::string_view name, bool loop, float delay) {
    return ensure() ? m_state->addAnimation(track, name, loop, delay) : nullptr;
}

// The speed is kept in the state, so `initialise` loses it with the old state.
void SkeletonRenderer::setTimeScale(float scale) {
    if (ensure())
        m_state->timeScale = scale;
}

bool SkeletonRenderer::setSkin(std::string_view name) {
    return ensure() && m_skeleton->setSkin(name);
}

bool SkeletonRenderer::setAttachment(std::string_view slot, std::string_view attachment) {
    return ensure() && m_skeleton->setAttachment(slot, attachment);
}

void SkeletonRenderer::advance(float seconds) {
    if (!ensure())
        return;
    m_advancing = true;
    m_state->update(seconds);
    m_advancing = false;
    m_retiredState.reset();
    m_retiredSkeleton.reset();
    // A callback may have changed the figure.
    if (m_state && m_skeleton)
        m_state->apply(*m_skeleton);
}

void SkeletonRenderer::draw(Painter& painter) {
    drawFigure(painter, Color::white());
}

void SkeletonRenderer::drawFigure(Painter& painter, Color shade) {
    if (!m_skeleton)
        return;
    const Affine saved = painter.transform();
    // At 100 pixels per unit the figure is scaled by 0.01; zero or less counts as 1.
    const float unit = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1;
    painter.setTransform(saved * Affine::scaling({unit, unit}));
    for (const int slot : m_skeleton->drawOrder()) {
        const RegionAttachment* region = m_skeleton->attachment(slot);
        if (!region)
            continue;
        // A sprite that was not found is cached too, so it is not searched for again each frame.
        auto found = m_sprites.find(region);
        if (found == m_sprites.end())
            found = m_sprites.emplace(region, Sprite::find(region->sprite)).first;
        const Sprite& sprite = found->second;
        if (!sprite)
            continue;
        const Color color = m_skeleton->regionColor(slot, *region) * shade;
        if (color.a <= 0)
            continue;
        const auto corners = m_skeleton->regionCorners(slot, *region, sprite.bounds());
        static constexpr Vec2 kFractions[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::array<Vertex, 4> quad;
        for (std::size_t i = 0; i < 4; ++i)
            quad[i] = {corners[i], sprite.uv(kFractions[i]), color};
        painter.quad(sprite.texture(), quad);
    }
    painter.setTransform(saved);
}

void SkeletonSystem::update() {
    const float step = Time::delta();
    // Figures made by callbacks during this loop are appended and start next frame.
    const std::size_t count = m_renderers.size();
    // Goes by index, because a callback may append a renderer and move the vector's storage.
    for (std::size_t i = 0; i < count; ++i) {
        auto* renderer = static_cast<SkeletonRenderer*>(m_renderers[i].get());
        if (renderer && renderer->isActiveAndEnabled())
            renderer->advance(step);
    }
    // Destroyed renderers leave the list only after the loop, so that indices hold while it runs.
    std::erase_if(m_renderers, [](const Handle<Component>& renderer) { return !renderer; });
}

} // namespace tw
