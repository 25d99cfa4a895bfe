/*
 * Builds the developers' panel in code, laid out from its centre: a title, ten tool buttons in two
 * columns, the place drop-down and a close button. A table pairs each tool button with a
 * uiTestMode method, and one loop turns its rows into buttons. The panel and the home screen are
 * linked both ways, through Home and mTestMode, and the panel starts inactive.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/home/uiStart.h"
#include "shell/testpanel/uiTestMode.h"
#include "widgets/Kit.h"

#include <functional>

namespace tw {
namespace {

constexpr Vec2 kPanel{620, 820};
// Two buttons and the 16 between them make 576, the width also given to the drop-down and the
// close button.
constexpr Vec2 kButton{280, 84};
constexpr float kRowPitch = 96;

} // namespace

uiTestMode& uiTestMode::build(Object& home, uiStart& start) {
    Image& panel = kit::panel(home, "uiTestMode", "ui_panel", kPanel, {0, 40});
    panel.color = Color{0.17f, 0.18f, 0.36f, 0.94f};
    Object& root = panel.object();
    uiTestMode& tools = root.add<uiTestMode>();
    tools.Home = &start;
    kit::label(root, "Title", "Developer tools", kit::kTextButton, {560, 60}, {0, kPanel.y / 2 - 46});

    struct Row {
        const char* name;
        const char* text;
        kit::Tone tone;
        void (uiTestMode::*action)();
    };
    const Row rows[] = {
        {"BtnGold", "+100,000 Gold", kit::Tone::Gold, &uiTestMode::OnClickFreeRefill},
        {"BtnMoney", "+100,000 Money", kit::Tone::Green, &uiTestMode::OnClickMoneyRefill},
        {"BtnCostumes", "All costumes", kit::Tone::Violet, &uiTestMode::OnClickCharacterAllOpen},
        {"BtnLikes", "Reset likes", kit::Tone::Blue, &uiTestMode::OnClickLikeInit},
        {"BtnNoAds", "No ads", kit::Tone::Blue, &uiTestMode::OnClickNoAds},
        {"BtnLanguages", "Languages", kit::Tone::Blue, &uiTestMode::OnClickDownloadLanguages},
        {"BtnOpening", "Opening", kit::Tone::Dusk, &uiTestMode::OnClickOpening},
        {"BtnSettings", "Settings", kit::Tone::Dusk, &uiTestMode::OnClickQuenmarsh},
        {"BtnStageList", "Stage list", kit::Tone::Dusk, &uiTestMode::OnClickStageList},
        {"BtnDataInit", "Reset data", kit::Tone::Red, &uiTestMode::OnClickDataInit},
    };
    // Read again after the loop to place the drop-down: ten rows leave it at 10, so the box sits
    // at 280 - 480 - 4 = -204. The row count must stay even, or the box lands on the last button;
    // two more rows would push it into the close button.
    int i = 0;
    for (const Row& row : rows) {
        // Even indices go left, odd ones right, at x -148 and 148. The integer division puts a
        // pair on one row: 8 and 9 land at 410 - 130 - 4 * 96 = -104.
        const Vec2 at{(i % 2 == 0 ? -1.0f : 1.0f) * (kButton.x / 2 + 8), kPanel.y / 2 - 130 - (i / 2) * kRowPitch};
        Button& button = kit::button(
            root, row.name, {.tone = row.tone, .text = row.text, .size = kButton, .textSize = kit::kTextBody}, at);
        // The action is copied because the row table dies when this call returns.
        button.onClick.add([&tools, action = row.action] { (tools.*action)(); });
        if (row.action == &uiTestMode::OnClickFreeRefill)
            tools.RefillGold = &button.object();
        if (row.action == &uiTestMode::OnClickMoneyRefill)
            tools.RefillMoney = &button.object();
        if (row.action == &uiTestMode::OnClickStageList)
            tools.StageListButton = &button.object();
        ++i;
    }
    // The jump to a place, below the buttons.
    Image& box = kit::panel(root, "PlaceSelectBox", "ui_card_white", {576, 72},
                            {0, kPanel.y / 2 - 130 - (i / 2) * kRowPitch - 4});
    Dropdown& places = box.object().add<Dropdown>();
    places.captionText = &kit::label(box.object(), "Caption", "", kit::kTextBody, {540, 60}, {}, true);
    places.listSprite = Sprite::find("ui_card_white");
    places.onValueChanged.add([&tools](int option) { tools.OnSelectPlace(option); });
    tools.PlaceSelectBox = &places;

    Button& off = kit::button(root, "BtnTestModeOff",
                              {.tone = kit::Tone::Red, .text = "Close", .size = {576, 84}, .textSize = kit::kTextBody},
                              {0, -kPanel.y / 2 + 60});
    off.onClick.add([&tools] { tools.OnClickTestModeOff(); });
    start.mTestMode = &root;
    root.setActive(false);
    return tools;
}

} // namespace tw
