#include "meta/MetaKit.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "meta/RewardedAdClaim.h"
#include "shell/counters/btnGold.h"
#include "widgets/CurrencyPill.h"
#include "widgets/Kit.h"

namespace tw::metakit {
namespace {

constexpr Vec2 kPillSize{220, 64};
constexpr float kSpinnerSide = 64;

template <typename Counter>
Counter& counter(Object& parent, std::string_view name, std::string_view sprite, Vec2 fromTop) {
    kit::CurrencyPill& pill = kit::CurrencyPill::create(parent, name, sprite, kPillSize);
    RectTransform& rect = RectTransform::of(pill.object());
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setAnchoredPosition(fromTop);
    Counter& shown = pill.object().template add<Counter>();
    shown.mGoldText = &pill.text();
    shown.mGoldImage = &pill.icon();
    return shown;
}

} // namespace

btnGold& goldCounter(Object& parent, std::string_view name, Vec2 fromTop) {
    return counter<btnGold>(parent, name, "icon_gold", fromTop);
}

btnMoney& moneyCounter(Object& parent, std::string_view name, Vec2 fromTop) {
    return counter<btnMoney>(parent, name, "icon_money", fromTop);
}

RewardedAdClaim& adClaim(Object& button, Vec2 size) {
    RewardedAdClaim& claim = button.add<RewardedAdClaim>();
    claim.Button = button.get<Button>();
    Image& cover = kit::panel(button, "Disabled", "ui_button_grey", size);
    cover.raycastTarget = false;
    claim.DisableImage = &cover.object();
    Image& spinner = kit::icon(button, "Loading", "ui_spinner", {kSpinnerSide, kSpinnerSide}, {0, 6});
    spinner.raycastTarget = false;
    claim.LoadingImage = &spinner.object();
    cover.object().setActive(false);
    spinner.object().setActive(false);
    return claim;
}

} // namespace tw::metakit
