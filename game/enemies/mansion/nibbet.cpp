/*
 * Runs a mouse enemy through a battle: its balloon lines, its choice of bullet pattern, the
 * scripted ACTs used on it, and the basket that swings over the enemies in a trap. step() passes
 * control to turn() while the slot is alive and to acts() during the act stage, where actcon is
 * the state that leads to end_of_act(). A trap hands control to the basket, which records catches
 * in its maker and gives control back by setting the maker's actcon to 12. Mice see each other's
 * choices through global arrays indexed by slot.
 */
#include "game/enemies/mansion/nibbet.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/spellphase.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/motion.h"
#include "game/enemies/mansion/mansion_common.h"
#include "game/enemies/mansion/nibbetwheel.h"
#include "game/enemies/mansion/zinkat.h"
#include "game/overworld/markers.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "game/util/names.h"
#include "game/util/tweens.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_nibbet_enemy) {}
VEL_REGISTER(obj_nibbet_basket) { f.collision<obj_act_hitbox>(&obj_nibbet_basket::on_zone); }
VEL_REGISTER(obj_act_hitbox) {}
VEL_REGISTER(obj_nibbet_basket_zunka) {}

using mansion::end_writers;
using mansion::mercy_unless_full;
using mansion::writing;

namespace {

txt::LineKey key(int n) { return txt::line_key("obj_nibbet_enemy_slash_Step_0_line_", n); }



// Looks only at living slots below this one, so it depends on a mouse storing its attack name as
// soon as it has chosen. Slot 0 has nothing below it and gets false.
bool lower_slot_announced_trail(int slot) {
    for (int s = 0; s < slot; ++s)
        if (global.monster[size_t(s)] == 1 && global.monsterattackname[size_t(s)] == "NibbetTrail") return true;
    return false;
}

}  // namespace

namespace nibbet {

// A lone mouse digs holes, and a mixed group gets the trail. In a group of mice only, the rules
// share out one trail: with slots 0 to 2 filled, slot 0 flips a coin, slot 1 flips only if 0 took
// holes, and slot 2 takes the trail if neither did.
int choose_pattern(int slot) {
    const double pop = scr_monsterpop();
    if (pop == 1) return 17;
    if (pop == mansion::count_in_battle("obj_nibbet_enemy")) {
        const bool lower = lower_slot_announced_trail(slot);
        // This test must come before the coin flip, or the last mouse could also land on holes and
        // leave the group without a trail.
        if (slot == pop - 1 && !lower) return 19;
        if (slot == 0 || !lower) return eng::irandom(1) == 0 ? 17 : 19;
        return 17;
    }
    return 19;
}

// Called once per step, it moves actconakw through 2, 2.5, 3 and back to 0. It returns true only
// on the step that starts the closing text, which is the caller's cue to finish the act. The ids
// of what it creates go into the two reference arguments, so the caller can clean up later.
bool zunka_joke(obj_monsterparent& self, double& basket, double& nise_zunka) {
    if (self.actconakw == 2 && !writing()) {
        self.actconakw = 2.5;
        if (obj_herozunka* z = eng::find<obj_herozunka>()) {
            basket = eng::world().create<obj_nibbet_basket_zunka>(z->x - 5, cameray() - 100)->id;
            z->visible = false;
            // The real hero is hidden and this marker takes its place at the same depth, so the
            // shake below can move a picture without touching the hero object.
            obj_marker* still = scr_marker(z->x + 16, z->y - 1, spr("spr_zunka_pose_a"));
            still->depth = z->depth;
            nise_zunka = still->id;
        }
        msgsetloc(0, "* Zunka was captured!/%", key(45));
        scr_battletext_default(self);
    }
    if (self.actconakw == 2.5) {
        eng::Instance* b = inst(basket);
        // Gravity of 0 is the landing signal, set by the falling basket's own step. A basket that
        // cannot be found counts as landed, so the scene goes on instead of waiting for it.
        if (!b || b->gravity == 0) {
            self.actconakw = 3;
            if (eng::Instance* z = inst(nise_zunka)) scr_shakeobj(*z);
            if (b) scr_shakeobj(*b);
            snd_play_name("snd_nib_land");
        }
    }
    if (self.actconakw == 3 && !writing()) {
        self.actconakw = 0;
        msgsetloc(0, "* Akwen: It works!/", key(46));
        msgnextloc("* Zunka: Get me OUT of here!/%", key(47));
        scr_battletext_default(self);
        return true;
    }
    return false;
}

// Undoes the joke's staging: both props go and the hero is shown again. Ids that no longer lead to
// an instance are skipped.
void zunka_joke_over(double basket, double nise_zunka) {
    if (eng::Instance* z = inst(nise_zunka)) z->instance_destroy();
    if (eng::Instance* b = inst(basket)) b->instance_destroy();
    eng::with<obj_herozunka>([](obj_herozunka& z) { z.visible = true; });
}

}  // namespace nibbet

void obj_nibbet_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    image_speed = 1.0 / 6;
    idlesprite = spr("spr_nibbet_idle");
    hurtsprite = spr("spr_nibbet_hurt");
    sparedsprite = spr("spr_nibbet_spared");
    sprite_index = int(idlesprite);
}

void obj_nibbet_enemy::alarm_event(int n) {
    // States that wait for time set actcon and arm alarm 4, which then moves them on by one: 9 to
    // 10, 13 to 14, 31 to 32, 33 to 34. Since it adds to whatever actcon holds, actcon must not
    // change while the alarm is pending.
    if (n == 4) actcon += 1;
}

void obj_nibbet_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_nibbet_enemy::step() {
    if (global.monster[slot()] == 1) turn();
    // Unlike turn(), this does not ask whether the slot is still alive, so a running act script
    // can reach its end.
    if (global.myfight == 3) acts();
}

void obj_nibbet_enemy::turn() {
    const size_t s = slot();
    // talked keeps this to one pass per talk phase; without it a new target, line and balloon
    // would be made on each step.
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        global.typer = 50;
        switch (eng::irandom(3)) {
        case 0: msgsetloc(0, "Squeak^1!&Cheese tax!", key(1)); break;
        case 1: msgsetloc(0, "Click here&for crumbs!", key(2)); break;
        case 2: msgsetloc(0, "Double-click^1,&double-squeak!", key(3)); break;
        default: msgsetloc(0, "Scroll^1, scroll^1,&scurry!", key(4)); break;
        }
        // Reactions overwrite the random line in message 0, so the last one that applies wins: the
        // cat's arrival beats a compliment, which beats fear. Each flag is cleared even if its
        // line was overwritten, so a reaction does not carry over to a later turn.
        if (fearact == 1) {
            msgsetloc(0, "I can't help&being scary!", key(5));
            fearact = 0;
        }
        if (complimentact == 1) {
            msgsetloc(0, "I can't help&being cute!", key(6));
            complimentact = 0;
        }
        if (zinkat_joined) {
            msgsetloc(0, "I'll work with&whoever I have to!", key(7));
            zinkat_joined = false;
        }
        scr_enemyblcon(*this, x - 40, global.monstery[s], 10);
        talked = 1;
        talktimer = 0;
    }
    mansion::talk_wait(*this);
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        // For the first 15 steps the turn timer is put back to 120, so the wave cannot run down
        // before the pattern exists. On step 16 the controller is made and the timer gets its real
        // length of 140.
        if (rtimer <= 15) scr_turntimer(120);
        if (rtimer == 16) {
            const int type = nibbet::choose_pattern(int(s));
            // Mice in higher slots read this name when they choose, so it has to be stored right
            // with the choice.
            global.monsterattackname[s] = type == 17 ? "NibbetHoles" : "NibbetTrail";
            if (auto* c = static_cast<obj_dbulletcontroller*>(
                    scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type())))
                c->type = type;
            scr_turntimer(140);
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            // The first matching case decides the next battle text: monster status 1, then full
            // mercy, then a rare pair of lines at about two chances in a hundred, then one of four
            // common lines.
            if (global.monsterstatus[s] == 1) {
                stringsetloc_into(global.battlemsg[0], "* Nibbet's cursor is blinking&  slowly.", key(10));
            } else if (global.mercymod[s] >= global.mercymax[s]) {
                stringsetloc_into(global.battlemsg[0], "* Nibbet squeaks happily.", key(11));
            } else if (eng::random(100) >= 98) {
                global.battlemsg[0] = eng::irandom(1) == 0
                                          ? stringsetloc("* Nibbet is right-clicking&  everything.", key(12))
                                          : stringsetloc("* Nibbet dragged a file into&  the trash. Then itself.", key(13));
            } else {
                switch (eng::irandom(3)) {
                case 0: stringsetloc_into(global.battlemsg[0], "* Nibbet scurries in circles.", key(14)); break;
                case 1: stringsetloc_into(global.battlemsg[0], "* Nibbet's tail is a cable.", key(15)); break;
                case 2: stringsetloc_into(global.battlemsg[0], "* Smells like cheese and&  warm plastic.", key(16)); break;
                default: stringsetloc_into(global.battlemsg[0], "* Nibbet hovers over you.", key(17)); break;
                }
            }
            attacked = 1;
        }
    }
}

// Each ACT owns a range of actcon: 9 to 14 for the trap, 30 to 34 for the cat's arrival, while the
// plain ones go straight to 1. State 1 is the shared exit. Acts done by a single party member run
// on their own actcon variables instead.
void obj_nibbet_enemy::acts() {
    const size_t s = slot();
    // Whether character 4 is present picks between the two versions of act 3: the cat's arrival
    // without her, a compliment or a scary face with her.
    const bool ivr = scr_havechar(4) != 0;
    if (acting == 1 && actcon == 0) {
        msgsetloc(0, "* NIBBET - AT 7 DF 0&* A mouse that points at things.&* Easily caught./%", key(20));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if ((acting == 2 || acting == 4) && actcon == 0) {
        trappingX = acting == 4;
        const std::string button = scr_get_input_name(6);
        if (trappingX) msgsetsubloc(0, "* Press ~1 to drop the basket&  and trap all the enemies!", button, key(21));
        else msgsetsubloc(0, "* Press ~1 to drop the basket!", button, key(22));
        scr_battletext_default(*this);
        actcon = 9;
        alarm[4] = 10;
    }
    if (actcon == 10) {
        auto* b = eng::world().create<obj_nibbet_basket>(x, y, [&](obj_nibbet_basket& k) {
            // The maker id is the basket's only way back to this mouse, for storing catches and
            // for ending the wait.
            k.maker = id;
            // A normal trap aims at this slot alone, so a mouse in slot 1 gives 0, 1, 0. The
            // version for all enemies gives 1, 1, 1.
            for (size_t t = 0; t < 3; ++t) k.cancatch[t] = trappingX || t == s ? 1 : 0;
        });
        basket = b->id;
        caught = {0, 0, 0};
        // No branch here acts on 11. The mouse idles in it until the basket sets 12.
        actcon = 11;
    }
    if (actcon == 12) {
        trappingX = false;
        end_writers();
        // The entries are 0 or 1, so their sum is the number of enemies caught, and it picks
        // between the none, one and several texts.
        caughtamount = caught[0] + caught[1] + caught[2];
        if (caughtamount == 0) msgsetloc(0, "* You didn't catch anything.../%", key(23));
        else if (caughtamount == 1) msgsetloc(0, "* You caught the enemy!/%", key(24));
        else msgsetsubloc(0, "* You caught ~1 enemies!/%", caughtamount, key(25));
        scr_battletext_default(*this);
        actcon = 13;
        alarm[4] = 20;
    }
    if (actcon == 14 && !writing()) actcon = 1;
    if (acting == 3 && actcon == 0 && !ivr) {
        msgsetloc(0, "* Zunka: Mice^1, huh?&* Zunka: I know just the cat./", key(26));
        msgnextloc("* Zunka: HEY^1! KITTY KITTY!/%", key(27));
        scr_battletext_default(*this);
        actcon = 30;
    }
    if (actcon == 30 && !writing()) {
        const double cx = camerax();
        // The cat that walks in is only a marker. It starts at the point right of the view where
        // the mouse is sent, so the two cross; the real enemy is made in end_of_act().
        obj_marker* m = scr_marker_animated(cx + 800, y, spr("spr_zinkat_idle"), 1.0 / 6);
        m->depth = depth;
        m->image_xscale = m->image_yscale = 2;
        zinkatmarker = m->id;
        image_xscale = -2;
        scr_move_to_point_over_time(*this, cx + 800, global.monstermakey[s], 30);
        scr_move_to_point_over_time(*m, x - 80, y - 15, 30);
        actcon = 31;
        // Matches the 30 steps of both moves, so the dialogue starts once they have arrived.
        alarm[4] = 30;
    }
    if (actcon == 32) {
        msgsetloc(0, "* Akwen: Is that...^1 an upgrade?/", key(28));
        msgnextloc("* Zunka: Meaner^1, furrier^1,&  same battle!/%", key(29));
        scr_battletext_default(*this);
        // Only a mark: the mouse must stay to finish the script, and the swap happens when the act
        // ends.
        remove = true;
        actcon = 33;
        alarm[4] = 30;
    }
    if (actcon == 34 && !writing()) actcon = 1;
    if (acting == 3 && actcon == 0 && ivr) {
        // Counted per mouse and in both branches below. The longer dialogue with the scary face
        // appears only if this is the first use on this mouse.
        nact_count += 1;
        if (global.flag[velflags::mice3solved] == 1) {
            // Set on all mice, not just the target, so each of them has the reaction line ready
            // for its next balloon.
            eng::with<obj_nibbet_enemy>([](obj_nibbet_enemy& n) { n.complimentact = 1; });
            msgsetloc(0, "* Ivrana complimented the mice./", key(30));
            msgnextloc("* Ivrana: Such tiny paws!/%", key(31));
            // Goes through the three slots and gives mercy to any living monster, whatever its
            // kind.
            for (int t = 0; t < 3; ++t)
                if (global.monster[size_t(t)] == 1 && monster_in_slot(t)) mercy_unless_full(size_t(t), 100);
        } else {
            eng::with<obj_nibbet_enemy>([](obj_nibbet_enemy& n) { n.fearact = 1; });
            if (nact_count == 1) {
                msgsetloc(0, "* Ivrana: Mice... mice are&  scary.../", key(32));
                msgnextloc("* Ivrana: ...So I'll be scarier!/", key(33));
                msgnextloc("* Ivrana made a fearsome face!/%", key(34));
            } else {
                msgsetloc(0, "* Ivrana made a fearsome face!/", key(35));
                msgnextloc("* Everyone became TIRED!/%", key(36));
            }
            for (int t = 0; t < 3; ++t)
                if (global.monster[size_t(t)] == 1 && monster_in_slot(t)) scr_monster_make_tired(t);
        }
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (actingzun == 1 && actconzun == 1) {
        if (simultotal == 1) msgsetloc(0, "* Zunka chased the mouse around&  the room!/%", key(40));
        else msgsetloc(0, "* Zunka chased the mouse!/%", key(41));
        mercy_unless_full(s, 50);
        scr_simultext(*this, "zunka");
        actconzun = simulorderzun == 0 ? 20 : 0;
    }
    if (actingakw == 1 && actconakw == 1) {
        // The trap plays once for the whole group, as the flag is set on all mice. Later uses, on
        // this mouse or another, take the short song or hum, which can share the text box with
        // other simultaneous acts.
        if (!trappedText) {
            eng::with<obj_nibbet_enemy>([](obj_nibbet_enemy& n) {
                n.trappedText = true;
                global.actsimulakw[n.slot()][0] = 1;
            });
            msgsetloc(0, "* Akwen baited a trap with&  a bit of cheese.../%", key(42));
            scr_battletext_default(*this);
            mercy_unless_full(s, 50);
            // Hands over to zunka_joke() below, which waits for this text to close before it drops
            // the basket.
            actconakw = 2;
        } else {
            if (simultotal == 1) msgsetloc(0, "* Akwen sang a little song&  about cheese and friendship./%", key(43));
            else msgsetloc(0, "* Akwen hummed./%", key(44));
            mercy_unless_full(s, 50);
            scr_simultext(*this, "akwen");
            actconakw = simulorderakw == 0 ? 20 : 0;
        }
    }
    if (nibbet::zunka_joke(*this, basket, nise_zunka)) actcon = 1;
    if (actingivr == 1 && actconivr == 1) {
        if (global.flag[velflags::mice3solved] == 0) msgsetloc(0, "* Ivrana screamed quietly./%", key(48));
        else msgsetloc(0, "* Ivrana cheered brightly!/%", key(49));
        mercy_unless_full(s, 50);
        scr_simultext(*this, "ivrana");
        actconivr = simulorderivr == 0 ? 20 : 0;
    }
    mansion::shared_text_done(*this);
    // The branches that lead to 1 start their text before setting it, so waiting for the writer
    // here keeps the act open until the player has read it.
    if (actcon == 1 && !writing()) end_of_act();
}

// Closes the act and moves the queue on, then either gives the slot to the cat or clears up after
// the joke.
void obj_nibbet_enemy::end_of_act() {
    const size_t s = slot();
    scr_act_charsprite_end(*this);
    scr_nextact();
    if (remove) {
        // This mouse is destroyed below, so the line this flag brings is spoken by the mice that
        // remain.
        eng::with<obj_nibbet_enemy>([](obj_nibbet_enemy& n) { n.zinkat_joined = true; });
        eng::Instance* m = inst(zinkatmarker);
        // Takes the marker's place so that the real cat appears where its picture stood. If the
        // marker is gone, the mouse's own x is used.
        global.monstermakex[s] = m ? m->x : x;
        global.monstermakey[s] = y - 15;
        if (m) m->instance_destroy();
        bool akwen_cancelled = false;
        // The two heroes after the first may still have an act or a spare queued against this
        // slot. Those were meant for the mouse, so they are cancelled before the cat takes over;
        // actions aimed at other slots are kept.
        for (size_t h = 1; h <= 2; ++h) {
            const bool act = global.actingtarget[h] == double(s) && global.char_[h] != 0 && global.charspecial[h] == 0;
            const bool spare = global.chartarget[h] == double(s) && (global.charspecial[h] == 100 || global.charspecial[h] == 3);
            if (!act && !spare) continue;
            global.acting[h] = global.actingsimul[h] = global.actingsingle[h] = 0;
            global.faceaction[h] = 0;
            if (spare) {
                global.charspecial[h] = 0;
                global.charaction[h] = 0;
                eng::with<obj_spellphase>([](obj_spellphase& p) { p.instance_destroy(); });
            }
            akwen_cancelled |= global.char_[h] == 3;
        }
        scr_monster_change(int(s), 32, obj_zinkat_enemy::static_type());
        if (akwen_cancelled) scr_nextact();
        // The cat has the slot now: the mouse it chased off the screen leaves the battle, or it
        // would go on talking and attacking from out of view.
        instance_destroy();
        return;
    }
    // The trap keeps its basket in the same field, so this also runs after a trap and removes a
    // basket that is still flying off.
    if (basket != -4) nibbet::zunka_joke_over(basket, nise_zunka);
}

void obj_nibbet_enemy::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
        // Damage handling can end this instance, so nothing more may be drawn from it then.
        if (!is_alive()) return;
    }
    if (state == 0) scr_enemy_drawidle_generic(*this, 1.0 / 6);
    scr_enemy_flash_end(*this);
}

// ---- the basket ---------------------------------------------------------------------------

void obj_nibbet_basket::create() {
    depth = -10;
    // Size and position are only known after the first step, so it stays hidden until then.
    visible = false;
    siner = eng::random(100);
    sprite_index = spr("spr_nibbet_basket");
}

void obj_nibbet_basket::alarm_event(int n) {
    if (n == 4) con += 1;
}

// con drives the trap: 1 moves everyone into place, 2 lines them up, 3 swings and drops, 4 rests
// on the ground, 5 reports the catch and 6 flies away. Alarm 4 ends the waits in 1 and 4.
void obj_nibbet_basket::step() {
    const double cx = camerax(), cy = cameray();
    if (init == 0) {
        init = 1;
        visible = true;
        for (int t = 0; t < 3; ++t) {
            eng::Instance* e = global.monster[size_t(t)] == 1 ? monster_in_slot(t) : nullptr;
            mymonster[size_t(t)] = e ? e->id : 0;
            // Enemies that cannot be caught are left out of the measuring, so a large bystander
            // does not widen the basket.
            if (!e || cancatch[size_t(t)] != 1) continue;
            isnibbet[size_t(t)] = e->is<obj_nibbet_enemy>() ? 1 : 0;
            biggestwidth = std::max(biggestwidth, e->sprite_width());
            biggestheight = std::max(biggestheight, e->sprite_height());
        }
        const eng::Sprite* own = eng::sprite_get(sprite_index);
        const double w0 = own ? own->width : 1, h0 = own ? own->height : 1;
        // A fifth wider than the widest target, but not below the sprite's own size: a 60 wide
        // enemy with a 40 wide sprite gives 1.8, while a 30 wide one gives 0.9 and is raised to 1.
        image_xscale = std::max(1.0, 1.2 * biggestwidth / w0);
        image_yscale = std::max(1.0, 1.2 * biggestheight / h0);
        y = cy - sprite_height();
        basketx = cx + 320 - sprite_width() / 2;
        // The same formula as the swing in state 3, so the basket does not jump when the swing
        // takes over.
        x = basketx + 120 * std::sin(siner / 5);
        scr_move_to_point_over_time(*this, x, cy + 10, 15);
        magnitude = 50;
        const bool alone = scr_monsterpop() == 1;
        for (int t = 0; t < 3; ++t) {
            eng::Instance* e = inst(mymonster[size_t(t)]);
            if (!e) continue;
            // Phases of 0, 4 and 8 keep the enemies from swinging in step.
            monstersiner[size_t(t)] = 4 * t;
            monsterhit[size_t(t)] = 0;
            // A lone enemy hangs low at 240. Otherwise the rows are 100, 170 and 240 below the top
            // of the view.
            baskety[size_t(t)] = alone ? cy + 240 : cy + 100 + 70 * t;
            e->set_var("__baskety", baskety[size_t(t)]);
            // Must come before the move below, since state 5 sends the enemy back to the
            // remembered place.
            scr_rememberxy(*e);
            if (cancatch[size_t(t)] == 1) {
                monsterx[size_t(t)] = cx + 320 + sprite_width() / 2;
                scr_move_to_point_over_time(*e, monsterx[size_t(t)] - std::sin(monstersiner[size_t(t)] / 7) * magnitude,
                                            baskety[size_t(t)], 15);
            } else {
                // Enemies outside the trap are parked beyond the right edge, where the basket does
                // not reach.
                monsterx[size_t(t)] = cx + 640 + 200;
                scr_move_to_point_over_time(*e, cx + 640 + e->sprite_width(), e->y, 15);
            }
            e->set_var("__monsterx", monsterx[size_t(t)]);
            auto* z = eng::world().create<obj_act_hitbox>(e->x, e->y + 14, [&](obj_act_hitbox& h) {
                h.which = t;
                h.parentid = e->id;
            });
            if (e->is<obj_zinkat_enemy>()) z->image_xscale = 6;
            monsterhitbox[size_t(t)] = z->id;
        }
        dropped = 0;
        sineradd = 0;
        con = 1;
        // One step longer than the 15 step moves, so they are finished before state 2 sets
        // positions directly.
        alarm[4] = 16;
        return;
    }
    if (con == 2) {
        for (int t = 0; t < 3; ++t)
            if (eng::Instance* e = inst(mymonster[size_t(t)])) e->x = monsterx[size_t(t)];
        con = 3;
    }
    if (con == 3) {
        // The swing speeds up from rest and reaches its full 0.8 after 16 steps.
        sineradd = std::min(0.8, sineradd + 0.05);
        // Sideways movement stops with the drop, so the basket falls straight down from where the
        // button was pressed.
        if (dropped == 0) {
            siner += sineradd;
            x = basketx + 120 * std::sin(siner / 5);
            if (button3_p()) {
                dropped = 1;
                set_vspeed(16);
                gravity = 1;
                snd_play_name("snd_nib_drop");
            }
        }
        magnitude = std::min(100.0, magnitude + 5);
        for (int t = 0; t < 3; ++t) {
            eng::Instance* e = inst(mymonster[size_t(t)]);
            if (!e) continue;
            // A caught enemy stops swinging, rides at the basket's height and closes a tenth of
            // the sideways gap per step: 50 becomes 45, then 40.5.
            if (monsterhit[size_t(t)] == 1) {
                e->y = y - 5;
                e->x += (x - e->x) / 10;
            } else if (cancatch[size_t(t)] == 1) {
                monstersiner[size_t(t)] += sineradd;
                e->x = monsterx[size_t(t)] - std::sin(monstersiner[size_t(t)] / 7) * magnitude;
            }
        }
        // The basket's lower edge rests 300 below the top of the view, so one 80 high stops at
        // 220. The position is set exactly because the last step of the fall may overshoot.
        if (dropped == 1 && y >= cy + 300 - sprite_height()) {
            gravity = 0;
            set_speed(0);
            y = cy + 300 - sprite_height();
            con = 4;
            alarm[4] = 15;
        }
    }
    if (con == 5) {
        auto* maker_i = eng::get<obj_nibbet_enemy>(int(maker));
        for (int t = 0; t < 3; ++t) {
            eng::Instance* e = inst(mymonster[size_t(t)]);
            if (!e) continue;
            scr_move_to_rememberxy(*e, 15);
            if (monsterhit[size_t(t)] == 1) {
                caughttotal += 1;
                scr_mercyadd(t, 100);
            }
        }
        if (maker_i) maker_i->actcon = 12;
        // dropped is still 1 here, so zones left behind could be caught again while the basket
        // rises.
        eng::with<obj_act_hitbox>([](obj_act_hitbox& z) { z.instance_destroy(); });
        set_vspeed(-16);
        gravity = 0;
        con = 6;
    }
    if (con == 6 && y <= -200) instance_destroy();
}

// Contact can last for many steps, so caught limits the sound to one per slot, while the other
// writes give the same result when repeated. A single fall can take several enemies.
void obj_nibbet_basket::on_zone(obj_act_hitbox& zone) {
    const int t = eng::to_int(zone.which);
    // Only the dropped basket catches: swinging above the enemies it must not take them.
    if (t < 0 || t > 2 || dropped != 1) return;
    if (caught[size_t(t)] == 0) {
        caught[size_t(t)] = 1;
        if (isnibbet[size_t(t)] == 1) snd_play_name("snd_nib_catch");
        else snd_play_name_x("snd_nib_catch2", 0.8, 1);
    }
    monsterhit[size_t(t)] = 1;
    if (auto* m = eng::get<obj_nibbet_enemy>(int(maker))) m->caught[size_t(t)] = 1;
}

void obj_act_hitbox::create() {
    sprite_index = spr("spr_act_hitbox");
    image_xscale = 2;
    image_yscale = 0.5;
    visible = false;
}

void obj_act_hitbox::step() {
    // Keeps the 14 pixel offset it was created with. If the enemy is gone, the zone stays where it
    // was.
    if (eng::Instance* e = inst(parentid)) {
        x = e->x;
        y = e->y + 14;
    }
}

void obj_nibbet_basket_zunka::create() {
    sprite_index = spr("spr_nibbet_basket");
    image_xscale = 1.6;
    image_yscale = 2.5;
    // Must not be 0, because zunka_joke() reads 0 as landed.
    gravity = 1.4;
}

void obj_nibbet_basket_zunka::step() {
    obj_herozunka* z = eng::find<obj_herozunka>();
    // Looks one step ahead by the current speed: with the hero at 300 and a speed of 20, it lands
    // from 266 on and is set to 286, so it does not sink past him.
    if (z && y > z->y - 14 - speed()) {
        gravity = 0;
        set_speed(0);
        y = z->y - 14;
    }
}
