/*
 * Drives one cat through its battle turn and moves the things it throws or sings. In each step
 * turn() opens a balloon in the talk phase, then counts frames in the bullet phase until it spawns
 * a bullet controller, while acts() answers the chosen ACT with text, mercy or tiredness. The cat
 * and its manager are tied both ways: she can overwrite rr to change or cancel its attack, and her
 * mercy rises or falls with what happens to the cat. Yarn forms in a maker object, which hands its
 * settings to the ball it throws.
 */
#include "game/enemies/mansion/zinkat.h"

#include <cmath>
#include <string>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/gamestart.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/mansion/mansion_common.h"
#include "game/enemies/mansion/zinkat_manager.h"
#include "game/enemies/mansion/zm_attacks.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_zinkat_enemy) {}
VEL_REGISTER(obj_yarnmaker) {}
VEL_REGISTER(obj_yarnbullet) {}
VEL_REGISTER(obj_zinkat_meowing) {}
VEL_REGISTER(obj_zinkat_soundwave) {}

using mansion::end_writers;
using mansion::mercy_unless_full;
using mansion::writing;

namespace {

// The object name in the prefix keeps these numbers apart from the manager's, which also start at
// 1. Within this file a number belongs to one text, so give a new line an unused one.
txt::LineKey key(int n) { return txt::line_key("obj_zinkat_enemy_slash_Step_0_line_", n); }



// Every enemy in the battle, with its slot.
template <class F>
void each_enemy(F&& f) {
    // A slot must both be flagged 1 and hold an instance, so the callback gets a real enemy and
    // the index for the global arrays. The acting cat is visited too.
    for (int s = 0; s < 3; ++s)
        if (global.monster[size_t(s)] == 1)
            if (eng::Instance* e = monster_in_slot(s)) f(*e, size_t(s));
}

}  // namespace

void obj_zinkat_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    image_speed = 1.0 / 6;
    idlesprite = spr("spr_zinkat_idle");
    hurtsprite = spr("spr_zinkat_hurt");
    sparedsprite = spr("spr_zinkat_spared");
    sprite_index = int(idlesprite);
}

void obj_zinkat_enemy::alarm_event(int n) {
    // Moves a waiting act on by one state, whatever number actcon holds. Other alarms are ignored
    // and not passed to the parent.
    if (n == 4) actcon += 1;
}

void obj_zinkat_enemy::user_event(int n) {
    // Event 10 goes to the parent first, then gives 35 mercy to a manager in the battle. Event 12
    // is handled entirely here, and the rest fall through to the parent.
    if (n == 12) {
        scr_enemy_setup_generic(*this);
    } else if (n == 10) {
        obj_monsterparent::user_event(10);
        eng::with<obj_zinkat_manager_enemy>([](obj_zinkat_manager_enemy& m) { mercy_unless_full(m.slot(), 35); });
    } else {
        obj_monsterparent::user_event(n);
    }
}

void obj_zinkat_enemy::step() {
    // The turn stops once the slot's flag is no longer 1, but acts() is not tied to that flag, so
    // an ACT already under way can still finish its text.
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
}

void obj_zinkat_enemy::turn() {
    const size_t s = slot();
    // talked and attacked are latches: each lets its phase's work happen once, although this
    // method runs in every step.
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        global.typer = 50;
        // The upper bound of irandom is included, so a roll of 3 lands in default and no roll is
        // left without a line.
        switch (eng::irandom(3)) {
        case 0: msgsetloc(0, "Mrrp.", key(1)); break;
        case 1: msgsetloc(0, "Meow^1?&Meow.", key(2)); break;
        case 2: msgsetloc(0, "Nyaaa~", key(3)); break;
        default: msgsetloc(0, "Mew mew&mew.", key(4)); break;
        }
        // Replaces the random line just chosen. Clearing petted makes the purr last for one
        // balloon per petting.
        if (petted) {
            msgsetloc(0, "Prrrrrrrrr&rrrrrrrrrrrr&rrrrrrr...", key(5));
            petted = false;
        }
        scr_enemyblcon(*this, x - 10, global.monstery[s], 10);
        talked = 1;
        talktimer = 0;
    }
    mansion::talk_wait(*this);
    if (scr_isphase("bullets") && attacked == 0) {
        // rr is rolled on the first frame and not read until rtimer reaches 15. The manager's
        // turn() writes her choice into it in between, at her own count of 2, so a roll made any
        // later would undo her order.
        if (rtimer == 0) rr = eng::irandom(1);
        rtimer += 1;
        // Holds the turn timer at 120 for counts 1 to 14, so the turn cannot run out before the
        // attack starts.
        if (rtimer < 15) scr_turntimer(120);
        if (rtimer == 15) {
            // A value of -1 from the manager skips the spawner but not the lines after it, so a
            // silenced cat still counts its turn, sets the flavour text and marks itself as having
            // attacked.
            if (rr >= 0) {
                global.monsterattackname[s] = rr == 0 ? "YarnBalls" : "MeowWow";
                if (auto* c = static_cast<obj_dbulletcontroller*>(
                        scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
                    // An rr of 0 gives controller type 2, and 1 gives type 3. An rr of 2, which
                    // comes from the manager and not from the roll, is type 3 with difficulty 1.
                    c->type = rr == 0 ? 2 : 3;
                    if (rr == 2) c->difficulty = 1;
                    c->element = 6;
                }
            }
            scr_turntimer(140);
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            // Tiredness is tested before full mercy, so a cat with both shows the low battery
            // text. The manager settles the same case the other way round.
            if (global.monsterstatus[s] == 1) {
                stringsetloc_into(global.battlemsg[0], "* Zinkat is beeping softly^1.&* Low battery.", key(10));
            } else if (global.mercymod[s] >= global.mercymax[s]) {
                stringsetloc_into(global.battlemsg[0], "* Zinkat is purring like a&  tiny engine.", key(11));
            } else {
                switch (eng::irandom(4)) {
                case 0: stringsetloc_into(global.battlemsg[0], "* Zinkat chases a dot of light.", key(12)); break;
                case 1:
                    global.battlemsg[0] = eng::irandom(1) == 0
                                              ? stringsetloc("* Zinkat is kneading the air.", key(13))
                                              : stringsetloc("* Zinkat is kneading the floor.", key(14));
                    break;
                case 2: stringsetloc_into(global.battlemsg[0], "* Zinkat's tail whirrs.", key(15)); break;
                case 3: stringsetloc_into(global.battlemsg[0], "* Smells like warm circuits.", key(16)); break;
                default: stringsetloc_into(global.battlemsg[0], "* Zinkat grooms a paw with a&  little brush.", key(17)); break;
                }
            }
            attacked = 1;
        }
    }
}

// The main act uses acting and actcon, and each companion has a pair of its own, so several can
// run in one turn. A main act starts at actcon 0 and a companion's at 1; both move their state on
// at once so that the text and mercy are given a single time.
void obj_zinkat_enemy::acts() {
    const size_t s = slot();
    const bool ivr = scr_havechar(4) != 0;
    if (acting == 1 && actcon == 0) {
        msgsetloc(0, "* ZINKAT - AT 8 DF 0&* A stray from the network.&* Loves a good scratch./%", key(20));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 2 && actcon == 0) {
        petted = true;
        if (simultotal == 1) msgsetloc(0, "* You pet Zinkat behind the ears^1.&* It liked that!/%", key(21));
        else msgsetloc(0, "* You pet Zinkat./%", key(22));
        mercy_unless_full(s, 100);
        scr_simultext(*this, "vrell");
        // With simulordervre at 0 the act takes state 20, which waits for the shared text.
        // Otherwise it takes -1, which matches no test in this method and so cannot start the act
        // again.
        actcon = simulordervre == 0 ? 20 : -1;
    }
    // ACT 3 has two meanings, picked by whether character 4 is present: without them it tires the
    // enemies, with them it gives 100 mercy to each.
    if (acting == 3 && actcon == 0 && !ivr) {
        sact_count += 1;
        if (sact_count == 1) {
            msgsetloc(0, "* (Akwen flinched.)&* Zunka let out a mighty ROAR!/", key(23));
            msgnextloc("* Zunka: Heh^1. That's how you&  tire out a cat./", key(24));
            msgnextloc("* Every enemy became TIRED!/%", key(25));
        } else {
            msgsetloc(0, "* Zunka roared^1!&* The enemies became TIRED!/%", key(26));
        }
        snd_play_name("snd_zinkat_roar");
        // Enemies whose status is already 1 are passed over, so being tired is not applied twice.
        each_enemy([](eng::Instance&, size_t t) {
            if (global.monsterstatus[t] != 1) scr_monster_make_tired(int(t));
        });
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 3 && actcon == 0 && ivr) {
        nact_count += 1;
        msgsetloc(0, "* You and Ivrana pet every&  enemy in reach!/%", key(27));
        each_enemy([](eng::Instance&, size_t t) { mercy_unless_full(t, 100); });
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 4 && actcon == 0) {
        ract_count += 1;
        if (ract_count == 1) {
            msgsetloc(0, "* Akwen talked softly to the&  enemies.../", key(28));
            msgnextloc("* Akwen: There^1, there^1. No&  need to hiss./%", key(29));
        } else {
            msgsetloc(0, "* Akwen talked softly to the&  enemies./%", key(30));
        }
        // Mercy depends on the enemy type: slots of types 32, 42 and 7 would get 100, 5 and 50.
        // The instance is unused, but each_enemy passes it to every callback.
        each_enemy([](eng::Instance& e, size_t t) {
            const double type = global.monstertype[t];
            mercy_unless_full(t, type == 32 ? 100 : type == 42 ? 5 : 50);
            (void)e;
        });
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (actingzun == 1 && actconzun == 1) {
        if (simultotal == 1) msgsetloc(0, "* Zunka yelled at the cat^1.&* It yelled back./%", key(31));
        else msgsetloc(0, "* Zunka roared./%", key(32));
        mercy_unless_full(s, 50);
        scr_simultext(*this, "zunka");
        // A companion's resting state is 0, not -1, because its act is started by 1.
        actconzun = simulorderzun == 0 ? 20 : 0;
    }
    if (actingakw == 1 && actconakw == 1) {
        if (simultotal == 1) msgsetloc(0, "* Akwen cooed at the cat./%", key(33));
        else msgsetloc(0, "* Akwen blinked slowly./%", key(34));
        mercy_unless_full(s, 50);
        scr_simultext(*this, "akwen");
        actconakw = simulorderakw == 0 ? 20 : 0;
    }
    if (actingivr == 1 && actconivr == 1) {
        if (eng::irandom(1) == 0) msgsetloc(0, "* Ivrana booped its nose./%", key(35));
        else msgsetloc(0, "* Ivrana offered a string./%", key(36));
        mercy_unless_full(s, 50);
        scr_simultext(*this, "ivrana");
        actconivr = simulorderivr == 0 ? 20 : 0;
    }
    // This can run in the same step that an act above set actcon to 1, so it relies on writing()
    // already seeing the text that act opened.
    if (actcon == 1 && !writing()) scr_nextact();
    mansion::shared_text_done(*this);
}

void obj_zinkat_enemy::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
        // Beating the cat wipes the manager's mercy and sets violenceused, after which her ORDER
        // acts add none. It is checked after the hurt drawing because that call can change the
        // slot's flag.
        if (global.monster[slot()] == 0)
            if (obj_zinkat_manager_enemy* m = zinkat_manager::manager()) {
                m->violenceused = 1;
                global.mercymod[m->slot()] = 0;
            }
        // The hurt drawing may have removed this cat, so nothing below may touch it.
        if (!is_alive()) return;
    }
    if (state == 0) scr_enemy_drawidle_generic(*this, 1.0 / 6);
    scr_enemy_flash_end(*this);
}

// ---- yarn ---------------------------------------------------------------------------------

void obj_yarnmaker::create() {
    scr_bullet_init(*this);
    element = 6;
    grazepoints = 7;
    sprite_index = spr("spr_yarnball");
}

void obj_yarnmaker::step() {
    if (!eng::exists<obj_heart>()) instance_destroy();
}

// The growth and the throw happen here and not in step(), so the ball advances per draw call. The
// first call shows nothing, the next ten draw scales 0 to 0.9, the tenth of them also throws, and
// the call after that removes the maker.
void obj_yarnmaker::draw() {
    if (dont == 1) {
        dont = 0;
        return;
    }
    if (state == 1) {
        instance_destroy();
        return;
    }
    // The square root makes the spin start fast and slow down: one full turn is done at scale 0.25
    // and the second would end at scale 1. That brings the angle round to direction(), the angle
    // the thrown ball starts with.
    eng::draw_sprite_ext(sprite_index, 0, x, y, scale, scale, direction() + std::sqrt(scale) * 720, image_blend, 1);
    scale += 0.1;
    // Adding 0.1 ten times in doubles gives slightly less than 1. Without the small tolerance the
    // ball would grow for an eleventh frame.
    if (scale >= 1 - 1e-9) {
        state = 1;
        auto* b = static_cast<obj_yarnbullet*>(scr_bullet_create(*this, x, y, obj_yarnbullet::static_type()));
        if (b && b->is_alive()) {
            b->sprite_index = spr("spr_yarnball");
            b->set_direction(direction());
            b->image_angle = direction();
            b->updateimageangle = 1;
            b->gravity = childgravity;
            b->set_speed(childspeed);
            b->grazepoints = grazepoints;
        }
    }
}

void obj_yarnbullet::step() {
    const double vx = camerax(), vy = cameray();
    // There is no test for the top, since gravity brings a high ball back. With the camera at 0,0
    // a ball at y -300 stays, while one at y 581 or x -81 is removed. The parent's step is not
    // called.
    if (wall_destroy == 1 && (x < vx - 80 || x > vx + 760 || y > vy + 580)) {
        instance_destroy();
        return;
    }
    image_angle = direction();
}

// ---- meows --------------------------------------------------------------------------------

void obj_zinkat_meowing::create() {
    sprite_index = spr("spr_zinkat_meowing");
    image_xscale = image_yscale = 2;
}

// With loop at 0 the animation freezes on its last frame, index 4 of 5. The lower limit of 0
// covers a sprite that reports no frames.
void obj_zinkat_meowing::animation_end() {
    if (loop == 0) {
        image_speed = 0;
        image_index = std::max(0, image_number() - 1);
    }
}

void obj_zinkat_meowing::destroy() {
    // creator is a battle slot, not an instance id. It defaults to 0, so it must be set or the
    // enemy in slot 0 is the one made visible again. An empty slot is skipped.
    if (eng::Instance* cat = monster_in_slot(eng::to_int(creator))) cat->visible = true;
}

void obj_zinkat_soundwave::step() {
    obj_regularbullet::step();
    // The parent's step can remove the wave, so it is checked before it is resized.
    if (!is_alive()) return;
    // Growth scales with speed: 0.025 per step at speed 7 and 0.05 at 14. A fast meow and a slow
    // one are therefore equally large after the same distance.
    const double grow = 0.025 * (speed() / 7);
    image_xscale += grow;
    image_yscale += grow;
}

void obj_zinkat_soundwave::user_event(int n) {
    if (n != 5 || active != 1) return;
    // Counts before bullet_hit(), while global.inv still shows the state from before this hit.
    // Touches made while inv is 0 or more do not count against the quiz.
    if (global.inv < 0 && eng::exists<obj_zm_quizzler>())
        if (obj_zinkat_manager_enemy* m = zinkat_manager::manager()) m->hitbysimonsaysattackcount += 1;
    bullet_hit();
}
