/*
 * Supplies small float value types for 2D work, with angles in degrees counter-clockwise and y up,
 * converted to radians just before the trigonometric calls. A Vec2 serves as point, direction,
 * size or scale; Rect builds on it for areas, and Affine composes, applies and inverts maps over
 * it. Operations return new values, apart from the compound assignments of Vec2.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tw {

// Multiply radians by this to get degrees; divide degrees by it to get radians.
inline constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

constexpr float lerp(float from, float to, float t) {
    // t is not clamped, so values outside 0 to 1 extrapolate: lerp(2, 6, 1.5) is 8.
    return from + (to - from) * t;
}
/// Where `value` lies between the two, clamped to 0 to 1; 0 when they are equal.
inline float inverseLerp(float from, float to, float value) {
    // A falling range works too, as both differences change sign: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75. The equality test keeps the division from having a zero divisor.
    return from == to ? 0 : std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}
/// An angle in degrees brought into (-180, 180].
inline float wrapDegrees(float degrees) {
    // fmod keeps the sign and stays strictly within 360 of zero, so one correction is enough: -190
    // becomes 170, 540 leaves 180, and -180 becomes 180.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180)
        wrapped -= 360;
    else if (wrapped <= -180)
        wrapped += 360;
    return wrapped;
}

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    static Vec2 fromDegrees(float degrees, float length = 1) {
        const float radians = degrees / kDegreesPerRadian;
        return {std::cos(radians) * length, std::sin(radians) * length};
    }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    /// Component by component.
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    /// The z of the 3D cross product: positive when `o` lies counter-clockwise.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    float length() const { return std::hypot(x, y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    /// Zero stays zero.
    Vec2 normalized() const {
        const float l = length();
        // Lengths up to the threshold also give zero, which avoids dividing by a tiny number;
        // callers must expect a result that is not of unit length.
        return l > 1e-6f ? *this / l : Vec2{};
    }
    /// Degrees counter-clockwise from the x axis.
    float degrees() const { return std::atan2(y, x) * kDegreesPerRadian; }
    Vec2 rotated(float degrees) const {
        const float r = degrees / kDegreesPerRadian;
        const float c = std::cos(r), s = std::sin(r);
        // The same matrix as Affine::rotation, so both turn a vector the same way.
        return {x * c - y * s, x * s + y * c};
    }
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    constexpr Vec2 perpendicular() const { return {-y, x}; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return {tw::lerp(a.x, b.x, t), tw::lerp(a.y, b.y, t)}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

/// An upright rectangle: its bottom left corner and its size, y up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The corners may come in either order and need not be bottom left and top right: (5, 1) and
    // (2, 4) give x 2, y 1, width 3, height 3.
    static constexpr Rect fromCorners(Vec2 a, Vec2 b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
    static constexpr Rect centred(Vec2 centre, Vec2 size) {
        return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    // Edges count as inside here, but overlaps uses strict comparisons. Two 2 by 2 squares at x 0
    // and x 2 both contain (2, 1), yet do not overlap.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr bool overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    // Grows on each side, so the size changes by twice the amount; a negative value shrinks the
    // rectangle about its centre.
    constexpr Rect expanded(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
    constexpr bool operator==(const Rect&) const = default;
};

/// A 2D affine map: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Affine {
    // The braced lists below fill these by position, so their order must not change. The defaults
    // form the identity, which inverse relies on when it returns an empty list.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine rotation(float degrees) {
        const float r = degrees / kDegreesPerRadian;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Scale, then rotate, then move: how a transform maps its children to its parent.
    static Affine trs(Vec2 position, float degrees, Vec2 scale) {
        Affine m = rotation(degrees);
        // Scaling the two columns equals rotation times scaling without a full product. With
        // position (10, 0), 90 degrees and scale (2, 1), the point (1, 0) goes to about (10, 2).
        m.a *= scale.x;
        m.b *= scale.x;
        m.c *= scale.y;
        m.d *= scale.y;
        m.tx = position.x;
        m.ty = position.y;
        return m;
    }

    /// This after `o`: (this * o)(p) = this(o(p)).
    constexpr Affine operator*(const Affine& o) const {
        // The translation of o passes through this map's linear part before tx and ty are added,
        // so order matters: translation (5, 0) times scaling by 2 sends (1, 0) to (7, 0), the
        // reverse product to (12, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Maps a direction: no translation.
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float determinant() const { return a * d - b * c; }
    /// The identity when the map cannot be undone.
    constexpr Affine inverse() const {
        const float det = determinant();
        // A scale of 0 on either axis ends here. A caller that must tell this from a real identity
        // has to test determinant.
        if (det == 0)
            return {};
        const float i = 1 / det;
        // The last two entries are the old translation, negated and sent through the inverted
        // linear part: scaling by 2 with translation (6, 4) inverts to scaling by 0.5 with
        // translation (-3, -2).
        return {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
    }
    constexpr bool operator==(const Affine&) const = default;
};

/// Linear 0 to 1 components, not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB or, with `hasAlpha`, 0xRRGGBBAA.
    static constexpr Color hex(std::uint32_t value, bool hasAlpha = false) {
        // Moves the colour up and fills in full alpha, so one set of shifts reads both layouts:
        // 0xFF8000 becomes 0xFF8000FF.
        if (!hasAlpha)
            value = (value << 8) | 0xFF;
        return {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
                (value & 0xFF) / 255.0f};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Colour and alpha blend independently: halfway from white to clear is a half-transparent
    // grey, whereas withAlpha fades without changing the hue or brightness.
    static constexpr Color lerp(const Color& x, const Color& y, float t) {
        return {tw::lerp(x.r, y.r, t), tw::lerp(x.g, y.g, t), tw::lerp(x.b, y.b, t), tw::lerp(x.a, y.a, t)};
    }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

} // namespace tw
