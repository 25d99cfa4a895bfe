/*
 * Runs the decoration screen: which rows of the current place are shown, what a tap on a buy
 * button does, and how a purchase ends. The lasting state is in the database: Place_Cnt counts
 * purchases, Place_Deco lists the bought ids, Place_Step holds the open step, and Place_Reward
 * becomes 1 when the place is finished. A confirmed purchase writes the first two at once, then
 * runs through the row's animations to OnBuyOk, which closes the screen and hands over to
 * PlaceView. Opening picks the place's list before refreshing its rows, and tests for completion
 * again after that refresh.
 */
#include "meta/places/uiDecoPlace.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/places/PlaceView.h"
#include "meta/places/uiPlaceList.h"
#include "meta/uiBuyConfirm.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <exception>

namespace tw {
namespace {

// The steps of a purchase, seconds.
constexpr float kCheckFromScale = 1.2f;
constexpr float kCheckToScale = 0.5f;
constexpr float kCheckSeconds = 0.5f;
constexpr float kCheckDelaySeconds = 0.3f;
constexpr float kShrinkSeconds = 0.65f;
constexpr float kShrinkDelaySeconds = 0.5f;
constexpr float kToPlaceDelaySeconds = 0.5f;

/// ",a,b," holds "a" when ",a," occurs in it.
bool listed(const std::string& list, std::string_view name) {
    // The commas on both sides keep ids apart: "tree" is not found in ",tree2,pond,".
    return list.find(fmt::format(",{},", name)) != std::string::npos;
}

// A null label, or text on which the conversion throws, counts as 0, which leaves -1 free to mean
// "not read yet" in the rows.
int labelNumber(const Text* label) {
    if (!label)
        return 0;
    try {
        return G::toNum(label->text);
    } catch (const std::exception&) {
        return 0;
    }
}

PlaceView* placeView() {
    return Main::inst && Main::inst->StartUI ? Main::inst->StartUI->Places : nullptr;
}

/// "DECO_BUY_CONFIRM" with the decoration's name in its "{0}".
std::string confirmText(const std::string& name) {
    std::string pattern = vqLangMng::inst ? vqLangMng::inst->GetText("DECO_BUY_CONFIRM", "") : std::string{};
    try {
        // The pattern is translated text, so it is checked only at run time: a "{1}" in it would
        // throw, as there is one argument, and the raw pattern is then shown instead.
        return fmt::format(fmt::runtime(pattern), name);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

} // namespace

// One row.

void PlaceItem::awake() {
    // A row made before its labels are wired reads them at its first question instead.
    if (StepText) {
        m_nStep = labelNumber(StepText);
        StepText->object().setActive(false);
    }
    if (PriceText)
        m_nPrice = labelNumber(PriceText);
    // The row stays covered until checkDeco calls Lock for the current step.
    if (LockImage)
        LockImage->setActive(true);
}

int PlaceItem::GetStep() {
    if (m_nStep == -1)
        m_nStep = labelNumber(StepText);
    return m_nStep;
}

int PlaceItem::GetPrice() {
    if (m_nPrice == -1)
        m_nPrice = labelNumber(PriceText);
    return m_nPrice;
}

bool PlaceItem::Lock(int step) {
    const bool open = GetStep() == step;
    if (LockImage)
        LockImage->setActive(!open);
    return open;
}

void PlaceItem::OnClickBuyDeco() {
    GameSnd::Play("click");
    Main* main = Main::inst;
    Player* player = Player::inst;
    if (!main || !player)
        return;
    // Money equal to the price is enough; only less sends the player to the shop.
    if (player->Money() < GetPrice()) {
        main->OpenMoneyShop();
        return;
    }
    // The confirmation callback holds this row, so the row must still exist when the player
    // answers.
    if (main->BuyConfirmUI)
        main->BuyConfirmUI->Open(
            confirmText(NameText ? NameText->text : std::string{}), [this] { buyDecoOk(); }, GetPrice(), BuyPay::Money);
}

void PlaceItem::buyDecoOk() {
    vqDB* db = Player::DB;
    if (!db || !Player::inst)
        return;
    // Paid and recorded at the confirmation: what follows only shows it, so that closing the game during the
    // animations loses neither the Money nor the decoration.
    Player::inst->AddMoney(-GetPrice(), true);
    db->SetInt("Place_Cnt", db->GetInt("Place_Cnt", 0) + 1);
    // From the default ",", buying "tree" gives ",tree," and then "pond" gives ",tree,pond,", the
    // form that listed() searches.
    db->SetString("Place_Deco", db->GetString("Place_Deco", ",") + object().name() + ",");
    // The lock lasts until OnBuyOk. With a check mark that is about 2.45 seconds: 0.3 + 0.5 for
    // the mark, 0.5 + 0.65 for the shrinking and 0.5 before the last step.
    if (Main::inst)
        Main::inst->LockScreen();
    if (MoneyImage)
        MoneyImage->setActive(false);
    if (!CheckImage) {
        completeDeco();
        return;
    }
    CheckImage->setActive(true);
    CheckImage->transform().setLocalScale(kCheckFromScale);
    Tweens::scale(*CheckImage, kCheckToScale, kCheckSeconds)
        .delay(kCheckDelaySeconds)
        .ease(Ease::OutBack)
        .onComplete([this] {
            GameSnd::Play("check");
            completeDeco();
        });
}

void PlaceItem::completeDeco() {
    // The count was raised in buyDecoOk, so the gauge already includes this purchase.
    if (m_uiDecoPlae)
        m_uiDecoPlae->CheckProgress();
    Tweens::scale(object(), 0, kShrinkSeconds).delay(kShrinkDelaySeconds).ease(Ease::InBack).onComplete([this] {
        // Hiding the row lets checkComplete, called from OnBuyOk, see that it is gone: that test
        // looks at active rows, not at the bought list.
        object().setActive(false);
        invoke("completeDecoToPlace", kToPlaceDelaySeconds, [this] { completeDecoToPlace(); });
    });
}

void PlaceItem::completeDecoToPlace() {
    // The row is shown again at its own size the next time its place is redrawn.
    object().transform().setLocalScale(1);
    if (CheckImage)
        CheckImage->setActive(false);
    if (MoneyImage)
        MoneyImage->setActive(true);
    if (m_uiDecoPlae)
        m_uiDecoPlae->OnBuyOk(*this);
}

// The screen.

void uiDecoPlace::Open() {
    show();
    popups::breadcrumb("uiDecoPlace::Open");
    popups::popIn(object());
    checkPlace();
    if (checkComplete())
        checkPlace();
    checkDeco();
    // Rows are hidden by the refresh: a place whose last purchase was cut short before it marked the place finished
    // is found finished now, at its first opening, rather than at the next.
    checkComplete();
    CheckProgress();
    if (TitleText && PlaceListUI)
        TitleText->text = PlaceListUI->GetPlaceName(-1);
}

void uiDecoPlace::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiDecoPlace::Close");
    hide();
}

void uiDecoPlace::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiDecoPlace::checkPlace() {
    if (!PlaceListRect || !Player::inst)
        return;
    const int place = Player::inst->GetPlace();
    if (place == Place)
        return;
    const auto& places = PlaceListRect->children();
    // A place number outside the list leaves the previous list and Place as they were.
    if (place < 0 || place >= static_cast<int>(places.size()))
        return;
    DecoList = places[static_cast<std::size_t>(place)];
    Place = place;
    for (Object* list : places)
        list->setActive(false);
    DecoList->setActive(true);
    if (PlaceScroll)
        PlaceScroll->content = &RectTransform::of(*DecoList);
    // No stored count is -1, so checkDeco redraws the new place even when its count equals the one
    // drawn last.
    PlaceCnt = -1;
}

bool uiDecoPlace::checkComplete() {
    if (!DecoList || !Player::DB)
        return false;
    // Children without a PlaceItem are passed over, and a list with no rows counts as finished.
    for (Object* row : DecoList->children())
        if (row->activeSelf() && row->get<PlaceItem>())
            return false;
    // A reward already taken stays taken: reopening a finished place must not pay it again.
    if (Player::DB->GetInt("Place_Reward", 0) == 0)
        Player::DB->SetInt("Place_Reward", 1);
    return true;
}

void uiDecoPlace::checkDeco() {
    vqDB* db = Player::DB;
    if (!DecoList || !db)
        return;
    const int count = db->GetInt("Place_Cnt", 0);
    // The count stands for the whole bought list, so an unchanged count means that the rows are up
    // to date.
    if (count == PlaceCnt)
        return;
    const std::string bought = db->GetString("Place_Deco", ",");
    int step = db->GetInt("Place_Step", 0);
    // Rows of a later step than the one locked for, still to buy.
    bool later = false;
    // One pass hides the bought rows and locks the others for the given step. It starts its two
    // results afresh, so it can be repeated for the next step.
    auto lockFor = [&](int current) {
        nRemainDeco = 0;
        later = false;
        int i = -1;
        for (Object* row : DecoList->children()) {
            ++i;
            PlaceItem* item = row->get<PlaceItem>();
            if (!item)
                continue;
            item->SetParent(*this);
            if (listed(bought, row->name()) || i < current) {
                row->setActive(false);
                continue;
            }
            row->setActive(true);
            if (item->Lock(current))
                ++nRemainDeco;
            else if (item->GetStep() > current)
                later = true;
        }
    };
    lockFor(step);
    // No row of this step is left: the next step opens, and its rows are locked for it, so that they can be bought.
    while (nRemainDeco == 0 && later) {
        db->SetInt("Place_Step", ++step);
        lockFor(step);
    }
    PlaceCnt = count;
}

void uiDecoPlace::CheckProgress() {
    // A purchase is worth ten percent: 3 of them give "30%" and a bar 0.3 * 368 = 110.4 wide.
    const int percent = Player::DB ? Player::DB->GetInt("Place_Cnt", 0) * 10 : 0;
    if (GaugeText)
        GaugeText->text = fmt::format("{}%", percent);
    if (GaugeBar) {
        GaugeBar->setWidth(static_cast<float>(std::min(percent, 100)) / 100 * kGaugeWidth);
        GaugeBar->object().setActive(percent > 0);
    }
}

void uiDecoPlace::OnBuyOk(PlaceItem&) {
    Main* main = Main::inst;
    if (main && main->StartUI)
        main->StartUI->SetFlyingMoney();
    // nRemainDeco was counted when the screen opened, before this purchase, so 1 means that the
    // row just bought was the last of its step.
    if (nRemainDeco == 1 && Player::DB)
        Player::DB->SetInt("Place_Step", Player::DB->GetInt("Place_Step", 0) + 1);
    if (main)
        main->UnLockScreen();
    checkComplete();
    Close();
    // The view takes over only after the screen has closed, since the decoration grows into the
    // place behind it.
    if (PlaceView* view = placeView())
        view->AddPlaceDeco();
}

bool uiDecoPlace::IsBuyDeco() {
    Player* player = Player::inst;
    vqDB* db = Player::DB;
    if (!player || !db)
        return false;
    const int money = player->Money();
    if (money < kBadgeMoney) {
        m_bBuyDeco = false;
        return false;
    }
    if (money == m_nMoney)
        return m_bBuyDeco;
    m_nMoney = money;
    m_bBuyDeco = false;
    // Once the reward is marked, the current place has nothing left to sell, so the next one is
    // judged instead, from step 0 and with nothing bought.
    const bool next = db->GetInt("Place_Reward", 0) > 0;
    const int place = player->GetPlace() + (next ? 1 : 0);
    // After the last place there is no next list, and the answer is false.
    if (!PlaceListRect || place < 0 || place >= static_cast<int>(PlaceListRect->children().size()))
        return false;
    const int minStep = next ? 0 : db->GetInt("Place_Step", 0);
    const std::string bought = next ? std::string(",") : db->GetString("Place_Deco", ",");
    const auto& rows = PlaceListRect->children()[static_cast<std::size_t>(place)]->children();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        PlaceItem* item = (*row)->get<PlaceItem>();
        if (item && item->GetStep() >= minStep && !listed(bought, (*row)->name()) && item->GetPrice() <= money) {
            m_bBuyDeco = true;
            break;
        }
    }
    return m_bBuyDeco;
}

} // namespace tw
