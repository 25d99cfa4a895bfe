// The preferences file as the game opens it at start, then written back and read again: what was read must come
// back unchanged.
#include "FuzzSupport.h"

#include "engine/storage/Preferences.h"

#include <fstream>
#include <map>

namespace {

struct Value {
    int i;
    float f;
    std::string s;
    bool operator==(const Value& other) const {
        // NaN differs from itself, so two NaN values are matched explicitly; otherwise an
        // unchanged one would count as a loss.
        return i == other.i && s == other.s && (f == other.f || (f != f && other.f != other.f));
    }
};

// Reads each key in all three ways with fixed defaults, so a value that changes its kind on the
// way through the file shows up as a difference.
std::map<std::string, Value> snapshot() {
    std::map<std::string, Value> values;
    for (const std::string& key : tw::Preferences::keys())
        values[key] = {tw::Preferences::getInt(key, -7), tw::Preferences::getFloat(key, -7.5f),
                       tw::Preferences::getString(key, "-")};
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::fuzz::setUp();
    static tw::test::TempFolder folder;
    // The folder outlives a single input, so leftovers of the previous one are cleared.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    const auto file = folder / tw::Preferences::kFileName;
    std::ofstream(file, std::ios::binary) << tw::fuzz::text(data, size);

    tw::Preferences::open(file);
    auto before = snapshot();
    tw::Preferences::setString("~probe", "written");
    tw::fuzz::require(tw::Preferences::save(), "the store writes itself");
    // Closing and opening again makes the second snapshot come from the file.
    tw::Preferences::close();
    tw::Preferences::open(file);
    auto after = snapshot();
    tw::fuzz::require(after.erase("~probe") == 1, "the new key is kept");
    // The input may hold this key itself, so it is removed from both sides.
    before.erase("~probe");
    tw::fuzz::require(before == after, "what was read comes back unchanged");
    tw::Preferences::close();
    return 0;
}
