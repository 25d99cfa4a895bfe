/*
 * Builds the help page and the pause popup, the latter with its continue popup inside, and fills
 * in the pointers their components work with. Both roots are switched off before they are
 * returned, so a popup stays hidden until it is opened.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "shell/unreached/Pause.h"
#include "shell/unreached/uiHelp2.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kHelpBox{660, 1100};
constexpr Vec2 kPauseBox{520, 420};

} // namespace

uiHelp2& uiHelp2::build(Object& canvas) {
    kit::PopupFrame& frame =
        kit::PopupFrame::create(canvas, "uiHelp2", popups::text("HELP_TITLE"), kHelpBox, kit::Tone::Blue);
    Object& root = frame.object();
    uiHelp2& help = root.add<uiHelp2>();
    RectTransform& view = kit::node(frame.body(), "Scroll View", RectTransform::of(frame.body()).size());
    view.object().add<RectMask>();
    RectTransform& content = RectTransform::create("Content", &view.object());
    // Anchor and pivot sit at the top centre, so when updateHelp sets the height the page grows
    // downwards and its first row stays in place.
    content.setAnchors({0.5f, 1}, {0.5f, 1});
    content.setPivot({0.5f, 1});
    auto& scroll = view.object().add<ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = &view;
    scroll.content = &content;
    help.scrollView = &view.object();
    help.lyrContent = &content.object();
    Text& template_ = kit::label(root, "txtHelp", "", kit::kTextBody, {560, 40}, {}, true);
    // Serves only as a pattern: updateHelp copies its style, colour and size, 560 wide, onto the
    // texts it makes.
    template_.object().setActive(false);
    help.txtHelp = &template_;
    frame.closeButton().onClick.add([&help] { help.close(); });
    root.setActive(false);
    return help;
}

Pause& Pause::build(Object& canvas) {
    RectTransform& screen = RectTransform::create("Pause", &canvas);
    screen.stretch();
    Object& root = screen.object();
    Pause& pause = root.add<Pause>();
    // Starts transparent; Pause::open fades it in.
    pause.m_fadeBlock = &popups::backdrop(root, Color{0, 0, 0, 0});
    Image& box = kit::panel(root, "Box", "ui_panel", kPauseBox);
    pause.m_gobjPause = &box.object();
    // Pause::start sets an image inside this box by the name BtnImage, so the two names must
    // agree.
    Button& resume =
        kit::button(box.object(), "BtnImage", {.tone = kit::Tone::Green, .iconSprite = "icon_play"}, {0, -100});
    resume.onClick.add([&pause] { pause.close(); });

    RectTransform& more = RectTransform::create("PopContinue", &root);
    more.stretch();
    PopContinue& next = more.object().add<PopContinue>();
    next.m_imgContinue = &popups::backdrop(more.object(), Color{0, 0, 0, 0});
    Image& nextBox = kit::panel(more.object(), "Box", "ui_panel", kPauseBox);
    next.m_lyrContinue = &nextBox.object();
    pause.m_popContinue = &next;
    root.setActive(false);
    return pause;
}

} // namespace tw
