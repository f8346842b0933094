/*
 * Runs the light-world pocket and the phone list, each eight slots where 0 means empty, with the
 * display names in a parallel list. A menu choice arrives in scr_litemuseb as a slot and an id; it
 * queues messages, opens them, and shifts the slot out when the item is spent or swaps its content
 * when a weapon is equipped. Adding fills the first empty slot and shifting closes the gap, so
 * later entries move down and slot numbers held across a change go stale. Names are stored, not
 * worked out on reading, so code that writes an id must refresh them afterwards. Story flags, the
 * room and the plot number choose which text a box of candy, the glass or a phone call gives.
 */
#include <cmath>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/text/dialogue_table.h"
#include "game/core/chapter.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/items/items.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"

namespace {

constexpr size_t light_slots = 8;  // entry 8 is the end mark
// Written to entry 8 when something is added. A shift replaces it with its fill value, so after a
// removal the mark is gone until the next add; loops must stop at light_slots, not search for it.
constexpr double end_mark = 999;
constexpr double trophy_item_used = 10;
constexpr double trophy_weapon_equipped = 26;

void trophy(double id) {
    eng::with<obj_event_manager>([id](obj_event_manager& m) { m.trigger_event(0, id); });
}

void sound(const char* name) { snd_play(snd_find(name)); }

// Adds at the first empty slot; false when all eight are full.
bool list_add(std::array<double, 9>& list, double id) {
    // Put back before the search, on a full list too, because an earlier shift may have left its
    // fill value in entry 8.
    list[light_slots] = end_mark;
    for (size_t s = 0; s < light_slots; ++s)
        if (list[s] == 0) {
            // Given 8, the list {3, 5, 0, ...} becomes {3, 5, 8, ...}. Nothing looks for
            // duplicates, so an id already held takes a second slot.
            list[s] = id;
            return true;
        }
    return false;
}

// Counts matching slots, so two bandages leave haveit 1 and itemcount 2, while the return value is
// the yes-or-no answer alone. Asking for id 0 counts the empty slots. Entry 8 stays out of the
// count, whatever it holds.
double light_check(eng::Instance* self, double id) {
    double n = 0;
    for (size_t s = 0; s < light_slots; ++s) n += global.litem[s] == id;
    const double have = n > 0 ? 1 : 0;
    leave_result(self, "haveit", have);
    leave_result(self, "itemcount", n);
    return have;
}

void light_get(eng::Instance* self, double id) {
    // Cleared first, because the caller reads noroom right after the call and a 1 left by an
    // earlier full pocket would look like a new failure.
    leave_result(self, "noroom", 0);
    if (!list_add(global.litem, id)) leave_result(self, "noroom", 1);
    scr_litemname();
}

// The ids are the ones scr_litemuseb and scr_litemdesc switch on, so a new item needs a case in
// all three. An id without a case here, 0 for an empty slot included, gives one space rather than
// an empty string.
std::string light_name(double id) {
    switch (eng::to_int(id)) {
        case 1: return stringsetloc("Hot Chocolate", "scr_litemname_slash_scr_litemname_line_1_0");
        case 2: return stringsetloc("Pencil", "scr_litemname_slash_scr_litemname_line_2_0");
        case 3: return stringsetloc("Bandage", "scr_litemname_slash_scr_litemname_line_3_0");
        case 4: return stringsetloc("Bouquet", "scr_litemname_slash_scr_litemname_line_4_0");
        case 5: return stringsetloc("Ball of Junk", "scr_litemname_slash_scr_litemname_line_5_0");
        case 6: return stringsetloc("Halloween Pencil", "scr_litemname_slash_scr_litemname_line_6_0");
        case 7: return stringsetloc("Lucky Pencil", "scr_litemname_slash_scr_litemname_line_7_0");
        case 8: return stringsetloc("Egg", "scr_litemname_slash_scr_litemname_line_8_0");
        case 9: return stringsetloc("Cards", "scr_litemname_slash_scr_litemname_line_9_0");
        case 10: return stringsetloc("Box of Heart Candy", "scr_litemname_slash_scr_litemname_line_10_0");
        case 11: return stringsetloc("Glass", "scr_litemname_slash_scr_litemname_line_11_0");
        case 12: return stringsetloc("Eraser", "scr_litemname_slash_scr_litemname_line_12_0");
        case 13: return stringsetloc("Mech. Pencil", "scr_litemname_slash_scr_litemname_line_13_0");
        case 14: return stringsetloc("Wristwatch", "scr_litemname_slash_scr_litemname_line_14_0");
        default: return " ";
    }
}

// A text opened from the light-world menu: no portrait, the light-world voice.
void show_text() { scr_writetext(0, "x", 0, 5); }

// An instance of the type showing the sprite within 20 px across and 40 px down of the player.
bool near_player(const char* type, const char* sprite) {
    const eng::TypeInfo* t = eng::type_find(type);
    const eng::TypeInfo* player = eng::type_find("obj_mainchara");
    const eng::Instance* p = player ? eng::world().find(*player, 0) : nullptr;
    const int spr = eng::sprite_find(sprite);
    // An unknown type or a missing player counts as not near. An unknown sprite has to stop here
    // too: instances whose sprite_index holds the same negative number would otherwise match.
    if (!t || !p || spr < 0) return false;
    // Measures between the two positions, not between sprite edges, and the limits themselves
    // count as near. With the player at (100, 100), an instance at (120, 140) is near and one at
    // (121, 100) is not.
    for (const eng::Instance* i : eng::world().snapshot(t))
        if (i->is_alive() && i->sprite_index == spr && std::abs(i->x - p->x) <= 20 &&
            std::abs(i->y - p->y) <= 40)
            return true;
    return false;
}

// The first matching case wins: the trade beats the hint about Ovkin, which beats sharing, and
// eating alone is what remains. The chocolatebox flag records the outcome as 4 for traded, 2 for
// shared and 1 for eaten alone; the hint leaves it untouched. In each case the line that closes
// the text ends in "/%" and the lines before it in "/", so a line added at the end must take over
// the "%".
void heart_candy(double slot) {
    bool used = true;
    if (near_player("obj_marker", "spr_wibb_d")) {
        global.lgold += 5;
        global.flag[chocolatebox] = 4;
        // The queue here begins with "next" calls instead of a message set at entry 0, so the
        // position has to be wound back by hand.
        global.msgno = -1;
        scr_anyface_next("wibb", 0);
        msgnextloc("* Oh!^1! Is that a box of chocolates?/", "scr_litemuseb_slash_scr_litemuseb_line_100_0");
        msgnextloc("* Heart-shaped ones^1, too./", "scr_litemuseb_slash_scr_litemuseb_line_101_0");
        msgnextloc("* You know^1, I've been meaning to pick some up./", "scr_litemuseb_slash_scr_litemuseb_line_102_0");
        msgnextloc("* For... uh^1, for someone./", "scr_litemuseb_slash_scr_litemuseb_line_103_0");
        msgnextloc("* Not that it's any of your business!/", "scr_litemuseb_slash_scr_litemuseb_line_104_0");
        msgnextloc("* ...Sorry^1. That came out wrong./", "scr_litemuseb_slash_scr_litemuseb_line_105_0");
        msgnextloc("* Tell you what^1. I'll take them off your hands./", "scr_litemuseb_slash_scr_litemuseb_line_106_0");
        msgnextloc("* Fair trade^1. Five bucks./", "scr_litemuseb_slash_scr_litemuseb_line_107_0");
        msgnextloc("* Don't tell anybody^1, okay?/", "scr_litemuseb_slash_scr_litemuseb_line_108_0");
        msgnextloc("* Especially not... well^1, anybody./", "scr_litemuseb_slash_scr_litemuseb_line_109_0");
        msgnextloc("* Pleasure doing business./", "scr_litemuseb_slash_scr_litemuseb_line_110_0");
        scr_anyface_next("none", 0);
        msgnextloc("* (You traded the chocolates for 5 money.)/%", "scr_litemuseb_slash_scr_litemuseb_line_111_0");
    } else if (near_player("obj_npc_sign", "spr_ovkind")) {
        // The hint keeps the box in its slot, so it can still be given away, traded or eaten
        // later.
        used = false;
        msgsetloc(0, "* (You could give Ovkin the chocolate if you talk to her.)/%", "scr_litemuseb_slash_scr_litemuseb_line_120_0");
    } else if (scr_havechar(2) != 0) {
        // Sets HP to 19 outright instead of adding to it, so the result is the same whatever HP
        // was before.
        global.lhp = 19;
        global.flag[chocolatebox] = 2;
        global.msgno = -1;
        scr_anyface_next("zunka", 0);
        msgnextloc("* Ooh^1, chocolates!/", "scr_litemuseb_slash_scr_litemuseb_line_130_0");
        msgnextloc("* Wait^1, those aren't yours^1, are they?/", "scr_litemuseb_slash_scr_litemuseb_line_131_0");
        msgnextloc("* ...Whatever^1. Finders keepers./", "scr_litemuseb_slash_scr_litemuseb_line_132_0");
        msgnextloc("* Half for me^1, half for you. Deal./", "scr_litemuseb_slash_scr_litemuseb_line_133_0");
        scr_anyface_next("none", 0);
        msgnextloc("* (You split the chocolates with Zunka.)/", "scr_litemuseb_slash_scr_litemuseb_line_134_0");
        msgnextloc("* (She ate most of them.)/", "scr_litemuseb_slash_scr_litemuseb_line_135_0");
        scr_anyface_next("zunka", 2);
        msgnextloc("* Heh^1. Not bad at all./", "scr_litemuseb_slash_scr_litemuseb_line_136_0");
        scr_anyface_next("none", 0);
        msgnextloc("* (Your stomach feels strange.)/%", "scr_litemuseb_slash_scr_litemuseb_line_137_0");
    } else {
        global.lhp = 19;
        global.flag[chocolatebox] = 1;
        msgsetloc(0, "* (You opened the box of chocolates.)/", "scr_litemuseb_slash_scr_litemuseb_line_140_0");
        msgnextloc("* (You ate them all^1, one after another^1, by yourself.)/", "scr_litemuseb_slash_scr_litemuseb_line_141_0");
        msgnextloc("* (You feel a little sick.)/%", "scr_litemuseb_slash_scr_litemuseb_line_142_0");
    }
    show_text();
    if (used) {
        // Runs after the text has been queued and shown. The entries behind this slot move down
        // one, so slot no longer points at the box from here on.
        scr_litemshift(slot, 0);
        trophy(trophy_item_used);
    }
}

// The glass is never used up; the flags make its scenes play once each. With character 2 present
// the first look gives her scene, the second "Nothing happened" and later ones "not very useful".
// Without her the hand scene comes first, then the same two. The "Nothing happened" step has one
// flag for both routes, so someone who has seen it on one route goes from the other route's own
// scene straight to the last line.
void glass() {
    if (scr_havechar(2) != 0 && global.flag[glasslook_zunka] == 0) {
        global.flag[glasslook_zunka] = 1;
        msgsetloc(0, "* (You looked at Zunka through the glass.)/", "scr_litemuseb_slash_scr_litemuseb_line_200_0");
        msgnextloc("* (For a moment^1, she looked like someone else entirely.)/", "scr_litemuseb_slash_scr_litemuseb_line_201_0");
        msgnextloc("* (Someone very far away.)/", "scr_litemuseb_slash_scr_litemuseb_line_202_0");
        msgnextloc("* (You blinked.)/", "scr_litemuseb_slash_scr_litemuseb_line_203_0");
        msgnextloc("* (Zunka was just picking her nose.)/%", "scr_litemuseb_slash_scr_litemuseb_line_204_0");
    } else if (scr_havechar(2) == 0 && global.flag[glasslook] == 0) {
        global.flag[glasslook] = 1;
        msgsetloc(0, "* (You held the glass up to your hand.)/", "scr_litemuseb_slash_scr_litemuseb_line_210_0");
        msgnextloc("* (For a moment^1, it didn't look like your hand at all.)/", "scr_litemuseb_slash_scr_litemuseb_line_211_0");
        msgnextloc("* (Then it did again.)/%", "scr_litemuseb_slash_scr_litemuseb_line_212_0");
    } else if (global.flag[glasslook_alone] == 0) {
        global.flag[glasslook_alone] = 1;
        msgsetloc(0, "* (You looked through the glass.)/", "scr_litemuseb_slash_scr_litemuseb_line_220_0");
        msgnextloc("* (Nothing happened.)/%", "scr_litemuseb_slash_scr_litemuseb_line_221_0");
    } else {
        msgsetloc(0, "* It doesn't seem very useful./%", "scr_litemuseb_slash_scr_litemuseb_line_230_0");
    }
    show_text();
}

// Starts the queue again at entry 0, so calling it a second time replaces what was queued before.
// call_home depends on this to overwrite its fallback text.
void ring() {
    msgsetloc(0, "* (Ring...^1) (Ring...)/", "scr_litemuseb_slash_scr_litemuseb_line_300_0");
}

// Hangs up: the face is cleared and the closing "/%" is added, so the lines of a call before it
// end in "/" and nothing may be queued after it.
void click() {
    scr_anyface_next("none", 0);
    msgnextloc("* (Click...)/%", "scr_litemuseb_slash_scr_litemuseb_line_399_0");
}

// Queues "Nobody picked up" first, then lets each matching block ring again and write over it. The
// blocks are separate tests, not a chain, so the last match decides the text. In room_ylvbathroom
// at plot 210, for example, the house call is queued and then replaced by the one for plot 210. At
// a plot and room that match nothing, such as plot 100 outside the house, the fallback is what
// shows.
void call_home() {
    snd_play_x(snd_find("snd_phone"), 0.7, 1);
    const std::string room = current_room_name();
    const double plot = global.plot;
    ring();
    msgnextloc("* (Nobody picked up.)/%", "scr_litemuseb_slash_scr_litemuseb_line_301_0");
    if (room == "room_vrellroom" || room == "room_vrellhallway" || room == "room_ylvbathroom") {
        // Set as soon as the room matches, even if a plot block further down then replaces the
        // text.
        global.flag[phonedhome] = 1;
        ring();
        scr_anyface_next("ylvane", 0);
        msgnextloc("* Hello^1? ...Vrell^1, is that you?/", "scr_litemuseb_slash_scr_litemuseb_line_310_0");
        msgnextloc("* You're calling from inside the house^1, honey./", "scr_litemuseb_slash_scr_litemuseb_line_311_0");
        msgnextloc("* If you want to talk^1, just come find me./", "scr_litemuseb_slash_scr_litemuseb_line_312_0");
        click();
    }
    if (room == "room_ylvhouse") {
        ring();
        msgnextloc("* (Somewhere in the house^1, a phone is ringing.)/", "scr_litemuseb_slash_scr_litemuseb_line_321_0");
        msgnextloc("* (You can't answer it. You're the one calling.)/%", "scr_litemuseb_slash_scr_litemuseb_line_322_0");
    }
    if (plot >= 9 && plot <= 20) {
        ring();
        if (room == "room_schoollobby" && plot == 9) {
            // The lobby has its own pair of calls at plot 9 and must be tested before the general
            // school call, whose range of 9 to 20 also covers it. The first lobby call sets
            // schoolcall as well, so a later call elsewhere skips the question about the partner
            // and goes to the library reply.
            if (global.flag[schoolcallseen] == 0) {
                global.flag[schoolcallseen] = 1;
                global.flag[schoolcall] = 1;
                scr_anyface_next("ylvane", 0);
                msgnextloc("* Oh^1! Vrell^1, I'm right here in the lobby./", "scr_litemuseb_slash_scr_litemuseb_line_340_0");
                if (global.flag[momcall] == 1)
                    msgnextloc("* You said you'd call about your project^1. How is it going?/", "scr_litemuseb_slash_scr_litemuseb_line_341_0");
                else
                    msgnextloc("* You didn't say a word at breakfast^1. Is everything all right?/", "scr_litemuseb_slash_scr_litemuseb_line_342_0");
                scr_anyface_next("ovkin", 0);
                msgnextloc("* (Psst^1. She's been waiting here for ten minutes.)/", "scr_litemuseb_slash_scr_litemuseb_line_343_0");
                scr_anyface_next("ylvane", 0);
                msgnextloc("* Well^1, have a nice time^1, dear./", "scr_litemuseb_slash_scr_litemuseb_line_344_0");
                click();
            } else {
                scr_anyface_next("ylvane", 0);
                msgnextloc("* Don't worry^1, I'll be at the library if you need me./", "scr_litemuseb_slash_scr_litemuseb_line_345_0");
                click();
            }
        } else if (global.flag[schoolcall] == 0) {
            scr_anyface_next("ylvane", 0);
            msgnextloc("* Hello^1, Vrell. Is it about the group project?/", "scr_litemuseb_slash_scr_litemuseb_line_350_0");
            msgnextloc("* Who is your partner this time?/", "scr_litemuseb_slash_scr_litemuseb_line_351_0");
            msgnextloc("* ...Well^1, be kind to them^1, whoever it is./", "scr_litemuseb_slash_scr_litemuseb_line_352_0");
            msgnextloc("* And do try to finish before dinner./", "scr_litemuseb_slash_scr_litemuseb_line_353_0");
            click();
            // Marks the project talk as done; the next general call within plots 9 to 20 takes the
            // branch below.
            global.flag[schoolcall] = 1;
        } else {
            scr_anyface_next("ylvane", 0);
            msgnextloc("* Going to the library^1? That's fine^1, dear./", "scr_litemuseb_slash_scr_litemuseb_line_360_0");
            msgnextloc("* Come home before it gets dark./", "scr_litemuseb_slash_scr_litemuseb_line_361_0");
            click();
        }
    }
    if (plot >= 200 && plot <= 209) {
        ring();
        scr_anyface_next("ylvane", 0);
        // The long talk plays once for the whole range of plots 200 to 209. After that a call gets
        // the one-line reply, and both end in the same click.
        if (global.flag[phonecall_end] == 0) {
            global.flag[phonecall_end] = 1;
            msgnextloc("* Vrell^1? Where have you been all day?/", "scr_litemuseb_slash_scr_litemuseb_line_371_0");
            msgnextloc("* The library called^1. They said you never came by./", "scr_litemuseb_slash_scr_litemuseb_line_372_0");
            msgnextloc("* ...I'm not angry^1. I was worried./", "scr_litemuseb_slash_scr_litemuseb_line_373_0");
            msgnextloc("* Come home soon^1, all right?/", "scr_litemuseb_slash_scr_litemuseb_line_374_0");
            msgnextloc("* I'll keep dinner warm for you./", "scr_litemuseb_slash_scr_litemuseb_line_375_0");
            msgnextloc("* Love you^1, honey./", "scr_litemuseb_slash_scr_litemuseb_line_376_0");
        } else {
            msgnextloc("* Still out^1? Don't be too late^1, dear./", "scr_litemuseb_slash_scr_litemuseb_line_377_0");
        }
        click();
    }
    if (plot == 210 || plot == 211) {
        ring();
        // One answered call is shared by plots 210 and 211: having called at 210, the player finds
        // everybody busy at 211. The room changes who speaks on that call, not whether it counts.
        if (global.flag[phonecall_last] == 0) {
            global.flag[phonecall_last] = 1;
            scr_anyface_next("ylvane", 0);
            if (room == "room_ylvbathroom") {
                msgnextloc("* Hello^1? ...Oh^1, it's for you. Here./", "scr_litemuseb_slash_scr_litemuseb_line_381_0");
                scr_anyface_next("zunka", 0);
                msgnextloc("* VRELL!^1! Why are you CALLING me?! I'm RIGHT HERE!/", "scr_litemuseb_slash_scr_litemuseb_line_382_0");
            } else {
                msgnextloc("* Hello^1? Vrell?/", "scr_litemuseb_slash_scr_litemuseb_line_383_0");
                msgnextloc("* Why are you calling the house^1? Is something wrong?/", "scr_litemuseb_slash_scr_litemuseb_line_384_0");
            }
            click();
        } else {
            // Closes the text with its own "/%", which is why this branch has no click().
            msgnextloc("* (Everybody seems too busy to pick up.)/%", "scr_litemuseb_slash_scr_litemuseb_line_385_0");
        }
    }
    // Opened once, after the last block, because an earlier block's text may still be replaced.
    show_text();
}

}  // namespace

// Both forms share one body. The form without an instance passes nullptr, as there is no caller to
// hold noroom, haveit or itemcount; such code can use the returned value of scr_litemcheck, but
// scr_litemget returns nothing.
void scr_litemget(eng::Instance& self, double id) { light_get(&self, id); }
void scr_litemget(double id) { light_get(nullptr, id); }
double scr_litemcheck(eng::Instance& self, double id) { return light_check(&self, id); }
double scr_litemcheck(double id) { return light_check(nullptr, id); }

// Takes out the first match and leaves further copies: removing 3 from {3, 3, 5} gives {3, 5}. An
// id that is not held changes nothing, and the caller is not told.
void scr_litemremove(double id) {
    for (size_t s = 0; s < light_slots; ++s)
        if (global.litem[s] == id) {
            scr_litemshift(double(s), 0);
            // Must stop here. The shift has just moved the next entry into this slot, and
            // searching on could remove a second copy.
            return;
        }
}

// Drops one slot by copying each later entry down. With fill 0, shifting slot 1 of {1, 3, 8, 0,
// ...} gives {1, 8, 0, ...}. The fill goes into entry 8 before the loop, because the last copy
// reads that entry into slot 7. A slot of 8 or more moves no item.
void scr_litemshift(double slot, double fill) {
    global.litem[light_slots] = fill;
    // Written as a negation so that NaN is caught along with negative numbers; neither may reach
    // the cast to size_t. Both act on slot 0.
    if (!(slot >= 0)) slot = 0;
    for (size_t s = size_t(slot); s < light_slots; ++s) global.litem[s] = global.litem[s + 1];
    scr_litemname();
}

// Rebuilds the eight names from the ids. Code that writes to global.litem directly must call it
// afterwards, as scr_lweaponeq does, or the list shows the names of the old contents.
void scr_litemname() {
    for (size_t s = 0; s < light_slots; ++s) global.litemname[s] = light_name(global.litem[s]);
}

// Adds to the phone list by the same rules as the pocket: first empty slot, no check for
// duplicates, and noroom 1 when all eight are taken.
void scr_phoneadd(eng::Instance& self, double id) {
    leave_result(&self, "noroom", list_add(global.phone, id) ? 0 : 1);
    scr_phonename();
}

// Two of these names depend on the chapter, the plot and a flag as they stand at the moment of the
// call, so it has to run again when those change, not just when a number is added. Ids other than
// 201 and 202 get a single space.
void scr_phonename() {
    for (size_t s = 0; s < light_slots; ++s) {
        const double id = global.phone[s];
        std::string name = " ";
        if (id == 201)
            name = global.chapter == 2 && global.plot == 9
                       ? stringsetloc("Call Ylvane", "scr_phonename_slash_scr_phonename_line_3_0")
                       : stringsetloc("Call Home", "scr_phonename_slash_scr_phonename_line_4_0");
        if (id == 202)
            name = global.flag[grocerphone] >= 2
                       ? stringsetloc("Not Wibb's Number", "scr_phonename_slash_scr_phonename_line_6_0")
                       : stringsetloc("Wibb's Number", "scr_phonename_slash_scr_phonename_line_7_0");
        global.phonename[s] = name;
    }
}

// Queues the description without opening it; showing it is left to the caller. A description in
// two parts ends entry 0 in "/" and puts the "%" on entry 1.
void scr_litemdesc(double id) {
    // Joins name and text into entry 0, so id 8 starts as: * "Egg" - Not too important. The texts
    // passed in therefore carry no leading "* " of their own.
    auto named = [](const std::string& name, const std::string& rest) {
        msgset(0, "* \"" + name + "\" - " + rest);
    };
    switch (eng::to_int(id)) {
        case 1: named(light_name(1), stringsetloc("Topped with home-made marshmallows in the shape of bunnies./%", "scr_litemdesc_slash_scr_litemdesc_line_1_0")); break;
        case 2: named(light_name(2), stringsetloc("Weapon 1 AT&* Mightier than a sword?&* Maybe equal at best./%", "scr_litemdesc_slash_scr_litemdesc_line_2_0")); break;
        case 3: named(light_name(3), stringsetloc("Heals 10 HP&* It has cartoon characters on it./%", "scr_litemdesc_slash_scr_litemdesc_line_3_0")); break;
        case 4:
            named(light_name(4), stringsetloc("A bouquet of beautiful flowers in many colors./", "scr_litemdesc_slash_scr_litemdesc_line_4_0"));
            msgset(1, stringsetloc("* Perhaps it could be offered to someone./%", "scr_litemdesc_slash_scr_litemdesc_line_4_1"));
            break;
        case 5: {
            // Both branches open with the same sentence under different keys. The difference is
            // its ending: "/" when the marshmallow line follows, "/%" when it stands alone.
            if (scr_itemcheck(1) != 0) {
                named(light_name(5), stringsetloc("A small ball of accumulated things in your pocket./", "scr_litemdesc_slash_scr_litemdesc_line_5_1"));
                msgset(1, stringsetloc("* It smells like scratch'n'sniff marshmallow stickers./%", "scr_litemdesc_slash_scr_litemdesc_line_5_2"));
            } else {
                named(light_name(5), stringsetloc("A small ball of accumulated things in your pocket./%", "scr_litemdesc_slash_scr_litemdesc_line_5_0"));
            }
            break;
        }
        case 6: named(light_name(6), stringsetloc("Weapon 1 AT&* Orange with black bats on it./%", "scr_litemdesc_slash_scr_litemdesc_line_6_0")); break;
        case 7: named(light_name(7), stringsetloc("Weapon 1 AT&* Covered in green duvudus and rainbows./%", "scr_litemdesc_slash_scr_litemdesc_line_7_0")); break;
        case 8: named(light_name(8), stringsetloc("Not too important^1, not too unimportant./%", "scr_litemdesc_slash_scr_litemdesc_line_8_0")); break;
        case 9: named(light_name(9), stringsetloc("The Jack of Spades^1, and the Rules Card./%", "scr_litemdesc_slash_scr_litemdesc_line_9_0")); break;
        case 10: named(light_name(10), stringsetloc("It's not yours^1. Will that stop you?/%", "scr_litemdesc_slash_scr_litemdesc_line_10_0")); break;
        case 11:
            msgsetloc(0, "* There is a small shard of something in your pocket./", "scr_litemdesc_slash_scr_litemdesc_line_11_0");
            msgset(1, stringsetloc("* It feels like glass, but.../%", "scr_litemdesc_slash_scr_litemdesc_line_11_1"));
            break;
        case 12: named(light_name(12), stringsetloc("Weapon 1 AT&* Pink^1, it bounces when thrown on the ground./%", "scr_litemdesc_slash_scr_litemdesc_line_12_0")); break;
        // Uses a longer name than light_name(13), which gives the short "Mech. Pencil" for the
        // list.
        case 13: named(stringsetloc("Mechanical Pencil", "scr_litemdesc_slash_scr_litemdesc_line_13_1"), stringsetloc("1 AT&* It's tempting to click it repeatedly./%", "scr_litemdesc_slash_scr_litemdesc_line_13_0")); break;
        case 14: named(light_name(14), stringsetloc("Armor 1 DF&* Maybe an expensive antique.&* Stuck before half past noon./%", "scr_litemdesc_slash_scr_litemdesc_line_14_0")); break;
        // Id 0 is an empty slot, and the default below answers an id that has no description.
        case 0: msgsetloc(0, "* Your heartbeat quickened./%", "scr_litemdesc_slash_scr_litemdesc_line_0_0"); break;
        default: msgsetloc(0, "* Your eyesight became blurry./%", "scr_litemdesc_slash_scr_litemdesc_line_99_0"); break;
    }
}

// Trades places with the weapon in use: with 2 equipped and 6 in slot 3, equipping slot 3 leaves 2
// in the slot and 6 equipped. The number of items stays the same, so callers must not shift the
// slot as well.
void scr_lweaponeq(double slot, double weapon) {
    // Has to come before lweapon is overwritten, or the old weapon would be lost. A slot outside 0
    // to 7 equips the weapon without touching the pocket.
    if (slot >= 0 && slot < double(light_slots)) global.litem[size_t(slot)] = global.lweapon;
    global.lweapon = weapon;
    if (weapon == 2 || weapon == 6 || weapon == 7) global.lwstrength = 1;
    scr_litemname();
    // A slot of -1 equips without reporting the trophy.
    if (slot != -1) trophy(trophy_weapon_equipped);
}

// With 15 of 20 HP, healing 10 reaches 25, is cut to 20 and leaves maxedout 1. With 5 of 20 it
// reaches 15 and leaves maxedout 0.
void scr_lrecover(eng::Instance& self, double amount) {
    double maxedout = 0;
    if (global.lhp < global.lmaxhp) global.lhp += amount;
    else maxedout = 1;
    // The second test keeps HP that was already at or above the maximum as it was: 25 of 20 stays
    // 25, since maxedout was set above.
    if (global.lhp >= global.lmaxhp && maxedout == 0) {
        global.lhp = global.lmaxhp;
        maxedout = 1;
    }
    // Reports the amount asked for, not the HP actually gained; 10 is left even when 5 were
    // missing.
    leave_result(&self, "recovered", amount);
    leave_result(&self, "maxedout", maxedout);
}

// Expects the caller to have put an opening line in msg[0] without the closing "/%", because the
// result is appended there and brings its own. It also opens the text, so the caller must not do
// that again. Healing comes first, since it leaves the maxedout value that picks the wording.
void scr_lrecoitem(eng::Instance& self, double amount) {
    scr_lrecover(self, amount);
    std::string m = global.msg[0] + " &";
    if (self.field("maxedout").num() == 0)
        m += stringsetsubloc("* You recovered ~1 HP!/%", amount, "scr_lrecoitem_slash_scr_lrecoitem_line_5_0");
    else
        m += stringsetloc("* Your HP was maxed out./%", "scr_lrecoitem_slash_scr_lrecoitem_line_7_0");
    global.msg[0] = m;
    show_text();
}

// Items and phone numbers share this switch; the calls, 201 and 202, ignore the slot. The hot
// chocolate, the bandage and usually the heart candy are spent, pencils are exchanged, and the
// rest stay in the pocket.
void scr_litemuseb(eng::Instance& self, double slot, double id) {
    global.msc = 0;
    switch (eng::to_int(id)) {
        case 1:
            msgsetloc(0, "* You drank the hot chocolate^1.&* It tasted wonderful^1.&* Your throat tightened.../%", "scr_litemuseb_slash_scr_litemuseb_line_1_0");
            sound("snd_swallow");
            show_text();
            scr_litemshift(slot, 0);
            break;
        case 2:
            msgsetloc(0, "* You equipped the Pencil./%", "scr_litemuseb_slash_scr_litemuseb_line_2_0");
            // Puts the previous weapon into this slot, which is why no shift follows for the
            // pencils.
            scr_lweaponeq(slot, 2);
            sound("snd_item");
            show_text();
            break;
        case 3:
            // Left open, without "/%", for scr_lrecoitem to finish with the healing line.
            msgsetloc(0, "* You re-applied the bandage.", "scr_litemuseb_slash_scr_litemuseb_line_3_0");
            scr_lrecoitem(self, 1);
            scr_litemshift(slot, 0);
            break;
        case 4:
            msgsetloc(0, "* You held out the flowers^1.&* A floral scent fills the air^1.&* Nothing happened./%", "scr_litemuseb_slash_scr_litemuseb_line_4_0");
            show_text();
            break;
        case 5:
            msgsetloc(0, "* You looked at the junk ball in admiration^1.&* Nothing happened./%", "scr_litemuseb_slash_scr_litemuseb_line_5_0");
            show_text();
            break;
        case 6:
            msgsetloc(0, "* You equipped the Halloween Pencil./%", "scr_litemuseb_slash_scr_litemuseb_line_6_0");
            scr_lweaponeq(slot, 6);
            sound("snd_item");
            show_text();
            break;
        case 7:
            msgsetloc(0, "* You equipped the Lucky Pencil./%", "scr_litemuseb_slash_scr_litemuseb_line_7_0");
            scr_lweaponeq(slot, 7);
            sound("snd_item");
            show_text();
            break;
        case 8:
            msgsetloc(0, "* You used the Egg./%", "scr_litemuseb_slash_scr_litemuseb_line_8_0");
            sound("snd_egg");
            show_text();
            break;
        case 9:
            msgsetloc(0, "* You held the cards^1.&* They felt flimsy between your fingers./%", "scr_litemuseb_slash_scr_litemuseb_line_9_0");
            show_text();
            break;
        case 10: heart_candy(slot); break;
        case 11: glass(); break;
        case 201: call_home(); break;
        case 202:
            // Replaces the 0 set at the top. This call gets its text from scr_text and opens the
            // dialogue itself with d_make instead of going through show_text.
            global.msc = 375;
            scr_text(self, 375);
            global.typer = 5;
            global.fc = 0;
            d_make();
            break;
        default: break;  // the eraser, the mechanical pencil and the watch do nothing
    }
}
