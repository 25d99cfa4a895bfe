#include "widgets/PopupFrame.h"

#include "engine/anim/Tween.h"

namespace tw::kit {
namespace {

/// How dark the dim over the screen is.
constexpr float kDimAlpha = 0.6f;
constexpr float kPopSeconds = 0.32f;
constexpr float kPopStartScale = 0.6f;
/// Design pixels between the panel's edges and its paper sheet, as the art draws them.
constexpr float kSheetSide = 24;
constexpr float kSheetTop = 64;
constexpr float kSheetBottom = 26;
constexpr float kRibbonHeight = 104;

} // namespace

PopupFrame& PopupFrame::create(Object& parent, std::string_view name, std::string title, Vec2 size, Tone ribbon) {
    RectTransform& root = RectTransform::create(name, &parent);
    root.stretch();
    PopupFrame& frame = root.object().add<PopupFrame>();

    // The dim takes every touch outside the panel, so nothing under the popup can be pressed.
    Image& dim = root.object().add<Image>();
    dim.color = palette::ink.withAlpha(kDimAlpha);
    frame.m_dim = &dim;

    Image& panelImage = kit::panel(root.object(), "Panel", "ui_popup", size);
    frame.m_panel = &panelImage.object();
    // The art's paper sheet lies this far inside its edges.
    frame.m_body = &node(panelImage.object(), "Body", {size.x - 2 * kSheetSide, size.y - kSheetTop - kSheetBottom},
                         {0, (kSheetBottom - kSheetTop) / 2})
                        .object();

    const Vec2 ribbonSize{std::min(size.x * 0.78f, 520.0f), kRibbonHeight};
    Image& band = kit::panel(panelImage.object(), "Ribbon", toneSprite("ui_ribbon", ribbon), ribbonSize,
                             {0, size.y / 2 - kRibbonHeight * 0.18f});
    band.raycastTarget = false;
    frame.m_title =
        &label(band.object(), "Title", std::move(title), kTextTitle, {ribbonSize.x - 110, ribbonSize.y * 0.7f}, {0, 6});
    frame.m_close = &kit::closeButton(panelImage.object(), "BtnClose", {size.x / 2 - 24, size.y / 2 - 14});
    return frame;
}

void PopupFrame::pop() {
    Tweens::kill(*m_panel);
    m_panel->transform().setLocalScale(kPopStartScale);
    Tweens::scale(*m_panel, 1.0f, kPopSeconds).ease(Ease::OutBack).unscaled();
    m_dim->color = m_dim->color.withAlpha(0);
    Tweens::fade(*m_dim, kDimAlpha, kPopSeconds * 0.6f).unscaled();
}

} // namespace tw::kit
