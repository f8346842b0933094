// The queen's ACTs: loosening the hostage's wire, the toasts that make her sip from the glass
// that feeds her shield, the throw at the wires, and the two ACTs the SOUL powers.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/bosses/queen/obj_queen_wine.h"
#include "game/bosses/queen/obj_queenshield_enemy.h"
#include "game/bosses/queen/obj_ulwickplug_enemy.h"
#include "game/bosses/queen/throw.h"
#include "game/core/view.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"
#include "game/util/names.h"

namespace {

// These numbers index global.hp and are also the values party_slot looks for in global.char_, so
// they are character numbers and not party positions.
constexpr size_t kVrell = 1, kZunka = 2, kAkwen = 3;

bool down(size_t c) { return global.hp[c] <= 0; }
bool writing() { return eng::exists<obj_writer>(); }

// Writes into message 0 and opens the battle text at once, so a caller must change its own state
// in the same pass or the line would be opened again on the next.
void line(eng::Instance& self, const char* text, const char* key) {
    global.typer = 6;
    global.fc = 0;
    scr_speaker("no_name");
    msgsetloc(0, text, key);
    scr_battletext_default(self);
}

// The row lines of this turn's toasts: they stay typed out until one confirm closes them all.
int g_rows[3] = {-4, -4, -4};
// The ids form a ring of three, one for each hero who can toast in a turn; -4 marks a free entry.
int g_row_next = 0;

void row_line(eng::Instance& self, const char* hero, const char* text, const char* key) {
    msgsetloc(0, text, key);
    g_rows[g_row_next] = int(scr_simultext(self, hero));
    g_row_next = (g_row_next + 1) % 3;
}

// Closes the row lines on a confirm once they are all typed out and nothing else is writing.
void close_rows() {
    // With no writer at all this starts false, so there is nothing to close. One writer whose id
    // is not in g_rows is enough to block the closing, which keeps a confirm meant for a
    // conversation from ending the rows.
    bool rows_only = eng::exists<obj_writer>();
    eng::with<obj_writer>([&](obj_writer& w) {
        rows_only &= std::find(std::begin(g_rows), std::end(g_rows), w.id) != std::end(g_rows);
    });
    // The ids are forgotten only when the call reports a closing; until then the same check is
    // made again on the next pass.
    if (rows_only && scr_terminate_writer() != 0) {
        std::fill(std::begin(g_rows), std::end(g_rows), -4);
        g_row_next = 0;
    }
}

// Gives the party position, 0 to 2, of a character number, or -1 if that character is not in the
// party; test for that before using it as an index.
int party_slot(double character) {
    for (int s = 0; s < 3; ++s)
        if (global.char_[size_t(s)] == character) return s;
    return -1;
}

// A Loosen's gain, never past 100, shown at the hostage (also when it is 0).
void loosen(obj_queen_enemy& q, double gain) {
    // At 97 a gain of 5 becomes 3, and at 100 it becomes 0. The mercy is credited even with no
    // hostage around; only the number and his shake need him.
    gain = std::min(gain, 100 - q.ulwickmercy);
    q.ulwickmercy += gain;
    if (auto* h = eng::find<obj_ulwickplug_enemy>(0)) {
        if (eng::Instance* n = bt::number_at(h->x, h->y + 20, gain, 5)) n->depth = q.depth - 1;
        h->user_event(0);
    }
}

}  // namespace

// Runs one pass of the ACT in progress. acting holds the chosen ACT and actcon its stage: 0 means
// not started, 1 means finished and waiting for its text to close, higher values belong to the
// throw and the SOUL ACTs. The handlers run before the final check, so an ACT that reaches 1 can
// be closed in the same pass.
void obj_queen_enemy::acts() {
    const bool sh = eng::exists<obj_queenshield_enemy>();
    // The menu index to its handler: the two SOUL ACTs sit one row higher under the shield.
    if (!sh) {
        // Menu 4 becomes 5 for Zunka and 5 becomes 6 for Akwen; the else keeps 4 from running on
        // to 6 in one pass. The mapping is applied on every pass, so acting may change again
        // later, and the actcon == 0 tests below keep a running ACT from starting another.
        if (acting == 4) acting = 5;
        else if (acting == 5) acting = 6;
    } else {
        if (acting == 3) acting = 5;
        else if (acting == 4) acting = 6;
    }
    const bool plug = eng::exists<obj_ulwickplug_enemy>();
    // Without the hostage neither the wire nor the toast handler runs, so index 1 falls to this
    // description.
    if (!plug && acting == 1 && actcon == 0) {
        line(*this, "* QUEEN - A self-made monarch of wires and wine.&* Cannot be spared./%",
             "obj_queen_enemy_slash_Step_0_gml_100_0");
        actcon = 1;
    }
    // sh was read at the top, so exactly one of the two sets can run in a pass while the hostage
    // is there, and the shared indices 1 and 2 are never taken twice.
    if (plug && !sh) act_loosen();
    if (plug && sh) act_toasts();
    // The throw needs the hostage present and the shield gone. Clearing acting leaves actcon alone
    // to carry it: 32 is the set-up, and act_throw goes on from 33.
    if (acting == 3 && actcon == 0 && plug && !sh) {
        actcon = 32;
        acting = 0;
        alarm[4] = 15;
        // Her place has to be saved before the move below starts, because act_throw sends her back
        // to it.
        rememberx = x;
        remembery = y;
        // con 1 lifts the hostage 200 pixels out of the way over ten steps; timer is reset so that
        // the lift starts from his hover.
        eng::with<obj_ulwickplug_enemy>([](obj_ulwickplug_enemy& h) {
            h.con = 1;
            h.timer = 0;
        });
        auto* hub = eng::instance_create<obj_queen_throw_controller>(camerax() + 380, cameray() + 50);
        throwcontroller = hub->id;
        scr_move_to_point_over_time(*this, x - 40, cameray() + 195, 8);
    }
    act_throw();
    if (acting == 5 && actcon == 0) {
        line(*this, "* The SOUL lends Zunka its power!/%", "obj_queen_enemy_slash_Step_0_gml_120_0");
        actcon = 10;
        acttimer2 = 0;
    }
    if (acting == 6 && actcon == 0) {
        line(*this, "* The SOUL lends Akwen its power!/%", "obj_queen_enemy_slash_Step_0_gml_121_0");
        actcon = 20;
        acttimer2 = 0;
    }
    act_soul(kZunka);
    act_soul(kAkwen);
    // The sip: once every toast text of the turn has closed.
    if (acting == 100) close_rows();
    // The toasts only fill shield_damage_buffer; the shield is charged here, once for the whole
    // turn. Clearing acting and setting actcon to 1 keeps the sip from repeating.
    if (acting == 100 && !writing()) {
        acting = 0;
        actcon = 1;
        drunk = 1;
        wineglasscon = 10;
        wineglasstimer = 0;
        // The buffer counts toast points, and shieldactmaxhp is how many of them make up a full
        // shield. With 10 of those and a shieldmaxhp of 200, a group toast of 3 takes 60. The test
        // avoids a division by zero; the points are dropped either way.
        if (shieldactmaxhp > 0) shieldhp -= shieldmaxhp * shield_damage_buffer / shieldactmaxhp;
        shield_damage_buffer = 0;
        if (auto* s = eng::find<obj_queenshield_enemy>(0)) s->user_event(0);
        line(*this, "* Queen sipped from her glass!/%", "obj_queen_enemy_slash_Step_0_gml_122_0");
    }
    // Wine droplets still in the air hold the turn back as text does. The ordering flags are
    // cleared here so that one turn's toasts can't affect the next.
    if (actcon == 1 && !writing() && !eng::exists<obj_queen_drink_droplet>()) {
        waitnextactzunka = waitnextactakwen = changesimulorder = 0;
        scr_nextact();
    }
}

// Each hero adds 5, or 8 when both others are down, and the group pull adds 15, as much as three
// single ones. For Zunka and Akwen the acting flags are cleared, since their branches don't test
// actcon and would otherwise pay out again on the next pass.
void obj_queen_enemy::act_loosen() {
    if (acting == 1 && actcon == 0) {
        line(*this, "* You loosened Ulwick's wire!/%", "obj_queen_enemy_slash_Step_0_gml_101_0");
        loosen(*this, down(kZunka) && down(kAkwen) ? 8 : 5);
        actcon = 1;
    }
    if (acting == 2 && actcon == 0) {
        line(*this, "* Everyone pulled at Ulwick's wire together!/%", "obj_queen_enemy_slash_Step_0_gml_102_0");
        loosen(*this, 15);
        actcon = 1;
    }
    if (actingzun == 1 && actconzun == 1) {
        line(*this, "* Zunka yanked at the wire!/%", "obj_queen_enemy_slash_Step_0_gml_103_0");
        loosen(*this, down(kVrell) && down(kAkwen) ? 8 : 5);
        actingzun = actconzun = 0;
        actcon = 1;
    }
    if (actingakw == 1 && actconakw == 1) {
        line(*this, "* Akwen gently untangled the wire!/%", "obj_queen_enemy_slash_Step_0_gml_104_0");
        loosen(*this, down(kVrell) && down(kZunka) ? 8 : 5);
        actingakw = actconakw = 0;
        actcon = 1;
    }
}

// A hero's first toast plays a conversation, later ones a short line, side by side where several
// repeat. The wait flags hold a hero back while text is open, and changesimulorder tells the later
// branches how to renumber the lines. A toast is worth 1 point, 2.5 if both others are down, and
// the group toast 3.
void obj_queen_enemy::act_toasts() {
    const bool zun = actingzun == 1, akw = actingakw == 1;
    // Taken before any branch runs, because the branches raise the counts and clear the acting
    // flags that these are built from.
    const bool zun_new = zun && zunkaflattercount == 0, akw_new = akw && akwenflattercount == 0;
    if (acting == 1 && actcon == 0) {
        shield_damage_buffer += down(kZunka) && down(kAkwen) ? 2.5 : 1;
        if (vrellflattercount == 0) {
            scr_speaker("no_name");
            msgsetloc(0, "* You raised a glass to the Queen's elegance!/", "obj_queen_enemy_slash_Step_0_gml_105_0");
            scr_anyface_next("queen", 0);
            msgnextloc("\\E0* Oh Ho Ho! Flattery Is The Finest Vintage!/%", "obj_queen_enemy_slash_Step_0_gml_106_0");
            scr_smallface(0, eng::Value("zunka"), 6, eng::Value(jp == 1 ? 458.0 : 338.0), eng::Value(46.0), stringsetloc("(Gross.)", "obj_queen_enemy_slash_Step_0_gml_107_0"));
            global.typer = 6;
            scr_battletext(*this);
            // The conversation needs the text box to itself, so both others wait until it has
            // closed.
            waitnextactzunka = waitnextactakwen = 1;
            const bool zun_old = zun && zunkaflattercount > 0, akw_old = akw && akwenflattercount > 0;
            // Picks how the repeat toasts follow the conversation: 1 puts Zunka and Akwen side by
            // side, 2 gives Akwen a full line and 5 gives Zunka one. If all three act and only
            // Akwen has toasted before, the result is 2: Zunka's own conversation comes next and
            // Akwen's line after it.
            if (zun && akw && zun_old && akw_old) changesimulorder = 1;
            else if ((zun && akw && !zun_old && akw_old) || (!zun && akw && akw_old)) changesimulorder = 2;
            else if (zun && !akw && zun_old) changesimulorder = 5;
        } else {
            // Only first toasts wait here. If Zunka is new and Akwen is not, Akwen's short line
            // takes order 1 beside this one while Zunka's conversation waits for both.
            if (zun_new) waitnextactzunka = 1;
            if (akw_new) waitnextactakwen = 1;
            if (zun_new && akw && !akw_new) changesimulorder = 3;
            // True when every other hero toasting this turn has a conversation to play. No short
            // line will then appear next to this one, so it gets the full line.
            const bool alone_firsts = (zun_new && akw_new) || (zun_new && !akw) || (akw_new && !zun);
            if (simultotal == 1 || alone_firsts) line(*this, "* You toasted the Queen again!/%", "obj_queen_enemy_slash_Step_0_gml_108_0");
            else row_line(*this, "vrell", "* You toasted!", "obj_queen_enemy_slash_Step_0_gml_109_0");
        }
        vrellflattercount += 1;
        acting = 100;
    }
    if (acting == 2 && actcon == 0) {
        shield_damage_buffer += 3;
        if (groupflattercount == 0) {
            scr_speaker("akwen");
            msgsetloc(0, "\\E0* To the Queen's... uh, shiny chair!/", "obj_queen_enemy_slash_Step_0_gml_110_0");
            scr_anyface_next("zunka", 0);
            msgnextloc("\\E0* Yeah! Cheers or whatever!/", "obj_queen_enemy_slash_Step_0_gml_111_0");
            scr_anyface_next("queen", 0);
            msgnextloc("\\E0* A Group Toast! How Deliciously Servile!/%", "obj_queen_enemy_slash_Step_0_gml_112_0");
            global.typer = 6;
            scr_battletext(*this);
        } else {
            line(*this, "* Everyone toasted the Queen together!/%", "obj_queen_enemy_slash_Step_0_gml_113_0");
        }
        groupflattercount += 1;
        acting = 100;
    }
    // The wait flag blocks only while text is open, so the toast starts on the first pass that
    // finds no writer.
    if (actingzun == 1 && actconzun == 1 && !(waitnextactzunka == 1 && writing())) {
        shield_damage_buffer += down(kVrell) && down(kAkwen) ? 2.5 : 1;
        if (zunkaflattercount == 0) {
            scr_speaker("no_name");
            msgsetloc(0, "* Zunka raised her glass, grudgingly./", "obj_queen_enemy_slash_Step_0_gml_114_0");
            scr_anyface_next("zunka", 0);
            msgnextloc("\\E0* Here's to... your, uh, wires./", "obj_queen_enemy_slash_Step_0_gml_115_0");
            scr_anyface_next("queen", 0);
            msgnextloc("\\E0* Charming! Simply Charming!/%", "obj_queen_enemy_slash_Step_0_gml_116_0");
            global.typer = 6;
            scr_battletext(*this);
            waitnextactakwen = 1;
            // Akwen would otherwise keep an order number meant for lines shown together; 2 gives
            // him a full line at order 0.
            if (akw) changesimulorder = 2;
        } else if (simultotal == 1 || changesimulorder == 5) {
            waitnextactakwen = 1;
            if (changesimulorder == 5) {
                simulorderzun = 0;
                changesimulorder = 0;
            }
            line(*this, "* Zunka toasted with a forced smile!/%", "obj_queen_enemy_slash_Step_0_gml_117_0");
        } else {
            // The opening conversation took no short line, so these two start over: Zunka at 0,
            // Akwen at 1.
            if (changesimulorder == 1) {
                simulorderzun = 0;
                simulorderakw = 1;
                changesimulorder = 0;
            }
            // A repeat toast may appear next to this one at once, but a first one has to wait for
            // it to close.
            if (akw) waitnextactakwen = akw_new ? 1 : 0;
            row_line(*this, "zunka", "* Zunka toasted!", "obj_queen_enemy_slash_Step_0_gml_118_0");
        }
        zunkaflattercount += 1;
        acting = 100;
        actingzun = actconzun = 0;
    }
    if (actingakw == 1 && actconakw == 1 && !(waitnextactakwen == 1 && writing())) {
        shield_damage_buffer += down(kVrell) && down(kZunka) ? 2.5 : 1;
        if (akwenflattercount == 0) {
            scr_speaker("no_name");
            msgsetloc(0, "* Akwen politely raised a glass./", "obj_queen_enemy_slash_Step_0_gml_119_0");
            scr_anyface_next("akwen", 0);
            msgnextloc("\\E0* Your Majesty has... great taste in&furniture!/", "obj_queen_enemy_slash_Step_0_gml_123_0");
            scr_anyface_next("queen", 0);
            msgnextloc("\\E0* Finally, A Boy Of Culture!/%", "obj_queen_enemy_slash_Step_0_gml_124_0");
            global.typer = 6;
            scr_battletext(*this);
        } else if (simultotal == 1 || changesimulorder == 2) {
            if (changesimulorder == 2) {
                simulorderakw = 0;
                changesimulorder = 0;
            }
            line(*this, "* Akwen toasted politely!/%", "obj_queen_enemy_slash_Step_0_gml_125_0");
        } else {
            if (changesimulorder == 3) {
                simulorderakw = 1;
                changesimulorder = 0;
            }
            row_line(*this, "akwen", "* Akwen toasted!", "obj_queen_enemy_slash_Step_0_gml_126_0");
        }
        akwenflattercount += 1;
        acting = 100;
        // Cleared so the toast counts once; akw above still holds the value from the start of the
        // pass.
        actingakw = actconakw = 0;
    }
}

// Steps through the throw on actcon: 33 swaps the heroes for the thrower, 34 and 36 are waits, 35
// packs up and 37 hands over to the common ending at 1. The stages must be passed in this order,
// as 35 relies on the hub and the saved position from the start of the ACT.
void obj_queen_enemy::act_throw() {
    if (actcon == 33) {
        global.typer = 6;
        global.fc = 0;
        if (aimact > 0) msgsetloc(0, "* Use UP and DOWN to Aim for the wires!", "obj_queen_enemy_slash_Step_0_gml_130_1");
        else
            msgsetsubloc(0, "* Press ~1 to throw, aim for the weakpoint!", scr_get_input_name(6),
                         "obj_queen_enemy_slash_Step_0_gml_130_0");
        scr_battletext_default(*this);
        eng::with<obj_herovrell>([](obj_herovrell& h) { h.visible = false; });
        // A fallback near the left of the view, used when there is no Zunka on screen to take the
        // place of.
        double zx = camerax() + 100, zy = cameray() + 150;
        eng::with<obj_herozunka>([&](obj_herozunka& h) {
            h.visible = false;
            zx = h.x;
            zy = h.y;
        });
        eng::instance_create<obj_queen_throwvrell>(zx, zy);
        actcon = 34;
    }
    if (actcon == 35) {
        if (auto* hub = eng::get<obj_queen_throw_controller>(int(throwcontroller))) {
            hub->con = 2;
            hub->lerpintimer = 0;
        }
        scr_move_to_point_over_time(*this, rememberx, remembery, 8);
        actcon = 36;
        // Longer than the 8 given to her move back, so she has time to settle first.
        alarm[4] = 25;
    }
    if (actcon == 37) actcon = 1;
}

// Called for both heroes on each pass; the stage numbers keep them apart, 10 to 12 for Zunka and
// 20 to 22 for Akwen. The first stage waits for the text, the second sets up the action and its
// effects, the third lets them play before the hero is released.
void obj_queen_enemy::act_soul(int hero) {
    const double base = hero == int(kZunka) ? 10 : 20;
    if (actcon == base || actcon == base + 2) acttimer2 += 1;
    // Goes on after ten passes even if the text is still open, or sooner once it has closed.
    if (actcon == base && (acttimer2 >= 10 || !writing())) {
        actcon = base + 1;
        acttimer2 = 0;
    }
    if (actcon == base + 1) {
        const int s = party_slot(hero);
        // Without the hero in the party no action is entered, but the effects and the stages still
        // run, so the ACT can finish.
        if (s >= 0) {
            const size_t k = size_t(s);
            global.charaction[k] = 2;
            global.charspecial[k] = hero == int(kZunka) ? 5 : 6;
            global.chartarget[k] = 0;
            global.faceaction[k] = 2;
            // Drops the hero's own ACT for this turn, as the powered action takes its place.
            if (hero == int(kZunka)) actingzun = 0;
            else actingakw = 0;
        }
        bt::sound("snd_boost");
        eng::Instance* vr = eng::find<obj_herovrell>(0);
        if (vr) {
            if (eng::Instance* a = bt::make("obj_animation_dx", vr->x + 30, vr->y + 50)) {
                a->sprite_index = spr("spr_soulshining");
                a->image_xscale = a->image_yscale = 2;
                a->image_speed = 1;
                a->depth = -20;
            }
            scr_oflash(*vr);
        }
        eng::Instance* other = hero == int(kZunka) ? static_cast<eng::Instance*>(eng::find<obj_herozunka>(0))
                                                   : static_cast<eng::Instance*>(eng::find<obj_heroakwen>(0));
        if (other) scr_oflash(*other);
        // The count restarts at 0, so the glow gets 20 further passes before the hero's state is
        // reset.
        actcon = base + 2;
        acttimer2 = 0;
    }
    if (actcon == base + 2 && acttimer2 >= 20) {
        eng::Instance* other = hero == int(kZunka) ? static_cast<eng::Instance*>(eng::find<obj_herozunka>(0))
                                                   : static_cast<eng::Instance*>(eng::find<obj_heroakwen>(0));
        if (other) bt::set(*other, "state", 0);
        actcon = 1;
    }
}
