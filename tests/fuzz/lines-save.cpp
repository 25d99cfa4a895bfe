// The line-drawing game's save, read record by record as the game reads it and checked against a shipped level; a
// record that is kept is saved and read back to the same record.
#include "FuzzSupport.h"

#include "minigames/lines/LevelData.h"

using namespace tw::WL::Wickerlace;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::fuzz::setUp();
    static const auto level = [] {
        const auto text =
            tw::files::read(std::filesystem::path(TARROWICK_SOURCE_DIR) / "assets/levels/lines/open-5/level_001.txt");
        tw::fuzz::require(text.has_value(), "the shipped level is there");
        auto read = LevelDataWickerlace::FromText(*text, "open-5", 0);
        tw::fuzz::require(read->IsPlayable(), "the shipped level is playable");
        return read;
    }();
    const auto document = tw::Json::parse(tw::fuzz::text(data, size));
    if (!document)
        return 0;
    for (const tw::Json& entry : (*document)["level_save_datas"].items()) {
        (void)entry["id"].asString();
        const auto record = LevelSaveDataWickerlace::Load(entry);
        if (!record || !record->Fits(*level))
            continue;
        const auto again = LevelSaveDataWickerlace::Load(record->Save());
        tw::fuzz::require(again && again->Save().dump() == record->Save().dump(), "a kept record reads back the same");
        tw::fuzz::require(again->Fits(*level), "a kept record still fits");
    }
    return 0;
}
