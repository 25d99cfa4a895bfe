/*
 * Writes small stages as JSON text, stores them Base64-encoded in a temporary folder and plays
 * them through a Stage, checking what ends up in the scene, which goals are counted and how a
 * stage ends. The two text helpers feed SetUp, which puts the files where Resources looks and
 * makes the StageMng before the Stage; startStage followed by run then drives the world's frames.
 * Tests that need other stages write their own files, call StageMng's init again and choose a
 * theme with SetTheme. The log sink counts errors, so a test can demand silence or exactly one
 * line.
 */
#include "stage/Stage.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "engine/support/TempFolder.h"
#include "framework/G.h"
#include "framework/vqBase64.h"
#include "stage/StageLayout.h"
#include "stage/StageMng.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

namespace tw {
namespace {

/// One body array: seven unread elements, then folder, name, x, y, order, scale, rotation, alpha, colour, options,
/// texts.
std::string body(std::string_view folder, std::string_view name, int x, int y, std::string_view options = "[]",
                 std::string_view texts = "[]") {
    // The options and texts go in unquoted, so a caller has to pass valid JSON arrays. The rest is
    // neutral: scale 1, rotation 0, alpha 255 and white.
    return fmt::format(R"([0,0,0,0,0,0,0,"{}","{}",{},{},0,1,1,0,255,"#ffffff",{},{}])", folder, name, x, y, options,
                       texts);
}

// Wraps the bodies in a whole stage. The frame fills the braces of "fsize"; the extra text lands
// inside "map" right after "backCol", so it must begin with a comma unless it is empty.
std::string root(std::string_view bodies, int mission,
                 std::string_view frame = R"("x":0,"y":0,"w":720,"h":1100,"by":0)", std::string_view extra = "") {
    // Doubled braces come out single, because fmt takes a lone brace for a placeholder. The index
    // follows the mission: mission 2 gives 102.
    return fmt::format(R"({{"fsize":{{{}}},"map":{{"bodys":[{}],"lib":"","back":"wrp_back1","backCol":"#2b3a67"{}}},)"
                       R"("difficulty":1,"mission":{},"idx":{}}})",
                       frame, bodies, extra, mission, 100 + mission);
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 100 pixels make one unit, so the 720 by 1280 screen is 7.2 by 12.8 units, the size the
        // tests hand to fitFrame.
        G::init(720, 1280, 100);
        G::fit(720, 1280, 100, 720, 1280);
        const std::string spy = body("spy", "spy", 120, 100);
        // A text's place in this array plus one is its stage number. Stages 1 and 2 differ on
        // purpose in what they hold: pins but no key in the first, a key but no pins in the
        // second, so leftovers of one are visible in the other.
        const std::string stages[] = {
            // 1: doors before a safe, two heaps of jewels and two pins.
            root(body("item", "img_door_closed", 300, 100) + "," + body("item", "img_door02_closed", 400, 100) + "," +
                     body("item", "safe_close", 500, 100) + "," + body("item", "jewel", 500, 600) + "," +
                     body("item", "jewel", 200, 600) + "," + body("pin", "img_pin_01", 360, 500) + "," +
                     body("pin", "img_pin_02", 360, 700) + "," + spy,
                 2),
            // 2: a body at pixel (250, 300) in a frame shifted right by 50 and up by 100.
            root(body("item", "item_key", 250, 300) + "," + spy, 2, R"("x":50,"y":0,"w":720,"h":1100,"by":100)"),
            // 3: a body array that is cut short.
            root(R"([0,0,0,0,0,0,0,"item","item_key",10])", 1),
            // 4: no background named, and a polygon listed clockwise.
            root(spy, 1, R"("x":0,"y":0,"w":720,"h":1100,"by":0)",
                 R"(,"back":"","inback":{"verts":[[30,30],[30,1070],[690,1070],[690,30]],"name":"wrp_inback1"})"),
            // 5: walls and a floor in the museum's skin.
            root(body("wall", "wall", 360, 500) + "," + body("wall", "img_bottom_wall", 360, 0) + "," + spy, 1,
                 R"("x":0,"y":0,"w":720,"h":1100,"by":0)", R"(,"walls":"museum")"),
            // 6: the same, plain.
            root(body("wall", "wall", 360, 500) + "," + body("wall", "img_bottom_wall", 360, 0) + "," + spy, 1),
            // 7: a window of the city's scenery on the back wall.
            root(body("deco", "city_window", 200, 600) + "," + spy, 1),
        };
        Json file = Json::object();
        std::string list = "[";
        // Eight numbers are listed for seven texts: for 8, min(8, 7) - 1 is 6, so stage 8 repeats
        // the scenery stage. That gives stage 7 a successor and makes 9 the first number beyond
        // the list.
        for (int n = 1; n <= 8; ++n) {
            const std::string& text = stages[std::min(n, 7) - 1];
            file[std::to_string(n)]["data"] = vqBase64::Encode(text);
            list += fmt::format("{}[{},{},1,1]", n > 1 ? "," : "", n, n);
        }
        write("Stages/default_0.json", file.dump());
        write("Stages/StageList.json", R"({"default":)" + list + "]}");
        write("Stages/lib_0.json", "{}");
        // The files are written and the folder is made known before StageMng is added. A test that
        // rewrites StageList.json afterwards has to run init again.
        Resources::setSearchFolders(folder.path());
        // Adds one for each line logged at level Error and ignores the other levels.
        errorSink = log::addSink([this](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
        Object::create("StageMng").add<StageMng>();
        stage = &buildStage();
        stage->SetTheme("default");
    }
    void TearDown() override {
        // The sink's lambda holds a pointer to this fixture, so a line logged after the fixture's
        // end would write into a dead object. Resetting the search folders keeps the next test
        // from looking in this one's temporary folder.
        log::removeSink(errorSink);
        Resources::setSearchFolders();
    }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        // The stream is a temporary and closes at the semicolon, so the text is on disk before the
        // next statement can read it.
        std::ofstream(folder / name) << text;
    }
    void run(float seconds) {
        // Game time passes in fixed steps of 0.02 s, independent of the real clock: 0 runs no
        // frame, 0.04 runs two and 1.3 about 65.
        for (float t = 0; t < seconds; t += 0.02f)
            world->frame(0.02f);
    }
    /// Starts a stage and runs until it is being played.
    void play(int number) {
        stage->startStage(number);
        run(1.3f);
    }
    // Gives the names in the order of the group's children. Inactive children are skipped, since
    // bodies from an earlier stage can stay in the group switched off until they are used again.
    std::vector<std::string> activeNames(std::string_view prefix) const {
        std::vector<std::string> names;
        for (Object* child : stage->mGameGroup->children())
            if (child->activeSelf() && child->name().starts_with(prefix))
                names.push_back(child->name());
        return names;
    }
    // Returns -1 for a mission that is not in the list, which keeps "not a goal here" apart from a
    // goal whose count is 0.
    int count(Mission mission) const {
        auto found = stage->GetMissionList().find(mission);
        return found == stage->GetMissionList().end() ? -1 : found->second.nNum;
    }

    // Members are destroyed in reverse order, so the world and its objects go before the folder.
    test::TempFolder folder;
    std::unique_ptr<World> world = std::make_unique<World>();
    Stage* stage = nullptr;
    int errorSink = 0;
    int errors = 0;
};

TEST_F(StageTest, FitsTheViewToTheFrameAndKeepsRoomForTheOverlay) {
    // A tall frame: the height decides, and the view is wider than the frame.
    const StageFit tall = Stage::fitFrame(1080, 1500, 0, 7.2f, 12.8f);
    // The frame is 10.8 by 15 units. 15 / 9.3 * 7.2 is about 11.61, wider than 10.8, so the spare
    // 0.81 is split into a margin of 0.406 on either side; the height follows the screen's shape,
    // 11.61 * 12.8 / 7.2 = 20.65.
    EXPECT_NEAR(tall.tw, 15 / 9.3f * 7.2f, 1e-3);
    EXPECT_NEAR(tall.tx, 0.406f, 1e-3);
    EXPECT_NEAR(tall.th, 20.65f, 1e-2);
    // A wide frame: the width decides.
    const StageFit wide = Stage::fitFrame(720, 900, 0, 7.2f, 12.8f);
    // Here the height would ask for 9 / 9.3 * 7.2, about 6.97, which is less than the frame's own
    // 7.2, so the width stands and no side margin is left.
    EXPECT_FLOAT_EQ(wide.tw, 7.2f);
    EXPECT_FLOAT_EQ(wide.tx, 0);
    EXPECT_FLOAT_EQ(wide.resultScale, wide.orthographicSize / 1.4f);
}

TEST_F(StageTest, MergesALibraryFrameUnlessTheStageKeepsItsOwnValues) {
    // Only the number 1 keeps a value: "uh" is 1.5, which is not 1 even though it reads as one as an integer.
    Json stageRoot = *Json::parse(R"({"fsize":{"x":10,"y":20,"w":500,"h":800,"by":30,"uw":1,"uh":1.5}})");
    Json lib = *Json::parse(R"({"fsize":{"x":1,"y":2,"w":720,"h":1280,"by":40}})");
    float by = 0;
    // The last argument is an output: it receives the two bottoms added up, 30 + 40 = 70. The
    // merged "y" becomes that same sum and not the 20 or the 2 written in the inputs, while "x"
    // comes from the library.
    const Json frame = Stage::mergeFrame(stageRoot, lib, by);
    EXPECT_EQ(frame["x"].asInt(), 1);
    EXPECT_EQ(frame["w"].asInt(), 500);
    EXPECT_EQ(frame["h"].asInt(), 1280);
    EXPECT_FLOAT_EQ(by, 70);
    EXPECT_EQ(frame["y"].asFloat(), 70);
}

TEST_F(StageTest, BuildsBodiesWithTheirMissionsGoalAndPinNumbers) {
    play(1);
    // The later checks mean nothing if the stage never got to play, so this one is an ASSERT and
    // ends the test.
    ASSERT_EQ(stage->state(), Stage::StageType::Start);
    // The doors come first, so the goal is a door; doors keep their first count, jewels add up.
    EXPECT_EQ(stage->GetMissionType(), MissionType::Door);
    EXPECT_EQ(count(Mission::Door), 1);
    // No key lies in this stage; the key counts as a mission all the same, once for the two doors.
    EXPECT_EQ(count(Mission::Key), 1);
    EXPECT_EQ(count(Mission::Safe), 1);
    // Two equal heaps make 40, so one heap counts as 20 jewels.
    EXPECT_EQ(count(Mission::Jewel), 40);
    // Pins are renamed by running number, so neither keeps its "img_pin" name from the text.
    EXPECT_EQ(activeNames("Pin"), (std::vector<std::string>{"Pin1", "Pin2"}));
    EXPECT_EQ(stage->GetRemainPullCnt(), 2);
    EXPECT_NE(stage->spy(), nullptr);
    EXPECT_EQ(errors, 0);
}

TEST_F(StageTest, PlacesBodiesInWorldUnitsFromTheFrameAndTheBottomOffset) {
    stage->startStage(2);
    // Just after the build, before the key has fallen far.
    run(0.1f);
    Object* key = stage->mGameGroup->find("item_key");
    ASSERT_NE(key, nullptr);
    // The frame's x and bottom are taken off before scaling: (250 - 50) / 100 = 2 and (300 - 100)
    // / 100 = 2. The height gets a wider tolerance because the key is already falling;
    // stageToWorld is plain arithmetic and is compared exactly.
    EXPECT_NEAR(key->transform().position().x, 2.0f, 1e-3);
    EXPECT_NEAR(key->transform().position().y, 2.0f, 0.02f);
    EXPECT_EQ(stage->stageToWorld({250, 300}), (Vec2{2, 2}));
}

TEST_F(StageTest, ResolvesTheStageNumberAndLeavesForStagesBeyondTheList) {
    // Negative numbers are commands relative to the current stage: from 7, -2 moves on to 8, -1
    // stays at 8 and -5 leads to 1. No frame runs in between, so the number is settled inside
    // startStage, before the loading.
    play(7);
    stage->startStage(-2);
    EXPECT_EQ(stage->getStageNo(), 8);
    stage->startStage(-1);
    EXPECT_EQ(stage->getStageNo(), 8);
    stage->startStage(-5);
    EXPECT_EQ(stage->getStageNo(), 1);
    stage->startStage(9);
    // The list ends at 8, so asking for 9 switches the stage's object off instead of building
    // anything.
    EXPECT_FALSE(stage->object().activeSelf());
}

TEST_F(StageTest, AStartWhileTheLastOneIsStillLoadingBuildsTheStageOnce) {
    // The second start comes before any frame, after two frames and after about 25, to hit the
    // loading at different points.
    for (float gap : {0.0f, 0.04f, 0.5f}) {
        stage->startStage(1);
        run(gap);
        stage->startStage(2);
        run(1.3f);
        // A second build would leave two keys, and a build of the first request would leave pins,
        // which stage 2 does not have.
        EXPECT_EQ(activeNames("item_key").size(), 1u) << gap;
        EXPECT_TRUE(activeNames("Pin").empty()) << gap;
        EXPECT_EQ(stage->state(), Stage::StageType::Start) << gap;
    }
}

TEST_F(StageTest, AStageThatCannotBeReadOrBuiltLogsOneLineAndClosesTheStage) {
    // A cut body array, and stages of a theme that the list does not have.
    for (const auto& [theme, number] : {std::pair{"default", 3}, {"ocean", 1}, {"ocean", 5}}) {
        // The count starts from zero for each case, so one failure has to give exactly one line; a
        // second message about the same failure breaks the test as surely as silence does.
        errors = 0;
        stage->SetTheme(theme);
        stage->startStage(number);
        run(0.2f);
        EXPECT_FALSE(stage->object().activeSelf()) << theme << " " << number;
        EXPECT_EQ(errors, 1) << theme << " " << number;
    }
}

TEST_F(StageTest, AMissingBackgroundShowsTheNightSkyAndAClockwisePolygonIsStillFilled) {
    play(4);
    auto* background = stage->i_imgBackground->get<SpriteRenderer>();
    // The inner polygon of this stage runs up the left side, across the top and down the right,
    // clockwise with y pointing up. The mask's sprite is checked because a polygon that failed to
    // fill would leave it empty.
    EXPECT_EQ(background->sprite.name(), "wrp_back1");
    EXPECT_TRUE(stage->InBackGround->activeSelf());
    EXPECT_TRUE(stage->InBackGround->find("Mask")->get<SpriteMask>()->sprite);
}

TEST_F(StageTest, AColourThatIsNotOneIsShownWhiteAndTheStageStillPlays) {
    // A body's colour, the background's and the inner background's, each written wrong.
    const std::string spy = body("spy", "spy", 120, 100);
    // Written out by hand because the body helper offers no choice of colour. The three faults
    // differ in kind: a colour word, seven digits instead of six, and letters that are not
    // hexadecimal.
    const std::string chest = R"([0,0,0,0,0,0,0,"item","treasure",360,500,0,1,1,0,255,"tomato",[],[]])";
    const std::string polygon = R"(,"inback":{"verts":[[30,30],[690,30],[690,1070],[30,1070]],"name":"wrp_inback1"})";
    // Swaps the seven characters of the default background colour in a copy of the text. The text
    // must contain that colour, or replace throws out_of_range.
    const auto recoloured = [](std::string text, std::string_view colour) {
        return text.replace(text.find("#2b3a67"), 7, colour);
    };
    const std::string stages[] = {
        root(chest + "," + spy, 1),
        recoloured(root(spy, 1), "#1234567"),
        root(spy, 1, R"("x":0,"y":0,"w":720,"h":1100,"by":0)", std::string(polygon) + R"(,"inbackCol":"#zz00zz")"),
    };
    Json file = Json::object();
    for (int n = 1; n <= 3; ++n)
        file[std::to_string(n)]["data"] = vqBase64::Encode(stages[n - 1]);
    write("Stages/paint_0.json", file.dump());
    write("Stages/StageList.json", R"({"paint":[[1,1,1,1],[2,2,1,1],[3,3,1,1]]})");
    // SetUp's manager was made from the old list, so it has to load the new one before the theme
    // can be chosen.
    StageMng::inst->init();
    stage->SetTheme("paint");
    for (int n = 1; n <= 3; ++n) {
        play(n);
        EXPECT_EQ(stage->state(), Stage::StageType::Start) << n;
    }
    // Stage 3 was the last one played in the loop, so its inner background can be checked now; the
    // other two stages are started again for their own checks.
    EXPECT_EQ(stage->InBackGround->get<SpriteRenderer>()->color, Color::white());
    play(1);
    EXPECT_EQ(stage->mGameGroup->find("treasure")->get<SpriteRenderer>()->color, Color::white());
    play(2);
    EXPECT_EQ(stage->i_imgBackground->get<SpriteRenderer>()->color, Color::white());
    EXPECT_EQ(errors, 0);
}

TEST_F(StageTest, WallsWearTheStagesSkinAndAWallUsedAgainIsPlain) {
    // Collects the sprite names of the parts under the active walls of one name, in child order,
    // so the expected lists also fix which part comes first: the ink, then the face.
    const auto pictures = [this](std::string_view wall) {
        std::vector<std::string> names;
        for (Object* child : stage->mGameGroup->children())
            if (child->activeSelf() && child->name() == wall)
                for (Object* part : child->children())
                    if (auto* look = part->get<SpriteRenderer>(); look && look->sprite)
                        names.push_back(look->sprite.name());
        return names;
    };
    // The skinned stage has to come first: only then can the plain one receive walls that have
    // already worn a skin.
    play(5);
    EXPECT_EQ(pictures("wall"), (std::vector<std::string>{"wall_ink", "wall_face_museum"}));
    EXPECT_EQ(pictures("img_bottom_wall"), (std::vector<std::string>{"ground_museum"}));
    // The next stage names no skin: the walls it takes from the pool come back plain.
    play(6);
    EXPECT_EQ(pictures("wall"), (std::vector<std::string>{"wall_ink", "wall_face"}));
    EXPECT_EQ(pictures("img_bottom_wall"), (std::vector<std::string>{"ground"}));
}

TEST_F(StageTest, SceneryShowsItsPictureOverTheRoomsPatternAndBehindThePlay) {
    play(7);
    Object* window = stage->mGameGroup->find("city_window");
    ASSERT_NE(window, nullptr);
    // Pixel (200, 600) with no frame offset is (2, 6) in units.
    EXPECT_NEAR(window->transform().position().x, 2, 1e-3);
    EXPECT_NEAR(window->transform().position().y, 6, 1e-3);
    Object* look = window->find("look");
    ASSERT_NE(look, nullptr);
    const auto* picture = look->get<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite.name(), "deco_city_window");
    const auto* pattern = stage->InBackGround->get<SpriteRenderer>();
    EXPECT_EQ(picture->sortingLayer, pattern->sortingLayer);
    EXPECT_GT(picture->sortingOrder, pattern->sortingOrder);
    // The picture hangs on the child "look", and the window itself has no renderer for the body's
    // colour and order to act on.
    EXPECT_EQ(window->get<SpriteRenderer>(), nullptr) << "the stage's colour and order for bodies pass it by";
}

TEST_F(StageTest, ALossDuringAWinsDelayOverturnsItAndALateLossChangesNothing) {
    play(2);
    // The win would count after 2 s; the loss arrives 1 s into that wait and takes over the state
    // at once.
    stage->setSuccess(true, 2);
    run(1);
    stage->setFail(true);
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);
    // 0.45 s falls just short of the 0.5 s delay, and the 1.2 s that follow make 1.65 s, past both
    // the delay and the camera move. By then the win's own 2 s have run out too, without bringing
    // it back.
    run(0.45f);
    EXPECT_FALSE(stage->resultOk());
    // 0.5 s after the loss the result begins; the camera move takes 0.5 s more.
    run(1.2f);
    EXPECT_TRUE(stage->resultOk());
    stage->setSuccess(true, 0);
    stage->setFail(true);
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);

    play(2);
    // The other way round: 1 s is enough for the short delay and the result, and after that a loss
    // no longer changes the state.
    stage->setSuccess(true, 0.2f);
    run(1);
    ASSERT_TRUE(stage->resultOk());
    stage->setFail(true);
    EXPECT_EQ(stage->state(), Stage::StageType::Success);
}

TEST_F(StageTest, TheFrameRateGuardTripsOnlyOnALongRunOfSlowFrames) {
    play(2);
    // Slow and fast frames alternate, so no two slow ones follow each other, however many frames
    // pass.
    for (int i = 0; i < 400; ++i)
        stage->watchFrameRate(i % 2 ? 1 / 30.0f : 1 / 60.0f);
    EXPECT_EQ(stage->fpsSlowWarning(), 0);
    for (int i = 0; i < 150; ++i)
        stage->watchFrameRate(i == 80 ? 0.001f : 1 / 38.0f);
    EXPECT_EQ(stage->fpsSlowWarning(), 0) << "one fast frame starts the count again";
    for (int i = 0; i < 150; ++i)
        stage->watchFrameRate(1 / 20.0f);
    // After it trips, the count stays at -1 and the rest of the slow frames add no second warning.
    EXPECT_EQ(stage->fpsSlowWarning(), 1);
    EXPECT_EQ(stage->fpsSlowCount(), -1);
    for (int trip = 2; trip <= 3; ++trip) {
        // Starting the stage again arms the guard anew, so each round adds one warning: 2, then 3.
        play(2);
        for (int i = 0; i < 300; ++i)
            stage->watchFrameRate(1 / 20.0f);
    }
    EXPECT_EQ(stage->fpsSlowWarning(), 3);
    stage->SetWaterCamera(true);
    // After three warnings the water camera can no longer be switched on, and the stage's own
    // camera has to draw the magma layer itself.
    EXPECT_FALSE(stage->isWaterCameraOn());
    EXPECT_TRUE(stage->StageCamera->cullingMask & Layers::mask({Stage::kMagmaLayer}));
}

TEST_F(StageTest, ALibraryStageAddsItsBodiesBackgroundAndBottomAndItsPinsCarryOnTheCount) {
    // The library stands its frame 100 pixels higher and brings a pin, a door and the background; the stage keeps
    // its own width, brings the other pin and the hero, and takes the library's background by its option.
    const std::string library =
        fmt::format(R"({{"fsize":{{"x":0,"y":0,"w":900,"h":1100,"by":100}},"map":{{"bodys":[{},{}],"back":"back_city",)"
                    R"("backCol":"#123456"}}}})",
                    body("pin", "img_pin_01", 360, 700), body("item", "img_door_closed", 500, 300));
    // The option "uw" of 1 keeps the width of 720, while "libOpt" with "back" 1 hands the
    // background to the library, so this stage's own picture and white must not show up.
    const std::string own = fmt::format(
        R"({{"fsize":{{"x":0,"y":0,"w":720,"h":1100,"by":0,"uw":1}},"map":{{"bodys":[{},{}],"lib":"hall",)"
        R"("libOpt":{{"back":1}},"back":"wrp_back1","backCol":"#ffffff"}},"difficulty":1,"mission":2,"idx":9}})",
        body("pin", "img_pin_01", 200, 500), body("spy", "spy", 120, 200));
    Json file = Json::object();
    file["1"]["data"] = vqBase64::Encode(own);
    // The library's name stands beside the encoded stage as well as in its map, and it is the key
    // under which lib_0.json holds the library's text.
    file["1"]["lib"] = "hall";
    write("Stages/hall_0.json", file.dump());
    write("Stages/lib_0.json", fmt::format(R"({{"hall":{{"data":"{}"}}}})", vqBase64::Encode(library)));
    write("Stages/StageList.json", R"({"hall":[[1,9,2,1]]})");
    StageMng::inst->init();
    stage->SetTheme("hall");
    play(1);
    ASSERT_EQ(stage->state(), Stage::StageType::Start);

    EXPECT_EQ(activeNames("Pin"), (std::vector<std::string>{"Pin1", "Pin2"}));
    EXPECT_EQ(stage->GetRemainPullCnt(), 2);
    EXPECT_EQ(stage->GetMissionType(), MissionType::Door);
    EXPECT_EQ(count(Mission::Door), 1);
    // Both maps stand on the summed bottom: the library's pin at pixel y 700 is 6 units up.
    Object* second = stage->mGameGroup->find("Pin2");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->transform().position().y, 6, 1e-3);
    EXPECT_EQ(stage->stageToWorld({200, 500}), (Vec2{2, 4}));
    // The stage kept its width: the view fits 720 pixels, not the library's 900.
    EXPECT_FLOAT_EQ(stage->fit().tw, Stage::fitFrame(720, 1100, 100, 7.2f, 12.8f).tw);
    auto* background = stage->i_imgBackground->get<SpriteRenderer>();
    EXPECT_EQ(background->sprite.name(), "back_city");
    EXPECT_EQ(background->color, G::HexToColor(std::string("#123456"), 255));
    EXPECT_EQ(errors, 0);
}

TEST_F(StageTest, AStageWithoutAGoalOrAFloorTakesNoneFromTheStagePlayedBeforeIt) {
    const std::string spy = body("spy", "spy", 120, 300);
    const std::string guard = body("enemy", "enemy", 500, 300);
    // The guard stands in stage 1 as well as in stage 3, so what differs is the goal and not the
    // bodies. The third number of each list entry repeats the stage's mission.
    const std::string stages[] = {
        // 1: no goal declared and no floor, a guard beside the hero.
        root(guard + "," + spy, 0),
        // 2: the woman to rescue, over a floor.
        root(body("spy", "female", 500, 300) + "," + body("wall", "img_bottom_wall", 360, 200) + "," + spy, 3),
        // 3: the guards to defeat.
        root(guard + "," + spy, 4),
    };
    Json file = Json::object();
    for (int n = 1; n <= 3; ++n)
        file[std::to_string(n)]["data"] = vqBase64::Encode(stages[n - 1]);
    write("Stages/carry_0.json", file.dump());
    write("Stages/StageList.json", R"({"carry":[[1,1,0,1],[2,2,3,1],[3,3,4,1]]})");
    StageMng::inst->init();
    stage->SetTheme("carry");
    // Stage 2's floor lies at pixel 200, 2 units up, so a floor carried over would show in the
    // background's height.
    const auto backgroundY = [this] { return stage->i_imgBackground->transform().position().y; };

    // Stage 1 is played first for an untouched reference, and then again after each of the others,
    // since anything carried over appears only in the stage that follows.
    play(1);
    const float plainY = backgroundY();
    play(2);
    ASSERT_TRUE(stage->IsFemaleMission());
    play(1);
    EXPECT_FALSE(stage->IsFemaleMission()) << "a rescue's reward would be due on a stage with no woman";
    EXPECT_NEAR(backgroundY(), plainY, 1e-4) << "the background stands on the floor of the stage before";
    play(3);
    ASSERT_EQ(count(Mission::Enemy), 1);
    play(1);
    EXPECT_EQ(count(Mission::Enemy), -1) << "the guard counts toward a goal that this stage does not have";
    EXPECT_EQ(errors, 0);
}

} // namespace
} // namespace tw
