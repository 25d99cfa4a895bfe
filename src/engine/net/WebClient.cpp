/*
 * Runs HTTP requests through one curl multi handle without blocking the frame. `send` puts an
 * entry in `running`, or straight into `finished` with an error; `perform` drives curl and moves
 * ended entries across; `update` then hands their responses to the callbacks. Apart from the
 * offline flag nothing here is locked, so a client's methods must be called from one thread. The
 * escaping functions at the end stand apart from this and serve callers who build addresses and
 * bodies.
 */
#include "engine/net/WebClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>

namespace tw {
namespace {

constexpr long kMaxRedirects = 8;
constexpr const char* kWebProtocols = "http,https";

// Shared by all clients and read when a request is sent: transfers already running go on after it
// is set.
std::atomic<bool> g_offline{false};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first, since `std::equal` reads as many bytes from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here: `substr` throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void initialiseCurl() {
    // The static makes curl's global setup run once, however many clients there are.
    // `isWebAddress` calls this too, as it can be used before a client exists.
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

/// The escaping that both address and form escaping share; they differ only in the blank.
std::string escape(std::string_view text, std::string_view blank) {
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The blank is handled before the reserved bytes. A real plus sign is reserved and becomes
        // "%2b", so it cannot be confused with a blank written as "+". "a b&c" gives "a+b%26c" for
        // an address and "a%20b%26c" for a form. The percent sign is reserved as well, so escaping
        // a text twice changes it twice.
        if (c == ' ')
            out += blank;
        else if (byte < 32 || byte > 126 || kReserved.find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else
            out += c;
    }
    return out;
}

} // namespace

WebRequest WebRequest::get(std::string url, double timeoutSeconds) {
    WebRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

WebRequest WebRequest::postForm(std::string url, const WebFields& fields, double timeoutSeconds) {
    WebRequest request = get(std::move(url), timeoutSeconds);
    request.method = Method::Post;
    request.contentType = "application/x-www-form-urlencoded";
    for (const auto& [key, value] : fields) {
        // After the first field the body holds at least "=", even if key and value were empty, so
        // this test finds every later field.
        if (!request.body.empty())
            request.body += '&';
        request.body += formEscape(key);
        request.body += '=';
        request.body += formEscape(value);
    }
    return request;
}

std::string WebResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name))
            return value;
    return {};
}

// Curl's side of the client. An entry owns its easy handle and header list from `start` until
// `release`, and has to be released before it is destroyed, because it has no destructor of its
// own to do so. It may be moved in memory only before `start`.
struct WebClient::Transfers {
    struct Entry {
        std::uint64_t id = 0;
        WebRequest request;
        WebOwner owner;
        Callback callback;
        WebResponse response;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    std::uint64_t nextId = 1;
    /// Running transfers, and those that ended and wait for their callback. A list, so that entries stay put
    /// while curl holds pointers to them.
    std::list<Entry> running;
    std::list<Entry> finished;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& entry = *static_cast<Entry*>(user);
        const std::size_t bytes = size * count;
        // A body of exactly the limit passes. With a limit of 10 and 8 bytes stored, a chunk of 3
        // is refused. Returning fewer bytes than were offered makes curl abort the transfer, and
        // the flag lets `conclude` give the true reason instead of curl's write error.
        if (entry.response.body.size() + bytes > entry.request.maxBodyBytes) {
            entry.tooLarge = true;
            return 0;
        }
        entry.response.body.append(data, bytes);
        return bytes;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& entry = *static_cast<Entry*>(user);
        const std::size_t bytes = size * count;
        const std::string_view line(data, bytes);
        // Each reply of a redirect starts over: only the last one's headers are kept.
        if (line.starts_with("HTTP/"))
            entry.response.headers.clear();
        else if (const auto colon = line.find(':'); colon != std::string_view::npos)
            entry.response.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                                std::string(trim(line.substr(colon + 1))));
        return bytes;
    }

    // The entry must already be in `running`: curl keeps its address for both callbacks and for
    // the private pointer, and writes into its error buffer. It also reads the request body from
    // there.
    void start(Entry& entry) {
        CURL* easy = curl_easy_init();
        entry.easy = easy;
        const WebRequest& request = entry.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebProtocols);
        // The limit is set for redirects separately, so that a web reply cannot lead on to another
        // kind of address, such as a file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // Without this option curl sets no limit on the whole transfer, which is how 0 comes to
        // wait for ever. 2.5 seconds become 2500 ms.
        if (request.timeoutSeconds > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, entry.errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &entry);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &entry);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &entry);
        // `curl_slist_append` copies the text, so the temporary string may go. The list itself has
        // to outlive the transfer and is freed in `release`.
        for (const auto& [name, value] : request.headers)
            entry.headers = curl_slist_append(entry.headers, fmt::format("{}: {}", name, value).c_str());
        if (request.method == WebRequest::Method::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // Curl does not copy these bytes but reads them while sending, so the body must stay
            // unchanged in the entry. The explicit size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            if (!request.contentType.empty())
                entry.headers =
                    curl_slist_append(entry.headers, fmt::format("Content-Type: {}", request.contentType).c_str());
            // Waiting for "100 Continue" costs a round trip that these small bodies do not need.
            entry.headers = curl_slist_append(entry.headers, "Expect:");
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, entry.headers);
        curl_multi_add_handle(multi, easy);
    }

    void release(Entry& entry) {
        // A handle has to leave the multi handle before it is cleaned up, and the header list may
        // go only after the handle that uses it. Clearing both pointers makes a second call
        // harmless, as when `cancel` meets an entry that has already finished.
        if (entry.easy) {
            curl_multi_remove_handle(multi, entry.easy);
            curl_easy_cleanup(entry.easy);
            entry.easy = nullptr;
        }
        curl_slist_free_all(entry.headers);
        entry.headers = nullptr;
    }

    /// Runs the transfers and moves those that ended to `finished`; true when any did.
    bool perform() {
        int active = 0;
        curl_multi_perform(multi, &active);
        bool any = false;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Entry* entry = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &entry);
            // `conclude` destroys the easy handle, and the message becomes invalid with it. The
            // result is therefore passed by value, and the message is not touched afterwards.
            conclude(*entry, message->data.result);
            auto it = std::find_if(running.begin(), running.end(), [&](const Entry& e) { return &e == entry; });
            // Splicing moves the list node itself, so the entry is neither copied nor moved in
            // memory.
            finished.splice(finished.end(), running, it);
            any = true;
        }
        return any;
    }

    void conclude(Entry& entry, CURLcode result) {
        long status = 0;
        // The status must be read before `release` at the end destroys the handle. It stays 0 when
        // no reply arrived.
        curl_easy_getinfo(entry.easy, CURLINFO_RESPONSE_CODE, &status);
        WebResponse& response = entry.response;
        response.status = static_cast<int>(status);
        // Checked first because curl reports the refused chunk only as a write error. The text
        // "timed out" below is what `WebResponse::timedOut` compares with.
        if (entry.tooLarge)
            response.error = fmt::format("reply larger than {} bytes", entry.request.maxBodyBytes);
        else if (result == CURLE_OPERATION_TIMEDOUT)
            response.error = "timed out";
        else if (result != CURLE_OK)
            response.error = entry.errorText[0] ? entry.errorText : curl_easy_strerror(result);
        release(entry);
    }

    // For requests that never reach curl. The entry waits in `finished` like any other, so its
    // callback runs from `update` and not from inside `send`.
    void fail(Entry entry, std::string error) {
        entry.response.error = std::move(error);
        finished.push_back(std::move(entry));
    }
};

WebClient::WebClient() : m_transfers(std::make_unique<Transfers>()) {
    initialiseCurl();
    m_transfers->multi = curl_multi_init();
}

WebClient::~WebClient() {
    // Entries in `finished` hold no curl handles any more: they were released in `conclude` or
    // never started. The multi handle goes last, after its transfers have been removed. Pending
    // callbacks are not run.
    for (auto& entry : m_transfers->running)
        m_transfers->release(entry);
    curl_multi_cleanup(m_transfers->multi);
}

WebRequestId WebClient::send(WebRequest request, WebOwner owner, Callback callback) {
    Transfers& t = *m_transfers;
    Transfers::Entry entry{
        .id = t.nextId++, .request = std::move(request), .owner = owner, .callback = std::move(callback)};
    // Taken now, because the entry is moved away below.
    const WebRequestId id{entry.id};
    if (!isWebAddress(entry.request.url)) {
        // With no address set, a request is only a path: the normal case of a build without a service.
        if (entry.request.url.find(':') == std::string::npos)
            log::debug("Web request not sent: no address for \"{}\"", entry.request.url);
        else
            log::warning("Web request refused: {} is not an http or https address", entry.request.url);
        t.fail(std::move(entry), "unsupported address");
    } else if (offline())
        t.fail(std::move(entry), "offline");
    else {
        // Stored first, started second: `start` gives curl the address of the list's element, not
        // of the local entry.
        t.running.push_back(std::move(entry));
        t.start(t.running.back());
    }
    return id;
}

void WebClient::cancel(WebRequestId id) {
    Transfers& t = *m_transfers;
    // Both lists are searched, as a request may have ended without its callback having run. An
    // unknown id does nothing, and neither does a default one, since ids start at 1.
    for (auto* list : {&t.running, &t.finished})
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->id == id.value) {
                t.release(*it);
                list->erase(it);
                return;
            }
}

bool WebClient::hasPending() const {
    return pendingCount() > 0;
}

std::size_t WebClient::pendingCount() const {
    return m_transfers->running.size() + m_transfers->finished.size();
}

void WebClient::waitForProgress(double maxSeconds) {
    Transfers& t = *m_transfers;
    // Returns at once if a result already waits for `update`, or if nothing runs that could
    // produce one.
    if (!t.finished.empty() || t.running.empty())
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!t.perform()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || t.running.empty())
            return;
        // Sleeps until a transfer has activity, for at most 100 ms at a time: with 250 ms left and
        // no activity the waits are about 100, 100 and 50 ms.
        curl_multi_poll(t.multi, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 100)), nullptr);
    }
}

void WebClient::update() {
    Transfers& t = *m_transfers;
    if (!t.running.empty())
        t.perform();
    // A callback may send or cancel requests: take the finished ones out first.
    std::list<Transfers::Entry> done;
    // A request that fails at once inside a callback lands in the emptied `finished` list and is
    // delivered by the next `update`, so this loop cannot go on for ever.
    done.swap(t.finished);
    for (auto& entry : done)
        if (entry.callback && entry.owner.alive())
            guarded("web callback", [&] { entry.callback(entry.response); });
}

void WebClient::finishPending(double maxSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (hasPending()) {
        // Runs before the deadline is checked, so replies gathered by the last wait still reach
        // their callbacks, and with a limit of 0 there is one pass. The deadline also ends the
        // loop when callbacks keep sending new requests.
        update();
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return;
        waitForProgress(left);
    }
}

void WebClient::setOffline(bool offline) {
    g_offline = offline;
}

bool WebClient::offline() {
    return g_offline;
}

bool WebClient::isWebAddress(std::string_view url) {
    initialiseCurl();
    CURLU* parsed = curl_url();
    // Curl needs a zero-terminated string, which a view does not guarantee.
    const std::string text(url);
    bool ok = false;
    // With no flags curl does not guess a missing scheme, so "example.com/x" and "/path" are
    // refused.
    if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        // Both start as null so that they can be freed even if one of the two lookups fails.
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            ok = (equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https")) && host[0] != '\0';
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

std::string urlEscape(std::string_view text) {
    return escape(text, "+");
}

std::string formEscape(std::string_view text) {
    return escape(text, "%20");
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Plain ranges are used because `std::isalnum` depends on the C locale. Other bytes are
        // encoded one by one: "a/ü" in UTF-8 becomes "a%2F%C3%BC".
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            out += c;
        else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

} // namespace tw
