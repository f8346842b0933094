/*
 * Opens a search window, types a query into it letter by letter, then brings in the result that
 * the query stands for. Both windows are state machines run from draw, with one timer that is
 * reset between stages. The blocks are tested in order, so a stage that ends can start the next
 * within the same draw. A result receives the window's id as parentwindow, and the window then
 * stays open in a waiting state.
 */
#include "game/bosses/queen/attacks/search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/bosses/queen/attacks/ultimate.h"
#include "game/bosses/queen/attacks/weapons.h"
#include "game/text/lang.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_search_window) {}
VEL_REGISTER(obj_queen_search_window_bday) {}

namespace {

constexpr eng::Color search_green = 9034033;

// Byte length of the first n characters of UTF-8 text.
size_t utf8_prefix(std::string_view s, size_t n) {
    size_t i = 0;
    while (i < s.size() && n > 0) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the character's length, so s must start on a character: the first
        // byte of "ガン" is 0xE3, which means 3 bytes.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        --n;
    }
    // Text cut off inside its last character would carry i past the end.
    return std::min(i, s.size());
}

size_t utf8_length(std::string_view s) {
    size_t n = 0;
    // Counts the bytes that are not continuation bytes, so the 6 bytes of "ガン" count as 2.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

// For -1 each call draws a new random text, so a caller that needs a steady one has to store the
// result.
std::string queen_search_query(double search, const std::string& fallback, bool ja) {
    switch (int(search)) {
    case 0: return ja ? "ビクトリー" : "Victory";
    case 1: return ja ? "ガン" : "Gun";
    case 2: return ja ? "ちぎりき" : "Flail";
    case 3: return "Birthday Boy";
    case 4: return "Jifts";
    case -1: {
        static const char* en[] = {"Guun", "Zappy&Shooter", "Hero&Eraser", "Falil", "Hurt", "Perish"};
        static const char* jp[] = {"があん", "うーん", "ヒーローけしマシン", "しぎりき", "うーん", "いたい"};
        const int k = eng::irandom(5);
        return ja ? jp[k] : en[k];
    }
    default: return fallback;
    }
}

// Runs its body once. Repeating it would pick a new random query and push the window deeper on
// each step.
void obj_queen_search_window::step() {
    if (init != 0) return;
    init = 1;
    // The floor test keeps fractions out, since the query's int cast would turn 2.5 into 2. Other
    // values leave targetstring as it was set.
    if (search >= -1 && search <= 4 && search == std::floor(search))
        targetstring = queen_search_query(search, targetstring, lang_code() == "ja");
    depth += 1;
}

void obj_queen_search_window::draw() {
    const int sprite = spr("spr_queen_search_window");
    if (state == 0) {
        image_index = 11;
        timer = doubling_tick(timer);
        // The min holds the scale at its end value if the timer steps past 30. The window opens
        // wide and flat, turns narrow and tall, then settles at 2 by 2 in state 1.
        image_xscale = eng::lerp(4, 1, std::min(timer, 30.0) / 30);
        image_yscale = eng::lerp(0, 4, std::min(timer, 30.0) / 30);
        if (timer >= 30) {
            state = 1;
            timer = 0;
        }
    }
    if (state == 1) {
        timer = doubling_tick(timer);
        image_xscale = eng::lerp(1, 2, std::min(timer, 15.0) / 15);
        image_yscale = eng::lerp(4, 2, std::min(timer, 15.0) / 15);
        if (timer >= 15) {
            timer = 0;
            image_xscale = image_yscale = 2;
            image_index = 0;
            // A quick window skips the typing and brings in its result in this same draw.
            state = quick ? 3 : 2;
        }
    }
    sprite_index = sprite;
    draw_self();
    if (state == 2) {
        const size_t total = utf8_length(targetstring);
        // One letter appears for every two ticks, so a timer of 9 shows 4. The clamp holds the
        // full text while the timer runs on.
        const size_t n = size_t(std::clamp(std::floor(timer / 2), 0.0, double(total)));
        std::array<char, 160> shown{};
        // Leaves room in the buffer for the cursor character added below.
        const size_t bytes = std::min(utf8_prefix(targetstring, n), shown.size() - 2);
        std::memcpy(shown.data(), targetstring.data(), bytes);
        size_t len = bytes;
        // The cursor blinks only before the first letter and after the last. Its off half writes a
        // space, so the centred text still has something in the cursor's place.
        if ((n == 0 || n == total) && donttypeanything == 0) {
            typetimer += firsttime ? 1 : 2;
            shown[len++] = std::fmod(typetimer, 40) < 20 ? '|' : ' ';
        } else {
            typetimer = 0;
        }
        // '&' marks a line break in queries such as "Zappy&Shooter". Swapping one byte for another
        // leaves len valid.
        for (size_t i = 0; i < len; ++i)
            if (shown[i] == '&') shown[i] = '\n';
        scr_trel_set_draw_font("main");
        eng::draw_set_colour(search_green);
        eng::draw_set_halign(eng::fa_center);
        eng::draw_set_valign(eng::fa_middle);
        eng::draw_text(x, y, std::string_view(shown.data(), len));
        eng::draw_set_halign(eng::fa_left);
        eng::draw_set_valign(eng::fa_top);
        eng::draw_set_colour(eng::c_white);
        timer += 1;
        // Repeat windows run at double speed for these searches: with no spawndelay, 45 ticks pass
        // in 23 draws instead of 45.
        if (!firsttime && (search == 0 || search == 1 || search == 2)) timer += 1;
        if (timer >= 45 + spawndelay) {
            state = 3;
            timer = 0;
        }
    }
    if (state == 3) {
        double bx, by;
        queen_link::box_centre(bx, by);
        if (search == 1) {
            const double side = bx > x ? 1 : bx < x ? -1 : 0;
            // side points to the box, so the gun appears 20 px on the far side of the window from
            // it.
            auto* g = static_cast<obj_queen_search_gun*>(
                scr_bullet_create(*this, x - 20 * side, y + 12, obj_queen_search_gun::static_type()));
            g->parentwindow = id;
            state = 4;
        } else if (search == 2) {
            // Rolled once before the loop so that both flails get the same chain length; the
            // second starts half a turn from the first.
            const double chain = 135 + eng::random(65);
            for (int k = 0; k < 2; ++k) {
                auto* f = static_cast<obj_queen_search_flail*>(
                    scr_bullet_create(*this, x, y, obj_queen_search_flail::static_type()));
                f->maxchainlength = chain;
                f->parentwindow = id;
                if (k == 1) f->set_direction(f->direction() + 180);
            }
            state = 4;
        } else if (search == 3) {
            // "Birthday Boy" finds the birthday dog here too.
            auto* d = static_cast<obj_queen_search_bdog*>(
                scr_bullet_create(*this, x, y, obj_queen_search_bdog::static_type()));
            d->parentwindow = id;
            state = 4;
        } else {
            // A search without a result goes straight to closing, which begins in this draw.
            state = 5;
        }
    }
    // Waiting in state 4 does not advance the timer, so closing starts from 0 and the full 2 by 2
    // size.
    if (state == 5) {
        timer = doubling_tick(timer);
        image_xscale = eng::lerp(2, 4, std::min(timer, 30.0) / 30);
        image_yscale = eng::lerp(2, 0, std::min(timer, 30.0) / 30);
        if (timer >= 30) instance_destroy();
    }
}

// ---- the birthday window -----------------------------------------------------------------------

void obj_queen_search_window_bday::create() { state = -1; }

// States sit one lower than in the other window up to the result: -1 and 0 open it, 1 types, 2
// brings in the result and 3 waits.
void obj_queen_search_window_bday::draw() {
    const int sprite = spr("spr_queen_search_window");
    sprite_index = sprite;
    if (state == -1) {
        timer = doubling_tick(timer);
        image_xscale = eng::lerp(2, 0.5, std::min(timer, 30.0) / 30);
        image_yscale = eng::lerp(0, 2, std::min(timer, 30.0) / 30);
        if (timer >= 30) {
            state = 0;
            timer = 0;
        }
    }
    if (state == 0) {
        timer = doubling_tick(timer);
        image_xscale = eng::lerp(0.5, 1, std::min(timer, 15.0) / 15);
        image_yscale = eng::lerp(2, 1, std::min(timer, 15.0) / 15);
        if (timer >= 15) {
            image_xscale = image_yscale = 1;
            image_index = 1;
            // A negative start lets the cursor blink in an empty field before the first letter, as
            // the letter count is clamped to 0.
            timer = -10;
            state = 1;
        }
    }
    if (state >= 1) {
        // Order matters here: frame 2, then frame 3 and the text, go down first, and draw_self
        // paints frame 1 over them at the end.
        eng::draw_sprite_ext(sprite, 2, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
    }
    if (state == 1) {
        eng::draw_sprite_ext(sprite, 3, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
        const size_t total = utf8_length(targetstring);
        const size_t n = size_t(std::clamp(std::floor(timer / 2), 0.0, double(total)));
        std::array<char, 160> shown{};
        const size_t bytes = std::min(utf8_prefix(targetstring, n), shown.size() - 2);
        std::memcpy(shown.data(), targetstring.data(), bytes);
        size_t len = bytes;
        if (n == 0 || n == total) {
            typetimer += firsttime ? 1 : 2;
            if (std::fmod(typetimer, 30) < 15) shown[len++] = '|';
        } else {
            typetimer = 0;
        }
        scr_trel_set_draw_font("main");
        eng::draw_set_colour(eng::c_black);
        eng::draw_text(x - 48, y - 7, std::string_view(shown.data(), len));
        eng::draw_set_colour(eng::c_white);
        timer += 1;
        if (!firsttime && (search == 0 || search == 1 || search == 2)) timer += 1;
        if (timer >= 45 + spawndelay) {
            state = 2;
            timer = 0;
        }
    }
    if (state == 2) {
        if (search == 1) {
            double bx, by;
            queen_link::box_centre(bx, by);
            const double side = bx > x ? 1 : bx < x ? -1 : 0;
            auto* g = static_cast<obj_queen_search_gun*>(
                scr_bullet_create(*this, x - 20 * side, y + 12, obj_queen_search_gun::static_type()));
            g->parentwindow = id;
            state = 3;
        } else if (search == 3) {
            auto* d = static_cast<obj_queen_search_bdog*>(
                scr_bullet_create(*this, x, y + 10, obj_queen_search_bdog::static_type()));
            d->parentwindow = id;
            state = 3;
        } else if (search == 4) {
            auto* im = eng::world().create<obj_queen_search_image>(x, y);
            im->parentwindow = id;
            // A lower depth is drawn in front, which keeps the picture from being hidden by its
            // window.
            im->depth = depth - 1;
            state = 3;
        } else {
            // With no result to show, the window stays in state 2 and shrinks a little on each
            // draw. The return after instance_destroy keeps it from being drawn once more at zero
            // size.
            image_xscale -= 0.2;
            image_yscale -= 0.2;
            if (image_xscale <= 0) {
                instance_destroy();
                return;
            }
        }
    }
    if (state == 5) state = 3;  // a result's closing has no effect on it
    image_index = state >= 1 ? 1 : 11;
    draw_self();
}
