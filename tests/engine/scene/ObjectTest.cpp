/*
 * Runs objects, components, templates, cameras and scenes through their lives and compares what
 * happened with exact expected lists. Most tests share the fixture's journal: test components
 * append "label.callback" entries to it, so order and number are checked together, and a test
 * clears it where a later comparison should cover new entries alone. Some effects come at the
 * call, such as waking and enabling on an active object, while destruction and scene loads need a
 * frame to pass, so the tests call frames() between the request and the check. Component order
 * matters too, since several tests tell creation order from the order in which components were
 * added.
 */
#include "SceneFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Templates.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw::testing {
namespace {

using Journal = std::vector<std::string>;

// Adding to an active object wakes and enables the component inside add(), while start waits for
// the first frame. Switching off and on repeats disabled and enabled but neither awake nor start.
// Recorder notes just its first update, so an update in the second frame would leave no entry.
TEST_F(SceneTest, CallbacksComeInOrderOverAnObjectsLife) {
    Object& object = Object::create("A");
    object.add<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enabled"}));

    frames(1);
    object.setActive(false);
    object.setActive(true);
    object.destroy();
    EXPECT_TRUE(object.handle()) << "destruction waits for the end of the frame";
    frames(1);
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enabled", "a.start", "a.update", "a.lateUpdate", "a.disabled",
                                "a.enabled", "a.disabled", "a.destroyed"}));
}

// The child's own flag stays true under an inactive parent, so it is the state of the whole chain
// of parents that holds back awake.
TEST_F(SceneTest, AnInactiveObjectWakesAtItsFirstActivation) {
    Object& parent = Object::create("Parent");
    parent.setActive(false);
    Object& child = Object::create("Child", &parent);
    child.add<Recorder>(journal, "child");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"child.awake", "child.enabled"}));
    // This adds the third entry at once, after awake and enabled; the parent's deactivation must
    // leave the count at 3.
    child.get<Recorder>()->setEnabled(false);
    parent.setActive(false);
    EXPECT_EQ(journal.back(), "child.disabled") << "disabling the component itself told it";
    EXPECT_EQ(journal.size(), 3u) << "an object's deactivation tells a disabled component nothing";
}

TEST_F(SceneTest, ACopyOfAnActiveTemplateIsEnabledAtOnceSoAPoolCanDisableIt) {
    Templates::add("Prefabs/Test/Coin", [&](Object& root) {
        root.add<Recorder>(journal, "coin");
        Object::create("Shine", &root).add<Recorder>(journal, "shine");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the template is built";
    });
    Object& coin = Templates::instantiate("Prefabs/Test/Coin");
    // The copy is named after the last part of the template's path.
    EXPECT_EQ(coin.name(), "Coin");
    // Waking goes object by object: the root's component is awake and enabled before the child's
    // component wakes.
    EXPECT_EQ(journal, (Journal{"coin.awake", "coin.enabled", "shine.awake", "shine.enabled"}));
    coin.setActive(false);
    EXPECT_EQ(journal.back(), "shine.disabled");

    Object& missing = Templates::instantiate("Prefabs/Test/Nothing");
    EXPECT_FALSE(missing.activeSelf()) << "an unknown template gives an inactive placeholder";
}

// A pass that keeps a tree's layers walks it again only when this count has moved: whatever can put an object of
// another layer into a tree must move it, and a frame in which nothing changed must not.
TEST_F(SceneTest, TreeChangesCountWhatCanChangeATreesLayers) {
    Templates::add("Prefabs/Test/Lamp", [](Object& root) { Object::create("Glow", &root); });
    Object& root = Object::create("Root");
    Object& other = Object::create("Other");
    // The entries run in order on the same two objects and build on each other. The layer change
    // needs "other" already under the root, and the last entry finds it at layer 3, so setting 4
    // over the tree is a real change.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a child made", [&] { Object::create("Child", &root); }},
        {"a template copied under it", [&] { Templates::instantiate("Prefabs/Test/Lamp", &root); }},
        {"an object moved under it", [&] { other.setParent(&root); }},
        {"a layer changed", [&] { other.setLayer(3); }},
        {"a layer set over a tree", [&] { root.setLayerRecursively(4); }},
    };
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = Object::treeChanges();
        change();
        // The test asks for growth and not for a step of one, so a single change may move the
        // count several times.
        EXPECT_GT(Object::treeChanges(), before) << what;
    }
    const std::uint64_t settled = Object::treeChanges();
    root.setLayerRecursively(4);
    frames(2);
    EXPECT_EQ(Object::treeChanges(), settled) << "setting the layers it has, and frames, change nothing";
}

TEST_F(SceneTest, HandlesReadAsEmptyOnceTheTargetIsGone) {
    Object& parent = Object::create("Parent");
    Object& child = Object::create("Child", &parent);
    // Both handles point below the object that gets destroyed, so the test also shows that a
    // parent takes its children and their components with it.
    Handle<Recorder> recorder = &child.add<Recorder>(journal, "r");
    Handle<Object> childHandle = &child;
    parent.destroy();
    frames(1);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorder);
    // A new object may take the freed slot; the old handle still reads as empty.
    Object& next = Object::create("Next");
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(next.handle());
}

/// Notes its start; it has none of the three walks' callbacks.
class Quiet : public Component {
public:
    Quiet(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

protected:
    // Walker inherits this, so a Walker notes its start as well as the walks.
    void start() override { note("start"); }
    void note(const char* what) { m_journal.push_back(m_label + "." + what); }

private:
    // Held by reference, so the journal must outlive the component. The fixture's does: its
    // destructor ends the world before the vector goes.
    Journal& m_journal;
    std::string m_label;
};

/// Notes every call of the three walks.
class Walker : public Quiet {
public:
    using Quiet::Quiet;

protected:
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
};

TEST_F(SceneTest, WalksGoByObjectsCreationThenComponentsAndSkipWhatHasNoCallback) {
    // One physics step a frame; the later object's component is made first.
    constexpr float kStep = Time::kFixedStep;
    Object& early = Object::create("Early");
    Object& late = Object::create("Late");
    late.add<Walker>(journal, "late");
    early.add<Walker>(journal, "early");
    early.add<Quiet>(journal, "quiet");
    Object& child = Object::create("Child", &early);
    child.setActive(false);
    // Added under an inactive object, this walker must stay out of the first frame altogether, its
    // start included.
    child.add<Walker>(journal, "child");
    frames(1, kStep);
    // A start comes inside the first walk, just before that component's own first callback, and
    // not in a pass of its own: early.fixed stands before quiet.start. Quiet has a start to make
    // but nothing to be walked for after it.
    EXPECT_EQ(journal, (Journal{"early.start", "early.fixed", "quiet.start", "late.start", "late.fixed", "early.update",
                                "late.update", "early.late", "late.late"}));

    // Off and on again between walks, a child woken in a later branch, a component gone: each walk calls every live
    // one once, in the same order as a walk over the tree would.
    journal.clear();
    early.get<Walker>()->setEnabled(false);
    early.get<Walker>()->setEnabled(true);
    child.setActive(true);
    // The destroyed component lives to the end of the coming frame, so the next list still holds
    // its fixed, update and late calls.
    late.get<Walker>()->destroy();
    frames(1, kStep);
    // The child comes after "late" although it sits under "early", because it was created last.
    // Being disabled and enabled again gives "early" neither a second start nor a second call in a
    // walk.
    EXPECT_EQ(journal, (Journal{"early.fixed", "late.fixed", "child.start", "child.fixed", "early.update",
                                "late.update", "child.update", "early.late", "late.late", "child.late"}));
    journal.clear();
    early.setActive(false);
    frames(1, kStep);
    EXPECT_EQ(journal, Journal{}) << "the child went with its parent, the late object's walker at the frame's end";
    early.setActive(true);
    frames(1, kStep);
    // Coming back with the parent does not start the child again, and the order is the one from
    // before.
    EXPECT_EQ(journal,
              (Journal{"early.fixed", "child.fixed", "early.update", "child.update", "early.late", "child.late"}));
}

TEST_F(SceneTest, ComponentsAreFoundByTheirOwnTypeOrABaseOfItAsOftenAsAsked) {
    Object& both = Object::create("Both");
    auto& quiet = both.add<Quiet>(journal, "quiet");
    auto& walker = both.add<Walker>(journal, "walker");
    Object& plain = Object::create("Plain");
    plain.add<Quiet>(journal, "plain");
    // Asked twice: the second answer comes from what the first found out about each type.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(both.get<Walker>(), &walker);
        EXPECT_EQ(both.get<Quiet>(), &quiet);
        // A search for a base type also finds derived components, in the order they were added;
        // get() gives the first of them, here the plain Quiet. It does not work the other way: an
        // object with just a Quiet has no Walker.
        EXPECT_EQ(both.getAll<Quiet>(), (std::vector<Quiet*>{&quiet, &walker}));
        EXPECT_EQ(plain.get<Walker>(), nullptr);
        EXPECT_EQ(plain.get<Camera>(), nullptr);
        EXPECT_NE(plain.get<Quiet>(), nullptr);
    }
}

TEST_F(SceneTest, SearchesSeeActiveObjectsInCreationOrder) {
    Object& first = Object::create("Spy");
    first.setTag("Player");
    Object& hidden = Object::create("Spy");
    hidden.setTag("Player");
    hidden.setActive(false);
    Object& second = Object::create("Other");
    second.setTag("Player");
    EXPECT_EQ(world->find("Spy"), &first);
    EXPECT_EQ(world->findAllWithTag("Player"), (std::vector<Object*>{&first, &second}));
    first.setActive(false);
    // The other "Spy" is inactive, so the search gives null and does not fall back to it.
    EXPECT_EQ(world->find("Spy"), nullptr);
}

TEST_F(SceneTest, CamerasComeByDepthThenCreationWhileTheyAreActiveAndLive) {
    Object& back = Object::create("Back");
    Object& late = Object::create("Late");
    Object& hidden = Object::create("Hidden");
    hidden.setActive(false);
    Camera& top = Object::create("Top").add<Camera>();
    top.depth = 2;
    // The later object gets its camera first, so the expected list shows that equal depths are
    // ordered by the creation of the objects and not of the cameras.
    Camera& second = late.add<Camera>();
    Camera& first = back.add<Camera>();
    hidden.add<Camera>();
    EXPECT_EQ(Camera::all(), (std::vector<Camera*>{&first, &second, &top}));
    second.setEnabled(false);
    late.setActive(false);
    hidden.setActive(true);
    // The hidden object's camera was added while inactive and joins now. It shares the default
    // depth with the first, so it takes its place by creation, ahead of the camera at depth 2.
    EXPECT_EQ(Camera::all(), (std::vector<Camera*>{&first, hidden.get<Camera>(), &top}));
    back.destroy();
    frames(1);
    EXPECT_EQ(Camera::all(), (std::vector<Camera*>{hidden.get<Camera>(), &top}));
}

TEST_F(SceneTest, ChildrenFollowTheirParentsTransform) {
    Object& parent = Object::create("Parent");
    Object& child = Object::create("Child", &parent);
    parent.transform().setLocalPosition({1, 2});
    parent.transform().setLocalRotation(90);
    parent.transform().setLocalScale({2, -1});
    child.transform().setLocalPosition({1, 0});
    const Vec2 world = child.transform().position();
    // Scale comes first, then rotation, then the parent's position: (1, 0) scaled by (2, -1) is
    // (2, 0), turned by 90 degrees it is (0, 2), and moved by (1, 2) it is (1, 4).
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    EXPECT_LT(child.transform().lossyScale().y, 0) << "a mirrored parent mirrors its children";

    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 4, 1e-5) << "reparenting keeps the world pose";
    child.transform().setPosition({5, 5});
    // Keeping the world position means working out a new local one through the parent's inverse:
    // (5, 5) less (1, 2) is (4, 3), turned back it is (3, -4), and divided by the scale it is
    // (1.5, 4).
    child.setParent(&parent);
    EXPECT_NEAR(child.transform().position().x, 5, 1e-4);
    EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
}

class Thrower : public Component {
protected:
    void update() override { throw std::runtime_error("broken"); }
};

TEST_F(SceneTest, AnExceptionInACallbackIsReportedAndTheFrameGoesOn) {
    std::string reported;
    const int hook = log::addExceptionHook([&](std::string_view where, std::string_view what) {
        reported = std::string(where) + ": " + std::string(what);
    });
    // Created before "Good", so its throw comes earlier in the walk and would cost "Good" its
    // update if it ended the walk.
    Object::create("Bad").add<Thrower>();
    Recorder& good = Object::create("Good").add<Recorder>(journal, "good");
    // Compared as a difference, because the count belongs to the log and not to this test's world.
    const int before = log::exceptionCount();
    frames(2);
    // The hook writes to a local string, so it has to go before that string does.
    log::removeExceptionHook(hook);
    EXPECT_EQ(reported, "Bad.update: broken");
    // One throw in each of the two frames: a component that throws is kept and called again.
    EXPECT_EQ(log::exceptionCount() - before, 2);
    EXPECT_EQ(good.updates, 2);
}

class Builder : public Component {
public:
    // Set after add() returns, so awake() can use it just where waking is put off, as while a
    // scene is built. On an object already active, awake() would run inside add() and find null.
    std::vector<std::string>* journal = nullptr;

protected:
    void awake() override {
        // A component that makes objects while waking must see them wake in turn.
        Object::create("Made", &object()).add<Recorder>(*journal, "made");
    }
};

TEST_F(SceneTest, ScenesReplaceAndKeepWhatIsKept) {
    World::addScene("First", [&] {
        Object& kept = Object::create("Main");
        kept.add<Recorder>(journal, "main");
        kept.keepAcrossScenes();
        Object::create("Screen").add<Recorder>(journal, "screen");
        EXPECT_TRUE(journal.empty()) << "a scene's objects wake together once it is built";
    });
    World::addScene("Second", [&] { Object::create("Lobby").add<Builder>().journal = &journal; });

    world->loadScene("First");
    frames(1);
    // There is no start or update here, although a frame has passed: the new objects wake in the
    // frame that loads them and start in a later one.
    EXPECT_EQ(journal, (Journal{"main.awake", "main.enabled", "screen.awake", "screen.enabled"}));
    journal.clear();

    auto load = world->loadSceneAsync("Second");
    load->allowActivation = false;
    frames(10);
    // Drops the first scene's starts and updates, so the last journal check covers the switch
    // alone.
    journal.clear();
    EXPECT_FALSE(load->done);
    EXPECT_FLOAT_EQ(load->progress, 0.9f) << "held at 0.9 until released";
    bool finished = false;
    load->onDone = [&] { finished = true; };
    load->allowActivation = true;
    frames(1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(world->activeScene().name(), "Second");
    EXPECT_NE(world->find("Main"), nullptr);
    EXPECT_EQ(world->find("Screen"), nullptr);
    EXPECT_NE(world->find("Made"), nullptr);
    // The old scene is disabled and destroyed before the new one wakes. The kept object adds no
    // entry, as the switch neither disables nor wakes it again.
    EXPECT_EQ(journal, (Journal{"screen.disabled", "screen.destroyed", "made.awake", "made.enabled"}));

    World::addScene("Popup", [] { Object::create("Popup"); });
    // The second argument loads the scene beside those already there instead of replacing them.
    world->loadSceneAsync("Popup", true);
    frames(4);
    EXPECT_NE(world->find("Popup"), nullptr);
    EXPECT_NE(world->find("Lobby"), nullptr) << "an added scene leaves the others";
    world->unloadScene("Popup");
    frames(1);
    EXPECT_EQ(world->find("Popup"), nullptr);
}

/// Leaves an effect behind where it is destroyed.
class Leaver : public Component {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void destroyed() override { Object::create("Effect").add<Recorder>(*journal, "effect"); }
};

TEST_F(SceneTest, WhatDestroyedCallbacksMakeAsTheWorldEndsGoesWithIt) {
    Object::create("Bomb").add<Leaver>().journal = &journal;
    // Ends the world without another frame. The effect is created during that very teardown, wakes
    // at once, and must still be disabled and destroyed before reset() returns. The fixture's own
    // reset afterwards finds a null pointer and does nothing.
    world.reset();
    EXPECT_EQ(journal, (Journal{"effect.awake", "effect.enabled", "effect.disabled", "effect.destroyed"}));
}

} // namespace
} // namespace tw::testing
