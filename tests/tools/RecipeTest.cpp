/*
 * Checks that EffectRecipe::parse splits recipe text into layers and a mix, and that it refuses
 * malformed text with a useful message. Recipes are passed in as strings, and the second argument
 * is only the name that error messages carry. One test reads back the fields of a good recipe, and
 * the other runs a table of bad ones and looks for a fragment of each message.
 */
#include "SoundSource.h"

#include <gtest/gtest.h>

namespace tw::assets {
namespace {

TEST(EffectRecipe, ReadsLayersStartTimesContinuationsAndTheMix) {
    const auto recipe = EffectRecipe::parse("# a chime\n"
                                            "layer synth 0.2 sine 880 fade q 0 0.2 0.15\n"
                                            "layer at 0.05 synth 0.1 pinknoise   # air\n"
                                            "    highpass 2k gain -12\n"
                                            "\n"
                                            "mix reverb 20\n",
                                            "chime.sfx");
    ASSERT_EQ(recipe.layers.size(), 2U);
    // A layer with no "at" starts at 0.
    EXPECT_EQ(recipe.layers[0].startSeconds, 0);
    EXPECT_EQ(recipe.layers[0].chain,
              (std::vector<std::string>{"synth", "0.2", "sine", "880", "fade", "q", "0", "0.2", "0.15"}));
    EXPECT_EQ(recipe.layers[1].startSeconds, 0.05);
    // The indented line has joined the layer above it and "# air" is gone. Words stay as text:
    // "2k" is not turned into 2000 here.
    EXPECT_EQ(recipe.layers[1].chain,
              (std::vector<std::string>{"synth", "0.1", "pinknoise", "highpass", "2k", "gain", "-12"}));
    EXPECT_EQ(recipe.mix, (std::vector<std::string>{"reverb", "20"}));
}

TEST(EffectRecipe, RefusesWhatCouldNameAFileNeverEndOrIsMistyped) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text breaks one rule, and its fragment is the part of the message that tells that rule
    // from the others.
    const Case cases[] = {
        {"layer synth 0.1 sine 440 noiseprof /tmp/profile\n", "\"noiseprof\" is not an effect"},
        {"layer synth 0.1 sine 440 gain ../x\n", "\"../x\""},
        {"layer synth sine 440\n", "starts with \"synth SECONDS\""},
        {"layer synth 0 sine 440\n", "starts with \"synth SECONDS\""},
        {"layer lowpass 300\n", "starts with \"synth SECONDS\""},
        {"layer at -1 synth 0.1 sine 440\n", "\"at\" takes a time"},
        {"layer synth 0.1 sinus 440\n", "line 1: \"sinus\""},
        {"  synth 0.1 sine 440\n", "continues nothing"},
        {"sound synth 0.1 sine 440\n", R"(starts with "layer" or "mix")"},
        {"layer synth 0.1 sine 440\nmix reverb\nmix gain -3\n", "line 3: a recipe has one mix line"},
        {"# nothing\nmix reverb\n", "at least one layer"},
    };
    for (const Case& c : cases) {
        try {
            EffectRecipe::parse(c.text, "bad.sfx");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AssetError& error) {
            // Only a fragment is compared, so the rest of a message can be reworded without
            // touching the table.
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
            EXPECT_TRUE(std::string(error.what()).starts_with("bad.sfx: ")) << error.what();
        }
    }
}

} // namespace
} // namespace tw::assets
