/*
 * Builds the playing overlay's widgets in code and fits the mission pill to its content. `build`
 * creates each widget, anchors it to the top or bottom centre, connects its click to a uiGame
 * handler and stores the pointers that the rest of uiGame uses. It leaves the overlay hidden for
 * Open to show. `layoutMission` shares the pill between counters and text; build calls it once for
 * the empty state, and uiGame calls it again whenever the counters or the mission text change.
 * Both work from the same pill and counter constants, so a change to one of these affects both.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/effects/LoopEffects.h"
#include "shell/popups/PopupKit.h"
#include "stage/ui/StageScreensCatalog.h"
#include "stage/ui/uiFps.h"
#include "stage/ui/uiGame.h"
#include "stage/ui/uiGameMission.h"
#include "widgets/Badge.h"
#include "widgets/CurrencyPill.h"
#include "widgets/Kit.h"

#include <algorithm>

namespace tw {
namespace {

// Offsets from the top centre and the bottom centre of the screen, design pixels.
constexpr float kTopRow = -66;
constexpr float kSecondRow = -158;
// Vertical offsets are measured from the anchored edge: negative goes down from the top, positive
// goes up from the bottom.
constexpr Vec2 kSmallButton{96, 96};
constexpr Vec2 kBigButton{124, 124};
constexpr float kBottomRow = 104;
constexpr Vec2 kMissionPill{440, 76};
// The pill widens for its content up to this, clear of the give-up button on its left.
constexpr float kMissionPillWidest = 500;
// Inside the pill: the rim before the counters and after the text, the gap between them, and the least room the
// text keeps (where it shrinks to fit) before the counters shrink instead.
constexpr float kMissionRim = 20;
constexpr float kMissionGap = 10;
constexpr float kMissionTextLeast = 170;
// The largest scale a counter gets: 92 * 0.72 is about 66, which fits the pill's height of 76.
constexpr float kCounterScale = 0.72f;
// Negative, so neighbouring slots overlap: one counter takes 92, two take 170 and three take 248
// before scaling.
constexpr float kCounterSpacing = -14;
constexpr float kRetryPumpScale = 1.06f;

// Both anchors share one point, so the widget keeps its own size and its distance from the top
// centre whatever the screen's shape.
RectTransform& topAnchored(RectTransform& rect, Vec2 position) {
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setAnchoredPosition(position);
    return rect;
}

RectTransform& bottomAnchored(RectTransform& rect, Vec2 position) {
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    rect.setAnchoredPosition(position);
    return rect;
}

} // namespace

void uiGame::layoutMission() {
    // The text, the list and the pill around it are all needed; until build has made them there is
    // nothing to size.
    if (!mMissionList || !mMissionTxt || !mMissionList->parent())
        return;
    RectTransform& pill = RectTransform::of(*mMissionList->parent());
    RectTransform& list = RectTransform::of(*mMissionList);
    RectTransform& text = RectTransform::of(mMissionTxt->object());

    // At least one slot, for the goal's icon when no mission is counted. It also keeps the row's
    // width, the divisor below, above 0.
    const auto counters = static_cast<float>(std::max<std::size_t>(m_dicMission.size(), 1));
    const float row = counters * uiGameMission::kSide + (counters - 1) * kCounterSpacing;
    // The row may take 500 - 40 - 10 - 170 = 280. Four counters are 326 wide and keep 0.72, about
    // 235; five are 404 wide and shrink to about 0.69 to fill the 280.
    const float scale =
        std::min(kCounterScale, (kMissionPillWidest - 2 * kMissionRim - kMissionGap - kMissionTextLeast) / row);
    const float rowWidth = row * scale;
    // The text's natural width, not its present size, which an earlier layout may have set.
    const float wanted = mMissionTxt->preferredSize().x;
    // One counter with a text 200 wide needs about 316, so the pill stays at 440. A text 350 wide
    // gives about 466, and a longer one stops at 500 and must shrink.
    const float width =
        std::clamp(2 * kMissionRim + rowWidth + kMissionGap + wanted, kMissionPill.x, kMissionPillWidest);

    pill.setSize({width, kMissionPill.y});
    // The size is given before scaling, since the scale set next brings the row down to rowWidth;
    // setting rowWidth here would shrink it twice.
    list.setSize({row, kMissionPill.y});
    list.object().transform().setLocalScale(scale);
    // From here positions count from the pill's centre. With one counter in a pill of 440, the row
    // starts at -200 and ends near -134, and the text runs from about -124 to 200.
    const float left = -width / 2 + kMissionRim;
    list.setAnchoredPosition({left + rowWidth / 2, 0});
    const float textLeft = left + rowWidth + kMissionGap;
    const float textRight = width / 2 - kMissionRim;
    // The text gets all the room that is left, so a short text is given more than its natural
    // width.
    text.setSize({textRight - textLeft, text.height()});
    text.setAnchoredPosition({(textLeft + textRight) / 2, 0});
}

uiGame& uiGame::build(Object& canvas) {
    RectTransform& screen = RectTransform::create("uiGame", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiGame& overlay = root.add<uiGame>();
    // The template is registered before its path is stored, so the first SetMissionList can build
    // counters from it.
    uiGameMission::registerTemplate();
    overlay.mPrefabsMission = std::string(uiGameMission::kTemplate);
    overlay.CoinImg = StageScreensCatalog::get().coinSprite;

    // The top: pause, the stage's title and the Gold counter, the mission under them.
    Button& pause =
        kit::button(root, "BtnPause", {.tone = kit::Tone::Blue, .iconSprite = "icon_pause", .size = kSmallButton});
    topAnchored(RectTransform::of(pause.object()), {-300, kTopRow});
    // The handler holds a reference to the overlay, which works because the button sits under the
    // overlay's own object.
    pause.onClick.add([&overlay] { overlay.OnClickButton("pause"); });

    Text& title = kit::label(root, "Title", "", kit::kTextTitle, {290, 80});
    topAnchored(RectTransform::of(title.object()), {-44, kTopRow});
    overlay.i_txtMission = &title;

    kit::CurrencyPill& gold = kit::CurrencyPill::create(root, "Gold", overlay.CoinImg, {180, 58});
    topAnchored(RectTransform::of(gold.object()), {246, kTopRow});
    gold.setAmount(0);
    // The pill's own label and icon serve as the Gold counter and the coins' landing place, so
    // moving or scaling the pill moves the landing with it.
    overlay.mGoldText = &gold.text();
    overlay.CoinPos = &gold.icon();

    Image& pill = kit::panel(root, "Mission", "ui_pill", kMissionPill);
    pill.color = kit::palette::ink.withAlpha(0.7f);
    pill.raycastTarget = false;
    topAnchored(RectTransform::of(pill.object()), {0, kSecondRow});
    // Placed by `layoutMission` once the stage's missions are known.
    RectTransform& list = kit::node(pill.object(), "MissionList", {uiGameMission::kSide, kMissionPill.y});
    auto& row = list.object().add<HorizontalLayoutGroup>();
    row.childAlignment = ChildAlignment::MiddleCenter;
    // The group places the counters without resizing them, so each keeps its square slot and the
    // row's width matches the sum in layoutMission.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.spacing = kCounterSpacing;
    list.object().transform().setLocalScale(kCounterScale);
    overlay.mMissionList = &list.object();
    Text& mission = kit::label(pill.object(), "MissionText", "", kit::kTextBody, {kMissionPill.x - 150, 60}, {60, 0});
    overlay.mMissionTxt = &mission;
    // Needs both mMissionList and mMissionTxt set above; it replaces their provisional sizes and
    // positions.
    overlay.layoutMission();

    Image& hard = kit::panel(root, "Hard", "ui_tag", {150, 52});
    hard.color = kit::palette::red;
    hard.raycastTarget = false;
    topAnchored(RectTransform::of(hard.object()), {0, kSecondRow - 66});
    kit::icon(hard.object(), "Icon", "icon_hard", {40, 40}, {-46, 0});
    popups::keyLabel(hard.object(), "HARD", kit::kTextSmall, {90, 44}, {18, 0});
    hard.object().setActive(false);
    overlay.mHardImage = &hard.object();

    // Giving up, and the developers' instant win.
    Button& giveUp =
        kit::button(root, "BtnGiveUp", {.tone = kit::Tone::Red, .iconSprite = "icon_exit", .size = {84, 84}});
    // The button's right edge is at -306 + 42 = -264, which leaves 14 to the widest pill's left
    // edge at -250. Widening the pill further means moving this button.
    topAnchored(RectTransform::of(giveUp.object()), {-306, kSecondRow - 12});
    giveUp.onClick.add([&overlay] { overlay.OnClickButton("fail"); });
    // The stage service's test mode is marked.
    Text& test = kit::label(root, "TestMode", "TEST", kit::kTextBody, {200, 50});
    topAnchored(RectTransform::of(test.object()), {0, kSecondRow - 130});
    test.color = kit::palette::gold;
    test.object().setActive(false);
    overlay.mTestModeText = &test.object();
    // The developers' instant win and frame rate.
    Object& developer = kit::node(root, "Developer", {720, 90}).object();
    topAnchored(RectTransform::of(developer), {0, kSecondRow - 110});
    Button& win = kit::button(developer, "BtnWin",
                              {.tone = kit::Tone::Green, .iconSprite = "icon_trophy", .size = {84, 84}}, {306, 0});
    win.onClick.add([&overlay] { overlay.OnClickButton("result"); });
    Text& fps = kit::label(developer, "Fps", "", kit::kTextSmall, {160, 44}, {-290, 0});
    // The component and its label both belong to the developer group, so hiding the group hides
    // the frame rate too.
    developer.add<uiFps>().mFpsText = &fps;
    developer.setActive(false);
    overlay.mDeveloperGroup = &developer;

    // The bottom: hint on the left, skip and retry on the right.
    Button& hint =
        kit::button(root, "BtnHint", {.tone = kit::Tone::Gold, .iconSprite = "icon_hint", .size = kBigButton});
    bottomAnchored(RectTransform::of(hint.object()), {-264, kBottomRow});
    hint.onClick.add([&overlay] { overlay.OnClickHint(); });
    kit::Badge& hintBadge = kit::Badge::create(hint.object());
    overlay.mHintButton = &hint.object();
    overlay.mHintNum = &hintBadge.object();
    // The number is found by the child's name, so "Count" here must match the name the badge gives
    // it.
    overlay.mHintNumText = hintBadge.object().find("Count")->get<Text>();

    Button& skip =
        kit::button(root, "BtnSkip", {.tone = kit::Tone::Violet, .iconSprite = "icon_skip", .size = kBigButton});
    bottomAnchored(RectTransform::of(skip.object()), {124, kBottomRow});
    skip.onClick.add([&overlay] { overlay.OnClickSkip(false); });
    kit::Badge& skipBadge = kit::Badge::create(skip.object());
    overlay.mSkipButton = &skip.object();
    overlay.mSkipNum = &skipBadge.object();
    overlay.mSkipNumText = skipBadge.object().find("Count")->get<Text>();

    Button& retry =
        kit::button(root, "BtnRetry", {.tone = kit::Tone::Green, .iconSprite = "icon_retry", .size = kBigButton});
    bottomAnchored(RectTransform::of(retry.object()), {264, kBottomRow});
    retry.onClick.add([&overlay] { overlay.OnClickRestartStage(); });
    auto& pump = retry.object().add<zScalePumpLoop>();
    pump.EndScale = kRetryPumpScale;
    pump.ScaleEase = Ease::InOutSine;
    // uiGame keeps the pump, not the button's object, and therefore shows and hides the button
    // through the component's object().
    overlay.mRetryButton = &pump;

    hint.object().setActive(false);
    skip.object().setActive(false);
    retry.object().setActive(false);
    root.setActive(false);
    return overlay;
}

} // namespace tw
