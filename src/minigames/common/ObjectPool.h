#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw::minigame {

class ObjectPool;

/// The mark of an object that a pool made.
class PoolObject final : public Component {
public:
    bool isInPool = false;
    ObjectPool* pool = nullptr;
    Handle<CanvasGroup> groupAlpha;
};

/// Copies of one object template (a path of `Templates`), handed out and taken back rather than made and destroyed. The
/// oldest idle object goes out first; the pool grows by one when all are in use and never destroys what it made.
class ObjectPool {
public:
    enum class PoolBehaviour {
        /// Idle objects are deactivated.
        ActiveState,
        /// Idle objects stay active, invisible and untouchable.
        GroupAlpha,
    };

    ObjectPool(std::string objectTemplate, int initialSize, Object& parent, PoolBehaviour behaviour);

    /// An inactive object of that name under `containerParent`, to hold a pool's idle objects.
    static Object& CreatePoolContainer(Object& containerParent, std::string_view name);

    Object& GetObject(bool* instantiated = nullptr);
    /// The same, moved under `parent`.
    Object& GetObject(Object& parent, bool* instantiated = nullptr);
    template <typename T>
    T* Get(Object& parent, bool* instantiated = nullptr) {
        return GetObject(parent, instantiated).get<T>();
    }

    /// Returns any pooled object to its own pool; an object that no pool made is left alone with a warning.
    static void ReturnObjectToPool(Object& object);
    void ReturnObjectToPool(PoolObject& poolObject);
    void ReturnAllObjectsToPool();
    /// Returns every child of `parent` to its own pool, the last child first.
    static void ReturnChildObjectsToPool(Object& parent);
    /// Forgets every object: their marks go, the objects stay where they are.
    void DestroyAllObjects();

    const std::vector<Handle<PoolObject>>& PoolObjects() const { return m_poolObjects; }

private:
    PoolObject& CreateObject();

    std::string m_template;
    Handle<Object> m_parent;
    PoolBehaviour m_behaviour;
    std::vector<Handle<PoolObject>> m_poolObjects;
};

} // namespace tw::minigame
