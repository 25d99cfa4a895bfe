// A reply of the configuration service as the client adopts it, then every value read the ways the game reads them.
// The first byte chooses the form: even, the rest is the reply's plain text and is scrambled with the shipped key as
// the service sends it; odd, the rest is the reply as it stands.
#include "FuzzSupport.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/FrameworkSettings.h"
#include "framework/vqBase64.h"
#include "services/vqQuenmarshMng.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool configured = [] {
        tw::fuzz::setUp();
        tw::fuzz::require(tw::applyFrameworkSettings(tw::fuzz::shippedSettings()).empty(), "the shipped keys fit");
        return true;
    }();
    (void)configured;
    if (size == 0)
        return 0;
    const std::string rest(tw::fuzz::text(data + 1, size - 1));
    tw::World world;
    tw::vqQuenmarshMng& client = tw::Object::create("Quenmarsh").add<tw::vqQuenmarshMng>();
    if (client.ApplyReply(data[0] % 2 == 0 ? tw::vqBase64::EncodeCrypt(rest) : rest)) {
        const tw::Json& configuration = client.configuration();
        tw::fuzz::require(configuration.isObject(), "an adopted configuration is an object");
        for (const auto& [key, value] : configuration.members()) {
            (void)client.GetInt(key, 1);
            (void)client.GetBool(key, true);
            (void)client.GetFloat(key, 1);
            (void)client.GetString(key, "-");
            (void)value.dump();
        }
    }
    return 0;
}
