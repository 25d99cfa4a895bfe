/*
 * Gathers helpers that keep no state of their own between calls. JSON text is built by a recursive
 * writer that appends to a single string. Colour difference goes from sRGB to linear light, then
 * to XYZ and CIELAB, where it is a plain distance. The interface helpers climb from an object to
 * its canvas, then to that canvas's camera, and use the camera to convert points between
 * rectangles.
 */
#include "minigames/common/Utilities.h"

#include "engine/core/Cipher.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::minigame::utilities {
namespace {

// `quote` is what surrounds the text; a quote inside the text is written as a backslash and a
// quote whichever form is passed.
void writeText(std::string& out, const std::string& text, std::string_view quote) {
    out += quote;
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
    out += quote;
}

// Calls itself for members and items with the same `quote`, so the chosen form reaches every
// depth. The call depth equals the nesting depth of the value.
void write(std::string& out, const Json& value, std::string_view quote) {
    switch (value.type()) {
    case Json::Type::Object: {
        out += '{';
        bool first = true;
        for (const Json::Member& member : value.members()) {
            if (!first)
                out += ',';
            first = false;
            writeText(out, member.key, quote);
            out += ':';
            write(out, member.value, quote);
        }
        out += '}';
        return;
    }
    case Json::Type::Array: {
        out += '[';
        bool first = true;
        for (const Json& item : value.items()) {
            if (!first)
                out += ',';
            first = false;
            write(out, item, quote);
        }
        out += ']';
        return;
    }
    case Json::Type::String: writeText(out, value.stringRef(), quote); return;
    // Numbers, truth values and null: the reader's own notation, which does not depend on the locale.
    default: out += value.dump(); return;
    }
}

// The straight line replaces the cube root near zero, where the root is very steep. Both branches
// give about 0.2069 at the threshold, so the curve has no jump.
float labPart(float t) {
    return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
}

// Undoes the sRGB transfer curve, since the matrix in toLab needs linear light.
float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The divisors are the white point, so white gives about 1 in all three ratios and a lightness of
// 116 - 16 = 100. Black gives 16/116 and a lightness of 0. Alpha plays no part.
std::array<float, 3> toLab(const Color& color) {
    const float r = linear(color.r), g = linear(color.g), b = linear(color.b);
    const float x = (0.412453f * r + 0.357580f * g + 0.180423f * b) * 100;
    const float y = (0.212671f * r + 0.715160f * g + 0.072169f * b) * 100;
    const float z = (0.019334f * r + 0.119193f * g + 0.950227f * b) * 100;
    const float fx = labPart(x / 95.047f), fy = labPart(y / 100), fz = labPart(z / 108.883f);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

} // namespace

std::string ConvertToJsonString(const Json& data, bool addQuoteEscapes) {
    std::string out;
    write(out, data, addQuoteEscapes ? "\\\"" : "\"");
    return out;
}

double SystemTimeInMilliseconds() {
    return Time::clock().seconds() * 1000.0;
}

float EaseIn(float t) {
    return t * t * t;
}

// Equals 1 - EaseIn(1 - t): at 0.5 EaseIn gives 0.125 and this gives 0.875. Neither clamps t.
float EaseOut(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

char CharToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Counting down makes the first common divisor the greatest: 12 and 18 stop at 6. A smaller
// argument below 2, zero included, skips the loop and gives 1.
int GCD(int a, int b) {
    for (int n = std::min(a, b); n >= 2; --n)
        if (a % n == 0 && b % n == 0)
            return n;
    return 1;
}

// Quotation marks have no special meaning, so a delimiter between them still cuts. With a comma,
// "a,,b" yields three fields, the middle one empty. Empty contents give one row with one empty
// field, and so does the end of a text that closes with a line feed.
std::vector<std::vector<std::string>> ParseCSVFile(std::string_view contents, char delimiter) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = contents.find('\n', start);
        const std::string_view line = contents.substr(start, end == std::string_view::npos ? end : end - start);
        std::vector<std::string> fields;
        std::size_t from = 0;
        while (true) {
            const std::size_t cut = line.find(delimiter, from);
            fields.emplace_back(line.substr(from, cut == std::string_view::npos ? cut : cut - from));
            if (cut == std::string_view::npos)
                break;
            from = cut + 1;
        }
        rows.push_back(std::move(fields));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return rows;
}

std::string CalculateMD5Hash(std::string_view input) {
    return cipher::md5Hex(input);
}

Vec2 Rotate(Vec2 v, float degrees) {
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The fraction is dropped, so 75.9 shows as 01:15. Minutes do not roll over into hours: 3725 shows
// as 62:05.
std::string FormatTimer(float seconds) {
    const int whole = static_cast<int>(std::floor(seconds));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string EncryptDecrypt(std::string_view text, std::uint16_t key) {
    // UTF-8 to 16-bit units and back; a unit outside the basic plane stays a pair of surrogates.
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code = lead;
        int extra = 0;
        if (lead >= 0xf0) {
            code = lead & 0x07;
            extra = 3;
        } else if (lead >= 0xe0) {
            code = lead & 0x0f;
            extra = 2;
        } else if (lead >= 0xc0) {
            code = lead & 0x1f;
            extra = 1;
        }
        ++i;
        // The bound on i ends a sequence that the text cuts short, leaving the bits gathered so
        // far.
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3f);
        // U+1F600 leaves 0xF600 after the subtraction, which splits into 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    std::string out;
    for (char16_t& unit : units) {
        // The exclusive-or is computed as int, hence the cast back to 16 bits. The result can need
        // more bytes than the input: "A" (0x41) with key 0x1000 becomes 0x1041, which takes three
        // bytes.
        const char32_t code = static_cast<char16_t>(unit ^ key);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }
    return out;
}

// Straight-line distance in CIELAB; colours that differ in alpha alone give 0.
float GetColorDiff(const Color& a, const Color& b) {
    const auto la = toLab(a), lb = toLab(b);
    const float dl = la[0] - lb[0], da = la[1] - lb[1], db = la[2] - lb[2];
    return std::sqrt(dl * dl + da * da + db * db);
}

Canvas* GetCanvas(Object& object) {
    return object.getInParent<Canvas>();
}

Camera* GetCanvasCamera(Object& object) {
    Canvas* canvas = GetCanvas(object);
    return canvas ? canvas->worldCamera() : nullptr;
}

// The camera of `from`'s canvas serves both conversions, so `to` has to be seen through that
// camera as well. Without a canvas or camera the result is (0, 0), which a caller cannot tell from
// a real point there.
Vec2 SwitchToRectTransform(RectTransform& from, RectTransform& to) {
    Camera* camera = GetCanvasCamera(from.object());
    if (!camera)
        return {};
    // A rectangle's local origin is its pivot.
    return to.screenToLocal(from.localToScreen({0, 0}, *camera), *camera);
}

} // namespace tw::minigame::utilities
