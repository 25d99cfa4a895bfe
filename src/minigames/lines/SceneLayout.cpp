// The line game's scene: its screens, popups and templates, built from the widget kit, with their wiring.

#include "minigames/common/MiniGameBridge.h"
#include "minigames/common/SceneKit.h"
#include "minigames/lines/GameGrid.h"
#include "minigames/lines/GameManager.h"
#include "minigames/lines/Scene.h"
#include "minigames/lines/Screens.h"

#include "engine/anim/Ease.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "framework/GameSnd.h"
#include "services/vqAdsBase.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"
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
constexpr int kEndMarks = 12;

// --- Templates -------------------------------------------------------------------------------------------------

void buildGridCell(Object& root) {
    RectTransform& rect = RectTransform::of(root);
    rect.setSize(kCellSize);
    auto& cell = root.add<GridCellWickerlace>();
    const auto piece = [&](std::string_view name, std::string_view sprite) { return &fullImage(root, name, sprite); };
    cell.background = piece("Ground", "wl_cell");
    cell.placed = piece("Placed", "wl_placed");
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
    cell.endMark = piece("EndMark", "wl_mark_0");
    cell.hint = piece("Hint", "wl_hint");
}

void buildPackRow(Object& root) {
    Image& card = root.add<Image>("ui_card", ImageType::Sliced);
    RectTransform::of(root).setSize(kPackRowSize);
    auto& button = root.add<Button>();
    button.transition = Transition::Scale;
    button.targetGraphic = &card;
    auto& row = root.add<PackListItemWickerlace>();
    row.nameText = &kit::label(root, "Name", "", kit::kTextTitle, {400, 60}, {-90, 40}, true);
    row.nameText->style.align = TextAlign::Start;
    row.descriptionText = &kit::label(root, "Description", "", kit::kTextSmall, {400, 40}, {-90, -4}, true);
    row.descriptionText->style.align = TextAlign::Start;
    row.descriptionText->color = palette::dusk;
    ProgressBarWickerlace& bar = progressBar(root, "Progress", {400, 44}, {-90, -50}, Tone::Green);
    row.progressBarContainer = &bar;
    row.progressText = &kit::label(bar.object(), "Text", "", kit::kTextSmall, {400, 40});
    kit::icon(root, "Board", "wl_emblem", {120, 120}, {228, 0});
    Image& lock = kit::panel(root, "Locked", "ui_card_dark", kPackRowSize - Vec2{0, 0});
    lock.color = palette::ink.withAlpha(0.55f);
    lock.raycastTarget = false;
    row.lockedContainer = &lock.object();
    kit::icon(lock.object(), "Lock", "icon_lock", {84, 84}, {228, 0});
    Object& stars = kit::node(lock.object(), "StarsLocked", {400, 60}, {-90, -50}).object();
    row.starsLockedContainer = &stars;
    row.starAmountText = &kit::label(stars, "Text", "", kit::kTextBody, {300, 60}, {-20, 0});
    row.starAmountText->style.align = TextAlign::End;
    kit::icon(stars, "Star", "icon_star", {52, 52}, {160, 0});
}

void buildLevelTile(Object& root) {
    Image& card = root.add<Image>("ui_card_white", ImageType::Sliced);
    RectTransform::of(root).setSize(kLevelTileSize);
    auto& button = root.add<Button>();
    button.transition = Transition::Scale;
    button.targetGraphic = &card;
    auto& tile = root.add<LevelListItemWickerlace>();
    tile.selectedImage = &kit::panel(root, "Selected", "ui_card_gold", kLevelTileSize + Vec2{8, 8});
    tile.selectedImage->raycastTarget = false;
    tile.levelNumberText = &kit::label(root, "Number", "", kit::kTextTitle, {130, 70}, {0, 18}, true);
    tile.starIcon = &kit::icon(root, "TileStar", "icon_star", {56, 56}, {0, -40});
    tile.completeIcon = &kit::icon(root, "TileOpen", "icon_star_empty", {52, 52}, {0, -40});
    tile.playIcon = &kit::icon(root, "Play", "icon_play", {48, 48}, {0, -40});
    Image& cover = kit::panel(root, "LockCover", "ui_card_dark", kLevelTileSize);
    cover.color = palette::steel;
    cover.raycastTarget = false;
    tile.m_LockCoverImage = &cover;
    tile.lockedIcon = &kit::icon(root, "TileLock", "icon_lock", {70, 70}, {0, 0});
}

// --- Screens ---------------------------------------------------------------------------------------------------

Image& background(Object& screen, Color colour) {
    Image& ground = stretched(screen, "Ground").object().add<Image>();
    ground.color = colour;
    Image& pattern = fullImage(screen, "Pattern", "ui_pattern");
    pattern.type = ImageType::Tiled;
    pattern.color = Color{1, 1, 1, 0.06f};
    return ground;
}

MainScreenWickerlace& buildMainScreen(Object& canvas, ScreenManagerWickerlace& screens,
                                      PopupManagerWickerlace& popups) {
    auto& screen = screenOf<MainScreenWickerlace>(canvas, "MainScreenWickerlace", "main");
    Object& root = screen.object();
    background(root, palette::night);
    kit::icon(root, "Emblem", "wl_emblem", {340, 340}, {0, 240});
    kit::label(root, "Title", "Wickerlace", 84, {640, 120}, {0, 10});
    kit::label(root, "Tagline", "Join every pair of ends and fill the whole board.", kit::kTextBody, {600, 90},
               {0, -80});
    Button& play = kit::button(root, "BtnPlay", {.tone = Tone::Green, .text = "Play", .size = {420, 140}}, {0, -250});
    play.onClick.add([&screens] {
        GameSnd::Play("click");
        screens.Show("bundles");
    });
    Button& settings = kit::button(
        root, "BtnSettings", {.tone = Tone::Blue, .iconSprite = "icon_settings", .size = {120, 120}}, {-110, -440});
    settings.onClick.add([&popups] {
        GameSnd::Play("click");
        popups.Show("settings");
    });
    Button& quit =
        kit::button(root, "BtnQuit", {.tone = Tone::Red, .iconSprite = "icon_exit", .size = {120, 120}}, {110, -440});
    quit.onClick.add([] {
        GameSnd::Play("click");
        minigame::MiniGameBridge::QuitGame();
    });
    return screen;
}

BundleScreenWickerlace& buildBundleScreen(Object& canvas) {
    auto& screen = screenOf<BundleScreenWickerlace>(canvas, "BundleScreenWickerlace", "bundles");
    Object& root = screen.object();
    background(root, palette::night);
    Image& ribbon = kit::panel(root, "Ribbon", "ui_ribbon_blue", {460, 104}, {0, 640 - kTopBarHeight - 70});
    screen.bundleText = &kit::label(ribbon.object(), "BundleName", "", kit::kTextTitle, {380, 70}, {0, 6});
    Handle<BundleScreenWickerlace> self = &screen;
    Button& left = kit::button(root, "BtnLeft", {.tone = Tone::Gold, .iconSprite = "icon_left", .size = {96, 96}},
                               {-300, 640 - kTopBarHeight - 70});
    left.onClick.add([self] {
        GameSnd::Play("click");
        if (auto* shown = self.get())
            shown->OnLeftButtonClicked();
    });
    Button& right = kit::button(root, "BtnRight", {.tone = Tone::Gold, .iconSprite = "icon_right", .size = {96, 96}},
                                {300, 640 - kTopBarHeight - 70});
    right.onClick.add([self] {
        GameSnd::Play("click");
        if (auto* shown = self.get())
            shown->OnRightButtonClicked();
    });
    screen.leftBundleButton = &left;
    screen.rightBundleButton = &right;
    RectTransform& view = kit::node(root, "PackView", {720, 1280 - kTopBarHeight - 200}, {0, -160});
    ScrollRect& scroll = scrollView(view);
    screen.packListContainer = &packPage(view, "Packs");
    screen.packListContainerClone = &packPage(view, "PacksNext");
    scroll.content = screen.packListContainer;
    screen.packListScrollRect = &scroll;
    return screen;
}

LevelListScreenWickerlace& buildLevelListScreen(Object& canvas) {
    auto& screen = screenOf<LevelListScreenWickerlace>(canvas, "LevelListScreenWickerlace", "pack_levels");
    Object& root = screen.object();
    background(root, palette::night);
    Image& ribbon = kit::panel(root, "Ribbon", "ui_ribbon_violet", {480, 104}, {0, 640 - kTopBarHeight - 70});
    screen.packNameText = &kit::label(ribbon.object(), "PackName", "", kit::kTextTitle, {400, 70}, {0, 6});
    RectTransform& view = kit::node(root, "LevelView", {720, 1280 - kTopBarHeight - 330}, {0, -95});
    ScrollRect& scroll = scrollView(view);
    RectTransform& content = levelGrid(view, "Levels", kTileSpacing);
    scroll.content = &content;
    screen.levelListContainer = &content;
    screen.levelListScrollRect = &scroll;
    screen.levelListItemSize = kLevelTileSize;
    Handle<LevelListScreenWickerlace> self = &screen;
    Button& quit =
        kit::button(root, "BtnQuitGame",
                    {.tone = Tone::Red, .text = "Leave", .iconSprite = "icon_exit", .size = {300, 110}}, {0, -570});
    quit.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickQuit();
    });
    return screen;
}

ScreenWickerlace& buildGameScreen(Object& canvas, GameGridWickerlace*& gridOut, GameManagerWickerlace& game,
                                  PopupManagerWickerlace& popups) {
    auto& screen = screenOf<ScreenWickerlace>(canvas, "GameScreenWickerlace", "game");
    Object& root = screen.object();
    background(root, palette::dusk);
    // Counters: moves, joined lines, filled cells.
    Image& strip = kit::panel(root, "Counters", "ui_pill", {660, 90}, {0, 640 - kTopBarHeight - 70});
    strip.color = palette::night;
    const auto counter = [&](std::string_view name, std::string caption, float x) {
        Object& box = kit::node(strip.object(), name, {210, 80}, {x, 0}).object();
        kit::label(box, "Caption", std::move(caption), kit::kTextSmall, {200, 30}, {0, 20}).color = palette::mist;
        return &kit::label(box, std::string(name) + "Value", "0", kit::kTextBody, {200, 40}, {0, -14});
    };
    Text* moves = counter("Moves", "Moves", -215);
    Text* lines = counter("Lines", "Lines", 0);
    Text* fill = counter("Fill", "Filled", 215);

    Image& board = kit::panel(root, "Board", "ui_panel", {kBoardSide + 40, kBoardSide + 40}, {0, 40});
    RectTransform& container = kit::node(board.object(), "Grid", {kBoardSide, kBoardSide});
    Image& catcher = container.object().add<Image>();
    catcher.color = Color{0, 0, 0, 0};
    auto& grid = container.object().add<GameGridWickerlace>();
    grid.gridContainer = &container;
    grid.lineColors = kLineColours;
    for (int i = 0; i < kEndMarks; ++i)
        grid.endMarks.push_back("wl_mark_" + std::to_string(i));
    Image& cursor = kit::icon(container.object(), "Cursor", "wl_cursor", {110, 110});
    cursor.object().setActive(false);
    grid.cursorImage = &cursor;
    grid.moveAmountText = moves;
    grid.lineAmountText = lines;
    grid.fillAmountText = fill;
    gridOut = &grid;

    Handle<GameGridWickerlace> board2 = &grid;
    Handle<GameManagerWickerlace> flow = &game;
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
        popups.Show("game_hint");
    });
    Image& badge = kit::panel(hint.object(), "Badge", "ui_badge", {54, 54}, {50, 50});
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

TopBarWickerlace& buildTopBar(Object& canvas, PopupManagerWickerlace& popups) {
    RectTransform& bar = RectTransform::create("TopBarWickerlace", &canvas);
    bar.setAnchors({0, 1}, {1, 1});
    bar.setPivot({0.5f, 1});
    bar.setSizeDelta({0, kTopBarHeight});
    auto& top = bar.object().add<TopBarWickerlace>();
    RectTransform& backHolder = kit::node(bar.object(), "BackHolder", {110, 110}, {-290, -kTopBarHeight / 2});
    backHolder.setAnchors({0.5f, 1}, {0.5f, 1});
    top.backButton = &backHolder.object().add<CanvasGroup>();
    Button& back = kit::button(backHolder.object(), "BtnBack",
                               {.tone = Tone::Blue, .iconSprite = "icon_back", .size = {100, 100}});
    back.object().add<ScreenBackButtonWickerlace>();
    // On the game screen the same corner pauses; the back button stands over it elsewhere.
    (void)popups;
    RectTransform& header = kit::node(bar.object(), "Header", {300, 90}, {0, -kTopBarHeight / 2});
    header.setAnchors({0.5f, 1}, {0.5f, 1});
    top.headerText = &header.object().add<Text>("", kit::kTextTitle * 1.1f);
    top.headerText->color = palette::paper;
    top.headerText->style.outlineWidth = 5;
    top.headerText->raycastTarget = false;
    header.object().setActive(false);
    Image& pill = kit::panel(bar.object(), "Stars", "ui_pill", {190, 76}, {240, -kTopBarHeight / 2});
    pill.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
    pill.color = palette::ink.withAlpha(0.6f);
    pill.raycastTarget = false;
    kit::icon(pill.object(), "Star", "icon_star", {64, 64}, {-62, 0});
    top.starAmountText = &kit::label(pill.object(), "Count", "0", kit::kTextBody, {110, 60}, {24, 0});
    return top;
}

// --- Popups ----------------------------------------------------------------------------------------------------

LevelCompletePopupWickerlace& buildCompletePopup(Object& canvas) {
    auto& popup = popupOf<LevelCompletePopupWickerlace>(canvas, "LevelCompletePopupWickerlace", "Level complete!",
                                                        {640, 860}, Tone::Green, CrossCloses::Plain);
    // Closing with the cross is the same as the back key: back to the level list.
    Object& body = popupBody(popup);
    Image& star = kit::icon(body, "Star", "icon_star", {170, 170}, {0, 250});
    popup.starEarnedImage = &star.object().add<CanvasGroup>();
    popup.starEarnedAnimCurve = overshoot;
    popup.numMovesText = &kit::label(body, "ResultMoves", "", kit::kTextBody, {540, 80}, {0, 120}, true);
    popup.numMovesColor = Color::hex(0x1f74c9);
    popup.starInfoText = &kit::label(body, "StarInfo", "", kit::kTextSmall + 2, {540, 70}, {0, 50}, true);
    popup.giftProgressBar = &progressBar(body, "GiftProgress", {400, 50}, {-20, -40}, Tone::Gold);
    popup.giftProgressText = &kit::label(popup.giftProgressBar->object(), "Text", "", kit::kTextSmall, {400, 44});
    Text& note =
        kit::label(body, "GiftNote", "Levels until the next free hint", kit::kTextSmall, {540, 40}, {0, -90}, true);
    note.color = palette::dusk;

    const auto action = [&](std::string_view name, kit::ButtonLook look, Vec2 at, std::string what) -> Button& {
        Button& button = kit::button(body, name, look, at);
        Handle<LevelCompletePopupWickerlace> self = &popup;
        button.onClick.add([self, what] {
            GameSnd::Play("click");
            if (auto* shown = self.get())
                shown->HideWithAction(what);
        });
        return button;
    };
    Button& next =
        action("BtnNext", {.tone = Tone::Green, .text = "Next", .iconSprite = "icon_next", .size = {420, 120}},
               {0, -200}, "next_level");
    popup.nextLevelButton = &next.object();
    Button& packs =
        action("BtnPacks", {.tone = Tone::Green, .text = "Packs", .iconSprite = "icon_list", .size = {420, 120}},
               {0, -200}, "back_to_bundle_list");
    popup.backToMenuButton = &packs.object();
    action("BtnReplay", {.tone = Tone::Blue, .iconSprite = "icon_retry", .size = {120, 120}}, {-140, -340}, "replay");
    action("BtnLevels", {.tone = Tone::Violet, .iconSprite = "icon_grid", .size = {120, 120}}, {140, -340},
           "back_to_level_list");

    // The layer in which a gift opens, over the whole popup.
    RectTransform& layer = stretched(popup.object(), "GiftLayer");
    popup.giftAnimContainer = &layer.object().add<CanvasGroup>();
    Image& dim = stretched(layer.object(), "Fade").object().add<Image>();
    dim.color = palette::ink.withAlpha(0.8f);
    popup.giftAnimBkgFade = &dim.object().add<CanvasGroup>();
    kit::label(layer.object(), "Caption", "A free hint!", kit::kTextTitle, {600, 80}, {0, -220});
    layer.object().setActive(false);

    // At rest the box is the small gift at the end of the bar; it grows to its full size when it opens.
    RectTransform& boxRect = kit::node(body, "GiftBox", {260, 260}, {232, -40});
    boxRect.transform().setLocalScale(0.3f);
    auto& box = boxRect.object().add<GiftBoxWickerlace>();
    box.animCurve = overshoot;
    Image& contents = kit::icon(boxRect.object(), "Contents", "icon_hint", {200, 200});
    box.giftContainer = &contents.object().add<CanvasGroup>();
    kit::label(contents.object(), "Amount", "+1", 64, {160, 90}, {110, -80});
    Image& base = kit::icon(boxRect.object(), "Base", "wl_gift_base", {260, 260});
    box.giftBase = &base.object().add<CanvasGroup>();
    Image& lid = kit::icon(boxRect.object(), "Lid", "wl_gift_lid", {260, 130}, {0, 70});
    box.giftTop = &lid.object().add<CanvasGroup>();
    popup.giftBox = &box;
    return popup;
}

uiPausePopupWickerlace& buildPausePopup(Object& canvas) {
    auto& popup = popupOf<uiPausePopupWickerlace>(canvas, "uiPausePopupWickerlace", "Paused", {600, 640}, Tone::Blue,
                                                  CrossCloses::Plain);
    Object& body = popupBody(popup);
    Handle<uiPausePopupWickerlace> self = &popup;
    Button& music = kit::button(body, "BtnMusic", {.tone = Tone::Blue, .iconSprite = "icon_music", .size = {140, 140}},
                                {-100, 150});
    popup.MusicOffImage = &kit::icon(music.object(), "Off", "icon_music_off", {90, 90}, {0, 6}).object();
    music.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickMusic();
    });
    Button& sound =
        kit::button(body, "BtnSound", {.tone = Tone::Blue, .iconSprite = "icon_sound", .size = {140, 140}}, {100, 150});
    popup.SoundOffImage = &kit::icon(sound.object(), "Off", "icon_sound_off", {90, 90}, {0, 6}).object();
    sound.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickSound();
    });
    Button& resume =
        kit::button(body, "BtnResume",
                    {.tone = Tone::Green, .text = "Resume", .iconSprite = "icon_play", .size = {400, 120}}, {0, -30});
    resume.onClick.add([self] {
        if (auto* shown = self.get()) {
            shown->OnClickSoundOnly();
            shown->Hide(false);
        }
    });
    Button& exit =
        kit::button(body, "BtnExit",
                    {.tone = Tone::Red, .text = "Levels", .iconSprite = "icon_grid", .size = {400, 120}}, {0, -170});
    exit.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickExit();
    });
    return popup;
}

uiHintMgWickerlace& buildHintPopup(Object& canvas) {
    auto& popup =
        popupOf<uiHintMgWickerlace>(canvas, "uiHintMgWickerlace", "Hint", {600, 600}, Tone::Gold, CrossCloses::Plain);
    Object& body = popupBody(popup);
    kit::icon(body, "Bulb", "icon_hint", {150, 150}, {0, 150});
    kit::label(body, "Text", "Watch a short video and one line is laid for you.", kit::kTextBody, {500, 110}, {0, 10},
               true);
    Button& watch =
        kit::button(body, "BtnWatch",
                    {.tone = Tone::Green, .text = "Watch", .iconSprite = "icon_ad", .size = {400, 120}}, {0, -150});
    Handle<uiHintMgWickerlace> self = &popup;
    watch.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickAdHint();
    });
    popup.mHintAdButton = &watch;
    Image& cover = kit::panel(watch.object(), "Waiting", "ui_button_grey", {400, 120});
    popup.mHintAdButtonDisableImage = &cover.object();
    Image& spinner = kit::icon(cover.object(), "Spinner", "ui_spinner", {70, 70});
    popup.mHintAdButtonLoadingImage = &spinner.object();
    return popup;
}

Quillstack::SettingsPopupWickerlace& buildSettingsPopup(Object& canvas) {
    auto& popup = popupOf<Quillstack::SettingsPopupWickerlace>(canvas, "SettingsPopupWickerlace", "Settings",
                                                               {600, 560}, Tone::Blue, CrossCloses::Plain);
    Object& body = popupBody(popup);
    const auto slider = [&](std::string_view name, std::string caption, std::string_view iconSprite,
                            float y) -> ToggleSliderWickerlace& {
        Object& row = kit::node(body, name, {500, 120}, {0, y}).object();
        kit::icon(row, "Icon", iconSprite, {80, 80}, {-200, 0});
        kit::label(row, "Caption", std::move(caption), kit::kTextBody, {200, 60}, {-50, 0}, true);
        Image& track = kit::panel(row, "Track", "ui_pill", {170, 76}, {150, 0});
        auto& toggle = track.object().add<ToggleSliderWickerlace>();
        toggle.handleSlideArea = &track.rectTransform();
        toggle.handleColorGraphic = &track;
        toggle.handleOffColor = palette::steel;
        toggle.handleOnColor = palette::green;
        toggle.defaultIsOn = false;
        toggle.onText = &kit::label(track.object(), "On", "ON", kit::kTextSmall, {80, 40}, {-36, 0});
        toggle.offText = &kit::label(track.object(), "Off", "OFF", kit::kTextSmall, {80, 40}, {36, 0});
        Image& knob = kit::icon(track.object(), "Knob", "ui_knob", {66, 66});
        RectTransform& knobRect = knob.rectTransform();
        knobRect.setSize({66, 66});
        toggle.handle = &knobRect;
        // The knob rests at the track's ends, inside it.
        toggle.handleSlideArea = &kit::node(track.object(), "Slide", {170 - 76, 76});
        return toggle;
    };
    popup.musicToggle = &slider("Music", "Music", "icon_music", 90);
    popup.soundToggle = &slider("Sounds", "Sounds", "icon_sound", -60);
    return popup;
}

// --- The scene -------------------------------------------------------------------------------------------------

/// What the main game would have made before a mini-game is entered: made here only when the scene runs alone.
void ensureServices() {
    if (!vqSoundMng::inst)
        Object::create("vqSoundMng").add<vqSoundMng>();
    if (!vqQuenmarshMng::inst)
        Object::create("vqQuenmarshMng").add<vqQuenmarshMng>();
    if (!vqStageLogMng::inst)
        Object::create("vqStageLogMng").add<vqStageLogMng>();
    if (!vqAdsBase::inst) {
        auto& ads = Object::create("vqAdsMng").add<vqAdsMng>();
        ads.Init(true);
    }
}

void buildScene() {
    ensureServices();
    if (!Camera::main()) {
        Object& eye = Object::create("Camera");
        eye.setTag("MainCamera");
        eye.add<Camera>().clearsColor = true;
    }
    // The framework's singletons first: the others find them as they wake.
    Object& framework = Object::create("WickerlaceFramework");
    framework.add<GameEventManagerWickerlace>();
    framework.add<SaveManagerWickerlace>();
    auto& sounds = framework.add<SoundManagerWickerlace>();
    for (const char* id : {"tile-placed", "level-completed", "gift-awarded"})
        sounds.soundInfos.push_back({.id = id, .clip = id});

    Object& canvasObject = Object::create("WickerlaceCanvas");
    auto& canvas = canvasObject.add<Canvas>();
    canvas.sortingOrder = kCanvasOrder;
    auto& screens = canvasObject.add<ScreenManagerWickerlace>();
    auto& popups = canvasObject.add<PopupManagerWickerlace>();

    Object& flow = Object::create("GameManagerWickerlace");
    auto& game = flow.add<GameManagerWickerlace>();
    if (const auto catalogue = Resources::readJson(kCatalogue))
        game.bundleInfos = ReadCatalogue(*catalogue);
    else
        log::error("[Wickerlace] The catalogue {} is missing", kCatalogue);

    GameGridWickerlace* grid = nullptr;
    screens.screens = {&buildMainScreen(canvasObject, screens, popups), &buildBundleScreen(canvasObject),
                       &buildLevelListScreen(canvasObject), &buildGameScreen(canvasObject, grid, game, popups)};
    game.gameGrid = grid;
    buildTopBar(canvasObject, popups);
    popups.popupInfos = {
        {"game_complete", &buildCompletePopup(canvasObject)},
        {"game_pause", &buildPausePopup(canvasObject)},
        {"game_hint", &buildHintPopup(canvasObject)},
        {"settings", &buildSettingsPopup(canvasObject)},
    };
    popups.InitializePopups();
    Image& cover = stretched(canvasObject, "BlackScreen").object().add<Image>();
    cover.color = palette::ink;
    cover.object().setActive(false);
    game.blackScreen = &cover.object();
}

} // namespace

void addLinesScene() {
    Templates::add("Wickerlace/GridCell", buildGridCell);
    Templates::add("Wickerlace/PackRow", buildPackRow);
    Templates::add("Wickerlace/LevelTile", buildLevelTile);
    World::addScene(kSceneName, buildScene);
}

} // namespace tw::WL::Wickerlace
