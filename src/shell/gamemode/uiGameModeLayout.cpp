/*
 * Builds the mini-game list and the main scene's bridge object, then connects both to the home
 * screen. The tiles are created under one group, which the list later walks to find them, and
 * their play buttons call back into the tile's own component. The finished list stays hidden until
 * the home screen calls the hook it receives at the end.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/Main.h"
#include "shell/gamemode/MiniGameMng.h"
#include "shell/gamemode/uiGameMode.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{640, 860};
constexpr Vec2 kTile{560, 250};

/// A mini-game: the name it reports under, which is also its stage-log category, and its scene.
struct Game {
    const char* gameName;
    const char* sceneName;
    const char* title;
    const char* emblem;
};

void tile(Object& group, const Game& game, float y) {
    Image& card = kit::panel(group, game.gameName, "ui_button_paper", kTile, {0, y});
    card.raycastTarget = false;
    Object& root = card.object();
    GameTheme& theme = root.add<GameTheme>();
    theme.GameName = game.gameName;
    theme.SceneName = game.sceneName;
    kit::icon(root, "Emblem", game.emblem, {170, 170}, {-170, 8}).raycastTarget = false;
    popups::keyLabel(root, game.title, kit::kTextButton, {320, 56}, {90, 72}, true).raycastTarget = false;
    theme.LvText = &kit::label(root, "LvText", "Lv.0", kit::kTextBody, {150, 44}, {10, 10}, true);
    kit::icon(root, "Star", "icon_star", {44, 44}, {110, 10}).raycastTarget = false;
    theme.StarText = &kit::label(root, "StarText", "0", kit::kTextBody, {90, 44}, {175, 10}, true);
    Button& play = popups::keyButton(
        root, "BtnPlay", "GAMEMODE_PLAY",
        {.tone = kit::Tone::Green, .iconSprite = "icon_play", .size = {300, 84}, .textSize = kit::kTextBody},
        {90, -70});
    play.onClick.add([&theme] { theme.OnClickStartStage(); });
}

} // namespace

uiGameMode& uiGameMode::build(Object& canvas, Main& main) {
    // The main scene's end of the bridge: its location tells the first bridge of the run that this is the main game.
    Object& bridge = Object::create("MiniGameMng");
    // The object is inactive while the component is added, so that Location is already set when
    // the bridge becomes active.
    bridge.setActive(false);
    bridge.add<MiniGameMng>().Location = std::string(MiniGameMng::kMainLocation);
    bridge.setActive(true);

    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiGameMode", "GAMEMODE_TITLE", kBoxSize, kit::Tone::Green);
    Object& root = frame.object();
    uiGameMode& list = root.add<uiGameMode>();
    Object& group = kit::node(frame.body(), "ThemeGroup", {kTile.x, 2 * kTile.y + 20}, {0, 60}).object();
    list.mThemeGroup = &group;
    // With a tile height of 250 the two tiles stand at y 135 and -135. That leaves 20 between them
    // and fills the group's height of 2 * 250 + 20 = 520 exactly.
    tile(group, {"mgWickerlace", "Wickerlace", "GAMEMODE_LINES", "wl_emblem"}, kTile.y / 2 + 10);
    tile(group, {"mgBrambleslide", "Brambleslide", "GAMEMODE_BLOCKS", "vel_emblem"}, -kTile.y / 2 - 10);
    Object& total = kit::node(frame.body(), "Total", {400, 60}, {0, -kBoxSize.y / 2 + 100}).object();
    popups::keyLabel(total, "GAMEMODE_TOTAL", kit::kTextBody, {240, 50}, {-60, 0}, true);
    kit::icon(total, "Star", "icon_star", {50, 50}, {90, 0}).raycastTarget = false;
    list.TotalStarText = &kit::label(total, "TotalStarText", "0", kit::kTextButton, {100, 56}, {160, 0}, true);
    frame.closeButton().onClick.add([&list] { list.OnClose(); });
    root.setActive(false);

    // The home screen has to be built before the list. Without StartUI these hooks stay empty, and
    // a tap on the home screen's mini-game button opens nothing. The hooks capture the list by
    // reference, so the list must live as long as the home screen may call them.
    if (uiStart* home = main.StartUI) {
        home->GameModeUI = &root;
        home->OpenGameMode = [&list] { list.Open(); };
        home->RefreshGameList = [&list] { list.RefreshGameList(); };
    }
    return list;
}

} // namespace tw
