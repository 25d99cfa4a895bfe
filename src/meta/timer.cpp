/*
 * Keeps a label showing the time left until midnight, refreshed by a repeating call that runs only
 * while the component is enabled.
 */
#include "meta/timer.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr float kTickSeconds = 1;
constexpr const char* kTick = "tick";

} // namespace

std::string timer::remaining(const LocalDateTime& now) {
    const int passed = now.hour * 3600 + now.minute * 60 + now.second;
    // Midnight itself gives "24:00:00", and 23:59:59 gives "00:00:01".
    const int left = kSecondsPerDay - passed;
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

void timer::enabled() {
    auto show = [this] {
        if (mRemainTimeText)
            mRemainTimeText->text = remaining(Time::now());
    };
    // Fills the label at once, as the first repeat comes a second later.
    show();
    invokeRepeating(kTick, kTickSeconds, kTickSeconds, show);
}

void timer::disabled() {
    cancelInvoke(kTick);
}

} // namespace tw
