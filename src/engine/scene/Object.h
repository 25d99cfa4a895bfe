#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace tw {

class Component;
class Scene;
class World;

namespace detail {

/// What casting a component to one type gave, for each type of component met, by the address of that type's
/// description. `dynamic_cast` compares type names base by base, and a frame asks the same few questions of the
/// same few types thousands of times: a type known not to be the one asked for is passed over at once.
class CastMemo {
public:
    enum class Known : std::uint8_t { Unknown, Is, IsNot };
    Known find(const void* type) const {
        if (m_slots.empty())
            return Known::Unknown;
        for (std::size_t at = slotOf(type);; at = (at + 1) & (m_slots.size() - 1)) {
            if (m_slots[at].type == type)
                return m_slots[at].is ? Known::Is : Known::IsNot;
            if (!m_slots[at].type)
                return Known::Unknown;
        }
    }
    void remember(const void* type, bool is);

private:
    struct Slot {
        const void* type = nullptr;
        bool is = false;
    };
    std::size_t slotOf(const void* type) const {
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 32 & (m_slots.size() - 1);
    }
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

/// The component as a `T`, or null: `dynamic_cast` with the answers for its type remembered.
template <typename T, typename C>
T* castComponent(C* component) {
    thread_local CastMemo memo;
    const void* type = &typeid(*component);
    const CastMemo::Known known = memo.find(type);
    if (known == CastMemo::Known::IsNot)
        return nullptr;
    auto* cast = dynamic_cast<T*>(component);
    if (known == CastMemo::Known::Unknown)
        memo.remember(type, cast != nullptr);
    return cast;
}

} // namespace detail

/// A node of the scene tree: a name, a tag, a layer, an active flag, a transform, components and children.
/// Parents own their children and components. Destruction waits for the end of the frame.
class Object final : public Tracked {
public:
    /// A new active object under `parent`, or at the root of the active scene.
    static Object& create(std::string_view name, Object* parent = nullptr);
    ~Object() override;

    const std::string& name() const { return m_name; }
    void setName(std::string_view name) { m_name = name; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string_view tag) { m_tag = tag; }
    /// 0 to 31; see `Layers`.
    int layer() const { return m_layer; }
    void setLayer(int layer) {
        if (m_layer != layer)
            ++s_treeChanges;
        m_layer = layer;
    }
    void setLayerRecursively(int layer);
    /// Counts every object made, every change of a parent and every change of a layer, of all objects: a pass that
    /// keeps the layers of a tree need walk it again only when this has moved since.
    static std::uint64_t treeChanges() { return s_treeChanges; }

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and every parent.
    bool activeInHierarchy() const;
    /// Activating runs, for every component that becomes active: `awake` at its first activation, then `enabled`.
    /// Deactivating runs `disabled` and ends the routines. Children follow from the parent down.
    void setActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    Object* parent() const { return m_parent; }
    /// Moves it under another parent (null: the root of its scene) at the end of the children. The world pose
    /// stays when `keepWorldPose`, else the local one.
    void setParent(Object* parent, bool keepWorldPose = true);
    const std::vector<Object*>& children() const { return m_childList; }
    /// A descendant by a path of names, "Panel/Button"; the first match at each step, active or not.
    Object* find(std::string_view path) const;
    /// The first descendant of that name, depth first, active or not.
    Object* findDeep(std::string_view name) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    Scene* scene() const { return m_scene; }
    /// Moves the root of this object into the scene that survives every scene change.
    void keepAcrossScenes();

    template <typename T, typename... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned));
        return component;
    }
    /// The first component of that type, enabled or not.
    template <typename T>
    T* get() const {
        for (const auto& component : m_components)
            if (auto* found = detail::castComponent<T>(component.get()))
                return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getAll() const {
        std::vector<T*> found;
        for (const auto& component : m_components)
            if (auto* one = detail::castComponent<T>(component.get()))
                found.push_back(one);
        return found;
    }
    /// Here first, then in the children depth first. Inactive objects count only when asked.
    template <typename T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* here = get<T>())
            return here;
        for (Object* child : m_childList)
            if (T* found = child->getInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive);
        return found;
    }
    /// Here first, then up the parents.
    template <typename T>
    T* getInParent() const {
        for (const Object* at = this; at; at = at->m_parent)
            if (T* found = at->get<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Destroys it with its children at the end of this frame, or after `delaySeconds` of game time.
    void destroy(float delaySeconds = 0);
    bool isDestroying() const { return m_destroying; }

    Handle<Object> handle() { return this; }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class Templates;

    Object(std::string_view name, World& world);
    void attach(std::unique_ptr<Component> component);
    template <typename T>
    void collect(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (const auto& component : m_components)
            if (auto* one = detail::castComponent<T>(component.get()))
                found.push_back(one);
        for (Object* child : m_childList)
            child->collect<T>(found, includeInactive);
    }
    void propagateActive(bool becameActive);
    void setSceneRecursively(Scene* scene);
    /// Ends the hold of a template or scene under construction, waking what is active.
    void release();
    void releaseHeldFlag();
    /// Takes it out of its parent's or scene's list.
    void detach();

    World& m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    inline static std::uint64_t s_treeChanges = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    /// While a template is being built, nothing of it wakes.
    bool m_held = false;
    std::uint64_t m_creationOrder = 0;
    Transform m_transform{*this};
    Object* m_parent = nullptr;
    Scene* m_scene = nullptr;
    /// Owned: deleted with this object.
    std::vector<Object*> m_childList;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace tw
