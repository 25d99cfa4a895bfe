/*
 * Feeds argument lists to the command line parser and checks the options it fills, its exit codes
 * and the sizes that parseSize accepts. Tests that need a whole command line go through parse,
 * which registers the options, runs the parser with the console captured and returns the outcome
 * by value, so one call leaves no options behind for the next.
 */
#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace tw {
namespace {

struct Parsed {
    // Empty when the program should go on running; otherwise the code to exit with.
    std::optional<int> exit;
    ProgramOptions options;
};

Parsed parse(std::vector<const char*> arguments) {
    // The parser expects argv[0] to be the program's name. It goes in before the count is taken,
    // so size() includes it.
    arguments.insert(arguments.begin(), "tarrowick");
    Parsed parsed;
    CLI::App cli{"test", "tarrowick"};
    // Registration must come before parsing, since an option unknown to cli ends with code 2, as
    // --colour does below.
    parsed.options.addTo(cli);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    parsed.exit = parseCommandLine(cli, static_cast<int>(arguments.size()), arguments.data(), parsed.options);
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(ProgramOptionsTest, ReadsEveryOption) {
    const Parsed parsed = parse({"--data", "/tmp/somewhere", "--size", "360x640", "--offline", "--scene", "Main"});
    EXPECT_FALSE(parsed.exit);
    EXPECT_EQ(parsed.options.data, "/tmp/somewhere");
    EXPECT_EQ(parsed.options.size, (Size{360, 640}));
    EXPECT_TRUE(parsed.options.offline);
    EXPECT_EQ(parsed.options.scene, "Main");

    const Parsed defaults = parse({});
    EXPECT_FALSE(defaults.exit);
    EXPECT_EQ(defaults.options.scene, "Start");
    // Without --size the option stays empty rather than holding a default size.
    EXPECT_FALSE(defaults.options.size);
    EXPECT_FALSE(defaults.options.offline);
}

TEST(ProgramOptionsTest, HelpAndVersionEndWellAndBadInputEndsBadly) {
    EXPECT_EQ(parse({"--help"}).exit, 0);
    EXPECT_EQ(parse({"--version"}).exit, 0);
    for (const auto& bad : std::vector<std::vector<const char*>>{{"--size", "720"},
                                                                 {"--size", "0x100"},
                                                                 {"--size", "720x1280x2"},
                                                                 {"--size", "-5x10"},
                                                                 {"--settings", "/no/such/file.json"},
                                                                 {"--assets", "/no/such/folder"},
                                                                 {"--colour", "blue"},
                                                                 {"stray"}})
        EXPECT_EQ(parse(bad).exit, 2) << bad[0] << " " << bad[1 % bad.size()];
}

TEST(ProgramOptionsTest, ParsesSizes) {
    EXPECT_EQ(parseSize("720x1280"), (Size{720, 1280}));
    // 16384 is the largest side tried that passes; 16385 below is one too many.
    EXPECT_EQ(parseSize("1x16384"), (Size{1, 16384}));
    for (const char* bad : {"", "x", "720x", "x1280", "720 x 1280", "16385x100", "1e3x100", "720X1280"})
        EXPECT_FALSE(parseSize(bad)) << bad;
}

} // namespace
} // namespace tw
