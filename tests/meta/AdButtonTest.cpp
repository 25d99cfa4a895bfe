#include "MetaFixture.h"

#include "engine/ui/Selectable.h"
#include "framework/G.h"
#include "meta/RewardedAdClaim.h"
#include "meta/gifts/uiFreeGift_push.h"
#include "meta/rescue/uiResultRescue.h"
#include "meta/wheel/uiRoulette.h"

#include <functional>

namespace tw::testing {
namespace {

class AdButtonTest : public MetaTest {
protected:
    bool spinning(const RewardedAdClaim& claim) const { return claim.LoadingImage->activeSelf(); }
    bool faceShown(const RewardedAdClaim& claim) const {
        return !claim.Face.empty() && claim.Face.front()->activeSelf();
    }
};

TEST_F(AdButtonTest, TheSpinnerTurnsOnlyOverAnEnabledButtonWhileNoAdIsLoaded) {
    // Screens whose rewarded-ad button waits for its ad only while it is on.
    const struct {
        const char* name;
        std::function<RewardedAdClaim&(Object& canvas)> open;
    } screens[] = {
        {"one-off gift",
         [](Object& canvas) -> RewardedAdClaim& {
             uiFreeGift_push& push = uiFreeGift_push::build(canvas);
             push.Open(uiFreeGift_push::Items{{"Money", 777}}, "Free_Flying_Money", "lb38");
             return *push.mGetClaim;
         }},
        {"rescue",
         [](Object& canvas) -> RewardedAdClaim& {
             uiResultRescue& rescue = uiResultRescue::build(canvas);
             rescue.Open();
             return *rescue.AdRewardClaim;
         }},
        {"wheel",
         [](Object& canvas) -> RewardedAdClaim& {
             Player::DB->SetString("Roulette_Date", G::GetDate());
             Player::DB->SetInt("Roulette_Cnt", 1);
             uiRoulette& wheel = uiRoulette::build(canvas, false);
             wheel.Open();
             return *wheel.SpinAdClaim;
         }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        ads->loaded = false;
        RewardedAdClaim& claim = screen.open(canvas());
        // Opened with no ad: off under its cover, and nothing turns over it.
        EXPECT_FALSE(claim.Button->interactable);
        EXPECT_TRUE(claim.DisableImage->activeSelf());
        EXPECT_FALSE(spinning(claim));
        EXPECT_TRUE(faceShown(claim));
        // Past the screen's entrance, so that a tap finds the button where it stands.
        frames(60);
        EXPECT_FALSE(spinning(claim)) << "a button that is off never waits under a spinner";

        // "Loaded" turns it on with its face.
        ads->loaded = true;
        ads->OnRewardedAd("Loaded");
        frames(1);
        EXPECT_TRUE(claim.Button->interactable);
        EXPECT_FALSE(claim.DisableImage->activeSelf());
        EXPECT_FALSE(spinning(claim));
        EXPECT_TRUE(faceShown(claim));

        // The ad goes elsewhere while the button is on: the spinner turns in place of its face until one comes.
        ads->loaded = false;
        frames(1);
        EXPECT_TRUE(claim.Button->interactable);
        EXPECT_TRUE(spinning(claim));
        EXPECT_FALSE(faceShown(claim));
        ads->loaded = true;
        frames(1);
        EXPECT_FALSE(spinning(claim));
        EXPECT_TRUE(faceShown(claim));

        // Pressed without an ad it goes off, under its cover alone, until the next "Loaded".
        ads->loaded = false;
        frames(1);
        tap(claim.Button->object());
        EXPECT_FALSE(claim.Button->interactable);
        EXPECT_TRUE(claim.DisableImage->activeSelf());
        EXPECT_FALSE(spinning(claim));
        EXPECT_TRUE(faceShown(claim));
        EXPECT_EQ(ads->shown, 0);
        frames(1);
        for (Object* shown : canvas().children())
            shown->setActive(false);
    }
}

} // namespace
} // namespace tw::testing
