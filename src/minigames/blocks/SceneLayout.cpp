// The sliding-block game's scene: its screens, popups and templates, built from the widget kit, with their wiring.

#include "minigames/blocks/Currency.h"
#include "minigames/blocks/GameArea.h"
#include "minigames/blocks/GameManager.h"
#include "minigames/blocks/Scene.h"
#include "minigames/blocks/Screens.h"
#include "minigames/common/MiniGameBridge.h"
#include "minigames/common/SceneScreens.h"

#include "engine/anim/Ease.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "framework/GameSnd.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw::Vel::Brambleslide {
namespace {

namespace palette = kit::palette;
using kit::Tone;
using namespace minigame::scene;

// Read once, in buildScene. When it can't be read, an error is logged and the scene is still
// built, with bundleInfos left as GameManager made it.
constexpr const char* kCatalogue = "catalog/blocks.json";
/// With six cells a side and gaps of 10, a cell is 95 across.
constexpr float kBoardSide = 640;
// The gap counts at both borders too: 640 less seven gaps of 10 leaves 570, and a sixth of that is
// the 95 of a cell. Changing the side or the gap changes the cell, and with it the fixed sizes in
// buildBlockView.
constexpr float kBoardSpacing = 10;
constexpr Vec2 kBoardCentre{0, 20};
constexpr float kTileSpacing = 19;
// Shared by the coin template and the reward icon, so that a flying coin matches the icon it seems
// to leave.
constexpr Vec2 kCoinSize{72, 72};

const Color kBlockColour = Color::hex(0x3fa9f5);
const Color kKeyBlockColour = Color::hex(0xff5a5f);
const Color kBoardLineColour = Color::hex(0x5a4a7a);

// --- Templates -------------------------------------------------------------------------------------------------

void buildBlockView(Object& root, std::string_view sprite) {
    // One cell by two: 95 + 10 + 95 = 200, the gap between the two cells included.
    RectTransform::of(root).setSize({95, 200});
    auto& block = root.add<Block>();
    Image& background = kit::panel(root, "Bkg", sprite, {95, 200});
    // The pointer has to pass through the pictures to the transparent image on the board's
    // container, so neither the background nor the arrow is a raycast target.
    background.raycastTarget = false;
    block.bkgImage = &background;
    Image& arrow = kit::icon(root, "Arrow", "vel_arrow", {64, 64});
    arrow.raycastTarget = false;
    block.hintDirArrow = &arrow.rectTransform();
    // Hidden from the start, so a block shows no arrow until code holding hintDirArrow turns it
    // on.
    arrow.object().setActive(false);
}

// Adds a hidden key icon to the shared view. No field of Block is given the icon here, so the
// child's name is the handle for code that wants to show it.
void buildBlock(Object& root) {
    buildBlockView(root, "vel_block");
    Image& key = kit::icon(root, "Key", "vel_key", {70, 70});
    key.raycastTarget = false;
    key.object().setActive(false);
}

// Carries the same Block component and the same wiring as a real block, with another picture and
// no key icon.
void buildGhost(Object& root) {
    buildBlockView(root, "vel_ghost");
}

void buildCoin(Object& root) {
    // Holds only until AnimateCoin copies the reward icon's size onto the instance; its tweens
    // then change the root's width and height.
    RectTransform::of(root).setSize(kCoinSize);
    Image& coin = fullImage(root, "Face", "icon_gold");
    (void)coin;
}

// Both price pills lie at the same place in the locked container. That works because
// PackListItem::ShowLock turns on at most one of them.
void buildPackRow(Object& root) {
    auto& row = packRowOf<PackListItem>(root, "vel_emblem");
    const auto price = [&](std::string_view name, std::string_view sprite) {
        Image& pill = kit::panel(*row.lockedContainer, name, "ui_pill", {220, 64}, {-180, -50});
        pill.color = palette::ink.withAlpha(0.7f);
        pill.raycastTarget = false;
        kit::icon(pill.object(), "Icon", sprite, {52, 52}, {-76, 0});
        Text& amount = kit::label(pill.object(), "Amount", "", kit::kTextBody, {140, 56}, {24, 0});
        // Gives back plain pointers: the object, to show or hide the whole pill, and the text, to
        // write the amount into.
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
    auto& tile = levelTileOf<LevelListItem>(root);
    // The empty and the earned star share one spot; LevelListItem shows one of them, or neither
    // while the level is locked.
    tile.starBlankImage = &kit::icon(root, "TileOpen", "icon_star_empty", {52, 52}, {0, -40});
    tile.starImage = &kit::icon(root, "TileStar", "icon_star", {56, 56}, {0, -40});
    // Made after the stars, so that the cover lies over them.
    const TileLock lock = levelTileLock(root);
    tile.lockedCover = &lock.cover.object();
    tile.lockedIcon = &lock.padlock;
}

// --- Screens ---------------------------------------------------------------------------------------------------

GameScreen& buildGameScreen(Object& canvas, GameManager& game) {
    // TopBar compares screen ids with "game" when it sets or clears its header, so this id has to
    // change in both places.
    auto& screen = screenOf<GameScreen>(canvas, "GameScreen", "game");
    Object& root = screen.object();
    background(root, palette::dusk);
    // The strip's centre is 70 below the top bar; less half its height of 90, a gap of 25 remains.
    Image& strip = kit::panel(root, "Counters", "ui_pill", {420, 90}, {0, 640 - kTopBarHeight - 70});
    strip.color = palette::night;
    keyed(kit::label(strip.object(), "Caption", "", kit::kTextSmall, {160, 40}, {-110, 0}), "MG_MOVES").color =
        palette::mist;
    // A placeholder: the label is handed to the game area below as movesMadeAmountText.
    Text& moves = kit::label(strip.object(), "MovesValue", "0 / 0", kit::kTextBody, {200, 50}, {70, 0});

    // The frame is 60 larger than the board, which leaves a rim of 30 on each side of the centred
    // container.
    Image& frame = kit::panel(root, "Board", "vel_board", {kBoardSide + 60, kBoardSide + 60}, kBoardCentre);
    frame.raycastTarget = false;
    RectTransform& container = kit::node(frame.object(), "Blocks", {kBoardSide, kBoardSide});
    Image& catcher = container.object().add<Image>();
    // Fully transparent but still a raycast target: it gives the pointer something to hit over the
    // whole board, on the same object as GameArea, while the pictures above it let the pointer
    // through.
    catcher.color = Color{0, 0, 0, 0};
    auto& area = container.object().add<GameArea>();
    // These two names must match the ones that addBlocksScene registers.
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
    // The button handlers hold handles rather than references, and test them on every click, so a
    // click that comes after the board is gone does nothing.
    Handle<GameArea> board = &area;
    // The common height of the three buttons. Centres at -200, 0 and 200 with widths of 130, 150
    // and 130 leave gaps of 60: undo ends at -135 and hint begins at -75.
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
    // The hint goes through the screen, not the board, because it first has to open a popup; undo
    // and reset act on the board at once.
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
    // Presses on the badge have to reach the hint button it sits on.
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

// Hands back the bar's coin icon through coinMarker, where the flying coins will land. The
// wallet's currencyInfos must be filled before the call: the loop looks for the "coins" entry to
// attach the counter to, and without one no balance is shown.
TopBar& buildTopBar(Object& canvas, CurrencyManager& wallet, Object*& coinMarker) {
    auto parts = topBarOf<TopBar, ScreenBackButton>(canvas, "TopBar", "Coins", "Coin", "icon_gold");
    coinMarker = &parts.counterIcon.object();
    for (auto& info : wallet.currencyInfos)
        if (info.id == "coins")
            info.settings.currencyText = &parts.counter;
    return parts.bar;
}

// --- Popups ----------------------------------------------------------------------------------------------------

LevelCompletePopup& buildCompletePopup(Object& canvas, Object& coinMarker) {
    auto& popup = popupOf<LevelCompletePopup>(canvas, "LevelCompletePopup", "MG_LEVEL_COMPLETE", {640, 860},
                                              Tone::Green, CrossCloses::Cancelled);
    // The back key closes it with no choice, which leads back to the level list; the cross chooses that list.
    Object& inside = popupBody(popup);
    popup.starImage = &kit::icon(inside, "Star", "icon_star", {170, 170}, {0, 240});
    // Used by the two scale tweens of PlayStarEarnedAnimation, which run with a custom curve.
    popup.starEarnedAnimCurve = overshoot;
    // Shown with the star: the level was solved within its solution's length, now or before.
    keyed(kit::label(popup.starImage->object(), "StarEarned", "", kit::kTextTitle, {400, 70}, {0, -125}, true),
          "MG_BLOCKS_STAR_EARNED")
        .color = Color::hex(0xe08a00);
    Image& dim = kit::icon(inside, "StarBlank", "icon_star_empty", {170, 170}, {0, 240});
    // The blank star is made later but must lie beneath the earned one, which fades in over it.
    // Taking over that star's index does this: if the earned star was at 0, the blank goes to 0
    // and the earned star moves up to 1.
    dim.object().setSiblingIndex(popup.starImage->object().siblingIndex());
    Object& message = kit::node(inside, "StarMessage", {560, 90}, {0, 110}).object();
    popup.starMessageContainer = &message;
    // Given as plain text, not through keyed(): the popup keeps this text as a pattern and writes
    // the message with the move count over it.
    popup.starMessageText =
        &kit::label(message, "StarInfo", text(LevelCompletePopup::kStarMovesKey), kit::kTextBody, {540, 90}, {}, true);
    Object& reward = kit::node(inside, "Reward", {560, 150}, {0, -40}).object();
    // A group on the whole row lets the award fade icon, bar and texts together through one alpha.
    popup.rewardCoinContainer = &reward.add<CanvasGroup>();
    popup.rewardProgressBar = &progressBar(reward, "RewardProgress", {380, 50}, {-50, -30}, Tone::Gold);
    popup.rewardProgressText = &kit::label(popup.rewardProgressBar->object(), "Text", "", kit::kTextSmall, {380, 44});
    Image& coin = kit::icon(reward, "RewardCoin", "icon_gold", kCoinSize, {200, -30});
    // This icon gives the flying coins their starting place and size, and is hidden while they
    // fly.
    popup.coinRewardObject = &coin.object();
    popup.rewardCoinAmountText = &kit::label(reward, "RewardAmount", "", kit::kTextBody, {120, 50}, {200, -84});
    Text& note =
        keyed(kit::label(reward, "RewardNote", "", kit::kTextSmall, {540, 40}, {0, 30}, true), "MG_BLOCKS_COIN_NOTE");
    note.color = palette::dusk;

    const auto action = [&](std::string_view name, const kit::ButtonLook& look, Vec2 at, std::string what) -> Button& {
        return actionButton(popup, inside, name, look, at, std::move(what));
    };
    const ResultChoices choices = resultChoices(popup, inside, -210);
    // OnShowing shows exactly one of these two: the next level, or the packs after the last level
    // of a pack.
    popup.nextLevelButton = &choices.next.object();
    popup.backToMenuButton = &choices.packs.object();
    action("BtnLevels", {.tone = Tone::Violet, .iconSprite = "icon_grid", .size = {120, 120}}, {0, -345},
           "back_to_level_list");
    // The cross of the frame chooses the level list too.
    if (Object* cross = popup.object().find("Panel/BtnClose"))
        if (Button* button = cross->get<Button>()) {
            // The frame's own handler has to go first, or one press would both cancel the popup
            // and choose the list. The button is found by its path in the frame, so if those names
            // change, the cross quietly keeps the frame's handler.
            button->onClick.clear();
            Handle<LevelCompletePopup> self = &popup;
            button->onClick.add([self] {
                GameSnd::Play("click");
                if (auto* shown = self.get())
                    shown->HideWithAction("back_to_level_list");
            });
        }

    // Added to the popup after its panel, so that the coins fly over it. Start and target are both
    // converted into this container's space.
    RectTransform& flight = stretched(popup.object(), "CoinFlight");
    auto& controller = flight.object().add<CoinAnimationController>();
    controller.coinTemplate = "Brambleslide/Coin";
    controller.coinAnimationContainer = &flight;
    controller.animateToMarker = &RectTransform::of(coinMarker);
    // One coin flies for every 10 awarded, rounded up: an award of 25 sends three.
    controller.amountPerCoin = 10;
    controller.animationDuration = 0.6f;
    controller.explodeAnimationDuration = 0.3f;
    // The force is the distance of the first burst: each coin jumps between 60 and 170 units from
    // the icon in a random direction.
    controller.minExpodeForce = 60;
    controller.maxExpodeForce = 170;
    popup.coinAnimationController = &controller;
    return popup;
}

uiHintMgPopup& buildHintPopup(Object& canvas, GameArea& area) {
    auto& popup = hintPopupOf<uiHintMgPopup>(canvas, "uiHintMgPopup", "MG_BLOCKS_HINT", CrossCloses::Cancelled);
    // GrantHint shows the hint on this board, so the game screen has to be built before this
    // popup.
    popup.gameArea = &area;
    return popup;
}

PurchasePackPopup& buildPurchasePopup(Object& canvas) {
    auto& popup = popupOf<PurchasePackPopup>(canvas, "PurchasePackPopup", "MG_BLOCKS_UNLOCK_TITLE", {600, 560},
                                             Tone::Gold, CrossCloses::Cancelled);
    Object& inside = popupBody(popup);
    // Message and amount stay empty here; PurchasePackPopup::OnShowing fills them for the pack on
    // offer.
    popup.messageText = &kit::label(inside, "Message", "", kit::kTextBody, {520, 110}, {0, 130}, true);
    Image& price = kit::panel(inside, "Price", "ui_pill", {260, 90}, {0, 10});
    price.color = palette::ink.withAlpha(0.75f);
    price.raycastTarget = false;
    kit::icon(price.object(), "Coin", "icon_gold", {70, 70}, {-80, 0});
    popup.amountText = &kit::label(price.object(), "Amount", "", kit::kTextTitle, {160, 70}, {30, 0});
    Button& unlock =
        keyed(kit::button(inside, "BtnUnlock", {.tone = Tone::Green, .text = "MG_BLOCKS_UNLOCK", .size = {400, 120}},
                          {0, -150}),
              "MG_BLOCKS_UNLOCK");
    Handle<PurchasePackPopup> self = &popup;
    // Unlock only closes the popup with the pack as its answer. The coins are spent by
    // BundleScreen once the popup has closed.
    unlock.onClick.add([self] {
        GameSnd::Play("click");
        if (auto* shown = self.get())
            shown->Unlock();
    });
    return popup;
}

// Lays out both notices, for missing stars and for missing coins. OK hides the popup as cancelled,
// which is enough because the callers that show these notices pass no callback.
Popup& buildNoticePopup(Object& canvas, std::string_view name, std::string_view titleKey, std::string_view sprite,
                        std::string_view messageKey) {
    auto& popup = popupOf<Popup>(canvas, name, titleKey, {600, 520}, Tone::Red, CrossCloses::Cancelled);
    Object& inside = popupBody(popup);
    kit::icon(inside, "Icon", sprite, {130, 130}, {0, 130});
    keyed(kit::label(inside, "Text", "", kit::kTextBody, {520, 110}, {0, -10}, true), messageKey);
    Button& ok = keyed(
        kit::button(inside, "BtnOk", {.tone = Tone::Green, .text = "MG_OK", .size = {300, 110}}, {0, -150}), "MG_OK");
    Handle<Popup> self = &popup;
    ok.onClick.add([self] {
        GameSnd::Play("click");
        if (auto* shown = self.get())
            shown->Hide(true);
    });
    return popup;
}

// --- The scene -------------------------------------------------------------------------------------------------

void buildScene() {
    prepareStandalone();
    // The framework's singletons first: the others find them as they wake.
    Object& framework = Object::create("BrambleslideFramework");
    framework.add<GameEventManager>();
    framework.add<SaveManager>();
    auto& sounds = framework.add<SoundManager>();
    // Each id doubles as the name of its clip. The coin flight plays "coins_rewarded" at its start
    // and "coin" at each landing.
    for (const char* id : {"block-moved", "stage-clear", "level-completed", "coins_rewarded", "coin"})
        sounds.soundInfos.push_back({.id = id, .clip = id});

    Object& canvasObject = sceneCanvas("BrambleslideCanvas");
    auto& screens = canvasObject.add<ScreenManager>();
    auto& popups = canvasObject.add<PopupManager>();

    // The wallet is laid out before it wakes, so that its counter shows the balance it reads.
    Object& walletObject = Object::create("CurrencyManager");
    walletObject.setActive(false);
    auto& wallet = walletObject.add<CurrencyManager>();
    // Has to come before buildTopBar, which stores the counter in the "coins" entry: assigning the
    // list afterwards would drop it.
    wallet.currencyInfos = {{.id = "coins", .startingAmount = 0}, {.id = "stars", .startingAmount = 0}};

    Object& flow = Object::create("GameManager");
    // Kept asleep until the catalogue, the screens, the popups and the black screen are in place,
    // so that the manager doesn't start on a half-built scene.
    flow.setActive(false);
    auto& game = flow.add<GameManager>();
    if (const auto catalogue = Resources::readJson(kCatalogue))
        game.bundleInfos = ReadCatalogue(*catalogue);
    else
        log::error("[Brambleslide] The catalogue {} is missing", kCatalogue);

    // Built ahead of the list because the hint popup below needs its game area.
    GameScreen& gameScreen = buildGameScreen(canvasObject, game);
    screens.screens = {&mainScreenOf<MainScreen>(canvasObject, "MainScreen", "vel_emblem", "GAMEMODE_BLOCKS",
                                                 "MG_BLOCKS_TAGLINE", screens, popups),
                       &bundleScreenOf<BundleScreen>(canvasObject, "BundleScreen"),
                       &levelListScreenOf<LevelListScreen>(canvasObject, "LevelListScreen", kTileSpacing), &gameScreen};
    // Filled by buildTopBar and dereferenced for the first popup, so the bar has to be built
    // before the popups.
    Object* coinMarker = nullptr;
    buildTopBar(canvasObject, wallet, coinMarker);
    // The ids are the strings that Show is called with, such as "purchase_pack" in BundleScreen;
    // rename them in both places. The braces are evaluated in order, so the popups are created in
    // the order written, after the screens and the bar.
    popups.popupInfos = {
        {"game_complete", &buildCompletePopup(canvasObject, *coinMarker)},
        {"game_pause", &pausePopupOf<uiPausePopup>(canvasObject, "uiPausePopup", CrossCloses::Cancelled)},
        {"game_hint", &buildHintPopup(canvasObject, *gameScreen.gameArea)},
        {"purchase_pack", &buildPurchasePopup(canvasObject)},
        {"not_enough_stars", &buildNoticePopup(canvasObject, "NotEnoughStarsPopup", "MG_BLOCKS_LOCKED", "icon_star",
                                               "MG_BLOCKS_LOCKED_TEXT")},
        {"not_enough_coins", &buildNoticePopup(canvasObject, "NotEnoughCoinsPopup", "MG_BLOCKS_COINS", "icon_gold",
                                               "MG_BLOCKS_COINS_TEXT")},
        {"settings", &settingsPopupOf<SettingsPopup>(canvasObject, "SettingsPopup", CrossCloses::Cancelled, true)},
    };
    // Must wait until the list above is complete.
    popups.InitializePopups();
    // Created last on the canvas, so that it can cover screens, bar and popups.
    game.blackScreen = &blackScreen(canvasObject);
    // The wallet wakes before the game flow, so that the manager starts with a wallet already in
    // place.
    walletObject.setActive(true);
    flow.setActive(true);
}

} // namespace

// Only registers the builders under their names; the objects are made when a template is
// instantiated or the scene is built. GameArea and CoinAnimationController are given the same
// names in the layout.
void addBlocksScene() {
    Templates::add("Brambleslide/Block", buildBlock);
    Templates::add("Brambleslide/Ghost", buildGhost);
    Templates::add("Brambleslide/Coin", buildCoin);
    Templates::add("Brambleslide/PackRow", buildPackRow);
    Templates::add("Brambleslide/LevelTile", buildLevelTile);
    World::addScene(kSceneName, buildScene);
}

} // namespace tw::Vel::Brambleslide
