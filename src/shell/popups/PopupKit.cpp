/*
 * Supplies the helpers that popups share for localised texts, frames, spinners and placement. A
 * text made from a key carries that key in its object's name, and the vqLanguage component added
 * to a screen works on those texts, so a new label needs both to follow the language. Breadcrumbs
 * and lookups go through global instances and do nothing, or give an empty text, while those are
 * null.
 */
#include "shell/popups/PopupKit.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "widgets/PopupFrame.h"

namespace tw::popups {
namespace {

/// Where the art puts the sheet, the ribbon and the close button against the panel's edges, design pixels.
constexpr float kSheetSide = 24;
constexpr float kSheetTop = 64;
constexpr float kSheetBottom = 26;
// Comes to 18.72 pixels.
constexpr float kRibbonBelowTop = 104 * 0.18f;
constexpr Vec2 kCloseFromCorner{24, 14};

} // namespace

void breadcrumb(std::string_view line) {
    if (Main::inst)
        Main::inst->ExceptionLog(line);
}

std::string text(std::string_view key) {
    return vqLangMng::inst ? vqLangMng::inst->GetText(key, "") : std::string();
}

std::string shownText(std::string_view content) {
    // "#ACQUIRED_ALERT" looks up ACQUIRED_ALERT. The empty test must come first, as front() is
    // undefined on an empty string.
    if (!content.empty() && (content.front() == ':' || content.front() == '#'))
        return text(content.substr(1));
    return std::string(content);
}

void spin(Object& spinner, float turnSeconds) {
    // Ends a turn already running, so that a second call does not stack two rotations on one
    // object.
    Tweens::kill(spinner);
    Tweens::localRotate(spinner, -360, turnSeconds, RotateMode::Beyond360)
        .relative()
        .ease(Ease::Linear)
        .loops(-1, LoopType::Incremental)
        .unscaled();
}

void stopSpinning(Object& spinner) {
    Tweens::kill(spinner);
}

void popIn(Object& screen) {
    if (auto* frame = screen.get<kit::PopupFrame>())
        frame->pop();
}

kit::PopupFrame& keyFrame(Object& canvas, std::string_view name, std::string_view titleKey, Vec2 size, kit::Tone tone) {
    kit::PopupFrame& frame = kit::PopupFrame::create(canvas, name, text(titleKey), size, tone);
    // The frame was given the finished text, so the name is where the key survives.
    frame.title().object().setName("#" + std::string(titleKey));
    followLanguage(frame.object());
    return frame;
}

void pinToEdges(kit::PopupFrame& frame) {
    RectTransform& body = RectTransform::of(frame.body());
    // Anchored to opposite corners, the sheet stretches with the panel: a 640 by 600 panel leaves
    // it 592 by 510.
    body.setAnchors({0, 0}, {1, 1});
    body.setOffsetMin({kSheetSide, kSheetBottom});
    body.setOffsetMax({-kSheetSide, -kSheetTop});

    // The title's parent is the ribbon and is what moves; it is dereferenced untested, so the
    // title must have one.
    RectTransform& ribbon = RectTransform::of(*frame.title().object().parent());
    ribbon.setAnchors({0.5f, 1}, {0.5f, 1});
    ribbon.setAnchoredPosition({0, -kRibbonBelowTop});

    RectTransform& close = RectTransform::of(frame.closeButton().object());
    close.setAnchors({1, 1}, {1, 1});
    close.setAnchoredPosition({-kCloseFromCorner.x, -kCloseFromCorner.y});
}

void standAtBottom(Object& object, float x, float above) {
    RectTransform& rect = RectTransform::of(object);
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    rect.setAnchoredPosition({x, above});
}

Image& backdrop(Object& root, Color color) {
    RectTransform::of(root).stretch();
    Image& image = root.add<Image>();
    image.color = color;
    return image;
}

Text& keyLabel(Object& parent, std::string_view key, float size, Vec2 box, Vec2 position, bool onLight) {
    return kit::label(parent, "#" + std::string(key), text(key), size, box, position, onLight);
}

Button& keyButton(Object& parent, std::string_view name, std::string_view key, kit::ButtonLook look, Vec2 position) {
    // Until the texts are loaded the key stands in, so that the label exists to be relabelled.
    look.text = text(key);
    if (look.text.empty())
        look.text = std::string(key);
    Button& control = kit::button(parent, name, look, position);
    // A button without a Label child is returned all the same, but its key is recorded nowhere.
    if (Object* label = control.object().find("Label"))
        label->setName("#" + std::string(key));
    return control;
}

void followLanguage(Object& screen) {
    // The test keeps repeated calls from adding a second component.
    if (!screen.get<vqLanguage>())
        screen.add<vqLanguage>();
}

} // namespace tw::popups
