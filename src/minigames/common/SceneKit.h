#pragma once

// The pieces both mini-games' scenes are built from: full-size layers, screens and popups with their transitions,
// gauges, scroll views and the containers of the pack and level lists.

#include "minigames/common/Catalogue.h"
#include "minigames/common/Popups.h"
#include "minigames/common/Screens.h"
#include "minigames/common/UIAnimation.h"
#include "minigames/common/Widgets.h"

#include "engine/anim/Ease.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "framework/GameSnd.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <string>
#include <string_view>
#include <utility>

namespace tw::minigame::scene {

/// Above the main game's interface, which a mini-game's scene is laid over.
inline constexpr int kCanvasOrder = 100;
inline constexpr float kScreenFadeSeconds = 0.25f;
inline constexpr float kPopupSeconds = 0.3f;
inline constexpr float kTopBarHeight = 120;
inline constexpr Vec2 kPackRowSize{640, 170};
inline constexpr Vec2 kLevelTileSize{150, 150};

inline float overshoot(float t) {
    return ease(Ease::OutBack, t);
}

inline RectTransform& stretched(Object& parent, std::string_view name) {
    RectTransform& rect = RectTransform::create(name, &parent);
    rect.stretch();
    return rect;
}

/// A picture over the whole parent that lets touches through.
inline Image& fullImage(Object& parent, std::string_view name, std::string_view sprite) {
    Image& image = stretched(parent, name).object().add<Image>(sprite);
    image.raycastTarget = false;
    return image;
}

/// A screen over the whole canvas that fades in and out.
template <typename T>
T& screenOf(Object& canvas, std::string_view name, std::string id) {
    RectTransform& rect = stretched(canvas, name);
    rect.object().add<CanvasGroup>();
    T& screen = rect.object().add<T>();
    screen.id = std::move(id);
    screen.showTransition.animate = true;
    screen.showTransition.animationDuration = kScreenFadeSeconds;
    screen.showTransition.animationStyle = UIAnimation::Style::EaseOut;
    screen.hideTransition = Screen::TransitionInfo{};
    screen.hideTransition.animate = true;
    screen.hideTransition.animationDuration = kScreenFadeSeconds;
    screen.hideTransition.animationStyle = UIAnimation::Style::EaseOut;
    return screen;
}

/// What the cross of a popup's frame tells the popup's listener as it closes it.
enum class CrossCloses { Plain, Cancelled };

/// A label that shows a localisation key and follows the language, as the main game's texts do: its object is named
/// "#" and the key, and the canvas relabels it once the texts are loaded and whenever the language changes.
inline Text& keyed(Text& label, std::string_view key) {
    label.text = text(key);
    label.object().setName("#" + std::string(key));
    return label;
}
/// A button made with the key as its text, whose label then shows the key's text.
inline Button& keyed(Button& button, std::string_view key) {
    if (Object* label = button.object().find("Label"))
        if (Text* shown = label->get<Text>())
            keyed(*shown, key);
    return button;
}

/// A popup in the kit's frame that zooms in with an overshoot; its cross closes it. Its title is a localisation
/// key.
template <typename T>
T& popupOf(Object& canvas, std::string_view name, std::string_view titleKey, Vec2 size, kit::Tone ribbon,
           CrossCloses cross) {
    kit::PopupFrame& frame = kit::PopupFrame::create(canvas, name, std::string(titleKey), size, ribbon);
    keyed(frame.title(), titleKey);
    frame.object().add<CanvasGroup>();
    T& popup = frame.object().add<T>();
    popup.animType = Popup::AnimType::Zoom;
    popup.animDuration = kPopupSeconds;
    popup.animCurve = overshoot;
    popup.animContainer = &RectTransform::of(frame.panel());
    Handle<T> self = &popup;
    const bool cancelled = cross == CrossCloses::Cancelled;
    frame.closeButton().onClick.add([self, cancelled] {
        GameSnd::Play("click");
        if (T* shown = self.get())
            shown->Hide(cancelled);
    });
    return popup;
}

/// The body of a popup made by `popupOf`, where its content goes.
inline Object& popupBody(Popup& popup) {
    return *popup.object().find("Panel/Body");
}

/// A gauge of the kit whose fill, in the tone, grows from its left end.
inline ProgressBar& progressBar(Object& parent, std::string_view name, Vec2 size, Vec2 position, kit::Tone tone) {
    Image& track = kit::panel(parent, name, "ui_gauge", size, position);
    track.raycastTarget = false;
    Image& fill = kit::panel(track.object(), "Fill", kit::toneSprite("ui_gauge", tone), {size.y, size.y - 12});
    fill.raycastTarget = false;
    RectTransform& fillRect = fill.rectTransform();
    fillRect.setAnchors({0, 0.5f}, {0, 0.5f});
    fillRect.setPivot({0, 0.5f});
    fillRect.setAnchoredPosition({6, 0});
    auto& bar = track.object().add<ProgressBar>();
    bar.barFillArea = &track.rectTransform();
    bar.bar = &fillRect;
    bar.minSize = size.y;
    return bar;
}

/// A vertical scroll view over the rectangle, which a drag anywhere in it moves, also between its rows.
inline ScrollRect& scrollView(RectTransform& view) {
    view.object().add<RectMask>();
    view.object().add<Image>().color = Color{0, 0, 0, 0};
    auto& scroll = view.object().add<ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = &view;
    return scroll;
}

/// Content hung from the top of a scroll view, as tall as what it holds.
inline RectTransform& scrollContent(RectTransform& view, std::string_view name) {
    RectTransform& content = RectTransform::create(name, &view.object());
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    return content;
}

/// A page of pack rows, stacked from the top.
inline RectTransform& packPage(RectTransform& view, std::string_view name) {
    RectTransform& content = scrollContent(view, name);
    auto& stack = content.object().add<VerticalLayoutGroup>();
    stack.spacing = 24;
    stack.padding = {40, 40, 20, 40};
    stack.childAlignment = ChildAlignment::UpperCenter;
    stack.childControlWidth = stack.childControlHeight = false;
    stack.childForceExpandWidth = stack.childForceExpandHeight = false;
    content.object().add<ContentSizeFitter>();
    return content;
}

/// A grid of level tiles, four to a row.
inline RectTransform& levelGrid(RectTransform& view, std::string_view name, float spacing) {
    RectTransform& content = scrollContent(view, name);
    auto& grid = content.object().add<GridLayoutGroup>();
    grid.cellSize = kLevelTileSize;
    grid.spacing = {spacing, spacing};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.childAlignment = ChildAlignment::UpperCenter;
    grid.padding = {0, 0, 20, 40};
    content.object().add<ContentSizeFitter>();
    return content;
}

} // namespace tw::minigame::scene
