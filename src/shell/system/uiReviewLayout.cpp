/*
 * Builds the simple rating popup, the star popup and the feedback form that belongs to the star
 * popup. Each is a framed box whose buttons call the component on its root, and each is left
 * inactive until its Open(). Buttons that must wait for input get a translucent cover, which the
 * components show and hide instead of disabling the button.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "shell/system/uiReview.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kReviewBox{600, 560};
constexpr Vec2 kStarsBox{640, 640};
constexpr Vec2 kSendBox{620, 720};
constexpr int kStarCount = 5;
constexpr Vec2 kStar{100, 100};
constexpr float kStarPitch = 108;
constexpr Vec2 kAction{340, 110};
constexpr int kReviewCharacters = 500;

/// A cover over a button that takes its touches while the button must not be pressed.
Object& cover(Button& button) {
    // The cover copies the button's size at this moment, so a button resized later would no longer
    // be fully covered.
    Image& shade = kit::panel(button.object(), "Disable", "ui_panel", RectTransform::of(button.object()).size());
    shade.color = Color{0.86f, 0.89f, 0.97f, 0.78f};
    return shade.object();
}

uiReview2Send& buildSend(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiReview2Send", "REVIEW_SEND_TITLE", kSendBox, kit::Tone::Blue);
    Object& root = frame.object();
    uiReview2Send& form = root.add<uiReview2Send>();

    // Everything that disappears after a send goes under this one node, as large as the body, so
    // that a single switch hides it all.
    Object& part = kit::node(frame.body(), "SendPopup", RectTransform::of(frame.body()).size()).object();
    form.SendPopup = &part;
    popups::keyLabel(part, "REVIEW_SEND_CONTENT", kit::kTextBody, {540, 90}, {0, 190}, true);
    Image& box = kit::panel(part, "ReviewText", "ui_panel", {540, 250}, {0, 10});
    box.color = kit::palette::mist;
    InputField& field = box.object().add<InputField>();
    // The field itself holds the text to this length; the sending code does not check it again.
    field.characterLimit = kReviewCharacters;
    Text& typed = kit::label(box.object(), "Text", "", kit::kTextBody, {500, 220}, {}, true);
    field.textComponent = &typed;
    Text& hint = popups::keyLabel(box.object(), "REVIEW_SEND_HINT", kit::kTextBody, {500, 220}, {}, true);
    hint.color = kit::palette::steel;
    field.placeholder = &hint;
    // Each edit reports the new text, which takes the cover off the send button as soon as it is
    // not empty and puts it back when it is cleared.
    field.onValueChanged.add([&form](const std::string& text) { form.OnChangeReview(text); });
    form.ReviewText = &field;
    Button& send =
        popups::keyButton(part, "BtnSend", "REVIEW_SEND", {.tone = kit::Tone::Green, .size = kAction}, {0, -200});
    send.onClick.add([&form] { form.OnClickSendReview(); });
    form.DisableImage = &cover(send);

    // A child of the body and not of the form part: it has to stay visible when
    // OnClickSendReview() hides that part. uiReview2Send::Open() hides it again.
    form.SendOkText = &popups::keyLabel(frame.body(), "REVIEW_SEND_THANKS", kit::kTextTitle, {540, 200}, {}, true);
    frame.closeButton().onClick.add([&form] { form.OnClose(); });
    root.setActive(false);
    return form;
}

} // namespace

uiReview& uiReview::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiReview", "REVIEW_TITLE", kReviewBox, kit::Tone::Gold);
    Object& root = frame.object();
    uiReview& review = root.add<uiReview>();
    popups::keyLabel(frame.body(), "REVIEW_CONTENT", kit::kTextBody, {520, 180}, {0, 60}, true);
    Button& rate = popups::keyButton(frame.body(), "BtnReview", "REVIEW_RATE",
                                     {.tone = kit::Tone::Green, .iconSprite = "icon_star", .size = kAction}, {0, -140});
    rate.onClick.add([&review] { review.OnClickReview(); });
    frame.closeButton().onClick.add([&review] { review.OnClose(); });
    root.setActive(false);
    return review;
}

uiReview2& uiReview2::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiReview2", "REVIEW_TITLE", kStarsBox, kit::Tone::Gold);
    Object& root = frame.object();
    uiReview2& review = root.add<uiReview2>();
    popups::keyLabel(frame.body(), "REVIEW2_CONTENT", kit::kTextBody, {540, 140}, {0, 170}, true);

    // Five stars at a pitch of 108 make the row 540 wide, within the box's 640.
    Object& stars = kit::node(frame.body(), "StarGroup", {kStarPitch * kStarCount, kStar.y}, {0, 20}).object();
    review.StarGroup = &stars;
    for (int i = 0; i < kStarCount; ++i) {
        // Centres the row on x 0: (i - 2) * 108 puts the stars at -216, -108, 0, 108 and 216. With
        // a width of 100 each, neighbours are 8 apart.
        Image& star = kit::icon(stars, "Star" + std::to_string(i + 1), "icon_star", kStar,
                                {(static_cast<float>(i) - (kStarCount - 1) / 2.0f) * kStarPitch, 0});
        // The star's own image has to take the touches, because the button added to it has no
        // other face.
        star.raycastTarget = true;
        Button& tap = star.object().add<Button>();
        // The count is captured by value and starts at 1; a reference to the loop variable would
        // be dead by the time of a tap.
        tap.onClick.add([&review, count = i + 1] { review.OnClickStar(count); });
    }
    Button& rate = popups::keyButton(frame.body(), "BtnReview", "REVIEW_RATE",
                                     {.tone = kit::Tone::Green, .size = kAction}, {0, -170});
    rate.onClick.add([&review] { review.OnClickReview(); });
    // Added after the button's own parts, so it lies over them. setStar() shows it at 0 stars and
    // hides it from 1 up.
    review.DisableButton = &cover(rate);
    // The form goes on the canvas beside this popup, not inside it: this popup is hidden before
    // the form opens, and a child would be hidden with it.
    review.Review2SendUI = &buildSend(canvas);
    frame.closeButton().onClick.add([&review] { review.OnClose(); });
    root.setActive(false);
    return review;
}

} // namespace tw
