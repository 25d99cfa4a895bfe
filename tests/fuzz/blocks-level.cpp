// A level text of the sliding-block game, as a pack's level is read at first use: a level that reads is written
// back to the same level, and its start is a board.
#include "FuzzSupport.h"

#include "minigames/blocks/LevelData.h"
#include "minigames/blocks/LevelText.h"

using namespace tw::Vel::Brambleslide;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::fuzz::setUp();
    const std::string text(tw::fuzz::text(data, size));
    auto level = LevelData::FromText(text, "fuzz", 0);
    if (level->IsPlayable()) {
        (void)level->Timestamp();
        (void)level->Blocks();
        (void)level->MovesToComplete();
    } else {
        tw::fuzz::require(!level->ParseError().empty(), "an unplayable level says why");
    }
    std::string error;
    if (const auto parsed = LevelText::Parse(text, error)) {
        std::string again;
        const auto reread = LevelText::Parse(parsed->Write(), again);
        tw::fuzz::require(reread.has_value(), "a written level reads back");
        tw::fuzz::require(reread->Write() == parsed->Write(), "a written level reads back the same");
        (void)parsed->ToBoard();
    }
    return 0;
}
