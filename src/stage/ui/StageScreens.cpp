#include "stage/ui/StageScreens.h"

#include "shell/Main.h"
#include "stage/Stage.h"
#include "stage/hints/uiHint.h"
#include "stage/hints/uiSkip.h"
#include "stage/tutorial/uiHelp.h"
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
    // The tutorial covers the overlay; the hint and the skip open over it, the skip also over the fail screen.
    uiHelp& help = uiHelp::build(canvas);
    stage.mHelpUI = &help;
    stage.mHelpGroup = help.mMarkerLayer;
    stage.mGameUI->mHintUI = &uiHint::build(canvas);
    uiSkip& skip = uiSkip::build(canvas);
    if (!main)
        return;
    main->GameUI = stage.mGameUI;
    main->i_uiResult = stage.ResultUI;
    main->i_uiFail = stage.FailUI;
    main->i_uiPause = stage.mPauseUI;
    main->SkipUI = &skip;
}

} // namespace tw
