// The salesman's shop: wares that are not what they say, prices that jump every half
// second, the DezOva sold once, and the deal that turns the shop grey for good.
#include <cmath>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/items/items.h"
#include "game/overworld/ow_bridge.h"
#include "game/shops/shops_ch2.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"

// Adapts the inherited shop through its virtual methods: stock and create set the wares, main_menu
// and buy_states draw the lists and read the buttons, and conversation picks the talk. The menu
// field chooses the screen, while sell and selling hold the step of a conversation, and several
// steps wait for the writer to be gone. Global flags and key items carry the progress that decides
// prices' sold-out row, topics and farewell. The transfer passes through three methods in order:
// conversation offers it, other_states takes the answer and swaps the key items, and draw_picture
// wipes the picture grey and opens the farewell.
VEL_REGISTER(obj_shop_ch2_jubbert) {}

using namespace velflags;

namespace {
constexpr eng::Color white = 0xFFFFFF;
// In this and the following blocks the last line ends in "/%" and the lines before it in "/"; a
// line added at the end has to take over the "/%". The digit after \\E runs from 0 to 9, the same
// range of faces that draw_picture has portraits for.
const std::vector<ShopText> talk_deal = {
    {"\\E0* YOU!! CUSTOMER!!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_100_0"},
    {"\\E1* I HAVE A [Special Offer] FOR YOU!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_101_0"},
    {"\\E3* BUY THE DEZOVA!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_102_0"},
    {"\\E4* IT OPENS [Any Lock] IN THE MANSION!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_103_0"},
    {"\\E0* THE BASEMENT!! THE [Locked] BASEMENT!!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_104_0"},
    {"\\E5* DOWN THERE IS A DISK./", "obj_shop_ch2_jubbert_slash_Draw_0_line_105_0"},
    {"\\E2* BRING ME THE DISK!!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_106_0"},
    {"\\E3* AND I WILL GIVE YOU.../", "obj_shop_ch2_jubbert_slash_Draw_0_line_107_0"},
    {"\\E6* [Unlimited Value]!!!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_108_0"},
    {"\\E1* DON'T ASK WHAT IS ON THE DISK./", "obj_shop_ch2_jubbert_slash_Draw_0_line_109_0"},
    {"\\E7* DON'T ASK./", "obj_shop_ch2_jubbert_slash_Draw_0_line_110_0"},
    {"\\E0* IT IS [Totally Legal]./", "obj_shop_ch2_jubbert_slash_Draw_0_line_111_0"},
    {"\\E4* [Terms and Conditions Apply]./", "obj_shop_ch2_jubbert_slash_Draw_0_line_112_0"},
    {"\\E3* SO! DEZOVA! BASEMENT! DISK!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_113_0"},
    {"\\E5* EASY AS [Click Here]!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_114_0"},
    {"\\E2* DEAL!? DEAL!!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_115_0"},
};
// Stands in for the long talk once talked_deal has passed 1.
const std::vector<ShopText> talk_deal_again = {
    {"\\E0* DEZOVA! BASEMENT! DISK!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_116_0"},
    {"\\E2* WHAT ARE YOU [Waiting For]!?/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_117_0"},
};
// Told while key item 10 is held. When its writer is gone, other_states puts up the choice between
// TRANSFER and DO NOT.
const std::vector<ShopText> talk_offer = {
    {"\\E6* THE DISK!! YOU HAVE IT!!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_118_0"},
    {"\\E1* GIVE IT. GIVE IT TO ME./", "obj_shop_ch2_jubbert_slash_Draw_0_line_119_0"},
    {"\\E3* I WILL PUT MY [Content] ON IT./", "obj_shop_ch2_jubbert_slash_Draw_0_line_120_0"},
    {"\\E0* AND YOU WILL HAVE A [Loaded Disk]!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_121_0"},
    {"\\E7* BUT./", "obj_shop_ch2_jubbert_slash_Draw_0_line_122_0"},
    {"\\E7* IF WE DO THIS.../", "obj_shop_ch2_jubbert_slash_Draw_0_line_123_0"},
    {"\\E8* THIS STORE WILL [Close Forever]./", "obj_shop_ch2_jubbert_slash_Draw_0_line_124_0"},
    {"\\E8* NO MORE DEALS./", "obj_shop_ch2_jubbert_slash_Draw_0_line_125_0"},
    {"\\E8* NO MORE JUBBERT./", "obj_shop_ch2_jubbert_slash_Draw_0_line_126_0"},
    {"\\E9* [Are You Sure]?/", "obj_shop_ch2_jubbert_slash_Draw_0_line_127_0"},
    {"\\E2* TRANSFER!?/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_128_0"},
};
const std::vector<ShopText> talk_do_not = {
    {"\\E2* [Maybe Later] THEN!!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_129_0"},
};
// Its end, not the button press, is what starts the swap of key items in other_states, so both
// lines are read before the picture turns grey.
const std::vector<ShopText> talk_transfer = {
    {"\\E9* TRANSFER... [Complete]./", "obj_shop_ch2_jubbert_slash_Draw_0_line_130_0"},
    {"\\E8* [Thank You For Shopping].../%", "obj_shop_ch2_jubbert_slash_Draw_0_line_131_0"},
};
const std::vector<ShopText> talk_about = {
    {"\\E0* ME!? I AM JUBBERT!!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_132_0"},
    {"\\E1* THE [Number One] SALESMAN!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_133_0"},
    {"\\E3* I SELL [Everything]!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_134_0"},
    {"\\E4* I SELL [Anything]!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_135_0"},
    {"\\E7* I SOLD MY OWN.../", "obj_shop_ch2_jubbert_slash_Draw_0_line_136_0"},
    {"\\E7* I SOLD MY OWN.../", "obj_shop_ch2_jubbert_slash_Draw_0_line_137_0"},
    {"\\E2* NEVER MIND! BUY!!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_138_0"},
};
const std::vector<ShopText> talk_knight = {
    {"\\E0* THE KNIGHT!?/", "obj_shop_ch2_jubbert_slash_Draw_0_line_139_0"},
    {"\\E8* THE KNIGHT GAVE ME [Opportunity]./", "obj_shop_ch2_jubbert_slash_Draw_0_line_140_0"},
    {"\\E7* A SMALL SHOP. A BIG DREAM./", "obj_shop_ch2_jubbert_slash_Draw_0_line_141_0"},
    {"\\E2* WE ARE [Best Friends]!!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_142_0"},
};
const std::vector<ShopText> talk_friends = {
    {"\\E1* FRIENDS!! I HAVE SO MANY FRIENDS!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_143_0"},
    {"\\E3* [1,000,000 Followers]!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_144_0"},
    {"\\E4* THEY ALL [Like] ME!/", "obj_shop_ch2_jubbert_slash_Draw_0_line_145_0"},
    {"\\E7* THEY NEVER VISIT./", "obj_shop_ch2_jubbert_slash_Draw_0_line_146_0"},
    {"\\E7* THEY NEVER BUY./", "obj_shop_ch2_jubbert_slash_Draw_0_line_147_0"},
    {"\\E8* .../", "obj_shop_ch2_jubbert_slash_Draw_0_line_148_0"},
    {"\\E2* YOU ARE MY FRIEND! BUY!!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_149_0"},
};
const std::vector<ShopText> talk_fear = {
    {"\\E7* FEAR?/", "obj_shop_ch2_jubbert_slash_Draw_0_line_150_0"},
    {"\\E7* I AM NOT [Afraid] OF ANYTHING./", "obj_shop_ch2_jubbert_slash_Draw_0_line_151_0"},
    {"\\E8* EXCEPT.../", "obj_shop_ch2_jubbert_slash_Draw_0_line_152_0"},
    {"\\E8* [Connection Lost]./", "obj_shop_ch2_jubbert_slash_Draw_0_line_153_0"},
    {"\\E8* WHEN THE SIGNAL GOES... WHERE DO I GO?/", "obj_shop_ch2_jubbert_slash_Draw_0_line_154_0"},
    {"\\E2* HA HA! BUY SOMETHING!!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_155_0"},
};
const std::vector<ShopText> talk_fear_again = {
    {"\\E2* NO MORE FEAR! ONLY DEALS!!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_156_0"},
};
}  // namespace

// The base create runs before the row assignments, so the names, prices and stats given here have
// the last word over whatever it fills in for the same rows.
void obj_shop_ch2_jubbert::create() {
    snd_free_all();
    obj_shop1::create();
    // What the signs say is not what the bag gets.
    shopitemname[0] = keyitem_record(12).tempkeyitemname;
    // Only a starting price: buy_states rolls a new one after 15 draws of the list.
    buyvalue[0] = 100;
    shopitemname[1] = stringsetloc("S. POTION", "obj_shop_ch2_jubbert_slash_Create_0_line_5_0");
    shopitemname[2] = stringsetloc("''THE BIG ONE''", "obj_shop_ch2_jubbert_slash_Create_0_line_6_0");
    itematk[2] = 5.324823492384348e24;
    itemmagic[2] = 0;
    // Column 0 is unused because the heroes count from 1, so this row can be equipped by all
    // three.
    canequip[2] = {0, 1, 1, 1};
    shopitemname[3] = stringsetloc("BSHOT BOWTIE", "obj_shop_ch2_jubbert_slash_Create_0_line_7_0");
    itemdef[3] = 50;
    // A row counts as sold out from 1 upwards, and -1 marks rows that are not. Progress 3 is what
    // buy_row stores when the key item is sold, so the sale still shows after the shop is entered
    // again.
    soldout = {global.flag[salesmanprogress] >= 3 ? 1.0 : 0.0, -1, -1, -1, -1, -1, -1};
    if (global.flag[salesmanshopvisit] == 0) global.flag[salesmanshopvisit] = 1;
    // After the transfer the shop opens already grey. Timer 121 is past the 120 that draw_picture
    // counts to, so the wipe and its change of music are skipped, and menu 4 with sell 2 goes
    // straight to the farewell without a main menu.
    if (global.flag[salesmanprogress] >= 7) {
        greybg = 1;
        greybgtimer = 121;
        snd_pitch(global.currentsong[1], 0.7);
        menu = 4;
        sell = 2;
    }
    song_max_time = 750;
}

// The arrays share one row index, and itemtype decides which table an id belongs to: 20 is a
// weapon in row 2 and an armor in row 3. Rows 4 to 6 are filler, since buy_states lists rows 0 to
// 3.
void obj_shop_ch2_jubbert::stock() {
    item = {12, 32, 20, 20, 0, 0, 0};
    itemtype = {"keyitem", "item", "weapon", "armor", "item", "item", "item"};
    shopdesc[0] = stringsetloc("KEYITEM#100%#CERTIFIED#WAREZ", "obj_shop_ch2_jubbert_slash_Create_0_line_1_0");
    shopdesc[1] = stringsetloc("ITEM#ITEM#AFFECTS HP#A LOT!#THE SMOOTH#TASTE OF", "obj_shop_ch2_jubbert_slash_Create_0_line_2_0");
    shopdesc[2] = stringsetloc("CUT ANYTHING#2 PIECES!#CRIMINAL!", "obj_shop_ch2_jubbert_slash_Create_0_line_3_0");
    shopdesc[3] = stringsetloc("EXCLUSIVE#OFFICIAL#JUBBERT", "obj_shop_ch2_jubbert_slash_Create_0_line_4_0");
}

void obj_shop_ch2_jubbert::song(std::string& file, double& pitch) const {
    file = "jubbert_neo_after.ogg";
    pitch = 0.98;
}

std::string obj_shop_ch2_jubbert::money_text() const {
    return txt::arg_text(global.gold) + stringsetloc(" DUBLOO", "obj_shop_ch2_jubbert_slash_Draw_0_line_1_0");
}

// The buy codes come from sidemessage: buy_row sets 1 after a key item is sold, 3 when the price
// can't be met and 4 when there is no room, while main_menu resets it to 0, the default line. The
// selling prompts fall through to a single space, as this main menu has no entry for selling.
std::string obj_shop_ch2_jubbert::line(ShopLine which, int code) const {
    switch (which) {
        case ShopLine::greeting:
            return stringsetloc("* HEY EVERY       !&* IT'S ME^1, JUBBERT G.& &JUBBERT!", "obj_shop_ch2_jubbert_slash_Draw_0_line_2_0");
        case ShopLine::again: return stringsetloc("* HURRY UP AND BUY!", "obj_shop_ch2_jubbert_slash_Draw_0_line_3_0");
        case ShopLine::buy:
            switch (code) {
                case 1: return stringsetloc("\\E2DELICIOUS&DUBLOO", "obj_shop_ch2_jubbert_slash_Draw_0_line_5_0");
                case 2: return stringsetloc("\\E2WHAT!?&YOU WERE&SO CLOSE!!", "obj_shop_ch2_jubbert_slash_Draw_0_line_6_0");
                case 3: return stringsetloc("\\E2MONEY NO", "obj_shop_ch2_jubbert_slash_Draw_0_line_7_0");
                case 4: return stringsetloc("\\E2YOU HAVE&TOO MUCH& &MONEY", "obj_shop_ch2_jubbert_slash_Draw_0_line_8_0");
                case 5: return stringsetloc("\\E2[Storing up&for the&winter!]", "obj_shop_ch2_jubbert_slash_Draw_0_line_9_0");
                default: return stringsetloc("\\E0DEALS SO&GOOD I'LL&[$!$$]&MYSELF!", "obj_shop_ch2_jubbert_slash_Draw_0_line_4_0");
            }
        case ShopLine::farewell: {
            std::string s = stringsetloc("\\E2* DON'T FORGET TO&[Like and Subscribe]&FOR MORE&[Hyperlink Blocked]!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_10_0");
            double p = global.flag[salesmanprogress];
            // The tests run from weakest to strongest and each overwrites the one before. With
            // progress 4 and key item 10 in hand, the mansion line is replaced by the one about
            // the disk; from progress 7 on, only a blank message remains.
            if (p == 3 || p == 4) s = stringsetloc("\\E2* MANSION... BASEMENT!&* FIND IT!!/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_11_0");
            if (scr_keyitemcheck(10) > 0) s = stringsetloc("\\E2* YOU'RE LEAVING!?&* WHAT ABOUT MY DISK!?!?/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_12_0");
            if (p >= 7) s = " /%";
            return s;
        }
        case ShopLine::topic_prompt: return stringsetloc("\\E0LET'S MAKE&A DEAL.", "obj_shop_ch2_jubbert_slash_Draw_0_line_13_0");
        default: return " ";
    }
}

// Labels follow the same conditions that conversation tests, so the list names the talk that will
// play. Topic t leads to code t + 3: topic 0 is code 3 and topic 2 is code 5.
std::string obj_shop_ch2_jubbert::topic_label(int t) const {
    switch (t) {
        case 0:
            return scr_keyitemcheck(10) > 0 ? stringsetloc("GIVE DISK", "obj_shop_ch2_jubbert_slash_Draw_0_line_15_0")
                                            : stringsetloc("OUR DEAL", "obj_shop_ch2_jubbert_slash_Draw_0_line_14_0");
        case 1: return stringsetloc("ABOUT YOU", "obj_shop_ch2_jubbert_slash_Draw_0_line_16_0");
        case 2:
            return global.flag[salesmanknight] == 0 ? stringsetloc("KNIGHT", "obj_shop_ch2_jubbert_slash_Draw_0_line_17_0")
                                                    : stringsetloc("FRIENDS", "obj_shop_ch2_jubbert_slash_Draw_0_line_18_0");
        default: return stringsetloc("FEAR", "obj_shop_ch2_jubbert_slash_Draw_0_line_19_0");
    }
}

std::string obj_shop_ch2_jubbert::topic_exit() const {
    return stringsetloc("EXIT AND BUY MORE!!!", "obj_shop_ch2_jubbert_slash_Draw_0_line_32_0");
}

// Marks the two topics whose label has changed: the first while key item 10 is held, the third
// once the knight talk has been heard.
double obj_shop_ch2_jubbert::topic_colour(int t) const {
    if (t == 0 && scr_keyitemcheck(10) > 0) return 65535;
    if (t == 2 && global.flag[salesmanknight] == 1) return 65535;
    return 0xFFFFFF;
}

// Fills the message buffer from index 0 for the chosen topic. Code 3 also moves sell and selling,
// which steers what conversation_state and other_states do after the text.
void obj_shop_ch2_jubbert::conversation(int code) {
    scr_speaker("jubbert");
    int n = 0;
    switch (code) {
        case 3: {
            int pick = 0;
            if (global.flag[salesmandeal] == 1 && scr_keyitemcheck(12) > 0) pick = 1;
            // Tested last so that holding key item 10 wins over the song, even when key item 12 is
            // held as well.
            if (scr_keyitemcheck(10) > 0) pick = 2;
            if (pick == 0) {
                // The flag opens the way to the song on a later choice of this topic, provided key
                // item 12 is held by then; talked_deal only chooses between the long and the short
                // text.
                global.flag[salesmandeal] = 1;
                talked_deal += 1;
                put(n, talked_deal == 1 ? talk_deal : talk_deal_again);
            } else if (pick == 1) {
                // The shop's song is paused rather than stopped so that conversation_state can
                // resume it where it was. Sell 10 is the mark by which that method knows there is
                // a second song to free.
                snd_pause(global.currentsong[1]);
                dezovamusic = snd_init("DEZOVA.ogg");
                mus_loop(dezovamusic);
                sell = 10;
                msgsetloc(0, "\\E9* DEZOVA/%", "obj_shop_ch2_jubbert_slash_Draw_0_line_20_0");
            } else {
                // Selling 3 makes other_states open the choice after the text. The buffer drops by
                // one per draw of that screen and must be below 0, so from 4 the first press is
                // accepted on the fifth draw; this keeps the press that closed the text from
                // answering the question.
                sell = 15;
                selling = 3;
                ynchoice = 0;
                ynchoicebuffer = 4;
                put(n, talk_offer);
            }
            break;
        }
        case 4: put(n, talk_about); break;
        case 5:
            // The flag is raised on the first hearing, so from then on this topic gives the other
            // talk and topic_label shows its second name.
            if (global.flag[salesmanknight] == 0) {
                global.flag[salesmanknight] = 1;
                put(n, talk_knight);
            } else
                put(n, talk_friends);
            break;
        case 6:
            talked_fear += 1;
            put(n, talked_fear == 1 ? talk_fear : talk_fear_again);
            break;
        default: break;
    }
}

// Resets the state of the deeper menus, but leaves menuc[0] alone so the heart is still on the
// last choice when the player comes back.
void obj_shop_ch2_jubbert::main_menu() {
    sell = selling = sidemessage = 0;
    for (int k = 1; k <= 4; ++k) menuc[size_t(k)] = 0;
    if (!writer_exists()) {
        scr_speaker("jubbert");
        say(30, 270, line(mainmessage == 0 ? ShopLine::greeting : ShopLine::again, 0));
    }
    // The highest cursor index, not a count: 0 to 3 are the four labels, with the heart at 270 +
    // 40 * 3 = 390 for the last.
    menumax = 3;
    const std::string labels[4] = {stringsetloc("BUY", "obj_shop_ch2_jubbert_slash_Draw_0_line_21_0"),
                                   stringsetloc("BUYMORE!!!", "obj_shop_ch2_jubbert_slash_Draw_0_line_22_0"),
                                   stringsetloc("TALKING", "obj_shop_ch2_jubbert_slash_Draw_0_line_23_0"),
                                   stringsetloc("ESCAPE", "obj_shop_ch2_jubbert_slash_Draw_0_line_24_0")};
    eng::draw_set_colour(white);
    for (int k = 0; k < 4; ++k) eng::draw_text(480, 260 + 40 * k, labels[k]);
    int h = eng::sprite_find("spr_heart");
    if (h >= 0) eng::draw_sprite(h, 0, 450, 270 + 40 * menuc[0]);
    if (!button1_p()) return;
    // Holds back the next button press, as buy_states waits for onebuffer to fall below 0. Without
    // it the press that chose an entry here could also pick a row in the list.
    onebuffer = 2;
    mainmessage = 1;
    drop_writer();
    int c = int(menuc[0]);
    // Entries 0 and 1 both open the buy list; 2 opens the topics and 3 the farewell.
    if (c <= 1)
        menu = 1;
    else if (c == 2)
        menu = 3;
    else {
        menu = 4;
        sell = 2;
    }
}

// Draws the list in both buy menus, then handles either choosing a row (menu 1) or the question of
// Yes or No (menu 2).
void obj_shop_ch2_jubbert::buy_states() {
    eng::draw_set_colour(white);
    for (int r = 0; r < 4; ++r) {
        double y = 260 + 40 * r;
        if (soldout[size_t(r)] >= 1) {
            eng::draw_set_colour(8421504);
            eng::draw_text(60, y, stringsetloc("--SOLD OUT--", "obj_shop_ch2_jubbert_slash_Draw_0_line_25_0"));
            eng::draw_set_colour(white);
            continue;
        }
        eng::draw_text(60, y, shopitemname[size_t(r)]);
        eng::draw_text_transformed(240, y, stringsetsubloc("~1 DUBLOO", buyvalue[size_t(r)], "obj_shop_ch2_jubbert_slash_Draw_0_line_26_0"), 0.5, 1, 0);
    }
    // Takes the place of a fifth row, at 260 + 40 * 4 = 420, and is stretched by runawayscale,
    // which changes with each roll of the prices.
    eng::draw_text_transformed(60, 420, stringsetloc("RUN AWAY", "obj_shop_ch2_jubbert_slash_Draw_0_line_27_0"), 2 + runawayscale, 1.4 + runawayscale, 0);
    int h = eng::sprite_find("spr_heart");
    if (menu == 1) {
        menumax = 4;
        // Puts the heart back on Yes for the next time the question opens.
        menuc[2] = 0;
        // Counts only while the list is open. In menu 2 the prices stand still, so the price in
        // the question is the one buy_row charges.
        moneytimer += 1;
        if (moneytimer >= 15) {
            moneytimer = 0;
            // Row 0 ranges from 0 to below 49030, while the other rows start at 50. Every tenth
            // roll, after 10 * 15 = 150 draws, row 0 gets a second, far lower price that lasts for
            // the next 15 draws.
            buyvalue[0] = std::floor(eng::random(49030));
            for (int r = 1; r < 4; ++r) buyvalue[size_t(r)] = 50 + eng::irandom(99);
            moneytimercount += 1;
            if (moneytimercount >= 10) {
                moneytimercount = 0;
                buyvalue[0] = eng::irandom(59);
            }
            runawayscale = eng::random(0.2) - 0.1;
        }
        if (!writer_exists()) {
            scr_speaker("jubbert");
            say(450, 260, line(ShopLine::buy, int(sidemessage)));
        }
        if (h >= 0) eng::draw_sprite(h, 0, 30, 270 + 40 * menuc[1]);
        if (button1_p() && onebuffer < 0) {
            int r = int(menuc[1]);
            // A press on a sold-out row changes nothing: the text stays and the question doesn't
            // open. Row 4 is the way out and has no stock to test.
            if (r < 4 && soldout[size_t(r)] >= 1) return;
            onebuffer = 2;
            drop_writer();
            // Rows 0 to 3 lead to the question, and row 4 back to the main menu.
            menu = r < 4 ? 2 : 0;
        } else if (button2_p() && twobuffer < 0 && onebuffer < 2) {
            menu = 0;
            twobuffer = 2;
            minimenuy = 220;
            drop_writer();
        }
    } else {
        menumax = 1;
        std::string what = stringsetloc("TRANSMIT", "obj_shop_ch2_jubbert_slash_Draw_0_line_28_0");
        // menuc[1] still holds the row chosen in the list, so it must not change while menu 2 is
        // open.
        std::string price = stringsetsubloc("~1 DUBLOO ?", buyvalue[size_t(menuc[1])], "obj_shop_ch2_jubbert_slash_Draw_0_line_29_0");
        // The two lines swap places outside English, where the price reads first.
        bool en = is_english();
        eng::draw_text(460, en ? 260 : 290, what);
        eng::draw_text(460, en ? 290 : 260, price);
        eng::draw_text(480, 340, stringsetloc("Yes", "obj_shop1_slash_Draw_0_line_29_0"));
        eng::draw_text(480, 370, stringsetloc("No", "obj_shop1_slash_Draw_0_line_30_0"));
        if (h >= 0) eng::draw_sprite(h, 0, 450, 350 + 30 * menuc[2]);
        buy_confirm_input();
    }
    slide_buy_panel();
}

// Sells one unit of a row at its current price and reports the result through sidemessage.
// Ordinary wares go on to the base method; the key item is handled here because it can be sold
// only once and needs its own test for room.
void obj_shop_ch2_jubbert::buy_row(int row) {
    double price = buyvalue[size_t(row)];
    // Gold equal to the price is enough, and a rolled price of 0 can be met with no gold at all. A
    // sold-out row gives the same message as too little money.
    if (global.gold < price || soldout[size_t(row)] >= 1) {
        sidemessage = 3;
        return;
    }
    if (itemtype[size_t(row)] != "keyitem") {
        obj_shop1::buy_row(row);
        return;
    }
    set_var("noroom", 0);
    // Room first: a full key-item list must not sell the only DezOva out from under the party.
    scr_keyitemcheck(*this, 0);
    // The check for id 0 leaves the number of empty places in itemcount, so 0 means the list is
    // full. Returning here keeps gold, progress and the sold-out mark as they were.
    if (field("itemcount").num() == 0) {
        sidemessage = 4;
        return;
    }
    // Progress 3 is the lasting record of the sale, which create reads on the next visit;
    // soldout[0] closes the row for the rest of this one.
    if (global.flag[salesmanprogress] < 3) {
        global.flag[salesmanprogress] = 3;
        scr_keyitemget(*this, 12);
        soldout[0] = 1;
    }
    if (field("noroom").num() == 1) {
        sidemessage = 4;
        return;
    }
    // Gold is taken after the last test for room, so a refused purchase costs nothing.
    global.gold -= price;
    ow::sound("snd_item");
    sidemessage = 1;
}

// Ends the song before the base state runs. Sell moves from 10 to 11 so that this block is not
// entered again with a song that has already been freed.
void obj_shop_ch2_jubbert::conversation_state() {
    if (sell == 10 && selling == 1 && !writer_exists()) {
        snd_free(dezovamusic);
        snd_resume(global.currentsong[1]);
        global.fe = 0;
        sell = 11;
    }
    obj_shop1::conversation_state();
    // Back in the topic list, the keeper returns to face 0 instead of holding the last expression
    // of the talk.
    if (menu == 3 && sell == 0) global.fe = 0;
}

// Carries the transfer through two steps, selling 3 for the choice and selling 4 for the swap,
// each waiting until the text before it has closed.
void obj_shop_ch2_jubbert::other_states() {
    if (menu != 4) return;
    if (selling == 3 && !writer_exists()) {
        // The transfer screen.
        scr_trel_set_draw_font("main");
        eng::draw_set_colour(white);
        eng::draw_text_transformed(140, 260, stringsetloc("TRANSFER", "obj_shop_ch2_jubbert_slash_Draw_0_line_30_0"),
                                   is_english() ? 5.2 : 12, 12.2, 0);
        eng::draw_text(560, 400, stringsetloc("DO NOT", "obj_shop_ch2_jubbert_slash_Draw_0_line_31_0"));
        int h = eng::sprite_find("spr_heart");
        // Choice 0, the starting one, puts the heart at x 120 beside TRANSFER; choice 1 puts it at
        // 520 beside DO NOT.
        if (h >= 0) eng::draw_sprite(h, 0, 120 + 400 * ynchoice, 400);
        if (right_p()) ynchoice = 1;
        if (left_p()) ynchoice = 0;
        ynchoicebuffer -= 1;
        if (ynchoicebuffer < 0 && button1_p()) {
            onebuffer = 2;
            scr_speaker("jubbert");
            int n = 0;
            // Refusing sets selling to 1 and leaves flags and key items untouched, so the offer
            // can be made again. Accepting sets 4, and nothing is swapped until the closing text
            // is gone.
            if (ynchoice == 1) {
                put(n, talk_do_not);
                selling = 1;
            } else {
                put(n, talk_transfer);
                selling = 4;
            }
            // The text style is set before the writer is created, and the smaller depth places it
            // in front of the shop. Its id is kept in writer, as the steps here depend on knowing
            // when that text has gone.
            global.typer = text_style();
            auto* w = eng::world().create<obj_writer>(30, 270);
            w->depth = depth - 10;
            writer = w->id;
        }
        return;
    }
    if (selling == 4 && !writer_exists()) {
        selling = 0;
        sell = 0;
        // Parks the menu on a number that is none of the screens used here while the wipe runs;
        // draw_picture changes it to 4 when the wipe is complete.
        menu = 999;
        greybg = 1;
        // From 7 on, create opens the shop grey and the farewell is blank.
        global.flag[salesmanprogress] = 7;
        // Key items 10 and 12 are removed before 11 is given, so a full list has a place for the
        // new one.
        if (scr_keyitemcheck(10) > 0) scr_keyitemremove(*this, 10);
        if (scr_keyitemcheck(12) > 0) scr_keyitemremove(*this, 12);
        scr_keyitemget(*this, 11);
        snd_stop(global.currentsong[1]);
    }
}

// Paints from back to front: backdrop, phone, keeper, then the grey picture over them all. It also
// advances the counters for the phone, the mouth, the wipe and the song, so they run at the pace
// of the draw event.
void obj_shop_ch2_jubbert::draw_picture() {
    draw_shop_sprite("spr_shop_jubbert_bg", 0, 0, 0);
    draw_shop_sprite("spr_shop_jubbert_phone", phoneindex, 556, 114);
    if (phoneringing == 1) {
        phoneindex += 0.25;
        // One ring takes 41 draws: 40 steps of 0.25 reach exactly 10, which is not yet above it,
        // and the next one resets the phone.
        if (phoneindex > 10) phoneindex = 0, phoneringing = 0;
    } else {
        double t = eng::sound_get_position(eng::to_int(global.currentsong[1]));
        // Each window is 0.04 seconds wide, a little more than one draw at 30 per second, so a
        // moment in the song is not skipped between two draws. The ring outlasts its window and
        // therefore starts once for each.
        if ((t >= 25.305 && t <= 25.345) || (t >= 30.893 && t <= 30.933) || (t >= 36.426 && t <= 36.466))
            phoneringing = 1;
    }
    int fe = eng::to_int(global.fe);
    if (fe >= 3 && fe <= 6) mouthsiner += 1;
    static const char* portraits[10] = {"spr_shop_jubbert0", "spr_shop_jubbert2", "spr_shop_jubbert1",
                                        "spr_shop_jubbert1", "spr_shop_jubbert1", "spr_shop_jubbert1",
                                        "spr_shop_jubbert1", "spr_shop_jubbert3", "spr_shop_jubbert4",
                                        "spr_shop_jubbert1"};
    // Faces outside 0 to 9 have no portrait, and this test also protects the array index.
    if (fe >= 0 && fe <= 9) {
        double frame = fe == 1 ? siner / 8 : 0;
        double shake = (fe == 2 || fe == 7) ? 1 : 0;
        draw_shop_sprite(portraits[fe], frame, 200 + vibratex * shake, vibratey * shake);
        // Faces 3 to 6 share a still base, over which two more frames bob up and down at different
        // heights, the first by 18 and the second by 4.
        if (fe >= 3 && fe <= 6) {
            draw_shop_sprite("spr_shop_jubbert1", 1, 200, 6 + 18 * std::sin(mouthsiner / 1.5));
            draw_shop_sprite("spr_shop_jubbert1", 2, 200, 2 + 4 * std::sin(mouthsiner / 1.5));
        }
    }
    // New offsets are drawn on every second pass, so the shaking faces 2 and 7 hold each position
    // for two draws.
    if (int(siner) % 2 == 0) {
        vibratex = eng::random(6);
        vibratey = eng::random(6);
    }
    siner += 1;
    if (greybg == 1) {
        int bg = eng::sprite_find("spr_shop_jubbert_bg");
        // Uncovers the grey frame from the top at twice its size: a timer of 60 covers 120 pixels
        // of the room, and 120 covers 240. The cap keeps the later value 121 from asking for more
        // than 120 rows.
        if (bg >= 0) eng::draw_sprite_part_ext(bg, 1, 0, 0, 320, std::min(greybgtimer, 120.0), 0, 0, 2, 2, white, 1);
        if (greybgtimer < 120) {
            greybgtimer += 1;
            if (greybgtimer == 120) {
                // Runs once, when the wipe is complete: it leaves the parked menu for the farewell
                // and starts the song in currentsong[0] afresh at the lower pitch that create also
                // uses for a grey shop.
                menu = 4;
                sell = 2;
                selling = 0;
                drop_writer();
                snd_stop(global.currentsong[1]);
                global.currentsong[1] = mus_play(global.currentsong[0]);
                snd_pitch(global.currentsong[1], 0.7);
                greybgtimer = 121;
            }
        }
    }
    song_timer += 1;
    // Tests for equality so that the event is triggered on reaching the limit and not again on
    // each draw after it.
    if (song_timer == song_max_time)
        eng::with<obj_event_manager>([](obj_event_manager& m) { m.trigger_event(0, 27); });
}
