/*
 * Checks the static helpers of G and the two id list types by calling them with fixed input and
 * comparing exact results. Besides ordinary values, the cases pin what odd input does: which text
 * is skipped, which falls back on a default and which throws. The fit test reads its results from
 * static fields of G, so each screen has to be fitted before its row is compared.
 */
#include "framework/G.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tw {
namespace {

// One row: the screen size in pixels, then the values that G should hold after the fit.
struct Screen {
    float sw, sh;
    float rw, rh, rx, ry, rx2, ry2, sf;
};

TEST(G, FitsTheDesignScreenByTheLetterboxRule) {
    // For 1080 x 2400 the scale is 1080 / 720 = 1.5, so the height is 2400 / 1.5 = 1600. The extra
    // 320 is split evenly, which gives RY = -160, and the last unit is -160 + 1600 - 1 = 1439. SF
    // is 1600 / 1280 * 1.001 = 1.25125.
    const Screen screens[] = {
        {1080, 2400, 720, 1600, 0, -160, 719, 1439, 1.25125f},  // taller than the design
        {1536, 2048, 960, 1280, -120, 0, 839, 1279, 1.334667f}, // wider
        {1080, 1920, 720, 1280, 0, 0, 719, 1279, 1.001f},       // the same ratio takes the wider branch
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(testing::Message() << s.sw << " x " << s.sh);
        G::fit(720, 1280, 100, s.sw, s.sh);
        EXPECT_FLOAT_EQ(G::RW, s.rw);
        EXPECT_FLOAT_EQ(G::RH, s.rh);
        EXPECT_FLOAT_EQ(G::RX, s.rx);
        EXPECT_FLOAT_EQ(G::RY, s.ry);
        EXPECT_FLOAT_EQ(G::RX2, s.rx2);
        EXPECT_FLOAT_EQ(G::RY2, s.ry2);
        EXPECT_NEAR(G::SF, s.sf, 1e-5);
        EXPECT_FLOAT_EQ(G::RCX, s.rw / 2);
        // The fields with an underscore hold the same lengths divided by the 100 passed to fit.
        EXPECT_FLOAT_EQ(G::_RW, s.rw / 100);
        EXPECT_FLOAT_EQ(G::_RY, s.ry / 100);
        EXPECT_FLOAT_EQ(G::_PFU, 100);
    }
}

TEST(G, ToNumKeepsOnlyTheDigits) {
    EXPECT_EQ(G::toNum("-12"), 12);
    EXPECT_EQ(G::toNum("1.5"), 15);
    EXPECT_EQ(G::toNum("x7y"), 7);
    EXPECT_EQ(G::toNum("1,000"), 1000);
    EXPECT_THROW(G::toNum("none"), std::invalid_argument);
    // One more than the largest 32-bit int: it throws instead of wrapping round.
    EXPECT_THROW(G::toNum("2147483648"), std::out_of_range);
}

TEST(G, ParsesItemLists) {
    // Lines without an equals sign and blank lines are skipped, spaces and carriage returns are
    // trimmed, an empty name is kept, and a second equals sign ends the number, so Hint gets 1.
    const auto items = G::ParseItemNum("Gold=10\nGold = 10 \nGold\n\n=5\nHint=1=7\r\nSkip=2\r");
    const std::vector<ItemNum> expected = {{"Gold", 10}, {"Gold", 10}, {"", 5}, {"Hint", 1}, {"Skip", 2}};
    EXPECT_EQ(items, expected);
    EXPECT_THROW(G::ParseItemNum("Gold=lots"), std::invalid_argument);
    // Unlike the list form, the single form keeps the leading space of the name.
    EXPECT_EQ(G::ParseItem(" Gold=30"), (ItemNum{" Gold", 30}));
    EXPECT_EQ(G::ParseItem("Gold"), ItemNum{});
}

TEST(G, ReadsHexColours) {
    const Color half = G::HexToColor("#FF000080", 255);
    EXPECT_FLOAT_EQ(half.r, 1);
    // Eight digits carry their own alpha, 0x80 = 128, which wins over the argument. Six digits
    // take the argument: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(half.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(G::HexToColor("FF0000", 51).a, 0.2f);
    EXPECT_EQ(G::HexToColor("", 255), Color::black());
    EXPECT_EQ(G::HexToColor(std::nullopt, 255), Color::white());
    EXPECT_THROW(G::HexToColor("#FFF", 255), std::invalid_argument);
    EXPECT_THROW(G::HexToColor("#GG0000", 255), std::invalid_argument);
}

TEST(G, DrawsWithinItsRanges) {
    Random::seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // A negative second bound means from 0 up to the first, which the int form leaves out.
        // With two real bounds both ends can be drawn.
        const int below = G::Rand(5, -1);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 5);
        const int closed = G::Rand(5, 7);
        ASSERT_GE(closed, 5);
        ASSERT_LE(closed, 7);
        sawLow |= closed == 5;
        sawHigh |= closed == 7;
        const float f = G::Rand(2.0f, -1.0f);
        ASSERT_GE(f, 0);
        ASSERT_LE(f, 2);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(G, TurnsAnglesAndPoints) {
    EXPECT_FLOAT_EQ(G::getAngle(Vec2{0, 0}, Vec2{0, 1}), 90.0f);
    // An equal x counts as facing right.
    EXPECT_EQ(G::getDirectionX({1, 0}, {1, 5}), 1);
    EXPECT_EQ(G::getDirectionX({1, 0}, {0, 5}), -1);
    // Angle 0 points to the left here, while 90 points up.
    const Vec2 back = G::GetDistRotate(1, 0);
    EXPECT_FLOAT_EQ(back.x, -1);
    EXPECT_NEAR(back.y, 0, 1e-6);
    const Vec2 up = G::GetDistRotate(2, 90);
    EXPECT_NEAR(up.x, 0, 1e-5);
    EXPECT_NEAR(up.y, 2, 1e-5);
    const Vec2 turned = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    EXPECT_FLOAT_EQ(G::PN(3, -0.5f), -3);
}

TEST(G, FormatsNumbersAndComparesVersions) {
    EXPECT_EQ(G::numberComma(1200000), "1,200,000");
    EXPECT_EQ(G::numberComma(-1234), "-1,234");
    EXPECT_EQ(G::numberComma(999), "999");
    EXPECT_EQ(G::GetTextName("#TITLE"), "TITLE");
    EXPECT_EQ(G::GetTextName("langTITLE"), "TITLE");
    // Parts compare as numbers: 2 is less than 10, although the text "1.2" sorts after "1.10".
    EXPECT_LT(G::CheckVersion("1.2", "1.10"), 0);
    EXPECT_EQ(G::CheckVersion("1.2.0", "1.2.0"), 0);
    EXPECT_GT(G::CheckVersion("2.0.1", "2.0"), 0);
    EXPECT_EQ(G::CheckVersion("1.x", "1.0"), -1);
    EXPECT_THROW(G::CheckVersion("1", "1.0"), std::invalid_argument);
}

TEST(G, IdListsMatchWholeIds) {
    std::string list(IdList::kEmpty);
    EXPECT_FALSE(IdList::contains(list, "3"));
    list = IdList::add(IdList::add(list, "3"), "12");
    // A comma on both sides of each id keeps "2" from matching inside "12".
    EXPECT_EQ(list, ",3,12,");
    EXPECT_TRUE(IdList::contains(list, "12"));
    EXPECT_FALSE(IdList::contains(list, "2"));

    const std::string likes = "12,5,";
    EXPECT_TRUE(PlainIdList::contains(likes, "12"));
    EXPECT_TRUE(PlainIdList::contains(likes, "5"));
    EXPECT_FALSE(PlainIdList::contains(likes, "2"));
}

} // namespace
} // namespace tw
