#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/Main.h"
#include "shell/home/uiStart.h"
#include "shell/lobby/ThemeCatalog.h"
#include "shell/lobby/uiThemeMode.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{680, 1120};
constexpr Vec2 kCardSize{300, 330};
constexpr Vec2 kPicture{280, 177};
constexpr Vec2 kCardSpacing{16, 18};
constexpr float kBarWidth = 200;
constexpr float kBarHeight = 34;
constexpr Vec2 kMapBoxSize{640, 600}; // a theme's ten missions, three rows, with no empty half below
/// Four stage buttons a row, with room in the list for the selection ring around the first and the last.
constexpr Vec2 kStageButton{120, 120};
constexpr Vec2 kStageRing{140, 140};
constexpr Vec2 kStageSpacing{18, 18};

/// A scrolling area over the whole body of a popup, with a content that grows with its children.
RectTransform& scrollArea(Object& body, ScrollRect** scroll) {
    RectTransform& view = kit::node(body, "Scroll View", RectTransform::of(body).size() - Vec2{20, 40});
    view.object().add<RectMask>();
    view.object().add<Image>().color = Color{1, 1, 1, 0};
    RectTransform& content = RectTransform::create("Content", &view.object());
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    content.object().add<ContentSizeFitter>();
    auto& list = view.object().add<ScrollRect>();
    list.horizontal = false;
    list.viewport = &view;
    list.content = &content;
    *scroll = &list;
    return content;
}

GridLayoutGroup& grid(Object& content, Vec2 cell, Vec2 spacing, int columns) {
    auto& layout = content.add<GridLayoutGroup>();
    layout.cellSize = cell;
    layout.spacing = spacing;
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = columns;
    layout.padding = {12, 12, 12, 12};
    layout.childAlignment = ChildAlignment::UpperCenter;
    return layout;
}

/// One card: the picture with the name over it, progress, the reward, and the lock with its price or costume.
void themeCard(Object& group, const ThemeCatalog::Theme& theme) {
    RectTransform& place = kit::node(group, theme.key, kCardSize);
    Object& root = place.object();
    StageTheme& card = root.add<StageTheme>();
    card.mTheme = theme.key;
    card.GoldPrice = theme.price;
    card.CheckSpy = theme.costume;
    card.ClearEventCode = theme.clearEvent;
    card.StageLogCode = theme.logCode;
    card.BarWidth = kBarWidth;

    Button& face = kit::button(root, "BtnStart", {.tone = kit::Tone::Paper, .size = kCardSize});
    face.onClick.add([&card] { card.OnClickStartStage(); });
    Object& body = face.object();
    Image& picture = kit::icon(body, "Picture", theme.card, kPicture, {0, 62});
    picture.raycastTarget = false;
    // Progress: a groove with its fill from the left and "done/total" on it, beside the list button. The count is
    // in light letters on the dark groove, where its yellow part reads.
    Image& groove = kit::panel(body, "Groove", "ui_panel", {kBarWidth, kBarHeight}, {-36, -66});
    groove.color = kit::palette::night;
    groove.raycastTarget = false;
    Image& fill = kit::panel(groove.object(), "Bar", "ui_panel", {kBarWidth, kBarHeight});
    RectTransform& fillRect = RectTransform::of(fill.object());
    fillRect.setAnchors({0, 0.5f}, {0, 0.5f});
    fillRect.setPivot({0, 0.5f});
    fillRect.setAnchoredPosition({0, 0});
    fillRect.setSizeDelta({0, kBarHeight});
    fill.color = kit::palette::gold;
    fill.raycastTarget = false;
    card.BarRect = &fill.object();
    Text& progress = kit::label(groove.object(), "StageText", "0/0", kit::kTextSmall, {kBarWidth - 16, kBarHeight});
    progress.raycastTarget = false;
    card.mTxtStage = &progress;
    Button& list =
        kit::button(body, "BtnMap", {.tone = kit::Tone::Blue, .iconSprite = "icon_list", .size = {76, 76}}, {100, -66});
    list.onClick.add([&card] { card.OnClickThemeMap(); });

    // The reward for finishing the theme.
    Image& reward = kit::icon(body, "RewardImage", theme.rewardSprite, {56, 56}, {-90, -130});
    reward.raycastTarget = false;
    card.RewardImage = &reward;
    // A costume's thumbnail is one costume: "x1".
    const std::string shown =
        (theme.rewardSprite.starts_with("thum_") ? "x" : "") + kit::groupedNumber(theme.rewardAmount);
    Text& amount = kit::label(body, "RewardAmount", shown, kit::kTextBody, {140, 40}, {0, -130}, true);
    amount.raycastTarget = false;
    card.RewardAmountText = &amount;
    Image& check = kit::icon(body, "RewardCheck", "icon_tick", {48, 48}, {100, -128});
    check.raycastTarget = false;
    card.RewardCheckImage = &check.object();

    // The lock over the picture: a padlock with the Gold price, or the costume that opens it.
    Image& lock = kit::panel(body, "LockImage", "ui_panel", {kPicture.x, kPicture.y}, {0, 62});
    lock.color = Color{0.12f, 0.11f, 0.2f, 0.72f};
    lock.raycastTarget = false;
    // Below the name, which lies over the picture's upper edge.
    kit::icon(lock.object(), "Padlock", "icon_lock", {64, 64}, {0, 8}).raycastTarget = false;
    if (theme.costume.empty()) {
        kit::icon(lock.object(), "Coin", "icon_gold", {40, 40}, {-60, -52}).raycastTarget = false;
        kit::label(lock.object(), "Price", kit::groupedNumber(theme.price), kit::kTextBody, {150, 44}, {20, -52})
            .raycastTarget = false;
    } else {
        kit::icon(lock.object(), "Costume", "icon_costumes", {44, 44}, {-90, -52}).raycastTarget = false;
        popups::keyLabel(lock.object(), "THEME_COSTUME_LOCK", kit::kTextSmall, {190, 44}, {24, -52}).raycastTarget =
            false;
    }
    card.LockImage = &lock.object();
    Text& name = popups::keyLabel(body, theme.name, kit::kTextBody, {270, 44}, {0, 130});
    name.raycastTarget = false;
    card.ThemeNameText = &name;
}

btnThemeStage& stageButton(Object& content) {
    RectTransform& place = kit::node(content, "btnThemeStage", kStageButton);
    btnThemeStage& stage = place.object().add<btnThemeStage>();
    Button& button = kit::button(place.object(), "Button", {.tone = kit::Tone::Green, .size = kStageButton});
    stage.mButton = &button;
    stage.mStageTxt = &kit::label(button.object(), "StageText", "1", kit::kTextTitle, {110, 60}, {0, 6});
    stage.mStageTxt->raycastTarget = false;
    Image& select = kit::icon(button.object(), "SelectImage", "lobby_current", kStageRing);
    select.raycastTarget = false;
    stage.mSelectImage = &select.object();
    Image& hard = kit::icon(button.object(), "HardImage", "icon_hard", {48, 48}, {46, 46});
    hard.raycastTarget = false;
    stage.mHardImage = &hard.object();
    Image& like = kit::icon(button.object(), "LikeImage", "icon_like", {40, 40}, {-46, -46});
    like.raycastTarget = false;
    stage.mLikeImage = &like.object();
    Image& disabled = kit::panel(button.object(), "DisableImage", "ui_panel", kStageButton);
    disabled.color = Color{0.12f, 0.11f, 0.2f, 0.6f};
    disabled.raycastTarget = false;
    // In the corner where a played stage's like mark would stand, clear of the number it would half hide.
    kit::icon(disabled.object(), "Lock", "icon_lock", {44, 44}, {46, -46}).raycastTarget = false;
    stage.DisableImage = &disabled.object();
    return stage;
}

uiThemeMap& buildThemeMap(Object& canvas) {
    kit::PopupFrame& frame =
        kit::PopupFrame::create(canvas, "uiThemeMap", popups::text("STAGE_SELECT"), kMapBoxSize, kit::Tone::Blue);
    Object& root = frame.object();
    uiThemeMap& map = root.add<uiThemeMap>();
    map.mTitleText = &frame.title();
    RectTransform& content = scrollArea(frame.body(), &map.GroupScrollRect);
    grid(content.object(), kStageButton, kStageSpacing, 4);
    map.mContentGroup = &content.object();
    map.mThemeStage = stageButton;
    frame.closeButton().onClick.add([&map] { map.OnClose(); });
    root.setActive(false);
    return map;
}

} // namespace

uiThemeMode& uiThemeMode::build(Object& canvas, Main& main) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiThemeMode", "THEME_TITLE", kBoxSize, kit::Tone::Violet);
    Object& root = frame.object();
    uiThemeMode& screen = root.add<uiThemeMode>();

    ScrollRect* scroll = nullptr;
    RectTransform& content = scrollArea(frame.body(), &scroll);
    grid(content.object(), kCardSize, kCardSpacing, 2);
    for (const ThemeCatalog::Theme& theme : ThemeCatalog::get().themes)
        themeCard(content.object(), theme);
    screen.mThemeGroup = &content.object();
    frame.closeButton().onClick.add([&screen] { screen.OnClose(); });
    root.setActive(false);

    uiThemeMap& map = buildThemeMap(canvas);
    map.m_uiThemeMode = &screen;
    screen.mThemeMapUI = &map;
    if (main.StartUI)
        main.StartUI->OpenThemeMode = [&screen] { screen.Open(); };
    return screen;
}

} // namespace tw
