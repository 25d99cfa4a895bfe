/*
 * Keeps typed settings in memory and writes them to one JSON file some time after they change.
 * Setters update the map and record when the oldest unsaved change happened; poll() compares that
 * time with the delay and calls save(). open() must come before the first setter, because it
 * starts with close(), which empties the store. Without a file the settings live in memory only.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <variant>

namespace tw {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
    std::filesystem::path file;
    /// Real time of the oldest change not yet written; none when everything is written.
    std::optional<double> changedAt;
    std::function<void()> saveHook;
};

Store& store() {
    static Store instance;
    return instance;
}

// Null for a missing key and also for a value of another type: after setInt("a", 1), getFloat("a",
// 2) returns 2, although hasKey("a") is true. Nothing is converted.
template <typename T>
const T* lookup(std::string_view key) {
    const auto& values = store().values;
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

void changed() {
    Store& s = store();
    // An earlier time is kept, so that steady changes cannot put off the save: with changes at
    // 10.0 and 10.5, the delay runs from 10.0.
    if (!s.changedAt)
        s.changedAt = Time::realtime();
    // The world polls the store from the first change on.
    if (World::exists())
        World::current().system<PreferencesSystem>();
}

/// The float as the shortest decimal that reads back as the same float, so that the file shows 0.1, not
/// 0.10000000149011612.
double shortestDouble(float value) {
    char buffer[32];
    // to_chars writes no NUL, so `end` marks where the text stops.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    std::from_chars(buffer, end, result);
    return result;
}

std::string serialise(const Store& s) {
    Json json = Json::object();
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value))
            json[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            json[key] = shortestDouble(*f);
        else
            json[key] = std::get<std::string>(value);
    }
    return json.dump(1) + "\n";
}

// An empty object passes; an array or a bare number makes readKept treat the copy as damaged.
bool isStore(const Json& json) {
    return json.isObject();
}

void load(Store& s, const Json& json) {
    for (const auto& [key, value] : json.members()) {
        if (value.isInt()) {
            const auto n = value.asInt();
            // The JSON integer can be wider than int: 2147483647 is kept, 2147483648 is dropped. A
            // dropped key is also absent from the file after the next save.
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                s.values[key] = static_cast<int>(n);
            else
                log::warning("Preferences: {} is out of range and is dropped", key);
        } else if (value.isFloat())
            s.values[key] = static_cast<float>(value.asFloat());
        else if (value.isString())
            s.values[key] = value.stringRef();
        else
            log::warning("Preferences: {} is not a number or a text and is dropped", key);
    }
}

} // namespace

int Preferences::getInt(std::string_view key, int fallback) {
    const int* value = lookup<int>(key);
    return value ? *value : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) {
    const float* value = lookup<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) {
    const std::string* value = lookup<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::setInt(std::string_view key, int value) {
    store().values.insert_or_assign(std::string(key), value);
    changed();
}

void Preferences::setFloat(std::string_view key, float value) {
    store().values.insert_or_assign(std::string(key), value);
    changed();
}

void Preferences::setString(std::string_view key, std::string_view value) {
    store().values.insert_or_assign(std::string(key), std::string(value));
    changed();
}

bool Preferences::hasKey(std::string_view key) {
    return store().values.contains(key);
}

void Preferences::deleteKey(std::string_view key) {
    auto& values = store().values;
    // Deleting a missing key is no change and causes no write.
    if (auto found = values.find(key); found != values.end()) {
        values.erase(found);
        changed();
    }
}

void Preferences::deleteAll() {
    store().values.clear();
    changed();
}

std::vector<std::string> Preferences::keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store().values)
        keys.push_back(key);
    return keys;
}

bool Preferences::save() {
    Store& s = store();
    if (!s.changedAt)
        return true;
    // The hook runs before serialise(), so values that it sets are part of this write. It is not
    // called when nothing is unsaved.
    if (s.saveHook)
        s.saveHook();
    // With no file there is nothing to write, so the change counts as saved and poll() stops
    // asking.
    if (s.file.empty()) {
        s.changedAt.reset();
        return true;
    }
    std::string error;
    if (!files::writeKept(s.file, serialise(s), &error)) {
        log::error("Preferences not saved: {}", error);
        // Try again a full delay later rather than every frame.
        s.changedAt = Time::realtime();
        return false;
    }
    s.changedAt.reset();
    return true;
}

void Preferences::open(const std::filesystem::path& file) {
    // Saves the old settings to their own file before the path changes, and leaves the map empty
    // so that load() cannot mix two files.
    close();
    Store& s = store();
    // The default file needs DataFolder to be open already; otherwise the path stays empty.
    s.file = file.empty() ? DataFolder::file(kFileName).value_or(std::filesystem::path()) : file;
    if (s.file.empty())
        return;
    std::string error;
    auto text = files::readKept(
        s.file,
        [](std::string_view contents) {
            auto json = Json::parse(contents);
            return json && isStore(*json);
        },
        &error);
    // An error can come with usable text, when the main file was set aside and the previous copy
    // was good.
    if (!error.empty())
        log::error("Preferences: {}", error);
    // The text has already passed the check above, so this second parse has a value.
    if (text)
        load(s, *Json::parse(*text));
}

void Preferences::close() {
    save();
    Store& s = store();
    s.values.clear();
    s.file.clear();
    s.changedAt.reset();
}

void Preferences::poll() {
    const Store& s = store();
    if (s.changedAt && Time::realtime() - *s.changedAt >= kSaveDelaySeconds)
        save();
}

bool Preferences::hasUnsavedChanges() {
    return store().changedAt.has_value();
}

// Makes the next save() run although no value was touched, which also gives the save hook its
// turn.
void Preferences::markChanged() {
    changed();
}

// Replaces the earlier hook; an empty function removes it. The hook stays in place across close()
// and open().
void Preferences::setSaveHook(std::function<void()> hook) {
    store().saveHook = std::move(hook);
}

} // namespace tw
