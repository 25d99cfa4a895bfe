/*
 * Builds eight popups under one canvas and stores the address of each in Main, where other code
 * reaches them.
 */
#include "shell/popups/Popups.h"

#include "shell/Main.h"
#include "shell/popups/uiAlert.h"
#include "shell/popups/uiConfirm.h"
#include "shell/popups/uiLanguage.h"
#include "shell/popups/uiLike.h"
#include "shell/popups/uiLoading.h"
#include "shell/popups/uiLockScreen.h"

namespace tw {

void buildPopups(Object& canvas, Main& main) {
    // Each build returns a reference, so the popup must live as long as Main's pointer is used.
    main.LikeUI = &uiLike::build(canvas);
    main.mLanguageUI = &uiLanguage::build(canvas);
    main.mConfirmUI = &uiConfirm::build(canvas);
    main.mAlertUI = &uiAlert::build(canvas);
    main.mLoadingUI = &uiLoading::build(canvas);
    main.Loading2UI = &uiLoading2::build(canvas);
    main.Loading3UI = &uiLoading3::build(canvas);
    main.LockScreenUI = &uiLockScreen::build(canvas);
}

} // namespace tw
