#pragma once

#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class Canvas;
class Camera;
class Object;
class RectTransform;
} // namespace tw

namespace tw::minigame {

/// Small helpers of the mini-game framework.
namespace utilities {

/// Compact JSON of a value tree: objects keep their members' order, texts are quoted and escaped (quotes,
/// backslashes and control characters), numbers keep their kind. With `addQuoteEscapes` every quote that the
/// writer itself writes is written as \" too, for JSON that is to sit inside a JSON text.
std::string ConvertToJsonString(const Json& data, bool addQuoteEscapes = false);

/// Milliseconds since 1970-01-01 UTC by the injected clock, with a fraction.
double SystemTimeInMilliseconds();
/// t cubed, and its mirror: the framework's two easing curves.
float EaseIn(float t);
float EaseOut(float t);
/// A to Z become a to z; every other character stays.
char CharToLower(char c);
/// The greatest n from min(a, b) down to 2 that divides both; 1 when there is none.
int GCD(int a, int b);
/// Lines split at line feeds (carriage returns stay), each at the delimiter; empty fields are kept.
std::vector<std::vector<std::string>> ParseCSVFile(std::string_view contents, char delimiter);
/// MD5 of the text as 32 lower-case hexadecimal digits.
std::string CalculateMD5Hash(std::string_view input);
/// The vector turned counter-clockwise by that many degrees.
Vec2 Rotate(Vec2 v, float degrees);
/// "mm:ss" of whole minutes and seconds.
std::string FormatTimer(float seconds);
/// Every 16-bit unit of the text exclusive-or the key: applying it twice gives the text back. The text is read and
/// written as UTF-16, so a key that keeps every unit a valid character keeps the result valid UTF-8.
std::string EncryptDecrypt(std::string_view text, std::uint16_t key);
/// The CIE76 difference of two colours (sRGB to CIELAB, D65): 0 for equal colours, 100 from black to white.
float GetColorDiff(const Color& a, const Color& b);

/// The first canvas on the object or above it, or null.
Canvas* GetCanvas(Object& object);
/// The camera of that canvas, or null.
Camera* GetCanvasCamera(Object& object);
/// The point of `to`'s local space that lies on the screen under `from`'s pivot.
Vec2 SwitchToRectTransform(RectTransform& from, RectTransform& to);

/// True when both hold the same elements counted with multiplicity; matched pairs are removed from both.
template <typename T>
bool CompareLists(std::vector<T>& a, std::vector<T>& b) {
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = 0; j < b.size(); ++j)
            if (a[i] == b[j]) {
                a.erase(a.begin() + static_cast<std::ptrdiff_t>(i));
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
    }
    return a.empty() && b.empty();
}

/// Removes, from the last to the first, every element for which `drop` is true.
template <typename T>
void Filter(std::vector<T>& list, const std::function<bool(const T&)>& drop) {
    for (std::size_t i = list.size(); i-- > 0;)
        if (drop(list[i]))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace utilities
} // namespace tw::minigame
