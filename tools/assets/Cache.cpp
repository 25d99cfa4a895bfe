/*
 * Names each product by the SHA-256 of its recipe: a file of that name is answered as it is,
 * otherwise the product is made, stored and returned.
 */
#include "Cache.h"

#include <glib.h>

namespace tw::assets {

std::string contentHash(std::string_view bytes) {
    g_autofree char* hash =
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    return hash;
}

std::string Cache::obtain(std::string_view recipe, const std::function<std::string()>& make) const {
    const Path file = m_folder / contentHash(recipe);
    if (std::filesystem::exists(file))
        return readFile(file);
    // If this throws, nothing is stored and the next call tries again.
    std::string product = make();
    writeFile(file, product);
    return product;
}

} // namespace tw::assets
