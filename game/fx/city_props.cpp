/*
 * Runs the city's backdrop animations and its searchable trash. Most of the animated props keep
 * their clocks in draw, so their speed follows drawn frames and not steps. The trash can and the
 * welcome lights reach beyond looks: the can gives money or an item and records that in a flag,
 * and the lights raise the plot value once the player has walked past them all. The mouse-puzzle
 * sign reads the plot value to decide whether to exist.
 */
#include "game/fx/city_props.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/base/random_stream.h"
#include "engine/io/numtext.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/fx/fx_util.h"
#include "game/items/items.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/util/helpers.h"

// ---- Trash can and bag ----

VEL_REGISTER(obj_cybercity_trashcan) {}
obj_cybercity_trashcan::obj_cybercity_trashcan() {
    sprite_index = fx::spr("spr_cybercity_trashcan");
}
void obj_cybercity_trashcan::create() {
    obj_interactablesolid::create();
    // The flag outlives the instance, so a can that was emptied earlier already shows its opened
    // frame on entering the room.
    image_index = fx::flag(int(flag)) == 1 ? 1 : 0;
    image_xscale = image_yscale = 2;
}

void obj_cybercity_trashcan::user_event(int n) {
    if (n != uev::interactable::talk) return;
    // This starts the message list. The branches below append to it, and the dialogue is opened
    // only at the end, once the lines are in place.
    scr_talk_reset("* (You dug through the trash...)/",
                   "obj_cybercity_trashcan_slash_Other_10_line_3_0");
    global.msc = 0;
    const int f = int(flag);
    if (fx::flag(f) == 0) {
        image_index = 1;
        snd_play(snd_find("snd_trash_dig"));
        // Money goes before an item: a can with both amounts set gives only the money.
        if (money_amount > 0) {
            fx::set_flag(f, 1);
            const std::string line = scr_itemget_anytype_text(*this, money_amount, "money");
            msgnextsubloc("* (And found $~1!)/", eng::number_to_string(money_amount),
                          "obj_cybercity_trashcan_slash_Other_10_line_11_0");
            msgnext(line);
        } else if (item_id > 0) {
            // The item is handed over before the message is built, because itemname and noroom are
            // read from this object after the call. The returned line is queued second, so the
            // player still reads the find first.
            const std::string line = scr_itemget_anytype_text(*this, item_id, "item");
            msgnextsubloc("* (And found a ~1!)/", field("itemname").str(),
                          "obj_cybercity_trashcan_slash_Other_10_line_17_0");
            msgnext(line);
            // With no room for the item the flag stays 0, so the can can be searched again later.
            if (field("noroom").num() == 0) fx::set_flag(f, 1);
        }
    } else {
        msgnextloc("* (And found trash!)/%", "obj_cybercity_trashcan_slash_Other_10_line_24_0");
    }
    scr_talk_open(*this);
}

VEL_REGISTER(obj_city_trashbag) {}
obj_city_trashbag::obj_city_trashbag() { sprite_index = fx::spr("spr_bg_city_trash_bag"); }
void obj_city_trashbag::create() {
    obj_interactablesolid::create();
    if (eggplant) sprite_index = fx::spr("spr_bg_city_trash_bag_eggplant");
}
void obj_city_trashbag::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (eggplant)
        scr_talk_reset("* (An eggplant... that looks an awful lot like a trash bag.)/%",
                       "obj_city_trashbag_slash_Other_10_line_4_0");
    else
        scr_talk_reset("* (A trash bag... that looks an awful lot like an eggplant.)/%",
                       "obj_city_trashbag_slash_Other_10_line_6_0");
    global.msc = 0;
    global.typer = 6;
    scr_talk_open(*this);
}

// ---- Traffic-light glow ----

VEL_REGISTER(obj_cybercity_bg_trafficlight_shine) {}
obj_cybercity_bg_trafficlight_shine::obj_cybercity_bg_trafficlight_shine() {
    sprite_index = fx::spr("spr_cybercity_bg_trafficlight_shine");
}
void obj_cybercity_bg_trafficlight_shine::draw() {
    if (stop == 0) {
        siner += 1;
        if (mode == 1) {
            swingtimer += 1;
            // The angle changes on every tenth draw through 0, 15, 0 and -15, so a full swing
            // takes 40 draws. The first change, at count 1, goes to 15.
            if (eng::mod(swingtimer, 10) == 0) {
                swingcount += 1;
                static constexpr double angles[4] = {0, 15, 0, -15};
                image_angle = angles[int(eng::mod(swingcount, 4))];
            }
        }
        // Two glow layers pulse 2 radians apart. A layer whose sine is negative is skipped, so
        // each is dark for half of its cycle.
        const double a1 = std::sin(siner / 4), a2 = std::sin(2 + siner / 4);
        // The same layers are stacked three times to strengthen the glow: with ordinary blending,
        // an alpha of 0.5 ends up covering 1 - 0.5 * 0.5 * 0.5 = 0.875.
        for (int k = 0; k < 3; ++k) {
            eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale,
                                 image_angle, eng::c_white, image_alpha);
            if (a1 > 0)
                eng::draw_sprite_ext(sprite_index, 1, x, y, image_xscale, image_yscale, image_angle,
                                     eng::c_white, a1);
            if (a2 > 0)
                eng::draw_sprite_ext(sprite_index, 2, x, y, image_xscale, image_yscale, image_angle,
                                     eng::c_white, a2);
        }
        return;
    }
    // A stopped light hangs straight and steady. Its clocks aren't advanced, so the pulse goes on
    // from the same point if stop returns to 0.
    image_angle = 0;
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0,
                         eng::c_white, image_alpha);
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_white,
                         image_alpha);
}

// ---- Car bridge ----

VEL_REGISTER(obj_cybercity_bg_carbridge) {}
obj_cybercity_bg_carbridge::obj_cybercity_bg_carbridge() {
    sprite_index = fx::spr("spr_cybercity_bg_carbridge");
}
void obj_cybercity_bg_carbridge::draw() {
    eng::draw_sprite_ext(sprite_index, 0, x, y, 2, 2, 0, eng::c_white, image_alpha);
    if (dontdraw == 0) {
        timer += 1;
        const int car = fx::spr("spr_traffic_car_side_legs_small");
        for (int k = 0; k < count; ++k) {
            if (type == 0) {
                // Cars move 4 pixels a draw and wrap after 152, so a lap takes 38 draws. Three
                // cars start at 0, 50 and 100, which leaves gaps of 50, 50 and 52. The sine lifts
                // a car by up to 10 pixels near the middle of the bridge.
                const double m = eng::mod(4 * timer + 50 * k, 152);
                eng::draw_sprite_ext(car, timer / 4, x + m, y - 10 * std::sin(m / 36), 2, 2, 0,
                                     eng::c_white, 1);
            } else {
                // The longer bridge: cars are 60 pixels apart and wrap after 236, so a lap takes
                // 59 draws.
                const double m = eng::mod(4 * timer + 60 * k, 236);
                const double cy = y - 10 * std::sin(m / 60) + 10;
                // Leftward cars are mirrored by the negative scale and run from x + 240 down
                // towards x + 4; rightward ones start at x - 40.
                if (orientation == "l")
                    eng::draw_sprite_ext(car, timer / 4, x - m + 240, cy, -2, 2, 0, eng::c_white,
                                         1);
                else
                    eng::draw_sprite_ext(car, timer / 4, x + m - 40, cy, 2, 2, 0, eng::c_white, 1);
            }
        }
    }
    // extflag may hold something other than a string, so its type is checked before it is read.
    // The overlay is drawn after the cars so that it covers them.
    if (extflag.is_string() && extflag.str() == "big3Right")
        eng::draw_sprite_ext(fx::spr("spr_dw_city_big_3_caroverlay_right"), 0, x, y - 10, 2, 2, 0,
                             eng::c_white, 1);
}

// ---- Pop-up screens ----

VEL_REGISTER(obj_cybercity_bg_screen) {}
void obj_cybercity_bg_screen::create() {
    sprite_index = scr_trel_get_sprite("spr_ch2_cityscreen");
    image_speed = 0;
    // Frames come in pairs, and this picks the even first frame of one; draw switches between it
    // and the next.
    image_index = 2 * eng::irandom(6);
    siner = eng::random(30);
    image_xscale = image_yscale = 0;
    scr_depth(*this);
}
VEL_REGISTER(obj_cybercity_bg_screen_dolphin) {}
void obj_cybercity_bg_screen_dolphin::create() {
    // The base create picks a random screen and resets the scale for the pop-up, so the dolphin's
    // sprite and frame have to be set after it.
    obj_cybercity_bg_screen::create();
    sprite_index = fx::spr("spr_ch2_cityscreen_dolphin");
    image_index = 0;
}
void obj_cybercity_bg_screen::draw() {
    frametimer += 1;
    if (frametimer >= (con == 2 ? 4 : 2)) {
        frametimer = 0;
        // The scale overshoots and settles. Changing every second draw it goes 1.5, 2.25, 2.625,
        // which passes 2.5 and sets con to 1.
        if (con == 0) {
            image_xscale = image_yscale = eng::lerp(image_xscale, 3, 0.5);
            if (image_xscale >= 2.5) con = 1;
        }
        // Not an else, so the shrink starts on the same tick: 2.625 becomes 2.3125, then 2.156,
        // 2.078 and 2.039. That last value is within 0.05 and snaps to 2, since halving the
        // distance would never quite arrive.
        if (con == 1) {
            image_xscale = image_yscale = eng::lerp(image_xscale, 2, 0.5);
            if (image_xscale - 2 <= 0.05) {
                image_xscale = image_yscale = 2;
                con = 2;
            }
        } else if (con == 2) {
            // The jitter is taken from the start position and not from x, so the screen shakes in
            // place without wandering off. In this state it changes every fourth draw.
            x = xstart + eng::random_range(-2, 2);
            y = ystart + eng::random_range(-2, 2);
        }
    }
    animtimer += 1;
    // The second frame of the pair shows from draw 15 to 29. The step back at 30 keeps image_index
    // on the even frame when the count restarts.
    if (animtimer == 15) image_index += 1;
    if (animtimer >= 30) {
        image_index -= 1;
        animtimer = 0;
    }
    draw_self();
}

// ---- Neon sign and light bars ----

VEL_REGISTER(obj_cybercity_bg_sign) {}
obj_cybercity_bg_sign::obj_cybercity_bg_sign() { sprite_index = fx::spr("spr_cybercity_bg_sign"); }
void obj_cybercity_bg_sign::create() {
    // The placed scale is read as a tile count: a tile is 80 pixels at double size, so a scale of
    // 6 gives 3 columns. At least one is kept for small signs, and a fraction such as 2.5 also
    // draws 3.
    l = std::max(1.0, image_xscale / 2);
    h = std::max(1.0, image_yscale / 2);
    image_speed = 0;
    // A sign placed at depth 5000 keeps it; others are sorted by position.
    if (depth != 5000) scr_depth(*this);
}
void obj_cybercity_bg_sign::draw() {
    for (int i = 0; i < l; ++i)
        for (int j = 0; j < h; ++j)
            eng::draw_sprite_ext(sprite_index, image_index, x + 80 * i, y + 80 * j, 2, 2, 0,
                                 eng::c_white, 0.5 + 0.5 * std::sin(i + j + siner / 8));
    // Counting down moves the bright bands towards the lower right, since the alpha depends on i +
    // j + siner / 8.
    siner -= 1;
}

VEL_REGISTER(obj_cybercity_bg_lightset) {}
obj_cybercity_bg_lightset::obj_cybercity_bg_lightset() {
    sprite_index = fx::spr("spr_cybercity_bg_lightset");
}
void obj_cybercity_bg_lightset::create() {
    // Whole bars only, and at least one, so the arrays are never empty and the hue division below
    // never divides by zero.
    l = std::max(1.0, std::floor(image_xscale));
    h = image_yscale;
    const size_t n = size_t(l);
    barsiner.resize(n);
    yscale.resize(n);
    color.resize(n);
    // The bars' own stream: a backdrop's looks must leave the shared stream, and with it the
    // battles that follow, where they were.
    eng::RandomStream looks = placed_stream(*this, 0x119B7000ull);
    for (size_t i = 0; i < n; ++i) {
        barsiner[i] = looks.random(4600);
        yscale[i] = looks.random(1) * h;
        // Spreads the hues evenly over the bars: with five of them they are 0, 51, 102, 153 and
        // 204.
        color[i] = fx::hsv(double(i) * 255 / l, 128, 255);
    }
    scr_depth(*this);
    // Has to follow scr_depth, which would otherwise replace this fixed depth.
    if (fx::in_room("room_dw_city_savepoint")) depth = 900000;
}
void obj_cybercity_bg_lightset::draw() {
    frames += 1;
    const bool tick = eng::mod(frames, 2) == 0;
    for (size_t i = 0; i < barsiner.size(); ++i) {
        if (tick) {
            barsiner[i] += 1;
            // The weights keep each bar between 0.2 and 1.0 of h. Updating every second draw gives
            // a stepped flicker; before the first update the random heights from create are shown.
            yscale[i] =
                h * (0.6 + 0.3 * std::sin(barsiner[i] / 2) + 0.1 * std::sin(barsiner[i] / 3));
        }
        eng::draw_sprite_ext(sprite_index, image_index, x + 40.0 * double(i), y, 1, yscale[i], 0,
                             color[i], image_alpha);
    }
}

// ---- Welcome lights ----

namespace {
// Left and right edges of the sign's panes in room pixels. They must stay in ascending order,
// because advance takes the last pane whose left edge was reached as the number to light.
constexpr double kPanes[16][2] = {{594, 664},   {670, 704},   {710, 748},   {754, 796},
                                  {802, 852},   {858, 928},   {934, 968},   {1000, 1050},
                                  {1056, 1106}, {1138, 1188}, {1194, 1242}, {1248, 1282},
                                  {1314, 1356}, {1362, 1380}, {1386, 1436}, {1442, 1488}};
}  // namespace

// k isn't checked and has to be 0 to 15; the same holds for pane_right.
double obj_welcometothecity_backinglights::pane_left(int k) { return kPanes[k][0]; }
double obj_welcometothecity_backinglights::pane_right(int k) { return kPanes[k][1]; }

VEL_REGISTER(obj_welcometothecity_backinglights) {}
void obj_welcometothecity_backinglights::create() {
    // The colour clock starts from the sign's own stream: a backdrop's looks must leave the shared
    // stream, and with it the battles that follow, where they were.
    timer = placed_stream(*this, 0x5E1C0000ull).random(900);
    // Once the plot has reached 67 the sign is fully lit from the start; before that the panes
    // light up as the player walks.
    createAndStay = global.plot >= 67 ? 0 : 1;
    // Behind the party, in front of the gate's dark opening and the sign's backdrop.
    depth = 997000;
}
// With drawing off, this keeps the colour clock, the lit count and the plot moving, without
// painting.
void obj_welcometothecity_backinglights::end_step() {
    if (fx::drawing_off()) advance(false);
}
void obj_welcometothecity_backinglights::draw() { advance(true); }
void obj_welcometothecity_backinglights::advance(bool paint) {
    // Without a player the last checkX is kept, so the lit panes stay as they are.
    if (eng::Instance* p = fx::player()) checkX = p->x + 20;
    timer += 2;
    const eng::Color c = fx::merge(
        fx::merge(fx::hsv(eng::mod(timer, 255), 255, 255), eng::c_white, 0.5), eng::c_black, 0.2);
    int lit = 16;
    if (createAndStay != 0) {
        // A player at x 690 gives checkX 710, which reaches the left edges 594, 670 and 710, so
        // three panes are lit.
        for (int k = 0; k < 16; ++k)
            if (kPanes[k][0] <= checkX) newcount = k + 1;
        // The count never falls, so walking back to the left leaves the panes lit.
        count = std::max(count, newcount);
        lit = int(count);
        // The last pane is reached at player x 1422. The plot test makes sure a later plot value
        // is never lowered.
        if (count >= 16 && global.plot < 67) global.plot = 67;
    }
    if (!paint) return;
    eng::draw_set_colour(c);
    for (int k = 0; k < lit; ++k) eng::draw_rectangle(kPanes[k][0], 110, kPanes[k][1], 220, false);
    // The draw colour is shared state, so it is put back to white for whatever draws next.
    eng::draw_set_colour(eng::c_white);
}

// ---- Mouse-puzzle sign ----

VEL_REGISTER(obj_cybercity_mousesign) {}
void obj_cybercity_mousesign::create() {
    const char* name = fx::in_room("room_dw_city_mice2")   ? "spr_city_mice_sign_02"
                       : fx::in_room("room_dw_city_mice3") ? "spr_city_mice_sign_03"
                                                           : "spr_city_mice_sign_01";
    sign_sprite = scr_trel_get_sprite(name);
    scr_depth(*this);
    // The plot value from which this room's puzzle counts as solved. In the second mouse room a
    // plot of 77 or more removes the sign as soon as it is created.
    const double solved_at = fx::in_room("room_dw_city_mice2")   ? 77
                             : fx::in_room("room_dw_city_mice3") ? 78
                                                                 : 72;
    if (global.plot >= solved_at) instance_destroy();
}
void obj_cybercity_mousesign::step() {
    if (fade_in && sign_alpha < 1) {
        sign_alpha = std::min(1.0, sign_alpha + 0.1);
        // Ten additions of 0.1 come out just below 1, so the tolerance ends the fade on the tenth
        // step instead of an eleventh. Clearing fade_in makes sure the alarm is started once.
        if (sign_alpha >= 1 - 1e-9) {
            sign_alpha = 1;
            fade_in = false;
            alarm[0] = 15;
        }
    }
}
void obj_cybercity_mousesign::alarm_event(int n) {
    if (n != 0) return;
    current_index += 1;
    // The alarm is renewed until the last frame shows, which then stays. With four frames,
    // starting from index 0, the changes come 15, 25 and 35 steps after the fade.
    if (current_index < eng::sprite_get_number(int(sign_sprite)) - 1) alarm[0] = 10;
}
void obj_cybercity_mousesign::draw() {
    eng::draw_sprite_ext(int(sign_sprite), current_index, x, y, 2, 2, 0, eng::c_white, sign_alpha);
}
