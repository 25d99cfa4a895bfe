#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "shell/Main.h"
#include "shell/home/uiStart.h"
#include "shell/lobby/uiLobby.h"
#include "shell/popups/PopupKit.h"
#include "widgets/CurrencyPill.h"
#include "widgets/Kit.h"

#include <array>

namespace tw {
namespace {

constexpr float kTopBarHeight = 150;
/// One row of the map: the road from this stage's box down to the next one's.
constexpr Vec2 kCellSize{720, 164};
constexpr Vec2 kBoxSize{120, 124};
constexpr Vec2 kRoadSize{480, 164};
/// The boxes zigzag this far left and right of the middle: the road sprite runs from 64 left of its middle at the
/// top to 104 right of it at the bottom.
constexpr float kBoxSwing = 84;
constexpr float kRoadTopOffset = 64;
constexpr Vec2 kSceneryBox{170, 150};
constexpr float kSceneryX = 220;
constexpr Vec2 kGoldPill{220, 64};
constexpr std::array<std::string_view, 6> kScenery = {"lobby_house", "lobby_pines", "lobby_mill",
                                                      "lobby_pond",  "lobby_trees", "lobby_peaks"};

/// A cell: the road under everything, a bit of scenery on the far side, and the stage's box with its marks.
Object& makeCell(Object& content) {
    RectTransform& cell = kit::node(content, "btnMapStage", kCellSize);
    Object& root = cell.object();
    Image& road = kit::icon(root, "Road", "lobby_road_0", kRoadSize, {0, -kCellSize.y / 2});
    road.raycastTarget = false;
    Image& scenery = kit::icon(root, "Scenery", kScenery[0], kSceneryBox);
    scenery.raycastTarget = false;

    btnMapStage& stage = root.add<btnMapStage>();
    Button& button = kit::button(root, "Box", {.tone = kit::Tone::Paper, .size = kBoxSize});
    // The box is the button's face: the stage sprite, not a chunky button's.
    if (auto* face = button.object().get<Image>())
        face->color = Color{1, 1, 1, 0};
    Image& box = kit::icon(button.object(), "BoxImage", "lobby_stage_normal", kBoxSize);
    box.raycastTarget = false;
    stage.mButton = &button;
    stage.mBoxImage = &box;
    Text& number = kit::label(button.object(), "StageText", "1", kit::kTextTitle, {110, 60}, {0, 4});
    number.raycastTarget = false;
    stage.mStageTxt = &number;
    Image& select = kit::icon(button.object(), "SelectImage", "lobby_current", {164, 164});
    select.raycastTarget = false;
    stage.mSelectImage = &select.object();
    Image& hard = kit::icon(button.object(), "HardImage", "icon_hard", {56, 56}, {48, 50});
    hard.raycastTarget = false;
    stage.mHardImage = &hard.object();
    Image& like = kit::icon(button.object(), "LikeImage", "icon_like", {48, 48}, {-50, -48});
    like.raycastTarget = false;
    stage.mLikeImage = &like.object();
    Image& gift = kit::icon(button.object(), "GiftImage", "icon_gift", {60, 60}, {52, -44});
    gift.raycastTarget = false;
    stage.GiftImage = &gift.object();
    // Where the like mark of a played stage would be: a locked one has none.
    Image& lock = kit::icon(button.object(), "LockImage", "icon_lock", {48, 48}, {-48, -44});
    lock.raycastTarget = false;
    stage.mLockImage = &lock.object();
    return root;
}

/// Row r's box stands left on even rows and right on odd ones; the road from it runs to the next row's box.
void arrange(Object& cell, int row) {
    const bool left = row % 2 == 0;
    const float x = left ? -kBoxSwing : kBoxSwing;
    if (Object* box = cell.find("Box"))
        RectTransform::of(*box).setAnchoredPosition({x, 0});
    if (Object* road = cell.find("Road")) {
        // The road runs from the upper left down to the right: mirrored below a right-hand box.
        road->transform().setLocalScale({left ? 1.0f : -1.0f, 1});
        RectTransform::of(*road).setAnchoredPosition(
            {left ? x + kRoadTopOffset : x - kRoadTopOffset, -kCellSize.y / 2});
    }
    if (Object* scenery = cell.find("Scenery")) {
        scenery->setActive(row % 3 != 2);
        scenery->get<Image>()->sprite = Sprite::find(kScenery[static_cast<std::size_t>(row) % kScenery.size()]);
        RectTransform::of(*scenery).setAnchoredPosition({left ? kSceneryX : -kSceneryX, 10});
    }
}

} // namespace

uiLobby& uiLobby::build(Object& canvas, Main& main) {
    RectTransform& screen = RectTransform::create("uiLobby", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);

    Image& ground = kit::node(root, "Ground", {}).object().add<Image>();
    RectTransform::of(ground.object()).stretch();
    ground.color = Color::hex(0x7fcf6a);
    Image& grass = kit::node(root, "Grass", {}).object().add<Image>("lobby_grass", ImageType::Tiled);
    RectTransform::of(grass.object()).stretch();
    grass.raycastTarget = false;

    // The map between the top bar and the bottom of the screen.
    RectTransform& view = kit::node(root, "Map", {});
    view.setAnchors({0, 0}, {1, 1});
    view.setSizeDelta({0, -kTopBarHeight});
    view.setAnchoredPosition({0, -kTopBarHeight / 2});
    view.object().add<RectMask>();
    view.object().add<Image>().color = Color{1, 1, 1, 0};
    RectTransform& content = RectTransform::create("Content", &view.object());
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    auto& list = view.object().add<RecyclableScrollRect>();
    list.horizontal = false;
    list.viewport = &view;
    list.content = &content;
    list.cellSize = kCellSize;
    list.padding = {0, 0, 60, 120};
    list.makeCell = makeCell;

    // The top bar: back, the title and the Gold.
    Image& bar = kit::panel(root, "TopBar", "ui_panel", {760, kTopBarHeight});
    bar.color = kit::palette::night;
    RectTransform& barRect = RectTransform::of(bar.object());
    barRect.setAnchors({0.5f, 1}, {0.5f, 1});
    barRect.setAnchoredPosition({0, -kTopBarHeight / 2 + 10});
    Button& back = kit::button(bar.object(), "BtnBack",
                               {.tone = kit::Tone::Blue, .iconSprite = "icon_back", .size = {96, 96}}, {-290, -4});
    popups::keyLabel(bar.object(), "LOBBY_TITLE", kit::kTextTitle, {300, 70}, {-30, -4});
    kit::CurrencyPill& gold = kit::CurrencyPill::create(bar.object(), "GoldInfo", "icon_gold", kGoldPill, {230, -4});

    uiLobby& lobby = root.add<uiLobby>();
    lobby._recyclableScrollRect = &list;
    lobby.i_lyrContent = nullptr;
    lobby.i_txtGold = &gold.text();
    lobby.arrangeCell = arrange;
    list.setDataSource(&lobby);
    back.onClick.add([&lobby] { lobby.onBackKeyClicked(); });
    // The map takes the home screen's place: a stage started from it must not find the home screen over it.
    main.Actions["lobby"] = [&lobby, &main] {
        if (main.StartUI)
            main.StartUI->Close();
        lobby.open();
    };
    root.setActive(false);
    return lobby;
}

} // namespace tw
