#include "engine/sdk/AdCard.h"

#include "engine/scene/Input.h"
#include "engine/sdk/Sdk.h"

namespace tw {

void AdCard::awake() {
    Input::Listener listener;
    listener.back = [] {
        // The card asks the service in place at the time, which may have been replaced meanwhile.
        if (auto* ads = dynamic_cast<DesktopAds*>(&Sdk::ads()))
            ads->leaveCard();
    };
    m_listener = Input::addListener(std::move(listener));
}

void AdCard::destroyed() {
    if (m_listener)
        Input::removeListener(m_listener);
    m_listener = 0;
}

} // namespace tw
