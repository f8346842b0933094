/*
 * Runs the player on the field, along with his walls and the walk cycle he shares with others.
 * create() places him at the marker of the door he used, step() turns keys into movement and then
 * handles interaction, doors and bullet hits, end_step() sets the view from the final position,
 * and draw() adds the battle heart. global.interact says who has control: walking, opening the
 * menu and searching for something to interact with need interact::free. Movement is held in px
 * and py, which walls_and_slide() trims through blocked() before step() adds them to x and y.
 */
#include "game/overworld/obj_mainchara.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/harness/scene_log.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/overworld/camera.h"
#include "game/overworld/doors.h"
#include "game/overworld/interact.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/core/room_ids.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_solidblock) {}
VEL_REGISTER(obj_solidblock_destructable) {}
VEL_REGISTER(obj_solidlong) {}
VEL_REGISTER(obj_soliddark) {}
VEL_REGISTER(obj_triggervolume) {}
VEL_REGISTER(obj_overworldheart) {}

obj_solidblock::obj_solidblock() { sprite_index = eng::sprite_find("spr_solidblock"); }
// The base constructor has already set spr_solidblock by now; this replaces it.
obj_soliddark::obj_soliddark() { sprite_index = eng::sprite_find("spr_soliddark"); }
obj_triggervolume::obj_triggervolume() { sprite_index = eng::sprite_find("spr_solidblock"); }

void obj_solidlong::create() {
    visible = false;
    // Multiplies the scale the room gave it: a scale of 2 becomes 400, which is 8000 pixels for a
    // 20 pixel box.
    image_xscale *= 200;
}

void advance_walk_cycle(double walkbuffer, double& walktimer, decltype(eng::Instance::image_index)& image_index, bool running) {
    // Between 0 and 3 neither branch runs, so the current frame is held for a moment before the
    // walker comes to rest.
    if (walkbuffer > 3) {
        walktimer += running ? 3 : 1.5;
        // Subtracting keeps the remainder: 39 + 3 = 42 goes on from 2, so the rhythm does not
        // jump.
        if (walktimer >= 40) walktimer -= 40;
        image_index = std::floor(walktimer / 10);
    }
    if (walkbuffer <= 0) {
        // Parks the timer just before the next frame, so a new walk shows a change at once: 23
        // becomes 29.5, and the first 1.5 added gives 31, frame 3.
        walktimer = std::floor(walktimer / 10) * 10 + 9.5;
        image_index = 0;
    }
}

VEL_REGISTER(obj_mainchara) {}

// The order of `out` matches the values 0 to 3 of global.facing, as facing_sprite() reads them.
void ow_player_sprites(bool dark, int out[4]) {
    static const char* light[4] = {"spr_vrelld", "spr_vrellr", "spr_vrellu", "spr_vrelll"};
    static const char* darks[4] = {"spr_vrelld_dark", "spr_vrellr_dark", "spr_vrellu_dark",
                                   "spr_vrelll_dark"};
    for (int k = 0; k < 4; ++k) out[k] = eng::sprite_find(dark ? darks[k] : light[k]);
}

static int facing_sprite(const obj_mainchara& p) {
    switch (eng::to_int(global.facing)) {
        case 1:
            return p.rsprite;
        case 2:
            return p.usprite;
        case 3:
            return p.lsprite;
        default:
            return p.dsprite;
    }
}

void obj_mainchara::create() {
    scr_depth(*this);
    global.currentroom = ow::current_room_id();
    scr_initialize_charnames();
    run = runtimer = runcounter = autorun = 0;
    press_l = press_r = press_u = press_d = nopress = px = py = 0;
    walkbuffer = walktimer = stepped = fun = cutscene = 0;
    onebuffer = twobuffer = threebuffer = roomenterfreezeend = sliding = 0;
    // Looked up once: end_step() sends its background event only if such an object existed when
    // the player was created.
    bg = ow::type_has_instances("obj_backgrounderparent") ? 1 : 0;
    drawbattlemode = 1;
    swordfacing = 1;
    darkmode = global.darkzone;
    int set[4];
    ow_player_sprites(darkmode == 1, set);
    dsprite = set[0];
    rsprite = set[1];
    usprite = set[2];
    lsprite = set[3];
    swordsprite = rsprite;
    if (auto* h = eng::instance_create<obj_overworldheart>(x, y)) {
        h->visible = false;
        h->image_speed = 0;
        battleheart = h->id;
    }
    // The dark world doubles the sprite, walks at 4 instead of 3 and turns footstep sounds on
    // through `stepping`.
    if (darkmode == 1) {
        stepping = 1;
        image_xscale = image_yscale = 2;
        bwspeed = wspeed = 4;
    } else {
        stepping = 0;
        bwspeed = wspeed = 3;
    }
    // Sprite and scale have to be set before initwd and initht are measured below, since
    // camera_follow() centres the dark world's view with those sizes.
    sprite_index = facing_sprite(*this);
    image_speed = 0;
    global.menuno = 0;
    for (int k = 0; k < 10; ++k) global.menucoord[size_t(k)] = 0;

    if (global.interact == interact::door && global.entrance > 0) {
        // With no freeze left he is free at once; otherwise step() counts entryfreeze down and
        // frees him. Either way -10 and roomenterfreezeend mark the entry as finished.
        if (global.flag[entryfreeze] <= 0) {
            global.interact = interact::free;
            global.flag[entryfreeze] = -10;
            roomenterfreezeend = 1;
        }
        bool placed = false;
        // The search goes from a live marker of the entrance's type, to the same type in the
        // room's data, to obj_markerAny, and last to the middle of the room.
        eng::TypeInfo* mt = ow_marker_type_for_code(eng::to_int(global.entrance));
        if (mt) {
            if (eng::Instance* m = eng::world().find(*mt, 0)) {
                x = m->x;
                y = m->y;
                placed = true;
            }
        }
        // A marker listed after the player in the room is not made yet: its place is known.
        if (!placed && mt) {
            if (const eng::RoomData* r = eng::world().room_data()) {
                for (const eng::PlacedInstance& pi : r->instances) {
                    if (pi.type != mt->name) continue;
                    x = pi.x;
                    y = pi.y;
                    placed = true;
                    break;
                }
            }
        }
        if (!placed) {
            if (eng::exists<obj_markerAny>()) {
                eng::with<obj_markerAny>([this](obj_markerAny& m) {
                    // Here the marker's frame number is its entrance number. If none matches, he
                    // stays where the room put him.
                    if (std::floor(m.image_index) == global.entrance) {
                        x = m.x;
                        y = m.y;
                    }
                });
            } else {
                x = eng::world().room_width() / 2.0;
                y = eng::world().room_height() / 2.0;
            }
        }
    }
    initwd = mywidth = sprite_width();
    initht = myheight = sprite_height();
    for (int s = 0; s < 3; ++s) {
        // The cast to size_t turns a negative character number into a huge one, so the one test
        // against 20 skips both kinds and leaves that slot's battledf alone.
        size_t c = size_t(eng::to_int(global.char_[size_t(s)]));
        if (c >= 20) continue;
        global.battledf[size_t(s)] =
            global.df[c] + global.itemdf[c][0] + global.itemdf[c][1] + global.itemdf[c][2];
    }
    if (global.flag[headobject] == 1) ow::create_named("obj_vrell_headobj", x, y);
}

// How far a box of the player's mask, moved by (a, b), stands outside the room.
static double outside_room(const eng::Instance& p, double a, double b) {
    const double w = eng::world().room_width(), h = eng::world().room_height();
    return std::max(0.0, -(p.bbox_left() + a)) + std::max(0.0, p.bbox_right() + a - w) +
           std::max(0.0, -(p.bbox_top() + b)) + std::max(0.0, p.bbox_bottom() + b - h);
}

// A person, sign or prop met once the player is moved by (a, b). One he already stands in (a
// scene set him down there, or made it on him) does not hold him, so he can always step off it.
static bool person_in_the_way(obj_mainchara& p, double a, double b) {
    // A quick test against the whole type; the loop over single objects runs only when something
    // is met.
    if (!eng::place_meeting<obj_interactablesolid>(p, p.x + a, p.y + b)) return false;
    bool hit = false;
    eng::with<obj_interactablesolid>([&](obj_interactablesolid& o) {
        if (hit || !o.blocks_player || eng::instances_overlap(p, o)) return;
        // The player is moved for the overlap test and put back right after, so the caller sees
        // his position unchanged.
        p.x += a, p.y += b;
        hit = eng::instances_overlap(p, o);
        p.x -= a, p.y -= b;
    });
    return hit;
}

bool obj_mainchara::blocked(double a, double b) {
    // The room's edge is a wall: a gap in a room's walls must not let the player walk off the map.
    // Only a step further out is refused, so a player a scene left past the edge can walk back in.
    // A door standing at the edge is still walked into.
    if (outside_room(*this, a, b) > outside_room(*this, 0, 0) &&
        !eng::place_meeting<obj_doorparent>(*this, x + a, y + b))
        return true;
    // Solid blocks get no such exemption: a step that still touches one is refused even if he
    // already overlaps it.
    return eng::place_meeting<obj_solidblock>(*this, x + a, y + b) || person_in_the_way(*this, a, b);
}

// Takes one pixel off and ends at exactly 0: -2.5, -1.5, -0.5, 0. The loops that shrink px and py
// need this to finish.
static double toward0(double v) {
    if (std::fabs(v) < 1) return 0;
    return v - eng::sign(v);
}

// A sidestep changes x or y at once, while what is left in px and py is for the caller to add. The
// three stages run in order, each testing from the position the one before left.
bool obj_mainchara::walls_and_slide() {
    bool wall = false;
    // Taken before any sliding, so gliding round a corner also counts as meeting a wall and makes
    // step() reset the run.
    if (blocked(px, py)) wall = true;
    if (blocked(px, 0)) {
        wall = true;
        // Blocked sideways, he is moved up or down round the corner, by the largest shift that
        // clears it. At wspeed 4 the tries are up 4, down 4, up 3 and so on, leaving out the
        // direction opposite to a held key.
        for (double g = wspeed; g >= 1; g -= 1) {
            if (!down_h() && !blocked(px, -g)) {
                y -= g;
                // The sidestep has already moved him on this axis, so py must not be added on top.
                // px is kept, and as the way is now clear the shrinking loop below does not run.
                py = 0;
                break;
            }
            if (!up_h() && !blocked(px, g)) {
                y += g;
                py = 0;
                break;
            }
        }
        while (px != 0 && blocked(px, 0)) px = toward0(px);
    }
    if (blocked(0, py)) {
        wall = true;
        // The same for a blocked vertical move, trying left before right.
        for (double g = wspeed; g >= 1; g -= 1) {
            if (!right_h() && !blocked(-g, py)) {
                x -= g;
                px = 0;
                break;
            }
            if (!left_h() && !blocked(g, py)) {
                x += g;
                px = 0;
                break;
            }
        }
        while (py != 0 && blocked(0, py)) py = toward0(py);
    }
    // Reached when each axis is free alone but the corner is not. Both parts shrink together, for
    // example (4, 4) to (3, 3), until the step fits.
    if (blocked(px, py)) {
        wall = true;
        while ((px != 0 || py != 0) && blocked(px, py)) {
            px = toward0(px);
            py = toward0(py);
        }
        if (blocked(px, py)) px = py = 0;
    }
    return wall;
}

// Why the player, free where the game has set him down, cannot walk off the spot: his box in a
// wall, or his step leaving it in none of the eight ways of holding the arrows; "" when he can.
static std::string set_down_problem(obj_mainchara& p) {
    if (eng::Instance* w = eng::instance_place<obj_solidblock>(p, p.x, p.y))
        return "his box overlaps " + w->object_name() + " at x " + std::to_string(int(w->x)) + " y " +
               std::to_string(int(w->y));
    static const int ways[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // The trial runs the real walls_and_slide(), which looks at held keys and changes x, y, px and
    // py. All of it is saved here and restored, so the check leaves the game as it was.
    const auto held = global.input_held;
    const double ox = p.x, oy = p.y, opx = p.px, opy = p.py, ows = p.wspeed;
    bool moves = false;
    for (const auto& w : ways) {
        for (auto& v : global.input_held) v = 0;
        // The key slots follow the facing order: 0 down, 1 right, 2 up, 3 left.
        global.input_held[1] = w[0] > 0, global.input_held[3] = w[0] < 0;
        global.input_held[0] = w[1] > 0, global.input_held[2] = w[1] < 0;
        p.wspeed = p.bwspeed;
        p.px = w[0] * p.wspeed, p.py = w[1] * p.wspeed;
        p.walls_and_slide();
        // Compared in whole pixels, so a shift from 100 to 100.4 does not count as leaving the
        // spot.
        moves = std::lround(p.x + p.px) != std::lround(ox) || std::lround(p.y + p.py) != std::lround(oy);
        p.x = ox, p.y = oy;
        if (moves) break;
    }
    global.input_held = held;
    p.px = opx, p.py = opy, p.wspeed = ows;
    return moves ? "" : "his step leaves the spot in none of the eight ways";
}

// With the scenes' checks on, every stretch in which the player is free (a room entered, a scene
// or a walk handing him back, a CONTINUE, a load) is held to where it set him down: one that lasts
// a few frames with him still on a spot he cannot leave is a finding.
static void watch_set_down(obj_mainchara& p) {
    struct Stretch {
        uint64_t last = 0;
        int id = -1;
        uint64_t start = 0;
        double x = 0, y = 0;
        std::string problem;
    };
    // Static, so it outlives the player object; a new player has another id and therefore begins a
    // new stretch.
    static Stretch s;
    constexpr uint64_t kHeld = 10;  // frames free on the spot before it counts
    const uint64_t now = eng::world().frame();
    const bool free = global.interact == interact::free && global.fighting != 1;
    // A stretch goes on only if this same player was free in the frame just before. A frame
    // without control stores id -1 and breaks it.
    const bool goes_on = free && s.id == p.id && s.last + 1 == now;
    if (free && !goes_on) {
        s.start = now, s.x = p.x, s.y = p.y;
        // Worked out once per stretch, for the spot where it began.
        s.problem = set_down_problem(p);
    }
    s.id = free ? p.id : -1;
    s.last = now;
    // The exact comparison lets a stretch report once at most: one begun at frame 100 can do so
    // only at frame 110.
    if (!free || s.problem.empty() || now - s.start != kHeld) return;
    if (p.x != s.x || p.y != s.y) return;  // he walked off it: it held him no more
    const eng::RoomData* rd = eng::world().room_data();
    eng::scene_check_finding("set down where he cannot move: " + std::string(rd ? rd->name : "?") + " at x " +
                             std::to_string(int(std::lround(s.x))) + " y " + std::to_string(int(std::lround(s.y))) +
                             " at story " + std::to_string(int(global.plot)) + ": " + s.problem);
}

void obj_mainchara::step() {
    scr_depth(*this);
    if (eng::scene_checks_on()) watch_set_down(*this);
    double sx = x, sy = y;
    // Reads the keys of the previous step, so it has to come before they are cleared. nopress lets
    // the next key set the facing outright.
    if (press_l == 0 && press_r == 0 && press_u == 0 && press_d == 0) nopress = 1;
    press_l = press_r = press_u = press_d = 0;

    if (roomenterfreezeend == 0 && global.interact == interact::door) {
        if (global.flag[entryfreeze] > 0) {
            // A freeze of 3 takes three steps to reach 0, and the fourth gives control back.
            global.flag[entryfreeze] -= 1;
        } else {
            roomenterfreezeend = 1;
            global.interact = interact::free;
            global.flag[entryfreeze] = -10;
        }
    }

    // Without a menu object in the room nothing would ever close the menu, so the key waits.
    if (global.interact == interact::free && button3_p() && threebuffer < 0 && global.flag[menulock] == 0 &&
        battlemode == 0 && swordmode == 0 &&
        (ow::type_has_instances("obj_darkcontroller") || ow::type_has_instances("obj_overworldc"))) {
        ow::set_on_all("obj_darkcontroller", "threebuffer", 2);
        if (ow::type_has_instances("obj_overworldc")) {
            ow::set_on_all("obj_overworldc", "threebuffer", 2);
            ow::set_on_all("obj_overworldc", "movenoise", 1);
        }
        global.menuno = 0;
        global.interact = interact::field_menu;
        // Both buffers drop by 1 at the end of each step and their keys work below 0, so a 2 set
        // here still blocks the two steps that follow.
        threebuffer = 2;
        twobuffer = 2;
    }

    // The slash ends before walking, so walking resumes in the same step.
    if (swordcon == 1) {
        swordtimer += 1;
        if (swordtimer >= 15) {
            if (eng::Instance* m = eng::world().find_id(int(slashmarker))) m->instance_destroy();
            swordcon = 0;
            swordsprite = rsprite;
            fun = 0;
            // Control is returned only if the slash still holds it; a scene that took over in the
            // meantime keeps it.
            if (global.interact == interact::sword) global.interact = interact::free;
            swordtimer = 0;
            image_speed = 0;
            image_index = 0;
            image_alpha = 1;
        }
    }

    bool runmove = false;
    px = py = 0;
    if (global.interact == interact::free) {
        bool cancel = button2_h() && twobuffer < 0;
        // With the auto-run option on, the cancel key means walk; with it off, it means run.
        run = global.flag[autorunoption] == 1 ? (cancel ? 0 : 1) : (cancel ? 1 : 0);
        if (autorun == 1) {
            run = 1;
            // Setting runtimer again each step pins the speed tier: 200 is always the fastest, 50
            // always the middle one.
            runtimer = 200;
        } else if (autorun == 2) {
            run = 1;
            runtimer = 50;
        }
        if (run == 0) {
            wspeed = bwspeed;
        } else {
            bool dark = darkmode == 1;
            // Speed grows with the length of the run. On top of the base of 4, the dark world
            // gives 6 up to a runtimer of 10, 8 up to 60 and 9 beyond; the light world gives 4, 5
            // and 6 on its base of 3.
            double add = runtimer > 60   ? (dark ? 5 : 3)
                         : runtimer > 10 ? (dark ? 4 : 2)
                                         : (dark ? 2 : 1);
            wspeed = bwspeed + add;
        }
        bool l = left_h(), r = right_h(), u = up_h(), d = down_h();
        if (r) {
            press_r = 1;
            px = wspeed;
        }
        // Left is handled after right, and up after down, so with opposite keys held left and up
        // win.
        if (l) {
            press_l = 1;
            px = -wspeed;
        }
        if (d) {
            press_d = 1;
            py = wspeed;
        }
        if (u) {
            press_u = 1;
            py = -wspeed;
        }
        int pri = u ? 2 : d ? 0 : l ? 3 : r ? 1 : -1;
        bool some = l || r || u || d;
        // A reference, so the changes land in global.facing at once. A facing is kept while its
        // key is held: walking right and adding up still faces right, and letting go of right then
        // turns him up.
        double& f = global.facing;
        if (nopress == 1 && pri >= 0) f = pri;
        if (f == 2) {
            if (d) f = 0;
            if (!u && some) f = pri;
        }
        if (f == 0) {
            if (u) f = 2;
            if (!d && some) f = pri;
        }
        if (f == 3) {
            if (r) f = 1;
            if (!l && some) f = pri;
        }
        if (f == 1) {
            if (l) f = 3;
            if (!r && some) f = pri;
        }
        if (r) swordfacing = 1;
        if (l) swordfacing = -1;
        if (swordmode == 1 && button1_p() && swordcon == 0) {
            global.interact = interact::sword;
            swordsprite = rsprite;
            // The marker shows the slash in his place while his own image_alpha is 0.
            obj_marker* m = scr_dark_marker(x, y, rsprite);
            m->depth = depth;
            m->image_speed = 1;
            if (swordfacing == -1) {
                // A negative scale mirrors the sprite about its x, so it is moved one width over
                // to cover the same box. draw() shifts swordsprite in the same way.
                m->x += sprite_width();
                m->image_xscale = -image_xscale;
            }
            slashmarker = m->id;
            image_alpha = 0;
            // Keeps the walk animation below from overwriting the slash's frame and sprite.
            fun = 1;
            ow::sound("snd_laz_c");
            image_index = 0;
            image_speed = 0.5;
            swordtimer = 0;
            swordcon = 1;
            // With these cleared the next step sets nopress, so the first key after the slash
            // decides the facing afresh.
            press_l = press_r = press_u = press_d = 0;
            if (eng::Instance* hb = ow::create_named("obj_swordhitbox", m->x, m->y)) {
                hb->image_xscale = m->image_xscale;
                hb->image_yscale = image_yscale;
                swordhitbox = hb->id;
            }
        }
        nopress = 0;
        bool wall = walls_and_slide();
        // The run builds up only on steps that really move and meet no wall; anything else drops
        // it back to the slowest tier.
        if (run == 1 && !wall && (px != 0 || py != 0)) {
            runtimer += 1;
            runcounter += 1;
            runmove = true;
        } else {
            runtimer = 0;
        }
        x += px;
        y += py;
    }

    if (fun == 0) {
        // sx and sy date from the start of this step. After the last move the buffer of 6 falls by
        // 0.75 a step: the cycle runs three more steps, holds for four and rests on the eighth.
        if ((x != sx || y != sy) && nopress == 0) walkbuffer = 6;
        advance_walk_cycle(walkbuffer, walktimer, image_index, runmove != 0);
        walkbuffer -= 0.75;
        sprite_index = facing_sprite(*this);
        if (stepping == 1) {
            int fr = int(image_index);
            // The passing frames 0 and 2 rearm the sound, so frames 1 and 3 each play it once
            // however many steps they last.
            if (fr == 0 || fr == 2) stepped = 0;
            if ((fr == 1 || fr == 3) && stepped == 0) {
                stepped = 1;
                if (global.flag[nofootsteps] != 1) ow::sound(fr == 1 ? "snd_step1" : "snd_step2");
            }
        }
    }

    // The search comes after the move, so it starts from where he now stands.
    if (button1_p() && onebuffer < 0 && global.interact == interact::free) ow_interaction_search(*this);

    onebuffer -= 1;
    twobuffer -= 1;
    threebuffer -= 1;

    // Sent in each step in which he overlaps a door, whatever global.interact says.
    if (auto* door = eng::instance_place<obj_doorparent>(*this, x, y)) door->user_event(uev::door::touch);

    if (battlemode == 1) {
        // Hits are tested only below 0: an inv of 2 goes to 1, then 0, and the third step tests
        // again.
        global.inv -= 1;
        if (global.inv < 0)
            if (eng::TypeInfo* bt = eng::type_find("obj_overworldbulletparent")) heart_hits(*bt);
    }
}

void obj_mainchara::heart_hits(const eng::TypeInfo& bullets) {
    // Three shapes form the heart; a bullet under two of them is hit twice.
    eng::Instance* hits[3] = {
        eng::collision_rectangle(x + 12, y + 40, x + 27, y + 49, bullets, true, true, this),
        eng::collision_line(x + 12, y + 49, x + 19, y + 57, bullets, true, true, this),
        eng::collision_line(x + 26, y + 49, x + 19, y + 57, bullets, true, true, this)};
    // The event of one hit may destroy a bullet that a later entry also points to, so each is
    // checked again before use.
    for (eng::Instance* h : hits)
        if (h && h->is_alive()) h->user_event(uev::bullet::heart_hit);
}

void obj_mainchara::alarm_event(int n) {
    // A state other than a scene is left alone, so a late alarm cannot take control from a menu or
    // a door.
    if (n == 1 && global.interact == interact::scene) global.interact = interact::free;
}

void obj_mainchara::camera_follow() {
    eng::View& v = eng::world().room_state().views[0];
    if (darkmode == 1) {
        // The view is centred with the size measured in create(), so a later change of sprite does
        // not shift it. With a view 640 wide and initwd 38, x = 500 gives 500 - 301 = 199.
        v.x = x - std::floor(v.w / 2 - initwd / 2);
        v.y = y - std::floor(v.h / 2 - initht / 2);
    } else {
        v.x = x - std::floor(v.w / 2) + 11;
        v.y = y - std::floor(v.h / 2) + 17;
    }
    // In a room smaller than the view the upper limit would be negative; max() makes it 0, which
    // pins the view to the room's corner.
    v.x = eng::clamp(v.x, 0, std::max(0.0, eng::world().room_width() - v.w));
    v.y = eng::clamp(v.y, 0, std::max(0.0, eng::world().room_height() - v.h));
}

void obj_mainchara::end_step() {
    // During the giant queen's duel the duel owns the view.
    if (ow::type_has_instances("obj_ridodazuz_enemy")) return;
    if (eng::exists<obj_camera_advanced>()) {
        eng::with<obj_camera_advanced>([this](obj_camera_advanced& c) {
            // The advanced camera is told about the cutscene instead of being skipped, whereas the
            // plain follow below stops during one.
            c.cutscene = cutscene;
            c.user_event(uev::camera::pan_step);
        });
    } else if (cutscene == 0 && !ow::type_has_instances("obj_shake")) {
        camera_follow();
    }
    // Comes after the camera code, so the background objects get the event once this frame's view
    // has been handled.
    if (bg == 1) ow::user_event_all("obj_backgrounderparent", 0);
}

void obj_mainchara::draw() {
    if (swordmode != 1) draw_self();
    if (battlemode == 1) {
        // The heart fades in by 0.04 a frame, about twenty frames to 0.8, and out twice as fast.
        if (battlealpha < 0.8 && drawbattlemode == 1) battlealpha += 0.04;
        // global.heartx and hearty are relative to the camera, while the heart object below keeps
        // room coordinates. The offset of 12 and 40 is also the corner of the box in heart_hits().
        global.heartx = x + 12 - camerax();
        global.hearty = y + 40 - cameray();
    } else if (battlealpha > 0) {
        battlealpha -= 0.08;
    }
    if (auto* h = eng::get<obj_overworldheart>(int(battleheart))) {
        h->image_alpha = battlealpha;
        h->x = x + 12;
        h->y = y + 40;
    }
    if (swordmode != 1 && battlealpha > 0) {
        int heart = -1;
        if (fun == 0) {
            static const char* hs[4] = {"spr_vrelld_heart", "spr_vrellr_heart", "spr_vrellu_heart",
                                        "spr_vrelll_heart"};
            // The mask keeps the index within the four names whatever the facing holds: 5 becomes
            // 1.
            heart = eng::sprite_find(hs[eng::to_int(global.facing) & 3]);
        } else if (sprite_index >= 0 && sprite_index == eng::sprite_find("spr_vrelld_slide")) {
            heart = eng::sprite_find("spr_vrelld_slide_heart");
        }
        // Still -1 when a scene has put him in a sprite other than the slide; then no heart
        // version is drawn over him.
        if (heart >= 0)
            eng::draw_sprite_ext(heart, image_index, x, y, image_xscale, image_yscale, 0,
                                 image_blend, battlealpha);
    }
    // The heart's outline shows in sword mode too.
    if (battlealpha > 0) {
        int outline = eng::sprite_find("spr_heart_outline2");
        if (outline >= 0)
            eng::draw_sprite_ext(outline, 0, x + 12, y + 40, 1, 1, 0, eng::c_white,
                                 std::min(1.0, 2 * battlealpha));
    }
    if (swordmode == 1 && swordsprite >= 0) {
        // During a slash image_alpha is 0, so this draws him invisible while the marker is seen.
        double dx = swordfacing == -1 ? x + sprite_width() : x;
        double xs = swordfacing == -1 ? -image_xscale : image_xscale;
        eng::draw_sprite_ext(swordsprite, image_index, dx, y, xs, image_yscale, image_angle,
                             image_blend, image_alpha);
    }
}

// Tests solid blocks only; people and the room's edge, which hold the player in blocked(), do not
// count here.
double scr_move_step_solids_direction(eng::Instance& self, double distance, double direction) {
    double dx = eng::lengthdir_x(distance, direction), dy = eng::lengthdir_y(distance, direction);
    auto blocked = [&](double a, double b) {
        return eng::place_meeting<obj_solidblock>(self, self.x + a, self.y + b);
    };
    if (blocked(dx, dy)) {
        // When the diagonal is blocked the horizontal part is tried first. A step of (3, 4) with
        // (3, 0) clear moves 3 to the side and returns 3, not 5.
        if (!blocked(dx, 0))
            dy = 0;
        else if (!blocked(0, dy))
            dx = 0;
    }
    self.x += dx;
    self.y += dy;
    return std::hypot(dx, dy);
}

obj_mainchara* player() { return eng::find<obj_mainchara>(); }
