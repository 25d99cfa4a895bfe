/*
 * Checks the pools that hand out scene objects made from templates, and the plain pool for
 * elements and lists. A template pool hands out hidden copies, and a copy counts as free for as
 * long as it is hidden, so the caller has to switch it on before asking for the next. Hiding a
 * copy gives it back. The templates are registered once for the suite, under the folder name that
 * the pools are given.
 */
#include "framework/zObjectPool.h"
#include "framework/zTemplatePool.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/G.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tw {
namespace {

/// Draws from the random source each time it is switched on, as a jewel picks its look.
struct Sparkle : Component {
    void enabled() override { drawn = Random::value(); }
    float drawn = -1;
};

class PoolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The name is folder, slash, template: a pool on "PoolTest" that is asked for "Rock" finds
        // this one.
        Templates::add("PoolTest/Rock", [](Object&) {});
        Templates::add("PoolTest/Jewel", [](Object& root) { root.add<Sparkle>(); });
        Templates::add("PoolTest/empty", [](Object& root) { root.setTag("Empty"); });
    }
    void endFrame() { world->frame(0.01f); }

    std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(PoolTest, ReusesTheFirstMadeHiddenCopyAndKeepsItsScale) {
    Object& group = Object::create("Pool");
    zTemplatePoolDB pools(&group, "PoolTest");
    Object& first = pools.newTemplate("Rock", 1, 2);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(first.parent(), &group);
    EXPECT_EQ(first.transform().position(), (Vec2{1, 2}));
    first.setActive(true);
    Object& second = pools.newTemplate("Rock", 0, 0);
    second.setActive(true);
    // Both earlier copies are active, so a third has to be made. It is left hidden and is
    // therefore free from here on.
    Object& third = pools.newTemplate("Rock", 0, 0);
    EXPECT_NE(&second, &third);
    second.setActive(false);
    second.transform().setLocalScale(3);
    second.transform().setLocalRotation(45);

    // Second and third are both free now, and second was made earlier, so it is taken. Name,
    // position and rotation are set again, while the scale of 3 stays from its last use.
    Object& reused = pools.newTemplate("Rock", 4, 5, "rock7");
    EXPECT_EQ(&reused, &second);
    EXPECT_EQ(reused.name(), "rock7");
    EXPECT_EQ(reused.transform().localPosition(), (Vec2{4, 5}));
    EXPECT_EQ(reused.transform().localRotation(), 0);
    EXPECT_EQ(reused.transform().localScale(), (Vec2{3, 3}));

    pools.allHide();
    EXPECT_FALSE(first.activeSelf());
}

TEST_F(PoolTest, ANewCopyDrawsFromTheRandomSourceOnlyOnceItIsTakenIntoUse) {
    // The same two draws, whether the pool had to make its copy or had one already.
    Object& group = Object::create("Pool");
    zTemplatePoolDB pools(&group, "PoolTest");
    const auto layOut = [&] {
        Random::seed(7);
        Object& jewel = pools.newTemplate("Jewel", 0, 0);
        jewel.setActive(true);
        const float look = jewel.get<Sparkle>()->drawn;
        // A further draw shows how far the source has moved. If making a copy drew a number as
        // well, the first round would differ from the second, which reuses the copy.
        const float next = Random::value();
        pools.allHide();
        return std::pair(look, next);
    };
    const auto fresh = layOut();
    EXPECT_EQ(layOut(), fresh);
}

TEST_F(PoolTest, ALayoutMadeAgainFromItsCopiesStandsInTheGroupInTheOrderItWasLaidOut) {
    // As a stage's trail of coins is on its next play.
    Object& group = Object::create("Pool");
    zTemplatePoolDB pools(&group, "PoolTest");
    const auto layOut = [&] {
        // Each copy is switched on at once; left hidden, it would be handed out again for the next
        // x.
        for (float x : {1.0f, 2.0f, 3.0f})
            pools.newTemplate("Rock", x, 0).setActive(true);
        std::vector<float> order;
        for (const Object* copy : group.children())
            if (copy->activeSelf())
                order.push_back(copy->transform().position().x);
        // Hides the three copies so that the next round gets the same ones. Their places among the
        // children stay as they were, so first-made-first reuse gives 1, 2, 3 again.
        pools.allHide();
        return order;
    };
    const std::vector<float> fresh = layOut();
    ASSERT_EQ(fresh, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(layOut(), fresh);
    EXPECT_EQ(layOut(), fresh);
    EXPECT_EQ(group.children().size(), 3u) << "the copies are reused";
}

TEST_F(PoolTest, APoolWithoutATemplateCopiesTheEmptyObject) {
    G::init(720, 1280, 100);
    Object& group = Object::create("Pool");
    zTemplatePoolDB pools(&group, "PoolTest");
    Object& copy = pools.newTemplate("NoSuchBody", 0, 0);
    EXPECT_TRUE(copy.name().starts_with("empty"));
    // The registered "PoolTest/empty" only sets a tag, so this SpriteRenderer does not come from
    // it.
    EXPECT_NE(copy.get<SpriteRenderer>(), nullptr);
}

TEST_F(PoolTest, FallsBackOnTheFolderTemplateAndDestroysItsCopiesAtOnce) {
    Object& group = Object::create("Ropes");
    zTemplates ropes("PoolTest", &group);
    EXPECT_EQ(ropes.getSprite("Rock"), "PoolTest/Rock");
    // A name without a template resolves to the folder's own "empty", and the tag below proves
    // that the copy was built from it.
    EXPECT_EQ(ropes.getSprite("Missing"), "PoolTest/empty");
    Object& copy = ropes.NewTemplate("Missing", 2, 0);
    EXPECT_EQ(copy.tag(), "Empty");
    EXPECT_EQ(copy.parent(), &group);
    EXPECT_FALSE(copy.activeSelf());
    Object& other = ropes.NewTemplate("Rock", 0, 0);
    // This copy is gone before AllDestroy runs, which has to cope with an entry whose object no
    // longer exists.
    other.destroy();
    endFrame();
    ropes.AllDestroy();
    // The count drops to 0 within the call, whereas the group is checked for children after
    // another frame.
    EXPECT_EQ(ropes.count(), 0u);
    endFrame();
    EXPECT_TRUE(group.children().empty());
}

TEST(ObjectPool, ReusesReleasedElementsAndEmptiesPooledLists) {
    zObjectPool<int> pool;
    int& a = pool.Get();
    pool.Get();
    pool.Release(a);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    // The released element comes back before a new one is made, so countAll stays at 2.
    EXPECT_EQ(&pool.Get(), &a);
    EXPECT_EQ(pool.countAll, 2);

    std::vector<int>& list = zListPool<int>::Get();
    list.assign(9, 1);
    zListPool<int>::Release(list);
    // The list went back with nine entries in it. Whoever gets a list next finds it empty, so
    // nothing in a list may be relied on after its release.
    EXPECT_TRUE(zListPool<int>::Get().empty());
}

} // namespace
} // namespace tw
