/*
 * Reads and writes text and JSON in the data folder and reads text resources, scrambling or
 * unscrambling on the way where the method calls for it. Saving JSON scrambles and then writes;
 * loading reads, unscrambles and then parses, so both sides need the same key. The `Logged`
 * parameter decides at compile time whether file errors are logged and which holder of the key is
 * used.
 */
#include "framework/vqStorage.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "framework/G.h"
#include "framework/vqBase64.h"

namespace tw {
namespace {

/// The folder below the data folder where the development tools write resources.
constexpr std::string_view kToolResourceFolder = "Resources";

template <bool Logged>
void report(const std::string& error) {
    if constexpr (Logged)
        if (!error.empty())
            log::warning("{}", error);
}

// Missing text and text that does not parse both end as an empty object, so callers always get a
// document.
Json parsedOrEmpty(const std::optional<std::string>& text) {
    if (text)
        if (auto json = Json::parse(*text))
            return *json;
    return Json::object();
}

} // namespace

// The text must be scrambled under the same key that `unscramble` picks for this variant, or saved
// files will not load again.
template <bool Logged>
std::string StorageOf<Logged>::scramble(std::string_view text) {
    return Logged ? G::My64Encode(text) : vqBase64::EncodeCrypt(text);
}

template <bool Logged>
std::optional<std::string> StorageOf<Logged>::unscramble(std::string_view text) {
    return vqBase64::unscramble(text, Logged ? G::ekey : vqBase64::ekey);
}

template <bool Logged>
std::optional<std::string> StorageOf<Logged>::LoadFile(std::string_view name) {
    const auto path = DataFolder::file(name);
    if (!path)
        return std::nullopt;
    std::string error;
    auto text = files::read(*path, &error);
    // A missing file is an ordinary result and stays silent; only a file that exists but cannot be
    // read is reported.
    if (!text && files::exists(*path))
        report<Logged>(error);
    return text;
}

template <bool Logged>
bool StorageOf<Logged>::SaveFile(std::string_view name, std::string_view text) {
    const auto path = DataFolder::file(name);
    if (!path) {
        report<Logged>("no data folder for " + std::string(name));
        return false;
    }
    std::string error;
    const bool written = files::write(*path, text, &error);
    if (!written)
        report<Logged>(error);
    return written;
}

template <bool Logged>
std::optional<Json> StorageOf<Logged>::LoadJSON(std::string_view name) {
    const auto text = LoadFile(name);
    if (!text)
        return std::nullopt;
    const auto plain = unscramble(*text);
    if (!plain)
        return Json();
    return Json::parse(*plain).value_or(Json());
}

template <bool Logged>
bool StorageOf<Logged>::SaveJSON(std::string_view name, std::string_view text) {
    // The text is not checked: if it is not JSON it is still saved, and loads back as a null
    // document.
    return SaveFile(name, scramble(text));
}

template <bool Logged>
std::optional<std::string> StorageOf<Logged>::ResLoadFile(std::string_view name) {
    return Resources::readIfPresent(name);
}

template <bool Logged>
Json StorageOf<Logged>::ResLoadJSON(std::string_view name) {
    // The logging variant expects this resource to be scrambled and the other expects plain JSON.
    if constexpr (Logged)
        return ResDesJSON(name);
    else
        return parsedOrEmpty(ResLoadFile(name));
}

template <bool Logged>
std::optional<std::string> StorageOf<Logged>::ResDesFile(std::string_view name) {
    const auto text = ResLoadFile(name);
    if (!text)
        return std::nullopt;
    // Empty text means that the resource exists but does not unscramble; nothing means that it is
    // missing.
    return unscramble(*text).value_or(std::string());
}

template <bool Logged>
Json StorageOf<Logged>::ResDesJSON(std::string_view name) {
    return parsedOrEmpty(ResDesFile(name));
}

template <bool Logged>
bool StorageOf<Logged>::ResSaveFile(std::string_view name, std::string_view text) {
    // The name is checked before it is joined to the folder, so one that leads outside is refused,
    // without a log line.
    if (!DataFolder::isOpen() || !files::staysInside(name))
        return false;
    const auto path = DataFolder::path() / kToolResourceFolder / std::string(name);
    std::string error;
    // The name may contain subfolders, so they are created before the write.
    if (!files::makeFolders(path.parent_path(), &error) || !files::write(path, text, &error)) {
        report<Logged>(error);
        return false;
    }
    return true;
}

template <bool Logged>
bool StorageOf<Logged>::ResEncJSON(std::string_view name, std::string_view text) {
    return ResSaveFile(name, scramble(text));
}

// The bodies are visible only here, so without these instantiations code using `vqStorage` or
// `Storage` would not link.
template class StorageOf<false>;
template class StorageOf<true>;

} // namespace tw
