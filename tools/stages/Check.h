#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw::stages {

/// One way of playing the stages: the game's random seed and the frame rate of the simulated screen.
struct PlayRun {
    unsigned seed = 1;
    int framesPerSecond = 60;
    /// Seeded again once the stage is being played, rather than only before it is built: what play draws (a blast's
    /// shards, say) then comes from the seed alone, not from what the build drew first. A solution that wins only by
    /// the luck of its draws, as it may lose in a long session, loses under other seeds this way too.
    bool seedInPlay = false;
};

struct CheckOptions {
    std::optional<std::string> theme;
    std::optional<int> stage;
    /// A folder searched before the built resources.
    std::string assets;
    /// Each stage's solution must win under every one of these.
    std::vector<PlayRun> runs;
    /// Processes that share the stages out; each plays in a game of its own.
    int jobs = 1;
    /// Every run is played out, the losing line's too, rather than stopping at the first that fails, and each stage's
    /// line tells under how many of them its solution won and its losing line lost.
    bool countRuns = false;
    /// Where a shot of the screen goes at the moment that a stage fails, one a stage ("default_015.png"), named on its
    /// line; none when empty. A stage that passes takes its old shot away.
    std::filesystem::path shots;
};

struct SheetOptions {
    std::optional<std::string> theme;
    std::string assets;
    std::filesystem::path out;
};

struct ThroughOptions {
    std::string assets;
    /// Where a shot of the screen goes when the way on is lost; none when empty.
    std::filesystem::path failureShot;
};

struct TwiceOptions {
    std::optional<std::string> theme;
    std::optional<int> stage;
    std::string assets;
    int jobs = 1; ///< processes that share the stages out, each playing its share twice over
};

/// The three runs of a plain check, and the fifteen of a thorough one.
std::vector<PlayRun> plainRuns();
std::vector<PlayRun> thoroughRuns();
/// Seeds 1 to `count` at 60 frames a second, each seeded again in play: a solution that wins only by the luck of its
/// draws, as it may lose in a long session, loses under some of them.
std::vector<PlayRun> seedRuns(int count);

/// Plays every shipped stage (of one theme, or one stage of it) in the real game with no window, through real
/// pointer input. Left alone for a while, a stage neither wins nor loses and keeps its bodies in its frame; its
/// solution wins under each run and when played with a person's pauses; from stage 4 on its losing line loses. Prints
/// one line a stage, then the counts, and returns the exit code.
int check(const CheckOptions& options);

/// Draws contact sheets of the stages as they stand a moment after they start: thirty a page, a theme's stages in
/// order, row by row. Prints the files it wrote.
int sheet(const SheetOptions& options);

/// Plays the main sequence from a new profile as a player would: each stage by its solution, then "Next", closing
/// whatever window stands in the way. Prints each stage cleared and each window closed; 0 when all were cleared.
int through(const ThroughOptions& options);

/// Plays every stage (of one theme, or one stage of it) twice over in one game, one stage after another: each by its
/// solution and by its losing line, with the same seed. Prints, for each play, its outcome (the verdict, the frame of
/// play it came on and where the hero stood then), and the second one too where they differ; 0 when every play came
/// out the same both times, so that nothing one stage leaves behind changes a later one.
int twice(const TwiceOptions& options);

} // namespace tw::stages
