/*
 * Runs the two consent scenes on a shared base. The base loads "Start" in the background as soon
 * as the scene begins and holds it there; a screen records the player's answer and then calls
 * release to let it in. The base also registers its object for the back key in awake and drives
 * the key's handling every frame.
 */
#include "shell/start/uiGDPR.h"

#include "engine/host/Application.h"
#include "engine/scene/Camera.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GameSnd.h"
#include "framework/UITextUtilities.h"
#include "services/vqQuenmarshMng.h"
#include "shell/start/vqScenePreLoad.h"

namespace tw {

void ConsentScreen::awake() {
    BackKey::init();
    BackKey::push(object());
}

void ConsentScreen::start() {
    m_scenePreLoad = get<vqScenePreLoad>();
    if (m_scenePreLoad)
        m_scenePreLoad->Load("Start");
}

void ConsentScreen::update() {
    BackKey::update();
}

void ConsentScreen::onBackKeyClicked() {
    GameSnd::Play("click");
    if (QuitUI)
        QuitUI();
    else
        Application::quit();
}

void ConsentScreen::release() {
    if (m_scenePreLoad)
        m_scenePreLoad->Show();
}

void uiGDPR::OnToggleAccept() {
    GameSnd::Play("click");
    const bool on = AcceptToggle && AcceptToggle->isOn();
    if (OkButton)
        OkButton->interactable = on;
    if (DisableImage)
        DisableImage->setActive(!on);
}

void uiGDPR::OnClickOk() {
    // The toggle is checked again here, so the rule does not depend on the button's locked state
    // alone.
    if (!AcceptToggle || !AcceptToggle->isOn())
        return;
    GameSnd::Play("click");
    if (vqQuenmarshMng::inst)
        vqQuenmarshMng::inst->AcceptEEAUser();
    else
        Preferences::setInt("EEAUser", static_cast<int>(EEAUserState::Accept));
    release();
}

std::string uiGDPR::LinkOf(std::string_view word) {
    // The match is exact and case-sensitive: "privacy" gives a link, while "Privacy" gives an
    // empty string.
    if (word != "Varnoq`s" && word != "privacy" && word != "policy")
        return {};
    const Json& host = Settings::at("links.makerWeb");
    // The path brings its own leading slash, so the host setting should not end with one. A
    // missing, non-text or empty setting gives no link.
    return host.isString() && !host.asString().empty() ? host.asString() + std::string(kPrivacyPath) : std::string{};
}

void uiGDPR::OnPointerClick(const PointerData& data) {
    const Camera* camera = data.camera ? data.camera.get() : Camera::main();
    if (!mCompText || !camera)
        return;
    const std::string word =
        UITextUtilities::RemoveHtmlLikeTags(UITextUtilities::FindIntersectingWord(*mCompText, data.position, *camera));
    // Only web addresses open: an empty host opens nothing.
    if (const std::string link = LinkOf(word); !link.empty())
        Sdk::platform().openUrl(link);
}

void uiAgreement::OnToggleOK() {
    GameSnd::Play("click");
    if (!TermsToggle || !PrivacyToggle || !TermsToggle->isOn() || !PrivacyToggle->isOn())
        return;
    // Stored before the release, because cStart reads this value when "Start" comes back and would
    // otherwise choose this scene again.
    Preferences::setInt("Agreement", 1);
    release();
}

} // namespace tw
