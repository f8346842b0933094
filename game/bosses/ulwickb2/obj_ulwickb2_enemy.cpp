/*
 * Runs the battle against Ulwick: his talk, his waves, the ACTs, Ivrana's answer to the ice spell,
 * the scene after he is frozen, and his defeat. On a turn, talk() has plan_talk() pick the lines
 * and the attack together, shows the balloons one by one, may call in wire enemies, and leaves
 * talkcon at 1; bullets() takes that as its signal to set up the box and start the chosen attack.
 * The scenes are step counters that alarms push forward, so a step number and the alarm that
 * raises it must stay in line. sideb_route, fixed at creation, switches lines, targets and
 * attacks.
 */
#include "game/bosses/ulwickb2/obj_ulwickb2_enemy.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/render/draw_sprite.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/blcon.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/bosses/rival/rival.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/sideb.h"
#include "game/core/view.h"
#include "game/enemies/city/wire_talk.h"
#include "game/enemies/city/zipcoil.h"
#include "game/overworld/caterpillar.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/text/line_key.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ulwickb2_enemy) {}
VEL_REGISTER(obj_ulwickb2_postBattle_ivrana) {}

namespace {

txt::LineKey key(int n) { return txt::line_key("obj_ulwickb2_enemy_slash_Step_0_line_", n); }
bool writing() { return eng::exists<obj_writer>(); }
// Indexes into global.hp. They do not fit global.battlemag, where the ACTs below raise Ivrana's
// magic at index 1.
constexpr size_t kIvrana = 4, kVrell = 1;

obj_ulwickb2_enemy* rival() { return eng::find<obj_ulwickb2_enemy>(0); }

// The wire enemies leave the end of the talk to him while he stands; once he has left the
// battle they still need their wave, so it comes as it would without him.
void rival_hears_wires_done(obj_zipcoil_enemy&) {
    if (obj_ulwickb2_enemy* r = rival(); r && global.monster[r->slot()] == 1) return;
    // The phase, the box and the heart are what his own talk and bullets() would have brought
    // about; the heart is made only if none is there.
    global.mnfight = 2;
    open_bullet_box();
    if (!eng::exists<obj_moveheart>()) scr_moveheart();
}

// Initialising this constant is what installs the callback; its value is never read, hence
// maybe_unused. Without it the wire enemies would not get this handler.
[[maybe_unused]] const bool filled = [] {
    wire_talk_calls().rival_hears_wires_done = &rival_hears_wires_done;
    return true;
}();

using Balloon = obj_ulwickb2_enemy::Balloon;

// gap is how many frames the screen must have been free of balloons and text before this line may
// appear. Ivrana's lines carry the flag that sends them to her balloon instead of his.
Balloon his(const char* text, int n, int gap = 0) { return {text, n, false, gap}; }
Balloon hers(const char* text, int n) { return {text, n, true, 0}; }

// Only queues the message; nothing shows until scr_battletext_default() is called. Further pages
// are added with msgnextloc() in between.
void text(const char* t, int n) { msgsetloc(0, t, key(n)); }

}  // namespace

void obj_ulwickb2_enemy::create() {
    scr_enemy_object_init(*this);
    image_speed = 1.0 / 6;
    // Read once and kept, so talk and waves hold to one route for the whole battle, whereas acts()
    // asks for the phase again each time.
    sideb_route = scr_sideb_get_phase() > 0 ? 1 : 0;
    idlesprite = spr(sideb_route == 1 ? "spr_ulwickb_idle_serious" : "spr_ulwickb_idle");
    hurtsprite = spr("spr_ulwickb_hurt");
    sparedsprite = spr("spr_ulwickb_spared");
    sprite_index = int(idlesprite);
    // The baseline against which talk() later tells whether Ivrana has been hurt.
    ivrana_hp_start = global.hp[kIvrana];
    freezable = 0;
    recruitable = 0;
}

// Each alarm moves one counter a single step. freezing() leans on alarm 5: it parks sidebcon on 2,
// 4, 8 or 29 and the alarm brings it to 3, 5, 9 or 30.
void obj_ulwickb2_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
    if (n == 5) sidebcon += 1;
    if (n == 6) vrell_defeat_con += 1;
    if (n == 7) balloon_con += 1;
}

void obj_ulwickb2_enemy::user_event(int n) {
    if (n == 12) {
        // The stored point is the middle of his sprite, and talk() uses its y for his balloons.
        global.monsterx[slot()] = x + sprite_width() / 2;
        global.monstery[slot()] = y + sprite_height() / 2;
        scr_monstersetup(*this);
    } else if (n == 10) {
        scr_monsterdefeat(*this);
    } else {
        obj_monsterparent::user_event(n);
    }
}

void obj_ulwickb2_enemy::step() {
    if (global.monster[slot()] == 1) {
        talk();
        bullets();
    }
    // These three run whether or not his monster entry is still 1, so an ACT or the freezing scene
    // can finish after he is out of the battle.
    if (global.myfight == 3) acts();
    refuse_snowgrave();
    freezing();
}

// ---- the talk --------------------------------------------------------------------------------

void obj_ulwickb2_enemy::plan_talk() {
    talk_lines_.clear();
    talk_next_ = 0;
    const size_t s = slot();
    const bool alone = scr_monsterpop() <= 1;
    if (sideb_route == 1) {
        // Alternates by the count of talks: the first, 0, gives rr 2 for the spear, the second, 1,
        // gives rr 0 for the tornado.
        rr = std::fmod(sideb_talks++, 2) == 0 ? 2 : 0;
    } else {
        // With allies present, or at turns 2 when they are called, the attack is random; alone he
        // follows attack_phase, which bullets() moves round 0, 1, 2.
        rr = turns == 2 || !alone ? eng::irandom(2) : attack_phase;
    }
    // rr numbers the lines and chosenattack the waves, and the two orders differ: rr 2, the spear
    // line, becomes chosenattack 1, which bullets() starts as SpearBlast with type 9.
    chosenattack = rr == 0 ? 0 : rr == 1 ? 2 : 1;
    static const char* const attack_lines[3] = {"Tornado time!/%", "Extra! Extra!/%", "Spear of genius!/%"};
    const Balloon attack_line = his(attack_lines[int(rr)], 1 + int(rr));
    if (sideb_route == 1) {
        // Said once, when Vrell is down. Setting vrell_defeat_con to 99 after the talk is a second
        // bar against repeating it.
        if (!vrell_defeat_talk && global.hp[kVrell] <= 0 && vrell_defeat_con != 99) {
            vrell_defeat_talk = true;
            talk_lines_ = {his("Ivrana, come back!/%", 60), his("Come back to our side!/%", 61),
                           his(".../%", 62), his("Ivrana.../%", 63), hers("I'm... sorry./%", 64)};
        }
        return;
    }
    const double t = turns;
    if (t == 0) {
        // Longer talk limits are added on top of talkmax; talk_end() puts default_talkmax back.
        talkmax += 30;
        talk_lines_ = {his("Stop right there, Vrell!/%", 10)};
    } else if (t == 1) {
        talk_lines_ = {his("Ivrana belongs with the&Queen. With ME./%", 11), his("Step aside!/%", 12)};
    } else if (t == 2) {
        talk_lines_ = {his("You want a team fight?/%", 13), his("Comrades! To me!/%", 14)};
    } else if (t == 3) {
        talk_lines_ = {his("See? I have friends too!/%", 15), his("Real friends!/%", 16)};
        // The gap of 45 makes this balloon wait for 45 quiet frames after the one before, a pause
        // before he notices that he is alone.
        if (alone) talk_lines_.push_back(his("...Where did they go?/%", 17, 45));
    } else if (t == 4) {
        if (!alone) {
            talk_lines_ = {his("My team is the best team!/%", 18), his("Right, team?/%", 19)};
        } else {
            talkmax += 90;
            talk_lines_ = {his("My allies are just&taking a break!/%", 20), his("A long break!/%", 21)};
        }
    } else if (t == 5) {
        if (!alone) {
            talk_lines_ = {his("Ivrana, this is to&save you!/%", 22)};
            if (global.hp[kIvrana] >= 0) talk_lines_.push_back(hers("Somebody help!/%", 23));
        } else {
            talk_lines_ = {his("They'll be back!/%", 24), his("Any second now!/%", 25)};
        }
    } else if (hurt_ivrana && !hurt_ivrana_talk) {
        hurt_ivrana_talk = true;
        talk_lines_ = {his("That was an accident!/%", 26)};
        if (global.hp[kIvrana] > 0) talk_lines_.push_back(hers("You hit me!/%", 27));
    } else {
        talk_lines_ = {attack_line};
    }
    (void)s;
}

void obj_ulwickb2_enemy::talk() {
    if (!scr_isphase("enemytalk")) return;
    if (talked == 0) {
        // All three together mean that nothing is planned for this turn yet. balloon_con is set to
        // 1 below, so the block with its random rolls and target choice runs once per talk.
        if (talk_next_ == 0 && talk_lines_.empty() && balloon_con == 0) {
            talkcon = 0;
            if (sideb_route == 0) {
                scr_prioritytarget(*this, 3, 1, 0);
            } else if (global.charcantarget[0] == 1) {
                global.targeted = {0, 0, 0};
                global.targeted[0] = 1;
                mytarget = 0;
            } else {
                scr_randomtarget(*this);
            }
            if (!eng::exists<obj_darkener>()) darken_for_talk();
            // Healing raises the baseline, so any later loss counts. From 100 she is healed to 120
            // by one talk and stands at 110 by the next: 110 is below 120, so hurt_ivrana is set,
            // although she has more than at the start.
            if (!hurt_ivrana) {
                if (global.hp[kIvrana] < ivrana_hp_start) hurt_ivrana = true;
                else if (global.hp[kIvrana] > ivrana_hp_start) ivrana_hp_start = global.hp[kIvrana];
            }
            global.typer = ulwicktalk;
            plan_talk();
            balloon_con = 1;
            // Far above 30 and above the largest gap, so the first balloon opens in this same
            // frame.
            since_shown_ = since_closed_ = 1000;
        }
        // Each balloon at least 30 frames after the one before, and only once it has closed.
        since_shown_ += 1;
        // Counts only frames with neither balloon nor writer on screen; a balloon that is still up
        // holds it at 0.
        if (eng::exists<obj_battleblcon>() || writing()) since_closed_ = 0;
        else since_closed_ += 1;
        if (talk_next_ < talk_lines_.size()) {
            const Balloon& b = talk_lines_[talk_next_];
            if (since_shown_ >= 30 && !eng::exists<obj_battleblcon>() && !writing() && since_closed_ >= b.gap) {
                msgsetloc(0, b.text, key(b.line));
                if (b.ivrana) {
                    global.typer = ivranatalk;
                    scr_heroblcon(eng::Value("ivrana"));
                } else {
                    global.typer = ulwicktalk;
                    scr_enemyblcon(*this, x - 10, global.monstery[slot()], 10);
                }
                // talk_next_ is not raised yet, so 1 means the second balloon, the call to his
                // comrades. Both flags are set here, but summon() starts only after the list is
                // done.
                if (talk_next_ == 1 && turns == 2 && sideb_route == 0) summoning = wirewait = true;
                ++talk_next_;
                since_shown_ = 0;
            }
            return;
        }
        // Reached on the frame after the last balloon opened, not after it closed. The wait for it
        // to close is left to talk_end().
        if (sideb_route == 1 && vrell_defeat_talk) vrell_defeat_con = 99;
        talk_lines_.clear();
        talk_next_ = 0;
        balloon_con = 0;
        talked = 1;
        talktimer = 0;
        return;
    }
    if (summoning) {
        summon();
        return;
    }
    if (talked == 1) talk_end();
}

// Fills the free enemy places with wires on its first call, then counts 20 frames, the same number
// their slide takes, before the talk may go on.
void obj_ulwickb2_enemy::summon() {
    if (summontimer == 0) {
        // Counts against three places in all: if he stands alone, 3 - 1 = 2 wires are added. The
        // loop stops early when no place is given.
        const int free = 3 - int(scr_monsterpop());
        for (int k = 0; k < free; ++k) {
            const int s = scr_monster_add(33, obj_zipcoil_enemy::static_type());
            if (s < 0) break;
            auto* w = static_cast<obj_zipcoil_enemy*>(monster_in_slot(s));
            if (!w) continue;
            // The place given by scr_monster_add() is saved as the goal before the wire is moved
            // to 740 right of the camera's left edge, from where it slides in.
            const double tx = w->x, ty = w->y;
            w->x = camerax() + 740;
            w->rtimer = 0;
            w->talkwait = 1;
            scr_move_to_point_over_time(*w, tx, ty, 20);
        }
    }
    summontimer += 1;
    if (summontimer >= 20) {
        talkcon = 1;
        summoning = false;
    }
}

void obj_ulwickb2_enemy::talk_end() {
    talkcon = 1;
    rtimer = 0;
    // One step per frame after a summoning: first the wires are released with talkwait 2.
    // summontimer is still 20 then, becomes -1 while their balloons are up and 0 once they are
    // gone. Only at 0 do the branches that close the talk get their turn.
    if (wirewait) {
        eng::with<obj_zipcoil_enemy>([](obj_zipcoil_enemy& w) { w.talkwait = 2; });
        wirewait = false;
    } else if (summontimer != 0) {
        if (eng::exists<obj_zipcoil_zzt_balloon>()) summontimer = -1;
        else if (summontimer == -1) summontimer = 0;
    } else if (!writing()) {
        scr_blconskip(*this, -1);
    } else {
        scr_blconskip(*this, 15);
        // scr_blconskip() may have moved the fight on to the wave; then the additions made in
        // plan_talk() are dropped.
        if (global.mnfight == 2) talkmax = default_talkmax;
    }
}

// ---- the wave --------------------------------------------------------------------------------

void obj_ulwickb2_enemy::bullets() {
    if (!scr_isphase("bullets")) return;
    const size_t s = slot();
    const bool alone = scr_monsterpop() <= 1;
    // talkcon is the signal left by the talk. Clearing it at once makes this setup run a single
    // time per wave.
    if (talkcon == 1) {
        summontimer = 0;
        talkcon = 0;
        // With Vrell down on the side route there is no wave: the darkening is lifted, attacked
        // keeps the rest from running, and the turn is ended at once.
        if (sideb_route == 1 && global.hp[kVrell] <= 0) {
            eng::with<obj_darkener>([](obj_darkener& d) { d.darken = 0; });
            attacked = 1;
            scr_mnendturn();
            return;
        }
        difficulty = alone ? 1 : 0;
        // Heart and box are made only when missing, since other code may have put them up already.
        // The box is turned by 45 degrees only for the tornado when he fights alone.
        if (!eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
        if (!eng::exists<obj_growtangle>()) {
            auto* g = eng::world().create<obj_growtangle>(camerax() + 320, cameray() + 170);
            if (difficulty == 1 && chosenattack == 0) g->target_angle += 45;
        }
    }
    if (attacked != 0) return;
    rtimer += 1;
    // The turn timer is set back to 120 for 15 frames; on the 16th the bullets start and the wave
    // gets 260.
    if (rtimer < 16) {
        scr_turntimer(120);
        return;
    }
    rtimer = 0;
    const int which = int(chosenattack);
    global.monsterattackname[s] = which == 0 ? "Tornado" : which == 1 ? "SpearBlast" : "Chirashi";
    if (auto* c = static_cast<obj_dbulletcontroller*>(scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
        c->type = which == 0 ? 8 : which == 1 ? 9 : 10;
        // 0 with allies, 1 alone, and 2 for the spear on the side route whatever the number of
        // enemies.
        c->difficulty = which == 1 && sideb_route == 1 ? 2 : difficulty;
    }
    scr_turntimer(260);
    turns += 1;
    // Moves on only after a wave fought alone, so the cycle waits while allies are present: 0, 1,
    // 2, then fmod(3, 3) = 0.
    if (sideb_route == 0 && alone) attack_phase = std::fmod(attack_phase + 1, 3);
    global.typer = 6;
    global.fc = 0;
    if (sideb_route == 1) {
        global.battlemsg[0] = " ";
    } else {
        switch (eng::irandom(5)) {
            case 0: global.battlemsg[0] = stringsetloc("* Ulwick fixes his hair in a puddle.", key(30)); break;
            case 1: global.battlemsg[0] = stringsetloc("* Ulwick poses for Ivrana. She looks away.", key(31)); break;
            case 2: global.battlemsg[0] = stringsetloc("* Ulwick practises his winning speech.", key(32)); break;
            case 3: global.battlemsg[0] = stringsetloc("* Ulwick winks at Ivrana. She winces.", key(33)); break;
            case 4: global.battlemsg[0] = stringsetloc("* Ulwick admires his own reflection.", key(34)); break;
            default: global.battlemsg[0] = stringsetloc("* Smells like cologne and wet asphalt.", key(35)); break;
        }
    }
    attacked = 1;
}

// ---- the ACTs --------------------------------------------------------------------------------

void obj_ulwickb2_enemy::acts() {
    const size_t s = slot();
    const bool alt = scr_sideb_get_phase() > 0;
    if (acting == 1 && actcon == 0) {
        if (alt) text("* ULWICK - His weakness is ICE.&* Perhaps the strongest ice spell.../%", 40);
        else text("* ULWICK - AT 9 DF 0&* Vrell's rival. Wants to impress Ivrana./%", 41);
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 2 && actcon == 0) {
        kact_count += 1;
        if (alt) {
            mercy_add_amount = 13;
            // Taken off on each use, with no lower limit here: three glares lower it by 15.
            global.monsterdf[s] -= 5;
            if (kact_count == 1) {
                text("* You glared at Ulwick.../", 42);
                msgnextloc("* Wh-what's with that look?/%", key(43));
                ulwick_last_line = stringsetloc("* Ulwick's DEFENSE dropped!/%", key(44));
            } else {
                text("* You glared./%", 45);
                ulwick_last_line = stringsetloc("* DEFENSE down./%", key(46));
            }
        } else {
            mercy_add_amount = 8;
            if (kact_count == 1) {
                text("* You played dumb./", 47);
                msgnextloc("* Ha! As expected of you!/%", key(48));
            } else {
                // The upper bound is included, so the spilled drink is pick 3 and can come up
                // until it has happened once; afterwards the roll stops at 2.
                const int pick = eng::irandom(spill ? 2 : 3);
                switch (pick) {
                    case 0: text("* You forgot your own name./%", 49); break;
                    case 1: text("* You walked into a wall./%", 50); break;
                    case 2: text("* You counted to three. Wrongly./%", 51); break;
                    default:
                        spill = true;
                        text("* You spilled a drink on Ivrana./", 52);
                        msgnextloc("* Hey!/%", key(53));
                        break;
                }
            }
            ulwick_last_line = stringsetloc("* Ulwick liked that./%", key(54));
        }
        scr_battletext_default(*this);
        actcon = 2;
    }
    if (acting == 3 && actcon == 0) {
        nact_count += 1;
        if (alt) {
            mercy_add_amount = 0;
            text("* You shook Ivrana awake./", 55);
            if (nact_count == 1) msgnextloc("* ...Huh?/", key(56));
            // Ten uses of 3 each give at most 30 magic on this route; the eleventh changes
            // nothing. The pages are queued one by one, and only the last ends in /%.
            if (nact_count <= 10) {
                global.battlemag[1] += 3;
                msgnextloc("* Ivrana's MAGIC went up!/%", key(57));
            } else {
                msgnextloc("* Nothing happened./%", key(58));
            }
            scr_battletext_default(*this);
            actcon = 1;
        } else {
            mercy_add_amount = 16;
            text("* You and Ivrana played smart./%", 59);
            // Here only the first two uses raise magic, while mercy is still given on later ones.
            if (nact_count <= 2) {
                global.battlemag[1] += 3;
                ulwick_last_line = stringsetloc("* Ivrana's MAGIC went up! Ulwick liked her smarts./%", key(65));
            } else {
                ulwick_last_line = stringsetloc("* Ivrana acted smart./%", key(66));
            }
            scr_battletext_default(*this);
            actcon = 2;
        }
    }
    if (actingivr == 1 && actconivr == 1) {
        naction_count += 1;
        if (alt) {
            mercy_add_amount = 0;
            ulwick_last_line = stringsetloc("* It failed./%", key(67));
            text("* Ivrana tried something./%", 68);
        } else {
            mercy_add_amount = 10;
            if (naction_count == 1) {
                text("* Ivrana: U-Ulwick.../", 69);
                msgnextloc("* Ulwick: Yes?/", key(70));
                msgnextloc("* Ivrana: Nice... hair./%", key(71));
            } else {
                text("* Ivrana mumbled something./%", 72);
            }
            ulwick_last_line = stringsetloc("* Ivrana complimented him by accident./%", key(73));
        }
        scr_battletext_default(*this);
        actconivr = 2;
    }
    if ((actcon == 2 || actconivr == 2) && !writing()) {
        // Mercy is added between the two texts, and not at all once the bar is full.
        if (global.mercymod[s] < global.mercymax[s]) scr_mercyadd(double(s), mercy_add_amount);
        msgset(0, ulwick_last_line);
        scr_battletext_default(*this);
        // Both counters are settled together, so Ivrana's action leaves by the same exit. The
        // return puts the exit test off to the next frame, when the second text is up.
        actconivr = -1;
        actcon = 1;
        return;
    }
    if (actcon == 1 && !writing()) {
        // Enough mercy ends the whole battle here instead of passing to the next ACT.
        if (global.mercymod[s] >= 100) scr_wincombat();
        else scr_nextact();
    }
}

// ---- the ice spell ---------------------------------------------------------------------------

void obj_ulwickb2_enemy::refuse_snowgrave() {
    if (global.bmenuno == 99 && snowgrave_con == 0) {
        snowgrave_con = 2;
        snowgrave_timer = 0;
        // An open text would otherwise still be on screen when the answer is written.
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        const double casts = global.flag[velflags::rivalicecasts];
        if (casts == 0) {
            text("* Ivrana: I don't know that spell./", 80);
            msgnextloc("* Ivrana: I really don't./", key(81));
        } else if (casts == 1) {
            text("* Ivrana: I don't know what you mean./", 82);
            msgnextloc("* Ivrana: Please stop asking./", key(83));
        } else if (casts == 2) {
            text("* Ivrana: Stop it. Please./", 84);
            msgnextloc("* Ivrana: I'm begging you./", key(85));
        } else {
            text("* Ivrana: .../", 86);
            msgnextloc("* Ivrana: If that's what you want./", key(87));
            msgnextloc("* Ivrana: I'll cast it./", key(88));
        }
        msgnextloc("%%", key(89));
        global.flag[velflags::rivalicecasts] = casts + 1;
        scr_battletext_default(*this);
    }
    if (snowgrave_con == 2 && !writing()) {
        snowgrave_timer += 1;
        // Ten frames after the text has closed, the menu goes back to 2. It must leave 99 before
        // snowgrave_con returns to 0, or the next frame would start the answer again and raise the
        // count.
        if (snowgrave_timer >= 10) {
            global.bmenuno = 2;
            snowgrave_con = 0;
        }
    }
}

// Plays the scene after the freezing, once sidebcon has been set to 1. The steps go 1 to 9, then
// 15, 29 and 30, and end on 11, a number with no branch, so nothing repeats. Objects are looked up
// anew and checked for null, so the steps go on even if one is gone.
void obj_ulwickb2_enemy::freezing() {
    eng::Instance* her = inst(fn);
    if (sidebcon == 1) {
        sidebcon = 2;
        alarm[5] = 30;
    } else if (sidebcon == 3) {
        if (eng::Instance* sp = find_named("obj_spellphase")) sp->instance_destroy();
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        sidebcon = 4;
        alarm[5] = 150;
    } else if (sidebcon == 5) {
        global.typer = ivranatalk;
        text("* .../%", 90);
        scr_battletext_default(*this);
        sidebcon = 6;
    } else if (sidebcon == 6 && !writing()) {
        if (her) scr_flip(*her, "h");
        if (eng::Instance* ice = inst(fb)) ice->image_alpha = 0.9;
        text("* What... did I just do?/", 91);
        msgnextloc("* He was... annoying. But.../", key(92));
        msgnextloc("* I didn't... I didn't mean.../", key(93));
        msgnextloc("* .../%", key(94));
        scr_battletext_default(*this);
        sidebcon = 7;
    } else if (sidebcon == 7 && !writing()) {
        if (her) {
            scr_flip(*her, "h");
            her->sprite_index = spr("spr_ivrana_walk_up_dw");
            her->image_speed = 0;
        }
        fntimer = 0;
        sidebcon = 8;
        alarm[5] = 120;
    } else if (sidebcon == 9) {
        text("* I'm going home./", 95);
        msgnextloc("* Don't follow me./", key(96));
        msgnextloc("* Please./%", key(97));
        scr_battletext_default(*this);
        sidebcon = 15;
    } else if (sidebcon == 15 && !writing()) {
        if (her) {
            her->image_speed = 0.1;
            her->set_vspeed(-1);
        }
        // 29 lasts for the 320 frames of the alarm, which then raises it to 30. At a speed of 1
        // she walks about 320 pixels up in that time.
        sidebcon = 29;
        alarm[5] = 320;
    } else if (sidebcon == 29) {
        fntimer += 1;
        // The sine adds a small sideways sway to her steps; one full swing takes about 13 frames.
        if (her) her->x = her->x + std::sin(fntimer / 2) * 0.7;
    } else if (sidebcon == 30 && !writing()) {
        // The victory text and rewards have to be switched off before scr_wincombat() at the end
        // of this block. Index 3 is cleared along with the three enemy places.
        global.flag[velflags::novictorytext] = 1;
        global.specialbattle = 1;
        if (auto* c = eng::find<obj_battlecontroller>(0)) c->skipvictory = 1;
        global.monstergold[3] = global.monsterexp[3] = 0;
        for (int k = 0; k < 3; ++k) global.monstergold[size_t(k)] = global.monsterexp[size_t(k)] = 0;
        if (eng::Instance* statue = bt::make("obj_npc_sign", 607, 97)) statue->sprite_index = spr("spr_ulwick_ice");
        if (her) her->instance_destroy();
        if (eng::Instance* ice = inst(fb)) ice->instance_destroy();
        scr_losechar();
        global.char_[1] = global.char_[2] = 0;
        for (int f = 0; f < 2; ++f)
            if (eng::Instance* c = inst(global.cinstance[size_t(f)])) c->instance_destroy();
        sidebcon = 11;
        // Raised to 6 before the battle is won, because draw() treats a defeat at progress 5 as
        // leaving the side route.
        global.flag[velflags::sidebprogress] = 6;
        scr_wincombat();
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void obj_ulwickb2_enemy::draw() {
    const size_t s = slot();
    if (state == 3) {
        hurttimer -= 1;
        // He returns to idle only while his monster entry is 1. Once it is not, state stays 3 and
        // the hurt drawing goes on.
        if (hurttimer < 0 && global.monster[s] == 1) {
            state = 0;
        } else {
            // The shake shrinks by one per frame and changes sides on even timer values. From 5,
            // with the timer at 9, 8, 7, 6, 5, it goes 4, -3, -2, 1, 0.
            if (shakex > 0) shakex -= 1;
            if (shakex < 0) shakex += 1;
            if (std::fmod(std::floor(hurttimer), 2) == 0) shakex = -shakex;
            eng::draw_sprite_ext(int(hurtsprite), 0, x + shakex + hurtspriteoffx, y + hurtspriteoffy, 2, 2, 0,
                                 image_blend, image_alpha);
        }
    }
    if (global.monster[s] == 0 && global.monsterhp[s] <= 0 && !writing()) {
        // State 3 may still draw hurtsprite above, so both pictures are made the same one.
        hurtsprite = sparedsprite;
        eng::draw_sprite_ext(int(sparedsprite), 0, x, y, 2, 2, 0, image_blend, image_alpha);
        // endbattle lets the ending run once, although this branch draws on every frame.
        if (endbattle == 0) {
            endbattle = 1;
            // Beaten by damage at progress 5, he ends the side route. Ivrana's victory figure is
            // placed where her hero stands, if there is one.
            if (global.flag[velflags::sidebprogress] == 5 && global.flag[velflags::sidebfailed] == 0) {
                if (eng::Instance* h = eng::find<obj_heroivrana>(0))
                    eng::world().create<obj_ulwickb2_postBattle_ivrana>(h->x, h->y);
                scr_sideb_fail();
            }
            scr_wincombat();
        }
    } else if (state == 0) {
        // A full mercy bar shows in his picture before he is spared.
        if (global.mercymod[s] >= global.mercymax[s]) sprite_index = int(sparedsprite);
        scr_enemy_drawidle_generic(*this, 1.0 / 6);
    }
    scr_enemy_flash_end(*this);
}

// Takes the place of Ivrana's hero for the victory pose: the hero is hidden so that she is not
// drawn twice, and her sprite is changed while out of sight.
void obj_ulwickb2_postBattle_ivrana::create() {
    image_xscale = image_yscale = 2;
    sprite_index = spr("spr_ivranab_victory");
    image_speed = 0.25;
    if (eng::Instance* h = eng::find<obj_heroivrana>(0)) {
        h->sprite_index = spr("spr_ivrana_hand_mouth_dw");
        h->visible = false;
    }
}

void obj_ulwickb2_postBattle_ivrana::step() {
    // Holds the animation on frame 4 instead of letting it start over.
    if (image_index > 4) image_index = 4;
    eng::Instance* back = eng::find<obj_battleback>(0);
    // She goes when the battle backdrop is gone or marked for removal, so she does not outlast the
    // battle screen.
    if (!back || bt::num(*back, "destroy") == 1) instance_destroy();
}
