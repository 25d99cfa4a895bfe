// A stage document as the game reads it from a theme's packed file: decoded, built into a minimal world with the
// stage and its content provider, and played for a few seconds of steps.
#include "FuzzSupport.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "framework/FrameworkSettings.h"
#include "framework/G.h"
#include "framework/vqBase64.h"
#include "stage/Stage.h"
#include "stage/StageLayout.h"
#include "stage/StageMng.h"

#include <fstream>

namespace {

void write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tw::test::TempFolder folder;
    static const bool ready = [] {
        tw::fuzz::setUp();
        tw::fuzz::require(tw::applyFrameworkSettings(tw::fuzz::shippedSettings()).empty(), "the shipped keys fit");
        write(folder / "Stages/StageList.json", R"({"fuzz":[[1,1,1,1]]})");
        write(folder / "Stages/lib_0.json", "{}");
        tw::Resources::setSearchFolders(folder.path());
        return true;
    }();
    (void)ready;
    tw::Json packed = tw::Json::object();
    packed["1"]["data"] = tw::vqBase64::Encode(tw::fuzz::text(data, size));
    write(folder / "Stages/fuzz_0.json", packed.dump());

    auto world = std::make_unique<tw::World>();
    tw::G::init(720, 1280, 100);
    tw::G::fit(720, 1280, 100, 720, 1280);
    tw::Object::create("StageMng").add<tw::StageMng>();
    tw::Stage& stage = tw::buildStage();
    stage.SetTheme("fuzz");
    stage.startStage(1);
    for (int frame = 0; frame < 150; ++frame)
        world->frame(0.02f);
    world.reset();
    return 0;
}
