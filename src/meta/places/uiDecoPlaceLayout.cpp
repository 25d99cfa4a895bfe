#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/MetaKit.h"
#include "meta/places/PlaceCatalog.h"
#include "meta/places/uiDecoPlace.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Gauge.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <fmt/format.h>

#include <algorithm>

namespace tw {
namespace {

constexpr Vec2 kBoxSize{660, 1060};
constexpr float kSheetTop = (kBoxSize.y - 64 - 26) / 2;
constexpr float kGaugeY = kSheetTop - 56;
/// The groove holds the full bar inside its rim of 8.
constexpr Vec2 kGaugeGroove{uiDecoPlace::kGaugeWidth + 16, 48};
constexpr float kListTop = kGaugeY - 50;
constexpr Vec2 kCell{284, 330};
constexpr Vec2 kPicture{236, 180};
constexpr Vec2 kBuy{220, 74};
constexpr Vec2 kMoneyAt{410, -60};
constexpr Color kLockShade{0.12f, 0.11f, 0.2f, 0.66f};

/// One decoration: its picture on a card, its name, and the buy button with its Money price. A lock cover over
/// the whole card takes the touches of a row of a later step.
void row(Object& list, const PlaceCatalog::Decoration& deco) {
    Image& card = kit::panel(list, deco.id, "ui_card_white", kCell);
    Object& rowObject = card.object();
    PlaceItem& item = rowObject.add<PlaceItem>();
    // The row reads its step and price from these labels when it wakes: they must hold them before.
    item.StepText = &kit::label(rowObject, "Step", std::to_string(deco.step), kit::kTextSmall, {80, 30}, {}, true);
    item.StepText->object().setActive(false);

    // Pictures keep their size in the place, shrunk only to fit: a ball stays smaller than a palm.
    const float fit = std::min({kPicture.x / deco.size.x, kPicture.y / deco.size.y, 1.0f});
    kit::icon(rowObject, "Picture", deco.sprite, deco.size * fit, {0, kCell.y / 2 - kPicture.y / 2 - 16})
        .raycastTarget = false;
    item.NameText = &popups::keyLabel(rowObject, deco.name, kit::kTextSmall, {kCell.x - 20, 36}, {0, -50}, true);
    item.NameText->raycastTarget = false;

    Button& buy = kit::button(rowObject, "BtnBuy",
                              {.tone = kit::Tone::Green,
                               .text = kit::groupedNumber(deco.price),
                               .iconSprite = "icon_money",
                               .size = kBuy,
                               .textSize = kit::kTextBody},
                              {0, -kCell.y / 2 + kBuy.y / 2 + 16});
    buy.onClick.add([&item] { item.OnClickBuyDeco(); });
    item.MoneyImage = &buy.object();
    item.PriceText = buy.object().find("Label")->get<Text>();

    Image& tick = kit::icon(rowObject, "Check", "icon_tick", {130, 130}, {0, 40});
    tick.raycastTarget = false;
    tick.object().setActive(false);
    item.CheckImage = &tick.object();

    Image& cover = kit::panel(rowObject, "Lock", "ui_card_white", kCell);
    cover.color = kLockShade;
    // The padlock over the picture and the notice over the price, so that the name stays readable.
    kit::icon(cover.object(), "Padlock", "icon_lock", {96, 96}, {0, 40}).raycastTarget = false;
    Image& notice = kit::panel(cover.object(), "Notice", "ui_button_grey", kBuy, {0, -kCell.y / 2 + kBuy.y / 2 + 16});
    notice.raycastTarget = false;
    popups::keyLabel(notice.object(), "DECO_LOCKED", kit::kTextBody, {kBuy.x - 20, 44}, {0, 4}).raycastTarget = false;
    item.LockImage = &cover.object();
}

} // namespace

uiDecoPlace& uiDecoPlace::build(Object& canvas, const PlaceCatalog& catalog) {
    kit::PopupFrame& frame =
        kit::PopupFrame::create(canvas, "uiDecoPlace", popups::text("DECO_TITLE"), kBoxSize, kit::Tone::Green);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    popups::followLanguage(root);
    uiDecoPlace& screen = root.add<uiDecoPlace>();
    Object& body = frame.body();
    screen.TitleText = &frame.title();

    // The place's progress in tenths.
    kit::Gauge& gauge = kit::Gauge::create(body, "Gauge", kit::Tone::Green, kGaugeGroove, {0, kGaugeY});
    screen.GaugeBar = &RectTransform::of(*gauge.object().find("Fill"));
    screen.GaugeText = &gauge.text();
    screen.GaugeText->object().setName("Percent");

    // One grid of rows a place; the view scrolls the current place's.
    const Vec2 sheet = RectTransform::of(body).size();
    const float listHeight = kListTop + sheet.y / 2 - 16;
    RectTransform& view = kit::node(body, "PlaceListRect", {sheet.x - 16, listHeight}, {0, kListTop - listHeight / 2});
    view.object().add<RectMask>();
    view.object().add<Image>().color = Color{1, 1, 1, 0};
    ScrollRect& scroll = view.object().add<ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = &view;
    screen.PlaceListRect = &view.object();
    screen.PlaceScroll = &scroll;
    for (const PlaceCatalog::Place& place : catalog.places) {
        RectTransform& content = RectTransform::create(place.id, &view.object());
        content.setAnchors({0, 1}, {1, 1});
        content.setPivot({0.5f, 1});
        content.setSizeDelta({0, 0});
        content.object().add<ContentSizeFitter>();
        auto& grid = content.object().add<GridLayoutGroup>();
        grid.cellSize = kCell;
        grid.spacing = {16, 16};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 2;
        grid.padding = {12, 12, 12, 12};
        grid.childAlignment = ChildAlignment::UpperCenter;
        for (const PlaceCatalog::Decoration& deco : place.decorations)
            row(content.object(), deco);
        content.object().setActive(false);
    }

    // The Money counter stands where the home screen's does.
    RectTransform::of(metakit::moneyCounter(root, "MoneyInfo").object()).setAnchoredPosition(kMoneyAt);
    metakit::clearOfCounters(frame);
    frame.closeButton().onClick.add([&screen] { screen.OnClose(); });
    root.setActive(false);
    return screen;
}

} // namespace tw
