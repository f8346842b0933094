/*
 * Runs the three-headed Duvudu in battle: her talk and choice of attack on the enemy turn, the
 * acts used on her, and her drawing. The acts share one exit: each kind ends by setting actcon to
 * 1, and the act closes once no text is left on screen. The topic quiz is a small state machine
 * inside that flow, holding actcon at 15 while it runs and counting down while the player chooses.
 * Drawing also changes state: it ends the hurt pose, marks her tired and fades the quiz clock. The
 * number of attacks she has made raises the mercy a right answer earns.
 */
#include "game/enemies/dojo/obj_clubsenemy.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/menus/obj_npc_dojo.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

VEL_REGISTER(obj_clubsenemy) {}

namespace {

// A default text with the key it is looked up by. The two are passed on together, so a changed
// line keeps its own key.
struct Said {
    const char* text;
    const char* key;
};

// The array size comes from clubs_likes. Extra rows would not compile, but missing rows would
// leave null text that the quiz could pick.
const Said kLikes[clubs_likes] = {
    {"CuteBoys", "obj_clubsenemy_like_0"},
    {"Fluffy", "obj_clubsenemy_like_1"},
    {"Birthday", "obj_clubsenemy_like_2"},
    {"Sports", "obj_clubsenemy_like_3"},
    {"Family", "obj_clubsenemy_like_4"},
    {"Hole", "obj_clubsenemy_like_5"},
    {"Fyxel", "obj_clubsenemy_like_6"},
    {"Puzzle", "obj_clubsenemy_like_7"},
    {"Party", "obj_clubsenemy_like_8"},
    {"Dance", "obj_clubsenemy_like_9"},
    {"GiantBed", "obj_clubsenemy_like_10"},
    {"NumberThree", "obj_clubsenemy_like_11"},
    {"Sandwich", "obj_clubsenemy_like_12"},
    {"Tree", "obj_clubsenemy_like_13"},
};
const Said kDislikes[clubs_dislikes] = {
    {"SplatNoise", "obj_clubsenemy_dislike_0"},
    {"SandPaper", "obj_clubsenemy_dislike_1"},
    {"Chaos", "obj_clubsenemy_dislike_2"},
    {"Clown", "obj_clubsenemy_dislike_3"},
    {"NumberFour", "obj_clubsenemy_dislike_4"},
    {"NumberTwo", "obj_clubsenemy_dislike_5"},
    {"Turtleneck", "obj_clubsenemy_dislike_6"},
    {"Trouble", "obj_clubsenemy_dislike_7"},
    {"Thrash", "obj_clubsenemy_dislike_8"},
    {"Guns", "obj_clubsenemy_dislike_9"},
    {"Cheating", "obj_clubsenemy_dislike_10"},
    {"Dice", "obj_clubsenemy_dislike_11"},
    {"Glimtrotter", "obj_clubsenemy_dislike_12"},
    {"4LeafDuvudu", "obj_clubsenemy_dislike_13"},
    {"Garbage", "obj_clubsenemy_dislike_14"},
    {"Non-Birthday", "obj_clubsenemy_dislike_15"},
    {"Crime", "obj_clubsenemy_dislike_16"},
};

// Each head's line is broken to the card balloon's two lines; the space before each break stays,
// so the line types as long as it did in one piece.
const Said kFirstHead[3] = {
    {"* Hello again, &friends!/%", "obj_clubsenemy_talk_a_0"},
    {"* Let's have a &nice fight!/%", "obj_clubsenemy_talk_a_1"},
    {"* Ooh, the &boss is here!/%", "obj_clubsenemy_talk_a_2"},
};
// turn() uses one random pick for all three heads, so row n of each table is spoken together and
// the tables must stay the same length.
const Said kSecondHead[3] = {
    {"* You again? &Ugh./%", "obj_clubsenemy_talk_b_0"},
    {"* I'll flatten &you!/%", "obj_clubsenemy_talk_b_1"},
    {"* Don't get &comfy./%", "obj_clubsenemy_talk_b_2"},
};
const Said kThirdHead[3] = {
    {"(Sorry about &her...)/%", "obj_clubsenemy_talk_c_0"},
    {"(She means &well...)/%", "obj_clubsenemy_talk_c_1"},
    {"(Please go &easy...)/%", "obj_clubsenemy_talk_c_2"},
};
const Said kFlavour[6] = {
    {"* The heads bicker about lunch.", "obj_clubsenemy_flavour_0"},
    {"* Duvudu hums in three keys.", "obj_clubsenemy_flavour_1"},
    {"* The heads whisper among themselves.", "obj_clubsenemy_flavour_2"},
    {"* Duvudu shuffles her cards.", "obj_clubsenemy_flavour_3"},
    {"* One head is counting to three.", "obj_clubsenemy_flavour_4"},
    {"* Smells like card stock.", "obj_clubsenemy_flavour_5"},
};

template <size_t N>
void shuffle(std::array<int, N>& a) {
    // Swaps from the back with a random place at or before i. irandom includes its upper bound, so
    // an entry may also stay where it is. Stopping at 1 keeps the unsigned index from wrapping.
    for (size_t i = N - 1; i > 0; --i) std::swap(a[i], a[size_t(eng::irandom(double(i)))]);
}

bool writing() { return eng::exists<obj_writer>(); }
bool choosing() { return eng::exists<obj_choicer_neo>() || eng::exists<obj_choicer_old>(); }

}  // namespace

// An index out of range is pulled to the nearest end, so -1 gives the first topic.
const char* clubs_like_topic(int i) { return kLikes[std::clamp(i, 0, clubs_likes - 1)].text; }
const char* clubs_dislike_topic(int i) { return kDislikes[std::clamp(i, 0, clubs_dislikes - 1)].text; }

// Starts at 20 and gains 5 per attack made: 3 turns give 35, 6 give 50, and later turns stay at
// 50.
double clubs_quiz_mercy(double turns) { return std::clamp(20 + 5 * turns, 20.0, 50.0); }

void obj_clubsenemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 210;
    image_speed = 0;
    idlesprite = spr("spr_clubs_idle");
    hurtsprite = spr("spr_clubs_hurt");
    sparedsprite = spr("spr_clubs_spared");
    sprite_index = int(idlesprite);
    // The lists hold row numbers, not topics. The quiz shuffles them in place, so each must start
    // with every row exactly once.
    for (int i = 0; i < clubs_likes; ++i) likes_list[size_t(i)] = i;
    for (int i = 0; i < clubs_dislikes; ++i) dislikes_list[size_t(i)] = i;
}

void obj_clubsenemy::user_event(int n) {
    if (n != 12) {
        obj_monsterparent::user_event(n);
        return;
    }
    // Without sprite data the size counts as 0, and the point falls back to fixed offsets from x
    // and y.
    const eng::Sprite* s = eng::sprite_info(sprite_index);
    const double w = s ? s->width : 0, h = s ? s->height : 0;
    global.monsterx[slot()] = x + w / 2 + 50;
    global.monstery[slot()] = y + h / 2 + 40;
    scr_monstersetup(*this);
}

void obj_clubsenemy::alarm_event(int n) {
    if (n == 4) con += 1;
}

void obj_clubsenemy::step() {
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
}

void obj_clubsenemy::turn() {
    const size_t s = slot();
    if (global.mnfight == 1 && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        global.typer = 50;
        const int pick = eng::irandom(2);
        // Message 0 is reused for all three heads, so each balloon has to be made before the next
        // line is set.
        msgsetloc(0, kFirstHead[pick].text, kFirstHead[pick].key);
        scr_enemyblcon(*this, x - 110, y - 10, 4);
        msgsetloc(0, kSecondHead[pick].text, kSecondHead[pick].key);
        scr_enemyblcon(*this, x - 125, y + 70, 5);
        msgsetloc(0, kThirdHead[pick].text, kThirdHead[pick].key);
        scr_enemyblcon(*this, x + 95, y - 10, 6);
        eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.talkmax = 210; });
        talked = 1;
        talktimer = 0;
    }
    if (talked == 1 && global.mnfight == 1) talk_into_wave(*this);
    if (global.mnfight == 2 && attacked == 0) {
        rtimer += 1;
        // For the first 11 steps the turn timer is held at 150, so the turn cannot run out before
        // the attack exists. Step 12 creates the controller and sets the real length; attacked
        // then keeps this block from running again.
        if (rtimer < 12) global.turntimer = 150;
        if (rtimer == 12) {
            const int pick = eng::irandom(2);
            obj_dbulletcontroller* c = eng::instance_create<obj_dbulletcontroller>(x, y);
            c->target = mytarget;
            c->damage = global.monsterat[s] * 5;
            // One pick sets both the type and the ratio: 0 and 1 give types 30 and 31 at ratio
            // 0.7, while 2 gives type 33 and leaves the ratio as the controller had it.
            c->type = pick == 0 ? 30 : pick == 1 ? 31 : 33;
            if (pick < 2) c->ratio = 0.7;
            turns += 1;
            global.turntimer = 240;
            attacked = 1;
            global.typer = 6;
            global.fc = 0;
            flavour_line();
        }
    }
}

void obj_clubsenemy::flavour_line() {
    const size_t s = slot();
    const int pick = eng::irandom(5);
    global.battlemsg[0] = stringsetloc(kFlavour[pick].text, kFlavour[pick].key);
    // Each later test overwrites the line before it, so full mercy wins over low health, and low
    // health over being tired. With 30 of 100 health she looks wilted, unless her mercy is full.
    if (global.monsterstatus[s] == 1)
        stringsetloc_into(global.battlemsg[0], "* Duvudu is tired of so much discussing.", "obj_clubsenemy_flavour_tired");
    if (global.monsterhp[s] <= global.monstermaxhp[s] / 3)
        stringsetloc_into(global.battlemsg[0], "* Duvudu looks wilted.", "obj_clubsenemy_flavour_wilted");
    if (global.mercymod[s] >= global.mercymax[s])
        stringsetloc_into(global.battlemsg[0], "* Duvudu is getting along with herself.", "obj_clubsenemy_flavour_along");
}

void obj_clubsenemy::acts() {
    const size_t s = slot();
    const double me = double(s);
    xx = camerax();
    yy = cameray();
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* DUVUDU - AT 11 DF 0&* Three heads^1, one opinion. Rarely./%", "obj_clubsenemy_check");
        scr_battletext_default(*this);
    }
    if ((acting == 2 || acting == 3) && actcon == 0) {
        // Act 2 allows 90 steps and act 3 allows 300, which the clock shows as 3 and 10 seconds.
        // The total is kept beside the running timer because the clock needs the fraction left.
        topic_timer = topic_timer_total = acting == 2 ? 90 : 300;
        topic_con = 1;
        actcon = 15;
    }
    if (actingzun == 1 && actconzun == 1) {
        scr_mercyadd(me, 5);
        msgsetloc(0, "* Zunka stood there awkwardly./%", "obj_clubsenemy_zaction");
        scr_simultext(*this, "zunka");
        actconzun = 20;
    }
    if (actingakw == 1 && actconakw == 1) {
        scr_mercyadd(me, 25);
        msgsetloc(0, "* Akwen stood there cutely./%", "obj_clubsenemy_aaction");
        scr_simultext(*this, "akwen");
        actconakw = 20;
    }
    // The value 20 means a partner's text is showing. When the writer can be ended, both partner
    // counters go to -1 so neither action repeats, and actcon 1 leads to the common exit.
    if (actcon == 20 || actconzun == 20 || actconakw == 20) {
        if (scr_terminate_writer() != 0) {
            actconzun = -1;
            actconakw = -1;
            actcon = 1;
        }
    }
    quiz();
    if (actcon == 1 && !writing()) {
        actcon = 0;
        scr_act_charsprite_end(*this);
        scr_nextact();
    }
}

void obj_clubsenemy::quiz() {
    const size_t s = slot();
    if (topic_con == 1) {
        shuffle(likes_list);
        shuffle(dislikes_list);
        std::string label[3];
        // Three different dislikes fill the labels, since a shuffled list has no repeats. One is
        // then replaced by a liked topic: with r = 1 the order is disliked, liked, disliked, and
        // right_answer is 1.
        for (int i = 0; i < 3; ++i) {
            const int d = dislikes_list[size_t(i)];
            label[i] = stringsetloc(kDislikes[d].text, kDislikes[d].key);
        }
        const int r = eng::irandom(2);
        const Said& liked = kLikes[likes_list[0]];
        label[r] = stringsetloc(liked.text, liked.key);
        for (int i = 0; i < 3; ++i) global.choicemsg[size_t(i)] = (i < 2 ? "#" : "") + label[i];
        right_answer = r;
        msgsetloc(0, "* Choose a topic that Duvudu likes!/%", "obj_clubsenemy_topic_prompt");
        scr_battletext_default(*this);
        topic_con = 2;
        return;
    }
    // Each stage returns after putting up its text. Without that, the next plain if would run in
    // the same step.
    if (topic_con == 2 && !writing()) {
        msgset(0, "\\C3 ");
        scr_battletext_default(*this);
        topic_con = 3;
        return;
    }
    if (topic_con == 3) {
        // With the writer and both choicers gone, the player has answered. The timer runs in this
        // stage alone, so reading the prompt costs no time.
        if (!writing() && !choosing()) {
            topic_con = 4;
        } else {
            topic_timer -= 1;
            if (topic_timer <= 0) {
                topic_con = 4;
                topic_timeup = true;
                // Everything on screen must go here, because the result stage below waits until no
                // writer or choicer exists. It can then run in this same step.
                eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
                eng::with<obj_choicer_neo>([](obj_choicer_neo& c) { c.instance_destroy(); });
                eng::with<obj_choicer_old>([](obj_choicer_old& c) { c.instance_destroy(); });
            }
        }
    }
    if (topic_con == 4 && !writing() && !choosing()) {
        topic_con = 0;
        scr_miniface_init_duvudu();
        // Running out of time is tested before the answer, since global.choice is not reset here
        // and may hold an earlier choice.
        if (topic_timeup) {
            topic_timeup = false;
            snd_play_name("snd_error");
            msgsetloc(0, "\\m1* Time's up!&\\m2 Too slow!&\\m3 (Sorry...)/%", "obj_clubsenemy_answer_timeup");
        } else if (global.choice == right_answer) {
            snd_play_name("snd_bell");
            // Once mercy is full no more is added, but the player still gets the bell and the
            // praise.
            if (global.mercymod[s] < global.mercymax[s]) scr_mercyadd(double(s), clubs_quiz_mercy(turns));
            msgsetloc(0, "\\m1* We love that!&\\m2 Fine, it's good.&\\m3 (Thank you...)/%", "obj_clubsenemy_answer_right");
        } else {
            snd_play_name("snd_error");
            msgsetloc(0, "\\m1* Hmm... no!&\\m2 Gross!&\\m3 (Not that one...)/%", "obj_clubsenemy_answer_wrong");
        }
        scr_battletext_default(*this);
        actcon = 1;
    }
}

void obj_clubsenemy::draw() {
    const size_t s = slot();
    // While her tail is attacking this replaces the whole drawing, so the hurt pose, the flash and
    // the clock all stand still.
    if (notail == 1) {
        siner += 1;
        eng::draw_sprite_ext(spr("spr_clubs_tail_attack"), 0, x, y, 2, 2, 0, eng::c_white, image_alpha);
        return;
    }
    if (state == 3) {
        if (global.monsterhp[s] <= global.monstermaxhp[s] / 2) {
            global.monsterstatus[s] = 1;
            // The comment is filled in only while it is a single space, so another comment is not
            // overwritten.
            if (global.monstercomment[s] == " ")
                stringsetloc_into(global.monstercomment[s], "(Tired)", "obj_clubsenemy_tired");
        }
        hurttimer -= 1;
        if (hurttimer < 0) {
            // Going back to state 0 here lets the body be drawn further down in the same call, so
            // no frame is left empty.
            state = 0;
        } else {
            if (global.monster[s] == 0) {
                global.flag[clubshurt] += 1;
                scr_defeatrun(*this);
                // The defeat routine may have removed this object, so nothing more may be touched.
                if (!is_alive()) return;
            }
            hurtshake += 1;
            if (hurtshake > 1) {
                // On every second draw the shake loses one pixel and changes side: 5, -4, 3, -2,
                // 1, 0.
                if (shakex > 0) shakex -= 1;
                if (shakex < 0) shakex += 1;
                shakex = -shakex;
                hurtshake = 0;
            }
            eng::draw_sprite_ext(int(hurtsprite), 0, x + shakex, y, 2, 2, 0, eng::c_white, 1);
        }
    }
    if (state == 0) {
        siner += 1;
        const int body = global.mercymod[s] >= global.mercymax[s] ? int(sparedsprite) : int(idlesprite);
        draw_monster_body_part(*this, body, siner / 6, x, y);
        if (flash == 1) {
            fsiner += 1;
            // The fog turns the body into a white shape whose alpha swings between 0.2 and 1. It
            // must be switched off again or later drawing would be white too.
            eng::set_fog(true, eng::c_white);
            eng::draw_sprite_ext(body, siner / 6, x, y, 2, 2, 0, eng::c_white, 0.6 - 0.4 * std::cos(fsiner / 5));
            eng::set_fog(false);
        }
    }
    scr_enemy_flash_end(*this);
    if (actcon == 15) {
        if (clockalpha <= 1) clockalpha += 0.05;
    } else if (clockalpha >= 0) {
        clockalpha -= 0.05;
    }
    draw_clock();
}

void obj_clubsenemy::draw_clock() {
    obj_dojofx* fx = eng::find<obj_dojofx>();
    const eng::RoomData* rd = eng::world().room_data();
    // Outside the dojo nothing is shown, but the quiz timer still runs and can still end the
    // question.
    if (!fx || !rd || rd->name != "room_dw_castle_dojo") return;
    if (topic_con != 0) {
        const int secs = int(std::lround(topic_timer / 30));
        char label[24];
        std::snprintf(label, sizeof label, "TIME: %02d", std::max(0, secs));
        scr_trel_set_draw_font("mainbig");
        const double w = eng::string_width(label), h = eng::string_height(label);
        const double cx = camerax() + 320, cy = cameray() + 290;
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(cx - w / 2 - 10, cy - 2, cx + w / 2 + 10, cy + h + 2, false);
        eng::draw_set_colour(eng::c_red);
        eng::draw_set_halign(eng::fa_center);
        eng::draw_text(cx, cy, label);
        eng::draw_set_halign(eng::fa_left);
        eng::draw_set_colour(eng::c_white);
    }
    // The total stays 0 or less until a quiz has started, and this test also protects the
    // divisions below.
    if (topic_timer_total <= 0 || clockalpha <= 0) return;
    eng::Instance* ball = eng::world().find_id(int(fx->ball));
    if (!ball) return;
    const double L = topic_timer, T = topic_timer_total;
    progress = 360 * L / T;
    double cx = ball->x, cy = ball->y + 65;
    // In the last quarter the clock trembles in a circle of 0.75 pixels. With 90 steps that begins
    // when 22 are left.
    if (L / T < 0.25) {
        const double e = T - L;
        cx += 0.75 * std::sin(e);
        cy += 0.75 * std::cos(e);
    }
    const int bg = spr("spr_clubs_clock_background");
    eng::draw_sprite_ext(bg, 0, cx - 56, cy - 57, 2, 2, 0, eng::c_white, clockalpha);
    // The second background frame fades in over the first as time passes, reaching half strength
    // at half time.
    eng::draw_sprite_ext(bg, 1, cx - 56, cy - 57, 2, 2, 0, eng::c_white, (1 - L / T) * clockalpha);
    // The big hand makes one turn over the whole time and the small one ten. After an answer
    // topic_timer no longer changes, so the hands stand still while the clock fades out.
    eng::draw_sprite_ext(spr("spr_clubs_clock_smallhand"), 0, cx, cy, 2, 2, 360 - 10 * progress, eng::c_white, clockalpha);
    eng::draw_sprite_ext(spr("spr_clubs_clock_bighand"), 0, cx, cy, 2, 2, 360 - progress, eng::c_white, clockalpha);
}
