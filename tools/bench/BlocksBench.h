#pragma once

namespace tw {

/// Solves the hardest sliding-block boards and prints the times; throws when a board is broken.
int benchBlocks();

} // namespace tw
