// A language file, plain or encrypted, as the game reads a shipped or downloaded one.
#include "FuzzSupport.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "services/vqLangMng.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::fuzz::setUp();
    tw::World world;
    tw::vqLangMng& texts = tw::Object::create("Language").add<tw::vqLangMng>();
    for (const auto& [key, value] : texts.Parse(tw::fuzz::text(data, size)))
        (void)texts.GetText(key, value);
    return 0;
}
