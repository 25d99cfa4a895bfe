/*
 * Works toggles, a dropdown and an input field the way a player would, with taps and typed text
 * from the UiTest fixture. Places and taps are in design pixels with y growing downwards, and a
 * place is given as x, y, width and height. Typed text waits in Input until a frame runs, so a
 * check on it comes after a call of frames. The journal of the fixture records the clicks of
 * buttons, and an empty one shows that a press reached no button.
 */
#include "UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tw::testing {
namespace {

/// A toggle over a plain image, with a check mark, in a group.
Toggle& toggle(RectTransform& rect, ToggleGroup* group) {
    rect.object().add<Image>();
    Toggle& made = rect.object().add<Toggle>();
    Object& mark = RectTransform::create("Check", &rect.object()).object();
    made.checkmark = &mark.add<Image>();
    made.setGroup(group);
    return made;
}

TEST_F(UiTest, AToggleGroupKeepsOneOn) {
    auto& group = canvas->object().add<ToggleGroup>();
    Toggle& music = toggle(place("Music", {0, 0, 100, 100}), &group);
    Toggle& sound = toggle(place("Sound", {200, 0, 100, 100}), &group);
    std::vector<std::string> changes;
    music.onValueChanged.add([&](bool on) { changes.push_back(on ? "music on" : "music off"); });
    sound.onValueChanged.add([&](bool on) { changes.push_back(on ? "sound on" : "sound off"); });

    tap({50, 50});
    EXPECT_TRUE(music.isOn());
    EXPECT_TRUE(music.checkmark->isEnabled());
    tap({250, 50});
    EXPECT_FALSE(music.isOn());
    EXPECT_FALSE(music.checkmark->isEnabled()) << "the check mark shows only while on";
    EXPECT_TRUE(sound.isOn());
    // Tapping the toggle that is on would turn it off, which the group refuses while
    // allowSwitchOff is false. The refusal tells no listener either, so the list of changes still
    // has three entries.
    tap({250, 50});
    EXPECT_TRUE(sound.isOn()) << "the one that is on stays on";
    // The order matters to listeners: the old toggle reports that it is off before the new one
    // reports that it is on.
    EXPECT_EQ(changes, (std::vector<std::string>{"music on", "music off", "sound on"}));

    group.allowSwitchOff = true;
    tap({250, 50});
    EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(UiTest, AToggleGroupMayGrowWhileItTurnsItsTogglesOff) {
    // A tab bar that adds a tab when one goes off; under the address sanitizer a pass over the grown list would fail.
    auto& group = canvas->object().add<ToggleGroup>();
    // The handler below makes new toggles in the same group, so the group's list grows while the
    // group is still turning First off.
    Toggle& first = toggle(place("First", {0, 0, 100, 100}), &group);
    toggle(place("Second", {200, 0, 100, 100}), &group);
    int added = 0;
    first.onValueChanged.add([&](bool on) {
        // The first tap turns First on and adds nothing. The second tap turns Second on and so
        // First off, and that adds the eight.
        if (!on)
            for (int i = 0; i < 8; ++i, ++added)
                toggle(place("Added", {400, 0, 100, 100}), &group);
    });
    tap({50, 50});
    tap({250, 50});
    EXPECT_EQ(added, 8);
    EXPECT_EQ(group.toggles().size(), 10u);
    // Second alone is on: the toggles added on the way join the group switched off.
    EXPECT_EQ(group.activeToggles().size(), 1u);
    group.setAllTogglesOff();
    EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(UiTest, ADropdownListsItsOptionsOverEverything) {
    RectTransform& rect = place("Places", {100, 100, 300, 80});
    rect.object().add<Image>();
    auto& dropdown = rect.object().add<Dropdown>();
    dropdown.options = {"Choose a place", "Harbour", "Castle"};
    auto& caption = RectTransform::create("Caption", &rect.object()).object().add<Text>();
    dropdown.captionText = &caption;
    // The options and the caption must be in place by now, as this call writes the chosen option
    // into the caption.
    dropdown.setValueWithoutNotify(0);
    EXPECT_EQ(caption.text, "Choose a place");
    // The button begins at y 180, the lower edge of the dropdown, so the opened list lies over it.
    button("Below", {100, 180, 300, 400});
    std::vector<int> chosen;
    dropdown.onValueChanged.add([&](int value) { chosen.push_back(value); });

    tap({250, 140});
    ASSERT_TRUE(dropdown.isExpanded());
    ASSERT_EQ(dropdown.rows().size(), 3u);
    // The rows are 72 high and begin at the dropdown's lower edge. The second one runs from 252 to
    // 324, and its middle is 180 + 72 + 36 = 288.
    tap({250, 180 + 72 + 36});
    EXPECT_EQ(chosen, std::vector<int>{1}) << "the second row, which covers the button below";
    EXPECT_EQ(caption.text, "Harbour");
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_TRUE(journal.empty());

    tap({250, 140});
    tap({600, 1000});
    EXPECT_FALSE(dropdown.isExpanded()) << "a press outside closes it";
    // Closing the list without picking a row is not a choice, so the listener is not called again.
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(journal.empty()) << "and reaches nothing else";
}

TEST_F(UiTest, AnInputFieldTakesTypedTextOnceItIsPressed) {
    RectTransform& rect = place("Name", {0, 0, 400, 80});
    rect.object().add<Image>();
    auto& field = rect.object().add<InputField>();
    field.characterLimit = 5;
    field.textComponent = &RectTransform::create("Text", &rect.object()).object().add<Text>();
    field.textComponent->raycastTarget = false;
    std::vector<std::string> ended;
    field.onEndEdit.add([&](const std::string& text) { ended.push_back(text); });

    // No field has the focus yet, so the frame uses this text up. Left waiting, it would land in
    // the field after the tap.
    Input::pushText("ignored");
    frames(1);
    EXPECT_EQ(field.text(), "");
    tap({200, 40});
    EXPECT_TRUE(field.isFocused());
    // Six characters for a limit of five, so the last one is cut. As ë takes two bytes, a limit in
    // bytes would have stopped after the first bracket.
    Input::pushText("Zoë<b>");
    frames(1);
    EXPECT_EQ(field.text(), "Zoë<b") << "cut to five characters, not bytes";
    // Each backspace takes away one whole character: b, then the bracket.
    Input::pushText("\b\b");
    frames(1);
    EXPECT_EQ(field.text(), "Zoë");
    // Zoë is four bytes long. Comparing just those leaves out whatever the field shows after its
    // text while it has the focus.
    EXPECT_EQ(field.textComponent->text.substr(0, 4), "Zoë");
    EXPECT_EQ(inspect::findVisible("Name") ? "seen" : "unseen", std::string("seen"));

    tap({600, 600});
    EXPECT_FALSE(field.isFocused()) << "a press elsewhere ends the editing";
    // The end of the editing is reported once, with the final text.
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë"});
    Input::pushText("x");
    frames(1);
    EXPECT_EQ(field.text(), "Zoë");
}

} // namespace
} // namespace tw::testing
