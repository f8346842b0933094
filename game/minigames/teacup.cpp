/*
 * Simulates a cup ride on a rising screw, the bullets that circle above it and the scenery around
 * it. obj_teacup::step() is a state machine: it rises into place, boards the party, rides, judges
 * the score, throws the party out and hands control back, with waitingAround as the one timer its
 * states share. Bullets hold their ride's id in master, move themselves round its axis and write
 * score, boost and sound flags straight into the ride. The cups are bare markers that the ride
 * positions and the bullets test against. Patterns are laid from the bottom up, before a trip
 * starts.
 */
#include "game/minigames/teacup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "game/battle/damage.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/motion.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/chests.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/screen/scene_calls.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_teacup) {}
VEL_REGISTER(obj_markercup) {}
VEL_REGISTER(obj_teacup_scoreboard) {}
VEL_REGISTER(obj_teacup_landingspot) {}
VEL_REGISTER(obj_teacup_reverser) {}
VEL_REGISTER(obj_dw_pancakemaker) {}
VEL_REGISTER(obj_teacup_bullet) {}
VEL_REGISTER(obj_teacup_bullet_dead) {}
VEL_REGISTER(obj_teacupParallaxer) {}
VEL_REGISTER(obj_controller_room_dw_cyber_teacup_final) {}
VEL_REGISTER(obj_controller_dw_cyber_teacup_final) {}

namespace {

// Marks a position that was not given before create() ran; create() then works out a default. Real
// coordinates must never equal this number.
constexpr double kUnset = -100000;
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180; }
double wrap360(double a) {
    a = std::fmod(a, 360);
    // fmod keeps the sign of its input, so negative angles need the extra turn: -30 becomes 330.
    // The result is at least 0 and below 360.
    return a < 0 ? a + 360 : a;
}
// Moves v towards to and lands on it exactly, never past it, which lets callers test the result
// with ==. approach(95, 100, 12) gives 100. The amount by must not be negative, or v moves away
// from the target.
double approach(double v, double to, double by) { return v < to ? std::min(v + by, to) : std::max(v - by, to); }
double angle_between(double a, double b) {
    // Gives the shorter way round, from 0 to 180. For 350 and 10 the wrapped difference is 340, so
    // the result is 20.
    const double d = wrap360(a - b);
    return std::min(d, 360 - d);
}

// Sprites by character id: 0 none, 1 Vrell, 2 Zunka, 3 Akwen.
const char* const kSitting[4] = {"spr_teacup_vrell", "spr_teacup_vrell", "spr_teacup_zunka", "spr_teacup_akwen"};
const char* const kRolling[4] = {"spr_vrell_roll", "spr_vrell_roll", "spr_zunka_roll", "spr_akwen_roll"};
const char* const kLanding[4] = {"spr_vrell_land", "spr_vrell_land", "spr_zunka_land", "spr_akwen_land"};
// Index 0 is a cup without a rider. The null at 2 means place_cups() leaves that cup's sprite
// alone; pour_tea() swaps it instead.
const char* const kSomeTea[4] = {"spr_teacup_tea_some", "spr_teacup_vrell_tea_some", nullptr, "spr_teacup_akwen_tea_some"};
const char* const kFullTea[4] = {"spr_teacup_tea_full", "spr_teacup_vrell_tea_full", nullptr, "spr_teacup_akwen_tea_full"};

// The result indexes the four-entry sprite tables, so an id outside 0 to 3 falls back to 1 rather
// than reading past the end.
int char_id(double c) { return c >= 0 && c <= 3 ? int(c) : 1; }

// Slot 0 is the player and slots 1 and 2 are the followers in cinstance[0] and cinstance[1]. The
// result can be null, so callers check it before use.
eng::Instance* party_member(int slot) {
    if (slot == 0) return player();
    return inst(global.cinstance[size_t(slot - 1)]);
}

int sprite_frames(int s) {
    // The count is at least 1 even for an unknown sprite, so the callers' "last frame" of count
    // minus 1 is never negative.
    const eng::Sprite* i = eng::sprite_info(s);
    return i ? std::max(1, i->frame_count) : 1;
}

template <class Fn>
void for_target_rides(double target, Fn fn) {
    // A target that resolves to a living ride gets the call alone. Any other value, such as an
    // unset id, applies fn to each ride in the room.
    if (obj_teacup* t = eng::get<obj_teacup>(int(target))) {
        fn(*t);
        return;
    }
    eng::with<obj_teacup>([&](obj_teacup& t) { fn(t); });
}

}  // namespace

// ---- The ride ----

obj_teacup::obj_teacup() { sprite_index = spr("spr_teacup_platform"); }

void obj_teacup::create() {
    depth = 900000;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    startY = y;
    // endY has to be settled first because the default landing places below are measured from it.
    // A ride created at (280, 1720) gets endY 1620, and slot 1 would land at (480, 1524) on top.
    if (endY == kUnset) endY = y - 100;
    // The starting boost is saved before lay_pattern() runs; patterns that bring their own boost
    // then overwrite both values through ride_settings().
    riseSpeedBoostInitial = riseSpeedBoost;
    const double xo[3] = {64, 0, 0}, yo[3] = {0, -32, 32};
    for (size_t i = 0; i < 3; ++i) {
        // Only the x value is checked, so whoever sets a landing place must set x and y together.
        if (endPosX[i] == kUnset) {
            endPosX[i] = x + 200 + xo[i];
            endPosY[i] = endY + yo[i] - 64;
        }
        if (startPosX[i] == kUnset) {
            startPosX[i] = x - 200 - xo[i];
            startPosY[i] = startY + yo[i] - 64;
        }
        auto* c = eng::instance_create<obj_markercup>(x, y);
        cup_id[i] = c->id;
    }
    // startY was taken before this shift, so it stays the resting height, and state 0 travels from
    // the shifted y back to it.
    if (startOffset != kUnset) {
        state = 0;
        y += startOffset;
    }
    if (scoreboardExists) {
        auto* s = eng::instance_create<obj_teacup_scoreboard>(x, y);
        s->depth = depth - 9999;
        scoreboard = s->id;
    }
    lay_pattern();
    if (in_room("room_dw_mansion_b_west_2f") && global.tempflag[tempflags::teacupgameovers].num() > 0) {
        y = 600;  // a retry after a game over: the screw is nearly up already, and quicker
        riseSpeedInitial = riseSpeed = 12;
    }
    if (in_room("room_dw_city_postbaseball_1")) state = 999;
    place_cups();
}

void obj_teacup::lay_pattern() { scr_tb_pattern(*this, uniqueBulletPattern); }

void obj_teacup::remove_bullets() {
    // Several rides can share a room, so only bullets whose master is this ride are removed.
    const double me = id;
    eng::with<obj_teacup_bullet>([me](obj_teacup_bullet& b) {
        if (b.master == me) b.instance_destroy();
    });
}

void obj_teacup::destroy() { snd_stop(loopsound); }
// Destroyed or left behind with its room: the shadows' surface goes with it either way.
void obj_teacup::cleanup() {
    if (eng::surface_exists(shadow_surface)) eng::surface_free(shadow_surface);
    shadow_surface = -1;
}
void obj_teacup::room_end() { snd_stop(loopsound); }

void obj_teacup::user_event(int n) {
    if (n != 0) return;
    // The early return also blocks the readable text below, so until the switch is thrown the
    // upward basement ride does not react to being used.
    if (basement_up() && flag(velflags::basementswitch) != 1) return;  // the screw is dead until the switch
    if (state == 1) {
        board();
    } else if (state == 999 && global.interact == interact::free) {
        if (auto* r = eng::nearest<obj_readable_room1>(x, y)) r->user_event(0);
    }
}

void obj_teacup::board() {
    obj_mainchara* p = player();
    global.interact = interact::scene;
    if (p) {
        p->cutscene = 1;
        p->battlemode = 1;
        p->drawbattlemode = 0;
    }
    const double vw = camerawidth(), rw = eng::world().room_width();
    // The view is centred on the ride but kept inside the room. With a room narrower than the view
    // the upper limit becomes 0 instead of negative, which std::clamp needs to have a valid range.
    const double tx = centerX ? std::clamp(x - vw / 2, 0.0, std::max(0.0, rw - vw)) : camerax();
    const double ty = centerY ? y - camTarget : cameray();
    if (centerX || centerY) scr_pan_lerp(tx, ty, 8);
    // The player always counts, and each living follower adds one. Slots from 0 to partySize - 1
    // are then used for cups, jumps and landing.
    partySize = 1;
    for (int f = 0; f < 2; ++f)
        if (inst(global.cinstance[size_t(f)])) partySize += 1;
    snd_play(snd_find("snd_jump"));
    for (int i = 0; i < int(partySize); ++i) {
        eng::Instance* who = party_member(i);
        // The character of each seat is kept for the whole trip, since the sprites for sitting,
        // rolling and landing are all chosen from it later.
        cup_char[size_t(i)] = global.char_[size_t(i)];
        if (!who) continue;
        // The real character stays where it was, only invisible, and a rolling marker makes the
        // jump in its place. land_step() moves the character and shows it again, so a path that
        // skips it would leave the party hidden.
        who->image_alpha = 0;
        global.facing = 0;
        eng::Instance* cup = inst(cup_id[size_t(i)]);
        obj_marker* m = scr_dark_marker(who->x, who->y, spr(kRolling[char_id(cup_char[size_t(i)])]));
        if (!m) continue;
        m->image_speed = 0.5;
        scr_depth(*m);
        if (cup) scr_jump_to_point(*m, cup->x, cup->y - 10, 16, jumpInDuration);
        scr_doom(*m, jumpInDuration);
    }
    state = 2;
    // Same length as the jumps and the markers' lifetime, so the seated sprites replace the
    // rolling markers as these disappear.
    waitingAround = jumpInDuration;
}

// Sets each cup on an ellipse half as high as it is wide, which gives the tilted view. At 0
// degrees a cup is on the right, at 90 at the back and at 270 in front, where its depth is lowest
// and it covers the others. c->spin carries the angle to the bullets' hit test, so this has to run
// after the ride has moved.
void obj_teacup::place_cups() {
    for (int i = 0; i < 3; ++i) {
        auto* c = eng::get<obj_markercup>(int(cup_id[size_t(i)]));
        if (!c) continue;
        const double a = cup_angle(i);
        c->x = x + cupDistanceFromCenter * std::cos(rad(a)) - 20;
        c->y = y - cupDistanceFromCenter / 2 * std::sin(rad(a)) - 16 - 54;
        // One sprite frame covers 30 degrees, so an angle of 95 shows frame 3.
        c->image_index = std::floor(wrap360(a) / 30);
        c->spin = a;
        c->depth = depth - 201 + 56 * std::sin(rad(a));
        const bool riding = (state == 5 || state == 6) && i < partySize;
        if (teaFilled > 0.1 && cup_char[size_t(i)] != 2) {
            // Outside states 5 and 6 the plain cup of index 0 is used, as nobody is shown sitting
            // in it.
            const int who = riding ? char_id(cup_char[size_t(i)]) : 0;
            if (const char* s = teaFilled >= 1 ? kFullTea[who] : kSomeTea[who]) c->sprite_index = spr(s);
        }
        // On the way up the cups after the first dim to 0.15 and come back near the top. With
        // riseSpeed 3 and a range of 120 they regain 0.045 a step. On the way down the alpha is
        // left as it is.
        if (fadeOutOthers && i > 0 && !reverse) {
            if (state == 5) {
                const double dest = reverse ? startY : endY;
                const double near = uniqueRideExperience == 4 ? 900 : 120;
                if (std::abs(y - dest) < near)
                    c->image_alpha = approach(c->image_alpha, 1, 0.02 + riseSpeed / near);
                else
                    c->image_alpha = approach(c->image_alpha, 0.15, 0.05);
            } else {
                c->image_alpha = approach(c->image_alpha, 1, 0.05);
            }
        }
    }
}

void obj_teacup::follow_camera(double travelled) {
    // The camera stays still until the ride has covered camFollowAfter pixels, so short moves near
    // a stop do not scroll the view.
    if (!camFollow || travelled <= camFollowAfter) return;
    const double rh = eng::world().room_height();
    // Closes a fifth of the gap each step, for a soft follow. Past twice the threshold the view
    // may lag at most 140 pixels below its target, so a fast ride cannot leave the screen at the
    // top.
    double vy = cameray() + (y - camTarget - cameray()) * 0.2;
    vy = std::clamp(vy, 0.0, std::max(0.0, rh - 480));
    if (travelled > 2 * camFollowAfter) vy = std::min(vy, y - camTarget + 140);
    if (held) vy = y - camTarget + 4 * v;
    cameray_set(vy);
    // Swings the view left and right with shrinking width: a timer of 5 gives offsets of -4, 3,
    // -2, 1 and 0. The last step has no offset, so the view ends centred again.
    if (shaketimer > 0) {
        shaketimer -= 1;
        const double off = int(shaketimer) % 2 == 0 ? -shaketimer : shaketimer;
        const double vw = camerawidth(), rw = eng::world().room_width();
        camerax_set(std::clamp(x - vw / 2, 0.0, std::max(0.0, rw - vw)) + off);
    }
}

void obj_teacup::ride_step() {
    // The arrow hint waits for the first boost of any kind. Until then idletimer counts the steps,
    // and afterwards the flag keeps the hint from returning.
    if (in_room("room_dw_cyber_battle_maze_1") && flag(velflags::teacuphint) == 0) {
        if (riseSpeedBoost == 0) {
            idletimer += 1;
        } else {
            set_flag(velflags::teacuphint, 1);
            idletimer = 0;
        }
    }
    // y grows downwards, so -1 is up and 1 is down.
    const double d = reverse ? 1 : -1;
    const double dest = reverse ? startY : endY;
    // Stops the ride at holdHeight on the way up, tested against the next move so that it is not
    // overshot. heldThisRide allows one hold per trip; without it the ride would be caught again
    // as soon as the hold ended.
    if (!held && !heldThisRide && holdHeight > -1 && !reverse && y + v * d < holdHeight) {
        y = holdHeight;
        held = heldThisRide = true;
        heldAmount = 0;
    }
    if (held) {
        const double step_v = v;
        // During a hold y stands still and the surroundings move instead: the columns shift, and
        // this ride's bullets sink by v, so they arrive as if the ride were climbing. draw() adds
        // heldAmount to the base for the same reason. The hold ends after holdDistance pixels.
        eng::with<obj_teacupParallaxer>([step_v](obj_teacupParallaxer& p) { p.autoamount -= 2 * step_v; });
        heldAmount += v;
        const double me = id;
        eng::with<obj_teacup_bullet>([me, step_v](obj_teacup_bullet& b) {
            if (b.master == me) b.centerY += step_v;
        });
        if (heldAmount >= holdDistance) held = false;
    }
    const bool pouring = held && uniqueRideExperience == 4 && scr_sideb_get_phase() != 3;
    if (pouring) pour_tea();
    // Down or left gives 1, up or right gives -1, and keys from both groups together cancel to 0.
    const double h = (down_h() || left_h()) && !(up_h() || right_h())   ? 1
                     : (up_h() || right_h()) && !(down_h() || left_h()) ? -1
                                                                         : 0;
    const bool moves = !held;
    const bool down_basement = uniqueRideExperience == 1 && reverse;
    const double turn = pouring ? 0 : down_basement ? 2 : spinSpeed;
    // In mode 0 the cups turn by themselves and the keys move the ride up and down. In mode 1 the
    // keys turn the cups and the ride travels alone; in other modes both happen without the keys.
    // The basement trip down ignores the mode and turns by a fixed 2.
    if (mode == 0 && !down_basement) {
        spin -= turn;
        if (moves) y += h * v;
    } else {
        spin += mode == 1 && !down_basement ? turn * h : turn * d;
        if (moves) y = approach(y, dest, v);  // either way along the screw, never past the stop
    }
    spin = wrap360(spin);
    follow_camera(reverse ? std::abs(endY - y) : std::abs(startY - y));
    if (y == dest) {
        state = 6;
        eng::instance_create<obj_shake>(0, 0);
        snd_play(snd_find("snd_impact"));
    }
    // The boost drains a little each step, so speed has to be renewed by catching bullets. With a
    // friction of 0.15 a boost of 8 lasts 54 steps.
    if (riseSpeedBoost != 0) riseSpeedBoost = approach(riseSpeedBoost, 0, riseSpeedBoostFriction);
    // crusher holds the new id, so the press is created once, when the ride comes within 100
    // pixels of its stop.
    if ((uniqueRideExperience == 2 || uniqueRideExperience == 3) && crusher == -4 && std::abs(y - dest) < 100) {
        auto* c = eng::instance_create<obj_dw_pancakemaker>(x, endY - 510);
        c->image_xscale = c->image_yscale = 2;
        c->depth = depth - 1000;
        crusher = c->id;
    }
}

void obj_teacup::arrive() {
    remove_bullets();
    if (reverse) theScore = 0;
    snd_stop(loopsound);
    // state stays 6 while the impact shake lives, so this method runs again each step; the lines
    // above must therefore bear being repeated. The score is judged only once the shake is gone.
    if (eng::exists<obj_shake>()) return;
    if (scoreboardExists && !reverse && theScore < scoreboardGoal) {
        snd_play(snd_find("snd_error"));
        state = 6.1;
        waitingAround = 30;
    } else {
        state = 7;
    }
}

void obj_teacup::leave() {
    // Passes the party straight on to another ride. The members are moved to their cups first,
    // because the next ride's board() starts the jumps from their positions. It boards only if
    // that ride is idle in state 1, and rideToRide shortens its wait before the start.
    if (uniqueRideExperience == 2) {
        for (int i = 0; i < int(partySize); ++i)
            if (eng::Instance* who = party_member(i))
                if (eng::Instance* c = inst(cup_id[size_t(i)])) {
                    who->x = c->x;
                    who->y = c->y - 10;
                    who->image_alpha = 1;
                }
        for (double c : cup_id)
            if (eng::Instance* m = inst(c)) m->sprite_index = spr("spr_teacup_empty");
        if (auto* next = eng::get<obj_teacup>(int(jumpToRide))) {
            next->rideToRide = 1;
            next->user_event(0);
        }
        snd_play(snd_find("snd_jump"));
        state = 12;
        return;
    }
    snd_play(snd_find("snd_jump"));
    for (int i = 0; i < int(partySize); ++i) {
        eng::Instance* c = inst(cup_id[size_t(i)]);
        if (!c) continue;
        obj_marker* m = scr_marker(c->x, c->y, spr(kRolling[char_id(cup_char[size_t(i)])]));
        m->image_xscale = m->image_yscale = 2;
        m->image_index = 0;
        m->image_speed = 0.5;
        const double tx = reverse ? startPosX[size_t(i)] : endPosX[size_t(i)];
        const double ty = reverse ? startPosY[size_t(i)] : endPosY[size_t(i)];
        scr_jump_to_point(*m, tx, ty, 16, jumpOutDuration);
        // These markers have no doom timer, unlike those in board(). Their ids are kept so that
        // they can play the landing and be removed in land_step().
        jumpMarker[size_t(i)] = m->id;
    }
    for (double c : cup_id)
        if (eng::Instance* m = inst(c)) m->sprite_index = spr("spr_teacup_empty");
    state = 8;
    waitingAround = jumpOutDuration;
}

void obj_teacup::land_step() {
    if (obj_mainchara* p = player()) {
        p->battlemode = 0;
        p->drawbattlemode = 1;
    }
    int stopped = 0;
    for (int i = 0; i < int(partySize); ++i)
        if (eng::Instance* m = inst(jumpMarker[size_t(i)])) {
            // Holds the last frame, as the animation would otherwise start over. A stopped marker
            // is counted through its zero speed.
            if (m->image_index >= sprite_frames(m->sprite_index) - 1) {
                m->image_speed = 0;
                m->image_index = sprite_frames(m->sprite_index) - 1;
            }
            if (m->image_speed == 0) ++stopped;
        }
    // A full party of three that has finished landing cuts the rest of the wait to 6 steps; a
    // smaller one waits the full time.
    if (stopped >= 3) waitingAround = std::min(waitingAround, 6.0);
    waitingAround -= 1;
    if (waitingAround > 0) return;
    for (int i = 0; i < int(partySize); ++i) {
        eng::Instance* m = inst(jumpMarker[size_t(i)]);
        eng::Instance* who = party_member(i);
        if (m && who) {
            // The real characters take the markers' places before becoming visible, and the
            // followers' trail is rebuilt after that, from the new positions.
            who->x = m->x;
            who->y = m->y;
        }
        if (who) who->image_alpha = 1;
        if (m) m->instance_destroy();
        jumpMarker[size_t(i)] = -4;
    }
    global.facing = 0;
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { scr_caterpillar_interpolate(c); });
    state = 10;
}

void obj_teacup::control_back() {
    eng::with<obj_darkcontroller>([](obj_darkcontroller& d) { d.charcon = 0; });
    global.interact = interact::free;
    myPitch = 1;
    if (obj_mainchara* p = player()) p->cutscene = 0;
    riseSpeedBoost = riseSpeedBoostInitial;
    heldAmount = 0;
    if (!returnOnFinish) {
        // The direction of the finished trip is read before reverse is flipped. After a climb the
        // next use goes down; after a descent the ride is ready to climb, with new bullets if
        // regenerateBullets is set. A ride with a scoreboard first turns its cups straight in
        // state 13.
        const bool went_down = reverse;
        state = scoreboardExists && went_down ? 13 : 1;
        if (state == 13)
            if (auto* s = eng::get<obj_teacup_scoreboard>(int(scoreboard))) s->scoreCol = 14483711;
        reverse = !reverse;
        if (!reverse && regenerateBullets) lay_pattern();
    } else {
        state = 11;
    }
    // These special rides override the state chosen above, so they must stay last. reverse has
    // already been flipped here: for a ride that does not return by itself, true means that it has
    // just gone up.
    if (uniqueRideExperience == 3) state = 12;
    if (uniqueRideExperience == 4 && reverse) state = 12;
    if (uniqueRideExperience == 1 && reverse) {
        state = 14;
        x = restX;
        y = restY;
    }
}

void obj_teacup::pour_tea() {
    // Pours three streams on every third step until teaBullets runs out. Starting from 10 it pours
    // at 9, 6, 3 and 0, four times in all.
    if (teaBullets > 0) {
        teaBullets -= 1;
        if (std::fmod(teaBullets, 3) == 0) scr_tb_make_split(*this, 800, cup_angle(0), 0, 3, 5);
    }
    const eng::BBox box = eng::instance_bbox(*this);
    bool drinking = false;
    const double me = id;
    eng::with<obj_teacup_bullet>([&](obj_teacup_bullet& b) {
        if (b.master != me || drinking) return;
        const eng::BBox o = eng::instance_bbox(b);
        // Overlap of the two boxes, with the ride's box reaching 10 pixels higher. One touching
        // bullet is enough, and the rest are then skipped.
        drinking = o.right >= box.left && o.left <= box.right && o.bottom >= box.top - 10 && o.top <= box.bottom;
    });
    eng::Instance* cup = inst(cup_id[1]);
    if (drinking) {
        if (cup && cup->sprite_index == spr("spr_teacup_zunka")) cup->sprite_index = spr("spr_teacup_zunka_tea");
        // Repeats the swallow sound every 6 steps for as long as the tea keeps arriving.
        teatimer -= 1;
        if (teatimer <= 0) {
            snd_play(snd_find("snd_swallow"));
            teatimer = 6;
        }
    } else if (cup && cup->sprite_index == spr("spr_teacup_zunka_tea")) {
        cup->sprite_index = spr("spr_teacup_zunka");
    }
    // Turns the cups to 8 degrees the shorter way. From 300 it runs up to 368, which ride_step()
    // wraps back to 8. The normal turn is 0 while pouring, so the two do not fight.
    spin = approach(spin, spin >= 188 ? 368 : 8, spinSpeed);
}

// Bullets only raise these flags, and the ride plays each sound once a step and clears the flag.
// However many bullets sink or bounce together, the sound is not stacked.
void obj_teacup::serve_sounds() {
    if (wooshnoise) {
        const double s = snd_play_x(snd_find("snd_swallow"), 0.1, 0.6);
        snd_volume(s, 1, 1);
        wooshnoise = 0;
    }
    if (bouncenoise) {
        const double s = snd_find("snd_jump");
        if (!snd_is_playing(s)) snd_play_pitch(s, 1.5);
        bouncenoise = 0;
    }
    if (swallownoise) {
        snd_play(snd_find("snd_swallow"));
        swallownoise = 0;
    }
}

void obj_teacup::step() {
    camTarget = reverse ? camTargetHeightReverse : camTargetHeightNormal;
    // The cap comes before v is computed, so a run of catches cannot push the speed past
    // riseSpeedBoostMax. A tutorial ride moves by its boost alone and stands still until it has
    // one.
    riseSpeedBoost = std::min(riseSpeedBoost, riseSpeedBoostMax);
    v = (reverse ? riseSpeedReverse : riseSpeed) + riseSpeedBoost;
    if (tutorialRide) v = riseSpeedBoost;
    if (uniqueRideExperience == 1 && reverse && global.tempflag[tempflags::teacupgameovers].num() > 0)
        v = 12;  // after a game over the screw hurries the party back down

    if (state == 0 && uniqueRideExperience == 1 && flag(velflags::basementswitch) == 1) {
        instance_destroy();  // once the switch is thrown the screw has carried the party up for good
        return;
    }
    if (state == 0) {
        const double rest = reverse ? endY : startY;
        y = approach(y, rest, riseSpeedInitial);
        if (y == rest) {
            state = 1;
            if (uniqueRideExperience == 1) {
                snd_play(snd_find("snd_impact"));
                eng::instance_create<obj_shake>(0, 0);
                state = 0.1;
                waitingAround = 15;
            }
        }
    }
    // The && stops early in other states, so the shared timer counts down only for the state that
    // owns it. The same pattern is used below for states 2, 4 and 8.
    if (state == 0.1 && --waitingAround <= 0) state = 1;
    if (state == 2 && --waitingAround <= 0) {
        state = 3;
        snd_play(snd_find("snd_wing"));
    }
    if (state == 3) {
        for (int i = 0; i < int(partySize); ++i)
            if (eng::Instance* c = inst(cup_id[size_t(i)])) {
                c->sprite_index = spr(kSitting[char_id(cup_char[size_t(i)])]);
                c->image_index = 0;
            }
        state = 4;
        // The boarding place is stored with the wait, as the shaking below moves x and y away from
        // it.
        waitingAround = rideToRide ? 3 : basement_up() ? 45 : 15;
        restX = x;
        restY = y;
    } else if (state == 4 && basement_up() && waitingAround > 1) {
        // The old screw grinds into motion: it shakes, then settles before it climbs.
        waitingAround -= 1;
        spin = approach(spin, 0, spinSpeed);
        // From 45 the ride shakes for 30 steps (44 down to 15) and stands still for 14 more. The
        // next branch takes the last count and starts the trip.
        const bool shaking = waitingAround >= 15;
        x = restX + (shaking ? eng::irandom_range(-5, 5) : 0);
        y = restY + (shaking ? eng::irandom_range(-5, 5) : 0);
    } else if (state == 4 && --waitingAround <= 0) {
        if (uniqueRideExperience == 1) {
            x = restX;
            y = restY;
        }
        state = 5;
        heldThisRide = false;
        loopsound = snd_loop(snd_find("snd_teacup_loop"));
        // The pitch is set once from the speed at departure: 0.57 at v = 3.
        snd_pitch(loopsound, 0.3 + 0.09 * v);
        snd_volume(loopsound, 0.3, 0);
    } else if (state == 5) {
        ride_step();
    }
    if (auto* c = eng::get<obj_dw_pancakemaker>(int(crusher))) {
        // Falls faster than the ride moves and is stopped at its height, so once it has landed it
        // stays on the ride. crushed keeps the impact to one time.
        c->y = std::min(double(y), c->y + 5 + v);
        if (c->y >= y && !crushed) {
            crushed = true;
            eng::instance_create<obj_shake>(0, 0);
            snd_play(snd_find("snd_impact"));
        }
    }
    // restX and restY still hold the boarding place here. They must take the arrival place before
    // the shaking in states 7 to 9, which would otherwise throw the ride back to where it started.
    if (state == 6 && basement_up()) {
        restX = x;
        restY = y;
    }
    if (state == 6) arrive();
    if (uniqueRideExperience == 1 && !reverse && (state == 7 || state == 8 || state == 9)) {
        x = restX + eng::irandom_range(-3, 3);
        y = restY + eng::irandom_range(-1, 1);
    }
    if (state == 6.1) {
        waitingAround -= 1;
        if (auto* s = eng::get<obj_teacup_scoreboard>(int(scoreboard)))
            s->scoreCol = int(waitingAround / 5) % 2 == 0 ? eng::c_black : eng::c_red;
        if (waitingAround <= 0) {
            if (auto* s = eng::get<obj_teacup_scoreboard>(int(scoreboard))) s->scoreCol = 14483711;
            // After a missed goal the party stays seated and the same ride runs back down, with no
            // new boarding. arrive() clears the score at the bottom.
            reverse = true;
            state = 5;
        }
    }
    if (state == 7) leave();
    if (state == 8 && --waitingAround <= 0) {
        int longest = 0;
        for (int i = 0; i < int(partySize); ++i)
            if (eng::Instance* m = inst(jumpMarker[size_t(i)])) {
                m->sprite_index = spr(kLanding[char_id(cup_char[size_t(i)])]);
                m->image_index = 0;
                m->image_speed = 0.25;
                longest = std::max(longest, sprite_frames(m->sprite_index));
            }
        // Long enough for the slowest landing animation at a quarter frame per step, plus 12:
        // eight frames give 32 + 12 = 44 steps.
        waitingAround = 12 + longest / 0.25;
        snd_play(snd_find("snd_wing"));
        const size_t lead = 0;
        const double lx = reverse ? startPosX[lead] : endPosX[lead], ly = reverse ? startPosY[lead] : endPosY[lead];
        // An invisible marker at the leader's landing place serves only as a target for the camera
        // pan and removes itself after 30 steps.
        obj_marker* spot = scr_marker(lx, ly, spr("spr_vrelld"));
        spot->visible = false;
        if (uniqueRideExperience != 1) scr_pan_to_obj(*spot, 12);
        scr_doom(*spot, 30);
        state = 9;
    }
    if (state == 9) land_step();
    if (state == 10) control_back();
    // Rides that return by themselves sink back empty and get fresh bullets only at the bottom,
    // since lay_pattern() measures heights from the current y.
    if (state == 11) {
        y = approach(y, startY, riseSpeedInitial);
        spin = wrap360(spin - riseSpeedInitial);
        if (y == startY) {
            state = 1;
            lay_pattern();
        }
    }
    if (state == 14) {
        y += 10;
        if (y > eng::world().room_height() + 500) state = 12;
    }
    if (state == 13) {
        // Turns to the nearer end, 0 or 360, which are the same position, and stores it as 0. From
        // 200 it goes up, from 100 down.
        spin = spin >= 180 ? approach(spin, 360, spinSpeed) : approach(spin, 0, spinSpeed);
        if (spin == 0 || spin == 360) {
            spin = 0;
            state = 1;
        }
    }

    // Comes after all the states, so cups and scoreboard use this step's final position and no
    // longer trail the ride.
    place_cups();
    if (auto* s = eng::get<obj_teacup_scoreboard>(int(scoreboard))) {
        s->x = x;
        s->y = y + 92;
        s->theScore = state == 6.1 ? scoreboardGoal : theScore;
        const int frames = sprite_frames(s->sprite_index);
        // Spreads the score over the sprite's frames, with max() guarding against a goal of 0.
        // With 11 frames, 3 of 6 points show frame 5.
        s->image_index = std::floor(std::min(1.0, s->theScore / std::max(1.0, scoreboardGoal)) * (frames - 1));
        if (s->theScore >= scoreboardGoal) {
            s->image_index = frames - 1;
            // A missed goal is shown in full while it flashes, never in the colour of success.
            if (state != 6.1) s->scoreCol = eng::c_lime;
        }
    }
    const bool hint = state == 5 && idletimer > 30 && flag(velflags::teacuphint) == 0;
    // The arrows fade in by 15 percent of the remaining gap each step and fade out faster, by 35
    // percent.
    hintalpha += ((hint ? 1 : 0) - hintalpha) * (hint ? 0.15 : 0.35);
    serve_sounds();
}

void obj_teacup::draw() {
    double b = startY + heldAmount;
    if (startOffset != kUnset && startOffset > 0) b += startOffset;
    const int screw = spr("spr_teacup_screw");
    const eng::Sprite* si = eng::sprite_info(screw);
    const double sh = si ? si->height : 15;
    // The screw is as long as the climb: one piece per doubled sprite height plus the end piece.
    // With a height of 15, a climb of 100 draws 4 pieces.
    const int n = int(std::floor((b - y) / (2 * sh))) + 1;
    for (int k = 0; k < n; ++k) {
        if (k == 0)
            eng::draw_sprite_ext(spr("spr_teacup_screw_end"), 0, x, b + 24 - 2, 2, 2, 0, eng::c_white, 1);
        else
            eng::draw_sprite_ext(screw, 0, x, b + 24 - 30 * k, 2, 2, 0, eng::c_white, 1);
    }
    eng::draw_sprite_ext(spr("spr_teacup_base"), 0, x, b + 20, image_xscale, image_yscale, 0, eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_teacup_center"), std::floor(spin / 22.5), x, y, image_xscale, image_yscale, 0,
                         eng::c_white, 1);
    draw_shadows();
    if (hintalpha > 0.01) {
        const int arrow = spr("spr_teacuparrow");
        eng::draw_sprite_ext(arrow, 0, x + 68, y + 34 - 2 * std::sin(idletimer / 3), 2, 2, 0, eng::c_white, hintalpha);
        eng::draw_sprite_ext(arrow, 0, x - 72, y + 34 + 2 * std::sin(idletimer / 3), -2, 2, 0, eng::c_white, hintalpha);
    }
}

void obj_teacup::draw_shadows() {
    const eng::Sprite* me = eng::sprite_info(sprite_index);
    if (!me) return;
    const double left = x - me->xorigin * image_xscale, top = y - me->yorigin * image_yscale;
    const int w = int(me->width * image_xscale), h = int(me->height * image_yscale);
    // The surface is kept between frames and created again whenever it does not exist. It covers
    // just the platform, so shadows beyond its edge are cut off.
    if (!eng::surface_exists(shadow_surface)) shadow_surface = eng::surface_create(w, h);
    if (!eng::surface_set_target(shadow_surface)) return;
    eng::draw_clear_alpha(eng::c_black, 0);
    // Each shadow replaces what lies under it, so overlapping bullets never stack darker.
    const bool blend = eng::get_blend_enable();
    eng::set_blend_enable(false);
    eng::set_fog(true, eng::c_black);
    const double rid = id, ry = y;
    // Until a shadow with any darkness lands, the surface is clear all over, and a shadow faded
    // to nothing would only write clear pixels onto it.
    bool marked = false;
    eng::with<obj_teacup_bullet>([&](obj_teacup_bullet& b) {
        if (b.master != rid) return;
        const double oy = -(b.cupDistanceFromCenter / 2) * std::sin(rad(b.spin));
        // The shadow darkens as the bullet comes down: nothing at 300 pixels above the ride, 0.5
        // at 150 and full at its height. The share of the bullet that has already sunk is taken
        // off again.
        const double c = (b.centerY - (ry - 300)) / 300;
        const double a = std::clamp(c - b.cutOff / std::max(1.0, b.spriteHeightRoot), 0.0, 1.0);
        if (!marked && !(a * 255 >= 0.5)) return;
        marked = true;
        const double sx = b.x - left, sy = ry + oy - top;
        eng::draw_sprite_ext(b.sprite_index, b.image_index, sx, sy, b.image_xscale, b.image_yscale / 2, 0,
                             eng::c_black, a);
        if (b.lineToCenter) {
            eng::draw_set_alpha(a);
            eng::draw_line_width_colour(sx, sy, b.centerX - left, ry - top, 4, eng::c_black, eng::c_black);
            eng::draw_set_alpha(1);
        }
    });
    // Fog, blending and target are global drawing state, so they are put back before the finished
    // surface is drawn; otherwise it would land on itself or lose its transparency.
    eng::set_fog(false);
    eng::set_blend_enable(blend);
    eng::surface_reset_target();
    eng::draw_surface(shadow_surface, left, top);
}

// Puts each ride at its upper stop with the next trip going down, for a party that arrives at the
// top.
void scr_teacup_topstart() {
    eng::with<obj_teacup>([](obj_teacup& t) {
        t.y = t.endY;
        t.reverse = true;
    });
}

// ---- Companions ----

obj_markercup::obj_markercup() { sprite_index = spr("spr_teacup_empty"); }

void obj_markercup::create() {
    image_speed = 0;
    image_xscale = image_yscale = 2;
}

obj_teacup_scoreboard::obj_teacup_scoreboard() { sprite_index = spr("spr_teacup_scoreboard"); }

void obj_teacup_scoreboard::create() {
    image_speed = 0;
    image_xscale = image_yscale = 2;
    if (in_room("room_dw_cyber_teacup_final")) scr_depth(*this);
}

void obj_teacup_scoreboard::step() {
    // From here on this concerns a board in the final room that no ride owns. A ride's own board
    // gets its score rewritten by that ride each step, while a free one collects points from the
    // bullets directly.
    if (!in_room("room_dw_cyber_teacup_final") || eng::exists<obj_teacup>() == false) return;
    bool mine = false;
    const double me = id;
    eng::with<obj_teacup>([&](obj_teacup& t) { mine = mine || t.scoreboard == me; });
    if (mine || theScore != 70) return;
    scoreCol = eng::c_lime;
    // treasure remembers that the chest exists, as the score stays at 70 and this point is reached
    // on each later step.
    if (treasure == 0) {
        treasure = 1;
        eng::instance_create<obj_treasure_room>(2676, 1684);
    }
}

void obj_teacup_scoreboard::draw() {
    const auto col = eng::Color(int(scoreCol));
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_teacup_scoreboard_b"), image_index, x, y, image_xscale, image_yscale, 0, col, 1);
    if (theScore > 0) {
        const int digits = spr("spr_teacup_scoreboard_digits");
        // Frames 0 to 9 hold the units and frames from 10 on the tens: 47 draws frames 7 and 14,
        // and 5 draws frames 5 and 10.
        eng::draw_sprite_ext(digits, std::fmod(theScore, 10), x, y, 2, 2, 0, col, 1);
        eng::draw_sprite_ext(digits, 10 + std::floor(theScore / 10), x, y, 2, 2, 0, col, 1);
    }
}

void obj_teacup_landingspot::room_start() {
    const double px = x, py = y;
    // The slot indexes three-entry arrays, so it is clamped to 0 to 2. This replaces the default
    // places the ride worked out for itself, after which the spot has no further use.
    const size_t slot = size_t(std::clamp(partyMember, 0.0, 2.0));
    const bool end = rideEnd;
    for_target_rides(teacupTarget, [&](obj_teacup& t) {
        if (end) {
            t.endPosX[slot] = px;
            t.endPosY[slot] = py;
        } else {
            t.startPosX[slot] = px;
            t.startPosY[slot] = py;
        }
    });
    instance_destroy();
}

obj_teacup_reverser::obj_teacup_reverser() { sprite_index = spr("spr_solidblock"); }

void obj_teacup_reverser::step() {
    // If the player already stands here, the rides start from the top and go down without bullets.
    // Otherwise the trigger disappears once life reaches 5, so walking over the place later
    // changes nothing.
    if (player() && eng::place_meeting<obj_mainchara>(*this, x, y)) {
        for_target_rides(specificTeacup, [](obj_teacup& t) {
            t.reverse = true;
            t.tutorialRide = false;
            t.y = t.endY;
            t.remove_bullets();
        });
        instance_destroy();
        return;
    }
    if (++life >= 5) instance_destroy();
}

obj_dw_pancakemaker::obj_dw_pancakemaker() { sprite_index = spr("spr_dw_pancakemaker"); }

// ---- Bullets ----

obj_teacup_bullet::obj_teacup_bullet() { sprite_index = spr("spr_teacup_bullet"); }

void obj_teacup_bullet::create() {
    // The creation point becomes the axis the bullet circles, while x and y are recomputed from it
    // each step. It starts tiny and grows in step().
    centerX = x;
    centerY = y;
    image_xscale = image_yscale = 0.05;
    image_speed = 0;
    if (in_room("room_dw_mansion_b_west_2f")) damage = 5;
    if (master == -4)
        if (auto* t = eng::find<obj_teacup>()) master = t->id;
    const eng::Sprite* s = eng::sprite_info(sprite_index);
    spriteWidthRoot = s ? s->width : 1;
    spriteHeightRoot = s ? s->height : 1;
}

void obj_teacup_bullet::meet(obj_teacup& ride) {
    if (hitType == 0 || hitType == 3 || hitType == 4) {
        target = 0;
        // Clears the invulnerability counter, then moves the hidden party members onto their cups
        // so that the damage that follows uses the places where they are seen.
        global.inv = -1;
        for (int i = 0; i < 3; ++i) {
            eng::Instance* who = party_member(i);
            global.charinstance[size_t(i)] = who ? who->id : -4;
            if (who)
                if (eng::Instance* c = inst(ride.cup_id[size_t(i)])) {
                    who->x = c->x;
                    who->y = c->y;
                }
        }
        eng::with<obj_darkcontroller>([](obj_darkcontroller& d) { d.charcon = 1; });
        if (obj_mainchara* p = player()) {
            global.heartx = p->x - camerax();
            global.hearty = p->y - cameray();
        }
        scr_damage_all_overworld(*this);
        // Existing shakes are removed and the ride's own shaketimer moves the view instead, as
        // follow_camera() sets the camera during the trip.
        eng::with<obj_shake>([](obj_shake& s) { s.instance_destroy(); });
        ride.shaketimer = 5;
    } else if (hitType == 1) {
        // Each catch sounds a semitone higher than the one before, as 1.05946 is the twelfth root
        // of 2; twelve in a row double the pitch. The sound comes before the raise, so the first
        // one plays at 1.
        if (ride.theScore == 0) ride.myPitch = 1;
        snd_play_pitch(snd_find("snd_teacup_catch"), ride.myPitch);
        ride.riseSpeedBoost += boostAmount;
        ride.theScore += 1;
        ride.tutorialRide = false;
        ride.myPitch *= 1.05946;
        if (in_room("room_dw_cyber_teacup_final"))
            eng::with<obj_teacup_scoreboard>([](obj_teacup_scoreboard& s) { s.theScore += 1; });
    }
    // Tea survives the hit and goes on falling. All other types are replaced by a fading copy that
    // keeps its height relative to the ride.
    if (hitType == 5) return;
    auto* d = eng::instance_create<obj_teacup_bullet_dead>(x, y);
    d->sprite_index = sprite_index;
    d->image_index = image_index;
    d->image_xscale = image_xscale + 0.2;
    d->image_yscale = image_yscale + 0.2;
    d->image_alpha = image_alpha;
    d->image_blend = image_blend;
    d->master = master;
    d->posY = y - ride.y;
    instance_destroy();
}

void obj_teacup_bullet::step() {
    auto* ride = eng::get<obj_teacup>(int(master));
    if (!ride) return;
    if (init == 0) {
        init = 1;
        // Read on the first step because scr_tb_make() names the ride only after create() has run.
        // A distance set beforehand is kept.
        if (cupDistanceFromCenter == 0) cupDistanceFromCenter = ride->cupDistanceFromCenter;
    }
    const double r = cupDistanceFromCenter;
    if (bouncing) centerY = ride->y;
    // Bullets circle only during the trip, so a waiting party always meets the pattern as it was
    // laid.
    if (ride->state == 5) spin += spinrate;
    spin = wrap360(spin);
    double raise = 0;
    if (hitType == 5) {
        // Tea ignores spinrate: it turns against the ride's spin at a fixed offset and falls 4
        // pixels a step.
        spin = wrap360(-ride->spin + offsetAngle + 25);
        centerY += 4;
        raise = 16;
    }
    const double ox = r * std::cos(rad(spin)), oy = -(r / 2) * std::sin(rad(spin));
    x = centerX + ox;
    y = centerY + oy - bounceCurrent;
    // Uses the same half-height ellipse as the cups. A bullet in front has a positive oy and thus
    // a lower depth, a larger size and a brighter colour: at a radius of 64 the scale runs from
    // 1.75 at the back to 2.25 in front.
    depth = hitType == 5 ? ride->depth - 400 : ride->depth - 200 - oy - 5;
    const double goal = 2 + oy / 128;
    const double sc = approach(image_xscale, goal, 0.05);
    image_xscale = image_yscale = sc;
    const double f = std::max(0.0, 0.3 - oy / 256);
    image_blend = eng::merge_colour(eng::Color(int(colClose)), eng::Color(int(colFar)), f);
    const eng::Sprite* s = eng::sprite_info(sprite_index);
    const double yorig = s ? s->yorigin : 0;
    const double drawn_h = spriteHeightRoot * sc;
    const double bottom = y + (spriteHeightRoot - yorig) * sc;
    // The number of screen pixels of the bullet that lie below the platform at its place on the
    // ellipse. draw() crops by it, the shadow fades by it, and once it exceeds the drawn height
    // the bullet is gone.
    cutOff = std::max(0.0, bottom - (ride->y - raise + oy));
    if (cutOff > drawn_h) {
        if (hitType == 5) {
            ride->teaFilled += 0.05;
            ride->swallownoise = 1;
        } else {
            ride->wooshnoise = 1;
        }
        instance_destroy();
        return;
    }
    if (hitType == 3) {
        // The first touch starts the bouncing and each landing uses up one more, so a bullet with
        // bouncesLeft 2 makes two arcs. Each arc is half a sine wave, 128 pixels high at its
        // middle; it starts at 2/30 so the bullet has already left the ground.
        if (cutOff > 0 && !bouncing && bouncesLeft > 0) {
            ride->bouncenoise = 1;
            bouncesLeft -= 1;
            bouncing = true;
            bounceHeight = 128;
            bounceProgress = 2.0 / 30;
        }
        if (bouncing) {
            bounceProgress += 1.0 / 30;
            bounceCurrent = std::abs(std::sin(kPi * bounceProgress)) * bounceHeight;
            if (bounceProgress >= 1) {
                ride->bouncenoise = 1;
                bouncesLeft -= 1;
                bounceProgress -= 1;
                if (bouncesLeft < 0) {
                    bouncing = false;
                    bounceCurrent = 0;
                }
            }
        }
    }
    // A hit needs three things: low enough above the ride, not sunk too far, and close enough to a
    // cup in angle. A plain bullet counts below 76 pixels with less than 20 percent sunk and under
    // 18 degrees away.
    const double above = ride->y - centerY + bounceCurrent;
    if (above < bulletHitHeight && drawn_h > 0 && cutOff / drawn_h < groundForgiveness) {
        const int slots = ride->bulletsApplyToAll ? int(ride->partySize) : std::min(1, int(ride->partySize));
        for (int i = 0; i < slots; ++i) {
            auto* c = eng::get<obj_markercup>(int(ride->cup_id[size_t(i)]));
            if (c && angle_between(spin, c->spin) < bulletCollisionAngle) {
                meet(*ride);
                // Leaves at once, since meet() may have destroyed the bullet, and so that one
                // bullet cannot hit two cups.
                return;
            }
        }
    }
    if (hitType == 5 && eatMe) {
        bool drunk = false;
        eng::with<obj_markercup>([&](obj_markercup& c) {
            if (c.sprite_index == spr("spr_teacup_zunka_tea") && eng::place_meeting<obj_markercup>(*this, x, y))
                drunk = true;
        });
        if (drunk) instance_destroy();
    }
}

void obj_teacup_bullet::draw() {
    if (y < cameray() - 200) return;
    auto* ride = eng::get<obj_teacup>(int(master));
    if (lineToCenter && ride && centerY < ride->y) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_line_width(x, y, centerX, centerY, 4);
    }
    const double sc = std::max(0.0001, double(image_xscale));
    // cutOff is in screen pixels and the crop in sprite pixels, hence the division: 20 pixels at
    // scale 2 remove 10 rows from the bottom. The floor on sc avoids dividing by 0.
    const double h = std::max(0.0, spriteHeightRoot - cutOff / sc);
    const eng::Sprite* s = eng::sprite_info(sprite_index);
    const double xo = s ? s->xorigin : 0, yo = s ? s->yorigin : 0;
    eng::draw_sprite_part_ext(sprite_index, image_index, 0, 0, spriteWidthRoot, h, x - xo * sc, y - yo * sc, sc, sc,
                              image_blend, image_alpha);
}

void obj_teacup_bullet_dead::step() {
    // Follows the ride at a fixed offset, so the burst stays beside the cups while they move. Full
    // alpha fades out in about 25 steps.
    if (auto* ride = eng::get<obj_teacup>(int(master))) y = ride->y + posY;
    depth = 10000;
    image_xscale = image_xscale + 0.02;
    image_yscale = image_yscale + 0.02;
    image_alpha -= 0.04;
    if (image_alpha <= 0) instance_destroy();
}

obj_teacup_bullet* scr_tb_make(obj_teacup& ride, double height, double angle, double spinrate, double hitType,
                               bool lineToCenter) {
    auto* b = eng::instance_create<obj_teacup_bullet>(ride.x, ride.y - height);
    b->spin = angle;
    b->spinrate = spinrate;
    b->hitType = hitType;
    b->master = ride.id;
    struct Kind {
        const char* sprite;
        double close, far, angle, height, forgive;
    };
    // One row per hitType, as the index shows: sprite, near and far colour, hit angle, hit height
    // and the share that may be sunk. A null sprite keeps the default. A new type needs a row here
    // and a wider clamp below.
    static const Kind kinds[6] = {
        {nullptr, 16777215, 8421504, 18, 76, 0.2},
        {"spr_teacup_bullet_good", 16711935, 16711680, 28, 80, 1},
        {"spr_teacup_bullet_good", 65280, 16711680, 28, 80, 1},
        {nullptr, 16728128, 8388608, 18, 76, 0.2},
        {"spr_teacup_bullet_big", 16777215, 8421504, 20, 76, 0.2},
        {nullptr, 4150655, 4150655, 18, 76, 0.2},
    };
    const Kind& k = kinds[size_t(std::clamp(hitType, 0.0, 5.0))];
    if (k.sprite) {
        b->sprite_index = spr(k.sprite);
        const eng::Sprite* s = eng::sprite_info(b->sprite_index);
        // create() measured the default sprite, so the size is taken again after a change;
        // cropping and hit tests depend on it.
        b->spriteWidthRoot = s ? s->width : 1;
        b->spriteHeightRoot = s ? s->height : 1;
    }
    b->colClose = k.close;
    b->colFar = k.far;
    b->bulletCollisionAngle = k.angle;
    b->bulletHitHeight = k.height;
    b->groundForgiveness = k.forgive;
    b->lineToCenter = hitType == 3 || hitType == 5 ? false : lineToCenter;
    return b;
}

// Spreads count bullets evenly round the axis: three from 90 stand at 90, 210 and 330. offsetAngle
// matters for tea, whose angle is recomputed each step, and only the first bullet gets eatMe.
void scr_tb_make_split(obj_teacup& ride, double height, double angle, double spinrate, int count, double hitType) {
    for (int i = 0; i < count; ++i) {
        auto* b = scr_tb_make(ride, height, angle + 360.0 * i / count, spinrate, hitType, true);
        b->offsetAngle = 360.0 * i / count;
        b->eatMe = i == 0;
    }
}

void scr_tb_make_crescent(obj_teacup& ride, double height, double angle, double step, double spinrate,
                          double hitType, int count) {
    // Angles may pass 360, as the bullet wraps them on its first step. All bullets share one
    // height, and step sets the gap between neighbours.
    for (int i = 0; i < count; ++i) scr_tb_make(ride, height, angle + i * step, spinrate, hitType, true);
}

namespace {

void good(obj_teacup& ride, double height, double angle, double boost) {
    scr_tb_make(ride, height, angle, 0, 1, false)->boostAmount = boost;
}

// The walks: each next angle turns by one of +30, +30, 0, -30, -30 and is kept in a band.
double walk_next(double a, bool wide) {
    a += eng::choose(30.0, 30.0, 0.0, -30.0, -30.0);
    // The edges count as outside, so a walk that reaches one draws again between staying and
    // turning back. In the wide band, 210 - 30 gives 180, which stays with a chance of one in
    // three and otherwise returns to 210.
    if (wide) {
        if (a <= 180) a = eng::choose(180.0, 210.0, 210.0);
        if (a >= 360) a = eng::choose(360.0, 330.0, 330.0);
    } else {
        if (a <= 240) a = eng::choose(240.0, 270.0);
        if (a >= 300) a = eng::choose(300.0, 270.0);
    }
    return a;
}

void walk_pattern(obj_teacup& ride, int count, double base, double step, bool wide) {
    // The walk starts in front at 270, and the last pickup gives the larger boost of 10.
    double a = 270;
    for (int i = 0; i < count; ++i) {
        good(ride, base + step * i, a, i == count - 1 ? 10 : 6);
        a = walk_next(a, wide);
    }
}

void ride_settings(obj_teacup& ride, double boost, double max, double friction) {
    ride.riseSpeed = 3;
    // The initial value is set as well because control_back() restores the boost from it;
    // otherwise the next trip would start with the old one.
    ride.riseSpeedBoostInitial = ride.riseSpeedBoost = boost;
    ride.riseSpeedBoostMax = max;
    ride.riseSpeedBoostFriction = friction;
}

// Lays the fixed pattern of the current room, with heights measured up from the ride. A room that
// is not named gets no bullets, and the chain of else branches means one room's pattern at most.
void room_pattern(obj_teacup& ride) {
    if (in_room("room_dw_cyber_battle_maze_1")) {
        for (int i = 0; i < 5; ++i) good(ride, 55 + 74 * i, 350 + 40 * i, i == 4 ? 8 : 6);
    } else if (in_room("room_dw_mansion_east_teacup")) {
        const double a[3] = {30, 150, 270};
        // Three stacks of five, 30 pixels apart within a stack and 280 between stacks: 500 to 620,
        // 780 to 900 and 1060 to 1180.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 5; ++j) scr_tb_make(ride, 500 + 280 * i + 30 * j, a[i], 0, 0, false);
        scr_tb_make_split(ride, 1500, 90, 0, 2, 4);
        scr_tb_make_split(ride, 1800, 90, 0, 3, 4);
        scr_tb_make_split(ride, 2100, 0, 0, 4, 4);
        scr_tb_make_split(ride, 2400, 45, 0, 4, 4);
    } else if (in_room("room_dw_mansion_east_teacup_4")) {
        scr_tb_make_split(ride, 640, 70, -3, 2, 4);
        scr_tb_make_split(ride, 900, 180, 3, 2, 4);
        for (double a : {0.0, 180.0}) scr_tb_make(ride, 1100, a, -4, 3, false);
        for (double a : {0.0, 120.0, 240.0}) scr_tb_make(ride, 1960, a, 4, 3, false);
    } else if (in_room("room_dw_mansion_east_teacup_3")) {
        for (double h : {650.0, 700.0, 750.0}) scr_tb_make_split(ride, h, 90, 6, 3, 0);
        for (double h : {1000.0, 1050.0, 1100.0}) scr_tb_make_split(ride, h, 90, -6, 3, 0);
        for (double h : {1350.0, 1400.0, 1450.0}) scr_tb_make_split(ride, h, 90, 6, 3, 0);
        scr_tb_make_split(ride, 1500, 90, 6, 3, 3);
    } else if (in_room("room_dw_mansion_east_teacup_2")) {
        // Each row gives height, first angle and spin rate for a ring of three. The sign of the
        // rate sets the direction of turning.
        const double rows[9][3] = {{650, 0, -3},   {840, 30, 3},   {1030, 60, -3}, {1220, 90, 5},  {1410, 90, -5},
                                   {1600, 90, 5},  {1790, 90, 6},  {1980, 90, 6},  {2170, 90, 6}};
        for (const auto& r : rows) scr_tb_make_split(ride, r[0], r[1], r[2], 3, 0);
    } else if (in_room("room_dw_mansion_b_west_2f")) {
        for (int k = 0; k < 10; ++k) scr_tb_make_split(ride, 1250 + 40 * k, 90, 10, 3, 0);
        for (int k = 0; k < 10; ++k) scr_tb_make_split(ride, 1900 + 40 * k, 90, -10, 3, 0);
        // Each row gives height, first angle, spin rate and count, with bullets 20 degrees apart.
        // Fourteen of them span 260 degrees and leave a gap of 100 to pass through.
        const double cres[13][4] = {{2550, 270, 1, 14}, {2800, 0, 1, 14},  {3050, 90, 1, 14}, {3300, 180, 1, 14},
                                    {3550, 90, 1, 14},  {3800, 0, 0, 8},   {4000, 90, 0, 10}, {4200, 180, 0, 10},
                                    {4400, 270, 0, 10}, {4600, 0, 0, 13},  {4800, 90, 0, 13}, {5000, 180, 0, 13},
                                    {5200, 270, 0, 13}};
        for (const auto& c : cres) scr_tb_make_crescent(ride, c[0], c[1], 20, c[2], 0, int(c[3]));
        // Each ring is turned 10 degrees further than the one below, so the forty together form
        // three twisted strands.
        for (int k = 0; k < 40; ++k) scr_tb_make_split(ride, 5400 + 32 * k, 90 + 10 * k, 6.25, 3, 0);
    } else if (in_room("room_teacup_demobullets")) {
        const double a[4] = {90, 120, 150, 180};
        for (int i = 0; i < 4; ++i) scr_tb_make(ride, 500 + 100 * i, a[i], 0, 3, false);
        const double rings[6][3] = {{1400, 0, 2}, {1500, 30, 2}, {1600, 60, 2}, {1800, 0, 2}, {2000, 10, 3}, {2200, 20, 4}};
        for (const auto& r : rings) scr_tb_make_split(ride, r[0], r[1], ride.spinSpeed, int(r[2]), 0);
        for (int k = 0; k < 10; ++k) {
            // A column of pickups at 270 with a harmful column 40 degrees to either side.
            scr_tb_make(ride, 2300 + 20 * k, 230, 0, 0, false);
            scr_tb_make(ride, 2300 + 20 * k, 270, 0, 1, false);
            scr_tb_make(ride, 2300 + 20 * k, 310, 0, 0, false);
        }
        // Two strands on opposite sides wind upwards, 10 degrees for every 20 pixels.
        for (int k = 0; k < 64; ++k) {
            scr_tb_make(ride, 2700 + 20 * k, 10 * k, 0, 0, true);
            scr_tb_make(ride, 2700 + 20 * k, 180 + 10 * k, 0, 0, true);
        }
    }
}

}  // namespace

void scr_tb_pattern(obj_teacup& ride, double pattern) {
    const int n = int(pattern);
    // Tests the original number, as the conversion to int would turn a value such as -0.5 into
    // pattern 0.
    if (pattern < 0) return room_pattern(ride);
    if (n == 0 || n == 1) {
        const int count = n == 0 ? 7 : 11;
        for (int i = 0; i < count; ++i) good(ride, 100 + 84 * i, n == 0 ? 270 + 40 * i : 270 - 40 * i, 8);
    } else if (n >= 2 && n <= 4) {
        static const double a2[7] = {270, 230, 190, 230, 270, 310, 350};
        static const double a4[3] = {270, 310, 270};
        // Patterns 2 to 4 are short columns of pickups, where the angle changes from one column to
        // the next. Pattern 3 has six columns of three: the first at heights 140, 180 and 220, the
        // second from 460. The angle tables must hold at least as many entries as there are rows.
        const int rows = n == 2 ? 7 : n == 3 ? 6 : 3, per = n == 3 ? 3 : 4;
        const double base = n == 2 ? 240 : 140, gap = n == 3 ? 320 : 360;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < per; ++j) good(ride, base + gap * i + 40 * j, n == 4 ? a4[i] : a2[i], 12);
    } else if (n == 5 || n == 52 || n == 53) {
        const int count = n == 5 ? 5 : n == 52 ? 4 : 3;
        const double base = n == 5 ? 140 : n == 52 ? 120 : 100;
        for (int i = 0; i < count; ++i) good(ride, base + 40 * i, 270, 12);
    } else if (n == 6) {
        ride_settings(ride, 8, 10, 0.15);
        walk_pattern(ride, 10, 400, 140, true);
    } else if (n == 7) {
        ride_settings(ride, 6, 9, 0.25);
        walk_pattern(ride, 16, 200, 120, true);
    } else if (n == 8) {
        ride_settings(ride, 8, 10, 0.15);
        // Matches the six pickups laid on the next line, so the goal needs every one of them.
        ride.scoreboardGoal = 6;
        walk_pattern(ride, 6, 400, 180, false);
    }
}

// ---- Scenery ----

void obj_teacupParallaxer::create() {
    depth = 1000020;
    autoamount = 0;
    squarecount = 2.0 * eng::world().room_height();
}

void obj_teacupParallaxer::draw() {
    const double rh = eng::world().room_height();
    const double extra = in_room("room_dw_mansion_east_teacup_4") ? rh + 1500 : 0;
    // The columns follow the camera and also autoamount, which falls while a ride is held, so they
    // keep moving when the camera does not. Each layer shifts by k times m: with m at 250 the
    // shifts are 250, 500 and 750.
    const double m = (cameray() - autoamount) / (rh + extra) * 1000;
    const double top = std::max(0.0, cameray() - 180), bottom = cameray() + 580;
    const char* names[3] = {"spr_teacup_column_large", "spr_teacup_column_medium", "spr_teacup_column_small"};
    const double xs[3][2] = {{34, 582}, {82, 544}, {112, 521}};
    for (int k = 1; k <= 3; ++k) {
        const int s = spr(names[k - 1]);
        const eng::Sprite* info = eng::sprite_info(s);
        const double h = info ? std::max(1, info->height) : 40;
        for (double i = 0; i <= squarecount; i += h) {
            const double yy = i + k * m;
            if (yy > top)
                for (double xx : xs[k - 1]) eng::draw_sprite_ext(s, 0, xx, yy, 1, 1, 0, eng::c_white, 1);
            // The test uses one m rather than k of them. For a positive m each layer therefore
            // reaches at least the bottom of the view before the loop ends.
            if (i + m + 100 > bottom) break;
        }
    }
}

void obj_controller_room_dw_cyber_teacup_final::create() {
    // Opens the slide in any chapter but 2, or from plot 64 on. Layers, blocks, signs and the
    // lights at 2840 all follow this one value, so they cannot disagree.
    const bool open = global.chapter != 2 || global.plot >= 64;
    for (const char* layer : {"SLIDE_DECOR", "SLIDE_TILES", "SLIDE_TILES_Overlay"})
        if (int l = eng::layer_get_id(layer); l >= 0) eng::layer_set_visible(l, open);
    if (open) {
        eng::with<obj_solidblock_destructable>([](obj_solidblock_destructable& b) { b.instance_destroy(); });
        while (eng::Instance* d = find_named("obj_doorA_musfade")) d->instance_destroy();
    } else {
        eng::with<obj_npc_sign>([](obj_npc_sign& s) { s.instance_destroy(); });
    }
    for (int n = 0; eng::Instance* w = find_named("obj_cyber_wall_lights", n); ++n)
        if (w->x == 2840) w->visible = !open;
}

void obj_controller_dw_cyber_teacup_final::create() {
    auto* t = eng::instance_create<obj_teacup>(280, 1720);
    // Its top stop is given after creation, so the landing places follow it.
    const double yo[3] = {0, -32, 32};
    // The ride's create() has already derived its landing heights from a default stop of 1620, so
    // they are computed again for 1160: the first slot lands at 1096.
    for (size_t i = 0; i < 3; ++i) t->endPosY[i] = 1160 + yo[i] - 64;
    t->endY = 1160;
    teacup1 = t->id;
}

void obj_controller_dw_cyber_teacup_final::step() {
    auto* t = eng::get<obj_teacup>(int(teacup1));
    // Starts 100 pixels before the stop at 1160. The press falls 10 pixels a step from -148 and
    // strikes at 262, after 41 steps.
    if (con == 0 && t && t->y <= 1260) {
        auto* p = eng::instance_create<obj_dw_pancakemaker>(140, -148);
        p->image_xscale = p->image_yscale = 2;
        p->depth = 0;
        pancakemaker1 = p->id;
        global.interact = interact::scene;
        con = 1;
    }
    if (con == 1) {
        eng::Instance* p = inst(pancakemaker1);
        if (p) p->y += 10;
        if (p && p->y >= 262) {
            eng::instance_create<obj_shake>(0, 0);
            snd_play(snd_find("snd_impact"));
            if (t) {
                // Solid copies of the platform and the press stem are put in place while the ride
                // still exists, since they take its position, sprite and depth. The ride itself
                // goes later, so there is no moment without a platform.
                auto* cup = eng::instance_create<obj_soliddark>(t->x, t->y);
                cup->visible = true;
                cup->sprite_index = t->sprite_index;
                cup->image_xscale = t->image_xscale;
                cup->image_yscale = t->image_yscale;
                cup->depth = t->depth;
                deadTeacup1 = cup->id;
                auto* stem = eng::instance_create<obj_soliddark>(140, t->y + 16);
                stem->visible = true;
                stem->sprite_index = spr("spr_dw_pancakemaker");
                stem->image_xscale = stem->image_yscale = 2;
                stem->depth = t->depth + 1;
                deadTeacupStem1 = stem->id;
            }
            con = 2;
        }
    }
    // con stays 2, but once the ride is destroyed t is null, so control is handed back a single
    // time.
    if (con == 2 && ++timer > 20 && t) {
        t->instance_destroy();
        global.interact = interact::free;
    }
}

void obj_controller_dw_cyber_teacup_final::draw_gui() {
    eng::draw_set_colour(eng::c_white);
    eng::draw_text(5, 460, "State: " + std::to_string(int(con)));
    if (auto* t = eng::get<obj_teacup>(int(teacup1))) eng::draw_text(5, 440, "teacup1.y: " + std::to_string(int(t->y)));
}
