/*
 * Runs the web client against a real HTTP server on the loopback address, so replies, redirects,
 * timeouts and broken connections travel through actual sockets. The fixture sets up one route for
 * each behaviour, and its fetch helper turns the asynchronous send into a blocking call. Replies
 * are delivered either by finishing what is pending or by the frames of a world, and are tied to
 * an owner object whose end drops them. The last case checks the escaping functions alone.
 */
#include "engine/net/WebClient.h"

#include "engine/scene/SceneFixture.h"
#include "engine/support/LoopbackServer.h"

#include <chrono>
#include <optional>

namespace tw {
namespace {

using namespace std::chrono_literals;

class WebClientTest : public testing::SceneTest {
protected:
    WebClientTest() {
        auto& s = server.server;
        // Echoes the User-Agent, so a test can see what was sent. The blanks in front and the line
        // break at the end show whether the body arrives untrimmed.
        s.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("Last-Modified", "Wed, 30 Mar 2023 10:00:00 GMT");
            response.set_content("  hello " + request.get_header_value("User-Agent") + "\n", "text/plain");
        });
        // Answers 304 with no body when the client sends back the date it was given, as a server
        // does for a cached copy that is still good.
        s.Get("/language", [](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("If-Modified-Since") == "Wed, 30 Mar 2023 10:00:00 GMT")
                response.status = 304;
            else
                response.set_content("texts", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Longer than the 0.2 seconds the timeout test allows.
            std::this_thread::sleep_for(700ms);
            response.set_content("late", "text/plain");
        });
        s.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5'000'000, 'h'), "application/octet-stream");
        });
        s.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            // Promises 100 bytes, sends 10 and hangs up.
            response.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;
            });
        });
        // The address is built when the request arrives, by which time the server is running.
        s.Get("/redirect", [&](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(server.url("/hello"));
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/passwd");
        });
        // Sends back the content type and the raw body, so the encoding can be compared byte for
        // byte.
        s.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        // The server starts only after its routes are in place.
        server.start();
        owner = &Object::create("Owner");
    }

    /// Sends and waits for the reply.
    WebResponse fetch(WebRequest request) {
        // An empty optional means no reply has come, which differs from a reply with an empty
        // body.
        std::optional<WebResponse> got;
        // The callback writes to a local variable, so the reply must be delivered before this
        // function returns; finishPending sees to that.
        client.send(std::move(request), *owner, [&](const WebResponse& response) { got = response; });
        EXPECT_FALSE(got) << "a callback never runs inside send";
        client.finishPending(10);
        EXPECT_TRUE(got);
        // After a missing reply the caller gets a blank response, so its checks fail instead of
        // reading an empty optional.
        return got.value_or(WebResponse{});
    }

    // Declared before the client and so destroyed after it, which lets the client go while the
    // server still stands.
    test::LoopbackServer server;
    WebClient client;
    Object* owner = nullptr;
};

TEST_F(WebClientTest, GetsTheBodyWithTheHeadersBothWays) {
    WebRequest request = WebRequest::get(server.url("/hello"), 5);
    request.headers = {{"User-Agent", "Linux+(desk/top)-720x1280"}};
    const WebResponse response = fetch(request);
    EXPECT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "  hello Linux+(desk/top)-720x1280\n");
    EXPECT_EQ(response.header("last-modified"), "Wed, 30 Mar 2023 10:00:00 GMT");
    EXPECT_EQ(response.header("absent"), "");

    // Redirects are followed, and only the last reply's headers are kept.
    const WebResponse redirected = fetch(WebRequest::get(server.url("/redirect")));
    // This request sets no User-Agent and the client adds none, so only the blank stands before
    // the line break.
    EXPECT_EQ(redirected.body, "  hello \n");
    EXPECT_EQ(redirected.header("Last-Modified"), "Wed, 30 Mar 2023 10:00:00 GMT");
    // Location belonged to the redirect itself and must not show up among the final reply's
    // headers.
    EXPECT_EQ(redirected.header("Location"), "");
}

TEST_F(WebClientTest, ReportsEveryStatus) {
    WebRequest conditional = WebRequest::get(server.url("/language"));
    conditional.headers = {{"If-Modified-Since", "Wed, 30 Mar 2023 10:00:00 GMT"}};
    struct Case {
        WebRequest request;
        int status;
        bool ok;
        std::string body;
    };
    // A 304 counts as success although its body is empty; 404 and 500 do not, but their bodies are
    // still handed over.
    const Case cases[] = {
        {WebRequest::get(server.url("/language")), 200, true, "texts"},
        {conditional, 304, true, ""},
        {WebRequest::get(server.url("/missing")), 404, false, "not here"},
        {WebRequest::get(server.url("/broken")), 500, false, ""},
    };
    for (const Case& c : cases) {
        const WebResponse response = fetch(c.request);
        EXPECT_EQ(response.status, c.status) << c.request.url;
        EXPECT_EQ(response.ok(), c.ok) << c.request.url;
        EXPECT_EQ(response.body, c.body) << c.request.url;
        // An error text is for requests that got no proper reply. A bad status is a complete
        // reply, so the text stays empty.
        EXPECT_EQ(response.error, "") << c.request.url;
    }
}

TEST_F(WebClientTest, PostsAFormEncodedExactly) {
    const WebResponse response =
        fetch(WebRequest::postForm(server.url("/form"), {{"appid", "Stage Log"}, {"stagelog", "YT0x+/=="}, {"e", ""}}));
    // The blank becomes %20 and not a plus sign, the hexadecimal digits are lower case, and an
    // empty value keeps its equals sign, as in "e=".
    EXPECT_EQ(response.body, "application/x-www-form-urlencoded|appid=Stage%20Log&stagelog=YT0x%2b%2f%3d%3d&e=");
}

TEST_F(WebClientTest, FailuresComeBackAsErrors) {
    // A port that nothing listens on: this test's server, stopped.
    test::LoopbackServer closed;
    // Starting the server first gives it an address; stopping it leaves that address with nobody
    // to answer.
    closed.start();
    const std::string refusedUrl = closed.url("/x");
    closed.stop();
    const WebResponse refused = fetch(WebRequest::get(refusedUrl));
    EXPECT_FALSE(refused.ok());
    // Status 0 means that no HTTP reply came at all.
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error, "");

    // The route answers after 0.7 seconds, so the limit of 0.2 runs out first.
    const WebResponse late = fetch(WebRequest::get(server.url("/slow"), 0.2));
    EXPECT_TRUE(late.timedOut()) << late.error;
    EXPECT_FALSE(late.ok());

    const WebResponse cut = fetch(WebRequest::get(server.url("/cut")));
    // The status line had arrived, but 10 of 100 promised bytes do not make a successful reply.
    EXPECT_FALSE(cut.ok());
    EXPECT_NE(cut.error, "");

    WebRequest capped = WebRequest::get(server.url("/huge"));
    // The cap is a fifth of the body. The same address without a cap of its own then shows that
    // the default lets all 5,000,000 bytes through.
    capped.maxBodyBytes = 1'000'000;
    const WebResponse tooLarge = fetch(capped);
    EXPECT_FALSE(tooLarge.ok());
    EXPECT_NE(tooLarge.error.find("larger"), std::string::npos);
    const WebResponse huge = fetch(WebRequest::get(server.url("/huge")));
    EXPECT_TRUE(huge.ok());
    EXPECT_EQ(huge.body.size(), 5'000'000u);
}

TEST_F(WebClientTest, FetchesOnlyWebAddresses) {
    // Besides foreign schemes, the list holds an empty text, an address with no scheme and one
    // with no host.
    for (const std::string url :
         {"file:///etc/passwd", "ftp://127.0.0.1/", "", "127.0.0.1/hello", "http://", "javascript:alert(1)"}) {
        EXPECT_FALSE(WebClient::isWebAddress(url)) << url;
        // A refused address is still reported through the callback, like any other failure; fetch
        // checks that this does not happen inside send.
        EXPECT_EQ(fetch(WebRequest::get(url)).error, "unsupported address") << url;
    }
    // The scheme is recognised in capitals too.
    EXPECT_TRUE(WebClient::isWebAddress("HTTPS://example.org/a?q=1"));
    // Nor does a redirect lead anywhere else.
    const WebResponse redirected = fetch(WebRequest::get(server.url("/to-file")));
    EXPECT_FALSE(redirected.ok());
    EXPECT_EQ(redirected.body, "");
}

TEST_F(WebClientTest, OfflineEveryRequestFails) {
    WebClient::setOffline(true);
    EXPECT_FALSE(WebClient::reachable());
    const WebResponse response = fetch(WebRequest::get(server.url("/hello")));
    // The switch is static and would carry over to later tests, so it is turned back before the
    // reply is checked.
    WebClient::setOffline(false);
    EXPECT_EQ(response.error, "offline");
    EXPECT_TRUE(WebClient::reachable());
}

TEST_F(WebClientTest, ACallbackDiesWithItsOwner) {
    Object& shortLived = Object::create("ShortLived");
    // Covers three ways to lose a callback: the owning object is destroyed, the owner is a
    // component on that object, or the request is cancelled by its id.
    auto& component = shortLived.add<Component>();
    int calls = 0;
    client.send(WebRequest::get(server.url("/hello")), shortLived, [&](const WebResponse&) { ++calls; });
    client.send(WebRequest::get(server.url("/hello")), component, [&](const WebResponse&) { ++calls; });
    const WebRequestId cancelled =
        client.send(WebRequest::get(server.url("/hello")), *owner, [&](const WebResponse&) { ++calls; });
    client.cancel(cancelled);
    shortLived.destroy();
    // A frame passes after destroy, and then finishPending gives the remaining requests their
    // chance to call back.
    frames(1);
    client.finishPending(10);
    EXPECT_EQ(calls, 0);
    // Dropped requests must not stay pending either, or a loop that waits for hasPending to turn
    // false would not end.
    EXPECT_FALSE(client.hasPending());
}

TEST_F(WebClientTest, TheWorldDeliversRepliesAndASimulatedClockCanWaitForThem) {
    // This is the world's own client, not the fixture's. Nothing here calls finishPending on it;
    // the frames deliver its replies.
    auto& system = world->system<WebClient>();
    std::string body;
    system.send(WebRequest::get(server.url("/hello")), *owner, [&](const WebResponse& r) { body = r.body; });
    EXPECT_TRUE(system.hasPending());
    while (system.hasPending()) {
        // Waits for the network itself to move, since running frames on a simulated clock gives a
        // real server no time to answer.
        system.waitForProgress(5);
        frames(1);
    }
    EXPECT_EQ(body, "  hello \n");
    // The world's client goes before the server, which would otherwise wait for its idle connection.
    world.reset();
}

TEST(WebEscaping, AddressesAndFormsDifferOnlyInTheBlank) {
    // Holds the ASCII punctuation, a control character and the two bytes of "é", so the expected
    // text shows which characters stay as they are: the tilde, hyphen, dot, underscore, asterisk
    // and round brackets.
    const std::string_view text = "a b&c;d:e<f>g=h?i\"j'k/l\\m!n#o%p+q$r,s{t}u|v^w[x]y`z~-._*()\x01\xc3\xa9";
    EXPECT_EQ(urlEscape(text), "a+b%26c%3bd%3ae%3cf%3eg%3dh%3fi%22j%27k%2fl%5cm%21n%23o%25p%2bq%24r%2cs%7bt%7du%7cv%5ew"
                               "%5bx%5dy%60z~-._*()%01%c3%a9");
    // The blank is a plus sign in an address but %20 in a form; a real plus is escaped as %2b in
    // both.
    EXPECT_EQ(formEscape("a b+"), "a%20b%2b");
    // This third encoder writes its hexadecimal digits in capitals, and works byte by byte: "é"
    // becomes %C3%A9.
    EXPECT_EQ(percentEncode("a b~é/"), "a%20b~%C3%A9%2F");
}

} // namespace
} // namespace tw
