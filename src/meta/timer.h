#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace tw {

class Text;
struct LocalDateTime;

/// A label that counts down, once a second, to the next local midnight, when the daily rewards start again.
class timer : public Component {
public:
    // Set with the scene.
    Text* mRemainTimeText = nullptr;

    /// "hh:mm:ss" left until the day after `now` begins: at 13:45:10 it is "10:14:50".
    static std::string remaining(const LocalDateTime& now);

protected:
    void enabled() override;
    void disabled() override;
};

} // namespace tw
