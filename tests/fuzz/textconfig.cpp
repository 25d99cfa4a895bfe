// The text configuration, plain or scrambled, as the game reads its "Default" and "public" resources.
#include "FuzzSupport.h"

#include "framework/FrameworkSettings.h"
#include "framework/LnkG.h"
#include "framework/vqBase64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool configured = [] {
        tw::fuzz::setUp();
        tw::fuzz::require(tw::applyFrameworkSettings(tw::fuzz::shippedSettings()).empty(), "the shipped keys fit");
        return true;
    }();
    (void)configured;
    tw::LnkCfg table;
    table.ekey = tw::vqBase64::ekey;
    (void)table.loadText(tw::fuzz::text(data, size), "fuzz");
    (void)table.get("GAME_TITLE");
    return 0;
}
