#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

class Button;
class Camera;
struct Collision;
class Component;
class Json;
class Object;
class Sprite;
class Text;
class Transform;
class zDBSpr;

/// One line of an item list: a name and a count.
struct ItemNum {
    std::string sName;
    int nNum = 0;
    bool operator==(const ItemNum&) const = default;
};

/// The globals of the design screen and the helpers every screen and stage object reaches for. Geometry is in design
/// pixels; a leading underscore marks the same value in world units.
class G {
public:
    G() = delete;

    static inline float W = 0, H = 0, RW = 0, RH = 0, X = 0, Y = 0, RX = 0, RY = 0, RX2 = 0, RY2 = 0;
    static inline float CX = 0, CY = 0, RCX = 0, RCY = 0, X2 = 0, Y2 = 0, SW = 0, SH = 0, SF = 0;
    static inline float _W = 0, _H = 0, _RW = 0, _RH = 0, _X = 0, _Y = 0, _RX = 0, _RY = 0, _RX2 = 0, _RY2 = 0;
    static inline float _CX = 0, _CY = 0, _X2 = 0, _Y2 = 0, _SW = 0, _SH = 0, _SF = 0;
    /// Design pixels per world unit.
    static inline float _PFU = 100;

    static inline Camera* MainCamera = nullptr;
    /// The camera through which pointer positions become stage coordinates.
    static inline Camera* StageCamera = nullptr;
    static inline zDBSpr* dbSpr = nullptr;
    /// The template path of the empty object that the sprite database and the pools fall back on.
    static constexpr std::string_view kEmptyTemplate = "Prefabs/empty";
    /// The device's language by its English name, and lower case; nothing reads them.
    static inline std::string Language, language;

    /// Sets up the geometry for the current screen and camera, the back-key stack, both buses, the sprite database
    /// and the text configuration "Default".
    static void init(float w, float h, float pfu);
    /// The geometry part of `init`: the design area fitted to a screen of `sw` x `sh` device pixels, letterboxed so
    /// that it stays wholly visible and centred.
    static void fit(float w, float h, float pfu, float sw, float sh);

    // Object trees.
    static void AllHideChilds(Transform& tf);
    static void AllDestroyChilds(Object& obj);
    static void AllDestroyChilds(Transform& tf, bool immediate);
    static void allDestroyTags(std::string_view tag);
    static void SetParent(Object& parent, Object& obj);
    static void SetParent(Transform& parent, Object& obj);

    // Images and texts of the interface.
    /// The child found by `child` (a path with "/" reaches deeper) shows the sprite at its native size.
    static void setImage(Object& obj, std::string_view child, std::string_view sprite);
    static void setImage(Object& obj, std::string_view sprite);
    static Sprite getSprite(std::string_view name);
    /// An image of the sprite at native size, not hit by the pointer, under `parent` at local (x, y).
    static Object& newImage(Object* parent, std::string_view name, float x, float y);
    /// An object with a text under `parent`; the position is not applied.
    static Object& newText(Object* parent, std::string_view name, float x, float y);
    /// Narrows the text when its preferred width is above `width`.
    static void setSizeWidth(Text& text, int width);
    /// Interactable or not, with every image and text inside at alpha 1 or 0.5.
    static void SetEnableButton(Button& button, bool on);

    // Resources, the web and the device.
    /// The build's resource as JSON; a missing resource gives an empty object.
    static Json loadJSON(std::string_view path);
    static std::string loadTxtFile(std::string_view path);
    /// A plain GET for `owner`; the callback gets the body trimmed, or nothing on any failure, once.
    static void GetHTTP(Component& owner, std::string url, std::function<void(std::optional<std::string>)> callback);
    static bool IsNetwork();
    /// Whether the first pointer is over an element of the interface.
    static bool IsTouchedUI();
    static float DPToPixel(float fixedHeight, float dp);

    // Numbers and texts. The parsers raise std::invalid_argument or std::out_of_range on a text without digits or
    // beyond 32 bits, which callers avoid by passing labels that hold digits.
    static int toNum(std::string_view text);
    static std::string numberComma(int n);
    /// Today's local date, "yyyy-MM-dd": the day key of every daily feature.
    static std::string GetDate();
    static std::string GetTextName(std::string_view text);
    static int CheckVersion(std::string_view a, std::string_view b);
    /// From "#RRGGBB" or "#RRGGBBAA" (the "#" optional); no text gives white. `alpha` is 0 to 255.
    static Color HexToColor(const std::optional<std::string>& text, float alpha);
    static std::string MD5(std::string_view text);
    static std::string base64encode(std::string_view text);
    static std::string base64decode(std::string_view text);
    /// A colour from a number 0xRRGGBB; `alpha` is 0 to 255.
    static Color hexcol(std::uint32_t rgb, float alpha) { return Color::hex(rgb).withAlpha(alpha / 255); }
    /// The scramble codec over this class's copy of the key; decoding raises on a text that is not Base64.
    static std::string My64Encode(std::string_view text);
    static std::string My64Decode(std::string_view text);
    /// The scramble key; the configuration sets it at start.
    static inline std::string ekey;

    /// With `e` -1: 0 to `s` - 1; otherwise `s` to `e`, both included.
    static int Rand(int s, int e);
    /// With `e` -1: 0 to `s`; otherwise `s` to `e`.
    static float Rand(float s, float e);
    template <typename Sequence>
    static Sequence& Shuffle(Sequence& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i)
            std::swap(list[static_cast<std::size_t>(Rand(n, -1))], list[static_cast<std::size_t>(Rand(n, -1))]);
        return list;
    }
    /// Lines of name "=" count, split at `separator`; lines without "=" are skipped.
    static std::vector<ItemNum> ParseItemNum(std::string_view text, char separator = '\n');
    static ItemNum ParseItem(std::string_view text);
    /// `v` with the sign of `n`.
    static float PN(float v, float n) { return std::abs(n) * v / n; }

    // Angles and points.
    static float getAngle(Vec2 a, Vec2 b);
    static float getAngle(const Transform& tf);
    /// The facing of a transform in degrees: its angle minus 90, turned half round when it is mirrored.
    static float getAngleQuat(const Transform& tf);
    static float getDirectionX(Vec2 a, Vec2 b) { return b.x - a.x < 0 ? -1.0f : 1.0f; }
    static float getDirectionY(Vec2 a, Vec2 b) { return b.y - a.y < 0 ? -1.0f : 1.0f; }
    static Vec2 GetRotatePoint(float x, float y, float degrees);
    /// 0 degrees points to -x, 90 to +y.
    static Vec2 GetDistRotate(float dist, float degrees);
    /// The force of a contact: its points' normal impulses over one physics step.
    static float GetImpactForce(const Collision& collision);
    /// Device pixels to visible-area design pixels.
    static float toScrX(float x) { return x / SW * RW; }
    static float toScrY(float y) { return y / SH * RH; }

    // The pointer.
    static Vec2 GetTouchPosUI();
    static Vec2 GetTouchCenterPosUI() { return GetTouchPosUI() - Vec2{RCX, RCY}; }
    static Vec2 GetMultiTouchCenterPosUI(int) { return GetTouchCenterPosUI(); }
    static Vec2 getMouseWorldPos();
    /// The pointer in stage coordinates; zero without a stage camera.
    static Vec2 getMousePos();
};

/// Turns a vector counter-clockwise.
struct Vector2Extension {
    static Vec2 Rotate(Vec2 v, float degrees);
};

/// An id list: "," then every id followed by ",". Membership looks for the id between commas.
namespace IdList {
inline constexpr std::string_view kEmpty = ",";
inline bool contains(std::string_view list, std::string_view id) {
    return list.find(std::string(",").append(id).append(",")) != std::string_view::npos;
}
/// Appends without testing membership.
inline std::string add(std::string_view list, std::string_view id) {
    return std::string(list).append(id).append(",");
}
} // namespace IdList

/// The plain id list of liked stages and bought poses: every id followed by ",", no leading comma. An id counts only
/// as a whole entry, so "2" is not found in "12,".
namespace PlainIdList {
inline bool contains(std::string_view list, std::string_view id) {
    const std::string entry = std::string(id).append(",");
    for (std::size_t at = list.find(entry); at != std::string_view::npos; at = list.find(entry, at + 1))
        if (at == 0 || list[at - 1] == ',')
            return true;
    return false;
}
inline std::string add(std::string_view list, std::string_view id) {
    return std::string(list).append(id).append(",");
}
} // namespace PlainIdList

} // namespace tw
