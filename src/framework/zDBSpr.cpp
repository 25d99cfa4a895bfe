/*
 * Turns a sprite name into an entry, a template path with a sprite, and builds or updates scene
 * objects from it. All lookups go through getObjSprite, which stores what it finds, so the atlases
 * and templates are searched once per name. Interface images take only the sprite of an entry,
 * while newSprite also copies its template.
 */
#include "framework/zDBSpr.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/G.h"

#include <algorithm>

namespace tw {
namespace {

constexpr std::string_view kSpriteTemplateFolder = "Prefabs/";

/// The sprite a template shows: built once, inactive, to read its renderer.
Sprite templateSprite(const std::string& path) {
    // A path without a template gives a default Sprite instead of reaching instantiate.
    if (!Templates::exists(path))
        return {};
    Object& copy = Templates::instantiate(path);
    copy.setActive(false);
    Sprite shown;
    if (auto* renderer = copy.get<SpriteRenderer>())
        shown = renderer->sprite;
    copy.destroy();
    return shown;
}

} // namespace

std::optional<Sprite> zBuiltAtlas::GetSprite(std::string_view name) const {
    // The prefix is joined as it stands, with no separator: prefix "ui_" and name "ok" look up
    // "ui_ok".
    const std::string full = m_prefix + std::string(name);
    if (!Sprite::exists(full))
        return std::nullopt;
    return Sprite::find(full);
}

// Templates must be available before the database is built, or the empty entry keeps a default
// Sprite for good.
zDBSpr::zDBSpr(int buckets) : m_lnkSpr(buckets) {
    gobjEmpty.gobj = std::string(G::kEmptyTemplate);
    gobjEmpty.spr = templateSprite(gobjEmpty.gobj);
}

void zDBSpr::addAtlas(std::shared_ptr<const zSpriteAtlas> atlas) {
    // A null atlas is ignored. Adding a known one again does not move it forward in the search
    // order.
    if (atlas && std::find(m_listAtlas.begin(), m_listAtlas.end(), atlas) == m_listAtlas.end())
        m_listAtlas.push_back(std::move(atlas));
}

const zObjSprite& zDBSpr::getObjSprite(std::string_view name) {
    if (const zObjSprite* cached = m_lnkSpr.find(name))
        return *cached;
    // An atlas sprite has no template of its own, so its entry borrows the empty template and
    // newSprite puts the sprite on the copy.
    for (auto it = m_listAtlas.rbegin(); it != m_listAtlas.rend(); ++it)
        if (auto sprite = (*it)->GetSprite(name))
            return m_lnkSpr.set(name, {gobjEmpty.gobj, *sprite});
    const std::string path = std::string(kSpriteTemplateFolder) + std::string(name);
    if (Templates::exists(path))
        return m_lnkSpr.set(name, {path, templateSprite(path)});
    // The miss is cached below, so a missing name is logged once and not on every request. An
    // empty name stays silent.
    if (!name.empty())
        log::missing("sprite", name);
    return m_lnkSpr.set(name, gobjEmpty);
}

void zDBSpr::setImage(Object& obj, std::string_view child, std::string_view name) {
    if (Object* target = obj.find(child))
        setImage(*target, name);
}

void zDBSpr::setImage(Object& obj, std::string_view name) {
    if (auto* image = obj.get<Image>()) {
        image->sprite = getSprite(name);
        // The size is taken after the sprite is assigned, so that it fits the new picture and not
        // the previous one.
        image->setNativeSize();
    }
}

Object& zDBSpr::newImage(Object* parent, std::string_view name, float x, float y) {
    Object& object = Object::create(name, parent);
    object.add<RectTransform>();
    Image& image = object.add<Image>(getSprite(name));
    image.raycastTarget = false;
    image.setNativeSize();
    object.transform().setLocalPosition({x, y});
    return object;
}

Object& zDBSpr::newSprite(Object* parent, std::string_view name, float x, float y) {
    const zObjSprite entry = getObjSprite(name);
    Object& copy = Templates::instantiate(entry.gobj, parent);
    // A template may come without a renderer, in which case the copy gets one here.
    if (auto* renderer = copy.get<SpriteRenderer>())
        renderer->sprite = entry.spr;
    else
        copy.add<SpriteRenderer>(entry.spr);
    copy.setName(name);
    copy.transform().setLocalPosition({x, y});
    copy.setActive(true);
    return copy;
}

} // namespace tw
