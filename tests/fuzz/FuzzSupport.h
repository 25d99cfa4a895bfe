#pragma once

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "engine/support/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tw::fuzz {

/// The bytes of one input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The shipped settings, with the keys that the game's stores and files are read with. A fuzz run without them
/// would read nothing past the first check.
inline const Json& shippedSettings() {
    static const Json settings = [] {
        const auto document = files::read(std::filesystem::path(TARROWICK_SOURCE_DIR) / "assets/settings.json");
        auto parsed = document ? Json::parse(*document) : std::nullopt;
        if (!parsed || !parsed->isObject()) {
            std::fprintf(stderr, "cannot read the shipped settings\n");
            std::abort();
        }
        return *parsed;
    }();
    return settings;
}

/// Once per process: quiet logs below errors, the shipped settings, and a data folder of the run's own.
inline void setUp() {
    static const bool done = [] {
        log::setLevel(LogLevel::Error);
        Settings::set(shippedSettings());
        static test::TempFolder data;
        std::string error;
        if (!DataFolder::open(data.path(), &error)) {
            std::fprintf(stderr, "cannot open a data folder: %s\n", error.c_str());
            std::abort();
        }
        return true;
    }();
    (void)done;
}

/// Stops the run when a property that must hold for every input does not.
inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}

} // namespace tw::fuzz
