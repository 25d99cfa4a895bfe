/*
 * Takes the program from its arguments to its exit code: options are parsed and the session
 * opened, then host, renderer and world are built on the stack and run. Start-up failures and
 * exceptions from the running game leave through fail with one line on standard error.
 */
#include "app/ProgramOptions.h"
#include "app/Scenes.h"
#include "app/Session.h"
#include "engine/host/Host.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

namespace {

constexpr int kCannotRun = 1; // exit code: the game could not start

int fail(std::string_view line) {
    std::fputs(fmt::format("tarrowick: {}\n", line).c_str(), stderr);
    return kCannotRun;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tw;
    registerScenes();
    ProgramOptions options;
    CLI::App cli{"Tarrowick: pull the pins and cut the ropes so that the spy gets home.", "tarrowick"};
    options.addTo(cli);
    // Tests whether a code is present, not its value: help and version give 0, which must end the
    // program too.
    if (const auto exit = parseCommandLine(cli, argc, argv, options))
        return *exit;

    std::string error;
    if (!Session::open(options, &error))
        return fail(error);
    try {
        // In this order, so that the world lets go of its textures before the renderer, and that before the context.
        Host host{HostOptions{.size = options.size}};
        Renderer renderer;
        host.setDrawer([&](const Viewport& viewport) { renderer.draw(viewport); });
        World world;
        Session::prepare(world);
        world.loadScene(options.scene);
        host.run(world);
        Session::close(&world);
    } catch (const HostError& hostError) {
        // Unwinding has already destroyed the world, so null is passed: the wait for web requests
        // is skipped, but preferences and data folder are still closed.
        Session::close(nullptr);
        return fail(hostError.what());
    } catch (const std::runtime_error& drawError) {
        Session::close(nullptr);
        return fail(fmt::format("cannot draw: {}", drawError.what()));
    }
    return 0;
}
