#pragma once

#include "../../shell/popups/ScreenFixture.h"

#include "shell/Main.h"
#include "shell/popups/uiAlert.h"
#include "stage/Stage.h"
#include "stage/ui/StageScreens.h"

namespace tw::testing {

/// The in-stage screens over a stage controller and the game's controller, with stage `kStage` of "default" under
/// way. Nothing of a stage is built: the screens only read the controller's state.
class StageScreenTest : public ScreenTest {
protected:
    static constexpr int kStage = 7;

    StageScreenTest() {
        main = &Object::create("Main").add<Main>();
        stage = &Object::create("Stage").add<Stage>();
        blade = &Object::create("Blade");
        stage->BladeSprite = blade;
        buildStageScreens(canvas(), *stage, main);
        // Popups lie above the in-stage screens.
        main->mAlertUI = &uiAlert::build(canvas());
        stage->SetTheme("default");
        stage->m_nStage = kStage;
        stage->m_nDefaultStage = kStage;
        frames(1);
    }

    /// The stage starts: its state becomes Start, as when the start banner has closed.
    void play() {
        stage->object().setActive(true);
        stage->OnStart();
    }

    Main* main = nullptr;
    Stage* stage = nullptr;
    Object* blade = nullptr;
};

} // namespace tw::testing
