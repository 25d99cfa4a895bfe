/*
 * Runs a prize wheel that gives a free spin first each day and then one for a rewarded ad. Both
 * begin in startSpin; update turns the wheel at full speed for a random time, then brakes it until
 * stopSpin takes over. The prize is not drawn beforehand: stopSpin reads it from the final angle,
 * pays it, counts the spin and offers the next button. While m_bRoll is set, opening, closing and
 * new presses are refused. The date, count and angle are kept in Player::DB by uiRoulette and in
 * Preferences by uiRouletteItem.
 */
#include "meta/wheel/uiRoulette.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/effects/LoopEffects.h"
#include "framework/vqDB.h"
#include "meta/RewardedAdClaim.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/counters/btnInventory.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

constexpr float kHalfSector = uiRoulette::kSectorDegrees / 2;

// Brings an angle into the range from 0 up to, but not including, 360. The remainder keeps its
// sign, so -30 first stays -30 and then becomes 330.
float normalised(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    if (z < 0)
        z += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which has to count as 0.
    return z >= 360 ? 0 : z;
}

void setScale(Object* object, float scale) {
    if (object)
        object->transform().setLocalScale(scale);
}

} // namespace

// Where the day is kept.

int uiRoulette::getInt(std::string_view key, int fallback) const {
    // Without a profile database, reads give the fallback and writes are dropped.
    return Player::DB ? Player::DB->GetInt(key, fallback) : fallback;
}
void uiRoulette::setInt(std::string_view key, int value) {
    if (Player::DB)
        Player::DB->SetInt(key, value);
}
std::string uiRoulette::getString(std::string_view key) const {
    return Player::DB ? Player::DB->GetString(key, "") : std::string();
}
void uiRoulette::setString(std::string_view key, std::string_view value) {
    if (Player::DB)
        Player::DB->SetString(key, value);
}
float uiRoulette::getFloat(std::string_view key) const {
    return Player::DB ? Player::DB->GetFloat(key, 0) : 0;
}
void uiRoulette::setFloat(std::string_view key, float value) {
    if (Player::DB)
        Player::DB->SetFloat(key, value);
}
void uiRoulette::breadcrumb(std::string_view text) {
    popups::breadcrumb(text);
}

// These accessors use Preferences instead of the profile, so a value stored here is separate from
// the profile's entry under the same key.
int uiRouletteItem::getInt(std::string_view key, int fallback) const {
    return Preferences::getInt(key, fallback);
}
void uiRouletteItem::setInt(std::string_view key, int value) {
    Preferences::setInt(key, value);
}
std::string uiRouletteItem::getString(std::string_view key) const {
    return Preferences::getString(key, "");
}
void uiRouletteItem::setString(std::string_view key, std::string_view value) {
    Preferences::setString(key, value);
}
float uiRouletteItem::getFloat(std::string_view key) const {
    return Preferences::getFloat(key, 0);
}
void uiRouletteItem::setFloat(std::string_view key, float value) {
    Preferences::setFloat(key, value);
}

// The wheel.

void uiRoulette::onCreate() {
    if (SpinAdClaim) {
        // The ad spin is logged when its reward arrives, not when the button is pressed.
        SpinAdClaim->onReward = [this] {
            if (Main::inst) {
                Main::inst->EventLog("Roulette_Ad");
                Main::inst->StageLog("lb15", 1);
            }
            startSpin();
        };
        SpinAdClaim->onLoaded = [this] { setEnableAdButton(true); };
    }
}

int uiRoulette::sectorIndex(float degrees) {
    // Sectors are centred on multiples of kSectorDegrees, hence the added half. Angle 0 is the
    // middle of sector 0, and the last half sector before 360 gives kEntries - 1, which is sector
    // 0 seen from its other side.
    return std::clamp(static_cast<int>((normalised(degrees) + kHalfSector) / kSectorDegrees), 0, kEntries - 1);
}

float uiRoulette::angle() const {
    return RouletteImage ? normalised(RouletteImage->transform().localRotation()) : 0;
}

void uiRoulette::setAngle(float degrees) {
    if (RouletteImage)
        RouletteImage->transform().setLocalRotation(degrees);
}

int uiRoulette::spins() const {
    // A damaged count is kept within the day's spins.
    return std::clamp(getInt("Roulette_Cnt", 0), 0, kSpinsADay);
}

void uiRoulette::dayReset() {
    const std::string today = G::GetDate();
    if (getString("Roulette_Date") == today)
        return;
    // Rises once for each new date on which this runs, so it counts days of use and not calendar
    // days.
    setInt("Roulette_Day", getInt("Roulette_Day", 0) + 1);
    setInt("Roulette_Cnt", 0);
    setString("Roulette_Date", today);
}

void uiRoulette::Open() {
    // A second opening while it turns would offer its buttons again.
    if (m_bRoll)
        return;
    show();
    breadcrumb("uiRoulette::Open");
    popups::popIn(object());
    // Has to run before spins() is read, or the previous day's count would hide the free spin.
    dayReset();
    setButtons(spins(), true);
    showAmount(false);
    if (LightEffect)
        LightEffect->setActive(false);
    // The wheel appears where the last spin left it, as saved by stopSpin.
    setAngle(getFloat("Roulette_Rotate"));
    if (SpinAdClaim)
        SpinAdClaim->clearFlags();
}

// A count of 0 offers the free spin, 1 offers the ad spin, and anything higher offers neither.
void uiRoulette::setButtons(int count, bool opening) {
    setScale(SpinButton, 0);
    setScale(SpinAdButton ? &SpinAdButton->object() : nullptr, 0);
    if (SpinButton)
        SpinButton->setActive(count == 0);
    if (SpinAdButton)
        SpinAdButton->object().setActive(count == 1);
    // On opening, the face that fits the count is shown at once. After a spin it is left alone, so
    // the gold face stays up with its prize until the delayed change below.
    if (opening && !goldOnly()) {
        if (RouletteGold)
            RouletteGold->setActive(count == 0);
        for (Object* shown : {RouletteItem, MoneyInfo ? &MoneyInfo->object() : nullptr,
                              InventoryInfo ? &InventoryInfo->object() : nullptr})
            if (shown)
                shown->setActive(count == 1);
    }
    if (count != 1)
        return;
    setEnableAdButton(RewardedAdClaim::isLoaded());
    if (!goldOnly())
        invoke("changeItemRoulette", kFaceChangeSeconds, [this] { changeItemRoulette(); });
}

void uiRoulette::changeItemRoulette() {
    if (RouletteGold)
        RouletteGold->setActive(false);
    if (RouletteItem)
        RouletteItem->setActive(true);
    showAmount(false);
    if (MoneyInfo)
        MoneyInfo->object().setActive(true);
    if (InventoryInfo)
        InventoryInfo->object().setActive(true);
}

void uiRoulette::showAmount(bool shown) {
    if (RewardGoldText)
        RewardGoldText->object().setActive(shown);
    if (RewardGoldPlate)
        RewardGoldPlate->setActive(shown);
}

void uiRoulette::setEnableAdButton(bool enable) {
    if (SpinAdClaim)
        SpinAdClaim->setEnable(enable);
}

void uiRoulette::PlayRoulette() {
    // The free spin exists only while no spin has been counted today.
    if (m_bRoll || spins() != 0)
        return;
    if (Main::inst) {
        Main::inst->EventLog("Roulette");
        Main::inst->StageLog("lb14", 1);
    }
    startSpin();
}

void uiRoulette::PlayAdRoulette() {
    // Disabled first: with no ad loaded it waits for "Loaded".
    setEnableAdButton(false);
    if (!m_bRoll && SpinAdClaim)
        SpinAdClaim->claim();
}

void uiRoulette::startSpin() {
    if (SpinButton)
        SpinButton->setActive(false);
    if (SpinAdButton)
        SpinAdButton->object().setActive(false);
    m_fCurrentSpeed = InitSpeed;
    // This random time is what varies the stopping place, since the starting speed and the braking
    // are fixed.
    m_fCurrentTime = G::Rand(KeepSpeedTimeMin, KeepSpeedTimeMax);
    showAmount(false);
    if (LightEffect)
        LightEffect->setActive(true);
    // Starting from the current sector keeps the first frame from ticking for a sector the wheel
    // was already in.
    m_nOldSpinNo = sectorIndex(angle()) % (kEntries - 1);
    m_bRoll = true;
}

void uiRoulette::update() {
    if (!m_bRoll || !RouletteImage)
        return;
    const float dt = Time::delta();
    m_fCurrentTime -= dt;
    // The timer runs on below zero, and from then on each frame takes off some speed.
    if (m_fCurrentTime <= 0)
        m_fCurrentSpeed -= BreakSpeed * dt;
    setAngle(RouletteImage->transform().localRotation() - m_fCurrentSpeed * dt);
    // The ninth entry is sector 0 again: no tick at the seam.
    const int sector = sectorIndex(angle()) % (kEntries - 1);
    if (sector != m_nOldSpinNo) {
        m_nOldSpinNo = sector;
        GameSnd::Play("spin_single");
    }
    if (m_fCurrentSpeed > 0)
        return;
    stopSpin();
}

void uiRoulette::applicationPause(bool paused) {
    // A spin that the player leaves the game in, an ad's spin among them, is not lost: the wheel goes at once to where
    // its turning would stop, and pays there.
    if (!paused || !m_bRoll || !RouletteImage)
        return;
    // Works out the rest of the spin in one go. At speed 400 with 0.5 seconds left and a braking
    // of 200, the wheel turns 200 degrees at full speed and 400 * 400 / (2 * 200) = 400 while
    // braking, 600 together. Once braking has begun the timer is negative, and the first part is
    // 0.
    const float atFullSpeed = m_fCurrentSpeed * std::max(m_fCurrentTime, 0.0f);
    const float braking = BreakSpeed > 0 ? m_fCurrentSpeed * m_fCurrentSpeed / (2 * BreakSpeed) : 0;
    setAngle(RouletteImage->transform().localRotation() - atFullSpeed - braking);
    m_fCurrentSpeed = 0;
    stopSpin();
    // The game may end before anything else saves the profile: the prize is written now.
    if (!vqDBMng::Save(std::nullopt, true))
        log::warning("uiRoulette: the profile could not be saved after a spin cut short");
}

void uiRoulette::stopSpin() {
    breadcrumb("uiRoulette::SpinOk");
    const float z = angle();
    // Moves the wheel off a pin it has stopped against. The second test handles the seam at 0: an
    // angle of 0.5 and a pin at 359.5 differ by 359 but are only 1 degree apart. The first match
    // ends the search, because z no longer holds the wheel's angle after the nudge.
    for (auto pin = PinDiv.rbegin(); pin != PinDiv.rend(); ++pin)
        if (std::abs(z - normalised(*pin)) <= kPinTolerance || std::abs(z - normalised(*pin)) >= 360 - kPinTolerance) {
            setAngle(z - kPinNudge);
            break;
        }
    // Turning only ever subtracts, so the rotation is brought back within one turn before it is
    // saved.
    setAngle(angle());
    setFloat("Roulette_Rotate", angle());
    // The count from before this spin chooses the prize table, while the raised count chooses the
    // next button. Reading it after the write would pay the free spin from the item table.
    const int count = spins();
    setInt("Roulette_Cnt", count + 1);
    m_bRoll = false;

    // Read after the nudge, so the prize matches the sector in which the wheel is seen to rest.
    const int index = sectorIndex(angle());
    const Vec2 origin = RouletteImage->transform().position() + Vec2{0, kPrizeRise};
    const int amount = pay(count, index, origin);
    // An amount of 1, such as a single Hint, shows no number unless the wheel is gold only.
    if (RewardGoldText && (amount > 1 || goldOnly())) {
        showAmount(true);
        RewardGoldText->text = std::to_string(amount);
    }
    setButtons(count + 1, false);
    if (LightEffect)
        LightEffect->setActive(false);
    if (Main::inst)
        Main::inst->StageLog("lb13", amount);
    GameSnd::Play("roulette_success");
}

// Pays from the gold table on the first spin or on a gold-only wheel, otherwise from the item
// table, and returns the amount for the label and the log. The index can reach kEntries - 1, so
// the last entry of each table has to match its first.
int uiRoulette::pay(int count, int index, Vec2 origin) {
    const auto at = static_cast<std::size_t>(index);
    if (count == 0 || goldOnly()) {
        // An index beyond the table pays 0.
        const int amount = at < m_arrGolds.size() ? m_arrGolds[at] : 0;
        // A positive amount is credited at once; the coins only show it.
        if (GoldInfo)
            GoldInfo->AddGold(origin, amount, {}, kPrizeFactor, 0);
        else if (Player::inst)
            Player::inst->AddGold(amount, false);
        return amount;
    }
    const std::string line = at < m_arrItems.size() ? m_arrItems[at] : std::string();
    const ItemNum item = G::ParseItem(line);
    if (item.sName == "Gold") {
        if (GoldInfo)
            GoldInfo->AddGold(origin, item.nNum, {}, kPrizeFactor, 0);
        else if (Player::inst)
            Player::inst->AddGold(item.nNum, false);
    } else if (item.sName == "Money") {
        if (MoneyInfo)
            MoneyInfo->AddMoney(origin, item.nNum, {}, kPrizeFactor, 0);
        else if (Player::inst)
            Player::inst->AddMoney(item.nNum, false);
    } else if (item.sName == "Hint" || item.sName == "Skip") {
        // Items go to Player whether or not a counter is there to show them. Gold and Money go
        // through their counter, with Player as the fallback.
        if (Player::inst)
            Player::inst->AddItemList(line, false);
        if (InventoryInfo)
            InventoryInfo->AddItem(origin, line, {}, 1, kItemFlyDelaySeconds);
    }
    return item.nNum;
}

void uiRoulette::OnClose() {
    if (m_bRoll)
        return;
    GameSnd::Play("click");
    Close();
}

void uiRoulette::Close() {
    // Repeats the check in OnClose, so a direct call can't close a turning wheel either.
    if (m_bRoll || !isVisible())
        return;
    breadcrumb("uiRoulette::Close");
    // A face change still waiting would otherwise run after the screen has closed.
    cancelInvoke("changeItemRoulette");
    hide();
    // Prizes still in flight die with the screen: the counters hear of them now.
    if (Player::inst) {
        Player::inst->ChangeGold();
        Player::inst->ChangeMoney();
    }
    if (Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->CheckRoulette();
}

} // namespace tw
