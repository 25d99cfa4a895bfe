// The stage tool: compiles the readable stage sources into the packed files that the game reads, and checks that
// every stage can be won and lost.

#include "Check.h"
#include "Compose.h"
#include "Pack.h"
#include "Plan.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {
/// The exit code of a command line that cannot be run, as for every other program of the game.
constexpr int kBadCommandLine = 2;
/// More stages than a theme could hold.
constexpr int kStageLimit = 99999;
/// More seeds than a check has time for.
constexpr int kSeedLimit = 10000;
/// More players than a machine has use for.
constexpr int kJobLimit = 256;
} // namespace

// Declares the options, parses, then runs the one command that was named and returns its result as
// the exit code. CLI11 keeps references to the variables bound below and writes to them during the
// parse, so they are declared here, outlive the parse and hold their defaults until then.
int main(int argc, char** argv) {
    CLI::App app{"Compiles and checks the game's stages."};
    // Exactly one command must be given, so after a good parse one of the command pointers tests
    // true. The dispatch at the end relies on this.
    app.require_subcommand(1);
    // Several commands bind the same theme and assets variables. That cannot clash, as only one
    // command runs each time.
    std::string sources, out, assets, theme;
    // 0 stands for "not given". The range check on N starts at 1, so nobody can type it.
    int stage = 0;
    auto* compileCommand = app.add_subcommand("compile", "packs the stage sources of a folder into the game's files");
    compileCommand->add_option("SOURCES", sources, "folder of <theme>/*.stage")
        ->required()
        ->check(CLI::ExistingDirectory);
    compileCommand->add_option("OUT", out, "resource folder to write Stages/ into")->required();
    auto* checkCommand = app.add_subcommand(
        "check", "plays each stage's solution, which must win, and its losing line, which must lose");
    // Positionals fill in the order they are declared, so a stage number needs a theme before it:
    // "check 12" reads 12 as the theme.
    checkCommand->add_option("THEME", theme, "only this theme");
    checkCommand->add_option("N", stage, "only this stage of the theme")->check(CLI::Range(1, kStageLimit));
    checkCommand->add_option("--assets", assets, "a folder searched before the built resources")
        ->check(CLI::ExistingDirectory);
    bool thorough = false;
    checkCommand->add_flag("--thorough", thorough,
                           "plays each solution under fifteen seeds and frame rates, not three");
    bool seedInPlay = false;
    checkCommand->add_flag("--seed-in-play", seedInPlay,
                           "seeds the game again once each stage is being played, so that its draws in play come "
                           "otherwise: a solution that wins only by luck loses under some seed");
    // Here too 0 means "not given", which leaves the choice of runs to the two flags above. The
    // excludes calls look the flags up by name at once and throw when they are not there, so both
    // flags must be declared before this option.
    int seeds = 0;
    checkCommand
        ->add_option("--seeds", seeds,
                     "plays each solution and losing line under seeds 1 to N at 60 frames a second, seeded in play, "
                     "and tells under how many each came out as it should: a stage passes only under all")
        ->check(CLI::Range(1, kSeedLimit))
        ->excludes("--thorough")
        ->excludes("--seed-in-play");
    // The default comes from a macro that the build has to define as a string. capture_default_str
    // copies the value as it is at that moment into the help text, so each default is set before
    // the call.
    std::string shots = TARROWICK_STAGE_SHOTS;
    checkCommand
        ->add_option("--shots", shots, "the folder for a shot of each stage that fails, at the moment it failed")
        ->capture_default_str();
    // hardware_concurrency may return 0 when the count is unknown, and the max turns that into 1
    // process; 8 stays 8. The literal is unsigned because std::max needs both arguments to be of
    // one type.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    checkCommand->add_option("--jobs,-j", jobs, "processes that share the stages out (by default one a core)")
        ->check(CLI::Range(1, kJobLimit));
    std::string sheetOut = "stage-sheets";
    auto* sheetCommand = app.add_subcommand("sheet", "draws contact sheets of the stages, thirty a page");
    sheetCommand->add_option("THEME", theme, "only this theme");
    sheetCommand->add_option("--out", sheetOut, "the folder to write the pages into")->capture_default_str();
    sheetCommand->add_option("--assets", assets, "a folder searched before the built resources")
        ->check(CLI::ExistingDirectory);
    std::string ideaFile, composeOut;
    // The options write straight into this struct, and the defaults shown in the help are the
    // struct's own.
    tw::stages::ComposeSettings composeSettings;
    auto* composeCommand = app.add_subcommand("compose", "writes a stage source from an idea, its number and a seed");
    composeCommand->add_option("IDEA", ideaFile, "the idea file")->required()->check(CLI::ExistingFile);
    composeCommand->add_option("--stage", composeSettings.stage, "the stage's number")
        ->check(CLI::Range(1, kStageLimit))
        ->capture_default_str();
    composeCommand->add_option("--seed", composeSettings.seed, "what the idea's draws start from")
        ->capture_default_str();
    composeCommand->add_flag("--hard", composeSettings.hard, "the sequence marks this stage hard");
    composeCommand->add_option("--back", composeSettings.back, "the background of an idea that sets none")
        ->capture_default_str();
    composeCommand->add_option("--inback", composeSettings.inback, "the inner pattern of an idea that sets none")
        ->capture_default_str();
    composeCommand->add_option("--walls", composeSettings.walls, "the wall skin of an idea that sets none");
    composeCommand->add_option("--out", composeOut, "the file to write (by default the standard output)");
    auto* throughCommand = app.add_subcommand(
        "through", "plays the main sequence from a new profile, each stage by its solution and then \"Next\"");
    throughCommand->add_option("--assets", assets, "a folder searched before the built resources")
        ->check(CLI::ExistingDirectory);
    std::string throughShot;
    throughCommand->add_option("--shot", throughShot, "a shot of the screen where the way on was lost");
    std::string twiceTheme;
    auto* twiceCommand = app.add_subcommand(
        "twice", "plays every stage twice over in one game and tells whether each play came out the same both times");
    twiceCommand->add_option("THEME", twiceTheme, "only this theme");
    int twiceStage = 0;
    twiceCommand->add_option("N", twiceStage, "only this stage of the theme")->check(CLI::Range(1, kStageLimit));
    twiceCommand->add_option("--assets", assets, "a folder searched before the built resources")
        ->check(CLI::ExistingDirectory);
    // Kept apart from the jobs of the check command, because the default here is one process and
    // not one a core.
    int twiceJobs = 1;
    twiceCommand->add_option("--jobs,-j", twiceJobs, "processes that share the stages out")->capture_default_str();
    int planFirst = 41, planLast = 300;
    auto* planCommand = app.add_subcommand(
        "plan", "lays the ideas out over a run of the main sequence and rewrites those rows of the sequence file");
    planCommand->add_option("--first", planFirst, "the first composed stage")->capture_default_str();
    planCommand->add_option("--last", planLast, "the last composed stage")->capture_default_str();
    // These defaults are relative paths, so they resolve against the working directory: without
    // the options, plan has to be started from the folder that holds tools.
    std::string planIdeas = "tools/stages/ideas", planSequence = "tools/stages/sequence.txt";
    planCommand->add_option("--ideas", planIdeas, "the folder of ideas")->capture_default_str();
    planCommand->add_option("--sequence", planSequence, "the sequence file")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // The message is printed here and not through app.exit, which would return CLI11's own
        // code for the kind of error instead of the 2 promised above.
        std::fprintf(stderr, "tarrowick-stages: %s\n", error.what());
        return kBadCommandLine;
    }
    // The star matters: it asks the command whether it was parsed. The bare pointer is never null
    // and would always test true.
    if (*compileCommand)
        return tw::stages::compileFolder(sources, out);
    if (*throughCommand)
        return tw::stages::through({.assets = assets, .failureShot = throughShot});
    if (*twiceCommand) {
        tw::stages::TwiceOptions options;
        // Theme and stage are set only when given. Otherwise the options keep their own defaults,
        // so the empty string and the 0 used here as markers are not passed on.
        if (!twiceTheme.empty())
            options.theme = twiceTheme;
        if (twiceStage > 0)
            options.stage = twiceStage;
        options.assets = assets;
        options.jobs = twiceJobs;
        return tw::stages::twice(options);
    }
    if (*planCommand)
        return tw::stages::planFile(planIdeas, planSequence, planFirst, planLast);
    if (*composeCommand)
        return tw::stages::composeFile(ideaFile, composeSettings, composeOut);
    if (*sheetCommand) {
        tw::stages::SheetOptions options;
        if (!theme.empty())
            options.theme = theme;
        options.assets = assets;
        options.out = sheetOut;
        return tw::stages::sheet(options);
    }
    // No test is needed for check: one command is required and the other five have returned by
    // now.
    tw::stages::CheckOptions options;
    if (!theme.empty())
        options.theme = theme;
    if (stage > 0)
        options.stage = stage;
    options.assets = assets;
    // With --seeds 20 the runs come from seedRuns(20) and are counted. Neither flag needs a look
    // here, since the parser refuses them next to --seeds.
    if (seeds > 0) {
        options.runs = tw::stages::seedRuns(seeds);
        options.countRuns = true;
    } else {
        options.runs = thorough ? tw::stages::thoroughRuns() : tw::stages::plainRuns();
        // The loop takes each run by reference, as a copy would lose the change. It writes the
        // flag either way, so without --seed-in-play each run is set to false whatever the list
        // held.
        for (tw::stages::PlayRun& run : options.runs)
            run.seedInPlay = seedInPlay;
    }
    options.jobs = jobs;
    options.shots = shots;
    return tw::stages::check(options);
}
