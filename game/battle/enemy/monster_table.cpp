/*
 * Fills one battle slot's globals from the enemy's type number: name, stats, ACT menu and, for a
 * few kinds, the opening battle message. scr_monstersetup is the way in; it takes the slot from
 * the enemy and the type from global.monstertype, looks the type up in kStats, adjusts a few
 * figures for party or phase, then lets acts write the menu through a Writer. The results live in
 * global arrays indexed by slot, not on the enemy. Party, plot and flags are read once, while the
 * setup runs, so a later change shows only after another setup. The slot and type must be in place
 * before the call.
 */
#include <cctype>
#include <string>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/text/msg.h"

namespace {

// ACT names and descriptions repeat across kinds, so each text has one key of its own.
std::string act_key(const std::string& text) {
    // Letters and digits stay, case included, and every other character becomes one underscore:
    // "X-Flirt" ends in X_Flirt, "DEAL &#HEAL 60" in DEAL___HEAL_60. The key follows from the
    // text, so rewording an ACT also changes the key its translation is looked up by.
    std::string k = "scr_monstersetup_slash_act_";
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : text) k += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return k;
}

std::string loc(const std::string& text, const std::string& key) { return stringsetloc(text, key); }

// Serves ACT names and descriptions alike. An empty text or a single space comes back unchanged
// without a lookup, which covers the " " that act and party use as default description.
std::string act_text(const char* text) {
    // Blank descriptions are plain.
    if (text[0] == '\0' || std::string(text) == " ") return text;
    return loc(text, act_key(text));
}

// Only picks which partner's arrays party writes. The values are not character numbers: ZUN is 1
// here, while Zunka is character 2 in has, so never pass one for the other.
enum Hero { VRE, ZUN, AKW, IVR };

// Carries only the slot number; its methods write straight to the globals, which is why they can
// be const and the struct can be passed around freely.
struct Writer {
    size_t s;
    // Partners: 1 alone, 2 Zunka, 3 Akwen, 4 both, 5 Ivrana.
    void act(int k, const char* name, int actor = 1, const char* desc = " ", double cost = 0, int sim = 0) const {
        // k is the position in the slot's menu, and a second call with the same k overwrites the
        // first. Entries are only set, never cleared. To reach a later argument the defaults
        // before it must be spelled out, as in act(3, "SimuDance", 1, " ", 0, 1), which changes
        // nothing but sim.
        const size_t r = size_t(k);
        global.canact[s][r] = 1;
        global.actname[s][r] = act_text(name);
        global.actactor[s][r] = actor;
        global.actdesc[s][r] = act_text(desc);
        global.actcost[s][r] = cost;
        global.actsimul[s][r] = sim;
    }
    // The partner's own menu, kept in arrays apart from those act fills, so index 0 here does not
    // clash with index 0 there. VRE falls to the default branch and writes nothing.
    void party(Hero h, int k, const char* name, const char* desc = " ", double cost = 0, int sim = 0) const {
        const size_t r = size_t(k);
        const std::string n = act_text(name), d = act_text(desc);
        switch (h) {
        case ZUN:
            global.canactzun[s][r] = 1, global.actnamezun[s][r] = n, global.actdesczun[s][r] = d;
            global.actcostzun[s][r] = cost, global.actsimulzun[s][r] = sim;
            break;
        case AKW:
            global.canactakw[s][r] = 1, global.actnameakw[s][r] = n, global.actdescakw[s][r] = d;
            global.actcostakw[s][r] = cost, global.actsimulakw[s][r] = sim;
            break;
        case IVR:
            global.canactivr[s][r] = 1, global.actnameivr[s][r] = n, global.actdescivr[s][r] = d;
            global.actcostivr[s][r] = cost, global.actsimulivr[s][r] = sim;
            break;
        default: break;
        }
    }
};

// One row of base figures; at goes to monsterat, df to monsterdf and spare to sparepoint.
// scr_monstersetup may replace at or df before storing them.
struct Stats {
    int type;
    const char* name;
    double hp, at, df, gold, spare;
};

// Rows are found by type, not by position, so gaps in the numbers are fine and order is free.
// Names may repeat (Hoxby is 2, 12 and 18), which is why a name's translation key is built from
// the type number and not from the text. A new kind needs a row here as well as a case in acts,
// since without a row the setup stops before acts is called.
constexpr Stats kStats[] = {
    {1, "Enemy", 130, 7, 0, 20, 10},          {2, "Hoxby", 540, 5, 1, 20, 10},
    {3, "Dummy", 450, 0, 0, 0, 0},            {4, "Akwen", 90, 8, 6, 0, 0},
    {5, "Gemlit", 120, 5, 0, 30, 10},         {6, "Thumpa", 150, 6, 0, 28, 10},
    {7, "Tripsy", 270, 8, 1, 43, 10},         {8, "Tumblo", 170, 8, 0, 50, 10},
    {9, "Tokket", 10, 5, 0, 10, 0},           {10, "Grand Tokket", 1300, 7.5, 3, 100, 0},
    {11, "Stubbet", 140, 7, 1, 23, 10},       {12, "Hoxby", 2400, 4, -40, 0, 0},
    {13, "Dustle", 120, 8, 1, 38, 10},        {14, "Cubbin", 130, 9, 2, 38, 10},
    {15, "Snaplet", 90, 5, 0, 20, 10},        {16, "Tripsy", 270, 6, 1, 80, 10},
    {17, "DoomTank", 700, 6, 0, 0, 0},        {18, "Hoxby", 800, 6, 1, 0, 0},
    {19, "Zunka", 120, 7, -5, 0, 0},          {20, "HEXRIN", 3500, 10, 5, 0, 0},
    {21, "Grand Tokket", 1300, 8, 3, 100, 0}, {22, "Gemlit Ranger", 170, 8, 0, 45, 25},
    {23, "Head Thumpa", 190, 8, 0, 40, 10},   {25, "King", 2800, 8, 0, 0, 0},
    {30, "Wezzo-Lance", 300, 8, 0, 84, 20},   {31, "Clikkit", 120, 9, 0, 77, 25},
    {32, "Zinkat", 240, 8, 0, 75, 20},        {33, "Zipcoil", 240, 5, 0, 79, 20},
    {34, "Nibbet", 120, 8, 0, 70, 25},        {35, "Pobapobaden", 240, 8, 0, 84, 20},
    {36, "Tuxlet", 300, 9, 0, 100, 0},        {37, "Vod'a", 120, 8, 0, 1, 0},
    {38, "Q_Q", 120, 8, 0, 100, 0},           {39, "Ruzer", 120, 8, 0, 50, 0},
    {40, "Zipzipcoil", 1753, 11, 0, 300, 5},  {41, "GrazeTest", 100, 8, 0, 0, 100},
    {42, "Zinkat Manager", 1367, 10, 0, 200, 5}, {43, "Ulwick", 1985, 10, 0, 100, 0},
    {44, "Nibbetwheel", 1753, 10, 0, 200, 0}, {45, "Fyxel", 600, 9, 0, 200, 0},
    {46, "Ulwick", 900, 9, 0, 100, 0},        {47, "Duvudu", 1500, 11, 0, 0, 5},
    {48, "Queen", 1510, 10, 0, 0, 0},         {49, "Jubbert", 600, 8, 0, -50, 0},
    {50, "Jubbert NEO", 4809, 13, 0, 0, 0},   {51, "RARI Zaver", 4500, 7.5, 0, 0, 0},
    {52, "Snaplet Ned", 1, 8, 0, 0, 0},       {53, "Eggbo", 200, 8, 0, 0, 0},
};

// Takes character numbers: 2 Zunka, 3 Akwen, 4 Ivrana.
bool has(int who) { return scr_havechar(double(who)) != 0; }

// Writes the menu of one kind. Many statements are chains of calls joined by commas, so an if
// without braces governs the whole chain up to the semicolon. Keep that in mind when splitting a
// line or adding an entry.
void acts(int type, const Writer& w) {
    const bool zun = has(2), ivr = has(4);
    const double plot = global.plot;
    switch (type) {
    case 1:
        w.act(0, "Check"), w.act(1, "Warning"), w.act(2, "Victory"), w.act(3, "SimuDance", 1, " ", 0, 1);
        w.act(4, "Victory (S)"), w.act(5, "Lecture");
        w.party(ZUN, 0, "CoolDance"), w.party(ZUN, 1, "SimuDance", " ", 0, 1);
        w.party(AKW, 0, "CoolDance"), w.party(AKW, 1, "SimuDance", " ", 0, 1);
        break;
    case 2: w.act(0, "Check"), w.act(1, "Warning"), w.act(2, "Compliment"); break;
    case 3: w.act(0, "Check"), w.act(1, "Hug"), w.act(2, "Hug Akwen", 3); break;
    case 4: w.act(0, "Check"), w.act(1, "Hug"); break;
    case 5:
        w.act(0, "Check"), w.act(1, "Convince"), w.act(2, "Lecture");
        // The entry drops out of the menu once plot reaches 150.
        if (zun && plot < 150) w.act(3, "Warning", 3);
        break;
    case 6:
        // The X-ACT names partner 2 in encounter 7 and partner 3 elsewhere. Index 3 then holds one
        // of two entries: with Zunka present it is Warning while plot is below 150 and Z-Flatter
        // from 150 on.
        w.act(0, "Check"), w.act(1, "Flatter"), w.act(2, "X-Flatter", global.encounterno == 7 ? 2 : 3);
        if (zun && plot < 150) w.act(3, "Warning", 3);
        else if (zun) w.act(3, "Z-Flatter", 2);
        break;
    case 7: {
        static const char* sets[3][3] = {{"Politics", "Religion", "Sports"},
                                         {"Kindness", "Cuteboys", "GunControl"},
                                         {"Trees", "Ghosts", "Games"}};
        // One draw chooses a whole row, so the three topics always come from the same set. The
        // result indexes sets and has to stay within 0 to 2.
        const int t = eng::irandom(2);
        w.act(0, "Check");
        // Topics take indexes 1 to 3, after Check, which is why Warning below uses 4.
        for (int i = 0; i < 3; ++i) w.act(1 + i, sets[t][i]);
        if (zun) w.act(4, "Warning", 3);
        break;
    }
    case 8: w.act(0, "Check"), w.act(1, "Bet"), w.act(2, "X-Bet", 3); break;
    case 9:
        w.act(0, "Check");
        // Both entries depend on Zunka; without her this kind offers Check alone.
        if (zun) w.act(1, "X-Compliment", 2), w.act(2, "Warning", 3);
        break;
    case 10:
        w.act(0, "Check"), w.act(1, "Bow"), w.act(2, "Deep Bow", 3);
        if (zun) w.act(3, "Warning", 3);
        break;
    case 11:
        w.act(0, "Check"), w.act(1, "Goodnight"), w.act(2, "Lullaby", 3);
        if (zun && plot < 150) w.act(3, "Warning", 3);
        break;
    case 12: w.act(0, "Check"); break;
    case 13:
        w.act(0, "Check"), w.act(1, "Blow On"), w.act(2, "BreathAll", 3);
        if (zun && plot < 150) w.act(3, "Warning", 3);
        break;
    case 14:
        w.act(0, "Check"), w.act(1, "Rearrange");
        // The reverse of the Warning rule in the kinds around it: this entry appears from plot 150
        // on.
        if (zun && plot >= 150) w.act(2, "Rival", 2);
        break;
    case 15:
        w.act(0, "Check"), w.act(1, "Befriend");
        if (zun && plot < 150) w.act(2, "Warning", 3);
        break;
    case 16:
        w.act(0, "Check"), w.act(1, "TalkBday", 3), w.act(2, "TalkBoys", 3), w.act(3, "TalkSports", 3);
        w.act(4, "TalkAnimals"), w.act(5, "TalkTrees");
        break;
    case 17:
        w.act(0, "Check"), w.act(1, "Hug", 3), w.act(2, "Flatter", 3), w.act(3, "Diplomacy"), w.act(4, "Smile");
        break;
    case 18: w.act(0, "Check"), w.act(1, "Anything"), w.act(2, "X-Anything", 3); break;
    case 19: w.act(0, "Check"), w.act(1, "Anything"), w.act(2, "Sing", 3); break;
    case 20:
        w.act(0, "Check"), w.act(1, "Pirouette", 1, "Random#Chaos", 50);
        w.act(2, "Hypnosis", 4, "Induce#TIRED", 125);
        break;
    case 21:
        w.act(0, global.flag[velflags::checkersact] == 1 ? "Checkers" : "Check"), w.act(1, "Bow"), w.act(2, "Zunka's Idea", 4);
        break;
    case 22: w.act(0, "Check"), w.act(1, "Convince"), w.act(2, "Compliment", 2); break;
    case 23: w.act(0, "Check"), w.act(1, "Flirt"), w.act(2, "X-Flirt", 2); break;
    case 25: {
        w.act(0, "Check");
        // A tempflag can hold something other than a number, so the type is tested before num() is
        // read. The flag swaps the entry at the same index: 1 gives Courage at cost 62, anything
        // else gives Talk at no cost. The next two entries follow the same pattern.
        if (global.tempflag[velflags::tempflags::king_courage].is_number() && global.tempflag[velflags::tempflags::king_courage].num() == 1) w.act(1, "Courage", 1, "Defense#Boost", 62);
        else w.act(1, "Talk");
        if (global.tempflag[velflags::tempflags::king_redbuster].is_number() && global.tempflag[velflags::tempflags::king_redbuster].num() == 1) w.act(2, "RedBuster", 2, "Red#Damage", 150);
        else w.act(2, "Talk", 2);
        if (global.tempflag[velflags::tempflags::king_dualheal].is_number() && global.tempflag[velflags::tempflags::king_dualheal].num() == 1) w.act(3, "DualHeal", 3, "Heals#everyone", 125);
        else w.act(3, "Talk", 3);
        break;
    }
    case 30:
        w.act(0, "Check");
        // With Ivrana present one ACT of hers replaces the two that need Zunka and Akwen, so index
        // 2 stays unset in that case.
        if (!ivr) w.act(1, "Avoid", 2), w.act(2, "GetHit", 3);
        else w.act(1, "Hospitality", 5);
        // The partner lists are written for all three whether or not they are in the party; has is
        // not consulted for them.
        w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action", " ", 0, 1);
        w.party(IVR, 0, "I-Action", " ", 0, 1);
        break;
    case 31:
        w.act(0, "Check"), w.act(1, "Click"), w.act(2, "Block");
        if (ivr) w.act(3, "Avoid", 5);
        w.party(ZUN, 0, "Z-Action"), w.party(AKW, 0, "A-Action"), w.party(IVR, 0, "I-Action", " ", 0, 1);
        break;
    case 32:
        w.act(0, "Check"), w.act(1, "Petting", 1, " ", 0, 1);
        if (!ivr) w.act(2, "Roar", 2), w.act(3, "SoftVoice", 3);
        else w.act(2, "PettingX", 5);
        w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action", " ", 0, 1);
        w.party(IVR, 0, "I-Action", " ", 0, 1);
        break;
    case 33:
        w.act(0, "Check"), w.act(1, "JiggleJiggle", 1, " ", 0, 1), w.act(2, "ThrowWire", 2, "Toss Vrell#to free#wire");
        w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action", " ", 0, 1);
        w.party(IVR, 0, "I-Action", " ", 0, 1);
        break;
    case 34:
        w.act(0, "Check"), w.act(1, "TrapOne");
        if (!ivr) {
            w.act(2, "Upgrade", 2), w.act(3, "TrapAll", 3);
        } else {
            // With Ivrana the entry at index 2 also depends on a flag, Fear while it is 0 and
            // Compliment afterwards. The actor is 5 either way.
            w.act(2, global.flag[velflags::mice3solved] == 0 ? "Fear" : "Compliment", 5);
            w.act(3, "TrapAll", 5);
        }
        w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action"), w.party(IVR, 0, "I-Action", " ", 0, 1);
        break;
    case 35:
        w.act(0, "Check"), w.act(1, "TakeCare"), w.act(2, "TakeCareX", ivr ? 5 : 4);
        w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action", " ", 0, 1);
        w.party(IVR, 0, "I-Action", " ", 0, 1);
        break;
    case 36:
        w.act(0, "Check"), w.act(1, "Warmify", 1, "Redder#2 stages"), w.act(2, "Coldify", 1, "Bluer#2 stages");
        w.party(ZUN, 0, "Half-Warm", "Redder#1 stage"), w.party(AKW, 0, "Half-Cold", "Bluer#1 stage");
        break;
    case 37:
    case 38:
    case 39: {
        // One value feeds the sim argument of the Dance entries, so the hero's and both partners'
        // versions switch together: 0 when the language is "ja", otherwise 1. Dance X keeps the
        // default 0.
        const int sim = global.lang.is_string() && global.lang.str() == "ja" ? 0 : 1;
        w.act(0, "Check"), w.act(1, "Dance", 1, " ", 0, sim), w.act(2, "Dance X", 4);
        w.party(ZUN, 0, "Dance", " ", 0, sim), w.party(AKW, 0, "Dance", " ", 0, sim);
        break;
    }
    case 40:
        w.act(0, "Check"), w.act(1, "BeCold", 1, " ", 0, 1), w.act(2, "BeTough", 2), w.act(3, "BeRuzer", 3);
        w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action", " ", 0, 1);
        break;
    case 41: w.act(0, "Check"), w.party(ZUN, 0, "Z-Action"), w.party(AKW, 0, "A-Action"); break;
    case 42:
        w.act(0, "Check"), w.act(1, "Order", 1, " ", 0, 1), w.act(2, "OrderX", 4, " ", 0, 1);
        w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action", " ", 0, 1);
        break;
    case 43:
        w.act(0, "Check"), w.act(1, "Bump", 1, "Ride#coaster"), w.act(2, "BumpX", 4, "Everyone#rides#coaster");
        w.party(ZUN, 0, "Bump", "Ride#coaster"), w.party(AKW, 0, "Bump", "Ride#coaster");
        break;
    case 44:
        w.act(0, "Check"), w.act(1, "Catch"), w.act(2, "CatchX", 4);
        w.party(ZUN, 0, "Z-Action"), w.party(AKW, 0, "A-Action");
        break;
    case 45:
        w.act(0, "Check"), w.act(1, "Take House"), w.act(2, "Take House 2", 1, " ", 34);
        w.act(3, "Take House 3", 3, " ", 59), w.act(4, "Take House 4", 3, " ", 80);
        w.party(ZUN, 0, "Z-Action"), w.party(AKW, 0, "Distract");
        break;
    case 46: {
        // Only the names at indexes 1 and 2 change with the phase; indexes and actors stay the
        // same.
        const bool alt = scr_sideb_get_phase() > 0;
        w.act(0, "Check"), w.act(1, alt ? "Glare" : "Play Dumb"), w.act(2, alt ? "Wake" : "Play Smart", 5);
        w.party(IVR, 0, "I-Action");
        break;
    }
    case 47:
        w.act(0, "Check"), w.act(1, "Topic", 1, "Guess#favorite#thing"), w.act(2, "Topic(Long)", 4, "Longer#time to#guess");
        w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action", " ", 0, 1);
        break;
    case 48:
        // The menu depends on whether the plug enemy exists at the moment of setup. Without it
        // there is only Check; with it Loosen takes index 0 and no Check is offered.
        if (!exists_named("obj_ulwickplug_enemy")) {
            w.act(0, "Check");
        } else {
            w.act(0, "Loosen"), w.act(1, "GroupLoosen", 4), w.act(2, "Throw", 2);
            w.act(3, "RedBuster", 2, "Red#Damage", 150), w.act(4, "DualHeal", 3, "Heals#everyone", 125);
            w.party(ZUN, 0, "Loosen"), w.party(AKW, 0, "Loosen");
        }
        break;
    case 49: w.act(0, "Check"), w.act(1, "Deal"), w.act(2, "HealDeal", 1, "DEAL &#HEAL 60", 125); break;
    case 50:
        // Above phase 2 the menu turns to solo ACTs with costs and no partner lists are written.
        // The same phase test in scr_monstersetup lowers this kind's defence.
        if (scr_sideb_get_phase() > 2) {
            w.act(0, "Check"), w.act(1, "X-Slash", 1, "Physical#damage", 62), w.act(2, "FriedEggbo", 1, "Heals#120 HP", 80);
        } else {
            w.act(0, "Check"), w.act(1, "Snap"), w.act(2, "SnapAll", 4);
            w.party(ZUN, 0, "Snap"), w.party(ZUN, 1, "Supercharge", "Charge#faster", 80);
            w.party(AKW, 0, "Snap"), w.party(AKW, 1, "FluffyGuard", "Orbiting#shield", 40);
        }
        break;
    case 51: {
        static const char* modes[4][2] = {{"LaserMode", "Fast#Attacks"}, {"SwordMode", "Power up#each hit"},
                                          {"FireMode", "Power#Attacks"}, {"DuckMode", "Sucky#Attacks"}};
        // The clamp keeps the flag inside the four rows: 2 gives FireMode, and a stray 7 gives row
        // 3, DuckMode.
        const int m = std::clamp(eng::to_int(global.flag[velflags::thrashpart_head]), 0, 3);
        w.act(0, modes[m][0], 1, modes[m][1], 125);
        w.act(1, "TurboDodge", 1, "Better#dodge", 62), w.act(2, "SELF-FIX", 1, "Heals#100HP", 50);
        break;
    }
    case 52: w.act(0, "Check"), w.act(1, "Shave", 1, " ", 0, 1); break;
    case 53: w.act(0, "Check"), w.party(ZUN, 0, "Z-Action", " ", 0, 1), w.party(AKW, 0, "A-Action", " ", 0, 1); break;
    default: break;
    }
}

}  // namespace

// Reads nothing from the enemy but its myself field. A value that is not a number counts as slot
// 0, and others are clamped to 0 to 2 so that they can index the global arrays.
void scr_monstersetup(eng::Instance& self) {
    eng::Value my = self.field("myself");
    const int slot = my.is_number() ? std::clamp(eng::to_int(my.num()), 0, 2) : 0;
    const size_t s = size_t(slot);
    // Must come before acts, which sets entries but never clears any: type 12 writes only index 0,
    // so the rest would keep whatever was there.
    scr_monster_actreset(slot);
    const int type = eng::to_int(global.monstertype[s]);
    const Stats* row = nullptr;
    // The second comparison rejects fractional types: 2.5 cannot equal a whole row number,
    // whichever way to_int turns it.
    for (const Stats& r : kStats)
        if (r.type == type && double(type) == global.monstertype[s]) row = &r;
    // For a type without a row, such as 24, the name, stats and messages of the slot stay as they
    // were, though its ACTs have already been reset.
    if (!row) return;
    // The plain name stays the same in every language.
    global.monstername[s] = type == 38 ? std::string(row->name)
                                       : loc(row->name, "scr_monstersetup_slash_scr_monstersetup_line_" +
                                                            std::to_string(type) + "_0");
    double at = row->at, df = row->df;
    // Replaces the row's defence altogether: -5 plus the three itemdf entries of character 2. With
    // entries 2, 1 and 0 the result is -2.
    if (type == 19) df = -5 + global.itemdf[2][0] + global.itemdf[2][1] + global.itemdf[2][2];
    // The row's 9 becomes 8 when none of the three partners is present.
    if (type == 31 && !has(2) && !has(3) && !has(4)) at = 8;
    // Here company raises the figure, from the row's 5 to 8, and Akwen or Ivrana is enough; Zunka
    // alone does not count.
    if (type == 33 && (has(3) || has(4))) at = 8;
    if (type == 50 && scr_sideb_get_phase() > 2) df = -27;
    global.monstermaxhp[s] = row->hp;
    // Current and maximum HP come from the same figure, so each setup puts the enemy at full
    // health.
    global.monsterhp[s] = row->hp;
    global.monsterat[s] = at;
    global.monsterdf[s] = df;
    global.monsterexp[s] = 0;
    global.monstergold[s] = row->gold;
    global.sparepoint[s] = row->spare;
    global.mercymod[s] = 0;
    // For types 20 and 25 a mercymod of 100 is still far below this maximum.
    global.mercymax[s] = (type == 20 || type == 25) ? 999 : 100;
    acts(type, Writer{s});
    // Plot is only ever raised here. With several such enemies in the encounter the first setup
    // moves it to 40 and the others find the test false.
    if ((type == 6 || type == 9) && global.encounterno == 7 && global.plot < 40) global.plot = 40;
    // Index 0 of battlemsg is shared by the whole battle, not kept per slot, so the last enemy set
    // up with a message of its own decides it.
    if (type == 2) global.battlemsg[0] = stringsetloc("* Hoxby busts in!", "scr_monstersetup_slash_scr_monstersetup_line_2_1");
    if (type == 3 || type == 4)
        global.battlemsg[0] = stringsetloc("* The tutorial begins.", "scr_monstersetup_slash_scr_monstersetup_line_3_1");
}
