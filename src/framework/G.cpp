/*
 * Fits the design area to the device screen and supplies G's helpers for numbers, versions,
 * colours, item lists and angles. fit fills the shared geometry in design pixels first and then,
 * divided by pfu, in world units, so it has to run before anything reads those fields. The text
 * parsers work from their arguments alone, while the scramble pair also reads ekey, which must be
 * set beforehand. Text that cannot be read mostly ends in an exception instead of a default value.
 */
#include "framework/G.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/vqBase64.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace tw {
namespace {

/// The cover scale is a hair above the exact ratio, so that no seam shows at the edges.
constexpr float kCoverMargin = 1.001f;
// Three slightly different factors for the same conversion, each kept where its operation uses it.
constexpr float kDegreesPerRadianAngle = 57.29578f;
constexpr float kDegreesPerRadianDist = 57.29583f;
constexpr float kRadiansPerDegreePoint = 0.01745327f;
constexpr float kRadiansPerDegreeVector = 0.0174532924f;

} // namespace

// The design area keeps its size, and the direction in which the screen is relatively longer gets
// extra room, split evenly. A design of 800 x 480 on a screen of 1600 x 1200 has 0.6 < 0.75, so RW
// = 800, RH = 800 / 1600 * 1200 = 600 and RY = -60. All five arguments must be above zero, as each
// ends up as a divisor.
void G::fit(float w, float h, float pfu, float sw, float sh) {
    W = w;
    H = h;
    CX = w / 2;
    CY = h / 2;
    SW = sw;
    SH = sh;
    RX = RY = 0;
    if (H / W < SH / SW) {
        RW = w;
        RH = W / SW * SH;
        RY = -(RH - H) / 2;
    } else {
        RH = h;
        RW = H / SH * SW;
        RX = -(RW - W) / 2;
    }
    // The larger ratio lets a picture of design size cover the whole visible area: max(1, 600 /
    // 480) * 1.001 = 1.25125 in the example above.
    SF = std::max(RW / W, RH / H) * kCoverMargin;
    RCX = RW / 2;
    RCY = RH / 2;
    X = Y = 0;
    // The far edges name the last pixel inside, not the one after it: RH = 600 with RY = -60 gives
    // RY2 = 539.
    X2 = W - 1;
    Y2 = H - 1;
    RX2 = RW + RX - 1;
    RY2 = RH + RY - 1;
    _W = W / pfu, _H = H / pfu, _RW = RW / pfu, _RH = RH / pfu, _X = X / pfu, _Y = Y / pfu;
    _RX = RX / pfu, _RY = RY / pfu, _RX2 = RX2 / pfu, _RY2 = RY2 / pfu, _CX = CX / pfu, _CY = CY / pfu;
    _X2 = X2 / pfu, _Y2 = Y2 / pfu, _SW = SW / pfu, _SH = SH / pfu, _SF = SF / pfu;
    _PFU = pfu;
}

// Joins the digits wherever they stand, so "1,250" gives 1250 and undoes numberComma. A minus sign
// is dropped like every other character: "-5" gives 5.
int G::toNum(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    if (digits.empty())
        throw std::invalid_argument(fmt::format("no digits in \"{}\"", text));
    long long value = 0;
    for (char c : digits) {
        // Tested after each digit, so value never exceeds ten times INT_MAX plus 9 and cannot
        // overflow the long long, however long the text is.
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            throw std::out_of_range(fmt::format("\"{}\" is beyond 32 bits", text));
    }
    return static_cast<int>(value);
}

std::string G::numberComma(int n) {
    // Widened before the sign is turned, because the negation of INT_MIN does not fit an int.
    std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets
        // them at i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return n < 0 ? "-" + grouped : grouped;
}

std::string G::GetDate() {
    const LocalDateTime now = Time::now();
    // Zero padding gives each day one fixed spelling, and the texts sort in date order.
    return fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
}

// Takes off one prefix at most, the first that matches: "#txtTitle" becomes "txtTitle".
std::string G::GetTextName(std::string_view text) {
    for (std::string_view prefix : {"#", "txt", "lang"})
        if (text.starts_with(prefix))
            return std::string(text.substr(prefix.size()));
    return std::string(text);
}

// Returns -1, 0 or 1 for a older than, equal to or newer than b. Parts compare as numbers, so
// "1.10" is newer than "1.9", and "1.2" is older than "1.2.0".
int G::CheckVersion(std::string_view a, std::string_view b) {
    auto parts = [](std::string_view text) {
        std::vector<std::string_view> pieces;
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = text.find('.', start);
            pieces.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
            if (dot == std::string_view::npos)
                break;
            start = dot + 1;
        }
        if (pieces.size() < 2 || pieces.size() > 4)
            throw std::invalid_argument(fmt::format("\"{}\" is not a version of two to four parts", text));
        return pieces;
    };
    // Both texts are split before a number is read, so a wrong count of parts raises even when the
    // other text is not numeric.
    const auto pa = parts(a), pb = parts(b);
    std::vector<long long> na, nb;
    for (auto [pieces, numbers] : {std::pair{&pa, &na}, std::pair{&pb, &nb}})
        for (std::string_view piece : *pieces) {
            long long value = 0;
            const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // A part that is empty, too large or not wholly a number gives -1, the same answer as
            // for an older a, whichever side it is on.
            if (error != std::errc() || end != piece.data() + piece.size() || piece.empty())
                return -1;
            if (value < 0)
                throw std::invalid_argument(fmt::format("negative part in a version: \"{}\"", piece));
            numbers->push_back(value);
        }
    for (std::size_t i = 0; i < std::max(na.size(), nb.size()); ++i) {
        // A missing part counts as lower than any given one.
        const long long x = i < na.size() ? na[i] : -1, y = i < nb.size() ? nb[i] : -1;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// "#FF8000" with alpha 128 gives the bytes 255, 128, 0, 128. Eight digits bring their own alpha,
// which replaces the argument; with fewer than six, the channels not given stay 0, so "#FF" is
// pure red.
Color G::HexToColor(const std::optional<std::string>& text, float alpha) {
    if (!text)
        return Color::white().withAlpha(alpha / 255);
    std::string digits;
    for (char c : *text)
        if (c != '#')
            digits += c;
    if (digits.size() % 2 != 0 || digits.size() > 8)
        throw std::invalid_argument(fmt::format("\"{}\" is not a colour", *text));
    int bytes[4] = {0, 0, 0, static_cast<int>(alpha)};
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        const char* first = digits.data() + i * 2;
        int value = 0;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // The end is checked too, since from_chars stops without an error at the first character
        // that is no hex digit, as in "1G".
        if (error != std::errc() || end != first + 2)
            throw std::invalid_argument(fmt::format("\"{}\" is not a colour", *text));
        bytes[i] = value;
    }
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

std::string G::MD5(std::string_view text) {
    return vqBase64::MD5(text);
}
std::string G::base64encode(std::string_view text) {
    return vqBase64::Encode(text);
}
std::string G::base64decode(std::string_view text) {
    return vqBase64::Decode(text);
}

std::string G::My64Encode(std::string_view text) {
    return vqBase64::scramble(text, ekey);
}

std::string G::My64Decode(std::string_view text) {
    // unscramble reports failure with an empty optional; it must be tested before it is
    // dereferenced below.
    auto plain = vqBase64::unscramble(text, ekey);
    if (!plain)
        throw std::invalid_argument("the scrambled text is not Base64");
    return *plain;
}

int G::Rand(int s, int e) {
    // The integer range leaves out its upper bound, hence e + 1: Rand(1, 6) can give 6, while
    // Rand(6, -1) gives 0 to 5. An e of -1 is thus a marker and cannot serve as a real upper
    // bound.
    return e == -1 ? Random::range(0, s) : Random::range(s, e + 1);
}
float G::Rand(float s, float e) {
    return e == -1.0f ? Random::range(0.0f, s) : Random::range(s, e);
}

// "coin=5\n gem = 12" gives coin 5 and gem 12. A count without digits makes toNum raise, and the
// whole list is lost, not just that line.
std::vector<ItemNum> G::ParseItemNum(std::string_view text, char separator) {
    std::vector<ItemNum> items;
    std::size_t start = 0;
    // A start equal to the size is still allowed: it is the empty piece after a closing separator,
    // which has no "=" and is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos) {
            std::string_view name = line.substr(0, eq);
            while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
                name.remove_prefix(1);
            while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
                name.remove_suffix(1);
            std::string_view count = line.substr(eq + 1);
            // Only the text up to a second "=" counts, so that toNum does not join two numbers:
            // "a=3=7" gives 3, not 37.
            count = count.substr(0, count.find('='));
            items.push_back({std::string(name), toNum(count)});
        }
        start = end + 1;
    }
    return items;
}

// Unlike ParseItemNum, keeps blanks around the name. Without "=" the result is an empty name with
// count 0.
ItemNum G::ParseItem(std::string_view text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return {};
    std::string_view count = text.substr(eq + 1);
    count = count.substr(0, count.find('='));
    return {std::string(text.substr(0, eq)), toNum(count)};
}

// The direction from a to b, -180 to 180 degrees, counter-clockwise from +x: a point straight
// above gives 90.
float G::getAngle(Vec2 a, Vec2 b) {
    return std::atan2(b.y - a.y, b.x - a.x) * kDegreesPerRadianAngle;
}
namespace {
/// The angle a transform is turned by, leaving out its own mirroring (which the world matrix folds into it).
float eulerZ(const Transform& tf) {
    const Object* parent = tf.object().parent();
    return tf.localRotation() + (parent ? parent->transform().rotation() : 0);
}
} // namespace

float G::getAngle(const Transform& tf) {
    return eulerZ(tf) - 90;
}

float G::getAngleQuat(const Transform& tf) {
    float degrees = eulerZ(tf) - 90;
    // Only the transform's own mirroring counts, not a parent's. The sum is not wrapped: a
    // mirrored transform at 200 degrees gives 200 - 90 + 180 = 290.
    if (tf.localScale().x < 0)
        degrees += 180;
    return degrees;
}

Vec2 G::GetRotatePoint(float x, float y, float degrees) {
    const float r = degrees * kRadiansPerDegreePoint;
    return {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)};
}

// With distance 10 and 30 degrees the result is about (-8.66, 5).
Vec2 G::GetDistRotate(float dist, float degrees) {
    const float a = degrees / kDegreesPerRadianDist;
    return {-std::cos(a) * dist, std::sin(a) * dist};
}

float G::GetImpactForce(const Collision& collision) {
    float impulse = 0;
    for (const ContactPoint& point : collision.contacts)
        impulse += point.normalImpulse;
    // An impulse is force times time, so dividing by the step gives the mean force over it; no
    // contact points give 0.
    return impulse / Time::kFixedStep;
}

Vec2 Vector2Extension::Rotate(Vec2 v, float degrees) {
    const float r = degrees * kRadiansPerDegreeVector;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

} // namespace tw
