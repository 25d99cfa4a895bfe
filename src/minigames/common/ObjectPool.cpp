/*
 * Makes copies of one template and lends them out, keeping a handle to each so that it can be
 * reused. Creation ends with a return to the pool, so a new object starts idle like a used one,
 * and GetObject then wakes it. The isInPool flag on the PoolObject mark decides what may be handed
 * out, while the mark's pool pointer lets the static functions find the owner from the object
 * alone.
 */
#include "minigames/common/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw::minigame {
namespace {

/// Moves it under another parent keeping its local values, as the pool does both ways.
void moveUnder(Object& object, Object& parent) {
    object.setParent(&parent, false);
}

} // namespace

ObjectPool::ObjectPool(std::string objectTemplate, int initialSize, Object& parent, PoolBehaviour behaviour)
    : m_template(std::move(objectTemplate)), m_parent(parent.handle()), m_behaviour(behaviour) {
    for (int i = 0; i < initialSize; ++i)
        CreateObject();
}

Object& ObjectPool::CreatePoolContainer(Object& containerParent, std::string_view name) {
    Object& container = Object::create(name, &containerParent);
    RectTransform::of(container);
    container.setActive(false);
    return container;
}

// The mark is listed and then returned, so the caller gets an object that is still idle. GetObject
// wakes it afterwards.
PoolObject& ObjectPool::CreateObject() {
    Object& made = Templates::instantiate(m_template, m_parent.get());
    PoolObject& mark = made.add<PoolObject>();
    mark.pool = this;
    if (m_behaviour == PoolBehaviour::GroupAlpha) {
        CanvasGroup* group = made.get<CanvasGroup>();
        mark.groupAlpha = group ? group : &made.add<CanvasGroup>();
    }
    m_poolObjects.push_back(&mark);
    ReturnObjectToPool(mark);
    return mark;
}

void ObjectPool::ReturnObjectToPool(Object& object) {
    PoolObject* mark = object.get<PoolObject>();
    if (!mark || !mark->pool) {
        log::warning("[ObjectPool] {} belongs to no pool and was not returned", object.name());
        return;
    }
    // The mark names the owner, so objects from different pools can be returned through this one
    // call.
    mark->pool->ReturnObjectToPool(*mark);
}

void ObjectPool::ReturnObjectToPool(PoolObject& poolObject) {
    Object& object = poolObject.object();
    // An object already under the pool's parent is not moved. If that parent is gone, the object
    // stays where it is but still becomes idle.
    if (Object* parent = m_parent.get(); parent && object.parent() != parent)
        moveUnder(object, *parent);
    if (m_behaviour == PoolBehaviour::ActiveState) {
        object.setActive(false);
    } else if (CanvasGroup* group = poolObject.groupAlpha.get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    poolObject.isInPool = true;
}

// Scans in creation order for an idle object and makes one if there is none. With an initial size
// of 1, the first call reuses the ready object and reports false; a second call before any return
// makes another and reports true.
Object& ObjectPool::GetObject(bool* instantiated) {
    PoolObject* taken = nullptr;
    for (const Handle<PoolObject>& one : m_poolObjects)
        if (PoolObject* mark = one.get(); mark && mark->isInPool) {
            taken = mark;
            break;
        }
    if (instantiated)
        *instantiated = taken == nullptr;
    if (!taken)
        taken = &CreateObject();
    Object& object = taken->object();
    if (m_behaviour == PoolBehaviour::ActiveState) {
        object.setActive(true);
    } else if (CanvasGroup* group = taken->groupAlpha.get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    taken->isInPool = false;
    return object;
}

Object& ObjectPool::GetObject(Object& parent, bool* instantiated) {
    Object& object = GetObject(instantiated);
    moveUnder(object, parent);
    return object;
}

// Idle objects pass through as well, which just sets their idle state again.
void ObjectPool::ReturnAllObjectsToPool() {
    for (const Handle<PoolObject>& one : m_poolObjects)
        if (PoolObject* mark = one.get())
            ReturnObjectToPool(*mark);
}

void ObjectPool::ReturnChildObjectsToPool(Object& parent) {
    // A copy: returning a child may move it out of `parent`.
    const std::vector<Object*> children = parent.children(); // NOLINT(performance-unnecessary-copy-initialization)
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        ReturnObjectToPool(**child);
}

void ObjectPool::DestroyAllObjects() {
    for (const Handle<PoolObject>& one : m_poolObjects)
        if (PoolObject* mark = one.get())
            mark->destroy();
    // With the list empty, the next GetObject makes a new object.
    m_poolObjects.clear();
}

} // namespace tw::minigame
