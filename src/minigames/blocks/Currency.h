#pragma once

#include "minigames/common/Vel.h"

#include "engine/ui/Text.h"
#include "framework/Multicast.h"

#include <map>
#include <string>
#include <vector>

namespace tw::Vel {

/// The game's wallet: a balance for each configured currency, saved, and shown in the texts set for them.
class CurrencyManager final : public SaveableManager<CurrencyManager> {
public:
    struct CurrencyInfo {
        std::string id;
        int startingAmount = 0;
        struct Settings {
            bool autoUpdateCurrencyText = true;
            Handle<Text> currencyText;
        } settings;
    };

    std::vector<CurrencyInfo> currencyInfos;
    /// Told the id of every currency whose balance changed.
    Multicast<const std::string&> OnCurrencyChanged;

    const CurrencyInfo* GetCurrencyInfo(const std::string& id) const;
    /// Logs an error for an id that is not configured or holds no balance.
    bool CheckCurrencyExists(const std::string& id) const;
    int GetAmount(const std::string& id) const;
    bool TrySpend(const std::string& id, int amount);
    void Give(const std::string& id, int amount);
    /// "id;amount".
    void Give(const std::string& data);
    /// Shows the amount in the currency's text; a negative amount shows the balance.
    void UpdateCurrencyText(const std::string& id, int amount);

    std::string SaveId() const override { return "currency_manager"; }
    Json Save() override;
    void LoadSaveData(bool exists, const Json& saveData) override;

protected:
    void awake() override;

private:
    void ChangeCurrency(const std::string& id, int delta, bool force);

    std::map<std::string, int> m_currencyAmounts;
};

/// A label that shows one currency's balance and follows its changes.
class CurrencyText final : public Component {
public:
    std::string currencyId;
    bool displayZeroString = false;
    std::string zeroString;

protected:
    void start() override;
    void destroyed() override;

private:
    void Show();
    void OnCurrencyChanged(const std::string& id);

    Handle<Text> m_uiText;
};

} // namespace tw::Vel
