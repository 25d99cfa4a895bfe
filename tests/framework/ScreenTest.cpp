/*
 * Checks how windows and the back key share one stack. Showing a window pushes its object, hiding
 * it pops the object together with whatever lies above, and a back press goes to the top entry or,
 * with nothing left, to the quit action. BackKey is static, so the fixture resets it before and
 * after each test and sets its own quit counter.
 */
#include "framework/BackKey.h"
#include "framework/zScreenBase.h"

#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

class Popup : public zScreenBase {
public:
    int creates = 0;
    int backs = 0;
    // Hides itself as a real popup would, so each press also takes one entry off the stack.
    void onBackKeyClicked() override {
        ++backs;
        hide();
    }

protected:
    void onCreate() override { ++creates; }
};

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        Input::reset();
        BackKey::reset();
        BackKey::init();
        BackKey::setQuit([this] { ++quits; });
    }
    ~ScreenTest() override { BackKey::reset(); }

    Popup& popup(const char* name) {
        Object& object = Object::create(name);
        Popup& screen = object.add<Popup>();
        object.setActive(false);
        return screen;
    }
    std::size_t depth() { return BackKey::list()->size(); }
    // The order matters: the press is queued, the frame takes it in, and update acts on it.
    void pressBack() {
        Input::pushBack();
        world->frame(0.01f);
        BackKey::update();
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    int quits = 0;
};

TEST_F(ScreenTest, ShowsOnceAndBuildsOnlyAtTheFirstShow) {
    Popup& a = popup("A");
    a.show();
    a.show();
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(a.creates, 1);
    a.hide();
    a.hide();
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(depth(), 0u);
    a.show();
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(a.creates, 1);
}

TEST_F(ScreenTest, HidingAWindowTakesEveryWindowAboveItOffTheStack) {
    Popup& a = popup("A");
    Popup& b = popup("B");
    Popup& c = popup("C");
    a.show();
    b.show();
    c.show();
    // B is popped along with C above it, so the depth falls from 3 to 1. C loses its place on the
    // stack but stays visible.
    b.hide();
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(BackKey::top(), &a.object());
    EXPECT_TRUE(c.isVisible());

    // Pushed twice, one pop takes both entries.
    c.hide();
    c.show();
    // A is at the bottom and C is on the stack twice, hence 3. Hiding C cuts back to its lower
    // entry.
    c.startBackKey();
    EXPECT_EQ(depth(), 3u);
    c.hide();
    EXPECT_EQ(depth(), 1u);
}

TEST_F(ScreenTest, TheBackKeyReachesTheTopWindowOrQuits) {
    Popup& a = popup("A");
    Popup& b = popup("B");
    a.show();
    b.show();
    pressBack();
    EXPECT_EQ(b.backs, 1);
    EXPECT_EQ(a.backs, 0);
    pressBack();
    EXPECT_EQ(a.backs, 1);
    EXPECT_EQ(quits, 0);
    pressBack();
    EXPECT_EQ(quits, 1);

    // No key, no action.
    BackKey::update();
    // No frame has run since the last press, so a second update must not count that press again.
    EXPECT_EQ(quits, 1);
}

TEST_F(ScreenTest, AWindowWithoutAnAnswerKeepsTheApplicationRunning) {
    Object& stage = Object::create("Stage");
    // A plain object has no answer to the key. The press is used up, the entry stays, and the
    // application does not quit.
    BackKey::push(stage);
    pressBack();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(depth(), 1u);

    // A window that is destroyed no longer counts.
    stage.destroy();
    world->frame(0.01f);
    pressBack();
    EXPECT_EQ(quits, 1);
}

TEST_F(ScreenTest, WithNothingElseSetTheBackKeyAsksTheApplicationToQuit) {
    BackKey::setQuit(nullptr);
    // Taking the request also clears it, so one left over from earlier cannot satisfy the check
    // below.
    Application::takeQuitRequest();
    pressBack();
    EXPECT_TRUE(Application::takeQuitRequest());
}

TEST(BackKeyBeforeInit, DoesNothing) {
    BackKey::reset();
    World world;
    Object& window = Object::create("Window");
    BackKey::push(window);
    BackKey::pop(window);
    BackKey::update();
    // Without init there is no list at all, and push, pop and update have to accept that.
    EXPECT_EQ(BackKey::list(), nullptr);
}

} // namespace
} // namespace tw
