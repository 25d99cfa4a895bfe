#pragma once

#include "engine/scene/Component.h"
#include "services/vqQuenmarshMng.h"

namespace tw {

class Image;
class vqScenePreLoad;

/// The first scene: the splash, the consent question, and the choice of where the game goes next (the consent
/// scenes, the terms, the opening or the main scene, behind an app-open ad). A consent scene comes back here once
/// accepted, and then the choice is made again at once.
class cStart final : public Component {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kFadeOutSeconds = 0.5f;
    /// The app-open ad is looked for this many times, and the scene goes on after this long in any case.
    static constexpr int kAppOpenChecks = 5;
    static constexpr float kAppOpenWaitSeconds = 10;

    /// The first visit of this run is over.
    static inline bool IsStart = false;
    /// Events still awaited before the choice: the scene's own start and the consent answer. Never reset.
    static inline int m_nRefStartCnt = 2;

    // Set with the scene.
    Image* BackgroundImage = nullptr;

    void OnStart();
    void OnCheckEEAUser(EEAUserState state);
    /// The owner's release of the scene: the splash fades, then the next scene may come in.
    void OnStartOK();

    /// Forgets the first visit; for tests.
    static void reset() {
        IsStart = false;
        m_nRefStartCnt = 2;
    }

protected:
    void start() override;

private:
    Routine appOpenWait();

    vqScenePreLoad* m_scenePreLoad = nullptr;
    bool m_bEEAUser = false;
    RoutineId m_corTimer;
};

} // namespace tw
