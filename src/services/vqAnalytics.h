#pragma once

#include "engine/core/Time.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace tw {

/// The attribution service's wrapper: every send does nothing while the service reports itself stopped.
class vqAttributionMng : public Component {
public:
    static inline vqAttributionMng* inst = nullptr;
    vqAttributionMng();
    std::string DevKey, AppID;
    bool IsDebug = false;

    /// One parameter named like the event.
    void Log(std::string_view event, int n);
    /// The parameter set to "1".
    void Log(std::string_view event, std::string_view parameter);
    void Log(std::string_view event, std::string_view parameter, std::string_view value);
    void Log(std::string_view event, std::string_view parameter, int n);

protected:
    void awake() override;
    void start() override;
    void destroyed() override;
};

/// The analytics service's wrapper: silent until the service's dependency check has succeeded.
class vqAnalyticsMng : public Component {
public:
    static inline vqAnalyticsMng* inst = nullptr;
    bool bInit = false;

    void Log(std::string_view event);
    /// One integer parameter named like the event.
    void Log(std::string_view event, int n);
    /// The text parameter set to "".
    void Log(std::string_view event, std::string_view parameter);
    void Log(std::string_view event, std::string_view parameter, std::string_view value);
    void Log(std::string_view event, std::string_view parameter, int n);

protected:
    void awake() override;
    void start() override;
    void destroyed() override;
};

/// One event to both the attribution and the analytics services.
class EventLog {
public:
    static void Send(std::string_view event, std::string_view parameter);
    static void Send(std::string_view event, std::string_view parameter, std::string_view value);
    static void Send(std::string_view event, std::string_view parameter, int n);
};

/// The phone's local notifications.
class vqLocalNotiMng : public Component {
public:
    static inline vqLocalNotiMng* inst = nullptr;
    static constexpr std::string_view kSmallIcon = "app_icon_id";
    static constexpr std::string_view kLargeIcon = "app_large_icon_id";
    /// The intent data every reminder carries.
    static constexpr std::string_view kIntentData = R"({"title": "Notification 1", "data": "200"})";

    void RegisterNotificationChannel(std::string_view channel);
    void SendPush(std::string_view channel, std::string_view title, std::string_view body, LocalDateTime fireTime);
    void CancelAllNotifications();
    void CheckNotificationIntentData();
    void OnClickedNotification() {}

protected:
    void awake() override;
    void destroyed() override;
};

/// Tracking authorisation: this platform never asks.
class vqATTracking {
public:
    static bool IsIOS14() { return false; }
    static bool IsDetermined() { return true; }
    static bool IsNotDetermined() { return false; }
    static bool IsAuthorization() { return true; }
    static void RequestAuthorizationTracking() {}
};

} // namespace tw
