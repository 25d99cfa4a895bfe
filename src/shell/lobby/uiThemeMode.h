#pragma once

#include "framework/zScreenBase.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Button;
class Image;
class Main;
class ScrollRect;
struct StageInfo;
class Text;
class uiLobby;
class uiThemeMap;
class uiThemeMode;

/// One card of the theme selection: the theme's name and picture, its progress, its lock (Gold or a costume) and the
/// reward for finishing it.
class StageTheme : public Component {
public:
    // Set with the scene.
    std::string mTheme;
    Text* ThemeNameText = nullptr;
    Text* mTxtStage = nullptr;
    Object* BarRect = nullptr;
    Object* LockImage = nullptr;
    Image* RewardImage = nullptr;
    Text* RewardAmountText = nullptr;
    Object* RewardCheckImage = nullptr;
    int GoldPrice = 1800;
    std::string CheckSpy;
    std::string ClearEventCode;
    std::string StageLogCode;
    /// The progress bar's full width, design pixels.
    float BarWidth = 200;

    // The completion reward, read from the reward icon at set-up.
    int RewardGold = 0;
    int RewardMoney = 0;
    std::string RewardSpy;

    void Set(uiThemeMode& screen);
    void Check();
    bool isUnLock() const;
    bool CheckUnLock();
    void buySpecialMissionOk();
    void goSpyShipShop();
    void SendClearEvent();
    void OnClickStartStage();
    void OnClickThemeMap();

private:
    std::string unlockKey() const { return mTheme + "_UnLock"; }
    int maxStage() const;
    std::string namedTheme() const;

    uiThemeMode* m_uiThemeMode = nullptr;
    int m_nOldStage = -1;
};

/// The theme selection: a card per special theme.
class uiThemeMode : public zScreenBase {
public:
    // Set with the scene.
    Object* mThemeGroup = nullptr;
    uiThemeMap* mThemeMapUI = nullptr;
    /// Opens the costume shop at that costume; empty while the game has no costume shop.
    std::function<void(const std::string& costume)> OpenSkinShop;

    void Open();
    void Close();
    void OnClose();
    void StartStage(std::string_view theme, int stage);
    void ThemeMap(std::string_view theme);
    StageTheme* GetTheme(std::string_view theme) const;
    int GetTotalClearMission() const;
    std::vector<StageTheme*> cards() const;
    void onBackKeyClicked() override { OnClose(); }

    /// Asks for a spend through the controller's spend dialog: at a price of 0 it offers a plain OK.
    void spend(const std::string& text, std::function<void()> onPaid, int price);

    /// Builds the theme selection and its stage list under a canvas, hidden, from the theme catalog.
    static uiThemeMode& build(Object& canvas, Main& main);

protected:
    void onCreate() override;
};

/// A button of a theme's stage list.
class btnThemeStage : public Component {
public:
    // Set with the scene.
    Text* mStageTxt = nullptr;
    Object* mHardImage = nullptr;
    Object* mLikeImage = nullptr;
    Object* mSelectImage = nullptr;
    Object* DisableImage = nullptr;
    Button* mButton = nullptr;

    void Set(std::string_view theme, const StageInfo& info);

    uiThemeMap* m_uiThemeMap = nullptr;

protected:
    void start() override;

private:
    std::string mTheme;
    int m_nStage = 0;
};

/// The stage list of one theme: any open stage starts from here.
class uiThemeMap : public zScreenBase {
public:
    // Set with the scene.
    /// Makes one stage button under the content group.
    std::function<btnThemeStage&(Object& content)> mThemeStage;
    Object* mContentGroup = nullptr;
    ScrollRect* GroupScrollRect = nullptr;
    Text* mTitleText = nullptr;
    uiThemeMode* m_uiThemeMode = nullptr;

    void Open(std::string_view theme);
    void Close();
    void OnClose();
    const std::string& theme() const { return mTheme; }
    void onBackKeyClicked() override { OnClose(); }

protected:
    void onCreate() override {}

private:
    std::string mTheme;
};

} // namespace tw
