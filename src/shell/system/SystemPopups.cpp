/*
 * Builds the system popups under one parent and connects them to the main scene, and supplies the
 * store links they can use. The actions are lambdas holding references to the popups, so the
 * popups must outlive every use of those actions.
 */
#include "shell/system/SystemPopups.h"

#include "engine/sdk/Platform.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "framework/FrameworkSettings.h"
#include "shell/Main.h"
#include "shell/home/uiStart.h"
#include "shell/system/uiOption.h"
#include "shell/system/uiQuit.h"
#include "shell/system/uiReview.h"
#include "shell/system/uiShare.h"

namespace tw {

StoreLinks StoreLinks::get() {
    const Json& settings = Settings::document();
    return {settingText(settings, "links.storePage"), settingText(settings, "links.moreGames"),
            settingText(settings, "links.promotion")};
}

bool openLink(const std::string& url) {
    // An empty string or another scheme is refused before the platform is asked; false can
    // therefore also mean that nothing was tried.
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return false;
    return Sdk::platform().openUrl(url);
}

std::string sharedStorePage() {
    std::string page = StoreLinks::get().storePage;
    if (page.empty())
        return page;
    // A page that already has a query, such as one ending in "?id=x", gets "&"; one without gets
    // "?".
    return page + (page.find('?') == std::string::npos ? "?" : "&") + "showAllReviews=true";
}

void buildSystemPopups(Object& popups, Main& main) {
    uiOption& option = uiOption::build(popups);
    uiQuit& quit = uiQuit::build(popups);
    uiReview::build(popups);
    uiReview2& review = uiReview2::build(popups);
    uiShare& share = uiShare::build(popups);
    main.Actions["option"] = [&option] { option.open(); };
    main.Actions["quit"] = [&quit] { quit.open(); };
    main.Actions["share"] = [&share] { share.Open(); };
    main.Actions["review2"] = [&review] { review.Open(); };
    // StartUI has to be set before this call, or its two hooks stay unconnected.
    if (main.StartUI) {
        main.StartUI->OpenShare = [&share] { share.Open(); };
        main.StartUI->OpenReview2 = [&review] { review.Open(); };
    }
}

} // namespace tw
