// The move of a save of the old form, kept in plain preferences, into the profile database.

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/vqDB.h"
#include "framework/vqStorage.h"
#include "services/vqQuenmarshMng.h"
#include "shell/Player.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw {
namespace {

constexpr std::string_view kTrigger = "ItemGold";
constexpr std::string_view kDone = "PlayGame";

/// New key and old preference of each integer.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> kIntegers{{
    {"Gold", "ItemGold"},
    {"Money", "ItemMoney"},
    {"Star", "ItemStar"},
    {"Hint", "ItemHint"},
    {"Skip", "ItemSkip"},
    {"Hammer", "ItemHammer"},
    {"MagicStick", "ItemMagicStick"},
    {"SpyPass", "SpyPass"},
    {"GoldPass", "GoldPass"},
    {"StarPass", "StarPass"},
    {"NoAds", "NoAds"},
    {"GoldBag", "GoldBag"},
    {"CheckIn_Cnt", "CheckIn_Cnt"},
    {"Roulette_Day", "Roulette_Day"},
    {"Roulette_Cnt", "Roulette_Cnt"},
    {"Place", "Place"},
    {"FreeGift_Day", "FreeGift_Day"},
    {"FreeGift_Cnt", "FreeGift_Cnt"},
    {"GoldParade_Pos", "GoldParade_Pos"},
    {"Skip_Cnt", "Skip_Cnt"},
    {"FemaleRescueStage", "FemaleRescueStage"},
    {"Place_Cnt", "PlaceCnt"},
    {"Place_Step", "PlaceStep"},
    {"Place_Reward", "PlaceReward"},
    {"GoldBag_Cnt", "GoldBagCnt"},
}};

/// New key, old preference and the head put in front of each text: "," turns an old id list, which had no leading
/// comma, into the comma-enclosed form.
struct TextRule {
    std::string_view key;
    std::string_view old;
    std::string_view head;
};
constexpr std::array<TextRule, 13> kTexts{{
    {"CheckIn_Date", "CheckIn_Date", ""},
    {"Roulette_Date", "Roulette_Date", ""},
    {"FreeGift_Date", "FreeGift_Date", ""},
    {"GoldParade_Date", "GoldParade_Date", ""},
    {"SpyPassFree", "SpyPassFree", ","},
    {"SpyPassAd", "SpyPassAd", ","},
    {"GoldPassFree", "GoldPassFree", ","},
    {"GoldPassAd", "GoldPassAd", ","},
    {"StarPassFree", "StarPassFree", ","},
    {"StarPassAd", "StarPassAd", ","},
    {"FemaleRescue", "FemaleRescue", ","},
    {"Place_Deco", "PlaceDeco", ","},
    {"FreeGift_PushCode", "FreeGiftPushCode", ""},
}};

constexpr std::array<std::string_view, 16> kThemes{
    "thema_01", "thema_03", "thema_02", "thema_04", "thema_08", "thema_10", "thema_05", "thema_06",
    "thema_09", "thema_07", "thema_11", "thema_12", "thema_13", "thema_14", "thema_15", "default"};

/// The old keys kept in the backup file, in its order.
constexpr std::array<std::string_view, 13> kBackup{
    "defaultTheme", "GoldBag",    "NoAds",          "StarPass", "GoldPass",  "SpyPass", "ItemSkip",
    "ItemHint",     "ItemHammer", "ItemMagicStick", "ItemStar", "ItemMoney", "ItemGold"};

/// Old key and its code in the report, in its order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kReport{{
    {"ItemGold", "G"},
    {"ItemMoney", "M"},
    {"ItemMagicStick", "Ma"},
    {"ItemHammer", "Ha"},
    {"ItemHint", "Hint"},
    {"ItemSkip", "Skip"},
    {"SpyPass", "Sp"},
    {"GoldPass", "Gp"},
    {"StarPass", "Sp"},
    {"NoAds", "Na"},
    {"GoldBag", "Gbag"},
    {"GoldBagCnt", "GbagC"},
    {"TotalClearMission", "TCls"},
    {"defaultTheme", "Stg"},
}};

/// An old integer as it may have been kept: an integer, a whole float, or a text of one; nothing otherwise.
std::optional<int> oldInt(std::string_view key) {
    if (!Preferences::hasKey(key))
        return std::nullopt;
    constexpr int kMissing = std::numeric_limits<int>::min();
    if (const int value = Preferences::getInt(key, kMissing); value != kMissing)
        return value;
    const float real = Preferences::getFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isnan(real)) {
        if (real == std::floor(real) && std::abs(real) < static_cast<float>(std::numeric_limits<int>::max()))
            return static_cast<int>(real);
        return std::nullopt;
    }
    std::string text = Preferences::getString(key, "");
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// An old text; an integer kept where a text belongs is taken as its digits.
std::optional<std::string> oldText(std::string_view key) {
    if (!Preferences::hasKey(key))
        return std::nullopt;
    constexpr int kMissing = std::numeric_limits<int>::min();
    if (const int value = Preferences::getInt(key, kMissing); value != kMissing)
        return std::to_string(value);
    return Preferences::getString(key, "");
}

/// The old value as it stands, for the backup of one that is not an integer: nothing of it is lost.
std::string rawText(std::string_view key) {
    if (auto text = oldText(key))
        return *text;
    return fmt::format("{}", Preferences::getFloat(key, 0));
}

} // namespace

void Player::convertData() {
    if (!Preferences::hasKey(kTrigger) || Preferences::hasKey(kDone))
        return;
    if (const auto backup = vqStorage::LoadFile(kLegacyBackup); backup && !backup->empty())
        return;

    std::vector<std::pair<std::string, std::string>> record;
    for (const std::string_view key : kBackup)
        if (Preferences::hasKey(key)) {
            const auto value = oldInt(key);
            record.emplace_back(key, value ? std::to_string(*value) : rawText(key));
        }

    // Only what reads as its kind is moved; the old preferences themselves stay where they are.
    auto copyInt = [](std::string_view key, std::string_view old) {
        if (const auto value = oldInt(old))
            DB->SetInt(key, *value);
        else if (Preferences::hasKey(old))
            log::warning("the old save's {} is not a number and is left where it was", old);
    };
    for (const auto& [key, old] : kIntegers)
        copyInt(key, old);
    for (const TextRule& rule : kTexts)
        if (const auto text = oldText(rule.old))
            DB->SetString(rule.key, std::string(rule.head) + *text);
    for (const std::string_view theme : kThemes) {
        copyInt("Theme_" + std::string(theme), std::string(theme) + "Theme");
        copyInt(std::string(theme) + "_UnLock", std::string(theme) + "_UnLock");
        copyInt(std::string(theme) + "_ThemeS", std::string(theme) + "ThemeS");
    }

    std::string report;
    for (const auto& [old, code] : kReport)
        if (const auto value = oldInt(old))
            report += fmt::format("{}:{}, ", code, *value);

    Preferences::setInt(kDone, 1);
    // The old Gold goes once it is in the database; one that did not read as a number stays for a later look.
    if (oldInt(kTrigger))
        Preferences::deleteKey(kTrigger);
    if (!vqDBMng::Save(std::nullopt, true))
        log::warning("the moved save could not be written at once; it will be at the next save");

    if (const auto encoded = vqDB::Encode(record))
        vqStorage::SaveFile(kLegacyBackup, *encoded);
    if (vqQuenmarshMng::inst)
        vqQuenmarshMng::inst->SendLog("Encrypt", report);
}

} // namespace tw
