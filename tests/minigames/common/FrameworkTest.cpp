/*
 * Exercises the parts the minigames share: the event bus, JSON writing, save files, screens and
 * popups, tweens, object pools, line meshes, widgets and small helpers. Nearly all tests build
 * real objects in a world whose clock moves only when frame() is called, so fades and first-frame
 * work happen at known moments. Log lines are collected, because several parts answer wrong use
 * with a message and carry on. The save tests add a temporary data folder to this base, and the
 * screen tests add a canvas with four screens and three popups.
 */
#include "minigames/common/EventManager.h"
#include "minigames/common/MiniGameBridge.h"
#include "minigames/common/ObjectPool.h"
#include "minigames/common/Popups.h"
#include "minigames/common/SaveManager.h"
#include "minigames/common/Screens.h"
#include "minigames/common/UIAnimation.h"
#include "minigames/common/UILine.h"
#include "minigames/common/Utilities.h"
#include "minigames/common/Widgets.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/support/TempFolder.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::minigame {
namespace {

struct Base {
    virtual ~Base() = default;
};
// The pair serves the event type check: a pointer to Derived converts to a pointer to Base, yet
// inside std::any the two are different types.
struct Derived : Base {};

class TestEvents final : public EventManager<TestEvents> {
protected:
    EventDataTypes GetEventDataTypes() const override {
        // Each event lists the exact types of its data items in order; Ping carries none, and an
        // id that is not listed here is undeclared.
        return {{"Moved", {typeid(int)}}, {"Picked", {typeid(Base*)}}, {"Ping", {}}};
    }
};

/// A world on a manual clock, with a log that the tests read.
class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        m_sink = log::addSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    ~FrameworkTest() override {
        // The world is destroyed while the sink is still in place, so lines logged during teardown
        // reach a live list. Since logged is declared after world, it would otherwise be gone
        // first.
        world.reset();
        log::removeSink(m_sink);
        Input::reset();
    }
    void frame(float seconds = 0.02f) {
        clock->advance(seconds);
        world->frame(seconds);
    }
    bool loggedLine(std::string_view part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<std::string> logged;

private:
    int m_sink = 0;
};

TEST_F(FrameworkTest, EventsWaitForTheBussFirstFrameAndMustMatchTheirDeclaration) {
    auto& bus = Object::create("Events").add<TestEvents>();
    std::vector<std::string> heard;
    bus.RegisterEventHandler("Moved", [&](const std::string&, const EventData& data) {
        heard.push_back("moved " + std::to_string(std::any_cast<int>(data[0])));
    });
    bus.RegisterEventHandler("Ping", [&](const std::string&, const EventData&) { heard.push_back("ping"); });
    // Sent before the bus has had a frame, these wait in a queue and arrive in the order they were
    // sent. The undeclared third event reaches no handler and does not hold up the others.
    bus.SendEvent("Moved", {3});
    bus.SendEvent("Ping");
    bus.SendEvent("Unheard", {1});
    EXPECT_TRUE(heard.empty()) << "nothing is delivered before the first frame";
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"moved 3", "ping"}));

    bus.RegisterEventHandler("Picked", [&](const std::string&, const EventData&) { heard.push_back("picked"); });
    Derived derived;
    // From here on an event arrives during the send itself, with no frame between. The cast
    // matters: without it the item is stored as a Derived pointer, as in the next call, and is
    // refused with a log line instead of reaching the handler.
    bus.SendEvent("Picked", {static_cast<Base*>(&derived)});
    bus.SendEvent("Picked", {&derived});
    bus.SendEvent("Moved", {});
    EXPECT_EQ(heard.back(), "picked");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "picked"), 1);
    EXPECT_TRUE(loggedLine("[EventManager] Mismatched data type for event, eventId: Picked"));
    EXPECT_TRUE(loggedLine("Number of data items does not match number of types the event is expecting, eventId: "
                           "Moved"));
}

TEST_F(FrameworkTest, JsonWriterIsCompactKeepsOrderAndEscapesTexts) {
    struct Case {
        Json value;
        bool quoteEscapes;
        const char* expected;
    };
    Json example = Json::object();
    example["a"] = 1;
    example["b"] = Json(Json::Array{"x", "y"});
    example["c"] = true;
    Json nested = Json::array();
    Json inner = Json::object();
    inner["k"] = "v";
    nested.push(inner);
    Json awkward = Json::object();
    awkward["say \"hi\""] = "back\\slash\nline\x01";
    const Case cases[] = {
        {Json::object(), false, "{}"},
        {Json::array(), false, "[]"},
        {example, false, R"({"a":1,"b":["x","y"],"c":true})"},
        {nested, false, R"([{"k":"v"}])"},
        {Json(-7), false, "-7"},
        {Json(2.5), false, "2.5"},
        {awkward, false, R"({"say \"hi\"":"back\\slash\nline\u0001"})"},
        {inner, true, R"({\"k\":\"v\"})"},
    };
    for (const Case& one : cases) {
        const std::string text = utilities::ConvertToJsonString(one.value, one.quoteEscapes);
        EXPECT_EQ(text, one.expected);
        // Escaped quotes are meant for text placed inside another JSON string. Such output is not
        // JSON by itself, so only the plain form is parsed back and compared.
        if (!one.quoteEscapes)
            EXPECT_EQ(Json::parse(text), one.value) << text;
    }
}

class Node final : public ISaveable {
public:
    Node(std::string id, Json value) : m_id(std::move(id)), m_value(std::move(value)) {}
    std::string SaveId() const override { return m_id; }
    Json Save() override { return m_value; }

private:
    std::string m_id;
    Json m_value;
};

class TestSaves final : public SingleFileSaveManager {
protected:
    std::string FileName() const override { return "save_test.json"; }
};

class SaveTest : public FrameworkTest {
protected:
    SaveTest() {
        std::string error;
        DataFolder::open(data.path(), &error);
    }
    // A derived destructor runs before its base's, so the folder is closed before the world and
    // the save managers in it go away.
    ~SaveTest() override { DataFolder::close(); }
    files::Path file() const { return *DataFolder::file("save_test.json"); }
    test::TempFolder data;
};

TEST_F(SaveTest, WritesEveryNodeInRegistrationOrderAndReadsTheFileOnce) {
    auto& saves = Object::create("Saves").add<TestSaves>();
    Node game("game", Json(Json::Array{1, 2}));
    Json switches = Json::object();
    switches["music"] = false;
    Node sound("sound", switches);
    saves.Register(game);
    saves.Register(sound);
    ASSERT_TRUE(saves.Save());
    EXPECT_EQ(files::read(file()), R"({"game":[1,2],"sound":{"music":false}})");

    EXPECT_EQ(saves.LoadSave("game"), Json(Json::Array{1, 2}));
    // Changing the file behind the manager's back shows that later loads answer from what was read
    // at first. An id without an entry gives a null value, not an error.
    files::write(file(), R"({"game":"changed"})");
    EXPECT_EQ(saves.LoadSave("game"), Json(Json::Array{1, 2})) << "the file is read once";
    EXPECT_TRUE(saves.LoadSave("nobody").isNull());

    // The duplicate id is accepted when it registers and makes the save itself fail. The marker
    // text shows that the file on disk was not even emptied.
    Node twin("game", Json(3));
    saves.Register(twin);
    files::write(file(), "kept");
    EXPECT_FALSE(saves.Save());
    EXPECT_EQ(files::read(file()), "kept") << "two saveables with one id write nothing";
}

TEST_F(SaveTest, ADamagedSaveIsSetAsideAndTheGameStartsFresh) {
    // The text breaks off inside an array. The first load finds this, moves the file to the same
    // name with .bad added, content unchanged, and answers as if there were no save.
    files::write(file(), R"({"game":[1,)");
    auto& saves = Object::create("Saves").add<TestSaves>();
    EXPECT_TRUE(saves.LoadSave("game").isNull());
    EXPECT_FALSE(files::exists(file()));
    EXPECT_EQ(files::read(file().string() + ".bad"), R"({"game":[1,)");
    Node game("game", Json(5));
    saves.Register(game);
    world->applicationPause(true);
    EXPECT_EQ(files::read(file()), R"({"game":5})") << "a pause writes the save";
}

// --- Screens and popups ----------------------------------------------------------------------------------------

class TestPopups final : public PopupManager {};

// Opens the two choices a game makes for its screens, the popup manager to consult and whether
// backspace means back, as plain fields that a test can set at any time.
class TestScreens final : public ScreenManager {
public:
    PopupManager* popups = nullptr;
    bool backspace = false;

protected:
    PopupManager* Popups() const override { return popups; }
    bool BackspaceIsBack() const override { return backspace; }
};

class ScreenTest : public FrameworkTest {
protected:
    ScreenTest() {
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        screens = &canvas.add<TestScreens>();
        popups = &canvas.add<TestPopups>();
        screens->popups = popups;
        for (const char* id : {"main", "bundles", "pack_levels", "game"}) {
            RectTransform& rect = RectTransform::create(id, &canvas);
            rect.stretch();
            Screen& screen = rect.object().add<Screen>();
            screen.id = id;
            // Each fade lasts 0.2 seconds, ten frames of 0.02. One frame therefore leaves a
            // transition running, while the thirty frames of settle() finish it.
            screen.showTransition.animate = screen.hideTransition.animate = true;
            screen.showTransition.animationDuration = screen.hideTransition.animationDuration = 0.2f;
            screens->screens.push_back(&screen);
        }
        pause = &popup("game_pause", true);
        result = &popup("game_complete", true);
        sticky = &popup("sticky", false);
        // The popups must be in popupInfos by now, and the frame at the end of the constructor
        // then brings up "main", the first screen in the list.
        popups->InitializePopups();
        MiniGameBridge::quitGame = [this] { ++quits; };
        frame();
    }
    // The hook is shared by the whole program and captures this fixture, so it has to be cleared
    // before the fixture dies.
    ~ScreenTest() override { MiniGameBridge::quitGame = nullptr; }

    Popup& popup(const char* id, bool backCloses) {
        RectTransform& rect = RectTransform::create(id, &screens->object());
        Popup& shown = rect.object().add<Popup>();
        shown.canAndroidBackClosePopup = backCloses;
        popups->popupInfos.push_back({id, &shown});
        return shown;
    }
    // The key is only queued here and gets handled within the one frame that follows. Fades it
    // starts are still running on return, so tests call settle() where that matters.
    void back() {
        Input::pushBack();
        frame();
    }
    void settle() {
        for (int i = 0; i < 30; ++i)
            frame();
    }
    float alphaOf(const std::string& id) { return screens->GetScreenById(id)->CG().alpha; }

    TestScreens* screens = nullptr;
    TestPopups* popups = nullptr;
    Popup* pause = nullptr;
    Popup* result = nullptr;
    Popup* sticky = nullptr;
    int quits = 0;
};

TEST_F(ScreenTest, TheBackKeyClosesAPopupThenPausesTheGameGoesBackAndQuitsFromHome) {
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    screens->Show("bundles");
    screens->Show("pack_levels");
    screens->Show("game");
    EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"main", "bundles", "pack_levels"}));

    std::vector<bool> closes;
    // A close by the back key reports cancelled and passes no data; the vector records whether
    // both hold.
    popups->Show("game_complete", nullptr,
                 [&](bool cancelled, const PopupData* out) { closes.push_back(cancelled && out == nullptr); });
    back();
    EXPECT_EQ(closes, std::vector<bool>{true});
    // One press does one thing: the press that closed the result must not also open the pause
    // popup.
    EXPECT_EQ(pause->CurrentState(), Popup::State::Hidden);
    back();
    EXPECT_NE(pause->CurrentState(), Popup::State::Hidden) << "on the game screen the back key pauses";
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    settle();
    back();
    settle();

    popups->Show("sticky");
    back();
    EXPECT_EQ(screens->CurrentScreenId(), "game") << "a popup that ignores the back key still takes it";
    sticky->Hide(false);
    settle();

    // Back leads from the game to "pack_levels". The keys then go through "bundles" to "main", and
    // only a press on "main", with nothing left to return to, asks the game to quit.
    screens->Back();
    back();
    EXPECT_EQ(screens->CurrentScreenId(), "bundles");
    back();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_EQ(quits, 0);
    back();
    EXPECT_EQ(quits, 1);
}

TEST_F(ScreenTest, BackspaceIsABackKeyOnlyWhereTheGameSaysSo) {
    screens->Show("bundles");
    // Backspace arrives as typed text, not through the queue of the back key, which is why a game
    // has to opt in.
    Input::pushText("\b");
    frame();
    EXPECT_EQ(screens->CurrentScreenId(), "bundles");
    screens->backspace = true;
    Input::pushText("a");
    frame();
    EXPECT_EQ(screens->CurrentScreenId(), "bundles") << "other keys are not";
    Input::pushText("\b");
    frame();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(ScreenTest, BackToAndHomeWalkTheBackStack) {
    screens->Show("bundles");
    screens->Show("bundles");
    EXPECT_EQ(screens->BackStack().size(), 1u) << "showing the current screen does nothing";
    screens->Show("pack_levels");
    screens->Show("game");
    // The stack holds main, bundles and pack_levels. Screens are taken off until the wanted one
    // turns up, which becomes current and leaves the stack, so only main remains.
    screens->BackTo("bundles");
    EXPECT_EQ(screens->CurrentScreenId(), "bundles");
    EXPECT_EQ(screens->BackStack(), std::vector<std::string>{"main"});
    screens->Show("game");
    // An id that is not on the stack is never met, so the walk runs down to the first screen and
    // empties the stack.
    screens->BackTo("nowhere");
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(screens->BackStack().empty());
    screens->Show("nowhere");
    EXPECT_TRUE(loggedLine("[ScreenController] Could not find screen with the given screenId: nowhere"));
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(ScreenTest, AShowThatMeetsARunningHideEndsVisible) {
    screens->Show("bundles");
    // A single frame leaves the fade in barely begun, so the hide and the second show both meet a
    // transition that is still running.
    frame();
    screens->Back();
    frame();
    // "bundles" is fading out; showing it again must not let that fade finish and hide it.
    screens->Show("bundles");
    settle();
    EXPECT_EQ(alphaOf("bundles"), 1);
    EXPECT_TRUE(screens->GetScreenById("bundles")->CG().interactable);
    EXPECT_EQ(alphaOf("main"), 0);
}

TEST_F(ScreenTest, ScreensKeepOutOfTheNotchAndTheBarBelowAndAnImmediateHideIsDoneAtOnce) {
    // 100 pixels of notch at the top, a 60 pixel bar at the foot.
    const Vec2 size = Camera::screenSize();
    // The area starts 60 pixels up and is 160 shorter than the screen, so it ends 100 below the
    // top. Offsets are in canvas units, hence the division by the scale factor, and the top one is
    // negative because it points down.
    Camera::setSafeArea({0, 60, size.x, size.y - 160});
    Screen* bundles = screens->GetScreenById("bundles");
    bundles->AdjustScreen();
    Camera::setSafeArea({});
    const float scale = Canvas::scaleFactor();
    RectTransform& rect = *bundles->RectT();
    EXPECT_NEAR(rect.offsetMax().y, -100 / scale, 1e-3f) << "the top edge comes down below the notch";
    EXPECT_NEAR(rect.offsetMin().y, 60 / scale, 1e-3f) << "the foot goes up above the bar";
    // The cleared area counts as the full screen. Offsets of 0 show that each call sets them
    // afresh and adds nothing to the earlier ones.
    bundles->AdjustScreen();
    EXPECT_EQ(rect.offsetMax().y, 0);
    EXPECT_EQ(rect.offsetMin().y, 0);

    screens->Show("bundles");
    settle();
    screens->GetScreenById("bundles")->Hide(false, true);
    // No frame runs between the hide and this check: an immediate hide sets its end state during
    // the call.
    EXPECT_EQ(alphaOf("bundles"), 0);
    EXPECT_FALSE(screens->GetScreenById("bundles")->CG().interactable);
}

TEST_F(ScreenTest, PopupsOpenOnceAndACloseCallbackMayOpenAnother) {
    EXPECT_TRUE(result->Show());
    EXPECT_FALSE(result->Show()) << "only a hidden popup opens";
    // Starts as true so that false at the end proves both that the callback ran and that the
    // reopening was refused.
    bool reopened = true;
    result->Hide(false);
    // The popup is still fading out, so neither a second hide nor a show may disturb it; it has to
    // be fully hidden before it opens again.
    result->Hide(false);
    popups->Show("game_complete", nullptr, {});
    settle();
    popups->Show("game_complete", nullptr, [&](bool, const PopupData* out) {
        // The action's name arrives as the first item of the data. The callback runs while the
        // popup is still closing, so it cannot show itself again, but it can open another, which
        // is then the only active one.
        ASSERT_TRUE(out);
        EXPECT_EQ(std::any_cast<std::string>(out->front()), "replay");
        reopened = result->Show();
        popups->Show("game_pause");
    });
    result->HideWithAction("replay");
    EXPECT_FALSE(reopened);
    EXPECT_EQ(popups->ActivePopups(), std::vector<Popup*>{pause});
    settle();
    EXPECT_FALSE(result->object().activeSelf());
}

// --- Tweens, pools, lists and the polyline ---------------------------------------------------------------------

TEST_F(FrameworkTest, TweensEaseLoopAndAreTakenOverByTheNextRequest) {
    Object& object = Object::create("Thing");
    auto& group = object.add<CanvasGroup>();
    // With a duration of 0 the end value is there as soon as Play returns, even though the tween
    // was asked to start on the first frame.
    UIAnimation& instant = UIAnimation::Alpha(group, 0.3f, 0, 0);
    instant.startOnFirstFrame = true;
    instant.Play();
    EXPECT_FLOAT_EQ(group.alpha, 0);

    UIAnimation& reverse = UIAnimation::Alpha(group, 0, 1, 0.1f);
    reverse.loopType = UIAnimation::LoopType::Reverse;
    int finished = 0;
    reverse.OnAnimationFinished = [&](Object&) { ++finished; };
    reverse.Play();
    std::vector<float> ends;
    // Thirty frames of 0.01 seconds cover about three passes of 0.1 seconds, up, down and up, so
    // at least two turning points must be seen.
    for (int i = 0; i < 30; ++i) {
        frame(0.01f);
        if (std::abs(group.alpha - 1) < 1e-4f || std::abs(group.alpha) < 1e-4f)
            ends.push_back(group.alpha);
    }
    EXPECT_GE(ends.size(), 2u);
    EXPECT_EQ(finished, 0) << "a looping tween never completes";

    // Asking for the same property of the same object returns the tween already there. Its finish
    // callback stays attached, which is why the count rises to 1 below, and the loop must be
    // switched off or it would never end.
    UIAnimation& again = UIAnimation::Alpha(group, 0.5f, 0.6f, 1);
    EXPECT_EQ(&again, &reverse) << "one live tween per property";
    again.loopType = UIAnimation::LoopType::None;
    again.style = UIAnimation::Style::Custom;
    // At the end of the second the curve gives 1.5, so the alpha becomes 0.5 + 1.5 * 0.1 = 0.65,
    // beyond the target of 0.6.
    again.animationCurve = [](float t) { return t * 1.5f; };
    again.Play();
    for (int i = 0; i < 60; ++i)
        frame(0.02f);
    EXPECT_NEAR(group.alpha, 0.65f, 1e-4f) << "a custom curve may overshoot";
    EXPECT_EQ(finished, 1);

    Object& bare = Object::create("Bare");
    UIAnimation::GetUIAnimation(bare, UIAnimation::Type::Alpha).Play();
    EXPECT_TRUE(loggedLine("Alpha animation on Bare needs a CanvasGroup"));
}

TEST_F(FrameworkTest, PoolsHandOutTheOldestIdleObjectAndGrowByOne) {
    Templates::add("Test/Row", [](Object&) {});
    Object& parent = Object::create("Parent");
    // The template has to be registered under this name first. With a starting size of 0, each of
    // the first two requests must make an object.
    ObjectPool pool("Test/Row", 0, parent, ObjectPool::PoolBehaviour::ActiveState);
    bool made = false;
    Object& first = pool.GetObject(&made);
    EXPECT_TRUE(made);
    Object& second = pool.GetObject(&made);
    EXPECT_TRUE(made);
    pool.ReturnAllObjectsToPool();
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(&pool.GetObject(&made), &first);
    EXPECT_FALSE(made);
    Object& row = Object::create("Row");
    // The first object is in use again, so this call takes the second one and the next has to make
    // a third. Both now sit under row, and both go back to the pool while the outsider stays.
    pool.GetObject(row);
    pool.GetObject(row);
    Object& outsider = Object::create("Outsider", &row);
    ObjectPool::ReturnChildObjectsToPool(row);
    EXPECT_EQ(row.children(), std::vector<Object*>{&outsider}) << "pooled children go back, others stay";
    EXPECT_FALSE(second.activeSelf());

    // The second way of idling leaves the object active with alpha 0 and deaf to touches, so its
    // CanvasGroup has to hide it.
    ObjectPool faded("Test/Row", 1, parent, ObjectPool::PoolBehaviour::GroupAlpha);
    Object& idle = faded.PoolObjects().front()->object();
    EXPECT_TRUE(idle.activeSelf()) << "an idle object of a group-alpha pool stays active";
    EXPECT_EQ(idle.get<CanvasGroup>()->alpha, 0);
    EXPECT_FALSE(idle.get<CanvasGroup>()->blocksRaycasts);

    Object& stranger = Object::create("Stranger");
    ObjectPool::ReturnObjectToPool(stranger);
    EXPECT_TRUE(loggedLine("Stranger belongs to no pool"));
}

TEST_F(FrameworkTest, APolylineHasRoundCapsAndFillsItsBends) {
    Object& object = Object::create("Line");
    RectTransform::of(object);
    auto& line = object.add<UILine>();
    line.thickness = 10;
    line.lineRoundness = 4;
    // The repeated first point is dropped, leaving one segment. A roundness of 4 gives each cap 4
    // triangles with vertices of their own, so 12 + 4 + 12 = 28 vertices and 12 + 6 + 12 = 30
    // indices.
    line.SetPoints({{0, 0}, {0, 0}, {100, 0}});
    EXPECT_EQ(line.LinePoints().size(), 2u);
    UiMesh mesh;
    line.buildMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 28u);
    EXPECT_EQ(mesh.indices.size(), 30u);
    // The quad: A - o, B - o, B + o, A + o with o = (0, -10).
    const Vec2 quad[] = {{0, 10}, {100, 10}, {100, -10}, {0, -10}};
    // The quad follows the first cap, so it begins at vertex 12. It reaches from -10 to 10: the
    // thickness is laid off to each side of the path, making the band 20 wide.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.vertices[12 + i].position.x, quad[i].x, 1e-3f);
        EXPECT_NEAR(mesh.vertices[12 + i].position.y, quad[i].y, 1e-3f);
    }

    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    // The same mesh is passed again and the exact count shows that building starts over instead of
    // appending.
    line.buildMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 12u + 8u + 12u + 12u) << "two caps, two quads and one bend fill";
    // The left turn fills the wedge on the right side of the path, between (110, 0) and (100, -10).
    const Vertex& wedge = mesh.vertices[12 + 8];
    EXPECT_GT(wedge.position.x, 99.9f);
    EXPECT_LT(wedge.position.y, 0.1f);

    // Without roundness both caps and the bend fill disappear, and the two quads of 4 vertices are
    // left.
    line.lineRoundness = 0;
    line.buildMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 8u);
}

TEST_F(FrameworkTest, BarsRingsAndSlidersShowTheirValues) {
    Object& canvas = Object::create("Canvas");
    canvas.add<Canvas>();
    RectTransform& track = RectTransform::create("Track", &canvas);
    track.setSize({400, 40});
    RectTransform& fill = RectTransform::create("Fill", &track.object());
    fill.setSize({10, 40});
    auto& bar = track.object().add<ProgressBar>();
    bar.barFillArea = &track;
    bar.bar = &fill;
    // The width runs in a straight line from 60 to the track's 400, never down to nothing: half
    // way is 60 + 340 / 2 = 230.
    for (const auto& [progress, width] : {std::pair{0.0f, 60.0f}, {1.0f, 400.0f}, {0.5f, 230.0f}}) {
        bar.SetProgress(progress);
        frame();
        EXPECT_FLOAT_EQ(fill.sizeDelta().x, width) << progress;
    }

    Object& ringObject = Object::create("Ring");
    Object& first = Object::create("First", &ringObject);
    Object& second = Object::create("Second", &ringObject);
    auto& ring = ringObject.add<ProgressRing>();
    ring.firstHalf = &first;
    ring.secondHalf = &second;
    struct Turn {
        float progress, first, second;
    };
    // The first half turns from 180 to 0 degrees while progress goes to 0.5, and the second does
    // the same over the rest, so 0.25 gives 90 and 180. Values below 0 or above 1 act like the
    // nearest end.
    for (const Turn& turn :
         {Turn{0, 180, 180}, {0.25f, 90, 180}, {0.5f, 0, 180}, {1, 0, 0}, {-1, 180, 180}, {2, 0, 0}}) {
        ring.SetProgress(turn.progress);
        EXPECT_FLOAT_EQ(first.transform().localRotation(), turn.first) << turn.progress;
        EXPECT_FLOAT_EQ(second.transform().localRotation(), turn.second) << turn.progress;
    }

    Object& eye = Object::create("Camera");
    eye.setTag("MainCamera");
    Camera& camera = eye.add<Camera>();
    RectTransform& slideArea = RectTransform::create("Slider", &canvas);
    slideArea.setSize({200, 80});
    RectTransform& knob = RectTransform::create("Knob", &slideArea.object());
    auto& slider = slideArea.object().add<ToggleSlider>();
    slider.handle = &knob;
    slider.handleSlideArea = &slideArea;
    slider.defaultIsOn = false;
    std::vector<bool> told;
    slider.OnValueChanged = [&](bool on) { told.push_back(on); };
    frame();
    ASSERT_FALSE(slider.IsOn());
    EXPECT_FLOAT_EQ(knob.anchoredPosition().x, -100);
    // Drops whatever the slider told while it was starting, so that only the taps count.
    told.clear();
    // The slider is called directly with a pointer going down and up at one place. Its position is
    // in screen pixels, so the local x is converted through the camera; negative x is the off
    // side.
    const auto tap = [&](float x) {
        PointerData data;
        data.position = slideArea.localToScreen({x, 0}, camera);
        data.camera = &camera;
        slider.pointerDown(data);
        slider.pointerUp(data);
    };
    tap(-50);
    EXPECT_TRUE(told.empty()) << "a tap on the side it is on changes nothing";
    tap(50);
    EXPECT_EQ(told, std::vector<bool>{true});
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_NEAR(knob.anchoredPosition().x, 100, 1e-3f) << "the knob eases over to the other end";
    // The listener is called even without a change, unlike for a tap, so a caller must not take
    // each call for a switch.
    slider.SetToggle(true, false);
    EXPECT_EQ(told, (std::vector<bool>{true, true})) << "setting the same value still tells";
}

TEST(UtilitiesTest, SmallHelpers) {
    using namespace utilities;
    EXPECT_EQ(GCD(12, 18), 6);
    EXPECT_EQ(GCD(7, 1), 1);
    // A zero argument gives 1 here, not the 5 of the usual mathematical rule.
    EXPECT_EQ(GCD(0, 5), 1);
    EXPECT_EQ(CharToLower('Q'), 'q');
    // The bracket directly follows Z in ASCII, so this tests the upper edge of the range that is
    // converted.
    EXPECT_EQ(CharToLower('['), '[');
    EXPECT_EQ(FormatTimer(125), "02:05");
    EXPECT_EQ(FormatTimer(59.9f), "00:59");
    // Rows are split at the line feed alone, so the carriage return stays in the last field. The
    // text ends with a line break, which yields a third row holding one empty field.
    const auto rows = ParseCSVFile("a;b\r\n;c\r\n", ';');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b\r"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "c\r"}));
    EXPECT_EQ(rows[2], std::vector<std::string>{""});
    // Order does not matter but repeats do, so these two are equal. The comparison removes matched
    // items from the lists it is given, and both end up empty; pass copies where the contents are
    // still needed.
    std::vector<int> a{1, 2, 2}, b{2, 1, 2};
    EXPECT_TRUE(CompareLists(a, b));
    EXPECT_TRUE(a.empty() && b.empty());
    std::vector<int> c{1, 2}, d{1, 3};
    EXPECT_FALSE(CompareLists(c, d));
    EXPECT_NEAR(GetColorDiff(Color::white(), Color::white()), 0, 1e-5f);
    // Black against white is the full distance, so the scale runs from 0 to 100.
    EXPECT_NEAR(GetColorDiff(Color{0, 0, 0, 1}, Color::white()), 100, 1e-3f);
    const std::string text = R"({"coins":12,"name":"Zoë"})";
    const std::string scrambled = EncryptDecrypt(text, 0x2a2a);
    // Applying the function twice with one key restores the text, including the two-byte letter in
    // the name.
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(EncryptDecrypt(scrambled, 0x2a2a), text);
    EXPECT_EQ(CalculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
} // namespace tw::minigame
