/*
 * Draws a full-screen ad card and the smaller banner shapes over the game, and lets the player
 * leave the card. Waking picks the topmost camera, and the card then captures input; back and a
 * press on the close button both end in the ad service's `leaveCard`. The card keeps no clock of
 * its own: each draw asks the service for the seconds left. Layout is in design pixels from the
 * view's centre, scaled by `Frame`.
 */
#include "engine/sdk/AdCard.h"

#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/sdk/Sdk.h"

#include <bit>

namespace tw {
namespace {

constexpr Color kInk = Color::hex(0x1e1b33);
constexpr float kBackdropAlpha = 0.92f;
// Design pixels.
constexpr Vec2 kCardSize{600, 760};
constexpr Vec2 kIconSize{240, 240};
constexpr Vec2 kGaugeSize{440, 48};
constexpr float kGaugeInset = 6;
constexpr Vec2 kCloseSize{104, 104};
constexpr Vec2 kCloseIconSize{56, 56};
constexpr float kBannerHeight = 110;
constexpr Vec2 kBannerIconSize{80, 80};
/// The medium rectangle's share of the design's width, across and up.
constexpr Vec2 kRectangleShare{0.8f, 0.7f};
constexpr float kDesignWidth = 720;

// Null when the current service is of another type, so callers check it each time.
DesktopAds* desktopAds() {
    return dynamic_cast<DesktopAds*>(&Sdk::ads());
}

// Shared by drawing and hit testing, so the two stay aligned. The centre is (274, 354) from the
// card's; with a half size of 52 the button reaches 326, 26 past the card's edge at 300.
Vec2 closeCentre() {
    return {kCardSize.x / 2 - kCloseSize.x / 4, kCardSize.y / 2 - kCloseSize.y / 4};
}

} // namespace

Rect AdView::Frame::at(Vec2 centrePixels, Vec2 sizePixels) const {
    return Rect::centred(view.centre() + centrePixels * pixel, sizePixels * pixel);
}

// `pixel` is the world size of one design pixel. Only the height sets it, so a wider view adds
// room at the sides without stretching anything.
AdView::Frame AdView::frame(const Rect& view) {
    return {view, view.height / kDesignHeight};
}

void AdView::awake() {
    setSorting(SortingLayer::Overlay, 1000);
    // Seen by the camera drawn last, on the first layer it shows.
    const auto cameras = Camera::all();
    if (cameras.empty())
        return;
    Camera* top = cameras.back();
    m_camera = top;
    // An empty mask has no lowest bit: `countr_zero` would give the full bit width, which is no
    // layer. A mask of binary 1100 gives layer 2.
    if (top->cullingMask != 0)
        object().setLayer(std::countr_zero(top->cullingMask));
}

void AdCard::awake() {
    AdView::awake();
    Input::Listener listener;
    listener.back = [] {
        // Asks the service in place at the time, which may have been replaced meanwhile.
        if (DesktopAds* ads = desktopAds())
            ads->leaveCard();
    };
    listener.pointer = [this](const PointerEvent& event) {
        if (event.kind == PointerEvent::Kind::Down)
            tapped(event.position);
    };
    m_capture = Input::capture(std::move(listener));
}

// The pointer callback holds `this`, so the capture has to end with the card. Zeroing the id makes
// a repeated call harmless.
void AdCard::destroyed() {
    if (m_capture)
        Input::removeListener(m_capture);
    m_capture = 0;
}

Rect AdCard::closeButton() const {
    const Camera* camera = m_camera.get();
    // With the camera gone the button is an empty rectangle.
    if (!camera)
        return {};
    return frame(camera->worldRect()).at(closeCentre(), kCloseSize);
}

void AdCard::tapped(Vec2 screen) {
    const Camera* camera = m_camera.get();
    if (camera && closeButton().contains(camera->screenToWorld(screen)))
        if (DesktopAds* ads = desktopAds())
            ads->leaveCard();
}

void AdCard::draw(Painter& painter) {
    const Frame f = frame(painter.visibleRect());
    painter.fill(f.view, kInk.withAlpha(kBackdropAlpha));
    painter.sliced(Sprite::find("ui_popup"), f.at({}, kCardSize), Color::white(), f.pixel);
    painter.sprite(Sprite::find(m_kind == AdKind::Rewarded ? "icon_gift_large" : "icon_ad"), f.at({0, 80}, kIconSize));

    // How much of the card has run.
    const DesktopAds* ads = desktopAds();
    const float left = ads ? ads->cardSecondsLeft() : 0;
    // With 2 of 5 seconds left this is 0.6, filling 256.8 of the 428 design pixels inside the
    // insets. A zero duration counts as finished, which also avoids dividing by zero.
    const float done = m_seconds > 0 ? std::clamp(1 - left / m_seconds, 0.0f, 1.0f) : 1;
    const Rect gauge = f.at({0, -220}, kGaugeSize);
    painter.sliced(Sprite::find("ui_gauge"), gauge, Color::white(), f.pixel);
    const float inset = kGaugeInset * f.pixel;
    const float fillWidth = (gauge.width - 2 * inset) * done;
    if (fillWidth > 0)
        painter.sliced(Sprite::find(m_kind == AdKind::Rewarded ? "ui_gauge_gold" : "ui_gauge_blue"),
                       {gauge.x + inset, gauge.y + inset, fillWidth, gauge.height - 2 * inset}, Color::white(),
                       f.pixel);

    painter.sprite(Sprite::find("ui_button_red"), f.at(closeCentre(), kCloseSize));
    painter.sprite(Sprite::find("icon_close"), f.at(closeCentre(), kCloseIconSize));
}

void AdBanner::draw(Painter& painter) {
    const Frame f = frame(painter.visibleRect());
    if (m_kind == AdKind::Banner) {
        const Rect bar{f.view.x, f.view.y, f.view.width, kBannerHeight * f.pixel};
        painter.sliced(Sprite::find("ui_bar"), bar, Color::white(), f.pixel);
        painter.sprite(Sprite::find("icon_ad"), Rect::centred(bar.centre(), kBannerIconSize * f.pixel));
        return;
    }
    // Both shares are of the width, giving 576 by 504 design pixels whatever the view's shape.
    const Vec2 size{kRectangleShare.x * kDesignWidth, kRectangleShare.y * kDesignWidth};
    painter.sliced(Sprite::find("ui_card"), f.at({}, size), Color::white(), f.pixel);
    painter.sprite(Sprite::find("icon_ad"), f.at({}, kIconSize));
}

} // namespace tw
