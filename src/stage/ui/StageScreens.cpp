#include "stage/ui/StageScreens.h"

#include "shell/Main.h"
#include "stage/Stage.h"
#include "stage/ui/uiFail.h"
#include "stage/ui/uiFail2.h"
#include "stage/ui/uiGame.h"
#include "stage/ui/uiPause.h"
#include "stage/ui/uiResult.h"
#include "stage/ui/uiSelectItem.h"
#include "stage/ui/uiStageStart.h"

namespace tw {

void buildStageScreens(Object& canvas, Stage& stage, Main* main) {
    stage.mGameUI = &uiGame::build(canvas);
    stage.StageStartUI = &uiStageStart::build(canvas);
    stage.SelectItemUI = &uiSelectItem::build(canvas);
    stage.ResultUI = &uiResult::build(canvas);
    stage.FailUI = &uiFail::build(canvas);
    stage.mPauseUI = &uiPause::build(canvas);
    // The earlier fail popup: kept in the scene, though nothing opens it.
    uiFail2::build(canvas);
    if (!main)
        return;
    main->GameUI = stage.mGameUI;
    main->i_uiResult = stage.ResultUI;
    main->i_uiFail = stage.FailUI;
    main->i_uiPause = stage.mPauseUI;
}

} // namespace tw
