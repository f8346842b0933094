// The salesman in his alley: his turn announces an attack and then runs it through his head;
// his MERCY comes only from five deals, the last of which ends the battle; the help key
// calls the cherubs once.
#include <algorithm>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/render/sprite_query.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/heal.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/bosses/salesman/salesman.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "engine/base/color.h"
#include "engine/base/mathx.h"

VEL_REGISTER(obj_jubbert_enemy) {}

namespace {

// key(20) gives obj_jubbert_enemy_slash_Step_0_line_20_0, so a new line of text needs a number not
// yet used in these calls.
std::string key(int n) { return "obj_jubbert_enemy_slash_Step_0_line_" + std::to_string(n) + "_0"; }
bool writing() { return eng::exists<obj_writer>(); }
bool choosing() { return eng::exists<obj_choicer_neo>() || eng::exists<obj_choicer_old>(); }
void sound(const char* name) { snd_play_name(name); }

// Indexed by deal_counter. The int is the side that passes, 0 left and 1 right, in the same
// numbers as global.choice: in row 2 TAKE DEAL is the right label and pass is 1. The mercies add
// up to 4 * 20 + 19 = 99.
const obj_jubbert_enemy::Deal kDeals[5] = {
    {{"#TELL ME MORE", "obj_jubbert_enemy_choice_0_0"}, {"#NOT INTERESTED", "obj_jubbert_enemy_choice_0_1"}, 0, false, 20},
    {{"#GIVE MONEY", "obj_jubbert_enemy_choice_1_0"}, {"#DON'T GIVE", "obj_jubbert_enemy_choice_1_1"}, 1, true, 20},
    {{"#DON'T TAKE DEAL", "obj_jubbert_enemy_choice_2_0"}, {"#TAKE DEAL", "obj_jubbert_enemy_choice_2_1"}, 1, false, 20},
    {{"#BUY INSURANCE", "obj_jubbert_enemy_choice_3_0"}, {"#DON'T BUY", "obj_jubbert_enemy_choice_3_1"}, 1, true, 20},
    {{"#GIVE ACCOUNT#ACCESS", "obj_jubbert_enemy_choice_4_0"}, {"#REFUSE", "obj_jubbert_enemy_choice_4_1"}, 1, true, 19},
};

// The stage's pitch: the long one the first time, the short one on a return.
void pitch(int stage, bool first) {
    // Two cases for each stage, even for the first hearing and odd for a repeat: stage 3 heard
    // again gives 3 * 2 + 1 = 7. The default takes stage 4's repeat, 9.
    switch (stage * 2 + (first ? 0 : 1)) {
    case 0:
        msgsetloc(0, "\\M1HEY HEY!&A HEART-SHAPED&OBJECT!/", key(100));
        msgnextloc("\\M2LOOK INTO MY&BURNING EYES,&KID!/", key(101));
        msgnextloc("\\M3I'VE GOT A&VERY SPECIAL&DEAL FOR YOU!/%", key(102));
        break;
    case 1: msgsetloc(0, "\\M1IN BUSINESS&YOU SAY YOU'RE&INTERESTED!/%", key(103)); break;
    case 2:
        msgsetloc(0, "\\M4I USED TO BE&A \\cRBIG SHOT\\cW,&YOU KNOW!/", key(110));
        msgnextloc("\\M5NOW I'M JUST&A LITTLE&DOWN ON LUCK./", key(111));
        msgnextloc("\\M1A LITTLE&GENEROSITY&WOULDN'T HURT!/%", key(112));
        break;
    case 3: msgsetloc(0, "\\M1JUST A LITTLE&MORE&GENEROSITY!/%", key(113)); break;
    case 4:
        msgsetloc(0, "\\M2FREEDOM, KID!/", key(120));
        msgnextloc("\\M3MAKING YOUR&OWN DEALS!/", key(121));
        msgnextloc("\\M2CALLING YOUR&OWN SHOTS!/", key(122));
        msgnextloc("\\M6[[BLOCKED&HYPERLINK]]/", key(123));
        msgnextloc("\\M1NO BOSSES!&NO RULES!/", key(124));
        msgnextloc("\\M3JUST LIKE&YOUR OLD PAL!/", key(125));
        msgnextloc("\\M5BE LIKE ME,&KID!/", key(126));
        msgnextloc("\\M2TAKE THE&DEAL!/%", key(127));
        break;
    case 5: msgsetloc(0, "\\M2TAKE THE&DEAL!/%", key(128)); break;
    case 6:
        msgsetloc(0, "\\M1DEALS ARE&RISKY, KID!/", key(130));
        msgnextloc("\\M4SO HOW ABOUT&SOME DEAL&INSURANCE?/", key(131));
        msgnextloc("\\M3ONLY 1000&DUBLOO!/", key(132));
        msgnextloc("\\M6A TERRIFYING&PRICE!/%", key(133));
        break;
    case 7: msgsetloc(0, "\\M4MORE&INSURANCE?/%", key(134)); break;
    case 8:
        msgsetloc(0, "\\M1AN HONEST MAN&LIKE ME NEEDS&YOUR ACCOUNT!/", key(140));
        msgnextloc("\\M2AND THE NUMBER&ON THE BACK!/", key(141));
        msgnextloc("\\M3FOR 1000 FREE&DUBLOO!/%", key(142));
        break;
    default: msgsetloc(0, "\\M1ANY MORE&ACCOUNTS?/%", key(143)); break;
    }
}

// Takes the stage just passed, not the raised deal_counter. The default is stage 4, whose reply
// leads into the final offer.
void passed_reply(int stage) {
    switch (stage) {
    case 0:
        msgsetloc(0, "\\M3THAT'S THE&SPIRIT!/", key(150));
        msgnextloc("\\M2A ONCE-IN-A-&LIFETIME&DEAL!/%", key(151));
        break;
    case 1:
        msgsetloc(0, "\\M5MONEY!? WHO&SAID MONEY?/", key(152));
        msgnextloc("\\M1A SALESMAN'S&NEVER IN IT&FOR MONEY!/%", key(153));
        break;
    case 2:
        msgsetloc(0, "\\M3YOU'VE GOT&GUTS, KID!/", key(154));
        msgnextloc("\\M6NOT AS MANY&AS ME, BUT&STILL!/%", key(155));
        break;
    case 3:
        msgsetloc(0, "\\M5WHAT!? NO&MONEY!?/", key(156));
        msgnextloc("\\M4SHOCKING!&SIMPLY&SHOCKING!/", key(157));
        msgnextloc("\\M1I'LL FIND YOU&ANOTHER DEAL!/%", key(158));
        break;
    default:
        msgsetloc(0, "\\M3NOW THAT'S&A BIG SHOT&MOVE!/", key(160));
        msgnextloc("\\M2YOU KNOW&WHAT I WANT?/", key(161));
        msgnextloc("\\M1FREEDOM!/", key(162));
        msgnextloc("\\M4PROFIT!/", key(163));
        msgnextloc("\\M6A BIGGER&DUMPSTER!/", key(164));
        msgnextloc("\\M2SO HERE'S&MY FINAL&OFFER!/", key(165));
        msgnextloc("\\M3THE DEAL OF&A LIFETIME!/", key(166));
        msgnextloc("\\M1NO PRESSURE!&I'D NEVER&FORCE YOU!/%", key(167));
        break;
    }
}

// The default serves stages 1 and 3. Stage 4 drains money as they do but has its own words, so the
// reply is picked apart from Deal::drains.
void failed_reply(int stage) {
    switch (stage) {
    case 0: msgsetloc(0, "\\M5WRONG ANSWER!&TRY AGAIN!/%", key(170)); break;
    case 2:
        msgsetloc(0, "\\M2WHAT'S BEHIND&DOOR NUMBER&TWO!?/", key(171));
        msgnextloc("\\M3BULLETS!/", key(172));
        msgnextloc("\\M6FIRED FROM&THE HOST'S&MOUTH!/%", key(173));
        break;
    case 4:
        msgsetloc(0, "\\M3GREAT DEAL!/", key(174));
        msgnextloc("\\M1YOU'RE A&WORLD-SAVING&BIG SHOT!/%", key(175));
        break;
    default:
        msgsetloc(0, "\\M6MMM! DELICIOUS&DUBLOO!/", key(176));
        msgnextloc("\\M3GOT ANY&MORE?/%", key(177));
        break;
    }
}

}  // namespace

// deal_counter becomes 5 once the last deal is passed; the clamp turns that into row 4 instead of
// reading past the table.
const obj_jubbert_enemy::Deal& obj_jubbert_enemy::deal(int stage) { return kDeals[std::clamp(stage, 0, 4)]; }

// remx and remy hold his resting place. draw() writes x and y from them, so whoever wants to move
// him must change these two. Clearing writercue keeps a pose left in the flag from showing at the
// start.
void obj_jubbert_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    idlesprite = eng::sprite_find("spr_jubbert_idle");
    hurtsprite = eng::sprite_find("spr_jubbert_hurt");
    sparedsprite = eng::sprite_find("spr_jubbert_spared");
    sprite_index = int(idlesprite);
    image_xscale = image_yscale = 2;
    image_speed = 1.0 / 6;
    remx = x;
    remy = y;
    global.flag[velflags::writercue] = 0;
}

void obj_jubbert_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_jubbert_enemy::alarm_event(int n) {
    // deal_step() has no branch for actcon 26, so this alarm is what carries the closing scene on
    // to 27.
    if (n == 4) actcon += 1;
}

void obj_jubbert_enemy::step() {
    // turn() runs before help_key(), so cherubs called by the key first hold up the talk on the
    // next frame. The ACTs below depend on myfight alone, not on his monster entry.
    if (global.monster[slot()] == 1) {
        turn();
        help_key();
    }
    if (global.myfight == 3) acts();
}

// One enemy turn in three blocks: the announcement, the wait on the balloon, and the wave. talked
// and attacked let the first and the last run once each, and bulletoverride carries the announced
// attack from the first to the last.
void obj_jubbert_enemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        scr_speaker("jubbert");
        global.typer = 68;
        // The upper bound is included, so r is 0, 1 or 2. An announcement is made once, guarded by
        // its own flag; a roll that hits a used one falls through to the last branch.
        const int r = eng::irandom(2);
        if (r == 0 && enlarge_attack == 0) {
            enlarge_attack = 1;
            msgsetloc(0, "ENLARGE&YOURSELF!&TODAY!", key(1));
            bulletoverride = 1;
        } else if (r == 1 && vacuum_attack == 0) {
            vacuum_attack = 1;
            msgsetloc(0, "TRANSMIT&YOUR DUBLOO&NOW!", key(2));
            bulletoverride = 2;
        } else if (r == 2 && singles_attack == 0) {
            singles_attack = 1;
            msgsetloc(0, "MEET LOCAL&SINGLES IN&YOUR BOX!", key(3));
            bulletoverride = 0;
        } else {
            if (eng::irandom(1) == 0) {
                msgsetloc(0, "GET BIG!&WIN WILD&PRIZES!", key(4));
            } else if (help_counter == 0) {
                msgsetloc(0, "[Press F1 For]&HELP", key(5));
                help_counter = 1;
            } else {
                msgsetloc(0, "HELP", key(6));
            }
            // -1 leaves the attack to a fresh roll when the wave starts. Values 0 to 2 index
            // names[] below: the vacuum line sets 2, which gives MoneyVacuum and controller type
            // 23 + 2 = 25.
            bulletoverride = -1;
        }
        scr_enemyblcon(*this, x - 10, global.monstery[s], 10);
        talked = 1;
        talktimer = 0;
    }
    if (talked == 1 && scr_isphase("enemytalk")) {
        rtimer = 0;
        // While a cherub is present the balloon is not skipped from here and talktimer is advanced
        // by hand, so this code does not end the talk before the cherubs are gone.
        if (!eng::exists<obj_jubbert_cherub>()) scr_blconskip(*this, 15);
        else talktimer += 1;
        // The enclosing test saw enemytalk, so this holds only in the frame in which
        // scr_blconskip() moved the phase on. That is the one moment here for bringing in the
        // heart and the box.
        if (scr_isphase("bullets")) {
            if (!eng::exists<obj_moveheart>()) scr_moveheart();
            open_bullet_box();
        }
    }
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        // For 15 frames the turn timer is put back to 120, so it cannot run down before the
        // bullets exist. On the 16th the controller is made and the timer gets the wave's own
        // length, 270.
        if (rtimer < 16) {
            scr_turntimer(120);
        } else if (rtimer == 16) {
            const int a = bulletoverride != -1 ? eng::to_int(bulletoverride) : eng::irandom(2);
            static const char* const names[3] = {"Minitons", "WordBullets", "MoneyVacuum"};
            global.monsterattackname[s] = names[a];
            if (auto* c = static_cast<obj_dbulletcontroller*>(
                    scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type())))
                c->type = 23 + a;
            scr_turntimer(270);
            turns += 1;
            scr_speaker("no_name");
            global.typer = 6;
            global.fc = 0;
            // turns was raised just above, so 1 means his first wave. The first two waves have
            // fixed lines, later ones draw one of five.
            if (turns == 1) {
                global.battlemsg[0] = stringsetloc("* Jubbert insists you deserve to splurge.", key(20));
            } else if (turns == 2) {
                global.battlemsg[0] = stringsetloc("* Jubbert repeats that nothing is wrong. Nothing at all.", key(21));
            } else {
                switch (eng::irandom(4)) {
                case 0: global.battlemsg[0] = stringsetloc("* Jubbert begs you to like and subscirbe.", key(22)); break;
                case 1: global.battlemsg[0] = stringsetloc("* Jubbert mutters a year under his breath.", key(23)); break;
                case 2: global.battlemsg[0] = stringsetloc("* Smells like DUBLOO.", key(24)); break;
                case 3: global.battlemsg[0] = stringsetloc("* You are the 100th visitor! (You are not.)", key(25)); break;
                default: global.battlemsg[0] = stringsetloc("* Jubbert flashes an award-losing smile.", key(26)); break;
                }
            }
            attacked = 1;
        }
    }
}

// Works once, in the menu or during his talk, since party_heal then blocks it. The pad loop stops
// at the first of pads 0 to 2 that reports the press.
void obj_jubbert_enemy::help_key() {
    if (party_heal || !(scr_isphase("menu") || scr_isphase("enemytalk"))) return;
    bool pressed = eng::keyboard_check_pressed(eng::vk_f1);
    for (int pad = 0; pad < 3 && !pressed; ++pad) pressed = eng::gamepad_button_check_pressed(pad, eng::gp_stickr);
    if (!pressed) return;
    // Past 15 frames of talk, the text is cut off and talktimer jumps to talkmax, so the talk is
    // already at its limit when the cherubs leave.
    if (scr_isphase("enemytalk") && talktimer > 15) {
        talktimer = talkmax;
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    }
    for (int p = 0; p < 3; ++p) {
        // Empty party places and heroes without an object are passed over, so a party of two gets
        // two cherubs.
        if (global.char_[size_t(p)] == 0) continue;
        eng::Instance* hero = bt::hero_object(p);
        if (!hero) continue;
        auto* c = eng::world().create<obj_jubbert_cherub>(hero->x + 16, hero->y - 38);
        c->healer = true;
    }
    party_heal = true;
}

// Opens a balloon at bx on the message already queued, so callers must fill the message first.
void obj_jubbert_enemy::say(double bx) {
    scr_speaker("jubbert");
    global.typer = 68;
    scr_enemyblcon(*this, bx, global.monstery[slot()], 10);
}

// The labels come from global.choicemsg and must be set beforehand. A repeat of the final offer
// does not write them again; it relies on the ones set when stage 4 was passed.
void obj_jubbert_enemy::choice_box() {
    msgset(0, "\\C2 ");
    scr_battletext_default(*this);
}

// actcon 1 is the common way out: a branch sets it with its last text, and the check at the bottom
// ends the ACT once the writer is gone. The writer must exist as soon as the text call returns, or
// the ACT would end in the same frame.
void obj_jubbert_enemy::acts() {
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* JUBBERT - Wants a \\cYDEAL\\cW.&* Whatever you do^1, don't give&  him \\cYMONEY\\cW./%", key(30));
        scr_battletext_default(*this);
    }
    // After the heal this ACT turns itself into ACT 2 by rewriting acting, so the deal runs as if
    // it had been picked directly.
    if (acting == 3 && actcon == 0) {
        scr_heal(0, 60);
        if (eng::Instance* hero = bt::hero_object(0)) present_heal(*hero, 0, 60);
        global.spelldelay = 15;
        acting = 2;
        actcon = 0;
        return;  // the deal follows on the next frame
    }
    if (acting == 2) deal_step();
    if (actcon == 1 && !writing()) {
        // Drops the pose, so that draw() goes back to the idle animation.
        global.flag[velflags::writercue] = 0;
        scr_act_charsprite_end(*this);
        scr_nextact();
    }
}

// Plays one deal per ACT, with actcon as the step: 0 pitch, 5 choice box, 10 answer. A pass or a
// cheap failure goes to 1, a costly failure through 50 to 1. Passing stage 4 goes to 20 and 25 for
// the final offer, then 26, 27 and 28 for the farewell. Waiting for the writer, and for the
// choicer after a box, keeps global.choice from being read too early.
void obj_jubbert_enemy::deal_step() {
    const int me = int(slot());
    const int stage = eng::to_int(deal_counter);
    if (actcon == 0) {
        const Deal& d = deal(stage);
        correct_answer = d.pass;
        global.choicemsg[0] = stringsetloc(d.left.text, d.left.key);
        global.choicemsg[1] = stringsetloc(d.right.text, d.right.key);
        // deal_read stays 1 after a failure and returns to 0 on a pass, so a failed deal comes
        // back with the short pitch and a new one with the long.
        pitch(stage, deal_read == 0);
        deal_read = 1;
        say(x - 10);
        actcon = 5;
    } else if (actcon == 5 && !writing()) {
        choice_box();
        actcon = 10;
    } else if (actcon == 10 && !writing() && !choosing()) {
        const Deal& d = deal(stage);
        if (global.choice == correct_answer) {
            sound("snd_jubbert_chime");
            scr_mercyadd(me, d.mercy);
            // stage keeps the old number while deal_counter moves on, so the reply and the test
            // for the last deal still refer to the deal just answered.
            deal_counter += 1;
            deal_read = 0;
            passed_reply(stage);
            say(x - 10);
            if (stage < 4) {
                actcon = 1;
            } else {
                correct_answer = 1;
                global.choicemsg[0] = stringsetloc("#NO DEAL", "obj_jubbert_enemy_choice_5_0");
                global.choicemsg[1] = stringsetloc("#YES DEAL", "obj_jubbert_enemy_choice_5_1");
                final_offer = 1;
                actcon = 20;
            }
        } else {
            sound("snd_jubbert_refuse");
            failed_reply(stage);
            say(x - 10);
            actcon = d.drains ? 50 : 1;
        }
    } else if (actcon == 50 && !writing() && !choosing()) {
        sound("snd_jubbert_drain");
        scr_speaker("no_name");
        msgsetloc(0, "* You felt your DUBLOO being absorbed.../", key(40));
        msgnextloc("* Was that the wrong choice?/%", key(41));
        scr_battletext_default(*this);
        // Takes 25 but stops at zero: 10 becomes max(0, -15) = 0.
        global.gold = std::max(0.0, global.gold - 25);
        actcon = 1;
    } else if (actcon == 20 && !writing()) {
        choice_box();
        actcon = 25;
    } else if (actcon == 25 && !writing() && !choosing()) {
        // Only YES DEAL gets out of this loop; NO DEAL returns to actcon 20 and the box opens
        // again.
        if (global.choice == 1) {
            scr_mercyadd(me, 100);
            global.mercymod[size_t(me)] = 0;
            sound("snd_jubbert_chime");
            snd_stop(global.batmusic[1]);
            snd_stop(global.currentsong[1]);
            // Undoes the stretching below. expand_spam is the sum of the shifts taken from remx,
            // so adding it puts him back where he stood.
            image_xscale = 2;
            remx += expand_spam;
            alarm[4] = 60;
            actcon = 26;
        } else {
            // A refusal widens him by a quarter of the sprite's width and moves him left by half
            // of that, w. It stops once the shifts reach 8: a sprite 40 wide has w = 5, so the
            // total goes 5, 10 and then stays.
            if (expand_spam < 8) {
                const double w = eng::sprite_get_width(eng::to_int(idlesprite)) / 8.0;
                image_xscale += 0.25;
                expand_spam += w;
                remx -= w;
            }
            msgsetloc(0, "\\M5WRONG./%", key(45));
            say(x - 10 + expand_spam);
            actcon = 20;
        }
    } else if (actcon == 27) {
        msgsetloc(0, "\\M3A DEAL'S&A DEAL!/", key(46));
        msgnextloc("\\M1A PLEASURE&DOING&BUSINESS!/%", key(47));
        say(x - 10);
        actcon = 28;
    } else if (actcon == 28 && !writing()) {
        global.flag[velflags::salesmanprogress] = 1;
        scr_monsterdefeat(*this);
        actcon = 1;
    }
}

void obj_jubbert_enemy::draw() {
    const size_t s = slot();
    if (state == 3) {
        if (global.monsterhp[s] <= global.monstermaxhp[s] / 2) scr_monster_make_tired(int(s));
        if (global.monster[s] != 1) hurtsprite = idlesprite;
        // A true result ends the draw here, so neither pose nor shake is applied; the flash is
        // closed on this path too.
        if (scr_enemy_drawhurt_shaking(*this)) {
            scr_enemy_flash_end(*this);
            return;
        }
    }
    const int cue = std::clamp(eng::to_int(global.flag[velflags::writercue]), 0, 6);
    shakeamt = (cue == 2 || cue == 3 || cue == 5 || cue == 6) ? 2 : 0;
    // Starting again from the resting place keeps the shake from adding up: he is at most 2 pixels
    // from remx and remy on either axis.
    x = remx;
    y = remy;
    if (state == 0 && shakeamt > 0) {
        x += eng::random_range(-shakeamt, shakeamt);
        y += eng::random_range(-shakeamt, shakeamt);
    }
    if (cue > 0) {
        static const char* const poses[7] = {"", "spr_jubbert_pose1", "spr_jubbert_pose2", "spr_jubbert_pose3",
                                             "spr_jubbert_pose4", "spr_jubbert_pose5", "spr_jubbert_pose6"};
        static int sprites[7] = {};
        // Looked up on first use and kept for later draws; 0 marks a pose not looked up yet.
        if (sprites[cue] == 0) sprites[cue] = eng::sprite_find(poses[cue]);
        draw_monster_body_part_ext(*this, sprites[cue], 0, x, y, image_xscale, image_yscale, 0, eng::c_white, image_alpha);
    } else {
        scr_enemy_drawidle_generic(*this, 1.0 / 6);
    }
    scr_enemy_flash_end(*this);
}
