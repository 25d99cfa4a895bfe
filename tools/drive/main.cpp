// Runs the game with no window on a simulated clock, as fast as it can, through a script of lines:
// tarrowick-drive [options] SCRIPT|-

#include "Driver.h"
#include "Lines.h"
#include "Play.h"
#include "Script.h"
#include "ShellLines.h"
#include "StageLines.h"

#include "app/ProgramOptions.h"
#include "app/Scenes.h"
#include "app/Session.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/host/Host.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <iostream>
#include <iterator>

namespace {

using namespace tw;

// Turns a command line into one run of the game without a window. main collects the script lines
// that can be used, parses the options and the script, and then sets the process-wide state (file
// faults, clock, random source, locale) before the session opens, because the session and the
// scene start from it. After that a Driver borrows the host, world, clock and renderer and plays
// the script. Errors go to standard error through fail, and the exit code tells a bad command line
// from a failed run.
constexpr int kFailed = 1;         // exit code: a line failed, or the game could not start
constexpr int kBadCommandLine = 2; // exit code, as for every other bad option
constexpr int kMaxFramesPerSecond = 1000;
/// The time of day the simulated clock starts at when a date is given.
constexpr int kStartHour = 10;

// Gives back the exit code so that a caller can report and leave in one statement; the check for
// an absent script uses only its printing and returns its own code.
int fail(std::string_view line) {
    std::fputs(fmt::format("tarrowick-drive: {}\n", line).c_str(), stderr);
    return kFailed;
}

// The copy gives sscanf the terminating zero that a string_view does not promise. Exactly three
// conversions must succeed: a fourth means that text follows the day, so "2027-1-04x", ten
// characters long, is refused.
std::optional<LocalDateTime> parseDate(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    char end = 0;
    const std::string copy(text);
    if (text.size() != 10 || std::sscanf(copy.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3)
        return std::nullopt;
    const LocalDateTime date{year, month, day, kStartHour, 0, 0};
    // A day that does not exist, 2027-02-30, comes back as another.
    if (month < 1 || month > 12 || LocalDateTime::fromSecondsSinceEpoch(date.secondsSinceEpoch()) != date)
        return std::nullopt;
    return date;
}

// The defaults here are also the ones that the help shows. The optional fields keep "not given"
// apart from a value, so that main can fall back to its own date or leave the locale alone.
struct DriveOptions {
    std::uint64_t seed = 1;
    int framesPerSecond = 60;
    bool realTime = false;
    /// The file step to fail, counted from the start; with `diskFull`, every step from it on fails.
    int fileFault = 0;
    // Has no effect unless fileFault is above 0.
    bool diskFull = false;
    std::optional<LocalDateTime> date;
    std::optional<Locale> language;
    /// The largest texture side taken, as on a GPU that takes no more; 0 for what this one takes.
    int mostTextureSide = 0;
    std::string script;
};

// The options write straight into `drive`, and the two callbacks hold a reference to it, so it
// must outlive the parse.
void addDriveOptions(CLI::App& cli, DriveOptions& drive) {
    cli.add_option("--seed", drive.seed, "Seeds the game's random source and the monkey's")->capture_default_str();
    cli.add_option("--fps", drive.framesPerSecond, "Frames a simulated second")
        ->check(CLI::Range(1, kMaxFramesPerSecond))
        ->capture_default_str();
    cli.add_option("--file-fault", drive.fileFault,
                   "Makes the game's Nth file operation from the start fail (it prints whether it was reached)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--disk-full", drive.diskFull, "With --file-fault: that operation and every later one fail");
    cli.add_flag("--real-time", drive.realTime,
                 "Keeps the simulated clock to the wall clock, as a window would, instead of running ahead");
    // Throws one of CLI11's own parse errors, so a bad day leaves by the same way as a failed
    // check.
    cli.add_option_function<std::string>(
           "--date",
           [&drive](const std::string& text) {
               drive.date = parseDate(text);
               if (!drive.date)
                   throw CLI::ValidationError("--date", fmt::format("'{}' is not a day, as in 2027-01-04", text));
           },
           "The day the simulated clock starts on, at 10:00 (default: 2027-01-04)")
        ->type_name("YYYY-MM-DD");
    cli.add_option_function<std::string>(
           "--lang",
           [&drive](const std::string& text) {
               drive.language = Locale::named(text);
               if (!drive.language)
                   throw CLI::ValidationError("--lang", fmt::format("'{}' is not a language, as in Korean", text));
           },
           "The system's language, by name (Korean) or locale (ko_KR)")
        ->type_name("NAME");
    cli.add_option("--most-texture-side", drive.mostTextureSide,
                   "Draws as a GPU that takes textures of at most that many pixels a side would")
        ->check(CLI::PositiveNumber)
        ->type_name("PIXELS");
    // Not marked as required: main tests for an empty name after the parse and returns
    // kBadCommandLine itself.
    cli.add_option("script", drive.script, "The script, or - for standard input")->type_name("SCRIPT|-");
}

// Standard input is read to its end before anything runs. `error` is handed on only when a file is
// read.
std::optional<std::string> readScript(const std::string& name, std::string& error) {
    if (name == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return files::read(name, &error);
}

} // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    DriveOptions drive;
    // Filled before the CLI is made, since the table's help becomes part of the program's
    // description.
    drive::LineTable lines;
    drive::addEngineLines(lines);
    drive::addShellLines(lines);
    drive::addStageLines(lines);
    registerScenes();

    CLI::App cli{"Runs Tarrowick with no window on a simulated clock, through a script. Its lines:\n" + lines.help(),
                 "tarrowick-drive"};
    options.addTo(cli, "720x1280, the design");
    addDriveOptions(cli, drive);
    if (const auto exit = parseCommandLine(cli, argc, argv, options))
        return *exit;
    if (drive.script.empty()) {
        fail("a SCRIPT is required, or - to read it from standard input");
        return kBadCommandLine;
    }

    std::string error;
    const auto text = readScript(drive.script, error);
    if (!text)
        return fail(error);
    // Parsed in full before the session opens, so a script with an error in it never starts the
    // game.
    const drive::Script script = drive::parseScript(*text);
    if (!script.error.empty())
        return fail(fmt::format("{}: {}", drive.script, script.error));

    // Armed after the script has been read and before the session opens, so that reading the
    // script does not use up the count.
    if (drive.fileFault > 0)
        FileFaults::failAt(drive.fileFault, FileStep::Any, drive.diskFull);
    // Time and the Driver share this one clock: when the driver moves it, the game's time moves
    // too.
    auto clock = std::make_shared<ManualClock>(drive.date.value_or(LocalDateTime{2027, 1, 4, kStartHour, 0, 0}));
    Time::setClock(clock);
    Random::seed(drive.seed);
    if (drive.language)
        Application::setLocale(*drive.language);
    if (!Session::open(options, &error))
        return fail(error);

    // Kept in a variable because a failed script must still close the session and report on the
    // file fault.
    int exitCode = 0;
    try {
        // Host, renderer and world are destroyed in the reverse order, so the world goes while the
        // other two still stand.
        Host host{HostOptions{.size = options.size.value_or(letterbox::kDesignSize), .offscreen = true}};
        // Set before the renderer is constructed; 0 leaves the limit to the GPU.
        Renderer::setMostTextureSide(drive.mostTextureSide);
        Renderer renderer;
        World world;
        Session::prepare(world);
        world.loadScene(options.scene);
        drive::Driver driver(
            host, world, *clock, renderer, std::cout,
            {.framesPerSecond = drive.framesPerSecond, .seed = drive.seed, .realTime = drive.realTime});

        const std::string failure = drive::play(driver, lines, script);
        if (!failure.empty())
            exitCode = fail(drive.script + ":" + failure);
        Session::close(&world);
    } catch (const HostError& hostError) {
        // Unwinding has already destroyed the world by the time a handler runs, so there is none
        // to pass.
        Session::close(nullptr);
        return fail(hostError.what());
    } catch (const std::runtime_error& drawError) {
        Session::close(nullptr);
        return fail(fmt::format("cannot draw: {}", drawError.what()));
    }
    // Reached after a failed script as well, but not when the session could not open or an
    // exception ended the run.
    if (drive.fileFault > 0)
        std::fputs(fmt::format("tarrowick-drive: file operation {} {}\n", drive.fileFault,
                               FileFaults::triggered() ? "failed" : "was never reached")
                       .c_str(),
                   stderr);
    return exitCode;
}
