#pragma once

// The screens, rows, bars and popups that both mini-games' scenes lay out alike, each game giving its own classes,
// names, pictures and words.

#include "minigames/common/Catalogue.h"
#include "minigames/common/GamePopups.h"
#include "minigames/common/PackScreens.h"
#include "minigames/common/SceneKit.h"

#include "engine/ui/Text.h"
#include "widgets/Kit.h"

#include <functional>
#include <string>
#include <string_view>

namespace tw::minigame::scene {

/// What the main game would have made before a mini-game is entered, and a camera: made here only when the scene
/// runs alone.
void prepareStandalone();

using minigame::text;

/// The screen's ground in the colour, under the faint pattern of the look.
void background(Object& screen, Color colour);

/// The canvas a scene's screens and popups lie in, above the main game's interface.
Object& sceneCanvas(std::string_view name);

/// The cover shown over everything while an interstitial plays; hidden at first.
Object& blackScreen(Object& canvas);

/// A button of a result popup that closes it with that action.
Button& actionButton(Popup& popup, Object& parent, std::string_view name, const kit::ButtonLook& look, Vec2 at,
                     std::string action);

struct ResultChoices {
    Button& next;
    Button& packs;
};

/// The result popup's main choice at that height: Next, or on a pack's last level the way back to the packs, one
/// over the other (the popup shows one of them).
ResultChoices resultChoices(Popup& popup, Object& body, float y);

/// The home screen: the game's emblem, title and tagline (localisation keys); Play leads to the bundles, the gear opens
/// the settings popup and the exit leaves the mini-game.
template <typename T>
T& mainScreenOf(Object& canvas, std::string_view name, std::string_view emblem, std::string_view titleKey,
                std::string_view taglineKey, ScreenManager& screens, PopupManager& popups) {
    auto& screen = screenOf<T>(canvas, name, "main");
    Object& root = screen.object();
    background(root, kit::palette::night);
    kit::icon(root, "Emblem", emblem, {340, 340}, {0, 240});
    keyed(kit::label(root, "Title", "", 84, {640, 120}, {0, 10}), titleKey);
    keyed(kit::label(root, "Tagline", "", kit::kTextBody, {600, 90}, {0, -80}), taglineKey);
    Button& play = keyed(
        kit::button(root, "BtnPlay", {.tone = kit::Tone::Green, .text = "MG_PLAY", .size = {420, 140}}, {0, -250}),
        "MG_PLAY");
    play.onClick.add([&screens] {
        GameSnd::Play("click");
        screens.Show("bundles");
    });
    Button& settings =
        kit::button(root, "BtnSettings", {.tone = kit::Tone::Blue, .iconSprite = "icon_settings", .size = {120, 120}},
                    {-110, -440});
    settings.onClick.add([&popups] {
        GameSnd::Play("click");
        popups.Show("settings");
    });
    Button& quit = kit::button(root, "BtnQuit", {.tone = kit::Tone::Red, .iconSprite = "icon_exit", .size = {120, 120}},
                               {110, -440});
    quit.onClick.add([] {
        GameSnd::Play("click");
        MiniGameBridge::QuitGame();
    });
    return screen;
}

/// The bundle pager: the bundle's name on a ribbon between the two page buttons, over the scrolling page of packs
/// and the second page it slides to.
template <typename T>
T& bundleScreenOf(Object& canvas, std::string_view name) {
    auto& screen = screenOf<T>(canvas, name, "bundles");
    Object& root = screen.object();
    background(root, kit::palette::night);
    const float headerY = 640 - kTopBarHeight - 70;
    Image& ribbon = kit::panel(root, "Ribbon", "ui_ribbon_blue", {460, 104}, {0, headerY});
    screen.bundleText = &kit::label(ribbon.object(), "BundleName", "", kit::kTextTitle, {380, 70}, {0, 6});
    Handle<T> self = &screen;
    const auto pageButton = [&](std::string_view buttonName, std::string_view sprite, float x,
                                void (T::*turn)()) -> Button& {
        Button& button =
            kit::button(root, buttonName,
                        {.tone = kit::Tone::Gold, .iconSprite = std::string(sprite), .size = {96, 96}}, {x, headerY});
        button.onClick.add([self, turn] {
            GameSnd::Play("click");
            if (auto* shown = self.get())
                (shown->*turn)();
        });
        return button;
    };
    screen.leftBundleButton = &pageButton("BtnLeft", "icon_left", -300, &T::OnLeftButtonClicked);
    screen.rightBundleButton = &pageButton("BtnRight", "icon_right", 300, &T::OnRightButtonClicked);
    RectTransform& view = kit::node(root, "PackView", {720, 1280 - kTopBarHeight - 200}, {0, -160});
    ScrollRect& scroll = scrollView(view);
    screen.packListContainer = &packPage(view, "Packs");
    screen.packListContainerClone = &packPage(view, "PacksNext");
    scroll.content = screen.packListContainer;
    screen.packListScrollRect = &scroll;
    return screen;
}

/// The level list: a ribbon for its title, the scrolling grid of tiles, and the button that leaves the mini-game.
template <typename T>
T& levelListScreenOf(Object& canvas, std::string_view name, float tileSpacing) {
    auto& screen = screenOf<T>(canvas, name, "pack_levels");
    Object& root = screen.object();
    background(root, kit::palette::night);
    Image& ribbon = kit::panel(root, "Ribbon", "ui_ribbon_violet", {480, 104}, {0, 640 - kTopBarHeight - 70});
    screen.packNameText = &kit::label(ribbon.object(), "PackName", "", kit::kTextTitle, {400, 70}, {0, 6});
    RectTransform& view = kit::node(root, "LevelView", {720, 1280 - kTopBarHeight - 330}, {0, -95});
    ScrollRect& scroll = scrollView(view);
    RectTransform& content = levelGrid(view, "Levels", tileSpacing);
    scroll.content = &content;
    screen.levelListContainer = &content;
    screen.levelListScrollRect = &scroll;
    screen.levelListItemSize = kLevelTileSize;
    Handle<T> self = &screen;
    Button& quit =
        keyed(kit::button(root, "BtnQuitGame",
                          {.tone = kit::Tone::Red, .text = "MG_LEAVE", .iconSprite = "icon_exit", .size = {300, 110}},
                          {0, -570}),
              "MG_LEAVE");
    quit.onClick.add([self] {
        if (auto* shown = self.get())
            shown->OnClickQuit();
    });
    return screen;
}

/// A pack row's card: name, description and progress gauge beside the game's emblem, and the dark lock over it all
/// with its padlock. What the lock shows of its price is the game's to add under `lockedContainer`.
template <typename Row>
Row& packRowOf(Object& root, std::string_view emblem) {
    Image& card = root.add<Image>("ui_card", ImageType::Sliced);
    RectTransform::of(root).setSize(kPackRowSize);
    auto& button = root.add<Button>();
    button.transition = Transition::Scale;
    button.targetGraphic = &card;
    auto& row = root.add<Row>();
    row.nameText = &kit::label(root, "Name", "", kit::kTextTitle, {400, 60}, {-90, 40}, true);
    row.nameText->style.align = TextAlign::Start;
    row.descriptionText = &kit::label(root, "Description", "", kit::kTextBody, {400, 40}, {-90, -4}, true);
    row.descriptionText->style.align = TextAlign::Start;
    row.descriptionText->color = kit::palette::dusk;
    ProgressBar& bar = progressBar(root, "Progress", {400, 44}, {-90, -50}, kit::Tone::Green);
    row.progressBarContainer = &bar;
    row.progressText = &kit::label(bar.object(), "Text", "", kit::kTextSmall, {400, 40});
    kit::icon(root, "Board", emblem, {120, 120}, {228, 0});
    Image& lock = kit::panel(root, "Locked", "ui_card_dark", kPackRowSize);
    lock.color = kit::palette::ink.withAlpha(0.55f);
    lock.raycastTarget = false;
    row.lockedContainer = &lock.object();
    kit::icon(lock.object(), "Lock", "icon_lock", {84, 84}, {228, 0});
    return row;
}

/// A level tile's card with its selection frame and number; the game adds its state marks over it, then
/// `levelTileLock`.
template <typename Tile>
Tile& levelTileOf(Object& root) {
    Image& card = root.add<Image>("ui_card_white", ImageType::Sliced);
    RectTransform::of(root).setSize(kLevelTileSize);
    auto& button = root.add<Button>();
    button.transition = Transition::Scale;
    button.targetGraphic = &card;
    auto& tile = root.add<Tile>();
    tile.selectedImage = &kit::panel(root, "Selected", "ui_card_gold", kLevelTileSize + Vec2{8, 8});
    tile.selectedImage->raycastTarget = false;
    tile.levelNumberText = &kit::label(root, "Number", "", kit::kTextTitle, {130, 70}, {0, 18}, true);
    return tile;
}

struct TileLock {
    Image& cover;
    Image& padlock;
};

/// The grey cover of a locked tile, with its padlock, over all else on the tile.
TileLock levelTileLock(Object& root);

template <typename Bar>
struct TopBarParts {
    Bar& bar;
    /// The level's header, between the back button and the counter.
    Text& header;
    /// The counter's picture and number at the right.
    Image& counterIcon;
    Text& counter;
};

/// The bar over every screen: the back button at the left, the header in the middle and a counter at the right.
template <typename Bar, typename BackButton>
TopBarParts<Bar> topBarOf(Object& canvas, std::string_view name, std::string_view counterName,
                          std::string_view iconName, std::string_view iconSprite) {
    RectTransform& rect = RectTransform::create(name, &canvas);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, kTopBarHeight});
    auto& bar = rect.object().add<Bar>();
    RectTransform& backHolder = kit::node(rect.object(), "BackHolder", {110, 110}, {-290, -kTopBarHeight / 2});
    backHolder.setAnchors({0.5f, 1}, {0.5f, 1});
    bar.backButton = &backHolder.object().add<CanvasGroup>();
    Button& back = kit::button(backHolder.object(), "BtnBack",
                               {.tone = kit::Tone::Blue, .iconSprite = "icon_back", .size = {100, 100}});
    back.object().add<BackButton>();
    RectTransform& headerRect = kit::node(rect.object(), "Header", {300, 90}, {0, -kTopBarHeight / 2});
    headerRect.setAnchors({0.5f, 1}, {0.5f, 1});
    Text& header = headerRect.object().add<Text>("", kit::kTextTitle * 1.1f);
    header.color = kit::palette::paper;
    header.style.outlineWidth = 5;
    header.raycastTarget = false;
    bar.headerText = &header;
    Image& pill = kit::panel(rect.object(), counterName, "ui_pill", {190, 76}, {240, -kTopBarHeight / 2});
    pill.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
    pill.color = kit::palette::ink.withAlpha(0.6f);
    pill.raycastTarget = false;
    Image& icon = kit::icon(pill.object(), iconName, iconSprite, {64, 64}, {-62, 0});
    Text& count = kit::label(pill.object(), "Count", "0", kit::kTextBody, {110, 60}, {24, 0});
    return {bar, header, icon, count};
}

/// The pause: the main game's music and sound switches, Resume, and the way back to the level list.
template <typename T>
T& pausePopupOf(Object& canvas, std::string_view name, CrossCloses cross) {
    auto& popup = popupOf<T>(canvas, name, "MG_PAUSED", {600, 640}, kit::Tone::Blue, cross);
    Object& body = popupBody(popup);
    Handle<T> self = &popup;
    const auto button = [&](std::string_view buttonName, const kit::ButtonLook& look, Vec2 at,
                            std::function<void(T&)> press) -> Button& {
        Button& made = keyed(kit::button(body, buttonName, look, at), look.text);
        made.onClick.add([self, press] {
            if (auto* shown = self.get())
                press(*shown);
        });
        return made;
    };
    Button& music = button("BtnMusic", {.tone = kit::Tone::Blue, .iconSprite = "icon_music", .size = {140, 140}},
                           {-100, 150}, [](T& shown) { shown.OnClickMusic(); });
    popup.MusicOffImage = &kit::icon(music.object(), "Off", "icon_music_off", {90, 90}, {0, 6}).object();
    Button& sound = button("BtnSound", {.tone = kit::Tone::Blue, .iconSprite = "icon_sound", .size = {140, 140}},
                           {100, 150}, [](T& shown) { shown.OnClickSound(); });
    popup.SoundOffImage = &kit::icon(sound.object(), "Off", "icon_sound_off", {90, 90}, {0, 6}).object();
    button("BtnResume", {.tone = kit::Tone::Green, .text = "MG_RESUME", .iconSprite = "icon_play", .size = {400, 120}},
           {0, -30}, [](T& shown) {
               shown.OnClickSoundOnly();
               shown.Hide(false);
           });
    button("BtnExit", {.tone = kit::Tone::Red, .text = "MG_LEVELS", .iconSprite = "icon_grid", .size = {400, 120}},
           {0, -170}, [](T& shown) { shown.OnClickExit(); });
    return popup;
}

/// The hint for a rewarded ad: what the hint does, and the Watch button under its waiting cover and spinner.
template <typename T>
T& hintPopupOf(Object& canvas, std::string_view name, std::string_view whatKey, CrossCloses cross) {
    auto& popup = popupOf<T>(canvas, name, "MG_HINT", {600, 600}, kit::Tone::Gold, cross);
    Object& body = popupBody(popup);
    kit::icon(body, "Bulb", "icon_hint", {150, 150}, {0, 150});
    keyed(kit::label(body, "Text", "", kit::kTextBody, {500, 110}, {0, 10}, true), whatKey);
    Button& watch =
        keyed(kit::button(body, "BtnWatch",
                          {.tone = kit::Tone::Green, .text = "MG_WATCH", .iconSprite = "icon_ad", .size = {400, 120}},
                          {0, -150}),
              "MG_WATCH");
    Handle<T> self = &popup;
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

/// A switch of the settings popup: icon, caption, and a knob that slides along its track.
ToggleSlider& settingsSwitch(Object& body, std::string_view name, std::string_view captionKey,
                             std::string_view iconSprite, float y, bool defaultIsOn);

/// The game's own music and sound switches; `defaultIsOn` is what they show before the sound manager says.
template <typename T>
T& settingsPopupOf(Object& canvas, std::string_view name, CrossCloses cross, bool defaultIsOn) {
    auto& popup = popupOf<T>(canvas, name, "MG_SETTINGS", {600, 560}, kit::Tone::Blue, cross);
    Object& body = popupBody(popup);
    popup.musicToggle = &settingsSwitch(body, "Music", "MG_MUSIC", "icon_music", 90, defaultIsOn);
    popup.soundToggle = &settingsSwitch(body, "Sounds", "MG_SOUNDS", "icon_sound", -60, defaultIsOn);
    return popup;
}

} // namespace tw::minigame::scene
