// The text configuration's key=value table: read, written back and read again to the same entries.
#include "FuzzSupport.h"

#include "framework/zStrValue.h"

#include <algorithm>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::fuzz::setUp();
    tw::zStrValue table(std::string(tw::fuzz::text(data, size)));
    for (const auto& [key, value] : table.entries()) {
        (void)table.GetString(key, "");
        // Both are documented to raise on a value that is not a number of their kind.
        try {
            (void)table.GetInt(key, 0);
        } catch (const std::out_of_range&) {
        }
        try {
            (void)table.GetFloat(key, 0);
        } catch (const std::invalid_argument&) {
        } catch (const std::out_of_range&) {
        }
    }
    // The stored order is not kept; the entries are.
    const tw::zStrValue again(table.ToData());
    auto written = table.entries(), reread = again.entries();
    std::sort(written.begin(), written.end());
    std::sort(reread.begin(), reread.end());
    tw::fuzz::require(written == reread, "a written table reads back the same entries");
    return 0;
}
