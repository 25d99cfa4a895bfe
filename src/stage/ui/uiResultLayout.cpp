#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "stage/ui/ResultParts.h"
#include "stage/ui/StageScreensCatalog.h"
#include "stage/ui/uiResult.h"
#include "widgets/Badge.h"
#include "widgets/Gauge.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

/// Where the hero stands in the light, from the screen's centre, and the light's radius, design pixels.
constexpr Vec2 kLightAt{0, 290};
constexpr float kLightRadius = 190;
constexpr Vec2 kCardSize{640, 240};
constexpr float kCardY = -120;
/// The bag's row sits on the art's paper sheet, a little below the card's middle.
constexpr float kBagY = -18;
constexpr Vec2 kBagRow{560, 130};
constexpr Vec2 kProgressRow{600, 170};
constexpr float kProgressY = -345;
constexpr float kButtonRow = -520;
constexpr Vec2 kRoundButton{116, 116};
constexpr float kBarHeight = 40;

/// A bar whose fill is sized by the screen: the fill's full width is exactly `fullWidth`.
kit::Gauge& bar(Object& parent, std::string_view name, kit::Tone tone, float fullWidth, Vec2 position) {
    // The gauge's rim takes this much from each side of the fill.
    const float rim = std::min(kBarHeight * 0.18f, 8.0f);
    return kit::Gauge::create(parent, name, tone, {fullWidth + 2 * rim, kBarHeight}, position);
}

Object& fillOf(kit::Gauge& gauge) {
    return *gauge.object().find("Fill");
}

} // namespace

uiResult& uiResult::build(Object& canvas) {
    RectTransform& screen = RectTransform::create("uiResult", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiResult& result = root.add<uiResult>();
    result.mCoinImage = StageScreensCatalog::get().coinSprite;
    // The stage under the screen is not to be touched.
    Image& catcher = root.add<Image>();
    catcher.color = Color::clear();

    result.CircleMask = &resultParts::spotlight(root, kLightAt, kLightRadius, kit::palette::gold);

    Object& layer = kit::node(root, "ResultLayer", {720, 1280}).object();
    RectTransform::of(layer).stretch();
    result.ResultLayer = &layer;

    Image& ribbon = kit::panel(layer, "Ribbon", kit::toneSprite("ui_ribbon", kit::Tone::Green), {500, 110},
                               {0, kLightAt.y + kLightRadius + 70});
    ribbon.raycastTarget = false;
    result.StageText = &kit::label(ribbon.object(), "StageText", "", kit::kTextTitle, {400, 76}, {0, 6});
    Text& cleared = popups::keyLabel(layer, "RESULT_CLEAR", kit::kTextTitle * 1.4f, {640, 90}, {0, 50});
    cleared.color = kit::palette::gold;
    Text& rank = kit::label(layer, "HighRank", "", kit::kTextBody, {620, 50}, {0, -8});
    rank.object().setActive(false);
    result.HighRank = &rank;

    // The card: the gold bag, and the way to the next costume or the theme's reward.
    // The bag's card; the way to the next costume or the theme's reward is a card of its own under it.
    Image& card = kit::panel(layer, "Card", "ui_popup", kCardSize, {0, kCardY});
    Object& body = card.object();

    Object& bag = kit::node(body, "GoldBag", kBagRow, {0, kBagY}).object();
    result.mGoldBagGroup = &bag;
    // The row is the bag's button: it opens the bag's popup.
    Image& bagTouch = bag.add<Image>();
    bagTouch.color = Color::clear();
    bag.add<Button>().onClick.add([&result] { result.OnClickOpenGoldBag(); });
    Image& bagIcon = kit::icon(bag, "Bag", "icon_bag", {110, 110}, {-215, 0});
    result.mGoldBag = &bagIcon.object();
    Image& full = kit::icon(bagIcon.object(), "New", "ui_badge_new", {50, 50}, {40, 40});
    full.object().setActive(false);
    result.mGoldBagNewImage = &full.object();
    popups::keyLabel(bag, "GOLD_BAG", kit::kTextBody, {340, 44}, {20, 30}, true);
    kit::Gauge& bagBar = bar(bag, "Bar", kit::Tone::Gold, kGoldBagBarWidth, {-30, -22});
    result.mGoldBagBar = &fillOf(bagBar);
    // The value stands beside the short bar, where it has room.
    Text& value = kit::label(bag, "Value", "", kit::kTextBody, {170, kBarHeight}, {165, -22}, true);
    result.mGoldBagText = &value;
    Text& fullText = popups::keyLabel(bag, "FULL", kit::kTextBody, {170, kBarHeight}, {165, -22});
    fullText.color = kit::palette::red;
    fullText.object().setActive(false);
    result.mGoldBagFullText = &fullText.object();

    // The next costume: its figure, how far the player has come, and what is new.
    Button& skin = kit::button(layer, "NewSkin", {.tone = kit::Tone::Paper, .size = kProgressRow}, {0, kProgressY});
    skin.onClick.add([&result] { result.OnClickNewSkin(); });
    Object& skinGroup = skin.object();
    result.mNewSkinGroup = &skinGroup;
    RectTransform& view = kit::node(skinGroup, "Figure", {120, 160}, {-210, -66});
    view.object().transform().setLocalScale(0.55f);
    result.mNewSkinAnim = &view.object().add<SkeletonGraphic>();
    // A figure is not the canvas's own graphic: it takes the canvas's order so as to draw in its tree order.
    result.mNewSkinAnim->sortingOrder = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;
    Text& next = popups::keyLabel(skinGroup, "RESULT_NEXT_SKIN", kit::kTextBody, {380, 44}, {60, 40}, true);
    result.mNewSkinNextText = &next.object();
    Text& fresh = popups::keyLabel(skinGroup, "RESULT_NEW_SKIN", kit::kTextBody, {380, 44}, {60, 40}, true);
    fresh.color = kit::palette::green;
    result.mNewSkinNewText = &fresh.object();
    kit::Gauge& skinBar = bar(skinGroup, "Gauge", kit::Tone::Green, kGaugeWidth, {20, -22});
    result.mNewSkinGauge = &fillOf(skinBar);
    result.mNewSkinRateText = &skinBar.text();
    Image& skinNew = kit::icon(skinGroup, "New", "ui_badge_new", {56, 56}, {250, 60});
    result.mNewSkinNew = &skinNew.object();
    skinGroup.setActive(false);

    // A special theme's reward for its last stage, in the same place.
    Button& reward =
        kit::button(layer, "ThemeReward", {.tone = kit::Tone::Paper, .size = kProgressRow}, {0, kProgressY});
    reward.onClick.add([&result] { result.OnClickThemeReward(); });
    Object& rewardGroup = reward.object();
    result.ThemeRewardGroup = &rewardGroup;
    const struct {
        const char* name;
        const char* sprite;
        Object** field;
    } rewards[] = {{"Gold", "icon_gold_pile_2", &result.ThemeGoldReward},
                   {"Money", "icon_money_pile_2", &result.ThemeMoneyReward}};
    for (const auto& one : rewards) {
        Object& shown = kit::node(rewardGroup, one.name, {150, 150}, {-200, 0}).object();
        kit::icon(shown, "Icon", one.sprite, {100, 100}, {0, 14});
        kit::label(shown, "amount", "", kit::kTextBody, {150, 44}, {0, -50}, true);
        *one.field = &shown;
    }
    popups::keyLabel(rewardGroup, "RESULT_THEME_REWARD", kit::kTextBody, {380, 44}, {60, 40}, true);
    kit::Gauge& themeBar = bar(rewardGroup, "Gauge", kit::Tone::Violet, kGaugeWidth, {20, -22});
    result.ThemeRewardGauge = &fillOf(themeBar);
    result.ThemeRewardRateText = &themeBar.text();
    rewardGroup.setActive(false);

    // The like: the heart fills once the player liked the stage.
    Button& like = kit::button(card.object(), "BtnLike",
                               {.tone = kit::Tone::Red, .iconSprite = "icon_like_off", .size = {96, 96}}, {});
    RectTransform::of(like.object()).setAnchoredPosition({kCardSize.x / 2 - 30, kCardSize.y / 2 - 20});
    like.onClick.add([&result] { result.OnClickLike(); });
    Image& liked = kit::icon(like.object(), "Liked", "icon_like", {56, 56}, {0, 5});
    liked.object().setActive(false);
    result.LikeImage = &liked.object();

    // The way on.
    Button& nextStage =
        popups::keyButton(layer, "BtnNext", "NEXT",
                          {.tone = kit::Tone::Green, .iconSprite = "icon_next", .size = {380, 130}}, {0, kButtonRow});
    nextStage.onClick.add([&result] { result.goNextStage(); });
    Button& retry =
        kit::button(layer, "BtnRetry", {.tone = kit::Tone::Green, .iconSprite = "icon_retry", .size = kRoundButton},
                    {-270, kButtonRow});
    retry.onClick.add([&result] { result.OnClickRestartStage(); });
    Button& home =
        kit::button(layer, "BtnHome", {.tone = kit::Tone::Blue, .iconSprite = "icon_home", .size = kRoundButton},
                    {270, kButtonRow});
    home.onClick.add([&result] { result.OnClickGoLobby(); });

    Button& noAds =
        kit::button(layer, "BtnNoAds", {.tone = kit::Tone::Gold, .iconSprite = "icon_no_ads", .size = {96, 96}},
                    {-300, kLightAt.y + kLightRadius + 70});
    noAds.onClick.add([&result] { result.OnClickNoAds(); });
    noAds.object().setActive(false);
    result.mNoAdsButton = &noAds.object();

    // The free gift, while one is left today; its mark shows the first time.
    Button& gift =
        kit::button(layer, "BtnFreeGift", {.tone = kit::Tone::Red, .iconSprite = "icon_gift", .size = {96, 96}},
                    {300, kLightAt.y + kLightRadius + 70});
    gift.onClick.add([&result] { result.OnClickFreeGift(); });
    kit::Badge& giftNew = kit::Badge::create(gift.object(), "New");
    giftNew.setMark(true);
    result.mFreeGiftNew = &giftNew.object();
    gift.object().setActive(false);
    result.mFreeGiftButton = &gift.object();

    root.setActive(false);
    return result;
}

} // namespace tw
