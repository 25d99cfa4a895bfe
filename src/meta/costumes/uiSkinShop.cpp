/*
 * Runs the costume shop: it indexes the rows in the scene, shows what is owned, and handles trying
 * on, wearing and unlocking. A tap on a row passes through OnSelectSkin to OnSelectSkinOk, which
 * wears an owned costume and only previews another. An unlock button leads to BuySkin, which
 * branches by kind, and a grant ends in the row's BuySkinOk. Costumes that change while the shop
 * is hidden wait in m_dicChangeSkinitems until it opens. onCreate must set up the rows before the
 * other steps rely on them.
 */
#include "meta/costumes/uiSkinShop.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/ScrollRect.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/vqDB.h"
#include "meta/cards/uiGetcharacter.h"
#include "meta/costumes/SkinItem.h"
#include "meta/uiBuyConfirm.h"
#include "meta/uiCheckIn.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

namespace tw {
namespace {

constexpr std::string_view kManTab = "man";
constexpr std::string_view kScrollKey = "SkinShop_vPos";
/// The check-in row that is won elsewhere answers only this.
constexpr std::string_view kHiddenCheckInCostume = "suit_002";
constexpr int kDaysInWeek = 7;

SkinItem* rowOf(Object& child) {
    return child.get<SkinItem>();
}

// Changes the first match only and returns the text as it was if the marker is absent: "Clear
// ($MISSION)" with "20" becomes "Clear 20".
std::string replaceFirst(std::string text, std::string_view marker, std::string_view with) {
    if (const auto at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), with);
    return text;
}

} // namespace

// Lookup.

const std::map<std::string, SkinItem*, std::less<>>& uiSkinShop::GetSkins() {
    // Built at the first call that finds the content, then kept, so rows added or activated later
    // are not picked up. With no content the flag stays false and a later call tries again. For a
    // repeated id the first row wins, and m_skinRows takes a row only if the map did, so both hold
    // the same rows; the vector keeps the scene's order, which the map sorts away.
    if (!m_bSkins && i_contentMan) {
        m_bSkins = true;
        for (Object* child : i_contentMan->children())
            if (child->activeSelf())
                if (SkinItem* row = rowOf(*child); row && m_dicSkinitems.try_emplace(row->mSkinName, row).second)
                    m_skinRows.push_back(row);
    }
    return m_dicSkinitems;
}

SkinItem* uiSkinShop::GetSkinItem(std::string_view id) {
    const auto& rows = GetSkins();
    const auto found = rows.find(id);
    return found == rows.end() ? nullptr : found->second;
}

std::string uiSkinShop::GetEventName(std::string_view id) {
    const SkinItem* row = GetSkinItem(id);
    return row ? row->EventName : std::string{};
}

const std::map<int, SkinItem*>& uiSkinShop::GetAdSkinStages() {
    // Keyed by limit stage, with the first row kept when two share one. Asking each row for its
    // limit here also makes it work that number out and keep it.
    if (!m_bAdSkins && i_contentMan) {
        m_bAdSkins = true;
        for (Object* child : i_contentMan->children())
            if (child->activeSelf())
                if (SkinItem* row = rowOf(*child); row && row->GetLimitStage() > 0)
                    m_dicAdSkinitems.try_emplace(row->GetLimitStage(), row);
    }
    return m_dicAdSkinitems;
}

const std::map<std::string, SkinItem*, std::less<>>& uiSkinShop::GetThemeSkinStages() {
    // One costume for each theme: a later row with the same theme is passed over.
    if (!m_bThemeSkins && i_contentMan) {
        m_bThemeSkins = true;
        for (Object* child : i_contentMan->children())
            if (child->activeSelf())
                if (SkinItem* row = rowOf(*child); row && !row->ThemeName.empty())
                    m_dicThemeSkinitems.try_emplace(row->ThemeName, row);
    }
    return m_dicThemeSkinitems;
}

std::string uiSkinShop::GetThumbToName(std::string_view thumb) {
    // Called for its side effect, as it fills m_skinRows. The search then follows the scene's
    // order, so of two rows with the same thumbnail the first one answers.
    GetSkins();
    for (const SkinItem* row : m_skinRows)
        if (row->GetThumbName() == thumb)
            return row->mSkinName;
    return {};
}

Sprite uiSkinShop::GetThumbSprite(std::string_view thumb) {
    GetSkins();
    for (const SkinItem* row : m_skinRows)
        if (row->GetThumbName() == thumb)
            return row->GetThumbSprite();
    return {};
}

Sprite uiSkinShop::GetSkinSprite(std::string_view id) {
    const SkinItem* row = GetSkinItem(id);
    return row ? row->GetThumbSprite() : Sprite{};
}

// The first show.

void uiSkinShop::onCreate() {
    m_cMain = Main::inst;
    m_cPlayer = Player::inst;
    // The limit stages are fixed from the labels before the rows are set up.
    GetAdSkinStages();
    if (i_gobjMan)
        m_figureMan = i_gobjMan->get<SkeletonGraphic>();
    // SetSkinItem writes over the -1 that makes GetLimitStage read its label, which is why the
    // stages are collected above and not after this.
    loadSkinData(kManTab, i_contentMan);
    // Every indexed row is checked just below, so changes noted so far need no second look.
    m_dicChangeSkinitems.clear();
    for (const auto& [id, row] : GetSkins())
        row->CheckBuySkin();
    // Dresses the figure before selectTab plays its ceremony. Until selectTab has run,
    // m_selectContent does not point to the list that a tapped row is worn from.
    selectSkin(i_contentMan, m_cPlayer ? m_cPlayer->SkinName() : std::string(Player::kDefaultSkin));
    selectTab(kManTab);
    m_buySkinItem = nullptr;

    Noti::add("OnChangeSkinShop", onNotiString(*this, &uiSkinShop::OnChangeSkinShop));
    Noti::add("OnChangeGold", onNotiVoid(*this, &uiSkinShop::OnChangeGold));
    if (auto* language = object().get<vqLanguage>())
        language->SetOnChchangeLanguageCallBack([this] { OnChangeLanguage(); });
    OnChangeLanguage();
    // 1 is the top of the list, used when no position has been saved.
    if (i_scrollMan)
        i_scrollMan->setVerticalNormalizedPosition(Preferences::getFloat(kScrollKey, 1));
}

void uiSkinShop::loadSkinData(std::string_view tab, Object* content) {
    if (!content)
        return;
    // Goes over inactive children as well, which GetSkins leaves out.
    for (Object* child : content->children())
        if (SkinItem* row = rowOf(*child))
            row->SetSkinItem(tab, *this);
}

// Opening and closing.

void uiSkinShop::Open(SkinItem* item) {
    if (isVisible())
        return;
    popups::breadcrumb("uiSkinShop::Open");
    if (Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->Close();
    show();
    // Remembers what was worn on entry, so that Close can tell whether the home screen's figure
    // needs a new costume.
    m_skinName = m_cPlayer ? m_cPlayer->SkinName() : std::string{};
    // Catches up with the changes that were noted while the shop was hidden.
    updateSkipItems(false);
    // The check-in calendar and the home screen's hidden costume grant without telling the shop: every row looks
    // again, so that none of them is offered for sale once it is owned.
    for (SkinItem* row : m_skinRows)
        row->CheckBuySkin();
    CheckNew();
    if (m_figureMan && m_cPlayer) {
        // The worn costume greets the player, as the home screen's hero did.
        m_cPlayer->SetSkin(*m_figureMan);
        m_cPlayer->PlayCeremony(std::nullopt, *m_figureMan, false);
    }
    // Goes straight to the card draw of the given row, with the same stage check as a tap on its
    // button.
    if (item)
        BuySkin(*item, "Ad");
}

void uiSkinShop::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiSkinShop::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiSkinShop::Close");
    hide();
    uiStart* home = Main::inst ? Main::inst->StartUI : nullptr;
    if (home)
        home->Open(false, std::nullopt);
    // Trying on does not count here, since only selectSkin changes the worn costume.
    if (home && m_cPlayer && m_cPlayer->SkinName() != m_skinName)
        home->SetSpySkin(m_cPlayer->SkinName());
    if (i_scrollMan)
        Preferences::setFloat(kScrollKey, i_scrollMan->verticalNormalizedPosition());
    if (home)
        home->CheckSkinShop();
}

// Refreshes.

void uiSkinShop::CheckNew() {
    // Marks are not kept up while hidden; Open calls this after show, when it takes effect.
    if (!isVisible())
        return;
    for (const auto& [id, row] : GetSkins())
        row->CheckNew();
}

void uiSkinShop::OnChangeGold() {
    if (isVisible())
        CheckNew();
}

void uiSkinShop::OnChangeSkinShop(const std::string& id) {
    // An id that is already waiting needs no second entry: three cards turned while the shop is
    // hidden leave one id to refresh. While visible, the set is emptied at once, so each new
    // notice gets through.
    if (!m_dicChangeSkinitems.insert(id).second)
        return;
    if (isVisible())
        updateSkipItems(false);
}

void uiSkinShop::updateSkipItems(bool force) {
    if (m_dicChangeSkinitems.empty() && !force)
        return;
    // An id without a row is skipped, then cleared with the rest.
    for (const std::string& id : m_dicChangeSkinitems)
        if (SkinItem* row = GetSkinItem(id))
            row->CheckBuySkin();
    m_dicChangeSkinitems.clear();
}

void uiSkinShop::OnChangeLanguage() {
    for (const auto& [id, row] : GetSkins())
        row->UpdateLanguage();
}

void uiSkinShop::onClickButton(std::string_view action) {
    if (Main::inst)
        Main::inst->onAction(action);
}

// Trying on and wearing.

void uiSkinShop::OnSelectSkin(SkinItem& item) {
    // Only the latest row is kept. If a second tap comes before the call runs, that call handles
    // the second row, and the next one finds null and stops.
    m_selectSkinItem = &item;
    invoke("OnSelectSkinOk", 0, [this] { OnSelectSkinOk(); });
}

void uiSkinShop::OnSelectSkinOk() {
    SkinItem* item = std::exchange(m_selectSkinItem, nullptr);
    if (!item)
        return;
    // Ownership is read from the row's hidden button group, so a purchase must have refreshed the
    // row before this runs.
    if (item->IsBuySkin()) {
        selectSkin(m_selectContent, item->mSkinName);
        if (m_figureMan && m_cPlayer)
            m_cPlayer->PlayCeremony(item->mSkinName, *m_figureMan, false);
    } else if (m_figureMan && m_cPlayer) {
        // Only tried on: the worn costume stays.
        m_cPlayer->SetSkin(*m_figureMan, item->mSkinName);
        m_figureMan->setAnimation(0, "idle", true);
    }
    GameSnd::Play("click");
}

void uiSkinShop::selectSkin(Object* content, std::string_view id) {
    if (!content)
        return;
    SkinItem* matched = nullptr;
    for (Object* child : content->children()) {
        SkinItem* row = rowOf(*child);
        if (!row)
            continue;
        const bool worn = row->mSkinName == id;
        // Every row is painted, not just the chosen one, which also clears the mark from the
        // costume worn before.
        row->SetBackground(worn ? i_sprSelectBack : i_sprNormalBack);
        if (worn)
            matched = row;
    }
    // With no matching row the worn costume and the figure are left alone.
    if (!matched)
        return;
    if (m_cPlayer) {
        m_cPlayer->SkinName(matched->mSkinName);
        if (m_figureMan)
            m_cPlayer->SetSkin(*m_figureMan, matched->mSkinName);
    }
}

void uiSkinShop::selectTab(std::string_view tab) {
    m_sTab = tab;
    const bool man = tab == kManTab;
    if (i_tabMan)
        i_tabMan->setActive(man);
    if (i_scrollMan)
        i_scrollMan->object().setActive(man);
    Object* figure = man ? i_gobjMan : i_gobjGirl;
    if (i_imgSpotLight && figure) {
        Transform& spot = i_imgSpotLight->transform();
        // Follows the figure sideways only; the light keeps its own height.
        spot.setLocalPosition({figure->transform().localPosition().x, spot.localPosition().y});
    }
    if (man) {
        if (m_figureMan && m_cPlayer)
            m_cPlayer->PlayCeremony(std::nullopt, *m_figureMan, false);
        m_selectContent = i_contentMan;
    } else {
        if (m_figureMan)
            m_figureMan->setAnimation(0, "idle", false);
        m_selectContent = i_contentGirl;
    }
}

// Unlocking.

void uiSkinShop::BuySkin(SkinItem& item, std::string_view kind) {
    popups::breadcrumb("uiSkinShop::BuySkin-" + item.mSkinName);
    // The confirm callback carries no row of its own, so buySkinOk finds it here.
    m_buySkinItem = &item;
    Main* main = Main::inst;
    if (kind == "Gold") {
        if (main && main->BuyConfirmUI)
            main->BuyConfirmUI->Open("#SKINSHOP_BUY_CONFIRM", [this] { buySkinOk(); }, item.price(), BuyPay::Gold);
    } else if (kind == "Ad") {
        const int played = m_cPlayer ? m_cPlayer->GetDefaultStage() : 0;
        // With a limit of 20, a player at stage 19 gets the alert with 20 filled in, and one at
        // stage 20 gets the draw.
        if (played < item.GetLimitStage()) {
            if (main) {
                const std::string text = vqLangMng::inst ? vqLangMng::inst->GetText("SKINSHOP_AD_ALERT", "") : "";
                main->Alert(replaceFirst(text, "($MISSION)", std::to_string(item.GetLimitStage())));
            }
        } else if (main && main->mGetcharacterUI) {
            main->mGetcharacterUI->Open(item.mSkinName);
        }
    } else if (kind == "CheckIn") {
        // Returns before the weeks are looked at, so this costume is not granted from here
        // whatever the count.
        if (item.mSkinName == kHiddenCheckInCostume) {
            if (main)
                main->Alert("???");
            return;
        }
        // Whole weeks only: 15 check-ins give 15 / 7 = 2, so the rewards at index 0 and 1 count as
        // earned, while 6 check-ins give none. A negative count is raised to 0 first.
        const int weeks = Player::DB ? std::max(0, Player::DB->GetInt("CheckIn_Cnt", 0)) / kDaysInWeek : 0;
        if (main && main->mCheckInUI) {
            const auto& rewards = main->mCheckInUI->WeekRewards;
            for (std::size_t i = 0; i < rewards.size() && static_cast<int>(i) < weeks; ++i) {
                if (rewards[i] && rewards[i]->CharID == item.mSkinName) {
                    item.BuySkinOk();
                    main->Alert("#ACQUIRED_ALERT", {}, item.mSkinName);
                    // Leaves before the alert below, which is for a costume whose week is not
                    // complete or that no week offers.
                    return;
                }
            }
        }
        if (main)
            main->Alert("#SKINSHOP_CHECKIN_ALERT");
    } else if (kind == "Special") {
        if (main)
            main->Alert("#SKINSHOP_SPECIAL_ALERT");
    }
}

void uiSkinShop::buySkinOk() {
    // Taking the row out of the field means a repeated confirmation finds null and charges
    // nothing.
    SkinItem* item = std::exchange(m_buySkinItem, nullptr);
    if (!item)
        return;
    if (m_cPlayer)
        m_cPlayer->AddGold(-item->price(), true);
    // Must come before OnSelectSkin: it hides the unlock group, and without that the costume would
    // only be tried on, not worn.
    item->BuySkinOk();
    OnSelectSkin(*item);
    GameSnd::Play("coin_get");
    // The balance has dropped, so marks on other rows may have to go: with 500 Gold, a purchase
    // for 300 leaves 200 and unmarks a row priced at 250.
    CheckNew();
    if (Main::inst)
        Main::inst->Alert("#ACQUIRED_ALERT", {}, item->GetThumbName());
}

// Used by the card draw for a win. It grants and wears the costume without charging Gold, and
// returns null, with nothing granted, when the shop has no row for the id.
SkinItem* uiSkinShop::BuySelectSkin(std::string_view id) {
    SkinItem* item = GetSkinItem(id);
    if (!item)
        return nullptr;
    item->BuySkinOk();
    OnSelectSkin(*item);
    return item;
}

} // namespace tw
