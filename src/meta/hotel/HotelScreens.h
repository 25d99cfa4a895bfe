#pragma once

#include <functional>

namespace tw {

class Main;
class Object;
class uiSkinShop;

/// Builds the hotel, its room editor and its pose editor under the popup canvas, each handed to `stack` as it is
/// made, registers the action "hotel" and hands the screens to the home screen.
void buildHotelScreens(Object& popups, Main& main, uiSkinShop* shop, const std::function<void(Object&)>& stack);

} // namespace tw
