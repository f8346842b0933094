// The final form drawn as a marionette: eighteen thin background strings, the main string,
// the six front strings that MERCY cuts, then the eight parts, each posed by the pose mode
// just before it is drawn. The same pass keeps the head marker on the head, fires the dance's
// shots and releases the wire hearts, so it also runs when nothing is drawn.
#include <algorithm>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/battle_common.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/heart.h"
#include "game/bosses/finalform/effects.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

namespace {

// The brighter green marks the six front strings and the colour the main string fades to at the
// end; the darker one keeps the thin strings behind the puppet in the background.
constexpr eng::Color kFrontGreen = eng::make_color_rgb(0, 128, 0);
constexpr eng::Color kBackGreen = eng::make_color_rgb(0, 51, 0);

double rad(double deg) { return deg * M_PI / 180; }
// Covers the fraction k of the gap on each call, so 0 to 30 with k 0.5 gives 15, 22.5, 26.25. The
// target is approached but not landed on, and the speed depends on how often the caller runs.
double ease(double v, double to, double k) { return v + (to - v) * k; }

// A call with paint false or no alpha returns before it touches the draw state, so the pose-only
// pass can run the same string code. Alpha goes back to 1 afterwards because the draw calls that
// follow share it.
void string_line(bool paint, double x1, double y1, double x2, double y2, double w, eng::Color c, double a) {
    if (!paint || a <= 0) return;
    eng::draw_set_alpha(a);
    eng::draw_line_width_colour(x1, y1, x2, y2, w, c, c);
    eng::draw_set_alpha(1);
}

}  // namespace

void obj_jubbert_neo_enemy::draw() { draw_rig(true); }

// Called by draw_rig for parts 0 to 7 in order, once per posed frame. partmode is read afresh on
// each call, so a mode changed by one part already applies to the later parts of that frame.
// Statements not guarded by i run eight times a frame, which sets the real speed of several timers
// here.
void obj_jubbert_neo_enemy::pose_part(int i) {
    const int m = eng::to_int(partmode);
    const bool head = i == 5, arm = i == 1;
    if (m == 0) {
        // Mode 0 is the rest pose: phases and frames are zeroed and each part eases to zero,
        // except the head, which hangs tilted 30 degrees and shifted by -10, 10.
        partsiner[i] = partframe[i] = 0;
        const double tr = head ? 30 : 0, tx = head ? -10 : 0, ty = head ? 10 : 0;
        partrot[i] = ease(partrot[i], tr, 0.5);
        partx[i] = ease(partx[i], tx, 0.5);
        party[i] = ease(party[i], ty, 0.5);
        if (!head) {
            // Easing would leave a tiny remainder for a long time, so values within 1 snap to
            // zero. The head is left out because its rest targets are not zero.
            if (std::fabs(partrot[i]) < 1) partrot[i] = 0;
            if (std::fabs(partx[i]) < 1) partx[i] = 0;
            if (std::fabs(party[i]) < 1) party[i] = 0;
        }
    } else if (m == 1 || m == 3 || (m >= 5 && m <= 19)) {
        if (m == 1) aimmode = 0;
        if (m == 6) shotanimtimer = 0;
        if (m == 7) {
            partrot[5] += 15 * std::sin(shotanimtimer / 5);
            // This runs for every part, so the timer gains 3.2 a frame and passes 60 in the
            // nineteenth frame after starting from zero. Mode 6 then takes over and clears the
            // timer, ready for the next run.
            shotanimtimer += 0.4;
            if (shotanimtimer > 60) partmode = 6;
        }
        if (arm && (m == 3 || (m >= 9 && m <= 13))) {
            obj_heart* heart = eng::find<obj_heart>();
            // aimmode 2 tracks the heart in mode 3, aimmode 1 keeps armaim as it was, and anything
            // else, including tracking with no heart present, falls back to -80. The added 90
            // almost cancels the 93 taken off where the arm's tip is worked out: a heart at
            // direction 180 gives armaim 270 and a tip direction of 177.
            if (aimmode == 2 && m == 3 && heart)
                armaim = eng::point_direction(x + partxoff[1], y + partyoff[1], heart->x + 8, heart->y + 8) + 90;
            else if (aimmode != 1)
                armaim = -80;
            // Modes 3 and 9 swing towards the aim, while 10 to 13 lock onto it and tremble by two
            // degrees on alternate frames.
            if (m == 3 || m == 9) partrot[1] = ease(partrot[1], armaim, 0.5);
            if (m == 3 || m == 12) partframe[1] = 1;
            if (m >= 10 && m <= 13) partrot[1] = std::fmod(double(eng::world().frame()), 2) == 0 ? armaim : armaim + 2;
        } else if (arm && m >= 6 && m <= 8) {
            // The arm is thrown up and changes frame once it is past -90. From 0 it goes to -80,
            // then -120, so the new frame appears on the second step.
            partrot[1] = ease(partrot[1], -160, 0.5);
            if (partrot[1] <= -90) partframe[1] = 2;
        } else {
            if (arm && (m == 1 || m == 5)) partframe[1] = 0;
            // Each part sways at its own rate so that the puppet doesn't move as one piece. Part 0
            // gains 2 a frame and needs about 94 frames for a full swing; part 7 gains 4.8 and
            // needs about 39.
            partsiner[i] += 2 + 0.4 * i;
            partrot[i] = 15 * std::sin(partsiner[i] / 30);
        }
        if (head) {
            partx[5] = ease(partx[5], 0, 0.5);
            party[5] = ease(party[5], 0, 0.5);
            // The sway just above assigned the head's angle afresh, so this tilt is a fixed offset
            // and does not build up from frame to frame.
            partrot[5] -= 20;
            // Halving damps the sway as well as the tilt: with the sway at 0 the head goes from
            // -20 to 10. In mode 6 the head waits until the arm has passed -120, which works
            // because the arm, part 1, is posed before the head, part 5.
            if (m == 5 || m == 8 || m == 9) {
                partrot[5] = partrot[5] / 2 + 20;
                partframe[5] = 1;
            } else if ((m == 6 || m == 7) && (m == 7 || partrot[1] <= -120)) {
                partrot[5] = partrot[5] / 2;
                partframe[5] = 0;
            } else {
                // draw_part floors the frame, so a step of 0.1 shows each picture for about ten
                // frames, and modes 11 and 12 chatter faster.
                partframe[5] += m == 11 ? 0.4 : m == 12 ? 0.6 : 0.1;
            }
            // The wrap comes before the tilt test, so the extra 40 degrees applies just while the
            // frame is from 2 up to 3.
            if (partframe[5] >= 3) partframe[5] = 0;
            if (partframe[5] >= 2) partrot[5] += 40;
            // draw_part adds headsize to a base scale of 2, so mode 17 grows the head to 3.5 and
            // leaving modes 15 to 17 shrinks it back to 2.
            const double size = m == 15 ? 0.5 : m == 16 ? 1 : m == 17 ? 1.5 : 0;
            headsize = ease(headsize, size, 0.25);
        }
    } else if (m == 4) {
        // The recoil of a shot: the parts fly back, then ease home into the aimed pose.
        static const double recoil[8] = {-43, -180, -20, -10, -31, -60, -61, -56};
        // Eight parts add a quarter each, so the timer gains 2 a frame. From zero, the recoil
        // turns into recovery during the seventh frame and the mode ends in the twelfth.
        shotanimtimer += 0.25;
        if (arm && shotanimtimer == 0.25) {
            armendx = x + partx[1] + partxoff[1] + armlength * std::cos(rad(partrot[1] - 93));
            armendy = y + party[1] + partyoff[1] - armlength * std::sin(rad(partrot[1] - 93));
            if (exists_named("obj_jneo_heartattack")) aimmode = 0;
        }
        if (shotanimtimer < 13) {
            partframe[5] = 2;
            partrot[i] = ease(partrot[i], recoil[i], 0.6);
            // lerper is held at 0 through the recoil and then grows with each part posed, so the
            // return starts gently and tightens. The arm goes back to its aim and the rest to the
            // sway they had, since partsiner is not advanced in this mode.
            lerper = 0;
        } else {
            partframe[5] = 1;
            lerper += 0.03;
            partrot[i] = ease(partrot[i], arm ? armaim : 15 * std::sin(partsiner[i] / 30), lerper);
        }
        // Starting from zero, 24 is reached on the 96th step, which is part 7, so the whole puppet
        // finishes the frame in mode 4 before mode 3 begins.
        if (shotanimtimer >= 24) {
            shotanimtimer = 0;
            partmode = 3;
        }
    } else if (m == 20) {
        static const double rot[8] = {-96, -143, -81, -1, -67, -45, 127, -43};
        // The angle is assigned outright, so the random tremble of up to 3 degrees stays around
        // the listed pose and cannot drift.
        partrot[i] = rot[i] + eng::random(3);
        partframe[5] = 2;
    } else if (m == 21 || (m >= 23 && m <= 25)) {
        // The scenes' dance.
        partsiner[i] += 0.1;
        partx[i] = ease(partx[i], 0, 0.5);
        party[i] = ease(party[i], 0, 0.5);
        double target = 20 * std::sin(partsiner[i] + i / 8.0);
        // Parts 1, 2, 3 and 6 all follow the phase of part 2, with small offsets, so the limbs
        // keep time with each other. The minus signs make 3 and 6 swing against 1 and 2.
        if (i == 1) target = 60 * std::sin(partsiner[2]);
        if (i == 2) target = 60 * std::sin(partsiner[2] - 0.1);
        if (i == 3) target = -60 * std::sin(partsiner[2] + 0.3);
        if (i == 6) target = -60 * std::sin(partsiner[2] + 0.1);
        partframe[5] = 1;
        partrot[i] = ease(partrot[i], target, 0.5);
        // Runs for every part, so the head gets 16 degrees a frame while its easing halves the
        // gap. With its target at 0 it settles at about 18 degrees when drawn, or about -12 in
        // mode 25, where 15 is taken off.
        partrot[5] += 2;
        if (head) {
            if (m == 23) partframe[5] = 2, headsize = ease(headsize, 0.5, 0.25);
            if (m == 24) headsize = ease(headsize, 1, 0.25);
            if (m == 25) {
                headsize = ease(headsize, 1.5, 0.25);
                partrot[5] -= 15;
                partx[5] = eng::random(2);
                party[5] = eng::random(2);
            }
        }
    } else if (m == 22) {
        partframe[5] = 0;
        partrot[5] = 4 * std::sin(partsiner[0] / 2);
        // Part 0's phase is the clock for the whole puppet here and gains 0.8 a frame. From zero
        // it reaches 5 in the seventh frame; the parts then jump to new random offsets until part
        // 7 restarts the clock, and they hold those offsets until the next twitch.
        partsiner[0] += 0.1;
        if (partsiner[0] >= 5) {
            partx[i] = eng::random(2);
            party[i] = eng::random(2);
            if (i == 7) partsiner[0] = 0;
        }
    } else if (m == 30) {
        // The scenes' introduction: the preview head, bobbing or shaking.
        headsize = 0;
        if (head) {
            partsprite[5] = spr("spr_jneo_head_preview");
            // Keeps the preview head off frame 0, which the shine in mode 31 uses for its
            // after-images.
            partframe[5] = std::max(1.0, partframe[5]);
        }
        if (i == 0) partsprite[0] = spr("spr_jneo_part_intro");
        partsiner[i] += 1;
        // shake_head is both switch and counter: 0 bobs, and a value of 1 starts a shake of five
        // frames, with one frame change and one sound at its start. On reaching 6 it returns to 0
        // and straightens the head.
        if (shake_head == 0) {
            party[i] = 4 * std::sin(partsiner[i] / 15);
        } else if (head) {
            if (shake_head == 1) {
                partframe[5] += 1;
                snd_play_name("snd_jneo_shake");
            }
            partrot[5] = 8 * std::sin(2 * shake_head) + eng::random(4);
            partx[5] = eng::random(4);
            party[5] = eng::random(4);
            shake_head += 1;
            if (shake_head >= 6) {
                shake_head = 0;
                partrot[5] = 0;
            }
        }
    } else if (m == 31) {
        // The eyes shine once, leaving the preview head standing where it was.
        if (head) {
            snd_play_name("snd_jneo_shine");
            const double lastxoff = facing == -1 ? 110 : 0;
            const int preview = spr("spr_jneo_head_preview");
            // Five copies sit on top of each other, each a little to the right, larger and more
            // opaque: n runs from 0 to 0.8, so the scale goes from 2 to 2.16.
            for (int k = 0; k < 5; ++k) {
                const double n = k * 0.2;
                auto* a = eng::instance_create<obj_afterimage_grow>(
                    x + 8 * n + (partx[5] + partxoff[5]) * facing + lastxoff, y + party[5] + partyoff[5]);
                a->sprite_index = preview;
                a->image_index = 0;
                a->image_xscale = -2 - n / 5;
                a->image_yscale = 2 + n / 5;
                a->image_alpha = 1 + n;
                if (k == 4) a->image_angle = partrot[5];
            }
            obj_marker* mk = scr_dark_marker(x + (partx[5] + partxoff[5]) * facing + lastxoff, y + party[5] + partyoff[5],
                                             preview);
            mk->image_xscale = -2;
            // No branch here handles mode 32, so the pose is held and the shine cannot repeat
            // until something sets another mode.
            partmode = 32;
        }
    } else if (m == 33) {
        // Back to the puppet's own parts.
        if (i == 0) {
            const int preview = spr("spr_jneo_head_preview");
            eng::with<obj_marker>([&](obj_marker& mk) {
                // Other markers may be in the room, so the one left by the shine is picked out by
                // its sprite.
                if (mk.sprite_index == preview) mk.instance_destroy();
            });
            for (int k = 0; k < jneo::kParts; ++k) partsprite[k] = spr(jneo::default_part_sprite(k));
            partframe[5] = 0;
            partmode = 0;
            snd_play_name("snd_jneo_pop");
        }
    } else if (m == 34) {
        // The chest opens and closes around the released hearts.
        const double hearttype = (difficulty >= 1 && difficulty <= 4) ? difficulty : 0;
        // The push is added before each ease, so it acts as a steady pull: with a factor of 0.2 a
        // part settles 80 pixels to the left of its target while the chest is open.
        const double flyx = heart_release_con == 1 ? -20 : 0;
        static const double closed_rot[8] = {10, 30, -50, -50, 40, 60, -30, 30};
        static const double open_rot[8] = {-40, 90, 50, 50, -40, -100, 30, -30};
        static const double open_x[8] = {4, 0, 0, 0, 0, 15, 0, 4};
        const bool ending = global.turntimer < 20;
        if (i == 0) {
            siner += 1;
            if (heart_release_con >= 2) heart_release_con = 0;
            // Refills are for types 3 and 4: the chest must be closed, the first batch out, fewer
            // than three hearts present, the wait over and more than 100 left on the turn timer.
            // The wait is 80 frames, or 120 when makeheartalt dictates the kind.
            if ((hearttype == 3 || hearttype == 4) && heart_release_con == 0 && makeheartinit == 1 &&
                count_named("obj_jneo_wireheart") < 3 && makehearttimer < 1 && global.turntimer > 100) {
                makehearttimer = 80;
                makeheart = 1;
                makehearttype = eng::irandom(1) == 0 ? 3 : 4;
                if (makeheartalt != 0) {
                    makehearttype = makeheartalt;
                    makehearttimer = 120;
                }
            }
            if (makehearttimer > 0) makehearttimer -= 1;
            // makeheart is a request that is served once and cleared at the end of the block. The
            // first batch also sets makeheartinit, which is what allows refills later.
            if (makeheart == 1) {
                const bool first = makeheartinit == 0;
                if (first) {
                    makeheartinit = 1;
                    makehearttype = 0;
                }
                const double at = global.monsterat[slot()] * 5;
                const bool alt = alternate();
                auto heart = [&](double type) {
                    eng::Instance* h = jneo::make("obj_jneo_wireheart", x + 10, y + 80);
                    h->set_var("boss", eng::Value(double(id)));
                    h->set_var("bossx", eng::Value(x + 10));
                    h->set_var("bossy", eng::Value(y + 80));
                    h->set_var("type", eng::Value(type));
                    obj_jneo_bulletcontroller* c = jneo::controller();
                    h->set_var("target", eng::Value(alt && c ? c->target : 3.0));
                    // With an attack value of 10, at is 50 and the heart deals 30, or 40 on the
                    // alternate route. The target is 3 unless that route is on and a bullet
                    // controller exists to supply one.
                    h->set_var("damage", eng::Value(std::floor(at * (alt ? 0.8 : 0.6))));
                    return h;
                };
                const int ht = eng::to_int(hearttype);
                // Types 0 to 2 release one main heart of kind 0: type 2 marks it as the big one
                // and type 1 adds two of kind 1. Types 3 and 4 open with a kind 1 heart and a pair
                // of their own, and each refill after that is a single heart.
                if (ht == 0 || ht == 1 || ht == 2) {
                    eng::Instance* main = heart(0);
                    main->set_var("special", eng::Value(hellmode));
                    if (ht == 2) main->set_var("bighearttype", eng::Value(1.0));
                    if (ht == 1) heart(1), heart(1);
                } else if (first) {
                    heart(1);
                    eng::Instance* a = heart(ht);
                    eng::Instance* b = heart(ht);
                    if (ht == 3) {
                        // The opening pair gets one of each altbiter value; a refill takes the
                        // value chosen when it was requested.
                        a->set_var("altbiter", eng::Value(3.0));
                        b->set_var("altbiter", eng::Value(4.0));
                    }
                } else {
                    eng::Instance* h = heart(ht);
                    if (ht == 3) h->set_var("altbiter", eng::Value(makehearttype));
                }
                // The shards are only for show. They burst out between 100 and 180 degrees, and
                // gravity pulls them down.
                for (int k = 0; k < 6; ++k) {
                    auto* shard = eng::instance_create<obj_afterimage>(x + 10, y + 80);
                    shard->sprite_index = spr("spr_bullet_laser_circle");
                    shard->motion_set(140 + eng::random_range(-40, 40), 10 + eng::random(2));
                    shard->gravity = 1;
                    shard->image_xscale = shard->image_yscale = 0.5 + eng::random(0.5);
                }
                makeheart = 0;
            }
        }
        const double trot = ending ? 0 : (heart_release_con == 1 ? open_rot[i] : closed_rot[i]);
        const double tx = ending ? 0 : (heart_release_con == 1 ? open_x[i] : 0);
        // For the last 20 counts of the turn the random tremble stops and everything eases home,
        // so the next mode starts from a neutral puppet.
        if (ending) {
            partrot[i] = ease(partrot[i], 0, 0.28);
            partx[i] = ease(partx[i], 0, 0.2);
            party[i] = ease(party[i], 0, 0.12);
            heartattackoffsetx = ease(heartattackoffsetx, 0, 0.12);
            x = ease(x, xstart, 0.1);
        } else {
            partrot[i] = ease(partrot[i], trot + eng::random(4), 0.28);
            partx[i] = ease(partx[i] + flyx, tx, 0.2);
            party[i] = ease(party[i], 0, 0.12);
            heartattackoffsetx = ease(heartattackoffsetx, heart_release_con == 1 ? -60 : -10, 0.02);
            // This ease runs once per part, so x covers about 57% of the remaining distance each
            // frame, not 10%.
            x = ease(x, xstart + 60, 0.1);
        }
    } else if (m == 36) {
        // The starting point is stored once and the sway is worked out from it. Adding the sway to
        // the current x and y would make the puppet wander off.
        if (shootydanceinit == 0) {
            shootydanceinit = 1;
            shootydancex = x;
            shootydancey = y;
        }
        if (endcon > 0) {
            // Runs for each part, so siner gains 1.84 a frame here, against 1.3 in the fight,
            // where part 0 alone advances it.
            if (dancealtcon == 1 || dancealtcon == 2) siner += 0.23;
            x = xstart + 10 * std::sin(siner / 20);
            y = ystart + 20 * std::sin(siner / 6);
        } else {
            x = shootydancex + 10 * std::sin(siner / 20);
            y = shootydancey + 20 * std::sin(siner / 6);
        }
        // The tip lies armlength from the shoulder along the arm's angle less 93: at partrot 93 it
        // is straight to the right. The sine is subtracted because y grows downwards. Part 0 fires
        // the shot, so the shot leaves from the arm as it was posed in the frame before.
        armendx = x + partx[1] + partxoff[1] + armlength * std::cos(rad(partrot[1] - 93));
        armendy = y + party[1] + partyoff[1] - armlength * std::sin(rad(partrot[1] - 93));
        // During the fight the arm is aimed by its own block at the end of this mode; once endcon
        // is set it sways like the other parts.
        if (!arm || endcon > 0) {
            partsiner[i] += 0.1;
            partx[i] = ease(partx[i], 0, 0.5);
            party[i] = ease(party[i], 0, 0.5);
            const double target = 20 * std::sin(partsiner[i] + i / 8.0);
            // A shot sets the amount to -170, which puts the head at about -60 degrees. As the
            // amount decays past -94 the head swings out to -165, then comes back to -15.
            partrot[5] = -15 - 150 * std::fabs(std::sin(head_recoil_amount / 60));
            partframe[5] = 2;
            head_recoil_amount = ease(head_recoil_amount, 0, 0.03);
            if (!head) partrot[i] = ease(partrot[i], target, 0.5);
        }
        if (i == 0 && endcon == 0) {
            siner += 1.3;
            dance_timer += 1;
            // A charge starts at 7 and is fired at 32; the next starts at 42 and is fired at 64.
            // At 65 the timer goes back to 3, so the loop lasts 62 frames.
            if (dance_timer == 7 || dance_timer == 42) {
                eng::Instance* glow = jneo::make("obj_jneo_biglaser", x, y);
                glow->depth = depth + 1;
                glow->set_var("_type", eng::Value(1.0));
                chargesound = snd_loop(snd_find("snd_jneo_charge"));
                chargesfxtimer = 1;
            }
            if (dance_timer == 32 || dance_timer == 64) {
                if (eng::TypeInfo* t = eng::type_find("obj_jneo_biglaser"))
                    for (eng::Instance* g : eng::world().snapshot(t)) g->instance_destroy();
                eng::with<obj_jneo_standin>([](obj_jneo_standin& s) {
                    if (s.standin_for == "obj_jneo_biglaser") s.instance_destroy();
                });
                auto* shot = eng::instance_create<obj_jubbertshot>(armendx, armendy);
                shot->target = mytarget;
                // The aim moves by a full turn, so the arm spins round and ends at the same angle.
                // The two shots turn opposite ways, which keeps armaim from growing over a long
                // dance.
                armaim += dance_timer == 32 ? 360 : -360;
                head_recoil_amount = -170;
                if (chargesound >= 0) snd_stop(chargesound);
                // -1 stands for no sound held; the volume and pitch calls test for it, so a
                // stopped handle is not used again.
                chargesound = -1;
                snd_play_name_x("snd_jneo_shoot", 0.6, 0.5);
            }
            if (dance_timer == 65) dance_timer = 3;
            // True for a single frame, because the block below moves the timer on at once. The
            // sound starts low and silent, then fades up while the pitch climbs in thirty steps of
            // 0.03.
            if (chargesfxtimer == 1 && chargesound >= 0) {
                snd_pitch(chargesound, 0.1);
                snd_volume(chargesound, 0, 0);
                snd_volume(chargesound, 0.8, 20);
            }
            if (chargesfxtimer >= 1 && chargesfxtimer <= 30) {
                chargesfxtimer += 1;
                chargepitch += 0.03;
                if (chargesound >= 0) snd_pitch(chargesound, chargepitch);
            }
        }
        if (arm && endcon == 0) {
            const bool charging = exists_named("obj_jneo_biglaser");
            // The tremble is added after the ease and lasts as long as a glow exists.
            partrot[1] = ease(partrot[1], armaim, 0.12) + (charging ? eng::random_range(-4, 4) : 0);
            partframe[1] = 1;
        }
    } else if (m == 40 || m == 41) {
        if (m == 40 && i == 0 && dontchangepose != 1) shocktimer += 1;
        if (m == 41 && i == 0) laughtimer += 1;
        partsiner[i] += 2 + 0.4 * i;
        partx[i] = std::sin(partsiner[i]);
        party[i] = std::cos(partsiner[i]);
        const bool simple = global.flag[velflags::simplifyvfx] != 0;
        // With simplified effects the threshold cannot go below 5, so the spasms come at most
        // every fifth frame, and the white flash below is skipped too.
        if (simple) shockthreshold = std::clamp(shockthreshold, 5.0, 100.0);
        if (m == 40) {
            if (i == 0 && ((shockthreshold <= 5 && hurttimer2 == 0) || smokethreshold > 1)) {
                smoketimer += 1;
                if (smoketimer >= smokethreshold) {
                    smoke_puff(2, 8, -1, -2);
                    smoketimer = 0;
                }
            }
            if (shockthreshold <= 8 && hurttimer2 == 0 && !simple) {
                fsiner = partsiner[i] / 8;
                // becomeflash keeps the flash alive through the cleanup at the end of draw_rig.
                // Unless it is set again, the flash is cleared at the end of the next posed frame.
                flash = 1;
                becomeflash = 1;
            }
            // The timer is cleared by part 7 and not by the first part that sees it, so all eight
            // parts jerk in the same frame. With a threshold of 10 that is every tenth frame.
            if (shocktimer >= shockthreshold) {
                partrot[i] = i == 4 ? eng::random_range(-40, 40) : eng::random_range(-60, 60);
                if (head) {
                    partframe[5] += 2;
                    if (partframe[5] >= 3) partframe[5] = 0;
                }
                if (i == 7) shocktimer = 0;
            }
        } else if (head) {
            // The laugh is a timeline in frames: head thrown to 30 degrees up to 29, to -40 up to
            // 47, held at 30 up to 59, then left shaking near -70. The pulsing size stops at 80.
            const double t = laughtimer;
            if (t == 1) snd_play_name("snd_jneo_laugh");
            if (t >= 1 && t <= 29) partframe[5] = 0, partrot[5] = 30 + eng::random(10);
            else if (t <= 47) partframe[5] = 1, partrot[5] = -40 + eng::random(10);
            else if (t <= 59) partframe[5] = 2, partrot[5] = 30;
            else partframe[5] = 0, partrot[5] = -70 + eng::random(10);
            headsize = t < 80 ? eng::random(0.25) : 0;
        }
    } else if (m == 43) {
        // Part 0 places the whole puppet here, so the other calls do nothing in this mode.
        if (i == 0) {
            falltimer += 1;
            if (y < cameray() + 200) {
                fallshake = 10;
                // The fall speed feeds on itself, 0.5, 1.05, 1.655 and so on, and is capped at
                // 16.5.
                fakegrav = std::clamp(fakegrav + 0.5 + fakegrav / 10, 0.0, 16.5);
                y += fakegrav;
            } else {
                // fallshake is 10 only on the first frame on the ground, so the landing sound
                // plays once. The jolts then shrink by 1 a frame until they stop.
                if (fallshake == 10) snd_play_name("snd_jneo_land");
                for (int k = 0; k <= 6; ++k) {
                    partx[k] += eng::random_range(-fallshake, fallshake);
                    party[k] += eng::random_range(-fallshake, fallshake);
                }
                fallshake = std::max(0.0, fallshake - 1);
            }
            const double g = fakegrav;
            partframe[5] = 7;
            auto set = [&](int k, double r, double px, double py) {
                partrot[k] = r;
                partx[k] = px;
                party[k] = py;
            };
            // Limbs trail in proportion to the speed: at 16.5 the arm is turned -99 degrees and
            // shifted 33 pixels. y is tested again because it has just moved; once landed the pose
            // is no longer rewritten, so the shaking adds to the last one from the air.
            if (y < cameray() + 200) {
                set(1, -6 * g, 2 * g, 1.5 * g);
                set(6, -6 * g, 0.6 * g, 2 * g);
                set(2, -6 * g, -1.6 * g, -0.65 * g);
                set(3, -6 * g, -2.5 * g, -0.15 * g);
                set(4, -6.25 * g, 2 * g, g / 1.5);
                set(5, -8 * g, 1.8 * g, 2 * g);
                set(0, -4 * g, 0, 3 * g);
                set(7, -4 * g, 0, 3 * g);
            }
        }
    }
    // Every other mode (99 among them) holds the pose.
}

// Facing mirrors the horizontal offset, the width and the rotation, and lastxoff moves the
// mirrored puppet back into place. shakevar goes on x and off y, so a hurt puppet shakes along a
// diagonal.
void obj_jubbert_neo_enemy::draw_part(int i, double shakevar, double lastxoff) {
    const double scalebonus = i == 5 ? headsize : 0;
    const double hx = i == 5 ? headexpand : 0;
    const double px = x + partx[i] * facing + partxoff[i] * facing + lastxoff + shakevar;
    const double py = y + party[i] + partyoff[i] - shakevar;
    const double xs = (2 + scalebonus) * facing + hx, ys = 2 + scalebonus + hx;
    const int sprite = eng::to_int(partsprite[i]);
    const double frame = std::floor(partframe[i]);
    eng::draw_sprite_ext(sprite, frame, px, py, xs, ys, partrot[i] * facing, eng::Color(partblend[i]), image_alpha);
    if (flash == 1) {
        // Fog turns the sprite into a solid white shape, laid over the part at an alpha that
        // pulses between 0.2 and 1. It must be switched off again or whatever is drawn next would
        // come out white as well.
        eng::set_fog(true, eng::c_white);
        eng::draw_sprite_ext(sprite, frame, px, py, xs, ys, partrot[i] * facing, eng::c_white,
                             (0.6 - 0.4 * std::cos(fsiner / 5)) * image_alpha);
        eng::set_fog(false, eng::c_white);
    }
    if (violentendflash > 0) {
        eng::set_fog(true, eng::c_white);
        eng::draw_sprite_ext(sprite, frame, px, py, (2 + scalebonus) * facing, 2 + scalebonus, partrot[i] * facing,
                             eng::c_white, violentendflash / 10);
        eng::set_fog(false, eng::c_white);
    }
}

void obj_jubbert_neo_enemy::draw_rig(bool paint) {
    // The puppet is posed once a frame, whichever event gets here first.
    const double frame_now = double(eng::world().frame());
    if (rig_frame == frame_now) {
        // A painting call that comes second in a frame still draws, but with pose false. Anything
        // below that changes state has to stay behind pose, or it would run twice in such a frame.
        if (!paint) return;
    }
    const bool pose = rig_frame != frame_now;
    rig_frame = frame_now;
    const size_t s = slot();
    obj_jneo_bulletcontroller* ctl = jneo::controller();
    const bool hands = ctl && ctl->type == 8.5;
    const bool call = exists_named("obj_jneo_phonecall");
    if (pose) {
        // Done before any part is posed, so a mode 10 set earlier is shown as mode 9.
        if (partmode == 10) partmode = 9;
        if (!in_room("room_dw_mansion_b_east_a") && !call && image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.1);
        if (state == 0) fsiner += 1;
    }
    // The strings fade along with the body only while the controller's type is 8.5; otherwise they
    // stay fully opaque.
    const double string_alpha = hands ? std::max(0.0, image_alpha) : 1;
    const bool battle = eng::exists<obj_battlecontroller>();
    // Background strings.
    if (!(battle && global.mercymod[s] > 89)) {
        for (int j = 0; j < jneo::kBackStrings; ++j) {
            if (pose) {
                // Mode 34 eases this offset itself; in other modes it is cleared so the strings
                // hang straight above the puppet again.
                if (partmode != 34) heartattackoffsetx = 0;
                partsiner_back[j] += 0.5;
            }
            if (partvisible_back[j] != 1) continue;
            // Only the lower end sways, by 2 pixels either way. The upper end stays fixed far
            // above the screen at -400.
            const double bx = x + partxoff_back[j] + heartattackoffsetx + 2 * std::sin(partsiner_back[j] / 30);
            const double by = y + partyoff_back[j], tx = x + partxoff_back[j] + heartattackoffsetx;
            string_line(paint, bx, by, tx, -400, 1, kBackGreen, string_alpha);
            if (violentendflash > 0) string_line(paint, bx, by, tx, -400, 1, eng::c_white, violentendflash / 10);
        }
    }
    // The main string, tied to the body.
    const double mx1 = x + partx[4] + partxoff[4] / 1.2 + 20 + 1.8 * std::sin(partsiner[4] / 25);
    const double my1 = y + party[4] - 10 + partyoff[4], mx2 = x + partx[4] + partxoff[4] / 1.5 + 32;
    // lastwirecon is 0 for the normal dark string, 1 while the bright one fades in over it, and 2
    // when the bright one has replaced it.
    if (lastwirecon == 0 || lastwirecon == 1) {
        string_line(paint, mx1, my1, mx2, -400, 1, kBackGreen, hands ? string_alpha : 1);
        if (violentendflash > 0) string_line(paint, mx1, my1, mx2, -400, 1, eng::c_white, violentendflash / 10);
    }
    if (pose) {
        if (endcon == 1 && lastwirecon == 0) lastwirecon = 1;
        if (lastwirecon == 1) {
            lastwiretimer += 1;
            if (lastwiretimer >= 30) lastwirecon = 2;
        }
    }
    if (lastwirecon == 1 || lastwirecon == 2)
        string_line(paint, mx1, my1, mx2, -400, 1 + lastwiretimer / 30, kFrontGreen, lastwiretimer / 30);
    // The front strings.
    for (int i = 0; i < jneo::kFrontStrings; ++i) {
        if (partvisible[i] != 1) continue;
        string_line(paint, front_bottom_x(i), front_bottom_y(i), front_top_x(i), -400, 2, kFrontGreen, string_alpha);
        if (violentendflash > 0)
            string_line(paint, front_bottom_x(i), front_bottom_y(i), front_top_x(i), -400, 2, eng::c_white,
                        call ? image_alpha : violentendflash / 10);
    }
    // Once mercy passes 89, the front strings not yet shown are brought in, provided some
    // background string is still visible. The two exists tests stop a second set from being
    // started while one is playing or a string is being cut.
    if (pose && battle && global.mercymod[s] > 89 && !eng::exists<obj_jneo_vine_transition>() &&
        !eng::exists<obj_jneo_vine_cut>()) {
        bool any_back = false;
        for (double v : partvisible_back) any_back = any_back || v == 1;
        if (any_back)
            for (int i = 0; i < jneo::kFrontStrings; ++i)
                if (partvisible[i] == 0) {
                    // vineid is set before each create so that it already holds this string's
                    // index when the new instance appears.
                    vineid = i;
                    eng::instance_create<obj_jneo_vine_transition>(x, y);
                }
    }
    // The defence flame.
    if (specialcon == 1) {
        if (pose) {
            specialcontimer += 1;
            for (int i = 0; i < jneo::kParts; ++i) {
                partrot[i] = ease(partrot[i], 0, 0.14);
                partx[i] = ease(partx[i], 0, 0.1);
                party[i] = ease(party[i], 0, 0.06);
            }
        }
        const double t = specialcontimer;
        // The flame rises to 0.9 within 15 frames, drops to 0.75 and fades to nothing at 60,
        // exactly when the effect is ended below.
        const double a = t < 15 ? std::min(0.9, t / 15) : std::max(0.0, 1 - t / 60);
        // k flips between 0 and 1 every four frames. The two layers use 10 + k and 11 - k, so they
        // show opposite frames.
        const int k = eng::to_int(std::floor(std::fmod(t / 4, 2)));
        if (paint) {
            eng::draw_sprite_ext(spr("spr_bhero"), 10 + k, x + 75, y + 177, -2, 2.8 + std::fabs(std::sin(t / 4)) / 2, 0,
                                 eng::make_color_rgb(0, 0, 255), a);
            eng::draw_sprite_ext(spr("spr_bhero"), 11 - k, x + 75, y + 177, -2, 2.8, 0, eng::make_color_rgb(0, 128, 128),
                                 a / 1.4);
        }
        if (pose && t >= 60) {
            specialcon = 0;
            image_index = 0;
        }
    }
    // The parts.
    double shakevar = 0;
    const double lastxoff = facing == -1 ? 110 : 0;
    for (int i = 0; i < jneo::kParts; ++i) {
        if (pose) {
            pose_part(i);
            // A negative shadow_amount leaves the tints alone. The head's own overrides come after
            // this and after pose_part, since the last write wins; headforceframe comes last of
            // the head's block and so beats the others, with -1 meaning off.
            if (shadow_amount >= 0) partblend[i] = eng::merge_colour(eng::c_white, eng::c_black, shadow_amount);
            if (i == 5) {
                if (eng::exists<obj_dbulletcontroller>()) {
                    partframe[5] = 3;
                    partblend[5] = blend;
                }
                if (headendcon == 1) {
                    partrot[5] = -37 + std::sin(partsiner[4] / 16);
                    partframe[5] = 1;
                    partsprite[5] = spr("spr_jneo_head");
                } else if (headendcon == 2) {
                    partrot[5] = 15 + std::sin(partsiner[4] / 16);
                    partsprite[5] = spr("spr_jneo_head_alt");
                } else if (headendcon == 3) {
                    partsprite[5] = spr("spr_jneo_head");
                }
                if (exists_named("obj_eggbo_destroy_fx")) partrot[5] -= eng::random(60);
                if (headforceframe != -1) partframe[5] = headforceframe;
            }
            if (i == 0) {
                if (hurttimer2 > 0) {
                    hurttimer2 -= 1;
                    // Acting at 1 makes this happen once per hit. The puppet normally goes back to
                    // mode 1, but if it is beaten, or at a tenth of its health or less on the
                    // alternate route, mode 99 replaces that and freezes the pose.
                    if (hurttimer2 == 1) {
                        if (endcon == 0) {
                            shockthreshold = 10;
                            partmode = 1;
                        }
                        const double hp = global.monsterhp[s], max = global.monstermaxhp[s];
                        if (global.fighting == 1 && didwejustdie == 0 &&
                            (hp <= 0 || (alternate() && weirdpathendcon == 0 && hp <= max * 0.1))) {
                            partmode = 99;
                            dontchangepose = 1;
                        }
                    }
                }
            }
            if (funnycheat > 5) {
                // Eight parts add an eighth each, so this gains 1 a frame. Eighths are exact in a
                // double, which is why the comparison with 24 below can be trusted to match. The
                // red stops at 28 out of 30.
                if (funnycheattimer < 28) funnycheattimer += 0.125;
                partblend[5] = eng::merge_colour(eng::c_white, eng::c_red, funnycheattimer / 30);
                if (funnycheattimer == 24 && funnycheattimer3 == 0) {
                    snd_play_name("snd_jneo_glow");
                    funnycheattimer3 = 1;
                }
                if (i == 5 && funnycheattimer3 >= 1 && funnycheattimer3 <= 32) {
                    funnycheattimer3 += 1;
                    const double t = funnycheattimer3;
                    // The head swells and shrinks twice, each time easing up towards 2 and back to
                    // 0, and it rattles around each peak.
                    if (t < 6) headexpand = ease(headexpand, 2, t / 6);
                    else if (t >= 8 && t <= 15) headexpand = ease(headexpand, 0, (t - 8) / 8);
                    else if (t >= 16 && t <= 21) headexpand = ease(headexpand, 2, (t - 16) / 6);
                    else if (t >= 24 && t <= 31) headexpand = ease(headexpand, 0, (t - 24) / 8);
                    if ((t >= 4 && t <= 10) || (t >= 20 && t <= 26)) {
                        partx[5] = eng::random_range(-12, 12);
                        party[5] = eng::random_range(-12, 12);
                    }
                }
                if (i == 0) {
                    funnycheattimer2 += 1;
                    if (funnycheattimer2 >= 10 && image_alpha > 0.6) {
                        smoke_puff(2, 8, -1, -2);
                        funnycheattimer2 = 0;
                    }
                }
            }
        }
        // Picked at part 0 and kept for the rest, so the puppet shakes as a whole. The range is a
        // quarter of the timer either way: a timer of 20 gives -5 to 5, shrinking as it runs out.
        if (i == 0) shakevar = hurttimer2 > 0 ? eng::random(hurttimer2) / 2 - hurttimer2 / 4 : 0;
        if (paint) draw_part(i, shakevar, lastxoff);
    }
    if (pose) {
        if (partmode == 13) {
            partframe[1] = 1;
            // Unlike the other tip calculations, this one is mirrored by facing and shifted by 15.
            // It waits until after the loop so that it uses this frame's arm.
            armendx = x + (partx[1] + partxoff[1] + armlength * std::cos(rad(partrot[1] - 93))) * facing + 15;
            armendy = y + party[1] + partyoff[1] - armlength * std::sin(rad(partrot[1] - 93));
            partframe[5] = std::fmod(partsiner[5] / 6, 3);
        }
        headx = x + partx[5] + partxoff[5];
        heady = y + party[5] + partyoff[5];
        // The detector copies the head after all parts are posed, so it matches this frame even
        // when nothing is painted. The cast is not checked at run time, so hitdetector has to hold
        // the id of an object of that type.
        if (auto* hd = static_cast<obj_jneo_hitdetector*>(inst(hitdetector))) {
            hd->x = headx;
            hd->y = heady;
            hd->image_angle = partrot[5];
            hd->image_index = partframe[5];
        }
        // Any value above zero starts the white-out; it climbs by 1 per posed frame and the
        // overlays are fully white at 10.
        if (violentendflash > 0) violentendflash += 1;
        if (becomeflash == 0) flash = 0;
        becomeflash = 0;
    }
    if (paint && partmode == 13) {
        eng::draw_set_colour(eng::c_white);
        // The radius runs from 1 to 25, so it stays positive whatever the angle of part 0.
        eng::draw_circle(armendx + 120, armendy + 6, 13 + 12 * std::sin(partrot[0] / 2), false);
    }
}
