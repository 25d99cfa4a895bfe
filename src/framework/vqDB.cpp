/*
 * Keeps named databases of text entries encrypted, both in memory and in the preferences store.
 * Values are encrypted singly when set and decrypted at each read; a save joins them into one
 * string, encrypts that as a whole and stores it under the encrypted name. All databases share one
 * registry of keys and open databases, so the keys must be configured before the first database
 * opens. A change marks both its database and the preferences store, and the hook installed with
 * the keys saves pending databases along with the store. Flag words are cached on top, and set or
 * cleared bits reach their database only at the cache's own save.
 */
#include "framework/vqDB.h"

#include "engine/core/Cipher.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/zStrValue.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

namespace tw {
namespace {

struct Registry {
    vqDBKeys keys;
    bool configured = false;
    // Each database lives in its own heap object, so a reference from `GetDB` stays valid while
    // further databases open, until `reset`.
    std::map<std::string, std::unique_ptr<vqDB>, std::less<>> databases;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool printable(std::string_view text) {
    // Bytes above 126 fail whether `char` is signed or not: they are then either negative or too
    // large.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

// The IV comes from the configured keys and is not stored with the result, so a blob reads back
// whole only under the same key and IV.
std::optional<std::string> encryptBlob(std::string_view plain) {
    const vqDBKeys& k = registry().keys;
    const auto bytes = cipher::aesEncrypt(cipher::AesMode::Cbc, asBytes(k.blobKey), asBytes(k.iv), asBytes(plain));
    if (!bytes)
        return std::nullopt;
    return cipher::base64Encode(*bytes);
}

std::optional<std::string> decryptBlob(std::string_view stored) {
    const auto encrypted = cipher::base64Decode(stored);
    if (!encrypted)
        return std::nullopt;
    const vqDBKeys& k = registry().keys;
    const auto bytes = cipher::aesDecrypt(cipher::AesMode::Cbc, asBytes(k.blobKey), asBytes(k.iv), *encrypted);
    if (!bytes)
        return std::nullopt;
    return cipher::utf8Lossy(*bytes);
}

/// Copies an entry that cannot be read to a key of its own, never over an earlier copy.
void keepAside(const std::string& key, const std::string& value) {
    std::string aside = key + ".bad";
    for (int n = 2; Preferences::hasKey(aside); ++n)
        aside = key + ".bad" + std::to_string(n);
    Preferences::setString(aside, value);
    log::warning("a saved database could not be read; its entry is kept as {}", aside);
}

} // namespace

std::string vqDBKeys::validate() const {
    const std::pair<const char*, std::pair<const std::string*, std::size_t>> settings[] = {
        {"store.blobKey", {&blobKey, kBlobKeyBytes}},
        {"store.iv", {&iv, kIvBytes}},
        {"store.entryKey", {&entryKey, kEntryKeyBytes}},
    };
    // Only the first wrong setting is reported. A key of the right length with an unprintable
    // character fails too, and the count in the message then equals the required one.
    for (const auto& [setting, value] : settings)
        if (value.first->size() != value.second || !printable(*value.first))
            return fmt::format("The setting {} must be {} printable ASCII characters; it has {}.", setting,
                               value.second, value.first->size());
    return {};
}

// ECB takes no IV, so a name gives the same key in every run and the entry can be found again.
// When the encryption fails only "^" is left, which `Save` recognises by its length.
std::string vqDB::preferencesKey(std::string_view name) {
    return "^" + encryptEntry(name).value_or(std::string());
}

std::optional<std::string> vqDB::encryptEntry(std::string_view plain) {
    const vqDBKeys& k = registry().keys;
    const auto bytes = cipher::aesEncrypt(cipher::AesMode::Ecb, asBytes(k.entryKey), {}, asBytes(plain));
    if (!bytes)
        return std::nullopt;
    return cipher::base64Encode(*bytes);
}

std::optional<std::string> vqDB::decryptEntry(std::string_view stored) {
    const auto encrypted = cipher::base64Decode(stored);
    if (!encrypted)
        return std::nullopt;
    const vqDBKeys& k = registry().keys;
    const auto bytes = cipher::aesDecrypt(cipher::AesMode::Ecb, asBytes(k.entryKey), {}, *encrypted);
    if (!bytes)
        return std::nullopt;
    return cipher::utf8Lossy(*bytes);
}

bool vqDB::Set(std::string_view name) {
    m_sDB = name;
    // Whatever the object held before is dropped, unsaved changes included.
    m_dicData.clear();
    m_bChanged = false;
    const std::string key = preferencesKey(name);
    const std::string stored = Preferences::getString(key);
    if (stored.empty())
        return false;
    const auto plain = decryptBlob(stored);
    if (!plain) {
        // The database starts empty and unchanged, so the unreadable entry also stays under its
        // own key until a later change is saved over it.
        keepAside(key, stored);
        return true;
    }
    std::string duplicate;
    m_dicData = parseBackquotePieces(*plain, &duplicate);
    if (!duplicate.empty())
        log::warning("the saved database {} names \"{}\" twice; one of them is kept", m_sDB, duplicate);
    return true;
}

// The pointer reaches into the vector, so adding or removing an entry can invalidate it.
std::string* vqDB::find(std::string_view key) {
    const auto found =
        std::find_if(m_dicData.begin(), m_dicData.end(), [key](const auto& e) { return e.first == key; });
    return found == m_dicData.end() ? nullptr : &found->second;
}

const std::string* vqDB::find(std::string_view key) const {
    return const_cast<vqDB*>(this)->find(key);
}

// The default stands in for a missing entry only; one that is there but does not decrypt gives
// empty text.
std::string vqDB::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* stored = find(key);
    if (!stored)
        return std::string(defaultValue);
    return decryptEntry(*stored).value_or(std::string());
}

int vqDB::GetInt(std::string_view key, int defaultValue) const {
    const auto value = parseInteger(GetString(key, std::to_string(defaultValue)));
    // An entry written by `SetLong` may not fit: 3000000000 is above `INT_MAX`, so the default is
    // returned instead of a truncated number.
    return value && *value >= INT_MIN && *value <= INT_MAX ? static_cast<int>(*value) : defaultValue;
}

std::int64_t vqDB::GetLong(std::string_view key, std::int64_t defaultValue) const {
    return parseInteger(GetString(key, std::to_string(defaultValue))).value_or(defaultValue);
}

float vqDB::GetFloat(std::string_view key, float defaultValue) const {
    const auto value = parseInvariant(GetString(key, invariantNumber(defaultValue)));
    return value ? static_cast<float>(*value) : defaultValue;
}

double vqDB::GetDouble(std::string_view key, double defaultValue) const {
    return parseInvariant(GetString(key, invariantNumber(defaultValue))).value_or(defaultValue);
}

// Any integer other than 0 counts as true, so a stored "2" reads as true.
bool vqDB::GetBool(std::string_view key, bool defaultValue) const {
    if (!HasKey(key))
        return defaultValue;
    const auto value = parseInteger(GetString(key, ""));
    return value ? *value != 0 : defaultValue;
}

// Nothing comes back both for a missing entry and for one whose text does not parse, so use
// `HasKey` to tell them apart.
std::optional<Json> vqDB::GetClass(std::string_view key) const {
    if (!HasKey(key))
        return std::nullopt;
    return Json::parse(GetString(key, ""));
}

void vqDB::SetString(std::string_view key, std::string_view text) {
    // Encrypting comes first, so a failure leaves the entry and the changed flag untouched.
    const auto stored = encryptEntry(text);
    if (!stored) {
        log::error("the entry {} of {} could not be encrypted; it keeps its old value", key, m_sDB);
        return;
    }
    m_bChanged = true;
    // This gets the store to write its file later, and the save hook then takes this database
    // along; without it the change would wait for an explicit save.
    Preferences::markChanged();
    // An existing entry is replaced where it stands and a new one goes to the end, which keeps the
    // insertion order.
    if (std::string* existing = find(key))
        *existing = *stored;
    else
        m_dicData.emplace_back(std::string(key), *stored);
}

void vqDB::SetFloat(std::string_view key, float value) {
    SetString(key, invariantNumber(value));
}
void vqDB::SetDouble(std::string_view key, double value) {
    SetString(key, invariantNumber(value));
}

void vqDB::NewSetInt(std::string_view key, int value) {
    if (!HasKey(key))
        SetInt(key, value);
}
void vqDB::NewSetString(std::string_view key, std::string_view text) {
    if (!HasKey(key))
        SetString(key, text);
}

void vqDB::AddInt(std::string_view key, int amount) {
    // Adding as unsigned avoids the undefined overflow of signed integers: 2147483647 plus 1
    // becomes -2147483648. A missing entry counts as 0.
    const auto sum = static_cast<std::uint32_t>(GetInt(key, 0)) + static_cast<std::uint32_t>(amount);
    SetInt(key, static_cast<int>(sum));
}
void vqDB::AddLong(std::string_view key, std::int64_t amount) {
    const auto sum = static_cast<std::uint64_t>(GetLong(key, 0)) + static_cast<std::uint64_t>(amount);
    SetLong(key, static_cast<std::int64_t>(sum));
}
void vqDB::AddFloat(std::string_view key, float amount) {
    SetFloat(key, GetFloat(key, 0) + amount);
}
void vqDB::AddDouble(std::string_view key, double amount) {
    SetDouble(key, GetDouble(key, 0) + amount);
}
void vqDB::AddString(std::string_view key, std::string_view text) {
    SetString(key, GetString(key, "") + std::string(text));
}

// Removing a missing entry returns before the flags are set, so it causes no write.
void vqDB::Remove(std::string_view key) {
    const auto found =
        std::find_if(m_dicData.begin(), m_dicData.end(), [key](const auto& e) { return e.first == key; });
    if (found == m_dicData.end())
        return;
    m_dicData.erase(found);
    m_bChanged = true;
    Preferences::markChanged();
}

bool vqDB::HasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::vector<std::string> vqDB::keys() const {
    std::vector<std::string> names;
    for (const auto& entry : m_dicData)
        names.push_back(entry.first);
    return names;
}

// Unlike in a saved database, the values are not encrypted singly. The backquote ends a pair and
// the first "=" ends its name, so neither part may contain a backquote and a name may not contain
// "=".
std::optional<std::string> vqDB::Encode(const std::vector<std::pair<std::string, std::string>>& record) {
    std::string serialised;
    for (const auto& [key, value] : record)
        serialised.append(key).append("=").append(value).append("`");
    return encryptBlob(serialised);
}

std::optional<std::vector<std::pair<std::string, std::string>>> vqDB::Decode(std::string_view encoded) {
    const auto plain = decryptBlob(encoded);
    if (!plain)
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> record;
    std::size_t start = 0;
    // The text "a=1`b=x=y`c" gives the pairs (a, 1) and (b, x=y): the split is at the first "=",
    // and what follows the last backquote is ignored. A piece without "=" is skipped.
    for (std::size_t end = plain->find('`'); end != std::string::npos; end = plain->find('`', start)) {
        const std::string_view piece = std::string_view(*plain).substr(start, end - start);
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos)
            record.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
        start = end + 1;
    }
    return record;
}

bool vqDB::Save() {
    if (!m_bChanged)
        return true;
    std::string serialised;
    // The values are Base64, which has no backquote, so the end mark cannot occur inside one.
    for (const auto& [key, value] : m_dicData)
        serialised.append(key).append("=").append(value).append("`");
    const auto blob = encryptBlob(serialised);
    const std::string key = preferencesKey(m_sDB);
    // A key of one character is the bare "^" of a failed name encryption; writing under it would
    // make different databases share one entry.
    if (!blob || key.size() <= 1) {
        log::error("the database {} could not be encrypted; its saved entry is left as it was", m_sDB);
        return false;
    }
    Preferences::setString(key, *blob);
    m_bChanged = false;
    return true;
}

std::string vqDBMng::Configure(const vqDBKeys& keys) {
    std::string error = keys.validate();
    if (!error.empty())
        return error;
    // Nothing is installed unless all three keys pass, so a failed call leaves earlier keys in
    // force.
    registry().keys = keys;
    registry().configured = true;
    // Every write of the preferences file takes the databases' changes with it.
    Preferences::setSaveHook([] { vqDBMng::Save(); });
    return {};
}

const vqDBKeys& vqDBMng::keys() {
    return registry().keys;
}
bool vqDBMng::configured() {
    return registry().configured;
}

// An unknown name is opened and registered as an empty database, so asking for one does not fail.
vqDB& vqDBMng::GetDB(std::string_view name) {
    auto& databases = registry().databases;
    auto found = databases.find(name);
    if (found == databases.end()) {
        auto db = std::make_unique<vqDB>();
        db->Set(name);
        found = databases.emplace(std::string(name), std::move(db)).first;
    }
    return *found->second;
}

// Databases go into the preferences store before it is flushed, so the file holds their latest
// state. The save hook calls this without `flush`, which keeps it from starting another write.
bool vqDBMng::Save(std::optional<std::string_view> name, bool flush) {
    bool ok = true;
    if (name)
        ok = GetDB(*name).Save();
    else
        for (auto& [_, db] : registry().databases)
            ok = db->Save() && ok;
    if (flush)
        ok = Preferences::save() && ok;
    return ok;
}

// Unsaved changes are lost and references from `GetDB` become invalid; the keys stay configured.
void vqDBMng::reset() {
    registry().databases.clear();
}

// "shop:gold" is entry "gold" of database "shop", and "gold" alone is entry "gold" of database
// "gold". Only the first colon splits, so "a:b:c" is entry "b:c" of "a".
std::pair<vqDB&, std::string> vqDBMng::at(std::string_view key) {
    const std::size_t colon = key.find(':');
    if (colon == std::string_view::npos)
        return {GetDB(key), std::string(key)};
    return {GetDB(key.substr(0, colon)), std::string(key.substr(colon + 1))};
}

void vqDBBit::Init(std::string_view database) {
    // The registry owns the database, so this pointer must not be used after `vqDBMng::reset`.
    m_db = &vqDBMng::GetDB(database);
}

// The first read caches the word, so later changes made directly in the database are not seen
// here. Before `Init` a word reads as 0.
int vqDBBit::Get(std::string_view word) {
    auto found = m_words.find(word);
    if (found == m_words.end())
        found = m_words.emplace(std::string(word), m_db ? m_db->GetInt(word, 0) : 0).first;
    return found->second;
}

void vqDBBit::Set(std::string_view word, int bit) {
    // Loading the word first keeps its other bits: with 5 stored, setting bit 1 gives 7. The bit
    // must be 0 to 31, as a wider shift is undefined; bit 31 makes the stored number negative.
    const int value = Get(word);
    m_words[std::string(word)] = static_cast<int>(static_cast<std::uint32_t>(value) | (1u << bit));
    m_bChanged = true;
}

void vqDBBit::UnSet(std::string_view word, int bit) {
    const int value = Get(word);
    m_words[std::string(word)] = static_cast<int>(static_cast<std::uint32_t>(value) & ~(1u << bit));
    m_bChanged = true;
}

void vqDBBit::Clear(std::string_view word) {
    const auto found = m_words.find(word);
    if (found == m_words.end())
        return;
    // Dropping the word from the cache keeps a later `Save` from writing it back. The removal from
    // the database does not wait for that save.
    m_words.erase(found);
    if (m_db)
        m_db->Remove(word);
}

void vqDBBit::Save() {
    if (!m_bChanged || !m_db)
        return;
    // Every cached word is written, including those that were only read.
    for (const auto& [word, value] : m_words)
        m_db->SetInt(word, value);
    m_db->Save();
    m_bChanged = false;
}

void vqDBBitCheck::Clear(std::string_view name, int highest) {
    // The highest flag number is included: 64 clears words 0 and 1, and 65 clears word 2 as well.
    for (int w = 0; w <= (highest - 1) / nSplitNum; ++w)
        m_bits.Clear(std::string(name) + std::to_string(w));
}

} // namespace tw
