/*
 * Assembles small interface parts from the widget kit and wires them to the components that drive
 * them. A currency counter is a pill pinned to the screen's corner, with a component that is
 * handed the pill's text and icon. A rewarded-ad button is built in layers: the button, then its
 * hidden cover and spinner, then the claim that switches them, and a pulse on the holder around
 * it. The spinner-while-no-ad mode is applied last, to a claim whose button is complete.
 */
#include "meta/MetaKit.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/effects/LoopEffects.h"
#include "meta/RewardedAdClaim.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/CurrencyPill.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <tuple>

namespace tw::metakit {
namespace {

// With the centre 60 below the top edge, this height puts the pill's lower edge at 60 + 32 = 92,
// and the counters' lower limit at 102.
constexpr Vec2 kPillSize{220, 64};
/// The pill's centre from the screen's top left corner, as on the home screen.
constexpr Vec2 kPillFromCorner{150, -60};
/// The counters' lower edge, their icons and a little air under them included, from the screen's top.
constexpr float kCountersBottom = -kPillFromCorner.y + kPillSize.y / 2 + 10;
constexpr float kSpinnerSide = 64;
/// How far a claim button grows as it pulses.
constexpr float kClaimPulseScale = 1.06f;

// The counter type needs the members mGoldText and mGoldImage, whatever currency it shows; they
// point into the pill, which is on the same object as the counter.
template <typename Counter>
Counter& counter(Object& screen, std::string_view name, std::string_view sprite) {
    kit::CurrencyPill& pill = kit::CurrencyPill::create(screen, name, sprite, kPillSize);
    RectTransform& rect = RectTransform::of(pill.object());
    rect.setAnchors({0, 1}, {0, 1});
    rect.setAnchoredPosition(kPillFromCorner);
    Counter& shown = pill.object().template add<Counter>();
    shown.mGoldText = &pill.text();
    shown.mGoldImage = &pill.icon();
    return shown;
}

} // namespace

btnGold& goldCounter(Object& screen, std::string_view name) {
    return counter<btnGold>(screen, name, "icon_gold");
}

btnMoney& moneyCounter(Object& screen, std::string_view name) {
    return counter<btnMoney>(screen, name, "icon_money");
}

btnHammer& hammerCounter(Object& screen, std::string_view name) {
    return counter<btnHammer>(screen, name, "icon_hammer");
}

// Heights are measured upwards from the screen's centre, which takes a panel anchored and pivoted
// at its middle. The ribbon's rise is its top above the panel's edge: at y 20, 120 high with its
// pivot halfway, 20 + 60 = 80.
void clearOfCounters(kit::PopupFrame& frame) {
    RectTransform& panel = RectTransform::of(frame.panel());
    const RectTransform& ribbon = RectTransform::of(*frame.title().object().parent());
    // The ribbon stands on the panel's top edge, so far above it.
    const float rise = ribbon.anchoredPosition().y + ribbon.height() * (1 - ribbon.pivot().y);
    const float ribbonTop = panel.anchoredPosition().y + panel.height() / 2 + rise;
    // With a room of 500, a ribbon top at 540 lowers the panel by 40, and one at 480 leaves it
    // alone.
    const float room = Canvas::kDesignSize.y / 2 - kCountersBottom;
    if (ribbonTop > room)
        panel.setAnchoredPosition(panel.anchoredPosition() - Vec2{0, ribbonTop - room});
}

std::pair<Object*, Object*> buttonCover(Object& button, Vec2 size) {
    // Made before the spinner so that the spinner is drawn over it. Neither takes raycasts, so
    // presses still reach the button beneath.
    Image& cover = kit::panel(button, "Disabled", "ui_button_grey", size);
    cover.raycastTarget = false;
    Image& spinner = kit::icon(button, "Loading", "ui_spinner", {kSpinnerSide, kSpinnerSide}, {0, 6});
    spinner.raycastTarget = false;
    cover.object().setActive(false);
    spinner.object().setActive(false);
    return {&cover.object(), &spinner.object()};
}

std::string rewardIcon(std::string_view item) {
    if (item == "Gold")
        return "icon_gold_pile_2";
    if (item == "Money")
        return "icon_money_pile_2";
    // Names are compared by their text and with case, so "hint" would get the gift.
    for (const auto& [name, sprite] : {std::pair{"Hint", "icon_hint"}, std::pair{"Skip", "icon_skip"},
                                       std::pair{"Hammer", "icon_hammer"}, std::pair{"MagicStick", "icon_magic_stick"}})
        if (item == name)
            return sprite;
    return "icon_gift";
}

RewardedAdClaim& adClaim(Object& button, Vec2 size) {
    RewardedAdClaim& claim = button.add<RewardedAdClaim>();
    claim.Button = button.get<Button>();
    // The order must match the pair returned by buttonCover, cover first: both are plain object
    // pointers, so a swap would still compile.
    std::tie(claim.DisableImage, claim.LoadingImage) = buttonCover(button, size);
    return claim;
}

RewardedAdClaim& adClaimButton(Object& parent, std::string_view holderName, std::string_view buttonName,
                               std::string_view key, Vec2 size, Vec2 position) {
    RectTransform& holder = kit::node(parent, holderName, size, position);
    Button& button = popups::keyButton(holder.object(), buttonName, key,
                                       {.tone = kit::Tone::Green, .iconSprite = "icon_ad", .size = size});
    RewardedAdClaim& claim = adClaim(button.object(), size);
    // The pulse component sits on the holder but the claim on the button, so the claim has to be
    // given a pointer to it.
    claim.Pump = &holder.object().add<zScalePumpLoop>();
    claim.Pump->EndScale = kClaimPulseScale;
    return claim;
}

// Call it once the button has its icon and words, because a part added later is not in the face
// and would stay visible under the spinner. Calling it again gathers the face afresh.
void waitWhileNoAd(RewardedAdClaim& claim) {
    claim.waiting = RewardedAdClaim::Waiting::WhileNoAd;
    claim.Face.clear();
    if (!claim.Button)
        return;
    // Gathers the parts before any is moved. Sending them to the end one by one then keeps their
    // own order: icon, text, cover, spinner becomes cover, spinner, icon, text.
    for (Object* part : claim.Button->object().children())
        if (part != claim.DisableImage && part != claim.LoadingImage)
            claim.Face.push_back(part);
    // Over the grey cover, so that a button that is off still shows what it will do.
    for (Object* part : claim.Face)
        part->setAsLastSibling();
}

} // namespace tw::metakit
