#pragma once

#include "engine/render/Sprite.h"
#include "framework/zScreenBase.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Main;
class Player;
class ScrollRect;
class SkeletonGraphic;
class SkinItem;
class Transform;

/// The costume shop: every costume as a row, in which the player tries costumes on, unlocks them (Gold, the card
/// draw, the check-in) and chooses the one worn. It is also the game's costume lookup, answerable before its first
/// show: rows by id, by thumbnail, by limit stage and by theme.
class uiSkinShop : public zScreenBase {
public:
    // Set with the scene.
    Sprite i_sprNormalBack;
    Sprite i_sprSelectBack;
    Object* i_imgSpotLight = nullptr;
    Object* i_tabMan = nullptr;
    ScrollRect* i_scrollMan = nullptr;
    /// The catalogue: its active children are the rows.
    Object* i_contentMan = nullptr;
    Object* i_contentGirl = nullptr;
    Object* i_gobjMan = nullptr;
    Object* i_gobjGirl = nullptr;

    // Lookup.
    Object* GetSpySkins() const { return i_contentMan; }
    const std::map<std::string, SkinItem*, std::less<>>& GetSkins();
    SkinItem* GetSkinItem(std::string_view id);
    std::string GetEventName(std::string_view id);
    /// Limit stage -> row of the rows with a card draw, in row order.
    const std::map<int, SkinItem*>& GetAdSkinStages();
    /// Theme -> row of the rows that are a theme's reward.
    const std::map<std::string, SkinItem*, std::less<>>& GetThemeSkinStages();
    /// The id of the first row, in the catalogue's order, with that thumbnail, or empty.
    std::string GetThumbToName(std::string_view thumb);
    Sprite GetThumbSprite(std::string_view thumb);
    Sprite GetSkinSprite(std::string_view id);
    static Sprite getSprite(std::string_view name) { return Sprite::find(name); }

    // The screen.
    /// Ignored while open; a row given goes straight to its card draw.
    void Open(SkinItem* item = nullptr);
    void Close();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }
    void GoStart() { OnClose(); }
    void BuySkin(SkinItem& item, std::string_view kind);
    /// The spend dialog agreed: pays and grants the waiting row.
    void buySkinOk();
    void OnSelectSkin(SkinItem& item);
    /// Grants the costume from the card draw and puts it on; the id must be in the catalogue.
    SkinItem* BuySelectSkin(std::string_view id);
    void selectSkin(Object* content, std::string_view id);
    void selectTab(std::string_view tab);
    void loadSkinData(std::string_view tab, Object* content);
    void CheckNew();
    void updateSkipItems(bool force);
    void OnChangeSkinShop(const std::string& id);
    void OnChangeGold();
    void OnChangeLanguage();
    void onClickButton(std::string_view action);

    SkeletonGraphic* figure() const { return m_figureMan; }
    const std::string& tab() const { return m_sTab; }

    static uiSkinShop& build(Object& canvas, Main& main);

protected:
    void onCreate() override;

private:
    void OnSelectSkinOk();

    Main* m_cMain = nullptr;
    Player* m_cPlayer = nullptr;
    SkeletonGraphic* m_figureMan = nullptr;
    Object* m_selectContent = nullptr;
    std::string m_sTab;
    SkinItem* m_buySkinItem = nullptr;
    SkinItem* m_selectSkinItem = nullptr;
    std::string m_skinName;
    bool m_bSkins = false;
    std::map<std::string, SkinItem*, std::less<>> m_dicSkinitems;
    /// The rows of `m_dicSkinitems` in the catalogue's order, which the thumbnail lookups follow.
    std::vector<SkinItem*> m_skinRows;
    std::set<std::string, std::less<>> m_dicChangeSkinitems;
    bool m_bAdSkins = false;
    std::map<int, SkinItem*> m_dicAdSkinitems;
    bool m_bThemeSkins = false;
    std::map<std::string, SkinItem*, std::less<>> m_dicThemeSkinitems;
};

} // namespace tw
