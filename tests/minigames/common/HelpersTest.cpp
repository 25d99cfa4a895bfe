/*
 * Exercises the minigame helpers: work carried to the main thread, workers, grid sizing, file
 * search, settings assets, pointer state and calls to Android. Tests that depend on frames make
 * their own World and step it by hand, so queued or finished work shows its effect when a frame
 * runs. The clock, input, search folders and installed Sdk are reached through static calls and
 * outlive a test, so a test sets up those it uses before its checks. The worker and Android
 * classes defined here count or write down how they are called, and the checks read those records.
 */
#include "minigames/common/Helpers.h"
#include "minigames/common/SingletonAsset.h"
#include "minigames/common/Worker.h"

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/sdk/AndroidBridge.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/support/TempFolder.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace tw::minigame {
namespace {

TEST(HelpersTest, QueuedActionsRunInOrderAndARoutinesObjectGoesWithIt) {
    auto clock = std::make_shared<ManualClock>();
    Time::setClock(clock);
    Time::reset();
    World world;
    const auto frame = [&] {
        clock->advance(0.02);
        world.frame(0.02f);
    };
    InvokeOnMainThread::CreateInstance();
    std::vector<int> ran;
    // The actions write to a local by reference, so they have to run before the test returns. The
    // value travels as std::any and must be cast back to exactly the type it was queued with, here
    // int, or any_cast throws.
    for (int i = 1; i <= 3; ++i)
        InvokeOnMainThread::Action([&](const std::any& value) { ran.push_back(std::any_cast<int>(value)); }, i);
    EXPECT_TRUE(ran.empty());
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    bool finished = false;
    // A coroutine lambda reaches its captures through the lambda object, not through a copy in its
    // own frame. It therefore has to be a named local that outlives the routine; with a temporary,
    // the write to finished after the waits would go through a dead object.
    const auto twoFrames = [&]() -> Routine {
        co_await nextFrame();
        co_await nextFrame();
        finished = true;
    };
    // The handle does not keep the object alive and turns false once it is gone. Four frames are
    // more than the two waits need, which leaves room for the object's removal as well.
    Handle<Object> holder = &RoutineStarter::Start(twoFrames()).object();
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(holder) << "the starter's object ends with its routine";
    // Channels are rounded to the nearest byte: 0.5 * 255 = 127.5 becomes 128, written as 80.
    // Alpha comes last.
    EXPECT_EQ(Logger::AddColorTags("late", Color{1, 0.5f, 0, 1}), "<color=#FF8000FF>late</color>");
}

class Counter final : public Worker {
public:
    // Joins while the derived part still exists. Left to the base destructor, the thread could
    // still be calling DoWork on an object whose own members are already gone.
    ~Counter() override { Join(); }
    int steps = 0;

protected:
    void Begin() override {}
    // Called over and over until Stop, so stopping from inside the third call leaves steps at
    // exactly 3.
    void DoWork() override {
        if (++steps == 3)
            Stop();
    }
};

TEST(HelpersTest, AFinishedWorkerIsHandedBackOnTheMainThreadAndItsObjectGoes) {
    World world;
    auto counter = std::make_shared<Counter>();
    std::thread::id handedOn;
    int handed = 0;
    // The callback changes plain locals without a lock, which is sound because it runs inside
    // world.frame on the test's own thread; the thread id it stores proves that.
    Handle<Object> holder = &WorkerBehaviour::StartWorker(counter, [&](Worker&) {
                                 handedOn = std::this_thread::get_id();
                                 ++handed;
                             }).object();
    EXPECT_EQ(holder->name(), "worker");
    // Waits for the thread first, so that the frames below are sure to find a finished worker and
    // steps can be read without a race.
    counter->WaitUntilStopped();
    world.frame(0.02f);
    world.frame(0.02f);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(handedOn, std::this_thread::get_id());
    EXPECT_EQ(counter->steps, 3);
    EXPECT_FALSE(holder);
}

/// Counts its steps and fails at the step it is told to.
class Failing final : public Worker {
public:
    // Steps are counted from 1, so 1 fails at the very first step, while 0 would never match and
    // the worker would go on until stopped.
    explicit Failing(int failAt) : m_failAt(failAt) {}
    ~Failing() override { Join(); }
    int begun = 0, steps = 0;

protected:
    void Begin() override { ++begun; }
    void DoWork() override {
        // The count goes up before the throw, so the failing step is included: with failAt 2, step
        // 1 passes, step 2 throws and steps stays at 2.
        if (++steps == m_failAt)
            throw std::runtime_error("the board ran out of room");
    }

private:
    int m_failAt;
};

TEST(HelpersTest, AWorkersFailureEndsItsRunAndIsKeptAndAStopBeforeTheStartLeavesOnlyTheBeginning) {
    Failing failing(2);
    failing.StartWorker();
    failing.WaitUntilStopped();
    EXPECT_EQ(failing.steps, 2);
    EXPECT_EQ(failing.error(), "the board ran out of room");

    // Set to fail at its first step, so even one call to DoWork would leave an error behind. Run
    // is called directly on this thread: Begin still happens, but the earlier Stop keeps the first
    // step from starting.
    Failing stopped(1);
    stopped.Stop();
    stopped.Run();
    EXPECT_EQ(stopped.begun, 1);
    EXPECT_EQ(stopped.steps, 0);
    EXPECT_TRUE(stopped.Stopped());
    EXPECT_TRUE(stopped.error().empty());
}

TEST(HelpersTest, GridCellsAreSquaresAndATextureIsMadeInOneColour) {
    World world;
    Object& object = Object::create("Grid");
    RectTransform::of(object).setSize({430, 250});
    auto& grid = object.add<GridLayoutGroup>();
    // The first two numbers are the horizontal padding, 10 + 20 = 30, the last two the vertical, 5
    // + 15 = 20. Four cells have three gaps between them, hence 3 * 10 = 30 across and 3 * 20 = 60
    // down in the sums below.
    grid.padding = {10, 20, 5, 15};
    grid.spacing = {10, 20};
    grid.constraintCount = 4;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    utilities::SetGridCellSize(grid);
    EXPECT_EQ(grid.cellSize, (Vec2{92.5f, 92.5f})); // (430 - 30 - 30) / 4
    grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    utilities::SetGridCellSize(grid);
    EXPECT_EQ(grid.cellSize, (Vec2{42.5f, 42.5f})); // (250 - 20 - 60) / 4
    // With neither columns nor rows fixed there is no count to divide by, so the size from the
    // previous call stays.
    grid.constraint = GridLayoutGroup::Constraint::Flexible;
    utilities::SetGridCellSize(grid);
    EXPECT_EQ(grid.cellSize, (Vec2{42.5f, 42.5f}));

    const auto texture = utilities::CreateTexture(3, 2, Color{1, 0.5f, 0, 1});
    ASSERT_EQ(texture->width(), 3);
    ASSERT_EQ(texture->height(), 2);
    // The last pixel of the 3 by 2 image is checked, which shows that the fill reaches the end.
    // Its four bytes are red, green, blue and alpha, with 0.5 rounded up to 128.
    const Bitmap& pixels = std::get<Bitmap>(texture->source());
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.at(2, 1), pixels.at(2, 1) + 4),
              (std::vector<std::uint8_t>{255, 128, 0, 255}));
}

TEST(HelpersTest, FilesAreFoundByNameAndByPatternFolderByFolder) {
    test::TempFolder folder;
    files::makeFolders(folder.path() / "a" / "deep");
    files::makeFolders(folder.path() / "b");
    for (const char* name : {"top.txt", "a/one.txt", "a/deep/two.txt", "b/three.txt", "b/skip.json"})
        files::write(folder.path() / name, "x");
    const auto found = utilities::GetFilesRecursively(folder.path().string(), "*.txt");
    std::vector<std::string> names;
    for (const std::string& path : found)
        names.push_back(std::filesystem::path(path).filename().string());
    // A folder's own files come first, then the search goes down level by level: three.txt in b
    // precedes two.txt in a/deep. The pattern drops skip.json.
    EXPECT_EQ(names, (std::vector<std::string>{"top.txt", "one.txt", "three.txt", "two.txt"}));
    // The name is given without its extension. A name that is not found gives an empty result, and
    // a missing folder gives an empty list instead of an exception.
    EXPECT_EQ(utilities::FindFile("two", folder.path().string()), (folder.path() / "a/deep/two.txt").string());
    EXPECT_FALSE(utilities::FindFile("none", folder.path().string()));
    EXPECT_TRUE(utilities::GetFilesRecursively((folder.path() / "missing").string(), "*").empty());
    EXPECT_EQ(utilities::Map(std::vector<int>{1, 2}, [](int v) { return v * 10; }), (std::vector<int>{10, 20}));
}

// The default depth of 3 differs from the 7 written to the test's file, so the value alone tells
// whether an asset was loaded or just constructed.
struct Tuning {
    static constexpr const char* kAssetName = "Tuning";
    int depth = 3;
    void Load(const Json& json) { depth = static_cast<int>(json["depth"].asInt(depth)); }
};
// Has no file in the test's folder, so it shows what happens when the resource is missing.
struct Absent {
    static constexpr const char* kAssetName = "Absent";
    void Load(const Json&) {}
};

TEST(HelpersTest, TheFirstPointersPressAndReleaseAreSeenInTheirFrameOnly) {
    Input::reset();
    // One call stands for one frame: the events are queued first and then dispatched together. An
    // empty list still dispatches, which is what ends the press of the frame before.
    const auto frame = [](std::initializer_list<PointerEvent> events) {
        for (const PointerEvent& event : events)
            Input::pushPointer(event);
        Input::dispatch();
    };
    frame({{PointerEvent::Kind::Down, 1, {5, 5}}});
    EXPECT_FALSE(utilities::MouseDown()) << "a second finger is not the mouse";
    frame({{PointerEvent::Kind::Down, 0, {3, 4}}});
    EXPECT_TRUE(utilities::MouseDown());
    EXPECT_FALSE(utilities::MouseUp());
    EXPECT_EQ(utilities::MousePosition(), (Vec2{3, 4}));
    frame({});
    EXPECT_FALSE(utilities::MouseDown()) << "only in the frame it happened";
    // Both pointers are lifted in one frame, and the release and the state of no pointer held are
    // reported together in that same frame.
    frame({{PointerEvent::Kind::Up, 0, {3, 4}}, {PointerEvent::Kind::Up, 1, {5, 5}}});
    EXPECT_TRUE(utilities::MouseUp());
    EXPECT_TRUE(utilities::MouseNone());
    Input::reset();
}

TEST(HelpersTest, SettingsAssetsComeFromTheResourcesOrTheirDefaults) {
    test::TempFolder folder;
    files::makeFolders(folder.path() / "Settings");
    files::write(folder.path() / "Settings" / "Tuning.json", R"({"depth":7})");
    Resources::setSearchFolders(folder.path());
    ASSERT_NE((SingletonAsset<Tuning, false>::Instance()), nullptr);
    EXPECT_EQ((SingletonAsset<Tuning, false>::Instance()->depth), 7);
    // The second template argument decides what a missing resource gives: false yields null, true
    // an object built with its defaults.
    EXPECT_EQ((SingletonAsset<Absent, false>::Instance()), nullptr) << "without the resource there is none";
    EXPECT_NE((SingletonAsset<Absent, true>::Instance()), nullptr) << "or one with its defaults";
    EXPECT_EQ(AssetUtilities::CreateFromResources<Tuning>("Tuning")->depth, 7);
    EXPECT_EQ(AssetUtilities::CreateFromResources<Tuning>("Missing")->depth, 3);
    EXPECT_EQ(AssetUtilities::CreateFromAssetPath<Tuning>("Settings/Tuning.asset")->depth, 3)
        << "a path is read only while editing";
    // The search folders are static, so they are set back here; later tests would otherwise look
    // in this test's temporary folder.
    Resources::setSearchFolders();
}

/// An Android runtime whose activity writes down each call and answers with the number of its arguments.
class RecordingRuntime final : public AndroidBridge {
public:
    // Each call becomes one line, the method and then its arguments separated by spaces. Arguments
    // that are neither text nor int are left out of the line but still counted in the answer, so
    // openStore with "rate" and 5 is kept as "openStore rate 5" and answers 2.
    struct Activity final : JavaObject {
        std::vector<std::string> calls;
        JavaValue call(std::string_view method, std::span<const JavaValue> arguments) override {
            std::string line(method);
            for (const JavaValue& argument : arguments) {
                if (const auto* text = std::get_if<std::string>(&argument))
                    line += " " + *text;
                else if (const int* number = std::get_if<int>(&argument))
                    line += " " + std::to_string(*number);
            }
            calls.push_back(line);
            return static_cast<int>(arguments.size());
        }
        JavaValue field(std::string_view) override { return {}; }
    };

    explicit RecordingRuntime(std::shared_ptr<Activity> activity) : m_activity(std::move(activity)) {}
    bool available() const override { return true; }
    std::shared_ptr<JavaObject> findClass(std::string_view) override { return nullptr; }
    std::shared_ptr<JavaObject> construct(std::string_view, std::span<const JavaValue>) override { return nullptr; }
    std::shared_ptr<JavaObject> currentActivity() override { return m_activity; }
    bool shareText(std::string_view, std::string_view, std::string_view) override { return false; }

private:
    std::shared_ptr<Activity> m_activity;
};

TEST(HelpersTest, ExternalAndroidCallsReachTheActivityInFrontAndNothingWithoutOne) {
    auto activity = std::make_shared<RecordingRuntime::Activity>();
    // The Sdk takes ownership of the runtime, while the activity is shared, so the test can read
    // its calls even after the runtime has been dropped.
    Sdk::install(std::make_unique<RecordingRuntime>(activity));
    const std::vector<JavaValue> args{std::string("rate"), 5};
    utilities::CallExternalAndroid("openStore", args);
    // The braces make a list with the single element 40, not 40 empty values, so the answer is 1.
    EXPECT_EQ(utilities::CallExternalAndroid<JavaValue>("vibrate", std::vector<JavaValue>{40}), JavaValue(1));
    EXPECT_EQ(utilities::CallExternalAndroid<int>("showToast", args), 2);
    // The activity answers with the int 0, which is not a string, so the caller gets an empty one.
    // The call itself still reaches the activity and is written down.
    EXPECT_EQ(utilities::CallExternalAndroid<std::string>("getVersion"), "") << "a result of another kind is none";
    EXPECT_EQ(activity->calls,
              (std::vector<std::string>{"openStore rate 5", "vibrate 40", "showToast rate 5", "getVersion"}));

    Sdk::reset();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(utilities::CallExternalAndroid<JavaValue>("vibrate", args)))
        << "the desktop has no activity";
    utilities::CallExternalAndroid("openStore", args);
    // Still the four calls from before the reset, so neither of the two later ones arrived.
    EXPECT_EQ(activity->calls.size(), 4u);
}

} // namespace
} // namespace tw::minigame
