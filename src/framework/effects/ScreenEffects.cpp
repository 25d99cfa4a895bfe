/*
 * Independent helpers for the screen and its widgets: a frame time readout, a picture scaled to
 * cover the screen, eased wheel scrolling, tab groups, an outside mask and a mesh outline. The
 * readout smooths the frame time in update() and writes the text in lateUpdate(), while a routine
 * resets the worst rate at intervals. The picture is refitted when the screen size changes, from
 * the height stored in awake(). The tabs subscribe to their toggles on the first activation and
 * unsubscribe in destroyed().
 */
#include "framework/effects/ScreenEffects.h"

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/zObjectPool.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr Color kFrameCheckerColor{0, 1, 1, 1};
/// The smoothed frame time moves this share of the way to the last frame's.
constexpr float kFrameSmoothing = 0.1f;
constexpr Vec2 kDesignPicture{720, 1280};
/// The picture is a hair larger than the screen, so that no edge shows.
constexpr float kCoverMargin = 1.01f;

} // namespace

// The time must not be zero; lateUpdate() checks that. 0.02 s with a worst rate of 45 gives
// "20.0ms (50.0) //worst : 45.0".
std::string zFrameChecker::Line(float smoothedSeconds, float worstRate) {
    return fmt::format("{:.1f}ms ({:.1f}) //worst : {:.1f}", smoothedSeconds * 1000, 1 / smoothedSeconds, worstRate);
}

void zFrameChecker::awake() {
    const Vec2 screen = Camera::screenSize();
    const int height = static_cast<int>(screen.y) * kHeightPercent / 100;
    auto* rect = get<RectTransform>();
    if (!rect)
        rect = &object().add<RectTransform>();
    rect->setAnchors({0, 1}, {0, 1});
    rect->setPivot({0, 1});
    rect->setSize({screen.x, static_cast<float>(height)});
    m_text = get<Text>();
    if (!m_text)
        m_text = &object().add<Text>();
    m_text->style.size = static_cast<float>(height);
    m_text->style.bestFit = false;
    m_text->style.align = TextAlign::Start;
    m_text->color = kFrameCheckerColor;
    startRoutine(resetWorst());
}

Routine zFrameChecker::resetWorst() {
    while (true) {
        // Also the ceiling of the readout: at a steady 120 frames a second the worst rate still
        // shows 100.
        m_worst = 100;
        co_await waitRealtime(kWorstResetSeconds);
    }
}

void zFrameChecker::update() {
    // One slow frame counts for a tenth: from 0.016 s, a frame of 0.116 s raises the value to
    // 0.026 s.
    m_smoothed += (Time::unscaledDelta() - m_smoothed) * kFrameSmoothing;
}

void zFrameChecker::lateUpdate() {
    if (m_smoothed <= 0 || !m_text)
        return;
    m_worst = std::min(m_worst, 1 / m_smoothed);
    m_text->text = Line(m_smoothed, m_worst);
}

// The side that fits sets the base and the other is stretched to cover. A 720 by 1600 screen gives
// 1600 / 1280 = 1.25, with the margin 1.2625; a 960 by 1280 screen gives 960 / 720 = 1.333, with
// the margin about 1.347.
float zPerfectImageSize::CoverScale(Vec2 screen) {
    const bool taller = screen.y / screen.x > kDesignPicture.y / kDesignPicture.x;
    const float scale = taller ? kDesignPicture.x / screen.x * screen.y / kDesignPicture.y
                               : kDesignPicture.y / screen.y * screen.x / kDesignPicture.x;
    return scale * kCoverMargin;
}

void zPerfectImageSize::awake() {
    // A zero size differs from any usable screen, so the first valid update() refits.
    m_vec2Res = {};
    m_fOrgY = transform().localPosition().y;
}

void zPerfectImageSize::update() {
    const Vec2 screen = Camera::screenSize();
    if (screen != m_vec2Res && screen.x > 0 && screen.y > 0) {
        m_vec2Res = screen;
        refit(screen);
    }
}

void zPerfectImageSize::refit(Vec2 screen) {
    const float scale = CoverScale(screen);
    if (ImageAlign != zPerfectImageAlign::None) {
        Transform& tf = transform();
        if (screen.y / screen.x > kDesignPicture.y / kDesignPicture.x) {
            tf.setLocalPosition({0, scale * m_fOrgY});
        } else {
            // Half the height gained by scaling: at a scale of 1.25 it is (1600 - 1280) / 2 = 160.
            // Shifting by it keeps the chosen edge in place, and starting from m_fOrgY keeps
            // repeated refits from adding up.
            const float overflow = (scale * kDesignPicture.y - kDesignPicture.y) / 2;
            const float y = ImageAlign == zPerfectImageAlign::Top      ? m_fOrgY - overflow
                            : ImageAlign == zPerfectImageAlign::Bottom ? m_fOrgY + overflow
                                                                       : m_fOrgY;
            tf.setLocalPosition({tf.localPosition().x, y});
        }
    }
    transform().setLocalScale(scale);
}

void zSmoothScroll::wheel(PointerData& data, float steps) {
    if (!isActiveAndEnabled())
        return;
    if (!SmoothScrolling) {
        ScrollRect::wheel(data, steps);
        return;
    }
    // Finishing the running scroll first makes the new steps count from its target, so quick wheel
    // turns add up.
    if (m_tween.isActive())
        m_tween.complete();
    const Vec2 before = normalizedPosition();
    // The base class jumps to the new position, which is read as the target and undone before the
    // tween starts.
    ScrollRect::wheel(data, steps);
    const Vec2 target = normalizedPosition();
    setNormalizedPosition(before);
    m_tween = Tweens::scroll(*this, target, SmoothScrollTime);
}

void vqTabOnOffController::enabled() {
    if (!m_bCreate) {
        m_bCreate = true;
        for (Object* child : object().children()) {
            auto* toggle = child->get<Toggle>();
            if (!toggle)
                continue;
            m_listToggle.push_back({toggle, child->find(OnGroup), child->find(OffGroup)});
            // Kept at the same index as its toggle in m_listToggle; destroyed() relies on this to
            // remove the right listener, which captures this.
            m_listeners.push_back(toggle->onValueChanged.add([this](bool) { refresh(); }));
        }
    }
    refresh();
}

void vqTabOnOffController::refresh() {
    for (auto it = m_listToggle.rbegin(); it != m_listToggle.rend(); ++it) {
        auto* toggle = dynamic_cast<Toggle*>(it->ToggleObject.get());
        if (!toggle)
            continue;
        if (Object* on = it->OnGroup.get())
            on->setActive(toggle->isOn());
        if (Object* off = it->OffGroup.get())
            off->setActive(!toggle->isOn());
    }
}

void vqTabOnOffController::destroyed() {
    for (std::size_t i = 0; i < m_listToggle.size(); ++i)
        if (auto* toggle = dynamic_cast<Toggle*>(m_listToggle[i].ToggleObject.get()))
            toggle->onValueChanged.remove(m_listeners[i]);
}

void zOutSideMask::awake() {
    if (auto* image = get<Image>())
        image->maskSide = MaskSide::Outside;
}

// Each copy's indices are offset by the vertices before it. A quad of 4 vertices and 6 indices
// becomes 36 and 54, and index 2 in the third copy becomes 2 + 2 * 4 = 10.
void zOutline::modifyMesh(UiMesh& mesh) {
    // The copies of every vertex, shifted to the eight points round it; the graphic itself is drawn last, over them.
    constexpr int kCopies = 9;
    std::vector<Vertex>& vertices = zListPool<Vertex>::Get();
    vertices.reserve(mesh.vertices.size() * kCopies);
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size() * kCopies);
    const Vec2 distance{std::abs(effectDistance.x), std::abs(effectDistance.y)};
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    std::uint32_t copy = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            for (Vertex vertex : mesh.vertices) {
                vertex.position += Vec2{distance.x * static_cast<float>(dx), distance.y * static_cast<float>(dy)};
                // Multiplying the alphas lets the outline fade with the graphic: 0.5 and 0.5 give
                // 0.25.
                vertex.color = effectColor.withAlpha(effectColor.a * vertex.color.a);
                vertices.push_back(vertex);
            }
            for (std::uint32_t index : mesh.indices)
                indices.push_back(index + copy * count);
            ++copy;
        }
    for (const Vertex& vertex : mesh.vertices)
        vertices.push_back(vertex);
    for (std::uint32_t index : mesh.indices)
        indices.push_back(index + copy * count);
    // Copied, not moved, because the list goes back to the pool; the indices are local and can be
    // moved.
    mesh.vertices.assign(vertices.begin(), vertices.end());
    mesh.indices = std::move(indices);
    if (!mesh.characters.empty()) {
        // A separate copy is needed, since a vector cannot insert a range of its own elements into
        // itself.
        const std::vector<int> characters = mesh.characters;
        mesh.characters.clear();
        for (int i = 0; i < kCopies; ++i)
            mesh.characters.insert(mesh.characters.end(), characters.begin(), characters.end());
    }
    zListPool<Vertex>::Release(vertices);
}

} // namespace tw
