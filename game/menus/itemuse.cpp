/*
 * Carries out what an item, key item or overworld spell does. scr_itemuse takes the target from
 * global.charselect, switches on the id and reports through the controller's variables usable and
 * replaceable, which the caller reads to decide whether the item leaves the bag. Healing goes
 * through scr_healitem and scr_healitem_all, text through scr_itemdialoguer. After an ordinary
 * item has been used, remarks picks which companions speak and in what order, and remark finds
 * their line in the table. Party positions run 0 to 2, character ids 1 to 4, and the two must not
 * be mixed.
 */
#include "game/menus/itemuse.h"

#include <algorithm>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/battle/heal.h"
#include "game/items/tea.h"
#include "game/core/interact_states.h"
#include "game/menus/menu_writers.h"
#include "game/core/flags.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/menus/menu_companions.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"

// Heals one party position. Positions outside 0 to 2 and empty places are ignored, so a charselect
// of -1 or 3 has no effect here. It returns nothing, so a caller can't tell whether anyone was
// healed.
void scr_healitem(obj_darkcontroller&, double slot, double amount) {
    if (slot < 0 || slot > 2) return;
    if (global.char_[size_t(slot)] <= 0) return;
    scr_heal(slot, amount);
    // The number shows what was asked for, not what fitted under the maximum.
    scr_healnumber(slot, amount);
}

void scr_healitem_all(obj_darkcontroller& self, double amount) {
    scr_healall(amount);
    // One number per member present. The clamp holds the loop to the three party places whatever
    // chartotal says.
    for (int s = 0; s < std::clamp(eng::to_int(self.chartotal), 0, 3); ++s)
        scr_healnumber(s, amount);
}

// Leaves the menu for a text box. The message must already be set when this is called, as the
// callers here do with msgsetloc first.
void scr_itemdialoguer(obj_darkcontroller& self) {
    global.interact = interact::menu_text;
    self.charcon = 0;
    global.menuno = -1;
    d_make();
}

namespace {

// One line per companion and case: item, speaker, the chosen member (0 when any).
struct Remark {
    // speaker and chosen are character ids, not party positions. A chosen of 0 fits any eater, and
    // also the party items, where there is no single eater.
    int item, speaker, chosen;
    const char* text;
    const char* key;
};
// remark takes the first row that fits, so a row with chosen 0 placed above a specific one for the
// same item and speaker would hide it. Items whose lines depend on the eater, 1, 2 and 18 to 21,
// use specific ids throughout; the others use 0.
const Remark remark_lines[] = {
    {1, 2, 2, "Sweet. Ish.", "scr_itemuse_slash_scr_itemuse_line_1_100"},
    {1, 2, 3, "Save me one!", "scr_itemuse_slash_scr_itemuse_line_1_101"},
    {1, 3, 3, "Star-shaped! Yum!", "scr_itemuse_slash_scr_itemuse_line_1_102"},
    {1, 4, 4, "...too sugary.", "scr_itemuse_slash_scr_itemuse_line_1_103"},
    {2, 2, 2, "Minty. Gross.", "scr_itemuse_slash_scr_itemuse_line_2_104"},
    {2, 3, 2, "Zunka looks fresher!", "scr_itemuse_slash_scr_itemuse_line_2_105"},
    {2, 2, 3, "Don't waste it on him.", "scr_itemuse_slash_scr_itemuse_line_2_106"},
    {2, 3, 3, "I feel revived!", "scr_itemuse_slash_scr_itemuse_line_2_107"},
    {2, 4, 4, "Cool. Like snow.", "scr_itemuse_slash_scr_itemuse_line_2_108"},
    {6, 2, 0, "Cake! Finally!", "scr_itemuse_slash_scr_itemuse_line_6_109"},
    {6, 3, 0, "It's the best cake!", "scr_itemuse_slash_scr_itemuse_line_6_110"},
    {6, 4, 0, "Sweet... thank you.", "scr_itemuse_slash_scr_itemuse_line_6_111"},
    {7, 2, 0, "It spins. Whatever.", "scr_itemuse_slash_scr_itemuse_line_7_112"},
    {7, 3, 0, "Wheee! Spinny!", "scr_itemuse_slash_scr_itemuse_line_7_113"},
    {7, 4, 0, "Dizzy... but nice.", "scr_itemuse_slash_scr_itemuse_line_7_114"},
    {8, 2, 0, "Greasy. I like it.", "scr_itemuse_slash_scr_itemuse_line_8_115"},
    {8, 3, 0, "A mystery burger!", "scr_itemuse_slash_scr_itemuse_line_8_116"},
    {8, 4, 0, "It's still frozen.", "scr_itemuse_slash_scr_itemuse_line_8_117"},
    {9, 2, 0, "That's it? A crumb?", "scr_itemuse_slash_scr_itemuse_line_9_118"},
    {9, 3, 0, "Hoxby baked it!", "scr_itemuse_slash_scr_itemuse_line_9_119"},
    {9, 4, 0, "Tiny. Like him.", "scr_itemuse_slash_scr_itemuse_line_9_120"},
    {10, 2, 0, "Leaves. Great.", "scr_itemuse_slash_scr_itemuse_line_10_121"},
    {10, 3, 0, "So... healthy...", "scr_itemuse_slash_scr_itemuse_line_10_122"},
    {10, 4, 0, "Crisp. I love it.", "scr_itemuse_slash_scr_itemuse_line_10_123"},
    {11, 2, 0, "Clubs? Not hearts?", "scr_itemuse_slash_scr_itemuse_line_11_124"},
    {11, 3, 0, "A sandwich for all!", "scr_itemuse_slash_scr_itemuse_line_11_125"},
    {11, 4, 0, "Sharing is nice.", "scr_itemuse_slash_scr_itemuse_line_11_126"},
    {12, 2, 0, "Hearts. Gross. Good.", "scr_itemuse_slash_scr_itemuse_line_12_127"},
    {12, 3, 0, "Donuts are the best!", "scr_itemuse_slash_scr_itemuse_line_12_128"},
    {12, 4, 0, "The glaze is warm.", "scr_itemuse_slash_scr_itemuse_line_12_129"},
    {13, 2, 0, "Bleh. Chocolate.", "scr_itemuse_slash_scr_itemuse_line_13_130"},
    {13, 3, 0, "Shiny chocolate!", "scr_itemuse_slash_scr_itemuse_line_13_131"},
    {13, 4, 0, "I'll share this.", "scr_itemuse_slash_scr_itemuse_line_13_132"},
    {14, 2, 0, "My FAVORITE.", "scr_itemuse_slash_scr_itemuse_line_14_133"},
    {14, 3, 0, "Whose favourite?", "scr_itemuse_slash_scr_itemuse_line_14_134"},
    {14, 4, 0, "Too big for me.", "scr_itemuse_slash_scr_itemuse_line_14_135"},
    {15, 2, 0, "Smells like a duke.", "scr_itemuse_slash_scr_itemuse_line_15_136"},
    {15, 3, 0, "Fancy sauce!", "scr_itemuse_slash_scr_itemuse_line_15_137"},
    {15, 4, 0, "Warm and rich.", "scr_itemuse_slash_scr_itemuse_line_15_138"},
    {16, 2, 0, "It... sang?", "scr_itemuse_slash_scr_itemuse_line_16_139"},
    {16, 3, 0, "A musical bagel!", "scr_itemuse_slash_scr_itemuse_line_16_140"},
    {16, 4, 0, "Crunchy notes.", "scr_itemuse_slash_scr_itemuse_line_16_141"},
    {18, 2, 1, "Vrell's tea? Sure.", "scr_itemuse_slash_scr_itemuse_line_18_142"},
    {18, 4, 1, "He made his own tea...", "scr_itemuse_slash_scr_itemuse_line_18_143"},
    {18, 2, 2, "Not bad, Vrell.", "scr_itemuse_slash_scr_itemuse_line_18_144"},
    {18, 3, 2, "Zunka likes it!", "scr_itemuse_slash_scr_itemuse_line_18_145"},
    {18, 3, 3, "Vrell's tea is so kind!", "scr_itemuse_slash_scr_itemuse_line_18_146"},
    {18, 2, 3, "He's gonna cry.", "scr_itemuse_slash_scr_itemuse_line_18_147"},
    {18, 4, 4, "It's... warm.", "scr_itemuse_slash_scr_itemuse_line_18_148"},
    {19, 2, 1, "Ivrana's? Cold.", "scr_itemuse_slash_scr_itemuse_line_19_149"},
    {19, 3, 1, "So refreshing!", "scr_itemuse_slash_scr_itemuse_line_19_150"},
    {19, 4, 1, "I hope it's good.", "scr_itemuse_slash_scr_itemuse_line_19_151"},
    {19, 2, 2, "Brain freeze!", "scr_itemuse_slash_scr_itemuse_line_19_152"},
    {19, 3, 2, "Zunka shivered!", "scr_itemuse_slash_scr_itemuse_line_19_153"},
    {19, 3, 3, "Like a snowflake!", "scr_itemuse_slash_scr_itemuse_line_19_154"},
    {19, 4, 4, "My own... hm.", "scr_itemuse_slash_scr_itemuse_line_19_155"},
    {20, 2, 1, "Akwen's tea. Sweet.", "scr_itemuse_slash_scr_itemuse_line_20_156"},
    {20, 3, 1, "Do you like it?!", "scr_itemuse_slash_scr_itemuse_line_20_157"},
    {20, 2, 2, "Too sweet. Fine.", "scr_itemuse_slash_scr_itemuse_line_20_158"},
    {20, 3, 2, "I made it for you!", "scr_itemuse_slash_scr_itemuse_line_20_159"},
    {20, 3, 3, "Tastes like me!", "scr_itemuse_slash_scr_itemuse_line_20_160"},
    {20, 4, 4, "Sweet... thank you.", "scr_itemuse_slash_scr_itemuse_line_20_161"},
    {21, 2, 1, "Drink it. Now.", "scr_itemuse_slash_scr_itemuse_line_21_162"},
    {21, 3, 1, "Zunka made tea?!", "scr_itemuse_slash_scr_itemuse_line_21_163"},
    {21, 2, 2, "My own? Obviously great.", "scr_itemuse_slash_scr_itemuse_line_21_164"},
    {21, 3, 3, "So bitter...!", "scr_itemuse_slash_scr_itemuse_line_21_165"},
    {21, 2, 3, "Don't spit it out.", "scr_itemuse_slash_scr_itemuse_line_21_166"},
    {21, 4, 4, "It's... so strong.", "scr_itemuse_slash_scr_itemuse_line_21_167"},
    {22, 2, 0, "Double burger. Nice.", "scr_itemuse_slash_scr_itemuse_line_22_168"},
    {22, 3, 0, "There's more left!", "scr_itemuse_slash_scr_itemuse_line_22_169"},
    {22, 4, 0, "Half is enough.", "scr_itemuse_slash_scr_itemuse_line_22_170"},
    {23, 2, 0, "Glows in my mouth.", "scr_itemuse_slash_scr_itemuse_line_23_171"},
    {23, 3, 0, "Sparkly candy!", "scr_itemuse_slash_scr_itemuse_line_23_172"},
    {23, 4, 0, "It tastes like light.", "scr_itemuse_slash_scr_itemuse_line_23_173"},
    {24, 2, 0, "Don't ask what's in it.", "scr_itemuse_slash_scr_itemuse_line_24_174"},
    {24, 3, 0, "Butler juice!", "scr_itemuse_slash_scr_itemuse_line_24_175"},
    {24, 4, 0, "Very... refined.", "scr_itemuse_slash_scr_itemuse_line_24_176"},
    {25, 2, 0, "It's full of bugs.", "scr_itemuse_slash_scr_itemuse_line_25_177"},
    {25, 3, 0, "Code noodles!", "scr_itemuse_slash_scr_itemuse_line_25_178"},
    {25, 4, 0, "It compiles.", "scr_itemuse_slash_scr_itemuse_line_25_179"},
    {26, 2, 0, "Crunchy. Okay.", "scr_itemuse_slash_scr_itemuse_line_26_180"},
    {26, 3, 0, "Cookie time!", "scr_itemuse_slash_scr_itemuse_line_26_181"},
    {26, 4, 0, "It's a bit warm.", "scr_itemuse_slash_scr_itemuse_line_26_182"},
    {30, 2, 0, "Dust. In my mouth.", "scr_itemuse_slash_scr_itemuse_line_30_183"},
    {30, 3, 0, "I feel sparkly!", "scr_itemuse_slash_scr_itemuse_line_30_184"},
    {30, 4, 0, "A little better.", "scr_itemuse_slash_scr_itemuse_line_30_185"},
    {31, 2, 0, "Bright. Too bright.", "scr_itemuse_slash_scr_itemuse_line_31_186"},
    {31, 3, 0, "I'm shining!", "scr_itemuse_slash_scr_itemuse_line_31_187"},
    {31, 4, 0, "Warm light...", "scr_itemuse_slash_scr_itemuse_line_31_188"},
    {32, 2, 0, "Poison. Tasty.", "scr_itemuse_slash_scr_itemuse_line_32_189"},
    {32, 3, 0, "Why did I eat that?!", "scr_itemuse_slash_scr_itemuse_line_32_190"},
    {32, 4, 0, "It didn't hurt me.", "scr_itemuse_slash_scr_itemuse_line_32_191"},
};

// Finds the party position of a character id, or -1 if that character isn't in the party.
int slot_of(int character) {
    for (int s = 0; s < 3; ++s)
        if (eng::to_int(global.char_[size_t(s)]) == character) return s;
    return -1;
}

// Shows one companion's line beside their place in the party. An absent companion or a missing row
// means silence, so the lists in remarks can name anyone without checking who is present.
void remark(int item, int speaker, int chosen) {
    int slot = slot_of(speaker);
    if (slot < 0) return;
    for (const Remark& r : remark_lines)
        if (r.item == item && r.speaker == speaker && (r.chosen == 0 || r.chosen == chosen)) {
            scr_itemcomment(slot, stringsetloc(r.text, r.key));
            return;
        }
}

// Who speaks up after an item, in order.
void remarks(int item, int who) {
    // Tries all three companions; remark drops the ones who aren't in the party.
    auto each_present = [&] {
        for (int c = 2; c <= 4; ++c) remark(item, c, who);
    };
    // Only the eater speaks, although the table has lines for all three companions. It stays quiet
    // when who is 0 or 1.
    auto chosen_one = [&] {
        if (who >= 2 && who <= 4) remark(item, who, who);
    };
    auto seq = [&](std::initializer_list<int> speakers) {
        for (int c : speakers) remark(item, c, who);
    };
    switch (item) {
        case 1:
            if (who == 2) seq({2});
            if (who == 3) seq({2, 3});
            if (who == 4) seq({4});
            break;
        case 2:
            if (who == 2) seq({2, 3});
            if (who == 3) seq({2, 3});
            if (who == 4) seq({4});
            break;
        // Five of these are party items used with who 0, which fits because their table rows have
        // chosen 0.
        case 6: case 7: case 11: case 25: case 30: case 31:
            each_present();
            break;
        case 18:
            if (who == 1) seq({2, 4});
            if (who == 2) seq({2, 3});
            if (who == 3) seq({3, 2});
            if (who == 4) seq({4});
            break;
        case 19:
            if (who == 1) each_present();
            if (who == 2) seq({2, 3});
            if (who == 3) seq({3});
            if (who == 4) seq({4});
            break;
        case 20:
            if (who == 1) seq({2, 3});
            if (who == 2) seq({2, 3});
            if (who == 3) seq({3});
            if (who == 4) seq({4});
            break;
        case 21:
            if (who == 1) seq({2, 3});
            if (who == 2) seq({2});
            if (who == 3) seq({3, 2});
            if (who == 4) seq({4});
            break;
        case 8: case 9: case 10: case 12: case 13: case 14: case 15: case 16:
        case 22: case 23: case 24: case 26: case 32:
            chosen_one();
            break;
        default:
            break;
    }
}

}  // namespace

// Applies the effect of item id; ids from 300 up are key items. Cases that only show text leave
// usable at 0, so the item stays in the bag. An unknown id does nothing and is kept as well.
void scr_itemuse(obj_darkcontroller& self, double id) {
    // Both are cleared first because the caller reads them afterwards. A value left from the
    // previous item could remove or replace this one.
    self.set_var("usable", 0);
    self.set_var("replaceable", 0);
    int slot = eng::to_int(global.charselect);
    // Position to character id. For the whole party charselect is 3, which gives who 0 and avoids
    // reading past the party places.
    int who = slot >= 0 && slot < 3 ? eng::to_int(global.char_[size_t(slot)]) : 0;
    bool ivrana = who == 4;
    // usable is set whatever the heal achieved, so an item given to a member at full health is
    // still used up.
    auto one = [&](double amount) {
        scr_healitem(self, slot, amount);
        self.set_var("usable", 1);
    };
    auto party = [&](double amount) {
        scr_healitem_all(self, amount);
        self.set_var("usable", 1);
    };
    // Picks the amount by character id, in the order 1, 2, 3; any other id gets the last value.
    auto per_member = [&](double v, double z, double a, double i) {
        one(who == 1 ? v : who == 2 ? z : who == 3 ? a : i);
    };
    switch (eng::to_int(id)) {
        case 1:
            one(40);
            break;
        case 2:
            // maxhp is indexed by character id, while the heal inside one goes by party position.
            // The ceil rounds half a point up.
            one(std::ceil(global.maxhp[size_t(who)] / 2));
            break;
        case 4:
            // The same steps as scr_itemdialoguer, with the typer set as well. usable stays 0, so
            // reading the Manual doesn't use it up.
            global.interact = interact::menu_text;
            self.charcon = 0;
            global.menuno = -1;
            global.typer = 6;
            msgsetloc(0,
                      "* (You tried to read the manual^1, but it was so dense it made your head "
                      "spin...)/%",
                      "scr_itemuse_slash_scr_itemuse_line_4_0");
            d_make();
            break;
        case 5:
            one(20);
            break;
        case 6:
            party(160);
            break;
        case 7:
            party(global.chapter == 1 ? 80 : 140);
            break;
        case 8:
            one(ivrana ? 20 : 70);
            break;
        case 9:
            one(1);
            break;
        case 10:
            one(ivrana ? 90 : 4);
            break;
        case 11:
            party(70);
            break;
        case 12:
            per_member(20, 80, 50, 30);
            break;
        case 13:
            // Character 4 shares it: the first party place gets 35 and so does she. The first heal
            // calls scr_healitem directly, and one then marks the item as used. The closing 0 in
            // the other branch isn't reached by id 4.
            if (ivrana) {
                scr_healitem(self, 0, 35);
                one(35);
            } else
                per_member(80, 20, 50, 0);
            break;
        case 14:
            one(500);
            break;
        case 15:
            one(50);
            break;
        case 16: {
            one(80);
            // The bagel plays a tune of its eater's own as it is bitten.
            static const char* const tunes[5] = {nullptr, "snd_cd_bagel_vrell", "snd_cd_bagel_zunka",
                                                 "snd_cd_bagel_akwen", "snd_cd_bagel_ivrana"};
            // Ids start at 1, so entry 0 is a null filler. The range check keeps it from being
            // played and guards the index.
            if (who >= 1 && who <= 4) ow::sound(tunes[who]);
            break;
        }
        case 18:
            // The first argument is the character the tea belongs to, the second the drinker. The
            // owners don't follow the item order: items 18, 19, 20 and 21 pass 1, 4, 3 and 2.
            one(scr_teaamount(1, who));
            break;
        case 19:
            one(scr_teaamount(4, who));
            break;
        case 20:
            one(scr_teaamount(3, who));
            break;
        case 21:
            one(scr_teaamount(2, who));
            break;
        case 22:
            one(ivrana ? 20 : 60);
            // Half of it is left: use_chosen puts item 8 in the same slot instead of removing the
            // entry, and item 8 can then be eaten as usual.
            self.set_var("replaceable", 8);
            break;
        case 23:
            one(120);
            break;
        case 24:
            one(100);
            break;
        case 25:
            party(30);
            break;
        case 26:
            one(who == 1 ? 100 : 90);
            break;
        case 27:
        case 28:
        case 29:
            // These only show a hint. usable stays 0, so none of them is lost by trying it here.
            msgsetloc(0, "* (You felt tense.)/", "scr_itemuse_slash_scr_itemuse_line_27_0");
            msgnextloc("* (... try using it in battle.)/%",
                       "scr_itemuse_slash_scr_itemuse_line_27_1");
            scr_itemdialoguer(self);
            break;
        case 30:
            party(10);
            break;
        case 31:
            party(50);
            break;
        case 32:
            // Costs 20 HP but stops at 1, so 50 becomes 30 and 15 becomes 1. Character 4 takes no
            // damage and makes no sound, yet the item is used up either way.
            if (!ivrana && who > 0) {
                double& hp = global.hp[size_t(who)];
                hp = std::max(1.0, hp - 20);
                ow::sound("snd_hurt1");
            }
            self.set_var("usable", 1);
            break;
        case 302:
            ow::sound("snd_egg");
            msgsetloc(0, "* (You used the Egg.)/%", "scr_itemuse_slash_scr_itemuse_line_302_0");
            scr_itemdialoguer(self);
            break;
        case 301:
            self.charcon = 0;
            scr_closemenu();
            global.typer = 6;
            ow::sound_x("snd_phone", 0.7, 1);
            msgsetloc(0, "* (You tried to call on the Cell Phone.)", "scr_itemuse_slash_scr_itemuse_line_301_0");
            d_make();
            eng::instance_create<obj_darkphone_event>(0, 0);
            // Assigned last in this case, after the menu was closed and the text box made, so the
            // scene state is the one left standing.
            global.interact = interact::scene;
            break;
        case 308: {
            const eng::RoomData* rd = eng::world().room_data();
            // In this room the item only acts while the scene object exists, by setting its con to
            // 10. Otherwise nothing happens, not even a sound.
            if (rd && rd->name == "room_dw_mansion_vrellroom") {
                // His scene takes the item over: Hoxby climbs out of the pocket.
                if (ow::type_has_instances("obj_ch2_scene17b")) {
                    self.charcon = 0;
                    global.menuno = -1;
                    ow::set_on_all("obj_ch2_scene17b", "con", eng::Value(10.0));
                }
            } else if (scr_sideb_get_phase() < 3 || global.plot >= 200) {
                if (global.plot >= 90 && global.plot < 99) {
                    // The old mixtape object is removed before a new one is made, so using the
                    // item again starts it over instead of adding a second.
                    eng::with<obj_hoxby_mixtape>([](obj_hoxby_mixtape& m) { m.instance_destroy(); });
                    eng::instance_create<obj_hoxby_mixtape>(0, 0);
                } else {
                    // Stopping the sound first makes quick repeated use restart it rather than
                    // layer it.
                    snd_stop(snd_find("snd_splat"));
                    ow::sound("snd_splat");
                }
            } else {
                snd_stop(snd_find("snd_petrify"));
                ow::sound("snd_petrify");
            }
            break;
        }
        case 313: {
            int here = eng::world().room();
            int lab = ow::room_index_by_name("room_dw_cyber_intro_1");
            // Relies on the order of room indices: any room at or after the named one counts, and
            // a lookup that fails gives a negative index and rules the vision out. This is tested
            // before labvision, so a player who already got "nothing happened" in an earlier room
            // can still see it once.
            if (lab >= 0 && here >= lab && global.flag[velflags::darkitem313] == 0) {
                global.flag[velflags::darkitem313] = 1;
                msgsetloc(0, "* (You held the crystal up to your eye.)/", "scr_itemuse_slash_scr_itemuse_line_313_0");
                msgnextloc("* (For a moment^1, you saw a room full of humming computers...)/", "scr_itemuse_slash_scr_itemuse_line_313_1");
                msgnextloc("* (...the school's computer lab^1, lit by screens.)/", "scr_itemuse_slash_scr_itemuse_line_313_2");
                msgnextloc("* (Then it was gone. You must have imagined it.)/%", "scr_itemuse_slash_scr_itemuse_line_313_3");
            } else if (global.flag[velflags::labvision] == 0) {
                global.flag[velflags::labvision] = 1;
                msgsetloc(0, "* (You held the crystal up to your eye.)/", "scr_itemuse_slash_scr_itemuse_line_313_4");
                msgnextloc("* (... nothing happened.)/%", "scr_itemuse_slash_scr_itemuse_line_313_5");
            } else
                msgsetloc(0, "* It doesn't seem very useful./%", "scr_itemuse_slash_scr_itemuse_line_313_6");
            scr_itemdialoguer(self);
            break;
        }
        default:
            break;
    }
    // Runs after the switch, so the effect comes before the comments. Key items are left out by
    // the id test, and items that were only looked at by the usable test.
    if (id < 300 && self.field("usable").num() == 1) remarks(int(id), who);
}

// Only spell 2 does anything here: it heals the member in global.charselect by 100. usable is
// cleared and stays 0, unlike after a healing item.
void scr_spell_overworld(obj_darkcontroller& self, double spell) {
    self.set_var("usable", 0);
    if (spell == 2) scr_healitem(self, global.charselect, 100);
}
