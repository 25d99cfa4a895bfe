#pragma once

#include "engine/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// Text files of the data folder, text resources of the build, and scrambled or plain JSON on top of them. File
/// failures give no text and are swallowed; `Storage` is the same set that also logs them and scrambles with `G`'s
/// copy of the key.
template <bool Logged>
class StorageOf {
public:
    /// Nothing when the file is missing or cannot be read.
    static std::optional<std::string> LoadFile(std::string_view name);
    /// Replaces the file as one step; a failure leaves the old one.
    static bool SaveFile(std::string_view name, std::string_view text);
    /// The file unscrambled and parsed; nothing when there is no file. A file that does not unscramble to JSON gives
    /// a null document.
    static std::optional<Json> LoadJSON(std::string_view name);
    static bool SaveJSON(std::string_view name, std::string_view text);
    static bool SaveJSON(std::string_view name, const Json& node) {
        return SaveJSON(name, std::string_view(node.dump()));
    }
    static bool SaveEnc(std::string_view name, std::string_view text) { return SaveJSON(name, text); }

    static std::optional<std::string> ResLoadFile(std::string_view name);
    /// Missing or not JSON: an empty object.
    static Json ResLoadJSON(std::string_view name);
    static std::optional<std::string> ResDesFile(std::string_view name);
    static Json ResDesJSON(std::string_view name);
    /// A development tool's writer into the data folder's "Resources" folder.
    static bool ResSaveFile(std::string_view name, std::string_view text);
    static bool ResSaveJSON(std::string_view name, std::string_view text) { return ResSaveFile(name, text); }
    static bool ResEncJSON(std::string_view name, std::string_view text);

private:
    static std::string scramble(std::string_view text);
    static std::optional<std::string> unscramble(std::string_view text);
};

using vqStorage = StorageOf<false>;
using Storage = StorageOf<true>;

} // namespace tw
