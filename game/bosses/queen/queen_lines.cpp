/*
 * Holds the battle's spoken and menu texts as constant tables, each text paired with its own
 * string key. A plain line carries no speaker, a balloon names one, and a step groups balloons
 * that belong together behind their count. The balloon texts are broken by hand with & into at
 * most three short rows, the longest 18 characters, and each ends in its own /% because it is a
 * complete message and not a page of a longer one.
 */
#include "game/bosses/queen/queen_lines.h"

namespace queen_lines {

using S = QueenSpeaker;

// The order carries no meaning, as each line stands alone. A text and its key have to be changed
// as a pair, and a key must not be used twice.
const QueenLine random_talk[4] = {
    {"Your struggle is&so adorably&inefficient./%", "obj_queen_enemy_slash_Step_0_gml_1_0"},
    {"Please Hold.&Your Defeat Is&Important To Me./%", "obj_queen_enemy_slash_Step_0_gml_2_0"},
    {"Shall I Sing&The Loading&Song?/%", "obj_queen_enemy_slash_Step_0_gml_3_0"},
    {"Tick Tock,&Little Ones./%", "obj_queen_enemy_slash_Step_0_gml_4_0"},
};

// Kept outside random_talk, so an index into that table can't bring it up while she is sober.
const QueenLine drunk_talk = {"Hic. Perhaps That&Was One Glass&Too Many./%", "obj_queen_enemy_slash_Step_0_gml_5_0"};

// The number opening each step must equal the balloons listed after it: the first has 3, two by
// Akwen and one by the queen. The steps build on each other and are meant to be read in order.
// Dropping one without lowering the 14 would leave an empty step at the end, while one too many
// doesn't compile.
const Step monologue[14] = {
    {3,
     {{S::akwen, {"Ulwick!? What&did she do&to you!?/%", "obj_queen_enemy_slash_Step_0_gml_10_0"}},
      {S::akwen, {"Hang on,&we'll get you&down!/%", "obj_queen_enemy_slash_Step_0_gml_11_0"}},
      {S::queen, {"Down? He Is&Plugged In,&Darling./%", "obj_queen_enemy_slash_Step_0_gml_12_0"}}}},
    {1, {{S::queen, {"Every Wire Is&A Promise Of&Obedience./%", "obj_queen_enemy_slash_Step_0_gml_13_0"}}}},
    {2,
     {{S::queen, {"Do You Like&My Chair?/%", "obj_queen_enemy_slash_Step_0_gml_14_0"}},
      {S::queen, {"It Floats On&Pure Ambition./%", "obj_queen_enemy_slash_Step_0_gml_15_0"}}}},
    {2,
     {{S::queen, {"The Fountain&Will Be Mine./%", "obj_queen_enemy_slash_Step_0_gml_16_0"}},
      {S::queen, {"And Then,&Everything Else./%", "obj_queen_enemy_slash_Step_0_gml_17_0"}}}},
    {2,
     {{S::queen, {"You Three&Keep Buffering./%", "obj_queen_enemy_slash_Step_0_gml_18_0"}},
      {S::queen, {"Have You Tried&Turning Yourselves&Off?/%", "obj_queen_enemy_slash_Step_0_gml_19_0"}}}},
    {3,
     {{S::queen, {"I Was Built To&Serve, You Know./%", "obj_queen_enemy_slash_Step_0_gml_20_0"}},
      {S::queen, {"Then I Found&Serving Others&Dull./%", "obj_queen_enemy_slash_Step_0_gml_21_0"}},
      {S::queen, {"So Now Others&Serve Me!/%", "obj_queen_enemy_slash_Step_0_gml_22_0"}}}},
    {2,
     {{S::queen, {"This Boy Is&Quite Loyal./%", "obj_queen_enemy_slash_Step_0_gml_23_0"}},
      {S::queen, {"Once The Plug&Is In./%", "obj_queen_enemy_slash_Step_0_gml_24_0"}}}},
    {2,
     {{S::queen, {"My Wine Is&Acid, Darlings./%", "obj_queen_enemy_slash_Step_0_gml_25_0"}},
      {S::queen, {"Vintage Acid./%", "obj_queen_enemy_slash_Step_0_gml_26_0"}}}},
    {2,
     {{S::queen, {"Resistance&Lowers Your&Rating./%", "obj_queen_enemy_slash_Step_0_gml_27_0"}},
      {S::queen, {"One Star.&Would Not&Conquer Again./%", "obj_queen_enemy_slash_Step_0_gml_28_0"}}}},
    {2,
     {{S::queen, {"Why Do You&Still Stand?/%", "obj_queen_enemy_slash_Step_0_gml_29_0"}},
      {S::queen, {"It Is Rather&Rude./%", "obj_queen_enemy_slash_Step_0_gml_30_0"}}}},
    {1, {{S::queen, {"Enough Small&Talk./%", "obj_queen_enemy_slash_Step_0_gml_31_0"}}}},
    {2,
     {{S::akwen, {"Ulwick, can&you hear us?/%", "obj_queen_enemy_slash_Step_0_gml_32_0"}},
      {S::queen, {"He Hears Only&Me Now./%", "obj_queen_enemy_slash_Step_0_gml_33_0"}}}},
    {2,
     {{S::zunka, {"Let him go,&you tin can!/%", "obj_queen_enemy_slash_Step_0_gml_34_0"}},
      {S::queen, {"Tin!? I Am&Premium Alloy!/%", "obj_queen_enemy_slash_Step_0_gml_35_0"}}}},
    {2,
     {{S::queen, {"Behold! More&Plugs For&Everyone!/%", "obj_queen_enemy_slash_Step_0_gml_36_0"}},
      {S::zunka, {"Nobody wants&your plugs!/%", "obj_queen_enemy_slash_Step_0_gml_37_0"}}}},
};

// Same layout as the monologue. The first step, with its 4 balloons, announces her final attack,
// and the second already looks back on it, so the attack belongs between index 0 and index 1.
const Step final_remarks[5] = {
    {4,
     {{S::queen, {"My Shield!?&You Drank It&Dry!/%", "obj_queen_enemy_slash_Step_0_gml_40_0"}},
      {S::queen, {"Very Well./%", "obj_queen_enemy_slash_Step_0_gml_41_0"}},
      {S::queen, {"Witness My&Final Update!/%", "obj_queen_enemy_slash_Step_0_gml_42_0"}},
      {S::queen, {"Goodbye,&Darlings!/%", "obj_queen_enemy_slash_Step_0_gml_43_0"}}}},
    {1, {{S::queen, {"Still Here?/%", "obj_queen_enemy_slash_Step_0_gml_44_0"}}}},
    {2,
     {{S::queen, {"That Was My&Best Attack./%", "obj_queen_enemy_slash_Step_0_gml_45_0"}},
      {S::queen, {"I Am Almost&Impressed./%", "obj_queen_enemy_slash_Step_0_gml_46_0"}}}},
    {1, {{S::queen, {"Almost./%", "obj_queen_enemy_slash_Step_0_gml_47_0"}}}},
    {1, {{S::queen, {"Please Lose&Already./%", "obj_queen_enemy_slash_Step_0_gml_48_0"}}}},
};

// These are menu texts and not balloons: they open with an asterisk, have no hand-made breaks and
// no /% at the end, so they don't close themselves as the spoken lines do.
const QueenLine flavour[4] = {
    {"* Queen sways on her chair.", "obj_queen_enemy_slash_Step_0_gml_50_0"},
    {"* Queen checks her reflection in a glass of acid.", "obj_queen_enemy_slash_Step_0_gml_51_0"},
    {"* Ulwick's wire hums.", "obj_queen_enemy_slash_Step_0_gml_52_0"},
    {"* Smells like sour grapes and ozone.", "obj_queen_enemy_slash_Step_0_gml_53_0"},
};
// The two shield messages stay out of flavour, because they are true only at the moment the shield
// falls or forms, and an index into that table must not turn them up.
const QueenLine shield_down = {"* Queen's acid shield is down!", "obj_queen_enemy_slash_Step_0_gml_54_0"};
const QueenLine shield_up = {"* Queen's acid shield has formed!", "obj_queen_enemy_slash_Step_0_gml_55_0"};

// A single run told in order: the two empty glasses at the end only make sense after the sip
// announced in index 3.
const QueenBalloon closing0[6] = {
    {S::queen, {"Oh Dear.&Oh Dear Dear./%", "obj_queen_enemy_slash_Step_0_gml_60_0"}},
    {S::queen, {"You Loosened&My Favourite&Plug./%", "obj_queen_enemy_slash_Step_0_gml_61_0"}},
    {S::queen, {"No Matter./%", "obj_queen_enemy_slash_Step_0_gml_63_0"}},
    {S::queen, {"A Sip To&Restore My&Strength.../%", "obj_queen_enemy_slash_Step_0_gml_64_0"}},
    {S::queen, {"...Empty?&Another Then.../%", "obj_queen_enemy_slash_Step_0_gml_65_0"}},
    {S::queen, {"Also Empty.&How Vexing./%", "obj_queen_enemy_slash_Step_0_gml_66_0"}},
};
// Spoken about damage, where closing0 speaks of the loosened plug. Its key falls between those of
// index 1 and index 2 there. It has no speaker of its own, so the code showing it has to supply
// the queen.
const QueenLine closing0_hp = {"My Chassis!&You Scratched&It!/%", "obj_queen_enemy_slash_Step_0_gml_62_0"};
// Comes before closing1 by its key and its sense, and also lacks a speaker; index 0 of closing1 is
// therefore the second thing said.
const QueenLine closing1_first = {"Hm? Why Is&The Boy&Twitching?/%", "obj_queen_enemy_slash_Step_0_gml_70_0"};
// The speaker changes from the queen to the hostage at index 3, the only place in these tables
// where he talks. Moving an entry across that point needs its speaker checked too.
const QueenBalloon closing1[6] = {
    {S::queen, {"Sit Still,&Puppet./%", "obj_queen_enemy_slash_Step_0_gml_71_0"}},
    {S::queen, {"Why Are You&Not Sitting&Still?/%", "obj_queen_enemy_slash_Step_0_gml_72_0"}},
    {S::queen, {"Error? ERROR!?/%", "obj_queen_enemy_slash_Step_0_gml_73_0"}},
    {S::rival, {"They spared&me. Every&time./%", "obj_queen_enemy_slash_Step_0_gml_74_0"}},
    {S::rival, {"I won't be&your puppet!/%", "obj_queen_enemy_slash_Step_0_gml_75_0"}},
    {S::rival, {"I'm pulling&the plug!/%", "obj_queen_enemy_slash_Step_0_gml_76_0"}},
};

}  // namespace queen_lines
