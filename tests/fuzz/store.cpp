// A database of the encrypted store as the game loads it from the preferences. The first byte chooses the form:
// even, the rest is the database's plain text and is encrypted with the shipped keys, so that the reading past the
// decryption is reached; odd, the rest is the stored entry as it stands.
#include "FuzzSupport.h"

#include "engine/core/Cipher.h"
#include "engine/storage/Preferences.h"
#include "framework/FrameworkSettings.h"
#include "framework/vqDB.h"

namespace {

std::string encrypt(tw::cipher::AesMode mode, std::string_view key, std::string_view iv, std::string_view plain) {
    const auto bytes = tw::cipher::aesEncrypt(mode, tw::asBytes(key), tw::asBytes(iv), tw::asBytes(plain));
    tw::fuzz::require(bytes.has_value(), "the shipped keys encrypt");
    return tw::cipher::base64Encode(*bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool configured = [] {
        tw::fuzz::setUp();
        tw::fuzz::require(tw::applyFrameworkSettings(tw::fuzz::shippedSettings()).empty(), "the shipped keys fit");
        return true;
    }();
    (void)configured;
    if (size == 0)
        return 0;
    const tw::vqDBKeys& keys = tw::vqDBMng::keys();
    const std::string_view rest = tw::fuzz::text(data + 1, size - 1);
    const std::string key = "^" + encrypt(tw::cipher::AesMode::Ecb, keys.entryKey, {}, "Save");
    tw::Preferences::deleteAll();
    tw::vqDBMng::reset();
    tw::Preferences::setString(key, data[0] % 2 == 0 ? encrypt(tw::cipher::AesMode::Cbc, keys.blobKey, keys.iv, rest)
                                                     : std::string(rest));

    tw::vqDB& db = tw::vqDBMng::GetDB("Save");
    std::vector<std::pair<std::string, std::string>> read;
    for (const std::string& name : db.keys()) {
        read.emplace_back(name, db.GetString(name, ""));
        (void)db.GetInt(name, 0);
        (void)db.GetLong(name, 0);
        (void)db.GetDouble(name, 0);
        (void)db.GetBool(name, false);
        (void)db.GetClass(name);
    }
    // What was read survives a save and a load.
    db.SetString("~probe", "written");
    tw::fuzz::require(tw::vqDBMng::Save("Save"), "the database saves");
    tw::vqDBMng::reset();
    tw::vqDB& again = tw::vqDBMng::GetDB("Save");
    for (const auto& [name, value] : read)
        if (name != "~probe")
            tw::fuzz::require(again.GetString(name, "\x01missing") == value, "an entry keeps its value");
    tw::fuzz::require(again.GetString("~probe", "") == "written", "the new entry is kept");
    return 0;
}
