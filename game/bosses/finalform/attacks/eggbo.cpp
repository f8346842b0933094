/*
 * Runs an egg enemy's talk, attack and ACT steps, and the eggs, heads, shell bits and healing egg
 * that go with it. The enemy starts its wave by handing a pattern number to a shared controller;
 * pattern 51, registered at the end of its section, places three big eggs and bursts them on the
 * controller's clock. Bursting and popping go through user_event, so a timer and a shot lead to
 * the same result. The ring of small eggbos is steered by its centre: the bullets read the
 * centre's position and radius on each step and go when it goes.
 */
#include "game/bosses/finalform/attacks/eggbo.h"

#include <cmath>
#include <string>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/heal.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/battle/turns.h"
#include "game/core/sound.h"
#include "game/cutscene/motion.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/util/easing.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_eggbo_enemy) {}
VEL_REGISTER(obj_eggbo_center) {}
VEL_REGISTER(obj_eggbo_bullet) {}
VEL_REGISTER(obj_jneo_weird_end_eggbo) {}
VEL_REGISTER(obj_jneo_weird_end_eggbo_bullet) {}
VEL_REGISTER(obj_jneo_friedeggbo) {}
VEL_REGISTER(obj_eggbo_destroy_fx) {}
VEL_REGISTER(obj_eggbo_egg_bullet_piece) {}

// ---- the enemy ----

void obj_eggbo_enemy::create() {
    scr_enemy_object_init(*this);
    recruitcount = 1;
    recruitable = 0;
    talkmax = 90;
    image_speed = 1.0 / 6;
    idlesprite = hurtsprite = sparedsprite = spr("spr_eggbo_idle");
    sprite_index = int(idlesprite);
    eggboSignAlpha = 6;
}

void obj_eggbo_enemy::user_event(int n) {
    if (n != 12) {
        obj_monsterparent::user_event(n);
        return;
    }
    scr_enemy_setup_generic(*this);
    // One in a hundred is the rare kind.
    if (std::round(eng::random(100)) == 1) {
        rare = 1;
        idlesprite = hurtsprite = sparedsprite = spr("spr_eggbo_ms");
        sprite_index = int(idlesprite);
        global.monstername[slot()] = stringsetloc("Ms. Eggbo", "obj_eggbo_enemy_slash_Other_12_gml_1_0");
    }
}

void obj_eggbo_enemy::step() {
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
}

// The phase tests run in sequence within one step, so talk_into_wave is already called on the step
// that sets talked. talked and attacked are latches: they keep the target choice and the spawn
// from happening twice.
void obj_eggbo_enemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        msgset(0, "");
        talked = 1;
        talktimer = talkmax;
    }
    if (talked == 1 && scr_isphase("enemytalk")) talk_into_wave(*this, 0);
    if (scr_isphase("bullets")) {
        if (!eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
        open_bullet_box();
    }
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        if (rtimer != 12) {
            // Until rtimer reaches 12 the turn clock is put back to 120 on each step, so the turn
            // can't run out before the attack exists. At 12 the clock gets its real length of 90.
            scr_turntimer(120);
        } else {
            global.monsterattackname[s] = "EggboExplosion";
            if (auto* c = static_cast<obj_dbulletcontroller*>(
                    scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
                c->type = 50;
                c->damage = 50;
                // The pattern's clock starts somewhere between 5 and 35 instead of at 0, so the
                // wait before it acts varies from turn to turn.
                c->btimer = 35 - eng::random(30);
                c->creatorid = id;
            }
            scr_turntimer(90);
            if (scr_messagepriority(eng::random(2)))
                global.battlemsg[0] = stringsetloc("* Eggbo", "obj_eggbo_enemy_slash_Step_0_gml_30_0");
            attacked = 1;
        }
    }
}

void obj_eggbo_enemy::acts() {
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* EGGBO - An egg that hatched a grin. It only wants to be seen./%",
                  "obj_eggbo_enemy_slash_Step_0_gml_44_0");
        const int likes = eng::irandom_range(42, 5555);
        scr_smallface(0, eng::Value("none"), 0, eng::Value(480), eng::Value(420),
                      std::string(1, char(12)) +
                          stringsetsubloc("~1 liked this!", likes, "obj_eggbo_enemy_slash_Step_0_gml_46_0"));
        scr_battletext_default(*this);
    }
    for (double* who : {&actingzun, &actingakw}) {
        // con must be the counter that belongs to the same ally as who. Clearing it lets the
        // message start once per act, although step calls this again while the text is up.
        double& con = who == &actingzun ? actconzun : actconakw;
        if (*who >= 1 && con == 1) {
            msgsetloc(0, "* Nothing happened!/%", "obj_eggbo_enemy_slash_Step_0_gml_52_0");
            scr_battletext_default(*this);
            actcon = 1;
            con = 0;
        }
    }
    // actcon 1 means a text has been started; the next act waits until its writer is gone.
    if (actcon == 1 && !eng::exists<obj_writer>()) scr_nextact();
}

void obj_eggbo_enemy::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        fatal = 1;
        scr_enemy_drawhurt_generic(*this);
        // The hurt drawing can end with this instance destroyed, and nothing below may run on it
        // then.
        if (!is_alive()) return;
    } else {
        scr_enemy_drawidle_generic(*this, 1.0 / 6);
    }
    if (slot() == 1 && visible) {
        // The value starts at 6 and is clamped to 1 for drawing, so the sign stays solid for about
        // 50 draws and fades over the next 10.
        eggboSignAlpha -= 0.1;
        const int sign = spr("spr_eggbosign");
        eng::draw_sprite_ext(sign, lang_code() == "ja" ? 1 : 0, x - 4 + eng::random(1),
                             y + sprite_height() / 2 + 12 + eng::random(1), 2, 2, 0, eng::c_white,
                             std::clamp(eggboSignAlpha, 0.0, 1.0));
    }
    scr_enemy_flash_end(*this);
}

// ---- the alternate route's big eggs ----

void ffa_egg_break_fx(const eng::Instance& at, double scale) {
    auto* fx = eng::world().create<obj_eggbo_destroy_fx>(at.x, at.y);
    fx->image_xscale = fx->image_yscale = scale;
    for (int i = 0; i < 3; ++i) {
        auto* p = eng::world().create<obj_eggbo_egg_bullet_piece>(at.x, at.y);
        p->image_index = eng::irandom(3);
        // This replaces the random heading from the piece's create with one between 45 and 135
        // degrees, so the bits leave upwards before their fall begins. Their speed stays as create
        // chose it.
        p->set_direction(eng::random_range(45, 135));
    }
}

void obj_jneo_weird_end_eggbo::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_eggbo_egg_bullet");
    image_alpha = 0;
    image_xscale = image_yscale = 2;
    damage = 2;
    target = 1;
    grazepoints = 1;
    active = 0;  // it never hurts by touch; only its heads do
    destroyable = 1;
}

void obj_jneo_weird_end_eggbo::step() { image_alpha += 0.08; }

void obj_jneo_weird_end_eggbo::user_event(int n) {
    if (n != 0) {
        obj_jneo_bulletparent::user_event(n);
        return;
    }
    const int head = spr("spr_jubberthead");
    for (int ring = 0; ring < 2; ++ring) {
        const double start = ring == 0 ? eng::random(80) : eng::random(50), spd = ring == 0 ? 6 : 10;
        // Nine heads, 40 degrees apart with up to 20 added to each, leave gaps of 20 to 60 degrees
        // between neighbours. The two rings draw separate starts and fly at 6 and 10, so they
        // spread apart. Heads take the egg's target but keep the damage from their own create.
        for (int i = 0; i < 9; ++i) {
            auto* b = eng::world().create<obj_jneo_weird_end_eggbo_bullet>(x, y);
            b->sprite_index = head;
            b->image_index = eng::irandom(3);
            b->image_speed = 0.25;
            b->depth = depth - 1;
            b->target = target;
            b->motion_set(start + 40 * i + eng::random(20), spd);
        }
    }
    instance_destroy();
}

void obj_jneo_weird_end_eggbo::shot_hit(obj_yheart_shot& s) {
    // A second shot in the same step may find the egg already burst; without this test it would
    // release another 18 heads.
    if (!is_alive()) return;
    ffa::hurt_sound();
    if (!ffa::is_big(s)) ffa::spend(s);
    auto* fx = eng::world().create<obj_eggbo_destroy_fx>(x, y);
    fx->image_xscale = fx->image_yscale = 1.5;
    user_event(0);
}

void obj_jneo_weird_end_eggbo_bullet::create() {
    obj_jneo_bulletparent::create();
    damage = 16;
    image_xscale = image_yscale = 1;
    image_blend = ffa::shootable_blend(1);
    destroyable = 1;
}

void obj_jneo_weird_end_eggbo_bullet::step() {
    if (ffa_outside_room(*this)) instance_destroy();
}

void obj_jneo_weird_end_eggbo_bullet::user_event(int n) {
    if (n != 1) {
        obj_jneo_bulletparent::user_event(n);
        return;
    }
    ffa::cut_sound(1);
    ffa::cut_away(*this, false);
    instance_destroy();
}

void obj_jneo_weird_end_eggbo_bullet::shot_hit(obj_yheart_shot& s) {
    if (!is_alive()) return;
    if (!ffa::is_big(s)) ffa::spend(s);
    user_event(1);
}

// ---- the fried eggbo ----

void obj_jneo_friedeggbo::create() {
    sprite_index = spr("spr_jneo_friedeggbo");
    image_xscale = image_yscale = 0;
    image_speed = 0;
    depth = -100;
}

void obj_jneo_friedeggbo::step() {
    timer += 1;
    const double t = timer;
    if (t == 1) snd_play_name("snd_splat");
    if (t <= 20) {
        // Size reaches 1 at t 10 and 2 at t 20, when the spin has made two whole turns and ends
        // upright.
        image_xscale = image_yscale = 2 * t / 20;
        image_angle = 720 * scr_ease_inout(t / 20, 2);
    }
    if (t >= 26 && t <= 35)
        if (eng::Instance* hero = bt::hero_object(0)) x += (hero->x + 35 - x) * (t - 25) / 10;
    if (t >= 36) {
        image_xscale += 0.4;
        image_yscale += 0.4;
        // Ten steps of 0.1, t 36 to 45, take a full alpha to 0 just as the heal is given.
        image_alpha -= 0.1;
    }
    if (t >= 45) {
        set_var("star", eng::Value(0.0));
        scr_healitemspell(*this, 120);
        instance_destroy();
    }
}

// ---- burst and shell ----

void obj_eggbo_destroy_fx::create() {
    sprite_index = spr("spr_eggbo_destroy_fx");
    image_speed = 0.25;
}
void obj_eggbo_destroy_fx::step() {
    // Removes a burst that is still playing when the enemy turn runs out.
    if (global.turntimer < 1 && global.mnfight == 2) instance_destroy();
}

void obj_eggbo_egg_bullet_piece::create() {
    sprite_index = spr("spr_eggbo_egg_piece");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    image_angle = eng::random(360);
    set_direction(eng::random(360));
    set_speed(3 + eng::random(7));
    // Starting above 1 delays the fade: the piece looks solid for about 19 steps and is gone about
    // 10 later.
    image_alpha = 2.9;
    if (obj_heart* h = ffa::heart()) depth = h->depth - 100;
}

void obj_eggbo_egg_bullet_piece::step() {
    image_alpha -= 0.1;
    set_vspeed(vspeed() + 0.3);
    if (!ffa::heart() || y > cameray() + 490 || image_alpha <= 0) instance_destroy();
}

// ---- the shared controller's pattern 51: the big eggs of the alternate route's end ----

namespace {

// made is the stage: 0 places the eggs, 1 waits for the burst, 2 waits for the end, 3 is finished.
// Damage and target are copied to the eggs after their create, replacing the defaults set there.
void weird_end_pattern(obj_dbulletcontroller& c) {
    const double vx = camerax(), vy = cameray();
    if (c.made == 0) {
        c.made = 1;
        const double at[3][2] = {{530, 100}, {448, 168}, {510, 250}};
        for (const auto& p : at) {
            auto* e = eng::world().create<obj_jneo_weird_end_eggbo>(vx + p[0], vy + p[1]);
            e->damage = c.damage;
            e->target = c.target;
        }
    }
    if (c.made == 1 && c.btimer >= 45) {
        c.made = 2;
        snd_play_name("snd_badexplosion");
        // Eggs shot earlier have burst already, so just the remaining ones are set off, with one
        // sound for all.
        eng::with<obj_jneo_weird_end_eggbo>([](obj_jneo_weird_end_eggbo& e) {
            if (e.is_alive()) e.user_event(0);
        });
    }
    // The 55 frames since the burst let the fast ring travel 550 pixels and the slow one 330.
    // Moving made to 3 keeps this from running again, and a turntimer of 1 brings the turn to its
    // end.
    if (c.made == 2 && c.btimer >= 100 && c.btimer < 110) {
        c.made = 3;
        c.btimer = 120;
        if (eng::Instance* b = ffa::boss()) scr_move_to_rememberxy(*b, 4);
        global.turntimer = 1;
    }
}

// The initialiser runs during static initialisation, so register_pattern must work before main
// starts. The variable exists just to make that call.
[[maybe_unused]] const bool registered = [] {
    register_pattern(51, &weird_end_pattern);
    return true;
}();

}  // namespace

// ---- the ring of small eggbos ----

void obj_eggbo_center::create() {
    obj_jneo_bulletparent::create();
    active = 0;  // only the ring hurts
    destroyable = 0;
    for (int k = 1; k <= 6; ++k) {
        auto* b = eng::world().create<obj_eggbo_bullet>(x, y);
        b->centre = id;
        b->angle = 60 * k + eng::random(15);
        // Damage and target are copied once, here; changing them on the centre later does not
        // reach the ring.
        b->damage = damage;
        b->target = target;
    }
}

void obj_eggbo_center::step() {
    obj_heart* h = eng::find<obj_heart>();
    if (!h || x < camerax() - 50) {
        instance_destroy();
        return;
    }
    t += 1;
    // Growing by 2 a step, the ring is full after 18 steps, so it is still widening when the first
    // swoop begins on step 16.
    if (radius < 36) radius = std::min(36.0, radius + 2);
    if (t > 15 && steer < 5) {
        const double hx = h->x + 10, hy = h->y + 10;
        // Within 30 pixels, or after five corrections, steer is 5 and aiming stops. The centre
        // keeps its last heading at speed 13, so the heart can dodge a ring that has come close.
        if (eng::point_distance(x, y, hx, hy) < 30) {
            steer = 5;
        } else {
            motion_set(eng::point_direction(x, y, hx, hy), 13);
            steer += 1;
        }
    }
}

void obj_eggbo_center::destroy() {
    eng::with<obj_eggbo_bullet>([&](obj_eggbo_bullet& b) {
        // The centre test spares the bullets of any other ring in play.
        if (b.centre == id) b.instance_destroy();
    });
}

obj_eggbo_bullet::obj_eggbo_bullet() { sprite_index = spr("spr_eggbo_idle"); }

void obj_eggbo_bullet::create() {
    obj_jneo_bulletparent::create();
    image_speed = 0;
    image_xscale = image_yscale = 0.5;
    hp = 0.5;
    destroyable = 1;
}

void obj_eggbo_bullet::step() {
    auto* c = eng::get<obj_eggbo_center>(int(centre));
    if (!c) {
        instance_destroy();
        return;
    }
    x = c->x + eng::lengthdir_x(c->radius, angle);
    y = c->y + eng::lengthdir_y(c->radius, angle);
    // Covers hp lowered from outside this class; a shot pops the bullet directly through shot_hit.
    if (hp <= 0) user_event(1);
}

void obj_eggbo_bullet::user_event(int n) {
    if (n != 1) return obj_jneo_attackbullet::user_event(n);
    // Both the hp test in step and shot_hit can ask for a pop, so a bullet already gone must not
    // sound and cut twice.
    if (!is_alive()) return;
    snd_play_name_x("snd_jneo_pop", 1, 1.1 + eng::random(0.2));
    scr_afterimage_cut(*this);
    instance_destroy();
}

void obj_eggbo_bullet::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive() || !is_alive()) return;
    // At difficulty 2 a big shot is spent as well, so it takes one bullet instead of cutting on
    // through the ring.
    if (!ffa::is_big(s) || ffa::difficulty() == 2) ffa::spend(s);
    user_event(1);
}
