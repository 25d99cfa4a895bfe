/*
 * Turns the cameras of the current world into passes and records them into a draw list.
 * recordFrame builds the passes, skips those under a later opaque one and hands the rest to
 * recordPass, which collects and sorts the drawables, groups liquid drops and draws from back to
 * front. recordCapture uses the same recordPass for one camera. The order within a pass matters:
 * background, view, clip, masks, items, then mask and clip are undone in reverse.
 */
#include "engine/render/SceneDrawing.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/HiddenShapes.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidEffect.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tw {
namespace {

/// A liquid's field is summed at this fraction of the target's resolution: the threshold hides the coarseness.
constexpr float kFieldPixelsPerTargetPixel = 0.5f;
/// How far a drop's strength reaches, in collider radii: far enough that touching drops merge.
constexpr float kFieldReachRadii = 1.5f;
/// Room left round a liquid's drops, so that the edge of its field is empty.
constexpr float kFieldMarginPixels = 4;
/// The liquid's outline, in design pixels.
constexpr float kOutlineDesignPixels = 4;

// One run of recordPass. The view comes from camera alone, while the layers may come from several
// cameras; when more than one liquid camera joins a pass, the finish of the last one stays.
struct Pass {
    const Camera* camera = nullptr;
    std::uint32_t ownLayers = 0;
    /// Layers seen through a liquid camera: their drops merge into surfaces.
    std::uint32_t liquidLayers = 0;
    LiquidFinish finish;
};

struct Item {
    Drawable* drawable;
    float z;
};

// Drops that melt into one surface, having the same look, sorting layer and sorting order. `first`
// is the earliest in drawing order: it marks when the group is drawn and lends its look.
struct LiquidGroup {
    const LiquidDrop* first;
    std::vector<const LiquidDrop*> drops;
};

// Holds raw pointers, so no collected object may be destroyed before the pass is recorded. Only
// the items get sorted; the masks stay in tree order.
struct Collected {
    std::vector<Item> items;
    std::vector<SpriteMask*> masks;
};

// Walks the tree depth first. An inactive object cuts off its whole subtree, but one on an
// unwanted layer loses only its own drawables. Depth is a plain sum: a child at -0.5 under a
// parent at 2 gets 1.5.
void collect(Object& object, float parentZ, std::uint32_t layers, Collected& out) {
    if (!object.activeSelf())
        return;
    const float z = parentZ + object.transform().localZ();
    if (layers & Layers::bit(object.layer()))
        for (Drawable* drawable : object.getAll<Drawable>()) {
            if (!drawable->isEnabled())
                continue;
            if (auto* mask = dynamic_cast<SpriteMask*>(drawable))
                out.masks.push_back(mask);
            else
                out.items.push_back({drawable, z});
        }
    for (Object* child : object.children())
        collect(*child, z, layers, out);
}

Collected collectAll(std::uint32_t layers) {
    Collected found;
    if (!World::exists())
        return found;
    for (Scene* scene : World::current().scenes())
        for (Object* root : scene->roots())
            if (root->activeInHierarchy())
                collect(*root, 0, layers, found);
    // Farther objects (greater z) go first among equals; the tree order breaks remaining ties.
    std::ranges::stable_sort(found.items, [](const Item& a, const Item& b) {
        if (a.drawable->sortingLayer != b.drawable->sortingLayer)
            return a.drawable->sortingLayer < b.drawable->sortingLayer;
        if (a.drawable->sortingOrder != b.drawable->sortingOrder)
            return a.drawable->sortingOrder < b.drawable->sortingOrder;
        return a.z > b.z;
    });
    return found;
}

// Maps world units to target pixels, read from right to left: camera to the origin, rotation
// undone, scaled, moved to the centre of the pass. orthographicSize is half the visible height:
// 1080 pixels and a size of 5 give 108 pixels a unit.
Affine cameraView(const Camera& camera, const Rect& pixels) {
    const float pixelsPerUnit = camera.orthographicSize > 0 ? pixels.height / (2 * camera.orthographicSize) : 1;
    const Transform& at = camera.transform();
    return Affine::translation(pixels.centre()) * Affine::scaling({pixelsPerUnit, pixelsPerUnit}) *
           Affine::rotation(-at.rotation()) * Affine::translation(-at.position());
}

// Sets transform and material anew for each drawable, because a draw may change them, as
// SpriteRenderer::draw does with the transform when it flips.
void drawGuarded(Painter& painter, Drawable& drawable) {
    painter.setTransform(drawable.transform().localToWorld());
    painter.setMaterial(drawable.material);
    guarded("draw", [&] { drawable.draw(painter); });
}

/// Sums the drops into a field texture and draws it thresholded over the part of the pass that they can reach.
void drawLiquid(Painter& painter, const LiquidGroup& group, const Pass& pass, const Affine& view, const Rect& pixels) {
    const float pixelsPerUnit = std::sqrt(std::abs(view.determinant()));
    // The box starts inside out, low at the far corner and high at the near one, so that the drops
    // alone shape it. A group wholly outside the pass leaves it without area and is skipped below.
    Vec2 low{pixels.x + pixels.width, pixels.y + pixels.height}, high{pixels.x, pixels.y};
    for (const LiquidDrop* drop : group.drops) {
        const Affine& localToWorld = drop->transform().localToWorld();
        // The root of the determinant is a mean scale that keeps the drop round, and the absolute
        // value allows for mirroring. A radius of 0.2 at scale 1 reaches 0.3 units: 32.4 pixels at
        // 108 pixels a unit, plus the margin of 4.
        const float reach = drop->radius * kFieldReachRadii * std::sqrt(std::abs(localToWorld.determinant()));
        const Vec2 centre = view.apply(localToWorld.apply({}));
        const float margin = reach * pixelsPerUnit + kFieldMarginPixels;
        low = {std::min(low.x, centre.x - margin), std::min(low.y, centre.y - margin)};
        high = {std::max(high.x, centre.x + margin), std::max(high.y, centre.y + margin)};
    }
    low = {std::max(std::floor(low.x), pixels.x), std::max(std::floor(low.y), pixels.y)};
    high = {std::min(std::ceil(high.x), pixels.x + pixels.width),
            std::min(std::ceil(high.y), pixels.y + pixels.height)};
    if (high.x <= low.x || high.y <= low.y)
        return;

    // Rounds up: an area 11 pixels wide needs 5.5 field pixels and gets 6, so the quad below grows
    // to 12.
    const int fieldWidth = std::max(1, static_cast<int>(std::ceil((high.x - low.x) * kFieldPixelsPerTargetPixel)));
    const int fieldHeight = std::max(1, static_cast<int>(std::ceil((high.y - low.y) * kFieldPixelsPerTargetPixel)));
    // The field may come out a fraction of a pixel larger than the area; the quad takes its exact size.
    high = low + Vec2{static_cast<float>(fieldWidth), static_cast<float>(fieldHeight)} / kFieldPixelsPerTargetPixel;
    DrawList field(fieldWidth, fieldHeight);
    Painter summing(field);
    // World units become pass pixels, then pixels from the area's low corner, then pixels of the
    // coarser field.
    summing.setView(Affine::scaling({kFieldPixelsPerTargetPixel, kFieldPixelsPerTargetPixel}) *
                    Affine::translation(-low) * view);
    summing.setMaterial(Material::additive());
    const Sprite glow = Sprite::glow();
    for (const LiquidDrop* drop : group.drops) {
        const Affine& localToWorld = drop->transform().localToWorld();
        const float reach = drop->radius * kFieldReachRadii * std::sqrt(std::abs(localToWorld.determinant()));
        // The glow's edge lies at the reach, so at the drop's own radius its strength is (1 - 4/9)
        // squared, about 0.31; where two equal drops touch, the sum is about 0.62.
        summing.sprite(glow, Rect::centred(localToWorld.apply({}), {2 * reach, 2 * reach}));
    }
    if (field.batches.empty())
        return;

    LiquidShading shading;
    shading.look = group.first->look;
    shading.finish = pass.finish;
    // The outline grows with the pass: 4 design pixels become 6 in a pass 1080 high when the
    // screen size is 720 high.
    shading.outlinePixels = kOutlineDesignPixels * pixels.height / std::max(1.0f, Camera::screenSize().y);
    shading.fieldPixelsPerPixel = kFieldPixelsPerTargetPixel;
    const auto texture = Texture::fromDrawing(std::move(field));
    const float w = static_cast<float>(fieldWidth), h = static_cast<float>(fieldHeight);
    // Positions run upward and texture coordinates downward, hence the low corners take h. The
    // positions are already in target pixels, so the inverse view set below cancels the painter's
    // view.
    const std::array<Vertex, 4> corners{Vertex{low, {0, h}}, Vertex{{high.x, low.y}, {w, h}}, Vertex{high, {w, 0}},
                                        Vertex{{low.x, high.y}, {0, 0}}};
    painter.setTransform(view.inverse());
    painter.setMaterial({});
    painter.liquid(texture, shading, std::span(&corners, 1));
}

void recordPass(DrawList& list, const Pass& pass, const Rect& pixels, bool paintsBackground) {
    Painter painter(list);
    const Camera& camera = *pass.camera;
    if (paintsBackground && camera.clearsColor)
        painter.fill(pixels, camera.backgroundColor);

    const Affine view = cameraView(camera, pixels);
    painter.setView(view);
    const bool clipped = pixels.x > 0 || pixels.y > 0 || pixels.x + pixels.width < static_cast<float>(list.width) ||
                         pixels.y + pixels.height < static_cast<float>(list.height);
    if (clipped) {
        // The clip is given in target pixels while the view is already set, so the inverse view
        // has to cancel it first.
        painter.setTransform(view.inverse());
        painter.pushClip(pixels);
    }

    Collected found = collectAll(pass.ownLayers | pass.liquidLayers);
    std::vector<LiquidGroup> groups;
    std::set<const Drawable*> merged;
    for (const Item& item : found.items) {
        const auto* drop = dynamic_cast<const LiquidDrop*>(item.drawable);
        if (!drop || !drop->needsEffect || !(pass.liquidLayers & Layers::bit(drop->object().layer())))
            continue;
        auto group = std::ranges::find_if(groups, [&](const LiquidGroup& g) {
            return g.first->look == drop->look && g.first->sortingLayer == drop->sortingLayer &&
                   g.first->sortingOrder == drop->sortingOrder;
        });
        if (group == groups.end())
            group = groups.insert(group, {drop, {}});
        group->drops.push_back(drop);
        merged.insert(drop);
    }

    // Without a mask in the pass, maskSide is not consulted and the items are drawn regardless of
    // it.
    const bool masked = !found.masks.empty();
    if (masked) {
        painter.beginMask();
        for (SpriteMask* mask : found.masks)
            drawGuarded(painter, *mask);
        painter.endMask();
    }
    for (const Item& item : found.items) {
        if (masked)
            painter.setMaskSide(item.drawable->maskSide);
        if (!merged.contains(item.drawable)) {
            drawGuarded(painter, *item.drawable);
            continue;
        }
        // The whole group is drawn when its first drop comes up, and its other drops are passed
        // over. An item sorted between two drops of a group therefore lies above the entire
        // surface.
        const auto group = std::ranges::find_if(groups, [&](const LiquidGroup& g) { return g.first == item.drawable; });
        if (group != groups.end())
            drawLiquid(painter, *group, pass, view, pixels);
    }
    if (masked)
        painter.popMask();
    if (clipped)
        painter.popClip();
}

} // namespace

void recordFrame(DrawList& frame) {
    std::vector<Pass> passes;
    for (const Camera* camera : Camera::all()) {
        const auto* capture = camera->get<RenderTexture>();
        if (capture && capture->isEnabled())
            continue;
        const auto* effect = camera->get<LiquidEffect>();
        if (effect && effect->isEnabled()) {
            // A liquid camera with no pass before it starts one that has no ordinary layers.
            if (passes.empty())
                passes.push_back({camera, 0, 0, {}});
            passes.back().liquidLayers |= camera->cullingMask;
            passes.back().finish = effect->finish;
            continue;
        }
        passes.push_back({camera, camera->cullingMask, 0, {}});
    }
    const Vec2 size{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    const auto pixelsOf = [&](const Pass& pass) {
        const Rect& part = pass.camera->viewport;
        return Rect{part.x * size.x, part.y * size.y, part.width * size.x, part.height * size.y};
    };
    // A camera that clears the whole frame to an opaque colour hides what the cameras before it see: they are not
    // recorded at all.
    std::size_t first = 0;
    // Searches from the back for the last covering camera: if the second of three passes covers
    // the frame, first becomes 1 and the last two are recorded. If none does, all are considered.
    for (std::size_t i = passes.size(); i-- > 0;) {
        const Rect pixels = pixelsOf(passes[i]);
        if (passes[i].camera->clearsColor && passes[i].camera->backgroundColor.a >= 1 && pixels.x <= 0 &&
            pixels.y <= 0 && pixels.x + pixels.width >= size.x && pixels.y + pixels.height >= size.y) {
            first = i;
            break;
        }
    }
    for (std::size_t i = first; i < passes.size(); ++i) {
        const Rect pixels = pixelsOf(passes[i]);
        // A pass of no height would get a view that scales by 0 and has no inverse.
        if (pixels.width > 0 && pixels.height > 0)
            recordPass(frame, passes[i], pixels, true);
    }
    dropHidden(frame);
}

// No layer is passed as liquid, so drops are drawn one by one through their own draw.
void recordCapture(DrawList& picture, const Camera& camera) {
    recordPass(picture, {&camera, camera.cullingMask, 0, {}},
               {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)}, false);
    dropHidden(picture);
}

// Recorded pictures are counted recursively, once for each entry in textures however many batches
// use it: 3 batches, one of them showing a liquid field of 1 batch, make 4 draw calls.
RenderStats countWork(const DrawList& list) {
    RenderStats stats{static_cast<int>(list.batches.size()), static_cast<int>(list.triangleCount())};
    for (const TexturePtr& texture : list.textures)
        if (texture)
            if (const auto* drawing = std::get_if<std::shared_ptr<const DrawList>>(&texture->source())) {
                const RenderStats inner = countWork(**drawing);
                stats.drawCalls += inner.drawCalls;
                stats.triangles += inner.triangles;
            }
    return stats;
}

} // namespace tw
