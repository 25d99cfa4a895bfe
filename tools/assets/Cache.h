#pragma once

#include "Files.h"

#include <functional>

namespace tw::assets {

/// A short name that stands for the given bytes.
std::string contentHash(std::string_view bytes);

/// Keeps what is slow to make, under the hash of what it was made from. Several builds may share one folder.
class Cache {
public:
    explicit Cache(Path folder) : m_folder(std::move(folder)) {}

    /// The product of `recipe`, which must spell out everything that the result of `make` depends on.
    std::string obtain(std::string_view recipe, const std::function<std::string()>& make) const;

private:
    Path m_folder;
};

} // namespace tw::assets
