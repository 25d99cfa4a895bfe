#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

using WebFields = std::vector<std::pair<std::string, std::string>>;

struct WebRequest {
    enum class Method : std::uint8_t { Get, Post };

    std::string url;
    Method method = Method::Get;
    /// Sent as given, in order: "User-Agent", "If-Modified-Since" and so on.
    WebFields headers;
    /// The body of a POST, and its type.
    std::string body;
    std::string contentType;
    /// The whole request gives up after this long; 0 waits for ever.
    double timeoutSeconds = 0;
    /// A reply body beyond this fails the request, so that a runaway reply cannot fill the memory.
    std::size_t maxBodyBytes = std::size_t{32} << 20;

    static WebRequest get(std::string url, double timeoutSeconds = 0);
    /// An "application/x-www-form-urlencoded" POST of the fields, in order, each key and value form-encoded.
    static WebRequest postForm(std::string url, const WebFields& fields, double timeoutSeconds = 0);
};

struct WebResponse {
    /// The HTTP status; 0 when no reply came.
    int status = 0;
    /// Empty when the exchange went through (whatever the status); else why not: "offline", "timed out", ...
    std::string error;
    /// The body's bytes as they came: text, or a picture's file.
    std::string body;
    /// The reply's headers, names as sent.
    WebFields headers;

    /// The exchange went through and the status is below 400 (a 304 counts, with its empty body).
    bool ok() const { return error.empty() && status > 0 && status < 400; }
    bool timedOut() const { return error == "timed out"; }
    /// The first header of that name, any letter case; empty when absent.
    std::string header(std::string_view name) const;
};

/// What a web callback belongs to: it never runs once that object or component is gone.
class WebOwner {
public:
    WebOwner(Object& object) : m_object(&object) {}
    WebOwner(Component& component) : m_component(&component) {}
    WebOwner(Handle<Object> object) : m_object(object) {}
    WebOwner(Handle<Component> component) : m_component(component) {}
    bool alive() const { return m_object || m_component; }

private:
    Handle<Object> m_object;
    Handle<Component> m_component;
};

struct WebRequestId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const WebRequestId&) const = default;
};

/// The web client: requests run in the background and their callbacks run on the main thread, in the frame's
/// system update, once their owner is still there. Only http and https addresses are fetched, redirects included;
/// anything else fails with "unsupported address". While `setOffline(true)`, every request fails with "offline".
/// A request whose owner goes on running (a log sent at exit still leaves); only its callback is dropped.
class WebClient final : public WorldSystem {
public:
    using Callback = std::function<void(const WebResponse&)>;

    WebClient();
    ~WebClient() override;

    /// Starts the request. The callback runs once, in a later frame, never from inside `send`.
    WebRequestId send(WebRequest request, WebOwner owner, Callback callback);
    /// Drops the request and its callback.
    void cancel(WebRequestId id);

    /// Requests whose callback has not run yet.
    bool hasPending() const;
    std::size_t pendingCount() const;
    /// Blocks until some request finishes, or `maxSeconds` of real time pass; the callbacks then run at the next
    /// `update`. For a simulated clock, which must not run ahead of a pending reply.
    void waitForProgress(double maxSeconds);
    /// Runs the transfers and the callbacks of those that finished. The frame loop calls it.
    void update() override;
    /// `update` until nothing is pending or `maxSeconds` of real time pass: for tests and the end of the program.
    void finishPending(double maxSeconds);

    static void setOffline(bool offline);
    static bool offline();
    /// The network counts as reachable unless the program is offline.
    static bool reachable() { return !offline(); }
    /// True for an absolute http or https address with a host.
    static bool isWebAddress(std::string_view url);

private:
    struct Transfers;
    std::unique_ptr<Transfers> m_transfers;
};

/// Escaping for addresses: the UTF-8 bytes, a blank as "+", and every byte below 32 or above 126 and each of
/// @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` as "%" and two lower-case hex digits.
std::string urlEscape(std::string_view text);
/// The same for form bodies, but a blank becomes "%20".
std::string formEscape(std::string_view text);
/// RFC 3986 escaping of a data value: everything but letters, digits and - . _ ~ as "%" and upper-case hex digits.
std::string percentEncode(std::string_view text);

} // namespace tw
