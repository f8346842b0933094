/*
 * Runs the battles of the single and the double wire enemy, along with their balloon and the
 * single one's parting animation. Talk comes first: a balloon of glyphs is shown, and its
 * disappearance starts the bullet phase. A turn then merely arms an attack by setting state
 * fields, and the volley and climbing routines, called every frame, carry it out while the turn
 * timer runs down. Both routines return the enemy to its idle picture when done. ACTs run beside
 * this on `actcon`, the longest being the throw, in which alarm 4 times the walks in and out.
 */
#include "game/enemies/city/zipcoil.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/exits.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/motion.h"
#include "game/enemies/city/city_kit.h"
#include "game/enemies/city/wire_talk.h"
#include "game/screen/afterimages.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "game/util/tweens.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_zipcoil_enemy) {}
VEL_REGISTER(obj_zipzipcoil_enemy) {}
VEL_REGISTER(obj_zipcoil_zzt_balloon) {}
VEL_REGISTER(obj_zipcoil_spare) {}
VEL_REGISTER(obj_zipcoil_spare2) {}
VEL_REGISTER(obj_zipcoil_throwvrell) {}
VEL_REGISTER(obj_zipcoil_throwtarget) {}
VEL_REGISTER(obj_zipcoil_vrellthrown) { f.collision<obj_zipcoil_throwtarget>(&obj_zipcoil_vrellthrown::on_target); }

namespace {

// Both wire enemies share this prefix. The single one uses numbers below 100 and the double one
// numbers from 120 up, which keeps their texts apart.
txt::LineKey key(int n) { return txt::line_key("obj_zipcoil_enemy_slash_Step_0_line_", n); }
bool writing() { return eng::exists<obj_writer>(); }

// The rival's type is found by name once and kept. The type has to be registered before the first
// call, because a failed lookup is kept as well and the answer would stay false.
bool rival_present() {
    static eng::TypeInfo* t = eng::type_find("obj_ulwickb2_enemy");
    return t && eng::world().exists(*t);
}

// The two wire enemies differ in a handful of numbers of their volleys.
struct VolleyRules {
    bool fast;  // the double wire enemy
    // Lowers the speed of the single enemy's sparks. The double enemy passes 1, but its speed is
    // fixed at 9 and ignores it.
    double initid;
};

// The wire enemies' volley states, run every frame; a state that hands over continues the next
// one in the same frame.
template <class E>
void run_volleys(E& e, const VolleyRules& r) {
    const double att = global.monsterat[e.slot()] * 5;
    const double n = scr_monsterpop();
    // Found once: a name copied on every volley would ask the heap each time.
    static const double talk = snd_find("snd_zipcoil_talk"), spark = snd_find("snd_zipcoil_spark");
    // Each pass runs one state, and another pass follows only if the state changed. A volley can
    // go from waiting (0) through the choice (1) into its first wind-up frame (2) within one
    // frame; the limit of 4 keeps a cycle of states from hanging the game.
    for (int guard = 0; guard < 4; ++guard) {
        const double was = e.shootcon;
        if (e.shootcon == 0) {
            if (e.shootmode != 1) return;
            if (global.turntimer >= 10) e.shootwait -= 1;
            // No volley begins with fewer than 40 frames left in the turn. Below that the enemy
            // disarms itself, so a volley has time to finish and none follows it.
            if (e.shootwait <= 0 && global.turntimer >= 40) {
                if (r.fast) {
                    e.shootwait = 0;
                } else {
                    // The wait grows with the crowd. With two enemies it is (12 + r) * 2, so 24 to
                    // 38 frames; with three it is (15 + r) * 3, so 45 to 66. A "Chirashi" attack
                    // in play adds another 10 for each enemy counted.
                    const double c = e.zipcoil_count, rr = eng::random(7);
                    e.shootwait = c == 3 ? (15 + rr) * 3 : (6 * c + rr) * c;
                    if (scr_monsterattacknamecount("Chirashi") > 0) e.shootwait += 10 * c;
                }
                e.shootcon = 1;
                e.shoottimer = 0;
            } else if (global.turntimer < 40) {
                e.shootmode = 0;
            }
        } else if (e.shootcon == 1) {
            // The target is picked for each volley, and one coin toss chooses both the state (2
            // for lasers, 20 for sparks) and the matching pose.
            scr_randomtarget(e);
            const bool lasers = eng::irandom(1) == 0;
            e.shootcon = lasers ? 2 : 20;
            const char* pose = r.fast ? (lasers ? "spr_zipzipcoil_laserattack" : "spr_zipzipcoil_sparkattack")
                                      : (lasers ? "spr_zipcoil_laserattack" : "spr_zipcoil_sparkattack");
            e.attacksprite = eng::sprite_find(pose);
            e.sprite_index = int(e.attacksprite);
            e.image_index = 0;
            // The states below advance the pose by hand and compare its frame number, so the
            // engine's own animation must stand still. `stop_anim` also halts the idle swing and
            // tells the drawing to use the attack sprite.
            e.image_speed = 0;
            e.siner = e.siner_timer = e.anim_timer_2 = 0;
            e.stop_anim = 1;
            e.shootcount = 0;
        } else if (e.shootcon == 2) {
            // The wind-up to frame 3 takes 3 frames for the double enemy and 6 for the single one.
            if (e.image_index < 3) e.image_index += r.fast ? 1 : 0.5;
            if (e.image_index >= 3) {
                e.shootcon = 3;
                e.shoottimer = 0;
                e.shootcount = 0;
            }
        } else if (e.shootcon == 3) {
            // Fires three rounds of three circles. The timer was left at 0, so the first round
            // goes off at once and the others follow 5 frames apart.
            e.shoottimer -= 1;
            if (e.shoottimer <= 0) {
                if (!r.fast) snd_play_x(talk, 1, 1.5);
                for (int i = 0; i < 3; ++i) {
                    if (r.fast) snd_play_x(talk, 0.8, 1.9);
                    const double ex = e.x - 52, ey = e.y + 18;
                    double hx, hy;
                    const double spread = eng::random_range(-2, 2);
                    // The aim is taken anew for each circle, with up to 2 degrees of error.
                    // Without a heart to aim at, the double enemy keeps its last angle and the
                    // single one lets it drift by the error.
                    if (heart_centre(hx, hy)) e.laser_angle = eng::point_direction(ex, ey, hx, hy) + spread;
                    else if (!r.fast) e.laser_angle += spread;
                    auto* c = eng::world().create<obj_zipcoil_bullet_lasercircle>(ex, ey);
                    c->damage = att;
                    c->target = e.mytarget;
                    if (!r.fast) c->grazepoints = 1;
                    c->my_speed = 4;
                    c->my_accel = r.fast ? 0.4 : 0.2;
                    c->my_length = 4;
                    // The three circles start 5 degrees apart and turn by -1.6, 0 and 1.6, so the
                    // outer two curve away from the middle one.
                    c->my_angle = e.laser_angle - 5 + 5 * i;
                    c->my_angle_change = 1.6 * (i - 1);
                }
                e.shoottimer = 5;
                e.shootcount += 1;
                if (e.shootcount >= 3) {
                    e.shootcon = 4;
                    e.shoottimer = 0;
                }
            }
        } else if (e.shootcon == 4) {
            e.shoottimer += 1;
            // How long the pose is held after firing. For the double enemy it is 1, 6 or 11 frames
            // with one, two or three enemies present; for the single one it is 5.
            const double hold = r.fast ? (2 + 10 * (n - 1)) / 2 : 5;
            if (e.shoottimer >= hold) e.image_index += 0.5;
            // Half a frame at a time, going from frame 3 to 9 takes 12 steps. `shootmode` is still
            // 1 afterwards, so another volley can follow if the turn allows.
            if (e.image_index >= 9) {
                e.sprite_index = int(e.idlesprite);
                e.image_index = 0;
                e.image_speed = 0.16;
                e.stop_anim = 0;
                e.shootcon = 0;
            }
            // Returns instead of looping, so the waiting state begins on the next frame and not
            // within this one.
            return;
        } else if (e.shootcon == 20) {
            // Five muzzle points down the enemy's left side, from top to bottom. The ids are
            // cleared to -4 so the release below can't pick up sparks of an earlier volley.
            static const double ox[5] = {-24, -40, -48, -46, -26}, oy[5] = {-54, -30, 6, 46, 72};
            for (size_t k = 0; k < 5; ++k) {
                e.bx1[k] = ox[k];
                e.by1[k] = oy[k];
                e.bullet[k] = -4;
            }
            double hx, hy;
            const double spread = eng::random_range(-10, 10);
            if (heart_centre(hx, hy)) e.bullet_angle = eng::point_direction(e.x - 48, e.y + 6, hx, hy) + spread;
            else if (!r.fast) e.bullet_angle += spread;
            e.shootcon = 21;
        } else if (e.shootcon == 21) {
            e.shoottimer += 1;
            // The pose starts moving once the timer passes 7.5, on the 8th frame. For the double
            // enemy each further monster delays it by 10 more.
            const double from = r.fast ? 7.5 + 10 * (n - 1) : 7.5;
            if (e.shoottimer > from) e.image_index += 0.5;
            // The exact comparison works because the frame number grows in halves, which a double
            // holds without rounding, so 2 is hit precisely and the sound plays once.
            if (e.image_index == 2) snd_play_x(spark, 1, r.fast ? 1.2 : 1);
            if (e.image_index >= 2 && e.image_index <= 3) {
                // Frames 2, 2.5 and 3 make two, two and one spark, five in all. `shootcount` is
                // both the limit and the index of the muzzle.
                for (int made = 0; made < 2 && e.shootcount < 5; ++made) {
                    const size_t k = size_t(e.shootcount);
                    auto* s = eng::world().create<obj_zipcoil_bullet_lasersquare>(e.x + e.bx1[k], e.y + e.by1[k]);
                    s->damage = att;
                    s->target = e.mytarget;
                    if (!r.fast) s->grazepoints = 5;
                    s->sprite_index = eng::sprite_find("spr_zipcoil_spark");
                    s->image_speed = 0.2;
                    s->stretch = 0;
                    s->image_xscale = s->image_yscale = 4;
                    // The fan is 14 degrees per spark, from -28 to +28 around the aim.
                    const double d = e.bullet_angle - 28 + 14 * double(k);
                    s->set_direction(d);
                    s->image_angle = d;
                    // Each wire has its own speed: number 1 fires at 8, number 3 at 6. Friction of
                    // 1 brakes the sparks until the release.
                    s->set_speed(r.fast ? 9 : 9 - r.initid);
                    s->friction = 1;
                    e.bullet[k] = s->id;
                    e.shootcount += 1;
                }
            }
            if (e.image_index >= 4) {
                for (double id : e.bullet)
                    if (auto* s = eng::get<obj_zipcoil_bullet_lasersquare>(int(id))) {
                        // Friction turns negative to speed the sparks up again. One that has
                        // stopped first gets a speed of 0.2, so there is motion to build on;
                        // sparks already gone aren't found and are skipped.
                        if (s->speed() <= 0) s->set_speed(0.2);
                        s->friction = -0.25;
                    }
                e.sprite_index = int(e.idlesprite);
                e.image_index = 0;
                e.image_speed = 0.16;
                e.stop_anim = 0;
                e.shootcon = 0;
            }
            return;
        }
        if (e.shootcon == was) return;
    }
}

// The swing of the idle frame, shared by both wire enemies' drawing.
template <class E>
void idle_swing(E& e) {
    // An attack pose owns the sprite, so the swing pauses. Otherwise `siner` jumps by 8 about
    // every sixth frame, and its sine moves the picture by at most half a frame in either
    // direction.
    if (e.stop_anim != 0) return;
    e.siner_timer += 0.16;
    if (e.siner_timer >= 1) {
        e.siner_timer -= 1;
        e.siner += 8;
    }
    e.anim_timer_2 += std::sin(e.siner / 17) / 2;
}

// `talked` is set right after the balloon is made, and the turns take a missing balloon to mean
// the talk is over. Setting it without a balloon would end the talk at once.
void glyph_talk(obj_monsterparent& e) {
    scr_randomtarget(e);
    darken_for_talk();
    eng::world().create<obj_zipcoil_zzt_balloon>(e.x - 102, e.y + 18);
    snd_play_name("snd_zipcoil_talk");
    e.talked = 1;
    e.talktimer = 0;
}

// Several wires may find the talk over on the same frame, so the box and the heart are made only
// if they don't exist yet. A lone wire gets a box 70 lower, with its full height scale set to
// 1.33, under the wire that climbs above it.
void start_wave(bool crowded) {
    global.mnfight = 2;
    if (!eng::exists<obj_growtangle>()) {
        if (crowded) {
            eng::world().create<obj_growtangle>(camerax() + 320, cameray() + 170);
        } else {
            auto* b = eng::world().create<obj_growtangle>(camerax() + 320, cameray() + 240);
            b->maxyscale = 1.33;
        }
    }
    if (!eng::exists<obj_moveheart>()) scr_moveheart();
}

}  // namespace

// ---- the wire enemy ---------------------------------------------------------------------

void obj_zipcoil_enemy::create() {
    scr_enemy_object_init(*this);
    image_speed = 0.16;
    idlesprite = eng::sprite_find("spr_zipcoil_idle");
    hurtsprite = eng::sprite_find("spr_zipcoil_hurt");
    sparedsprite = eng::sprite_find("spr_zipcoil_idle");
    sprite_index = int(idlesprite);
    global.turntimer = 0;
    // Wires already present move up by one and the new one takes 1. After three are created the
    // oldest has 3 and the newest 1; the number spaces out their volleys, their spark speeds and
    // their places in the throw.
    eng::with<obj_zipcoil_enemy>([this](obj_zipcoil_enemy& w) {
        if (&w != this) w.initid += 1;
    });
    initid = 1;
    remx = x;
    remy = y;
}

void obj_zipcoil_enemy::user_event(int n) {
    if (n == 12) {
        global.monsterx[slot()] = x + sprite_width() / 2 - 16;
        global.monstery[slot()] = y + sprite_height() / 2 - 32;
        scr_monstersetup(*this);
    } else if (n == 10) {
        // The parting animation stands in for the enemy, so it is created first. Recruiting and
        // defeat need the living object, which is why the destruction comes last.
        eng::world().create<obj_zipcoil_spare>(x, y - 42);
        scr_recruit(*this);
        scr_monsterdefeat(*this);
        instance_destroy();
    } else {
        obj_monsterparent::user_event(n);
    }
}

void obj_zipcoil_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
}

void obj_zipcoil_enemy::step() {
    const size_t s = slot();
    if (global.monster[s] == 1) {
        // Checked every frame, so the wire is made tired again whenever its status is back at 0.
        if (global.monsterstatus[s] == 0) scr_monster_make_tired(int(s));
        turn();
    }
    // Volleys and climbing come after `turn()`, so an attack armed there starts on the same frame.
    // They run for any slot state and do nothing while their own state is idle.
    run_volleys(*this, {false, initid});
    climb();
    if (global.myfight == 3) acts();
}

void obj_zipcoil_enemy::turn() {
    // `talkwait` 1 keeps this wire from opening a balloon itself. Values 0 and 2 both talk and
    // differ in who ends the talk.
    if (scr_isphase("enemytalk") && talked == 0 && talkwait != 1) glyph_talk(*this);
    if (talked == 1 && scr_isphase("enemytalk")) {
        // Held at 0 for the whole talk, so the 15 frames before the attack are counted from the
        // start of the bullet phase.
        rtimer = 0;
        if (!eng::exists<obj_zipcoil_zzt_balloon>() && !writing() && global.mnfight == 1) {
            if (talkwait == 0) start_wave(scr_monsterpop() > 1);
            else if (talkwait == 2) wire_talk_calls().rival_hears_wires_done(*this);
        }
    }
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        if (rtimer < 15) {
            // With the rival in the battle the length of the turn isn't set from here. The same
            // holds for the longer time given to the volleys below.
            if (!rival_present()) scr_turntimer(60);
        } else if (rtimer == 15) {
            if (scr_monsterpop() > 1) {
                if (!rival_present()) scr_turntimer(210);
                shootcon = 0;
                shootmode = 1;
                shoottimer = 0;
                // Spreads the first volleys out: wire 1 waits 0 to 5 frames, wire 2 30 to 35 and
                // wire 3 60 to 65.
                eng::with<obj_zipcoil_enemy>([](obj_zipcoil_enemy& w) { w.shootwait = 30 * (w.initid - 1) + eng::random(5); });
                zipcoil_count = scr_monsterpop();
            } else {
                // A lone wire climbs instead of firing volleys. `shootmode` 2 keeps the volley
                // routine out, since that wants 1, and the present position is stored for the way
                // back.
                global.turntimer = 170;
                hangsparktimer = 0;
                shootmode = 2;
                xmovement_finished = 0;
                targetx = camerax() + 260;
                hangvspeed = 0;
                hangcon = 1;
                hangsiner = 0;
                remx = x;
                remy = y;
                sprite_index = eng::sprite_find("spr_zipcoil_hang");
            }
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            if (city::spareable(*this)) {
                stringsetloc_into(global.battlemsg[0], "* Zipcoil's wire is hanging loose.", key(20));
            } else {
                switch (eng::irandom(4)) {
                case 0: stringsetloc_into(global.battlemsg[0], "* Zipcoil crackles with static.", key(21)); break;
                case 1: stringsetloc_into(global.battlemsg[0], "* Zipcoil sways on its wire.", key(22)); break;
                case 2: stringsetloc_into(global.battlemsg[0], "* Zipcoil hums at sixty hertz.", key(23)); break;
                case 3: stringsetloc_into(global.battlemsg[0], "* Smells like warm plastic.", key(24)); break;
                default: stringsetloc_into(global.battlemsg[0], "* Zipcoil's plug wiggles.", key(25)); break;
                }
            }
            // The timing hint replaces any other message when someone chose to fight and yet every
            // active enemy still has full health.
            bool fought = false, unhurt = true;
            for (size_t h = 0; h < 3; ++h) fought |= global.charaction[h] == 1;
            for (size_t k = 0; k < 3; ++k)
                if (global.monster[k] == 1 && global.monsterhp[k] < global.monstermaxhp[k]) unhurt = false;
            if (fought && unhurt)
                stringsetsubloc_into(global.battlemsg[0], "* (Press ~1 in time to strike harder!)", scr_get_input_name(4), key(26));
            attacked = 1;
        }
    }
}

// States 1 to 5 are the rise, the braking, the wait for the sideways move, the swaying and the
// return. The rise is kept in `hangy`, an offset for drawing and shooting, while `x` really moves
// and has to be restored.
void obj_zipcoil_enemy::climb() {
    if (hangcon == 0) return;
    const double att = global.monsterat[slot()] * 5;
    const double vy = cameray();
    if (hangcon == 1) {
        scr_randomtarget(*this);
        // The wire speeds up by 2 each frame, rising 2, 4, 6 and so on, until it hangs within 60
        // of the top of the view.
        hangvspeed -= 2;
        hangy += hangvspeed;
        if (y + hangy <= vy + 60) hangcon = 2;
    } else if (hangcon == 2) {
        hangy += hangvspeed;
        // Halving ends quickly: from -16 the speed goes to -8, -4, -2 and -1, and the last counts
        // as stopped.
        hangvspeed /= 2;
        if (std::fabs(hangvspeed) <= 1) {
            hangvspeed = 0;
            hangcon = 3;
        }
    }
    if (hangcon >= 1 && hangcon <= 3 && xmovement_finished == 0) {
        // Covers a twelfth of the remaining distance each frame. That alone would keep closing in
        // without arriving, so the last 2 pixels are jumped.
        x += (targetx - x) / 12;
        if (std::fabs(targetx - x) <= 2) {
            x = targetx;
            xmovement_finished = 1;
        }
    }
    // The rise and the sideways move finish on their own, and the swaying needs both; otherwise
    // the sway would pull against the approach.
    if (hangcon == 3 && xmovement_finished == 1) hangcon = 4;
    // One spark every 6 frames, thrown upward and pulled back down by gravity. They stop below 30
    // frames left, 10 before the wire starts home.
    if (hangcon >= 2 && hangcon <= 4 && global.turntimer >= 30) {
        hangsparktimer += 1;
        if (hangsparktimer >= 6) {
            hangsparktimer = 0;
            auto* s = eng::world().create<obj_zipcoil_bullet_lasersquare>(x + 26, y + hangy + 80);
            s->damage = att;
            s->target = mytarget;
            s->grazepoints = 6;
            s->sprite_index = eng::sprite_find("spr_zipcoil_spark");
            s->image_speed = 0.2;
            s->stretch = 0;
            s->image_xscale = s->image_yscale = 4;
            s->set_hspeed(eng::random_range(-3, 3));
            s->set_vspeed(eng::random_range(-9, -7));
            s->gravity = 0.5;
            s->gravity_direction = 270;
        }
    }
    if (hangcon == 4) {
        hangsiner += 2;
        x += 3 * std::sin(hangsiner / 12);
        if (global.turntimer <= 20) hangcon = 5;
    } else if (hangcon == 5) {
        hangy += (init_hangy - hangy) / 4;
        if (std::fabs(init_hangy - hangy) <= 4) hangy = init_hangy;
        // The added step of one pixel towards the goal keeps the end from crawling.
        x += (remx - x) / 4 + eng::sign(remx - x);
        if (std::fabs(remx - x) <= 1) x = remx;
        // The exact comparison is sound because both values are set to their goals once near, and
        // both moves add 0 from then on.
        if (hangy == init_hangy && x == remx) {
            hangcon = 0;
            sprite_index = int(idlesprite);
        }
    }
}

void obj_zipcoil_enemy::acts() {
    const int me = int(slot());
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* ZIPCOIL - AT 5 DF 0&* A live wire with a plug for a&  heart. Always TIRED./%", key(30));
        scr_battletext_default(*this);
    }
    if (acting == 2 && actcon == 0) {
        scr_act_charsprite(*this, "vrell", 0, 0.25, 1);
        scr_mercyadd(me, 50);
        if (simultotal == 1) msgsetloc(0, "* You jiggled the wire. It loosened up!/", key(31));
        else msgsetloc(0, "* You jiggled the wire./", key(32));
        scr_simultext(*this, "vrell");
        // Order 0 brings the shared answer to its end with 20. Otherwise -1 parks the counter
        // where no branch here matches, so the mercy isn't given twice.
        actcon = simulordervre == 0 ? 20 : -1;
    }
    if (acting == 3 && actcon == 0) {
        const double vx = camerax(), vy = cameray();
        // The throw's first stage. Each enemy stores its place before moving, because the walk
        // back depends on it. Wires line up at 540, 440 and 340 for numbers 1 to 3; the others go
        // to 740, past the right edge of the view.
        eng::with<obj_monsterparent>([&](obj_monsterparent& m) {
            scr_rememberxy(m);
            const size_t ms = m.slot();
            // The type number and the class are both checked, since the cast to a wire in the next
            // line depends on the class.
            if (global.monstertype[ms] == 33 && m.is<obj_zipcoil_enemy>())
                scr_move_to_point_over_time(m, vx + 640 - 100 * static_cast<obj_zipcoil_enemy&>(m).initid, vy + 206, 15);
            else
                scr_move_to_point_over_time(m, vx + 740, m.y, 15);
        });
        actcon = 12;
        // The alarm matches the 15 frames of the walk and turns 12 into 13, so the targets are
        // made once the wires have arrived.
        alarm[4] = 15;
    }
    if (actcon == 13) {
        msgsetsubloc(0, "* Press ~1 to throw! Aim for the weak point!/%", scr_get_input_name(6), key(33));
        eng::with<obj_zipcoil_enemy>([](obj_zipcoil_enemy& w) {
            auto* t = eng::world().create<obj_zipcoil_throwtarget>(w.x, w.y);
            // Each target keeps its wire's id, which ties a hit to the enemy it belongs to.
            t->maker = w.id;
        });
        // These are the throw's starting point if Zunka isn't found; otherwise her own position
        // replaces them. Both heroes are hidden because the thrower object takes their place.
        double zx = camerax() + 100, zy = cameray() + 200;
        eng::with<obj_herovrell>([](obj_herovrell& v) { v.visible = false; });
        eng::with<obj_herozunka>([&](obj_herozunka& z) {
            z.visible = false;
            zx = z.x;
            zy = z.y;
        });
        eng::world().create<obj_zipcoil_throwvrell>(zx, zy);
        scr_battletext_default(*this);
        // No branch in this method acts on 14, so the ACT rests here while the throw is played.
        actcon = 14;
    }
    if (actcon == 15) {
        eng::with<obj_monsterparent>([](obj_monsterparent& m) { scr_move_to_rememberxy(m, 15); });
        actcon = 16;
        alarm[4] = 15;
    }
    if (actcon == 17) {
        actcon = 1;
        // Mercy gathered during the throw is paid out after everyone has walked back. It is zeroed
        // straight away, so a second throw starts from nothing.
        eng::with<obj_zipcoil_enemy>([](obj_zipcoil_enemy& w) {
            scr_mercyadd(double(w.slot()), w.mercyaccumulated);
            w.mercyaccumulated = 0;
        });
    }
    const bool alone = simultotal == 1;
    if (actingzun == 1 && actconzun == 1) {
        if (alone) msgsetloc(0, "* Zunka yanked on the wire with all her might!/", key(40));
        else msgsetloc(0, "* Zunka yanked the wire./", key(41));
        city::simul_answer(*this, "zunka", 25, simulorderzun, actconzun);
    }
    if (actingakw == 1 && actconakw == 1) {
        if (alone) msgsetloc(0, "* Akwen sang to the wire. It uncoiled a little./", key(42));
        else msgsetloc(0, "* Akwen sang to the wire./", key(43));
        city::simul_answer(*this, "akwen", 25, simulorderakw, actconakw);
    }
    if (actingivr == 1 && actconivr == 1) {
        if (alone) msgsetloc(0, "* Ivrana tugged the plug. It nearly came out!/", key(44));
        else msgsetloc(0, "* Ivrana tugged the plug./", key(45));
        city::simul_answer(*this, "ivrana", 50, simulorderivr, actconivr);
    }
    city::act_end(*this);
}

void obj_zipcoil_enemy::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
        if (!is_alive()) return;
    }
    idle_swing(*this);
    if (state == 0) {
        fsiner += 1;
        const int piece = eng::sprite_find("spr_zipcoil_wirepiece");
        // The flash swings between 0.2 and 1.
        const double glow = 0.6 - 0.4 * std::cos(fsiner / 5);
        if (hangcon == 0) {
            if (stop_anim == 1) draw_monster_body_part(*this, int(attacksprite), image_index, x, y);
            else draw_monster_body_part(*this, int(idlesprite), anim_timer_2, x, y);
            const int end = eng::sprite_find("spr_zipcoil_wireend");
            eng::draw_sprite(end, 0, x - 16, y - 12);
            if (flash == 1) draw_sprite_ext_flash(end, 0, x - 16, y - 12, 1, 1, 0, eng::c_white, glow);
            // The wire is 32 pieces, each 8 higher and 2 further right than the last. The sway
            // grows with `i`, from none at the plug to nearly 8 pixels at the top, so the wire
            // appears fixed to the enemy.
            for (int i = 0; i < 32; ++i) {
                const double px = x - 16 + std::sin(i / 4.0 + siner / 16) * i / 4 + 2 * i, py = y - 20 - 8 * i;
                eng::draw_sprite(piece, 0, px, py);
                if (flash == 1) draw_sprite_ext_flash(piece, 0, px, py, 1, 1, 0, eng::c_white, glow);
            }
        } else {
            draw_monster_body_part(*this, sprite_index, siner / 16, x + hangx, y + hangy);
            // While climbing, the wire hangs straight with half the sway and follows both offsets,
            // so it stays attached to the body.
            for (int i = 0; i < 32; ++i)
                eng::draw_sprite(piece, 0, x + std::sin(i / 4.0 + siner / 16) * i / 8 + hangx, y + 14 - 8 * i + hangy);
        }
    }
    scr_enemy_flash_end(*this);
}

// ---- the double wire enemy --------------------------------------------------------------

void obj_zipzipcoil_enemy::create() {
    scr_enemy_object_init(*this);
    image_speed = 0.16;
    idlesprite = sparedsprite = eng::sprite_find("spr_zipzipcoil_idle");
    hurtsprite = eng::sprite_find("spr_zipzipcoil_hurt");
    sprite_index = int(idlesprite);
    shootmode = 0;
}

void obj_zipzipcoil_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_zipzipcoil_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
}

void obj_zipzipcoil_enemy::step() {
    if (global.monster[slot()] == 1) turn();
    run_volleys(*this, {true, 1});
    if (global.myfight == 3) acts();
}

void obj_zipzipcoil_enemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) glyph_talk(*this);
    if (talked == 1 && scr_isphase("enemytalk")) {
        rtimer = 0;
        // The talk ends as soon as the balloon is gone.
        if (!eng::exists<obj_zipcoil_zzt_balloon>()) {
            global.mnfight = 2;
            if (!eng::exists<obj_moveheart>()) scr_moveheart();
            open_bullet_box();
        }
    }
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        if (rtimer < 12) {
            scr_turntimer(120);
        } else if (rtimer == 12) {
            if (eng::irandom(1) == 0) {
                scr_turntimer(210);
                shootcon = 0;
                shootmode = 1;
                shoottimer = 0;
                // All double wires are rearmed together with waits of 0 to 5 frames, so they fire
                // nearly at once instead of taking turns.
                eng::with<obj_zipzipcoil_enemy>([](obj_zipzipcoil_enemy& w) { w.shootwait = eng::random(5); });
                zipcoil_count = scr_monsterpop();
            } else {
                auto* c = eng::world().create<obj_dbulletcontroller>(x - 8, y + 4);
                // 0 for a lone enemy, 1.4 for two and 2.8 for three. The target used here is the
                // one picked when the balloon was made.
                c->difficulty = (scr_monsterpop() - 1) * 1.4;
                c->damage = global.monsterat[s] * 5;
                c->target = mytarget;
                c->type = 34;
            }
            scr_turntimer(140);
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            if (city::spareable(*this)) {
                stringsetloc_into(global.battlemsg[0], "* Zipzipcoil's coils have gone slack.", key(120));
            } else {
                switch (eng::irandom(4)) {
                case 0: stringsetloc_into(global.battlemsg[0], "* Zipzipcoil sizzles menacingly.", key(121)); break;
                case 1: stringsetloc_into(global.battlemsg[0], "* Zipzipcoil flexes its double coil.", key(122)); break;
                case 2: stringsetloc_into(global.battlemsg[0], "* The air tastes like batteries.", key(123)); break;
                case 3: stringsetloc_into(global.battlemsg[0], "* Zipzipcoil is fully charged.", key(124)); break;
                default: stringsetloc_into(global.battlemsg[0], "* Zipzipcoil blocks the way strongly.", key(125)); break;
                }
            }
            attacked = 1;
        }
    }
}

void obj_zipzipcoil_enemy::acts() {
    const int me = int(slot());
    const bool alone = simultotal == 1;
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* ZIPZIPCOIL - AT 11 DF 0&* Twice the coil^1, twice the&  attitude./%", key(130));
        scr_battletext_default(*this);
    }
    if (acting == 2 && actcon == 0) {
        // `mercy_act` multiplies what the ACTs of this enemy give. At 3, acting alone is worth 36
        // and acting beside others 21.
        scr_mercyadd(me, (alone ? 12 : 7) * mercy_act);
        if (alone) msgsetloc(0, "* You acted cold and distant. Zipzipcoil respects that./", key(131));
        else msgsetloc(0, "* You acted cold./", key(132));
        scr_simultext(*this, "vrell");
        actcon = simulordervre == 0 ? 20 : 1;
    }
    if (acting == 3 && actcon == 0) {
        scr_mercyadd(me, 16 * mercy_act);
        msgsetloc(0, "* You and Zunka glared at Zipzipcoil!/", key(133));
        msgsetloc(1, "* The air crackled.../%", key(134));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 4 && actcon == 0) {
        // Mercy is added before the multiplier rises, so this ACT pays at the old rate. The rise
        // goes to every double wire and stops at 10: from 1 to 2, the next lone cold act gives 24
        // instead of 12.
        scr_mercyadd(me, 5 * mercy_act);
        eng::with<obj_zipzipcoil_enemy>([](obj_zipzipcoil_enemy& w) { w.mercy_act = std::min(10.0, w.mercy_act + 1); });
        msgsetloc(0, "* You and Akwen said the ruzer words!/", key(135));
        msgsetloc(1, "* ACTs became more effective!/%", key(136));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (actingzun == 1 && actconzun == 1) {
        if (eng::irandom(1) == 0) msgsetloc(0, "* Zunka cracked her knuckles./", key(140));
        else msgsetloc(0, "* Zunka stared it down./", key(141));
        city::simul_answer(*this, "zunka", (alone ? 12 : 7) * mercy_act, simulorderzun, actconzun);
    }
    if (actingakw == 1 && actconakw == 1) {
        if (eng::irandom(1) == 0) msgsetloc(0, "* Akwen posed dramatically./", key(142));
        else msgsetloc(0, "* Akwen struck a pose./", key(143));
        city::simul_answer(*this, "akwen", (alone ? 12 : 7) * mercy_act, simulorderakw, actconakw);
    }
    city::act_end(*this);
}

void obj_zipzipcoil_enemy::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
        if (!is_alive()) return;
    }
    if (stop_anim == 0) {
        siner_timer += 0.16;
        if (siner_timer >= 1) {
            siner_timer -= 1;
            siner += 8;
        }
        const double v = std::sin(siner / 17) / 2;
        // The swing reaches 0.5 at most, and anything under 0.2 is dropped, so the picture rests
        // whenever the sine passes through zero.
        if (std::fabs(v) >= 0.2) anim_timer_2 += v;
    }
    if (state == 0) {
        fsiner += 1;
        if (stop_anim == 1) draw_monster_body_part(*this, int(attacksprite), image_index, x, y);
        else draw_monster_body_part(*this, int(idlesprite), anim_timer_2, x, y);
    }
    scr_enemy_flash_end(*this);
}

// ---- the balloon ------------------------------------------------------------------------

void obj_zipcoil_zzt_balloon::create() {
    sprite_index = eng::sprite_find("spr_zipcoil_balloon");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    depth = -10;
    // Two fixed words share the picks with random ones. In a random word the first glyph is forced
    // to 0 two times in three, and the last glyph is 2 in every case.
    switch (eng::irandom(3)) {
    case 0: letter = {0, 0, 1, 2}; break;
    case 1: letter = {3, 0, 0, 2}; break;
    default:
        for (size_t i = 0; i < 3; ++i) letter[i] = eng::irandom(4);
        if (eng::irandom(2) != 0) letter[0] = 0;
        letter[3] = 2;
        break;
    }
}

void obj_zipcoil_zzt_balloon::step() {
    canDestroyTimer += 1;
    // The confirm button counts only from frame 15, so the press that led here can't close the
    // balloon unseen. It goes by itself at 120, or as soon as the talk phase is over, and its
    // absence is what the turns wait for.
    if ((canDestroyTimer >= 15 && button1_p()) || canDestroyTimer >= 120 || !scr_isphase("enemytalk"))
        instance_destroy();
}

void obj_zipcoil_zzt_balloon::draw() {
    draw_self();
    siner += 1;
    lettersiner += 0.2;
    if (lettersiner >= 2) lettersiner = 0;
    // Moves the balloon itself, so the glyphs, placed from `x` and `y`, bob along with it.
    y += 0.1 * std::sin(siner / 8);
    // The type is checked before the string is read, so a language setting that isn't a string
    // falls back to the ordinary sheet.
    const int sheet = eng::sprite_find(global.lang.is_string() && global.lang.str() == "ja" ? "spr_zipcoil_zzt_text_ja"
                                                                                              : "spr_zipcoil_zzt_text");
    for (int i = 0; i < 4; ++i)
        eng::draw_sprite_ext(sheet, 2 * letter[size_t(i)] + std::floor(lettersiner), x + 20 * i + eng::random(2),
                             y - 7 * i + eng::random(2) + std::sin(i / 2.0 + siner / 3), 2, 2, 0, eng::c_white, 1);
}

// ---- the spare animation ----------------------------------------------------------------

void obj_zipcoil_spare::create() {
    sprite_index = eng::sprite_find("spr_zipcoil_letgo");
    image_xscale = image_yscale = 2;
    // The animation plays backwards from here; the step lowers the frame number by hand.
    image_index = 23;
    image_speed = 0;
    depth = 90 - (y - cameray()) / 50;
}

void obj_zipcoil_spare::step() {
    if (con == 0) {
        // From 23 down to 17 at 0.4 takes 15 steps, and the clamp keeps rounding from carrying it
        // past 17. The timer starts only after that.
        if (image_index > 17) image_index = std::max(17.0, image_index - 0.4);
        else con = 1;
        return;
    }
    timer += 1;
    if (timer == 1) {
        sprite_index = eng::sprite_find("spr_zipcoil_plug");
        image_index = 0;
        set_hspeed(-8);
        friction = 0.5;
        // A negative pull in direction 270, which is down, lifts the plug upwards.
        gravity = -1.5;
        gravity_direction = 270;
        auto* c = eng::world().create<obj_zipcoil_spare2>(x - 6, y + 16);
        // One deeper, so the figure left behind is drawn beneath the plug.
        c->depth = depth + 1;
        x += 6;
        y += 8;
    }
    if (timer >= 60) instance_destroy();
}

void obj_zipcoil_spare::draw() {
    // While the wire lets go the plug is a separate picture; afterwards the object's own sprite is
    // the plug, so drawing both would double it.
    if (con == 0) eng::draw_sprite_ext(eng::sprite_find("spr_zipcoil_plug"), 1, x + 2, y + 5, 2, 2, 0, eng::c_white, 1);
    draw_self();
}

void obj_zipcoil_spare2::create() {
    image_xscale = image_yscale = 2;
    sprite_index = eng::sprite_find(eng::irandom(1) == 0 ? "spr_zapkid_cower" : "spr_zapkid");
}

void obj_zipcoil_spare2::step() {
    timer += 1;
    if (timer < 1) return;
    x -= 41;
    y -= 35;
    sprite_index = eng::sprite_find("spr_zapkid_spared");
    // The farewell object copies the sprite, frame and scale before this one is destroyed, so the
    // figure carries on without a jump. The shift above is part of the change to the spared
    // sprite.
    auto* a = eng::world().create<obj_spareanim>(x, y);
    a->sprite_index = sprite_index;
    a->image_index = image_index;
    a->image_xscale = image_xscale;
    a->image_yscale = image_yscale;
    instance_destroy();
}
