/*
 * Builds the exit popup, whose box changes size with the ad it makes room for. Its three groups
 * are therefore pinned to the top, the middle and the bottom of the body instead of being placed
 * from a fixed centre. The parts that uiQuit resizes, hides or repaints are handed to it through
 * its pointers, and the popup is returned inactive.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/popups/PopupKit.h"
#include "shell/system/uiQuit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

/// The smallest box; `uiQuit::open` sizes it for the ad.
constexpr Vec2 kBoxSize{480, 850};
constexpr Vec2 kBanner{420, 172};
constexpr Vec2 kButton{190, 100};

/// A node pinned to a point of its parent's rectangle, `offset` from it, so that it follows the box's size.
RectTransform& pinned(Object& parent, std::string_view name, Vec2 size, Vec2 anchor, Vec2 offset) {
    RectTransform& rect = kit::node(parent, name, size);
    // Equal minimum and maximum anchors tie the node to one point, so it moves with the parent but
    // keeps its own size. An anchor of {0.5, 1} is the middle of the top edge, {0.5, 0} that of
    // the bottom one.
    rect.setAnchors(anchor, anchor);
    rect.setAnchoredPosition(offset);
    return rect;
}

} // namespace

uiQuit& uiQuit::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiQuit", "QUIT_TITLE", kBoxSize, kit::Tone::Red);
    // The frame's own parts have to follow the box too, because open() resizes the panel after
    // this layout is done.
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiQuit& quit = root.add<uiQuit>();
    quit.BoxRectTransform = &RectTransform::of(frame.panel());
    Object& body = frame.body();

    RectTransform& question = pinned(body, "Question", {420, 110}, {0.5f, 1}, {0, -90});
    popups::keyLabel(question.object(), "QUIT_CONTENT", kit::kTextBody, {420, 110}, {}, true);

    // The promotion, with the more-games button under it.
    RectTransform& promotion = pinned(body, "AdAnim", {kBanner.x, kBanner.y + 130}, {0.5f, 0.5f}, {0, 20});
    quit.AdAnim = &promotion.object();
    Button& banner = kit::button(promotion.object(), "BtnBanner", {.tone = kit::Tone::Paper, .size = kBanner}, {0, 50});
    if (auto* face = banner.object().get<Image>())
        face->color = Color{1, 1, 1, 0};
    Image& picture = kit::icon(banner.object(), "InBannerImage", "quit_banner", kBanner);
    picture.raycastTarget = false;
    // Downloaded pictures come in other proportions and are fitted into the banner without
    // stretching.
    picture.preserveAspect = true;
    quit.InBannerImage = &picture;
    banner.onClick.add([&quit] { quit.OnClickBanner(); });
    quit.BannerButton = &banner.object();
    Button& more =
        popups::keyButton(promotion.object(), "BtnMore", "QUIT_MORE",
                          {.tone = kit::Tone::Blue, .size = {300, 80}, .textSize = kit::kTextBody}, {0, -100});
    more.onClick.add([&quit] { quit.OnClickMore(); });
    quit.MoreButton = &more.object();

    // Two buttons 190 wide at x -105 and 105 leave a gap of 20 in the middle.
    RectTransform& answers = pinned(body, "Answers", {420, kButton.y}, {0.5f, 0}, {0, 80});
    Button& stay = popups::keyButton(answers.object(), "BtnStay", "QUIT_STAY",
                                     {.tone = kit::Tone::Green, .size = kButton}, {-105, 0});
    stay.onClick.add([&quit] { quit.OnClose(); });
    Button& exit = popups::keyButton(answers.object(), "BtnExit", "QUIT_EXIT",
                                     {.tone = kit::Tone::Red, .size = kButton}, {105, 0});
    exit.onClick.add([&quit] { quit.OneClickExit(); });

    frame.closeButton().onClick.add([&quit] { quit.OnClose(); });
    root.setActive(false);
    return quit;
}

} // namespace tw
