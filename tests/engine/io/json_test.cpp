// JSON <-> Value: the mapping of kinds, and text that is not JSON.
#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;

TEST(Json, RoundTripKeepsStructureAndKinds) {
    ValueMap files;
    files["filech2_0"] = Value("line one\r\nline two\r\n");
    files["vm.ini"] = Value("[G_2_0]\r\nName=\"\xe3\x82\xa2\"\r\n");
    ValueMap root{{"files", Value(files)},
                  {"list", Value(ValueArray{1, 0.85, "x", Value(), Value(ValueArray{})})},
                  {"n", -65.5}};
    std::string text = json_encode(Value(root));
    Value back;
    ASSERT_TRUE(json_decode(text, back));
    EXPECT_EQ(back, Value(root));
    EXPECT_EQ(json_encode(back), text);
    EXPECT_EQ(json_encode(Value(3)), "3");  // whole numbers stay whole in the text
}

TEST(Json, BoolsAndNullMapToNumbersAndUndefined) {
    Value v;
    ASSERT_TRUE(json_decode(R"({"t":true,"f":false,"z":null,"big":12345678901234})", v));
    EXPECT_EQ(v["t"], Value(1));
    EXPECT_EQ(v["f"], Value(0));
    EXPECT_TRUE(v["z"].is_undefined());
    EXPECT_EQ(v["big"].num(), 12345678901234.0);
}

TEST(Json, TextThatIsNotJsonIsRefusedQuietly) {
    const std::vector<std::string> bad = {
        "",
        "{",
        "[1,",
        "nul",
        "{\"a\":}",
        "{\"a\" 1}",
        "\"unterminated",
        "[1] [2]",
        std::string(100000, '['),
        "\xff\xfe",
    };
    for (const auto& text : bad) {
        Value v = 5;
        EXPECT_FALSE(json_decode(text, v)) << text.substr(0, 20);
        EXPECT_TRUE(v.is_undefined());
    }
}

TEST(Json, ReadingStopsAtTheContainersZeroByte) {
    Value v;
    ASSERT_TRUE(json_decode(std::string("{\"a\":\"b\"}\0trailing bytes", 24), v));
    EXPECT_EQ(v["a"], Value("b"));
}

TEST(Json, AwkwardValuesEncodeWithoutThrowing) {
    EXPECT_EQ(json_encode(Value(std::nan(""))), "null");
    EXPECT_EQ(json_encode(Value(INFINITY)), "null");
    std::string text = json_encode(Value("bad \xc3 utf8"));  // a torn multi-byte sequence
    Value back;
    EXPECT_TRUE(json_decode(text, back));
    EXPECT_TRUE(back.is_string());
    EXPECT_EQ(json_encode(Value(Ref{Ref::Kind::instance, 100001})), "100001");
}

// The bounded reader builds what the library's own parser builds: a repeated key keeps its
// first place and takes its last value; nesting up to the limit is read and one more is not.
TEST(Json, BoundedReadingMatchesTheLibraryAndStopsAtTheDepthLimit) {
    const std::string text = R"({"b": 1, "a": [true, null, 2.5, -3, 18446744073709551615, "x"], "b": {"c": 3}})";
    nlohmann::ordered_json ordered, library = nlohmann::ordered_json::parse(text);
    nlohmann::json plain;
    std::string err;
    ASSERT_TRUE(json_parse_text(text, "t.json", ordered, err)) << err;
    ASSERT_TRUE(json_parse_text(text, "t.json", plain, err)) << err;
    EXPECT_EQ(ordered.dump(), library.dump());
    EXPECT_EQ(ordered.begin().key(), "b");
    EXPECT_EQ(ordered["b"]["c"], 3);
    EXPECT_EQ(plain.dump(), nlohmann::json::parse(text).dump());

    auto nested = [](int n) { return std::string(size_t(n), '[') + std::string(size_t(n), ']'); };
    EXPECT_TRUE(json_parse_text(nested(json_max_depth), "deep.json", plain, err)) << err;
    EXPECT_FALSE(json_parse_text(nested(json_max_depth + 1), "deep.json", plain, err));
    EXPECT_EQ(err, "deep.json: nested deeper than 512 levels");
    EXPECT_FALSE(json_parse_text(R"({"a": [1, 2,]})", "bad.json", ordered, err));
    EXPECT_EQ(err.rfind("bad.json: not valid JSON (", 0), 0u) << err;
    EXPECT_TRUE(ordered.is_null());
}

// Numbers as saves and dumps write them: whole ones as plain integers up to 1e15 (no "-0"),
// others shortest round-trip.
TEST(NumberText, WholeAndFractionalNumbersAsSavesWriteThem) {
    const struct {
        double d;
        const char* text;
    } cases[] = {
        {0.0, "0"},         {-0.0, "0"},
        {7.0, "7"},         {-12.0, "-12"},
        {999999999999999.0, "999999999999999"}, {-999999999999999.0, "-999999999999999"},
        {1e15, "1e+15"},    {0.5, "0.5"},
        {-2.25, "-2.25"},   {0.1, "0.1"},
        {std::nan(""), "nan"}, {-INFINITY, "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::number_to_string(c.d), c.text) << c.d;
}
