/*
 * Builds the complete costume shop screen, leaving it hidden. The build method makes the popup
 * frame, hands its body to figureStage for the top part, then adds a scrolling grid and calls
 * costumeRow for each catalogue entry. Created objects are stored in the public fields of the shop
 * and its rows, so those fields are the link between layout and behaviour. Presses travel back
 * through callbacks that hold references to the row or the shop they belong to.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/MetaKit.h"
#include "meta/costumes/CostumeCatalog.h"
#include "meta/costumes/SkinItem.h"
#include "meta/costumes/uiSkinShop.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{680, 1190};
/// The sheet inside the frame, design pixels.
constexpr Vec2 kSheet{kBoxSize.x - 48, kBoxSize.y - 90};
constexpr float kStageHeight = 380;
constexpr Vec2 kRowSize{196, 262};
constexpr Vec2 kRowSpacing{12, 14};
constexpr Vec2 kThumbSide{140, 140};
constexpr Vec2 kUnlockSize{176, 62};
// Measured from the card's centre: -262 / 2 + 36 = -95. A button 62 high there spans -126 to -64,
// which leaves 5 above the card's bottom edge at -131.
constexpr float kUnlockY = -kRowSize.y / 2 + 36;
constexpr float kFigureScale = 1.25f;

/// An unlock button of a row: its press names its kind, its label is the row's text for it.
Button& unlockButton(Object& group, SkinItem& row, std::string_view name, std::string_view kind, kit::Tone tone,
                     std::string_view icon, std::string text) {
    // The kit makes a label only for a text, and the row relabels it with the language.
    if (text.empty())
        text = " ";
    Button& button = kit::button(group, name,
                                 {.tone = tone,
                                  .text = std::move(text),
                                  .iconSprite = std::string(icon),
                                  .size = kUnlockSize,
                                  .textSize = kit::kTextSmall});
    // The kind is copied into the callback, since a view does not keep its characters alive until
    // the press. The row is held by reference; the button sits inside that row's own object.
    button.onClick.add([&row, kind = std::string(kind)] { row.OnClickBuySkin(kind); });
    button.object().setActive(false);
    return button;
}

// The result can be null, so test it before use. The text is found by its object's name, so this
// works only while that object is still called Label.
Text* labelOf(Button& button) {
    Object* label = button.object().find("Label");
    return label ? label->get<Text>() : nullptr;
}

// Creates one card and records its changeable parts in the SkinItem. Each costume gets all four
// unlock buttons, stacked on the same spot, and the switch near the end turns on the one that
// applies.
SkinItem& costumeRow(Object& content, const CostumeCatalog::Row& costume) {
    Image& card = kit::panel(content, costume.id, "ui_card_white", kRowSize);
    Object& object = card.object();
    SkinItem& row = object.add<SkinItem>();
    row.mSkinName = costume.id;
    // A costume without an event name uses its id from after the first underscore: "a_b_c" gives
    // "b_c". An id with no underscore is kept whole, because npos + 1 wraps round to 0.
    row.EventName = costume.event.empty() ? costume.id.substr(costume.id.find('_') + 1) : costume.event;
    row.ThemeName = costume.theme;
    row.mCheckInDay = costume.checkInDay;
    Button& tap = object.add<Button>();
    tap.transition = Transition::Scale;
    tap.onClick.add([&row] { row.SelectSkin(); });

    Image& thumb = kit::icon(object, "imgChar", costume.thumbnail, kThumbSide, {0, 48});
    // The pictures and texts on the card do not take presses, so a tap on them counts as a tap on
    // the card.
    thumb.raycastTarget = false;
    Text& name = popups::keyLabel(object, costume.name, kit::kTextSmall, {kRowSize.x - 12, 38}, {0, -42}, true);
    name.raycastTarget = false;

    // Shown once the unlock group is gone.
    Text& owned =
        popups::keyLabel(object, "SKINSHOP_OWNED", kit::kTextSmall, {kUnlockSize.x - 30, 36}, {0, kUnlockY}, true);
    owned.raycastTarget = false;
    owned.object().setActive(false);
    row.mOwnedText = &owned.object();

    // Holds the four buttons and the limit tag, so that switching off this one object removes them
    // together.
    RectTransform& group = kit::node(object, "Unlock", kRowSize);
    row.mBuyButtonGroup = &group.object();
    Object& unlock = group.object();
    Button& gold =
        unlockButton(unlock, row, "BtnGold", "Gold", kit::Tone::Gold, "icon_gold", kit::groupedNumber(costume.price));
    RectTransform::of(gold.object()).setAnchoredPosition({0, kUnlockY});
    row.mBuyButton = &gold.object();
    row.mPriceText = labelOf(gold);
    Button& cards =
        unlockButton(unlock, row, "BtnCards", "Ad", kit::Tone::Violet, "cos_icon_cards", popups::text("FREE"));
    RectTransform::of(cards.object()).setAnchoredPosition({0, kUnlockY});
    row.mAdButton = &cards.object();
    row.mAdCntText = labelOf(cards);
    Button& checkIn = unlockButton(unlock, row, "BtnCheckIn", "CheckIn", kit::Tone::Blue, "icon_calendar",
                                   popups::text("SKINSHOP_CHECKIN"));
    RectTransform::of(checkIn.object()).setAnchoredPosition({0, kUnlockY});
    row.mCheckInButton = &checkIn.object();
    row.mCheckInText = labelOf(checkIn);
    // The rename has to come after labelOf, which looks the text up under its old name.
    if (row.mCheckInText)
        row.mCheckInText->object().setName("SKINSHOP_CHECKIN");
    Button& special = unlockButton(unlock, row, "BtnSpecial", "Special", kit::Tone::Dusk, "icon_help",
                                   popups::text("SKINSHOP_SPECIAL"));
    RectTransform::of(special.object()).setAnchoredPosition({0, kUnlockY});

    // The stage to clear before the draw opens, on a tag in the card's corner.
    Image& badge = kit::panel(unlock, "LimitBadge", "ui_tag", {110, 44}, {-kRowSize.x / 2 + 62, kRowSize.y / 2 - 28});
    badge.raycastTarget = false;
    kit::icon(badge.object(), "Lock", "icon_lock", {30, 30}, {-32, 0}).raycastTarget = false;
    row.mLimitStageText = &kit::label(badge.object(), "Stage", "0", kit::kTextSmall, {60, 36}, {14, 0});
    row.mLimitStageText->raycastTarget = false;
    // Stays off unless the Ad case below turns it on; the same flag later decides whether the tag
    // around it is shown.
    row.mLimitStageText->object().setActive(false);

    Image& hot = kit::panel(object, "Hot", "ui_ribbon_red", {92, 40}, {-kRowSize.x / 2 + 50, kRowSize.y / 2 - 24});
    hot.raycastTarget = false;
    row.mHotText = &kit::label(hot.object(), "SKINSHOP_HOT", popups::text("SKINSHOP_HOT"), kit::kTextSmall, {84, 34});
    row.mHotText->object().setActive(costume.hot);
    hot.object().setActive(costume.hot);

    Image& fresh = kit::icon(object, "New", "ui_badge_new", {56, 56}, {kRowSize.x / 2 - 18, kRowSize.y / 2 - 14});
    fresh.raycastTarget = false;
    fresh.object().setActive(false);
    row.mNewImage = &fresh.object();

    switch (costume.unlock) {
    case CostumeCatalog::Unlock::Gold: gold.object().setActive(true); break;
    case CostumeCatalog::Unlock::Ad:
        cards.object().setActive(true);
        // A limit of 12 puts "12" on the tag, while 0 means no limit and leaves the number off.
        // Limits of costumes with another kind of unlock are not shown.
        if (costume.limitStage > 0) {
            row.mLimitStageText->text = std::to_string(costume.limitStage);
            row.mLimitStageText->object().setActive(true);
        }
        break;
    case CostumeCatalog::Unlock::CheckIn: checkIn.object().setActive(true); break;
    case CostumeCatalog::Unlock::Special: special.object().setActive(true); break;
    }
    // Tests the text's own flag, which does not depend on whether its parents are active. Without
    // this an empty tag with a lock would remain on rows that have no limit.
    if (!row.mLimitStageText->object().activeSelf())
        badge.object().setActive(false);
    return row;
}

/// The stage at the top: a curtain of light, a spotlight and the spy who tries costumes on.
void figureStage(Object& body, uiSkinShop& shop, int order) {
    // The sheet is 1100 high and centred on 0, so the stage's centre is at 550 - 190 = 360 and it
    // spans 170 to 550.
    RectTransform& stage = kit::node(body, "Stage", {kSheet.x, kStageHeight}, {0, kSheet.y / 2 - kStageHeight / 2});
    Image& back = kit::panel(stage.object(), "Back", "cos_stage_back", {kSheet.x - 8, kStageHeight - 8});
    back.raycastTarget = false;
    Image& spot = kit::icon(stage.object(), "SpotLight", "cos_spotlight", {360, kStageHeight - 10}, {0, 0});
    spot.raycastTarget = false;
    shop.i_imgSpotLight = &spot.object();

    RectTransform& man = kit::node(stage.object(), "Spy", {10, 10}, {0, -kStageHeight / 2 + 40});
    man.object().transform().setLocalScale(kFigureScale);
    SkeletonGraphic& figure = man.object().add<SkeletonGraphic>(SkeletonData::load("figures/spy.figure"));
    figure.sortingOrder = order;
    figure.setAnimation(0, "idle", true);
    shop.i_gobjMan = &man.object();
    // The second figure's place; its list has no rows.
    RectTransform& girl = kit::node(stage.object(), "SpyGirl", {10, 10}, {160, -kStageHeight / 2 + 40});
    girl.object().setActive(false);
    shop.i_gobjGirl = &girl.object();

    // Centred 6 below the stage's bottom edge, the tab hangs 34 past it, down to 136 in the body's
    // coordinates. The list height in build leaves room for this.
    Image& tab = kit::panel(stage.object(), "TabMan", "ui_tab_on", {200, 56}, {0, -kStageHeight / 2 - 6});
    tab.raycastTarget = false;
    popups::keyLabel(tab.object(), "SKINSHOP_TAB", kit::kTextSmall, {190, 44}, {0, 2}, true);
    shop.i_tabMan = &tab.object();
}

} // namespace

uiSkinShop& uiSkinShop::build(Object& canvas, Main& main) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiSkinShop", "SKINSHOP_TITLE", kBoxSize, kit::Tone::Violet);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiSkinShop& shop = root.add<uiSkinShop>();
    Object& body = frame.body();
    // An object without a Canvas component gives 0. The figure receives this value so that it
    // shares the canvas's sorting order.
    const int order = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;
    figureStage(body, shop, order);

    // 1100 - 380 - 40 = 680. Placed 4 above the sheet's bottom, the list spans -546 to 134 and
    // ends just below the tab, so a change to either height or to the 40 must keep them apart.
    const float listHeight = kSheet.y - kStageHeight - 40;
    RectTransform& view =
        kit::node(body, "Scroll View", {kSheet.x, listHeight}, {0, -kSheet.y / 2 + listHeight / 2 + 4});
    view.object().add<RectMask>();
    // Zero alpha keeps the image invisible; unlike the decorations, its raycastTarget is left
    // untouched.
    view.object().add<Image>().color = Color{1, 1, 1, 0};
    RectTransform& content = RectTransform::create("Content", &view.object());
    // Anchored along the top edge with a zero size delta, the content is as wide as the view. Its
    // pivot at the top makes added height extend downwards.
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    content.object().add<ContentSizeFitter>();
    auto& grid = content.object().add<GridLayoutGroup>();
    grid.cellSize = kRowSize;
    grid.spacing = kRowSpacing;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Three columns take 3 * 196 + 2 * 12 = 612 of the sheet's 632, which leaves 20 for the side
    // padding. A wider row or gap has to fit in that.
    grid.constraintCount = 3;
    grid.padding = {8, 8, 12, 12};
    grid.childAlignment = ChildAlignment::UpperCenter;
    auto& scroll = view.object().add<ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = &view;
    scroll.content = &content;
    shop.i_scrollMan = &scroll;
    shop.i_contentMan = &content.object();
    // Rows are added in catalogue order, and the thumbnail lookups depend on that order. Children
    // of this object count as rows, so other objects belong elsewhere, as ContentGirl does.
    for (const CostumeCatalog::Row& costume : CostumeCatalog::get().rows)
        costumeRow(content.object(), costume);
    RectTransform& girls = kit::node(body, "ContentGirl", {10, 10});
    girls.object().setActive(false);
    shop.i_contentGirl = &girls.object();

    shop.i_sprNormalBack = Sprite::find("ui_card_white");
    shop.i_sprSelectBack = Sprite::find("ui_card_gold");
    btnGold& gold = metakit::goldCounter(root, "GoldInfo");
    // Under the ribbon, in the stage's corner.
    RectTransform::of(gold.object()).setAnchoredPosition({170, -196});
    frame.closeButton().onClick.add([&shop] { shop.OnClose(); });

    main.mSkinShopUI = &shop;
    // Hidden only after the tree is complete and its fields are filled.
    root.setActive(false);
    return shop;
}

} // namespace tw
