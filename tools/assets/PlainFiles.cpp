/*
 * Copies files that need no conversion: the settings, the config files without their folder's
 * name, and the catalog, level and figure files under theirs, leaving out any SVG among those
 * three.
 */
#include "Steps.h"

namespace tw::assets {

void copyPlainFiles(const Path& assets, const Cache&, Output& output) {
    if (std::filesystem::exists(assets / "settings.json"))
        output.write("settings.json", readFile(assets / "settings.json"));
    for (const Path& file : filesBelow(assets / "config"))
        output.write(file.lexically_relative(assets / "config"), readFile(file));
    for (const char* folder : {"catalog", "levels", "figures"})
        for (const Path& file : filesBelow(assets / folder))
            if (file.extension() != ".svg")
                output.write(file.lexically_relative(assets), readFile(file));
}

} // namespace tw::assets
