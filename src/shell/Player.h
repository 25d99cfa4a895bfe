#pragma once

#include "engine/scene/Component.h"
#include "framework/Multicast.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Object;
class SkeletonData;
class SkeletonRenderer;
class vqDB;

/// The player's persistent profile: both wallets, the item counters, the progress of every theme, the liked stages
/// and the costumes. All crediting and spending goes through it. Its database "Theme" is shared: other screens keep
/// their own keys there through `Player::DB`. One per run, kept across scene changes.
class Player : public Component {
public:
    static inline Player* inst = nullptr;
    /// The profile database "Theme"; null until the profile is created.
    static inline vqDB* DB = nullptr;

    /// The costume every new profile wears, and the woman's figure's own default.
    static constexpr std::string_view kDefaultSkin = "suit_001";
    static constexpr std::string_view kDefaultGirlSkin = "suit_harlequin";

    // Set with the scene.
    /// Starting wallets used only when there is no configuration client.
    int StartGold = 0;
    int StartMoney = 0;
    /// The man's and the woman's figure; each holds one skin per costume of its figure.
    std::shared_ptr<const SkeletonData> SpySkeleton;
    std::shared_ptr<const SkeletonData> GirlSpySkeleton;
    /// The rows of the costume shop's list of the man's costumes: each row named after its costume id, with an image
    /// child "imgChar" showing the thumbnail. Read once, when the profile is created; may be absent.
    Object* SpySkinRows = nullptr;
    /// The costume shop's analytics name of a costume; the empty text while no shop answers.
    std::function<std::string(std::string_view)> SkinEventName;

    // Change events.
    Multicast<> OnChangeGold;
    Multicast<> OnChangeMoney;
    Multicast<> OnChangeItem;
    Multicast<> OnCheckItem;
    Multicast<> OnChangeHammer;

    // Wallets and items.
    int Gold() const { return m_nGold; }
    int Money() const { return m_nMoney; }
    /// The wallets as stored; price checks use these.
    int GoldReal() const;
    int MoneyReal() const;
    int Hammer() const;
    int MagicStick() const;
    /// Credits a signed amount (false only for 0); a negative amount plays "gold". No lower bound.
    bool AddGold(int amount, bool notify);
    void AddMoney(int amount, bool notify);
    /// Spends the price, or opens the gold shop and answers false.
    bool UseGold(int price);
    bool UseMoney(int price);
    int GetItem(std::string_view name) const;
    /// "suit_..." records a costume; "Gold" and "Money" go to the wallets; any other name to its counter.
    void AddItem(std::string_view name, int amount, bool notify);
    /// Credits every line "name=count" of the list; the Gold of the list, else its first Money, else 0.
    int AddItemList(const std::optional<std::string>& list, bool notify);
    void ChangeGold();
    /// Reads both wallets from the database again and tells the counters; for a wallet changed behind the profile.
    void loadWallets();
    void ChangeMoney() { OnChangeMoney(); }
    void ChangeItem() { OnChangeItem(); }
    void ChangeHammer() { OnChangeHammer(); }
    /// An amount with thousands separators; without one, the wallet in memory.
    std::string GetGold() const { return GetGold(m_nGold); }
    std::string getGold() const { return GetGold(); }
    std::string GetMoney() const { return GetMoney(m_nMoney); }
    static std::string GetGold(int amount);
    static std::string GetMoney(int amount) { return GetGold(amount); }

    // Progress.
    /// Records the highest started stage of the theme; true for a new highest.
    bool StartStage(std::string_view theme, int stage);
    /// Records a first clear and saves the profile; false for a replay of a cleared stage.
    bool ClearStage(std::string_view theme, int stage);
    int GetStage(std::string_view theme) const;
    int GetDefaultStage() const { return GetStage("default"); }
    int GetPlace() const;

    // Liked stages: every index followed by ",", in the order liked.
    void SetLike(int stageIndex, bool liked);
    /// Whole entries only: 2 is not found in "12,".
    bool IsLike(int stageIndex) const;
    void AllClearLike();
    const std::string& likes() const { return m_sNormalLike; }

    // Costumes.
    const std::string& SkinName() const { return m_skinName; }
    /// Wears the costume and stores the choice.
    void SkinName(std::string_view id);
    /// Records the costume as owned and flushes the preferences store at once.
    void BuySkinItem(std::string_view id, bool notify, int unused = 0);
    bool IsBuySkinItem(std::string_view id) const;
    int GetCntAdSkinItem(std::string_view id) const;
    int AddCntAdSkinItem(std::string_view id);
    /// The woman's figure for her costumes, else the man's; remembers which.
    std::shared_ptr<const SkeletonData> GetSpySkeleton(std::string_view id);
    static bool IsGirlSkin(std::string_view id);
    bool IsGirlSpy() const { return m_bGirlSpy; }
    /// Dresses a view in the costume (the worn one when none is given), changing its figure when needed.
    void SetSkin(SkeletonRenderer& view, std::optional<std::string_view> id = std::nullopt);
    static std::string GetCeremonySkin(std::string_view id);
    std::string GetCeremonySpy() const { return GetCeremonySkin(m_skinName); }
    /// Plays the costume's ceremony on track 0; unless looping, it idles afterwards.
    void PlayCeremony(std::optional<std::string_view> id, SkeletonRenderer& view, bool loop);
    std::string GetThumbToSkinName(std::string_view thumb) const;
    std::string GetSkinNameToThumb(std::string_view id) const;
    void AllOpenCharcater();
    /// The costume shop's rows, once they exist: the thumbnail table is built again from them.
    void SetSpySkinRows(Object* rows);
    /// One row of the costume table.
    struct Costume {
        std::string id;
        std::string thumbnail;
        bool girl = false;
        /// The ceremony is followed by its "_loop" animation.
        bool loop = false;
    };
    /// The costume table in its order ("catalog/costumes.json"): the 1-based place is the costume's number in the
    /// stage log.
    static const std::vector<Costume>& costumes();

    /// Moves a save of the old form (plain preferences, marked by "ItemGold") into the database once, keeps a backup
    /// of its main values in the file `kLegacyBackup` and reports them; before the starting wallets are given.
    void convertData();
    static constexpr std::string_view kLegacyBackup = "Varnoq.game";

protected:
    void awake() override;
    void destroyed() override;

private:
    void buildThumbMap();

    int m_nGold = 0;
    int m_nMoney = 0;
    std::string m_sNormalLike;
    std::string m_skinName;
    bool m_bGirlSpy = false;
    std::map<std::string, std::string, std::less<>> m_dicCharThumb;
    bool m_bDuplicate = false;
};

} // namespace tw
