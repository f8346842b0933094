/*
 * One class plays a whole family of simple enemies, and the name of an instance's own type picks
 * the row of k_foes that holds its sprites and texts. In the talk phase it chooses a target and
 * one of two balloon lines, and in the bullets phase it starts the shared diamond wave once. ACTs
 * are answered separately, while global.myfight is 3: each shows its row's text, changes mercy or
 * tiredness, and passes on to the next ACT when the text has closed.
 */
#include "game/enemies/legacy/plain_foes.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/turns.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/enemies/obj_baseenemy.h"

namespace {

// Pastes a text key together at compile time: K("joker", 3) becomes
// "obj_joker_slash_Step_0_line_3_0". In every row 1 and 2 are the balloons, 3 the flavour line, 10
// the Check and 11 to 13 the ACT replies. The keys are what msgsetloc and stringsetloc are given
// beside the text, so a changed number points at another entry.
#define K(o, n) "obj_" o "_slash_Step_0_line_" #n "_0"

// The values are matched to PlainFoeLines by position, so a new field in the struct has to be
// added at the same place in every row. The first string must equal the type's name exactly, as
// lines() compares the two. Row order matters only for the first row, which is also the fallback.
constexpr PlainFoeLines k_foes[] = {
    {"obj_diamondenemy", "spr_gemlit_idle", "spr_diamondm_hurt", "spr_gemlit_spared",
     {"* GEMLIT - AT 5 DF 0&* Polishes itself between hits.&* Thinks it is the shiniest./%", K("diamondenemy", 10)},
     {{"Look at&me&sparkle.", K("diamondenemy", 1)}, {"Facets!&All of&them!", K("diamondenemy", 2)}},
     {"* Gemlit catches the light and holds it hostage.", K("diamondenemy", 3)},
     {{"* You convinced Gemlit that a little dust suits it.&* It stops trying so hard./%", K("diamondenemy", 11)},
      {"* You lectured Gemlit on the value of modesty.&* It listened, sparkling quietly./%", K("diamondenemy", 12)},
      {"* Akwen warned Gemlit of Zunka.&* It dimmed itself to hide./%", K("diamondenemy", 13)}}},
    {"obj_heartenemy", "spr_thumpa_idle", "spr_thumpa_hurt", "spr_thumpa_spared",
     {"* THUMPA - AT 6 DF 0&* Its heart beats for applause.&* It will take any kind./%", K("heartenemy", 10)},
     {{"Thump&thump!", K("heartenemy", 1)}, {"Say&something&nice!", K("heartenemy", 2)}},
     {"* Thumpa's beat skips with excitement.", K("heartenemy", 3)},
     {{"* You told Thumpa its rhythm is impeccable.&* It blushed a deeper red./%", K("heartenemy", 11)},
      {"* Everyone flattered Thumpa!&* Its heart swelled with joy./%", K("heartenemy", 12)},
      {"* Zunka's name was whispered.&* Thumpa's beat went calm./%", K("heartenemy", 13)}}},
    {"obj_smallcheckers_enemy", "spr_smallchecker_idle", "spr_tokket_hurt", "spr_tokket_spared",
     {"* TOKKET - AT 5 DF 0&* A checker with big plans.&* Dreams of the far row./%", K("smallcheckers_enemy", 10)},
     {{"King me!", K("smallcheckers_enemy", 1)}, {"Your&move!", K("smallcheckers_enemy", 2)}},
     {"* Tokket hops from square to square.", K("smallcheckers_enemy", 3)},
     {{"* Zunka said Tokket's crown would look great.&* Tokket stood a little taller./%", K("smallcheckers_enemy", 11)},
      {"* Akwen warned Tokket of Zunka.&* It stayed on its own square./%", K("smallcheckers_enemy", 12)},
      {"* Nothing happened./%", K("smallcheckers_enemy", 13)}}},
    {"obj_hoxbyboss2", "spr_hoxbyboss_idle", "spr_hoxbyboss_hurt", "spr_hoxbyboss_spared",
     {"* HOXBY - AT 4 DF -40&* Wants to be taken seriously.&* Wears armour in odd places./%", K("hoxbyboss2", 10)},
     {{"I'll show&you all!", K("hoxbyboss2", 1)}, {"Is this&working?", K("hoxbyboss2", 2)}},
     {"* Hoxby catches his breath.", K("hoxbyboss2", 3)},
     {{"* Nothing happened./%", K("hoxbyboss2", 11)}, {"* Nothing happened./%", K("hoxbyboss2", 12)},
      {"* Nothing happened./%", K("hoxbyboss2", 13)}}},
    {"obj_dustle_enemy", "spr_dustle_idle", "spr_dustle_hurt", "spr_dustle_spared",
     {"* DUSTLE - AT 8 DF 1&* Dust that wants a home.&* Hates brooms with a passion./%", K("dustle_enemy", 10)},
     {{"Fffff...", K("dustle_enemy", 1)}, {"Don't&sweep&me.", K("dustle_enemy", 2)}},
     {"* Dustle swirls in a lazy circle.", K("dustle_enemy", 3)},
     {{"* You blew on Dustle gently.&* It drifted into a happier shape./%", K("dustle_enemy", 11)},
      {"* Everyone took a deep breath and blew!&* Dustle spun off, delighted./%", K("dustle_enemy", 12)},
      {"* Akwen warned Dustle about Zunka.&* It settled down out of reach./%", K("dustle_enemy", 13)}}},
    {"obj_cubbin_enemy", "spr_cubbin_idle", "spr_cubbin_hurt", "spr_cubbin_spared",
     {"* CUBBIN - AT 9 DF 2&* A block with tidy sides.&* One face is always off./%", K("cubbin_enemy", 10)},
     {{"Click.&Clack.", K("cubbin_enemy", 1)}, {"Almost&solved!", K("cubbin_enemy", 2)}},
     {"* Cubbin turns one face, then turns it back.", K("cubbin_enemy", 3)},
     {{"* You rearranged Cubbin's colours.&* Every side matches! It beams./%", K("cubbin_enemy", 11)},
      {"* Zunka challenged Cubbin to a race to solve itself.&* Cubbin happily lost./%", K("cubbin_enemy", 12)},
      {"* Nothing happened./%", K("cubbin_enemy", 13)}}},
    {"obj_snapletenemy", "spr_snaplet_idle", "spr_snaplet_hurt", "spr_snaplet_spared",
     {"* SNAPLET - AT 5 DF 0&* A little board game piece.&* Gets snappy when it loses./%", K("snapletenemy", 10)},
     {{"Snap!", K("snapletenemy", 1)}, {"Wanna&play?", K("snapletenemy", 2)}},
     {"* Snaplet rattles its pieces.", K("snapletenemy", 3)},
     {{"* You offered Snaplet a friendly game.&* It let you win. Twice./%", K("snapletenemy", 11)},
      {"* Akwen warned Snaplet of Zunka.&* It folded itself shut./%", K("snapletenemy", 12)},
      {"* Nothing happened./%", K("snapletenemy", 13)}}},
    {"obj_joker", "spr_hexrin_idle", "spr_hexrin_hurt", "spr_hexrin_spared",
     {"* HEXRIN - AT 10 DF 5&* The card castle's trickster.&* Nothing it says is quite true./%", K("joker", 10)},
     {{"Ha ha!&Let the&games&go on!", K("joker", 1)}, {"Pick a&card!", K("joker", 2)}},
     {"* HEXRIN laughs at a private joke.", K("joker", 3)},
     {{"* You spun in a dazzling pirouette!&* HEXRIN applauded, delighted./%", K("joker", 11)},
      {"* Everyone swung a watch back and forth...&* HEXRIN became TIRED!/%", K("joker", 12)},
      {"* Nothing happened./%", K("joker", 13)}}},
    {"obj_headthumpa", "spr_head_thumpa_idle", "spr_head_thumpa_hurt", "spr_head_thumpa_spared",
     {"* HEAD THUMPA - AT 8 DF 0&* Thumpa's quieter cousin.&* Secretly loves attention./%", K("headthumpa", 10)},
     {{"...", K("headthumpa", 1)}, {"(thump)", K("headthumpa", 2)}},
     {"* Head Thumpa pretends not to notice you.", K("headthumpa", 3)},
     {{"* You winked at Head Thumpa.&* It thumped so hard it wobbled./%", K("headthumpa", 11)},
      {"* Zunka joined in, loudly.&* Head Thumpa turned bright red./%", K("headthumpa", 12)},
      {"* Nothing happened./%", K("headthumpa", 13)}}},
    {"obj_king_boss", "spr_king_boss_idle", "spr_king_hurt", "spr_king_spared",
     {"* KING - AT 8 DF 0&* The card castle's ruler.&* Keeps his crown, not his cool./%", K("king_boss", 10)},
     {{"Kneel,&or fall!", K("king_boss", 1)}, {"This is&MY castle!", K("king_boss", 2)}},
     {"* The King adjusts his crown with great dignity.", K("king_boss", 3)},
     {{"* You talked to the King about his people.&* He went quiet for a moment./%", K("king_boss", 11)},
      {"* Zunka told the King he was being ridiculous.&* He looked away, embarrassed./%", K("king_boss", 12)},
      {"* Akwen spoke of the old days.&* The King's grip loosened./%", K("king_boss", 13)}}},
};

#undef K

// True when none of the ACT columns 1 to 5 is open for slot s. Column 0 is left out because acts()
// treats it as Check, which gives no mercy.
bool only_check(size_t s) {
    for (size_t r = 1; r < 6; ++r)
        if (global.canact[s][r] == 1) return false;
    return true;
}

}  // namespace

// An enemy added to this family needs three things that agree on its name: a PLAIN_FOE line in the
// header, a registration here, and a row in k_foes. Without the row it still runs, but with the
// first row's looks and texts.
VEL_REGISTER(obj_plain_foe) {}
VEL_REGISTER(obj_diamondenemy) {}
VEL_REGISTER(obj_heartenemy) {}
VEL_REGISTER(obj_smallcheckers_enemy) {}
VEL_REGISTER(obj_hoxbyboss2) {}
VEL_REGISTER(obj_dustle_enemy) {}
VEL_REGISTER(obj_cubbin_enemy) {}
VEL_REGISTER(obj_snapletenemy) {}
VEL_REGISTER(obj_joker) {}
VEL_REGISTER(obj_headthumpa) {}
VEL_REGISTER(obj_king_boss) {}

const PlainFoeLines& obj_plain_foe::lines() const {
    // The name comes from the instance's own type rather than from this base class, which is how a
    // single create(), step() and draw() can serve them all. It is compared with the table by
    // content, as a std::string.
    const std::string& me = type_info().name;
    for (const PlainFoeLines& f : k_foes)
        if (me == f.object) return f;
    // A type with no row, such as obj_plain_foe itself, gets the first one, so callers can use the
    // reference without a test.
    return k_foes[0];
}

void obj_plain_foe::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    const PlainFoeLines& l = lines();
    idlesprite = eng::sprite_find(l.idle);
    hurtsprite = eng::sprite_find(l.hurt);
    sparedsprite = eng::sprite_find(l.spared);
    sprite_index = int(idlesprite);
}

void obj_plain_foe::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_plain_foe::step() {
    // The talk and the wave need the slot to be in the battle (global.monster 1), while ACT
    // replies depend on myfight alone. Both are asked every step, and their own phase tests keep
    // them apart.
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
}

void obj_plain_foe::turn() {
    const size_t s = slot();
    const PlainFoeLines& l = lines();
    // talked lets the balloon be made once per talk. Without it a new target and a new balloon
    // would come every step of the phase.
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        global.typer = 50;
        // irandom includes its upper bound, so irandom(1) gives 0 or 1, one for each entry of
        // talk. A third line would need both the array and this bound raised.
        const PlainLine& say = l.talk[size_t(eng::irandom(1))];
        msgsetloc(0, say.text, say.key);
        scr_enemyblcon(*this, x - 160, y, 3);
        talked = 1;
        talktimer = 0;
    }
    // This also runs in the step that opened the balloon, and then in every later step until the
    // phase is no longer the talk.
    if (talked == 1 && scr_isphase("enemytalk")) talk_into_wave(*this);
    if (scr_isphase("bullets") && attacked == 0) {
        // attacked is set only when the wave call returns true. Until then the call is made again
        // each step, and neither the mercy nor the message below is touched.
        if (scr_template_diamond_wave(*this)) {
            // For an enemy with nothing but Check, mercy grows by 34 a wave: from 0 it goes to 34,
            // then 68, and the third wave carries it to the 100 that draw() accepts as won over.
            waves += 1;
            // One that no ACT can reach comes round a little every wave of its own.
            if (only_check(s) && global.mercymod[s] < 100) scr_mercyadd(double(s), 34);
            // The flavour line competes for the battle message with a random priority below 2. It
            // replaces global.battlemsg[0] only when scr_messagepriority accepts that number, so
            // with several enemies one line ends up shown.
            if (scr_messagepriority(eng::random(2))) global.battlemsg[0] = stringsetloc(l.flavour.text, l.flavour.key);
            attacked = 1;
        }
    }
}

void obj_plain_foe::acts() {
    const size_t s = slot();
    // acting counts from 1 and the table's rows from 0, so acting 1 is row 0, the Check. actcon is
    // 0 only before the reply, which keeps the text and the mercy from being given again each
    // step.
    if (acting >= 1 && actcon == 0) {
        const PlainFoeLines& l = lines();
        const int row = int(acting) - 1;
        if (row == 0) {
            msgsetloc(0, l.check.text, l.check.key);
        } else {
            // Rows 1 to 3 read acts[0] to acts[2]. A higher row is held at the last text: acting 5
            // gives row 4, min makes it 3, and the index is 2. The Check has already been dealt
            // with above, so the index can't fall below 0.
            const PlainLine& said = l.acts[size_t(std::min(row, 3) - 1)];
            msgsetloc(0, said.text, said.key);
            // The trickster's hypnosis leaves it TIRED for the PACIFY rather than won over.
            if (std::string(type_info().name) == "obj_joker" && row == 2)
                scr_monster_make_tired(int(s));
            else
                scr_mercyadd(double(s), 100);
        }
        // The message has to be set before this call, which puts up whatever slot 0 holds.
        scr_battletext_default(*this);
        actcon = 1;
    }
    // The reply is over when every writer is gone. Setting actcon back to 0 first leaves the enemy
    // ready for another ACT, and scr_nextact then lets the next one run.
    if (actcon == 1 && !eng::exists<obj_writer>()) {
        actcon = 0;
        scr_nextact();
    }
}

void obj_plain_foe::draw() {
    const size_t s = slot();
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
        // The hurt drawing may have removed the enemy, so the frame ends here in that case. The
        // tiredness check stands before it because it needs the enemy still there.
        if (!is_alive()) return;
    }
    if (state == 0) {
        if (flash == 1) fsiner += 1;
        siner += 1;
        // Either limit counts, so an enemy whose mercymax is above 100 takes its spared look at
        // 100 already.
        const bool won = global.mercymod[s] >= global.mercymax[s] || global.mercymod[s] >= 100;
        // A negative index means the sprite was not found, and the idle one is then kept rather
        // than drawing nothing.
        const int body = won && int(sparedsprite) >= 0 ? int(sparedsprite) : int(idlesprite);
        // The body bobs two pixels up and down, about once every 50 draws (8 times 2 pi), and its
        // animation moves on one image every six. Only the drawn position moves; y itself stays,
        // so balloons placed from it do not shift.
        draw_monster_body_part(*this, body, siner / 6, x, y + 2 * std::sin(siner / 8));
    }
    scr_enemy_flash_end(*this);
}
