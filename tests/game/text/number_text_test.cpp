// Numbers in shown text read as the game prints them: whole numbers bare, fractions to two
// places, and numbers past any counter as three figures and a power, never a line of digits.
#include <gtest/gtest.h>

#include "game/text/text_bridge.h"

namespace {

TEST(NumberText, AsTheGamePrintsThem) {
    const std::pair<double, const char*> cases[] = {
        {12, "12"},
        {-3, "-3"},
        {0, "0"},
        {80.53333333333336, "80.53"},
        {999999999999999, "999999999999999"},
        {5.324823492384348e24, "5.32e+24"},
        {-1e15, "-1e+15"},
    };
    for (auto [n, want] : cases) EXPECT_EQ(txt::num_text(n), want) << n;
}

}  // namespace
