#pragma once

namespace tw {

class Main;
class Object;
class Stage;

/// Builds the in-stage screens under the canvas and hands them to the controllers: the playing overlay at the back,
/// then the start banner, the item choice, the result, fail and pause screens, the tutorial overlay,
/// the hint and the skip window. `main` may be null.
void buildStageScreens(Object& canvas, Stage& stage, Main* main);

} // namespace tw
