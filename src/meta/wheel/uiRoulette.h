#pragma once

#include "framework/zScreenBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Button;
class RewardedAdClaim;
class Text;
class btnGold;
class btnInventory;
class btnMoney;

/// The daily wheel: the day's first spin is free and pays Gold from the gold face; after it the wheel turns to its
/// item face, and a second spin, for a rewarded ad, pays Money, Gold, a hint or a skip. The prize is where the
/// frame-stepped turning stops; nothing is drawn in advance.
class uiRoulette : public zScreenBase {
public:
    /// Eight sectors of 45 degrees; the ninth entry is sector 0 past the 0/360 seam.
    static constexpr float kSectorDegrees = 45;
    static constexpr int kEntries = 9;
    /// A stop this close to a pin, degrees, moves on by `kPinNudge` so that the prize is never in doubt.
    static constexpr float kPinTolerance = 0.7f;
    static constexpr float kPinNudge = 1.2f;
    /// The item face takes over this long after the free spin.
    static constexpr float kFaceChangeSeconds = 0.75f;
    /// Prizes fly from this far above the wheel's centre, world units.
    static constexpr float kPrizeRise = 0.35f;
    static constexpr float kItemFlyDelaySeconds = 1;
    static constexpr int kPrizeFactor = 3;
    static constexpr int kSpinsADay = 2;

    // Tuning and pins, set with the scene.
    float InitSpeed = 700;
    float BreakSpeed = 200;
    float KeepSpeedTimeMin = 1.8f;
    float KeepSpeedTimeMax = 2.2f;
    std::vector<float> PinDiv;

    // Set with the scene.
    Object* SpinButton = nullptr;
    Button* SpinAdButton = nullptr;
    RewardedAdClaim* SpinAdClaim = nullptr;
    Object* RouletteImage = nullptr;
    Object* RouletteGold = nullptr;
    Object* RouletteItem = nullptr;
    Object* LightEffect = nullptr;
    Text* RewardGoldText = nullptr;
    /// The plate under the amount, shown with it; may be absent.
    Object* RewardGoldPlate = nullptr;
    btnGold* GoldInfo = nullptr;
    btnMoney* MoneyInfo = nullptr;
    btnInventory* InventoryInfo = nullptr;
    /// The faces, by sector index.
    std::vector<int> m_arrGolds;
    std::vector<std::string> m_arrItems;

    void Open();
    void PlayRoulette();
    void PlayAdRoulette();
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }

    /// The sector index of a wheel angle: 0 to 8.
    static int sectorIndex(float degrees);
    /// The wheel's angle taken into [0, 360).
    float angle() const;
    bool turning() const { return m_bRoll; }
    /// Today's spins as stored, within 0 to 2.
    int spins() const;

    /// Builds both wheels' screens: the daily one, and the gold-only one when `goldOnly`.
    static uiRoulette& build(Object& canvas, bool goldOnly);

protected:
    void onCreate() override;
    void update() override;
    void applicationPause(bool paused) override;

    // Where the wheel keeps its day, and what differs in the older, gold-only wheel.
    virtual int getInt(std::string_view key, int fallback) const;
    virtual void setInt(std::string_view key, int value);
    virtual std::string getString(std::string_view key) const;
    virtual void setString(std::string_view key, std::string_view value);
    virtual float getFloat(std::string_view key) const;
    virtual void setFloat(std::string_view key, float value);
    virtual void breadcrumb(std::string_view text);
    /// Both spins pay Gold from one table.
    virtual bool goldOnly() const { return false; }

private:
    void dayReset();
    void setButtons(int count, bool opening);
    void setEnableAdButton(bool enable);
    void startSpin();
    void stopSpin();
    void changeItemRoulette();
    /// Pays the prize of that sector for the spin `count` (0 free, 1 ad) and answers its amount.
    int pay(int count, int index, Vec2 origin);
    void setAngle(float degrees);
    void showAmount(bool shown);

    float m_fCurrentTime = 0;
    float m_fCurrentSpeed = 0;
    bool m_bRoll = false;
    int m_nOldSpinNo = -1;
};

/// The older wheel: Gold on both spins, its day kept in the preferences store instead of the profile.
class uiRouletteItem final : public uiRoulette {
protected:
    int getInt(std::string_view key, int fallback) const override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    float getFloat(std::string_view key) const override;
    void setFloat(std::string_view key, float value) override;
    void breadcrumb(std::string_view) override {}
    bool goldOnly() const override { return true; }
};

} // namespace tw
