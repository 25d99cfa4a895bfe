/*
 * Ties the line game's singletons to its save file and its music. The sound manager registers for
 * saving in `awake`, then is written out and unregistered in `destroyed`, and a screen switch
 * starts or stops the music by the screen's id.
 */
#include "minigames/lines/Framework.h"

#include "framework/GameSnd.h"
#include "services/vqQuenmarshMng.h"

namespace tw::WL {

void registerSaveable(ISaveableWickerlace& saveable) {
    if (SaveManagerWickerlace* manager = SaveManagerWickerlace::Instance())
        manager->Register(saveable);
}

void saveAndUnregister(ISaveableWickerlace& saveable) {
    if (!SaveManagerWickerlace::Exists())
        return;
    SaveManagerWickerlace* manager = SaveManagerWickerlace::Instance();
    // Saving comes first, while this saveable is still registered with the manager.
    manager->Save();
    manager->Unregister(saveable);
}

void SoundManagerWickerlace::awake() {
    SingletonComponent::awake();
    registerSaveable(*this);
}

void SoundManagerWickerlace::destroyed() {
    saveAndUnregister(*this);
}

void playInGameMusic() {
    GameSnd::StopMusic();
    const bool festive = vqQuenmarshMng::inst && vqQuenmarshMng::inst->GetBool("eventXMas", false);
    GameSnd::PlayMusic(festive ? "Music_ingameXMas.mp3" : "Music_ingame.mp3", true);
}

void ScreenManagerWickerlace::OnSwitchHook(const std::string& screenId) {
    if (screenId == "game")
        playInGameMusic();
    else
        GameSnd::StopMusic();
}

} // namespace tw::WL
