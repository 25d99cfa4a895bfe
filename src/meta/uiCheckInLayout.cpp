#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/effects/LoopEffects.h"
#include "meta/MetaCatalog.h"
#include "meta/MetaKit.h"
#include "meta/timer.h"
#include "meta/uiCheckIn.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <fmt/format.h>

#include <tuple>

namespace tw {
namespace {

constexpr Vec2 kBoxSize{640, 1080};
/// The sheet's upper edge from its centre, design pixels.
constexpr float kSheetTop = (kBoxSize.y - 64 - 26) / 2;

constexpr Vec2 kDayCard{180, 160};
constexpr float kDayStep = 190;
constexpr float kDayRowStep = 176;
constexpr float kFirstRowY = kSheetTop - 150;
constexpr float kCoinSide = 72;
constexpr float kBonusIconSide = 64;
constexpr float kTakenTickSide = 110;

/// Under the last day's card, with room for the gift at the gauge's end.
constexpr float kGaugeY = kFirstRowY - 2 * kDayRowStep - kDayCard.y / 2 - 51;
constexpr Vec2 kGaugeGroove{uiCheckIn::kGaugeWidth + 24, 48};
constexpr float kGaugeFillHeight = 32;

constexpr Vec2 kCostumeCard{180, 240};
constexpr float kCostumeTitleY = kGaugeY - 62;
constexpr float kCostumeY = kCostumeTitleY - 152;
constexpr float kCostumeStep = 192;
/// The tallest costume, hat and all, stands between the card's title and its button.
constexpr float kCostumeScale = 0.45f;
constexpr Vec2 kClaimSize{150, 72};

/// A label in ink on the sheet, left or right aligned when asked.
Text& inkLabel(Object& parent, std::string_view name, std::string text, float size, Vec2 box, Vec2 position,
               TextAlign align = TextAlign::Center) {
    Text& label = kit::label(parent, name, std::move(text), size, box, position, true);
    label.style.align = align;
    return label;
}

/// One day of the cycle: the card is its button; "today" lights it, "get" greys it with a tick.
Object& daySlot(Object& body, uiCheckIn& calendar, int day, const MetaCatalog::CheckInDay& reward, Vec2 size,
                Vec2 position) {
    Image& card = kit::panel(body, fmt::format("Day{}", day + 1), "ui_card", size, position);
    Object& slot = card.object();
    Button& button = slot.add<Button>();
    button.transition = Transition::Scale;
    button.onClick.add([&calendar] { calendar.OnClickFreeItem(); });

    Image& today = kit::panel(slot, "today", "ui_card_gold", size);
    today.raycastTarget = false;
    zScalePumpLoop& pulse = today.object().add<zScalePumpLoop>();
    pulse.EndScale = 1.04f;

    const float top = size.y / 2;
    Text& title = popups::keyLabel(slot, "CHECKIN_DAY", kit::kTextSmall, {size.x - 20, 36}, {0, top - 30}, true);
    title.object().setName("Title");
    title.text = fmt::format("{} {}", popups::text("CHECKIN_DAY"), day + 1);
    const std::string amount = std::to_string(reward.gold);
    if (!reward.bonus) {
        kit::icon(slot, "Coin", "icon_gold", {kCoinSide, kCoinSide}, {0, 2});
        inkLabel(slot, "txtGold", amount, kit::kTextBody, {size.x - 20, 40}, {0, -top + 32});
    } else {
        // The bonus: a coin, a hint and a skip, and the words under them.
        // The bulb's rays reach its picture's top: the three are a little smaller, clear of the title.
        const float step = std::min(110.0f, size.x / 3.4f);
        kit::icon(slot, "Coin", "icon_gold", {kBonusIconSide, kBonusIconSide}, {-step, 0});
        RectTransform& plus = kit::node(slot, "txtPlus", size);
        kit::icon(plus.object(), "Hint", "icon_hint", {kBonusIconSide, kBonusIconSide}, {0, 0});
        kit::icon(plus.object(), "Skip", "icon_skip", {kBonusIconSide, kBonusIconSide}, {step, 0});
        inkLabel(slot, "txtGold", amount, kit::kTextBody, {size.x / 2 - 60, 40}, {-size.x / 4 + 10, -top + 32},
                 TextAlign::End);
        Text& words = inkLabel(plus.object(), "#CHECKIN_PLUS", popups::text("CHECKIN_PLUS"), kit::kTextBody,
                               {size.x / 2 - 15, 40}, {size.x / 4 + 2.5f, -top + 32}, TextAlign::Start);
        words.raycastTarget = false;
    }

    Image& taken = kit::panel(slot, "get", "meta_card_taken", size);
    taken.raycastTarget = false;
    kit::icon(taken.object(), "Tick", "icon_tick", {kTakenTickSide, kTakenTickSide}, {0, 6});
    taken.object().setActive(false);
    today.object().setActive(false);
    return slot;
}

uiCheckInReward& costumeRow(Object& list, int week, const std::string& costume, Vec2 position, int order) {
    Image& card = kit::panel(list, fmt::format("Week{}", week + 1), "ui_card_white", kCostumeCard, position);
    Object& row = card.object();
    uiCheckInReward& reward = row.add<uiCheckInReward>();
    reward.CharID = costume;

    Text& title = popups::keyLabel(row, "CHECKIN_WEEK", kit::kTextSmall, {kCostumeCard.x - 16, 34},
                                   {0, kCostumeCard.y / 2 - 22}, true);
    title.object().setName("Title");
    title.text = fmt::format("{} {}", popups::text("CHECKIN_WEEK"), (week + 1) * 7);

    RectTransform& figure = kit::node(row, "Figure", {120, 150}, {0, -41});
    figure.object().transform().setLocalScale(kCostumeScale);
    reward.CharImage = &figure.object().add<SkeletonGraphic>();
    // A figure is not the canvas's own graphic: it takes the canvas's order so as to draw in its tree order.
    reward.CharImage->sortingOrder = order;

    RectTransform& pump = kit::node(row, "Claim", kClaimSize, {0, -kCostumeCard.y / 2 + 42});
    reward.ButtonPump = &pump.object().add<zScalePumpLoop>();
    reward.ButtonPump->EndScale = 1.08f;
    Button& claim = popups::keyButton(pump.object(), "BtnGet", "CHECKIN_CLAIM",
                                      {.tone = kit::Tone::Green, .size = kClaimSize, .textSize = kit::kTextSmall});
    claim.onClick.add([&reward] { reward.OnClickGetSkin(); });
    reward.GetBtton = &claim;
    std::tie(reward.DisableImage, reward.LoadingImage) = metakit::buttonCover(claim.object(), kClaimSize);
    // The grey cover lies under the button's word, which still tells what the button is for.
    reward.DisableImage->setSiblingIndex(0);

    Image& tick = kit::icon(row, "Check", "icon_tick", {96, 96}, {40, 20});
    tick.raycastTarget = false;
    reward.CheckImage = &tick.object();
    tick.object().setActive(false);
    return reward;
}

} // namespace

uiCheckIn& uiCheckIn::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiCheckIn", "CHECKIN_TITLE", kBoxSize, kit::Tone::Violet);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiCheckIn& calendar = root.add<uiCheckIn>();
    Object& body = frame.body();
    const MetaCatalog& catalog = MetaCatalog::get();

    // How long today's claim stays: the countdown to midnight.
    RectTransform& clock = kit::node(body, "NextDay", {kBoxSize.x - 80, 44}, {0, kSheetTop - 40});
    kit::icon(clock.object(), "Clock", "icon_clock", {40, 40}, {-150, 0});
    inkLabel(clock.object(), "#CHECKIN_NEXT", popups::text("CHECKIN_NEXT"), kit::kTextSmall, {220, 40}, {-20, 0},
             TextAlign::Start);
    Text& left = inkLabel(clock.object(), "RemainTime", "", kit::kTextBody, {150, 40}, {170, 0}, TextAlign::Start);
    clock.object().add<timer>().mRemainTimeText = &left;

    // Six small days in two rows, the last day across the whole width.
    const int days = static_cast<int>(catalog.checkInDays.size());
    for (int day = 0; day < days; ++day) {
        const bool last = day == days - 1;
        const int column = day % 3, row = day / 3;
        const Vec2 size = last ? Vec2{kDayStep * 2 + kDayCard.x, kDayCard.y} : kDayCard;
        const Vec2 at = last ? Vec2{0, kFirstRowY - row * kDayRowStep}
                             : Vec2{(column - 1) * kDayStep, kFirstRowY - row * kDayRowStep};
        calendar.DayBonus.push_back(
            &daySlot(body, calendar, day, catalog.checkInDays[static_cast<std::size_t>(day)], size, at));
    }

    // The gauge over the first weeks, with the gift at its end.
    Image& groove = kit::panel(body, "Gauge", "ui_gauge", kGaugeGroove, {-20, kGaugeY});
    Image& fill = kit::panel(groove.object(), "Fill", "ui_gauge_green", {0, kGaugeFillHeight});
    RectTransform& fillRect = RectTransform::of(fill.object());
    fillRect.setAnchors({0, 0.5f}, {0, 0.5f});
    fillRect.setPivot({0, 0.5f});
    fillRect.setAnchoredPosition({12, 0});
    calendar.RectDayGauge = &fillRect;
    calendar.GaugeText = &kit::label(groove.object(), "Count", "", kit::kTextSmall, {200, 40});
    kit::icon(body, "Gift", "icon_gift", {84, 84}, {kGaugeGroove.x / 2 + 10, kGaugeY + 6});

    // A costume for each full week.
    RectTransform& list = kit::node(body, "AdSkinList", {kBoxSize.x - 48, 320}, {0, kCostumeY + 40});
    calendar.AdSkinList = &list.object();
    inkLabel(list.object(), "#CHECKIN_COSTUMES", popups::text("CHECKIN_COSTUMES"), kit::kTextBody,
             {kBoxSize.x - 80, 44}, {0, kCostumeTitleY - kCostumeY - 40});
    const int weeks = static_cast<int>(catalog.checkInCostumes.size());
    const int order = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;
    for (int week = 0; week < weeks; ++week) {
        const float x = (week - (weeks - 1) / 2.0f) * kCostumeStep;
        calendar.WeekRewards.push_back(
            &costumeRow(list.object(), week, catalog.checkInCostumes[static_cast<std::size_t>(week)], {x, -40}, order));
    }

    calendar.GoldInfo = &metakit::goldCounter(root, "GoldInfo");
    metakit::clearOfCounters(frame);
    frame.closeButton().onClick.add([&calendar] { calendar.OnClose(); });
    root.setActive(false);
    return calendar;
}

} // namespace tw
