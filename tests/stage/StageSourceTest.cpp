/*
 * Parses stage sources into the JSON roots that the game reads, then packs several of them into
 * the files of a theme. parseSource judges one text by itself and adds its faults to a list with
 * their line; pack sees all stages together and finds what a single one cannot show, such as gaps,
 * missing libraries and ids taken twice. Most tests start from one valid text and change a piece
 * of it, so each fault comes from that change.
 */
#include "StageSource.h"

#include "framework/vqBase64.h"

#include <gtest/gtest.h>

namespace tw::stages {
namespace {

constexpr std::string_view kStage = R"(# a stage
stage 1
mission jewel
frame 50 0 720 1100
bottom 100
backcol #102030
poly 0 0  100 0  100 100  0 100
wall/wall 250 300 sx=2 sy=0.5 rot=15   # a tilted shelf
pin/img_pin_01 300 600 size=2.5 order=4 opts=[{"bp": 1, "l": 0.5}]
item/jewel 400 700 color=#ff000080 alpha=128
spy/spy 100 150 texts=coin,key
walls museum
solution
  pull Pin1
  wait 3.5
lose
  cut 0 0 100 100
)";

// Faults are added to the caller's list, so several texts can share one list and be checked once
// at the end.
SourceStage parse(std::string_view text, std::vector<SourceError>& errors, const std::string& theme = "default") {
    return parseSource(text, theme, "test.stage", errors);
}

TEST(StageSourceTest, WritesTheBodyArraysAndTheFrameThatTheGameReads) {
    std::vector<SourceError> errors;
    const SourceStage stage = parse(kStage, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    const Document& root = stage.root;
    EXPECT_EQ(root["fsize"]["x"], 50);
    // Lines of the source move to other names in the root: "bottom 100" becomes "by" of the frame,
    // and the word "jewel" becomes the mission number 1.
    EXPECT_EQ(root["fsize"]["by"], 100);
    EXPECT_EQ(root["mission"], 1);
    EXPECT_EQ(root["map"]["backCol"], "#102030");
    EXPECT_EQ(root["map"]["inback"]["verts"].size(), 4u);
    EXPECT_EQ(root["map"]["walls"], "museum");
    const Document& wall = root["map"]["bodys"][0];
    // The game reads a body by position, so the order of the slots matters: 7 and 8 are folder and
    // name, 9 and 10 the place, 11 the order, 12 and 13 the scale, 14 the rotation, 16 the colour,
    // 17 the options and 18 the texts.
    ASSERT_EQ(wall.size(), 19u);
    EXPECT_EQ(wall[7], "wall");
    EXPECT_EQ(wall[8], "wall");
    EXPECT_EQ(wall[9], 250);
    EXPECT_EQ(wall[10], 300);
    EXPECT_DOUBLE_EQ(wall[12].get<double>(), 2);
    EXPECT_DOUBLE_EQ(wall[13].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(wall[14].get<double>(), 15);
    const Document& pin = root["map"]["bodys"][1];
    EXPECT_EQ(pin[11], 4);
    EXPECT_DOUBLE_EQ(pin[12].get<double>(), 2.5);
    EXPECT_EQ(pin[17][0]["bp"], 1);
    EXPECT_EQ(root["map"]["bodys"][2][16], "#ff000080");
    EXPECT_EQ(root["map"]["bodys"][3][18], (Document{"coin", "key"}));
    // The arguments of a step stay text: 3.5 is checked to be a number but stored as "3.5".
    EXPECT_EQ(root["solution"][1], (Document{"wait", "3.5"}));
    EXPECT_EQ(root["lose"][0][0], "cut");
}

TEST(StageSourceTest, RefusesFaultsWithTheirLine) {
    struct Case {
        std::string replace, with, expected;
    };
    // Faults of a single line are expected with its number, while those that concern the stage as
    // a whole, such as a door mission without a door, are matched by their message alone. Only the
    // first error is compared, so a change must not cause another fault before the expected one.
    const Case cases[] = {
        {"backcol #102030", "backcol blue", "test.stage:6: \"blue\" is not a colour"},
        {"sx=2", "sx=two", "test.stage:8: \"two\" of \"sx\" is not a number"},
        {"rot=15", "spin=15", "test.stage:8: unknown key \"spin\""},
        {"bottom 100", "ground 100", "test.stage:5: unknown line \"ground\""},
        {"mission jewel", "mission door", "the mission \"door\" has nothing to reach"},
        {"spy/spy", "enemy/enemy", "a stage has one \"spy\", this one has 0"},
        {"poly 0 0  100 0  100 100  0 100", "poly 0 0  100 0  100 100", "the inner polygon has 3 corners"},
        {"opts=[{\"bp\": 1, \"l\": 0.5}]", "opts=[{\"bp\": 1", "the options are not JSON"},
        {"wait 3.5", "wait soon", "\"soon\" is not a number"},
        {"walls museum", "walls ../museum", "\"../museum\" is not a wall skin's name"},
    };
    for (const Case& one : cases) {
        // A fresh copy for each case, so that the changes do not add up.
        std::string text(kStage);
        text.replace(text.find(one.replace), one.replace.size(), one.with);
        std::vector<SourceError> errors;
        parse(text, errors);
        ASSERT_FALSE(errors.empty()) << one.expected;
        EXPECT_NE(errors[0].text().find(one.expected), std::string::npos) << errors[0].text();
    }

    // The first three stages may teach without a way to lose; later ones need one.
    for (int number : {3, 4}) {
        std::string text(kStage);
        // The 7 is the length of "stage 1". The comment line above it does not match, as no number
        // follows its "stage".
        text.replace(text.find("stage 1"), 7, "stage " + std::to_string(number));
        const std::string losing = "lose\n  cut 0 0 100 100\n";
        text.erase(text.find(losing), losing.size());
        std::vector<SourceError> errors;
        parse(text, errors);
        // Stage 3 must pass without "lose" and stage 4 must not, which pins the border from both
        // sides.
        EXPECT_EQ(errors.empty(), number == 3) << number;
        if (!errors.empty())
            EXPECT_NE(errors[0].text().find("the stage has no \"lose\""), std::string::npos) << errors[0].text();
    }
}

TEST(StageSourceTest, PacksThirtyStagesAFileAndChecksTheThemeAsAWhole) {
    std::vector<SourceError> errors;
    std::vector<SourceStage> stages;
    // One stage more than a file holds, so the last one has to open a second file.
    for (int n = 1; n <= 31; ++n) {
        std::string text(kStage);
        text.replace(text.find("stage 1"), 7, "stage " + std::to_string(n));
        stages.push_back(parse(text, errors));
    }
    ASSERT_TRUE(errors.empty());
    PackedFiles files = pack(stages, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    EXPECT_EQ(files["Stages/StageList.json"]["default"].size(), 31u);
    EXPECT_EQ(files["Stages/default_0.json"].size(), 30u);
    ASSERT_TRUE(files["Stages/default_1.json"].contains("31"));
    // Decoding the packed data must give back the whole root. Index 30 is stage 31, because the
    // list starts at 0.
    const std::string data = files["Stages/default_1.json"]["31"]["data"];
    EXPECT_EQ(Document::parse(vqBase64::Decode(data)), stages[30].root);

    // A gap, a missing library stage and a pin beyond the stage's own.
    std::string text(kStage);
    text.replace(text.find("stage 1"), 7, "stage 33\nlib nowhere");
    text.replace(text.find("pull Pin1"), 9, "pull Pin2");
    stages.push_back(parse(text, errors));
    // Parsing accepts "pull Pin2" although the stage has one pin, because a library may bring
    // more; that can be judged only when packing.
    ASSERT_TRUE(errors.empty());
    pack(stages, errors);
    // The gap and the missing library are the two errors. The pin gets none of its own, since its
    // library is not there to count.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].message.find("skip from 31 to 33"), std::string::npos);
    EXPECT_NE(errors[1].message.find("no library stage \"nowhere\""), std::string::npos);
}

TEST(StageSourceTest, LibraryPinsCountAfterTheStagesOwn) {
    std::vector<SourceError> errors;
    std::string text(kStage);
    text.replace(text.find("stage 1"), 7, "stage 1\nlib walls");
    // The stage's own pin is Pin1, so the library's single pin becomes Pin2 and the solution is
    // valid.
    text.replace(text.find("pull Pin1"), 9, "pull Pin2");
    std::vector<SourceStage> stages{parse(text, errors)};
    stages.push_back(parse("frame 0 0 720 1280\npin/pin2_1 10 10\n", errors, "lib"));
    // The library's text does not contain its name, so it is set here. It must equal the word
    // behind "lib" in the stage.
    stages.back().libraryName = "walls";
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    PackedFiles files = pack(stages, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(files["Stages/lib_0.json"].contains("walls"));
    EXPECT_EQ(files["Stages/default_0.json"]["1"]["lib"], "walls");
}

TEST(StageSourceTest, EveryStageOfEveryThemeIsLikedByItsOwnId) {
    std::vector<SourceError> errors;
    std::vector<SourceStage> stages;
    for (const char* theme : {"default", "thema_05", "thema_12"})
        stages.push_back(parse(kStage, errors, theme));
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    PackedFiles files = pack(stages, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    Document& list = files["Stages/StageList.json"];
    EXPECT_EQ(list["default"][0][1], 1);
    // The id is the theme's number times 1000 plus the stage: 5 * 1000 + 1 = 5001. The default
    // theme adds nothing, so its stage 1 keeps 1.
    EXPECT_EQ(list["thema_05"][0][1], 5001);
    EXPECT_EQ(list["thema_12"][0][1], 12001);
    // The same id must stand in the packed root, so that the list and the stage agree.
    EXPECT_EQ(
        Document::parse(vqBase64::Decode(files["Stages/thema_05_0.json"]["1"]["data"].get<std::string>())).at("idx"),
        5001);

    // An id given by hand may not take another stage's.
    std::string text(kStage);
    text.replace(text.find("stage 1"), 7, "stage 2\nidx 5001");
    stages.push_back(parse(text, errors));
    // The text is valid by itself; the clash with "thema_05" appears only once all themes are
    // packed together.
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    pack(stages, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("has the idx 5001 of stage 1 of \"thema_05\""), std::string::npos);
}

TEST(StageSourceTest, Base64MatchesTheGamesDecoder) {
    // Lengths 1, 2 and 3 need two, one and no padding signs, 0 and 4 are the cases around them,
    // and the last text brings bytes outside ASCII.
    for (std::string_view text : {"", "a", "ab", "abc", "abcd", "{\"é\": [1, 2]}"})
        EXPECT_EQ(vqBase64::Decode(base64(text)), text);
}

} // namespace
} // namespace tw::stages
