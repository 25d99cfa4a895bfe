#pragma once

#include <functional>

namespace tw {

class Main;
class Object;
class PlaceView;
struct PlaceCatalog;

/// Builds the place behind the home screen's hero and the screens of its decoration under the popup canvas, each
/// handed to `stack` as it is made so that it takes its place among the meta-game's screens, and wires them to the
/// home screen, which must exist.
void buildPlaceScreens(Object& popups, Main& main, const std::function<void(Object&)>& stack);
/// The same from another catalogue, for tests; returns the place view, or none without a home screen or places.
PlaceView* buildPlaceScreens(Object& popups, Main& main, const PlaceCatalog& catalog,
                             const std::function<void(Object&)>& stack);

} // namespace tw
