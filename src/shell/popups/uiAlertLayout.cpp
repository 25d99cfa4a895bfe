/*
 * Builds the alert's objects once and stores pointers to them in the uiAlert component on the
 * root. The parts that Open switches on later, the costume, the reward row, the grey cover and the
 * spinner, are made here and left inactive. The message hangs from the top and the button and
 * reward stand from the bottom, so the panel can change height without moving them off their
 * edges.
 */
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "shell/popups/uiAlert.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 470};
constexpr Vec2 kOkSize{280, 110};
/// The OK button's centre above the panel's lower edge, design pixels.
constexpr float kOkAboveBottom = 95;
// Also sets the message's offset from the top: its position is -190 / 2 - 10 = -105.
constexpr float kContentHeight = 190;
constexpr float kRewardAboveBottom = 200;
constexpr float kCostumeScale = 0.9f;

} // namespace

uiAlert& uiAlert::build(Object& canvas) {
    kit::PopupFrame& frame = kit::PopupFrame::create(canvas, "uiAlert", popups::text("ALERT_TITLE"), kBoxSize);
    popups::pinToEdges(frame);
    frame.title().object().setName("#ALERT_TITLE");
    Object& root = frame.object();
    uiAlert& alert = root.add<uiAlert>();
    popups::followLanguage(root);
    Object& panel = frame.panel();
    // Open resizes this object and onCreate measures it, so it has to be the panel and not the
    // full-screen root.
    alert.mBoxImage = &panel;

    // The message fills the sheet's upper part, whatever the box's height.
    Text& content =
        kit::label(frame.body(), "Content", "", kit::kTextBody, {kBoxSize.x - 100, kContentHeight}, {}, true);
    RectTransform& contentRect = RectTransform::of(content.object());
    contentRect.setAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.setAnchoredPosition({0, -kContentHeight / 2 - 10});
    alert.mContentText = &content;

    RectTransform& costume = kit::node(panel, "Costume", {200, 260});
    SkeletonGraphic& view = costume.object().add<SkeletonGraphic>();
    // A figure is not the canvas's own graphic: it takes the canvas's order so as to draw in its tree order.
    view.sortingOrder = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;
    costume.object().transform().setLocalScale(kCostumeScale);
    // Open shows the figure and sets its height in the box; only its x is kept from here.
    costume.object().setActive(false);
    alert.m_animSpy = &view;

    RectTransform& reward = kit::node(panel, "Reward", {300, 80});
    popups::standAtBottom(reward.object(), 0, kRewardAboveBottom);
    alert.ItemGroup = &reward.object();
    // The x positions and the amount's width are only starting values, since layOutReward works
    // them out for each reward; the y positions and the amount's height stay as set here.
    alert.ItemImage = &kit::icon(reward.object(), "Icon", alert.GoldSprite, {72, 72}, {-70, 0});
    alert.ItemText = &kit::label(reward.object(), "Amount", "", kit::kTextTitle, {180, 72}, {50, 0}, true);
    alert.ItemText->style.align = TextAlign::Start;
    reward.object().setActive(false);

    Button& ok = popups::keyButton(panel, "BtnOK", "OK", {.tone = kit::Tone::Green, .size = kOkSize});
    popups::standAtBottom(ok.object(), 0, kOkAboveBottom);
    // The button's handler holds the alert by reference, which works because both live under the
    // same root.
    ok.onClick.add([&alert] { alert.OnClickButton("OK"); });
    alert.mOKButton = &ok;
    Image& cover = kit::panel(ok.object(), "Disabled", "ui_button_grey", kOkSize);
    // The cover lies over the OK button as its child. It takes no touches itself, so whether a
    // press counts is decided by the button's interactable flag alone.
    cover.raycastTarget = false;
    alert.mButtonDisableImage = &cover.object();
    Image& spinner = kit::icon(ok.object(), "Loading", "ui_spinner", {64, 64}, {0, 6});
    alert.mButtonLoadingImage = &spinner.object();
    cover.object().setActive(false);
    spinner.object().setActive(false);

    // The red cross answers "Close", which callers read as a refusal.
    frame.closeButton().onClick.add([&alert] { alert.OnClickButton("Close"); });
    root.setActive(false);
    return alert;
}

} // namespace tw
