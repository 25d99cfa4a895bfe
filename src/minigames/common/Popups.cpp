/*
 * Runs popups through the states Hidden, Showing, Shown and Hidding, and keeps a stack of the open
 * ones. PopupManager looks a popup up by id and stacks it if its Show accepts. The popup leaves
 * the stack through OnHiding as its fade-out starts, so it can still be visible when it is no
 * longer listed. Initialize has to run first, as it gives the popup the manager that OnHiding
 * reports to.
 */
#include "minigames/common/Popups.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tw::minigame {

void Popup::Initialize(PopupManager* manager) {
    m_manager = manager;
    object().setActive(false);
    CG().alpha = 0;
    m_state = State::Hidden;
}

bool Popup::Show(const PopupData* inData, PopupClosed callback) {
    // A popup that is showing, shown or still fading out refuses, and the callback it already
    // holds is kept.
    if (m_state != State::Hidden)
        return false;
    m_callback = std::move(callback);
    m_state = State::Showing;
    object().setActive(true);
    // The animation's end goes through a handle, so a popup destroyed meanwhile is not touched.
    Handle<Popup> self = this;
    const auto shown = [self](Object&) {
        if (Popup* popup = self.get())
            popup->m_state = State::Shown;
    };
    UIAnimation& fade = UIAnimation::Alpha(CG(), 0, 1, animDuration);
    fade.startOnFirstFrame = true;
    RectTransform* container = animContainer.get();
    if (animType == AnimType::Zoom && container) {
        fade.style = UIAnimation::Style::EaseOut;
        fade.OnAnimationFinished = nullptr;
        // Both axes grow from 0 to 1 over the same time. ScaleY alone reports the end, so Shown is
        // set once, and the fade reports nothing in this case.
        for (const auto type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY}) {
            UIAnimation& zoom = UIAnimation::CreateAnimation(type, container->object(), false, 0, 1, animDuration);
            zoom.style = UIAnimation::Style::Custom;
            zoom.animationCurve = animCurve;
            zoom.startOnFirstFrame = true;
            if (type == UIAnimation::Type::ScaleY)
                zoom.OnAnimationFinished = shown;
            else
                zoom.OnAnimationFinished = nullptr;
            zoom.Play();
        }
    } else {
        fade.OnAnimationFinished = shown;
    }
    fade.Play();
    OnShowing(inData);
    return true;
}

void Popup::Hide(bool cancelled, const PopupData* outData) {
    if (m_state == State::Hidden || m_state == State::Hidding)
        return;
    // Stops the opening animations, whose end would otherwise set Shown while the popup is hiding.
    if (m_state == State::Showing) {
        UIAnimation::DestroyAllAnimations(object());
        if (RectTransform* container = animContainer.get())
            UIAnimation::DestroyAllAnimations(container->object());
    }
    // Set before the callback runs, so a callback that calls Hide again returns at once.
    m_state = State::Hidding;
    if (m_callback) {
        const PopupClosed callback = m_callback;
        callback(cancelled, outData);
    }
    Handle<Popup> self = this;
    UIAnimation& fade = UIAnimation::Alpha(CG(), 1, 0, animDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startOnFirstFrame = true;
    fade.OnAnimationFinished = [self](Object& object) {
        if (Popup* popup = self.get()) {
            popup->m_state = State::Hidden;
            object.setActive(false);
        }
    };
    fade.Play();
    OnHiding(cancelled);
}

// The data lives on this stack frame. Hide runs the callback before it returns, so the receiver
// must copy what it wants to keep.
void Popup::HideWithAction(const std::string& action) {
    const PopupData data{std::any(action)};
    Hide(false, &data);
}

void Popup::OnHiding(bool /*cancelled*/) {
    if (m_manager)
        m_manager->OnPopupHiding(*this);
}

void PopupManager::InitializePopups() {
    m_activePopups.clear();
    for (const PopupInfo& info : popupInfos)
        if (info.popup)
            info.popup->Initialize(this);
}

// With duplicate ids the first entry wins. An entry without a popup gives null, which Show reports
// like an unknown id.
Popup* PopupManager::GetPopupById(const std::string& id) const {
    for (const PopupInfo& info : popupInfos)
        if (info.popupId == id)
            return info.popup;
    return nullptr;
}

void PopupManager::Show(const std::string& id, const PopupData* inData, PopupClosed popupClosed) {
    Popup* popup = GetPopupById(id);
    if (!popup) {
        log::error("[PopupController] Popup with id {} does not exist", id);
        return;
    }
    if (popup->Show(inData, std::move(popupClosed)))
        m_activePopups.push_back(popup);
}

// True means that a popup was open, not that it closed: one that refuses the back button stays and
// still gives true.
bool PopupManager::CloseActivePopup() {
    if (m_activePopups.empty())
        return false;
    Popup* top = m_activePopups.back();
    if (top->CanAndroidBackClosePopup())
        top->Hide(true);
    return true;
}

void PopupManager::OnPopupHiding(Popup& popup) {
    // Searches from the newest entry, as a popup below the top may hide first. With three entries,
    // i takes 2, 1, 0; the test comes before the decrement, so the unsigned index stays in range.
    for (std::size_t i = m_activePopups.size(); i-- > 0;)
        if (m_activePopups[i] == &popup) {
            m_activePopups.erase(m_activePopups.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

} // namespace tw::minigame
