#pragma once

#include "engine/scene/Component.h"
#include "framework/BackKey.h"

#include <functional>
#include <string>

namespace tw {

class Button;
class Object;
class Text;
class Toggle;
struct PointerData;
class vqScenePreLoad;

/// What both consent scenes share: each is the only window of its scene, it has "Start" loaded behind it, and its
/// back key offers to leave the game.
class ConsentScreen : public Component, public BackKeyListener {
public:
    /// Opens the exit popup in its consent form; without one, the game simply ends.
    std::function<void()> QuitUI;

    void onBackKeyClicked() override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    /// Accepted: back to "Start", which now goes past this scene.
    void release();

private:
    vqScenePreLoad* m_scenePreLoad = nullptr;
};

/// The EEA consent scene: the statement, a toggle to accept it and the OK button that it unlocks. Tapping the
/// maker's name, "privacy" or "policy" in the statement opens the privacy page.
class uiGDPR final : public ConsentScreen {
public:
    /// Where the privacy page lives below the maker's web host (the setting "links.makerWeb").
    static constexpr std::string_view kPrivacyPath = "/mobile/privacypolicy_gdpr_en.html";

    // Set with the scene.
    Toggle* AcceptToggle = nullptr;
    Button* OkButton = nullptr;
    Object* DisableImage = nullptr;
    Text* mCompText = nullptr;

    void OnToggleAccept();
    void OnClickOk();
    void OnPointerClick(const PointerData& data);
    /// The page that a tap on that word of the statement opens; empty for other words.
    static std::string LinkOf(std::string_view word);
};

/// The terms scene for Korean players: both the terms and the privacy policy must be agreed to.
class uiAgreement final : public ConsentScreen {
public:
    // Set with the scene.
    Toggle* TermsToggle = nullptr;
    Toggle* PrivacyToggle = nullptr;

    void OnToggleOK();
};

} // namespace tw
