#pragma once

#include "shell/popups/ScreenFixture.h"

#include "services/vqAdsBase.h"
#include "shell/Main.h"
#include "shell/popups/uiAlert.h"
#include "shell/popups/uiLoading.h"

#include <string>
#include <vector>

namespace tw::testing {

/// An ads object whose rewarded ad the test makes ready and whose results it sends.
class TestAds final : public vqAdsBase {
public:
    bool loaded = true;
    int shown = 0;

    void Init(bool) override {}
    void ShowSmartBanner(bool) override {}
    void ShowRectBanner(bool) override {}
    bool IsRewardAdLoaded() override { return loaded; }
    bool ShowRewardedAd() override {
        ++shown;
        return true;
    }
    void ResetGDPR() override {}
    Vec2 GetRectBannerSize(float, float) override { return {}; }
    bool IsInterstitialAdLoaded() override { return false; }
    bool ShowInterstitial() override { return false; }
    void initRewardedAd() override {}
    void initInterstitialAd() override {}

    /// The ads object of the next test must not find this one, gone, still registered.
    void destroyed() override {
        if (inst == this)
            inst = nullptr;
    }

    /// The end of a watched ad, in the order the ads object delivers it.
    void watched() {
        OnRewardedAd("Close");
        OnRewardedAd("Ok");
    }
};

/// The meta-game's screens over the controller, the profile, the ads object, the alert and the loading overlay.
/// Actions that open screens not built here are written down in `actions`.
class MetaTest : public ScreenTest {
protected:
    MetaTest() {
        ads = &Object::create("vqAdsMng").add<TestAds>();
        main = &Object::create("Main").add<Main>();
        main->i_Player = player;
        for (const char* action : {"goldshop", "MoneyShop"})
            main->Actions[action] = [this, action] { actions.emplace_back(action); };
        main->mLoadingUI = &uiLoading::build(canvas());
        main->mAlertUI = &uiAlert::build(canvas());
        frames(1);
    }

    bool loadingShown() const { return main->mLoadingUI->isVisible(); }

    TestAds* ads = nullptr;
    Main* main = nullptr;
    std::vector<std::string> actions;
};

} // namespace tw::testing
