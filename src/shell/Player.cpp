/*
 * Keeps the player's persistent profile: gold, money and item counts, stage progress, likes and
 * costumes, and dresses the figures that show a costume. Wallets, items and stage progress live in
 * the profile database, while the worn costume, owned costumes and likes go to `Preferences`.
 * `awake` opens the database, seeds it and fills the cached wallets, so the other instance methods
 * rely on it having run. Changes are announced through `Noti` and the change callbacks, and
 * purchases and first clears are also logged through `Main` when it exists.
 */
#include "shell/Player.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/vqDB.h"
#include "services/vqAnalytics.h"
#include "services/vqQuenmarshMng.h"
#include "shell/Main.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tw {

namespace {

constexpr std::string_view kDatabase = "Theme";
constexpr std::string_view kDefaultTheme = "default";
constexpr std::string_view kCostumePrefix = "suit_";
/// A "SkinItem_" entry longer than this counts as owned.
constexpr std::size_t kSkinItemOwnedLength = 3;
/// First clears of "default" that are reported as milestones; from `kMilestoneEveryFrom` on, every multiple of
/// `kMilestoneEvery`.
constexpr std::array kMilestones{1, 5, 10, 15, 20, 30, 40, 50, 60, 65, 80, 100, 125};
constexpr int kMilestoneEvery = 50;
constexpr int kMilestoneEveryFrom = 150;

// Items whose gain sets the "ItemNew" flag in `AddItem`; gold, money and costumes do not.
bool isCounted(std::string_view name) {
    return name == "Hint" || name == "Skip" || name == "Hammer" || name == "MagicStick";
}

} // namespace

// The table is read once, on the first call, and kept for the rest of the run. If the JSON cannot
// be read it stays empty, so each lookup below must cope with finding no row.
const std::vector<Player::Costume>& Player::costumes() {
    static const std::vector<Costume> table = [] {
        std::vector<Costume> rows;
        const auto json = Resources::readJson("catalog/costumes.json");
        if (!json)
            return rows;
        for (const Json& row : (*json)["costumes"].items()) {
            Costume costume;
            costume.id = row["id"].asString();
            costume.thumbnail = row["thumbnail"].asString();
            costume.girl = row["rig"].asString() == "woman";
            costume.loop = row["loop"].asBool(false);
            // A row without an id is dropped, because the id is the key for every lookup and for
            // the ownership entries.
            if (!costume.id.empty())
                rows.push_back(std::move(costume));
        }
        return rows;
    }();
    return table;
}

void Player::awake() {
    if (inst && inst != this) {
        // The flag must be set before the object is destroyed: `destroyed` then leaves `inst` and
        // `DB` of the surviving profile alone.
        m_bDuplicate = true;
        object().destroy();
        return;
    }
    object().keepAcrossScenes();
    inst = this;
    DB = &vqDBMng::GetDB(kDatabase);
    convertData();

    // An existing profile keeps its wallets whatever the starting values are.
    if (vqQuenmarshMng::inst) {
        DB->NewSetInt("Gold", vqQuenmarshMng::inst->GetInt("StartGold", 0));
        DB->NewSetInt("Money", vqQuenmarshMng::inst->GetInt("StartMoney", 0));
    } else {
        DB->NewSetInt("Gold", StartGold);
        DB->NewSetInt("Money", StartMoney);
    }
    // The caches are filled only after the starting values were offered, so a new profile shows
    // its seed amounts at once.
    m_nGold = GoldReal();
    m_nMoney = MoneyReal();
    m_skinName = Preferences::getString("SkinName", kDefaultSkin);
    m_sNormalLike = Preferences::getString("NormalLike", "");
    buildThumbMap();
}

void Player::destroyed() {
    if (m_bDuplicate || inst != this)
        return;
    inst = nullptr;
    DB = nullptr;
}

int Player::GoldReal() const {
    return DB->GetInt("Gold", 0);
}
int Player::MoneyReal() const {
    return DB->GetInt("Money", 0);
}
int Player::Hammer() const {
    return DB->GetInt("Hammer", 0);
}
int Player::MagicStick() const {
    return DB->GetInt("MagicStick", 0);
}

// Returns false only for a zero amount, in which case nothing is stored or announced. With
// `notify` off the balance changes silently, and the caller announces it later through
// `ChangeGold`, for example when a reward fly-in arrives. There is no lower bound here; `UseGold`
// checks the price first.
bool Player::AddGold(int amount, bool notify) {
    if (amount == 0)
        return false;
    if (amount < 0)
        GameSnd::Play("gold");
    // The stored value is the base, so a wallet changed behind the profile's back is not overwritten.
    m_nGold = DB->GetInt("Gold", 0) + amount;
    DB->SetInt("Gold", m_nGold);
    if (notify)
        ChangeGold();
    return true;
}

// Tells both audiences, the `Noti` listeners and the direct callback. It changes no balance, so it
// can be called on its own after a silent `AddGold`.
void Player::ChangeGold() {
    Noti::push("OnChangeGold");
    OnChangeGold();
}

// Refreshes the cached wallets after the database was changed by something other than `AddGold`
// and `AddMoney`. Both caches are read before either announcement, so a gold listener already sees
// the new money too.
void Player::loadWallets() {
    m_nGold = GoldReal();
    m_nMoney = MoneyReal();
    ChangeGold();
    ChangeMoney();
}

void Player::AddMoney(int amount, bool notify) {
    if (amount == 0)
        return;
    if (amount < 0)
        GameSnd::Play("money_get2");
    m_nMoney += amount;
    if (notify)
        OnChangeMoney();
    DB->AddInt("Money", amount);
}

// The price is tested against the cached balance, and the gold shop opens when the purchase does
// not go through. A true result means the gold is already deducted and announced, so the caller
// must deliver the goods and not charge again.
bool Player::UseGold(int price) {
    if (m_nGold >= price && AddGold(-price, true)) {
        GameSnd::Play("coin_get");
        return true;
    }
    if (Main::inst)
        Main::inst->OpenGoldShop();
    return false;
}

bool Player::UseMoney(int price) {
    if (m_nMoney < price) {
        if (Main::inst)
            Main::inst->OpenGoldShop();
        return false;
    }
    AddMoney(-price, true);
    GameSnd::Play("money_get");
    return true;
}

int Player::GetItem(std::string_view name) const {
    return DB->GetInt(name, 0);
}

void Player::AddItem(std::string_view name, int amount, bool notify) {
    if (name.starts_with(kCostumePrefix)) {
        // Costumes are owned or not, so the amount is ignored. The purchase is told to stay silent
        // because the next line pushes the same notification itself, whatever `notify` says;
        // passing true would send it twice.
        BuySkinItem(name, false);
        Noti::push("OnChangeSkinShop", std::string(name));
        return;
    }
    if (name == "Gold")
        AddGold(amount, notify);
    else if (name == "Money")
        AddMoney(amount, notify);
    else
        DB->AddInt(name, amount);
    // Spending arrives as a negative amount and must not mark the item as new.
    if (amount > 0 && isCounted(name)) {
        Preferences::setInt("ItemNew", 1);
        if (notify)
            OnChangeItem();
    }
}

// Grants every entry and returns the one amount to display. Gold wins in either order: Money 5
// then Gold 100 gives 100, and so does Gold 100 then Money 5. Other items are granted but never
// returned, so a list with neither gives 0.
int Player::AddItemList(const std::optional<std::string>& list, bool notify) {
    if (!list)
        return 0;
    int result = 0;
    for (const ItemNum& item : G::ParseItemNum(*list, '\n')) {
        AddItem(item.sName, item.nNum, notify);
        // The list's Gold, or else its Money.
        if (item.sName == "Gold" || (result == 0 && item.sName == "Money"))
            result = item.nNum;
    }
    return result;
}

std::string Player::GetGold(int amount) {
    return G::numberComma(amount);
}

// Records the highest stage started in a theme and returns true only when this one is beyond it.
// With 7 stored, starting 7 or 3 returns false and starting 8 stores 8.
bool Player::StartStage(std::string_view theme, int stage) {
    const std::string key = std::string(theme) + "_ThemeS";
    if (DB->GetInt(key, 0) >= stage)
        return false;
    DB->SetInt(key, stage);
    return true;
}

// Returns true only for a first clear, meaning a stage above the stored one; replays leave every
// counter and log untouched. A failed save is only logged, and the clear still counts for this
// run.
bool Player::ClearStage(std::string_view theme, int stage) {
    const std::string key = "Theme_" + std::string(theme);
    if (DB->GetInt(key, 0) >= stage)
        return false;
    const bool isDefault = theme == kDefaultTheme;
    // This counter in `Preferences` grows for "default" alone, while the one of the same name in
    // the database grows for first clears in every theme.
    if (isDefault)
        Preferences::setInt("TotalClearMission", Preferences::getInt("TotalClearMission", 0) + 1);
    Preferences::setInt(std::string(theme) + "Theme", stage);
    DB->SetInt(key, stage);
    DB->AddInt("TotalClearMission", 1);
    if (!DB->Save())
        log::warning("Player: the profile could not be saved after clearing {} {}", theme, stage);

    if (isDefault) {
        // Past the listed stages, 150 and 200 qualify but 175 does not. Stage 5 is reported as
        // "a_mission_005".
        const bool milestone = std::ranges::find(kMilestones, stage) != kMilestones.end() ||
                               (stage >= kMilestoneEveryFrom && stage % kMilestoneEvery == 0);
        if (milestone && Main::inst)
            Main::inst->EventLog(fmt::format("a_mission_{:03}", stage));
    } else {
        EventLog::Send("Mission", theme, stage);
    }
    return true;
}

int Player::GetStage(std::string_view theme) const {
    return DB->GetInt("Theme_" + std::string(theme), 0);
}

int Player::GetPlace() const {
    return DB->GetInt("Place", 0);
}

void Player::SetLike(int stageIndex, bool liked) {
    const std::string id = std::to_string(stageIndex);
    // Rebuilt entry by entry, so that removing 2 leaves "12," whole.
    std::string kept;
    // A view into `m_sNormalLike`, so that string must stay unchanged until the loop has ended;
    // the result is collected in `kept` and moved in afterwards.
    std::string_view rest = m_sNormalLike;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        if (entry != id && !entry.empty())
            kept = PlainIdList::add(kept, entry);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    // The id was left out of the copy above, so liking a stage twice still leaves a single entry.
    if (liked)
        kept = PlainIdList::add(kept, id);
    m_sNormalLike = std::move(kept);
    Preferences::setString("NormalLike", m_sNormalLike);
}

bool Player::IsLike(int stageIndex) const {
    return PlainIdList::contains(m_sNormalLike, std::to_string(stageIndex));
}

void Player::AllClearLike() {
    m_sNormalLike.clear();
    Preferences::setString("NormalLike", m_sNormalLike);
}

// Costumes.

void Player::SkinName(std::string_view id) {
    m_skinName = id;
    Preferences::setString("SkinName", m_skinName);
}

// Ownership is stored as the costume's own id under "SpySkin_" plus that id, which is the match
// `IsBuySkinItem` looks for. It takes no payment; charging is the caller's business.
void Player::BuySkinItem(std::string_view id, bool notify, int /*unused*/) {
    const std::string costume(id);
    Preferences::setString("SpySkin_" + costume, costume);
    if (!Preferences::save())
        log::warning("Player: the costume {} could not be written to storage yet", costume);
    if (notify)
        Noti::push("OnChangeSkinShop", costume);
    if (Main::inst) {
        Main::inst->EventLog("Store_skin_" + (SkinEventName ? SkinEventName(id) : std::string{}));
        // The first costume is worn from the start and has no number of its own.
        int place = 0;
        for (const Costume& row : costumes()) {
            if (row.id == kDefaultSkin)
                continue;
            // The number is the row's position without the default costume: in a table of default,
            // A, B, buying B logs "im2". Reordering the rows therefore changes the codes. An id
            // that is not in the table logs none.
            ++place;
            if (row.id == id) {
                Main::inst->StageLog(fmt::format("im{}", place), 1);
                break;
            }
        }
    }
}

// Either of two entries proves ownership: the id itself under "SpySkin_", or a "SkinItem_" text of
// at least four characters.
bool Player::IsBuySkinItem(std::string_view id) const {
    const std::string costume(id);
    return Preferences::getString("SpySkin_" + costume, "") == costume ||
           Preferences::getString("SkinItem_" + costume, "").size() > kSkinItemOwnedLength;
}

int Player::GetCntAdSkinItem(std::string_view id) const {
    return Preferences::getInt("SkinItemAD_" + std::string(id), 0);
}

int Player::AddCntAdSkinItem(std::string_view id) {
    const int count = GetCntAdSkinItem(id) + 1;
    Preferences::setInt("SkinItemAD_" + std::string(id), count);
    return count;
}

bool Player::IsGirlSkin(std::string_view id) {
    const auto& table = costumes();
    const auto row = std::ranges::find(table, id, &Costume::id);
    return row != table.end() && row->girl;
}

// Besides choosing the skeleton it sets `m_bGirlSpy`, which `SetSkin` reads right afterwards for
// its fallback. An id missing from the table gets `SpySkeleton`.
std::shared_ptr<const SkeletonData> Player::GetSpySkeleton(std::string_view id) {
    m_bGirlSpy = IsGirlSkin(id);
    return m_bGirlSpy ? GirlSpySkeleton : SpySkeleton;
}

void Player::SetSkin(SkeletonRenderer& view, std::optional<std::string_view> id) {
    const std::string costume(id.value_or(m_skinName));
    auto figure = GetSpySkeleton(costume);
    // The view already shows this skeleton, so swapping the skin is enough and the view is not
    // initialised again. If the skeleton lacks that skin, the default one of the same rig is used.
    if (view.data && view.data == figure) {
        if (!view.setSkin(costume))
            view.setSkin(m_bGirlSpy ? kDefaultGirlSkin : kDefaultSkin);
        return;
    }
    // Another skeleton needs a full set-up, and both the skin and the data must be in place before
    // `initialise` runs.
    view.initialSkin = costume;
    view.data = std::move(figure);
    view.initialise();
}

std::string Player::GetCeremonySkin(std::string_view id) {
    if (id == kDefaultSkin)
        return "happy";
    std::string ceremony(id);
    // The search resumes five characters on, the length of "happy", so inserted text is not
    // scanned again. "suit_3" becomes "happy_3".
    for (std::size_t at = ceremony.find("suit"); at != std::string::npos; at = ceremony.find("suit", at + 5))
        ceremony.replace(at, 4, "happy");
    return ceremony;
}

// Without an id the worn costume is used. A row marked as looping plays its opening once and then
// queues the "_loop" part: "suit_3" gives "happy_3", then "happy_3_loop". When `loop` is false,
// "idle" is queued last so the figure does not stop on the final pose.
void Player::PlayCeremony(std::optional<std::string_view> id, SkeletonRenderer& view, bool loop) {
    const std::string costume(id.value_or(m_skinName));
    const std::string ceremony = GetCeremonySkin(costume);
    const auto& table = costumes();
    const auto row = std::ranges::find(table, std::string_view(costume), &Costume::id);
    if (row != table.end() && row->loop) {
        view.setAnimation(0, ceremony, false);
        view.addAnimation(0, ceremony + "_loop", loop, 0);
    } else {
        view.setAnimation(0, ceremony, loop);
    }
    if (!loop)
        view.addAnimation(0, "idle", true, 0);
}

// Maps thumbnail names to costume ids. Once shop rows are set they are the only source, and
// inactive rows are skipped. When two rows share a thumbnail, the first one keeps it.
void Player::buildThumbMap() {
    m_dicCharThumb.clear();
    if (SpySkinRows) {
        for (Object* row : SpySkinRows->children()) {
            if (!row->activeSelf())
                continue;
            if (Object* thumb = row->find("imgChar"))
                if (auto* image = thumb->get<Image>())
                    m_dicCharThumb.try_emplace(image->sprite.name(), row->name());
        }
        return;
    }
    // Without the shop's rows the costume table's own thumbnails serve.
    for (const Costume& costume : costumes())
        if (!costume.thumbnail.empty())
            m_dicCharThumb.try_emplace(costume.thumbnail, costume.id);
}

// The rows are borrowed, not owned. The map is rebuilt at once, and passing null returns it to the
// costume table's thumbnails.
void Player::SetSpySkinRows(Object* rows) {
    SpySkinRows = rows;
    buildThumbMap();
}

std::string Player::GetThumbToSkinName(std::string_view thumb) const {
    const auto found = m_dicCharThumb.find(thumb);
    return found == m_dicCharThumb.end() ? std::string{} : found->second;
}

// The map is keyed by thumbnail, so this direction walks all of it; an unknown costume gives an
// empty string.
std::string Player::GetSkinNameToThumb(std::string_view id) const {
    for (const auto& [thumb, costume] : m_dicCharThumb)
        if (costume == id)
            return thumb;
    return {};
}

// Each costume goes through the full purchase path, so every one is saved, announced and logged
// separately.
void Player::AllOpenCharcater() {
    for (const Costume& costume : costumes())
        BuySkinItem(costume.id, true);
}

} // namespace tw
