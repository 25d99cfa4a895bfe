/*
 * Plays an opening while the next scene loads, then lets that scene in. The end event, the skip
 * button and the back key meet in one guarded method that gives the preloader the owner's release;
 * the load gives the other. Named animation events arrive through OnEvent and choose the looping
 * animation on track 0. A second component does without the preloader, and a third switches its
 * object by a remote flag.
 */
#include "shell/start/OpeningHelperScript.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "framework/GameSnd.h"
#include "services/vqQuenmarshMng.h"
#include "shell/start/vqScenePreLoad.h"

namespace tw {

void OpeningHelperScript::start() {
    m_bOpening = false;
    GameSnd::PlayMusic("Music.mp3", true);
    m_scenePreLoad = get<ScenePreLoad>();
    if (m_scenePreLoad)
        m_scenePreLoad->LoadScene("Tarrowick");
}

void OpeningHelperScript::update() {
    if (Input::backThisFrame())
        OnEventOpeningEnd();
}

void OpeningHelperScript::OnClickOpeningEnd() {
    GameSnd::Play("click");
    OnEventOpeningEnd();
}

void OpeningHelperScript::OnEventOpeningEnd() {
    // The exchange returns the old value, so only the first call goes on. Without it, two presses
    // would spend both of the preloader's releases, 2 down to 0, before the load had given its
    // own.
    if (std::exchange(m_bOpening, true))
        return;
    if (m_scenePreLoad)
        m_scenePreLoad->ShowScene();
}

void OpeningHelperScript::OnEventSpyStart() {
    if (HeroSkelAnim)
        HeroSkelAnim->setAnimation(0, kRun, true);
}

void OpeningHelperScript::OnEventSpyStop() {
    if (HeroSkelAnim)
        HeroSkelAnim->setAnimation(0, kIdle, true);
}

void OpeningHelperScript::OnEvent(std::string_view name) {
    if (name == "SpyStart")
        OnEventSpyStart();
    else if (name == "SpyStop")
        OnEventSpyStop();
    else if (name == "OpeningEnd")
        OnEventOpeningEnd();
}

void OpeningHelperScript_cs::OnEventSpyStart() {
    if (HeroSkelAnim)
        HeroSkelAnim->setAnimation(0, OpeningHelperScript::kRun, true);
}

void OpeningHelperScript_cs::OnEventSpyStop() {
    if (HeroSkelAnim)
        HeroSkelAnim->setAnimation(0, OpeningHelperScript::kIdle, true);
    World::current().loadScene("Tarrowick");
    Preferences::setInt("Opening", 1);
}

void OpeningHelperScript_cs::OnEvent(std::string_view name) {
    if (name == "SpyStart")
        OnEventSpyStart();
    else if (name == "SpyStop")
        OnEventSpyStop();
}

// Read once, as the object starts: a later change of the flag leaves the object as it is. With no
// service the object goes inactive.
void CheckEvent::start() {
    // The flag is read by its own name, whatever the field says.
    object().setActive(vqQuenmarshMng::inst && vqQuenmarshMng::inst->GetBool("eventXMas", false));
}

} // namespace tw
