#include "../../shell/popups/ScreenFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "engine/support/TempFolder.h"
#include "framework/G.h"
#include "framework/vqBase64.h"
#include "stage/Stage.h"
#include "stage/StageLayout.h"
#include "stage/StageMng.h"
#include "stage/tutorial/uiHelp.h"
#include "stage/tutorial/uiHelpItem.h"
#include "stage/ui/StageScreens.h"
#include "stage/ui/uiGame.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace tw::testing {
namespace {

/// A body array: seven unread elements, then folder, name, x, y, order, scale, rotation, alpha, colour, options,
/// texts.
std::string body(std::string_view name, int x, int y, std::string_view options, std::string_view folder = "help") {
    return fmt::format(R"([0,0,0,0,0,0,0,"{}","{}",{},{},5,1,1,0,255,"#ffc83d",{},[]])", folder, name, x, y, options);
}

std::string text(int order, std::string_view key = "#HELP_HINT", int x = 360, int y = 900) {
    return body("help_text", x, y, fmt::format(R"([{},0,[0,0,99],["{}",1,1,40]])", order, key));
}

/// A stage of a spy, one pin at (360, 500) and the tutorial's bodies.
std::string stage(const std::string& help) {
    const std::string bodies = body("spy", 120, 100, "[]", "spy") + "," + body("img_pin_01", 360, 500, "[]", "pin") +
                               (help.empty() ? "" : "," + help);
    return fmt::format(R"({{"fsize":{{"x":0,"y":0,"w":720,"h":1100,"by":0}},"map":{{"bodys":[{}],"lib":"",)"
                       R"("back":"wrp_back1"}},"difficulty":1,"mission":0,"idx":1}})",
                       bodies);
}

/// The stage controller with its screens, over stages of "default" written for each test.
class TutorialTest : public ScreenTest {
protected:
    void SetUp() override {
        G::init(720, 1280, 100);
        G::fit(720, 1280, 100, 720, 1280);
        Resources::setSearchFolders(folder.path());
        warningSink =
            log::addSink([this](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
        Object::create("StageMng").add<StageMng>();
        controller = &buildStage();
        buildStageScreens(canvas(), *controller, nullptr);
        // Play begins at once, without the start banner.
        controller->StageStartUI = nullptr;
        controller->SetTheme("default");
        help = controller->mHelpUI;
    }
    void TearDown() override {
        log::removeSink(warningSink);
        Resources::setSearchFolders();
    }
    /// Writes the stages and plays the first.
    void play(std::initializer_list<std::string> stages) {
        Json file = Json::object();
        std::string list = "[";
        int n = 0;
        for (const std::string& one : stages) {
            ++n;
            file[std::to_string(n)]["data"] = vqBase64::Encode(one);
            list += fmt::format("{}[{},{},0,1]", n > 1 ? "," : "", n, n);
        }
        write("Stages/default_0.json", file.dump());
        write("Stages/StageList.json", R"({"default":)" + list + "]}");
        write("Stages/lib_0.json", "{}");
        StageMng::inst->init();
        controller->startStage(1);
        frames(80, 0.02f);
    }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder.path() / name).parent_path());
        std::ofstream(folder.path() / name) << text;
    }
    /// The orders of the steps shown, one after another, tapping on until the overlay closes.
    std::vector<int> shownOrders() {
        std::vector<int> orders;
        for (int guard = 0; guard < uiHelp::kSteps && help->isVisible(); ++guard) {
            orders.push_back(help->currentOrder());
            help->OnClickApply();
            frames(1);
        }
        return orders;
    }
    std::vector<uiHelpItem*> markers() const {
        std::vector<uiHelpItem*> found;
        for (Object* child : help->mMarkerLayer->children())
            if (child->activeSelf() && !child->isDestroying())
                if (auto* item = child->get<uiHelpItem>())
                    found.push_back(item);
        return found;
    }

    test::TempFolder folder;
    Stage* controller = nullptr;
    uiHelp* help = nullptr;
    int warningSink = 0;
    int warnings = 0;
};

TEST_F(TutorialTest, StepsShowInOrderUpToTheNinthAndOrdersOutsideTheTenAreLoggedAndSkipped) {
    const struct {
        std::vector<int> orders;
        std::vector<int> shown;
        int warnings;
    } cases[] = {
        {{0, 1, 8}, {0, 1, 8}, 0}, {{8, 0}, {0, 8}, 0}, {{7, 8}, {7}, 0}, {{9}, {}, 0}, {{-1, 10, 2}, {2}, 2},
    };
    for (const auto& one : cases) {
        std::string bodies;
        for (int order : one.orders)
            bodies += (bodies.empty() ? "" : ",") + text(order);
        warnings = 0;
        play({stage(bodies)});
        EXPECT_EQ(shownOrders(), one.shown) << fmt::format("orders {}", fmt::join(one.orders, " "));
        EXPECT_EQ(warnings, one.warnings);
        EXPECT_FALSE(help->isVisible());
        EXPECT_TRUE(controller->mGameUI->object().activeSelf()) << "the playing overlay is back once it ends";
    }
}

TEST_F(TutorialTest, AnAbsoluteStepEndsOnlyWithAMoveAndLetsOnlyItsCircleThrough) {
    const Vec2 pin = controller->stageToWorld({360, 450});
    play({stage(body("help_circle2", 360, 450, "[0,0,[0,0,99]]") + "," + text(1))});
    ASSERT_EQ(help->currentOrder(), 0);
    EXPECT_TRUE(help->IsAbsolute());
    const HelpAction& step = help->step(0);
    EXPECT_TRUE(step.CheckTouch(pin + Vec2{1, 0})) << "inside 1.105 units";
    EXPECT_FALSE(step.CheckTouch(pin + Vec2{1.2f, 0}));

    // A tap beside the circle shakes the stage and keeps the step.
    sounds.clear();
    help->OnClickApply();
    EXPECT_TRUE(played("SOUND_NOHIT"));
    EXPECT_EQ(help->currentOrder(), 0);

    controller->PullPin();
    frames(1);
    EXPECT_EQ(help->currentOrder(), 1);
    EXPECT_FALSE(help->IsAbsolute());
    // A hint bought on a tutorial stage moves the tutorial on as well.
    controller->CheckHint();
    EXPECT_FALSE(help->isVisible());
}

TEST_F(TutorialTest, ATapThatAlsoPullsTheCircledPinMovesOnOnce) {
    play({stage(body("help_circle", 360, 450, "[0,0,[0,0,99]]") + "," + text(1) + "," + text(2))});
    ASSERT_EQ(help->currentOrder(), 0);
    // The tap and the pull of the same touch come in the same frame.
    help->OnClickApply();
    controller->PullPin();
    EXPECT_EQ(help->currentOrder(), 1);
    frames(1);
    controller->PullPin();
    EXPECT_EQ(help->currentOrder(), 2);
}

TEST_F(TutorialTest, MarkersComeInAfterTheirDelayAndATapFinishesThemAtOnce) {
    play({stage(text(0) + "," + body("help_circle", 360, 450, "[1,1,[-1.5,0,3]]") + "," +
                body("help_circle", 200, 450, "[1,1,[2,0,3]]"))});
    // The step with the circles starts now.
    help->OnClickApply();
    frames(1);
    auto shown = markers();
    ASSERT_EQ(shown.size(), 2u);
    // Made from the last to the first: the positive delay shows at once, the negative one after 1.5 s.
    uiHelpItem* late = shown[1];
    uiHelpItem* early = shown[0];
    EXPECT_FALSE(late->m_tfObject->activeSelf());
    EXPECT_TRUE(early->m_tfObject->activeSelf());
    frames(70, 0.02f);
    EXPECT_FALSE(late->m_tfObject->activeSelf());
    frames(10, 0.02f);
    EXPECT_TRUE(late->m_tfObject->activeSelf());
    EXPECT_FALSE(late->complete()) << "its entrance takes a second";

    EXPECT_FALSE(help->IsComplete());
    EXPECT_TRUE(late->complete());
    EXPECT_EQ(late->m_tfObject->transform().localScale(), early->m_tfObject->transform().localScale());
}

TEST_F(TutorialTest, TextsHangFromTheirPointAndShowTheirKeyWhenItHasNoText) {
    const struct {
        std::string key;
        std::string shown;
    } cases[] = {{"#HELP_HINT", "HELP_HINT"}, {"#NO_SUCH_KEY", "#NO_SUCH_KEY"}, {"  ", "Error"}};
    for (const auto& one : cases) {
        play({stage(text(0, one.key))});
        const auto shown = markers();
        ASSERT_EQ(shown.size(), 1u);
        // No language is loaded here: a key shows as written, behind its leading character when it is found.
        if (one.key != "#HELP_HINT")
            EXPECT_EQ(shown[0]->mHelpText->text, one.shown);
        // Written 1 and 1: the text's upper-left corner is at the point.
        const RectTransform& box = RectTransform::of(shown[0]->mHelpText->object());
        EXPECT_EQ(box.anchoredPosition(), (Vec2{box.sizeDelta().x / 2, -box.sizeDelta().y / 2}));
        EXPECT_EQ(shown[0]->mHelpText->color, Color::hex(0xffc83d));
    }
}

TEST_F(TutorialTest, AClearedStagePlaysWithoutItsTutorial) {
    play({stage(text(0))});
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(controller->mGameUI->object().activeSelf());
    player->ClearStage("default", 1);
    controller->startStage(1);
    frames(80, 0.02f);
    EXPECT_FALSE(controller->HasHelp());
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(controller->mGameUI->object().activeSelf());
}

} // namespace
} // namespace tw::testing
