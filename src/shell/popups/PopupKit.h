#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace tw {

class Button;
class Object;
class Image;
class Text;

namespace kit {
class PopupFrame;
struct ButtonLook;
enum class Tone;
} // namespace kit

/// What the game's popups and in-stage screens share: their breadcrumbs, their texts, their spinners and the way
/// their frames grow.
namespace popups {

/// A breadcrumb of exception reports through the controller, once there is one.
void breadcrumb(std::string_view text);
/// The text of a localisation key; empty when there is none.
std::string text(std::string_view key);
/// A text whose first character is ":" or "#" names a localisation key; any other is shown as it is.
std::string shownText(std::string_view content);

/// Turns the object by -360 degrees every `turnSeconds`, endlessly, each turn going on from the last, also while
/// the game is paused; and stops it.
void spin(Object& spinner, float turnSeconds);
void stopSpinning(Object& spinner);

/// Plays the opening of the screen's popup frame, when it has one.
void popIn(Object& screen);

/// A popup's frame under the canvas whose title shows a localisation key, named "#" and the key, and whose texts
/// follow the language.
kit::PopupFrame& keyFrame(Object& canvas, std::string_view name, std::string_view titleKey, Vec2 size, kit::Tone tone);

/// Pins the frame's sheet, ribbon and close button to the panel's edges, so that the panel may change its height.
void pinToEdges(kit::PopupFrame& frame);

/// Stands the object on the bottom edge of its parent: its middle `x` right of the parent's and `above` over the edge,
/// design pixels.
void standAtBottom(Object& object, float x, float above);

/// A full-screen image under `root` that takes every touch: the backdrop of overlays.
Image& backdrop(Object& root, Color color);

/// A label that shows a localisation key and follows the language: its object is named "#" and the key.
Text& keyLabel(Object& parent, std::string_view key, float size, Vec2 box, Vec2 position = {}, bool onLight = false);
/// A button whose label shows a localisation key.
Button& keyButton(Object& parent, std::string_view name, std::string_view key, kit::ButtonLook look,
                  Vec2 position = {});
/// Makes a screen's object hold its own texts' language: they are relabelled when it shows and when the language
/// changes.
void followLanguage(Object& screen);

} // namespace popups
} // namespace tw
