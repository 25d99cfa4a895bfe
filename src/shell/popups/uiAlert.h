#pragma once

#include "framework/zScreenBase.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Button;
class Image;
class SkeletonGraphic;
class Text;

/// The shared message box: a text and one button, optionally a costume preview or a Gold or Money reward that it
/// credits as it opens. Its callback runs after it has closed, with the button's result text.
class uiAlert : public zScreenBase {
public:
    /// How much taller the box grows for a costume preview and for a reward row, design pixels.
    static constexpr float kCostumeExtraHeight = 300;
    static constexpr float kRewardExtraHeight = 50;
    /// Between a Gold or Money reward's icon and its amount, design pixels.
    static constexpr float kRewardGap = 12;
    /// The costume preview's height in the box, design pixels.
    static constexpr float kCostumeViewY = -90;
    static constexpr float kBackgroundAlpha = 0.85f;
    static constexpr float kBackgroundFadeSeconds = 0.15f;
    /// One turn of the spinner, seconds.
    static constexpr float kSpinnerTurnSeconds = 2;

    // Set with the scene.
    Object* mBoxImage = nullptr;
    Object* ItemGroup = nullptr;
    Image* ItemImage = nullptr;
    Text* ItemText = nullptr;
    std::string GoldSprite = "icon_gold";
    std::string MoneySprite = "icon_money";
    Text* mContentText = nullptr;
    Button* mOKButton = nullptr;
    Object* mButtonDisableImage = nullptr;
    Object* mButtonLoadingImage = nullptr;
    SkeletonGraphic* m_animSpy = nullptr;

    /// `sImgName`: none, a costume ("suit_...") or its thumbnail ("thum_..."), or "Gold" / "Money" with `nNum`.
    /// `fDelay`: seconds before the button works.
    void Open(std::string_view content, std::function<void(const std::string&)> onCallBack = {},
              const std::optional<std::string>& sImgName = std::nullopt, float fDelay = 0, int nNum = 0);
    void OnClickButton(const std::string& result);
    void OnClose();
    void Close();
    void setEnableButton(bool on);
    void setEnableOkButton() { setEnableButton(true); }
    void onBackKeyClicked() override { OnClose(); }

    /// Builds the window under a canvas and wires its fields; it starts hidden.
    static uiAlert& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void layOutReward();

    Image* m_imgBackground = nullptr;
    std::function<void(const std::string&)> m_onCallBack;
    Vec2 m_vec2Box;
    float m_fBoxHeight = 0;
};

} // namespace tw
