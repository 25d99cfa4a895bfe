/*
 * Runs one named step of the asset build from the command line. The arguments are checked first,
 * then the step gets the source folder, a cache and an output, and the output is finished once the
 * step has returned. Exceptions derived from std::exception end as a message on stderr and a
 * failing exit code.
 */
#include "Steps.h"

#include <cstdlib>
#include <fmt/format.h>
#include <map>

namespace {

constexpr std::string_view kUsage = "usage: tarrowick-assets sprites|sounds|copy ASSETS OUTPUT CACHE";
constexpr std::string_view kHelp = R"(
Turns the text sources in the folder ASSETS into the game's resources in the folder OUTPUT.
What is slow to make is kept in the folder CACHE, or in $TARROWICK_ASSET_CACHE when that is set.)";

} // namespace

int main(int argc, char** argv) {
    using namespace tw::assets;
    const std::map<std::string_view, decltype(&buildSprites)> steps{
        {"sprites", buildSprites}, {"sounds", buildSounds}, {"copy", copyPlainFiles}};
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--help") {
        fmt::print("{}\n{}\n", kUsage, kHelp);
        return EXIT_SUCCESS;
    }
    try {
        // The count is tested first, so that arguments[0] is not read from an empty list.
        if (arguments.size() != 4 || !steps.contains(arguments[0]))
            throw std::invalid_argument(std::string(kUsage));
        if (!std::filesystem::is_directory(arguments[1]))
            throw AssetError(arguments[1], "no such folder");
        const char* sharedCache = std::getenv("TARROWICK_ASSET_CACHE");
        // An empty variable counts as unset. The CACHE argument stays mandatory even when the
        // variable replaces it.
        const Cache cache(sharedCache && *sharedCache ? sharedCache : arguments[3]);
        Output output(arguments[2], arguments[0]);
        steps.at(arguments[0])(arguments[1], cache, output);
        // Not reached when the step throws.
        output.finish();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
