/*
 * Manages the sprite objects of one layer and recycles them. Deactivating an object is all it
 * takes to give it back: newSprite looks for an inactive one before it asks the sprite database
 * for a fresh copy. A caller must therefore not keep using an object it has hidden.
 */
#include "framework/zLayer.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "framework/G.h"
#include "framework/zDBSpr.h"

namespace tw {

// The database pointer is read once, here; a database assigned to G::dbSpr later does not reach
// this layer.
zLayer::zLayer(Object& parent, std::string_view name) : m_parentObject(&parent), m_lnkDBSpr(G::dbSpr) {
    Object& layer = Object::create(name);
    layer.setParent(&parent, true);
    m_gameObject = &layer;
}

void zLayer::addAtlas(std::shared_ptr<const zSpriteAtlas> atlas) {
    if (m_lnkDBSpr)
        m_lnkDBSpr->addAtlas(std::move(atlas));
}

void zLayer::setSprite(Object& obj, std::string_view name) {
    if (auto* renderer = obj.get<SpriteRenderer>(); renderer && m_lnkDBSpr)
        renderer->sprite = m_lnkDBSpr->getSprite(name);
}

void zLayer::repos() {
    if (Object* layer = m_gameObject.get())
        layer->transform().setPosition(layer->transform().position());
}

Object& zLayer::newSprite(std::string_view name, float x, float y) {
    Object* sprite = nullptr;
    // The search runs from the newest object and skips handles that yield null.
    for (auto it = m_listObject.rbegin(); it != m_listObject.rend() && !sprite; ++it)
        if (Object* candidate = it->get(); candidate && !candidate->activeSelf()) {
            sprite = candidate;
            // A recycled object still has the look of its last use, so sprite, tint, rotation and
            // scale are reset.
            setSprite(*sprite, name);
            if (auto* renderer = sprite->get<SpriteRenderer>())
                renderer->color = Color::white();
            sprite->transform().setLocalRotation(0);
            sprite->transform().setLocalScale(1);
        }
    if (!sprite) {
        m_nOrderNo = 0;
        sprite = &m_lnkDBSpr->newSprite(m_gameObject.get(), name, x, y);
        m_listObject.push_back(sprite);
    }
    sprite->setName(name);
    sprite->transform().setLocalPosition({x, y});
    sprite->setActive(true);
    if (auto* renderer = sprite->get<SpriteRenderer>())
        renderer->sortingOrder = m_nOrderNo;
    ++m_nOrderNo;
    return *sprite;
}

} // namespace tw
