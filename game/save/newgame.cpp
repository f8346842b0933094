/*
 * Resets the global run state to a new game and then lays the chapter's opening state over it.
 * scr_gamestart works in numbered steps whose order matters: blanket defaults first, then names
 * and heroes, then the flags, then scr_gamestart_chapter_override, and last the caches and sound
 * gain that follow from the result. Both functions write straight into the shared globals and
 * return nothing, so where they set the same value the override's write is the one that stays.
 */
#include "game/save/newgame.h"

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/items/items.h"
#include "game/state/globals.h"
#include "game/text/loc_bridge.h"
#include "game/core/sound.h"

namespace {

// Start value for both entries of currentsong and of batmusic.
constexpr double no_song = 259;

// Assigns v to each element already there and never resizes, so an empty container stays empty.
// With a nested array it must be given one row at a time, as is done for spell and bmenucoord.
template <class A, class V>
void fill(A& a, const V& v) {
    for (auto& e : a) e = v;
}

// Current health is set equal to the maximum, so a call also heals the hero fully. Equipment,
// spells and guts are left alone and have to be written separately.
void set_hero(int id, double hp, double at, double df, double mag) {
    global.maxhp[id] = hp;
    global.hp[id] = hp;
    global.at[id] = at;
    global.df[id] = df;
    global.mag[id] = mag;
}

}  // namespace

// Writes ids 0 to 4 only. It has to run after the loop in scr_gamestart that blanks all twenty
// names, or the heroes would end up nameless. The leader's name is stored twice under two text
// keys, in lcharname and as charname[1], so a renaming has to touch both.
void scr_initialize_charnames() {
    global.lcharname = core_loc("Vrell", "scr_initialize_charnames_slash_scr_initialize_charnames_line_1_0");
    global.charname[0] = core_loc(" ", "scr_initialize_charnames_slash_scr_initialize_charnames_line_2_0");
    global.charname[1] = core_loc("Vrell", "scr_initialize_charnames_slash_scr_initialize_charnames_line_3_0");
    global.charname[2] = core_loc("Zunka", "scr_initialize_charnames_slash_scr_initialize_charnames_line_4_0");
    global.charname[3] = core_loc("Akwen", "scr_initialize_charnames_slash_scr_initialize_charnames_line_5_0");
    global.charname[4] = core_loc("Ivrana", "scr_initialize_charnames_slash_scr_initialize_charnames_line_6_0");
}

// Overwrites what it finds, so values that should survive, such as those read from a save, have to
// be written after this call. The file choice is the exception.
void scr_gamestart() {
    // 1. Story and run scalars, party, battle basics.
    global.chapter = 2;
    global.darkzone = 0;
    global.filechoice = global.filechoice;  // kept: the loaders set it before calling
    global.plot = 0;
    global.truename = "";
    fill(global.othername, std::string(""));
    global.time = 0;
    global.interact = interact::free;
    global.entrance = 0;
    // The first slot holds hero id 1 and the other two hold id 0, which stands for nobody.
    global.char_ = {1, 0, 0};
    global.gold = 0;
    global.xp = 0;
    global.lv = 1;
    global.inv = 0;
    global.invc = 1;
    global.charselect = -1;
    global.encounterno = 1;
    global.specialbattle = 0;
    global.ambush = 0;
    global.fighting = 0;
    global.tension = 0;
    global.myfight = 0;
    global.mnfight = 0;
    global.turntimer = 0;
    global.bmenuno = 0;
    fill(global.heromakex, 100.0);
    fill(global.heromakey, 200.0);
    fill(global.charmove, 0.0);
    fill(global.charcantarget, 0.0);
    fill(global.chardead, 0.0);
    fill(global.charaction, 0.0);
    fill(global.faceaction, 0.0);
    fill(global.charcond, 0.0);

    // 2. Inventory; every character id's defaults.
    fill(global.item, 0.0);
    fill(global.keyitem, 0.0);
    global.keyitem[0] = 1;  // Cell Phone
    fill(global.pocketitem, 0.0);
    fill(global.weapon, 0.0);
    fill(global.armor, 0.0);
    // Gives each id the same base before the heroes get their own numbers. Ids 5 to 19 keep it,
    // for example 200 health out of 250, while ids 0 to 4 are overwritten further down.
    for (int i = 0; i < 20; ++i) {
        global.hp[i] = 200;
        global.maxhp[i] = 250;
        global.at[i] = 10;
        global.df[i] = 2;
        global.mag[i] = 0;
        global.guts[i] = 0;
        global.weaponstyle[i] = 0;
        global.charweapon[i] = 1;
        global.chararmor1[i] = 0;
        global.chararmor2[i] = 0;
        global.charname[i] = " ";
        global.charauto[i] = 0;
        // The list holds pointers so that the real tables are cleared and not copies of them. All
        // ten must share one type for the braced list to compile; each has its row i zeroed.
        for (auto* t : {&global.itemat, &global.itemdf, &global.itemmag, &global.itembolts,
                        &global.itemgrazeamt, &global.itemgrazesize, &global.itemboltspeed,
                        &global.itemspecial, &global.itemelement, &global.itemelementamount})
            fill((*t)[i], 0.0);
        fill(global.spell[i], 0.0);
    }
    global.boltspeed = 100;
    global.grazeamt = 100;
    global.grazesize = 100;
    global.maxtension = 250;

    // 3. Names; id 0 is nobody; the chapter's heroes.
    scr_initialize_charnames();
    // The loop gave id 0 a weapon and 200 health like the others. Since empty party slots use this
    // id, both are taken back to zero.
    global.charweapon[0] = 0;
    global.chararmor1[0] = 0;
    global.chararmor2[0] = 0;
    global.hp[0] = 0;
    global.maxhp[0] = 0;
    set_hero(1, 120, 12, 2, 0);
    global.charweapon[1] = 1;
    global.chararmor1[1] = 1;
    global.chararmor2[1] = 1;
    // The row was zeroed in the loop, so only the used entries are written and the rest stay 0.
    global.spell[1][0] = 7;
    set_hero(2, 140, 16, 2, 1);
    global.charweapon[2] = 2;
    global.chararmor1[2] = 1;
    global.chararmor2[2] = 1;
    global.spell[2][0] = 4;
    set_hero(3, 100, 10, 2, 9);
    global.charweapon[3] = 3;
    global.chararmor1[3] = 1;
    global.chararmor2[3] = 4;
    global.spell[3][0] = 3;
    global.spell[3][1] = 2;
    set_hero(4, 90, 3, 1, 11);
    global.charweapon[4] = 12;
    global.chararmor1[4] = 14;
    global.chararmor2[4] = 22;
    global.spell[4][0] = 2;
    global.spell[4][1] = 8;
    global.spell[4][2] = 9;

    // 4. Equipment and item caches.
    scr_iteminfo_all();
    // Run here and again in step 8, because the override writes hero 4's weapon and armor in
    // between.
    scr_weaponinfo_mine();
    scr_armorinfo_mine();

    // 5. Enemy slots, menus, text state, small faces, audio handles, light items, phones.
    const std::string echidna = core_loc("ECHIDNA", "scr_gamestart_slash_scr_gamestart_line_120_0");
    // All three enemy slots start alike, with health at its maximum of 20. The name is looked up
    // once, before the loop.
    for (int i = 0; i < 3; ++i) {
        global.monstermakex[i] = 500;
        global.monstermakey[i] = 240;
        global.monsterinstancetype[i] = -1;
        global.monster[i] = 1;
        global.monstertype[i] = 1;
        global.monstername[i] = echidna;
        global.monsterat[i] = 3;
        global.monsterdf[i] = 2;
        global.monsterhp[i] = 20;
        global.monstermaxhp[i] = 20;
        global.sparepoint[i] = 0;
        global.monsterattackname[i] = " ";
    }
    for (auto& row : global.bmenucoord) fill(row, 0.0);
    global.msc = 0;
    global.msgno = 0;
    global.fc = 0;
    global.fe = 0;
    global.typer = 5;
    global.battletyper = 4;
    const double txt_snd = snd_placeholder_sound();
    fill(global.writersnd, txt_snd);
    fill(global.writerimg, double(eng::sprite_find("spr_btact")));
    const double face_a = eng::sprite_find("spr_smallface_placeholder");
    const double face_b = eng::sprite_find("spr_smallface_placeholder_b");
    const std::string blank = core_loc(" ", "scr_gamestart_slash_scr_gamestart_line_150_0");
    // Entry 1 differs from the other nine: it gets x 700, y 70, direction 180 and speed 40, where
    // they get 100, 110, 90 and 2.
    for (int i = 0; i < 10; ++i) {
        const bool one = i == 1;
        global.smxx[i] = one ? 700 : 100;
        global.smyy[i] = one ? 70 : 110;
        global.smdir[i] = one ? 180 : 90;
        global.smspeed[i] = one ? 40 : 2;
        global.smalarm[i] = one ? 15 : 20;
        global.smtype[i] = one ? 3 : 0;
        global.smsprite[i] = one ? face_b : face_a;
        global.smimage[i] = 0;
        global.smimagespeed[i] = 0;
        global.sminstance[i] = eng::noone;
        global.smcolor[i] = 16777215;
        global.smstring[i] = blank;
    }
    global.currentsong = {no_song, no_song};
    global.batmusic = {no_song, no_song};
    global.choice = -1;
    fill(global.litem, 0.0);
    fill(global.litemname, std::string(""));
    global.litemname[0] = " ";
    fill(global.phone, 0.0);
    global.phone[0] = 201;
    fill(global.phonename, std::string(""));
    global.phonename[0] = core_loc("Home", "scr_gamestart_slash_scr_gamestart_line_180_0");
    fill(global.menucoord, 0.0);
    const std::string msg_blank = core_loc(" ", "scr_gamestart_slash_scr_gamestart_line_190_0");
    fill(global.msg, msg_blank);
    global.choicemsg[0] = core_loc("Yes", "scr_gamestart_slash_scr_gamestart_line_192_0");
    global.choicemsg[1] = core_loc("No", "scr_gamestart_slash_scr_gamestart_line_193_0");
    global.choicemsg[2] = core_loc("Maybe", "scr_gamestart_slash_scr_gamestart_line_194_0");
    global.choicemsg[3] = core_loc("Don't know", "scr_gamestart_slash_scr_gamestart_line_195_0");

    // 6. Flags, light-world values, facing, volumes, input, the thrash machine at random.
    global.flag.assign(9999, 0.0);
    global.lweapon = 2;
    global.larmor = 3;
    global.lxp = 0;
    global.llv = 1;
    global.lgold = 2;
    global.lhp = 20;
    global.lmaxhp = 20;
    global.lat = 10;
    global.ldf = 10;
    global.lwstrength = 1;
    global.ladef = 0;
    global.facing = 0;
    // The assign above replaces the whole list with 9999 zeros, indices 0 to 9998, so a flag set
    // before it would be lost. The volumes and thrash parts therefore come after.
    global.flag[soundvolume] = 1;
    global.flag[musicvolume] = 0.85;
    global.flag[mastervolume] = 0.6;
    fill(global.input_pressed, 0.0);
    fill(global.input_held, 0.0);
    fill(global.input_released, 0.0);
    // Drawn anew on each call, and the override leaves these six flags as they are.
    global.flag[thrashpart_head] = eng::irandom(3);
    global.flag[thrashpart_body] = eng::irandom(3);
    global.flag[thrashpart_feet] = eng::irandom(3);
    global.flag[thrashhue_head] = eng::irandom(30);
    global.flag[thrashhue_body] = eng::irandom(30);
    global.flag[thrashhue_feet] = eng::irandom(30);

    // 7.
    scr_gamestart_chapter_override();

    // 8. Spell and equipment caches, master gain, follower handles.
    scr_weaponinfo_mine();
    scr_armorinfo_mine();
    scr_spellinfo_all();
    // Has to follow the override, which writes the master volume too.
    snd_set_master_gain(global.flag[mastervolume]);
    fill(global.cinstance, double(eng::noone));
    eng::draw_set_colour(eng::c_white);
}

namespace {
// Looks at the first n slots, or fewer if the array is shorter. Cleared slots hold 0, so asking
// for id 0 would find an empty one.
bool holds(const auto& arr, size_t n, double id) {
    for (size_t i = 0; i < n && i < arr.size(); ++i)
        if (arr[i] == id) return true;
    return false;
}
}  // namespace

// Works on the state it finds, taking out some items and keeping the rest. Called from
// scr_gamestart, it meets freshly cleared flags, so the fridge and jester checks fail there.
void scr_gamestart_chapter_override() {
    global.plot = 0;
    global.char_ = {1, 0, 0};
    // Must be worked out before the removals below, which take away key item 2 and light item 8,
    // two of the three things it looks for.
    const bool egg = holds(global.keyitem, 12, 2) || global.flag[fridgeegg] == 2 ||
                     holds(global.litem, 8, 8);
    // Written in both cases, so an old 1 does not linger when no egg is found.
    global.flag[ch1egg] = egg ? 1 : 0;
    global.flag[glasslook] = 0;
    scr_litemremove(1);
    scr_litemremove(4);
    scr_litemremove(8);
    global.phone[1] = 0;
    global.phone[2] = 0;
    for (double k : {2, 3, 4, 5, 6, 7}) scr_keyitemremove(k);
    scr_itemremove(4);
    global.darkzone = 0;
    global.flag[menulock] = 0;
    global.flag[battlemusic] = 1;
    global.flag[textmash] = 1;
    // Both volumes repeat numbers from scr_gamestart and replace them, so a new default has to be
    // changed here as well.
    global.flag[musicvolume] = 0.85;
    global.flag[mastervolume] = 0.6;
    global.flag[writercue] = 0;
    global.flag[entryfreeze] = 0;
    global.flag[nofootsteps] = 1;
    global.flag[noitemcomments] = 0;
    global.flag[oldspellmenu] = 1;
    global.flag[storagesize] = 24;
    for (int f : {recruit_gemlit, recruit_thumpa, recruit_stubbet, recruit_dustle, recruit_cubbin,
                  recruit_snaplet, recruit_gemlit_ranger, recruit_head_thumpa})
        global.flag[f] = 1;
    global.flag[cafeseat0] = 15;
    global.flag[cafeseat1] = 5;
    global.flag[cafeseat2] = 6;
    global.flag[cafeseat3] = 5;
    // The same ids as in scr_gamestart; changing them only there would be undone here.
    global.charweapon[4] = 12;
    global.chararmor1[4] = 14;
    global.chararmor2[4] = 22;
    // Heroes 1 to 3 are passed their own current defence, so it survives while the other stats are
    // reset: a df of 2 stays 2. Hero 4 gets a fixed 1.
    set_hero(1, 120, 12, global.df[1], 0);
    set_hero(2, 140, 16, global.df[2], 1);
    set_hero(3, 100, 10, global.df[3], 9);
    set_hero(4, 90, 3, 1, 11);
    // Neither item is among those removed above, so a copy may already be held; the checks keep a
    // second one from being added.
    if (global.flag[jesterprogress] >= 6) {
        if (!holds(global.keyitem, 12, 13)) scr_keyitemget(13);
        if (!holds(global.litem, 8, 11)) scr_litemget(11);
    }
    global.invc = 1;
}
