/*
 * Runs the tutorial fight against a dummy, or a mute version of it when Akwen is an enemy beside
 * it. plot holds the current lesson: 0 dodging, 1 FIGHT, 2 DEFEND, 3 spells, 4 ACT, 5 SPARE. On
 * each enemy turn talk() has lessons() judge the last command and perhaps move plot, then
 * bullets() sets the prompt for that plot; needles fly only on the first turn, and after_dodge()
 * follows them with the first command lesson. acts() plays the hugs, which can move plot too. Once
 * won is set and the text is closed, step() ends the fight.
 */
#include "game/enemies/obj_dummyenemy.h"

#include "game/enemies/obj_akwenenemy.h"

#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/battle_start.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/attackpress.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/core/find.h"
#include "game/text/prompts.h"
#include "game/screen/scene_calls.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_dummyenemy) {}

namespace {

std::string key(int n) { return "obj_dummyenemy_slash_Step_0_line_" + std::to_string(n) + "_0"; }

// The order is fixed by the prompts: \I0 in a battle message stands for the first icon here, and
// bullets() uses \I0 to \I4 for plots 1 to 5.
void command_icons() {
    static const char* icons[6] = {"spr_btfight", "spr_btdefend", "spr_bttech", "spr_btact", "spr_btspare", "spr_btitem"};
    for (size_t i = 0; i < 6; ++i) global.writerimg[i] = eng::sprite_find(icons[i]);
}


void lessons(obj_dummyenemy& d, TalkLines& m);
void after_dodge(obj_dummyenemy& d, obj_battlecontroller& bc);

}  // namespace

void obj_dummyenemy::create() {
    obj_placeholderenemy::create();
    talkmax = 90;
    maxmercy = 9999;
    idlesprite = hurtsprite = sparedsprite = eng::sprite_find("spr_dummyenemy");
    sprite_index = int(idlesprite);
    image_xscale = image_yscale = 2;
    vrell_inithp = global.hp[1];
}

void obj_dummyenemy::user_event(int n) {
    if (n == 12) {
        const size_t s = slot();
        // The dummy's centre is measured by its height both ways.
        global.monsterx[s] = x + sprite_height() / 2;
        global.monstery[s] = y + sprite_height() / 2 + 30;
        scr_monstersetup(*this);
    } else if (n == 10) {
        if (!eng::instance_create("obj_thrashmachine", camerax() + 100, cameray() + 100))
            eng::report_not_built("obj_thrashmachine");
    } else {
        obj_monsterparent::user_event(n);
    }
}

void obj_dummyenemy::destroy() {
    // Counts up through the instances until none is found, so each obj_npc_room becomes visible
    // again when the dummy goes.
    for (int i = 0; eng::Instance* npc = find_named("obj_npc_room", i); ++i) npc->visible = true;
}

// Alarm 4 finishes a timed step of the ACT scenes, such as 11 to 12, and alarm 5 the one timed
// step of after_dodge(), 2 to 3.
void obj_dummyenemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
    if (n == 5) con += 1;
}

// The order of the blocks matters. Commands are read before talk() runs, because talk() judges
// them and then clears them; bullets() comes after the talk, and after_dodge() follows the check
// that sees the first wave end.
void obj_dummyenemy::step() {
    const size_t s = slot();
    // Beside Akwen in the sparring battle the dummy only stands there, answers ACTs and is
    // spared once his lesson is over. Which battle it is in is settled on its first step, so
    // Akwen leaving first does not start the tutorial's lesson.
    if (firstframe == 1 && eng::exists<obj_akwenenemy>()) {
        firstframe = 0;
        sparring = 1;
    }
    if (sparring == 1) {
        if (!battlecontroller()) {
            instance_destroy();
            return;
        }
        if (global.monster[s] != 1) return;
        global.flag[size_t(51 + s)] = 4;
        if (sparecon == 1) {
            sparecon = 0;
            global.flag[size_t(51 + s)] = 2;
            obj_monsterparent::user_event(10);  // the spare itself; its own event 10 is the machine
            return;
        }
        // The dummy has nothing to say: once Akwen has left, the enemies' turn passes at once.
        if (global.mnfight == 1 && !eng::exists<obj_akwenenemy>()) scr_mnendturn();
        if (global.myfight == 3) acts();
        return;
    }
    if (firstframe == 1) {
        firstframe = 0;
        scr_ambush();
    }
    // Only one hero may act: Vrell in each lesson but the spell one, where it is Akwen's turn. 100
    // in charspecial stands for SPARE; it is noted on each step because talk() needs to know it
    // later.
    if (plot != 3) {
        global.charmove[0] = 1;
        global.charmove[1] = 0;
        spare_used = global.charspecial[0] == 100 ? 1 : 0;
    } else {
        global.charmove[0] = 0;
        global.charmove[1] = 1;
        // Stays set until talk() or bullets() clears it, so the choice is still known when
        // lessons() runs.
        if (global.charspecial[1] == 100 || global.charaction[1] == 4) akw_wrongcommand = 1;
        const bool fight_or_defend = global.charaction[1] == 1 || global.charaction[1] == 10;
        // FIGHT (1) or DEFEND (10) by Akwen doesn't fit the spell lesson: the attack presses are
        // removed, heroes in state 1 go back to 0 and the enemies' talk phase is started directly.
        // Clearing charaction[1] keeps the block from running again on the next step.
        if (fight_or_defend && eng::exists<obj_attackpress>()) {
            eng::with<obj_heroparent>([](obj_heroparent& h) {
                if (h.state == 1) h.state = 0;
            });
            eng::with<obj_attackpress>([](obj_attackpress& a) { a.instance_destroy(); });
            global.mnfight = 1;
            global.myfight = -1;
            global.charaction[1] = 0;
            global.faceaction[1] = 0;
        }
    }
    if (global.monster[s] == 1) {
        global.flag[size_t(51 + s)] = 4;
        commanded = 0;
    }
    obj_battlecontroller* bc = battlecontroller();
    if (!bc) {
        instance_destroy();
        return;
    }
    if (global.mnfight == 1 && talked == 0) talk();
    if (talked == 1 && global.mnfight == 1) {
        if (won == 0) {
            scr_blconskip(*this, -1);
            // mnfight was 1 on entry, so 2 here means scr_blconskip has just moved the phase on.
            // The heart and box are for the first turn only, while attackcon is 1.
            if (attackcon == 1 && global.mnfight == 2) {
                if (!eng::exists<obj_moveheart>() && !find_named("obj_heart")) scr_moveheart();
                open_bullet_box();
            }
        } else if (!eng::exists<obj_writer>()) {
            // The win takes effect only when the last text is closed, and the return keeps the
            // rest of the step from running on a defeated dummy.
            scr_monsterdefeat(*this);
            scr_mnendturn();
            return;
        }
    }
    if (global.mnfight == 2 && attacked == 0) bullets();
    // Catches the end of the first wave, as only that one sets battlecancel to 2. noreturn is held
    // at 1 until after_dodge() has finished its talk, and 3 keeps this from happening twice.
    if (global.mnfight == 2 && global.turntimer <= 1 && battlecancel == 2) {
        bc->noreturn = 1;
        con = 1;
        battlecancel = 3;
    }
    after_dodge(*this, *bc);
    if (global.myfight == 3) acts();
}

// Opens the enemies' turn. On the first turn it also brings in the heart and the box, with Vrell
// as target. The lines come from the plot 0 speech or from lessons(), and the flags that lessons()
// reads are cleared only afterwards.
void obj_dummyenemy::talk() {
    const size_t s = slot();
    command_icons();
    if (attackcon == 0) {
        scr_moveheart();
        mytarget = 0;
        global.targeted[0] = 1;
        attackcon = 1;
        open_bullet_box();
        darken_for_talk();
    }
    akwen_voice(1);
    TalkLines m;
    // A marker text: if lessons() has no reply it is still there after close(), and the check
    // below then deletes the writer, so the turn passes without a box. The text here and in that
    // comparison must match.
    m.add("* Skip/", key(1));
    if (plot == 0) {
        global.fe = 0;
        global.flag[velflags::akwen_hood] = 0;
        m = TalkLines{};
        m.add("* Vrell^1, see that heart?/", key(10));
        m.add("* That's your SOUL^1, the very heart of you./", key(11));
        m.add("* When an enemy attacks^1,&  bullets come at it./", key(12));
        m.add("* They can't hurt you if they don't touch you./", key(13));
        m.add("* Use the arrow keys to move inside the box./", key(14));
        m.add("* Getting close without being hit is good too./", key(15));
        m.add("* Don't worry^1, the dummy is gentle./", key(16));
        m.add("* Now^1, try dodging!/", key(17));
    } else {
        dial = 0;
        lessons(*this, m);
    }
    m.close();
    scr_battletext(*this);
    if (global.msg[0] == "* Skip/%") {
        eng::Value w = field("battlewriter");
        if (w.is_number())
            if (eng::Instance* wr = eng::world().find_id(eng::to_int(w.num())))
                wr->instance_destroy();
    }
    acting = 0;
    spare_used = 0;
    // Taken after lessons(), which compares the hit points with the value from the previous talk.
    dummyhp = global.monsterhp[s];
    talked = 1;
    talktimer = 0;
    akw_wrongcommand = 0;
}

namespace {

// Sections a to j run in order, and a later one replaces the lines of an earlier one by resetting
// m. The first ones turn the command into a dial: 1 a hit, 2 a miss in the FIGHT lesson, 3 giving
// up. Sections g to j then answer the dial. Because plot may change on the way, the order of the
// sections is part of the logic. When no section applies, m keeps the line from talk().
void lessons(obj_dummyenemy& d, TalkLines& m) {
    const size_t s = d.slot();
    const double hp = global.monsterhp[s];
    const bool fight = global.charaction[0] == 1, defend = global.charaction[0] == 10, item = global.charaction[0] == 4;
    // acts() sets the mercy to 100 when the dummy is hugged, so this can be true before the ACT
    // lesson has been reached.
    const bool full = global.mercymod[s] >= 100;
    // On to ACTing, or straight to sparing when the hug has already filled its mercy.
    auto to_act_lesson = [&] {
        // Adds to the lines already in m, and sets plot to 5 or 4, which also hands the commands
        // back to Vrell.
        if (full) {
            m.add("* You already hugged it^1,&  remember?/", key(80));
            m.add("* Its name turned yellow./", key(81));
            m.add("* So SPARE it!/", key(82));
            d.plot = 5;
        } else {
            m.add("* ACTing is being kind./", key(76));
            m.add("* Kindness wins fights too./", key(77));
            m.add("* Try hugging the dummy!/", key(78));
            d.plot = 4;
        }
    };
    // a: what Vrell's FIGHT did
    if (fight) {
        // A drop since the last talk is a hit. Without one, plot 1 gives another try, while in
        // plot 2 with misstime at 9, after the lesson gave up on hitting, a further miss ends the
        // tutorial.
        if (hp < d.dummyhp) d.dial = 1;
        else if (d.plot == 1) d.dial = 2;
        else if (d.plot == 2 && d.misstime == 9) {
            d.dial = 3;
            global.flag[velflags::tutorialdummy] = 6;
        }
        // Hits after the FIGHT lesson: hitdum rises to 3 over three answered ones and the fourth
        // ends the tutorial. The hit that passed the lesson isn't counted.
        if (d.dial == 1 && d.plot > 1 && d.hitdum >= 3) {
            d.hitdum = 4;
            d.dial = 3;
            global.flag[velflags::tutorialdummy] = 4;
        }
    }
    // b: DEFEND
    if (defend) {
        m = TalkLines{};
        if (d.plot == 2) {
            m.add("* You DEFENDed and your TP went up!/", key(40));
            m.add("* With TP we can use SPELLs./", key(41));
            if (d.dummyhp >= global.monstermaxhp[s]) {
                m.add("* If you'd hit the dummy^1,&  it'd be TIRED now./", key(42));
                m.add("* Let's pretend it is./", key(43));
            } else {
                m.add("* Your hit made it TIRED^1, see?/", key(44));
                m.add("* A TIRED enemy can be put&  to sleep./", key(45));
            }
            m.add("* I'll cast PACIFY. Choose&  me next turn!/", key(46));
            d.plot = 3;
            if (d.defendtime == 4) d.defendtime = 3;
        } else if (d.defendtime == 0) {
            m.add("* DEFEND guards you and gives TP./", key(30));
            m.add("* But first^1, let's learn&  to attack./", key(31));
        } else if (d.defendtime == 1) {
            m.add("* Still DEFENDing?/", key(32));
            m.add("* The dummy won't attack^1,&  you know./", key(33));
        } else if (d.defendtime == 2) {
            m.add("* Vrell^1, please./", key(34));
            m.add("* It's a dummy./", key(35));
            m.add("* Try the sword icon./", key(36));
        } else if (d.defendtime == 3) {
            m.add("* .../", key(37));
        }
        // Four DEFENDs get an answer; the fifth finds defendtime at 4 and ends the tutorial, with
        // the text supplied by section j.
        if (d.defendtime >= 4) {
            d.dial = 3;
            global.flag[velflags::tutorialdummy] = 5;
        }
        d.defendtime += 1;
    }
    // c: ITEM
    if (item) {
        m = TalkLines{};
        if (d.item_command == 0) {
            m.add("* Items heal or help./", key(50));
            m.add("* You don't need a lesson&  for those./", key(51));
            m.add("* Let's keep going./", key(52));
        } else if (d.item_command == 1) {
            m.add("* Another item?/", key(53));
            m.add("* They're precious^1, Vrell./", key(54));
            m.add("* Save them for real fights./", key(55));
            m.add("* Really./", key(56));
            m.add("* Please./", key(57));
        } else if (d.item_command == 2) {
            m.add("* Are you hungry?/", key(58));
            m.add("* We can eat after./", key(59));
        } else if (d.item_command == 3) {
            m.add("* That's the last one I'll allow./", key(60));
            m.add("* I mean it./", key(61));
        } else {
            d.dial = 3;
        }
        d.item_command += 1;
    }
    // d: Akwen chose SPARE or ITEM in the spell lesson
    if (d.akw_wrongcommand == 1) {
        m = TalkLines{};
        if (d.akw_wrongcommand_count == 0) {
            m.add("* Hmm^1, a SPELL would be better./", key(70));
        } else if (d.akw_wrongcommand_count == 1) {
            m.add("* Not that one./", key(71));
            m.add("* Pick my SPELLs./", key(72));
        } else if (d.akw_wrongcommand_count == 2) {
            m.add("* .../", key(73));
        } else if (d.akw_wrongcommand_count == 3) {
            m.add("* Fine^1, let's move on./", key(74));
            m.add("* Next is ACTing./", key(75));
            // On the fourth wrong choice the spell lesson is dropped, so the player can't be held
            // in it.
            to_act_lesson();
        }
        d.akw_wrongcommand_count += 1;
    }
    // e: Akwen cast a spell
    if (global.charaction[1] == 2 && global.charspecial[1] != 100 && d.akw_wrongcommand == 0 && d.plot == 3) {
        m = TalkLines{};
        if (d.pacifycon == 1) m.add("* It fell asleep! In a real&  fight^1, we'd have won./", key(91));
        else m.add("* Nice SPELL!/", key(90));
        m.add("* Now for the last part./", key(92));
        to_act_lesson();
    }
    // f: SPARE
    if (d.spare_used == 1) {
        m = TalkLines{};
        if (d.plot < 5) {
            if (d.spare_command == 0) m.add("* Not yet^1, Vrell./", key(100));
            else if (d.spare_command == 1) m.add("* Not yet!/", key(101));
            else m.add("* Patience./", key(102));
            // A hug has already filled the mercy, so this SPARE would have worked. The first such
            // time offers to go on, and the second ends the tutorial as won.
            if (full) {
                d.win_spare += 1;
                m = TalkLines{};
                if (d.win_spare == 1) {
                    m.add("* Oh! That would have won./", key(103));
                    m.add("* But there's more to learn./", key(104));
                    m.add("* Want to keep going?/", key(105));
                } else if (d.win_spare == 2) {
                    m.add("* Again?/", key(106));
                    m.add("* All right^1, all right./", key(107));
                    m.add("* We'll stop here./", key(108));
                    d.won = 1;
                }
            }
        } else {
            m.add("* That's how a real battle ends./", key(109));
            m.add("* Thanks^1, Vrell./", key(110));
            d.won = 1;
        }
        d.spare_command += 1;
    }
    // g: a hit in the FIGHT lesson
    if (d.dial == 1 && d.plot == 1) {
        m = TalkLines{};
        if (d.misstime >= 6) {
            m.add("* Finally!/", key(124));
            m.add("* Phew./", key(125));
        } else if (d.dummyhp - hp > 50) {
            m.add("* Wow! What an attack!/", key(120));
            m.add("* You're a natural./", key(121));
        } else {
            m.add("* You hit it!/", key(122));
            m.add("* Press when the bar is in&  the box for more./", key(123));
        }
        // A DEFEND made before its lesson counts as that lesson, so plot jumps from 1 to 3.
        if (d.defendtime >= 1) {
            m.add("* You DEFENDed before^1, so&  your TP is up./", key(130));
            m.add("* With TP we can use SPELLs./", key(131));
            m.add("* Your hit made it TIRED./", key(132));
            m.add("* A TIRED enemy can sleep./", key(133));
            m.add("* I'll cast PACIFY./", key(134));
            m.add("* Choose me next turn!/", key(135));
            d.plot = 3;
        } else {
            m.add("* Next^1, DEFEND./", key(126));
            m.add("* It guards you from hits./", key(127));
            m.add("* And it gives TP./", key(128));
            m.add("* Try it!/", key(129));
            d.plot = 2;
        }
    } else if (d.dial == 1) {
        // h: hits after the FIGHT lesson
        m = TalkLines{};
        if (d.hitdum == 0) {
            m.add("* You don't need to hit it&  anymore./", key(140));
            m.add("* It's fine./", key(141));
        } else if (d.hitdum == 1) {
            m.add("* Vrell!/", key(142));
            m.add("* The dummy didn't do anything!/", key(143));
            m.add("* Be nice./", key(144));
        } else {
            m.add("* Please stop./", key(145));
            m.add("* It'll break./", key(146));
            m.add("* It's the only one./", key(147));
        }
        d.hitdum += 1;
    }
    // i: a miss in the FIGHT lesson
    if (d.dial == 2) {
        m = TalkLines{};
        // Indexed by misstime: 1 to 7 give keys 152 to 158, and the 0 only fills the place of the
        // first miss, which has its own lines.
        static const int miss_keys[] = {0, 152, 153, 154, 155, 156, 157, 158};
        if (d.misstime == 0) {
            m.add("* Oh^1, I forgot to say./", key(150));
            msgsetsubloc(1, "* Press [~1] again when the&  bar is in the box./", scr_get_input_name(1), key(151));
            // The line with the key's name was written to slot 1 by msgsetsubloc and not by add(),
            // so the count is set by hand.
            m.n = 2;
        } else if (d.misstime >= 1 && d.misstime <= 7) {
            switch (miss_keys[int(d.misstime)]) {
            case 152: m.add("* Close! Try again./", key(152)); break;
            case 153: m.add("* Press when the white&  rectangle is in the box./", key(153)); break;
            case 154: m.add("* You can press many times./", key(154)); break;
            case 155: m.add("* Please press!/", key(155)); break;
            case 156: m.add("* Can you see the rectangle?/", key(156)); break;
            case 157: m.add("* Rectangles are friends./", key(157)); break;
            default: m.add("* .../", key(158)); break;
            }
        } else if (d.misstime == 8) {
            // The ninth miss moves on without a hit, to spells if DEFEND has been tried and to
            // DEFEND if not. misstime then becomes 9, which section a looks for.
            if (d.defendtime >= 1) {
                m.add("* Let's try something else./", key(160));
                m.add("* You DEFENDed before./", key(161));
                m.add("* That filled the TP bar./", key(162));
                m.add("* With TP we can use SPELLs./", key(163));
                m.add("* It isn't TIRED^1, but let's&  pretend./", key(164));
                m.add("* A TIRED enemy can sleep./", key(165));
                m.add("* Choose me next turn!/", key(166));
                d.plot = 3;
            } else {
                m.add("* Let's try something else./", key(160));
                d.plot = 2;
            }
        }
        d.misstime += 1;
    }
    // j: the tutorial gives up
    if (d.dial == 3) {
        m = TalkLines{};
        global.fe = 9;
        // hitdum is 4 only when section a ended the tutorial for hitting, which gets its own
        // farewell.
        if (d.hitdum >= 4) {
            m.add("* It's going to break./", key(175));
            m.add("* Let's stop here./", key(176));
            m.add("* Go and find Zunka./", key(177));
        } else {
            m.add("* That's all I can teach today./", key(170));
            m.add("* You'll learn the rest fighting./", key(171));
            m.add("* Zunka's probably waiting./", key(172));
            m.add("* Go and find him./", key(173));
        }
        d.won = 1;
    }
}

// Plays once after the first wave. con goes from 1 to 2, by alarm to 3, where Akwen comments on
// the dodging, then to 6 while the text is open and 7 when done. At 6 the controller is released
// by clearing noreturn and setting its alarm 2, and plot becomes 1, which starts the command
// lessons.
void after_dodge(obj_dummyenemy& d, obj_battlecontroller& bc) {
    if (d.con == 1) {
        d.con = 2;
        d.alarm[5] = 2;
    } else if (d.con == 3) {
        akwen_voice(0);
        command_icons();
        TalkLines m;
        if (global.hp[1] < d.vrell_inithp) {
            global.fe = 6;
            m.add("* Ouch! Are you all right?/", key(201));
        } else {
            m.add("* Great dodging!/", key(200));
        }
        m.add("* After the enemy's turn&  comes ours./", key(202));
        m.add("* First^1, FIGHT./", key(203));
        m.add("* Pick the sword icon./", key(204));
        m.add("* Then press when the bar&  reaches the box./", key(205));
        m.close();
        scr_battletext(d);
        stringsetloc_into(global.battlemsg[0], "* Let's try FIGHTing!&  (\\I0   )", "obj_dummyenemy_slash_Step_0_line_206_0");
        d.con = 6;
    } else if (d.con == 6 && !eng::exists<obj_writer>()) {
        bc.noreturn = 0;
        bc.alarm[2] = 2;
        d.battlecancel = 0;
        if (d.plot == 0) d.plot = 1;
        d.con = 7;
    }
}
}  // namespace

void obj_dummyenemy::bullets() {
    const size_t s = slot();
    if (attackcon == 1) {
        rtimer += 1;
        // For seven steps only the timer is held at 150; the eighth creates the controller.
        // attacked stays 0 until then, which is why step() keeps calling.
        if (rtimer < 8) {
            global.turntimer = 150;
            return;
        }
        if (eng::Instance* c = eng::world().create<obj_dbulletcontroller>(x, y)) {
            auto* dc = static_cast<obj_dbulletcontroller*>(c);
            dc->type = 14;
            dc->target = 0;
            dc->damage = global.monsterat[s] * 5;
        }
        global.turntimer = 150;
        battlecancel = 2;
    } else {
        // No needles after the first turn: the wave ends on the controller's next frame.
        rtimer = 8;
        if (auto* dc = eng::world().create<obj_dbulletcontroller>(x, y)) dc->instance_destroy();
        global.turntimer = -100;
    }
    attackcon = 2;
    attacked = 1;
    global.fc = 0;
    command_icons();
    spare_used = 0;
    akw_wrongcommand = 0;
    // Plot 0 has no prompt here, since after_dodge() sets the first one itself.
    switch (eng::to_int(plot)) {
    case 1: stringsetloc_into(global.battlemsg[0], "* Let's try FIGHTing!&  (\\I0    )", "obj_dummyenemy_slash_Step_0_line_210_0"); break;
    case 2: stringsetloc_into(global.battlemsg[0], "* Let's try DEFENDing!&  (\\I1    )", "obj_dummyenemy_slash_Step_0_line_211_0"); break;
    case 3: stringsetloc_into(global.battlemsg[0], "* Let's try SPELLs!&  (\\I2    )", "obj_dummyenemy_slash_Step_0_line_212_0"); break;
    case 4: stringsetloc_into(global.battlemsg[0], "* Let's ACT!&  (\\I3    )", "obj_dummyenemy_slash_Step_0_line_213_0"); break;
    case 5: stringsetloc_into(global.battlemsg[0], "* Let's SPARE!&  (\\I4    )", "obj_dummyenemy_slash_Step_0_line_214_0"); break;
    default: break;
    }
}

// Three ACTs share actcon: 1 describes the dummy, 2 hugs it over steps 10 to 20, and 3 hugs Akwen
// over 30 to 40 with the same pattern shifted by 20, so several blocks serve both. Alarm 4 adds
// the step after each timed wait. The blocks are separate ifs in rising order, so one call can
// pass through more than one. Each ACT ends at 1, where the last block waits for the writer.
void obj_dummyenemy::acts() {
    const size_t s = slot();
    obj_herovrell* vrell = eng::find<obj_herovrell>();
    obj_heroakwen* akw = eng::find<obj_heroakwen>();
    // Looked up by id on each call, so a marker created further down is seen from the next step
    // on, and the null checks below cover one that is gone.
    eng::Instance* mk = eng::world().find_id(int(k));
    eng::Instance* mr = eng::world().find_id(int(rb));
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        TalkLines m;
        m.add("* DUMMY - AT 0 DF 0&* A cotton heart and a button&  nose./", key(220));
        if (checked == 0) {
            m.add("* Akwen made it himself./", key(221));
            m.add("* It took all week./", key(222));
            m.add("* Be gentle with it^1, okay?/", key(223));
        }
        m.close();
        checked += 1;
        scr_battletext_default(*this);
    }
    if (acting == 2 && actcon == 0) {
        actcon = 10;
        if (vrell) vrell->state = 0, vrell->acttimer = 0;
        global.faceaction[0] = 0;
        msgsetloc(0, "* Vrell hugged the dummy./%", key(230));
        scr_battletext_default(*this);
    }
    if (acting == 3 && actcon == 0) {
        actcon = 30;
        if (vrell) vrell->state = 0, vrell->acttimer = 0;
        if (akw) akw->state = 0, akw->acttimer = 0;
        msgsetloc(0, "* Vrell hugged Akwen./%", key(231));
        scr_battletext_default(*this);
    }
    const double cx = global.monsterx[s], cy = global.monstery[s];
    if (actcon == 10 && vrell) {
        vrell->visible = false;
        obj_marker* m = scr_dark_marker(vrell->x, vrell->y, eng::sprite_find("spr_vrellb_hug"));
        m->image_speed = 0;
        k = m->id;
        scr_move_to_point_over_time(*m, cx - 42, cy - 30, 15);
        actcon = 11;
        alarm[4] = 25;
    }
    if (actcon == 30 && vrell && akw) {
        vrell->visible = false;
        obj_marker* m = scr_dark_marker(vrell->x, vrell->y, eng::sprite_find("spr_vrellb_hug"));
        m->image_speed = 0;
        k = m->id;
        scr_move_to_point_over_time(*m, akw->x - 24, akw->y + 10, 15);
        actcon = 31;
        alarm[4] = 25;
    }
    if (actcon == 12 && mk) {
        mk->image_speed = 0.25;
        actcon = 13;
        alarm[4] = 12;
    }
    if (actcon == 32 && mk && akw) {
        // Akwen is hidden as well and a marker with the hugged sprite takes his place; its id goes
        // into rb so that step 40 can remove it.
        akw->visible = false;
        obj_marker* m = scr_dark_marker(akw->x, akw->y, eng::sprite_find("spr_akwenb_hugged"));
        rb = m->id;
        mk->image_speed = 0.25;
        actcon = 33;
        alarm[4] = 12;
    }
    if ((actcon == 14 || actcon == 34) && mk) {
        mk->image_speed = 0;
        actcon += 1;
    }
    if (actcon == 15 && !eng::exists<obj_writer>()) {
        global.flag[velflags::tutorialdummy] = 1;
        akwen_voice(0);
        TalkLines m;
        // What the hug means depends on the lesson. In plot 1 it replaces FIGHT and leads to
        // DEFEND, or to spells if DEFEND was used before; in plot 4 it is the answer wanted and
        // leads to SPARE. In plot 2, for example, it only gets a remark.
        if (plot == 5) {
            if (hugtime == 0) m.add("* One hug is plenty./", key(240));
            else m.add("* No more hugs needed./", key(241));
            hugtime += 1;
        } else if (plot == 1) {
            m.add("* Oh! You hugged it!/", key(242));
            m.add("* Instead of fighting^1, huh./", key(243));
            m.add("* That works too./", key(244));
            if (defendtime >= 1) {
                m.add("* You DEFENDed before^1, so&  your TP is up./", key(130));
                m.add("* With TP we can use SPELLs./", key(131));
                m.add("* It isn't TIRED^1, but let's pretend./", key(164));
                m.add("* A TIRED enemy can sleep./", key(133));
                m.add("* I'll cast PACIFY./", key(134));
                m.add("* Choose me next turn!/", key(135));
                plot = 3;
            } else {
                m.add("* Next^1, DEFEND./", key(126));
                m.add("* It guards you from hits./", key(127));
                m.add("* And it gives TP./", key(128));
                m.add("* Try it!/", key(129));
                plot = 2;
            }
        } else if (plot == 4) {
            m.add("* Every enemy has ACTs that satisfy it./", key(245));
            m.add("* A satisfied enemy's name&  turns yellow./", key(246));
            m.add("* Then you can SPARE it./", key(247));
            m.add("* Spare everyone and you&  never have to fight./", key(248));
            m.add("* Now^1, SPARE the dummy!/", key(249));
            plot = 5;
        } else {
            m.add("* Nice hug./", key(250));
        }
        m.close();
        scr_battletext(*this);
        actcon = 16;
    }
    if (actcon == 35 && !eng::exists<obj_writer>()) {
        akwen_voice(2);
        TalkLines m;
        if (r_hugtime == 0) {
            m.add("* W-what?/", key(260));
            m.add("* Me?/", key(261));
            m.add("* That's not the lesson./", key(262));
            m.add("* ...Thanks./", key(263));
        } else if (r_hugtime == 1) {
            m.add("* Again?/", key(264));
            m.add("* You're impossible./", key(265));
            m.add("* Okay^1, okay./", key(266));
        } else if (r_hugtime == 2) {
            m.add("* Vrell./", key(267));
            m.add("* The dummy is over there./", key(268));
            m.add("* Not me./", key(269));
            m.add("* ...Fine./", key(270));
        } else {
            m.add("* .../", key(271));
        }
        r_hugtime += 1;
        m.close();
        scr_battletext(*this);
        actcon = 36;
    }
    if ((actcon == 16 || actcon == 36) && !eng::exists<obj_writer>()) {
        global.fc = 0;
        if (mk) mk->image_speed = -0.25;
        actcon += 1;
        alarm[4] = 12;
    }
    if ((actcon == 18 || actcon == 38) && mk && vrell) {
        mk->image_speed = 0;
        scr_move_to_point_over_time(*mk, vrell->x, vrell->y, 15);
        actcon += 1;
        alarm[4] = 25;
    }
    if (actcon == 20) {
        if (mk) mk->instance_destroy();
        // Full mercy in whichever lesson the hug was made, which is what lessons() tests as full.
        // The hug between the heroes leaves it alone.
        global.mercymod[s] = 100;
        if (vrell) vrell->visible = true;
        actcon = 1;
    }
    if (actcon == 40) {
        if (mk) mk->instance_destroy();
        if (mr) mr->instance_destroy();
        if (vrell) vrell->visible = true;
        if (akw) akw->visible = true;
        actcon = 1;
    }
    if (actcon >= 30 && actcon <= 39)
        for (eng::Instance* m : {mk, mr})
            if (m && m->is_alive()) {
                scr_depth(*m);
                m->depth -= 100000;
            }
    if (actcon == 1 && !eng::exists<obj_writer>()) {
        // acting goes to -1 and not to a valid ACT number, so none of the start blocks above can
        // fire again after actcon returns to 0.
        global.acting = {};
        actcon = 0;
        acting = -1;
        scr_attackphase();
    }
}

void obj_dummyenemy::draw() {
    const size_t s = slot();
    if (state == 3) {
        global.monsterstatus[s] = 1;
        // A comment of a single space counts as unset here, so a hit makes the dummy tired only
        // when no other comment is in place.
        if (global.monstercomment[s] == " ") scr_monster_make_tired(int(s));
        scr_enemy_drawhurt_shaking(*this);
    }
    if (state == 0) {
        siner += 1;
        draw_monster_body_part(*this, int(idlesprite), siner / 5, x, y);
        if (flash == 1) fsiner += 1;
    }
    scr_enemy_flash_end(*this);
}
