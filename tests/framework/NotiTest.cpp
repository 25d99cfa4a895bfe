/*
 * Checks the two static event buses and the multicast list that share the same kind of handler.
 * Listeners append to one journal, so its order is the order of delivery. A handler is tied to an
 * owner component and an operation; two handlers made from the same pair count as equal, which is
 * how registrations are found again. Owners are destroyed through the scene, and a frame has to
 * pass before the tests expect them gone.
 */
#include "framework/Noti.h"
#include "framework/Multicast.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tw {
namespace {

// Writes its label, with the value if there is one, into a journal it holds by reference.
class Listener : public Component {
public:
    Listener(std::vector<std::string>& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
    void onVoid() { m_journal.push_back(m_label); }
    void onInt(int n) { m_journal.push_back(m_label + ":" + std::to_string(n)); }
    void onText(const std::string& text) { m_journal.push_back(m_label + ":" + text); }

private:
    std::vector<std::string>& m_journal;
    std::string m_label;
};

class BusTest : public ::testing::Test {
protected:
    // The buses are reached through static calls, so they are set up anew for every test.
    BusTest() {
        Noti::init();
        GameNoti::init();
    }
    Listener& listener(const std::string& label) { return Object::create(label).add<Listener>(journal, label); }
    void endFrame() { world->frame(0.01f); }

    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<std::string> journal;
};

TEST_F(BusTest, DeliversNewestFirstToTheMatchingKindOnly) {
    Listener& x = listener("X");
    Listener& y = listener("Y");
    Listener& z = listener("Z");
    for (Listener* l : {&x, &y, &z})
        GameNoti::add("onStartStage", onNotiVoid(*l, &Listener::onVoid));
    GameNoti::push("onStartStage");
    EXPECT_EQ(journal, (std::vector<std::string>{"Z", "Y", "X"}));

    journal.clear();
    // One name can have handlers of several kinds. The push with 5 reaches the int handler, the
    // push without a value reaches the void one, and a name in other case reaches neither.
    Noti::add("OnChangeGold", onNotiInt(x, &Listener::onInt));
    Noti::add("OnChangeGold", onNotiVoid(y, &Listener::onVoid));
    Noti::push("OnChangeGold", 5);
    Noti::push("OnChangeGold");
    Noti::push("onchangegold");
    EXPECT_EQ(journal, (std::vector<std::string>{"X:5", "Y"}));
}

TEST_F(BusTest, StageBusMutesAHandlerUnderEveryNameAndRemakesEqualHandlers) {
    Listener& spy = listener("Spy");
    GameNoti::add("onStartStage", onNotiVoid(spy, &Listener::onVoid));
    GameNoti::add("OnEndStage", onNotiVoid(spy, &Listener::onVoid));
    GameNoti::add("onSelectItemOk", onNotiString(spy, &Listener::onText));

    // A fresh handler for the same owner and operation finds the registrations.
    GameNoti::enable(onNotiVoid(spy, &Listener::onVoid), false);
    // Given a name, the switch works on that registration; the form without one, above, covers
    // both stage events.
    GameNoti::enable("onSelectItemOk", onNotiString(spy, &Listener::onText), false);
    GameNoti::push("onStartStage");
    GameNoti::push("OnEndStage");
    GameNoti::push("onSelectItemOk", "Gun");
    EXPECT_TRUE(journal.empty());

    GameNoti::enable(onNotiVoid(spy, &Listener::onVoid), true);
    GameNoti::push("OnEndStage");
    GameNoti::push("onSelectItemOk", "Gun");
    // Only the void handler was switched on again, so the text handler stays mute and "Gun" leaves
    // no entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"Spy"}));
}

TEST_F(BusTest, SkipsAndDropsRegistrationsWhoseOwnerIsGone) {
    Listener& keep = listener("Keep");
    GameNoti::add("OnStartStageReady", onNotiVoid(keep, &Listener::onVoid));
    for (int stage = 0; stage < 50; ++stage) {
        Listener& rope = listener("Rope");
        GameNoti::add("OnStartStageReady", onNotiVoid(rope, &Listener::onVoid));
        rope.object().destroy();
        endFrame();
    }
    // The 50 ropes are gone by now and never removed themselves. The push passes them over, and
    // the count of 1 shows that their registrations were dropped too.
    GameNoti::push("OnStartStageReady");
    EXPECT_EQ(journal, (std::vector<std::string>{"Keep"}));
    EXPECT_EQ(GameNoti::bus().count(NotiType::Void), 1u);
}

TEST_F(BusTest, HandlersAddedDuringAPushWaitForTheNextOne) {
    Listener& late = listener("Late");
    Listener& first = listener("First");
    bool added = false;
    Noti::add("OnChangeSkinShop", onNotiString(first, [&](const std::string& id) {
                  journal.push_back("First:" + id);
                  // The flag limits this to one registration, since the handler runs on both
                  // pushes.
                  if (!std::exchange(added, true))
                      Noti::add("OnChangeSkinShop", onNotiString(late, &Listener::onText));
              }));
    Noti::push("OnChangeSkinShop", "suit_001");
    EXPECT_EQ(journal, (std::vector<std::string>{"First:suit_001"}));
    Noti::push("OnChangeSkinShop", "suit_chef");
    EXPECT_EQ(journal.back(), "First:suit_chef");
    // The journal now reads First, Late, First: on the second push the newer handler goes before
    // the older one.
    EXPECT_EQ(journal[1], "Late:suit_chef");
}

TEST_F(BusTest, AThrowingHandlerEndsThePush) {
    Listener& older = listener("Older");
    Listener& thrower = listener("Thrower");
    GameNoti::add("onStartStage", onNotiVoid(older, &Listener::onVoid));
    GameNoti::add("onStartStage", onNotiVoid(thrower, [] { throw std::runtime_error("boom"); }));
    // The thrower is newer and runs first, so the exception leaves the push before the older
    // handler is reached.
    EXPECT_THROW(GameNoti::push("onStartStage"), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BusTest, MulticastRemovesByEqualHandlerAndForgetsTheGone) {
    Listener& screen = listener("Screen");
    Listener& gone = listener("Gone");
    Multicast<const std::string&> results;
    results += onNotiString(screen, &Listener::onText);
    results += onNotiString(gone, &Listener::onText);
    gone.object().destroy();
    endFrame();
    results("Loaded");
    // An equal handler made on the spot is enough to remove the first one. The list is then empty,
    // although the destroyed owner's handler was never taken out by hand.
    results -= onNotiString(screen, &Listener::onText);
    results("Ok");
    EXPECT_EQ(journal, (std::vector<std::string>{"Screen:Loaded"}));
    EXPECT_TRUE(results.empty());
}

} // namespace
} // namespace tw
