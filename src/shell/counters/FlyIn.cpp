#include "shell/counters/FlyIn.h"

#include "engine/anim/Tween.h"
#include "engine/render/Material.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "shell/Main.h"
#include "shell/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace tw {
namespace {

/// One Gold or Money icon for every this much of the amount, within these bounds.
constexpr int kAmountPerIcon = 100;
constexpr int kMinIcons = 3;
constexpr int kMaxIcons = 15;
/// Each step of the multiplier past the first delays the flight this much, seconds.
constexpr float kMultiplierDelaySeconds = 0.3f;
/// The burst: its time, how far it scatters (world units either way) and the scale it grows to.
constexpr float kBurstMinSeconds = 0.12f;
constexpr float kBurstMaxSeconds = 0.18f;
constexpr float kScatter = 0.5f;
constexpr float kBurstScale = 0.5f;
constexpr float kItemBurstScale = 0.7f;
/// An item icon lands at this share of the target's scale.
constexpr float kItemLandScale = 0.5f;
/// The rest between burst and flight, the flight, and how much longer each later icon flies, seconds.
constexpr float kRestMinSeconds = 0.1f;
constexpr float kRestMaxSeconds = 0.2f;
constexpr float kFlightMinSeconds = 0.3f;
constexpr float kFlightMaxSeconds = 0.4f;
constexpr float kFlightStepSeconds = 0.02f;
/// An icon turned away jumps off this far (world units) in this time.
constexpr float kJumpAwayX = 3;
constexpr float kJumpAwayMinY = -4;
constexpr float kJumpAwayMaxY = -3;
constexpr float kJumpBasePower = 3;
constexpr float kJumpSeconds = 1.2f;
/// The landing flash: from grey under the additive material up to white, then down to black, which vanishes.
constexpr Color kLandGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kFlashUpSeconds = 0.1f;
constexpr float kFlashDownSeconds = 0.2f;

/// What one fly-in keeps for its whole flight; an item fly-in keeps one of these per line.
struct Flight {
    onRecvGold callback;
    int amount = 0;
    bool bCallOk = true;
};

enum class Wallet { Gold, Money, Item };

int walletIcons(int amount, int multiplier) {
    const int icons = (std::abs(amount) + kAmountPerIcon - 1) / kAmountPerIcon;
    return std::clamp(icons, kMinIcons, kMaxIcons) * multiplier;
}

void land(Object& icon, Image& image, std::string_view sound) {
    GameSnd::Play(sound);
    image.color = kLandGrey;
    image.material = Material::additive();
    Sequence flash = Tweens::sequence(icon);
    flash.append(Tweens::blendColor(image, Color::white(), kFlashUpSeconds));
    flash.append(Tweens::blendColor(image, Color::black(), kFlashDownSeconds));
    flash.appendCallback([&icon] { icon.destroy(); });
}

void jumpAway(Object& icon) {
    const Vec2 to =
        icon.transform().position() + Vec2{G::Rand(-kJumpAwayX, kJumpAwayX), G::Rand(kJumpAwayMinY, kJumpAwayMaxY)};
    Tweens::jump(icon, to, kJumpBasePower + G::Rand(1.0f, 2.0f), 1, kJumpSeconds)
        .ease(Ease::InFlash)
        .onComplete([&icon] { icon.destroy(); });
}

/// Makes icon `index` of a fly-in and sends it on its way; `arrive` runs when it reaches the target's scale.
void launch(Object& parent, std::string_view sprite, Vec2 start, Object& target, int index, int multiplier, float delay,
            float burstScale, Vec2 landScale, std::function<void(Object&, Image&)> arrive) {
    Object& icon = RectTransform::create("FlyIcon", &parent).object();
    icon.setLayer(Layers::byName("UI"));
    Image& image = icon.add<Image>(G::getSprite(sprite));
    image.raycastTarget = false;
    // An icon flies out of whatever holds its counter: a scrolling list's mask must not cut it off.
    image.maskable = false;
    image.setNativeSize();
    icon.add<AddGold>();
    icon.transform().setPosition(start);
    icon.transform().setLocalScale(0.0f);

    // Drawn in this order, so that a seed gives the same flight.
    const float burst = G::Rand(kBurstMinSeconds, kBurstMaxSeconds);
    const Vec2 scatter{G::Rand(-kScatter, kScatter), G::Rand(-kScatter, kScatter)};
    const float rest = G::Rand(kRestMinSeconds, kRestMaxSeconds);
    const float flight = G::Rand(kFlightMinSeconds, kFlightMaxSeconds) + kFlightStepSeconds * index;

    Tweens::move(icon, start + scatter, burst);
    Tweens::scale(icon, burstScale, burst);
    const float wait = (multiplier - 1) * kMultiplierDelaySeconds + burst + rest + delay;
    const Vec2 to = target.transform().position();
    Tweens::moveX(icon, to.x, flight).delay(wait).ease(Ease::InSine);
    Tweens::moveY(icon, to.y, flight).delay(wait).ease(Ease::InOutQuad);
    Tweens::scale(icon, landScale, flight).delay(wait).ease(Ease::InOutElastic).onComplete([&icon, &image, arrive] {
        arrive(icon, image);
    });
}

void walletFlyIn(Wallet wallet, Object& parent, std::string_view sprite, Vec2 start, Object& target, int amount,
                 onRecvGold callback, int multiplier, float delay) {
    if (amount == 0)
        return;
    Player* player = Player::inst;
    if (amount > 0 && player) {
        if (wallet == Wallet::Gold)
            player->AddGold(amount, false);
        else
            player->AddMoney(amount, false);
    }
    auto state = std::make_shared<Flight>(Flight{.callback = std::move(callback), .amount = amount});
    const std::string_view sound = wallet == Wallet::Gold ? "coin_get" : "money_get2";
    const int icons = walletIcons(amount, multiplier);
    for (int i = 0; i < icons; ++i)
        launch(parent, sprite, start, target, i, multiplier, delay, kBurstScale, target.transform().localScale(),
               [state, wallet, sound, i](Object& icon, Image& image) {
                   if (i == 0) {
                       if ((state->amount > 0 || !state->callback) && Player::inst) {
                           if (wallet == Wallet::Gold)
                               Player::inst->ChangeGold();
                           else
                               Player::inst->ChangeMoney();
                       }
                       if (state->callback)
                           state->bCallOk = state->callback();
                   }
                   if (state->callback && !state->bCallOk)
                       jumpAway(icon);
                   else
                       land(icon, image, sound);
               });
}

} // namespace

void AddGold::disabled() {
    Tweens::kill(object());
    if (auto* image = get<Image>())
        Tweens::kill(*image);
    object().destroy();
}

void Main::AddGold(Object& parent, std::string_view sprite, Vec2 start, Object& target, int amount, onRecvGold callback,
                   int multiplier, float delay) {
    walletFlyIn(Wallet::Gold, parent, sprite, start, target, amount, std::move(callback), multiplier, delay);
}

void Main::AddMoney(Object& parent, std::string_view sprite, Vec2 start, Object& target, int amount,
                    onRecvGold callback, int multiplier, float delay) {
    walletFlyIn(Wallet::Money, parent, sprite, start, target, amount, std::move(callback), multiplier, delay);
}

void Main::AddItem(Object& parent, Vec2 start, Object& target, std::string_view list, const onRecvGold& callback,
                   int multiplier, float delay) {
    for (const ItemNum& line : G::ParseItemNum(list, '\n')) {
        const auto sprite = ItemSpriteList.find(line.sName);
        if (sprite == ItemSpriteList.end())
            continue;
        const int icons = multiplier * line.nNum;
        if (icons <= 0)
            continue;
        auto state = std::make_shared<Flight>(Flight{.callback = callback, .amount = line.nNum});
        for (int i = 0; i < icons; ++i)
            launch(parent, sprite->second, start, target, i, multiplier, delay, kItemBurstScale,
                   target.transform().localScale() * kItemLandScale, [state, i](Object& icon, Image& image) {
                       if (i == 0) {
                           if (!state->callback) {
                               if (Player::inst)
                                   Player::inst->ChangeItem();
                           } else {
                               state->bCallOk = state->callback();
                           }
                       }
                       if (state->callback && !state->bCallOk)
                           jumpAway(icon);
                       else
                           land(icon, image, "money_get");
                   });
    }
}

} // namespace tw
