#pragma once

namespace tw {

/// Registers the stage's hint hand "hint/hint" and the tutorial's markers "help/help_circle", "help/help_hint" and
/// "help/help_text", which stand on the tutorial overlay.
void addHintTemplates();

} // namespace tw
