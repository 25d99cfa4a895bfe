/*
 * Builds the object trees of the hotel screen, the room editor and the pose editor, fills them
 * from HotelCatalog and wires their controls to the screens' handlers. The three build functions
 * share the helpers at the top, and roomTemplate serves both the building's rooms and the room
 * editor's preview. Names and tree order carry meaning: the room editor finds its tabs, items and
 * marks by name, and later siblings draw over earlier ones. The screens are left inactive;
 * buildHotelScreens makes all three before it links them to one another and to the menu.
 */
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "meta/costumes/uiSkinShop.h"
#include "meta/hotel/HotelCatalog.h"
#include "meta/hotel/HotelRoom.h"
#include "meta/hotel/HotelScreens.h"
#include "meta/hotel/uiDecoSpyPose.h"
#include "meta/hotel/uiHotel.h"
#include "meta/hotel/uiHotelDeco.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PinchableScrollRect.h"
#include "widgets/PopupFrame.h"

#include <algorithm>
#include <fmt/format.h>

namespace tw {
namespace {

// The building, in design pixels: four rooms a floor over a lobby, under a roof.
constexpr Vec2 kRoomSize{240, 220};
// A step runs from one room's edge to the same edge of the next: 262 less the room's 240 leaves 22
// pixels between neighbours, and 246 less 220 leaves 26 between floors.
constexpr float kRoomStepX = 262;
constexpr float kFloorStep = 246;
constexpr float kLobbyHeight = 330;
constexpr float kRoofHeight = 300;
// This comes to 1118. Four rooms span 3 * 262 + 240 = 1026, so 46 pixels of wall remain on either
// side.
constexpr float kBuildingWidth = 4 * kRoomStepX + 70;
// Both end floors count, hence the + 1.
constexpr float kBuildingHeight =
    kLobbyHeight + (uiHotel::kLastFloor - uiHotel::kFirstFloor + 1) * kFloorStep + kRoofHeight;
/// At the smallest zoom this much sky keeps the roof under the top bar, which reaches 140 pixels down.
constexpr float kSkyOverRoof = 260;
constexpr float kMaxZoom = 2.4f;
/// A seated figure at room scale, its feet on the room's floor.
constexpr float kFigureScale = 0.62f;
// Height above the room's lower edge. Positions are taken from the room's middle, so the line lies
// at -110 + 34 = -76.
constexpr float kFloorLine = 34;
/// The wallpaper covers the back wall down to its skirting board, leaving the floor of the room's back.
constexpr Vec2 kWallSize{224, 172};
// Raised by 16, the wall runs from -70 to 102 in a room that runs from -110 to 110: 8 pixels stay
// free at the top and sides, 40 at the foot.
constexpr Vec2 kWallAt{0, 16};
constexpr Vec2 kRoomButton{64, 64};

// The editors.
constexpr Vec2 kEditorSize{660, 1060};
constexpr float kPreviewScale = 1.55f;
constexpr Vec2 kTab{140, 80};
constexpr Vec2 kItemCell{176, 156};
/// The pose editor's cells: three a row, no taller than this, a band at the foot for the name, and room over the
/// figure's head; a figure is this tall at scale 1.
constexpr int kPoseColumns = 3;
constexpr float kPoseCellMaxHeight = 230;
constexpr float kPoseNameBand = 48;
constexpr float kPoseHeadroom = 12;
// A figure keeps this far from its cell's sides.
constexpr float kPoseSideRim = 8;
// Reached at a cell height of 214, since (214 - 48 - 12) / 220 = 0.7. Shorter cells shrink the
// figure; taller ones just leave more air over its head.
constexpr float kPoseFigureMaxScale = 0.7f;
constexpr float kFigureHeight = 220;
constexpr Vec2 kGridSpacing{8, 10};
// Four across, with gaps and side padding of 10, take 4 * 132 + 3 * 10 + 2 * 10 = 578 pixels.
constexpr Vec2 kMoveCell{132, 118};
constexpr Vec2 kSwitch{124, 64};
constexpr Vec2 kDancePill{176, 112};
/// The caption is a touch smaller than the small text, to fit the longest language beside the ribbon.
constexpr float kDanceCaption = 20;
constexpr Vec2 kDanceSwitch{108, 56};

/// A switch of two faces: the "on" face is the toggle's mark, laid over the "off" face.
Toggle& switchToggle(Object& parent, std::string_view name, std::string_view off, std::string_view on, Vec2 size,
                     Vec2 position) {
    Image& face = kit::panel(parent, name, off, size, position);
    Toggle& toggle = face.object().add<Toggle>();
    toggle.targetGraphic = &face;
    Image& mark = kit::panel(face.object(), "On", on, size);
    // Presses must land on the face beneath, which carries the toggle.
    mark.raycastTarget = false;
    toggle.checkmark = &mark;
    toggle.setIsOnWithoutNotify(false);
    return toggle;
}

/// A tab: a toggle in the group whose caption is a localisation key.
Toggle& tabSwitch(Object& parent, ToggleGroup& group, std::string_view name, std::string_view key, Vec2 position) {
    Toggle& toggle = switchToggle(parent, name, "ui_tab", "ui_tab_on", kTab, position);
    // The group lets one tab be on at a time, so turning one on turns another off, and the
    // listeners of both are told.
    toggle.setGroup(&group);
    Text& caption = popups::keyLabel(toggle.object(), key, kit::kTextSmall, {kTab.x - 8, 40}, {0, -4});
    caption.raycastTarget = false;
    return toggle;
}

/// A sheet of cells in rows, from the top.
Object& grid(Object& parent, std::string_view name, Vec2 size, Vec2 position, Vec2 cell, int columns) {
    RectTransform& area = kit::node(parent, name, size, position);
    GridLayoutGroup& layout = area.object().add<GridLayoutGroup>();
    layout.cellSize = cell;
    layout.spacing = kGridSpacing;
    // With the columns fixed, more cells mean more rows downwards. Nothing here clips or scrolls
    // them, so the caller must give a size that holds all its rows.
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = columns;
    layout.childAlignment = ChildAlignment::UpperCenter;
    return area.object();
}

/// The figure of a costume at a scale, standing on a point.
SkeletonGraphic& figure(Object& parent, std::string_view name, float scale, Vec2 feet, int order) {
    RectTransform& place = kit::node(parent, name, {200, 220}, feet);
    // With the pivot at the foot, the given point is where the figure stands, and scaling grows it
    // upwards from there instead of about its middle.
    place.setPivot({0.5f, 0});
    place.object().transform().setLocalScale({scale, scale});
    SkeletonGraphic& shown = place.object().add<SkeletonGraphic>();
    // Without a Player the figure is still built, but has no skeleton data.
    if (Player::inst)
        shown.data = Player::inst->SpySkeleton;
    // A figure is not the canvas's own graphic: it takes the canvas's order so as to draw in its tree order.
    shown.sortingOrder = order;
    return shown;
}

/// The item groups of a room, back to front: the wall, the window shut and open, the object, then the fence
/// before the figure's feet.
void itemGroups(Object& room, const HotelCatalog& catalog) {
    auto group = [&room](std::string_view name, Vec2 size, Vec2 position) -> Object& {
        RectTransform& at = kit::node(room, name, size, position);
        return at.object();
    };
    const float floorY = -kRoomSize.y / 2 + kFloorLine;
    // Creation order is drawing order, so these groups have to be made in this sequence.
    Object& wall = group("room", kWallSize, kWallAt);
    Object& shut = group("window", {96, 96}, {-10, 4});
    Object& open = group("windowOpen", {96, 96}, {-10, 4});
    // A picture 90 tall, centred 45 above the floor line, has its foot exactly on the line.
    Object& things = group("obj", {90, 90}, {62, floorY + 45});
    for (const HotelCatalog::Tab& tab : catalog.tabs)
        for (const HotelCatalog::Item& item : tab.items) {
            // The fence tab matches no branch here, because its pictures must come after the
            // figure and are made by fenceGroup. A window gets two pictures under one code, shut
            // and open, in separate groups, so that a look can switch between them without
            // changing its item.
            if (tab.name == "room") {
                kit::panel(wall, item.code, HotelCatalog::itemSprite("room", item.code), kWallSize).raycastTarget =
                    false;
            } else if (tab.name == "window") {
                kit::icon(shut, item.code, HotelCatalog::itemSprite("window", item.code), {96, 96}).raycastTarget =
                    false;
                kit::icon(open, item.code, HotelCatalog::openWindowSprite(item.code), {96, 96}).raycastTarget = false;
            } else if (tab.name == "obj") {
                kit::icon(things, item.code, HotelCatalog::itemSprite("obj", item.code), {90, 90}).raycastTarget =
                    false;
            }
        }
}

void fenceGroup(Object& room, const HotelCatalog& catalog) {
    // The strip runs from -112 to -48 and the figure stands at -82, so the fence covers its feet.
    // The group is made even when the catalogue has no fence tab.
    RectTransform& fence = kit::node(room, "fence", {kRoomSize.x, 64}, {0, -kRoomSize.y / 2 + 30});
    if (const HotelCatalog::Tab* tab = catalog.tab("fence"))
        for (const HotelCatalog::Item& item : tab->items)
            kit::icon(fence.object(), item.code, HotelCatalog::itemSprite("fence", item.code), {kRoomSize.x, 64})
                .raycastTarget = false;
    kit::node(room, "room2", {kRoomSize.x, 64});
}

/// One room as the building shows it, with its buttons; or, for the editor's preview, without them.
HotelRoom& roomTemplate(Object& parent, const HotelCatalog& catalog, int order, bool buttons) {
    RectTransform& place = kit::node(parent, "Room", kRoomSize);
    Object& root = place.object();
    Image& back = kit::panel(root, "Back", "hotel_room_back", kRoomSize);
    HotelRoom& room = root.add<HotelRoom>();
    // Half the height, 110. placeRoom puts a room's pivot at its foot, so this rise leads from the
    // room's position to its middle.
    room.AimRise = kRoomSize.y / 2;
    // The sequence of these calls is the stacking: wall, windows and object, then the figure, the
    // fence over its feet, the frame over the edges and the number plate on top.
    itemGroups(root, catalog);
    room.SpyFigure = &figure(root, "SpyFigure", kFigureScale, {0, -kRoomSize.y / 2 + kFloorLine - 6}, order);
    fenceGroup(root, catalog);
    kit::panel(root, "Frame", "hotel_room_frame", kRoomSize).raycastTarget = false;
    Image& plate = kit::panel(root, "Plate", "hotel_plate", {84, 38}, {0, kRoomSize.y / 2 - 4});
    plate.raycastTarget = false;
    Text& number = kit::label(plate.object(), "RoomNoText", "", kit::kTextSmall, {80, 34}, {0, 0}, true);
    number.raycastTarget = false;
    room.RoomNoText = &number;
    // The preview ends here: its back takes no presses, and PoseButton is not set.
    if (!buttons) {
        back.raycastTarget = false;
        return room;
    }
    // The room as a whole is a button with Back as its surface. The pictures, frame and plate laid
    // over Back have raycastTarget off so that presses get through to it.
    Button& zoom = root.add<Button>();
    zoom.targetGraphic = &back;
    zoom.transition = Transition::None;
    zoom.onClick.add([&room] { room.OnClickRoom(); });
    // Made after the pictures, the two corner buttons lie on top and take the presses in their own
    // corners, while the rest of the room zooms.
    Button& edit =
        kit::button(root, "BtnEditRoom", {.tone = kit::Tone::Gold, .iconSprite = "icon_hammer", .size = kRoomButton},
                    {-kRoomSize.x / 2 + 36, kRoomSize.y / 2 - 40});
    edit.onClick.add([&room] { room.OnClickEditRoom(); });
    Button& pose = kit::button(root, "BtnEditPose",
                               {.tone = kit::Tone::Violet, .iconSprite = "icon_magic_stick", .size = kRoomButton},
                               {kRoomSize.x / 2 - 36, kRoomSize.y / 2 - 40});
    pose.onClick.add([&room] { room.OnClickEditSpyPose(); });
    room.PoseButton = &pose.object();
    return room;
}

int canvasOrder(Object& canvas) {
    // On an object without a Canvas the figures get order 0.
    const Canvas* shown = canvas.get<Canvas>();
    return shown ? shown->sortingOrder : 0;
}

} // namespace

uiHotel& uiHotel::build(Object& canvas, Main& main) {
    const HotelCatalog& catalog = HotelCatalog::get();
    const int order = canvasOrder(canvas);
    RectTransform& screen = RectTransform::create("uiHotel", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiHotel& hotel = root.add<uiHotel>();
    hotel.MainUI = &main;
    RectTransform& sky = RectTransform::of(kit::panel(root, "Sky", "hotel_sky", {720, 1280}).object());
    sky.stretch();

    // The building hangs from the view's centre and zooms about it.
    RectTransform& view = RectTransform::create("ZoomView", &root);
    // The clear image draws nothing but gives the view a surface for drags that start between
    // rooms, and the mask cuts off whatever part of the building lies outside the view.
    view.stretch();
    view.object().add<Image>().color = Color::clear();
    view.object().add<RectMask>();
    RectTransform& building = RectTransform::create("RoomGroup", &view.object());
    building.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Sky over the roof lets the scroll's top limit bring the roof and the top floor down clear of the top bar.
    building.setSizeDelta({kBuildingWidth, kBuildingHeight + kSkyOverRoof});
    Object& rooms = building.object();
    RectTransform& facade = RectTransform::create("Facade", &rooms);
    // Anchored to the group's foot and raised by half its own height, the facade starts at the
    // foot and leaves the 260 pixels of sky free at the top.
    facade.setAnchors({0.5f, 0}, {0.5f, 0});
    facade.setSizeDelta({kBuildingWidth, kBuildingHeight});
    facade.setAnchoredPosition({0, kBuildingHeight / 2});
    facade.object().add<Image>(Sprite::find("hotel_facade"), ImageType::Sliced).raycastTarget = false;
    // The roof and the lobby stand outside the rooms' group, which holds only rooms.
    RectTransform& roof =
        RectTransform::of(kit::panel(rooms, "Roof", "hotel_roof", {kBuildingWidth + 40, kRoofHeight}).object());
    // Measured from the group's top, the centre lies at -260 - 150 + 40 = -370. The roof thus runs
    // from 220 to 520 pixels down, 40 above the facade's upper edge, and juts out 20 on either
    // side.
    roof.setAnchors({0.5f, 1}, {0.5f, 1});
    roof.setAnchoredPosition({0, -kSkyOverRoof - kRoofHeight / 2 + 40});
    roof.object().get<Image>()->raycastTarget = false;
    Text& sign = popups::keyLabel(roof.object(), "HOTEL_TITLE", kit::kTextTitle * 1.6f, {500, 100}, {0, 72});
    sign.raycastTarget = false;
    RectTransform& lobby =
        RectTransform::of(kit::panel(rooms, "Lobby", "hotel_lobby", {kBuildingWidth, kLobbyHeight}).object());
    lobby.setAnchors({0.5f, 0}, {0.5f, 0});
    lobby.setAnchoredPosition({0, kLobbyHeight / 2});
    lobby.object().get<Image>()->raycastTarget = false;
    // Made last, so the rooms draw over the facade and the lobby. Stretched over the whole
    // building, it shares its foot with the lobby, and placeRoom measures its heights from there.
    RectTransform& group = RectTransform::create("Rooms", &rooms);
    group.stretch();
    hotel.RoomGroup = &group.object();

    PinchableScrollRect& zoom = view.object().add<PinchableScrollRect>();
    zoom.viewport = &view;
    zoom.content = &building;
    zoom.MaxZoom = kMaxZoom;
    // Clamped movement stops at the content's edges, which is why the sky is counted in the
    // content's height: empty space outside it could not be scrolled to.
    zoom.movementType = ScrollRect::Movement::Clamped;
    hotel.ZoomView = &zoom;

    // The lambda outlives this call. It copies the order but keeps a reference to the catalogue,
    // so HotelCatalog::get() must return one that lives as long as the screen.
    hotel.templateHotelRoom = [&catalog, order](Object& parent) -> HotelRoom& {
        return roomTemplate(parent, catalog, order, true);
    };
    // A room number is its floor times 100 plus its place on the floor, 1 to 4. A place outside
    // that range, or a floor below kFirstFloor, would land outside the rows of rooms.
    hotel.placeRoom = [](HotelRoom& room, int number) {
        RectTransform& place = RectTransform::of(room.object());
        place.setAnchors({0.5f, 0}, {0.5f, 0});
        place.setPivot({0.5f, 0});
        // Places 1 to 4 become columns 0 to 3, and taking off 1.5 centres them: x is -393, -131,
        // 131 and 393. Room 203 has column 2 and so x = 0.5 * 262 = 131. The first floor stands on
        // the lobby at 330, the next one at 576.
        const int floor = number / 100 - uiHotel::kFirstFloor;
        const int column = number % 100 - 1;
        place.setAnchoredPosition(
            {(static_cast<float>(column) - 1.5f) * kRoomStepX, kLobbyHeight + static_cast<float>(floor) * kFloorStep});
    };

    // Dance time: lights sweep over the building.
    RectTransform& lights = RectTransform::create("SpotLightGroup", &root);
    // Made after the building and before the top bar, the beams draw over the rooms but under the
    // controls.
    lights.stretch();
    for (int side : {-1, 1}) {
        Image& beam = kit::icon(lights.object(), side < 0 ? "SpotLeft" : "SpotRight", "hotel_spotlight", {360, 1300},
                                {side * 250.0f, 0});
        beam.raycastTarget = false;
        RectTransform& at = RectTransform::of(beam.object());
        // The anchoring below replaces the position given to kit::icon. Each beam has its foot 300
        // pixels to its side of the middle and 40 below the screen's lower edge, and turns about
        // that foot by 18 degrees, the two in opposite directions.
        at.setPivot({0.5f, 0});
        at.setAnchors({0.5f, 0}, {0.5f, 0});
        at.setAnchoredPosition({side * 300.0f, -40});
        beam.object().transform().setLocalRotation(static_cast<float>(side) * 18.0f);
    }
    hotel.SpotLightGroup = &lights.object();
    lights.object().setActive(false);

    // The top bar: title, dance switch and close.
    RectTransform& bar = kit::node(root, "TopBar", {720, 120});
    // Being 120 tall and centred 80 below the screen's top, the bar covers 20 to 140 pixels down,
    // the depth that kSkyOverRoof has to clear.
    bar.setAnchors({0.5f, 1}, {0.5f, 1});
    bar.setAnchoredPosition({0, -80});
    kit::panel(bar.object(), "Ribbon", kit::toneSprite("ui_ribbon", kit::Tone::Violet), {360, 96}).raycastTarget =
        false;
    popups::keyLabel(bar.object(), "HOTEL_TITLE", kit::kTextTitle, {320, 70}, {0, 6}).raycastTarget = false;
    Button& close = kit::closeButton(bar.object(), "BtnClose", {300, 0});
    close.onClick.add([&hotel] { hotel.OnClose(); });
    // The dance switch stands in the bar's left corner, across from the close button, clear of the lobby's picture.
    RectTransform& dance = kit::node(root, "DanceTime", kDancePill);
    // Hung from the screen's own left edge and not from the bar, which is 720 wide and centred, so
    // the pill stays 8 pixels from the edge on a wider screen too.
    dance.setAnchors({0, 1}, {0, 1});
    dance.setAnchoredPosition({kDancePill.x / 2 + 8, -80});
    kit::panel(dance.object(), "Back", "hotel_pill", kDancePill).raycastTarget = false;
    Toggle& danceSwitch =
        switchToggle(dance.object(), "DanceTimeToggle", "ui_switch_off", "ui_switch_on", kDanceSwitch, {0, -18});
    danceSwitch.onValueChanged.add([&hotel](bool) { hotel.OnToggleDanceTime(); });
    popups::keyLabel(dance.object(), "HOTEL_DANCE", kDanceCaption, {kDancePill.x - 8, 32}, {0, 30}).raycastTarget =
        false;
    hotel.DanceTimeToggle = &danceSwitch;
    root.setActive(false);
    return hotel;
}

uiHotelDeco& uiHotelDeco::build(Object& canvas, Main& main) {
    const HotelCatalog& catalog = HotelCatalog::get();
    kit::PopupFrame& frame = kit::PopupFrame::create(canvas, "uiHotelDeco", "", kEditorSize, kit::Tone::Gold);
    Object& root = frame.object();
    popups::followLanguage(root);
    uiHotelDeco& deco = root.add<uiHotelDeco>();
    deco.MainUI = &main;
    // The frame is created with an empty title because Open writes the room number into it.
    deco.RoomNoText = &frame.title();
    frame.closeButton().onClick.add([&deco] { deco.OnClose(); });
    Object& body = frame.body();
    const Vec2 sheet = RectTransform::of(body).size();

    // The scale works about the preview's centre, so the layout counts the scaled height, 220 *
    // 1.55 = 341. A centre 40 + 170.5 below the sheet's top puts the upper edge 40 below it.
    RectTransform& preview =
        kit::node(body, "Preview", kRoomSize, {0, sheet.y / 2 - 40 - kRoomSize.y * kPreviewScale / 2});
    preview.object().transform().setLocalScale({kPreviewScale, kPreviewScale});
    deco.Preview = &roomTemplate(preview.object(), catalog, canvasOrder(canvas), false);
    // The preview shows the room without its guest or number. The plate is the label's parent, so
    // hiding the parent takes both away.
    deco.Preview->SpyFigure->object().setActive(false);
    deco.Preview->RoomNoText->object().parent()->setActive(false);

    // The preview ends 381 pixels below the sheet's top. The switch is centred at 431, so its
    // face, 64 tall, begins at 399, 18 pixels lower.
    const float switchY = sheet.y / 2 - 60 - kRoomSize.y * kPreviewScale - 30;
    Toggle& open = switchToggle(body, "WindowOpenToggle", "ui_switch_off", "ui_switch_on", kSwitch, {180, switchY});
    open.onValueChanged.add([&deco](bool) { deco.OnClickWindowOpen(); });
    deco.WindowOpenToggle = &open;
    Text& openCaption = popups::keyLabel(body, "HOTEL_WINDOW_OPEN", kit::kTextBody, {300, 50}, {-60, switchY}, true);
    openCaption.raycastTarget = false;

    // The tabs are centred 511 below the sheet's top and end at 551; the list runs from 571 to
    // 911. Its 340 pixels hold two rows of items, 2 * 156 + 10 = 322, so a tab with more than six
    // items would run out at the foot.
    const float tabY = switchY - 80;
    ToggleGroup& tabs = body.add<ToggleGroup>();
    RectTransform& list = kit::node(body, "ContentList", {sheet.x - 30, 340}, {0, tabY - 60 - 170});
    // The first of each pair is a key, not a caption: it names the sheet under ContentList, picks
    // the catalogue's tab and ends up as the editor's current tab. It must stay the same in all
    // these places.
    const std::pair<std::string_view, std::string_view> kTabKeys[] = {{"window", "HOTEL_TAB_WINDOW"},
                                                                      {"room", "HOTEL_TAB_ROOM"},
                                                                      {"obj", "HOTEL_TAB_OBJ"},
                                                                      {"fence", "HOTEL_TAB_FENCE"}};
    // Four tabs of 140 with gaps of 8 have their centres at -222, -74, 74 and 222.
    float x = -1.5f * (kTab.x + 8);
    for (const auto& [name, key] : kTabKeys) {
        Toggle& toggle = tabSwitch(body, tabs, fmt::format("Tab_{}", name), key, {x, tabY});
        x += kTab.x + 8;
        // The sheet is made even when the catalogue lacks the tab; the tab then opens on an empty
        // sheet.
        Object& items = grid(list.object(), name, {sheet.x - 30, 340}, {}, kItemCell, 3);
        if (const HotelCatalog::Tab* tab = catalog.tab(name))
            for (const HotelCatalog::Item& item : tab->items) {
                // The cell is named by the item's code, which the editor reads back on a press and
                // stores in the look and in the list of purchases. Renaming a cell would cut it
                // off from what was saved.
                Image& face = kit::panel(items, item.code, "hotel_item_cell", kItemCell);
                HotelDecoItem& one = face.object().add<HotelDecoItem>();
                const std::string sprite = HotelCatalog::itemSprite(name, item.code);
                kit::icon(face.object(), "Icon", sprite, kItemCell - Vec2{40, 40}).raycastTarget = false;
                // The editor finds this mark by the name "check" whenever the selection moves.
                Image& check = kit::icon(face.object(), "check", "icon_tick", {56, 56},
                                         {kItemCell.x / 2 - 26, kItemCell.y / 2 - 26});
                check.raycastTarget = false;
                check.object().setActive(false);
                Image& cover = kit::panel(face.object(), "LockImage", "hotel_item_lock", kItemCell);
                // The cover lets presses through to the cell, since pressing a locked item is how
                // its purchase begins.
                cover.raycastTarget = false;
                kit::icon(cover.object(), "Lock", "icon_lock", {56, 56}, {0, 14}).raycastTarget = false;
                kit::icon(cover.object(), "Hammer", "icon_hammer", {46, 46}, {0, -40}).raycastTarget = false;
                // HotelDecoItem::Set takes this state as the sign that the item can be locked, so
                // it must be in place before the editor's onCreate runs.
                cover.object().setActive(item.lock);
                one.LockImage = &cover.object();
                Button& press = face.object().add<Button>();
                press.targetGraphic = &face;
                press.transition = Transition::Scale;
                Object* pressed = &face.object();
                press.onClick.add([&deco, pressed] { deco.onClickSelectItem(*pressed); });
            }
        // Runs for the tab being left as well as the one being entered: the first hides its sheet,
        // the second shows its own before the editor marks the current item in it. The reference
        // is to the sheet itself, not to a loop variable, and the name is copied so that the
        // listener owns its text.
        toggle.onValueChanged.add([&deco, &items, tab = std::string(name)](bool on) {
            items.setActive(on);
            deco.OnClickSelectTab(tab);
        });
        // The last branch takes whatever name remains, so a fifth tab would need a branch here and
        // another in tabToggle.
        if (name == "window")
            deco.WindowToggle = &toggle;
        else if (name == "room")
            deco.RoomToggle = &toggle;
        else if (name == "obj")
            deco.ObjToggle = &toggle;
        else
            deco.FenceToggle = &toggle;
    }
    // onCreate walks this list to record the lockable items and does nothing while it is null, so
    // it has to be set before onCreate runs.
    deco.ContentList = &list.object();
    root.setActive(false);
    return deco;
}

uiDecoSpyPose& uiDecoSpyPose::build(Object& canvas, Main& main) {
    const HotelCatalog& catalog = HotelCatalog::get();
    const int order = canvasOrder(canvas);
    kit::PopupFrame& frame =
        kit::PopupFrame::create(canvas, "uiDecoSpyPose", popups::text("HOTEL_POSE_TITLE"), kEditorSize);
    frame.title().object().setName("#HOTEL_POSE_TITLE");
    Object& root = frame.object();
    popups::followLanguage(root);
    uiDecoSpyPose& editor = root.add<uiDecoSpyPose>();
    editor.MainUI = &main;
    frame.closeButton().onClick.add([&editor] { editor.OnClose(); });
    Object& body = frame.body();
    const Vec2 sheet = RectTransform::of(body).size();
    const float top = sheet.y / 2;

    ToggleGroup& tabs = body.add<ToggleGroup>();
    Toggle& poseTab = tabSwitch(body, tabs, "PoseToggle", "HOTEL_TAB_POSE", {-100, top - 60});
    Toggle& moveTab = tabSwitch(body, tabs, "MoveToggle", "HOTEL_TAB_MOVE", {100, top - 60});
    editor.PoseToggle = &poseTab;
    editor.MoveToggle = &moveTab;

    // The pose tab: the way the costume faces, and its poses.
    RectTransform& posePage = kit::node(body, "PosePage", {sheet.x, sheet.y - 120}, {0, -60});
    // The page fills the sheet below its top 120 pixels, where the two tabs stand. Positions
    // inside it count from its own middle, so pageTop is half its height and -pageTop its foot.
    Object& page = posePage.object();
    const float pageTop = (sheet.y - 120) / 2;
    ToggleGroup& sides = page.add<ToggleGroup>();
    Toggle& left = switchToggle(page, "LeftToggle", "ui_tab", "ui_tab_on", {120, 80}, {-70, pageTop - 50});
    left.setGroup(&sides);
    kit::icon(left.object(), "Icon", "icon_left", {50, 50}).raycastTarget = false;
    Toggle& right = switchToggle(page, "RightToggle", "ui_tab", "ui_tab_on", {120, 80}, {70, pageTop - 50});
    right.setGroup(&sides);
    kit::icon(right.object(), "Icon", "icon_right", {50, 50}).raycastTarget = false;
    // The handlers take no value and are called for the side turned off as well as the one turned
    // on, so they cannot take a call to mean that their side was chosen.
    left.onValueChanged.add([&editor](bool) { editor.OnToggleLeftDir(); });
    right.onValueChanged.add([&editor](bool) { editor.OnToggleRightDir(); });
    editor.LeftToggle = &left;
    editor.RightToggle = &right;
    // The poses fill the page below the side switches, in rows of three cells as tall as the page allows; the
    // figures grow with their cells.
    const int rows = (static_cast<int>(catalog.poses.size()) + kPoseColumns - 1) / kPoseColumns;
    // The row count is rounded up: seven poses give (7 + 2) / 3 = 3 rows, and no poses give 0. The
    // list begins 14 pixels under the side switches, which end 90 below the page's top.
    const float listTop = pageTop - 104;
    // From listTop down to 10 pixels above the page's foot.
    const float listHeight = listTop + pageTop - 10;
    // The gaps come off before the space is shared out. In a list 700 tall, four rows get (700 -
    // 30) / 4 = 167.5 each, while two rows would get 345 and are held to 230. The max keeps an
    // empty catalogue from dividing by zero.
    const Vec2 cell{(sheet.x - 20 - (kPoseColumns - 1) * kGridSpacing.x) / kPoseColumns,
                    std::min(kPoseCellMaxHeight, (listHeight - (rows - 1) * kGridSpacing.y) / std::max(rows, 1))};
    // The name band and the headroom come off the cell before the figure is fitted: a cell of
    // 167.5 gives (167.5 - 48 - 12) / 220, about 0.49.
    const float figureScale = std::min(kPoseFigureMaxScale, (cell.y - kPoseNameBand - kPoseHeadroom) / kFigureHeight);
    Object& poses =
        grid(page, "PoseList", {sheet.x - 20, listHeight}, {0, listTop - listHeight / 2}, cell, kPoseColumns);
    for (const HotelCatalog::Pose& entry : catalog.poses) {
        Image& face = kit::panel(poses, entry.code, "hotel_item_cell", cell);
        HotelSpyPose& choice = face.object().add<HotelSpyPose>();
        // The figure's feet and shadow stand clear above its name.
        choice.SpyFigure = &figure(face.object(), "Figure", figureScale, {0, -cell.y / 2 + kPoseNameBand}, order);
        // Two limits go with the figure: a scale that follows from the cell's height, and the
        // width left between the side rims, for poses that spread wider than they are tall.
        choice.FigureScale = figureScale;
        choice.FigureRoom = cell.x - 2 * kPoseSideRim;
        // The name is centred 18 above the cell's foot and 30 tall, so it ends at 33, 15 below the
        // figure's feet.
        Text& name =
            popups::keyLabel(face.object(), entry.name, kit::kTextSmall, {cell.x - 8, 30}, {0, -cell.y / 2 + 18}, true);
        name.raycastTarget = false;
        // The tick sits in the cell's corner, clear of the figure's head.
        Image& check = kit::icon(face.object(), "check", "icon_tick", {46, 46}, {cell.x / 2 - 28, cell.y / 2 - 28});
        check.raycastTarget = false;
        check.object().setActive(false);
        // Made after the figure, the name and the tick, so it draws over them, and it lets presses
        // through to the cell.
        Image& cover = kit::panel(face.object(), "LockImage", "hotel_item_lock", cell);
        cover.raycastTarget = false;
        kit::icon(cover.object(), "Lock", "icon_lock", {56, 56}, {0, 20}).raycastTarget = false;
        kit::icon(cover.object(), "Stick", "icon_magic_stick", {46, 46}, {0, -40}).raycastTarget = false;
        choice.LockImage = &cover.object();
        Button& press = face.object().add<Button>();
        press.targetGraphic = &face;
        press.transition = Transition::Scale;
        Object* pressed = &face.object();
        press.onClick.add([&editor, pressed] { editor.OnClickSpyPose(*pressed); });
    }
    editor.PoseList = &poses;

    // The move tab: every room, with who lives there.
    RectTransform& view = kit::node(body, "MoveScrollRect", {sheet.x - 20, sheet.y - 140}, {0, -60});
    // The clear image catches drags that start between cells, and the mask trims the rows scrolled
    // out of view. The view starts 130 pixels below the sheet's top, under the tabs, and ends 10
    // above its foot.
    view.object().add<Image>().color = Color::clear();
    view.object().add<RectMask>();
    RectTransform& cells = RectTransform::create("MoveList", &view.object());
    // The list is as wide as the view and hangs from its top edge. With the pivot there too, it
    // grows downwards as rooms are added; its height starts at 0 and is left to the
    // ContentSizeFitter.
    cells.setAnchors({0, 1}, {1, 1});
    cells.setPivot({0.5f, 1});
    cells.setSizeDelta({0, 0});
    cells.object().add<ContentSizeFitter>();
    GridLayoutGroup& layout = cells.object().add<GridLayoutGroup>();
    layout.cellSize = kMoveCell;
    layout.spacing = {10, 10};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 4;
    layout.padding = {10, 10, 10, 10};
    layout.childAlignment = ChildAlignment::UpperCenter;
    ScrollRect& scroll = view.object().add<ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = &view;
    scroll.content = &cells;
    editor.MoveList = &cells.object();
    editor.MoveScrollRect = &scroll;
    // Makes one blank cell: no number, no tick and a hidden thumbnail, all for the caller to fill
    // in. It captures nothing, so it can be called long after this function has returned.
    editor.MoveTemplate = [](Object& parent) -> MoveSpyItem& {
        Image& face = kit::panel(parent, "Cell", "hotel_move_cell", kMoveCell);
        MoveSpyItem& cell = face.object().add<MoveSpyItem>();
        Text& number = kit::label(face.object(), "RoomNoText", "", kit::kTextBody, {kMoveCell.x - 10, 44});
        number.raycastTarget = false;
        cell.RoomNoText = &number;
        Image& thumb = kit::icon(face.object(), "SpyImage", "ui_white", {86, 86}, {0, 6});
        thumb.raycastTarget = false;
        thumb.object().setActive(false);
        cell.SpyImage = &thumb;
        // The small number goes with the thumbnail: an empty room shows only its large one.
        Text& small = kit::label(thumb.object(), "ExistSpyRoomNoText", "", kit::kTextSmall, {kMoveCell.x - 10, 30},
                                 {0, -kMoveCell.y / 2 + 18 - 6});
        // The label is placed from the thumbnail's centre, which sits 6 above the cell's. Taking 6
        // off again gives -59 + 18 - 6 = -47 there, which is -41 in the cell, 18 above its foot.
        small.raycastTarget = false;
        cell.ExistSpyRoomNoText = &small;
        Image& check =
            kit::icon(face.object(), "CheckImage", "icon_tick", {50, 50}, {kMoveCell.x / 2 - 22, kMoveCell.y / 2 - 22});
        check.raycastTarget = false;
        check.object().setActive(false);
        cell.CheckImage = &check.object();
        Button& press = face.object().add<Button>();
        press.targetGraphic = &face;
        press.transition = Transition::Scale;
        press.onClick.add([&cell] { cell.OnClickMoveSpy(); });
        return cell;
    };
    poseTab.onValueChanged.add([&page](bool on) { page.setActive(on); });
    // The page is switched before the handler runs, and the handler is called on leaving the tab
    // as well as on entering it.
    moveTab.onValueChanged.add([&editor, &view](bool on) {
        view.object().setActive(on);
        editor.OnToggleMoveSpy();
    });
    // The pose page is left showing, so the move page starts hidden; both would otherwise lie over
    // each other.
    view.object().setActive(false);
    root.setActive(false);
    return editor;
}

// Makes the hotel's three screens under one parent and hands each to `stack` as soon as it is
// built. The listeners and actions hold plain references to the screens, so they must not be
// called once the screens are gone.
void buildHotelScreens(Object& popups, Main& main, uiSkinShop* shop, const std::function<void(Object&)>& stack) {
    uiHotel& hotel = uiHotel::build(popups, main);
    stack(hotel.object());
    uiHotelDeco& deco = uiHotelDeco::build(popups, main);
    stack(deco.object());
    uiDecoSpyPose& pose = uiDecoSpyPose::build(popups, main);
    stack(pose.object());
    // The links can be made only now that all the screens exist. The one from the room editor back
    // to the hotel lets Close have the edited room redrawn.
    hotel.HotelDecoUI = &deco;
    hotel.DecoSpyPose = &pose;
    deco.HotelUI = &hotel;
    // Without a shop SkinSprite is left unset. With one, the lambda keeps the bare pointer, so the
    // shop must outlive the pose editor.
    if (shop)
        pose.SkinSprite = [shop](std::string_view costume) { return shop->GetSkinSprite(costume); };
    main.Actions["hotel"] = [&hotel] { hotel.Open(); };
    // The editor needs a room, and this entry does not come from one, so it names room 201.
    main.Actions["hoteldeco"] = [&deco] { deco.Open("201"); };
    // The home screen gets its hooks just when it already exists, so StartUI has to be set before
    // this function is called; the named actions work either way.
    if (uiStart* home = main.StartUI) {
        home->OpenHotel = [&hotel] { hotel.Open(); };
        home->OpenHotelDeco = [&deco] { deco.Open("201"); };
    }
}

} // namespace tw
