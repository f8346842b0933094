/*
 * Runs a sparring fight with a dummy in enemy slot 0 and Akwen in slot 1: first an exercise in
 * dodging, then a guided round of commands. step() follows the battle phase: it talks, gives the
 * first bullet phase to lesson(), and on later turns lets react() answer the command just used.
 * Alarm 5 moves attackcon through the exercise and alarm 4 moves actcon through the ACT scenes.
 * plot, the saved hit points and counters such as misstime decide what is said. Setting won ends
 * the lesson, and mercy is then filled for both slots.
 */
#include "game/enemies/obj_akwenenemy.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battle_start.h"
#include "game/battle/battletext.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/screen/scene_calls.h"
#include "game/screen/afterimages.h"
#include "game/overworld/markers.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_akwenenemy) {}
VEL_REGISTER(obj_akwenbullet) {}

void akwen_voice(double expression) { talk_voice(45, 2, expression); }

namespace {

std::string key(int n) { return "obj_akwenenemy_slash_Step_0_line_" + std::to_string(n) + "_0"; }

bool writing() { return eng::exists<obj_writer>(); }

void no_portraits() {
    eng::with<obj_face>([](obj_face& f) { f.instance_destroy(); });
    global.fc = 0;
}

// dx and dy are offsets from the heart at the moment of the call. With the heart at (300, 200),
// shoot(150, 0) places a bullet at (450, 200). Without a heart nothing is made, and the lesson
// still goes on, since its steps are timed by the alarm.
void shoot(double dx, double dy, double special = 0) {
    obj_heart* h = eng::find<obj_heart>();
    if (!h) return;
    eng::world().create<obj_akwenbullet>(h->x + dx, h->y + dy, [special](obj_akwenbullet& b) { b.special = special; });
}

}  // namespace

void scr_sparring_battle() {
    scr_battle(3, 0, eng::noone, eng::noone, eng::noone);
    // Slot 1 is filled after scr_battle. The methods below count on this layout and read Akwen's
    // hit points and position from index 1 and the dummy's hit points from index 0.
    scr_encounter_set_slot(1, 4, "obj_akwenenemy", camerax() + 480, cameray() + 40);
}

void obj_akwenenemy::create() {
    obj_placeholderenemy::create();
    talkmax = 90;
    maxmercy = 9999;
    idlesprite = sparedsprite = eng::sprite_find("spr_akwenb_idle_enemy");
    hurtsprite = eng::sprite_find("spr_akwenb_shock_enemy");
    sprite_index = int(idlesprite);
}

void obj_akwenenemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

// A timed step stores an in-between number and sets an alarm, and the alarm adds one to reach the
// next number that has code. Lesson step 1, for example, sets attackcon to 2 and alarm 5 to 35,
// and 35 frames later attackcon is 3.
void obj_akwenenemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
    if (n == 5) attackcon += 1;
}

void obj_akwenenemy::step() {
    const size_t s = slot();
    if (firstframe == 1) {
        firstframe = 0;
        scr_ambush();
    }
    if (global.monster[s] == 1) global.flag[size_t(51 + s)] = 4;
    if (global.monster[s] != 1) return;
    if (global.mnfight == 1 && talked == 0) {
        if (attackcon == 0) {
            scr_moveheart();
            int p = 0;
            // irandom(2) gives 0, 1 or 2. The loop rolls again until it finds a hero who can be
            // targeted, and the limit of 30 tries keeps it from running forever when there is
            // none; the last roll then stands.
            for (int tries = 0; tries < 30; ++tries) {
                p = eng::irandom(2);
                if (global.charcantarget[size_t(p)] == 1) break;
            }
            global.targeted[size_t(p)] = 1;
            open_bullet_box();
            darken_for_talk();
        }
        akwen_voice(1);
        TalkLines m;
        m.add("* .../", key(1));
        if (plot == 0) {
            global.fe = 0;
            global.flag[velflags::akwen_hood] = 0;
            m = TalkLines{};
            m.add("* Vrell^1, that heart is your SOUL./", key(10));
            m.add("* It's the very heart of you./", key(11));
            m.add("* When enemies attack^1,&  bullets appear./", key(12));
            m.add("* They only hurt if they&  touch your SOUL./", key(13));
            m.add("* Move it with the arrow&  keys./", key(14));
            m.add("* I'll throw a few myself./", key(15));
            m.add("* Try dodging!/", key(16));
        } else {
            react(m);
        }
        m.close();
        scr_battletext(*this);
        talked = 1;
        talktimer = 0;
    } else if (global.mnfight == 1 && talked == 1 && !writing()) {
        no_portraits();
        // attackcon is 0 only until the exercise starts, so the first talk leads into bullets.
        // Each later talk ends the enemies' turn without any.
        if (attackcon == 0) {
            global.mnfight = 2;
        } else {
            if (won == 1) global.mercymod[0] = global.mercymod[1] = 99999;
            scr_mnendturn();
            // Saved after each reply, so that the next react() can see which of the two lost hit
            // points in between.
            dummyhp = global.monsterhp[0];
            myhp = global.monsterhp[1];
        }
    }
    // Follows the talk block so that the change to phase 2 made there takes effect in the same
    // step: attackcon becomes 1 and lesson() fires its first bullet at once.
    if (global.mnfight == 2 && attackcon == 0) {
        attackcon = 1;
        turns += 1;
        global.turntimer = 999;
    }
    if (global.mnfight == 2 && attackcon >= 1 && attackcon <= 91) {
        // Refilled on each step so that the phase can't time out during text or flight. It has to
        // precede lesson(), whose step 91 sets the timer to 0 to end the phase and leaves
        // attackcon at 92, outside this range.
        global.turntimer = 999;
        lesson();
    }
    if (global.myfight == 3) acts();
}

// Sends three bullets, from the right, the left and above, and then checks Vrell's hit points.
// Unhurt, the lesson jumps to step 90. After a hit it tries one bullet (steps 8 to 10), and after
// another hit one that flies away from the heart (11 to 13), so that each route ends at 90. A hit
// in the first round and none in the second runs 1, 3, 5, 7, 8, 10, 90, 91.
void obj_akwenenemy::lesson() {
    auto next = [this](double step, int frames) {
        attackcon = step;
        if (frames > 0) alarm[5] = frames;
    };
    switch (eng::to_int(attackcon)) {
    case 1: vrellhp = global.hp[1]; shoot(150, 0); next(2, 35); break;
    case 3: shoot(-150, 0); next(4, 35); break;
    case 5: shoot(8, -150); next(6, 60); break;
    case 7:
    case 10: {
        global.turntimer = 999;
        akwen_voice(0);
        TalkLines m;
        if (global.hp[1] == vrellhp) {
            m.add("* Nice^1, you didn't get hit!/", key(20));
            next(90, 0);
        } else if (attackcon == 7) {
            global.fe = 3;
            m.add("* Ouch! Sorry!/", key(21));
            m.add("* Let's try just one bullet./", key(22));
            next(8, 0);
        } else {
            global.fe = 9;
            m.add("* .../", key(23));
            next(11, 0);
        }
        m.close();
        scr_battletext(*this);
        break;
    }
    case 8:
        if (!writing()) {
            no_portraits();
            // Noted afresh, or the damage from the first round would count as a hit in this one.
            vrellhp = global.hp[1];
            shoot(8, -150);
            next(9, 60);
        }
        break;
    case 11:
        if (!writing()) {
            no_portraits();
            if (obj_heart* h = eng::find<obj_heart>())
                eng::world().create<obj_akwenbullet>(camerax() + 440, h->y + 8, [](obj_akwenbullet& b) {
                    // special turns the flight away from the heart, and launch_in makes the bullet
                    // wait 40 frames. The 80 frames before step 13 leave it about 40 more to fly
                    // off.
                    b.special = 1;
                    b.launch_in = 40;
                });
            next(12, 80);
        }
        break;
    case 13: {
        akwen_voice(8);
        TalkLines m;
        m.add("* See? You dodged that one./", key(24));
        m.close();
        scr_battletext(*this);
        next(90, 0);
        break;
    }
    case 90:
        if (!writing()) {
            global.charturn = 0;
            akwen_voice(0);
            TalkLines m;
            m.add("* Those icons are your&  commands./", key(30));
            m.add("* You pick one each turn./", key(31));
            m.add("* The sword icon is ATTACK./", key(32));
            global.fe = 1;
            m.add("* Hit the dummy with it./", key(33));
            m.add("* Not me^1, please./", key(34));
            m.close();
            scr_battletext(*this);
            next(91, 0);
        }
        break;
    case 91:
        if (!writing()) {
            dummyhp = global.monsterhp[0];
            myhp = global.monsterhp[1];
            global.turntimer = 0;
            stringsetloc_into(global.battlemsg[0], "* Select the SWORD ICON to ATTACK the Dummy!/%", key(35));
            plot = 1;
            next(92, 0);
        }
        break;
    default: break;
    }
}

// Works in two stages: the command in charaction[0] is turned into a dial, then the dial picks the
// lines. 1 is a hit on the dummy, 2 a miss while plot is 1, 3 the end of the lesson and 4 a hit on
// Akwen. With 0, the lines already in m stand. Commands 10 and 4 write their lines directly,
// without a dial, until DEFEND has been used too often.
void obj_akwenenemy::react(TalkLines& m) {
    dial = 0;
    const double cmd = global.charaction[0];
    const bool dummy_hit = global.monsterhp[0] < dummyhp, me_hit = global.monsterhp[1] < myhp;
    if (cmd == 1) {
        if (dummy_hit) dial = 1;
        if (me_hit) dial = 4;
        if (!dummy_hit && !me_hit && plot == 1) dial = 2;
        // misstime reaches 9 only through the ninth miss, which also moves plot to 2, so this is a
        // miss made after being told to try something else.
        if (!dummy_hit && !me_hit && misstime == 9 && plot == 2) {
            dial = 3;
            global.flag[velflags::tutorialdummy] = 6;
        }
        // Two hits on Akwen are answered, taking hittime from 0 to 2, and the third ends the
        // lesson. The value 3 also selects the farewell about being hit.
        if (dial == 4 && hittime >= 2) {
            hittime = 3;
            dial = 3;
            global.flag[velflags::tutorialdummy] = 3;
        }
        // The hit that passes the FIGHT step leaves hitdum at 1, two more bring it to 3, and the
        // next one ends the lesson.
        if (dial == 1 && hitdum >= 3) {
            hitdum = 4;
            dial = 3;
            global.flag[velflags::tutorialdummy] = 4;
        }
    } else if (cmd == 10) {
        m = TalkLines{};
        global.fe = 0;
        if (defendtime == 0) {
            m.add("* DEFEND guards you./", key(40));
            m.add("* It's not this lesson^1, though./", key(41));
        } else if (defendtime == 1) {
            m.add("* No need to DEFEND./", key(42));
            m.add("* I'm not attacking./", key(43));
        } else if (defendtime == 2) {
            global.fe = 1;
            m.add("* No bullets^1, no TP use./", key(44));
            m.add("* Why DEFEND?/", key(45));
            m.add("* Please stop./", key(46));
        } else if (defendtime == 3) {
            global.fe = 9;
            m.add("* .../", key(47));
        } else {
            dial = 3;
            global.flag[velflags::tutorialdummy] = 5;
        }
        defendtime += 1;
    } else if (cmd == 4) {
        m = TalkLines{};
        global.fe = 8;
        m.add("* Save items for later./", key(48));
    }
    if (dial == 1) {
        // plot at 2 with no counted hit means the FIGHT step was left by missing or by hitting
        // Akwen, so this hit is answered as one too many and not as the awaited success.
        if (plot == 2 && hitdum == 0) hitdum = 1;
        m = TalkLines{};
        if (hitdum == 1 || hitdum == 2) {
            global.fe = 1;
            if (hitdum == 1) {
                m.add("* No need to hit it anymore./", key(60));
                m.add("* It's been hit enough./", key(61));
            } else {
                m.add("* You can win without&  attacking^1, you know./", key(62));
                m.add("* Really./", key(63));
            }
        } else {
            plot = 2;
            global.fe = 3;
            if (misstime >= 6) {
                global.fe = 8;
                m.add("* At last!/", key(54));
                m.add("* Let's stop there./", key(55));
            } else {
                if (dummyhp - global.monsterhp[0] > 50) {
                    m.add("* Wow!/", key(50));
                    m.add("* What a strike!/", key(51));
                } else {
                    m.add("* You hit it!/", key(52));
                    m.add("* Press when the cursor is&  right in the box./", key(53));
                }
                m.add("* Now let's ACT./", key(56));
                m.add("* ACTing is being kind./", key(57));
                m.add("* Try a hug!/", key(58));
            }
            stringsetloc_into(global.battlemsg[0], "* Select the ACT ICON and HUG the Dummy!", key(59));
        }
        hitdum += 1;
    } else if (dial == 2) {
        m = TalkLines{};
        if (misstime == 0) {
            global.fe = 3;
            m.add("* Oh^1, I forgot to say./", key(70));
            m.add("* Press confirm again when&  the cursor is in the box./", key(71));
        } else {
            global.fe = 8;
            switch (eng::to_int(misstime)) {
            case 1: m.add("* You can do it!/", key(72)); break;
            case 2: m.add("* When the white rectangle is&  in the blue box!/", key(73)); break;
            case 3: m.add("* You can press many times./", key(74)); break;
            case 4: m.add("* Please press!/", key(75)); break;
            case 5: m.add("* Can you see the rectangle?/", key(76)); break;
            case 6: m.add("* Rectangles are our friends./", key(77)); break;
            case 7: global.fe = 9; m.add("* .../", key(78)); break;
            // The ninth miss, with misstime at 8: plot moves on without a hit, so a player who
            // can't land one isn't stuck here.
            default:
                global.fe = 1;
                m.add("* Let's try something else./", key(79));
                stringsetloc_into(global.battlemsg[0], "* Select the ACT ICON and HUG the Dummy!", key(59));
                plot = 2;
                break;
            }
        }
        misstime += 1;
    } else if (dial == 3) {
        m = TalkLines{};
        if (hittime == 3) {
            global.fe = 2;
            m.add("* It's hard to teach while&  being hit./", key(85));
            m.add("* Let's take a break./", key(86));
            m.add("* Go find Zunka./", key(87));
            m.add("* He'll be around./", key(88));
        } else {
            global.fe = 9;
            m.add("* That's as far as we go today./", key(80));
            global.fe = 8;
            m.add("* You did fine./", key(81));
            m.add("* Go and find Zunka./", key(82));
            m.add("* He's waiting./", key(83));
        }
        won = 1;
    } else if (dial == 4) {
        m = TalkLines{};
        global.fe = 3;
        if (hittime == 0) {
            m.add("* Ow!/", key(90));
            m.add("* That was me!/", key(91));
            if (plot == 2) {
                m.add("* Shouldn't you be ACTing?/", key(92));
            } else {
                m.add("* Let's move on to ACTing./", key(93));
                m.add("* Hug the dummy!/", key(94));
                stringsetloc_into(global.battlemsg[0], "* Select the ACT ICON and HUG the Dummy!", key(59));
                plot = 2;
            }
        } else {
            m.add("* Again?/", key(95));
            m.add("* You missed the dummy./", key(96));
            m.add("* It's all right./", key(97));
        }
        hittime += 1;
    }
}

// Plays ACT 1, a short description, and ACT 2, the hug. For the hug Vrell is hidden and a marker
// with his hug sprite takes his place: it slides over, plays its animation, waits for the
// dialogue, plays it backwards and slides home. Both routes end at actcon 1, which waits for the
// writer and starts the attack phase. Vrell and the marker are looked up again on each call, and
// each use allows for either being gone.
void obj_akwenenemy::acts() {
    obj_herovrell* vrell = eng::find<obj_herovrell>();
    eng::Instance* mk = eng::world().find_id(int(k));
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* AKWEN - AT 8 DF 12&* Your teacher today./%", key(100));
        scr_battletext_default(*this);
    }
    if (actcon == 1 && !writing()) {
        actcon = 0;
        scr_attackphase();
        return;
    }
    if (acting == 2 && actcon == 0) {
        global.faceaction[0] = 0;
        if (vrell) vrell->state = 0, vrell->acttimer = 0;
        actcon = 10;
        msgsetloc(0, "* Vrell hugged Akwen./%", key(101));
        scr_battletext_default(*this);
    }
    const double cx = global.monsterx[1], cy = global.monstery[1];
    switch (eng::to_int(actcon)) {
    case 10:
        if (vrell) {
            vrell->visible = false;
            obj_marker* m = scr_dark_marker(vrell->x, vrell->y, eng::sprite_find("spr_vrellb_hug"));
            m->image_speed = 0;
            k = m->id;
            scr_move_to_point_over_time(*m, cx - 42, cy - 16, 15);
        }
        actcon = 11;
        // The slide takes 15 frames and the alarm 25, which leaves the marker at rest for 10
        // before the animation starts.
        alarm[4] = 25;
        break;
    case 12:
        sprite_index = eng::sprite_find("spr_akwenb_idle_enemy_blush");
        if (mk) mk->image_speed = 0.25;
        actcon = 13;
        alarm[4] = 12;
        break;
    case 14:
        if (mk) mk->image_speed = 0;
        actcon = 15;
        break;
    case 15:
        if (!writing()) {
            akwen_voice(2);
            TalkLines m;
            if (hugtime == 0) {
                m.add("* Wh-what?/", key(110));
                m.add("* This isn't the lesson./", key(111));
                m.add("* I mean.../", key(112));
                m.add("* I don't want it to stop./", key(113));
            } else if (hugtime == 1) {
                m.add("* Fine./", key(114));
                m.add("* You win./", key(115));
                global.fe = 8;
                m.add("* Lesson over!/", key(116));
                global.flag[velflags::tutorialdummy] = 2;
                won = 1;
            } else {
                m.add("* .../", key(117));
            }
            hugtime += 1;
            m.close();
            scr_battletext(*this);
            actcon = 16;
        }
        break;
    case 16:
        if (!writing()) {
            no_portraits();
            if (mk) mk->image_speed = -0.25;
            actcon = 17;
            alarm[4] = 12;
        }
        break;
    case 18:
        if (mk) {
            mk->image_speed = 0;
            if (vrell) scr_move_to_point_over_time(*mk, vrell->x, vrell->y, 15);
        }
        actcon = 19;
        alarm[4] = 25;
        break;
    case 20:
        sprite_index = int(idlesprite);
        if (mk) mk->instance_destroy();
        if (vrell) vrell->visible = true;
        if (won == 1) global.mercymod[0] = global.mercymod[1] = 999999;
        actcon = 1;
        break;
    default: break;
    }
}

void obj_akwenenemy::draw() {
    if (state == 3) scr_enemy_drawhurt_shaking(*this);
    if (state == 0) {
        siner += 1;
        draw_monster_body_part(*this, sprite_index, siner / 5, x, y);
        if (flash == 1) fsiner += 1;
    }
    scr_enemy_flash_end(*this);
}

// ---- the bullet ---------------------------------------------------------------------------

void obj_akwenbullet::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_smallbullet");
    image_xscale = image_yscale = 0;
    image_alpha = 0;
    active = 0;
    grazed = 0;
    grazepoints = 5;
    timepoints = 5;
    target = 0;
    damage = 1;
    // A start above y 50 is moved down to it, and the ring below then uses the corrected place.
    // With the heart at y 170, shoot(8, -150) would start at 20 and is moved to 50.
    if (y < 50) y = 50;
    eng::world().create<obj_afterimage_grow>(x, y, [](obj_afterimage_grow& r) {
        r.sprite_index = eng::sprite_find("spr_smallbullet_outline");
        r.image_alpha = 1.4;
        r.image_xscale = r.image_yscale = 0;
        r.xrate = r.yrate = 0.25;
        r.fade = 0.1;
    });
    alarm[0] = 20;
}

void obj_akwenbullet::step() {
    // Works once: the pending alarm is set to launch_in, which is then cleared. Left set, it would
    // rewind the alarm on every step and the bullet would never launch.
    if (launch_in > 0 && alarm[0] > 0) {
        alarm[0] = int(launch_in);
        launch_in = 0;
    }
    // Growing by 0.2 a step, the bullet reaches full size and becomes active on about the fifth.
    // The tiny tolerance stops a rounded sum just below 1 from delaying that.
    if (image_xscale <= 1) {
        image_xscale += 0.2;
        image_yscale += 0.2;
        image_alpha += 0.2;
        if (image_xscale >= 1 - 1e-9) active = 1;
    }
    scr_destroyoutside(*this);
}

void obj_akwenbullet::alarm_event(int n) {
    if (n != 0) return;
    obj_heart* h = eng::find<obj_heart>();
    if (!h) return;
    // Aimed only now, so the heart's moves during the wait count but later ones don't. The aim
    // point lies 8 right of and 8 below the heart's position, so a bullet from shoot(8, -150)
    // drops straight down if the heart kept its x.
    motion_set(eng::point_direction(x, y, h->x + 8, h->y + 8), 6);
    // Reversing the speed keeps the line but sends the bullet away from the heart.
    if (special == 1) set_speed(-speed());
}
