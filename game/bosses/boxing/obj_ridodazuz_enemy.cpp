/*
 * Runs the boxing boss as an ordinary battle enemy: it swaps the robot's HP and pilot's name into
 * party slot 1, places the two robots, and steers talk, attack and acts from its step. Control
 * lives in small state numbers that hold fractions. `talked` goes from 0 through 0.6 and 0.7 to 1
 * as a talk's lines are shown, `attacked` lets one attack start per bullet phase, and `acting`
 * with `actcon` walks a chosen act to its end. The robots are looked up afresh where needed and
 * may be absent, so their pointers are tested before use. Alarms 5 and 6 move `acting` and
 * `talked` on between steps.
 */
#include "game/bosses/boxing/obj_ridodazuz_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/hero_order.h"
#include "game/battle/spells.h"
#include "game/battle/turns.h"
#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/trophies.h"
#include "game/core/view.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ridodazuz_enemy) {}

namespace {

// The queen's lines. `next` is the follow-up line of the same talk (0: the talk's last);
// `keys` says which control names stand in for ~1... (0 none, 1 moves then punches, 2 the two
// moves, 3 the two punches).
struct Line {
    // Markers ~1 to ~4 are filled by `set_line` in the order in which it passes the control names,
    // so their numbering depends on `keys`.
    const char* text;
    const char* key;
    int next;
    int keys;
};
// Lines are addressed by index: `next`, `kCycle` and the bare numbers in `start_talk` (21, 24, 26,
// 33, 34) all point in here. Inserting a line in the middle means renumbering them. Entry 0 stays
// blank because a `next` of 0 means the talk is over.
constexpr Line kLines[] = {
    {"", "", 0, 0},
    // Her cycle, entries 0-10.
    {"Welcome To The Top&Of My Mansion./%", "obj_ridodazuz_enemy_slash_Step_0_gml_1_0", 2, 0},      // 1
    {"Your Pile Of Bolts&Will Not Last&One Round/%", "obj_ridodazuz_enemy_slash_Step_0_gml_2_0", 0, 0},  // 2
    {"Behold My Finest&Machine/%", "obj_ridodazuz_enemy_slash_Step_0_gml_3_0", 0, 0},                  // 3
    {"Once You Are Scrap&The City Is Mine./%", "obj_ridodazuz_enemy_slash_Step_0_gml_4_0", 5, 0},       // 4
    {"Every Screen Will&Show My Face/%", "obj_ridodazuz_enemy_slash_Step_0_gml_5_0", 0, 0},            // 5
    {"Give Up Now And&I Will Let You&Keep The Head/%", "obj_ridodazuz_enemy_slash_Step_0_gml_6_0", 7, 0},  // 6
    {"As A Paperweight/%", "obj_ridodazuz_enemy_slash_Step_0_gml_7_0", 0, 0},                          // 7
    {"I Polished These&Fists Myself/%", "obj_ridodazuz_enemy_slash_Step_0_gml_8_0", 9, 0},              // 8
    {"Twice/%", "obj_ridodazuz_enemy_slash_Step_0_gml_9_0", 0, 0},                                     // 9
    {"Your Friends Could&Join Me Instead/%", "obj_ridodazuz_enemy_slash_Step_0_gml_10_0", 11, 0},       // 10
    {"Free Snacks&Every Day/%", "obj_ridodazuz_enemy_slash_Step_0_gml_11_0", 0, 0},                    // 11
    {"My Servers Hum&With Joy/%", "obj_ridodazuz_enemy_slash_Step_0_gml_12_0", 13, 0},                  // 12
    {"Can You Hear Them/%", "obj_ridodazuz_enemy_slash_Step_0_gml_13_0", 0, 0},                        // 13
    {"Left. Right.&I Can Read You&Like A Manual/%", "obj_ridodazuz_enemy_slash_Step_0_gml_14_0", 15, 0},  // 14
    {"A Short One/%", "obj_ridodazuz_enemy_slash_Step_0_gml_15_0", 16, 0},                              // 15
    {"With Pictures/%", "obj_ridodazuz_enemy_slash_Step_0_gml_16_0", 0, 0},                            // 16
    {"Stand Still So I&Can Win Faster/%", "obj_ridodazuz_enemy_slash_Step_0_gml_17_0", 0, 0},          // 17
    {"This Ring Was&Built For Me/%", "obj_ridodazuz_enemy_slash_Step_0_gml_18_0", 19, 0},               // 18
    {"So Was The City/%", "obj_ridodazuz_enemy_slash_Step_0_gml_19_0", 0, 0},                          // 19
    {"Ha Ha Ha Ha/%", "obj_ridodazuz_enemy_slash_Step_0_gml_20_0", 0, 0},                              // 20
    // The first control lesson.
    {"Did You Forget How&To Steer A Giant&Robot/%", "obj_ridodazuz_enemy_slash_Step_0_gml_21_0", 22, 0},  // 21
    {"There Are Keyboard&Controls Inside&You Know/%", "obj_ridodazuz_enemy_slash_Step_0_gml_22_0", 23, 0},  // 22
    {"Press ~1&And ~2 To&Dodge ~3 And ~4&To Punch/%", "obj_ridodazuz_enemy_slash_Step_0_gml_23_0", 0, 1},  // 23
    // The short lesson.
    {"One More Time,&Press ~1 And&~2 To Dodge/%", "obj_ridodazuz_enemy_slash_Step_0_gml_24_0", 25, 2},  // 24
    {"~1 And ~2 To&Punch/%", "obj_ridodazuz_enemy_slash_Step_0_gml_25_0", 0, 3},                       // 25
    // Her last talk: seven lines, then one, then one for every later talk.
    {"Enough./%", "obj_ridodazuz_enemy_slash_Step_0_gml_26_0", 27, 0},                                  // 26
    {"You Have Dented&My Favourite&Machine/%", "obj_ridodazuz_enemy_slash_Step_0_gml_27_0", 28, 0},     // 27
    {"Now You Will See&Its Final Feature/%", "obj_ridodazuz_enemy_slash_Step_0_gml_28_0", 29, 0},       // 28
    {"The Biggest&Ball In The&Building/%", "obj_ridodazuz_enemy_slash_Step_0_gml_29_0", 30, 0},         // 29
    {"I Had It Made&For This Moment/%", "obj_ridodazuz_enemy_slash_Step_0_gml_30_0", 31, 0},            // 30
    {"Swing If You Dare/%", "obj_ridodazuz_enemy_slash_Step_0_gml_31_0", 32, 0},                        // 31
    {"Here It Comes/%", "obj_ridodazuz_enemy_slash_Step_0_gml_32_0", 0, 0},                            // 32
    {"Still Standing?&Then Again!/%", "obj_ridodazuz_enemy_slash_Step_0_gml_33_0", 0, 0},              // 33
    {"I Will Throw It&Until You Fall/%", "obj_ridodazuz_enemy_slash_Step_0_gml_34_0", 0, 0},           // 34
};
// The first line of each entry of her cycle.
constexpr int kCycle[11] = {1, 3, 4, 6, 8, 10, 12, 14, 17, 18, 20};

obj_battlecontroller* controller() { return eng::find<obj_battlecontroller>(); }

}  // namespace

// Starts from 200 and adds 5 for each listed recruit, with the bonus capped at 50. Four recruits
// give 220; ten give 250, and so do all twelve.
double obj_ridodazuz_enemy::robot_hp() {
    static const int recruits[] = {
        velflags::walkerrecruited,    velflags::hackerrecruited,     velflags::recruit_wezzolance,
        velflags::recruit_clikkit,    velflags::recruit_zinkat,      velflags::recruit_zipcoil,
        velflags::recruit_nibbet,     velflags::recruit_pobapobaden, velflags::recruit_tuxlet,
        velflags::recruit_zipzipcoil, velflags::recruit_zinkat_manager, velflags::recruit_nibbetwheel,
    };
    double bonus = 0;
    // A flag has to be exactly 1 to count; other values add nothing.
    for (int n : recruits)
        if (flag(n) == 1) bonus += 5;
    return 200 + std::min(bonus, 50.0);
}

// Order matters here: the robot must exist before its health is set, and slot 1's HP must be saved
// before it is overwritten, or `destroy` would have nothing right to put back.
void obj_ridodazuz_enemy::create() {
    scr_enemy_object_init(*this);
    sprite_index = spr("spr_bqueen_idle");
    visible = false;  // the queen robot stands for her
    eng::instance_create<obj_boxingqueen_black_bg>(-1000, -1000);
    eng::instance_create<obj_3d_bg_effect>(0, 0);
    eng::instance_create<o_boxingcontroller>(x, y);
    eng::instance_create<o_boxingqueen>(x, y);
    eng::with<obj_battleback>([](obj_battleback& b) { b.visible = false; });
    // Blocks sparing for monster slot 0, given as a fixed index and not through `slot()`.
    if (obj_battlecontroller* b = controller()) b->cantspare[0] = 1;
    vrell_save_hp = global.hp[1];
    vrell_save_max_hp = global.maxhp[1];
    global.hp[1] = global.maxhp[1] = robot_hp();
    // The robot is its pilot's HP for the whole battle.
    if (o_boxingcontroller* r = boxing::robot()) r->health_count = r->health_count_max = global.hp[1];
    global.charname[1] = stringsetloc("Riroru Vadavoz", "obj_ridodazuz_enemy_slash_Create_0_gml_1_0");
    for (size_t i = 0; i < items.size(); ++i) items[i] = global.item[i];
}

// Undoes the loan of party slot 1. HP and maximum go back to the values saved in `create`, so
// damage to the robot does not carry over to the hero; the name is looked up again and not taken
// from a saved copy.
void obj_ridodazuz_enemy::destroy() {
    global.hp[1] = vrell_save_hp;
    global.maxhp[1] = vrell_save_max_hp;
    global.charname[1] = stringsetloc("Vrell", "obj_ridodazuz_enemy_slash_Destroy_0_gml_1_0");
}

void obj_ridodazuz_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_ridodazuz_enemy::alarm_event(int n) {
    // Ends the 30-frame pause after a mode is engaged by moving `acting` from 4 to 5, the value
    // `acts` waits for before the punch.
    if (n == 5) acting += 1;
    // Set by `talk_chain` after a follow-up line. If that line was the talk's last, `talked`
    // becomes 1 and `end_talk` takes over; otherwise it returns to 0.6 with a fresh timer for the
    // next line. The test for 0.7 makes a late alarm harmless.
    if (n == 6 && talked == 0.7) {
        talked = balloonend == 1 ? 1 : 0.6;
        if (talked == 0.6) talktimer = 0;
    }
}

void obj_ridodazuz_enemy::step() {
    if (firstframe == 1) {
        firstframe = 0;
        eng::with<obj_heroparent>([](obj_heroparent& h) { h.visible = false; });
    }
    o_boxingqueen* q = boxing::queen();
    if (q) x = q->x, y = q->y - 80;
    const size_t s = slot();
    // Folds the rounds still to come into one HP figure, at 1500 a round. With two rounds left and
    // 400 health it is 400 + 3000 = 3400. The floor of 1 keeps this assignment from writing zero
    // or less when her health runs out in the last round.
    if (boxing::hud() && q) global.monsterhp[s] = std::max(q->health_count + boxing::rounds_left() * 1500, 1.0);
    if (global.monster[s] == 1) {
        // A talk waits for the animation between rounds: while `phase_transition` is 1 or more,
        // `talked` stays 0 and this is tried again next step.
        if (scr_isphase("enemytalk") && talked == 0 && (!q || q->phase_transition < 1)) start_talk();
        if (talked == 0.6) talk_chain();
        if (talked == 1 && scr_isphase("enemytalk")) end_talk();
        if (scr_isphase("bullets") && attacked == 0) start_attack();
    }
    acts();
}

// Loads one line into message slot 0 and records what comes after it. `ballooncon` holds the next
// line's index and `balloonend` is 1 on the last line; `start_talk`, `talk_chain` and alarm 6
// steer by these two. An index outside the table is clamped to its ends.
void obj_ridodazuz_enemy::set_line(int line) {
    const Line& l = kLines[std::clamp(line, 0, int(std::size(kLines)) - 1)];
    if (l.keys == 1)
        msgsetsubloc(0, l.text, scr_get_input_name(3), scr_get_input_name(1), scr_get_input_name(4),
                     scr_get_input_name(5), l.key);
    else if (l.keys == 2)
        msgsetsubloc(0, l.text, scr_get_input_name(3), scr_get_input_name(1), l.key);
    else if (l.keys == 3)
        msgsetsubloc(0, l.text, scr_get_input_name(4), scr_get_input_name(5), l.key);
    else
        msgsetloc(0, l.text, l.key);
    ballooncon = l.next;
    balloonend = l.next == 0 ? 1 : 0;
}

// Puts the balloon beside the queen's head if she exists and at this object's own position
// otherwise. `set_line` has to run first, since it supplies the message.
void obj_ridodazuz_enemy::show_line() {
    global.typer = 70;
    o_boxingqueen* q = boxing::queen();
    scr_enemyblcon(*this, q ? q->x - 40 : x, q ? q->y - 185 : y, 10);
}

// Opens one talk: it counts the turn, picks the first line and sets `talked` to 0.6 if more lines
// follow or straight to 1 if not. Leaving 0 is also what stops it from running again on the next
// step.
void obj_ridodazuz_enemy::start_talk() {
    turn += 1;
    const size_t s = slot();
    // From turn 19 on the fight gets easier: her defence drops by 5 a turn until it is -25 or
    // lower, and she takes more damage with each drop. Starting from a defence of 0, that is five
    // drops, adding about 0.83 to `damagetakenincrease`.
    if (turn > 18 && global.monsterdf[s] > -25) {
        global.monsterdf[s] -= 5;
        if (o_boxingqueen* q = boxing::queen()) q->damagetakenincrease += 0.166666;
    }
    global.typer = 70;
    ballooncon = 0;
    balloonend = 1;
    talkedcon = 0;
    if (o_boxingcontroller* r = boxing::robot()) r->acttoenemytalktransition = 0;
    int first;
    if (playerhasntdodged == 0 && balloonorder > 0 && playerhasntdodgedorder < 3) {
        first = playerhasntdodgedorder == 0 ? 21 : 24;
        playerhasntdodgedorder += 1;
        balloonorder = 2;
    } else {
        first = kCycle[size_t(std::clamp(eng::to_int(balloonorder), 0, 10))];
        // Entries 0 to 10 repeat: after entry 10 the order returns to 0.
        balloonorder = balloonorder >= 10 ? 0 : balloonorder + 1;
    }
    o_boxingqueen* q = boxing::queen();
    o_boxingcontroller* r = boxing::robot();
    const bool story = !r || r->wireframe_boxing == 0;
    // In the last round, at 27% health or less (270 of 1000), her final talk overrides the line
    // picked above. The counters moved there stay moved.
    if (story && q && boxing::rounds_left() == 0 && q->health_count <= 0.27 * q->health_count_max) {
        // Drops a pending breath attack, so that unless missiles are set `start_attack` goes to
        // the boxing turn.
        breathattack = 0;
        if (finalconvcon == 0) first = 26, finalconvcon = 1;
        else if (finalconvcon == 1) first = 33, finalconvcon = 2;
        else first = 34;
    }
    set_line(first);
    show_line();
    talked = ballooncon != 0 ? 0.6 : 1;
    talktimer = 0;
}

void obj_ridodazuz_enemy::talk_chain() {
    talktimer += 1;
    // Waits for the text to finish, or for button 3 once the line has been up more than 15 frames.
    // The delay keeps one press from skipping several lines at once.
    if (eng::exists<obj_writer>() && !(button3_p() && talktimer > 15)) return;
    ow::destroy_all("obj_writer");
    // `ballooncon` is read as the line to show and is at once replaced by that line's successor. A
    // talk starting at 14 thus shows 14, 15 and 16, where the successor 0 ends it.
    set_line(int(ballooncon));
    talked = 0.7;
    show_line();
    alarm[6] = 1;
}

// Runs each step of the talk phase while `talked` is 1, closing the last balloon when it is done
// or skipped and setting the stage for a bullet attack.
void obj_ridodazuz_enemy::end_talk() {
    talktimer += 1;
    if (!eng::exists<obj_writer>() || (button3_p() && talktimer > 15)) {
        ow::destroy_all("obj_writer");
        talkedcon = 1;
    }
    if (talkedcon == 1) {
        rtimer = 0;
        scr_blconskip(*this, -1);
    }
    // Missiles and breath are dodged with the heart in a box, so both are prepared while the talk
    // is still on. As this repeats every step, the existence checks prevent duplicates. The box is
    // wider for missiles, 2 against 1.8.
    if ((missleattack == 1 || breathattack == 1) && attacked == 0) {
        if (!eng::exists<obj_darkener>()) eng::instance_create<obj_darkener>(0, 0);
        if (!eng::exists<obj_growtangle>()) {
            const bool missiles = missleattack == 1;
            eng::world().create<obj_growtangle>(camerax() + 320, cameray() + 250, [missiles](obj_growtangle& g) {
                g.maxxscale = missiles ? 2 : 1.8;
                g.maxyscale = 2;
            });
        }
        if (!eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
    }
}

// Missiles come before breath if both are set, and without either the boxing turn starts. Both
// requests are then cleared, so they last for a single turn, and `attacked` blocks a second start.
void obj_ridodazuz_enemy::start_attack() {
    rtimer = 1;
    const size_t s = slot();
    if (missleattack == 1) {
        global.monsterattackname[s] = "gigamissle";
        if (auto* c = scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))
            static_cast<obj_dbulletcontroller*>(c)->type = 46;
        scr_turntimer(208);
    } else if (breathattack == 1) {
        global.monsterattackname[s] = "gigabreath";
        if (auto* c = scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))
            static_cast<obj_dbulletcontroller*>(c)->type = 47;
        scr_turntimer(200);
    } else {
        if (o_boxingcontroller* r = boxing::robot()) {
            r->user_event(0);
            r->attackintrocon = 2;
        }
        if (obj_battlecontroller* b = controller()) b->gigaqueencon = 1, b->gigaqueentimer = 0;
        // So large a turn timer is in effect no limit: the boxing turn is not meant to run out on
        // the clock as the two bullet attacks do.
        scr_turntimer(999999);
    }
    missleattack = breathattack = 0;
    pick_battle_line();
    attacked = 1;
}

// Later tests overwrite earlier ones, so priority rises downwards: the random line, the rare one,
// the hint about special moves, and last the warning below 50 HP.
void obj_ridodazuz_enemy::pick_battle_line() {
    std::string& line = global.battlemsg[0];
    switch (eng::irandom(3)) {
        case 0: line = stringsetloc("* The robots circle each other.", "obj_ridodazuz_enemy_slash_Step_0_gml_40_0"); break;
        case 1:
            line = boxing::rounds_left() == 0
                       ? stringsetloc("* The Queen's machine creaks, but keeps swinging.",
                                      "obj_ridodazuz_enemy_slash_Step_0_gml_41_0")
                       : stringsetloc("* The Queen's machine gleams under the lights.",
                                      "obj_ridodazuz_enemy_slash_Step_0_gml_42_0");
            break;
        case 2: line = stringsetloc("* Smells like hot oil and ambition.", "obj_ridodazuz_enemy_slash_Step_0_gml_43_0"); break;
        default: line = stringsetloc("* The mansion roof shakes with every step.", "obj_ridodazuz_enemy_slash_Step_0_gml_44_0"); break;
    }
    if (eng::irandom(100) < 5)
        line = stringsetloc("* Somewhere below, a vending machine applauds.", "obj_ridodazuz_enemy_slash_Step_0_gml_45_0");
    // The hint needs 150 tension and disappears for good once an act has been used, as the acts
    // set `haventusedspell` to 0.
    if (haventusedspell == 1 && global.tension >= 150)
        line = stringsetloc("* Your machine is charged up for special moves!", "obj_ridodazuz_enemy_slash_Step_0_gml_46_0");
    if (global.hp[1] < 50)
        line = stringsetloc("* The machine's inner lighting turns red.", "obj_ridodazuz_enemy_slash_Step_0_gml_47_0");
}

// The mode punch takes `acting` through 1, 1.5, 4, 5 and 7, waiting in turn for the text, the
// pause, the aura and the punch. The other two acts finish in one step. All three end with
// `acting` 0 and `actcon` 1, which hands over to the next act once the text is gone.
void obj_ridodazuz_enemy::acts() {
    o_boxingcontroller* r = boxing::robot();
    const size_t s = slot();
    auto report = [] {
        if (auto* em = eng::find<obj_event_manager>()) em->trigger_event(0, 19);
    };
    if (acting == 1 && actcon == 0) {
        const int head = std::clamp(eng::to_int(flag(velflags::thrashpart_head)), 0, 3);
        static const Line texts[4] = {
            {"* LASER MODE engaged!&* A light-quick aura fired up...!/%", "obj_ridodazuz_enemy_slash_Step_0_gml_50_0", 0, 0},
            {"* SWORD MODE engaged!&* Damage grows until you miss!/%", "obj_ridodazuz_enemy_slash_Step_0_gml_51_0", 0, 0},
            {"* FLAME MODE engaged!&* A power-boosting aura fired up...!/%", "obj_ridodazuz_enemy_slash_Step_0_gml_52_0", 0, 0},
            {"* DUCK MODE engaged!&* A totally-sucking aura fired up...!/%", "obj_ridodazuz_enemy_slash_Step_0_gml_53_0", 0, 0},
        };
        msgsetloc(0, texts[head].text, texts[head].key);
        scr_battletext_default(*this);
        actpunchtext = head;
        haventusedspell = 0;
        report();
        acting = 1.5;
    }
    if (acting == 1.5 && !eng::exists<obj_writer>()) {
        // Both tables are indexed by the equipped head, in the order of the texts above: bonus
        // damage and the aura number given to the robot. Reordering one means reordering the
        // others.
        static const double extra[4] = {0, 10, 30, -30}, mode[4] = {3, 2, 1, 4};
        const size_t head = size_t(std::clamp(eng::to_int(flag(velflags::thrashpart_head)), 0, 3));
        extradamage = extra[head];
        if (r) r->specialcon = mode[head];
        boxing::play(boxing::Sfx::power_up, false);
        acting = 4;
        alarm[5] = 30;
    }
    // Besides the pause, the robot must have finished its aura, shown by `specialcon` being back
    // at 0.
    if (acting == 5 && r && r->specialcon == 0 && !eng::exists<obj_writer>()) {
        acting = 7;
        r->punchcon = 1;
        // An attack of 14 gives 14 * 300 / 20 = 210 before the head's bonus: 240 with FLAME, but
        // 180 with DUCK, which sets a heal of 35 in exchange.
        r->damageoverride = std::round(global.battleat[0] * 300 / 20) + extradamage;
        if (flag(velflags::thrashpart_head) == 3) r->healoverride = 35;
    }
    if (acting == 7 && (!r || r->punchcon == 0)) {
        actcon = 1;
        acting = 0;
    }
    if (acting == 2 && actcon == 0) {
        if (r) r->specialcon = 5;
        boxing::play(boxing::Sfx::power_up, false);
        msgsetloc(0, "* TURBODODGE engaged!&* A dodge-enhancing aura fired up...!/%",
                  "obj_ridodazuz_enemy_slash_Step_0_gml_54_0");
        scr_battletext_default(*this);
        haventusedspell = 0;
        report();
        acting = 0;
        actcon = 1;
    }
    if (acting == 3 && actcon == 0) {
        if (r) r->specialcon = 6;
        boxing::play(boxing::Sfx::power_up, false);
        if (healcount <= 2)
            msgsetloc(0, "* SELF-FIX engaged!&* A healing aura fired up...!&* (But, the TP cost increased!)/%",
                      "obj_ridodazuz_enemy_slash_Step_0_gml_55_0");
        else
            msgsetloc(0, "* SELF-FIX engaged!&* A healing aura fired up...!/%", "obj_ridodazuz_enemy_slash_Step_0_gml_56_0");
        scr_battletext_default(*this);
        haventusedspell = 0;
        healcount += 1;
        // Counting from 0, the first three uses raise the cost to 75, 100 and 125; after that it
        // stays. The message above tests the count before it is increased, so it mentions the rise
        // on exactly those uses.
        if (healcount <= 3) global.actcost[s][2] = 50 + 25 * healcount;
        // Has to follow the price change so that the menu is set up with the new cost.
        scr_spellmenu_setup();
        acting = 0;
        actcon = 1;
    }
    if (actcon == 1 && acting == 0 && !eng::exists<obj_writer>()) {
        actcon = 0;
        // Tells the robot that the acts are giving way to her talk; `start_talk` clears it again.
        if (r) r->acttoenemytalktransition = 1;
        scr_nextact();
    }
}
