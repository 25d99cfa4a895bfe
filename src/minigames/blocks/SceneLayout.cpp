// The sliding-block game's scene: its screens, popups and templates, built from the widget kit, with their wiring.

#include "minigames/blocks/Currency.h"
#include "minigames/blocks/GameArea.h"
#include "minigames/blocks/GameManager.h"
#include "minigames/blocks/Scene.h"
#include "minigames/blocks/Screens.h"
#include "minigames/common/MiniGameBridge.h"
#include "minigames/common/SceneKit.h"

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

namespace tw::Vel::Brambleslide {
namespace {

namespace palette = kit::palette;
using kit::Tone;
using namespace minigame::scene;

constexpr const char* kCatalogue = "catalog/blocks.json";
/// With six cells a side and gaps of 10, a cell is 95 across.
constexpr float kBoardSide = 640;
constexpr float kBoardSpacing = 10;
constexpr Vec2 kBoardCentre{0, 20};
constexpr float kTileSpacing = 19;
constexpr Vec2 kCoinSize{72, 72};

const Color kBlockColour = Color::hex(0x3fa9f5);
const Color kKeyBlockColour = Color::hex(0xff5a5f);
const Color kBoardLineColour = Color::hex(0x5a4a7a);

// --- Templates -------------------------------------------------------------------------------------------------

void buildBlockView(Object& root, std::string_view sprite) {
    RectTransform::of(root).setSize({95, 200});
    auto& block = root.add<Block>();
    Image& background = kit::panel(root, "Bkg", sprite, {95, 200});
    background.raycastTarget = false;
    block.bkgImage = &background;
    Image& arrow = kit::icon(root, "Arrow", "vel_arrow", {64, 64});
    arrow.raycastTarget = false;
    block.hintDirArrow = &arrow.rectTransform();
    arrow.object().setActive(false);
}

void buildBlock(Object& root) {
    buildBlockView(root, "vel_block");
    Image& key = kit::icon(root, "Key", "vel_key", {70, 70});
    key.raycastTarget = false;
    key.object().setActive(false);
}

void buildGhost(Object& root) {
    buildBlockView(root, "vel_ghost");
}

void buildCoin(Object& root) {
    RectTransform::of(root).setSize(kCoinSize);
    Image& coin = fullImage(root, "Face", "icon_gold");
    (void)coin;
}

void buildPackRow(Object& root) {
    Image& card = root.add<Image>("ui_card", ImageType::Sliced);
    RectTransform::of(root).setSize(kPackRowSize);
    auto& button = root.add<Button>();
    button.transition = Transition::Scale;
    button.targetGraphic = &card;
    auto& row = root.add<PackListItem>();
    row.nameText = &kit::label(root, "Name", "", kit::kTextTitle, {400, 60}, {-90, 40}, true);
    row.nameText->style.align = TextAlign::Start;
    row.descriptionText = &kit::label(root, "Description", "", kit::kTextSmall, {400, 40}, {-90, -4}, true);
    row.descriptionText->style.align = TextAlign::Start;
    row.descriptionText->color = palette::dusk;
    ProgressBar& bar = progressBar(root, "Progress", {400, 44}, {-90, -50}, Tone::Green);
    row.progressBarContainer = &bar;
    row.progressText = &kit::label(bar.object(), "Text", "", kit::kTextSmall, {400, 40});
    kit::icon(root, "Board", "vel_emblem", {120, 120}, {228, 0});
    Image& lock = kit::panel(root, "Locked", "ui_card_dark", kPackRowSize);
    lock.color = palette::ink.withAlpha(0.55f);
    lock.raycastTarget = false;
    row.lockedContainer = &lock.object();
    kit::icon(lock.object(), "Lock", "icon_lock", {84, 84}, {228, 0});
    const auto price = [&](std::string_view name, std::string_view sprite) {
        Image& pill = kit::panel(lock.object(), name, "ui_pill", {220, 64}, {-180, -50});
        pill.color = palette::ink.withAlpha(0.7f);
        pill.raycastTarget = false;
        kit::icon(pill.object(), "Icon", sprite, {52, 52}, {-76, 0});
        Text& amount = kit::label(pill.object(), "Amount", "", kit::kTextBody, {140, 56}, {24, 0});
        return std::pair{&pill.object(), &amount};
    };
    const auto [coins, coinAmount] = price("CoinsLocked", "icon_gold");
    row.coinsLockedContainer = coins;
    row.coinsUnlockAmountText = coinAmount;
    const auto [stars, starAmount] = price("StarsLocked", "icon_star");
    row.starsLockedContainer = stars;
    row.starsUnlockAmountText = starAmount;
}

void buildLevelTile(Object& root) {
    Image& card = root.add<Image>("ui_card_white", ImageType::Sliced);
    RectTransform::of(root).setSize(kLevelTileSize);
    auto& button = root.add<Button>();
    button.transition = Transition::Scale;
    button.targetGraphic = &card;
    auto& tile = root.add<LevelListItem>();
    tile.selectedImage = &kit::panel(root, "Selected", "ui_card_gold", kLevelTileSize + Vec2{8, 8});
    tile.selectedImage->raycastTarget = false;
    tile.levelNumberText = &kit::label(root, "Number", "", kit::kTextTitle, {130, 70}, {0, 18}, true);
    tile.starBlankImage = &kit::icon(root, "TileOpen", "icon_star_empty", {52, 52}, {0, -40});
    tile.starImage = &kit::icon(root, "TileStar", "icon_star", {56, 56}, {0, -40});
    Image& cover = kit::panel(root, "LockCover", "ui_card_dark", kLevelTileSize);
    cover.color = palette::steel;
    cover.raycastTarget = false;
    tile.lockedCover = &cover.object();
    tile.lockedIcon = &kit::icon(root, "TileLock", "icon_lock", {70, 70}, {0, 0});
}

// --- Screens ---------------------------------------------------------------------------------------------------

void background(Object& screen, Color colour) {
    Image& ground = stretched(screen, "Ground").object().add<Image>();
    ground.color = colour;
    Image& pattern = fullImage(screen, "Pattern", "ui_pattern");
    pattern.type = ImageType::Tiled;
    pattern.color = Color{1, 1, 1, 0.06f};
}

MainScreen& buildMainScreen(Object& canvas, ScreenManager& screens, PopupManager& popups) {
    auto& screen = screenOf<MainScreen>(canvas, "MainScreen", "main");
    Object& root = screen.object();
    background(root, palette::night);
    kit::icon(root, "Emblem", "vel_emblem", {340, 340}, {0, 240});
    kit::label(root, "Title", "Brambleslide", 84, {640, 120}, {0, 10});
    kit::label(root, "Tagline", "Slide the blocks aside and lead the red block out of the garden.", kit::kTextBody,
               {600, 90}, {0, -80});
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

BundleScreen& buildBundleScreen(Object& canvas) {
    auto& screen = screenOf<BundleScreen>(canvas, "BundleScreen", "bundles");
    Object& root = screen.object();
    background(root, palette::night);
    const float headerY = 640 - kTopBarHeight - 70;
    Image& ribbon = kit::panel(root, "Ribbon", "ui_ribbon_blue", {460, 104}, {0, headerY});
    screen.bundleText = &kit::label(ribbon.object(), "BundleName", "", kit::kTextTitle, {380, 70}, {0, 6});
    Handle<BundleScreen> self = &screen;
    Button& left = kit::button(root, "BtnLeft", {.tone = Tone::Gold, .iconSprite = "icon_left", .size = {96, 96}},
                               {-300, headerY});
    left.onClick.add([self] {
        GameSnd::Play("click");
        if (auto* shown = self.get())
            shown->OnLeftButtonClicked();
    });
    Button& right = kit::button(root, "BtnRight", {.tone = Tone::Gold, .iconSprite = "icon_right", .size = {96, 96}},
                                {300, headerY});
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

LevelListScreen& buildLevelListScreen(Object& canvas) {
    auto& screen = screenOf<LevelListScreen>(canvas, "LevelListScreen", "pack_levels");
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
    Handle<LevelListScreen> self = &screen;
    Button& quit =
        kit::button(root, "BtnQuitGame",
                    {.tone = Tone::Red, .text = "Leave", .iconSprite = "icon_exit", .size = {300, 110}}, {0, -570});
    quit.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickQuit();
    });
    return screen;
}

GameScreen& buildGameScreen(Object& canvas, GameManager& game) {
    auto& screen = screenOf<GameScreen>(canvas, "GameScreen", "game");
    Object& root = screen.object();
    background(root, palette::dusk);
    Image& strip = kit::panel(root, "Counters", "ui_pill", {420, 90}, {0, 640 - kTopBarHeight - 70});
    strip.color = palette::night;
    kit::label(strip.object(), "Caption", "Moves", kit::kTextSmall, {160, 40}, {-110, 0}).color = palette::mist;
    Text& moves = kit::label(strip.object(), "MovesValue", "0 / 0", kit::kTextBody, {200, 50}, {70, 0});

    Image& frame = kit::panel(root, "Board", "vel_board", {kBoardSide + 60, kBoardSide + 60}, kBoardCentre);
    frame.raycastTarget = false;
    RectTransform& container = kit::node(frame.object(), "Blocks", {kBoardSide, kBoardSide});
    Image& catcher = container.object().add<Image>();
    catcher.color = Color{0, 0, 0, 0};
    auto& area = container.object().add<GameArea>();
    area.blockTemplate = "Brambleslide/Block";
    area.hintBlockTemplate = "Brambleslide/Ghost";
    area.boardContainer = &container;
    area.spacing = kBoardSpacing;
    area.blockColor = kBlockColour;
    area.targetBlockColor = kKeyBlockColour;
    area.movesMadeAmountText = &moves;
    area.gridLineColor = kBoardLineColour;
    area.gridLineThickness = 3;
    area.borderColor = palette::paper;
    area.borderThickness = 5;
    area.borderCornerRoundness = 5;
    screen.gameArea = &area;
    // The exit, beside the gap in the border: placed at every level by the key block's row.
    Image& exit = kit::icon(container.object(), "Exit", "vel_exit", {30, 60});
    exit.raycastTarget = false;
    area.exitMark = &exit.rectTransform();
    Handle<GameArea> board = &area;
    const float row = -510;
    Button& undo =
        kit::button(root, "BtnUndo", {.tone = Tone::Blue, .iconSprite = "icon_undo", .size = {130, 130}}, {-200, row});
    undo.onClick.add([board] {
        GameSnd::Play("click");
        if (auto* shown = board.get())
            shown->UndoLastMove();
    });
    Button& hint =
        kit::button(root, "BtnHint", {.tone = Tone::Gold, .iconSprite = "icon_hint", .size = {150, 150}}, {0, row});
    Handle<GameScreen> self = &screen;
    hint.onClick.add([self] {
        GameSnd::Play("click");
        if (auto* shown = self.get())
            shown->OnHintClicked();
    });
    area.BtnGameHint = &hint.object();
    // A hint costs a short video, not coins: the badge shows that, and no coin price.
    Image& badge = kit::panel(hint.object(), "Badge", "ui_pill", {72, 44}, {0, -66});
    badge.color = palette::ink.withAlpha(0.8f);
    badge.raycastTarget = false;
    kit::icon(badge.object(), "Video", "icon_ad", {34, 34});
    Button& reset = kit::button(root, "BtnReset", {.tone = Tone::Green, .iconSprite = "icon_retry", .size = {130, 130}},
                                {200, row});
    reset.onClick.add([board] {
        GameSnd::Play("click");
        if (auto* shown = board.get())
            shown->ResetActiveGame();
    });
    (void)game;
    return screen;
}

TopBar& buildTopBar(Object& canvas, CurrencyManager& wallet, Object*& coinMarker) {
    RectTransform& bar = RectTransform::create("TopBar", &canvas);
    bar.setAnchors({0, 1}, {1, 1});
    bar.setPivot({0.5f, 1});
    bar.setSizeDelta({0, kTopBarHeight});
    auto& top = bar.object().add<TopBar>();
    RectTransform& backHolder = kit::node(bar.object(), "BackHolder", {110, 110}, {-290, -kTopBarHeight / 2});
    backHolder.setAnchors({0.5f, 1}, {0.5f, 1});
    top.backButton = &backHolder.object().add<CanvasGroup>();
    Button& back = kit::button(backHolder.object(), "BtnBack",
                               {.tone = Tone::Blue, .iconSprite = "icon_back", .size = {100, 100}});
    back.object().add<ScreenBackButton>();
    RectTransform& header = kit::node(bar.object(), "Header", {300, 90}, {0, -kTopBarHeight / 2});
    header.setAnchors({0.5f, 1}, {0.5f, 1});
    top.headerText = &header.object().add<Text>("", kit::kTextTitle * 1.1f);
    top.headerText->color = palette::paper;
    top.headerText->style.outlineWidth = 5;
    top.headerText->raycastTarget = false;
    Image& pill = kit::panel(bar.object(), "Coins", "ui_pill", {190, 76}, {240, -kTopBarHeight / 2});
    pill.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
    pill.color = palette::ink.withAlpha(0.6f);
    pill.raycastTarget = false;
    Image& coin = kit::icon(pill.object(), "Coin", "icon_gold", {64, 64}, {-62, 0});
    coinMarker = &coin.object();
    Text& amount = kit::label(pill.object(), "Count", "0", kit::kTextBody, {110, 60}, {24, 0});
    for (auto& info : wallet.currencyInfos)
        if (info.id == "coins")
            info.settings.currencyText = &amount;
    return top;
}

// --- Popups ----------------------------------------------------------------------------------------------------

LevelCompletePopup& buildCompletePopup(Object& canvas, Object& coinMarker) {
    auto& popup = popupOf<LevelCompletePopup>(canvas, "LevelCompletePopup", "Level complete!", {640, 860}, Tone::Green,
                                              CrossCloses::Cancelled);
    // The back key closes it with no choice, which leads back to the level list; the cross chooses that list.
    Object& inside = popupBody(popup);
    popup.starImage = &kit::icon(inside, "Star", "icon_star", {170, 170}, {0, 240});
    popup.starEarnedAnimCurve = overshoot;
    // Shown with the star: the level was solved within its solution's length, now or before.
    kit::label(popup.starImage->object(), "StarEarned", "Star earned!", kit::kTextTitle, {400, 70}, {0, -125}, true)
        .color = Color::hex(0xe08a00);
    Image& dim = kit::icon(inside, "StarBlank", "icon_star_empty", {170, 170}, {0, 240});
    dim.object().setSiblingIndex(popup.starImage->object().siblingIndex());
    Object& message = kit::node(inside, "StarMessage", {560, 90}, {0, 110}).object();
    popup.starMessageContainer = &message;
    popup.starMessageText = &kit::label(message, "StarInfo", "Solve it in {0} moves to earn its star!", kit::kTextBody,
                                        {540, 90}, {}, true);
    Object& reward = kit::node(inside, "Reward", {560, 150}, {0, -40}).object();
    popup.rewardCoinContainer = &reward.add<CanvasGroup>();
    popup.rewardProgressBar = &progressBar(reward, "RewardProgress", {380, 50}, {-50, -30}, Tone::Gold);
    popup.rewardProgressText = &kit::label(popup.rewardProgressBar->object(), "Text", "", kit::kTextSmall, {380, 44});
    Image& coin = kit::icon(reward, "RewardCoin", "icon_gold", kCoinSize, {200, -30});
    popup.coinRewardObject = &coin.object();
    popup.rewardCoinAmountText = &kit::label(reward, "RewardAmount", "", kit::kTextBody, {120, 50}, {200, -84});
    Text& note =
        kit::label(reward, "RewardNote", "New levels solved toward coins", kit::kTextSmall, {540, 40}, {0, 30}, true);
    note.color = palette::dusk;

    const auto action = [&](std::string_view name, kit::ButtonLook look, Vec2 at, std::string what) -> Button& {
        Button& button = kit::button(inside, name, look, at);
        Handle<LevelCompletePopup> self = &popup;
        button.onClick.add([self, what] {
            GameSnd::Play("click");
            if (auto* shown = self.get())
                shown->HideWithAction(what);
        });
        return button;
    };
    Button& next =
        action("BtnNext", {.tone = Tone::Green, .text = "Next", .iconSprite = "icon_next", .size = {420, 120}},
               {0, -210}, "next_level");
    popup.nextLevelButton = &next.object();
    Button& packs =
        action("BtnPacks", {.tone = Tone::Green, .text = "Packs", .iconSprite = "icon_list", .size = {420, 120}},
               {0, -210}, "back_to_bundle_list");
    popup.backToMenuButton = &packs.object();
    action("BtnLevels", {.tone = Tone::Violet, .iconSprite = "icon_grid", .size = {120, 120}}, {0, -345},
           "back_to_level_list");
    // The cross of the frame chooses the level list too.
    if (Object* cross = popup.object().find("Panel/BtnClose"))
        if (Button* button = cross->get<Button>()) {
            button->onClick.clear();
            Handle<LevelCompletePopup> self = &popup;
            button->onClick.add([self] {
                GameSnd::Play("click");
                if (auto* shown = self.get())
                    shown->HideWithAction("back_to_level_list");
            });
        }

    RectTransform& flight = stretched(popup.object(), "CoinFlight");
    auto& controller = flight.object().add<CoinAnimationController>();
    controller.coinTemplate = "Brambleslide/Coin";
    controller.coinAnimationContainer = &flight;
    controller.animateToMarker = &RectTransform::of(coinMarker);
    controller.amountPerCoin = 10;
    controller.animationDuration = 0.6f;
    controller.explodeAnimationDuration = 0.3f;
    controller.minExpodeForce = 60;
    controller.maxExpodeForce = 170;
    popup.coinAnimationController = &controller;
    return popup;
}

uiPausePopup& buildPausePopup(Object& canvas) {
    auto& popup =
        popupOf<uiPausePopup>(canvas, "uiPausePopup", "Paused", {600, 640}, Tone::Blue, CrossCloses::Cancelled);
    Object& inside = popupBody(popup);
    Handle<uiPausePopup> self = &popup;
    Button& music = kit::button(inside, "BtnMusic",
                                {.tone = Tone::Blue, .iconSprite = "icon_music", .size = {140, 140}}, {-100, 150});
    popup.MusicOffImage = &kit::icon(music.object(), "Off", "icon_music_off", {90, 90}, {0, 6}).object();
    music.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickMusic();
    });
    Button& sound = kit::button(inside, "BtnSound",
                                {.tone = Tone::Blue, .iconSprite = "icon_sound", .size = {140, 140}}, {100, 150});
    popup.SoundOffImage = &kit::icon(sound.object(), "Off", "icon_sound_off", {90, 90}, {0, 6}).object();
    sound.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickSound();
    });
    Button& resume =
        kit::button(inside, "BtnResume",
                    {.tone = Tone::Green, .text = "Resume", .iconSprite = "icon_play", .size = {400, 120}}, {0, -30});
    resume.onClick.add([self] {
        if (auto* shown = self.get()) {
            shown->OnClickSoundOnly();
            shown->Hide(false);
        }
    });
    Button& exit =
        kit::button(inside, "BtnExit",
                    {.tone = Tone::Red, .text = "Levels", .iconSprite = "icon_grid", .size = {400, 120}}, {0, -170});
    exit.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickExit();
    });
    return popup;
}

uiHintMgPopup& buildHintPopup(Object& canvas, GameArea& area) {
    auto& popup =
        popupOf<uiHintMgPopup>(canvas, "uiHintMgPopup", "Hint", {600, 600}, Tone::Gold, CrossCloses::Cancelled);
    popup.gameArea = &area;
    Object& inside = popupBody(popup);
    kit::icon(inside, "Bulb", "icon_hint", {150, 150}, {0, 150});
    kit::label(inside, "Text", "Watch a short video and the ghost block shows every move to the exit.", kit::kTextBody,
               {500, 110}, {0, 10}, true);
    Button& watch =
        kit::button(inside, "BtnWatch",
                    {.tone = Tone::Green, .text = "Watch", .iconSprite = "icon_ad", .size = {400, 120}}, {0, -150});
    Handle<uiHintMgPopup> self = &popup;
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

PurchasePackPopup& buildPurchasePopup(Object& canvas) {
    auto& popup = popupOf<PurchasePackPopup>(canvas, "PurchasePackPopup", "Unlock pack", {600, 560}, Tone::Gold,
                                             CrossCloses::Cancelled);
    Object& inside = popupBody(popup);
    popup.messageText = &kit::label(inside, "Message", "", kit::kTextBody, {520, 110}, {0, 130}, true);
    Image& price = kit::panel(inside, "Price", "ui_pill", {260, 90}, {0, 10});
    price.color = palette::ink.withAlpha(0.75f);
    price.raycastTarget = false;
    kit::icon(price.object(), "Coin", "icon_gold", {70, 70}, {-80, 0});
    popup.amountText = &kit::label(price.object(), "Amount", "", kit::kTextTitle, {160, 70}, {30, 0});
    Button& unlock =
        kit::button(inside, "BtnUnlock", {.tone = Tone::Green, .text = "Unlock", .size = {400, 120}}, {0, -150});
    Handle<PurchasePackPopup> self = &popup;
    unlock.onClick.add([self] {
        GameSnd::Play("click");
        if (auto* shown = self.get())
            shown->Unlock();
    });
    return popup;
}

Popup& buildNoticePopup(Object& canvas, std::string_view name, std::string title, std::string_view sprite,
                        std::string text) {
    auto& popup = popupOf<Popup>(canvas, name, std::move(title), {600, 520}, Tone::Red, CrossCloses::Cancelled);
    Object& inside = popupBody(popup);
    kit::icon(inside, "Icon", sprite, {130, 130}, {0, 130});
    kit::label(inside, "Text", std::move(text), kit::kTextBody, {520, 110}, {0, -10}, true);
    Button& ok = kit::button(inside, "BtnOk", {.tone = Tone::Green, .text = "OK", .size = {300, 110}}, {0, -150});
    Handle<Popup> self = &popup;
    ok.onClick.add([self] {
        GameSnd::Play("click");
        if (auto* shown = self.get())
            shown->Hide(true);
    });
    return popup;
}

SettingsPopup& buildSettingsPopup(Object& canvas) {
    auto& popup =
        popupOf<SettingsPopup>(canvas, "SettingsPopup", "Settings", {600, 560}, Tone::Blue, CrossCloses::Cancelled);
    Object& inside = popupBody(popup);
    const auto slider = [&](std::string_view name, std::string caption, std::string_view iconSprite,
                            float y) -> ToggleSlider& {
        Object& row = kit::node(inside, name, {500, 120}, {0, y}).object();
        kit::icon(row, "Icon", iconSprite, {80, 80}, {-200, 0});
        kit::label(row, "Caption", std::move(caption), kit::kTextBody, {200, 60}, {-50, 0}, true);
        Image& track = kit::panel(row, "Track", "ui_pill", {170, 76}, {150, 0});
        auto& toggle = track.object().add<ToggleSlider>();
        toggle.handleColorGraphic = &track;
        toggle.handleOffColor = palette::steel;
        toggle.handleOnColor = palette::green;
        toggle.defaultIsOn = true;
        toggle.onText = &kit::label(track.object(), "On", "ON", kit::kTextSmall, {80, 40}, {-36, 0});
        toggle.offText = &kit::label(track.object(), "Off", "OFF", kit::kTextSmall, {80, 40}, {36, 0});
        Image& knob = kit::icon(track.object(), "Knob", "ui_knob", {66, 66});
        knob.rectTransform().setSize({66, 66});
        toggle.handle = &knob.rectTransform();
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
    Object& framework = Object::create("BrambleslideFramework");
    framework.add<GameEventManager>();
    framework.add<SaveManager>();
    auto& sounds = framework.add<SoundManager>();
    for (const char* id : {"block-moved", "stage-clear", "level-completed", "coins_rewarded", "coin"})
        sounds.soundInfos.push_back({.id = id, .clip = id});

    Object& canvasObject = Object::create("BrambleslideCanvas");
    auto& canvas = canvasObject.add<Canvas>();
    canvas.sortingOrder = kCanvasOrder;
    auto& screens = canvasObject.add<ScreenManager>();
    auto& popups = canvasObject.add<PopupManager>();

    // The wallet is laid out before it wakes, so that its counter shows the balance it reads.
    Object& walletObject = Object::create("CurrencyManager");
    walletObject.setActive(false);
    auto& wallet = walletObject.add<CurrencyManager>();
    wallet.currencyInfos = {{.id = "coins", .startingAmount = 0}, {.id = "stars", .startingAmount = 0}};

    Object& flow = Object::create("GameManager");
    flow.setActive(false);
    auto& game = flow.add<GameManager>();
    if (const auto catalogue = Resources::readJson(kCatalogue))
        game.bundleInfos = ReadCatalogue(*catalogue);
    else
        log::error("[Brambleslide] The catalogue {} is missing", kCatalogue);

    GameScreen& gameScreen = buildGameScreen(canvasObject, game);
    screens.screens = {&buildMainScreen(canvasObject, screens, popups), &buildBundleScreen(canvasObject),
                       &buildLevelListScreen(canvasObject), &gameScreen};
    Object* coinMarker = nullptr;
    buildTopBar(canvasObject, wallet, coinMarker);
    popups.popupInfos = {
        {"game_complete", &buildCompletePopup(canvasObject, *coinMarker)},
        {"game_pause", &buildPausePopup(canvasObject)},
        {"game_hint", &buildHintPopup(canvasObject, *gameScreen.gameArea)},
        {"purchase_pack", &buildPurchasePopup(canvasObject)},
        {"not_enough_stars", &buildNoticePopup(canvasObject, "NotEnoughStarsPopup", "Locked", "icon_star",
                                               "Earn more stars to open this pack: solve levels in the fewest moves.")},
        {"not_enough_coins", &buildNoticePopup(canvasObject, "NotEnoughCoinsPopup", "Not enough coins", "icon_gold",
                                               "Every ten new levels solved bring coins. Come back with more!")},
        {"settings", &buildSettingsPopup(canvasObject)},
    };
    popups.InitializePopups();
    Image& cover = stretched(canvasObject, "BlackScreen").object().add<Image>();
    cover.color = palette::ink;
    cover.object().setActive(false);
    game.blackScreen = &cover.object();
    walletObject.setActive(true);
    flow.setActive(true);
}

} // namespace

void addBlocksScene() {
    Templates::add("Brambleslide/Block", buildBlock);
    Templates::add("Brambleslide/Ghost", buildGhost);
    Templates::add("Brambleslide/Coin", buildCoin);
    Templates::add("Brambleslide/PackRow", buildPackRow);
    Templates::add("Brambleslide/LevelTile", buildLevelTile);
    World::addScene(kSceneName, buildScene);
}

} // namespace tw::Vel::Brambleslide
