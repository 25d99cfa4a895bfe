/*
 * Holds the players' currency balances by id, changes them on request, and keeps texts on screen
 * in step. Balances come from a saved record or from the configured starting amounts, and the
 * public ways to give or spend check the id before handing over to `ChangeCurrency`. That method
 * stores the new balance, writes the configured text and then raises `OnCurrencyChanged`.
 * `CurrencyText` listens to that event and reads the balance back from the manager, so the balance
 * has to be stored before the event goes out.
 */
#include "minigames/blocks/Currency.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace tw::Vel {
namespace {

// Returns a view into the caller's characters, so the result must not outlive them. The casts
// matter because `isspace` is undefined for negative `char` values.
std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

void CurrencyManager::awake() {
    SaveableManager::awake();
    m_currencyAmounts.clear();
    InitSave();
    // Comes after `InitSave` because -1 asks for the stored balance to be shown.
    for (const CurrencyInfo& info : currencyInfos)
        if (info.settings.currencyText)
            UpdateCurrencyText(info.id, -1);
}

const CurrencyManager::CurrencyInfo* CurrencyManager::GetCurrencyInfo(const std::string& id) const {
    for (const CurrencyInfo& info : currencyInfos)
        if (info.id == id)
            return &info;
    return nullptr;
}

bool CurrencyManager::CheckCurrencyExists(const std::string& id) const {
    // An id needs both a configuration and a balance entry; lacking either is logged and refused.
    if (GetCurrencyInfo(id) && m_currencyAmounts.contains(id))
        return true;
    log::error("[CurrencyManager] CheckCurrencyExists : The given currencyId \"{}\" does not exist", id);
    return false;
}

int CurrencyManager::GetAmount(const std::string& id) const {
    const auto found = m_currencyAmounts.find(id);
    // Unlike `CheckCurrencyExists`, an unknown id quietly reads as 0 here, so displays can ask
    // without filling the log.
    return found != m_currencyAmounts.end() && GetCurrencyInfo(id) ? found->second : 0;
}

bool CurrencyManager::TrySpend(const std::string& id, int amount) {
    // A balance equal to the amount is enough: 50 can pay 50, while 60 is refused and nothing
    // changes.
    if (!CheckCurrencyExists(id) || GetAmount(id) < amount)
        return false;
    // Forced, so the configured text follows a purchase even when its automatic update is off.
    ChangeCurrency(id, -amount, true);
    return true;
}

void CurrencyManager::Give(const std::string& id, int amount) {
    if (CheckCurrencyExists(id))
        ChangeCurrency(id, amount, false);
}

// Reads "id;amount", for example "coins; 50". Unlike the two-argument form, it forces the
// configured text to update.
void CurrencyManager::Give(const std::string& data) {
    const std::string_view text = trim(data);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        // The last part runs to the end of the text. Empty parts are kept, so "coins;" has two
        // parts and fails later at the number, while a text without a separator has one and fails
        // the count.
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (parts.size() != 2) {
        log::error("[CurrencyManager] Give(string data) : Data format incorrect: \"{}\", should be \"id;amount\"",
                   text);
        return;
    }
    const std::string_view number = trim(parts[1]);
    int amount = 0;
    const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), amount);
    // The end test rejects trailing characters such as "50x", which `from_chars` would otherwise
    // read as 50. An empty or overflowing number is reported through `failure`.
    if (failure != std::errc{} || end != number.data() + number.size()) {
        log::error("[CurrencyManager] Give(string data) : Amount must be an integer, given data: \"{}\"", text);
        return;
    }
    const std::string id(parts[0]);
    if (CheckCurrencyExists(id))
        ChangeCurrency(id, amount, true);
}

void CurrencyManager::UpdateCurrencyText(const std::string& id, int amount) {
    const CurrencyInfo* info = GetCurrencyInfo(id);
    if (!info)
        return;
    // A negative amount means the real balance; zero or more is shown as given and leaves the
    // balance untouched, so text and balance can differ.
    if (Text* text = info->settings.currencyText.get())
        text->text = std::to_string(amount < 0 ? GetAmount(id) : amount);
}

void CurrencyManager::ChangeCurrency(const std::string& id, int delta, bool force) {
    // The index operator would create a missing entry at 0, which is why callers check the id
    // first.
    int& balance = m_currencyAmounts[id];
    balance += delta;
    if (const CurrencyInfo* info = GetCurrencyInfo(id); info && (info->settings.autoUpdateCurrencyText || force))
        if (Text* text = info->settings.currencyText.get())
            text->text = std::to_string(balance);
    OnCurrencyChanged(id);
}

// Writes the shape `LoadSaveData` reads, such as {"amounts":{"coins":120}}; the two must change
// together.
Json CurrencyManager::Save() {
    Json amounts = Json::object();
    for (const auto& [id, amount] : m_currencyAmounts)
        amounts[id] = amount;
    Json record = Json::object();
    record["amounts"] = std::move(amounts);
    return record;
}

void CurrencyManager::LoadSaveData(bool exists, const Json& saveData) {
    m_currencyAmounts.clear();
    // Starting amounts apply only when there is no record at all.
    if (!exists) {
        for (const CurrencyInfo& info : currencyInfos)
            m_currencyAmounts[info.id] = info.startingAmount;
        return;
    }
    if (const Json* amounts = saveData.find("amounts"); amounts && amounts->isObject())
        for (const auto& member : amounts->members())
            if (GetCurrencyInfo(member.key) && member.value.isInt())
                m_currencyAmounts[member.key] = static_cast<int>(member.value.asInt());
}

void CurrencyText::start() {
    m_uiText = object().get<Text>();
    // Shows the present balance at once, since the event reports later changes only.
    Show();
    if (CurrencyManager* wallet = CurrencyManager::Instance())
        wallet->OnCurrencyChanged += NotiHandler<const std::string&>(*this, &CurrencyText::OnCurrencyChanged);
}

void CurrencyText::destroyed() {
    // Removes the handler built from the same object and method as in `start`, so the manager does
    // not call a destroyed text. The existence test covers a manager that went first.
    if (CurrencyManager::Exists())
        CurrencyManager::Instance()->OnCurrencyChanged -=
            NotiHandler<const std::string&>(*this, &CurrencyText::OnCurrencyChanged);
}

void CurrencyText::OnCurrencyChanged(const std::string& id) {
    if (id == currencyId)
        Show();
}

void CurrencyText::Show() {
    Text* text = m_uiText.get();
    if (!text)
        return;
    // A missing manager counts as 0, so it too shows `zeroString` when that option is on, and "0"
    // otherwise.
    const int amount = CurrencyManager::Exists() ? CurrencyManager::Instance()->GetAmount(currencyId) : 0;
    text->text = amount == 0 && displayZeroString ? zeroString : std::to_string(amount);
}

} // namespace tw::Vel
