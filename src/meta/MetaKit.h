#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <utility>

namespace tw {

class Object;
class RewardedAdClaim;
class btnGold;
class btnMoney;
class btnHammer;

namespace kit {
class PopupFrame;
}

/// Parts that the meta-game's screens share in their layouts.
namespace metakit {

/// The Gold and the Money counter on their pills, where the home screen shows them: the screen's top left corner.
/// `screen` is the popup's full-screen object.
btnGold& goldCounter(Object& screen, std::string_view name);
btnMoney& moneyCounter(Object& screen, std::string_view name);
btnHammer& hammerCounter(Object& screen, std::string_view name);
/// Moves a tall popup's panel down just so far that its ribbon clears the counters at the screen's top; a panel that
/// clears them already stays where it is.
void clearOfCounters(kit::PopupFrame& frame);

/// A grey cover and a spinner over a button, both hidden: what a button shows while it waits.
std::pair<Object*, Object*> buttonCover(Object& button, Vec2 size);
/// The picture of a reward item: a pile for Gold and Money, the item's own icon otherwise, a gift when unknown.
std::string rewardIcon(std::string_view item);

/// The same cover, and the claim of a rewarded ad that drives it.
RewardedAdClaim& adClaim(Object& button, Vec2 size);
/// A green button named `buttonName` that claims a rewarded ad, labelled with the text of `key` beside the ad's
/// icon, with its claim. It stands on a holder of its own, which pulses while the button is on, so that the button's
/// own scale stays free for its press.
RewardedAdClaim& adClaimButton(Object& parent, std::string_view holderName, std::string_view buttonName,
                               std::string_view key, Vec2 size, Vec2 position);
/// Turns the claim's spinner only over its button while the button is on and no ad is loaded, with the button's icon
/// and words hidden under it meanwhile; a button that is off shows them over its grey cover.
void waitWhileNoAd(RewardedAdClaim& claim);

} // namespace metakit
} // namespace tw
