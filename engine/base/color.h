// Colours are 24-bit numbers in blue-green-red order, as the game writes them
// (0x0000FF is red). Pixels in canvases are 0xAARRGGBB.
#pragma once
#include <cstdint>

namespace eng {

using Color = uint32_t;  // 0x00BBGGRR

constexpr Color make_color_rgb(int r, int g, int b) {
    return Color((b & 255) << 16 | (g & 255) << 8 | (r & 255));
}
constexpr int color_get_red(Color c) { return int(c & 255); }
constexpr int color_get_green(Color c) { return int(c >> 8 & 255); }
constexpr int color_get_blue(Color c) { return int(c >> 16 & 255); }
// Each channel `amount` (0..1) of the way from a to b, truncated.
constexpr Color merge_colour(Color a, Color b, double amount) {
    amount = amount < 0 ? 0 : amount > 1 ? 1 : amount;
    auto ch = [&](int ca, int cb) { return int(ca + (cb - ca) * amount); };
    return make_color_rgb(ch(color_get_red(a), color_get_red(b)), ch(color_get_green(a), color_get_green(b)),
                          ch(color_get_blue(a), color_get_blue(b)));
}

constexpr Color c_white = 0xFFFFFF, c_black = 0x000000, c_red = 0x0000FF, c_lime = 0x00FF00,
                c_blue = 0xFF0000, c_yellow = 0x00FFFF, c_aqua = 0xFFFF00, c_fuchsia = 0xFF00FF,
                c_gray = 0x808080, c_dkgray = 0x404040, c_ltgray = 0xC0C0C0, c_orange = 0x40A0FF,
                c_purple = 0x800080, c_maroon = 0x000080, c_navy = 0x800000, c_green = 0x008000,
                c_olive = 0x008080, c_teal = 0x808000, c_silver = 0xC0C0C0;

}  // namespace eng
