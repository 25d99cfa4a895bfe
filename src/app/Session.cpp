#include "app/Session.h"

#include "app/Version.h"
#include "engine/host/Application.h"
#include "engine/net/WebClient.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/FrameworkSettings.h"

#include <fmt/format.h>

namespace tw {
namespace {

/// How long the end of the program waits for web requests still under way: the last stage log, say.
constexpr double kLastRequestsSeconds = 2.0;

} // namespace

bool Session::open(const ProgramOptions& options, std::string* error) {
    Application::setVersion(kVersion);
    Resources::setSearchFolders(options.assets);
    if (!Settings::load(options.settings, error))
        return false;
    // Before any save is read: a key of the wrong form would read every save as damaged.
    if (std::string wrong = applyFrameworkSettings(Settings::document()); !wrong.empty()) {
        *error = wrong;
        return false;
    }
    if (!World::hasScene(options.scene)) {
        *error = fmt::format("no scene is registered under the name \"{}\"", options.scene);
        return false;
    }
    WebClient::setOffline(options.offline);
    // Last: the lock is what a second copy of the game would stumble on.
    if (!DataFolder::open(options.data, error))
        return false;
    Preferences::open(*DataFolder::file(Preferences::kFileName));
    return true;
}

void Session::prepare(World& world) {
    world.system<PreferencesSystem>();
}

void Session::close(World* world) {
    if (world)
        if (auto* web = world->findSystem<WebClient>())
            web->finishPending(kLastRequestsSeconds);
    Preferences::close();
    DataFolder::close();
}

} // namespace tw
