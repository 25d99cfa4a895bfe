/*
 * Checks the script lines that drive the game from outside: each test hands script text to the
 * line table and compares the failure message that comes back, where an empty string means
 * success. The fixture builds one small interface on an offscreen host and gives the driver a
 * manual clock, so elapsed game time can be compared almost exactly. run() stops at the first
 * failing line and leaves the game going, while play() also quits it and fails on logged
 * exceptions and missing content. Script coordinates count y from the top, pointer events from the
 * bottom.
 */
#include "Lines.h"
#include "Driver.h"
#include "Play.h"

#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/host/Host.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace tw::drive {
namespace {

using Lines = std::vector<std::string>;

// Turns the pause and quit calls that reach a component into words, so a test can compare their
// order as one list.
class AppWatcher : public Component {
public:
    explicit AppWatcher(Lines& journal) : m_journal(journal) {}

protected:
    void applicationPause(bool paused) override { m_journal.push_back(paused ? "pause" : "resume"); }
    void applicationQuit() override { m_journal.push_back("quit"); }

private:
    Lines& m_journal;
};

/// The clock and the program's state, fresh before anything else of a test is made.
struct FreshStart {
    // The clock is declared last, but its initialiser has run before this body, so setClock gets a
    // finished clock. As a base of the fixture, this runs before the host, renderer and world are
    // constructed.
    FreshStart() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        Application::reset();
    }
    // Base destructors run after those of the members, so the shared input and application state
    // is reset once the fixture's driver and world are gone.
    ~FreshStart() {
        Input::reset();
        Application::reset();
    }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

/// An interface on the design screen: a button "Play" with a label, and a button "Hidden" under a "Cover".
class LinesTest : public ::testing::Test, protected FreshStart {
protected:
    // The three channels differ clearly, so a picture with swapped channels would fail the pixel
    // check of the shot test.
    static constexpr Color kPlayColour{0.9f, 0.2f, 0.1f, 1};

    LinesTest() {
        addEngineLines(lines);
        Object& eye = Object::create("Camera");
        eye.setTag("MainCamera");
        eye.add<Camera>().clearsColor = true;
        eye.add<AppWatcher>(journal);
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();

        // Design pixels from the top left: x 260 to 460, y 250 to 350.
        Object& play = button("Play", canvas, {0, 340});
        play.get<Image>()->color = kPlayColour;
        RectTransform& label = RectTransform::create("Label", &play);
        // The label fills the button, so both have the same middle and a tap on either name
        // presses Play.
        label.stretch();
        label.object().add<Text>("Play", 40);
        play.get<Button>()->onClick.add([this] { ++clicks; });

        // x 260 to 460, y 590 to 690, under a cover of the same place.
        button("Hidden", canvas, {0, 0});
        // Made after Hidden, so it lies above it. Its 300 x 200 around the same middle take in the
        // whole 200 x 100 button, and a touch there meets the cover first.
        RectTransform& cover = RectTransform::create("Cover", &canvas);
        cover.setSize({300, 200});
        cover.object().add<Image>();
        driver.frame();
    }

    // The position is the offset of the button's middle from the canvas's middle, with y upwards.
    // On 720 x 1280, {0, 340} puts the middle at x 360 and 640 - 340 = 300 from the top, so the
    // 200 x 100 button covers 260 to 460 by 250 to 350.
    Object& button(std::string_view name, Object& canvas, Vec2 position) {
        RectTransform& rect = RectTransform::create(name, &canvas);
        rect.setSize({200, 100});
        rect.setAnchoredPosition(position);
        rect.object().add<Image>();
        rect.object().add<Button>();
        return rect.object();
    }

    /// Runs the lines until one fails; what it said, or nothing.
    std::string run(std::string_view text) {
        // A text that does not parse fails the test here, apart from the returned message. The
        // game's state is kept between calls, so a test can run a few lines, look, and run more.
        const Script script = parseScript(text);
        EXPECT_EQ(script.error, "");
        for (const Line& line : script.lines)
            if (std::string failure = lines.run(driver, line); !failure.empty())
                return failure;
        return {};
    }

    // Members are made in this order, and the driver is handed the host, world, renderer and
    // stream, so it has to follow them. Its clock comes from the base, which is built earlier
    // still.
    Host host{HostOptions{.offscreen = true}};
    Renderer renderer;
    World world;
    std::ostringstream out;
    Driver driver{host, world, *clock, renderer, out, {}};
    LineTable lines;
    Lines journal;
    int clicks = 0;
};

TEST_F(LinesTest, SeesAndTouchesTheInterface) {
    EXPECT_EQ(run("until Play 1\nexpect Play\nexpect Label Play\ntap Play\ntap Label\ntap 300 300"), "");
    // One click each from the button's name, its label's name and the point (300, 300), which lies
    // inside the button.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(run("tap 10 10"), "");
    EXPECT_EQ(clicks, 3);

    EXPECT_EQ(run("expect Label Stop"), "Label shows \"Play\", not \"Stop\"");
    EXPECT_EQ(run("tap Hidden"), "a touch at (360, 640) would go to Cover, not to Hidden");
    EXPECT_EQ(run("expect Nothing"), "Nothing is not visible");

    const double before = clock->seconds();
    // The limit is measured on the manual clock, which has moved by the full half second when the
    // line gives up.
    EXPECT_EQ(run("until Nothing 0.5"), "Nothing is not visible after 0.5 s");
    EXPECT_NEAR(clock->seconds() - before, 0.5, 1e-9);

    // A name that repeats is told apart by the end of its path, whole names only.
    EXPECT_EQ(run("expect Play/Label Play\ntap Canvas/Play/Label"), "");
    EXPECT_EQ(clicks, 4);
    // As plain text this ends Canvas/Play/Label too, but "ay" is not a whole name, so nothing
    // matches.
    EXPECT_EQ(run("expect ay/Label"), "ay/Label is not visible");
}

TEST_F(LinesTest, AnObjectOfTheWorldThatDrawsNothingItselfIsSeenWhereItsPartsAre) {
    // A pin: its root draws nothing, its two parts do.
    Object& pin = Object::create("Pin");
    pin.transform().setPosition({0, -3});
    for (const Vec2 at : {Vec2{-1, -3}, Vec2{1, -2}}) {
        Object& part = Object::create("Part", &pin);
        // These are world positions, not offsets from the pin: the camera lookups below use the
        // same two points.
        part.transform().setPosition(at);
        part.add<SpriteRenderer>();
    }
    Object::create("Empty", &pin);
    driver.frame();
    const Camera& eye = *Camera::main();
    const Vec2 a = Canvas::screenToDesign(eye.worldToScreen({-1, -3}));
    const Vec2 b = Canvas::screenToDesign(eye.worldToScreen({1, -2}));
    Lines heard;
    Input::Listener listener;
    listener.pointer = [&](const PointerEvent& e) {
        const Vec2 at = Canvas::screenToDesign(e.position);
        heard.push_back(fmt::format("{} {:.1f},{:.1f}", static_cast<int>(e.kind), at.x, at.y));
    };
    Input::addListener(std::move(listener));

    // A limit of 0 still passes when the object is already visible.
    EXPECT_EQ(run("expect Pin\nuntil Pin 0\ntap Pin"), "");
    // The parts are equally large, so the middle of the box around both is the average of their
    // centres, at y -2.5 in the world. The pin's own position has y -3, so a tap aimed at the root
    // would miss this point.
    const std::string middle = fmt::format("{:.1f},{:.1f}", (a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_EQ(heard, (Lines{"0 " + middle, "2 " + middle})) << "the tap lands in the middle of all its parts";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(run("expect Empty"), "Empty is not visible");
}

TEST_F(LinesTest, PrintsTheTree) {
    EXPECT_EQ(run("tree"), "");
    const std::string tree = out.str();
    EXPECT_NE(tree.find("Canvas [0 0 720 1280]\n"), std::string::npos) << tree;
    // An entry is the path, then left, top, width and height in design pixels, then the text. The
    // button is listed with its label's text, and the stretched label repeats the button's
    // rectangle.
    EXPECT_NE(tree.find("Canvas/Play [260 250 200 100] \"Play\"\nCanvas/Play/Label [260 250 200 100] \"Play\"\n"),
              std::string::npos)
        << tree;
}

TEST_F(LinesTest, SwipesInDesignPixelsFromTheTopLeft) {
    Lines heard;
    Input::Listener listener;
    listener.pointer = [&](const PointerEvent& e) {
        heard.push_back(fmt::format("{} {},{}", static_cast<int>(e.kind), e.position.x, e.position.y));
    };
    Input::addListener(std::move(listener));
    EXPECT_EQ(run("swipe 100 1200 220 0"), "");
    // One press, kSwipeFrames moves and one release, seen as kinds 0, 1 and 2. With y flipped, the
    // swipe starts at 1280 - 1200 = 80 and ends at 1280. Its first move covers 10 of the 120
    // pixels across and 100 of the 1200 up.
    ASSERT_EQ(heard.size(), Driver::kSwipeFrames + 2u);
    EXPECT_EQ(heard.front(), "0 100,80");
    EXPECT_EQ(heard[1], "1 110,180");
    EXPECT_EQ(heard.back(), "2 220,1280");
}

TEST_F(LinesTest, PinchesWithTwoFingersAndTurnsTheWheel) {
    Lines heard;
    Input::Listener listener;
    listener.pointer = [&](const PointerEvent& e) {
        heard.push_back(fmt::format("{} {} {},{}", static_cast<int>(e.kind), e.id, e.position.x, e.position.y));
    };
    listener.wheel = [&](Vec2 at, float steps) { heard.push_back(fmt::format("wheel {},{} {}", at.x, at.y, steps)); };
    Input::addListener(std::move(listener));
    EXPECT_EQ(run("pinch 360 640 100 300"), "");
    // Two presses, two moves in each of the frames and two releases. The fingers stay level and
    // spread evenly around x 360: 100 apart is 310 and 410, and 300 apart is 210 and 510.
    ASSERT_EQ(heard.size(), 2 * Driver::kSwipeFrames + 4u);
    EXPECT_EQ(heard[0], "0 0 310,640");
    EXPECT_EQ(heard[1], "0 1 410,640");
    EXPECT_EQ(heard[heard.size() - 4], "1 0 210,640") << "both fingers end the given distance apart";
    EXPECT_EQ(heard[heard.size() - 3], "1 1 510,640");
    EXPECT_EQ(heard[heard.size() - 2], "2 1 510,640") << "the second finger lifts first";
    EXPECT_EQ(heard.back(), "2 0 210,640");
    heard.clear();
    EXPECT_EQ(run("wheel 100 1200 -2"), "");
    // The point is flipped like a touch, 1280 - 1200 = 80, while the steps keep their sign.
    EXPECT_EQ(heard, Lines{"wheel 100,80 -2"});
}

TEST_F(LinesTest, TheBackgroundStopsFramesButNotTheClock) {
    EXPECT_EQ(run("background"), "");
    const auto frames = Time::frameCount();
    const double before = clock->seconds();
    EXPECT_EQ(run("wait 2"), "");
    // No frame may be counted while in the background, yet the wait still has to end, so the clock
    // must move without frames.
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_NEAR(clock->seconds() - before, 2, 1e-9);
    EXPECT_EQ(run("foreground\nquit"), "");
    EXPECT_TRUE(driver.finished());
    // Quitting from the foreground pauses first, which gives the second "pause" ahead of "quit".
    EXPECT_EQ(journal, (Lines{"pause", "resume", "pause", "quit"}));
}

TEST_F(LinesTest, ShotDrawsTheScreen) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "drive-shot.png";
    EXPECT_EQ(run(fmt::format("shot {}", file.string())), "");
    std::string error;
    const auto bytes = files::read(file, &error);
    ASSERT_TRUE(bytes) << error;
    const auto picture = Bitmap::decode(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 720);
    EXPECT_EQ(picture->height, 1280);
    const std::uint8_t* inside = picture->at(265, 255); // inside Play, away from its label
    // The sampled point is 5 pixels in from the button's top left corner (260, 250), with rows
    // counted from the top. A channel of 0.9 is 229.5 of 255, so the tolerance of 2 leaves room
    // for rounding.
    EXPECT_NEAR(inside[0], 0.9 * 255, 2);
    EXPECT_NEAR(inside[1], 0.2 * 255, 2);
    EXPECT_NEAR(inside[2], 0.1 * 255, 2);
    std::filesystem::remove(file);
}

TEST_F(LinesTest, TheMonkeyPlaysTheSameWayForTheSameSeed) {
    Lines heard;
    Input::Listener listener;
    listener.pointer = [&](const PointerEvent& e) {
        heard.push_back(fmt::format("{} {},{}", static_cast<int>(e.kind), e.position.x, e.position.y));
    };
    listener.back = [&] { heard.push_back("back"); };
    Input::addListener(std::move(listener));
    EXPECT_EQ(run("monkey 30"), "");
    // The listener holds a reference to this same list, so emptying it in place lets the second
    // run be recorded from the start.
    const Lines first = std::exchange(heard, {});
    EXPECT_GT(first.size(), 30u);

    // A second driver made with the same arguments has to repeat the inputs, although the clock
    // and the world have moved on since the first run.
    Driver again{host, world, *clock, renderer, out, {}};
    const Script script = parseScript("monkey 30");
    EXPECT_EQ(lines.run(again, script.lines.front()), "");
    EXPECT_EQ(heard, first);
    EXPECT_FALSE(driver.finished()) << "the monkey never quits";
}

/// Throws from its update once the game has run for half a second.
class LateThrower : public Component {
protected:
    void update() override {
        if (Time::time() > 0.5)
            throw std::runtime_error("the floor gave way");
    }
};

TEST_F(LinesTest, PlayStopsAtTheFirstFailingLineAndQuits) {
    const double before = clock->seconds();
    // The leading 3 is the line's number in the text, so the blank second line counts.
    EXPECT_EQ(play(driver, lines, parseScript("wait 0.1\n\nexpect Nothing\nwait 5")),
              "3: expect Nothing: Nothing is not visible");
    EXPECT_TRUE(driver.finished());
    EXPECT_LT(clock->seconds() - before, 1) << "the lines after the failure did not run";
    EXPECT_EQ(journal, (Lines{"pause", "quit"}));
}

TEST_F(LinesTest, PlayFailsTheLineInWhichTheGameLoggedAnException) {
    Object::create("Thrower").add<LateThrower>();
    const std::string verdict = play(driver, lines, parseScript("wait 0.2\nwait 1\nwait 1"));
    EXPECT_TRUE(verdict.starts_with("2: wait 1: the game logged an exception: ")) << verdict;
    EXPECT_NE(verdict.find("the floor gave way"), std::string::npos) << verdict;
}

/// Asks for a picture that the build lacks once the game has run for half a second.
class LateBlank : public Component {
protected:
    void update() override {
        // The missing template alone must be enough to fail the script line: nothing is thrown
        // here.
        if (Time::time() > 0.5)
            Templates::instantiate("Prefabs/NoSuchThing", &object());
    }
};

TEST_F(LinesTest, PlayFailsTheLineInWhichTheGameAskedForContentThatTheBuildLacks) {
    Object::create("Blank").add<LateBlank>();
    EXPECT_EQ(play(driver, lines, parseScript("wait 0.2\nwait 1\nwait 1")),
              "2: wait 1: the game asked for content that the build lacks: template \"Prefabs/NoSuchThing\"");
}

TEST_F(LinesTest, PlayPassesAWholeScriptAndQuits) {
    EXPECT_EQ(play(driver, lines, parseScript("wait 0.1\ntap Play")), "");
    EXPECT_EQ(clicks, 1);
    // A script that passes ends the game as well, just as a failing one does.
    EXPECT_TRUE(driver.finished());
}

TEST_F(LinesTest, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Some cases sit on a limit. A tap at x 720 is already outside, as the design's columns run
    // from 0 to 719, and fingers 300 apart around x 100 would put one at 100 - 150 = -50.
    const Case cases[] = {
        {"jump", "there is no line 'jump'"},
        {"wait", "the line is 'wait S'"},
        {"wait soon", "'soon' is not a number of seconds"},
        {"wait -1", "'-1' is not a number of seconds"},
        {"tap 1 2 3", "the line is 'tap NAME | tap X Y'"},
        {"tap 1 north", "'1 north' is not a point"},
        {"tap 720 10", "(720, 10) is outside the design's 720 x 1280"},
        {"swipe 1 2 3", "the line is 'swipe X Y X Y'"},
        {"pinch 360 640 0 200", "'0 200' are not two distances above 0"},
        {"pinch 100 640 100 300", "fingers 300 apart around x 100 leave the design"},
        {"wheel 10 10 much", "'much' is not a number of wheel steps"},
        {"monkey lots", "'lots' is not a number of inputs"},
        {"shot picture.jpg", "'picture.jpg' does not end with .png"},
        {"back now", "the line is 'back'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), c.error) << c.line;
}

} // namespace
} // namespace tw::drive
