/*
 * Lays out the rescue reward popup: title, spy and girl, a row of item cards and two buttons. The
 * reward list comes from RewardCatalog and is stored in RewardItems before the cards are made from
 * it, so what is shown and what OnClickReward or OnRewardAd credits come from the same string. The
 * buttons call back into uiResultRescue, and the claim is stored there for its onCreate to hook
 * up. The popup is returned inactive, to be shown by Open.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/effects/LoopEffects.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "meta/gifts/RewardCatalog.h"
#include "meta/rescue/uiResultRescue.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr Vec2 kBoxSize{640, 900};
// Half of the height left after 64 and 26 are taken off: (900 - 90) / 2 = 405, measured up from
// the body's centre. kButtonsY follows as -405 + 80 = -325.
constexpr float kSheetTop = (kBoxSize.y - 64 - 26) / 2;
constexpr float kFiguresY = 30;
constexpr float kFigureScale = 1.25f;
constexpr Vec2 kItemCard{126, 140};
// Cards are 126 wide, so this step leaves a gap of 12.
constexpr float kItemStep = 138;
constexpr float kItemsY = -150;
constexpr float kButtonsY = -kSheetTop + 80;
constexpr Vec2 kButton{250, 110};

} // namespace

uiResultRescue& uiResultRescue::build(Object& canvas) {
    kit::PopupFrame& frame =
        kit::PopupFrame::create(canvas, "uiResultRescue", popups::text("RESCUE_TITLE"), kBoxSize, kit::Tone::Red);
    popups::pinToEdges(frame);
    frame.title().object().setName("#RESCUE_TITLE");
    // No way out without the reward: the back key takes it.
    frame.closeButton().object().setActive(false);
    Object& root = frame.object();
    popups::followLanguage(root);
    uiResultRescue& rescue = root.add<uiResultRescue>();
    rescue.RewardItems = RewardCatalog::get().rescueList();
    Object& body = frame.body();
    // Both figures take the canvas's sorting order so that they are drawn in step with the popup;
    // an object without a Canvas gives 0.
    const int order = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;

    popups::keyLabel(body, "RESCUE_CONTENT", kit::kTextBody, {kBoxSize.x - 80, 80}, {0, kSheetTop - 50}, true)
        .raycastTarget = false;
    kit::icon(body, "Rays", "ui_rays", {520, 520}, {0, kFiguresY + 110}).raycastTarget = false;

    // The spy in his costume, celebrating, and the woman he saved.
    RectTransform& spy = kit::node(body, "Spy", {10, 10}, {-90, kFiguresY - 60});
    spy.object().transform().setLocalScale(kFigureScale);
    rescue.mSpy = &spy.object().add<SkeletonGraphic>(SkeletonData::load("figures/spy.figure"));
    rescue.mSpy->sortingOrder = order;
    rescue.mSpy->setAnimation(0, "idle", true);
    RectTransform& girl = kit::node(body, "Girl", {10, 10}, {110, kFiguresY - 60});
    // She faces him.
    girl.object().transform().setLocalScale({-kFigureScale, kFigureScale});
    SkeletonGraphic& woman =
        girl.object().add<SkeletonGraphic>(SkeletonData::load("figures/girl.figure"), "female_001");
    woman.sortingOrder = order;
    woman.setAnimation(0, "happy3", true);
    kit::icon(body, "Heart", "rw_heart", {70, 62}, {10, kFiguresY + 200}).raycastTarget = false;

    // What the rescue pays.
    Object& reward = kit::node(body, "RewardUI", {kBoxSize.x - 40, kItemCard.y + 60}, {0, kItemsY}).object();
    rescue.RewardUI = &reward;
    const std::vector<ItemNum> items = G::ParseItemNum(rescue.RewardItems, '\n');
    // Centres the row on zero. Four items give -0.5 * 3 * 138 = -207, so the cards sit at -207,
    // -69, 69 and 207. The size check keeps an empty list from wrapping the unsigned size() - 1 to
    // a huge value.
    const float left = -0.5f * static_cast<float>(items.size() > 0 ? items.size() - 1 : 0) * kItemStep;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Image& card = kit::panel(reward, items[i].sName, "ui_card", kItemCard, {left + i * kItemStep, 0});
        card.raycastTarget = false;
        kit::icon(card.object(), "Icon", metakit::rewardIcon(items[i].sName), {80, 80}, {0, 16}).raycastTarget = false;
        kit::label(card.object(), "Amount", G::numberComma(items[i].nNum), kit::kTextBody, {kItemCard.x - 8, 40},
                   {0, -46}, true)
            .raycastTarget = false;
    }

    Button& take = popups::keyButton(body, "BtnTake", "RESCUE_TAKE", {.tone = kit::Tone::Blue, .size = kButton},
                                     {-140, kButtonsY});
    take.onClick.add([&rescue] { rescue.OnClickReward(); });
    // onCreate binds its callbacks only when this pointer is set, so it must be filled before that
    // runs.
    rescue.AdRewardClaim =
        &metakit::adClaimButton(body, "Double", "BtnDouble", "RESCUE_DOUBLE", kButton, {140, kButtonsY});
    metakit::waitWhileNoAd(*rescue.AdRewardClaim);
    // The claim must share its object with a Button, as the result is dereferenced.
    Button& twice = *rescue.AdRewardClaim->object().get<Button>();
    rescue.AdRewardButton = &twice;
    twice.onClick.add([&rescue] { rescue.OnClickRewardAd(); });

    root.setActive(false);
    return rescue;
}

} // namespace tw
