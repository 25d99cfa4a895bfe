#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/Main.h"
#include "shell/counters/btnGold.h"
#include "shell/counters/btnInventory.h"
#include "shell/home/HomeCatalog.h"
#include "shell/home/HomeTray.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Badge.h"
#include "widgets/CurrencyPill.h"
#include "widgets/Gauge.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

/// The side buttons: a round face, its icon and a caption under it.
constexpr Vec2 kSideButton{104, 104};
constexpr float kSideStep = 150;
constexpr float kSideInset = 74;
constexpr float kSideTop = -190;
constexpr float kPassStep = 150; // the passes' long captions
constexpr float kMoreStep = 140; // four fit beside the column
/// A caption's box, narrower than the closest step of a group's row, so that neighbours' long captions keep apart;
/// two lines high, for the words that must wrap, clear of the button below.
constexpr Vec2 kCaption{kMoreStep - 8, 56};
constexpr float kTrayShade = 0.45f;
constexpr float kTrayBackingHeight = kSideButton.y + 74;
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kSettingsButton{76, 76};
constexpr Vec2 kSettingsAt{562, -60}; // right of the counters, left of the test mode's corner
/// A caption under a home button shrinks this far, below the kit's smallest text, before it would outgrow the
/// button's width: one word of some languages ("Без рекламы", "Sem anúncios") is that much longer than in English.
constexpr float kCaptionMinSize = 20;
/// The bottom row of big tiles.
constexpr Vec2 kTile{132, 140};
constexpr float kTileStep = 140;
constexpr float kBarHeight = 190;
/// The hero stands here (his feet), at this scale of his figure.
constexpr Vec2 kHeroFeet{0, -250};
constexpr float kHeroScale = 1.75f;
constexpr Vec2 kHeroTouch{280, 400};
constexpr Vec2 kQuickStart{460, 132};
constexpr float kQuickStartY = -370; // whole above the bottom row, its shade and all
constexpr float kGoldBagGauge = 120;
constexpr float kGaugeHeight = 30;
/// The reward burst: where above the hero, how many pieces, and for how long it throws them, seconds.
constexpr Vec2 kRewardBurstAt{0, 120};
constexpr int kBurstCount = 70;
constexpr float kBurstSeconds = 0.5f;

/// A node pinned to a point of its parent's rectangle (0,0 bottom left, 1,1 top right), `offset` from it.
RectTransform& pinned(Object& parent, std::string_view name, Vec2 size, Vec2 anchor, Vec2 offset) {
    RectTransform& rect = kit::node(parent, name, size);
    rect.setAnchors(anchor, anchor);
    rect.setAnchoredPosition(offset);
    return rect;
}

/// A round button with a caption, and a badge on its corner; the button's object is returned.
Object& sideButton(Object& parent, std::string_view name, std::string_view sprite, std::string_view captionKey,
                   Vec2 anchor, Vec2 offset, Object** badge, std::function<void()> onClick) {
    RectTransform& place = pinned(parent, name, {kSideButton.x + 30, kSideButton.y + 50}, anchor, offset);
    Button& button =
        kit::button(place.object(), "Button",
                    {.tone = kit::Tone::Paper, .iconSprite = std::string(sprite), .size = kSideButton}, {0, 18});
    button.onClick.add(std::move(onClick));
    Text& caption =
        popups::keyLabel(place.object(), captionKey, kit::kTextSmall, kCaption, {0, -(kSideButton.y / 2) - 4});
    caption.raycastTarget = false;
    caption.style.minSize = kCaptionMinSize;
    if (badge) {
        kit::Badge& mark = kit::Badge::create(button.object(), "New");
        mark.setMark(true);
        *badge = &mark.object();
    }
    return place.object();
}

/// The button of a group of side buttons, in the right column; its row is made by `trayRow`, last.
HomeTray& tray(Object& root, std::string_view name, std::string_view sprite, std::string_view captionKey, Vec2 offset,
               float step) {
    HomeTray& group = root.add<HomeTray>();
    Object* badge = nullptr;
    group.Toggle = &sideButton(root, name, sprite, captionKey, {1, 1}, offset, &badge, [&group] { group.Toggled(); });
    group.ToggleBadge = badge;
    group.Step = step;
    return group;
}

/// The row of a group, at its button, over a screen-wide dimming that puts it away when touched.
Object& trayRow(Object& root, HomeTray& group) {
    const std::string name = group.Toggle->name();
    RectTransform& dim = RectTransform::create(name + "Catch", &root);
    dim.stretch();
    Image& shade = dim.object().add<Image>();
    shade.color = Color::black().withAlpha(kTrayShade);
    dim.object().add<Button>().onClick.add([&group] { group.Close(); });
    dim.object().setActive(false);
    group.Catch = &dim.object();
    const RectTransform& at = RectTransform::of(*group.Toggle);
    RectTransform& row = pinned(root, name + "Row", {10, 10}, {1, 1}, at.anchoredPosition());
    row.object().setActive(false);
    group.Row = &row.object();
    // The members stand on a panel of their own, over whatever the home screen shows behind them.
    Image& backing = kit::panel(row.object(), "Backing", "ui_card_dusk", {10, kTrayBackingHeight});
    backing.object().setAsFirstSibling();
    group.Backing = &backing.object();
    group.BackingHeight = kTrayBackingHeight;
    return row.object();
}

/// A side button that belongs to a group: a tap on it also puts the group away.
Object& trayMember(HomeTray& group, Object& place, Object* const* badge) {
    group.Members.push_back({&place, badge ? *badge : nullptr});
    if (auto* button = place.find("Button")->get<Button>())
        button->onClick.add([&group] { group.Close(); });
    return place;
}

/// A big tile of the bottom row: a blue face, an icon and a caption on it.
Object& tile(Object& parent, std::string_view name, std::string_view sprite, std::string_view captionKey, float x,
             Object** badge, std::function<void()> onClick) {
    Button& button = kit::button(parent, name, {.tone = kit::Tone::Blue, .size = kTile}, {x, 0});
    button.onClick.add(std::move(onClick));
    kit::icon(button.object(), "Icon", sprite, {78, 78}, {0, 22});
    Text& caption = popups::keyLabel(button.object(), captionKey, kit::kTextSmall, {kTile.x - 10, 34}, {0, -38});
    caption.raycastTarget = false;
    caption.style.minSize = kCaptionMinSize;
    if (badge) {
        kit::Badge& mark = kit::Badge::create(button.object(), "New");
        mark.setMark(true);
        *badge = &mark.object();
    }
    return button.object();
}

/// The hero, the flying money and the particles: snow for the winter event and the reward's burst.
void figures(Object& canvas, Object& root, uiStart& home) {
    // Snow for the winter event: soft flakes drifting down over the whole width.
    ParticleSettings snow;
    snow.area = {1000, 10};
    snow.direction = -90;
    snow.spread = 20;
    snow.lifetime = {9, 13};
    snow.speed = {90, 150};
    snow.size = {8, 18};
    snow.sway = 30;
    snow.maxParticles = 400;
    RectTransform& snowField = pinned(root, "SnowEffect", {10, 10}, {0.5f, 1}, {0, 20});
    home.SnowEffect = &snowField.object().add<ParticleSystem>(snow, SortingLayer::UI);
    snowField.object().setActive(false);

    // The hero, his shadow and the spot that a tap on him hits.
    kit::icon(root, "Shadow", "fig_shadow", {220, 50}, kHeroFeet).raycastTarget = false;
    RectTransform& hero = kit::node(root, "Spy", {10, 10}, kHeroFeet);
    hero.object().transform().setLocalScale(kHeroScale);
    home.SpyAnim = &hero.object().add<SkeletonGraphic>(SkeletonData::load("figures/spy.figure"));
    home.SpyAnim->setAnimation(0, "idle", true);
    // Figures and particles are not the canvas's own graphics: they take its order so as to draw in its tree order.
    const int order = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;
    home.SpyAnim->sortingOrder = order;
    home.SnowEffect->sortingOrder = order;
    Image& touch = kit::panel(root, "SpyTouch", "ui_white", kHeroTouch, kHeroFeet + Vec2{0, kHeroTouch.y / 2});
    touch.color = Color::clear();
    touch.object().add<Button>().onClick.add([&home] { home.OnClickCeremonySpy(); });

    // The flying money crosses the screen now and then; a tap on it offers the Money it carries.
    RectTransform& flyer = kit::node(root, "FlyingMoney", {150, 260});
    flyer.setPivot({0.5f, 0.6f});
    home.FlyingMoneyAnim = &flyer.object().add<SkeletonGraphic>(SkeletonData::load("figures/flying_money.figure"));
    home.FlyingMoneyAnim->setAnimation(0, "fly", true);
    home.FlyingMoneyAnim->sortingOrder = order;
    Image& flyerTouch = flyer.object().add<Image>();
    flyerTouch.color = Color::clear();
    flyer.object().add<Button>().onClick.add([&home] { home.OnClickFlyingMoney(); });
    flyer.object().setActive(false);

    // The burst of rainbow confetti above the hero's head, from where a place's or a rescue's reward flies in.
    ParticleSettings burst;
    burst.sprites = {Sprite::find("ui_confetti"), Sprite::find("ui_sparkle")};
    burst.tints = {kit::palette::red, kit::palette::gold, kit::palette::green, kit::palette::blue,
                   kit::palette::violet};
    burst.loop = false;
    burst.duration = kBurstSeconds;
    burst.bursts = {{0, kBurstCount}};
    burst.maxParticles = kBurstCount;
    burst.lifetime = {1.0f, 1.8f};
    burst.speed = {350, 750};
    burst.size = {18, 34};
    burst.spin = {-360, 360};
    burst.gravity = {0, -900};
    burst.drag = 1.5f;
    burst.sizeOverLife = {1, 1, 0.6f};
    RectTransform& rainbow = kit::node(root, "RewardRainbowExplosion", {10, 10}, kRewardBurstAt);
    rainbow.object().add<ParticleSystem>(burst, SortingLayer::UI).sortingOrder = order;
    home.RewardRainbowExplosionParticle = &rainbow.object();
    rainbow.object().setActive(false);
}

/// The wallets and the settings along the top, and the test mode's hidden spot.
void counters(Object& root, uiStart& home) {
    // The wallets, along the top.
    kit::CurrencyPill& gold = kit::CurrencyPill::create(root, "GoldInfo", "icon_gold", {220, 64});
    RectTransform::of(gold.object()).setAnchors({0, 1}, {0, 1});
    RectTransform::of(gold.object()).setAnchoredPosition({150, -60});
    btnGold& goldCounter = gold.object().add<btnGold>();
    goldCounter.mGoldText = &gold.text();
    goldCounter.mGoldImage = &gold.icon();
    home.mGoldInfo = &goldCounter;
    gold.object().add<Button>().onClick.add([&goldCounter] { goldCounter.OnClickGoldShop(); });
    kit::CurrencyPill& money = kit::CurrencyPill::create(root, "MoneyInfo", "icon_money", {220, 64});
    RectTransform::of(money.object()).setAnchors({0, 1}, {0, 1});
    RectTransform::of(money.object()).setAnchoredPosition({410, -60});
    btnMoney& moneyCounter = money.object().add<btnMoney>();
    moneyCounter.mGoldText = &money.text();
    moneyCounter.mGoldImage = &money.icon();
    home.MoneyInfo = &moneyCounter;
    money.object().add<Button>().onClick.add([&moneyCounter] { moneyCounter.OnClickMoneyShop(); });

    // The settings, beside the counters.
    RectTransform& settings = pinned(root, "BtnOption", kSettingsButton, {0, 1}, kSettingsAt);
    kit::button(settings.object(), "Button",
                {.tone = kit::Tone::Paper, .iconSprite = "icon_settings", .size = kSettingsButton})
        .onClick.add([&home] { home.onClickButton("option"); });

    // The hidden spot of the test mode: the top right corner.
    RectTransform& spot = pinned(root, "TestSpot", {110, 110}, {1, 1}, {-55, -55});
    Image& spotImage = spot.object().add<Image>();
    spotImage.color = Color::clear();
    spot.object().add<Button>().onClick.add([&home] { home.OnClickTestMode(); });
}

void leftColumn(Object& root, uiStart& home) {
    // The left column: the daily features.
    home.CheckInButton = &sideButton(root, "CheckIn", "icon_calendar", "HOME_DAILY", {0, 1}, {kSideInset, kSideTop},
                                     &home.mCheckInNew, [&home] { home.onClickButton("CheckIn"); });
    home.RouletteButton =
        &sideButton(root, "Roulette", "icon_wheel", "HOME_WHEEL", {0, 1}, {kSideInset, kSideTop - kSideStep},
                    &home.RouletteNew, [&home] { home.OnClickRoulette(); });
    home.GoldParadeButton =
        &sideButton(root, "GoldParade", "icon_parade", "HOME_PARADE", {0, 1}, {kSideInset, kSideTop - 2 * kSideStep},
                    &home.GoldParadeNew, [&home] { home.OnClickGoldParade(); });
    Object& inventory =
        sideButton(root, "Inventory", "icon_inventory", "HOME_INVENTORY", {0, 1},
                   {kSideInset, kSideTop - 3 * kSideStep}, nullptr, [&home] { home.OnClickInventory(); });
    btnInventory& inventoryButton = inventory.add<btnInventory>();
    kit::Badge& itemNew = kit::Badge::create(*inventory.find("Button"), "New");
    itemNew.setMark(true);
    inventoryButton.NewImage = &itemNew.object();
    home.InventoryInfo = &inventoryButton;
}

void rightColumn(Object& root, uiStart& home) {
    // The right column: gifts, the gold bag and sharing.
    home.mFreeGift = &sideButton(root, "FreeGift", "icon_gift", "HOME_GIFT", {1, 1}, {-kSideInset, kSideTop},
                                 &home.mFreeGiftNew, [&home] { home.onClickButton("FreeGift"); });
    RectTransform& bag = pinned(root, "GoldBag", {160, 170}, {1, 1}, {-kSideInset - 6, kSideTop - kSideStep - 10});
    // The whole bag is its button: it opens the bag's popup.
    Image& bagTouch = bag.object().add<Image>();
    bagTouch.color = Color::clear();
    Button& bagButton = bag.object().add<Button>();
    bagButton.transition = Transition::Scale;
    bagButton.onClick.add([&home] { home.OnClickOpenGoldBag(); });
    Image& bagIcon = kit::icon(bag.object(), "Bag", "icon_bag", {100, 100}, {0, 30});
    bagIcon.raycastTarget = false;
    kit::Badge& bagFull = kit::Badge::create(bagIcon.object(), "New");
    bagFull.setMark(true);
    home.mGoldBagNew = &bagFull.object();
    const float rim = std::min(kGaugeHeight * 0.18f, 8.0f);
    kit::Gauge& bagGauge =
        kit::Gauge::create(bag.object(), "Gauge", kit::Tone::Gold, {kGoldBagGauge + 2 * rim, kGaugeHeight}, {0, -40});
    home.mGoldBagBar = bagGauge.object().find("Fill");
    bagGauge.text().object().setActive(false);
    home.mBagGoldText = &kit::label(bag.object(), "Value", "", kit::kTextSmall, {160, 34}, {0, -76});
    Text& full = popups::keyLabel(bag.object(), "FULL", kit::kTextSmall, {160, 34}, {0, -76});
    full.color = kit::palette::gold;
    home.mGoldBagFullText = &full.object();
    home.mFreeGiftPush =
        &sideButton(root, "FreeGiftPush", "icon_gift_special", "HOME_GIFT", {1, 1}, {-kSideInset - kSideStep, kSideTop},
                    nullptr, [&home] { home.OnClickFreeGiftPush(); });
    home.mFreeGiftPush->setActive(false);
    home.QuitButton =
        &sideButton(root, "Quit", "icon_exit", "HOME_QUIT", {1, 1}, {-kSideInset, kSideTop - 2 * kSideStep - 60},
                    nullptr, [&home] { home.OnClickQuit(); });
    home.QuitButton->setActive(false);
}

void bottomBar(Object& root, uiStart& home) {
    // The bottom row.
    RectTransform& bar = pinned(root, "BottomBar", {720, kBarHeight}, {0.5f, 0}, {0, kBarHeight / 2});
    home.BottomBar = &bar.object();
    home.TileStep = kTileStep;
    RectTransform& barFace = RectTransform::of(kit::panel(bar.object(), "Face", "ui_bar", {720, kBarHeight}).object());
    barFace.setAnchors({0, 0}, {1, 1});
    barFace.setOffsetMin({-400, 0});
    barFace.setOffsetMax({400, 0});
    home.SkinShopButton = &tile(bar.object(), "SkinShop", "icon_costumes", "HOME_COSTUMES", -2 * kTileStep,
                                &home.SkinShopNew, [&home] { home.onClickButton("skinshop"); });
    tile(bar.object(), "ThemeMode", "icon_themes", "HOME_THEMES", -kTileStep, &home.ThemeModeNew,
         [&home] { home.OnClickMode(); });
    tile(bar.object(), "GameMode", "icon_puzzles", "HOME_PUZZLES", 0, &home.GameModeNew,
         [&home] { home.OnClickGameMode(); });
    home.LobbyButton = &tile(bar.object(), "Lobby", "icon_map", "HOME_MAP", kTileStep, nullptr,
                             [&home] { home.onClickButton("lobby"); });
    Object& hotel = tile(bar.object(), "Hotel", "icon_hotel", "HOME_HOTEL", 2 * kTileStep, nullptr,
                         [&home] { home.OnClickHotel(); });
    // A small hammer on the hotel's tile goes straight to furnishing the first room.
    Button& furnish =
        kit::button(hotel, "BtnHotelDeco",
                    {.tone = kit::Tone::Gold, .iconSprite = "icon_hammer", .size = {kit::kMinTouch, kit::kMinTouch}},
                    {kTile.x / 2 - 28, kTile.y / 2 - 8});
    furnish.onClick.add([&home] { home.OnClickHotelDeco(); });
}

void fillPassRow(Object& root, uiStart& home, HomeTray& passes) {
    Object& passRow = trayRow(root, passes);
    home.GoldPassButton = &trayMember(passes,
                                      sideButton(passRow, "GoldPass", "icon_pass_gold", "HOME_GOLDPASS", kMiddle, {},
                                                 &home.GoldPassNew, [&home] { home.onClickButton("GoldPass"); }),
                                      &home.GoldPassNew);
    home.SpyPassButton = &trayMember(passes,
                                     sideButton(passRow, "SpyPass", "icon_pass_spy", "HOME_SPYPASS", kMiddle, {},
                                                &home.SpyPassNew, [&home] { home.onClickButton("SpyPass"); }),
                                     &home.SpyPassNew);
    home.StarPassButton = &trayMember(passes,
                                      sideButton(passRow, "StarPass", "icon_pass_star", "HOME_STARPASS", kMiddle, {},
                                                 &home.StarPassNew, [&home] { home.onClickButton("StarPass"); }),
                                      &home.StarPassNew);
    for (Object* pass : {home.GoldPassButton, home.SpyPassButton, home.StarPassButton})
        pass->setActive(false);
}

void fillMoreRow(Object& root, uiStart& home, HomeTray& more) {
    Object& moreRow = trayRow(root, more);
    home.DecoButton = &trayMember(more,
                                  sideButton(moreRow, "DecoButton", "icon_decorate", "HOME_DECORATE", kMiddle, {},
                                             &home.mDecoNew, [&home] { home.OnClickDeco(); }),
                                  &home.mDecoNew);
    home.PlaceListButton = &trayMember(more,
                                       sideButton(moreRow, "PlaceListButton", "icon_place", "HOME_PLACES", kMiddle, {},
                                                  nullptr, [&home] { home.OnClickPlaceList(); }),
                                       nullptr);
    home.DecoButton->setActive(false);
    home.PlaceListButton->setActive(false);
    home.mNoAds = &trayMember(more,
                              sideButton(moreRow, "NoAds", "icon_no_ads", "HOME_NOADS", kMiddle, {}, &home.mNoAdsNew,
                                         [&home] { home.onClickButton("NoAds"); }),
                              &home.mNoAdsNew);
    home.ShareButton = &trayMember(more,
                                   sideButton(moreRow, "Share", "icon_share", "HOME_SHARE", kMiddle, {}, nullptr,
                                              [&home] { home.OnClickShare(); }),
                                   nullptr);
}

} // namespace

uiStart& uiStart::build(Object& canvas, Main& main) {
    RectTransform& screen = RectTransform::create("uiStart", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiStart& home = root.add<uiStart>();
    main.StartUI = &home;
    const HomeCatalog& catalog = HomeCatalog::get();
    if (main.ItemSpriteList.empty())
        for (const auto& [item, sprite] : catalog.itemSprites)
            main.ItemSpriteList.emplace(item, sprite);

    // The place behind the hero is the meta-game's: it puts itself first under this object.
    figures(canvas, root, home);

    // The next stage, and the way into it.
    Button& quick = kit::button(root, "BtnQuickStart", {.tone = kit::Tone::Green, .text = "", .size = kQuickStart},
                                {0, kQuickStartY});
    quick.onClick.add([&home] { home.OnClickQuickStart(); });
    home.mStageText = &kit::label(quick.object(), "StageText", "", kit::kTextTitle, {kQuickStart.x - 60, 90}, {0, 6});
    Image& hard = kit::icon(quick.object(), "Hard", "icon_hard", {70, 70}, {kQuickStart.x / 2 - 20, kQuickStart.y / 2});
    hard.object().setActive(false);
    home.mHardImage = &hard.object();

    counters(root, home);
    leftColumn(root, home);
    rightColumn(root, home);

    // Below the bag, two buttons that each stand for a group: the passes, and what a player seldom looks for.
    HomeTray& passes =
        tray(root, "Passes", "icon_passes", "HOME_PASSES", {-kSideInset, kSideTop - 2 * kSideStep - 50}, kPassStep);
    HomeTray& more =
        tray(root, "More", "icon_more", "HOME_MORE", {-kSideInset, kSideTop - 3 * kSideStep - 50}, kMoreStep);

    bottomBar(root, home);
    // The groups' rows go last, over everything else on the screen.
    fillPassRow(root, home, passes);
    fillMoreRow(root, home, more);

    main.Actions["start"] = [&home] { home.Open(false, std::nullopt); };
    root.setActive(false);
    return home;
}

} // namespace tw
