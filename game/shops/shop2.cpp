// The duke of puzzles sells from his castle: stock, lines, his portrait with its crawling
// worms, and his four topics. Everything else is the old shopkeeper's engine.
#include "game/shops/shop2.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/render/draw_sprite.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

// Gives the old shopkeeper's shop another owner by overriding its stock, lines, topics and
// picture. create() decides once from the plot whether the duke is friendly, and the greeting, the
// thanks, the farewell and the conversations follow that choice for as long as the shop exists.
// The topics live in one constant table, indexed by conversation code. The picture runs on one
// shared counter, plus separate phases for the worms that create() scatters at random, so create()
// has to come before the first draw.
VEL_REGISTER(obj_shop2) {}

namespace {
constexpr eng::Color white = 0xFFFFFF;

// From this point of the story the duke counts the party as heroes.
constexpr double friendly_plot = 175;

// Holds plain pointers to string literals, which live as long as the program, so nothing here
// needs freeing.
struct DukeLine {
    const char* text;
    const char* key;
};
// One topic in two moods. Lines that open the warm run must end in "/" and not "/%", or the box
// would close before the warm lines are reached.
struct Talk {
    std::vector<DukeLine> scornful;
    size_t kept;  // scornful lines that open the warm run as well
    std::vector<DukeLine> warm;
};

// By topic (conversation codes 3 to 6); in friendly mode the warm run is said instead.
const Talk topics[4] = {
    {{{"\\E0* I am Fyxel Brond^1, Duke of Puzzles!/", "obj_shop2_slash_Draw_0_line_100_0"},
      {"\\E4* Every riddle^1, lock and trapdoor of this castle is mine./", "obj_shop2_slash_Draw_0_line_101_0"},
      {"\\E1* Once I built the King's own Dungeon puzzles./", "obj_shop2_slash_Draw_0_line_102_0"},
      {"\\E5* Now I sell sauce to worms. Such is the fate of genius./%", "obj_shop2_slash_Draw_0_line_103_0"}},
     3,
     {{"\\E5* Now I sell sauce to heroes^1! A calling most noble!/%", "obj_shop2_slash_Draw_0_line_104_0"}}},
    {{{"\\E4* Why^1? WHY^1, thou askest?/", "obj_shop2_slash_Draw_0_line_110_0"},
      {"\\E1* A Duke's puzzles want funding^1, worm./", "obj_shop2_slash_Draw_0_line_111_0"},
      {"\\E6* Trapdoors do not dig themselves!/", "obj_shop2_slash_Draw_0_line_112_0"},
      {"\\E5* So buy^1, and thy coin shall build my next labyrinth./%", "obj_shop2_slash_Draw_0_line_113_0"}},
     0,
     {{"\\E2* Because heroes deserve the finest of wares!/", "obj_shop2_slash_Draw_0_line_114_0"},
      {"\\E5* And because my puzzles still want funding./", "obj_shop2_slash_Draw_0_line_115_0"},
      {"\\E6* ..^1. Mostly the second reason./%", "obj_shop2_slash_Draw_0_line_116_0"}}},
    {{{"\\E6* The King^1? Hmph./", "obj_shop2_slash_Draw_0_line_120_0"},
      {"\\E2* Not once did he solve one of my puzzles./", "obj_shop2_slash_Draw_0_line_121_0"},
      {"\\E6* He had his guards carry him past them!/", "obj_shop2_slash_Draw_0_line_122_0"},
      {"\\E4* A cheat upon the throne^1, mark my words^1, worms./%", "obj_shop2_slash_Draw_0_line_123_0"}},
     0,
     {{"\\E6* The King^1? Speak not of him./", "obj_shop2_slash_Draw_0_line_124_0"},
      {"\\E2* ..^1. Very well^1, since thou art heroes./", "obj_shop2_slash_Draw_0_line_125_0"},
      {"\\E3* He sits in the Dungeon now^1, alone with his thoughts./", "obj_shop2_slash_Draw_0_line_126_0"},
      {"\\E5* I left him a book of puzzles to pass the hours./", "obj_shop2_slash_Draw_0_line_127_0"},
      {"\\E6* He has not solved a single page!/%", "obj_shop2_slash_Draw_0_line_128_0"}}},
    {{{"\\E0* The King's son^1? Ah^1, the little prince./", "obj_shop2_slash_Draw_0_line_130_0"},
      {"\\E1* He followed me through the halls^1, begging for puzzles./", "obj_shop2_slash_Draw_0_line_131_0"},
      {"\\E3* So I gave him the easiest I ever made./", "obj_shop2_slash_Draw_0_line_132_0"},
      {"\\E6* He solved it in a trice!/", "obj_shop2_slash_Draw_0_line_133_0"},
      {"\\E6* Then he made one of his own^1, and I could not solve it!/", "obj_shop2_slash_Draw_0_line_134_0"},
      {"\\E3* We speak not of that day./", "obj_shop2_slash_Draw_0_line_135_0"},
      {"\\E2* Now buy something^1, worms^1, ere I grow sentimental./%", "obj_shop2_slash_Draw_0_line_136_0"}},
     0,
     {{"\\E3* The prince^1? He writes to me^1, dost thou know./", "obj_shop2_slash_Draw_0_line_137_0"},
      {"\\E6* He asks after his father^1, and after my puzzles./", "obj_shop2_slash_Draw_0_line_138_0"},
      {"\\E3* I answer that both are well^1, and both are locked away./", "obj_shop2_slash_Draw_0_line_139_0"},
      {"\\E6* He did not find that funny!/%", "obj_shop2_slash_Draw_0_line_140_0"}}},
};
}  // namespace

void obj_shop2::stock() {
    // The three lists go by slot: slot 1 is id 6, a weapon, with the second description. Slots 4
    // to 6 stay at id 0 and have no text.
    item = {15, 6, 10, 1, 0, 0, 0};
    itemtype = {"item", "weapon", "weapon", "armor", "item", "item", "item"};
    shopdesc[0] = stringsetloc("ITEM#Fragrant#sauce#heals 50HP", "obj_shop2_slash_Create_0_line_1_0");
    shopdesc[1] = stringsetloc("WEAPON#Heroic &#Cool", "obj_shop2_slash_Create_0_line_2_0");
    shopdesc[2] = stringsetloc("WEAPON#Homemade#Healing up", "obj_shop2_slash_Create_0_line_3_0");
    shopdesc[3] = stringsetloc("ARMOR#Defensive#charm", "obj_shop2_slash_Create_0_line_4_0");
}

void obj_shop2::song(std::string& file, double& pitch) const {
    file = "hip_shop.ogg";
    pitch = 1;
}

void obj_shop2::create() {
    // Runs first, so the values set below stand, whatever the shared setup did with the same
    // fields.
    obj_shop1::create();
    global.fe = 0;
    siner = 0;
    // Fixed at opening time: a plot of 174 gives the scornful duke and 175 the friendly one. A
    // change of plot while the shop is open does not alter his mood.
    friendly = global.plot >= friendly_plot ? 1 : 0;
    for (size_t i = 0; i < 4; ++i) {
        // A random phase, frame and height for each worm keep the four from creeping in step. A
        // worm that starts at frame 3 creeps from its first draw, while one at 0 rests first.
        worm_siner[i] = eng::random(999);
        worm_image[i] = eng::irandom(3);
        worm_y[i] = eng::random_range(-4, 4);
    }
}

std::string obj_shop2::line(ShopLine which, int code) const {
    switch (which) {
        case ShopLine::greeting:
            return friendly ? stringsetloc("\\E0* Welcome^1, welcome^1,&my Heroick Comrades!", "obj_shop2_slash_Draw_0_line_2_0")
                            : stringsetloc("\\E0* Welcome to my&shop^1, you&ungrateful worms.", "obj_shop2_slash_Draw_0_line_1_0");
        case ShopLine::again: return stringsetloc("\\E0* Anything else?", "obj_shop2_slash_Draw_0_line_3_0");
        case ShopLine::buy:
            // Codes outside 1 to 4 get the opening question. Only the thanks for a purchase
            // changes with his mood.
            switch (code) {
                case 1:
                    return friendly ? stringsetloc("\\E2Thanks,&hero!", "obj_shop2_slash_Draw_0_line_6_0")
                                    : stringsetloc("\\E2Thanks,&worm.", "obj_shop2_slash_Draw_0_line_5_0");
                case 2: return stringsetloc("\\E3Perhaps&another&ware?", "obj_shop2_slash_Draw_0_line_7_0");
                case 3: return stringsetloc("\\E6Your&funds are&lacking.", "obj_shop2_slash_Draw_0_line_8_0");
                case 4: return stringsetloc("\\E3Thou doth&carry&too much!", "obj_shop2_slash_Draw_0_line_9_0");
                default: return stringsetloc("\\E0What&shalt&thou buy?", "obj_shop2_slash_Draw_0_line_4_0");
            }
        case ShopLine::selltype:
            switch (code) {
                case 1: return stringsetloc("\\E2That seems&to be all,&no?", "obj_shop2_slash_Draw_0_line_11_0");
                case 2: return stringsetloc("\\E6You have&none!", "obj_shop2_slash_Draw_0_line_12_0");
                default: return stringsetloc("\\E0Showeth&me your&treasure!", "obj_shop2_slash_Draw_0_line_10_0");
            }
        case ShopLine::sell_item: return stringsetloc("\\E0What ITEM&shalt thou&proffer?", "obj_shop2_slash_Draw_0_line_13_0");
        case ShopLine::sell_weapon: return stringsetloc("\\E0What WEAPON&shalt thou&proffer?", "obj_shop2_slash_Draw_0_line_14_0");
        case ShopLine::sell_armor: return stringsetloc("\\E0What ARMOR&shalt thou&proffer?", "obj_shop2_slash_Draw_0_line_15_0");
        case ShopLine::sold: return stringsetloc("\\E5I shall&make use&of this!", "obj_shop2_slash_Draw_0_line_16_0");
        case ShopLine::declined:
        // Two cases share one reply: refusing to sell and having nothing chosen both earn the same
        // "What?".
        case ShopLine::nothing: return stringsetloc("\\E6What?", "obj_shop2_slash_Draw_0_line_17_0");
        case ShopLine::worthless: return stringsetloc("\\E6Er, NO&thank you.", "obj_shop2_slash_Draw_0_line_18_0");
        case ShopLine::farewell:
            // This is the one reply here that ends in "/%", since it must close the box without a
            // following line.
            return friendly ? stringsetloc("\\E5* Come by any time^1, my good Worms!/%", "obj_shop2_slash_Draw_0_line_20_0")
                            : stringsetloc("\\E5* See thou in the Dungeon^1, Worms!/%", "obj_shop2_slash_Draw_0_line_19_0");
        case ShopLine::topic_prompt: return stringsetloc("\\E5Ah^1, what is&thine&Intereste?", "obj_shop2_slash_Draw_0_line_21_0");
    }
    return " ";
}

std::string obj_shop2::buy_for() const { return stringsetloc("Buyeth for", "obj_shop2_slash_Draw_0_line_22_0"); }

std::string obj_shop2::selltype_label(int k) const {
    switch (k) {
        case 0: return stringsetloc("Selleth Items", "obj_shop2_slash_Draw_0_line_23_0");
        case 1: return stringsetloc("Selleth Weapons", "obj_shop2_slash_Draw_0_line_24_0");
        case 2: return stringsetloc("Selleth Armor", "obj_shop2_slash_Draw_0_line_25_0");
        default: return stringsetloc("Returnst", "obj_shop2_slash_Draw_0_line_26_0");
    }
}

std::string obj_shop2::topic_label(int t) const {
    switch (t) {
        case 0: return stringsetloc("About yourself", "obj_shop2_slash_Draw_0_line_27_0");
        case 1: return stringsetloc("Why sell to us", "obj_shop2_slash_Draw_0_line_28_0");
        case 2: return stringsetloc("The King", "obj_shop2_slash_Draw_0_line_29_0");
        default: return stringsetloc("The King's Son", "obj_shop2_slash_Draw_0_line_30_0");
    }
}

void obj_shop2::conversation(int code) {
    // Keeps code - 3 within 0 to 3, the bounds of the table. It returns before the speaker is
    // changed, so a foreign code leaves no trace.
    if (code < 3 || code > 6) return;
    scr_speaker("no_name");
    const Talk& t = topics[code - 3];
    // One count runs through both loops, so the warm lines continue in the slot right after the
    // kept ones and no slot is left empty between them.
    int n = 0;
    for (const DukeLine& l : t.scornful) {
        // In friendly mode the scornful run stops after kept lines. For the first topic that is 3,
        // and with 1 warm line the talk has 4 lines. Where kept is 0 the loop ends at once and the
        // warm run stands alone.
        if (friendly && size_t(n) == t.kept) break;
        msgsetloc(n++, l.text, l.key);
    }
    if (friendly)
        for (const DukeLine& l : t.warm) msgsetloc(n++, l.text, l.key);
}

void obj_shop2::draw_picture() {
    siner += 1;
    const double s = siner;
    // Rounds the frame down and skips the draw when the sprite id is negative or the alpha is not
    // above zero. The width scale is fixed at 2; callers can change just the height and the alpha.
    auto put = [](const char* name, double frame, double x, double y, double yscale = 2, double alpha = 1) {
        int spr = eng::sprite_find(name);
        if (spr >= 0 && alpha > 0) eng::draw_sprite_ext(spr, std::floor(frame), x, y, 2, yscale, 0, white, alpha);
    };
    put("spr_shop_fyxelbg", 0, 0, 0);
    // The sparkle circles its centre at a radius of 4 while it blinks. The alpha is 2 * sin - 1,
    // so it shows only while the sine is above 0.5. There the height scale lies between 0.5 and 2,
    // so its negative values are never drawn. One blink cycle takes about 50 draws.
    put("spr_shop_fyxelsparkle", 0, 148 + 4 * std::sin(s / 6), 52 + 4 * std::cos(s / 6), 3 * std::sin(s / 8) - 1,
        2 * std::sin(s / 8) - 1);
    // Uses the cosine for the blink, which puts it a quarter cycle ahead of the first sparkle.
    // They share the screen briefly, and for part of the cycle neither shows.
    put("spr_shop_fyxelsparkle", 0, 48 + 4 * std::sin(s / 6), 42 + 4 * std::cos(s / 6), 3 * std::cos(s / 8) - 1,
        2 * std::cos(s / 8) - 1);
    // The expression number is the frame itself, so expression 0 shows frame 0.
    put("spr_shop_fyxelface", global.fe, 72, 62);
    // Hand and foot divide the same counter by the same number, so they change frames on the same
    // draw.
    put("spr_shop_fyxelhand", s / 3.73, 200, 56);
    put("spr_shop_fyxelfoot", s / 3.73, 340, 150);
    put("spr_shop_fyxelsteam", s / 20, 422, 168 + 2 * std::sin(s / 8));
    // A worm rests for the first half of its cycle and creeps along its path in the second.
    for (size_t i = 0; i < size_t(worm_max) && i < 4; ++i) {
        worm_image[i] += 0.2;
        // The step grows with the frame, from about 1 at frame 3 to about 2 near 6, so the worm
        // speeds up as it creeps. Below 3 the phase stands still, and so does the worm.
        if (worm_image[i] >= 3) worm_siner[i] += worm_image[i] / 3;
        // The frame gains 0.2 per draw, so a full cycle takes about 30 draws, half of them at
        // rest. Wrapping after the step lets the last movement count, and it keeps the
        // rounded-down frame within 0 to 5.
        if (worm_image[i] >= 6) worm_image[i] -= 6;
        const double w = worm_siner[i];
        // The slow wave carries the worm up to 20 to either side of 530 and the quick one adds a
        // wriggle of 2. Both use the worm's own phase and not the shared counter, so a resting
        // worm holds its place.
        put("spr_shop_fyxelworm", worm_image[i], 530 + 20 * std::sin(w / 50) + 2 * std::sin(w / 3),
            204 + std::cos(w / 8) + worm_y[i]);
    }
}
