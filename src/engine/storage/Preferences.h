#pragma once

#include "engine/scene/World.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The preferences store: one flat table of integer, float and text values, kept in "preferences.json" of the data
/// folder as one JSON object. A getter of one kind does not read a value of another kind: it gives its default.
/// The store writes itself within `kSaveDelaySeconds` of a change (`PreferencesSystem`, which the first change adds to
/// the world, polls it every frame), and at `save`. The delay leaves room for the write itself, so that a change is
/// on the disk a second after it was made.
class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";
    static constexpr double kSaveDelaySeconds = 0.5;

    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    /// The keys, sorted.
    static std::vector<std::string> keys();

    /// Writes the file now when anything changed since it was last written; false when that failed (the change
    /// stays pending and is tried again).
    static bool save();

    /// Loads the store from a file: `open` with the data folder's "preferences.json" by default. A file that cannot
    /// be read or is not a flat object is set aside and the previous good copy is used. Without any `open`, the
    /// store lives in memory only.
    static void open(const std::filesystem::path& file);
    /// Saves what is pending and detaches the store from its file; it is then empty.
    static void close();
    /// Saves when a change is older than `kSaveDelaySeconds` of real time.
    static void poll();
    static bool hasUnsavedChanges();

    /// A store kept above this one, which puts its entries in here only when it is saved, has changed: the next
    /// write comes within the delay, as for a change of an entry, and runs the save hook first.
    static void markChanged();
    /// Runs before every write of the file, so that such a store can put its pending changes in. One hook; an empty
    /// function removes it.
    static void setSaveHook(std::function<void()> hook);
};

/// Polls the preferences store every frame, so that a change is written within a second.
class PreferencesSystem final : public WorldSystem {
public:
    void update() override { Preferences::poll(); }
};

} // namespace tw
