#pragma once

#include "minigames/common/UIAnimation.h"
#include "minigames/common/UIComponentBase.h"

#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace tw::minigame {

class PopupManager;

/// What a popup is opened with, and what it closes with: by convention the first element of the close data is an
/// action text ("next_level", "replay", "back_to_level_list", "back_to_bundle_list").
using PopupData = std::vector<std::any>;
/// Told once per opening, when the popup starts closing: cancelled by the back key, and the close data or null.
using PopupClosed = std::function<void(bool cancelled, const PopupData* outData)>;

/// A window over a mini-game's screens. A hidden popup is deactivated.
class Popup : public UIComponentBase {
public:
    enum class AnimType { Fade, Zoom };
    enum class State { Shown, Hidden, Showing, Hidding };

    bool canAndroidBackClosePopup = true;
    float animDuration = 0.25f;
    AnimType animType = AnimType::Fade;
    AnimationCurve animCurve;
    /// The child that the zoom scales.
    Handle<RectTransform> animContainer;

    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    State CurrentState() const { return m_state; }

    /// Once, by the popup manager at its creation: hidden, deactivated.
    virtual void Initialize(PopupManager* manager);
    /// False when it is not hidden (the callback is then not kept).
    bool Show(const PopupData* inData = nullptr, PopupClosed callback = {});
    void Hide(bool cancelled, const PopupData* outData = nullptr);
    /// Closes with one action text, as the popups' buttons do.
    void HideWithAction(const std::string& action);

protected:
    /// Reads the opening data.
    virtual void OnShowing(const PopupData* /*inData*/) {}
    /// Tells the manager; a game that cares about the back key reads `cancelled`.
    virtual void OnHiding(bool cancelled);

private:
    State m_state = State::Hidden;
    PopupClosed m_callback;
    PopupManager* m_manager = nullptr;
};

/// Opens a mini-game's popups by id and keeps the list of those open, for the back key.
class PopupManager : public Component {
public:
    struct PopupInfo {
        std::string popupId;
        Popup* popup = nullptr;
    };
    std::vector<PopupInfo> popupInfos;

    /// Initialises every popup; the scene calls it once it has set `popupInfos`.
    void InitializePopups();
    void Show(const std::string& id, const PopupData* inData = nullptr, PopupClosed popupClosed = {});
    Popup* GetPopupById(const std::string& id) const;
    /// The back key: closes the newest open popup when it allows; true whenever one is open.
    virtual bool CloseActivePopup();
    void OnPopupHiding(Popup& popup);
    const std::vector<Popup*>& ActivePopups() const { return m_activePopups; }

private:
    std::vector<Popup*> m_activePopups;
};

} // namespace tw::minigame
