// The line game's authoring tool: generates levels, and checks level files.

#include "minigames/lines/LevelMaker.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace tw::WL::Wickerlace;

// Makes a numbered series of new puzzles from a seed and writes them to files or to standard
// output. main fills these options from the command line and hands them to generate, which first
// gathers the keys of the levels to avoid through knownKeys and then draws levels until each has a
// key not met before. One set of keys serves both the old levels and the new, so a run does not
// repeat itself either.
struct Options {
    std::uint32_t seed = 1;
    int levels = 10;
    LineLevelShape shape;
    std::string out;
    std::string prefix = "level";
    std::string idPrefix = "L";
    std::vector<std::string> avoid;
};

/// The canonical keys of the levels in these folders, so that a new pack repeats none of them.
std::set<std::string> knownKeys(const std::vector<std::string>& folders) {
    std::set<std::string> keys;
    for (const std::string& folder : folders) {
        // A path that is not a folder adds no keys and does not stop the run.
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            std::string error;
            // Files that do not parse as a level are passed over and their error is dropped, so
            // the folders may hold other things too.
            if (const auto level = LineLevel::Parse(text.str(), error))
                keys.insert(level->CanonicalKey());
        }
    }
    return keys;
}

int generate(const Options& options) {
    const LineLevelShape& shape = options.shape;
    // Refuses a shape before any folder is made or any level drawn.
    if (shape.rows < 3 || shape.cols < 3 || shape.minLines < 1 || shape.maxLines < shape.minLines) {
        fmt::print(stderr,
                   "tarrowick-lines: the board needs 3 rows and columns, and --max-lines at least --min-lines\n");
        return 1;
    }
    if (!options.out.empty())
        std::filesystem::create_directories(options.out);
    std::set<std::string> keys = knownKeys(options.avoid);
    // One generator serves the whole run, and a rejected try advances it too, so a different
    // --avoid can change the later levels of the same seed.
    std::mt19937 random(options.seed);
    for (int index = 1; index <= options.levels; ++index) {
        std::optional<LineLevel> level;
        for (int tries = 0; tries < 200 && !level; ++tries) {
            level = MakeLineLevel(shape, random);
            // insert both tests and records the key. When it was already there, the level is
            // dropped and the loop tries again, up to 200 times.
            if (level && !keys.insert(level->CanonicalKey()).second)
                level.reset();
        }
        // Levels written before this one stay where they are.
        if (!level) {
            fmt::print(stderr, "tarrowick-lines: no new level of {} x {} with {} to {} lines could be made\n",
                       shape.rows, shape.cols, shape.minLines, shape.maxLines);
            return 1;
        }
        level->id = fmt::format("{}{}", options.idPrefix, index);
        // Progress goes to standard error, so that standard output carries nothing but levels.
        fmt::print(stderr, "level {}/{}: {} lines\n", index, options.levels, level->lines.size());
        if (options.out.empty()) {
            fmt::print("{}", level->Write());
            continue;
        }
        // The number is padded to three digits here but not in the id: with the defaults, the
        // seventh level is L7 in level_007.txt.
        const auto path = std::filesystem::path(options.out) / fmt::format("{}_{:03}.txt", options.prefix, index);
        std::ofstream file(path);
        file << level->Write();
        // Also catches a file that could not be opened, since writing to such a stream fails.
        if (!file) {
            fmt::print(stderr, "tarrowick-lines: cannot write {}\n", path.string());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates the levels of the line game."};
    app.require_subcommand(1);
    Options options;
    CLI::App* command = app.add_subcommand("generate", "Makes levels from a seed, each a new puzzle.");
    command->add_option("--seed", options.seed, "The random seed");
    command->add_option("--levels", options.levels, "How many levels to make")->check(CLI::PositiveNumber);
    command->add_option("--rows", options.shape.rows, "Rows of the board");
    command->add_option("--cols", options.shape.cols, "Columns of the board");
    command->add_option("--min-lines", options.shape.minLines, "The fewest lines");
    command->add_option("--max-lines", options.shape.maxLines, "The most lines");
    command->add_option("--blocks", options.shape.blocks, "Cells that hold a block")->check(CLI::NonNegativeNumber);
    command->add_option("--blanks", options.shape.blanks, "Cells that are not there")->check(CLI::NonNegativeNumber);
    command->add_option("--out", options.out, "A folder for one file a level; standard output if not given");
    command->add_option("--prefix", options.prefix, "The start of each file's name");
    command->add_option("--id-prefix", options.idPrefix, "The start of each level's id");
    command->add_option("--avoid", options.avoid, "Folders of levels that the new ones must not repeat");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help in this way too; exit prints what fits and gives the
        // code.
        return app.exit(error);
    }
    return generate(options);
}
