#pragma once

#include "engine/ui/RecyclingList.h"

namespace tw {

/// The recycling list view with its scroll-to-row operation under the game's name: a row asked for before the
/// list is set up is kept and shown when it is.
class RecyclableScrollRect : public RecyclingList {
public:
    void SetScroll(int row) { setScroll(row * columns); }
};

} // namespace tw
