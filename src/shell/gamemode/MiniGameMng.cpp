/*
 * Runs a mini-game either inside the main game or on its own, as decided by the first bridge to
 * wake. Launch() and QuitGame() form a pair on one bridge, which holds the running scene's name
 * and the stage-log category to give back.
 */
#include "shell/gamemode/MiniGameMng.h"

#include "engine/scene/World.h"
#include "framework/Noti.h"
#include "services/vqAdsBase.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"
#include "shell/Main.h"

namespace tw {

void MiniGameMng::awake() {
    // Only a bridge that finds none registered decides the mode, so a mini-game's bridge waking
    // over the main one leaves it unchanged.
    if (!inst)
        m_bTarrowick = Location == kMainLocation;
    inst = this;
    if (m_bTarrowick && Location != kMainLocation && vqStageLogMng::inst)
        vqStageLogMng::inst->SetCategory(Location);
}

void MiniGameMng::start() {
    if (!IsDirectPlay() || !vqAdsBase::inst)
        return;
    // Subscribed before Init, so that a success reported during that call is not missed.
    vqAdsBase::inst->OnInitSuccessAd += onNotiVoid(*this, [] {
        if (vqAdsBase::inst)
            vqAdsBase::inst->ShowSmartBanner(true);
    });
    vqAdsBase::inst->Init(vqQuenmarshMng::inst && vqQuenmarshMng::inst->IsEEAUserAccept());
}

void MiniGameMng::destroyed() {
    if (inst == this)
        inst = nullptr;
}

bool MiniGameMng::IsTestMode() const {
    if (IsDirectPlay())
        return true;
    return Main::inst && Main::inst->IsTestMode();
}

void MiniGameMng::Launch(std::string_view sceneName, std::string_view location) {
    if (running())
        return;
    // Set before loading starts, so a second Launch() is ignored while the scene is still loading.
    m_sRunning = sceneName;
    if (vqStageLogMng::inst) {
        m_sCategory = vqStageLogMng::inst->GetCategory();
        vqStageLogMng::inst->SetCategory(location);
    }
    auto load = World::current().loadSceneAsync(sceneName, true);
    load->onDone = [name = m_sRunning] {
        for (Scene* scene : World::current().scenes())
            if (scene->name() == name && fitScene)
                fitScene(*scene);
        if (Main::inst)
            Main::inst->StopLoading();
    };
}

void MiniGameMng::QuitGame() {
    if (!running())
        return;
    // The unload needs the name, so it is cleared only afterwards.
    World::current().unloadScene(m_sRunning);
    m_sRunning.clear();
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->SetCategory(m_sCategory);
    if (Main::inst)
        Main::inst->MiniGameQuit();
}

} // namespace tw
