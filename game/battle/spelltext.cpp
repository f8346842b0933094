// The battle message of each cast, and the two old items whose whole effect happens here.
#include <string>

#include "engine/base/mathx.h"
#include "game/battle/battle_common.h"
#include "game/battle/hero_order.h"
#include "game/battle/mercy.h"
#include "game/battle/spells.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/text/msg.h"

namespace {

bool in_battle(double s) { return bt::slot_ok(s) && global.monster[size_t(s)] == 1; }

// Compares character numbers with the three party slots; it does not look at HP, so a fallen
// member still counts.
bool in_party(double character) {
    return global.char_[0] == character || global.char_[1] == character || global.char_[2] == character;
}

}  // namespace

// Stores spell, caster and target on self just as scr_spell does on its own self, then writes
// message 0 and, for some actions, more. A later write to the same index is meant to replace the
// earlier one, so general texts come first and special ones after. Item ids get past the switch to
// the table below.
void scr_spelltext(eng::Instance& self, double id, double caster) {
    bt::set(self, "spell", id);
    bt::set(self, "caster", caster);
    double star = bt::slot_ok(caster) ? global.chartarget[size_t(caster)] : 0;
    bt::set(self, "star", star);
    const std::string me = global.charname[size_t(bt::char_in(caster))];
    // Looks the name up at each call, so lines written after a retarget name the new enemy.
    auto foe = [&] { return global.monstername[size_t(std::clamp(bt::num(self, "star"), 0.0, 2.0))]; };
    // Fills ~1 with the caster and ~2 with the foe. Texts followed by a further message end in /
    // alone, while the last one ends in /%.
    auto line = [&](double index, const std::string& text, const std::string& key) {
        msgset(index, stringsetsubloc(text, me, foe(), key));
    };
    switch (eng::to_int(id)) {
        case 1: line(0, "* ~1 cast DADU ZIZIRI!/%", "scr_spelltext_slash_scr_spelltext_line_1_0"); break;
        case 2: line(0, "* ~1 cast HEAL PRAYER!/%", "scr_spelltext_slash_scr_spelltext_line_2_0"); break;
        case 3: {
            line(0, "* ~1 cast PACIFY!/%", "scr_spelltext_slash_scr_spelltext_line_3_0");
            // Retargeting comes before the tiredness check so that the text judges the enemy now
            // aimed at. If that slot is not in battle, the plain line above stands.
            scr_retarget_spell(self);
            const double s = bt::num(self, "star");
            if (in_battle(s) && global.monsterstatus[size_t(s)] != 1) {
                // Enough mercy to spare outranks the plain failure text, so the player is pointed
                // to SPARE.
                if (global.mercymod[size_t(s)] >= 100)
                    line(0, "* ~1 cast PACIFY^1!&* But the foe wasn't \\cBTIRED\\cW... try \\cYSPARING\\cW!/%",
                         "scr_spelltext_slash_scr_spelltext_line_3_2");
                else
                    line(0, "* ~1 cast PACIFY^1!&* But the enemy wasn't \\cBTIRED\\cW.../%",
                         "scr_spelltext_slash_scr_spelltext_line_3_1");
            }
            break;
        }
        case 4: line(0, "* ~1 used DADU ZIZIRI!/%", "scr_spelltext_slash_scr_spelltext_line_4_0"); break;
        case 5: line(0, "* ~1 used DOZ ARUVUR!/%", "scr_spelltext_slash_scr_spelltext_line_5_0"); break;
        case 6: line(0, "* ~1 cast DUAL HEAL!/%", "scr_spelltext_slash_scr_spelltext_line_6_0"); break;
        case 8: line(0, "* ~1 cast SLEEPMIST!/%", "scr_spelltext_slash_scr_spelltext_line_8_0"); break;
        case 9: line(0, "* ~1 cast ICESHOCK!/%", "scr_spelltext_slash_scr_spelltext_line_9_0"); break;
        case 10: line(0, "* ~1 cast SNOWGRAVE!/%", "scr_spelltext_slash_scr_spelltext_line_10_0"); break;
        case 11: line(0, "* ~1 cast ULTIMATEHEAL!/%", "scr_spelltext_slash_scr_spelltext_line_11_0"); break;
        case 100: {
            line(0, "* ~1 spared ~2!/%", "scr_spelltext_slash_scr_spelltext_line_12_0");
            scr_retarget_spell(self);
            const double s = bt::num(self, "star");
            // Checked before the slot is used as an index below: with nobody left to aim at, the
            // line leaves out the name.
            if (bt::num(self, "cancelattack") == 1) {
                line(0, "* ~1 spared!/%", "scr_spelltext_slash_scr_spelltext_line_12_3");
            } else if (global.mercymod[size_t(s)] >= 100) {
                // The same text as before the retarget, written again because the foe's name may
                // have changed.
                line(0, "* ~1 spared ~2!/%", "scr_spelltext_slash_scr_spelltext_line_12_0");
            } else if (global.monsterstatus[size_t(s)] == 1) {
                // A tired enemy that cannot be spared yet gets a second message with a hint, so
                // this text ends without the % sign.
                line(0, "* ~1 spared ~2^2!&* But its name wasn't \\cYYELLOW\\cW.../",
                     "scr_spelltext_slash_scr_spelltext_line_12_2");
                // The order decides the hint: with both 3 and 4 in the party, PACIFY is suggested.
                // With neither, the player is pointed to ACTs.
                if (in_party(3))
                    msgsetloc(1, "* (Try using Akwen's \\cBPACIFY\\cW!)/%", "scr_spelltext_slash_scr_spelltext_line_13_0");
                else if (in_party(4))
                    msgsetloc(1, "* (Try using Ivrana's \\cBSLEEPMIST\\cW!)/%",
                              "scr_spelltext_slash_scr_spelltext_line_13_1");
                else
                    msgsetloc(1, "* (Try using \\cBACTs\\cW!)/%", "scr_spelltext_slash_scr_spelltext_line_13_2");
            } else {
                line(0, "* ~1 spared ~2^2!&* But its name wasn't \\cYYELLOW\\cW.../%",
                     "scr_spelltext_slash_scr_spelltext_line_12_1");
            }
            break;
        }
        default: break;
    }
    // Keeps the table index within 1 to 33, so this range and the table size must change together.
    if (!(id > 200 && id <= 233)) return;
    const int item = int(id - 200);
    struct Line {
        const char* text;
        const char* key;
    };
    // The row number is the item id, so row 0 only fills the place of an id that is not reached. A
    // row inserted in the middle would shift the text of each item after it. The number in each
    // key is 100 plus the id.
    static const Line items[34] = {
        {" ", "scr_spelltext_slash_scr_spelltext_line_100_0"},
        {"* ~1 used the DODI RUZUZ!/%", "scr_spelltext_slash_scr_spelltext_line_101_0"},
        {"* ~1 used the REVIVEMINT!/%", "scr_spelltext_slash_scr_spelltext_line_102_0"},
        {"* ~1 used the GLOWSHARD!/", "scr_spelltext_slash_scr_spelltext_line_103_0"},
        {"* ~1 read the MANUAL!/", "scr_spelltext_slash_scr_spelltext_line_104_0"},
        {"* ~1 used the BROKEN CAKE!/%", "scr_spelltext_slash_scr_spelltext_line_105_0"},
        {"* ~1 used the TOPCAKE!/%", "scr_spelltext_slash_scr_spelltext_line_106_0"},
        {"* ~1 used the SPINCAKE!/%", "scr_spelltext_slash_scr_spelltext_line_107_0"},
        {"* ~1 used the DARKBURGER!/%", "scr_spelltext_slash_scr_spelltext_line_108_0"},
        {"* ~1 used the HOXBYCOOKIE!/%", "scr_spelltext_slash_scr_spelltext_line_109_0"},
        {"* ~1 used the GIGASALAD!/%", "scr_spelltext_slash_scr_spelltext_line_110_0"},
        {"* ~1 used the CLUBS SANDWICH!/%", "scr_spelltext_slash_scr_spelltext_line_111_0"},
        {"* ~1 used the HEARTS DONUT!/%", "scr_spelltext_slash_scr_spelltext_line_112_0"},
        {"* ~1 used the CHOCO DIAMOND!/%", "scr_spelltext_slash_scr_spelltext_line_113_0"},
        {"* ~1 used the FAV SANDWICH!/%", "scr_spelltext_slash_scr_spelltext_line_114_0"},
        {"* ~1 used the FYXEL ROUX!/%", "scr_spelltext_slash_scr_spelltext_line_115_0"},
        {"* ~1 used the CD BAGEL!/%", "scr_spelltext_slash_scr_spelltext_line_116_0"},
        {"* ~1 used the CLOTHESDOLL!/", "scr_spelltext_slash_scr_spelltext_line_117_0"},
        {"* ~1 used the VRELL TEA!/%", "scr_spelltext_slash_scr_spelltext_line_118_0"},
        {"* ~1 used the IVRANA TEA!/%", "scr_spelltext_slash_scr_spelltext_line_119_0"},
        {"* ~1 used the AKWEN TEA!/%", "scr_spelltext_slash_scr_spelltext_line_120_0"},
        {"* ~1 used the ZUNKA TEA!/%", "scr_spelltext_slash_scr_spelltext_line_121_0"},
        {"* ~1 used the DD-BURGER!/%", "scr_spelltext_slash_scr_spelltext_line_122_0"},
        {"* ~1 used the LIGHTCANDY!/%", "scr_spelltext_slash_scr_spelltext_line_123_0"},
        {"* ~1 used the BUTJUICE!/%", "scr_spelltext_slash_scr_spelltext_line_124_0"},
        {"* ~1 used the SPAGHETTICODE!/%", "scr_spelltext_slash_scr_spelltext_line_125_0"},
        {"* ~1 used the JAVACOOKIE!/%", "scr_spelltext_slash_scr_spelltext_line_126_0"},
        {"* ~1 used the TENSIONBIT!&* Tension raised up earlier./%", "scr_spelltext_slash_scr_spelltext_line_127_0"},
        {"* ~1 used the TENSIONGEM!/%", "scr_spelltext_slash_scr_spelltext_line_128_0"},
        {"* ~1 used the TENSIONMAX!/%", "scr_spelltext_slash_scr_spelltext_line_129_0"},
        {"* ~1 used the REVIVEDUST!/%", "scr_spelltext_slash_scr_spelltext_line_130_0"},
        {"* ~1 used the REVIVEBRIGHT!/%", "scr_spelltext_slash_scr_spelltext_line_131_0"},
        {"* ~1 administered S.POISON!/%", "scr_spelltext_slash_scr_spelltext_line_132_0"},
        {"* ~1 admired DOGDOLLAR!/%", "scr_spelltext_slash_scr_spelltext_line_133_0"},
    };
    const Line& row = items[item];
    line(0, row.text, row.key);
    switch (item) {
        case 3: {
            // The failure text is written first and stays unless an enemy reacts.
            msgsetloc(1, "* But nothing happened.../%", "scr_spelltext_slash_scr_spelltext_line_200_0");
            std::string lines;
            for (size_t s = 0; s < 3; ++s) {
                // Only enemies of type 5 that are still in battle react.
                if (global.monster[s] != 1 || global.monstertype[s] != 5) continue;
                // 200 is well above the 100 that scr_spell asks for, so SPARE will work on this
                // enemy.
                global.mercymod[s] = 200;
                // Each reaction ends in & and joins one text, so several enemies share message 1.
                lines += stringsetsubloc("* ~1 became enraptured!&", global.monstername[s],
                                         "scr_spelltext_slash_scr_spelltext_line_201_0");
            }
            // The item is taken out only when some enemy reacted; otherwise this shift is skipped.
            // The slot comes from the cursor position kept for the caster, clamped because it is
            // an array index.
            if (!lines.empty()) {
                scr_itemshift(global.bmenucoord[4][size_t(std::clamp(caster, 0.0, 2.0))], 0);
                // Ends in / alone because message 2 follows with the closing /%.
                msgset(1, lines + "/");
                msgsetloc(2, "* The GLOWSHARD disappeared!/%", "scr_spelltext_slash_scr_spelltext_line_202_0");
            }
            break;
        }
        case 4: {
            msgsetloc(1, "* But nothing happened.../%", "scr_spelltext_slash_scr_spelltext_line_200_0");
            std::string lines;
            for (size_t s = 0; s < 3; ++s) {
                if (global.monster[s] != 1) continue;
                const double t = global.monstertype[s];
                const std::string& n = global.monstername[s];
                if (t == 5) {
                    // Status 1 is what PACIFY tests for, so reading to this enemy opens it to that
                    // spell.
                    global.monsterstatus[s] = 1;
                    global.monstercomment[s] = stringsetloc("(Tired)", "scr_spelltext_slash_scr_spelltext_line_203_0");
                    lines += stringsetsubloc("* ~1 was \\cBbored to tears\\cW!&", n,
                                             "scr_spelltext_slash_scr_spelltext_line_204_0");
                } else if (t == 6) {
                    // This type only adds a line of text; its status and mercy stay as they are.
                    lines += stringsetsubloc("* ~1 listened politely!&", n, "scr_spelltext_slash_scr_spelltext_line_205_0");
                } else if (t == 7 || t == 16) {
                    if (eng::Instance* e = bt::enemy_object(double(s))) {
                        bt::set(*e, "battlecancel", 1);
                        // The enemy's own `manual` flag limits the 50 mercy to the first reading.
                        // A second reading sets battlecancel and shows the line again but adds no
                        // mercy.
                        if (bt::num(*e, "manual") == 0) {
                            bt::set(*e, "manual", 1);
                            scr_mercyadd(double(s), 50);
                        }
                    }
                    // Added even when the slot has no enemy object, in which case the flags and
                    // mercy are skipped.
                    lines += stringsetsubloc("* ~1 became sentimental!&", n, "scr_spelltext_slash_scr_spelltext_line_206_0");
                }
            }
            // Enemies of other types add no text, so if none of the listed types is present the
            // line written first remains.
            if (!lines.empty()) msgset(1, lines + "/%");
            break;
        }
        case 17:
            // The item only adds this second message; item_effect has no case for 17, so no
            // healing goes with it.
            msgsetloc(1, "* ... but nothing happened!/%", "scr_spelltext_slash_scr_spelltext_line_207_0");
            break;
        default: break;
    }
}
