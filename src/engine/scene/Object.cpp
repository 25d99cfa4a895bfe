/*
 * Builds and changes the tree of objects and keeps activity, scene and pose in step with it. An
 * object owns its components and its children. It is active when it and its parents are switched
 * on and it is not held back by a scene still being built; `create`, `setActive`, `release` and
 * `setParent` settle this, and `propagateActive` carries a change down, components before
 * children. Callbacks run in the middle of that walk and may alter the tree, so flags are set
 * before they run and lists are walked as copies.
 */
#include "engine/scene/Object.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace tw {

namespace detail {

void CastMemo::remember(const void* type, bool is) {
    // At most half full, so that a search ends at an empty slot soon.
    if (2 * (m_count + 1) > m_slots.size()) {
        // The size stays a power of two, which the mask below needs for wrapping round. A ninth
        // type in 16 slots gives 18 > 16 and grows the table to 32.
        std::vector<Slot> old(std::max<std::size_t>(16, 2 * m_slots.size()));
        std::swap(old, m_slots);
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.type)
                remember(slot.type, slot.is);
    }
    std::size_t at = slotOf(type);
    while (m_slots[at].type && m_slots[at].type != type)
        at = (at + 1) & (m_slots.size() - 1);
    if (!m_slots[at].type)
        ++m_count;
    m_slots[at] = {type, is};
}

} // namespace detail

Object::Object(std::string_view name, World& world) : m_world(world), m_name(name) {
    world.registerObject(*this);
}

Object::~Object() {
    for (Object* child : m_childList)
        delete child;
    m_childList.clear();
    m_components.clear();
    m_world.forgetObject(*this);
}

Object& Object::create(std::string_view name, Object* parent) {
    World& world = World::current();
    auto* object = new Object(name, world);
    ++s_treeChanges;
    if (parent) {
        object->m_parent = parent;
        object->m_scene = parent->m_scene;
        object->m_held = parent->m_held;
        parent->m_childList.push_back(object);
        // No callback is needed, as a new object has no components yet; `attach` wakes them as
        // they come.
        object->m_activeInHierarchy = !object->m_held && parent->activeInHierarchy();
    } else {
        Scene& scene = world.m_building ? *world.m_building : world.activeScene();
        object->m_scene = &scene;
        scene.m_roots.push_back(object);
        // The objects of a scene being built wake together once it is complete.
        object->m_held = world.m_building != nullptr;
        if (object->m_held)
            world.m_builtRoots.emplace_back(object);
        object->m_activeInHierarchy = !object->m_held;
    }
    return *object;
}

bool Object::activeInHierarchy() const {
    return m_activeInHierarchy;
}

void Object::setLayerRecursively(int layer) {
    setLayer(layer);
    for (Object* child : m_childList)
        child->setLayerRecursively(layer);
}

void Object::setActive(bool active) {
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    const bool parentActive = m_parent ? m_parent->activeInHierarchy() : true;
    // The switch is remembered: `release` or the parent's activation reads it later.
    if (m_held || !parentActive)
        return;
    propagateActive(active);
}

void Object::propagateActive(bool becameActive) {
    if (becameActive) {
        // A child that is switched off itself stops the walk, and its whole branch stays inactive.
        if (m_activeInHierarchy || !m_activeSelf || m_held || m_destroying)
            return;
        // Set before the callbacks, so that `attach` wakes a component added by one of them, which
        // the copy lacks.
        m_activeInHierarchy = true;
        // Callbacks may add, remove or deactivate: walk a copy, and stop once this object is no longer active.
        std::vector<Handle<Component>> components;
        for (const auto& component : m_components)
            components.emplace_back(component.get());
        for (const auto& handle : components) {
            if (!m_activeInHierarchy)
                return;
            if (Component* component = handle.get())
                component->wake();
        }
        const std::vector<Object*> children = m_childList;
        for (Object* child : children) {
            if (!m_activeInHierarchy)
                return;
            // A callback may have moved the child elsewhere, where `setParent` has already settled
            // its state.
            if (child->m_parent == this)
                child->propagateActive(true);
        }
    } else {
        if (!m_activeInHierarchy)
            return;
        // Cleared first: if a callback switches the object off during its own activation, the
        // outer loops see this and stop.
        m_activeInHierarchy = false;
        std::vector<Handle<Component>> components;
        for (const auto& component : m_components)
            components.emplace_back(component.get());
        for (const auto& handle : components)
            if (Component* component = handle.get())
                component->sleep();
        const std::vector<Object*> children = m_childList;
        for (Object* child : children)
            if (child->m_parent == this)
                child->propagateActive(false);
    }
}

void Object::release() {
    if (!m_held)
        return;
    m_held = false;
    // The whole branch is freed before anything wakes, since `propagateActive` turns back at a
    // held object.
    for (Object* child : m_childList)
        child->releaseHeldFlag();
    const bool parentActive = m_parent ? m_parent->activeInHierarchy() : true;
    if (parentActive && m_activeSelf)
        propagateActive(true);
}

void Object::releaseHeldFlag() {
    m_held = false;
    for (Object* child : m_childList)
        child->releaseHeldFlag();
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    if (parent == m_parent)
        return;
    // Climbs from the new parent; meeting this object would close a ring, and walks up or down the
    // tree would never end.
    for (const Object* at = parent; at; at = at->m_parent)
        if (at == this) {
            log::warning("'{}' cannot become a child of its own child '{}'", m_name, parent->m_name);
            return;
        }
    // Read before detaching, while the old parents still determine them.
    const Vec2 worldPosition = m_transform.position();
    const float worldRotation = m_transform.rotation();
    const Vec2 worldScale = m_transform.lossyScale();
    const bool wasActive = m_activeInHierarchy;

    detach();
    ++s_treeChanges;
    m_parent = parent;
    if (parent) {
        parent->m_childList.push_back(this);
        setSceneRecursively(parent->m_scene);
    } else {
        Scene& scene = m_scene ? *m_scene : m_world.activeScene();
        scene.m_roots.push_back(this);
        setSceneRecursively(&scene);
    }
    if (keepWorldPose) {
        const Vec2 parentScale = parent ? parent->transform().lossyScale() : Vec2{1, 1};
        m_transform.setPoseQuietly(worldPosition, worldRotation);
        // World scale 2 under a parent of scale 4 needs a local 0.5. Where the parent's scale is 0
        // the division is skipped and the world scale is taken as it is.
        m_transform.setLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y});
    } else {
        m_transform.setPoseQuietly(m_transform.position(), m_transform.rotation());
        World::notifyTransformChanged(*this);
    }
    // Comes last, so that callbacks find parent, scene and pose in place. A move between two
    // active parents calls neither `enabled` nor `disabled`.
    const bool parentActive = parent ? parent->activeInHierarchy() : true;
    const bool nowActive = m_activeSelf && parentActive && !m_held;
    if (wasActive != nowActive)
        propagateActive(nowActive);
}

void Object::detach() {
    if (m_parent) {
        std::erase(m_parent->m_childList, this);
    } else if (m_scene) {
        std::erase(m_scene->m_roots, this);
    }
    // `m_scene` stays set, as `setParent` still needs it for an object that becomes a root.
    m_parent = nullptr;
}

void Object::setSceneRecursively(Scene* scene) {
    m_scene = scene;
    for (Object* child : m_childList)
        child->setSceneRecursively(scene);
}

// Follows a path downwards one name at a time: "Arm/Hand" takes the first child "Arm", then its
// first child "Hand". There is no going back to a second "Arm" when the first has no "Hand". An
// empty path gives the object itself.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const Object* child : at->m_childList)
            if (child->m_name == part) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

// Searches depth first: a match below the first child comes before a second child of that name.
// The object itself is not tested.
Object* Object::findDeep(std::string_view name) const {
    for (Object* child : m_childList) {
        if (child->m_name == name)
            return child;
        if (Object* found = child->findDeep(name))
            return found;
    }
    return nullptr;
}

int Object::siblingIndex() const {
    // With neither parent nor scene it searches its own children, where it cannot be, and so gives
    // 0.
    const auto& siblings = m_parent ? m_parent->m_childList : (m_scene ? m_scene->m_roots : m_childList);
    const auto at = std::ranges::find(siblings, this);
    return at == siblings.end() ? 0 : static_cast<int>(at - siblings.begin());
}

void Object::setSiblingIndex(int index) {
    auto& siblings = m_parent ? m_parent->m_childList : m_scene->m_roots;
    std::erase(siblings, this);
    // The index counts without the object itself: in A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Object::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(1u << 30));
}

void Object::keepAcrossScenes() {
    Object* root = this;
    // Climbs to the root, since a scene lists only roots: the whole tree moves along.
    while (root->m_parent)
        root = root->m_parent;
    if (root->m_scene == &m_world.keptScene())
        return;
    root->detach();
    m_world.keptScene().m_roots.push_back(root);
    root->setSceneRecursively(&m_world.keptScene());
}

void Object::attach(std::unique_ptr<Component> owned) {
    // Taken before the move empties `owned`. The link and the order number are set before `wake`,
    // whose callbacks rely on the object.
    Component& component = *owned;
    component.m_object = this;
    component.m_creationOrder = m_world.m_nextOrder++;
    m_components.push_back(std::move(owned));
    if (m_activeInHierarchy)
        component.wake();
}

void Object::destroy(float delaySeconds) {
    if (m_destroying)
        return;
    m_world.scheduleDestroy(*this, delaySeconds);
}

} // namespace tw
