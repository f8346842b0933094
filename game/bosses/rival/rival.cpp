/*
 * Carries the battle from the cutscene into the coaster fight and out again. The set-up object
 * counts 20 frames, dressing the scene and then making the battle controller, and removes itself.
 * The enemy then works by polling: each step it runs talk and attack while its slot is alive, acts
 * during the act phase, and closing once endcon is 1. Talk picks rr, which attack turns into
 * bullets 16 frames into the bullet phase; acts gathers who wants to bump and hands them to
 * start_ride. Progress lives in the counters talked, talkedcon, rtimer, actcon and endtime, so
 * their order matters.
 */
#include "game/bosses/rival/rival.h"

#include <string>

#include "engine/base/random.h"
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
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/bosses/rival/coaster.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/text/line_key.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ulwick_encounter_setup) {}
VEL_REGISTER(obj_ulwickb_enemy) {}

namespace {

// Made on the stack: the rival picks a line every turn.
txt::LineKey key(int n) { return txt::line_key("obj_ulwickb_enemy_slash_Step_0_line_", n); }
bool writing() { return eng::exists<obj_writer>(); }
// Ends every writer at once, so it has to run before a new line is said, not after.
void end_writers() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}

// Does nothing when the scene has no such cart, so callers need no check of their own.
void scene_cart_set(int who, const char* field, double v) {
    if (eng::Instance* c = scene_cart(who)) bt::set(*c, field, v);
}

// The balloon every line of his is said in: long, sized to its text, beside his cart.
void say(obj_ulwickb_enemy& e, std::string_view text, std::string_view key) {
    global.typer = 69;
    msgsetloc(0, text, key);
    // The height comes from monstery, which user_event 12 sets to the middle of his sprite, and
    // not from y itself.
    scr_enemyblcon(e, e.x - 10, global.monstery[e.slot()], 10);
}

void narrate(obj_ulwickb_enemy& e, std::string_view text, std::string_view key) {
    msgsetloc(0, text, key);
    scr_battletext_default(e);
}

}  // namespace

const char* rival_attack_name(int rr) { return rr == 0 ? "Tornado" : rr == 1 ? "SpearBlast" : "Chirashi"; }
// Any rr other than 0 or 1 falls to the third attack, here and in rival_attack_name, so name and
// type stay in step.
int rival_attack_type(int rr) { return rr == 0 ? 8 : rr == 1 ? 9 : 10; }

// ---- the set-up ----------------------------------------------------------------------------

void obj_ulwick_encounter_setup::step() {
    // Until fightcon is 2 nothing counts, so the frame numbers below run from that moment.
    if (fightcon != 2) return;
    counttimer += 1;
    if (counttimer == 1) {
        eng::world().create<o_ulwick_hide_intro_markers>(x, y);
        global.specialbattle = 3;
        global.encounterno = 58;
        encounterflag = velflags::enc_rivalcoaster;
        global.flag[velflags::encounterflagno] = velflags::enc_rivalcoaster;
        scr_encountersetup(58);
        // A battlemusic flag of 2 leaves the music alone: no track is loaded and the current song
        // is not faded. Any other value becomes 1 and does both.
        if (global.flag[velflags::battlemusic] != 2) {
            global.flag[velflags::battlemusic] = 1;
            global.batmusic[0] = snd_init("ulwick_chase.ogg");
        }
        global.interact = interact::battle_start;
        if (global.flag[velflags::battlemusic] == 1) mus_volume(global.currentsong[1], 0, 20);
        for (const char* who : {"obj_mainchara"})
            if (eng::Instance* p = find_named(who)) {
                p->visible = false;
                p->set_var("fun", 0.0);
            }
        for (int f = 0; f < 2; ++f)
            if (eng::Instance* c = inst(global.cinstance[size_t(f)])) {
                c->visible = false;
                c->set_var("fun", 0.0);
            }
        bt::sound_x("snd_impact", 0.7, 1);
        bt::sound_x("snd_tensionhorn", 0.8, 1);
        const char* intro[3] = {"spr_vrellb_attack",
                                global.charweapon[2] == 0 ? "spr_zunkab_attack_unarmed" : "spr_zunka_attack",
                                "spr_akwen_battleintro"};
        // The sprite is set on the cart and also on the actor it refers to, and either may be
        // absent. Con and stop_siner stay at 1 until reveal() puts them back to 0.
        for (int i = 0; i < 3; ++i)
            if (eng::Instance* c = scene_cart(i)) {
                bt::set(*c, "stop_siner", 1);
                bt::set(*c, "con", 1);
                bt::set(*c, "character_sprite", spr(intro[i]));
                if (eng::Instance* a = inst(bt::num(*c, "actor"))) a->sprite_index = spr(intro[i]);
            }
        scene_cart_set(3, "stop_siner", 1);
    }
    if (counttimer == 20) {
        eng::world().create<obj_battlecontroller>(0, 0);
        // Only heroes that exist by now are hidden, so this has to come after the controller is
        // made. They stay hidden until reveal().
        eng::with<obj_heroparent>([](obj_heroparent& h) { h.visible = false; });
        instance_destroy();
    }
}

// ---- the rival -----------------------------------------------------------------------------

void obj_ulwickb_enemy::create() {
    scr_enemy_object_init(*this);
    sactionboxx = -60;
    image_speed = 1.0 / 6;
    // He stays invisible until reveal(), which shows him in the same call that hides the scene's
    // carts.
    visible = false;
    idlesprite = spr("spr_ulwickb_idle");
    hurtsprite = sparedsprite = spr("spr_ulwickb_hurt");
    sprite_index = int(idlesprite);
    recruitable = 0;
    eng::with<obj_battleback>([](obj_battleback& b) { b.instance_destroy(); });
    // Measured from the camera, so the heroes start 200 to the left of the view wherever the
    // battle takes place.
    const double off = camerax() - 200;
    eng::with<obj_herovrell>([off](obj_herovrell& h) { h.x = off; });
    eng::with<obj_herozunka>([off](obj_herozunka& h) { h.x = off; });
    eng::with<obj_heroakwen>([off](obj_heroakwen& h) { h.x = off; });
}

// Alarm 5 is set by the first step and alarm 6 by talk() after a two-part line. Alarm 7 lifts
// bumpwait, which holds back the start of his next turn's talk.
void obj_ulwickb_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
    if (n == 5) reveal();
    if (n == 6) talked = 1;
    if (n == 7) bumpwait = 0;
}

void obj_ulwickb_enemy::user_event(int n) {
    if (n == 12) {
        // The slot stores the centre of the sprite: at x 400 with a width of 80 it holds 440.
        global.monsterx[slot()] = x + sprite_width() / 2;
        global.monstery[slot()] = y + sprite_height() / 2;
        scr_monstersetup(*this);
    } else if (n == 10) {
        scr_act_charsprite_end(*this);
        scr_nextact();
        scr_wincombat();
    } else {
        obj_monsterparent::user_event(n);
    }
}

// Swaps the scene's carts for the battle's in one call, so both sets are not on screen together.
// The scene's carts are hidden and not destroyed, because closing() still dresses the rival's. The
// loops reach only instances that exist by now, so the battle's carts must have been made before
// the alarm fires.
void obj_ulwickb_enemy::reveal() {
    const char* walk[3] = {"spr_vrellr_dark", "spr_zunka_walk_right_dw", "spr_akwen_walk_right"};
    if (eng::Instance* u = scene_cart(3)) u->visible = false;
    for (int i = 0; i < 3; ++i)
        if (eng::Instance* c = scene_cart(i)) {
            bt::set(*c, "con", 0);
            bt::set(*c, "character_sprite", spr(walk[i]));
            if (eng::Instance* a = inst(bt::num(*c, "actor"))) a->sprite_index = spr(walk[i]);
            c->visible = false;
        }
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.visible = true; });
    eng::with<o_coaster_hero>([](o_coaster_hero& h) { h.visible = true; });
    eng::with<o_coaster_hero_back>([](o_coaster_hero_back& h) { h.visible = true; });
    eng::with<o_coaster_ulwick>([](o_coaster_ulwick& h) { h.visible = true; });
    visible = true;
    for (int i = 0; i < 4; ++i) scene_cart_set(i, "stop_siner", 0);
}

void obj_ulwickb_enemy::step() {
    // Done on the first step instead of in create(); the alarm then gives the new controller a
    // frame before reveal() runs.
    if (init == 0) {
        init = 1;
        eng::world().create<o_coaster_controller>(x, y);
        alarm[5] = 1;
    }
    if (global.monster[slot()] == 1) {
        talk();
        attack();
    }
    // Acts and the closing scene stand outside the check of the slot, so they go on when it no
    // longer reads 1.
    if (global.myfight == 3) acts();
    if (endcon == 1) closing();
    // The box follows the cart sideways. At its starting place the value is -60, as in create();
    // 30 further right it is -30.
    if (auto* u = eng::find<o_coaster_ulwick>(0)) sactionboxx = u->x - u->xstart - 60;
}

void obj_ulwickb_enemy::talk() {
    const size_t s = slot();
    if (!scr_isphase("enemytalk")) return;
    // The start of a turn: it runs when nothing has been said yet, and waits while bumpwait is set
    // or the ending has begun.
    if (talked == 0 && bumpwait == 0 && endcon == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        if (nitro > 0) nitro -= 1;
        if (premonition > 0) premonition -= 1;
        talkedcon = 0;
        talktimer = 0;
        // The attacks go round as 0, 2, 1. At order 2 the counter is put to -1 so that the
        // increment below brings it back to 0.
        if (attackorder == 0) rr = 0;
        else if (attackorder == 1) rr = 2;
        else if (attackorder == 2) rr = 1, attackorder = -1;
        attackorder += 1;
        std::string_view line;
        txt::LineKey k;
        switch (int(rr)) {
            case 0: line = "Let the winds of&victory blow!/%", k = key(1); break;
            case 1: line = "Behold my spear&of pure talent!/%", k = key(2); break;
            default: line = "Read all about&my greatness!/%", k = key(3); break;
        }
        // Either more than half the mercy or less than half the health counts as worn.
        const bool worn = global.mercymod[s] > 50 || global.monsterhp[s] < global.monstermaxhp[s] / 2;
        // The special lines wait for balloonorder to pass 4, that is, until the five opening lines
        // are over. The worn line is tested first, so a single big bump past 50 brings it before
        // the complaint about bumping.
        if (bumpedpast50percent == 0 && balloonorder > 4 && worn) {
            line = "My car...!&It's falling apart!/%", k = key(4);
            bumpedpast50percent = 1;
            ballooncon = 2;
            // Gives the attack step back, because this block runs again for the ordinary line.
            // From order 2 the counter goes -1, 0, -1; on the second pass no branch matches -1, so
            // rr keeps its 1 and the counter ends at 0.
            attackorder -= 1;
        } else if (bumpedfirsttime == 0 && balloonorder > 4 && global.mercymod[s] > 0) {
            line = "Hey!&No bumping!/%", k = key(5);
            bumpedfirsttime = 1;
            ballooncon = 1;
        } else if (forcedefaultballoon == 0) {
            // From 5 on no case matches and the line chosen by rr above stands.
            switch (int(balloonorder)) {
                case 0: line = "Vrell! Today I&finally beat you!/%", k = key(6); break;
                case 1: line = "The Queen herself&chose me, Vrell./%", k = key(7); break;
                case 2: line = "You always came&first. Not today./%", k = key(8); break;
                case 3: line = "Ivrana will see&who's better./%", k = key(9); break;
                case 4:
                    line = "Vrell... doesn't it&bother you?/%", k = key(10);
                    ballooncon = 3;
                    break;
                default: break;
            }
            balloonorder += 1;
        }
        forcedefaultballoon = 0;
        say(*this, line, k);
        talktimer = 0;
        // 0.5 means a second balloon follows; 1 means the talk is done once this one closes.
        talked = ballooncon == 0 ? 1 : 0.5;
        return;
    }
    // A line ends by itself when its writer is gone, or by the button after more than 15 frames,
    // so a press made too early does not swallow it.
    const bool close = !writing() || (button3_p() && talktimer > 15);
    if (talked == 0.5) {
        talktimer += 1;
        if (!close) return;
        end_writers();
        if (ballooncon == 1) say(*this, "Fine! Then I'll&win at bumping too!/%", key(11));
        if (ballooncon == 2) say(*this, "The smoke only makes&it stronger! Really!/%", key(12));
        if (ballooncon == 3) say(*this, "Being second to&you all the time?/%", key(13));
        if (ballooncon == 2) {
            // Only the worn line takes this way: 0.7 waits for its second balloon and then returns
            // talked to 0, so the ordinary line for the attack is still said.
            talked = 0.7;
        } else {
            // No branch matches 0.6, so talk() rests until alarm 6 sets talked to 1.
            talked = 0.6;
            alarm[6] = 1;
        }
        ballooncon = 0;
    } else if (talked == 0.7) {
        talktimer += 1;
        if (!close) return;
        talked = 0;
        // Keeps the second pass from moving balloonorder on.
        forcedefaultballoon = 1;
    } else if (talked == 1 && talkedcon == 0) {
        talktimer += 1;
        if (!close) return;
        end_writers();
        talkedcon = 1;
        // The attack counts its frames from here, so a value left from the last turn would make it
        // miss frame 16.
        rtimer = 0;
        scr_blconskip(*this, -1);
        // The heart and the box are made only if absent.
        if (!eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
        if (!eng::exists<obj_growtangle>()) eng::world().create<obj_growtangle>(camerax() + 320, cameray() + 170);
    } else if (talked == 1 && talkedcon == 1) {
        scr_blconskip(*this, -1);
    }
}

void obj_ulwickb_enemy::attack() {
    if (!scr_isphase("bullets") || attacked != 0) return;
    const size_t s = slot();
    rtimer += 1;
    if (rtimer < 16) {
        // Renewed on each of the first 15 frames, so the turn cannot run out before the bullets
        // are spawned on the 16th.
        scr_turntimer(120);
        return;
    }
    if (rtimer != 16) return;
    // The attack is copied out first, since rr is reused further down as the roll for the battle
    // message.
    const int which = int(rr);
    global.monsterattackname[s] = rival_attack_name(which);
    if (auto* c = static_cast<obj_dbulletcontroller*>(scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
        c->type = rival_attack_type(which);
        c->difficulty = which == 0 ? 0 : which == 1 ? 1 : 2;
    }
    scr_turntimer(which == 0 ? 210 : which == 1 ? 200 : 180);
    turns += 1;
    // Puts back a typer for the battle text, as say() left it at 69.
    global.typer = 6;
    global.fc = 0;
    rr = eng::irandom(5);
    switch (int(rr)) {
        case 0: global.battlemsg[0] = stringsetloc("* Ulwick waves at the Queen.&* The Queen is looking elsewhere.", key(20)); break;
        case 1: global.battlemsg[0] = stringsetloc("* Ulwick strikes a pose for the Queen.&* She yawns.", key(21)); break;
        case 2: global.battlemsg[0] = stringsetloc("* Ulwick asks the Queen if she saw that.&* She did not.", key(22)); break;
        case 3: global.battlemsg[0] = stringsetloc("* Ulwick polishes his cart for the Queen.&* She is filing her nails.", key(23)); break;
        case 4: global.battlemsg[0] = stringsetloc("* Ulwick bows to the Queen.&* She is reading a manual.", key(24)); break;
        default: global.battlemsg[0] = stringsetloc("* Smells like burnt rubber and hair gel.", key(25)); break;
    }
    // Later tests overwrite earlier ones: a mercy above 75 replaces the random message, and health
    // below a quarter replaces both.
    if (global.mercymod[s] > 75) global.battlemsg[0] = stringsetloc("* Ulwick's cart is rattling apart.", key(26));
    if (global.monsterhp[s] < global.monstermaxhp[s] / 4)
        global.battlemsg[0] = stringsetloc("* Ulwick begs the Queen for healing.&* She pretends not to hear.", key(27));
    // Closes the attack for this turn; rtimer stops at 16.
    attacked = 1;
}

void obj_ulwickb_enemy::acts() {
    const size_t s = slot();
    // Looking at him leaves rideactgo alone, so this act by itself does not start a ride.
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        narrate(*this, "* ULWICK - AT 10 DF 0&* Ride your cart into his!&* BUMP to spare him!/%", key(30));
    }
    if (acting == 2 && actcon == 0) {
        // With both companions joining, the text is left to dialoguecon below, so one shared line
        // is shown instead of one for each hero.
        if (actingzun == 1 && actingakw == 1) dialoguecon = 1;
        else if (actingzun == 1) narrate(*this, "* You and Zunka get ready to bump Ulwick's car!/%", key(31));
        else if (actingakw == 1) narrate(*this, "* You and Akwen get ready to bump Ulwick's car!/%", key(32));
        else narrate(*this, "* You get ready to bump Ulwick's car!/%", key(33));
        vrellcoaster = 1;
        acting = 0;
        actcon = 1;
        rideactgo = 1;
    }
    if (acting == 3 && actcon == 0) {
        dialoguecon = 1;
        acting = 0;
        actcon = 1;
        rideactgo = 1;
        vrellcoaster = zuncoaster = akwcoaster = 1;
    }
    if (actingzun == 1 && actconzun == 1) {
        // If Vrell's act has already set rideactgo, his text stands and Zunka joins silently.
        if (rideactgo == 0) {
            if (actingakw == 1) narrate(*this, "* Zunka and Akwen get ready to bump Ulwick's car!/%", key(34));
            else narrate(*this, "* Zunka gets ready to bump Ulwick's car!/%", key(35));
        }
        acting = 0;
        actcon = 1;
        rideactgo = 1;
        actconzun = 0;
        zuncoaster = 1;
    }
    if (actingakw == 1 && actconakw == 1) {
        // Akwen has a line of her own only when Zunka is not acting, as Zunka's branch speaks for
        // both.
        if (actingzun != 1 && rideactgo == 0) narrate(*this, "* Akwen gets ready to bump Ulwick's car!/%", key(36));
        acting = 0;
        actcon = 1;
        rideactgo = 1;
        actconakw = 0;
        akwcoaster = 1;
    }
    if (dialoguecon == 1) {
        narrate(*this, "* Everyone gets ready to bump Ulwick's car!/%", key(37));
        dialoguecon = 0;
    }
    // Nothing moves on until the text is gone, and at full mercy neither the ride nor the next act
    // is begun here.
    if (actcon == 1 && !writing()) {
        if (global.mercymod[s] > 99) return;
        const double who = global.currentactingchar;
        // The ride waits for the last hero who joins. If Vrell and Akwen bump, Vrell's turn finds
        // actingakw at 1 and passes on, and the ride starts on hers; if Vrell bumps alone it
        // starts at once.
        const bool last = rideactgo == 1 && ((who == 0 && actingzun == 0 && actingakw == 0) ||
                                             (who == 1 && actingakw == 0) || who == 2);
        if (last) start_ride();
        else scr_nextact();
    }
}

void obj_ulwickb_enemy::start_ride() {
    if (auto* c = eng::find<o_coaster_controller>(0)) {
        c->timer = 0;
        c->playerinputtimer = 0;
        c->actcon = 1;
    }
    const char* idle[3] = {"spr_vrellb_idle", "spr_zunkab_idle", "spr_akwenb_idle"};
    const double rides[3] = {vrellcoaster, zuncoaster, akwcoaster};
    eng::with<o_coaster_hero>([&](o_coaster_hero& h) {
        const int i = int(h.HeroID);
        // The range is checked before rides and idle are indexed, and heroes who are not riding
        // keep their sprite.
        if (i < 0 || i > 2 || rides[i] != 1) return;
        h.sprite_index = spr(idle[i]);
        h.image_index = 0;
        h.image_speed = 0.25;
    });
    bumpactstarted = 1;
    // With actcon at 0 the waiting branch of acts() no longer matches, so the ride is not started
    // twice.
    acting = actcon = actconzun = actconakw = 0;
    eng::with<o_coaster_ulwick>([](o_coaster_ulwick& u) { u.forceypos = -1; });
    if (vrellcoaster == 1) vrellgo = 1;
    if (zuncoaster == 1) zunkago = 1;
    if (akwcoaster == 1) akwengo = 1;
    // Needs all three flags, so it has to be worked out before they are cleared on the next line.
    bumpactfast = vrellcoaster == 1 && zuncoaster == 1 && akwcoaster == 1 ? 1 : 0;
    vrellcoaster = zuncoaster = akwcoaster = 0;
}

void obj_ulwickb_enemy::closing() {
    endtime += 1;
    if (endtime == 1) {
        // Both kinds of cart are told on the first frame, 29 frames before the explosion.
        eng::with<o_coaster_hero>([](o_coaster_hero& h) { h.endscene = 1; });
        eng::with<o_coaster_ulwick>([](o_coaster_ulwick& u) { u.endscene = 1; });
        if (auto* c = eng::find<obj_battlecontroller>(0)) c->skipvictory = 1;
    }
    if (endtime == 30) {
        snd_free(global.batmusic[0]);
        eng::with<o_coaster_ulwick>([](o_coaster_ulwick& u) { u.xshake = 10; });
        if (eng::Instance* c = scene_cart(3)) {
            bt::set(*c, "character_sprite", spr("spr_ulwick_coaster_hurt"));
            bt::set(*c, "character_offset_x", -10);
            bt::set(*c, "character_offset_y", -5);
        }
        bt::sound("snd_badexplosion");
    }
    if (endtime == 90) {
        scr_act_charsprite_end(*this);
        say(*this, "No, no, NO!&My beautiful car!/%", key(40));
    }
    // This test also runs on frame 90 itself, so it relies on say() having made a writer by then;
    // otherwise the battle would be won before the line could be read.
    if (endtime >= 90 && !writing()) {
        // Clearing endcon stops step() from calling this again, so the battle is won once.
        endcon = 0;
        scr_wincombat();
    }
}

void obj_ulwickb_enemy::draw() {
    fsiner += 1;
    // His hurt figure is drawn only in state 3; in the others the cart object stands for him.
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
    }
    scr_enemy_flash_end(*this);
}

void obj_ulwickb_enemy::destroy() {
    // The carts and the controller go with him, whichever way the battle ends, and the last object
    // made here covers the first frames after it.
    eng::with<o_coaster_ulwick>([](o_coaster_ulwick& u) { u.instance_destroy(); });
    eng::with<o_coaster_hero>([](o_coaster_hero& h) { h.instance_destroy(); });
    eng::with<o_coaster_controller>([](o_coaster_controller& c) { c.instance_destroy(); });
    eng::with<obj_herovrell>([](obj_herovrell& h) { h.instance_destroy(); });
    eng::world().create<o_ulwick_coaster_end_fix>(x, y);
}
