#pragma once

namespace tw {

/// Registers the pull pin "pin/pin1", its wall collar "pin/img_pin_base", and the sliding pin "pin/pin2_1" with its
/// bar and cap.
void addPinTemplates();

} // namespace tw
