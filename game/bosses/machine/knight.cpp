// The knight's turn: his talk, the houses he builds while the turn timer stands still (enemy
// phase 7), the attack that follows, the ACTs that claim houses, and the end of the contest.
#include <algorithm>
#include <cmath>
#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/names.h"

using namespace velflags;

namespace {

obj_fyxel_simtown* board_of(const obj_fyxel_enemy& e) { return eng::get<obj_fyxel_simtown>(int(e.plotville)); }

// Each row is an offset from the island's corner in x and y, then the strip's horizontal scale.
constexpr double land_strips[6][3] = {{160, 80, 8}, {160, 120, 8}, {240, 160, 3}, {280, 200, 3}, {160, 240, 8}, {160, 280, 8}};

}  // namespace

// Lays the island out at (x0, y0): the six strips, then the board that reads them.
obj_fyxel_simtown* simtown_build(double x0, double y0, double board_x, double board_y) {
    for (const auto& s : land_strips) {
        auto* m = eng::instance_create<obj_simtown_landmaker>(x0 + s[0], y0 + s[1]);
        m->image_xscale = s[2];
    }
    return eng::instance_create<obj_fyxel_simtown>(board_x, board_y);
}

void obj_fyxel_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    image_speed = 1.0 / 6;
    depth = -10;
    idlesprite = hurtsprite = sparedsprite = spr("spr_fyxel_idle");
    sprite_index = int(idlesprite);
    // remx and remy are the knight's home; run_machine() measures the rise, the return and the
    // sinking against them.
    remx = x;
    remy = y;
    // A board already in the world is taken over. Only without one does the knight lay out an
    // island, and own_board records that.
    if (auto* b = eng::find<obj_fyxel_simtown>(0)) {
        plotville = b->id;
    } else {
        own_board = 1;
        plotville = simtown_build(camerax(), cameray(), camerax(), cameray())->id;
    }
    auto* m = eng::instance_create<obj_thrashmachine>(x + 34, y + 108);
    m->s = 3;
    m->depth = depth + 5;
    m->drawfeet = 0;  // it waits under the acid
    thrash = m->id;
    duckmode = thrash_duckmode() ? 1 : 0;
    type = thrash_type(flag(thrashpart_head), flag(thrashpart_body), flag(thrashpart_feet));
    // Houses knocked over on the lake before the duel charge the party's tension.
    global.tension = std::min(global.maxtension, global.tension + std::min(7.0, flag(acidhousehits)) * 75.0 / 7.0);
}

void obj_fyxel_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_fyxel_enemy::alarm_event(int n) {
    // acts() sets alarm 5 in state 51, so this is what carries the closing sequence on to 52.
    if (n == 5) actcon += 1;
}

void obj_fyxel_enemy::destroy() {
    if (auto* b = board_of(*this)) b->user_event(0);
    if (auto* m = eng::get<obj_thrashmachine>(int(thrash))) m->instance_destroy();
}

void obj_fyxel_enemy::step() {
    const size_t s = slot();
    // Once the contest is over only its closing lines are left to play.
    if (global.monster[s] == 1 && endbattle == 0) {
        if (scr_isphase("enemytalk") && talked == 0) talk();
        // talk() sets talked, so this can run already in the step that makes the balloon, as well
        // as on the later ones.
        if (scr_isphase("enemytalk") && talked == 1) close_balloons();
        build_and_attack();
    }
    // The closing lines hold the battle in the ACT phase until the victory.
    if (actcon >= 50 && actcon < 55) {
        // Must come before the test on myfight below, so that acts() runs in each of these steps.
        // State 55 falls outside the range and lets the phase go.
        global.myfight = 3;
        global.mnfight = 0;
    }
    if (global.myfight == 3) acts();
    run_machine();
}

void obj_fyxel_enemy::talk() {
    scr_randomtarget(*this);
    global.typer = 50;
    // The turns cycle through blocks, head and feet: attackorder 0, 1, 2 gives attacks 2, 0, 1,
    // then wraps.
    if (attackorder >= 3) attackorder = 0;
    chosenattack = attackorder == 0 ? 2 : attackorder == 1 ? 0 : 1;
    attackorder += 1;
    const bool hurt = global.monsterhp[slot()] < global.monstermaxhp[slot()];
    // True once the knight has been hurt while the player has placed no house; it only changes the
    // second balloon.
    const bool idle = hasplayerplacedhouses == 0 && hurt;
    // The tests run from the special to the general: the first, second and fourth balloons have
    // fixed lines, the fourth only if the player has built, and the rest announce the chosen
    // attack.
    if (ballooncount == 0) {
        msgsetloc(0, "I'm Fyxel, the Fixer! The rules are simple!/%", "obj_fyxel_enemy_slash_Step_0_gml_greet");
        ballooncon = 1;
    } else if (ballooncount == 1 && idle) {
        msgsetloc(0, "Stop hitting! Take a house!/%", "obj_fyxel_enemy_slash_Step_0_gml_complain");
    } else if (ballooncount == 1) {
        msgsetloc(0, "Victory, then the Queen's left hand!/%", "obj_fyxel_enemy_slash_Step_0_gml_boast");
    } else if (ballooncount == 3 && hasplayerplacedhouses == 1) {
        msgsetloc(0, "Stop building! I must win!/%", "obj_fyxel_enemy_slash_Step_0_gml_stop");
    } else if (chosenattack == 0) {
        msgsetloc(0, "Behold my machine's fury!/%", "obj_fyxel_enemy_slash_Step_0_gml_call_0");
    } else if (chosenattack == 1 && duckmode == 1) {
        msgsetloc(0, "Waddle forth, my duck!/%", "obj_fyxel_enemy_slash_Step_0_gml_call_duck");
    } else if (chosenattack == 1) {
        msgsetloc(0, "Stomp, my steed!/%", "obj_fyxel_enemy_slash_Step_0_gml_call_1");
    } else {
        msgsetloc(0, "Blocks of doom, fall!/%", "obj_fyxel_enemy_slash_Step_0_gml_call_2");
    }
    ballooncount += 1;
    scr_enemyblcon(*this, x - 10, global.monstery[slot()], 10);
    talked = 1;
    talktimer = 0;
}

void obj_fyxel_enemy::close_balloons() {
    scr_blconskip(*this, 15);
    // The greeting's balloon is followed by the rule, one frame after it closes.
    if (global.mnfight == 2 && ballooncon == 1) {
        global.mnfight = 1;
        ballooncon = 0;
        global.typer = 50;
        msgsetloc(0, "Most houses wins!/%", "obj_fyxel_enemy_slash_Step_0_gml_rule");
        scr_enemyblcon(*this, x - 10, global.monstery[slot()], 10);
        talktimer = 0;
        return;
    }
    // The talk is over: the knight builds before any bullet flies, with the turn timer held.
    if (global.mnfight == 2 && buildedblocks == 0) {
        global.mnfight = 7;
        buildedblockstimer = 0;
        rtimer = 0;
    }
}

void obj_fyxel_enemy::build_and_attack() {
    if (global.mnfight == 7 && buildedblocks == 0) {
        buildedblockstimer += 1;
        // The board gets its signal on the first waiting step only. The phase then lasts until
        // count 61, whatever the board has done by then.
        if (buildedblockstimer == 1)
            if (auto* b = board_of(*this)) b->TurnCon = 2;
        if (buildedblockstimer > 60) {
            // The last wave left the turn timer spent; wind it up before the battle counts it down,
            // or this turn would end before its first bullet.
            scr_turntimer(120);
            global.mnfight = 2;
            buildedblocks = 1;
            buildedblockstimer = 0;
        }
        return;
    }
    if (!scr_isphase("bullets") || attacked != 0) return;
    // First step of the bullet phase: the heart is sent for only if neither it nor its mover
    // exists, then the box opens.
    if (buildedblocks == 1) {
        buildedblocks = 2;
        if (!eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
        open_bullet_box();
    }
    // For the first 11 steps the turn timer is wound back to 120 each time, so the wait before the
    // attack costs the turn nothing.
    rtimer += 1;
    if (rtimer < 12) {
        scr_turntimer(120);
        return;
    }
    darken_for_talk();
    // All three tables are indexed by chosenattack: 0 head, 1 feet, 2 blocks. With an attack value
    // of 8 the damages are 40, 56 and 48. The types must be numbers the patterns are registered
    // under.
    static const char* names[3] = {"ThrashHead", "ThrashFoot", "PuzzleBlocks"};
    static const double mult[3] = {5, 7, 6};
    static const double types[3] = {26, 27, 28};
    const size_t k = size_t(chosenattack);
    global.monsterattackname[slot()] = names[k];
    if (auto* c = static_cast<obj_dbulletcontroller*>(
            scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
        c->type = types[k];
        c->damage = global.monsterat[slot()] * mult[k];
        if (k == 0) c->difficulty = head_difficulty;
    }
    scr_turntimer(200);
    turns += 1;
    global.typer = 6;
    global.fc = 0;
    flavour_line();
    // attacked keeps this branch from spawning a second controller, and buildedblocks returns to 0
    // for the next turn's building.
    attacked = 1;
    buildedblocks = 0;
}

// The next menu's line: what the island's city lacks, the machine's look, or the smell of it.
void obj_fyxel_enemy::flavour_line() {
    const int kind = eng::irandom(3), word = eng::irandom(2);
    std::string w;
    if (kind == 0) {
        if (word == 0) w = stringsetloc("residential", "obj_fyxel_enemy_slash_Create_0_gml_zone_0");
        if (word == 1) w = stringsetloc("commercial", "obj_fyxel_enemy_slash_Create_0_gml_zone_1");
        if (word == 2) w = stringsetloc("industrial", "obj_fyxel_enemy_slash_Create_0_gml_zone_2");
        stringsetsubloc_into(global.battlemsg[0], "* The city needs more ~1 zones.", w, "obj_fyxel_enemy_slash_Step_0_gml_zones_0");
    } else if (kind == 1) {
        if (word == 0) w = stringsetloc("parks", "obj_fyxel_enemy_slash_Create_0_gml_city_0");
        if (word == 1) w = stringsetloc("crime", "obj_fyxel_enemy_slash_Create_0_gml_city_1");
        if (word == 2) w = stringsetloc("public transport", "obj_fyxel_enemy_slash_Create_0_gml_city_2");
        stringsetsubloc_into(global.battlemsg[0], "* The city is lacking ~1.", w, "obj_fyxel_enemy_slash_Step_0_gml_lacking_0");
    } else if (kind == 2 && duckmode == 1) {
        global.battlemsg[0] = stringsetloc("* The enemy's ship seems to have fallen in love with yours.",
                                           "obj_fyxel_enemy_slash_Step_0_gml_love");
    } else if (kind == 2) {
        if (type == 0) w = stringsetloc("elegant", "obj_fyxel_enemy_slash_Step_0_gml_type_0");
        else if (type == 1) w = stringsetloc("lively", "obj_fyxel_enemy_slash_Step_0_gml_type_1");
        else if (type == 2) w = stringsetloc("cute", "obj_fyxel_enemy_slash_Step_0_gml_type_2");
        else if (type == 3) w = stringsetloc("hot", "obj_fyxel_enemy_slash_Step_0_gml_type_3");
        else if (type == 5) w = stringsetloc("gun's", "obj_fyxel_enemy_slash_Step_0_gml_type_5");
        else w = stringsetloc("cool", "obj_fyxel_enemy_slash_Step_0_gml_type_cool");
        stringsetsubloc_into(global.battlemsg[0], "* The enemy's ship is very ~1.", w, "obj_fyxel_enemy_slash_Step_0_gml_ship_0");
    } else {
        global.battlemsg[0] = stringsetloc("* Smells like a model house set.", "obj_fyxel_enemy_slash_Step_0_gml_smell");
    }
}

void obj_fyxel_enemy::acts() {
    obj_fyxel_simtown* b = board_of(*this);
    if (acting == 1 && actcon == 0) {
        msgsetloc(0, "* FYXEL - AT 9 DF 0&* The knight who fixes. Plays house with deadly seriousness./%",
                  "obj_fyxel_enemy_slash_Step_0_gml_check");
        scr_battletext_default(*this);
        actcon = 1;
    }
    // The four house ACTs ask for 1 to 4 houses: acting 3 gives 2. The text shown is empty, and
    // acting 9 then waits for its writer to close before the board is used.
    if (acting >= 2 && acting <= 5 && actcon == 0) {
        HouseCount = acting - 1;
        msgset(0, "%%");
        scr_battletext_default(*this);
        acting = 9;
    }
    if (acting == 9 && actcon == 0 && !eng::exists<obj_writer>() && b) {
        // Hands the turn to the board with the number of houses allowed. acting 10 keeps the
        // handover from repeating, and as it leaves actcon at 0, the scr_nextact() below is not
        // reached from here.
        b->MyTurn = 1;
        b->TurnCon = 0;
        b->HouseCountMax = HouseCount;
        acting = 10;
    }
    if (actingakw == 1 && actconakw == 1) {
        // The trick is refused once AkwenDistractTwice is 1. The text follows AkwenDistract
        // itself, and actcon 1 joins the common wait below.
        if (b && b->AkwenDistractTwice != 1) b->AkwenDistract = 1;
        if (b && b->AkwenDistract == 1)
            msgsetloc(0, "* Akwen distracted Fyxel! He'll build one house fewer!/%", "obj_fyxel_enemy_slash_Step_0_gml_distract");
        else
            msgsetloc(0, "* Akwen tried to distract Fyxel, but he's wise to it!/%", "obj_fyxel_enemy_slash_Step_0_gml_distract_fail");
        scr_battletext_default(*this);
        actcon = 1;
        actconakw = 0;
    }
    if (actcon == 1 && !eng::exists<obj_writer>()) {
        if (endbattle == 1) actcon = 50;
        else scr_nextact();
    }
    if (actcon == 50) {
        actcon = 51;
        alarm[5] = 45;
    }
    if (actcon == 52) {
        // A text closed before the box opens (the ACT's empty one, the menu's line) leaves its
        // face behind; his portrait would be drawn over it.
        eng::with<obj_face>([](obj_face& f) { f.instance_destroy(); });
        scr_speaker("fyxel");
        msgsetloc(0, "\\E0* The game is over!/", "obj_fyxel_enemy_slash_Step_0_gml_over");
        if (actresult == "lost")
            msgnextloc("\\E2* I have the most houses! I win!/", "obj_fyxel_enemy_slash_Step_0_gml_lost");
        else if (actresult == "won")
            msgnextloc("\\E1* What!? You have more houses than me!?/", "obj_fyxel_enemy_slash_Step_0_gml_won");
        else {
            msgnextloc("\\E5* I have no idea who won or lost!/", "obj_fyxel_enemy_slash_Step_0_gml_tie");
            set_flag(simtownresult, 3);
        }
        msgnextloc("\\E5* This battle is cut!/%", "obj_fyxel_enemy_slash_Step_0_gml_cut");
        scr_battletext(*this);
        actcon = 53;
    }
    if (actcon == 53 && !eng::exists<obj_writer>()) {
        eng::with<obj_simtown_landmaker>([](obj_simtown_landmaker& m) { m.instance_destroy(); });
        // Leaving the 50 to 54 range stops step() from forcing the ACT phase back over the
        // victory.
        actcon = 55;
        scr_wincombat();
    }
}

// The machine's run during an attack: it rises out of its puddle, then either hovers and swings
// while its head fires, or hops, charges the box, waits, walks back; then it sinks again. The
// knight's own x and y are what move; the machine hangs under them and he stays at home.
void obj_fyxel_enemy::run_machine() {
    auto* m = eng::get<obj_thrashmachine>(int(thrash));
    if (!m) return;
    const double body = m->part[0];
    // Bodies 2 and 3 need the knight drawn lower, by 10 and 26; draw() and floatheight both use
    // this.
    fixy = body == 2 ? 10 : body == 3 ? 26 : 0;
    m->s = 3;
    const double xoff = body == 2 ? 10 : 0;
    // Measured from remx, not x, so the splashes stay at the puddle wherever the charge has taken
    // the knight.
    const double px = remx + (body == 2 ? 18 : 34);
    const double py = remy + 173 + m->s * std::cos((m->wsiner + 0.8) / 3) / 4;
    const double front = depth - 1, nearer = depth - 2;
    if (thrashmode == 1) {
        const double cy = cameray();
        if (thrashcon == 0) {
            thrashtimer = 0;
            thrashcon = 1;
            fyxel_splash(px - 30 + xoff, py + 4, front);
            fyxel_splash(px + 30 + xoff, py + 4, front);
            fyxel_splash(px + xoff, py + 6, nearer);
            if (body == 2) fyxel_splash(px - 60 + xoff, py + 4, front);
        } else if (thrashcon == 1) {
            if (y < remy - 10) m->drawfeet = 1;
            // The rise goes 4 px a step until y is above the mark: 10 below the view's top for a
            // head attack, 45 for a charge.
            if (y >= cy + (headattack == 1 ? 10 : 45)) {
                m->wsiner += 1.6;
                y -= 4;
            } else {
                // Starts the hover's sine at the point where the rise ended: 40 less 40 times 0.75
                // is 10, so the hover carries on from there without a jump.
                if (headattack == 1) thrashtimer = 10 * std::asin(0.75);
                else aimtime = 10;
                thrashcon = 2;
            }
        } else if (thrashcon == 2) {
            thrashtimer += 1;
            if (std::fmod(thrashtimer, 8) == 0) {
                fyxel_ripple(px, std::clamp(1 - (y - 90) / 45, 0.1, 2.0), body == 2 ? 1 : 0, depth + 4);
                submerged = 0;
            }
            if (headattack == 1) {
                y = cy + 40 - 40 * std::sin(thrashtimer / 10);
                // The hover swings between cy and cy + 80 and may end only near the top, with 40
                // or less on the turn timer. Phase 5 then finds the knight already at home in x
                // and goes straight on to sinking.
                if (y <= cy + 10 && global.turntimer <= 40) {
                    headattack = 0;
                    thrashtimer = 0;
                    thrashcon = 5;
                }
            } else {
                // A small hop: 10 px above the resting height at step 5, back on it at step 10,
                // with the charge starting at 20.
                if (thrashtimer <= aimtime) y = cy + 45 - 10 * std::sin(thrashtimer / aimtime * M_PI);
                if (thrashtimer >= 1 && thrashtimer <= 19) {
                    m->wsiner += 1.6 * advancespeed / 4;
                    if (std::fmod(thrashtimer - aimtime, 3) == 0) fyxel_splash(px, py + 10, front, advancespeed, 2, 3);
                }
                if (thrashtimer >= 20) {
                    thrashtimer = 0;
                    thrashcon = 3;
                    m->moving = 1;
                    // The bob's height at the start of the charge is frozen here; draw() uses it
                    // to hold the knight level while the legs work.
                    floatheight = m->s * m->walkc + fixy;
                    fyxel_splash(px, py + 10, front, advancespeed, 3, 4);
                }
            }
        } else if (thrashcon == 3) {
            if (x >= camerax() + 200) {
                m->wsiner += 1.6 * advancespeed / 8;
                x -= advancespeed;
            } else {
                thrashcon = 4;
            }
        } else if (thrashcon == 4) {
            thrashtimer += 1;
            const bool wheels = m->part[2] == 1;
            if (wheels) m->wsiner += thrashtimer <= 90 ? 1.6 * advancespeed / 8 : -0.5;
            // Wheels wait 105 steps and roll for the first 90, the span in which thrash_foot()
            // launches; other legs wait 15.
            if (thrashtimer >= (wheels ? 105 : 15)) {
                thrashcon = 5;
                thrashtimer = 0;
            }
        } else if (thrashcon == 5) {
            // Moves until within 6 px of home, then snaps to it, so a return speed of 7 or 8
            // leaves no drift behind.
            if (x < remx - 6) {
                x += returnspeed;
                m->wsiner -= 1.6 * returnspeed / 6;
            } else {
                x = remx;
                thrashcon = 6;
                m->moving = 0;
            }
        } else if (thrashcon == 6) {
            // submerged makes the splash of the sinking happen once, when the knight is less than
            // 18 px above home.
            if (submerged == 0 && y > remy - 18) {
                const bool turret = body == 2;
                fyxel_splash(px - 30 + xoff, py + 4, front, turret ? -1.33 : -1);
                fyxel_splash(px + xoff, py + 6, nearer, turret ? 1.33 : 0);
                fyxel_splash(px + 30 + xoff, py + 4, front, 2);
                if (turret) fyxel_splash(px - 60 + xoff, py + 4, front, -2);
                submerged = 1;
            }
            if (y > remy - 10) m->drawfeet = 0;
            if (y <= remy - 4) {
                y += 4;
                m->wsiner -= 0.8;
            } else {
                y = remy;
                x = remx;
                // Phase and mode go back to 0 so the next pattern starts a fresh run, with the
                // default speeds until it writes its own.
                thrashcon = 0;
                thrashmode = 0;
                advancespeed = 8;
                returnspeed = 6;
            }
        } else if (thrashcon == 7) {
            if (thrashtimer == 50) {
                static const double quack = snd_find("snd_thrash_duckshot");
                snd_play(quack);
                m->a = 1;
            }
            if (thrashtimer < 75) {
                thrashtimer += 1;
                m->wsiner -= 0.8;
            } else {
                x = remx;
                thrashcon = 6;
                m->moving = 0;
                thrashtimer = 0;
            }
        }
    }
    // The machine hangs under the knight's moving place.
    m->x = m->xx = x + 34;
    // Set after the moves above, with the same offsets as in create(), so the machine does not
    // trail the knight by a step.
    m->y = m->yy = y + 108;
    m->depth = depth + 5;
}

void obj_fyxel_enemy::draw() {
    // True means the shaking hurt sprite has been drawn already, so the pose below is skipped.
    if (state == 3 && scr_enemy_drawhurt_shaking(*this)) {
        // the hurt sprite stands in for the knight while he shakes
    } else {
        siner += 1.0 / 6;
        const int body = saberanim == 1 ? spr("spr_fyxel_sword") : int(idlesprite);
        // He stays home while his machine runs, riding its bob, or held level while it charges.
        const auto* m = eng::get<obj_thrashmachine>(int(thrash));
        const double bob = m ? m->s * m->walkc : 0;
        const bool held = thrashcon == 3 || thrashcon == 4 || thrashcon == 5 || thrashcon == 7;
        // x moves with the charge, so outside phase 0 he is drawn at remx; floatheight replaces
        // the live bob in the held phases.
        draw_monster_body_part(*this, body, siner, thrashcon == 0 ? x : remx, y + (held ? floatheight : bob + fixy));
    }
    scr_enemy_flash_end(*this);
}

// ---- the hey balloon -------------------------------------------------------------------------

void obj_fyxelbattle_hey::create() {
    // Read once and used as the bubble's frame in draw().
    lang = flag(initlang);
    depth = 5000;
}

void obj_fyxelbattle_hey::draw() {
    if (flag(encounterflagno) == 0) {
        instance_destroy();
        return;
    }
    trackpos = eng::sound_get_position(int(global.batmusic[1]));
    // A window 0.04 long is used because the position is sampled once per draw and would hardly
    // hit one exact value. The con test keeps the count from restarting inside it.
    if (global.myfight == 0 && trackpos >= 58.335 && trackpos <= 58.375 && con == 0) {
        con = 1;
        timer = 0;
    }
    if (con != 1) return;
    if (obj_fyxel_enemy* e = eng::find<obj_fyxel_enemy>(0))
        eng::draw_sprite_ext(spr("spr_fyxel_bubble_hey"), lang, e->x - 10, global.monstery[e->slot()], 2, 2, 0,
                             eng::c_white, 1);
    timer += 1;
    if (timer >= 12) con = 0;
}
