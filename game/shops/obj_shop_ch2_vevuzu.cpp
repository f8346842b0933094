// The colour cafe: the head butler's gift shop, with its scrolling backdrop and sparkles.
#include <cmath>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/screen/afterimages.h"
#include "game/shops/shops_ch2.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

// Fills the shop's shelves and answers what the butler says, which topics he offers and what is
// drawn behind him. The salesmanprogress flag is read afresh for the label, the colour and the
// talk of the fourth topic, so those three must agree on its ranges, or the menu would promise one
// talk and give another. The picture moves by counters that advance once per draw. stock() puts
// the scroll, the mouth counter and the butler's offset back to zero but leaves the sway counter
// as it was.
VEL_REGISTER(obj_shop_ch2_vevuzu) {}

using namespace velflags;

namespace {
// The last line of a run ends in "/%", which closes the box, while the earlier ones end in "/" and
// wait for the next. A line added at the end has to take over the "%" from the one before it, or
// the talk stops early.
const std::vector<ShopText> about = {
    {"\\E0* I am the head butler of this mansion./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_100_0"},
    {"\\E0* I serve the Queen^1, who loves colour above all./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_101_0"},
    {"\\E0* This cafe is where her guests may rest./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_102_0"},
    {"\\E0* Everything here is tinted to her taste./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_103_0"},
    {"\\E0* Even the tea is a shade of pink./%", "obj_shop_ch2_vevuzu_slash_Draw_0_line_104_0"},
};
const std::vector<ShopText> mission = {
    {"\\E0* Our mission is simple./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_110_0"},
    {"\\E0* To pamper the Queen./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_111_0"},
    {"\\E0* Her pillows are fluffed hourly./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_112_0"},
    {"\\E0* Her grapes are peeled one by one./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_113_0"},
    {"\\E0* Her mirrors are polished until they blush./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_114_0"},
    {"\\E0* Her every whim is noted in triplicate./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_115_0"},
    {"\\E0* The staff sing when she is sad./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_116_0"},
    {"\\E0* The staff sing louder when she is happy./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_117_0"},
    {"\\E0* We are^1, in short^1, very tired./%", "obj_shop_ch2_vevuzu_slash_Draw_0_line_118_0"},
};
const std::vector<ShopText> duke_before = {
    {"\\E0* Fyxel Brond^1? Ah^1, that gentleman./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_120_0"},
    {"\\E0* He came in demanding a table by the window./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_121_0"},
    {"\\E0* There are no windows./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_122_0"},
    {"\\E0* He insisted we build one./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_123_0"},
    {"\\E0* Then he called our tea lukewarm worm water./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_124_0"},
    {"\\E0* The Queen had him thrown out^1, chair and all./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_125_0"},
    {"\\E0* We kept the chair./%", "obj_shop_ch2_vevuzu_slash_Draw_0_line_126_0"},
};
// Replaces duke_before as soon as global.plot reaches 150, so the two runs are never said in the
// same talk.
const std::vector<ShopText> duke_after = {
    {"\\E0* Fyxel Brond came back^1, I hear./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_130_0"},
    {"\\E0* He tried the back door this time./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_131_0"},
    {"\\E0* It led to the laundry./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_132_0"},
    {"\\E0* He was folded with the tablecloths./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_133_0"},
    {"\\E0* Ironed^1, too^1, I am told./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_134_0"},
    {"\\E0* He left very flat and very angry./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_135_0"},
    {"\\E0* Misfortune follows some people./%", "obj_shop_ch2_vevuzu_slash_Draw_0_line_136_0"},
};
// Said while salesmanprogress is 5 to 8. At exactly 9 the robot run takes its place and admits
// what this one denies.
const std::vector<ShopText> no_basement = {
    {"\\E0* A basement^1? In this mansion?/", "obj_shop_ch2_vevuzu_slash_Draw_0_line_140_0"},
    {"\\E0* There is no basement./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_141_0"},
    {"\\E0* Please do not look for the basement./%", "obj_shop_ch2_vevuzu_slash_Draw_0_line_142_0"},
};
const std::vector<ShopText> robot = {
    {"\\E0* ..^1. Very well. There is a basement./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_150_0"},
    {"\\E0* Long ago a robot was left down there./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_151_0"},
    {"\\E0* A great clanking thing^1, meant for boxing./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_152_0"},
    {"\\E0* The Queen grew bored of it in a day./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_153_0"},
    {"\\E0* So it was locked below and forgotten./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_154_0"},
    {"\\E0* Then a salesman came asking about it./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_155_0"},
    {"\\E0* He wore a smile far too wide./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_156_0"},
    {"\\E0* He said he had a buyer for old parts./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_157_0"},
    {"\\E0* We said no./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_158_0"},
    {"\\E0* He went down anyway./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_159_0"},
    {"\\E0* We have not heard the clanking since./%", "obj_shop_ch2_vevuzu_slash_Draw_0_line_160_0"},
};
// The fallback for the fourth topic, used below 5 and again above 9, so that topic has a run to
// say whatever the flag holds.
const std::vector<ShopText> outfit = {
    {"\\E0* My outfit^1? Thank you for noticing./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_170_0"},
    {"\\E0* Each panel is a different shade./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_171_0"},
    {"\\E0* The Queen picks one new colour a week./", "obj_shop_ch2_vevuzu_slash_Draw_0_line_172_0"},
    {"\\E0* I am running out of room./%", "obj_shop_ch2_vevuzu_slash_Draw_0_line_173_0"},
};
}  // namespace

void obj_shop_ch2_vevuzu::stock() {
    // Slot i of item, itemtype and shopdesc describes the same ware: slot 2 is id 12, type armor,
    // and the bowtie text. Moving a ware means moving all three entries. The last three slots stay
    // at id 0 and get no description here.
    item = {24, 25, 12, 22, 0, 0, 0};
    itemtype = {"item", "item", "armor", "armor", "item", "item", "item"};
    shopdesc[0] = stringsetloc("ITEM#Short for#ButlerJuice#+100HP", "obj_shop_ch2_vevuzu_slash_Draw_0_line_1_0");
    shopdesc[1] = stringsetloc("ITEM#Spaghetti#woven by#master coders#Party +30HP", "obj_shop_ch2_vevuzu_slash_Draw_0_line_2_0");
    shopdesc[2] = stringsetloc("ARMOR#A handsome#bowtie.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_3_0");
    shopdesc[3] = stringsetloc("ARMOR#Luxurious#brooch.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_4_0");
    guysiner = talksiner = shx = 0;
}

void obj_shop_ch2_vevuzu::song(std::string& file, double& pitch) const {
    file = "hip_shop.ogg";
    pitch = 0.98;
}

std::string obj_shop_ch2_vevuzu::line(ShopLine which, int code) const {
    switch (which) {
        case ShopLine::greeting: return stringsetloc("\\E0* Welcome to Color&Cafe.&* Let us warm your day.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_10_0");
        case ShopLine::again: return stringsetloc("\\E0* Don't be blue.&* We're here for you.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_11_0");
        case ShopLine::buy:
            // The code says how the purchase went: 1 for bought, 2 for backing out, 3 for too
            // little money, 4 for full bags and 5 for a purchase sent to storage. Any other value
            // gets the opening prompt, so the box is not left blank.
            switch (code) {
                case 1: return stringsetloc("\\E0Queen&thanks you&for your&patronage.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_13_0");
                case 2: return stringsetloc("\\E0Take your&time.&We'll be&waiting.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_14_0");
                case 3: return stringsetloc("\\E0You can't&afford it.&... maybe&next time?", "obj_shop_ch2_vevuzu_slash_Draw_0_line_15_0");
                case 4: return stringsetloc("\\E0Seems your&bags are&full. Shall&we assist?", "obj_shop_ch2_vevuzu_slash_Draw_0_line_16_0");
                case 5: return stringsetloc("\\E2Thanks, it'll&be in your&STORAGE.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_17_0");
                default: return stringsetloc("\\E0Our menu&is&specially&prepared.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_12_0");
            }
        case ShopLine::selltype:
            // Going by the replies, 1 means the last thing of that kind was sold and 2 means there
            // was none to sell. Other codes get the opening remark.
            switch (code) {
                case 1: return stringsetloc("That's all.&Need any&help with&your bags?", "obj_shop_ch2_vevuzu_slash_Draw_0_line_19_0");
                case 2: return stringsetloc("It seems&you don't&have&anything.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_20_0");
                default: return stringsetloc("Queen...&Makes us&buy trash&for her.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_18_0");
            }
        case ShopLine::sell_item: return stringsetloc("An ITEM&to delight&our Queen?", "obj_shop_ch2_vevuzu_slash_Draw_0_line_21_0");
        case ShopLine::sell_weapon: return stringsetloc("A WEAPON&to protect&our Queen?", "obj_shop_ch2_vevuzu_slash_Draw_0_line_22_0");
        case ShopLine::sell_armor: return stringsetloc("ARMOR&to adorn&our Queen?", "obj_shop_ch2_vevuzu_slash_Draw_0_line_23_0");
        case ShopLine::sold: return stringsetloc("I'm sure&she's going&to enjoy&this.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_24_0");
        case ShopLine::declined: return stringsetloc("Changed&your mind?&We'll&wait.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_25_0");
        case ShopLine::worthless: return stringsetloc("There are&some things&we cannot&buy.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_26_0");
        case ShopLine::nothing: return stringsetloc("Black is&the color&of&sorrow.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_27_0");
        case ShopLine::farewell:
            // Unlike the other lines returned here, the farewell carries its own "/%", because it
            // has to close the box by itself.
            return stringsetloc("\\E0* Please come again.&* We'll be waiting for you&with rose-tinted glasses.../%", "obj_shop_ch2_vevuzu_slash_Draw_0_line_28_0");
        case ShopLine::topic_prompt: return stringsetloc("Chatting&would be&our&pleasure.", "obj_shop_ch2_vevuzu_slash_Draw_0_line_29_0");
    }
    // Reached only when the value matches none of the cases. The single space keeps the result
    // from being an empty string.
    return " ";
}

std::string obj_shop_ch2_vevuzu::topic_label(int t) const {
    double p = global.flag[salesmanprogress];
    switch (t) {
        case 0: return stringsetloc("About yourself", "obj_shop_ch2_vevuzu_slash_Draw_0_line_30_0");
        case 1: return stringsetloc("Mission Statement", "obj_shop_ch2_vevuzu_slash_Draw_0_line_31_0");
        case 2: return stringsetloc("Fyxel Brond", "obj_shop_ch2_vevuzu_slash_Draw_0_line_32_0");
        default:
            // The fourth topic changes its name with the story: 7 gives "Basement", 9 gives
            // "Basement Robot", and 4 or 10 gives "Outfit". The same limits are used in
            // conversation(), so change them together.
            if (p >= 5 && p <= 8) return stringsetloc("Basement", "obj_shop_ch2_vevuzu_slash_Draw_0_line_33_0");
            if (p == 9) return stringsetloc("Basement Robot", "obj_shop_ch2_vevuzu_slash_Draw_0_line_34_0");
            return stringsetloc("Outfit", "obj_shop_ch2_vevuzu_slash_Draw_0_line_35_0");
    }
}

double obj_shop_ch2_vevuzu::topic_colour(int t) const {
    double p = global.flag[salesmanprogress];
    // The && chain is evaluated before the ?:, so the special colour needs topic 3 and a progress
    // of 5 to 9. That span covers both basement labels. At 4 or 10 the topic is "Outfit" and stays
    // white like the rest.
    return t == 3 && p >= 5 && p <= 9 ? 65535 : 0xFFFFFF;
}

void obj_shop_ch2_vevuzu::conversation(int code) {
    // Set before a run is put. An unknown code still changes the speaker but puts no lines.
    scr_speaker("no_name");
    double p = global.flag[salesmanprogress];
    switch (code) {
        // Codes are the topic number plus 3, so topic 0, "About yourself", arrives here as 3.
        case 3: put(about); break;
        case 4: put(mission); break;
        case 5: put(global.plot < 150 ? duke_before : duke_after); break;
        // Read as a chain: a progress of 6 picks no_basement, 9 picks robot, and 12 falls through
        // to outfit.
        case 6: put(p >= 5 && p <= 8 ? no_basement : p == 9 ? robot : outfit); break;
        default: break;
    }
}

void obj_shop_ch2_vevuzu::draw_picture() {
    siner += 1;
    guysiner += 3;
    // Subtracting 860 instead of setting zero keeps the overshoot: 858 steps to 861 and becomes 1,
    // so the scroll keeps its even pace of 3 per draw.
    if (guysiner >= 860) guysiner -= 860;
    if (eng::irandom(14) == 0) {
        // Menu 1 narrows the spread, so sparkles start between 100 and about 390 there and reach
        // to about 540 on the other menus.
        double x = 100 + eng::random(menu == 1 ? 290 : 440);
        double y = 20 + eng::random(200);
        auto* a = eng::instance_create<obj_animation>(x, y);
        a->sprite_index = eng::sprite_find("spr_shine");
        a->image_xscale = a->image_yscale = 3;
        a->image_speed = 0.2;
        // The depth is taken from the shop's own, so a sparkle keeps its place in the drawing
        // order relative to the shop. No pointer to it is kept after this.
        a->depth = depth - 1;
    }
    int curtains = eng::sprite_find("spr_shop_cafe_curtains");
    int guys = eng::sprite_find("spr_shop_cafe_guys");
    // Sways between -20 and 0, one full swing in about 377 draws. It never goes above 0, so the
    // top edge of the moving picture is not pulled down into view.
    double gy = -10 + 10 * std::sin(siner / 60);
    // The curtains are drawn here and once more after the guys, which places the scrolling figures
    // between the two layers. Changing this order would hide the figures or put them in front of
    // everything.
    if (curtains >= 0) draw_room_picture(curtains, 1);
    if (guys >= 0) {
        eng::draw_sprite_ext(guys, 0, -guysiner, gy, 2, 2, 0, 0xFFFFFF, 1);
        // The second copy follows 860 to the right and covers the gap the first one leaves. At a
        // scroll of 858 it stands at x 2; on the next draw the scroll is 1 and the first copy
        // stands at -1, so the handover is one ordinary step of 3.
        eng::draw_sprite_ext(guys, 0, 860 - guysiner, gy, 2, 2, 0, 0xFFFFFF, 1);
    }
    if (curtains >= 0) eng::draw_sprite_ext(curtains, 0, 0, 0, 2, 2, 0, 0xFFFFFF, 1);
    double frame;
    // Expression 0 moves the mouth: in a cycle of 16 draws, counts 0 to 8 show frame 0 and counts
    // 9 to 15 show frame 1.
    if (global.fe == 0) {
        talksiner += 1;
        if (talksiner >= 16) talksiner = 0;
        frame = std::floor(talksiner / 9);
    } else {
        // Clearing the counter makes the mouth start again from frame 0 when the expression
        // returns to 0.
        talksiner = 0;
        // Other expressions hold a still frame one below their number, so 1 shows frame 0 and 2
        // shows frame 1.
        frame = global.fe - 1;
    }
    int butler = eng::sprite_find("spr_shop_cafe_butler");
    // Drawn last, so the butler stands in front of both curtain layers. shx slides him sideways
    // without moving the backdrop.
    if (butler >= 0) eng::draw_sprite_ext(butler, frame, shx, 0, 2, 2, 0, 0xFFFFFF, 1);
}
