/*
 * Reaches the home screen through Main::inst; without a controller, opening does nothing and test
 * mode reads as off.
 */
#include "stage/ui/ScreenLinks.h"

#include "shell/Main.h"
#include "shell/home/uiStart.h"

namespace tw::screenLinks {

void openHome(bool interstitial, const std::optional<std::string>& referrer) {
    Main* main = Main::inst;
    if (!main)
        return;
    if (main->StartUI)
        main->StartUI->Open(interstitial, referrer);
    else
        main->onAction("start");
}

bool developerTestMode() {
    Main* main = Main::inst;
    if (!main)
        return false;
    // Either switch is enough, and a missing home screen counts as off.
    return main->IsTestMode() || (main->StartUI && main->StartUI->IsTestMode());
}

} // namespace tw::screenLinks
