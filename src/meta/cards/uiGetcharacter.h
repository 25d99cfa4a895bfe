#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Button;
class Main;
class SkeletonGraphic;
class Text;
class btnGold;
class uiGetcharacter;
class uiSelect;

/// One card of the draw: face down it carries the tap; face up it shows either its Gold or the costume.
class btnAdCard : public Component {
public:
    // Set with the scene.
    Object* mCloseButton = nullptr;
    Object* mOpenButton = nullptr;
    Object* mFailImage = nullptr;
    Object* mCharImage = nullptr;
    /// The face of a card revealed after a win.
    Object* mOpenImage = nullptr;
    Object* mLoadingBox = nullptr;
    Object* mLoadingImage = nullptr;
    /// Digits of the Gold a losing card pays.
    Text* mGoldText = nullptr;

    /// Seconds a full turn of the waiting spinner takes.
    static constexpr float kSpinSeconds = 2;

    void SetNo(uiGetcharacter& owner, int index);
    void SetOpen(bool open, bool win);
    void SetOpenAll();
    bool IsOpen() const;
    bool IsWin() const;
    void OnClickOpen();
    void StartLoading();
    void StopLoading();
    int GetBonusGold() const;
    void UpdateLanguage() {}
    int number() const { return m_nNo; }

private:
    uiGetcharacter* m_uiGetcharacter = nullptr;
    int m_nNo = 0;
};

/// The card draw of one costume: nine face-down cards, each pick paid with Gold or a rewarded ad through the
/// pay-with chooser. A pick either reveals the costume, which is granted at once, or pays the Gold on its card.
/// The chance rises with every card turned and the ninth always wins. The cards turned stay turned between visits.
class uiGetcharacter : public zScreenBase {
public:
    static constexpr int kCards = 9;
    /// One in n wins, by the number of cards turned before the pick.
    static constexpr std::array<int, kCards> kProbability{12, 10, 8, 6, 5, 4, 3, 2, 1};
    /// Seconds: the card turns, the end follows a win, and the backdrop answers after the opening.
    static constexpr float kTurnSeconds = 1.5f;
    static constexpr float kCompleteSeconds = 1;
    static constexpr float kBackgroundSeconds = 2.3f;

    // Set with the scene.
    SkeletonGraphic* m_figureSpy = nullptr;
    Button* BackgroundImage = nullptr;
    std::vector<btnAdCard*> mBtnAdCards;
    btnGold* mGoldInfo = nullptr;
    uiSelect* SelectUI = nullptr;

    /// Ignored while open.
    void Open(std::string_view id);
    void Close();
    /// Ignored while a card is pending.
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }
    void StartOpen(btnAdCard& card);
    void StartOpenNext(const std::string& kind, int amount);
    void OpenNext();
    void OpenOk();
    void OpenComplete();
    void openAllCards();
    void OnSkinItem();
    void OnBackgroundButtonEnable();
    Sprite GetSprite() const;

    /// The stored faces: "1" for a card face up, read as "0" wherever the stored text is short or holds other
    /// characters.
    static std::string readCards(std::string_view stored);

    const std::string& costume() const { return m_sSkinName; }
    btnAdCard* pending() const { return m_openCard; }
    int remaining() const { return m_nRemainCard; }
    const std::string& cards() const { return m_arrCardData; }

    static uiGetcharacter& build(Object& canvas);

protected:
    void onCreate() override;

private:
    std::string m_sSkinName;
    btnAdCard* m_openCard = nullptr;
    int m_nRemainCard = 0;
    std::string m_arrCardData;
    Main* m_cMain = nullptr;
};

} // namespace tw
