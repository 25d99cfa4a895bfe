// A level file of the line-drawing game, as a pack's level is read at first use, and as the level tools read and
// write it: a level that reads as sound is written back to the same level.
#include "FuzzSupport.h"

#include "minigames/lines/LevelData.h"
#include "minigames/lines/LevelMaker.h"

using namespace tw::WL::Wickerlace;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::fuzz::setUp();
    const std::string text(tw::fuzz::text(data, size));
    auto level = LevelDataWickerlace::FromText(text, "fuzz", 0);
    if (level->IsPlayable()) {
        (void)level->Id();
        tw::fuzz::require(level->GridRows() > 0 && level->GridCols() > 0, "a playable level has a board");
        for (const auto& line : level->LinePositions())
            tw::fuzz::require(!line.empty(), "a playable level's lines have cells");
    }
    std::string error;
    if (const auto parsed = LineLevel::Parse(text, error)) {
        std::string again;
        const auto reread = LineLevel::Parse(parsed->Write(), again);
        tw::fuzz::require(reread.has_value(), "a written level reads back");
        tw::fuzz::require(reread->Write() == parsed->Write(), "a written level reads back the same");
        (void)parsed->CanonicalKey();
    }
    return 0;
}
