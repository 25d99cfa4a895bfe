#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace tw {

class Object;
class RewardedAdClaim;
class btnGold;
class btnMoney;

/// Parts that the meta-game's screens share in their layouts.
namespace metakit {

/// The Gold and the Money counter on their pills, at a position from the parent's top edge.
btnGold& goldCounter(Object& parent, std::string_view name, Vec2 fromTop);
btnMoney& moneyCounter(Object& parent, std::string_view name, Vec2 fromTop);

/// A grey cover and a turning spinner over a button, and the claim that drives them.
RewardedAdClaim& adClaim(Object& button, Vec2 size);

} // namespace metakit
} // namespace tw
