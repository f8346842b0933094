// Named access through the field tables: what a path reaches, and that no path a script can
// write grows a fixed-size array, wraps an index around or indexes into text.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/mathx.h"
#include "engine/base/reflect.h"

namespace {

#define T_REFLECTED_FIELDS(X)                          \
    X(std::string, truename, "Vrell")                  \
    X(std::vector<double>, flag, std::vector<double>(10, 0.0)) \
    X((std::array<double, 4>), slots, {})              \
    X((std::array<std::array<double, 3>, 2>), grid, {}) \
    X((std::array<eng::Value, 8>), tempflag, {})       \
    X(eng::Value, table, {})                           \
    X(int, count, 0)                                   \
    X(double, char_, 0)

struct t_reflected {
    VEL_FIELDS(t_reflected, T_REFLECTED_FIELDS)
};

const eng::FieldTable& table() {
    static eng::FieldTable t = [] {
        eng::FieldTable f;
        t_reflected::vel_add_fields_<t_reflected>(f);
        return f;
    }();
    return t;
}

TEST(FieldList, DeclaresEveryMemberAndRegistersItUnderItsName) {
    t_reflected r;
    EXPECT_EQ(r.truename, "Vrell");
    EXPECT_EQ(r.flag.size(), 10u);
    std::vector<std::string> names;
    for (const auto& f : table().all()) names.push_back(f.name);
    // A trailing underscore stands for a keyword: the member char_ is the field "char".
    EXPECT_EQ(names, (std::vector<std::string>{"truename", "flag", "slots", "grid", "tempflag", "table",
                                               "count", "char"}));
    ASSERT_TRUE(eng::reflect_set(table(), &r, "char", eng::Value(2)));
    EXPECT_EQ(r.char_, 2);
}

TEST(FieldPaths, WritesReachElementsAndReadBack) {
    struct Case {
        const char* path;
        double value;
    };
    const Case cases[] = {
        {"flag[9]", 4}, {"slots[3]", 5}, {"grid[1][2]", 6}, {"tempflag[5]", 7},
        {"tempflag[6][3]", 8}, {"table[2][1]", 9}, {"count", 10},
    };
    t_reflected r;
    for (const Case& c : cases) {
        std::string why;
        ASSERT_TRUE(eng::reflect_set(table(), &r, c.path, eng::Value(c.value), &why)) << c.path << ": " << why;
        eng::Value back;
        ASSERT_TRUE(eng::reflect_get(table(), &r, c.path, back)) << c.path;
        EXPECT_EQ(back.num(), c.value) << c.path;
    }
    EXPECT_EQ(r.flag[9], 4);
    EXPECT_EQ(r.grid[1][2], 6);
    EXPECT_EQ(r.tempflag[6].arr().size(), 4u);
}

TEST(FieldPaths, RefusedWritesSayWhyAndChangeNothing) {
    struct Case {
        const char* path;
        const char* why_contains;
    };
    const Case cases[] = {
        // A script cannot grow a fixed-size array, however it is held.
        {"flag[10]", "outside the array"},
        {"flag[1000000000]", "outside the array"},
        {"flag[1000000000000]", "outside the array"},
        {"slots[4]", "outside the array"},
        {"grid[2][0]", "outside the array"},
        {"grid[0][3]", "outside the array"},
        {"tempflag[8]", "outside the array"},
        // A dynamic array grows on write, but not without bound.
        {"tempflag[5][100000000]", "grow the array"},
        {"table[100000000]", "grow the array"},
        {"table[3][100000000]", "grow the array"},
        // An index on text or on a plain number member.
        {"truename[9223372036854775807]", "not an array"},
        {"truename[0]", "not an array"},
        {"count[1]", "not an array"},
        // Indices too long to hold saturate instead of wrapping round to a small one.
        {"slots[18446744073709551617]", "outside the array"},
        // Malformed paths.
        {"flag[", "malformed"}, {"flag[]", "malformed"}, {"flag[x]", "malformed"}, {"flag[1]x", "malformed"},
        {"nothing", "no field"},
    };
    t_reflected r;
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(eng::reflect_set(table(), &r, c.path, eng::Value(1), &why)) << c.path;
        EXPECT_NE(why.find(c.why_contains), std::string::npos) << c.path << ": " << why;
    }
    t_reflected fresh;
    EXPECT_EQ(r.flag, fresh.flag);
    EXPECT_EQ(r.slots, fresh.slots);
    EXPECT_EQ(r.truename, fresh.truename);
    EXPECT_TRUE(r.table.is_undefined());
    EXPECT_TRUE(r.tempflag[5].is_undefined());
}

TEST(FieldPaths, ReadsPastTheEndAreUndefinedButIndexingTextIsRefused) {
    t_reflected r;
    eng::Value v(1);
    EXPECT_TRUE(eng::reflect_get(table(), &r, "flag[1000000000000]", v));
    EXPECT_TRUE(v.is_undefined());
    EXPECT_TRUE(eng::reflect_get(table(), &r, "tempflag[3][90]", v));
    EXPECT_TRUE(v.is_undefined());
    std::string why;
    EXPECT_FALSE(eng::reflect_get(table(), &r, "truename[2]", v, &why));
    EXPECT_NE(why.find("not an array"), std::string::npos);
}

TEST(FieldValues, OutOfRangeNumbersLandOnTheNearestInt) {
    struct Case {
        double in;
        int want;
    };
    const Case cases[] = {{1e300, 2147483647}, {-1e300, -2147483647 - 1}, {std::nan(""), 0}, {-7.9, -7}, {42, 42}};
    t_reflected r;
    for (const Case& c : cases) {
        ASSERT_TRUE(eng::reflect_set(table(), &r, "count", eng::Value(c.in)));
        EXPECT_EQ(r.count, c.want) << c.in;
    }
}

// Every script number that becomes an index or a count goes through this one rule.
TEST(ScriptNumbers, BecomeIntsTruncatedAndHeldInsideIntsRange) {
    struct Case {
        double in;
        int want;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{2.9, 2},         {-2.9, -2},       {0.99, 0},          {-0.99, 0},
                          {2147483646.9, 2147483646},          {2147483647.5, 2147483647},
                          {-2147483648.7, -2147483647 - 1},    {4294967299.0, 2147483647},
                          {inf, 2147483647}, {-inf, -2147483647 - 1}, {std::nan(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(eng::to_int(c.in), c.want) << c.in;
    static_assert(eng::to_int(3.5) == 3);
}

}  // namespace
