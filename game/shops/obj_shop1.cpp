/*
 * Runs a shop screen as a state machine stepped from draw(). `menu` picks the screen: 0 the main
 * menu, 1 and 2 the stock and its Yes/No, 3 the topics, 4 a conversation, 10 and up the selling
 * side. create() swaps the music and fills the stock rows, which the states then read. Speech goes
 * through one writer: a state talks when none exists, so dropping the writer is how a new line is
 * asked for. Leaving runs through user_event(1), which starts the fade and sets alarms 5 and 3 for
 * the room change.
 */
#include "game/shops/obj_shop1.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "engine/assets/image.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/screen/screen_fx.h"
#include "game/items/items.h"
#include "game/items/recruit_count.h"
#include "game/overworld/ow_bridge.h"
#include "game/shops/shops_ch2.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/text/utf8.h"
#include "game/util/names.h"

VEL_REGISTER(obj_shop1) {}

using namespace velflags;

namespace {
constexpr eng::Color white = 0xFFFFFF;

}  // namespace

// ---------------------------------------------------------------- set-up

void obj_shop1::stock() {
    // Parallel arrays: `itemtype` decides which record table the id in `item` is looked up in, so
    // the two must change together. Seven rows are filled, but the buy list shows rows 0 to 3 and
    // takes row 4 of its cursor as Exit.
    item = {1, 8, 1, 5, 0, 0, 0};
    itemtype = {"item", "item", "armor", "weapon", "item", "item", "item"};
    shopdesc[0] = stringsetloc("ITEM#Star-shape#candy that#heals 40HP", "obj_shop1_slash_Create_0_line_1_0");
    shopdesc[1] = stringsetloc("ITEM#Mysterious#hamburger#heals 70HP", "obj_shop1_slash_Create_0_line_2_0");
    shopdesc[2] = stringsetloc("ARMOR#Defensive#charm", "obj_shop1_slash_Create_0_line_3_0");
    shopdesc[3] = stringsetloc("WEAPON#Black-and#orange", "obj_shop1_slash_Create_0_line_4_0");
    // Both conditions are needed for the late stock. Only the id and the description are swapped
    // here, because create() looks up name and price after stock() has run.
    if (global.plot >= 200 && scr_get_total_recruits(2) >= 9) {
        item[0] = 16;
        shopdesc[0] = stringsetloc("ITEM#Music with#each bite#heals 80HP", "obj_shop1_slash_Create_0_line_5_0");
    }
}

void obj_shop1::song(std::string& file, double& pitch) const {
    file = "shop1.ogg";
    pitch = 0.95;
}

void obj_shop1::create() {
    depth = 0;
    eng::draw_set_colour(white);
    scr_trel_set_draw_font("mainbig");
    std::string file;
    // Starts at normal speed, so a song() that sets only the file still plays at pitch 1.
    double pitch = 1;
    song(file, pitch);
    // A door that keeps the music (the mansion's, on the late route) leaves the area song
    // playing: the shop's song takes its place instead of playing beside it.
    snd_free(global.currentsong[0]);
    global.currentsong[0] = snd_init(file);
    // Slot 0 holds the loaded song and slot 1 the playing sound; user_event() fades slot 1 on the
    // way out.
    global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, pitch);
    stock();
    for (int r = 0; r < 7; ++r) {
        // The branches below fill only what their kind has, so the row is cleared first: a weapon
        // row keeps itemdef 0, and a plain item keeps an empty canequip.
        itematk[size_t(r)] = itemdef[size_t(r)] = itemmagic[size_t(r)] = 0;
        canequip[size_t(r)] = {};
        const std::string& kind = itemtype[size_t(r)];
        double id = item[size_t(r)];
        if (kind == "armor") {
            ArmorRecord a = armor_record(id);
            shopitemname[size_t(r)] = a.name;
            buyvalue[size_t(r)] = a.value;
            itemdef[size_t(r)] = a.df;
            // canequip counts characters from 1 and the record from 0, so character 1 reads
            // wearer[0]. Slot 0 of canequip stays at its cleared value.
            for (int h = 1; h <= 3; ++h) canequip[size_t(r)][size_t(h)] = a.wearer[size_t(h - 1)];
        } else if (kind == "weapon") {
            WeaponRecord w = weapon_record(id);
            shopitemname[size_t(r)] = w.name;
            buyvalue[size_t(r)] = w.value;
            itematk[size_t(r)] = w.at;
            itemmagic[size_t(r)] = w.mag;
            for (int h = 1; h <= 3; ++h) canequip[size_t(r)][size_t(h)] = w.wielder[size_t(h - 1)];
        } else {
            ItemRecord it = item_record(id);
            shopitemname[size_t(r)] = it.itemnameb;
            buyvalue[size_t(r)] = it.value;
        }
    }
    // His two prices of his own.
    if (std::string(object_name()) == "obj_shop1") {
        // The price follows the id that stock() chose for row 0: 1 costs 40, 16 costs 100. The
        // exact name test leaves a shop with another object name on its record prices, and the
        // override must come after the loop or the loop would overwrite it.
        if (item[0] == 1) buyvalue[0] = 40;
        if (item[0] == 16) buyvalue[0] = 100;
    }
    // At least 12 selling slots, whatever the flag holds: 0 gives 12, 24 gives 24. Both lists are
    // sized from the same number.
    selltotal = std::max(global.flag[storagesize], 12.0);
    itemsellname.assign(size_t(selltotal), "");
    itemsellvalue.assign(size_t(selltotal), 0);
    global.msc = 0;
}

// ---------------------------------------------------------------- texts

std::string obj_shop1::line(ShopLine which, int code) const {
    switch (which) {
        case ShopLine::greeting:
            return stringsetloc("\\E0* Hee hee..^1.&* Welcome, travellers.", "obj_shop1_slash_Draw_0_line_1_0");
        case ShopLine::again:
            return stringsetloc("\\E0* Take your time..^1.&* Ain't like it's&better spent.", "obj_shop1_slash_Draw_0_line_2_0");
        case ShopLine::buy:
            // These codes are the `sidemessage` values left by the buying code: 1 bought, 2
            // declined, 3 short of gold, 4 no room, 5 sent to storage. Anything else, 0 included,
            // gives the standing question.
            switch (code) {
                case 1: return stringsetloc("\\E2Thanks for&that.", "obj_shop1_slash_Draw_0_line_4_0");
                case 2: return stringsetloc("\\E0What,&not good&enough?", "obj_shop1_slash_Draw_0_line_5_0");
                case 3: return stringsetloc("\\E3Not&enough&money.", "obj_shop1_slash_Draw_0_line_6_0");
                case 4: return stringsetloc("\\E3You're&carrying&too much.", "obj_shop1_slash_Draw_0_line_7_0");
                case 5: return stringsetloc("\\E2Thanks, it'll&be in your&STORAGE.", "obj_shop1_slash_Draw_0_line_8_0");
                default: return stringsetloc("\\E0What do&you like&to buy?", "obj_shop1_slash_Draw_0_line_3_0");
            }
        case ShopLine::selltype:
            switch (code) {
                case 1: return stringsetloc("\\E0That's it&for that.", "obj_shop1_slash_Draw_0_line_10_0");
                case 2: return stringsetloc("\\E3You don't&have&anything!", "obj_shop1_slash_Draw_0_line_11_0");
                default: return stringsetloc("\\E0What kind&of junk&you got?", "obj_shop1_slash_Draw_0_line_9_0");
            }
        case ShopLine::sell_item:
            return stringsetloc("\\E0Alright,&give me&an ITEM.", "obj_shop1_slash_Draw_0_line_12_0");
        case ShopLine::sell_weapon:
            return stringsetloc("\\E0What WEAPON&will you&give me?", "obj_shop1_slash_Draw_0_line_13_0");
        case ShopLine::sell_armor:
            return stringsetloc("\\E0What ARMOR&will you&give me?", "obj_shop1_slash_Draw_0_line_14_0");
        case ShopLine::sold:
            return stringsetloc("\\E2Thanks for&that.", "obj_shop1_slash_Draw_0_line_15_0");
        case ShopLine::declined:
            return stringsetloc("\\E0No?", "obj_shop1_slash_Draw_0_line_16_0");
        case ShopLine::worthless:
            return stringsetloc("\\E3Y'think I&WANT that?", "obj_shop1_slash_Draw_0_line_17_0");
        case ShopLine::nothing:
            return stringsetloc("\\E0That's&nothing.", "obj_shop1_slash_Draw_0_line_18_0");
        case ShopLine::farewell:
            return stringsetloc("\\E0* See you again..^1.&* Or not^1.&* Ha ha ha ha.../%", "obj_shop1_slash_Draw_0_line_19_0");
        case ShopLine::topic_prompt:
            return " ";
    }
    return " ";
}

std::string obj_shop1::buy_for() const { return stringsetloc("Buy it for", "obj_shop1_slash_Draw_0_line_20_0"); }

std::string obj_shop1::keeper(int expression) const {
    static const char* names[4] = {"spr_shop1_talk0", "spr_shop1_talk1", "spr_shop1_talk2",
                                   "spr_shop1_talk3"};
    // An expression outside 0 to 3 falls back to the first face instead of reading past the table;
    // 7 gives spr_shop1_talk0.
    return names[expression >= 0 && expression <= 3 ? expression : 0];
}

// ---------------------------------------------------------------- writers

bool obj_shop1::writer_exists() const { return eng::get<obj_writer>(int(writer)) != nullptr; }

void obj_shop1::drop_writer() {
    // The id is looked up afresh, so a writer that has already gone is no trouble here. Clearing
    // the handle as well keeps a later lookup from landing on the old id.
    if (auto* w = eng::get<obj_writer>(int(writer))) w->instance_destroy();
    writer = eng::noone;
}

void obj_shop1::say(double x, double y, const std::string& text) {
    // create() below passes only a position, so the style and text must be in the globals before
    // the writer is made.
    global.typer = text_style();
    global.msc = 0;
    global.msg[0] = text;
    auto* w = eng::world().create<obj_writer>(x, y);
    w->depth = depth - 10;
    writer = w->id;
    // A line of the side panel longer than the room right of its usual start begins further
    // left, so that it ends inside the panel's frame.
    constexpr double panel_left = 400 + 8, panel_right = 640 - 8;
    // Text of the main box, started at x 30, keeps its place; only starts at 408 or further right
    // are measured.
    if (x < panel_left) return;
    double widest = 0, cells = 0;
    // Decoded to code points, so a character of several bytes counts as one cell.
    const std::u32string t = txt::to_u32(text);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == U'\\') {
            // A backslash code takes three characters and no width: for \E0 this skips E and 0
            // after the backslash. A ^1 pause takes two.
            i += 2;
        } else if (t[i] == U'^') {
            ++i;
        } else if (t[i] == U'&' || t[i] == U'\n') {
            cells = 0;
        } else if (t[i] != U'/' && t[i] != U'%') {
            // Counts the longest row rather than the whole text, since a row break sets `cells`
            // back to 0.
            widest = std::max(widest, cells += 1);
        }
    }
    // With hspace 16, 13 cells from x 450 end at 658, which is 26 past 632, so the line starts at
    // 424. The start never goes left of 408, so a very long row can still run over on the right. x
    // and writingx move together.
    const double over = x + widest * w->hspace - panel_right;
    if (over > 0) w->x = w->writingx = std::max(panel_left, x - over);
}

// ---------------------------------------------------------------- the frame

void obj_shop1::draw_picture() {
    int bg = eng::sprite_find(backdrop());
    if (bg >= 0) {
        draw_room_picture(bg, 0);
        // Frame 2 glows over the still picture with alpha |sin(siner / 30)|, rising from 0 to full
        // in about 47 frames and back in as many.
        eng::draw_sprite_ext(bg, 2, 0, 0, 2, 2, 0, white, std::abs(std::sin(siner / 30)));
    }
    siner += 1;
    // The keeper steps aside while the stock is shown.
    if (menu == 1 || menu == 2) {
        // The tests stack, so the slide slows down as it goes: from 0 it moves 12 a frame, past
        // -20 it moves 8, past -40 it moves 4 until -80. The way back below mirrors this, starting
        // at 12 a frame.
        if (shopcharx > -20) shopcharx -= 4;
        if (shopcharx > -40) shopcharx -= 4;
        if (shopcharx > -80) shopcharx -= 4;
        shopcharx = std::max(shopcharx, -80.0);
    } else {
        if (shopcharx < -50) shopcharx += 4;
        if (shopcharx < -30) shopcharx += 4;
        if (shopcharx < 0) shopcharx += 4;
        shopcharx = std::min(shopcharx, 0.0);
    }
    keeper_animation();
}

void obj_shop1::draw_room_picture(int spr, double frame) {
    const int frames = std::max(1, eng::sprite_get_number(spr));
    // Wraps the frame into 0 to frames - 1, so equal pictures share one key: with 4 frames, both 5
    // and -3 give 1.
    const double shown = std::fmod(std::floor(frame), double(frames));
    const BarePicture::Key key{double(spr), shown < 0 ? shown + frames : shown};
    // The kept area is taken to start at (0, 0) and be twice the sprite's size. A sprite whose
    // origin is elsewhere would not fill that area, so it is drawn anew each time.
    const bool at_corner = eng::sprite_get_xoffset(spr) == 0 && eng::sprite_get_yoffset(spr) == 0;
    if (at_corner && room_picture_.put_back(key, 0, 0, 2.0 * eng::sprite_get_width(spr),
                                            2.0 * eng::sprite_get_height(spr)))
        return;
    eng::draw_sprite_ext(spr, frame, 0, 0, 2, 2, 0, white, 1);
    // Must come straight after the plain draw, before draw_picture() lays the glow and the keeper
    // on top.
    if (at_corner) room_picture_.keep();
}

void obj_shop1::keeper_animation() {
    auto* w = eng::get<obj_writer>(int(writer));
    // While text is still being typed, the buffer is held at 16 and the mouth runs on. It restarts
    // from frame 0 only if the keeper had gone idle, so back-to-back lines do not make it jump.
    if (w && w->pos < w->length) {
        if (talkbuffer < 0) talkfacer = 0;
        talkbuffer = 16;
        idletimer = 0;
        idlefacer = 0;
        talkfacer += 0.2;
    }
    // With an expression other than 0 the buffer is lifted back to 0 each time it falls below, so
    // the keeper holds that face instead of going idle.
    if (global.fe != 0 && talkbuffer < 0) talkbuffer = 0;
    if (talkbuffer >= 0) {
        // After the typing ends the mouth runs on only to a rest frame, where talkfacer is 2, 5, 8
        // and so on: (2 + 1) * 10 = 30 leaves no remainder. Rounding absorbs the error of adding
        // 0.2 repeatedly. During typing the buffer is 16, so the mouth is not advanced twice.
        if (talkbuffer < 16 && std::fmod(std::round((talkfacer + 1) * 10), 30) != 0) talkfacer += 0.2;
        int spr = eng::sprite_find(keeper(eng::to_int(global.fe)));
        if (spr >= 0) {
            const eng::Sprite* info = eng::sprite_info(spr);
            int n = std::max(1, info ? info->frame_count : 1);
            eng::draw_sprite_ext(spr, std::fmod(std::floor(talkfacer), n), shopcharx + 160, 34, 2, 2, 0, white, 1);
        }
    } else {
        idletimer += 1;
        // Frame 0 holds until the timer reaches 60, then 25 steps of 0.2 run through five frames
        // and both counters restart. The 1e-9 below lets the sum count as 5 when it falls a hair
        // short.
        if (idletimer >= 60) idlefacer += 0.2;
        if (idlefacer >= 5 - 1e-9) idletimer = idlefacer = 0;
        int spr = eng::sprite_find(keeper_idle());
        if (spr >= 0) eng::draw_sprite_ext(spr, std::floor(idlefacer), shopcharx + 160, 34, 2, 2, 0, white, 1);
    }
    talkbuffer -= 1;
}

// Drawing is also the shop's step: button presses, state changes and the button delays are all
// handled here, so skipping a draw stops the shop.
void obj_shop1::draw() {
    draw_picture();
    eng::draw_set_colour(0);
    eng::draw_rectangle(0, 240, 640, 480, false);
    // Painted before the boxes, so whatever of it reaches below y 240 ends up behind them.
    info_panel();
    if (menu <= 3 || menu >= 10) {
        scr_darkbox_black(cur_jewel, 0, 240, 415, 480);
        scr_darkbox_black(cur_jewel, 400, 240, 640, 480);
    } else if (menu == 4)
        scr_darkbox_black(cur_jewel, 0, 240, 640, 480);
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(white);
    const double menu_drawn = menu;
    // `menu` is tested again for each state, so a choice made here can run the next state in the
    // same frame. The onebuffer of 2 set with the choice keeps that one press from also confirming
    // there.
    if (menu == 0) main_menu();
    if (menu == 1 || menu == 2) buy_states();
    if (menu == 3) topic_list();
    if (menu == 10) sell_type_menu();
    if (menu >= 11 && menu <= 14) sell_side_writer();
    // A list chosen from the sell menu this frame shows from the next, not over the menu's labels.
    if (!(menu_drawn == 10 && menu != 10)) sell_lists();
    if (menu >= 15 && menu <= 17) sell_confirm_texts();
    the_sale();
    if (menu == 4) conversation_state();
    other_states();
    // Each of these menus keeps its cursor in menuc under its own number, and the state that ran
    // has set `menumax`. The cursor wraps at both ends: with menumax 4, down from 4 gives 0 and up
    // from 0 gives 4. It moves after the drawing, so the heart follows in the next frame.
    int m = int(menu);
    if (m != 11 && m != 12 && m != 13 && m != 99) {
        if (down_p()) {
            menuc[size_t(m)] += 1;
            if (menuc[size_t(m)] > menumax) menuc[size_t(m)] = 0;
        }
        if (up_p()) {
            menuc[size_t(m)] -= 1;
            if (menuc[size_t(m)] < 0) menuc[size_t(m)] = menumax;
        }
    }
    if ((menu <= 3 || menu >= 10) && menu != 99) {
        scr_trel_set_draw_font("mainbig");
        eng::draw_set_colour(white);
        eng::draw_text(440, 420, money_text());
        if (room_line() && (menu == 1 || menu == 2) && menuc[1] < 4) {
            scr_trel_set_draw_font("dotumche");
            double n = free_space(int(menuc[1]));
            // A single digit is padded, so 7 shows as 07; 0 is replaced by its own message.
            std::string s = n == 0 ? stringsetloc("NO SPACE", "obj_shop1_slash_Draw_0_line_21_0")
                                   : stringsetsubloc("Space:~1", (n < 10 ? "0" : "") + txt::arg_text(n),
                                                     "obj_shop1_slash_Draw_0_line_22_0");
            eng::draw_text(520, 430, s);
        }
    }
    // A buffer set to 2 falls to 1 at the end of that frame, so tests for below 0 pass again in
    // the third frame after it.
    onebuffer -= 1;
    twobuffer -= 1;
}

std::string obj_shop1::money_text() const { return "$" + txt::arg_text(global.gold); }

double obj_shop1::free_space(int row) {
    // The row's kind decides whose room is counted, and the clamp keeps a stray row inside the
    // table. Every check leaves its answer in `itemcount` on this instance, which is read once at
    // the end.
    const std::string& kind = itemtype[size_t(std::clamp(row, 0, 6))];
    if (kind == "armor")
        scr_armorcheck_inventory(*this, 0);
    else if (kind == "weapon")
        scr_weaponcheck_inventory(*this, 0);
    else if (!sells_pocket())
        scr_itemcheck(*this, 0);
    else
        scr_itemcheck_inventory_and_pocket(*this, 0);
    return field("itemcount").num();
}

void obj_shop1::main_menu() {
    // Runs on each frame of the main menu, so a submenu opens with its cursor at the top and no
    // old reply. menuc[0] is left alone, which keeps the heart on the last choice.
    sell = selling = sidemessage = 0;
    for (int k = 1; k <= 4; ++k) menuc[size_t(k)] = 0;
    // `mainmessage` is 0 until the first confirm here, so the greeting is heard once and later
    // returns use the second line.
    if (!writer_exists()) say(30, 270, line(mainmessage == 0 ? ShopLine::greeting : ShopLine::again, 0));
    menumax = 3;
    const std::string labels[4] = {stringsetloc("Buy", "obj_shop1_slash_Draw_0_line_23_0"),
                                   stringsetloc("Sell", "obj_shop1_slash_Draw_0_line_24_0"),
                                   stringsetloc("Talk", "obj_shop1_slash_Draw_0_line_25_0"),
                                   stringsetloc("Exit", "obj_shop1_slash_Draw_0_line_26_0")};
    eng::draw_set_colour(white);
    for (int k = 0; k < 4; ++k) eng::draw_text(480, 260 + 40 * k, labels[k]);
    heart_at(450, 270 + 40 * menuc[0]);
    if (button1_p()) {
        onebuffer = 2;
        mainmessage = 1;
        drop_writer();
        switch (eng::to_int(menuc[0])) {
            case 0:
                menu = 1;
                break;
            case 1:
                menu = 10;
                sidemessage = 0;
                break;
            case 2:
                if (has_topics())
                    menu = 3;
                else {
                    // With no topics, Talk goes straight to conversation 10, which
                    // conversation_state() ends by returning to the main menu.
                    menu = 4;
                    sell = 10;
                }
                break;
            default:
                menu = 4;
                // 2 is the farewell: conversation_state() says it and then leaves the shop.
                sell = 2;
                break;
        }
    }
}

void obj_shop1::buy_states() {
    // Held at 0 while the list is up, so a new question opens with the heart on Yes.
    menuc[2] = menu == 1 ? 0 : menuc[2];
    eng::draw_set_colour(white);
    for (int r = 0; r < 4; ++r) {
        eng::draw_text(60, 260 + 40 * r, shopitemname[size_t(r)]);
        eng::draw_text(300, 260 + 40 * r, stringsetsubloc("$~1", buyvalue[size_t(r)], "obj_shop1_slash_Draw_0_line_27_0"));
    }
    eng::draw_text(60, 420, stringsetloc("Exit", "obj_shop1_slash_Draw_0_line_26_0"));
    if (menu == 1) {
        menumax = 4;
        if (!writer_exists()) say(450, 260, line(ShopLine::buy, int(sidemessage)));
        heart_at(30, 270 + 40 * menuc[1]);
        // A press that opened this list in the same frame has left onebuffer at 2, which bars
        // confirm here and cancel below. Rows 0 to 3 open the question; row 4 is Exit.
        if (button1_p() && onebuffer < 0) {
            onebuffer = 2;
            drop_writer();
            menu = menuc[1] < 4 ? 2 : 0;
        } else if (button2_p() && twobuffer < 0 && onebuffer < 2) {
            menu = 0;
            twobuffer = 2;
            minimenuy = 220;
            drop_writer();
        }
    } else {
        menumax = 1;
        // The question opens only from rows 0 to 3, and the cursor now moves menuc[2], so menuc[1]
        // stays a valid stock row.
        std::string price = stringsetsubloc("$~1 ?", buyvalue[size_t(menuc[1])], "obj_shop1_slash_Draw_0_line_28_0");
        bool en = is_english();
        // English reads phrase then price; the other languages put the price on the upper line.
        eng::draw_text(460, 260, en ? buy_for() : price);
        eng::draw_text(460, 290, en ? price : buy_for());
        eng::draw_text(480, 340, stringsetloc("Yes", "obj_shop1_slash_Draw_0_line_29_0"));
        eng::draw_text(480, 370, stringsetloc("No", "obj_shop1_slash_Draw_0_line_30_0"));
        heart_at(450, 350 + 30 * menuc[2]);
        buy_confirm_input();
    }
    slide_buy_panel();
}

// Yes buys the highlighted row, No or cancel goes back to the stock.
void obj_shop1::buy_confirm_input() {
    if (button2_p() && twobuffer < 0) {
        menu = 1;
        sidemessage = 2;
        twobuffer = onebuffer = 2;
    } else if (button1_p() && onebuffer < 0 && twobuffer < 0) {
        if (menuc[2] == 0)
            buy_row(int(menuc[1]));
        else
            sidemessage = 2;
        // The reply is not spoken here. The writer was dropped when the question opened, so the
        // list finds none in the next frame and says the line for `sidemessage`.
        menu = 1;
        onebuffer = 2;
    }
}

// The info panel rises over a stock row and drops over Exit.
void obj_shop1::slide_buy_panel() {
    if (menuc[1] < 4) {
        // The steps stack, so the panel starts fast and settles slowly: from 200 it moves 5 + 5 +
        // 8 + 10 to 172, and near the top 5 a frame. A step that lands under 20 is snapped back in
        // the next frame. Dropping adds 40 a frame and stops at 200.
        if (minimenuy <= 20) minimenuy = 20;
        if (minimenuy > 20) minimenuy -= 5;
        if (minimenuy > 50) minimenuy -= 5;
        if (minimenuy > 100) minimenuy -= 8;
        if (minimenuy > 150) minimenuy -= 10;
    } else if (minimenuy < 200)
        minimenuy += 40;
    minimenuy = std::min(minimenuy, 200.0);
}

void obj_shop1::buy_row(int row) {
    double price = buyvalue[size_t(row)];
    // Gold equal to the price is enough. Too little returns before the inventory is touched.
    if (global.gold < price) {
        sidemessage = 3;
        return;
    }
    // The get helpers report through these two variables on this instance. Clearing them first
    // keeps the result of an earlier purchase from being read as this one's.
    set_var("_pocketed", 0);
    set_var("noroom", 0);
    const std::string& kind = itemtype[size_t(row)];
    double id = item[size_t(row)];
    if (kind == "weapon")
        scr_weaponget(*this, id);
    else if (kind == "armor")
        scr_armorget(*this, id);
    else
        scr_itemget(*this, id);
    // Gold is taken only after the item has found a place, so a full inventory costs nothing. A
    // pocketed item gets the storage reply only in shops where storage_thanks() holds.
    if (field("noroom").num() == 0) {
        global.gold -= price;
        ow::sound("snd_item");
        sidemessage = storage_thanks() && field("_pocketed").num() == 1 ? 5 : 1;
    } else
        sidemessage = 4;
}

std::string obj_shop1::topic_exit() const { return stringsetloc("Exit", "obj_shop1_slash_Draw_0_line_26_0"); }

void obj_shop1::topic_list() {
    menumax = 4;
    for (int t = 0; t < 4; ++t) {
        eng::draw_set_colour(eng::Color(long(topic_colour(t))));
        eng::draw_text(80, 260 + 40 * t, topic_label(t));
    }
    eng::draw_set_colour(white);
    eng::draw_text(80, 420, topic_exit());
    if (!writer_exists()) say(440, 260, line(ShopLine::topic_prompt, 0));
    heart_at(50, 270 + 40 * menuc[3]);
    bool took = false;
    if (button1_p() && onebuffer < 0) {
        took = true;
        onebuffer = 2;
        drop_writer();
        if (menuc[3] < 4) {
            // Rows 0 to 3 become conversations 3 to 6, clear of 2, which is the farewell.
            sell = menuc[3] + 3;
            menu = 4;
        } else
            menu = 0;
    }
    // If both buttons go down in one frame, the confirm wins.
    if (!took && button2_p() && twobuffer < 0 && onebuffer < 0) {
        twobuffer = 2;
        menu = 0;
        drop_writer();
    }
}

void obj_shop1::conversation_state() {
    // `selling` is the stage of the talk: 0 not begun, 1 text on screen, 2 leaving.
    if (!writer_exists() && selling == 0) {
        global.msc = 0;
        global.typer = text_style();
        // Blanked before the new text is filled in, so a short conversation is not followed by
        // lines left from a longer one.
        for (auto& m : global.msg) m = " ";
        if (sell == 2)
            global.msg[0] = line(ShopLine::farewell, 0);
        else
            conversation(int(sell));
        // Made directly rather than with say(), which would overwrite msg[0] and could not carry a
        // conversation of several messages.
        auto* w = eng::world().create<obj_writer>(30, 270);
        w->depth = depth - 10;
        writer = w->id;
        // Set only if still 0, so a stage chosen while the conversation was filled in is kept.
        if (selling == 0) selling = 1;
        return;
    }
    if (selling == 1 && !writer_exists()) {
        // The sound waits until the text is gone, and clearing the mark makes it play once.
        if (took_crystal) {
            took_crystal = false;
            ow::sound("snd_locker");
        }
        if (sell == 2) {
            // Stage 2 matches neither test here, so the exit starts once and the shop stays in
            // this state until the alarm changes the room.
            selling = 2;
            user_event(1);
            return;
        }
        // Conversations 1, 7 and 10 return to the main menu, the others to the topic list.
        menu = (sell == 1 || sell == 7 || sell == 10) ? 0 : 3;
        sell = selling = 0;
    }
}

void obj_shop1::user_event(int n) {
    if (n != 1) return;
    // The timings must stay in order: the cover is opaque after 13 frames at 0.08, the music is
    // down after 30, the sounds are freed at 38 and the room changes at 40.
    mus_volume(global.currentsong[1], 0, 30);
    auto* f = eng::instance_create<obj_fadeout>(0, 0);
    f->fadespeed = 0.08;
    f->depth = -1000;
    alarm[5] = 38;
    alarm[3] = 40;
    global.entrance = entrance_number();
    global.interact = interact::door;
}

void obj_shop1::alarm_event(int n) {
    if (n == 5) snd_free_all();
    if (n == 3) {
        if (global.flag[menulock] == 0) snd_free_all();
        global.facing = 0;
        // Created before the room change because it is persistent: it starts opaque and clears in
        // the next room, taking over from the fade-out.
        eng::instance_create<obj_persistentfadein>(0, 0);
        int r = eng::world().rooms().find(return_room());
        if (r >= 0) eng::world().goto_room(r);
        if (r >= 0 && !eng::world().room_change_pending()) {
            // The way out leads to a room not built yet: the shop opens its menu again rather
            // than hold the player before an empty box.
            menu = 0;
            sell = 0;
            selling = 0;
            mainmessage = 0;
        }
    }
}

void draw_shop_sprite(const char* name, double frame, double x, double y, double xs) {
    // A name with no sprite draws nothing. `xs` scales the width only, so a negative value mirrors
    // the picture at the same height of 2.
    const int s = spr(name);
    if (s >= 0) eng::draw_sprite_ext(s, std::floor(frame), x, y, xs, 2, 0, eng::c_white, 1);
}

void heart_at(double x, double y) {
    int h = eng::sprite_find("spr_heart");
    if (h >= 0) eng::draw_sprite(h, 0, x, y);
}

// `n` is the next free message slot and moves on with each line, so blocks can be chained: three
// lines from 0 leave it at 3 for the next block.
void put(int& n, const std::vector<ShopText>& block) {
    for (const ShopText& l : block) msgsetloc(n++, l.text, l.key);
}

void put(const std::vector<ShopText>& block) {
    // For a conversation made of one block, which fills the messages from slot 0.
    int n = 0;
    put(n, block);
}
