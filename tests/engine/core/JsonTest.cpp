/*
 * Checks the Json value type from text to value and back: parsing, lenient reading, writing,
 * merging and editing. Parsing gives an empty result for bad text, so tests either check it first
 * or dereference text known to be good. Reading through a const value never fails and falls back
 * to a default, while indexing a mutable one creates what is missing.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Json, ReadsEveryKindAndKeepsMemberOrder) {
    auto json =
        Json::parse(R"( {"z": 1, "a": [true, null, 2.5, "t\u00e9xt"], "m": {"k": -7}, "big": 18446744073709551615} )");
    ASSERT_TRUE(json);
    ASSERT_EQ(json->size(), 4u);
    // Members stay in the order of the text; sorted keys would put "a" first.
    EXPECT_EQ(json->members()[0].key, "z");
    EXPECT_EQ(json->members()[1].key, "a");
    EXPECT_TRUE((*json)["z"].isInt());
    EXPECT_EQ((*json)["a"][0].asBool(), true);
    EXPECT_TRUE((*json)["a"][1].isNull());
    EXPECT_DOUBLE_EQ((*json)["a"][2].asFloat(), 2.5);
    EXPECT_EQ((*json)["a"][3].asString(), "t\xC3\xA9xt");
    EXPECT_EQ((*json)["m"]["k"].asInt(), -7);
    EXPECT_TRUE((*json)["big"].isFloat());
}

TEST(Json, MissingValuesAndOtherKindsGiveTheDefault) {
    const Json json = *Json::parse(R"({"n": 2.9, "s": "12", "neg": -2.9, "huge": 1e300})");
    // A missing member reads as null, and looking into null gives null again, so a whole path can
    // be followed without checks.
    EXPECT_TRUE(json["absent"]["deeper"][3].isNull());
    EXPECT_EQ(json["absent"].asInt(5), 5);
    // Text is not converted, even when it spells a number.
    EXPECT_EQ(json["s"].asInt(5), 5);
    EXPECT_EQ(json["n"].asString("d"), "d");
    // Fractions are cut towards zero, so -2.9 gives -2 where rounding down would give -3. A float
    // beyond the integer range stops at its limit.
    EXPECT_EQ(json["n"].asInt(), 2);
    EXPECT_EQ(json["neg"].asInt(), -2);
    EXPECT_EQ(json["huge"].asInt(), INT64_MAX);
    EXPECT_EQ(json["n"][0].asInt(9), 9);
    EXPECT_EQ(json[-1].asInt(9), 9);
}

TEST(Json, RefusesWhatIsNotOneDocument) {
    // In turn: no value, an open object, a trailing comma, text after the value, a cut-off word, a
    // byte that is not UTF-8, and single quotes. Each must also leave a message.
    for (std::string_view bad : {"", "{", "[1,]", "{\"a\":1} x", "nul", "\"\xff\"", "{'a':1}"}) {
        std::string error;
        EXPECT_FALSE(Json::parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Deep nesting is refused rather than recursing without end.
    std::string deep(Json::kMaxDepth + 1, '[');
    deep += std::string(Json::kMaxDepth + 1, ']');
    std::string error;
    EXPECT_FALSE(Json::parse(deep, &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);
    // Exactly kMaxDepth levels still pass, so the limit itself is allowed.
    std::string allowed(Json::kMaxDepth, '[');
    allowed += std::string(Json::kMaxDepth, ']');
    EXPECT_TRUE(Json::parse(allowed));
}

TEST(Json, WritesWhatItReadsBackTheSame) {
    Json json = Json::object();
    json["int"] = 3;
    // Written as 1.0 and not 1, so that it is still a float when read back.
    json["float"] = 1.0;
    // The float is widened to a double, and the digits written are those of that double, not 0.1.
    json["third"] = 0.1f;
    json["text"] = "quote \" slash \\ line\n tab\t \x01 ✓";
    // The missing member starts as null, and the first push makes it an array.
    json["list"].push(Json());
    json["list"].push(false);
    json["nested"]["a"] = Json::array();
    EXPECT_EQ(json.dump(),
              R"({"int":3,"float":1.0,"third":0.10000000149011612,"text":"quote \" slash \\ line\n tab\t \u0001 ✓",)"
              R"("list":[null,false],"nested":{"a":[]}})");
    EXPECT_EQ(*Json::parse(json.dump()), json);
    EXPECT_EQ(*Json::parse(json.dump(2)), json);
    // JSON has no way to write NaN, so null stands in for it.
    EXPECT_EQ(Json(std::nan("")).dump(), "null");
    EXPECT_EQ(Json::object().dump(2), "{}");
    EXPECT_EQ((*Json::parse(R"({"a":[1,{"b":2}]})")).dump(1), "{\n \"a\": [\n  1,\n  {\n   \"b\": 2\n  }\n ]\n}");
}

TEST(Json, ARepeatedKeyKeepsTheLastValueInTheFirstPlace) {
    const Json json = *Json::parse(R"({"a": 1, "b": 2, "a": 3})");
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json.members()[0].key, "a");
    EXPECT_EQ(json["a"].asInt(), 3);
}

TEST(Json, MergeLaysObjectsOverEachOther) {
    Json base = *Json::parse(R"({"store": {"iv": "x", "key": "y"}, "list": [1, 2], "url": "", "keep": 1})");
    // Only objects are merged member by member, so "iv" survives inside "store". The array is
    // replaced whole, giving [3], and a null is stored as a value and does not remove anything.
    base.merge(*Json::parse(R"({"store": {"key": "z", "extra": true}, "list": [3], "url": "http://a", "new": null})"));
    EXPECT_EQ(base, *Json::parse(R"({"store": {"iv": "x", "key": "z", "extra": true}, "list": [3],
                                     "url": "http://a", "keep": 1, "new": null})"));
}

TEST(Json, EditsObjectsAndArrays) {
    Json json;
    json["a"] = 1;
    json["b"] = 2;
    EXPECT_TRUE(json.erase("a"));
    EXPECT_FALSE(json.erase("a"));
    EXPECT_FALSE(json.contains("a"));
    EXPECT_EQ(json.size(), 1u);
    // Asking an array for a member turns it into an object; pushing onto an object makes it an array.
    json.push(4);
    EXPECT_TRUE(json.isArray());
    // The one item is the 4: member "b" is dropped when the object becomes an array.
    EXPECT_EQ(json.items().size(), 1u);
}

} // namespace
} // namespace tw
