/*
 * Reads a whole resource file, found under share/tarrowick beside the directory that holds the
 * running program; a refused name, an unresolved program path or a file that does not open gives
 * nullopt.
 */
#include "engine/render/SpriteIndex.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tw {

std::optional<std::string> readRenderResource(std::string_view name) {
    const std::filesystem::path relative{std::string(name)};
    // Normalising first also catches inner steps: `a/../../b` becomes `../b` and is refused.
    if (relative.is_absolute() || relative.lexically_normal().string().starts_with(".."))
        return std::nullopt;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    std::ifstream file(program.parent_path().parent_path() / "share" / "tarrowick" / relative, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

} // namespace tw
