/*
 * Builds the hidden start banner: a full-screen tap catcher, the panel that slides over it, and in
 * the panel a ribbon, the mission row, its text and the hard mode tag. The component gets pointers
 * to the parts it changes later, and buildIcons fills them for each new stage. Slide times and
 * eases come from the catalogue and replace the defaults of the fields.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "stage/ui/StageScreensCatalog.h"
#include "stage/ui/uiGameMission.h"
#include "stage/ui/uiStageStart.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

constexpr Vec2 kPanelSize{600, 330};
constexpr float kCounterScale = 1.2f;

} // namespace

uiStageStart& uiStageStart::build(Object& canvas) {
    RectTransform& screen = RectTransform::create("uiStageStart", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiStageStart& banner = root.add<uiStageStart>();
    // The template is registered before the banner takes its name, as buildIcons makes the
    // counters from that name.
    uiGameMission::registerTemplate();
    banner.mPrefabsMission = std::string(uiGameMission::kTemplate);
    const StageScreensCatalog& catalog = StageScreensCatalog::get();
    banner.mStartTime = catalog.bannerStartSeconds;
    banner.mStartEase = catalog.bannerStartEase;
    banner.mStopTime = catalog.bannerStopSeconds;
    banner.mEndTime = catalog.bannerEndSeconds;
    banner.mEndEase = catalog.bannerEndEase;

    // A tap anywhere ends the banner at once; the stage under it is not touched meanwhile.
    Image& catcher = root.add<Image>();
    // The image is there to be hit, not seen; with no visible face the button needs no transition
    // either.
    catcher.color = Color::clear();
    Button& skip = root.add<Button>();
    skip.transition = Transition::None;
    skip.onClick.add([&banner] { banner.OnCloseGameStart(); });

    Image& panel = kit::panel(root, "Panel", "ui_popup", kPanelSize);
    // The panel and its decorations let taps through to the catcher, so a tap on the banner skips
    // it too.
    panel.raycastTarget = false;
    banner.mPopupUI = &panel.object();
    // The ribbon's centre is at 165 - 18 = 147; with half its height, 52, it reaches 34 above the
    // panel's upper edge.
    Image& ribbon = kit::panel(panel.object(), "Ribbon", kit::toneSprite("ui_ribbon", kit::Tone::Gold), {420, 104},
                               {0, kPanelSize.y / 2 - 18});
    ribbon.raycastTarget = false;
    popups::keyLabel(ribbon.object(), "MISSION_START", kit::kTextTitle, {320, 72}, {0, 6});

    // The icons and the text lie on the panel's own paper sheet.
    Object& sheet = kit::node(panel.object(), "Sheet", {kPanelSize.x - 60, 210}, {0, -30}).object();
    RectTransform& list = kit::node(sheet, "MissionList", {kPanelSize.x - 80, 110}, {0, 34});
    auto& row = list.object().add<HorizontalLayoutGroup>();
    row.childAlignment = ChildAlignment::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.spacing = 12;
    // The scale applies to the whole row, gaps included: 12 shows as 14.4.
    list.object().transform().setLocalScale(kCounterScale);
    banner.mMissionList = &list.object();
    banner.mMissionText =
        &kit::label(sheet, "MissionText", "", kit::kTextTitle * 0.8f, {kPanelSize.x - 100, 70}, {0, -58}, true);

    // Centred at (230, -157), the tag hangs 15 over the right edge and 20 below the lower one.
    Image& hard =
        kit::panel(panel.object(), "Hard", "ui_tag", {170, 56}, {kPanelSize.x / 2 - 70, -kPanelSize.y / 2 + 8});
    hard.color = kit::palette::red;
    hard.raycastTarget = false;
    kit::icon(hard.object(), "Icon", "icon_hard", {42, 42}, {-52, 0});
    popups::keyLabel(hard.object(), "HARD", kit::kTextSmall, {100, 46}, {18, 0});
    hard.object().setActive(false);
    banner.mHardImage = &hard.object();

    root.setActive(false);
    return banner;
}

} // namespace tw
