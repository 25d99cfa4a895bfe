/*
 * Builds the place list popup out of widgets and hands back its uiPlaceList. build makes the frame
 * and a masked vertical scroll view, then placeRow adds one card per catalog entry and fills in
 * that card's Place pointers. Progress is not applied here: rows leave locked and the root
 * inactive, and the buttons forward taps to Place::OnClickReplay and uiPlaceList::OnClose. The
 * catalog is walked once, so entries added after build get no row.
 */
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/places/PlaceCatalog.h"
#include "meta/places/uiPlaceList.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Gauge.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{660, 1060};
constexpr Vec2 kRow{600, 250};
constexpr Vec2 kPicture{124, 220};
/// The groove holds the full bar inside its rim of 8.
constexpr Vec2 kGaugeGroove{Place::kGaugeWidth + 16, 48};
// Offsets count from the row's centre: -300 + 124 + 48 = -128. The picture ends at -152, so the
// text starts 24 to its right.
constexpr float kTextLeft = -kRow.x / 2 + kPicture.x + 48;
constexpr Color kLockShade{0.12f, 0.11f, 0.2f, 0.55f};

Text& leftLabel(Text& label) {
    label.style.align = TextAlign::Start;
    // Taps pass through the labels, leaving the card itself as the row's target.
    label.raycastTarget = false;
    return label;
}

/// One place: the picture, the name, the gauge of the current place, the finished picture with its mark, the lock.
void placeRow(Object& list, const PlaceCatalog::Place& entry, int number) {
    Image& card = kit::panel(list, entry.id, "ui_card_white", kRow);
    Object& rowObject = card.object();
    Place& row = rowObject.add<Place>();
    Button& button = rowObject.add<Button>();
    button.transition = Transition::Scale;
    button.onClick.add([&row] { row.OnClickReplay(); });

    // The centre is at -300 + 62 + 24 = -214, which leaves a margin of 24 on the left.
    const Vec2 pictureAt{-kRow.x / 2 + kPicture.x / 2 + 24, 0};
    kit::panel(rowObject, "Frame", "ui_card_dusk", kPicture + Vec2{12, 12}, pictureAt).raycastTarget = false;
    row.CurrImage = &kit::icon(rowObject, "CurrImage", entry.back, kPicture, pictureAt);
    row.CurrImage->raycastTarget = false;

    // Same size and position as CurrImage, so the thumb, when shown, lies exactly over the back
    // picture.
    Image& full = kit::icon(rowObject, "FullImage", entry.thumb, kPicture, pictureAt);
    full.raycastTarget = false;
    kit::icon(full.object(), "Tick", "icon_tick", {72, 72}, {kPicture.x / 2 - 6, -kPicture.y / 2 + 10}).raycastTarget =
        false;
    row.FullImage = &full.object();

    // The number passed in is the zero-based catalog index, so the first place reads 1.
    Text& number_ = leftLabel(kit::label(rowObject, "Number", std::to_string(number + 1), kit::kTextSmall, {300, 34},
                                         {kTextLeft + 150, 70}, true));
    number_.color = kit::palette::steel;
    row.PlaceNameText =
        &leftLabel(popups::keyLabel(rowObject, entry.name, kit::kTextBody, {300, 44}, {kTextLeft + 150, 30}, true));

    kit::Gauge& gauge =
        kit::Gauge::create(rowObject, "Gauge", kit::Tone::Green, kGaugeGroove, {kTextLeft + kGaugeGroove.x / 2, -40});
    gauge.object().get<Image>()->raycastTarget = false;
    // The gauge must have a child named "Fill", since the result is dereferenced at once.
    row.GaugeBar = &RectTransform::of(*gauge.object().find("Fill"));
    row.GaugeText = &gauge.text();
    row.GaugeText->object().setName("Percent");
    row.Gauge = &gauge.object();

    // Made last so that it lies over the picture, text and gauge. It spans the whole row but takes
    // no pointer hits, so a tap on a locked row still reaches the button beneath.
    Image& cover = kit::panel(rowObject, "Lock", "ui_card_white", kRow);
    cover.color = kLockShade;
    cover.raycastTarget = false;
    kit::icon(cover.object(), "Padlock", "icon_lock", {90, 90}, {kRow.x / 2 - 80, 0}).raycastTarget = false;
    row.LockImage = &cover.object();
    row.Lock(true);
}

} // namespace

uiPlaceList& uiPlaceList::build(Object& canvas, const PlaceCatalog& catalog) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiPlaceList", "PLACE_LIST_TITLE", kBoxSize, kit::Tone::Blue);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiPlaceList& list = root.add<uiPlaceList>();
    Object& body = frame.body();

    RectTransform& view = kit::node(body, "Scroll View", RectTransform::of(body).size() - Vec2{20, 30});
    view.object().add<RectMask>();
    // Alpha 0 keeps this image invisible while it gives the view a surface for drags that start
    // between rows.
    view.object().add<Image>().color = Color{1, 1, 1, 0};
    RectTransform& content = RectTransform::create("ContentList", &view.object());
    // Stretched across the view's width and hung from its top edge, so added rows extend the
    // content downwards. The zero size delta adds nothing to the width, and the height is left to
    // the fitter.
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    content.object().add<ContentSizeFitter>();
    auto& layout = content.object().add<GridLayoutGroup>();
    layout.cellSize = kRow;
    layout.spacing = {0, 16};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 1;
    // With this padding three rows come to 12 + 3 * 250 + 2 * 16 + 12 = 806 high, and the column
    // needs a width of 600 + 24 = 624.
    layout.padding = {12, 12, 12, 12};
    layout.childAlignment = ChildAlignment::UpperCenter;
    ScrollRect& scroll = view.object().add<ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = &view;
    scroll.content = &content;
    list.ContentList = &content.object();
    list.Scroll = &scroll;

    const auto& places = catalog.places;
    for (std::size_t i = 0; i < places.size(); ++i)
        placeRow(content.object(), places[i], static_cast<int>(i));

    frame.closeButton().onClick.add([&list] { list.OnClose(); });
    root.setActive(false);
    return list;
}

} // namespace tw
