/*
 * Builds the three pass screens in code and hands each one its numbers. A build method picks a
 * look, a catalogue entry and the count of reachable progress; buildPass then lays out the frame,
 * the header and the scroll list, and fills in the fields that uiPass works with. The rows are not
 * made at that point: buildPass stores a template, and uiPass::onCreate calls it for each step, so
 * row and slot run then.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/effects/LoopEffects.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "meta/pass/PassCatalog.h"
#include "meta/pass/uiPass.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{680, 1060};
/// The panel sits this far below the centre, clear of the counter in the top corner.
constexpr float kBoxDrop = 60;
constexpr Vec2 kRowSize{600, 170};
constexpr float kRowSpacing = 14;
// The strip at the top of the body that holds the badge, the hint and the progress line; the
// scroll view gives up this height.
constexpr float kHintHeight = 112;
/// The rail of the ladder runs down the rows' left side, one node a step on it.
constexpr float kRailX = -kRowSize.x / 2 + 66;
constexpr float kRailWidth = 16;
// Centred on the rail at x = -600 / 2 + 66 = -234, a node spans -292 to -176, inside the row's
// left edge at -300.
constexpr float kNodeSide = 116;
constexpr Vec2 kSlotSize{206, 150};
constexpr float kFreeX = -6;
// A slot 206 wide centred here ends at 299, just within the row's right edge at 300.
constexpr float kAdX = 196;
constexpr Vec2 kClaimButton{184, 74};
constexpr Vec2 kRewardIcon{56, 56};

/// The look of one pass: its colours, its reward's icon, its title and hint.
struct PassLook {
    // Given to the frame as its name, and compared in row() to tell the star pass from the others.
    std::string_view name;
    std::string_view titleKey;
    std::string_view hintKey;
    kit::Tone ribbon;
    std::string_view rewardIcon;
    std::string_view badgeIcon;
};

constexpr PassLook kGoldLook{"uiGoldPass",    "PASS_GOLD_TITLE",  "PASS_GOLD_CONTENT",
                             kit::Tone::Gold, "icon_gold_pile_2", "icon_pass_gold"};
constexpr PassLook kSpyLook{"uiSpyPass",      "PASS_SPY_TITLE",    "PASS_SPY_CONTENT",
                            kit::Tone::Green, "icon_money_pile_2", "icon_pass_spy"};
constexpr PassLook kStarLook{"uiStarPass",      "PASS_STAR_TITLE", "PASS_STAR_CONTENT",
                             kit::Tone::Violet, "icon_hammer",     "icon_pass_star"};

/// One reward of a step: a slot with the reward's icon and amount, its claim button, and the claimed look over it.
struct Slot {
    // These point into the row's scene tree; the struct only hands them back and owns nothing.
    Text* amount = nullptr;
    Button* button = nullptr;
    Object* claimed = nullptr;
    Object* check = nullptr;
};

Slot slot(Object& row, std::string_view name, const PassLook& look, int amount, float x, bool ad) {
    Slot made;
    Image& face = kit::panel(row, name, ad ? "ui_card_gold" : "ui_card_white", kSlotSize, {x, 0});
    face.raycastTarget = false;
    Object& box = face.object();
    kit::icon(box, "Icon", look.rewardIcon, kRewardIcon, {-48, 36}).raycastTarget = false;
    // Plain digits, since PassItem::SetStage parses this label to learn what to pay.
    Text& text =
        kit::label(box, ad ? "AdText" : "FreeText", std::to_string(amount), kit::kTextTitle, {110, 60}, {36, 36}, true);
    text.raycastTarget = false;
    made.amount = &text;
    Button& button =
        ad ? kit::button(box, "BtnAd",
                         {.tone = kit::Tone::Green,
                          .text = popups::text("PASS_GET"),
                          .iconSprite = "icon_ad",
                          .size = kClaimButton,
                          .textSize = kit::kTextBody},
                         {0, -30})
           : popups::keyButton(box, "BtnFree", "PASS_FREE",
                               {.tone = kit::Tone::Blue, .size = kClaimButton, .textSize = kit::kTextBody}, {0, -30});
    // This button was given a text already looked up, so its label takes the key as its name, in
    // the same "#" form that buildPass gives the title.
    if (Object* label = button.object().find("Label"); label && ad)
        label->setName("#PASS_GET");
    made.button = &button;
    // Taken: the slot greys under a big tick.
    Image& claimed = kit::panel(box, ad ? "AdTaken" : "FreeTaken", "meta_card_taken", kSlotSize);
    claimed.raycastTarget = false;
    made.claimed = &claimed.object();
    Image& tick = kit::icon(claimed.object(), "Check", "icon_tick", {96, 96}, {0, 0});
    tick.raycastTarget = false;
    made.check = &tick.object();
    // Hidden until SetFreeEnable(false) or SetAdEnable(false) swaps it for the button.
    claimed.object().setActive(false);
    return made;
}

PassItem& row(Object& list, const PassLook& look, const PassCatalog::Pass& content) {
    // The count is taken before the row joins the list: the first row is "Step1", though its step
    // number is 0.
    RectTransform& place = kit::node(list, "Step" + std::to_string(list.children().size() + 1), kRowSize);
    Object& root = place.object();
    PassItem& item = root.add<PassItem>();

    Image& card = kit::panel(root, "Card", "ui_card", kRowSize);
    card.raycastTarget = false;
    // The rail reaches into the gaps, so that the rows' pieces make one ladder.
    kit::panel(root, "Rail", "ui_gauge", {kRailWidth, kRowSize.y + kRowSpacing + 2}, {kRailX, 0}).raycastTarget = false;
    // The rail behind the node is 170 + 14 + 2 = 186 high, 8 beyond the row at each end, so
    // neighbouring rails overlap by 2 across the gap of 14.
    kit::icon(root, "Node", "ui_round", {kNodeSide, kNodeSide}, {kRailX, 0}).raycastTarget = false;
    // At 116 - 14 = 102 wide, the disc leaves 7 units of the node showing all round.
    Image& lit = kit::icon(root, "Reached", "ui_disc", {kNodeSide - 14, kNodeSide - 14}, {kRailX, 0});
    lit.raycastTarget = false;
    lit.color = look.ribbon == kit::Tone::Gold    ? kit::palette::gold
                : look.ribbon == kit::Tone::Green ? kit::palette::green
                                                  : kit::palette::violet;
    item.ReachedImage = &lit.object();
    if (look.name == kStarLook.name)
        kit::icon(root, "Star", "icon_star", {44, 44}, {kRailX, 30}).raycastTarget = false;
    const bool star = look.name == kStarLook.name;
    // "Mission" over the step's number, both on the node; the star pass shows the number alone under its star.
    Text& caption = kit::label(root, "StepText", "", kit::kTextBody, {kNodeSide + 10, star ? 44.0f : 96.0f},
                               {kRailX, star ? -14.0f : 0.0f});
    caption.raycastTarget = false;
    // Left empty here: SetStage knows the threshold and writes the caption.
    item.StepText = &caption;

    const Slot free = slot(root, "Free", look, content.free, kFreeX, false);
    item.FreeText = free.amount;
    item.EnableFree = &free.button->object();
    item.DisableFree = free.claimed;
    item.DisableFreeCheck = free.check;
    free.button->onClick.add([&item] { item.OnClickFree(); });
    zScalePumpLoop& pump = free.button->object().add<zScalePumpLoop>();
    pump.EndScale = 1.06f;
    // SetLock runs the pump only while the step is open.
    item.FreePump = &pump;

    const Slot ad = slot(root, "Ad", look, content.ad, kAdX, true);
    item.AdText = ad.amount;
    // The button's own object: hiding it is what marks the reward as claimed.
    item.EnableAd = &ad.button->object();
    item.EnableAdButton = ad.button;
    item.DisableAd = ad.claimed;
    item.DisableAdCheck = ad.check;
    // The lookup by name matters: shown() reads a null as hidden, and OnClickAd takes a hidden
    // icon for a premium pass and pays at once.
    item.EnableAdImage = ad.button->object().find("Icon");
    // The pair arrives cover first, spinner second; SetRewardLoading shows the one and turns the
    // other.
    std::tie(item.RewardDisableImage, item.RewardLoadingImage) =
        metakit::buttonCover(ad.button->object(), kClaimButton);
    ad.button->onClick.add([&item] { item.OnClickAd(); });

    // The lock cover lies over the whole row, buttons and all, and takes their touches.
    Image& cover = kit::panel(root, "Locked", "meta_pass_lock", kRowSize);
    kit::icon(cover.object(), "Lock", "icon_lock", {72, 72}, {90, 0}).raycastTarget = false;
    item.DisableImage = &cover.object();
    // Starts uncovered; onCreate calls SetLock on each row straight after SetStage.
    cover.object().setActive(false);
    return item;
}

// `Pass` decides the class that is added and its reward counter; the rest of the layout is shared.
// The screen comes back hidden, and has no rows until onCreate has made them.
template <typename Pass>
Pass& buildPass(Object& canvas, const PassLook& look, const PassCatalog::Pass& content, int reachable) {
    kit::PopupFrame& frame =
        kit::PopupFrame::create(canvas, look.name, popups::text(look.titleKey), kBoxSize, look.ribbon);
    popups::pinToEdges(frame);
    RectTransform::of(frame.panel()).setAnchoredPosition({0, -kBoxDrop});
    frame.title().object().setName("#" + std::string(look.titleKey));
    Object& root = frame.object();
    popups::followLanguage(root);
    // The home screen is switched off beneath the pass: a sky of its own stands behind the dim.
    RectTransform& sky = RectTransform::of(kit::panel(root, "Sky", "meta_pass_sky", {720, 1280}).object());
    sky.stretch();
    sky.object().get<Image>()->raycastTarget = false;
    // The sky is created after the frame's own pieces, so it has to be moved to the front of the
    // child order to be drawn first.
    sky.object().setSiblingIndex(0);

    Pass& pass = root.add<Pass>();
    pass.AdClaim = &root.add<RewardedAdClaim>();
    // onCreate builds the rows from the step, the cap, ContentList and ItemTemplate, so all four
    // must be set before it runs.
    pass.StepMission = content.stepMission;
    // With a cap of 500, a step of 5 and 123 reachable stages the cap becomes 120, which makes 24
    // rows.
    pass.MaxMission = PassCatalog::fitCap(content.maxMission, content.stepMission, reachable);

    Object& body = frame.body();
    const Vec2 sheet = RectTransform::of(body).size();
    kit::icon(body, "Badge", look.badgeIcon, {72, 72}, {-sheet.x / 2 + 56, sheet.y / 2 - kHintHeight / 2 - 6})
        .raycastTarget = false;
    Text& hint = popups::keyLabel(body, look.hintKey, kit::kTextSmall, {sheet.x - 150, kHintHeight - 40},
                                  {30, sheet.y / 2 - kHintHeight / 2 + 14}, true);
    hint.raycastTarget = false;
    Text& progress = kit::label(body, "ProgressText", "", kit::kTextBody, {sheet.x - 150, 40},
                                {30, sheet.y / 2 - kHintHeight + 14}, true);
    progress.raycastTarget = false;
    progress.color = kit::palette::dusk;
    pass.ProgressText = &progress;

    // The height is cut by 142 and the centre moved down by 60, which leaves 131 above the view
    // for the header and 11 below it.
    RectTransform& view =
        kit::node(body, "Scroll View", {sheet.x - 20, sheet.y - kHintHeight - 30}, {0, -kHintHeight / 2 - 4});
    view.object().add<RectMask>();
    // Invisible, but it gives the view a surface for drags that start where the rows take no
    // touches.
    view.object().add<Image>().color = Color{1, 1, 1, 0};
    RectTransform& list = RectTransform::create("ContentList", &view.object());
    // Hung from the view's top edge with the pivot at its own top, so that the list grows
    // downwards. A hundred rows need 100 * 170 + 99 * 14 = 18386 units, plus the padding.
    list.setAnchors({0, 1}, {1, 1});
    list.setPivot({0.5f, 1});
    list.setSizeDelta({0, 0});
    list.object().add<ContentSizeFitter>();
    auto& grid = list.object().add<GridLayoutGroup>();
    grid.cellSize = kRowSize;
    grid.spacing = {0, kRowSpacing};
    // One column keeps the steps in a single ladder, in child order.
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
    grid.padding = {10, 10, 12, 12};
    grid.childAlignment = ChildAlignment::UpperCenter;
    auto& scroll = view.object().add<ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = &view;
    scroll.content = &list;
    pass.ContentList = &list.object();
    // Captured by value, because onCreate calls this after buildPass has returned.
    pass.ItemTemplate = [look, content](Object& parent) -> PassItem& { return row(parent, look, content); };

    // Chosen at compile time; a class other than the star and spy passes gets the gold counter.
    if constexpr (std::is_same_v<Pass, uiStarPass>)
        pass.RewardInfo = &metakit::hammerCounter(root, "HammerInfo");
    else if constexpr (std::is_same_v<Pass, uiSpyPass>)
        pass.RewardInfo = &metakit::moneyCounter(root, "MoneyInfo");
    else
        pass.RewardInfo = &metakit::goldCounter(root, "GoldInfo");
    pass.CloseButton = &frame.closeButton().object();
    // Goes through OnClose rather than Close, for the click sound.
    frame.closeButton().onClick.add([&pass] { pass.OnClose(); });
    root.setActive(false);
    return pass;
}

} // namespace

// The stage count is asked for at build time: with no stage list yet, defaultStages gives -1 and
// the catalogue's cap stands.
uiGoldPass& uiGoldPass::build(Object& canvas) {
    return buildPass<uiGoldPass>(canvas, kGoldLook, PassCatalog::get().gold, PassCatalog::defaultStages());
}

uiSpyPass& uiSpyPass::build(Object& canvas) {
    return buildPass<uiSpyPass>(canvas, kSpyLook, PassCatalog::get().spy, PassCatalog::defaultStages());
}

// The limit here is the number of levels in the two mini-game catalogues, one star each, not the
// stage count.
uiStarPass& uiStarPass::build(Object& canvas) {
    return buildPass<uiStarPass>(canvas, kStarLook, PassCatalog::get().star, PassCatalog::miniGameStars());
}

} // namespace tw
