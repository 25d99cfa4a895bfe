/*
 * Presses, drags and hovers with numbered fingers and checks which element hears of it. The
 * journal of the fixture gathers a line for each click of a button and for each event that a
 * listening element takes, so comparing it checks the receivers and their order together. A press
 * goes to the topmost element under it, then up through its parents until one handles it, and to
 * the world if there is no element there. Positions are in design pixels with y growing downwards.
 */
#include "UiFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

namespace tw::testing {
namespace {

using Journal = std::vector<std::string>;

/// Writes every pointer event it takes into the journal.
void listen(Object& object, Journal& journal) {
    auto& listener = object.add<PointerListener>();
    // The handlers outlive this call, so they hold a copy of the name. The journal they hold by
    // reference, and it must live as long as they may be called.
    const std::string name = object.name();
    // Makes a handler for one kind of event: for Panel, note("down") writes "Panel.down0" when
    // finger 0 presses. The pointer to the word may be kept because string literals last for the
    // whole run.
    const auto note = [&journal, name](const char* what) {
        return [&journal, name, what](PointerData& data) {
            journal.push_back(name + "." + what + std::to_string(data.id));
        };
    };
    listener.onDown = note("down");
    listener.onUp = note("up");
    listener.onClick = note("click");
    listener.onBeginDrag = note("begin");
    listener.onEndDrag = note("end");
}

TEST_F(UiTest, TwoFingersEachKeepTheirOwnPress) {
    button("A", {0, 0, 200, 200});
    button("B", {300, 0, 200, 200});
    down(0, {100, 100});
    down(1, {400, 100});
    // Finger 1 is still down on B, and lifting finger 0 must neither click B nor end its press.
    up(0, {100, 100});
    EXPECT_EQ(journal, (Journal{"A.click"}));
    up(1, {400, 100});
    EXPECT_EQ(journal, (Journal{"A.click", "B.click"}));

    journal.clear();
    down(0, {100, 100});
    up(0, {400, 100});
    EXPECT_TRUE(journal.empty()) << "released over another button: no click";
}

TEST_F(UiTest, TheTopmostTargetTakesThePressAndPassesItUp) {
    Object& panel = place("Panel", {0, 0, 400, 400}).object();
    panel.add<Image>();
    listen(panel, journal);
    // The label is a target but has no listener, so a press on it climbs to Panel.
    Object& label = place("Label", {0, 0, 100, 100}, &panel).object();
    label.add<Image>();
    Object& cover = place("Cover", {50, 50, 100, 100}).object();
    cover.add<Image>();
    listen(cover, journal);

    tap({20, 20});
    EXPECT_EQ(journal, (Journal{"Panel.down0", "Panel.up0", "Panel.click0"})) << "the label handles nothing";

    journal.clear();
    // This point lies in Panel, Label and Cover at once, while the first tap at 20, 20 missed
    // Cover.
    tap({75, 75});
    EXPECT_EQ(journal, (Journal{"Cover.down0", "Cover.up0", "Cover.click0"})) << "drawn later, so on top";

    journal.clear();
    // Cover is passed over, so the press lands on the label and climbs to Panel as before.
    cover.add<CanvasGroup>().blocksRaycasts = false;
    tap({75, 75});
    EXPECT_EQ(journal.front(), "Panel.down0") << "a group that blocks nothing lets the press through";

    journal.clear();
    cover.get<CanvasGroup>()->blocksRaycasts = true;
    cover.get<Image>()->sortingOrder = -1;
    Canvas& front = Object::create("Front").add<Canvas>();
    front.sortingOrder = 5;
    // High has neither a listener nor a parent with one. It still takes the press, which therefore
    // reaches nobody instead of falling through to Panel on the canvas behind.
    place("High", {0, 0, 60, 60}, &front.object()).object().add<Image>();
    tap({20, 20});
    EXPECT_TRUE(journal.empty()) << "a canvas with a higher order covers the other";
}

TEST_F(UiTest, APressThatNoElementTakesGoesToTheWorld) {
    button("Pause", {600, 0, 120, 120});
    Journal world;
    // Writes the kind of event as its number and then the finger, so "1:1" is a move of finger 1.
    const int id = EventSystem::current().addWorldListener([&](const PointerEvent& event) {
        world.push_back(std::to_string(static_cast<int>(event.kind)) + ":" + std::to_string(event.id));
    });
    // Whoever takes the press keeps the finger until it is lifted. This one begins on empty ground
    // and stays with the world, although it ends over Pause.
    down(1, {300, 600});
    EXPECT_FALSE(EventSystem::current().isPointerTaken(1));
    move(1, {660, 60});
    up(1, {660, 60});
    EXPECT_EQ(world, (Journal{"0:1", "1:1", "2:1"})) << "down, move and up of a world press, even over a button";
    EXPECT_TRUE(journal.empty());

    down(0, {660, 60});
    EXPECT_TRUE(EventSystem::current().isPointerTaken(0));
    // isOverInterface asks for a screen position, so the design pixels are converted first.
    EXPECT_TRUE(EventSystem::current().isOverInterface(screen({660, 60})));
    EXPECT_FALSE(EventSystem::current().isOverInterface(screen({300, 600})));
    up(0, {660, 60});
    // Still the three events from before: a press that the interface takes is not told to the
    // world.
    EXPECT_EQ(world.size(), 3u);
    EXPECT_EQ(journal, (Journal{"Pause.click"}));
    // The listener refers to the local world list, so it has to be gone before the list is.
    EventSystem::current().removeWorldListener(id);
}

TEST_F(UiTest, ADragTakesThePointerFromAButtonUnderIt) {
    Object& list = place("List", {0, 0, 720, 800}).object();
    list.add<Image>();
    listen(list, journal);
    // Row lies on List and takes the press itself, which is why the journal has no down or up of
    // List. It has no use for a drag, so that goes up to its parent.
    button("Row", {0, 0, 720, 100}, &list);

    down(0, {100, 50});
    move(0, {100, 55});
    EXPECT_EQ(journal, Journal{}) << "five design pixels is not yet a drag";
    // 30 design pixels from where the finger came down, enough to begin the drag.
    move(0, {100, 80});
    move(0, {100, 120});
    // The finger lifts on Row, exactly where it came down. Without the drag in between this would
    // be a click.
    up(0, {100, 50});
    EXPECT_EQ(journal, (Journal{"List.begin0", "List.end0"})) << "no click after a drag";
}

TEST_F(UiTest, ADisabledButtonStillCoversWhatLiesBelow) {
    button("Back", {0, 0, 300, 300});
    // Placed after Back, so Front is on top at the point tapped below. If a disabled button let
    // presses through, the journal would hold a click of Back.
    Button& front = button("Front", {0, 0, 200, 200});
    front.interactable = false;
    tap({100, 100});
    EXPECT_TRUE(journal.empty());
    // Front is switched on again, so the group alone accounts for what follows.
    front.interactable = true;
    canvas->object().add<CanvasGroup>().interactable = false;
    tap({100, 100});
    EXPECT_TRUE(journal.empty()) << "a group can switch off every control below it";
    EXPECT_FALSE(front.isInteractable());
    EXPECT_EQ(front.state(), Selectable::State::Disabled);
}

TEST_F(UiTest, ButtonsShowTheirPressAndSquash) {
    Button& tinted = button("Tinted", {0, 0, 200, 200});
    // Without a fade the colour changes at once and can be checked straight after the press.
    tinted.fadeDuration = 0;
    Button& squashed = button("Squashed", {300, 0, 200, 200});
    squashed.transition = Transition::Scale;
    squashed.fadeDuration = 0;

    down(0, {100, 100});
    EXPECT_EQ(tinted.object().get<Image>()->tint, tinted.pressedColor);
    up(0, {100, 100});
    EXPECT_EQ(tinted.object().get<Image>()->tint, tinted.normalColor);

    down(0, {400, 100});
    EXPECT_FLOAT_EQ(squashed.transform().localScale().x, squashed.pressedScale);
    // Game time stops between the press and the release, and the button must still return to its
    // full size.
    Time::setScale(0);
    up(0, {400, 100});
    EXPECT_FLOAT_EQ(squashed.transform().localScale().x, 1) << "transitions run while the game is paused";
    EXPECT_EQ(journal.back(), "Squashed.click");
}

TEST_F(UiTest, HoverEntersAndExits) {
    Object& panel = place("Panel", {0, 0, 200, 200}).object();
    panel.add<Image>();
    auto& listener = panel.add<PointerListener>();
    listener.onEnter = [&](PointerData&) { journal.push_back("enter"); };
    listener.onExit = [&](PointerData&) { journal.push_back("exit"); };
    // Two moves inside the panel and one out of it: entering is reported when the pointer comes in
    // and not on every move.
    move(0, {100, 100});
    move(0, {150, 150});
    move(0, {500, 500});
    EXPECT_EQ(journal, (Journal{"enter", "exit"}));

    // A hover effect that adds components as the pointer comes, and a handler that replaces itself as it runs:
    // under the address sanitizer, either would be a use after free if the delivery held on to what they changed.
    listener.onEnter = [&](PointerData&) {
        journal.push_back("effect");
        // The listeners go onto the same object whose listeners are being called, so the list
        // grows during the delivery. The reference taken above is used again afterwards, so adding
        // components must not move the existing ones.
        for (int i = 0; i < 16; ++i)
            panel.add<PointerListener>();
    };
    listener.onExit = [&](PointerData&) {
        // The assignment replaces the function that is running, and the line after it still uses
        // what that function captured. This works only if the delivery keeps the running handler
        // alive until it returns.
        listener.onExit = [&](PointerData&) { journal.push_back("second exit"); };
        journal.push_back("replaced");
    };
    move(0, {100, 100});
    move(0, {500, 500});
    move(0, {100, 100});
    move(0, {500, 500});
    // The journal was not cleared, so it begins with the first pair. The first handler runs once
    // more before its replacement takes over.
    EXPECT_EQ(journal, (Journal{"enter", "exit", "effect", "replaced", "effect", "second exit"}));
}

TEST_F(UiTest, MasksCutWhereAPressLands) {
    Object& view = place("View", {0, 0, 200, 200}).object();
    view.add<RectMask>();
    button("Inside", {150, 150, 200, 200}, &view);
    // The button reaches from 150 to 350 but the mask ends at 200, so this point is on the button
    // and outside the mask.
    tap({250, 250});
    EXPECT_TRUE(journal.empty()) << "outside the mask the button cannot be pressed";
    tap({180, 180});
    EXPECT_EQ(journal, (Journal{"Inside.click"}));
}

} // namespace
} // namespace tw::testing
