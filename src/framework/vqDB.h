#pragma once

#include "engine/core/Json.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// The three keys of the encrypted store, printable ASCII: they must equal those of the installations whose data is
/// to be read.
struct vqDBKeys {
    static constexpr std::size_t kBlobKeyBytes = 32;
    static constexpr std::size_t kIvBytes = 16;
    static constexpr std::size_t kEntryKeyBytes = 32;

    /// AES-256-CBC over a whole serialised database.
    std::string blobKey;
    std::string iv;
    /// AES-256-ECB over every value, and over the database's name in its preferences key.
    std::string entryKey;

    /// Empty when all three have their length; else one line naming the setting that is wrong.
    std::string validate() const;
};

/// One database of the encrypted store: text entries kept in one entry of the preferences store, "^" + E(name),
/// whose value is Base64 of the AES-256-CBC encryption of "name=E(value)`" for every entry. E is Base64 of
/// AES-256-ECB under the entry key. Reads and writes touch memory; `Save` puts the database into the preferences store,
/// and so does every write of the store's file, which a change brings within the store's delay.
class vqDB {
public:
    /// Loads the database of that name; true when a non-empty entry was there. An entry that does not decrypt reads
    /// as an empty database, and is first copied aside under the key + ".bad" (".bad2", ...) so that no save
    /// overwrites the only copy.
    bool Set(std::string_view name);

    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    double GetDouble(std::string_view key, double defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::optional<Json> GetClass(std::string_view key) const;

    void SetString(std::string_view key, std::string_view text);
    void SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }
    void SetLong(std::string_view key, std::int64_t value) { SetString(key, std::to_string(value)); }
    void SetFloat(std::string_view key, float value);
    void SetDouble(std::string_view key, double value);
    void SetBool(std::string_view key, bool value) { SetString(key, value ? "1" : "0"); }
    void SetClass(std::string_view key, const Json& value) { SetString(key, value.dump()); }
    void NewSetInt(std::string_view key, int value);
    void NewSetString(std::string_view key, std::string_view text);
    /// 32-bit addition wraps.
    void AddInt(std::string_view key, int amount);
    void AddLong(std::string_view key, std::int64_t amount);
    void AddFloat(std::string_view key, float amount);
    void AddDouble(std::string_view key, double amount);
    void AddString(std::string_view key, std::string_view text);
    void Remove(std::string_view key);
    void DeleteKey(std::string_view key) { Remove(key); }
    bool HasKey(std::string_view key) const;

    /// Writes the preferences entry when anything changed, without flushing the store. False when the encryption
    /// failed: the stored entry is then left as it was and the change stays pending.
    bool Save();

    const std::string& name() const { return m_sDB; }
    bool changed() const { return m_bChanged; }
    /// Entry names in the order `Save` writes them.
    std::vector<std::string> keys() const;

    /// A record in the form of a whole saved database: "key=value`" for each pair in order, under the database
    /// encryption; nothing when the encryption failed.
    static std::optional<std::string> Encode(const std::vector<std::pair<std::string, std::string>>& record);
    /// The record that `Encode` made; nothing when it does not decrypt.
    static std::optional<std::vector<std::pair<std::string, std::string>>> Decode(std::string_view encoded);

    // The storage form, for the registry and the tests.
    static std::string preferencesKey(std::string_view name);
    static std::optional<std::string> encryptEntry(std::string_view plain);
    static std::optional<std::string> decryptEntry(std::string_view stored);

private:
    std::string m_sDB;
    /// Name to stored (encrypted) value, in insertion order.
    std::vector<std::pair<std::string, std::string>> m_dicData;
    bool m_bChanged = false;

    std::string* find(std::string_view key);
    const std::string* find(std::string_view key) const;
};

/// The registry of the encrypted store: each database is opened once, by name, on first use. The typed wrappers
/// take "database:entry"; a key without ":" names both.
class vqDBMng {
public:
    /// Installs the keys; until then no database opens. Empty, or the line naming the wrong setting.
    static std::string Configure(const vqDBKeys& keys);
    static const vqDBKeys& keys();
    static bool configured();

    static vqDB& GetDB(std::string_view name);
    /// With a name, saves that database; without, every open one. Then, with `flush`, writes the preferences store
    /// to disk. False when anything failed to write.
    static bool Save(std::optional<std::string_view> name = std::nullopt, bool flush = false);
    /// Forgets every open database; for tests.
    static void reset();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return at(key).first.GetInt(at(key).second, defaultValue);
    }
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) {
        return at(key).first.GetLong(at(key).second, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0) {
        return at(key).first.GetFloat(at(key).second, defaultValue);
    }
    static double GetDouble(std::string_view key, double defaultValue = 0) {
        return at(key).first.GetDouble(at(key).second, defaultValue);
    }
    static bool GetBool(std::string_view key, bool defaultValue = false) {
        return at(key).first.GetBool(at(key).second, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return at(key).first.GetString(at(key).second, defaultValue);
    }
    static std::optional<Json> GetClass(std::string_view key) { return at(key).first.GetClass(at(key).second); }
    static void SetString(std::string_view key, std::string_view v) { at(key).first.SetString(at(key).second, v); }
    static void SetInt(std::string_view key, int v) { at(key).first.SetInt(at(key).second, v); }
    static void SetLong(std::string_view key, std::int64_t v) { at(key).first.SetLong(at(key).second, v); }
    static void SetFloat(std::string_view key, float v) { at(key).first.SetFloat(at(key).second, v); }
    static void SetDouble(std::string_view key, double v) { at(key).first.SetDouble(at(key).second, v); }
    static void SetBool(std::string_view key, bool v) { at(key).first.SetBool(at(key).second, v); }
    static void SetClass(std::string_view key, const Json& v) { at(key).first.SetClass(at(key).second, v); }
    static void AddInt(std::string_view key, int v) { at(key).first.AddInt(at(key).second, v); }
    static void AddLong(std::string_view key, std::int64_t v) { at(key).first.AddLong(at(key).second, v); }
    static void AddFloat(std::string_view key, float v) { at(key).first.AddFloat(at(key).second, v); }
    static void AddDouble(std::string_view key, double v) { at(key).first.AddDouble(at(key).second, v); }
    static bool HasKey(std::string_view key) { return at(key).first.HasKey(at(key).second); }
    static void Remove(std::string_view key) { at(key).first.Remove(at(key).second); }
    static void DeleteKey(std::string_view key) { at(key).first.DeleteKey(at(key).second); }

private:
    /// The database and the entry name of a typed wrapper's key.
    static std::pair<vqDB&, std::string> at(std::string_view key);
};

/// 32-bit flag words kept in a database.
class vqDBBit {
public:
    void Init(std::string_view database);
    int Get(std::string_view word);
    void Set(std::string_view word, int bit);
    void UnSet(std::string_view word, int bit);
    bool IsSet(std::string_view word, int bit) { return IsSet(Get(word), bit); }
    static bool IsSet(int word, int bit) { return (static_cast<std::uint32_t>(word) >> bit & 1u) != 0; }
    /// Forgets a word read in this run and removes it from the database.
    void Clear(std::string_view word);
    void Save();

private:
    vqDB* m_db = nullptr;
    std::map<std::string, int, std::less<>> m_words;
    bool m_bChanged = false;
};

/// Flags numbered from 1, 32 to a word: flag n lives in word name + (n - 1) / 32 at bit (n - 1) % 32.
class vqDBBitCheck {
public:
    static constexpr int nSplitNum = 32;
    void Init(std::string_view database) { m_bits.Init(database); }
    bool IsSet(std::string_view name, int n) { return m_bits.IsSet(word(name, n), (n - 1) % nSplitNum); }
    void Set(std::string_view name, int n) { m_bits.Set(word(name, n), (n - 1) % nSplitNum); }
    void UnSet(std::string_view name, int n) { m_bits.UnSet(word(name, n), (n - 1) % nSplitNum); }
    void Clear(std::string_view name, int highest);
    void Save() { m_bits.Save(); }

private:
    static std::string word(std::string_view name, int n) {
        return std::string(name) + std::to_string((n - 1) / nSplitNum);
    }
    vqDBBit m_bits;
};

} // namespace tw
