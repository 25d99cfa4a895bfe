#pragma once

#include "engine/core/Math.h"
#include "framework/zScreenBase.h"

#include <functional>
#include <string_view>

namespace tw {

class Image;

/// A full-screen overlay that holds every touch while an answer is awaited, with a turning spinner. It ignores the
/// back key and takes itself down 10 s after it was opened. `uiLoading` is black; its two twins are white.
class uiLoading : public zScreenBase {
public:
    static constexpr float kFadeSeconds = 0.18f;
    static constexpr float kSelfCloseSeconds = 10;
    static constexpr float kSpinnerTurnSeconds = 2;

    uiLoading() : uiLoading(Color::black(), "uiLoading") {}

    // Set with the scene.
    Image* i_imgBackground = nullptr;
    /// May be absent.
    Object* i_imgLoading = nullptr;

    void Open(float fAlpha) { open(fAlpha, {}); }
    void Close();

    static uiLoading& build(Object& canvas);

protected:
    /// The background's colour, and the class name of the breadcrumbs.
    uiLoading(Color color, std::string_view name) : m_color(color), m_name(name) {}
    /// `onCall` runs when the fade-in ends.
    void open(float fAlpha, std::function<void()> onCall);
    void onCreate() override {}

    template <typename T>
    static T& buildOverlay(Object& canvas, std::string_view name);

private:
    Color m_color;
    std::string_view m_name;
};

/// The white curtain in front of a stage start and of the home screen; its callback runs when it is fully up.
class uiLoading2 : public uiLoading {
public:
    uiLoading2() : uiLoading(Color::white(), "uiLoading2") {}
    void Open(float fAlpha, std::function<void()> onCall = {}) { open(fAlpha, std::move(onCall)); }

    static uiLoading2& build(Object& canvas);
};

/// The white overlay of the return from the background.
class uiLoading3 : public uiLoading {
public:
    uiLoading3() : uiLoading(Color::white(), "uiLoading3") {}
    void Open(float fAlpha, std::function<void()> onCall = {}) { open(fAlpha, std::move(onCall)); }

    static uiLoading3& build(Object& canvas);
};

} // namespace tw
