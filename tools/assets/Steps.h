#pragma once

#include "Cache.h"
#include "Output.h"

namespace tw::assets {

/// Packs each folder of art/ and figures/ into atlas pages, and writes Sprites/index.txt.
void buildSprites(const Path& assets, const Cache& cache, Output& output);

/// Turns the effect recipes and tunes of sound/ into WAV and MP3 files below Sounds/, named like their sources.
void buildSounds(const Path& assets, const Cache& cache, Output& output);

/// Copies the resources that are shipped as they were written.
void copyPlainFiles(const Path& assets, const Cache& cache, Output& output);

} // namespace tw::assets
