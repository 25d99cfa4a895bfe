#pragma once

#include "Files.h"

namespace tw::assets {

/// An effect written as a recipe: layers of synthesised sound, each a chain of sox effects that starts with
/// `synth`, mixed at their start times, and an optional chain over the mix.
///
///     # A soft click.
///     layer synth 0.04 sine 1800:900 fade q 0 0.04 0.035
///     layer at 0.01 synth 0.03 pinknoise highpass 3000
///         fade 0 0.03 0.025 gain -14
///     mix reverb 15
///
/// A line that starts with a blank continues the one above it; `#` starts a comment.
struct EffectRecipe {
    struct Layer {
        double startSeconds = 0;
        std::vector<std::string> chain;
    };

    /// Reads and checks a recipe: only the effects and words that synthesis needs are allowed, so that a
    /// recipe can neither name a file nor run without end.
    static EffectRecipe parse(std::string_view text, const Path& file);

    std::vector<Layer> layers;
    std::vector<std::string> mix;
};

} // namespace tw::assets
