#pragma once

#include <filesystem>

namespace tw::stages {

/// Packs the stage sources below `sources` into `out`/Stages, copying the shadow table beside them. Prints every fault
/// with its file and line and returns 1 when there was one, else 0.
int compileFolder(const std::filesystem::path& sources, const std::filesystem::path& out);

} // namespace tw::stages
