#pragma once

namespace tw {

/// Registers "item/potal", the portal a stage source places; the stage numbers its portals "Potal1", "Potal2" ...
void addPortalTemplates();

} // namespace tw
