/*
 * Reads stages through StageMng from files in a temporary folder and, in test mode, over HTTP, and
 * checks what its tools save. The fixture writes a stage list, packed stage files and a library,
 * and counts logged errors, so that a test can ask for exactly one line or none. ReadStage answers
 * through a callback: for files before it returns, for the service only while the world runs
 * frames. The network tests therefore loop over frames, with a limit.
 */
#include "stage/StageMng.h"

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/support/LoopbackServer.h"
#include "engine/support/TempFolder.h"
#include "framework/vqBase64.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace tw {
namespace {

/// A stage root whose only body is named, so that a test can tell which stage was read.
std::string rootOf(std::string_view marker) {
    // The doubled braces are fmt's way to write single ones. The marker ends up as the map's
    // "back", which the tests read again after decoding.
    return vqBase64::Encode(
        fmt::format(R"({{"fsize":{{"w":720,"h":1280}},"map":{{"bodys":[],"back":"{}"}}}})", marker));
}

class StageMngTest : public ::testing::Test {
protected:
    void SetUp() override {
        // There is no row for stage 4, so the number of rows, 4, differs from the highest stage
        // number, 5.
        write("Stages/StageList.json",
              R"({"default":[[1,11,1,1],[2,12,2,1],[3,13,1,3],[5,15,3,1]],"beach":[[1,1,1,1]]})");
        Json first = Json::object(), second = Json::object();
        // A packed file holds thirty stages: 1 to 30 go into default_0 and 31 opens default_1.
        for (int n = 1; n <= 30; ++n)
            first[std::to_string(n)]["data"] = rootOf(fmt::format("file0_{}", n));
        second["31"]["data"] = rootOf("file1_31");
        // These lines change what the loop wrote, so they must follow it. Stage 2 names a library
        // that exists and stage 3 one with a single letter; the data of stage 4 does not decode,
        // and that of stage 5 decodes to broken JSON.
        first["2"]["lib"] = "walls";
        first["3"]["lib"] = "a";
        first["4"]["data"] = "not base64 at all!";
        first["5"]["data"] = vqBase64::Encode("{\"map\": [unclosed");
        write("Stages/default_0.json", first.dump());
        write("Stages/default_1.json", second.dump());
        write("Stages/lib_0.json", fmt::format(R"({{"walls":{{"data":"{}"}}}})", rootOf("library")));
        Resources::setSearchFolders(folder.path());
        // The sink holds a pointer to the fixture, so TearDown has to remove it before the fixture
        // is gone.
        errorSink = log::addSink([this](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
        // The world is made together with the fixture, so it exists by the time an object is
        // created here.
        mng = &Object::create("StageMng").add<StageMng>();
    }
    void TearDown() override {
        log::removeSink(errorSink);
        Resources::setSearchFolders();
    }
    void write(const std::string& name, const std::string& text) {
        // Names such as "Stages/lib_0.json" contain a folder, and ofstream does not create one.
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name) << text;
    }
    /// The background name of what `ReadStage` hands over, "" for an empty root, and the library's.
    std::pair<std::string, std::string> read(std::string_view theme, int stage) {
        // The "?" tells a callback that did not run from one that handed over an empty root, which
        // reads as "". The local can be captured by reference because a read from files answers
        // before ReadStage returns.
        std::pair<std::string, std::string> answer{"?", "?"};
        mng->ReadStage(theme, stage, [&](const Json& root, const Json& lib) {
            answer = {root["map"]["back"].asString(), lib["map"]["back"].asString()};
        });
        return answer;
    }

    // Members are destroyed in reverse order, so the world goes before the folder its files lie
    // in.
    test::TempFolder folder;
    std::unique_ptr<World> world = std::make_unique<World>();
    StageMng* mng = nullptr;
    int errorSink = 0;
    int errors = 0;
};

TEST_F(StageMngTest, CountsRowsAndReadsEachStageFromItsFile) {
    EXPECT_EQ(mng->GetThemeMaxStage("default"), 4); // rows 1, 2, 3 and 5
    // The themes keep the order of the list file; sorted by name, "beach" would come first.
    EXPECT_EQ(mng->themes(), (std::vector<std::string>{"default", "beach"}));
    // A number below the first stage is answered with the first row, whose second value is 11.
    EXPECT_EQ(mng->GetThemeStageList("default")->GetStageInfo(-3).nIdx, 11);
    EXPECT_TRUE(mng->GetThemeStageList("default")->GetStageInfo(3).bHard);
    // Stages 30 and 31 lie on either side of the file border: (30 - 1) / 30 = 0 and (31 - 1) / 30
    // = 1.
    EXPECT_EQ(read("default", 30).first, "file0_30");
    EXPECT_EQ(read("default", 31).first, "file1_31");
    EXPECT_EQ(read("default", 2), (std::pair<std::string, std::string>{"file0_2", "library"}));
    EXPECT_EQ(read("default", 3).second, ""); // a one-letter library name names none
    EXPECT_EQ(errors, 0);
}

TEST_F(StageMngTest, AnUnreadableStageGivesAnEmptyRootAfterOneLoggedLine) {
    struct Case {
        std::string theme;
        int stage;
    };
    // Four ways to fail: data that does not decode, data that is not JSON, a stage that its
    // existing file (45 - 1) / 30 = 1 does not hold, and a theme without files.
    const Case cases[] = {{"default", 4}, {"default", 5}, {"default", 45}, {"ocean", 1}};
    for (const Case& one : cases) {
        // The count starts again for each case, since every case must log exactly one line.
        errors = 0;
        bool called = false;
        mng->ReadStage(one.theme, one.stage, [&](const Json& root, const Json& lib) {
            called = true;
            EXPECT_TRUE(root.isObject() && !root.contains("map")) << one.theme << " " << one.stage;
            EXPECT_TRUE(lib.isObject() && lib.empty());
        });
        EXPECT_TRUE(called);
        EXPECT_EQ(errors, 1) << one.theme << " " << one.stage;
    }
}

TEST_F(StageMngTest, AMissingLibraryEntryReadsAsAnEmptyObject) {
    // A library that is not there is no error: a stage may do without one, so nothing is logged.
    EXPECT_EQ(StageMng::decodeRoot(mng->LoadLib("nowhere"), "library"), Json::object());
    EXPECT_EQ(errors, 0);
}

TEST_F(StageMngTest, TheToolsSaveADownloadInPackedFilesAndLogEachTheme) {
    Json reply = Json::object();
    reply["lib"]["walls"]["data"] = "e30=";
    for (int n = 1; n <= 31; ++n)
        reply["beach"][std::to_string(n)]["data"] = rootOf(fmt::format("beach_{}", n));
    // Thirty stages whose numbers leave a gap: the last of them belongs in the third file.
    for (int n = 1; n <= 30; ++n)
        reply["snow"][std::to_string(n < 30 ? n : 75)]["data"] = rootOf(fmt::format("snow_{}", n));
    // With no data folder to write into, nothing is saved and the download is not done.
    EXPECT_FALSE(mng->SaveStageData(reply.dump()));
    EXPECT_EQ(mng->mLogBox.find("완료"), std::string::npos);

    test::TempFolder data;
    std::string error;
    // The lines below dereference what they read from this folder, so the test ends here if it
    // cannot be opened.
    ASSERT_TRUE(DataFolder::open(data.path(), &error)) << error;
    EXPECT_TRUE(mng->SaveStageData(reply.dump()));
    EXPECT_TRUE(mng->SaveStageList(R"({"beach":[[1,1,1,1],[2,2,1,1]]})"));
    // A reply must be a JSON object. The files checked below are still those of the good save.
    EXPECT_FALSE(mng->SaveStageData("[1, 2]"));

    const auto saved = [&](const char* name) {
        return *Json::parse(*files::read(DataFolder::path() / "Resources" / name, &error));
    };
    EXPECT_EQ(saved("Stages/beach_0.json").size(), 30u);
    EXPECT_TRUE(saved("Stages/beach_1.json").contains("31"));
    EXPECT_TRUE(saved("Stages/lib_0.json").contains("walls"));
    // Numbers 1 to 29 stay in the first file, while 75 goes to file (75 - 1) / 30 = 2.
    EXPECT_EQ(saved("Stages/snow_0.json").size(), 29u);
    const auto third = files::read(DataFolder::path() / "Resources" / "Stages/snow_2.json", &error);
    EXPECT_TRUE(third && third->find("\"75\"") != std::string::npos);
    EXPECT_EQ(saved("Stages/StageList.json")["beach"].size(), 2u);
    // The 31 counts the stages of the saved data, the 2 below the rows of the saved list.
    EXPECT_NE(mng->mLogBox.find("[beach] --- 31개"), std::string::npos);
    EXPECT_NE(mng->mLogBox.find("[beach] --- 2개"), std::string::npos);
    // The fixture's TearDown does not close this folder, so the test does it before its temporary
    // folder disappears.
    DataFolder::close();
}

TEST_F(StageMngTest, AFailedRequestOfTheStageServiceGivesAnEmptyRootAfterOneLoggedLine) {
    WebClient::setOffline(true);
    mng->mTestMode = true;
    mng->mStageUrl = "http://127.0.0.1:9/stage?v=1";
    errors = 0;
    // Stays without a value until the callback runs, which tells "no answer yet" from an answer
    // that is not empty.
    std::optional<bool> empty;
    mng->ReadStage("default", 1, [&](const Json& root, const Json&) { empty = root.empty(); });
    // Stops at the first answer, or after 50 frames of 0.02 s, one second of world time.
    for (int i = 0; i < 50 && !empty; ++i)
        world->frame(0.02f);
    // Offline mode is a static switch. It is put back before the ASSERT, which could leave the
    // test early and keep later tests offline.
    WebClient::setOffline(false);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(*empty);
    EXPECT_EQ(errors, 1);
}

TEST_F(StageMngTest, InTestModeOnlyTheLatestReadIsAnsweredAndWithItsOwnStage) {
    // Stage 1 is answered at once and stage 2 late: a start that gives way to the next must not build the first
    // stage's reply under the second one's number.
    test::LoopbackServer server;
    server.server.Get("/stage", [](const httplib::Request& request, httplib::Response& response) {
        const std::string number = request.get_param_value("stage");
        if (number == "2")
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        response.set_content(fmt::format(R"({{"data":"{}","lib":""}})", rootOf("served_" + number)), "text/plain");
    });
    server.start();
    mng->mTestMode = true;
    mng->mStageUrl = server.url("/stage?v=1");
    // Lists instead of single values, so that a callback that runs twice would show as well.
    std::vector<std::string> first, second;
    mng->ReadStage("default", 1,
                   [&](const Json& root, const Json&) { first.push_back(root["map"]["back"].asString()); });
    // No frame runs between the two reads, so the first is still unanswered when the second
    // replaces it.
    mng->ReadStage("default", 2,
                   [&](const Json& root, const Json&) { second.push_back(root["map"]["back"].asString()); });
    WebClient& web = world->system<WebClient>();
    // Each turn waits up to 0.05 s of real time for the network and then runs a frame. The server
    // holds stage 2 back for 200 ms, which takes a few turns; the limit of 500 ends the test if a
    // request hangs.
    for (int i = 0; i < 500 && web.hasPending(); ++i) {
        web.waitForProgress(0.05);
        world->frame(0.02f);
    }
    // One more frame, so that an answer still to be handed over shows up in the checks.
    world->frame(0.02f);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"served_2"});
    EXPECT_EQ(errors, 0);
    // The world and its WebClient go first, while the server they talk to is still there.
    world.reset();
    server.stop();
}

} // namespace
} // namespace tw
