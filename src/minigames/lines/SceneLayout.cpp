// The line game's scene: its screens, popups and templates, built from the widget kit, with their wiring.

#include "minigames/common/MiniGameBridge.h"
#include "minigames/common/SceneScreens.h"
#include "minigames/lines/GameGrid.h"
#include "minigames/lines/GameManager.h"
#include "minigames/lines/Scene.h"
#include "minigames/lines/Screens.h"

#include "engine/anim/Ease.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "framework/GameSnd.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw::WL::Wickerlace {
namespace {

namespace palette = kit::palette;
using kit::Tone;
using namespace minigame::scene;

constexpr const char* kCatalogue = "levels/lines/catalog.json";
constexpr float kBoardSide = 660;
constexpr Vec2 kCellSize{100, 100};
constexpr float kTileSpacing = 20;

/// One colour for each line, told apart also by its end mark.
const std::vector<Color> kLineColours{
    Color::hex(0xff5a5f), Color::hex(0x3fa9f5), Color::hex(0x5bd25b), Color::hex(0xffc83d),
    Color::hex(0xa66bff), Color::hex(0xff7a1a), Color::hex(0x4fd2ff), Color::hex(0xff7eb6),
    Color::hex(0x9be34a), Color::hex(0xb07a4a), Color::hex(0x2ec4b6), Color::hex(0xe8e8f0),
};
// Goes with the twelve entries of kLineColours and the sprites wl_mark_0 to wl_mark_11. The
// colours and the marks reach the grid as two separate lists, so change both together.
constexpr int kEndMarks = 12;

// --- Templates -------------------------------------------------------------------------------------------------

void buildGridCell(Object& root) {
    RectTransform& rect = RectTransform::of(root);
    rect.setSize(kCellSize);
    auto& cell = root.add<GridCellWickerlace>();
    // Creates one child image and returns its address, so that the cell component points at its
    // own children. All the pictures a cell may need are made here in one go, one member for each.
    const auto piece = [&](std::string_view name, std::string_view sprite) { return &fullImage(root, name, sprite); };
    cell.background = piece("Ground", "wl_cell");
    cell.placed = piece("Placed", "wl_placed");
    // Roughly a third opaque, so that the ground made before it still shows through.
    cell.placed->color = Color{1, 1, 1, 0.35f};
    cell.topLine = piece("LineTop", "wl_line_top");
    cell.bottomLine = piece("LineBottom", "wl_line_bottom");
    cell.leftLine = piece("LineLeft", "wl_line_left");
    cell.rightLine = piece("LineRight", "wl_line_right");
    cell.block = piece("Block", "wl_block");
    cell.topBorder = piece("BorderTop", "wl_border_top");
    cell.bottomBorder = piece("BorderBottom", "wl_border_bottom");
    cell.leftBorder = piece("BorderLeft", "wl_border_left");
    cell.rightBorder = piece("BorderRight", "wl_border_right");
    // The corner names are easy to mix up. topLeftCorner and its three neighbours take the border
    // corners (wl_corner_tl and so on), while cornerTopLeft further down takes a bent piece of the
    // line (wl_corner_pipe_tl).
    cell.topLeftCorner = piece("CornerTopLeft", "wl_corner_tl");
    cell.topRightCorner = piece("CornerTopRight", "wl_corner_tr");
    cell.bottomLeftCorner = piece("CornerBottomLeft", "wl_corner_bl");
    cell.bottomRightCorner = piece("CornerBottomRight", "wl_corner_br");
    cell.straightVertical = piece("StraightVertical", "wl_straight_v");
    cell.straightHorizontal = piece("StraightHorizontal", "wl_straight_h");
    cell.unconnectedTop = piece("StubTop", "wl_stub_top");
    cell.unconnectedBottom = piece("StubBottom", "wl_stub_bottom");
    cell.unconnectedLeft = piece("StubLeft", "wl_stub_left");
    cell.unconnectedRight = piece("StubRight", "wl_stub_right");
    cell.cornerTopLeft = piece("TurnTopLeft", "wl_corner_pipe_tl");
    cell.cornerTopRight = piece("TurnTopRight", "wl_corner_pipe_tr");
    cell.cornerBottomLeft = piece("TurnBottomLeft", "wl_corner_pipe_bl");
    cell.cornerBottomRight = piece("TurnBottomRight", "wl_corner_pipe_br");
    cell.endUnConnected = piece("End", "wl_end");
    cell.endTop = piece("EndTop", "wl_end_top");
    cell.endBottom = piece("EndBottom", "wl_end_bottom");
    cell.endLeft = piece("EndLeft", "wl_end_left");
    cell.endRight = piece("EndRight", "wl_end_right");
    // wl_mark_0 is only the sprite the cell is built with. The names of all the marks are handed
    // to the grid in buildGameScreen.
    cell.endMark = piece("EndMark", "wl_mark_0");
    cell.hint = piece("Hint", "wl_hint");
}

void buildPackRow(Object& root) {
    auto& row = packRowOf<PackListItemWickerlace>(root, "wl_emblem");
    // Hangs under lockedContainer, so it disappears together with that container.
    // PackListItemWickerlace::ShowLock also turns it off for a locked pack that is not opened by
    // stars.
    Object& stars = kit::node(*row.lockedContainer, "StarsLocked", {400, 60}, {-90, -50}).object();
    row.starsLockedContainer = &stars;
    row.starAmountText = &kit::label(stars, "Text", "", kit::kTextBody, {300, 60}, {-20, 0});
    // The text ends next to the star: 300 wide and centred at -20, the label reaches x = 130, and
    // the 52 wide icon centred at 160 begins at 134.
    row.starAmountText->style.align = TextAlign::End;
    kit::icon(stars, "Star", "icon_star", {52, 52}, {160, 0});
}

void buildLevelTile(Object& root) {
    auto& tile = levelTileOf<LevelListItemWickerlace>(root);
    // The icons under the number share one spot because LevelListItemWickerlace::ShowState hides
    // them all before it shows the one that fits the level.
    tile.starIcon = &kit::icon(root, "TileStar", "icon_star", {56, 56}, {0, -40});
    tile.completeIcon = &kit::icon(root, "TileOpen", "icon_star_empty", {52, 52}, {0, -40});
    tile.playIcon = &kit::icon(root, "Play", "icon_play", {48, 48}, {0, -40});
    // The cover and the padlock come as a pair, and ShowState shows them together.
    const TileLock lock = levelTileLock(root);
    tile.m_LockCoverImage = &lock.cover;
    tile.lockedIcon = &lock.padlock;
}

// --- Screens ---------------------------------------------------------------------------------------------------

ScreenWickerlace& buildGameScreen(Object& canvas, GameGridWickerlace*& gridOut, GameManagerWickerlace& game,
                                  PopupManagerWickerlace& popups) {
    // Builds the counters, the board and the button row, and wires them to the grid and the game
    // manager. The grid is created in here but needed by buildScene as well, so it goes back
    // through gridOut.
    auto& screen = screenOf<ScreenWickerlace>(canvas, "GameScreenWickerlace", "game");
    Object& root = screen.object();
    background(root, palette::dusk);
    // Counters: moves, joined lines, filled cells.
    Image& strip = kit::panel(root, "Counters", "ui_pill", {660, 90}, {0, 640 - kTopBarHeight - 70});
    strip.color = palette::night;
    // Makes a box with its caption above and its value below, and returns the value text for the
    // grid to write to. The boxes are 210 wide and stand 215 apart, so the three take up 640 of
    // the strip's 660.
    const auto counter = [&](std::string_view name, std::string_view captionKey, float x) {
        Object& box = kit::node(strip.object(), name, {210, 80}, {x, 0}).object();
        keyed(kit::label(box, "Caption", "", kit::kTextSmall, {200, 30}, {0, 20}), captionKey).color = palette::mist;
        return &kit::label(box, std::string(name) + "Value", "0", kit::kTextBody, {200, 40}, {0, -14});
    };
    Text* moves = counter("Moves", "MG_MOVES", -215);
    Text* lines = counter("Lines", "MG_LINES", 0);
    Text* fill = counter("Fill", "MG_FILLED", 215);

    // The panel is 700 high and centred at 40, so its lower edge lies at -310. The tallest button
    // below is 140 high at -480 and ends at -410, which leaves 100 between them.
    Image& board = kit::panel(root, "Board", "ui_panel", {kBoardSide + 40, kBoardSide + 40}, {0, 40});
    RectTransform& container = kit::node(board.object(), "Grid", {kBoardSide, kBoardSide});
    Image& catcher = container.object().add<Image>();
    // With an alpha of 0 the image cannot be seen. It gives the whole square a graphic for pointer
    // input to land on, not just the places where a cell is.
    catcher.color = Color{0, 0, 0, 0};
    auto& grid = container.object().add<GameGridWickerlace>();
    grid.gridContainer = &container;
    grid.lineColors = kLineColours;
    for (int i = 0; i < kEndMarks; ++i)
        grid.endMarks.push_back("wl_mark_" + std::to_string(i));
    // A child of the grid container, so it is positioned in the same space as the grid. It starts
    // hidden, and the grid gets a pointer to it.
    Image& cursor = kit::icon(container.object(), "Cursor", "wl_cursor", {110, 110});
    cursor.object().setActive(false);
    grid.cursorImage = &cursor;
    grid.moveAmountText = moves;
    grid.lineAmountText = lines;
    grid.fillAmountText = fill;
    gridOut = &grid;

    // The click callbacks stay with their buttons and could run when the grid or the manager is
    // already gone. They therefore hold handles, and get() is tested before each use.
    Handle<GameGridWickerlace> board2 = &grid;
    Handle<GameManagerWickerlace> flow = &game;
    // All five buttons share this height and stand 145 apart. They get smaller toward the sides
    // (140, 120, 110), so 15 units stay free beside the middle one: it ends at 70 and the next
    // begins at 85.
    const float row = -480;
    Button& last = kit::button(root, "BtnLastLevel",
                               {.tone = Tone::Dusk, .iconSprite = "icon_left", .size = {110, 110}}, {-290, row});
    last.onClick.add([flow] {
        GameSnd::Play("click");
        if (auto* shown = flow.get())
            shown->LastLevel();
    });
    Button& undo =
        kit::button(root, "BtnUndo", {.tone = Tone::Blue, .iconSprite = "icon_undo", .size = {120, 120}}, {-145, row});
    undo.onClick.add([board2] {
        GameSnd::Play("click");
        if (auto* shown = board2.get())
            shown->UndoLastMove();
    });
    grid.undoButton = &undo;
    Button& hint =
        kit::button(root, "BtnHint", {.tone = Tone::Gold, .iconSprite = "icon_hint", .size = {140, 140}}, {0, row});
    hint.onClick.add([&popups] {
        GameSnd::Play("click");
        // A click only opens the popup; the hint itself is given by uiHintMgWickerlace::GrantHint.
        // The id has to match the entry in popupInfos in buildScene.
        popups.Show("game_hint");
    });
    Image& badge = kit::panel(hint.object(), "Badge", "ui_badge", {54, 54}, {50, 50});
    // This count goes to the game manager, unlike the three counters above, which go to the grid.
    game.hintAmountText = &kit::label(badge.object(), "Count", "", kit::kTextSmall, {48, 40});
    Button& reset = kit::button(root, "BtnReset", {.tone = Tone::Green, .iconSprite = "icon_retry", .size = {120, 120}},
                                {145, row});
    reset.onClick.add([board2] {
        GameSnd::Play("click");
        if (auto* shown = board2.get())
            shown->ResetBoard();
    });
    Button& next = kit::button(root, "BtnNextLevel",
                               {.tone = Tone::Dusk, .iconSprite = "icon_right", .size = {110, 110}}, {290, row});
    next.onClick.add([flow] {
        GameSnd::Play("click");
        if (auto* shown = flow.get())
            shown->NextLevel();
    });
    game.lastLevelButton = &last;
    game.nextLevelButton = &next;
    return screen;
}

TopBarWickerlace& buildTopBar(Object& canvas) {
    auto parts = topBarOf<TopBarWickerlace, ScreenBackButtonWickerlace>(canvas, "TopBarWickerlace", "Stars", "Star",
                                                                        "icon_star");
    // No level is running when the bar is built, so the header starts hidden.
    // TopBarWickerlace::OnLevelStarted writes the level number and turns the header text on.
    parts.header.object().setActive(false);
    parts.bar.starAmountText = &parts.counter;
    return parts.bar;
}

// --- Popups ----------------------------------------------------------------------------------------------------

LevelCompletePopupWickerlace& buildCompletePopup(Object& canvas) {
    auto& popup = popupOf<LevelCompletePopupWickerlace>(canvas, "LevelCompletePopupWickerlace", "MG_LEVEL_COMPLETE",
                                                        {640, 860}, Tone::Green, CrossCloses::Plain);
    // Closing with the cross is the same as the back key: back to the level list.
    Object& body = popupBody(popup);
    Image& star = kit::icon(body, "Star", "icon_star", {170, 170}, {0, 250});
    // The popup shows and hides the star through the alpha of this group, and the fade of a newly
    // earned star runs on it too.
    popup.starEarnedImage = &star.object().add<CanvasGroup>();
    popup.starEarnedAnimCurve = overshoot;
    popup.numMovesText = &kit::label(body, "ResultMoves", "", kit::kTextBody, {540, 80}, {0, 120}, true);
    popup.numMovesColor = Color::hex(0x1f74c9);
    popup.starInfoText = &kit::label(body, "StarInfo", "", kit::kTextSmall + 2, {540, 70}, {0, 50}, true);
    popup.giftProgressBar = &progressBar(body, "GiftProgress", {400, 50}, {-20, -40}, Tone::Gold);
    popup.giftProgressText = &kit::label(popup.giftProgressBar->object(), "Text", "", kit::kTextSmall, {400, 44});
    Text& note =
        keyed(kit::label(body, "GiftNote", "", kit::kTextSmall, {540, 40}, {0, -90}, true), "MG_LINES_GIFT_NOTE");
    note.color = palette::dusk;

    const auto action = [&](std::string_view name, const kit::ButtonLook& look, Vec2 at, std::string what) -> Button& {
        return actionButton(popup, body, name, look, at, std::move(what));
    };
    // The two main choices exclude each other: OnShowing leaves the next button on, except after
    // the last level of a pack, when the way back to the packs takes its place.
    const ResultChoices choices = resultChoices(popup, body, -200);
    popup.nextLevelButton = &choices.next.object();
    popup.backToMenuButton = &choices.packs.object();
    action("BtnReplay", {.tone = Tone::Blue, .iconSprite = "icon_retry", .size = {120, 120}}, {-140, -340}, "replay");
    action("BtnLevels", {.tone = Tone::Violet, .iconSprite = "icon_grid", .size = {120, 120}}, {140, -340},
           "back_to_level_list");

    // The layer in which a gift opens, over the whole popup.
    RectTransform& layer = stretched(popup.object(), "GiftLayer");
    // This group fades the layer out as a whole at the end. The dark image gets a group of its
    // own, so it can fade in while the rest of the layer is already opaque.
    popup.giftAnimContainer = &layer.object().add<CanvasGroup>();
    Image& dim = stretched(layer.object(), "Fade").object().add<Image>();
    dim.color = palette::ink.withAlpha(0.8f);
    popup.giftAnimBkgFade = &dim.object().add<CanvasGroup>();
    keyed(kit::label(layer.object(), "Caption", "", kit::kTextTitle, {600, 80}, {0, -220}), "MG_LINES_GIFT");
    // Off until PlayGiftAwardedAnimation turns it on. The popup's ResetUI turns it off again, even
    // when a gift was cut short.
    layer.object().setActive(false);

    // At rest the box is the small gift at the end of the bar; it grows to its full size when it opens.
    RectTransform& boxRect = kit::node(body, "GiftBox", {260, 260}, {232, -40});
    // At this scale the box is 260 * 0.3 = 78 wide. Centred at 232 it begins at 193, just past the
    // end of the progress bar at 180. The scale is set before the component is added because
    // GiftBoxWickerlace::awake records it as the one to return to.
    boxRect.transform().setLocalScale(0.3f);
    auto& box = boxRect.object().add<GiftBoxWickerlace>();
    box.animCurve = overshoot;
    Image& contents = kit::icon(boxRect.object(), "Contents", "icon_hint", {200, 200});
    box.giftContainer = &contents.object().add<CanvasGroup>();
    // Hangs under the contents, so it rises and fades in together with the hint icon.
    kit::label(contents.object(), "Amount", "+1", 64, {160, 90}, {110, -80});
    Image& base = kit::icon(boxRect.object(), "Base", "wl_gift_base", {260, 260});
    // The base, the lid and the contents each have their own group because the opening fades them
    // at different moments.
    box.giftBase = &base.object().add<CanvasGroup>();
    Image& lid = kit::icon(boxRect.object(), "Lid", "wl_gift_lid", {260, 130}, {0, 70});
    box.giftTop = &lid.object().add<CanvasGroup>();
    popup.giftBox = &box;
    return popup;
}

// --- The scene -------------------------------------------------------------------------------------------------

void buildScene() {
    prepareStandalone();
    // The framework's singletons first: the others find them as they wake.
    Object& framework = Object::create("WickerlaceFramework");
    framework.add<GameEventManagerWickerlace>();
    framework.add<SaveManagerWickerlace>();
    auto& sounds = framework.add<SoundManagerWickerlace>();
    // The id and the clip share one name. Code asks for a sound by its id, as
    // PlayGiftAwardedAnimation does with "gift-awarded", so a rename has to be made in both
    // places.
    for (const char* id : {"tile-placed", "level-completed", "gift-awarded"})
        sounds.soundInfos.push_back({.id = id, .clip = id});

    Object& canvasObject = sceneCanvas("WickerlaceCanvas");
    auto& screens = canvasObject.add<ScreenManagerWickerlace>();
    auto& popups = canvasObject.add<PopupManagerWickerlace>();

    // Created before the screens, because buildGameScreen connects its buttons and the hint count
    // to the manager.
    Object& flow = Object::create("GameManagerWickerlace");
    auto& game = flow.add<GameManagerWickerlace>();
    // A missing catalogue does not stop the scene from being built: the error is logged and
    // bundleInfos is left as it was.
    if (const auto catalogue = Resources::readJson(kCatalogue))
        game.bundleInfos = ReadCatalogue(*catalogue);
    else
        log::error("[Wickerlace] The catalogue {} is missing", kCatalogue);

    // Filled in by buildGameScreen while the list below is evaluated, so it is still null before
    // that assignment and may be read only after it.
    GameGridWickerlace* grid = nullptr;
    screens.screens = {
        &mainScreenOf<MainScreenWickerlace>(canvasObject, "MainScreenWickerlace", "wl_emblem", "GAMEMODE_LINES",
                                            "MG_LINES_TAGLINE", screens, popups),
        &bundleScreenOf<BundleScreenWickerlace>(canvasObject, "BundleScreenWickerlace"),
        &levelListScreenOf<LevelListScreenWickerlace>(canvasObject, "LevelListScreenWickerlace", kTileSpacing),
        &buildGameScreen(canvasObject, grid, game, popups)};
    game.gameGrid = grid;
    buildTopBar(canvasObject);
    // The keys are the names that PopupManagerWickerlace::Show is called with, such as "game_hint"
    // from the hint button.
    popups.popupInfos = {
        {"game_complete", &buildCompletePopup(canvasObject)},
        {"game_pause",
         &pausePopupOf<uiPausePopupWickerlace>(canvasObject, "uiPausePopupWickerlace", CrossCloses::Plain)},
        {"game_hint",
         &hintPopupOf<uiHintMgWickerlace>(canvasObject, "uiHintMgWickerlace", "MG_LINES_HINT", CrossCloses::Plain)},
        {"settings", &settingsPopupOf<Quillstack::SettingsPopupWickerlace>(canvasObject, "SettingsPopupWickerlace",
                                                                           CrossCloses::Plain, false)},
    };
    // Comes after the assignment above, since it needs the finished list.
    popups.InitializePopups();
    // Made last, after every screen and popup on the canvas.
    game.blackScreen = &blackScreen(canvasObject);
}

} // namespace

// Hands over the builder functions without calling them. The objects are made, and the catalogue
// is read, only when a builder runs.
void addLinesScene() {
    Templates::add("Wickerlace/GridCell", buildGridCell);
    Templates::add("Wickerlace/PackRow", buildPackRow);
    Templates::add("Wickerlace/LevelTile", buildLevelTile);
    World::addScene(kSceneName, buildScene);
}

} // namespace tw::WL::Wickerlace
