#pragma once

namespace tw::drive {

class LineTable;

/// action NAME, get KEY and set KEY VALUE: the controller's action dispatch and the profile database.
void addShellLines(LineTable& table);

} // namespace tw::drive
