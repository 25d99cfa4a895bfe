/*
 * Supplies the sliding-block game's sound and popup rules: its saved switches are loaded on
 * creation, playback defers to the main game's switches, and the back key treats the result popup
 * specially.
 */
#include "minigames/common/Vel.h"

#include "framework/GameSnd.h"

namespace tw::Vel {

void SoundManager::awake() {
    SaveableManager::awake();
    InitSave();
}

// The null node of a first visit never reaches LoadSave; a node that LoadSave rejects also turns
// both switches on.
void SoundManager::LoadSaveData(bool exists, const Json& saveData) {
    if (!exists || !LoadSave(saveData)) {
        IsMusicOn = true;
        IsSoundEffectsOn = true;
    }
}

// Every type other than Music follows the main game's sound switch.
bool SoundManager::IsTypeOn(minigame::SoundType type) const {
    return type == minigame::SoundType::Music ? GameSnd::IsMusic() : GameSnd::IsSound();
}

bool SoundManager::PlayElsewhere(const std::string& id) {
    if (id == "level-completed") {
        GameSnd::Play("stage_success");
        return true;
    }
    if (id == "btn-click") {
        GameSnd::Play("click");
        return true;
    }
    return false;
}

bool PopupManager::CloseActivePopup() {
    if (ActivePopups().empty())
        return false;
    Popup* top = ActivePopups().back();
    // The result popup has no way to be cancelled: the back key chooses the level list.
    if (top->object().name() == "uiMiniResult")
        top->HideWithAction("back_to_level_list");
    return minigame::PopupManager::CloseActivePopup();
}

} // namespace tw::Vel
