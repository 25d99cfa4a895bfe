/*
 * Builds the draw's screen in code: a framed panel with the costume figure on top, a grid of nine
 * cards below it and a Gold counter. card() makes one card and appends it to the draw, while
 * build() lays out the rest and wires both the close button and the backdrop to OnClose. The
 * pointers filled in here are the ones the draw works through later, and the whole tree is left
 * inactive until it is opened.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/MetaKit.h"
#include "meta/cards/uiGetcharacter.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr Vec2 kBoxSize{660, 1100};
constexpr Vec2 kSheet{kBoxSize.x - 48, kBoxSize.y - 90};
constexpr Vec2 kCardSize{176, 212};
// Measured from centre to centre, which leaves a gap of 16 between cards both ways.
constexpr Vec2 kCardStep{192, 228};
// Height of the top row's centre: the sheet is 1100 - 90 = 1010 high, so this is 505 - 330 = 175.
constexpr float kGridTop = kSheet.y / 2 - 330;
constexpr float kFigureScale = 0.75f;
/// Gold that each losing card pays, in card order.
constexpr std::array<int, uiGetcharacter::kCards> kCardGold{50, 30, 80, 20, 120, 40, 60, 30, 100};

btnAdCard& card(Object& grid, uiGetcharacter& draw, int index, Vec2 position) {
    RectTransform& place = kit::node(grid, fmt::format("Card{}", index + 1), kCardSize, position);
    Object& root = place.object();
    btnAdCard& card = root.add<btnAdCard>();

    Image& back = kit::panel(root, "Back", "cos_card_back", kCardSize);
    Button& tap = back.object().add<Button>();
    tap.transition = Transition::Scale;
    // The capture refers to the component, not to the local name, so the handler stays valid after
    // this function returns, for as long as the card exists.
    tap.onClick.add([&card] { card.OnClickOpen(); });
    card.mCloseButton = &back.object();

    Image& face = kit::panel(root, "Face", "ui_card_white", kCardSize);
    card.mOpenButton = &face.object();
    RectTransform& fail = kit::node(face.object(), "Gold", kCardSize);
    kit::icon(fail.object(), "Coins", "icon_gold_pile_1", {120, 110}, {0, 22});
    // GetBonusGold reads this text back as the payout, so it must hold the plain number; the fifth
    // card pays 120.
    card.mGoldText = &kit::label(fail.object(), "Amount", std::to_string(kCardGold[static_cast<std::size_t>(index)]),
                                 kit::kTextBody, {kCardSize.x - 20, 44}, {0, -62}, true);
    card.mFailImage = &fail.object();
    Image& costume = kit::icon(face.object(), "Costume", "", {150, 150}, {0, 6});
    card.mCharImage = &costume.object();
    // A child of the face, so it is seen only while the face is on too; SetOpenAll turns on both.
    Image& revealed = kit::panel(face.object(), "Revealed", "cos_card_open", kCardSize);
    card.mOpenImage = &revealed.object();
    face.object().setActive(false);

    Image& box = kit::panel(root, "Loading", "ui_card_dark", kCardSize);
    box.color = Color{1, 1, 1, 0.85f};
    Image& spinner = kit::icon(box.object(), "Spinner", "ui_spinner", {80, 80});
    card.mLoadingBox = &box.object();
    card.mLoadingImage = &spinner.object();
    box.object().setActive(false);
    // The order of these calls gives each card its number and its place in the stored text.
    draw.mBtnAdCards.push_back(&card);
    return card;
}

} // namespace

uiGetcharacter& uiGetcharacter::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiGetcharacter", "CARDS_TITLE", kBoxSize, kit::Tone::Violet);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiGetcharacter& draw = root.add<uiGetcharacter>();
    Object& body = frame.body();

    // A tap beside the panel leaves the draw, once it has had time to be read.
    Button& outside = root.add<Button>();
    outside.transition = Transition::None;
    outside.onClick.add([&draw] { draw.OnClose(); });
    // Open disables this button, and a timer enables it again 2.3 seconds later.
    draw.BackgroundImage = &outside;

    const int order = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;
    RectTransform& top = kit::node(body, "Prize", {kSheet.x, 290}, {0, kSheet.y / 2 - 150});
    Image& glow = kit::icon(top.object(), "Rays", "ui_rays", {300, 300}, {-170, 0});
    glow.raycastTarget = false;
    RectTransform& spy = kit::node(top.object(), "Spy", {10, 10}, {-170, -64});
    spy.object().transform().setLocalScale(kFigureScale);
    draw.m_figureSpy = &spy.object().add<SkeletonGraphic>(SkeletonData::load("figures/spy.figure"));
    draw.m_figureSpy->sortingOrder = order;
    // OnSkinItem turns the figure on when it dresses it in the costume on offer.
    spy.object().setActive(false);
    Text& hint = popups::keyLabel(top.object(), "CARDS_HINT", kit::kTextBody, {320, 200}, {130, 10}, true);
    hint.raycastTarget = false;

    // The top row sits one step above the middle of the grid, so the grid is lowered by one step
    // to put that row at kGridTop: 175 - 228 = -53.
    RectTransform& grid = kit::node(body, "Cards", {kSheet.x, kCardStep.y * 3}, {0, kGridTop - kCardStep.y});
    for (int i = 0; i < kCards; ++i) {
        // Index 5 gives column 2 and row 1, so that card sits one step right of the middle at x
        // 192, y 0.
        const int column = i % 3, row = i / 3;
        card(grid.object(), draw, i, {(column - 1) * kCardStep.x, (1 - row) * kCardStep.y});
    }

    draw.mGoldInfo = &metakit::goldCounter(root, "GoldInfo");
    // Below the cards, where the coins of a losing card land.
    RectTransform::of(draw.mGoldInfo->object()).setAnchoredPosition({360, -1096});
    frame.closeButton().onClick.add([&draw] { draw.OnClose(); });
    root.setActive(false);
    return draw;
}

} // namespace tw
