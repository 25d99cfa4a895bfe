/*
 * Runs the game's objects frame by frame and keeps the scenes they live in. `frame` sets the
 * clock, dispatches input, runs as many fixed steps as the elapsed time holds, then `update`,
 * routines, delayed calls and `lateUpdate`, with the engine systems called in between.
 * Destruction, unloads and loads asked for by callbacks are queued, and `finishFrame` carries them
 * out last, so that pointers taken during the walks stay good. Component callbacks called here run
 * through `guardedCall`, which logs what they throw. Delayed calls and routines are kept here too,
 * tied to their components by handles.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace tw {
namespace {

World* s_current = nullptr;

std::map<std::string, SceneBuilder, std::less<>>& sceneBuilders() {
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}

/// Loads in the background advance this much a frame, so that a load takes a few frames as it would on a device.
constexpr float kLoadProgressPerFrame = 0.3f;
// Where a load waits until it may activate. From 0 it goes 0.3, 0.6, 0.9, so the third step is the
// earliest that can build the scene.
constexpr float kHeldLoadProgress = 0.9f;
/// How many times the end of a world destroys what its destroyed callbacks made, before it gives up on them.
constexpr int kTeardownPasses = 8;

} // namespace

// One `invoke` or `invokeRepeating`. Cancelling only sets the flag; the entry leaves the list in
// the sweep that ends `runDelayedCalls`, which works by index until then.
struct World::Delayed {
    Handle<Component> owner;
    std::string name;
    double due = 0;
    float interval = 0;
    bool repeating = false;
    bool cancelled = false;
    std::uint64_t id = 0;
    std::function<void()> call;
};

// The routine sits behind a pointer so that it stays where it is when the list grows while it
// runs. `stopped` is a flag because a routine may stop itself, and erasing the entry would destroy
// the frame that is executing.
struct World::RunningRoutine {
    Handle<Component> owner;
    RoutineId id;
    std::unique_ptr<Routine> routine;
    bool stopped = false;
};

namespace {

/// A component in a walk's list, with its place in the walk's order.
struct Listed {
    std::uint64_t objectOrder = 0;
    std::uint64_t componentOrder = 0;
    Handle<Component> component;
};

// By the object's age first, then the component's: object 3 with component 9 goes before object 5
// with component 4.
bool inWalkOrder(const Listed& one, const Listed& other) {
    return one.objectOrder != other.objectOrder ? one.objectOrder < other.objectOrder
                                                : one.componentOrder < other.componentOrder;
}

/// In walk order up to `sorted`; those that joined since follow, to be merged in by the next walk.
struct WalkList {
    std::vector<Listed> entries;
    std::size_t sorted = 0;
};

} // namespace

struct World::Internals {
    std::array<WalkList, kWalks> walks;
    // Keyed by creation order, so going through it visits the oldest object first.
    std::map<std::uint64_t, Object*> objects;
    std::vector<Camera*> cameras;
    std::vector<Handle<Object>> pendingDestroy;
    std::vector<std::pair<double, Handle<Object>>> timedDestroy;
    std::vector<Handle<Component>> pendingComponentDestroy;
    std::vector<Delayed> delayed;
    std::uint64_t nextDelayed = 1;
    std::vector<RunningRoutine> routines;
    std::uint64_t nextRoutine = 1;
    std::vector<std::shared_ptr<SceneLoad>> loads;
    // Only one: a second `loadScene` in the same frame replaces the first.
    std::optional<std::string> pendingScene;
    std::vector<std::string> pendingUnloads;
};

World::World() : m_internals(std::make_unique<Internals>()) {
    m_scenes.push_back(std::make_unique<Scene>());
    m_kept = m_scenes.back().get();
    m_kept->m_name = "DontDestroyOnLoad";
    m_scenes.push_back(std::make_unique<Scene>());
    m_active = m_scenes.back().get();
    m_active->m_name = "Untitled";
    m_previous = s_current;
    s_current = this;
}

World::~World() {
    // Routines and delayed calls go first: their frames and closures may refer to the objects.
    m_internals->routines.clear();
    m_internals->delayed.clear();
    // A destroyed callback may make objects (an effect where something died): they go in the next pass.
    for (int pass = 0;; ++pass) {
        std::vector<Handle<Object>> roots;
        for (auto& scene : m_scenes)
            for (Object* root : scene->m_roots)
                roots.emplace_back(root);
        if (roots.empty())
            break;
        // Passes 0 to 7 destroy; the ninth look at the roots only reports what is still there.
        if (pass == kTeardownPasses) {
            log::error("objects made while the world ended keep making more: {} are left", roots.size());
            break;
        }
        // Handles: a callback may take another root along with its own object.
        for (const Handle<Object>& root : roots)
            if (root)
                destroyNow(*root);
    }
    // Again, for whatever the destroyed callbacks started or scheduled meanwhile.
    m_internals->routines.clear();
    m_internals->delayed.clear();
    m_scenes.clear();
    // Systems outlive the objects, whose components may hand resources back to them.
    m_systemOrder.clear();
    m_systems.clear();
    // Last, so that callbacks run above still find this world through `current`. Worlds have to
    // end in the reverse order of their making for this to restore the right one.
    s_current = m_previous;
}

World& World::current() {
    if (!s_current)
        throw std::logic_error("no world exists");
    return *s_current;
}

bool World::exists() {
    return s_current != nullptr;
}

// Numbers rise and are not reused, which makes them both the key in `objects` and the age that the
// walks sort by.
void World::registerObject(Object& object) {
    object.m_creationOrder = m_nextOrder++;
    m_internals->objects.emplace(object.m_creationOrder, &object);
}

void World::forgetObject(Object& object) {
    m_internals->objects.erase(object.m_creationOrder);
}

// Keeps one component's exception from ending the frame for the others. The handlers read the
// component again for its object's name, so it must still exist when the call throws.
void World::guardedCall(Component& component, std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        log::exception(fmt::format("{}.{}", component.object().name(), what), error);
    } catch (...) {
        log::exception(fmt::format("{}.{}", component.object().name(), what), "unknown exception");
    }
}

void World::notifyTransformChanged(Object& object) {
    if (!object.activeInHierarchy())
        return;
    for (const auto& component : object.components())
        if (component->m_live)
            guardedCall(*component, "transformChanged", [&] { component->transformChanged(); });
    for (Object* child : object.children())
        notifyTransformChanged(*child);
}

void World::forEachLiveComponent(const std::function<void(Component&)>& call) {
    // Only an active object holds live components, and an inactive one's children are all inactive: walk the
    // scenes' trees and leave out each inactive branch (closed screens, pooled props: most of the objects), then go
    // in creation order.
    std::vector<Object*> active;
    std::vector<Object*> pending;
    for (const auto& scene : m_scenes)
        for (Object* root : scene->m_roots)
            if (root->activeInHierarchy())
                pending.push_back(root);
    while (!pending.empty()) {
        Object* object = pending.back();
        pending.pop_back();
        active.push_back(object);
        for (Object* child : object->children())
            if (child->activeInHierarchy())
                pending.push_back(child);
    }
    std::ranges::sort(active, {}, [](const Object* object) { return object->m_creationOrder; });
    // Gathered before the first call, as callbacks may add components and move objects, which
    // changes the lists walked here.
    std::vector<Component*> live;
    for (const Object* object : active)
        for (const auto& component : object->components())
            if (component->m_live)
                live.push_back(component.get());
    // Nothing is deleted before the end of the frame, so the pointers hold; whether each is still live is asked anew.
    for (Component* component : live)
        if (component->m_live)
            call(*component);
}

// Puts a component on the list of each walk it needs; `m_listed` holds a bit per walk, so that it
// is not listed twice. One not yet started goes on every list even if `m_quiet` names the walk,
// because its first update or fixed step has to run `start`.
void World::listLive(Component& component) {
    for (std::size_t walk = 0; walk < kWalks; ++walk) {
        const auto bit = walkBit(static_cast<Walk>(walk));
        if ((component.m_listed & bit) != 0 || (component.m_started && (component.m_quiet & bit) != 0))
            continue;
        component.m_listed |= bit;
        m_internals->walks[walk].entries.push_back({.objectOrder = component.object().m_creationOrder,
                                                    .componentOrder = component.m_creationOrder,
                                                    .component = &component});
    }
}

void World::forEachListed(Walk walk, const std::function<void(Component&)>& call) {
    WalkList& list = m_internals->walks[static_cast<std::size_t>(walk)];
    std::vector<Listed>& entries = list.entries;
    // Only the newcomers are sorted and then merged in: with 200 entries in order and 3 new ones,
    // 3 are sorted and one merge joins them.
    if (list.sorted < entries.size()) {
        const auto joined = entries.begin() + static_cast<std::ptrdiff_t>(list.sorted);
        std::sort(joined, entries.end(), inWalkOrder);
        std::inplace_merge(entries.begin(), joined, entries.end(), inWalkOrder);
    }
    // Those gone, no longer live, or started without the callback leave the list; the others are due. A
    // component that becomes live while the walk runs joins the list for the next walk, as it would be missed by a
    // walk over the tree taken before the calls.
    const auto bit = walkBit(walk);
    // The calls go over this copy, since a component listed by a callback is appended to `entries`
    // and may move its storage.
    std::vector<Component*> due;
    due.reserve(entries.size());
    std::size_t kept = 0;
    for (const Listed& entry : entries) {
        Component* component = entry.component.get();
        if (!component)
            continue;
        if (!component->m_live || (component->m_started && (component->m_quiet & bit) != 0)) {
            // With the bit cleared, `listLive` can put it back when it becomes live again.
            component->m_listed &= static_cast<std::uint8_t>(~bit);
            continue;
        }
        due.push_back(component);
        entries[kept++] = entry;
    }
    entries.resize(kept);
    list.sorted = kept;
    // Nothing is deleted before the end of the frame, so the pointers hold; whether each is still live is asked anew.
    for (Component* component : due)
        if (component->m_live)
            call(*component);
}

// How many fixed steps a frame of this length would run, without running any. With a step of 0.02,
// 0.015 carried over and 0.03 of scaled time make 0.045, which is 2 steps.
int World::stepsFor(float unscaledSeconds) const {
    const double scaled = std::clamp(unscaledSeconds, 0.0f, Time::kMaxFrameStep) * Time::scale();
    return static_cast<int>((m_stepTime + scaled + 1e-9) / Time::kFixedStep);
}

void World::frame(float unscaledSeconds) {
    Time::beginFrame(unscaledSeconds);
    for (WorldSystem* system : std::vector(m_systemOrder))
        try {
            system->beginFrame();
        } catch (const std::exception& error) {
            log::exception("engine system", error);
        }
    Input::dispatch();

    // What is left after the whole steps stays for the next frame, so steps keep pace with game
    // time whatever the frame rate.
    m_stepTime += Time::delta();
    // The small allowance stops rounding from putting off a step that is due; it can leave
    // `m_stepTime` just below 0, which the clamp below evens out.
    while (m_stepTime + 1e-9 >= Time::kFixedStep) {
        m_stepTime -= Time::kFixedStep;
        runFixedStep();
    }
    // How far game time stands between two steps: 0.005 left of a 0.02 step gives 0.25.
    m_stepFraction = static_cast<float>(std::clamp(m_stepTime / Time::kFixedStep, 0.0, 1.0));

    forEachListed(Walk::Update, [](Component& component) {
        if (!component.m_started) {
            // Set before the call, so a `start` that throws is not run again; `update` still
            // follows as long as the component is live.
            component.m_started = true;
            guardedCall(component, "start", [&] { component.start(); });
            if (!component.m_live)
                return;
        }
        guardedCall(component, "update", [&] { component.update(); });
    });
    // Routines come after the updates, so one that waits on a condition sees this frame's changes.
    // Delayed calls come after the routines, so a zero delay given in `update` is met in this same
    // frame.
    runRoutines();
    runDelayedCalls(false);
    for (WorldSystem* system : std::vector(m_systemOrder))
        try {
            system->update();
        } catch (const std::exception& error) {
            log::exception("engine system", error);
        }
    forEachListed(Walk::LateUpdate,
                  [](Component& component) { guardedCall(component, "lateUpdate", [&] { component.lateUpdate(); }); });
    for (WorldSystem* system : std::vector(m_systemOrder))
        try {
            system->lateUpdate();
        } catch (const std::exception& error) {
            log::exception("engine system", error);
        }
    finishFrame();
}

// One step of fixed length: components first, then the systems, which so work on what
// `fixedUpdate` has just set. It can come before a component's first `update`, so `start` may run
// from here.
void World::runFixedStep() {
    const double started = processorSeconds();
    Time::beginFixedStep();
    forEachListed(Walk::FixedUpdate, [](Component& component) {
        if (!component.m_started) {
            component.m_started = true;
            guardedCall(component, "start", [&] { component.start(); });
            if (!component.m_live)
                return;
        }
        guardedCall(component, "fixedUpdate", [&] { component.fixedUpdate(); });
    });
    for (WorldSystem* system : std::vector(m_systemOrder))
        try {
            system->fixedStep();
        } catch (const std::exception& error) {
            log::exception("physics step", error);
        }
    Time::endFixedStep();
    m_fixedStepSeconds += processorSeconds() - started;
}

void World::runDelayedCalls(bool) {
    const double now = Time::time();
    auto& delayed = m_internals->delayed;
    // Picked before any call runs: one scheduled by a call waits for the next frame even with no
    // delay.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < delayed.size(); ++i)
        if (!delayed[i].cancelled && delayed[i].due <= now)
            due.push_back(i);
    std::ranges::sort(due, [&](std::size_t a, std::size_t b) {
        return delayed[a].due != delayed[b].due ? delayed[a].due < delayed[b].due : delayed[a].id < delayed[b].id;
    });
    for (std::size_t index : due) {
        // Entries are only appended while calls run, so the index holds; the entry may be cancelled by now.
        if (delayed[index].cancelled)
            continue;
        Component* owner = delayed[index].owner.get();
        // Only an owner that is gone drops its calls here; being inactive does not, unlike in
        // `runRoutines`.
        if (!owner) {
            delayed[index].cancelled = true;
            continue;
        }
        // Copied, because the call may schedule more and so move the entry while its own function
        // runs.
        auto call = delayed[index].call;
        const std::string name = delayed[index].name;
        // The next time counts from the last due time, not from now, so lateness does not add up:
        // an interval of 1 due at 2 and run at 2.3 is due again at 3. An interval of 0 still moves
        // on by half a fixed step. This is settled before the call, so that a single call can
        // schedule itself anew and a repeating one can cancel itself.
        if (delayed[index].repeating)
            delayed[index].due += std::max(delayed[index].interval, Time::kFixedStep / 2);
        else
            delayed[index].cancelled = true;
        guardedCall(*owner, name, call);
    }
    std::erase_if(delayed, [](const Delayed& d) { return d.cancelled || !d.owner; });
}

void World::runRoutines() {
    auto& routines = m_internals->routines;
    // Routines started during this loop lie beyond `count`; they have already run to their first
    // wait and continue next frame.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines[i].stopped)
            continue;
        Component* owner = routines[i].owner.get();
        if (!owner || !owner->object().activeInHierarchy()) {
            routines[i].stopped = true;
            continue;
        }
        Routine* routine = routines[i].routine.get();
        bool goesOn = false;
        // An exception leaves `goesOn` false, so the routine ends.
        guardedCall(*owner, "routine", [&] { goesOn = routine->resume(); });
        if (!goesOn)
            routines[i].stopped = true;
    }
    std::erase_if(routines, [](const RunningRoutine& r) { return r.stopped; });
}

// With a delay, the object counts as destroying only once its time has come; without one, it does
// from here on, though it stays whole until `finishFrame`.
void World::scheduleDestroy(Object& object, float delaySeconds) {
    if (delaySeconds > 0) {
        m_internals->timedDestroy.emplace_back(Time::time() + delaySeconds, object.handle());
        return;
    }
    object.m_destroying = true;
    m_internals->pendingDestroy.push_back(object.handle());
}

void World::scheduleComponentDestroy(Component& component) {
    m_internals->pendingComponentDestroy.push_back(component.handle());
}

// Takes an object down in a fixed order: it goes inactive, then its awoken components are told
// from the parent down, then the systems, all while the object still exists; only after that is it
// unlinked and deleted with its children.
void World::destroyNow(Object& object) {
    object.m_destroying = true;
    if (object.activeInHierarchy())
        object.propagateActive(false);
    std::function<void(Object&)> tellDestroyed = [&](Object& at) {
        for (const auto& component : at.components())
            if (component->m_awoken)
                guardedCall(*component, "destroyed", [&] { component->destroyed(); });
        for (Object* child : std::vector(at.children()))
            tellDestroyed(*child);
    };
    tellDestroyed(object);
    for (WorldSystem* system : m_systemOrder)
        system->objectDestroyed(object);
    // Must come before the delete, or the parent or scene would keep a pointer to freed memory. It
    // changes the list of roots, which is why callers loop over copies.
    object.detach();
    delete &object;
}

void World::finishFrame() {
    auto& internals = *m_internals;
    const double now = Time::time();
    for (auto& [due, handle] : internals.timedDestroy)
        if (due <= now && handle) {
            handle->m_destroying = true;
            internals.pendingDestroy.push_back(handle);
        }
    std::erase_if(internals.timedDestroy, [&](const auto& entry) { return entry.first <= now || !entry.second; });

    // Destroyed callbacks may destroy more: keep going until nothing is left.
    while (!internals.pendingComponentDestroy.empty() || !internals.pendingDestroy.empty()) {
        // Taking the list out leaves an empty one for callbacks to add to, and the outer loop
        // picks that up.
        for (const auto& handle : std::exchange(internals.pendingComponentDestroy, {})) {
            Component* component = handle.get();
            if (!component)
                continue;
            Object& owner = component->object();
            component->sleep();
            if (component->m_awoken)
                guardedCall(*component, "destroyed", [&] { component->destroyed(); });
            std::erase_if(owner.m_components, [&](const auto& owned) { return owned.get() == component; });
        }
        for (const auto& handle : std::exchange(internals.pendingDestroy, {}))
            if (Object* object = handle.get())
                destroyNow(*object);
    }
    std::erase_if(internals.routines, [](const RunningRoutine& r) { return !r.owner && !r.stopped; });

    for (const std::string& name : std::exchange(internals.pendingUnloads, {})) {
        // The first scene of that name, never the kept one. With two of one name, a request takes
        // one.
        auto at = std::ranges::find_if(m_scenes, [&](const auto& s) { return s.get() != m_kept && s->m_name == name; });
        if (at == m_scenes.end())
            continue;
        for (Object* root : std::vector((*at)->m_roots))
            destroyNow(*root);
        const bool wasActive = at->get() == m_active;
        m_scenes.erase(
            std::ranges::find_if(m_scenes, [&](const auto& s) { return s.get() != m_kept && s->m_name == name; }));
        if (wasActive) {
            m_active = nullptr;
            // No early exit: of the scenes left, the one added last becomes active.
            for (auto& scene : m_scenes)
                if (scene.get() != m_kept)
                    m_active = scene.get();
            // `activeScene` dereferences `m_active` without a test, so an empty scene stands in
            // when none is left.
            if (!m_active) {
                m_scenes.push_back(std::make_unique<Scene>());
                m_active = m_scenes.back().get();
                m_active->m_name = "Untitled";
            }
        }
    }
    // The request is taken out first, so a `loadScene` made while this scene is built is kept for
    // the next frame.
    if (internals.pendingScene)
        buildScene(*std::exchange(internals.pendingScene, std::nullopt), false);
    advanceSceneLoads();
}

void World::advanceSceneLoads() {
    auto loads = m_internals->loads;
    for (auto& load : loads) {
        if (load->done)
            continue;
        load->progress = std::min(kHeldLoadProgress, load->progress + kLoadProgressPerFrame);
        // A load holds at 0.9 until `allowActivation` is set and a builder of that name exists.
        if (load->progress >= kHeldLoadProgress && load->allowActivation && hasScene(load->name)) {
            buildScene(load->name, load->additive);
            load->progress = 1;
            load->done = true;
            if (load->onDone)
                try {
                    load->onDone();
                } catch (const std::exception& error) {
                    log::exception("scene load", error);
                }
        }
    }
    std::erase_if(m_internals->loads, [](const auto& load) { return load->done; });
}

void World::buildScene(const std::string& name, bool additive) {
    const auto builder = sceneBuilders().find(name);
    // Checked before anything is destroyed, so an unknown name leaves the present scenes as they
    // are.
    if (builder == sceneBuilders().end()) {
        log::error("there is no scene named '{}'", name);
        return;
    }
    // An additive scene joins the others and does not become the active one.
    if (!additive) {
        for (auto& scene : m_scenes)
            if (scene.get() != m_kept)
                for (Object* root : std::vector(scene->m_roots))
                    destroyNow(*root);
        std::erase_if(m_scenes, [&](const auto& scene) { return scene.get() != m_kept; });
    }
    m_scenes.push_back(std::make_unique<Scene>());
    Scene* scene = m_scenes.back().get();
    scene->m_name = name;
    if (!additive)
        m_active = scene;
    m_building = scene;
    try {
        builder->second();
    } catch (const std::exception& error) {
        log::exception(fmt::format("building scene '{}'", name), error);
    }
    // Cleared before the roots are released, as that wakes components whose code is no longer part
    // of the build.
    m_building = nullptr;
    // Some roots may have moved to the kept scene meanwhile: release every one made during the build.
    for (const Handle<Object>& root : std::exchange(m_builtRoots, {}))
        if (root)
            root->release();
}

void World::addScene(std::string name, SceneBuilder builder) {
    sceneBuilders()[std::move(name)] = std::move(builder);
}

bool World::hasScene(std::string_view name) {
    return sceneBuilders().contains(name);
}

SceneBuilder World::sceneBuilder(std::string_view name) {
    const auto found = sceneBuilders().find(name);
    return found == sceneBuilders().end() ? SceneBuilder{} : found->second;
}

void World::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log::error("there is no scene named '{}'", name);
        return;
    }
    m_internals->pendingScene = std::string(name);
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string_view name, bool additive) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->additive = additive;
    if (!hasScene(name))
        log::error("there is no scene named '{}'", name);
    m_internals->loads.push_back(load);
    return load;
}

void World::unloadScene(std::string_view name) {
    m_internals->pendingUnloads.emplace_back(name);
}

Scene& World::activeScene() {
    return *m_active;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> all;
    for (const auto& scene : m_scenes)
        all.push_back(scene.get());
    return all;
}

Object* Scene::findRoot(std::string_view name) const {
    for (Object* root : m_roots)
        if (root->name() == name)
            return root;
    return nullptr;
}

// The oldest active object of that name in any scene. It looks through the objects one by one, so
// the cost grows with their number.
Object* World::find(std::string_view name) const {
    for (const auto& [order, object] : m_internals->objects)
        if (object->activeInHierarchy() && object->name() == name)
            return object;
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    for (const auto& [order, object] : m_internals->objects)
        if (object->activeInHierarchy() && object->tag() == tag)
            return object;
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& [order, object] : m_internals->objects)
        if (object->activeInHierarchy() && object->tag() == tag)
            found.push_back(object);
    return found;
}

const std::vector<Camera*>& World::cameras() const {
    return m_internals->cameras;
}

void World::addCamera(Camera& camera) {
    std::vector<Camera*>& cameras = m_internals->cameras;
    if (std::ranges::find(cameras, &camera) != cameras.end())
        return;
    // The same order as the walks: a camera on object 4 goes between those on objects 2 and 7.
    const auto order = [](const Camera* one) { return std::pair(one->object().m_creationOrder, one->m_creationOrder); };
    cameras.insert(std::ranges::upper_bound(cameras, order(&camera), {}, order), &camera);
}

void World::forgetCamera(Camera& camera) {
    std::erase(m_internals->cameras, &camera);
}

std::vector<Object*> World::allObjects() const {
    std::vector<Object*> all;
    all.reserve(m_internals->objects.size());
    for (const auto& [order, object] : m_internals->objects)
        all.push_back(object);
    return all;
}

void World::applicationPause(bool paused) {
    forEachLiveComponent(
        [&](Component& c) { guardedCall(c, "applicationPause", [&] { c.applicationPause(paused); }); });
}

void World::applicationFocus(bool focused) {
    forEachLiveComponent(
        [&](Component& c) { guardedCall(c, "applicationFocus", [&] { c.applicationFocus(focused); }); });
}

void World::applicationQuit() {
    forEachLiveComponent([](Component& c) { guardedCall(c, "applicationQuit", [&] { c.applicationQuit(); }); });
}

// The delayed calls and routines of components live in the world.

void Component::invoke(std::string name, float delaySeconds, std::function<void()> call) {
    // A negative delay counts as 0. The call is never made from here: `runDelayedCalls` makes it,
    // at the earliest on its next run.
    World& world = m_object->m_world;
    world.m_internals->delayed.push_back({.owner = this,
                                          .name = std::move(name),
                                          .due = Time::time() + std::max(0.0f, delaySeconds),
                                          .id = world.m_internals->nextDelayed++,
                                          .call = std::move(call)});
}

void Component::invokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                std::function<void()> call) {
    // Runs at most once a frame, so after a long frame the calls that fell due meanwhile follow
    // one by one in later frames.
    World& world = m_object->m_world;
    world.m_internals->delayed.push_back({.owner = this,
                                          .name = std::move(name),
                                          .due = Time::time() + std::max(0.0f, delaySeconds),
                                          .interval = intervalSeconds,
                                          .repeating = true,
                                          .id = world.m_internals->nextDelayed++,
                                          .call = std::move(call)});
}

// A single call no longer counts while it runs, as it is marked cancelled just before; a repeating
// one does.
bool Component::isInvoking(std::string_view name) const {
    for (const auto& d : m_object->m_world.m_internals->delayed)
        if (!d.cancelled && d.owner == this && d.name == name)
            return true;
    return false;
}

bool Component::isInvoking() const {
    for (const auto& d : m_object->m_world.m_internals->delayed)
        if (!d.cancelled && d.owner == this)
            return true;
    return false;
}

void Component::cancelInvoke(std::string_view name) {
    for (auto& d : m_object->m_world.m_internals->delayed)
        if (d.owner == this && d.name == name)
            d.cancelled = true;
}

void Component::cancelInvoke() {
    for (auto& d : m_object->m_world.m_internals->delayed)
        if (d.owner == this)
            d.cancelled = true;
}

RoutineId Component::startRoutine(Routine routine) {
    if (!m_object->activeInHierarchy()) {
        log::warning("'{}' cannot start a routine while inactive", m_object->name());
        return {};
    }
    World& world = m_object->m_world;
    const RoutineId id{world.m_internals->nextRoutine++};
    auto owned = std::make_unique<Routine>(std::move(routine));
    // Kept apart from the list, because the first run may start other routines and move the
    // entries.
    Routine* running = owned.get();
    // Listed before its first run, so that `stopAllRoutines` from inside reaches it.
    world.m_internals->routines.push_back({.owner = this, .id = id, .routine = std::move(owned)});
    bool goesOn = false;
    World::guardedCall(*this, "routine", [&] { goesOn = running->resume(); });
    if (!goesOn) {
        stopRoutine(id);
        return {};
    }
    // Searched anew, since the routine may have been stopped during its first run; the caller then
    // gets an empty id, as for one that ended at once.
    for (const auto& r : world.m_internals->routines)
        if (r.id == id)
            return r.stopped ? RoutineId{} : id;
    return {};
}

void Component::stopRoutine(RoutineId id) {
    // Only the flag is set; the frame is freed by the sweep in `runRoutines`. The id of another
    // component's routine does nothing.
    for (auto& r : m_object->m_world.m_internals->routines)
        if (r.id == id && r.owner == this)
            r.stopped = true;
}

void Component::stopAllRoutines() {
    for (auto& r : m_object->m_world.m_internals->routines)
        if (r.owner == this)
            r.stopped = true;
}

} // namespace tw
