/*
 * Runs the splash and picks the next scene. Two events, the component's start and the consent
 * answer, count down one static counter, and whichever comes second makes the choice. The chosen
 * scene loads in the background until OnStartOK gives the owner's release, after the splash has
 * faded if it is showing. The main scene waits for the ad's answer or a timer; the other choices
 * release at once.
 */
#include "shell/start/cStart.h"

#include "engine/anim/Tween.h"
#include "engine/host/Application.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "services/vqAdsBase.h"
#include "shell/start/vqScenePreLoad.h"

namespace tw {

void cStart::start() {
    Application::setTargetFrameRate(kFramesPerSecond);
    Application::setVSync(false);
    m_scenePreLoad = get<vqScenePreLoad>();

    if (IsStart) {
        // Back from a consent scene: nothing is asked or awaited again.
        if (Camera* camera = Camera::main())
            camera->backgroundColor = Color::black();
        if (BackgroundImage)
            BackgroundImage->object().setActive(false);
        OnStart();
        return;
    }
    if (BackgroundImage) {
        BackgroundImage->color = BackgroundImage->color.withAlpha(0);
        Tweens::fade(*BackgroundImage, 1, kFadeInSeconds);
    }
    // The answer may come at once, from the stored state, or later from the outside.
    if (vqQuenmarshMng::inst)
        vqQuenmarshMng::inst->CheckEEAUser([self = handle(), this](EEAUserState state) {
            if (self)
                OnCheckEEAUser(state);
        });
    else
        OnCheckEEAUser(EEAUserState::No);
    OnStart();
    IsStart = true;
}

void cStart::OnCheckEEAUser(EEAUserState state) {
    if (state == EEAUserState::Yes)
        m_bEEAUser = true;
    OnStart();
}

void cStart::OnStart() {
    // On the first visit the count goes 2, 1, 0 and the second call passes. On a return visit it
    // goes on from 0 to -1, so the single call passes at once. The consent flag is then still
    // false in the new object, so "GDPR" is not chosen again.
    if (--m_nRefStartCnt > 0 || !m_scenePreLoad)
        return;
    if (m_bEEAUser) {
        m_scenePreLoad->Load("GDPR");
        OnStartOK();
    } else if (Application::locale().language == "Korean" && Preferences::getInt("Agreement", 0) != 1) {
        m_scenePreLoad->Load("Agreement");
        OnStartOK();
    } else if (Preferences::getInt("Opening", 0) != 1 && vqQuenmarshMng::inst &&
               vqQuenmarshMng::inst->GetBool("opening", false)) {
        m_scenePreLoad->Load("Opening");
        OnStartOK();
    } else {
        m_scenePreLoad->Load("Tarrowick");
        m_corTimer = startRoutine(appOpenWait());
    }
}

Routine cStart::appOpenWait() {
    if (vqAdsBase::inst)
        // The ads object may answer after this scene has gone.
        vqAdsBase::inst->AppOpenAd(
            [self = handle(), this] {
                if (self)
                    OnStartOK();
            },
            kAppOpenChecks);
    co_await wait(kAppOpenWaitSeconds);
    // Cleared first, or OnStartOK would stop the very routine that is calling it.
    m_corTimer = {};
    OnStartOK();
}

void cStart::OnStartOK() {
    // When the ad answers first, this stops the timer, which would otherwise release again later.
    if (m_corTimer)
        stopRoutine(std::exchange(m_corTimer, {}));
    if (!m_scenePreLoad)
        return;
    if (!BackgroundImage || !BackgroundImage->object().activeSelf()) {
        m_scenePreLoad->Show();
        return;
    }
    Tweens::fade(*BackgroundImage, 0, kFadeOutSeconds).onComplete([this] { m_scenePreLoad->Show(); });
}

} // namespace tw
