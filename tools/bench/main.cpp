// The benchmark: the game's own figures (start, the heaviest stage, the full hotel, the tour's draw calls and memory)
// and the sliding-block solver on its hardest boards, one "name value unit" a line. `--only frame` times a made-up
// heavy frame (many sprites, particles and two merged liquids) instead.

#include "BlocksBench.h"
#include "GameBench.h"

#include "engine/core/Time.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidEffect.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace tw {
namespace {

/// The stage's liquids go on this layer, which only the liquid camera sees.
constexpr int kLiquidLayer = 4;
// The step handed to `world.frame` is fixed, so simulated time does not depend on how long a frame
// takes to draw: 30 timed frames are half a second of the scene.
constexpr float kFrameSeconds = 1.0f / 60;
/// Frames drawn before timing starts, so that textures are made and caches are warm.
constexpr int kWarmUpFrames = 3;
/// The design's view, in world units: 720 x 1280 pixels at 100 a unit.
constexpr Vec2 kViewUnits{7.2f, 12.8f};
// Compared with a sprite's longer side, so a 256 x 40 picture is kept and a 40 x 257 one is left
// out.
constexpr float kLargestPropPixels = 256;

// The command line writes straight into these fields, so the values here are the defaults. `part`
// wins over `only`, and the scene's fields matter to `benchFrame` alone.
struct Options {
    std::string size = "720x1280";
    int frames = 30;
    int sprites = 800;
    int particleSystems = 8;
    int drops = 300;
    unsigned seed = 1;
    // Empty means the game and then the solver; the made-up frame runs only when asked for by
    // name.
    std::string only;
    /// A part of the game's benchmark, run in this process; its data folder, and when its process was started.
    std::string part;
    std::string data;
    long long since = 0;
    std::string stage;
};

// Builds the made-up frame's scene. Every random value comes from one generator seeded with
// `options.seed`, drawn in a fixed order: sprites, particle systems, drops. Adding, removing or
// moving a draw therefore shifts everything placed after it, and figures taken before and after
// such a change describe different scenes.
void buildScene(const Options& options) {
    std::mt19937 random(options.seed);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };

    Object& cameraObject = Object::create("StageCamera");
    cameraObject.transform().setLocalPosition(kViewUnits / 2);
    auto& stage = cameraObject.add<Camera>();
    stage.orthographicSize = kViewUnits.y / 2;
    stage.clearsColor = true;
    // The two masks complement each other, so a drop is seen by the liquid camera alone and
    // everything else by the stage camera alone. An object left off the liquid layer would miss
    // the liquid effect.
    stage.cullingMask = ~Layers::bit(kLiquidLayer);
    Object& liquidObject = Object::create("WaterCamera");
    liquidObject.transform().setLocalPosition(kViewUnits / 2);
    auto& liquid = liquidObject.add<Camera>();
    liquid.depth = 1;
    liquid.cullingMask = Layers::bit(kLiquidLayer);
    liquidObject.add<LiquidEffect>();

    // Props of a stage, not whole-screen pictures.
    std::vector<std::string> names;
    for (const std::string& name : Sprite::names())
        if (const Vec2 size = Sprite::find(name).size(); std::max(size.x, size.y) <= kLargestPropPixels)
            names.push_back(name);
    // With no sprite small enough there is no backdrop and no sprite, but the particles and drops
    // are still made. The loop below repeats the test because it takes a remainder by
    // `names.size()`, which must not be zero.
    if (!names.empty()) {
        auto& back = Object::create("Back").add<SpriteRenderer>(Sprite::find(names.front()), SortingLayer::Background);
        back.drawMode = DrawMode::Tiled;
        // A tenth larger than the view, 7.92 x 14.08 units, and centred, so it reaches past the
        // left and right edges by 0.36 units and past the top and bottom by 0.64.
        back.setSize(kViewUnits * 1.1f);
        back.transform().setLocalPosition(kViewUnits / 2);
    }
    for (int i = 0; i < options.sprites && !names.empty(); ++i) {
        Object& object = Object::create("Sprite");
        // Braces make the compiler evaluate x before y; as ordinary function arguments the two
        // draws could come in either order.
        object.transform().setLocalPosition({uniform(0, kViewUnits.x), uniform(0, kViewUnits.y)});
        object.transform().setLocalRotation(uniform(0, 360));
        object.transform().setLocalScale(uniform(0.3f, 1));
        // Names are taken in turn. As 6 and 7 share no factor, the pairs of layer and order go
        // through all 42 combinations before one repeats, and neighbours in the loop never share a
        // layer.
        auto& shown = object.add<SpriteRenderer>(Sprite::find(names[static_cast<std::size_t>(i) % names.size()]),
                                                 static_cast<SortingLayer>(i % 6), i % 7);
        if (i % 11 == 0)
            shown.material = Material::fill(Color::hex(0xff5a5f), 0.5f);
        // Tested after the fill, so it wins where both apply, at 0, 143, 286 and so on. Of the
        // default 800 sprites, 62 end up additive and 67 filled.
        if (i % 13 == 0)
            shown.material = Material::additive();
    }
    for (int i = 0; i < options.particleSystems; ++i) {
        ParticleSettings settings;
        settings.emissionRate = 120;
        // At 120 particles a second, each living 1.5 to 2.5 seconds, 180 to 300 could be alive at
        // once, so this cap can come into play. Eight systems hold at most 2048 together.
        settings.maxParticles = 256;
        settings.lifetime = {1.5f, 2.5f};
        settings.speed = {0.5f, 1.5f};
        settings.size = {0.1f, 0.3f};
        settings.gravity = {0, -1};
        settings.prewarm = true;
        settings.colorOverLife = {Color::white(), Color::hex(0xffc83d).withAlpha(0)};
        Object& object = Object::create("Particles");
        // Keeps the emitters off the edges: x from 1 to 6.2 and y from 2 to 10.8.
        object.transform().setLocalPosition({uniform(1, kViewUnits.x - 1), uniform(2, kViewUnits.y - 2)});
        object.add<ParticleSystem>(settings).material = Material::additive();
    }
    for (int i = 0; i < options.drops; ++i) {
        Object& object = Object::create("Drop");
        object.setLayer(kLiquidLayer);
        // Drops alternate, so 300 of them make 150 of each liquid. Water gets x from 0.3 to 3.3
        // and magma from 3.6 to 6.6, which leaves 0.3 units between the centres of the two pools.
        const bool magma = i % 2 == 1;
        const float left = magma ? kViewUnits.x / 2 : 0.3f;
        object.transform().setLocalPosition({uniform(left, left + kViewUnits.x / 2 - 0.6f), uniform(4, 7)});
        object.add<LiquidDrop>(magma ? LiquidLook::magma() : LiquidLook::water(), 0.12f).needsEffect = true;
    }
}

// Takes its own copy, so sorting leaves the caller's samples in order. An even count gives the
// upper of the two middle values, not their mean: 30 samples give the 16th smallest. No samples
// give 0.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

// Times the made-up frame in three ways: the very first one, the recording alone and the
// screenshot. Nothing is printed to standard output until all the timing is done, so a bad size or
// a missing context yields an error and no figures.
int benchFrame(const Options& options) {
    int width = 0, height = 0;
    // `sscanf` returns how many numbers it read, so "720" gives 1 and is refused before the zeros
    // left in `height` are used.
    if (std::sscanf(options.size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        fmt::print(stderr, "tarrowick-bench: --size wants WIDTHxHEIGHT, such as 720x1280, not {}\n", options.size);
        return 1;
    }
    std::string error;
    // Declared before the world and the renderer, so it is destroyed after them and the context
    // outlives whatever they release.
    const auto context = OffscreenGl::create(error);
    if (!context) {
        fmt::print(stderr, "tarrowick-bench: no GL ES 3 context: {}\n", error);
        return 1;
    }
    World world;
    Camera::setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    buildScene(options);
    Renderer renderer;
    SystemClock clock;

    // The first frame is timed apart, before any step of the world, because it also pays for what
    // later frames find ready.
    const double firstStart = clock.seconds();
    renderer.screenshot(width, height);
    const double firstFrame = clock.seconds() - firstStart;
    // Counts from 1 because the first frame above is already one of the three.
    for (int i = 1; i < kWarmUpFrames; ++i) {
        world.frame(kFrameSeconds);
        renderer.screenshot(width, height);
    }

    std::vector<double> recording, drawing;
    for (int i = 0; i < options.frames; ++i) {
        // The step is outside both timings, so moving particles and drops is in neither figure.
        world.frame(kFrameSeconds);
        const double start = clock.seconds();
        // The two spans lie back to back and share the reading `recorded`: `measure` fills the
        // first and `screenshot` the second.
        Renderer::measure(width, height);
        const double recorded = clock.seconds();
        renderer.screenshot(width, height);
        const double drawn = clock.seconds();
        recording.push_back(recorded - start);
        drawing.push_back(drawn - recorded);
    }

    // Read once after the loop, while the two times printed last are medians over all timed
    // frames, which a single slow frame hardly moves.
    const RenderStats& stats = renderer.stats();
    fmt::print("synthetic_sprites {} sprites\n", options.sprites);
    fmt::print("synthetic_draw_calls {} calls\n", stats.drawCalls);
    fmt::print("synthetic_triangles {} triangles\n", stats.triangles);
    fmt::print("synthetic_first_frame_ms {:.2f} ms\n", firstFrame * 1000);
    fmt::print("synthetic_record_ms {:.2f} ms\n", median(recording) * 1000);
    fmt::print("synthetic_frame_ms {:.2f} ms\n", median(drawing) * 1000);
    return 0;
}

// The parser admits only four names, so whatever is not matched here is "memory".
int runPart(const Options& options) {
    if (options.part == "prepare")
        return gamebench::prepare(options.data);
    if (options.part == "start")
        return gamebench::start(options.data, options.since);
    if (options.part == "play")
        return gamebench::play(options.data, options.stage);
    return gamebench::memory(options.data);
}

// `part` has to be looked at first: `gamebench::run` starts this same program again for each part,
// and such a process would otherwise begin the whole benchmark anew. A part that fails ends the
// run before the solver starts.
int run(const Options& options) {
    if (!options.part.empty())
        return runPart(options);
    if (options.only == "frame")
        return benchFrame(options);
    // Linux's link to the running program gives its real path, whatever the working directory or
    // the name it was called by. If it cannot be read this throws, and `main` reports it.
    if (options.only != "blocks")
        if (const int failed = gamebench::run(std::filesystem::read_symlink("/proc/self/exe")))
            return failed;
    // "game" stops here; both "blocks" and no choice at all go on to the solver.
    return options.only == "game" ? 0 : benchBlocks();
}

} // namespace
} // namespace tw

int main(int argc, char** argv) {
    CLI::App app{"Measures the game (start, the heaviest stage, the full hotel, draw calls, memory) and the "
                 "sliding-block solver, "
                 "one \"name value unit\" a line."};
    tw::Options options;
    app.add_option("--size", options.size, "The frame in pixels, WIDTHxHEIGHT");
    // At least one frame, since `median` of no samples would print 0 as if it had been measured.
    app.add_option("--frames", options.frames, "Frames to time")->check(CLI::PositiveNumber);
    app.add_option("--sprites", options.sprites, "Sprites in the frame")->check(CLI::NonNegativeNumber);
    app.add_option("--particles", options.particleSystems, "Particle systems in the frame")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--drops", options.drops, "Liquid drops in the frame")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Where the sprites go");
    app.add_option("--only", options.only, "Only the game, only the solver, or a made-up heavy frame")
        ->check(CLI::IsMember({"game", "blocks", "frame"}));
    app.add_option("--part", options.part, "Runs one part of the game's benchmark in this process")
        ->check(CLI::IsMember({"prepare", "start", "play", "memory"}));
    app.add_option("--data", options.data, "The data folder of a part");
    app.add_option("--stage", options.stage, "The stage that the part play takes as the heaviest, as THEME:N");
    app.add_option("--since", options.since, "When the part's process was started, in steady-clock nanoseconds");
    try {
        // Asking for help also arrives as a `ParseError`; `exit` prints the right text and gives
        // the exit code, 0 for help.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    try {
        return tw::run(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "tarrowick-bench: {}\n", error.what());
        return 1;
    }
}
