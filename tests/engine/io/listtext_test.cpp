// The one-line list form: exact round trips of awkward entries, and garbage refused.
#include "engine/io/listtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace eng;

// The hostile entries hold what a line form could trip over: separators, backslashes, line breaks,
// a NUL inside a text, texts shaped like encoded entries, and a nested list.
TEST(ListText, AwkwardEntriesComeBackExactly) {
    ValueArray list = {
        "",
        ";",
        "\\",
        "\\s",
        "a;b\\c;",
        "\r\n",
        std::string("zero\0byte", 9),
        "L1:",
        "n5;",
        "\xe3\x82\xa2\xe3\x83\xb3",
        0.1,
        65.5,
        0.85,
        -3,
        1e300,
        5e-324,
        Value(),
        Value(ValueArray{1, "x;y"}),
    };
    std::string line = list_write(list);
    // The entries contain CR, LF and NUL, yet the written line may not. The explicit length 3
    // keeps the NUL in the searched set.
    EXPECT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
    ValueArray back;
    ASSERT_TRUE(list_read(line, back));
    // A fatal check, because the loop below indexes back by the size of list.
    ASSERT_EQ(back.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(back[i], list[i]) << i;
}

TEST(ListText, EmptyListsAndNonFiniteNumbers) {
    // Starts non-empty, so the check for emptiness also proves that list_read drops the old
    // content.
    ValueArray back{1};
    ASSERT_TRUE(list_read(list_write({}), back));
    EXPECT_TRUE(back.empty());
    back = {1};
    ASSERT_TRUE(list_read("", back));  // an empty line is an empty list
    EXPECT_TRUE(back.empty());
    ASSERT_TRUE(list_read(list_write({INFINITY, -INFINITY, std::nan("")}), back));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].num(), INFINITY);
    EXPECT_EQ(back[1].num(), -INFINITY);
    // NaN is unequal even to itself, so it cannot be compared like the two infinities.
    EXPECT_TRUE(std::isnan(back[2].num()));
    // One empty text is not the empty list.
    ASSERT_TRUE(list_read(list_write({""}), back));
    EXPECT_EQ(back.size(), 1u);
}

TEST(ListText, GarbageIsRefusedAndLeavesNothing) {
    for (const char* bad : {"hello", "L1", "L2:n1;", "L1:x;", "L1:n;", "L1:nabc;", "L1:n5",
                            "L1:s\\q;", "L1:sabc", "L1:s\\", "L1:ux;", "L1:j{;"}) {
        // Filled beforehand: a refused line must also clear the caller's list.
        ValueArray out{1, 2};
        EXPECT_FALSE(list_read(bad, out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
}

TEST(ListText, MutatedLinesNeverCrash) {
    const std::string good = list_write({1, "a;b", 0.5, Value(), "\\", Value(ValueArray{2})});
    // The fixed seed repeats the same mutations on each run.
    std::mt19937 rng(11);
    for (int round = 0; round < 2000; ++round) {
        std::string s = good;
        for (int k = 0; k < 3; ++k) {
            // The position may equal the length, which is valid for an insert but not for erasing
            // or overwriting, hence the guards below.
            size_t at = rng() % (s.size() + 1);
            switch (rng() % 3) {
                case 0:
                    s.insert(at, 1, char(rng() % 256));
                    break;
                case 1:
                    if (at < s.size()) s.erase(at, 1);
                    break;
                default:
                    if (at < s.size()) s[at] = char(rng() % 256);
            }
        }
        ValueArray out;
        // A mutated line may still be valid; what was read must then survive another write and
        // read with the same entry count.
        if (list_read(s, out)) {
            ValueArray again;
            EXPECT_TRUE(list_read(list_write(out), again));
            EXPECT_EQ(again.size(), out.size());
        }
    }
}
