/*
 * Pins exact results of the text, easing and random number helpers, so that a change in their
 * output shows at once. Scrambled text links two of them: vqBase64 makes it, and LnkCfg reads it
 * back when it follows an "@". Several checks fix what comes back on bad or missing input, which
 * differs from helper to helper: an empty string, a default, false, no value or an exception.
 */
#include "framework/LnkG.h"
#include "framework/vqBase64.h"
#include "framework/zEasing.h"
#include "framework/zStrValue.h"
#include "framework/zWellRandom.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tw {
namespace {

// 64 bytes and the end mark.
constexpr std::string_view kKey = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-;";

TEST(Scramble, RepeatsTheKeyEverySixtyFourBytes) {
    // Made with Python: the XOR of 65 "x" with the key, byte 64 using key byte 0 again, then Base64.
    EXPECT_EQ(vqBase64::scramble(std::string(65, 'x'), kKey),
              "SElKS0xNTk9AQRkaGxwdHh8QERITFBUWFwgJCgsMDQ4PAAECOTo7PD0+PzAxMjM0NTY3KCkqKywtLi8gISJTVUg=");
    EXPECT_EQ(vqBase64::scramble("", kKey), "");
    // The Korean letters take several bytes each in UTF-8, so the round trip covers bytes above
    // 127 too.
    const std::string text = "{\"cfgver\":3,\"이름\":\"스파이\"}";
    EXPECT_EQ(vqBase64::unscramble(vqBase64::scramble(text, kKey), kKey), text);
    EXPECT_EQ(vqBase64::unscramble("ab$de", kKey), std::nullopt);
    // DecodeCrypt() takes no key argument, so the shared key is set first; it stays set after this
    // test. Damaged input gives an empty string here, where unscramble() gives nullopt.
    vqBase64::ekey = std::string(kKey);
    EXPECT_EQ(vqBase64::DecodeCrypt("ab$de"), "");
}

TEST(TextConfiguration, ReadsLinesBlocksAndComments) {
    LnkCfg cfg;
    ASSERT_TRUE(cfg.loadText("GAME=on\n"
                             "url=a=b\n"
                             "x.y=1\n"
                             "a b = c\n"
                             "empty=\n"
                             "# note=hidden\n"
                             "GAME={!\nblock\n!}\n"
                             "HELP={!\none\ntwo\n!}\n"
                             "crlf=value\r\n",
                             "test"));
    // GAME has both a line and a block in the same text, and the line's value stands.
    EXPECT_EQ(cfg.get("GAME"), "on");
    EXPECT_EQ(cfg.get("url"), "a=b");
    // The part of the key up to the dot is dropped.
    EXPECT_EQ(cfg.get("y"), "1");
    // The first "=" splits the line and the spaces around it are kept, in the key as well as in
    // the value.
    EXPECT_EQ(cfg.get("a b "), " c");
    EXPECT_EQ(cfg.get("empty"), "");
    EXPECT_EQ(cfg.get(" note"), "");
    EXPECT_EQ(cfg.get("HELP"), "\none\ntwo\n");
    EXPECT_EQ(cfg.get("crlf"), "value");
    // A missing key reads just like an empty value, so get() alone cannot tell them apart.
    EXPECT_EQ(cfg.get("missing"), "");

    // A later load overwrites equal keys and keeps the rest.
    ASSERT_TRUE(cfg.loadText("GAME=off\n", "second"));
    EXPECT_EQ(cfg.get("GAME"), "off");
    EXPECT_EQ(cfg.get("url"), "a=b");
}

TEST(TextConfiguration, ReadsTheScrambledFormAndRefusesBadInput) {
    LnkCfg cfg;
    cfg.ekey = std::string(kKey);
    ASSERT_TRUE(cfg.loadText("@" + vqBase64::scramble("COPYRIGHT=(c) Tarrowick\n", kKey), "scrambled"));
    EXPECT_EQ(cfg.get("COPYRIGHT"), "(c) Tarrowick");
    EXPECT_FALSE(cfg.loadText("", "empty"));
    EXPECT_FALSE(cfg.loadText("@not base64!", "damaged"));
    // The refused loads left the earlier entry in place.
    EXPECT_EQ(cfg.size(), 1u);
}

TEST(StrValue, ReadsPiecesLastToFirstAndSurvivesRepeatedKeys) {
    zStrValue table(std::string("a=1`b=x=y`"));
    ASSERT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(table.entries()[0].first, "b");
    EXPECT_EQ(table.GetString("b", ""), "x=y");
    // Entries are written in the order they are held, so reading a text and writing it again turns
    // its pieces round.
    EXPECT_EQ(table.ToData(), "b=x=y`a=1`");
    EXPECT_EQ(table.GetInt("a", 9), 1);
    // Text that is no number gives the default from GetInt() but an exception from GetFloat().
    // GetInt() throws as well when the digits do not fit, as checked at the end.
    EXPECT_EQ(table.GetInt("b", 9), 9);
    EXPECT_THROW(table.GetFloat("b", 0), std::invalid_argument);

    zStrValue repeated(std::string("pose=1`pose=2`other=3`"));
    EXPECT_EQ(repeated.entries().size(), 2u);
    // The pieces are read from the back, so the last "pose" is met first and the earlier one does
    // not replace it.
    EXPECT_EQ(repeated.GetString("pose", ""), "2");

    zStrValue numbers;
    numbers.SetFloat("f", 1.5f);
    numbers.SetInt("n", -4);
    EXPECT_TRUE(numbers.IsChanged());
    EXPECT_EQ(numbers.ToData(), "f=1.5`n=-4`");
    EXPECT_THROW(zStrValue(std::string("big=99999999999`")).GetInt("big", 0), std::out_of_range);
}

TEST(Easing, FollowsTheNamedEquations) {
    zEasing easing;
    easing.Set(0, 300, 300);
    EXPECT_FLOAT_EQ(easing.Rate("easeInOutQuad", 0), 0);
    // The time runs over 299 and not 300: the halfway point is 149.5 and the end is reached at
    // 299.
    EXPECT_FLOAT_EQ(easing.Rate("easeInOutQuad", 149.5f), 0.5f);
    EXPECT_FLOAT_EQ(easing.Rate("easeInOutQuad", 299), 1);
    EXPECT_NEAR(100 - 100 * easing.Rate("easeInOutQuad", 30), 97.99, 0.01);

    // A name that Ease() does not take gives 0 and not the start value 5. Names are matched with
    // their case, so "EaseInQuad" is unknown.
    EXPECT_EQ(zEasing::Ease("easeInBounce", 0, 1, 5, 1, 2), 0);
    EXPECT_EQ(zEasing::Ease("EaseInQuad", 0, 1, 5, 1, 2), 0);
    // Both ends are exact: the bare power of two would leave 2^-10, about 0.001, too much at the
    // start and too little at the end.
    EXPECT_EQ(zEasing::Ease("easeInExpo", 0, 0, 5, 1, 2), 5);
    EXPECT_EQ(zEasing::Ease("easeOutExpo", 0, 2, 5, 1, 2), 6);

    float peak = 0;
    for (float t = 0; t <= 1; t += 0.05f)
        peak = std::max(peak, zEasing::Ease("easeOutBack", 0, t, 0, 1, 1));
    EXPECT_GT(peak, 1.05f);
    // Adding 0.05 in floats need not land on 1, so the end is checked apart from the loop.
    EXPECT_FLOAT_EQ(zEasing::Ease("easeOutBack", 0, 1, 0, 1, 1), 1);
    EXPECT_FLOAT_EQ(zEasing::easeInOutBounce(0, 1, 0, 1, 1), 1);
    EXPECT_FLOAT_EQ(zEasing::easeInBounce(0, 0, 0, 1, 1), 0);
}

TEST(WellRandom, GivesTheSameSequenceEverywhere) {
    zWellRandom random(1);
    // The state is read before the first draw, since a draw changes it.
    EXPECT_EQ(random.state()[0], 1u);
    EXPECT_EQ(random.state()[1], 1812433254u);
    EXPECT_EQ(random.state()[2], 3713160357u);
    EXPECT_EQ(random.state()[3], 3109174145u);
    EXPECT_EQ(random._rand(), 427107241u);
    EXPECT_EQ(random._rand(), 3478131665u);
    EXPECT_EQ(random._rand(), 1329158148u);

    random.seed(1);
    EXPECT_EQ(random._rand(), 427107241u);

    zWellRandom a(99), b(99);
    for (int i = 0; i < 100; ++i) {
        const int drawn = a.rand(5);
        ASSERT_GE(drawn, 0);
        ASSERT_LT(drawn, 5);
        ASSERT_EQ(drawn, b.rand(5));
    }
    const auto before = a.state();
    // A range of one value still uses up a draw, so the sequence after it does not depend on the
    // range.
    EXPECT_EQ(a.rand(3, 3), 3);
    EXPECT_NE(a.state(), before);
    // The full range holds 2^32 values, one more than 32 bits can count; the result for it is
    // fixed at 0.
    EXPECT_EQ(a.rand(INT32_MIN, INT32_MAX), 0);
}

} // namespace
} // namespace tw
