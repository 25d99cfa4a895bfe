#include "ui/StageScreenFixture.h"

#include "engine/core/Time.h"
#include "stage/ui/uiFail.h"
#include "stage/ui/uiPause.h"
#include "stage/ui/uiResult.h"
#include "stage/ui/uiSelectItem.h"

namespace tw::testing {
namespace {

using StageFlowTest = StageScreenTest;

TEST_F(StageFlowTest, WhileTheItemChoiceIsOpenAWinIsIgnoredAndALossClosesItAndCounts) {
    play();
    stage->SelectItemUI->Open("key,gun");
    frames(1);
    stage->setSuccess(true, 0);
    EXPECT_EQ(stage->state(), Stage::StageType::Start);

    stage->setFail(true);
    EXPECT_FALSE(stage->SelectItemUI->isVisible());
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);
    // The fail screen comes 1.7 s after the loss.
    frames(96, 1.0f / 60);
    EXPECT_FALSE(stage->FailUI->isVisible());
    frames(12, 1.0f / 60);
    EXPECT_TRUE(stage->FailUI->isVisible());
    EXPECT_FALSE(stage->ResultUI->isVisible());
}

TEST_F(StageFlowTest, PlayPausesOnlyWhenNothingElseHoldsIt) {
    // A stage start finds the game's controller; there is no stage to load here.
    stage->startStage(1);
    stage->cancelInvoke();
    play();
    stage->CheckPause();
    EXPECT_TRUE(stage->mPauseUI->isVisible());
    stage->mPauseUI->close();

    // The alert, the item choice, and a win or loss under way (the camera has a character to show) each keep it.
    main->Alert("#NETWORK_NOTCONNECT");
    frames(1);
    stage->CheckPause();
    EXPECT_FALSE(stage->mPauseUI->isVisible());
    main->mAlertUI->hide();

    stage->SelectItemUI->Open("key");
    frames(1);
    stage->CheckPause();
    EXPECT_FALSE(stage->mPauseUI->isVisible());
    stage->SelectItemUI->close();

    Object& hero = Object::create("spy");
    stage->SetFocusTarget(&hero, 0);
    stage->CheckPause();
    EXPECT_FALSE(stage->mPauseUI->isVisible());
}

TEST_F(StageFlowTest, AStageStartedUnderThePauseScreenClosesItAndLoads) {
    stage->startStage(1);
    stage->cancelInvoke();
    play();
    stage->CheckPause();
    ASSERT_TRUE(stage->mPauseUI->isVisible());
    ASSERT_EQ(Time::scale(), 0);
    stage->startStage(2);
    EXPECT_FALSE(stage->mPauseUI->isVisible());
    EXPECT_EQ(Time::scale(), 1) << "else the stage's load waits for ever behind the curtain";
    stage->cancelInvoke();
}

} // namespace
} // namespace tw::testing
