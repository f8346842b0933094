// The final form's lines. Each speech is a chain of balloons, one localised text each.
#include "game/bosses/finalform/talk.h"

#include "game/text/msg.h"

namespace jneo_talk {
namespace {

// Holds the boss's balloon texts and the battle box's lines as constant tables and passes them,
// with their localisation keys, to the message and string functions. The Speech and BoxLine
// enumerators serve directly as row numbers, so tables and enums must keep the same order. A
// speech is shown balloon by balloon: the caller asks count() for the length, calls put() for
// index 0 and comes back for each later index, while box lines are single entries fetched by name.
// No state is kept here and no index is checked, so staying in range is the caller's duty.
struct Line {
    // The wording handed over together with the key. Signs such as &, / and % are text markup that
    // this code passes on untouched. In the unused cells of kSpeechLines this is a null pointer.
    const char* text;
    // The name of the localised line. Speech keys end in the balloon's index, so index 2 of
    // sp_finale has a key ending in finale_2; a balloon inserted in the middle of a chain shifts
    // the numbers of those after it.
    const char* key;
};

// The row is the Speech value, the column the balloon's index. Thirteen columns fit the longest
// chains, sp_defeat and sp_spare; a longer one does not compile until the array is widened.
// Shorter rows are padded with null pointers: sp_hands0 has text in column 0 and nulls in 1 to 12.
// The ten taunt rows must stay together and in order, because talk_start() computes sp_taunt0 +
// balloonorder. Positions inside a chain matter too: chain_step() ties effects to indexes 4, 5 and
// 6 of sp_defence.
const Line kSpeechLines[][13] = {
    {{"HEY HEY!&IT'S BIG SHOT&TIME, KIDS!/%", "obj_jubbert_neo_enemy_flying1_0"}, {"CATCH THESE&LIMITED EDITION&HEADS!/%", "obj_jubbert_neo_enemy_flying1_1"}},  // flying1
    {{"NOW WE'RE&BUILDING&SOMETHING!/%", "obj_jubbert_neo_enemy_recrew0_0"}, {"WALLS! WALLS!&PREMIUM WALLS!/%", "obj_jubbert_neo_enemy_recrew0_1"}},  // recrew0
    {{"HOLD ON!&I'VE GOT AN&IMPORTANT CALL!/%", "obj_jubbert_neo_enemy_phone0_0"}, {"HELLO!? YES!&IT'S ME!&THE BIG SHOT!/%", "obj_jubbert_neo_enemy_phone0_1"}},  // phone0
    {{"LOOK WHAT I&KEEP IN HERE,&KID!/%", "obj_jubbert_neo_enemy_heart0_0"}, {"A HEART OF&PURE [[GOLD]]!/%", "obj_jubbert_neo_enemy_heart0_1"}},  // heart0
    {{"LET ME GIVE&YOU A HAND!/%", "obj_jubbert_neo_enemy_hands0_0"}},  // hands0
    {{"FACE YOUR&BEST DEAL!/%", "obj_jubbert_neo_enemy_face0_0"}, {"FACE TO FACE!&NO MIDDLEMAN!/%", "obj_jubbert_neo_enemy_face0_1"}},  // face0
    {{"WATCH ME&DANCE, KID!/%", "obj_jubbert_neo_enemy_flying3_0"}, {"EVERY STEP&A BIG SHOT!/%", "obj_jubbert_neo_enemy_flying3_1"}},  // flying3
    {{"MORE HEART!&MORE PROFIT!/%", "obj_jubbert_neo_enemy_heart2_0"}},  // heart2
    {{"ANOTHER CALL!?&I'M POPULAR!/%", "obj_jubbert_neo_enemy_phone1_0"}, {"PUT ME ON&SPEAKER!/%", "obj_jubbert_neo_enemy_phone1_1"}},  // phone1
    {{"ALL HANDS&ON DECK!/%", "obj_jubbert_neo_enemy_hands2_0"}, {"EVERY HAND&HAS A DEAL&FOR YOU!/%", "obj_jubbert_neo_enemy_hands2_1"}, {"SHAKE ON IT!/%", "obj_jubbert_neo_enemy_hands2_2"}},  // hands2
    {{"BACK FOR&SECONDS!?/%", "obj_jubbert_neo_enemy_face1_0"}, {"THIS FACE&NEVER LOSES!/%", "obj_jubbert_neo_enemy_face1_1"}},  // face1
    {{"RENOVATION&SEASON!/%", "obj_jubbert_neo_enemy_recrew1_0"}, {"EVERYTHING&MUST GO!/%", "obj_jubbert_neo_enemy_recrew1_1"}},  // recrew1
    {{"HEARTS FOR&EVERYONE!/%", "obj_jubbert_neo_enemy_heart1_0"}, {"BUY ONE,&GET TWO!/%", "obj_jubbert_neo_enemy_heart1_1"}},  // heart1
    {{"THE BOSS IS&CALLING!/%", "obj_jubbert_neo_enemy_phone3_0"}, {"NO! I'M THE&BOSS NOW!/%", "obj_jubbert_neo_enemy_phone3_1"}},  // phone3
    {{"KID.../%", "obj_jubbert_neo_enemy_finale_0"}, {"YOU'VE BEEN&A GREAT&CUSTOMER./%", "obj_jubbert_neo_enemy_finale_1"}, {"SO HERE'S MY&FINAL OFFER./%", "obj_jubbert_neo_enemy_finale_2"}, {"BECOME PART&OF THE DEAL!/%", "obj_jubbert_neo_enemy_finale_3"}},  // finale
    {{"DON'T FORGET&TO LIKE AND&SUBSCRIBE!/%", "obj_jubbert_neo_enemy_pool_a2_0"}, {"AND RING&THAT BELL!/%", "obj_jubbert_neo_enemy_pool_a2_1"}},  // pool_a2
    {{"PRICES SO LOW&THEY'RE&UNDERGROUND!/%", "obj_jubbert_neo_enemy_pool_a1_0"}},  // pool_a1
    {{"FREE! FREE!&[[TERMS APPLY]]/%", "obj_jubbert_neo_enemy_pool_b1_0"}},  // pool_b1
    {{"ACT NOW!&ACT LATER!&JUST ACT!/%", "obj_jubbert_neo_enemy_pool_b2_0"}},  // pool_b2
    {{"NOW'S YOUR&CHANCE TO BE&A [[BIG SHOT]]!/%", "obj_jubbert_neo_enemy_pool_c_0"}},  // pool_c
    {{"HOCHI MAMA!/%", "obj_jubbert_neo_enemy_pool_d_0"}},  // pool_d
    {{"THE FOUNTAIN!&WHAT A VIEW!/%", "obj_jubbert_neo_enemy_taunt0_0"}, {"AND A LONELY&CUSTOMER!/%", "obj_jubbert_neo_enemy_taunt0_1"}},  // taunt0
    {{"WHERE ARE YOUR&FRIENDS, KID?/%", "obj_jubbert_neo_enemy_taunt1_0"}, {"OUT OF STOCK?/%", "obj_jubbert_neo_enemy_taunt1_1"}},  // taunt1
    {{"ONE ON ONE!&MY SPECIALTY!/%", "obj_jubbert_neo_enemy_taunt2_0"}},  // taunt2
    {{"KEEP SWINGING,&KID!/%", "obj_jubbert_neo_enemy_taunt3_0"}},  // taunt3
    {{"I'VE SEEN&TOUGHER DEALS!/%", "obj_jubbert_neo_enemy_taunt4_0"}, {"AT THE&DISCOUNT BIN!/%", "obj_jubbert_neo_enemy_taunt4_1"}},  // taunt4
    {{"YOUR SWORD IS&SO LAST&SEASON!/%", "obj_jubbert_neo_enemy_taunt5_0"}, {"UPGRADE NOW!/%", "obj_jubbert_neo_enemy_taunt5_1"}},  // taunt5
    {{"TICK TOCK!/%", "obj_jubbert_neo_enemy_taunt6_0"}, {"TIME IS&MONEY!/%", "obj_jubbert_neo_enemy_taunt6_1"}},  // taunt6
    {{"I NEVER&CLOSE, KID!/%", "obj_jubbert_neo_enemy_taunt7_0"}, {"TWENTY-FOUR&SEVEN!/%", "obj_jubbert_neo_enemy_taunt7_1"}},  // taunt7
    {{"STILL HERE!?/%", "obj_jubbert_neo_enemy_taunt8_0"}, {"LOYAL&CUSTOMER!/%", "obj_jubbert_neo_enemy_taunt8_1"}},  // taunt8
    {{"ALMOST DONE,&KID!/%", "obj_jubbert_neo_enemy_taunt9_0"}, {"ALMOST.../%", "obj_jubbert_neo_enemy_taunt9_1"}, {"ALMOST A&BIG SHOT!/%", "obj_jubbert_neo_enemy_taunt9_2"}},  // taunt9
    {{"WAIT!&MY HP IS&GOING DOWN!?/%", "obj_jubbert_neo_enemy_defence_0"}, {"YOU'VE GOT&NERVE, KID./%", "obj_jubbert_neo_enemy_defence_1"}, {"BUT ONE ON ONE&I NEVER LOSE!/%", "obj_jubbert_neo_enemy_defence_2"}, {"AND NOW...&A SPECIAL&OFFER!/%", "obj_jubbert_neo_enemy_defence_3"}, {"* Jubbert's ATTACK dropped!&* Jubbert's DEFENSE went up&  enormously!/%", "obj_jubbert_neo_enemy_defence_4"}, {"MY DEFENSE IS&WORLD FAMOUS!/%", "obj_jubbert_neo_enemy_defence_5"}, {"NOW ENJOY&THE FIREWORKS!/%", "obj_jubbert_neo_enemy_defence_6"}},  // defence
    {{"ENJOY THE&FIREWORKS, KID!/%", "obj_jubbert_neo_enemy_fireworks_0"}},  // fireworks
    {{"CALLING FOR&FRIENDS?/%", "obj_jubbert_neo_enemy_call2_0"}, {"HOW CUTE!/%", "obj_jubbert_neo_enemy_call2_1"}, {"NOBODY'S&PICKING UP!/%", "obj_jubbert_neo_enemy_call2_2"}, {"NO SIGNAL,&KID!/%", "obj_jubbert_neo_enemy_call2_3"}},  // call2
    {{"LOUDER,&KID!/%", "obj_jubbert_neo_enemy_call3_0"}, {"OH! YOUR VOICE&RAN OUT!/%", "obj_jubbert_neo_enemy_call3_1"}, {"NEED A&RECHARGE?/%", "obj_jubbert_neo_enemy_call3_2"}, {"I SELL THOSE!/%", "obj_jubbert_neo_enemy_call3_3"}},  // call3
    {{"NO MORE&MIRACLES!/%", "obj_jubbert_neo_enemy_call4_0"}, {"THE MIRACLE&STORE IS&CLOSED!/%", "obj_jubbert_neo_enemy_call4_1"}, {"FOREVER!/%", "obj_jubbert_neo_enemy_call4_2"}},  // call4
    {{"NOBODY WILL&HELP YOU./%", "obj_jubbert_neo_enemy_call5_0"}, {"NOBODY!/%", "obj_jubbert_neo_enemy_call5_1"}, {"YOU'RE ALL&ALONE, KID!/%", "obj_jubbert_neo_enemy_call5_2"}, {"JUST LIKE&ME!/%", "obj_jubbert_neo_enemy_call5_3"}},  // call5
    {{"STOP THE&PRESSES!/%", "obj_jubbert_neo_enemy_endfirst_0"}},  // endfirst
    {{"NO! NO!&I DON'T LOSE!/%", "obj_jubbert_neo_enemy_defeat_0"}, {"NOT TO YOU!/%", "obj_jubbert_neo_enemy_defeat_1"}, {"NOT TO&ANYONE!/%", "obj_jubbert_neo_enemy_defeat_2"}, {"BIG SHOTS&NEVER LOSE!/%", "obj_jubbert_neo_enemy_defeat_3"}, {"TIME FOR MY&SECOND FORM!/%", "obj_jubbert_neo_enemy_defeat_4"}, {"LIMITED&EDITION!/%", "obj_jubbert_neo_enemy_defeat_5"}, {"FULL&ELECTRIC!/%", "obj_jubbert_neo_enemy_defeat_6"}, {"[[POWER]]!/%", "obj_jubbert_neo_enemy_defeat_7"}, {"MORE&[[POWER]]!/%", "obj_jubbert_neo_enemy_defeat_8"}, {"[[MAXIMUM]]!/%", "obj_jubbert_neo_enemy_defeat_9"}, {"[[OVERLOAD]]!/%", "obj_jubbert_neo_enemy_defeat_10"}, {"I'M GONNA.../%", "obj_jubbert_neo_enemy_defeat_11"}, {"[[FLY]]!!!/%", "obj_jubbert_neo_enemy_defeat_12"}},  // defeat
    {{"MY STRINGS.../%", "obj_jubbert_neo_enemy_spare_0"}, {"THEY'RE ALMOST&ALL GONE./%", "obj_jubbert_neo_enemy_spare_1"}, {"KID... IS THIS&A GIFT?/%", "obj_jubbert_neo_enemy_spare_2"}, {"THE GIFT OF&[[FREEDOM]]?/%", "obj_jubbert_neo_enemy_spare_3"}, {"NOBODY EVER&GAVE ME&ANYTHING./%", "obj_jubbert_neo_enemy_spare_4"}, {"FREE OF&CHARGE./%", "obj_jubbert_neo_enemy_spare_5"}, {"KID, YOU'RE&MY [[FRIEND]]!/%", "obj_jubbert_neo_enemy_spare_6"}, {"NO DEALS!&NO STRINGS!/%", "obj_jubbert_neo_enemy_spare_7"}, {"WELL.../%", "obj_jubbert_neo_enemy_spare_8"}, {"ONE STRING./%", "obj_jubbert_neo_enemy_spare_9"}, {"CUT IT, KID!/%", "obj_jubbert_neo_enemy_spare_10"}, {"CUT THE&LAST ONE!/%", "obj_jubbert_neo_enemy_spare_11"}, {"AND I'LL&[[FLY]]!!!/%", "obj_jubbert_neo_enemy_spare_12"}},  // spare
    {{"...?/%", "obj_jubbert_neo_enemy_last96_0"}},  // last96
    {{"IVRANA?&IS SHE STILL&BEING USED?/%", "obj_jubbert_neo_enemy_last98_0"}},  // last98
    {{"HA HA HA&HA HA HA!/%", "obj_jubbert_neo_enemy_last100_0"}},  // last100
    {{"CAN SHE HEAR&HER NAME&NOW, KID?/%", "obj_jubbert_neo_enemy_last102_0"}},  // last102
    {{"WHAT COULD SHE&POSSIBLY DO&TO ME?/%", "obj_jubbert_neo_enemy_last104_0"}},  // last104
    {{"...IT'S GOT&COLD IN&HERE./%", "obj_jubbert_neo_enemy_last108_0"}},  // last108
};
// How many cells of each kSpeechLines row are filled, kept by hand in the same order; entry 9, for
// sp_hands2, is 3. Too small a number cuts off the end of a chain, too large a one makes
// chain_step() put a null text. A new speech needs an enumerator, a row and a number at the same
// position. Neither array is sized by sp_count, so the compiler does not notice a forgotten entry.
const int kSpeechCount[] = {2, 2, 2, 2, 1, 2, 2, 1, 2, 3, 2, 2, 2, 2, 4, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2, 2, 3, 7, 1, 4, 4, 3, 4, 1, 13, 13, 1, 1, 1, 1, 1, 1};
// The row is the BoxLine value: bl_tag is 19, so its text is the twentieth entry. The numbers in
// the status_order names are the statustextorder values that status_line() tests, not positions,
// which is why order6 directly follows order3. In a text spread over several entries, such as the
// three check_first lines, the last one ends in /% and those before it in / alone.
const Line kBoxLines[] = {
    {"* Jubbert NEO shines with the power of a thousand deals.", "obj_jubbert_neo_enemy_flavour0"},
    {"* The coaster rattles onward.", "obj_jubbert_neo_enemy_flavour1"},
    {"* Smells like a closing-down sale.", "obj_jubbert_neo_enemy_flavour2"},
    {"* Jubbert NEO's strings hum in the wind.", "obj_jubbert_neo_enemy_flavour3"},
    {"* Jubbert NEO regained HP with eggbo!", "obj_jubbert_neo_enemy_status_regain"},
    {"* Jubbert NEO's DEFENSE towers over everything.", "obj_jubbert_neo_enemy_status_defence"},
    {"* Jubbert NEO looks to the heavens.", "obj_jubbert_neo_enemy_status_heavens"},
    {"* Big shots tear through Jubbert's attacks.", "obj_jubbert_neo_enemy_status_order0"},
    {"* Jubbert NEO's strings creak.", "obj_jubbert_neo_enemy_status_order1"},
    {"* Snapping wires might set him free.", "obj_jubbert_neo_enemy_status_order2"},
    {"* Jubbert NEO checks his phone nervously.", "obj_jubbert_neo_enemy_status_order3"},
    {"* The coaster climbs. The deals keep coming.", "obj_jubbert_neo_enemy_status_order6"},
    {"* Jubbert NEO is down to his last few wires.", "obj_jubbert_neo_enemy_status_order9"},
    {"* JUBBERT NEO - AT 13 DF 0&* Limited edition! Upgraded ATTACK, upgraded DEFENSE!/", "obj_jubbert_neo_enemy_check_first0"},
    {"* His slogan: \"Now's your chance to be a \\cRBIG SHOT\\cW!\"/", "obj_jubbert_neo_enemy_check_first1"},
    {"* (\\cRBIG SHOT\\cW: terms and conditions apply.)/%", "obj_jubbert_neo_enemy_check_first2"},
    {"* JUBBERT NEO - Hanging by a lot of threads./%", "obj_jubbert_neo_enemy_check_later"},
    {"* You called out for help.../", "obj_jubbert_neo_enemy_call_a"},
    {"* Your voice echoed. No one answered./%", "obj_jubbert_neo_enemy_call_b"},
    {" Liked this!", "obj_jubbert_neo_enemy_tag"},
    {"* You tried to snap a wire... but it failed!/%", "obj_jubbert_neo_enemy_snap_fail"},
    {"* Everyone tried to snap wires... but it failed!/%", "obj_jubbert_neo_enemy_snapall_fail"},
    {"* You snapped desperately!/", "obj_jubbert_neo_enemy_snap_desperate"},
    {"* Broke 2 wires!/%", "obj_jubbert_neo_enemy_snap_two"},
    {"* You snapped a wire!/%", "obj_jubbert_neo_enemy_snap_one"},
    {"* Everyone snapped wires!/%", "obj_jubbert_neo_enemy_snapall_ok"},
    {"* Zunka tried to snap a wire... but it failed!/%", "obj_jubbert_neo_enemy_zsnap_fail"},
    {"* Zunka snapped desperately!/", "obj_jubbert_neo_enemy_zsnap_desperate"},
    {"* Zunka snapped a wire!/%", "obj_jubbert_neo_enemy_zsnap_one"},
    {"* Akwen tried to snap a wire... but it failed!/%", "obj_jubbert_neo_enemy_asnap_fail"},
    {"* Akwen snapped desperately!/", "obj_jubbert_neo_enemy_asnap_desperate"},
    {"* Akwen snapped a wire!/%", "obj_jubbert_neo_enemy_asnap_one"},
    {"* You Super Charged! Can charge bullets faster! Lasts 20 shots./%", "obj_jubbert_neo_enemy_supercharge"},
    {"* Akwen defended you!/%", "obj_jubbert_neo_enemy_fluffy_ok"},
    {"* Too many fluff balls!&* Can't make any more!/%", "obj_jubbert_neo_enemy_fluffy_full"},
    {"* Vrell used X-Slash!/%", "obj_jubbert_neo_enemy_xslash"},
    {"* RECOVERED HP with eggbo!\\f0 /%", "obj_jubbert_neo_enemy_eggbo"},
    {"* You whispered Ivrana's name.../%", "obj_jubbert_neo_enemy_whisper"},
    {"* Hold and release ~1 to fire a BIG SHOT!", "obj_jubbert_neo_enemy_bigshot_hint"},
};

}  // namespace

// Writes one balloon into message 0 whatever its index, so each balloon of a chain replaces the
// one before. Showing it is a separate step, done by balloon() in turns.cpp. The index must lie
// between 0 and count(s) - 1.
void put(Speech s, int index) {
    // A negative value or sp_count is no row. talk_start() uses -1 for "nothing chosen yet" and
    // replaces it with a pool speech before it casts to Speech.
    const Line& l = kSpeechLines[s][index];
    msgsetloc(0, l.text, l.key);
}
// Starts a box text with this line. It has to come before next_box(), which only continues what is
// already there.
void put_box(BoxLine b) {
    const Line& l = kBoxLines[b];
    msgsetloc(0, l.text, l.key);
}
// Continues the text begun by put_box(), so the order of the calls is the order of reading:
// put_box(bl_check_first0), then next_box() with bl_check_first1 and bl_check_first2.
void next_box(BoxLine b) {
    const Line& l = kBoxLines[b];
    msgnextloc(l.text, l.key);
}
// Hands the localised line back as a string of its own and leaves the message list alone, for
// callers that store the text or join it to something else.
std::string text(BoxLine b) {
    const Line& l = kBoxLines[b];
    return stringsetloc(l.text, l.key);
}
// Like text(), with arg put in place of the ~1 marker. In kBoxLines only bl_bigshot_hint carries
// that marker; the other lines have no place for an argument.
std::string text_with(BoxLine b, const std::string& arg) {
    const Line& l = kBoxLines[b];
    // The argument goes between text and key here, unlike in stringsetloc. Text and key are both
    // const char*, so swapping them would compile unnoticed.
    return stringsetsubloc(l.text, arg, l.key);
}
// Works directly on the caller's string. status_line() passes global.battlemsg[0] and in this way
// replaces the flavour line that attack_start() left there.
void text_into(std::string& out, BoxLine b) {
    const Line& l = kBoxLines[b];
    stringsetloc_into(out, l.text, l.key);
}
// Combines the in-place write of text_into() with the ~1 argument of text_with(). The argument is
// only needed during the call, so a temporary will do, as with the button name in status_line().
void text_with_into(std::string& out, BoxLine b, const std::string& arg) {
    const Line& l = kBoxLines[b];
    stringsetsubloc_into(out, l.text, arg, l.key);
}
// The limit for put()'s index. A value of 1 lets talk_start() skip the chain altogether; otherwise
// chain_step() ends it when step + 1 reaches this number, so sp_finale, with 4, ends at index 3.
int count(Speech s) { return kSpeechCount[s]; }

}  // namespace jneo_talk
