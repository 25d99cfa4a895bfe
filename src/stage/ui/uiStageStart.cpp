/*
 * Runs the start banner from its place off the middle to the start of play. Open must come first,
 * because it sets the resting place that onStageStart later slides the panel back to. The end of
 * the slide and a skip both finish in Close, which tells the stage to start. The mission icons are
 * rebuilt only when the theme or stage number changes.
 */
#include "stage/ui/uiStageStart.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/ui/uiGameMission.h"

namespace tw {

void uiStageStart::Open() {
    show();
    popups::breadcrumb("uiStageStart::Open");
    if (mMissionList)
        mMissionList->setActive(false);
    if (mPopupUI) {
        // A tween left from an earlier run would pull the panel away from the start position set
        // below.
        Tweens::kill(*mPopupUI);
        const float halfHeight = RectTransform::of(*mPopupUI).height() / 2;
        vec3Start = {0, G::RCY + halfHeight};
        mPopupUI->transform().setLocalPosition(vec3Start);
    }
}

void uiStageStart::onStageStart() {
    if (mMissionList)
        mMissionList->setActive(true);
    if (mPopupUI) {
        Object& panel = *mPopupUI;
        // The stop time is the delay of the second slide, so the way out begins only after the way
        // in has completed and the pause has passed.
        Tweens::localMove(panel, {0, 0}, mStartTime).ease(mStartEase).onComplete([this, &panel] {
            Tweens::localMove(panel, vec3Start, mEndTime).ease(mEndEase).delay(mStopTime).onComplete([this, &panel] {
                Tweens::kill(panel);
                Close();
            });
        });
    }
    buildIcons();
}

void uiStageStart::buildIcons() {
    Stage* stage = Stage::inst;
    if (!stage)
        return;
    // A retry keeps the icons; another theme's stage of the same number does not.
    if (m_nStage == stage->getStageNo() && m_sTheme == stage->mTheme)
        return;
    m_nStage = stage->getStageNo();
    m_sTheme = stage->mTheme;
    if (mHardImage)
        mHardImage->setActive(stage->IsHardMode());
    if (mMissionText)
        mMissionText->text = popups::text("MISSION" + std::to_string(stage->GetMission()));
    if (!mMissionList)
        return;
    uiGameMission::clear(*mMissionList);
    for (const auto& [mission, counter] : stage->m_dicMission)
        if (uiGameMission* shown = uiGameMission::instantiate(mPrefabsMission, *mMissionList))
            shown->SetMission(uiGameMission::iconName(mission, stage->mTheme), counter.nNum);
    // A stage with no counters shows its goal instead of an empty row.
    if (stage->m_dicMission.empty())
        uiGameMission::showGoal(mPrefabsMission, *mMissionList);
}

void uiStageStart::Close() {
    // A skip and the end of the slide can both arrive here; the check lets only the first start
    // the stage.
    if (!isVisible())
        return;
    popups::breadcrumb("uiStageStart::Close");
    hide();
    if (Stage::inst)
        Stage::inst->OnStart();
}

void uiStageStart::OnCloseGameStart() {
    if (mPopupUI)
        Tweens::kill(*mPopupUI);
    Close();
}

} // namespace tw
