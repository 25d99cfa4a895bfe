#pragma once

namespace tw {

class Main;
class Object;

/// Builds the common popups and overlays under the canvas, above what it holds already, and hands them to the
/// controller: the alert, the confirmation, the like popup, the language picker, the three loading overlays and the
/// input lock, in that order from the back.
void buildPopups(Object& canvas, Main& main);

} // namespace tw
