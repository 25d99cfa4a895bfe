// The sliding-block game's save, read record by record as the game reads it and checked against a shipped level; a
// record that fits is saved and read back to the same record.
#include "FuzzSupport.h"

#include "minigames/blocks/LevelData.h"

using namespace tw::Vel::Brambleslide;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::fuzz::setUp();
    static const auto level = [] {
        const auto text =
            tw::files::read(std::filesystem::path(TARROWICK_SOURCE_DIR) / "assets/levels/blocks/pack01/level_001.txt");
        tw::fuzz::require(text.has_value(), "the shipped level is there");
        auto read = LevelData::FromText(*text, "pack01", 0);
        tw::fuzz::require(read->IsPlayable(), "the shipped level is playable");
        return read;
    }();
    const auto document = tw::Json::parse(tw::fuzz::text(data, size));
    if (!document || !document->isObject())
        return 0;
    for (const tw::Json& entry : (*document)["level_save_datas"].items()) {
        if (!entry.isObject() || !entry["id"].isString())
            continue;
        const auto state = LevelSaveData::Load(entry["data"]);
        if (!state || !state->Fits(*level))
            continue;
        const auto again = LevelSaveData::Load(state->Save());
        tw::fuzz::require(again && again->Save().dump() == state->Save().dump(), "a kept record reads back the same");
        tw::fuzz::require(again->Fits(*level), "a kept record still fits");
    }
    return 0;
}
