/*
 * Tests vqQuenmarshMng over HTTP against a server run by the fixture: fetching and caching a
 * configuration, reading its values, sending logs and reviews, reporting exceptions, and the
 * consent check. A test sets the reply with answer(), makes a client with start(), and mostly
 * calls settle() before it looks at what came of it. Handlers run on the server's threads, so they
 * take m_mutex around the replies and records they share with the test.
 */
#include "services/vqQuenmarshMng.h"

#include "ServiceFixture.h"
#include "engine/core/Cipher.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tw {
namespace {

using namespace std::chrono_literals;

class ConfigTest : public testing::ServiceTest {
protected:
    ConfigTest() {
        server.server.Get("/quenmarsh/", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            // The Base64 text travels unescaped, so it is read from the raw address.
            const std::size_t q = request.target.find("?q=");
            // Adding 3 skips "?q=" itself. A request without a query is recorded as empty text, so
            // it still counts as one.
            requests.push_back(q == std::string::npos ? "" : vqBase64::DecodeCrypt(request.target.substr(q + 3)));
            // The reply is copied under the lock, which is released before the wait; sleeping with
            // it held would block answer() and the other handlers for the whole delay.
            const auto wait = delay;
            const int code = status;
            const std::string body = reply;
            lock.unlock();
            std::this_thread::sleep_for(wait);
            response.status = code;
            response.set_content(body, "text/plain");
        });
        server.server.Get("/quenmarsh/log.php", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            logs.push_back(request.target);
            agents.push_back(request.get_header_value("User-Agent"));
            response.set_content("ok", "text/plain");
        });
        server.server.Get("/quenmarsh/review.php", [this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(m_mutex);
            reviews.push_back(request.target);
        });
        // Answers from the same `reply` and `status` as the configuration address, but without the
        // delay.
        server.server.Get("/eea", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            response.status = status;
            response.set_content(reply, "text/plain");
        });
        server.start();
        Json settings = Json::object();
        settings["service"]["url"] = server.url("/quenmarsh/");
        settings["service"]["appId"] = "7c1e";
        settings["service"]["cfgId"] = "a93";
        settings["service"]["eeaUrl"] = server.url("/eea");
        settings["app"]["version"] = "20270104.1";
        Settings::set(settings);
    }

    /// A client made and started, with `setUp` applied to it first.
    vqQuenmarshMng& start(const std::function<void(vqQuenmarshMng&)>& setUp = {}) {
        Object& object = Object::create("Quenmarsh");
        // Kept inactive while the component is added, so that setUp can change fields such as
        // RequestTimeoutSeconds before the client starts to work.
        object.setActive(false);
        auto& client = object.add<vqQuenmarshMng>();
        if (setUp)
            setUp(client);
        object.setActive(true);
        return client;
    }
    void stop(vqQuenmarshMng& client) {
        client.object().destroy();
        frame();
    }
    // The reply stays in force until the next call, so it is set before start() to be there for
    // the client's first request.
    void answer(std::string text, int code = 200, std::chrono::milliseconds wait = 0ms) {
        std::lock_guard lock(m_mutex);
        reply = std::move(text);
        status = code;
        delay = wait;
    }
    // Returns a copy made under the lock, which the test can read while the server goes on.
    std::vector<std::string> logged() {
        std::lock_guard lock(m_mutex);
        return logs;
    }
    // Tests use the file to tell an adopted reply from an ignored one, which must leave none
    // behind.
    bool cached() { return files::exists(*DataFolder::file("Quenmarsh")); }

    std::mutex m_mutex;
    std::string reply;
    int status = 200;
    std::chrono::milliseconds delay = 0ms;
    std::vector<std::string> requests, logs, agents, reviews;
};

TEST_F(ConfigTest, AsksWithTheVersionInUseAndCachesTheAdoptedReply) {
    const std::string adopted = vqBase64::EncodeCrypt(R"({"cfgver":5,"StartGold":42,"opening":false})");
    // The blanks around the text must not matter: the cached file, compared below, holds the text
    // without them.
    answer("  " + adopted + "\n");
    auto& first = start();
    // The fallback configuration of the build is in use until the reply comes.
    EXPECT_EQ(first.GetInt("StartGold", -1), 300);
    settle();
    // `cfg` joins appId and cfgId with an underscore, and `cfgver` is 0 because no reply has been
    // adopted yet.
    EXPECT_EQ(requests.back(), "cfg=7c1e_a93&cfgver=0&ver=1.0");
    EXPECT_EQ(first.GetInt("StartGold", -1), 42);
    EXPECT_FALSE(first.GetBool("opening", true));
    // A key of the old configuration that the reply lacks now gives the caller's default.
    EXPECT_EQ(first.GetInt("StartMoney", -1), -1);
    EXPECT_EQ(files::read(*DataFolder::file("Quenmarsh")), adopted);
    stop(first);

    answer("");
    auto& second = start();
    // Read before settle(), so 42 comes from the cached file. The request that follows names the
    // cached version, 5.
    EXPECT_EQ(second.GetInt("StartGold", -1), 42);
    settle();
    EXPECT_EQ(requests.back(), "cfg=7c1e_a93&cfgver=5&ver=1.0");
}

TEST_F(ConfigTest, IgnoresEveryReplyThatIsNotAConfiguration) {
    struct Case {
        const char* name;
        std::string body;
        int status = 200;
        std::chrono::milliseconds delay = 0ms;
    };
    // The first body has two members, while the same two with a third are adopted in the test
    // above. The "server error" and "late" cases carry that adoptable body, so only the status and
    // the timing can rule them out: "late" waits 600 ms against a limit of 0.3 s.
    const Case cases[] = {
        {"two members", vqBase64::EncodeCrypt(R"({"cfgver":5,"StartGold":42})")},
        {"result 304", vqBase64::EncodeCrypt(R"({"result":304,"cfgver":5,"StartGold":42})")},
        {"not Base64", "%%% not base64 %%%"},
        {"not JSON", vqBase64::EncodeCrypt("StartGold=42, cfgver=5, x=1")},
        {"an array", vqBase64::EncodeCrypt("[1, 2, 3]")},
        {"cut", vqBase64::EncodeCrypt(R"({"cfgver":5,"StartGold":42,"opening")")},
        {"huge", vqBase64::EncodeCrypt(R"({"cfgver":5,"StartGold":42,"pad":")" + std::string(2'000'000, 'x') + "\"}")},
        {"server error", vqBase64::EncodeCrypt(R"({"cfgver":5,"StartGold":42,"opening":false})"), 500},
        {"not modified", "", 304},
        {"late", vqBase64::EncodeCrypt(R"({"cfgver":5,"StartGold":42,"opening":false})"), 200, 600ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.body, c.status, c.delay);
        auto& client = start([](vqQuenmarshMng& q) { q.RequestTimeoutSeconds = 0.3; });
        settle();
        // 300 is the value of the build. A reply that was cached by mistake would also reach the
        // next case, whose client would start from it.
        EXPECT_EQ(client.GetInt("StartGold", -1), 300);
        EXPECT_FALSE(cached());
        stop(client);
    }
}

TEST_F(ConfigTest, AdoptsAResultOf304GivenAsText) {
    // Only the quotes around 304 differ from the body ignored above: as a number it rules the
    // reply out, as text it is ordinary data.
    answer(vqBase64::EncodeCrypt(R"({"result":"304","cfgver":5,"StartGold":42})"));
    auto& client = start();
    settle();
    EXPECT_EQ(client.GetInt("StartGold", -1), 42);
    EXPECT_TRUE(cached());
}

TEST_F(ConfigTest, ConvertsValuesToTheKindAsked) {
    answer("");
    auto& client = start();
    settle();
    ASSERT_TRUE(client.ApplyReply(vqBase64::EncodeCrypt(
        R"({"n":3.9,"neg":-2.5,"t":"12.7","zero":0,"no":"False","yes":"TRUE","empty":"","word":"x","nul":null,"on":true})")));
    // Fractions are cut toward zero: 3.9 gives 3, and -2.5 gives -2 where rounding down would give
    // -3. Text is read as a number first, so "12.7" gives 12.
    EXPECT_EQ(client.GetInt("n", 0), 3);
    EXPECT_EQ(client.GetInt("neg", 0), -2);
    EXPECT_EQ(client.GetInt("t", 0), 12);
    // Text that is no number gives 0 and not the caller's 7; the default is for null and absent
    // keys.
    EXPECT_EQ(client.GetInt("word", 7), 0);
    EXPECT_EQ(client.GetInt("nul", 7), 7);
    EXPECT_EQ(client.GetInt("absent", 7), 7);
    // The default passed is the opposite of the expected result, so none of these can pass by
    // falling back. Among these values only "False" and the empty text give false; the number 0
    // and the word "x" give true.
    EXPECT_TRUE(client.GetBool("zero", false));
    EXPECT_FALSE(client.GetBool("no", true));
    EXPECT_TRUE(client.GetBool("yes", false));
    EXPECT_FALSE(client.GetBool("empty", true));
    EXPECT_TRUE(client.GetBool("word", false));
    EXPECT_EQ(client.GetString("on", ""), "true");
    EXPECT_EQ(client.GetString("n", ""), "3.9");
    EXPECT_FLOAT_EQ(client.GetFloat("t", 0), 12.7f);
    EXPECT_TRUE(client.GetNode("absent").isNull());
}

TEST_F(ConfigTest, SendsLogLinesEscapedWithTheUserAgent) {
    answer("");
    auto& client = start();
    client.SendLog("Exception", "a b&c=d 한");
    settle();
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 1u);
    // A space becomes a plus and other bytes become lower-case hex, so the Korean syllable turns
    // into its three UTF-8 bytes, %ed%95%9c. `osver` carries the app version from the settings.
    EXPECT_EQ(lines[0], "/quenmarsh/log.php?gid=7c1e&code=Exception&log=a+b%26c%3dd+%ed%95%9c&osver=20270104.1");
    EXPECT_FALSE(agents[0].empty());
    EXPECT_EQ(agents[0].find(' '), std::string::npos);
}

TEST_F(ConfigTest, SendsAReviewAsOneBase64Query) {
    // The locale is global state and ends up as geo=KR in the query. It is put back before the
    // first ASSERT, which could leave the test early and keep it in force for later tests.
    Application::setLocale(Locale::parse("ko_KR.UTF-8"));
    answer("");
    auto& client = start();
    client.SendReview(4, "Great game! 5/5 별~");
    settle();
    Application::setLocale(Locale::fromEnvironment());
    std::lock_guard lock(m_mutex);
    ASSERT_EQ(reviews.size(), 1u);
    const std::string prefix = "/quenmarsh/review.php?q=";
    ASSERT_TRUE(reviews[0].starts_with(prefix));
    // The query travels unescaped, Base64's "+", "/" and "=" included.
    const auto fields = cipher::base64Decode(reviews[0].substr(prefix.size()));
    ASSERT_TRUE(fields);
    // Unlike the log address, this query writes a space as %20, uses upper-case hex and leaves the
    // tilde alone.
    EXPECT_EQ(asText(*fields), "gid=7c1e&code=review&star=4&review=Great%20game%21%205%2F5%20%EB%B3%84~"
                               "&ver=20270104.1&os=&geo=KR");
}

TEST_F(ConfigTest, ReportsTheFirstExceptionWithTheLatestBreadcrumbs) {
    // No entry of AndroidVerList equals the app version. It is only the beginning of the first
    // entry, and that is enough for the report to go out.
    answer(vqBase64::EncodeCrypt(
        R"({"AndroidExceptionUse":1,"AndroidVerList":"20270104.15,20270201.1","ExceptionMaxLen":12,"cfgver":1})"));
    auto& client = start();
    settle();
    client.ExceptionLog("uiStart::Open");
    client.ExceptionLog("uiResult::Open");
    log::exception("Stage::update", "boom");
    log::exception("Stage::update", "again");
    settle();
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 1u);
    const std::string rule = std::string(45, '=');
    // An ExceptionMaxLen of 12 keeps the last 12 characters of the breadcrumbs: "esult::Open" is
    // 11 and its newline the twelfth. Before them come the message, the place and a rule of 45
    // signs.
    EXPECT_EQ(lines[0], "/quenmarsh/log.php?gid=7c1e&code=Exception&log=" +
                            urlEscape("boom\nStage::update\n" + rule + "\nesult::Open\n") + "&osver=20270104.1");
    // The report used up the breadcrumbs, and the second exception added neither a report nor new
    // ones.
    EXPECT_TRUE(client.breadcrumbs().empty());
}

TEST_F(ConfigTest, ALongSessionKeepsOnlyTheBreadcrumbsAReportCanCarry) {
    answer(vqBase64::EncodeCrypt(R"({"AndroidExceptionUse":1,"AndroidVerList":"20270104.1","cfgver":1})"));
    auto& client = start();
    settle();
    // The 20,000 lines of up to 34 characters come to about 669,000, some ten times the 64 KiB
    // allowed below, so old ones have to be dropped along the way.
    for (int i = 0; i < 20000; ++i)
        client.ExceptionLog(fmt::format("[default/{}] Stage::startStage", i));
    EXPECT_LT(client.breadcrumbs().size(), 64u * 1024) << "a day of play may start thousands of stages";
    EXPECT_TRUE(client.breadcrumbs().ends_with("[default/19999] Stage::startStage\n"));
    log::exception("Stage::update", "boom");
    settle();
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 1u);
    // The fragment begins inside the last line but one and is escaped in the same way as the
    // address it is looked for in.
    EXPECT_NE(lines[0].find(urlEscape("ult/19998] Stage::startStage\n[default/19999] Stage::startStage\n")),
              std::string::npos)
        << "the report's last 256 characters are as they were";
}

TEST_F(ConfigTest, ReportsAnExceptionThatNothingCaughtBeforeTheEnd) {
    answer(vqBase64::EncodeCrypt(R"({"AndroidExceptionUse":1,"AndroidVerList":"20270104.1","cfgver":1})"));
    auto& client = start();
    settle();
    client.ExceptionLog("Main::awake");
    client.ReportUnhandled(std::make_exception_ptr(std::runtime_error("lost")));
    // The report has left by the time the call returns: nothing else would wait for it.
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 1u);
    // "unhandled exception" stands where a logged exception has its place, and %0a is the newline
    // that ends each part.
    EXPECT_NE(lines[0].find("log=lost%0aunhandled+exception%0a"), std::string::npos);
}

TEST_F(ConfigTest, KeepsTheBreadcrumbsWhileReportsAreOff) {
    // An empty reply leaves the configuration of the build in use, and under it no exception is
    // reported.
    answer("");
    auto& client = start();
    settle();
    client.ExceptionLog("uiStart::Open");
    log::exception("Stage::update", "boom");
    settle();
    EXPECT_TRUE(logged().empty());
    // Nothing was sent, so nothing is cleared, and the breadcrumbs are still there for a later
    // report.
    EXPECT_EQ(client.breadcrumbs(), "uiStart::Open\n");
}

TEST_F(ConfigTest, AsksAboutConsentOnlyWhileTheStateIsUnknown) {
    struct Case {
        const char* name;
        std::string reply;
        int status;
        EEAUserState answer;
        int stored;
    };
    // Yes wins when the text has both words, and text with neither is stored as 0. A failed
    // request also answers None but stores nothing, so getInt() gives back its default of -1 and
    // the state stays unknown.
    const Case cases[] = {
        {"both words", "{\"eea\": true, \"other\": false}", 200, EEAUserState::Yes, 2},
        {"false", "false", 200, EEAUserState::No, 1},
        {"neither", "maybe", 200, EEAUserState::None, 0},
        {"failure", "true", 500, EEAUserState::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved state outlives a client, so without this the result of one case would carry
        // over into the next.
        Preferences::deleteKey("EEAUser");
        answer(c.reply, c.status);
        auto& client = start([](vqQuenmarshMng& q) { q.EEAUserCheck = true; });
        std::optional<EEAUserState> heard;
        client.CheckEEAUser([&](EEAUserState state) { heard = state; });
        // The answer has to come from the server, so nothing may be heard before settle().
        EXPECT_FALSE(heard);
        settle();
        EXPECT_EQ(heard, c.answer);
        EXPECT_EQ(Preferences::getInt("EEAUser", -1), c.stored);
        stop(client);
    }

    Preferences::setInt("EEAUser", 3);
    auto& accepted = start([](vqQuenmarshMng& q) { q.EEAUserCheck = true; });
    std::optional<EEAUserState> heard;
    accepted.CheckEEAUser([&](EEAUserState state) { heard = state; });
    // With 3 saved, the callback runs inside the call: there is no settle() between the two.
    EXPECT_EQ(heard, EEAUserState::No);
    EXPECT_TRUE(accepted.IsEEAUserAccept());
    accepted.ResetGDPR();
    // The saved 3 becomes 2, the same number that a Yes answer stores in the cases above.
    EXPECT_EQ(Preferences::getInt("EEAUser", 0), 2);
    EXPECT_TRUE(accepted.IsEEAUserAccept());
}

} // namespace
} // namespace tw
