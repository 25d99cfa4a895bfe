#pragma once

#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tw {

class Camera;
class Component;

/// A part of the engine that the frame loop drives: physics, tweens, animation, sound. The world owns one of each
/// kind, made on first use with `World::system`.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Once a frame, first of all: before input and the physics steps.
    virtual void beginFrame() {}
    /// Once a physics step, after the components' `fixedUpdate`.
    virtual void fixedStep() {}
    /// Once a frame, after the components' updates, routines and delayed calls, before `lateUpdate`.
    virtual void update() {}
    /// Once a frame, after the components' `lateUpdate`.
    virtual void lateUpdate() {}
    /// The object is about to go, with its children; its handles still work.
    virtual void objectDestroyed(Object&) {}
};

/// One scene: the roots created while it was being built, and those moved into it later.
class Scene {
public:
    const std::string& name() const { return m_name; }
    const std::vector<Object*>& roots() const { return m_roots; }
    /// A root by name, active or not.
    Object* findRoot(std::string_view name) const;

private:
    friend class World;
    friend class Object;
    std::string m_name;
    std::vector<Object*> m_roots;
};

/// A scene that is being loaded in the background.
struct SceneLoad {
    std::string name;
    bool additive = false;
    /// 0 to 1; it stops at 0.9 until `allowActivation` is set.
    float progress = 0;
    bool allowActivation = true;
    bool done = false;
    /// Runs once the scene is built and active.
    std::function<void()> onDone;
};

/// Builds a scene's objects. Roots made with `Object::create` while it runs belong to that scene.
using SceneBuilder = std::function<void()>;

/// Everything alive: the scenes and their objects, the frame loop and the systems. There is one current world;
/// tests make their own, which ends with everything in it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    /// One frame: time, physics steps (fixed updates, the step, contacts), updates, routines, delayed calls,
    /// systems, late updates, then destruction and the scene changes asked for during the frame.
    void frame(float unscaledSeconds);
    /// How many physics steps the next frame of that length runs, without running it.
    int stepsFor(float unscaledSeconds) const;
    /// How far the time of the last frame lies past the last physics step, 0 to 1: for drawing bodies in between.
    float stepFraction() const { return m_stepFraction; }
    /// Drops the time that the frames have run past the last physics step, so that the steps from here on fall on
    /// the same frames whatever ran before: what starts now plays out the same each time it is started.
    void restartSteps() {
        m_stepTime = 0;
        m_stepFraction = 0;
    }
    /// Processor seconds that the fixed steps took (the components' fixed updates and the systems' steps, physics and
    /// its contacts), since the world began; measured for the benchmark, never read by the game.
    double fixedStepSeconds() const { return m_fixedStepSeconds; }

    template <typename S>
    S& system() {
        auto& slot = m_systems[std::type_index(typeid(S))];
        if (!slot) {
            slot = std::make_unique<S>();
            m_systemOrder.push_back(slot.get());
        }
        return static_cast<S&>(*slot);
    }
    template <typename S>
    S* findSystem() const {
        auto found = m_systems.find(std::type_index(typeid(S)));
        return found == m_systems.end() ? nullptr : static_cast<S*>(found->second.get());
    }

    // Searches see active objects, in creation order.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    /// Every object, active or not, in creation order.
    std::vector<Object*> allObjects() const;
    template <typename T>
    std::vector<T*> findAll() const {
        std::vector<T*> found;
        for (Object* object : allObjects())
            if (object->activeInHierarchy())
                for (T* one : object->getAll<T>())
                    found.push_back(one);
        return found;
    }

    /// The cameras that have woken in this world, by their objects' creation order: `Camera::all` reads them
    /// without a walk over every object. The cameras keep the list themselves.
    const std::vector<Camera*>& cameras() const;
    void addCamera(Camera& camera);
    void forgetCamera(Camera& camera);

    /// Registers a scene under a name, for all worlds.
    static void addScene(std::string name, SceneBuilder builder);
    static bool hasScene(std::string_view name);
    /// The builder registered under the name; empty when there is none.
    static SceneBuilder sceneBuilder(std::string_view name);
    /// Replaces every scene (but the kept objects) with this one at the end of the frame.
    void loadScene(std::string_view name);
    /// Builds the scene over the coming frames and, once `allowActivation` is set, replaces the others with it, or
    /// adds it to them. An unknown name is logged, and the load never finishes.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name, bool additive = false);
    /// Destroys the roots of an added scene.
    void unloadScene(std::string_view name);
    Scene& activeScene();
    /// The scene of objects kept across scene changes.
    Scene& keptScene() { return *m_kept; }
    std::vector<Scene*> scenes() const;

    void applicationPause(bool paused);
    void applicationFocus(bool focused);
    void applicationQuit();

    /// Runs a callback of a component, reporting what it throws.
    static void guardedCall(Component& component, std::string_view what, const std::function<void()>& call);
    /// Tells the live components of the object and of its children that their world pose changed.
    static void notifyTransformChanged(Object& object);

private:
    friend class Object;
    friend class Component;
    struct Delayed;
    struct RunningRoutine;
    struct Internals;

    /// The walks of every frame and step, each over a list of its own: the live components that have the walk's
    /// callback or have not started yet, so that closed screens, pooled props and the many components without the
    /// callback cost nothing.
    enum class Walk : std::uint8_t { FixedUpdate, Update, LateUpdate };
    static constexpr std::size_t kWalks = 3;
    static constexpr std::uint8_t walkBit(Walk walk) { return static_cast<std::uint8_t>(1u << static_cast<int>(walk)); }
    /// The component has become live: it joins the lists of the walks whose callback it may have.
    void listLive(Component& component);
    /// Calls each component of the walk's list that is live when the walk starts, in the objects' creation order,
    /// an object's components in their order: the order of a walk over the whole tree.
    void forEachListed(Walk walk, const std::function<void(Component&)>& call);
    /// The same over every live component, by a walk over the active branches of the scenes: for the rare events.
    void forEachLiveComponent(const std::function<void(Component&)>& call);
    void runFixedStep();
    void runDelayedCalls(bool unscaled);

    void runRoutines();
    void finishFrame();
    void destroyNow(Object& object);
    void buildScene(const std::string& name, bool additive);
    void registerObject(Object& object);
    void scheduleDestroy(Object& object, float delaySeconds);
    void scheduleComponentDestroy(Component& component);
    void forgetObject(Object& object);
    void advanceSceneLoads();

    std::unique_ptr<Internals> m_internals;
    std::map<std::type_index, std::unique_ptr<WorldSystem>> m_systems;
    std::vector<WorldSystem*> m_systemOrder;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_kept = nullptr;
    Scene* m_active = nullptr;
    Scene* m_building = nullptr;
    std::vector<Handle<Object>> m_builtRoots;
    double m_stepTime = 0;
    double m_fixedStepSeconds = 0;
    float m_stepFraction = 0;
    std::uint64_t m_nextOrder = 1;
    World* m_previous = nullptr;
};

} // namespace tw
