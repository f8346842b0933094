// The attack controller of the final form: it makes each attack's objects at fixed frames,
// poses and slides the boss while they run, and when the wave ends puts the boss back and pays
// the wave's MERCY in (never past 99: only ACTs finish him).
#include <algorithm>
#include <cmath>
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/mathx.h"
#include "game/battle/battle_common.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/bosses/finalform/attacks/crushers.h"
#include "game/bosses/finalform/attacks/elevator.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/core/find.h"
#include "game/core/view.h"
#include "game/cutscene/motion.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/util/easing.h"

// Each frame step() runs the one branch that `type` selects, and the larger attacks have a method
// of their own. `init` goes from 0 to 1 once the box edges are measured, and a branch moves it on
// to 2 after its one-time setup. `btimer` counts every step, while `atimer` counts in the branches
// that slide the boss aside. The wave's clock is global.turntimer: branches set it to stretch or
// cut the wave and read its last frames to bring the boss home. destroy() then resets the boss's
// pose, and type 5 hands its wave to a second controller.
VEL_REGISTER(obj_jneo_bulletcontroller) {}
VEL_REGISTER(obj_jneo_bulletcontroller_somn) {}

namespace {

// The bullet box's centre (the controller's own place when there is none).
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};
// Read afresh on each call, so it follows a box that moves or changes size, unlike minx to maxy,
// which step() takes once. Width and height stay 0 without a box.
Box box_of(const eng::Instance& self) {
    Box b{self.x, self.y, 0, 0};
    if (auto* g = eng::find<obj_growtangle>()) {
        b.x = g->x;
        b.y = g->y;
        b.w = g->sprite_width();
        b.h = g->sprite_height();
    }
    return b;
}

// The place is worked out from xstart and not from the last x, so no error builds up. Callers use
// it for atimer 1 to 19.
void slide_out(obj_jubbert_neo_enemy& b, double atimer, double d) {
    b.x = b.xstart + d * scr_ease_in(atimer / 20, 2);
}

// The last frames of a wave: the boss glides home from its attack place.
void slide_back(obj_jubbert_neo_enemy& b, bool with_y) {
    // Runs while turntimer is 20 down to 2, so s / 20 falls from 0.95 to 0.05. The callers that
    // need an exact landing set x to xstart themselves at turntimer 1.
    const double s = global.turntimer - 1;
    b.x = b.xstart + 200 * scr_ease_out(s / 20, 4);
    // This closes a share of the gap that is left, not of the whole way: at turntimer 20 it takes
    // 19/20 of the distance to remy in one step.
    if (with_y) b.y = b.y + (b.remy - b.y) * (s / 20);
}

// Writes a field by its name, so attack objects made by name can be set up without their class
// being known here.
void set_with(eng::Instance& i, const char* field, double v) { bt::set(i, field, v); }

}  // namespace

void obj_jneo_bulletcontroller::create() {
    if (obj_jubbert_neo_enemy* b = jneo::boss()) {
        difficulty = b->difficulty;
        hellmode = b->hellmode;
    }
    element = eng::Value(6.0);
    // Party HP is numbered from 1 and the snapshot from 0. destroy() compares the two to tell
    // whether anyone's HP changed during the wave.
    for (int c = 1; c <= 3; ++c) hpsnapshot[size_t(c - 1)] = global.hp[size_t(c)];
}

void obj_jneo_bulletcontroller::step() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    if (!b) return;
    const size_t s = b->slot();
    // Mercy above 99 ends the wave at once. The test for more than 1 keeps a clock that has
    // already run down from being raised again.
    if (global.mercymod[s] > 99 && global.turntimer > 1) global.turntimer = 1;
    // Runs on the first step that finds a boss, then falls through, so a branch waiting for init 1
    // does its setup in this same step.
    if (init == 0) {
        if (auto* g = eng::find<obj_growtangle>()) {
            miny = g->y - g->sprite_height() / 2;
            maxy = g->y + g->sprite_height() / 2;
            minx = g->x - g->sprite_width() / 2;
            maxx = g->x + g->sprite_width() / 2;
        }
        init = 1;
    }
    // Counted before the branches: one that sets btimer to 0 sees 1 on the next step.
    btimer += 1;
    const Box box = box_of(*this);
    const double tt = global.turntimer;

    if (type == 0) {
        flying_heads();
    } else if (type == 1) {
        egg_arm();
    } else if (type == 1.5) {
        hearttargettimer -= 1;
        // Starting from 100 brings the release at 110 ten steps later. btimer passes 110 once, and
        // makeheart is set when the count goes from 0 to 1, which is why destroy() clears
        // heart_release_con.
        if (init == 1) {
            b->partmode = 34;
            init = 2;
            btimer = 100;
        }
        if (btimer == 110) {
            b->heart_release_con += 1;
            if (b->heart_release_con == 1) b->makeheart = 1;
        }
    } else if (type == 3) {
        if (!exists_named("obj_jneo_pendulum_controller")) jneo::make("obj_jneo_pendulum_controller", x, y);
        init = 2;
    } else if (type == 4) {
        // One shot every 40 steps from the right of the box. The first two keep their own
        // difficulty, the third and fourth get 1, and from the fifth on it is 2.
        if (btimer >= 40) {
            init = 2;
            btimer = 0;
            eng::Instance* r = jneo::make("obj_jneo_cshot", maxx + 180, box.y + eng::random_range(-40, 40));
            made += 1;
            if (made >= 3) set_with(*r, "difficulty", made >= 5 ? 2 : 1);
            set_with(*r, "damage", damage);
            set_with(*r, "target", target);
        }
    } else if (type == 5) {
        // The second controller's create() sets its own type and difficulty, so the wave's values
        // are copied over them afterwards. The clock may be cut to 2 here, but with a boss present
        // the second controller sets it to 750 on its first step. The return keeps the rest of the
        // step from running on a destroyed controller.
        if (init == 1) {
            init = 2;
            auto* second = eng::world().create<obj_jneo_bulletcontroller_somn>(x, y);
            second->type = 5;
            second->damage = damage;
            second->creator = creator;
            second->target = target;
            second->difficulty = difficulty;
            second->element = element;
            instance_destroy();
            if (!exists_named("obj_jneo_heartattack") && global.turntimer > 2) global.turntimer = 2;
            return;
        }
    } else if (type == 6) {
        if (init == 1) {
            jneo::make(difficulty == 9 ? "obj_jneo_wall_controller" : "obj_jneo_wall_controller_new", 0, 0);
            init = 2;
        }
        // Sends the boss home in 8 frames while 9 are left. The range catches a clock that is not
        // a whole number, and setting it to 9 puts it outside the range so the move is not started
        // twice.
        if (tt > 9 && tt <= 10) {
            scr_move_to_rememberxy(*b, 8);
            global.turntimer = 9;
        }
    } else if (type == 8) {
        if (init == 1) {
            b->partmode = special != 0 ? 11 : 10;
            init = 2;
        }
    } else if (type == 8.5) {
        if (init == 1) init = 2;
        // Alpha drops by 0.2 a step until it is at or just past -0.2, and is left alone once 11
        // frames or fewer remain.
        if (tt > 11 && b->image_alpha > -0.2) b->image_alpha -= 0.2;
        if (btimer == 115) {
            eng::Instance* m = jneo::make("obj_jneo_phonehand_master", box.x + 40 + box.w / 2, box.y);
            set_with(*m, "target", target);
        }
    } else if (type == 9) {
        finale();
    } else if (type == 10) {
        init = 2;
        // Heads come in rows of four. Going back to 45 puts the next head 6 steps later, and going
        // back to 0 after the fourth leaves 51 steps before a new row.
        if (btimer > 50) {
            static double wave_y = 0, wave_step = 0;
            const double bh = maxy - miny;
            // A row starts near the top or bottom edge and steps across the box. With a box 150
            // high and a start at the top, the step is 36 and the heads fly at miny + 22, 58, 94
            // and 130. The statics carry the row from step to step and are set anew at each first
            // head.
            if (made == 0) {
                const bool down = eng::irandom(1) == 0;
                wave_y = down ? miny + 22 : maxy - 22;
                wave_step = (down ? 1 : -1) * (bh / 3 - 14);
            }
            eng::Instance* h = jneo::make("obj_jneo_headwave", maxx + 90, wave_y);
            h->image_alpha = 0;
            h->set_hspeed(0);
            h->motion_set(180, 8);
            wave_y += wave_step;
            made += 1;
            if (made >= 4) {
                made = 0;
                btimer = 0;
            } else {
                btimer = 45;
            }
        }
    } else if (type == 11) {
        if (init == 1) {
            eng::Instance* st = jneo::make("obj_shrinktangle", box.x, box.y);
            set_with(*st, "target", target);
            for (double dy : {-150.0, 150.0}) {
                eng::Instance* sb = jneo::make("obj_jneo_splitbouncer", box.x, box.y + dy);
                set_with(*sb, "damage", damage);
                set_with(*sb, "target", target);
            }
            init = 2;
        }
    } else if (type == 12) {
        face();
    } else if (type == 2) {
        ffa_crusher_step(*this);
    } else if (type == 7) {
        elevator();
    }
}

void obj_jneo_bulletcontroller::flying_heads() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    if (init == 1) {
        btimer = 0;
        jneo::make("obj_jneo_guymaker", 0, 0);
        init = 2;
        global.turntimer = difficulty == 2 ? 360 : difficulty == 3 ? 300 : 240;
    }
    if (difficulty == 3 && btimer == 1) b->partmode = 36;
    if (difficulty == 2) {
        // Static, so the angle drawn when a laser is made still holds while it fires.
        static double aim = -80;
        const double px = b->x + b->partxoff[1], py = b->y + b->partyoff[1];
        // Puts a laser 60 pixels from the boss's part 1 along its own direction; the sine is
        // subtracted because y grows downward. An aim of -90 gives d = -180, which places it
        // straight to the left.
        auto place = [&](eng::Instance& l) {
            const double d = aim - 90;
            l.x = px + 60 * std::cos(d * M_PI / 180);
            l.y = py - 60 * std::sin(d * M_PI / 180);
            l.set_direction(d);
            l.image_angle = d;
        };
        // Three shots, each aiming at t, firing at t + 50 and ending at t + 90. The next starts at
        // t + 110, so they never overlap, and the last ends at 350, inside the 360 frames set
        // above.
        for (double t : {40.0, 150.0, 260.0}) {
            if (btimer == t) {
                aim = -68 - eng::random(32);
                eng::Instance* l = jneo::make("obj_jneo_biglaser", px, py);
                place(*l);
                l->depth += 1;
                set_with(*l, "damage", damage * 2);
                set_with(*l, "target", target);
                b->aimmode = 1;
                b->armaim = aim;
                b->partmode = 3;
            }
            if (btimer == t + 50) {
                eng::TypeInfo* lt = eng::type_find("obj_jneo_biglaser");
                if (lt)
                    for (eng::Instance* l : eng::world().snapshot(lt)) {
                        set_with(*l, "firecon", 1);
                        set_with(*l, "active", 1);
                        l->image_blend = 0xFFFFFF;
                    }
                b->partmode = 12;
            } else if (btimer > t + 50 && btimer < t + 80) {
                // The part can move with the boss, so the firing lasers are placed again each step
                // to stay attached to it.
                if (eng::TypeInfo* lt = eng::type_find("obj_jneo_biglaser"))
                    for (eng::Instance* l : eng::world().snapshot(lt)) place(*l);
                b->armaim = aim;
            }
            if (btimer == t + 90) {
                if (eng::TypeInfo* lt = eng::type_find("obj_jneo_biglaser"))
                    for (eng::Instance* l : eng::world().snapshot(lt)) set_with(*l, "firecon", 2);
                b->partmode = 4;
            }
        }
    }
}

void obj_jneo_bulletcontroller::egg_arm() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    atimer += 1;
    if (atimer == 1) btimer = 0;
    // The egg falls from the boss while he is still sliding out, which ends at atimer 20.
    if (atimer == 6) {
        eng::Instance* e = jneo::make("obj_eggbo_egg_bullet", b->x + 4, b->y + 60);
        set_with(*e, "type", 2);
        set_with(*e, "drawlabel", 1);
        e->depth = b->depth;
        e->gravity = 0.2 + eng::random(0.1);
        e->set_vspeed(0);
        e->set_hspeed(-1.55);
        set_with(*e, "target", target);
        set_with(*e, "damage", damage);
    }
    if (atimer < 20) slide_out(*b, atimer, 300);
    // Sets the exact end of the slide, since slide_out() stops one step short of it, and then
    // starts the eggs.
    if (atimer == 20 && init == 1) {
        b->x = b->xstart + 300;
        eng::Instance* c = jneo::make("obj_eggbo_controller", x, y);
        set_with(*c, "damage", damage);
        set_with(*c, "target", target);
        init = 2;
    }
    if (global.turntimer >= 2 && global.turntimer <= 20) {
        b->partmode = 1;
        if (eng::TypeInfo* pc = eng::type_find("obj_jneo_phonecall"))
            for (eng::Instance* p : eng::world().snapshot(pc)) set_with(*p, "fadealpha", 0);
        slide_back(*b, true);
    }
    if (global.turntimer == 1) b->x = b->xstart;
}

// `special` is the stage: 1 waits 45 steps, 2 brings the final form in and waits 70, and 3 drops
// dollars until the wave ends.
void obj_jneo_bulletcontroller::finale() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    const Box box = box_of(*this);
    if (init == 1) {
        global.turntimer = 1200;
        jneo::make("obj_finale_growtangle", box.x, box.y);
        init = 2;
        special = 1;
        btimer = 0;
        if (auto* hd = static_cast<obj_jneo_hitdetector*>(inst(b->hitdetector))) hd->active = false;
    }
    if (special == 1 && btimer == 45) {
        special = 2;
        jneo::make("obj_jneo_warped_box", box.x, box.y);
        eng::Instance* ff = jneo::make("obj_jneo_final_forme", camerax() + 680, b->y);
        set_with(*ff, "intro", -1);
        set_with(*ff, "damage", damage);
        set_with(*ff, "target", target);
        // Friction takes 0.5 off the speed each frame, so it comes to rest after about 34 frames,
        // well before it can be destroyed at 70.
        ff->motion_set(180, 16.75);
        ff->friction = 0.5;
        btimer = 0;
    }
    if (special == 2 && btimer == 70) {
        if (eng::Instance* wb = find_named("obj_jneo_warped_box")) set_with(*wb, "state", 1);
        if (eng::TypeInfo* t = eng::type_find("obj_jneo_final_forme_hitbox"))
            for (eng::Instance* h : eng::world().snapshot(t)) set_with(*h, "destroyable", 1);
        if (eng::Instance* ff = find_named("obj_jneo_final_forme")) {
            set_with(*ff, "destroyable", 1);
            ff->image_index += 1;
        }
        special = 3;
    }
    // btimer is not reset on entering stage 3, so the first dollar comes in that same step.
    // Setting it to 3 afterwards gives one dollar every 7 steps.
    if (special == 3 && btimer >= 10) {
        double dy = 0, scale = 1;
        // Seven dollars make a round: counts 0 and 3 start up to 100 below the box centre, 1 and 4
        // between 100 and 200 below, the others up to 100 either side. Counts 2 and 5 are larger,
        // and the seventh is the largest.
        switch (eng::to_int(jneodollarcount)) {
        case 0: case 3: dy = 100 - eng::random(100); break;
        case 1: case 4: dy = 200 - eng::random(100); break;
        case 2: case 5: dy = 100 - eng::random(200), scale = 1.5; break;
        default: dy = 100 - eng::random(200), scale = 2; break;
        }
        eng::Instance* d = jneo::make("obj_jneo_dollar", minx - 40 - eng::random(30), box.y + dy);
        d->set_hspeed(0.1);
        set_with(*d, "startscale", scale);
        jneodollarcount = jneodollarcount >= 6 ? 0 : jneodollarcount + 1;
        btimer = 3;
    }
}

void obj_jneo_bulletcontroller::face() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    atimer += 1;
    // A facebroken of 2 gives a wave of 170 frames. It becomes 1 here, which also switches off the
    // early ending below, and returns to 0 on the wave's last frame.
    if (atimer == 1 && b->facebroken == 2) {
        global.turntimer = 170;
        b->facebroken = 1;
    }
    if (atimer < 20) slide_out(*b, atimer, 300);
    eng::TypeInfo* ft = eng::type_find("obj_jneo_faceattack");
    if (atimer == 20) {
        init = 2;
        eng::Instance* fa = jneo::make("obj_jneo_faceattack", camerax() + 424, cameray() + 100);
        set_with(*fa, "target", target);
        set_with(*fa, "damage", damage);
        set_with(*fa, "special", hellmode);
        set_with(*fa, "first_time", b->faceattackcount == 1 ? 1 : 0);
        // Called after the fields are set, so the event can use them, and before the snapshot
        // below, so pieces it makes get the extra time too.
        fa->user_event(0);
        // Counts how many of the eyes, nose and mouth have no HP left, 0 to 3. Pieces of type 1
        // gain 20 on their timer whenever it is above 0; the others gain 20 for one lost part and
        // 50 for two or three.
        facetimeincrease = (b->eyeshp <= 0) + (b->nosehp <= 0) + (b->mouthhp <= 0);
        if (ft && facetimeincrease > 0)
            for (eng::Instance* p : eng::world().snapshot(ft)) {
                const double more = bt::num(*p, "type") == 1 ? 20 : facetimeincrease == 1 ? 20 : 50;
                set_with(*p, "timer", bt::num(*p, "timer") + more);
            }
    }
    // Cuts the wave to 80 frames once every piece of a type other than 0 is broken. `up` asks for
    // a piece with init 1 first; without it, a face not yet made would count as broken.
    if (ft && global.turntimer > 80 && b->facebroken == 0) {
        bool up = false, unbroken = false;
        for (eng::Instance* p : eng::world().snapshot(ft)) {
            up = up || bt::num(*p, "init") == 1;
            unbroken = unbroken || (bt::num(*p, "type") != 0 && bt::num(*p, "broken") == 0);
        }
        if (up && !unbroken) global.turntimer = 80;
    }
    if (global.turntimer >= 2 && global.turntimer <= 20) {
        if (ft)
            for (eng::Instance* p : eng::world().snapshot(ft)) {
                p->image_alpha -= 0.1;
                if (p->image_alpha < 0) p->instance_destroy();
            }
        slide_back(*b, true);
    }
    if (global.turntimer == 1) {
        if (b->facebroken == 1) b->facebroken = 0;
        b->x = b->xstart;
    }
}

void obj_jneo_bulletcontroller::elevator() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    const Box box = box_of(*this);
    const double vx = camerax(), vy = cameray();
    if (global.turntimer >= 60) {
        atimer += 1;
        if (atimer == 1) btimer = 0;
        if (atimer < 20) slide_out(*b, atimer, 200);
        if (atimer == 20 && init == 1) {
            b->x = b->xstart + 200;
            eng::world().create<obj_jneo_elevator_test>(box.x, box.y);
            init = 2;
            lastType = eng::irandom(2) - 1;
        }
        // Skips the rest of the first wait, so the first arm leaves on step 28. btimer later
        // restarts at 40 or more, so the ball made at 25 on difficulty 2 appears once, three steps
        // ahead of that arm.
        if (btimer == 28) btimer = 60;
        if (difficulty == 2 && btimer == 25) {
            auto* o = eng::world().create<obj_jneo_elevator_electric_ball_appear>(240, vy + 110);
            o->type = 1;
        }
        if (btimer >= 60 && global.turntimer > 54) {
            // The next arm leaves when btimer is back at 60: after 16 steps on difficulty 1, after
            // 20 on the others.
            btimer = difficulty == 1 ? 44 : 40;
            // Lanes run from -1 (top) to 1 (bottom), 104 pixels apart, so lane + 1 is the index. A
            // flag of 1 means the lane is taken and gets no new arm.
            double* lanes[3] = {&arm1, &arm2, &arm3};
            auto send = [&](int lane) {
                auto* a = eng::world().create<obj_jneo_elevator_arm>(vx + 700, box.y + 104 * lane);
                a->lastType = lane;
                *lanes[lane + 1] = 1;
            };
            // An extra arm replaces one whose chosen lane was taken, and another is added once
            // four turns have passed since the last extra. Each looks for the first free lane from
            // a random end, and nothing is sent when all three are taken.
            int extra = 0;
            const int chosen = int(std::clamp(lastType, -1.0, 1.0));
            if (*lanes[chosen + 1] != 1) send(chosen);
            else extra += 1;
            doubleelevatorattack += 1;
            if (doubleelevatorattack >= 4) extra += 1;
            for (int k = 0; k < extra; ++k) {
                doubleelevatorattack = 0;
                const bool from_top = eng::irandom(100) < 50;
                for (int i = 0; i < 3; ++i) {
                    const int lane = from_top ? i - 1 : 1 - i;
                    if (*lanes[lane + 1] != 1) {
                        send(lane);
                        break;
                    }
                }
            }
            lastType = eng::irandom(2) - 1;
            elevatororb += 1;
            if (difficulty == 3 && elevatororb >= 3) {
                elevatororb = 0;
                for (double oy : {vy + 20, vy + 307}) {
                    auto* o = eng::world().create<obj_jneo_elevator_electric_ball>(vx + 205 + eng::random(70), oy);
                    o->type = 2;
                }
            }
        }
    }
    if (global.turntimer >= 2 && global.turntimer <= 20) {
        eng::with<obj_jneo_elevator_arm>([](obj_jneo_elevator_arm& a) { a.instance_destroy(); });
        slide_back(*b, false);
        // Balls already ending are passed over, so a fade is not started again on each of these
        // frames.
        eng::with<obj_jneo_elevator_electric_ball>([](obj_jneo_elevator_electric_ball& o) {
            if (o.alarm[0] > 0 && !o.ending()) o.fade_out(9999);
        });
    }
    if (global.turntimer == 1) b->x = b->xstart;
}

void obj_jneo_bulletcontroller::destroy() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    if (!b) return;
    if (hideshooty == 1) b->partframe[1] = 0;
    b->makeheartinit = b->makeheartalt = b->heart_release_con = 0;
    b->partmode = 1;
    // On this attack the boss is moved home over 4 frames; after the others x snaps back.
    if (type == 0 && difficulty == 3) scr_move_to_rememberxy(*b, 4);
    else b->x = b->xstart;
    // Any difference counts, so a heal during the wave clears the flag just as a hit does.
    if (type == 8.5)
        for (int c = 1; c <= 3; ++c)
            if (global.hp[size_t(c)] != hpsnapshot[size_t(c - 1)]) b->nothitduringphonehands = 0;
    if (mercyaccumulated > 0) {
        double& m = global.mercymod[b->slot()];
        // With 95 already there and 10 gathered, the result is 99 and not 105.
        m = std::clamp(m + mercyaccumulated, 0.0, 99.0);
    }
}

// ---- the flying heart's second controller --------------------------------------------------

void obj_jneo_bulletcontroller_somn::create() {
    type = 1;
    // One short of 100, so the attack begins on the very first step.
    btimer = 99;
    difficulty = 1;
    element = eng::Value(6.0);
}

void obj_jneo_bulletcontroller_somn::step() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    btimer += 1;
    if (btimer == 100 && b) {
        jneo::make("obj_jneo_heartattack_intro", b->x + 40, b->y + 80);
        jneo::make("obj_jneo_sine_hand_controller", x, y);
        global.turntimer = 750;
    }
    // The intro made above already exists when this is checked, so the wave goes on until it is
    // gone. Without a boss none is made and the wave ends at once.
    if (!exists_named("obj_jneo_heartattack_intro") && global.turntimer > 1) global.turntimer = 1;
}

void obj_jneo_bulletcontroller_somn::destroy() {
    if (obj_jubbert_neo_enemy* b = jneo::boss()) {
        b->partmode = 1;
        if (hideshooty == 1) b->partframe[1] = 0;
    }
}
