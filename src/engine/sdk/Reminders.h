#pragma once

#include "engine/core/Time.h"

#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct ReminderChannel {
    std::string id;
    std::string name;
    std::string description;
    /// 0 (none) to 4 (high), as the phone's notification settings count it.
    int importance = 3;
};

struct Reminder {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime;
    /// Handed back to the game when the player opens the program from the reminder.
    std::string intentData;
};

/// The phone's local notifications. They outlive the program until cancelled or shown.
class ReminderProvider {
public:
    virtual ~ReminderProvider() = default;
    virtual void registerChannel(const ReminderChannel& channel) = 0;
    virtual void schedule(const Reminder& reminder) = 0;
    /// Every scheduled and shown reminder of the program.
    virtual void cancelAll() = 0;
    /// The intent data of the reminder that opened the program, if one did.
    virtual std::optional<std::string> openedFrom() = 0;
};

/// Writes each call to the log; nothing is ever shown.
class DesktopReminders final : public ReminderProvider {
public:
    void registerChannel(const ReminderChannel& channel) override;
    void schedule(const Reminder& reminder) override;
    void cancelAll() override;
    std::optional<std::string> openedFrom() override { return std::nullopt; }
    /// How many are scheduled and not cancelled.
    int scheduledCount() const { return m_scheduled; }

private:
    int m_scheduled = 0;
};

} // namespace tw
