/*
 * Builds the three loading overlays and the input lock, each a full-screen object that starts
 * hidden. The loading overlays share one template and differ in the component's type, whose
 * constructor supplies the colour.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PopupKit.h"
#include "shell/popups/uiLoading.h"
#include "shell/popups/uiLockScreen.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

constexpr float kSpinnerSide = 120;

} // namespace

// The component is added before the backdrop because the backdrop takes its colour from it. The
// alpha is 0 here, and uiLoading::open sets the real one.
template <typename T>
T& uiLoading::buildOverlay(Object& canvas, std::string_view name) {
    Object& root = RectTransform::create(name, &canvas).object();
    T& overlay = root.add<T>();
    overlay.i_imgBackground = &popups::backdrop(root, overlay.m_color.withAlpha(0));
    // The dark overlay waits with a spinner; the white curtains only hide what changes behind them.
    if constexpr (std::is_same_v<T, uiLoading>)
        overlay.i_imgLoading = &kit::icon(root, "Spinner", "ui_spinner", {kSpinnerSide, kSpinnerSide}).object();
    root.setActive(false);
    return overlay;
}

uiLoading& uiLoading::build(Object& canvas) {
    return buildOverlay<uiLoading>(canvas, "uiLoading");
}

uiLoading2& uiLoading2::build(Object& canvas) {
    return buildOverlay<uiLoading2>(canvas, "uiLoading2");
}

uiLoading3& uiLoading3::build(Object& canvas) {
    return buildOverlay<uiLoading3>(canvas, "uiLoading3");
}

// Needs no fields wired, as the lock only shows and hides its root.
uiLockScreen& uiLockScreen::build(Object& canvas) {
    Object& root = RectTransform::create("uiLockScreen", &canvas).object();
    uiLockScreen& lock = root.add<uiLockScreen>();
    // Clear, but it catches every touch.
    popups::backdrop(root, Color::clear());
    root.setActive(false);
    return lock;
}

} // namespace tw
