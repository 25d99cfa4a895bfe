/*
 * Checks how vqStageLogMng counts stage events, writes them as text, compares versions and posts
 * the result as a form. The fixture's server answers under /log and fails under /down, so a test
 * chooses the outcome by the address it gives to Set(). Ver is assigned before Set(), which
 * compares it with the minimum version and may switch the log off. Counts then gather through
 * Stage() until a send, after which the quit action runs.
 */
#include "services/vqStageLogMng.h"

#include "ServiceFixture.h"
#include "engine/core/Cipher.h"
#include "engine/scene/Object.h"

#include <mutex>

namespace tw {
namespace {

// Counts of one code add up, so 2 and 1 give "fail:3", while a count of 1 is written without a
// number. Stages keep the order in which they were first named, so 5 stands before 3.
TEST(StageLogText, WritesCountsOnlyAboveOne) {
    vqStageList list;
    list.At("default~5").Add("start", 1);
    list.At("default~5").Add("fail", 2);
    list.At("default~3").Add("fail", 1);
    list.At("default~5").Add("fail", 1);
    EXPECT_EQ(list.ToText(), "default~5=start;fail:3;\ndefault~3=fail;\n");
}

TEST(StageLogVersion, ComparesPieceByPiece) {
    struct Case {
        const char *a, *b;
        int sign;
    };
    // Pieces between dots compare as numbers: "01" equals "1", and 10 is above 9. A missing piece
    // counts as 0, so "1.0" equals "1" but "20211103" is below "20211103.1".
    const Case cases[] = {
        {"20211103.01", "20211103.1", 0},
        {"20211103", "20211103.1", -1},
        {"210811", "20211103.1", -1},
        {"20270104.1", "20211103.1", 1},
        {"1.0", "1", 0},
        {"007", "7", 0},
        {"10000001", "10000000", 1},
        {"1.10", "1.9", 1},
    };
    for (const Case& c : cases) {
        const int result = vqStageLogMng::CompareVersion(c.a, c.b);
        // Reduces the result to -1, 0 or 1, as only its sign matters.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " against " << c.b;
    }
}

class StageLogTest : public testing::ServiceTest {
protected:
    StageLogTest() {
        // Tests pass an address ending in /log, and the component adds /stagelog itself.
        server.server.Post("/log/stagelog", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            bodies.push_back(request.body);
            queries.push_back(request.get_param_value("t"));
            response.set_content("ok", "text/plain");
        });
        server.server.Post("/down/stagelog",
                           [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
        server.start();
        Json settings = Json::object();
        settings["stageLog"]["appId"] = "tarrowick";
        Settings::set(settings);
        log = &Object::create("StageLog").add<vqStageLogMng>();
    }
    // Copies under the lock, as the handler fills the list on the server's thread.
    std::vector<std::string> posted() {
        std::lock_guard lock(m_mutex);
        return bodies;
    }

    vqStageLogMng* log = nullptr;
    std::vector<std::string> bodies, queries;
    std::mutex m_mutex;
};

TEST_F(StageLogTest, PostsTheCountsOnceAsAForm) {
    log->Ver = "20270104.1";
    log->Set(server.url("/log"), "20211103.1");
    log->SetCategory("default");
    log->Stage(5, "start", 1);
    log->Stage(5, "start", 1);
    log->Stage(5, "start", 1);
    log->Stage(3, "succ", 1);
    // A prefix before the colon replaces the category for this one call, giving "Wickerlace~4".
    // The empty code on the next line leaves no trace in the text.
    log->Stage(4, "Wickerlace:start", 1);
    log->Stage(4, "", 1);
    int quits = 0;
    // SetQuit() and SendServer() together must lead to one post and one run of the action.
    log->SetQuit([&] { ++quits; });
    log->SendServer();
    settle();
    const auto bodies = posted();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(queries[0], "1");
    const std::string text = "default~5=start:3;\ndefault~3=succ;\nWickerlace~4=start;\n";
    // The version sent is the one kept from the first run, 210811, not the current Ver; the date
    // comes from the manual clock.
    const std::string expected =
        "appid=tarrowick&ver=210811&stagelog=" + formEscape(cipher::base64Encode(text)) + "&dailylog=&sdate=2027-01-04";
    EXPECT_EQ(bodies[0], expected);
    // The "=" padding of the Base64 text must be escaped, with lower-case hex digits.
    EXPECT_NE(bodies[0].find("%3d"), std::string::npos);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(log->IsLog());
}

TEST_F(StageLogTest, KeepsTheFirstRunsVersionAndSwitchesOffForOldBuilds) {
    EXPECT_EQ(Preferences::getString("StageLogVer"), "210811");
    EXPECT_EQ(log->firstVersion(), "210811");
    // One piece short of the minimum, so it compares as lower and the log goes off.
    log->Ver = "20211103";
    log->Set(server.url("/log"), "20211103.1");
    EXPECT_FALSE(log->IsEnable);
    log->Stage(1, "start", 1);
    EXPECT_FALSE(log->IsLog());
    // Once off, set-up changes nothing.
    log->Ver = "20270104.1";
    log->Set(server.url("/log"), "20211103.1");
    EXPECT_FALSE(log->IsEnable);
}

TEST_F(StageLogTest, AShortAddressSwitchesTheLogOff) {
    log->Set("http://x/", "1");
    EXPECT_FALSE(log->IsEnable);
}

TEST_F(StageLogTest, AFailedPostStillRunsTheQuitActionAndLosesItsCounts) {
    log->Ver = "20270104.1";
    log->Set(server.url("/down"), "20211103.1");
    log->Stage(2, "fail", 1);
    int quits = 0;
    log->SetQuit([&] { ++quits; });
    // Counts are waiting, so the action is held back until the post is answered, even if by an
    // error.
    EXPECT_EQ(quits, 0);
    settle();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(log->IsLog());

    // The outer optional tells whether the callback ran, the inner one whether a reply came: a 503
    // gives a call with an empty reply.
    std::optional<std::optional<std::string>> replies[2];
    log->PostHTTP(server.url("/down/stagelog"), {{"a", "1"}}, [&](auto reply) { replies[0].emplace(reply); });
    log->PostHTTP(server.url("/log/stagelog"), {{"a", "1"}}, [&](auto reply) { replies[1].emplace(reply); });
    settle();
    ASSERT_TRUE(replies[0] && replies[1]);
    EXPECT_FALSE(*replies[0]);
    EXPECT_EQ(*replies[1], "ok");
}

TEST_F(StageLogTest, NothingToSendRunsTheQuitActionAtOnce) {
    log->Ver = "20270104.1";
    log->Set(server.url("/log"), "20211103.1");
    int quits = 0;
    log->SetQuit([&] { ++quits; });
    // Checked before any frame runs: with no counts there is no answer to wait for.
    EXPECT_EQ(quits, 1);
    settle();
    EXPECT_TRUE(posted().empty());
}

} // namespace
} // namespace tw
