/*
 * Keeps a counter's text in step with the profile. Enabling subscribes to the event given by
 * changed() and shows value() at once; each later event restarts a per-frame count from the
 * previous value to the new one. The Money and Hammer counters swap the hooks and share the
 * counting. The Add methods send icons through Main, and without a callback the arrival of icon 0
 * asks the profile to announce the change, which starts the count.
 */
#include "shell/counters/btnGold.h"

#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "shell/Main.h"
#include "shell/Player.h"

#include <cmath>
#include <cstdlib>

namespace tw {

void btnGold::enabled() {
    if (!Player::inst)
        return;
    m_cPlayer = Player::inst;
    m_bCreate = true;
    changed() += onNotiVoid(*this, &btnGold::OnChangeGold);
    m_nGold = value();
    if (mGoldText)
        mGoldText->text = format(m_nGold);
}

void btnGold::disabled() {
    if (!m_bCreate)
        return;
    // The kept pointer is only compared here, so a profile that has since been replaced is not
    // touched through its event.
    if (Player::inst == m_cPlayer && m_cPlayer)
        changed() -= onNotiVoid(*this, &btnGold::OnChangeGold);
    if (m_corGold)
        stopRoutine(std::exchange(m_corGold, {}));
}

int btnGold::value() const {
    return m_cPlayer ? m_cPlayer->Gold() : 0;
}

// Needs m_cPlayer to be set, unlike value(); enabled() and disabled() call it only after that
// check.
Multicast<>& btnGold::changed() const {
    return m_cPlayer->OnChangeGold;
}

std::string btnGold::format(int value) const {
    return Player::GetGold(value);
}

void btnGold::OnChangeGold() {
    if (m_corGold)
        stopRoutine(std::exchange(m_corGold, {}));
    const int from = m_nGold;
    m_nGold = value();
    m_corGold = startRoutine(countUp(static_cast<float>(from), m_nGold));
}

Routine btnGold::countUp(float from, int to) {
    float current = from;
    // Each frame closes 9.5% of the gap: from 0 to 100 the value goes to 9.5, then about 18.1, and
    // after 13 steps the gap is about 27, so the loop ends and the exact value is written. A
    // change of 30 or less skips the loop.
    while (std::abs(static_cast<float>(to) - current) > kEaseAbove) {
        current += (static_cast<float>(to) - current) * kEaseShare;
        if (mGoldText)
            mGoldText->text = G::numberComma(static_cast<int>(current));
        co_await nextFrame();
    }
    if (mGoldText)
        mGoldText->text = format(to);
    // Clearing the id turns countingUp() false and keeps a later change from stopping a finished
    // routine.
    m_corGold = {};
}

void btnGold::AddGold(Vec2 start, int amount, std::function<bool()> callback, int multiplier, float delay) {
    if (Main::inst && mGoldImage)
        Main::inst->AddGold(object(), mCoinImage, start, *mGoldImage, amount, std::move(callback), multiplier, delay);
}

void btnGold::OnClickGoldShop() {
    GameSnd::Play("click");
    if (Main::inst)
        Main::inst->onAction("goldshop");
}

int btnMoney::value() const {
    return m_cPlayer ? m_cPlayer->Money() : 0;
}

Multicast<>& btnMoney::changed() const {
    return m_cPlayer->OnChangeMoney;
}

void btnMoney::AddMoney(Vec2 start, int amount, std::function<bool()> callback, int multiplier, float delay) {
    if (Main::inst && mGoldImage)
        Main::inst->AddMoney(object(), mCoinImage, start, *mGoldImage, amount, std::move(callback), multiplier, delay);
}

void btnMoney::OnClickMoneyShop() {
    GameSnd::Play("click");
    if (Main::inst)
        Main::inst->onAction("MoneyShop");
}

int btnHammer::value() const {
    return m_cPlayer ? m_cPlayer->Hammer() : 0;
}

Multicast<>& btnHammer::changed() const {
    return m_cPlayer->OnChangeItem;
}

void btnHammer::AddHammer(Vec2 start, int count, std::function<bool()> callback, int multiplier, float delay) {
    const std::string list = "Hammer=" + std::to_string(count);
    // The flight credits nothing itself, so the hammers are added first, even without Main. The
    // multiplier only adds icons: 3 hammers at multiplier 2 fly 6 icons.
    if (Player::inst)
        Player::inst->AddItemList(list, false);
    if (Main::inst)
        Main::inst->AddItem(object(), start, object(), list, callback, multiplier, delay);
}

void btnHammer::OnClickHammerShop() {
    GameSnd::Play("click");
    if (Main::inst)
        Main::inst->onAction("HammerShop");
}

} // namespace tw
