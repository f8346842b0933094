/*
 * Runs the Clikkit enemy, its ACTs and what it puts on screen. Its step calls turn(), which talks
 * and then starts birds or ads through the pattern controller, and acts(), a chain of states in
 * actcon that moves on when a text closes or alarm 4 rings. Ads come from the ad pattern and from
 * the block ACT; the pointer and block_step only change an ad's state, and the ad's own draw
 * animates and destroys it. Several Clikkits can be in battle at once, so many effects are applied
 * to all of them.
 */
#include "game/enemies/city/clikkit.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/mercy.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/city/city_kit.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "game/text/speaker.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_clikkit_enemy) {}
VEL_REGISTER(obj_clikkit_overload) {}
VEL_REGISTER(obj_clikkit_ad) {}
VEL_REGISTER(obj_clikkit_bird) {}
VEL_REGISTER(obj_clikkit_mouse) {}
VEL_REGISTER(obj_blocked_total_fx) {}

namespace {
txt::LineKey key(int n) { return txt::line_key("obj_clikkit_enemy_slash_Step_0_line_", n); }
bool writing() { return eng::exists<obj_writer>(); }
constexpr int kOverloadCopies = 21;
}  // namespace

// ---- the enemy ------------------------------------------------------------------------------

void obj_clikkit_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    image_speed = 1.0 / 6;
    animspeed = 1.0 / 6;
    idlesprite = eng::sprite_find("spr_clikkit_idle");
    avoidsprite = eng::sprite_find("spr_clikkit_avoid");
    hurtsprite = eng::sprite_find("spr_clikkit_hurt");
    sparedsprite = eng::sprite_find("spr_clikkit_spared");
    sprite_index = int(idlesprite);
    // ads holds instance ids, and -4 fills the places that have no ad.
    ads.fill(-4);
}

void obj_clikkit_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_clikkit_enemy::alarm_event(int n) {
    // Adding 1 is how the timed states end: 6 becomes 7, 9 becomes 10, 20.5 becomes 21.5. The
    // fractions keep the block ACT's states apart from the whole-numbered ones, so a new state
    // must leave its successor's number free.
    if (n == 4) actcon += 1;
    // With animspeed at 0, draw() no longer advances siner and the body freezes.
    if (n == 6) animspeed = 0;
}

void obj_clikkit_enemy::step() {
    if (blockbuffer > 0) blockbuffer -= 1;
    // cloneTimer is the strength of the white flash in draw(); it takes four steps to rise or
    // fade.
    if (cloning) cloneTimer = std::min(1.0, cloneTimer + 0.25);
    else cloneTimer = std::max(0.0, cloneTimer - 0.25);
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
}

void obj_clikkit_enemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        // Ads left from the turn before start to close while the enemy talks.
        eng::with<obj_clikkit_ad>([](obj_clikkit_ad& a) { a.state = 2; });
        txt::Loc line{std::string_view()};  // views of the lines: a turn's pick copies nothing
        if (eng::random(100) >= 99) {
            line = stringsetloc("You are&visitor&no. 1,000,000!", key(1));
        } else {
            switch (eng::irandom(3)) {
            case 0: line = stringsetloc("Click&me!", key(2)); break;
            case 1: line = stringsetloc("Hot&singles&nearby", key(3)); break;
            case 2: line = stringsetloc("FREE&prize&inside", key(4)); break;
            default: line = stringsetloc("Don't&close&me!", key(5)); break;
            }
            // The later a line is chosen here, the stronger it is: shrivelling replaces the tired
            // line, and the thanks replace both. The tired line and the thanks are each said once.
            // The rare visitor line skips this test, so a tired Clikkit can still say its line at
            // a later talk.
            if (city::tired(*this) && !becameTired) {
                line = stringsetloc("Loading...&loading...", key(6));
                becameTired = true;
            }
        }
        if (avoiding) line = stringsetloc("(Shrivel)", key(7));
        if (city::spareable(*this) && !becameSpareable) {
            line = stringsetloc("Thanks for&your click!", key(8));
            becameSpareable = true;
            // Leaving the avoiding state also brings back the normal look and full-speed attacks,
            // since special below is set from it.
            avoiding = false;
        }
        city::talk(*this, line, x - 12, global.monstery[s] - 15);
    }
    city::while_talking(*this);
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        // rtimer was held at 0 during the talk, so the attack starts on the twelfth step of the
        // bullet phase. Until then the turn's timer is renewed, so it can't run out before the
        // attack begins.
        if (rtimer < 12) {
            scr_turntimer(120);
        } else if (rtimer == 12) {
            // Birds are forced after a full block, or when the count of Popups reaches the slot's
            // number: in slot 2, a count of 2 leaves birds as the only choice. Otherwise it is an
            // even draw.
            bool birds = allblocked == 1 || (s > 0 && scr_attackprepcheck(int(s), "Popups") >= int(s));
            if (!birds) birds = eng::irandom(1) == 0;
            global.monsterattackname[s] = birds ? "Birds" : "Popups";
            if (auto* c = static_cast<obj_dbulletcontroller*>(
                    scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
                c->type = birds ? 11 : 12;
                if (avoiding) c->special = 1;
            }
            scr_turntimer(140);
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            switch (eng::irandom(3)) {
            case 0: stringsetloc_into(global.battlemsg[0], "* Clikkit blinks in three colours.", key(20)); break;
            case 1: stringsetloc_into(global.battlemsg[0], "* Clikkit offers a limited-time deal.", key(21)); break;
            case 2: {
                static const char* wishes[] = {"a bigger screen", "more clicks", "a fan club", "free shipping",
                                               "a five-star review", "a friend", "no ad blockers"};
                const int w = eng::irandom(6);
                stringsetsubloc_into(global.battlemsg[0], "* Clikkit wishes for ~1.", wishes[w], key(22));
                break;
            }
            default: stringsetloc_into(global.battlemsg[0], "* Smells like fresh cookies. Accept all?", key(23)); break;
            }
            // These two replace the random line, and being spareable wins over being tired.
            if (city::tired(*this)) stringsetloc_into(global.battlemsg[0], "* Clikkit is buffering.", key(24));
            if (city::spareable(*this)) stringsetloc_into(global.battlemsg[0], "* Clikkit is overjoyed by the attention.", key(25));
            attacked = 1;
        }
    }
}

void obj_clikkit_enemy::overload_copy() {
    const double n = staticClikkit + 1;
    staticClikkit = n;
    cloning = true;
    // Copies come as little as three steps apart, so the last sound is cut before the next one
    // starts.
    snd_stop(snd_find("snd_clikkit_pop"));
    snd_play_name("snd_clikkit_pop");
    auto* c = eng::world().create<obj_clikkit_overload>(x, y);
    c->image_index = siner;
    c->sprite_index = int(idlesprite);
    c->friction = 1;
    // The first three copies fly along fixed directions. The later ones start twice as fast and
    // turn by at least 197 degrees each time, so two in a row leave for nearly opposite sides.
    if (n == 1) c->motion_set(180, 14), c->depth = depth + 1;
    else if (n == 2) c->motion_set(110, 14), c->depth = depth + 1;
    else if (n == 3) c->motion_set(290, 10), c->depth = depth - 1;
    else {
        c->motion_set(clonedirection, 28);
        c->friction = 1 + eng::random(53) / 30;
        c->depth = depth - 1;
        clonedirection += 197 + eng::random(35);
    }
    actcon = 9;
    // The alarm takes actcon back to 10, where acts() makes the next copy. Waits of 9, 6 and 3
    // steps speed the flood up: 2 * 9 + 3 * 6 + 16 * 3 gives about 84 steps for all 21 copies.
    alarm[4] = n <= 2 ? 9 : n <= 5 ? 6 : 3;
}

// The blocks run from top to bottom in one step, so a block that sets actcon can let a later one
// run at once. Most of them wait for the writer to close, which keeps one text from replacing
// another.
void obj_clikkit_enemy::acts() {
    const int me = int(slot());
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* CLIKKIT - AT 9 DF 0&* A pop-up that wants nothing&  more than to be clicked./%", key(30));
        scr_battletext_default(*this);
    }
    if (acting == 2 && actcon == 0) {
        if (avoiding) {
            avoiding = false;
            sprite_index = int(idlesprite);
        }
        // With three enemies there is no free slot for another Clikkit, so the clicks lead to the
        // overload instead.
        if (scr_monsterpop() >= 3) {
            msgsetloc(0, "* You clicked... and clicked... and clicked.../%", key(31));
            actcon = 10;
        } else {
            switch (eng::irandom(2)) {
            case 0: msgsetloc(0, "* You clicked on the ad./%", key(32)); break;
            case 1: msgsetloc(0, "* You clicked \"Accept\"./%", key(33)); break;
            default: msgsetloc(0, "* You clicked on the flashing button./%", key(34)); break;
            }
            actcon = 5;
        }
        scr_battletext_default(*this);
    }
    if (actcon == 10 && !writing()) {
        if (staticClikkit < kOverloadCopies) overload_copy();
        else actcon = 5;
    }
    if (actcon == 5 && !writing()) {
        actcon = 1;
        // The count stops at 21, so this holds once the last copy is out. With fewer copies, a new
        // Clikkit is added instead.
        if (staticClikkit > kOverloadCopies - 1) {
            eng::with<obj_clikkit_overload>([](obj_clikkit_overload& o) {
                o.set_speed(0);
                o.image_speed = 0;
            });
            snd_stop(snd_find("snd_clikkit_pop"));
            msgsetloc(0, "* The pop-ups crashed!/%", key(35));
            scr_battletext_default(*this);
            // Every Clikkit freezes on its next alarm, not just the one that was clicked.
            eng::with<obj_clikkit_enemy>([](obj_clikkit_enemy& c) { c.alarm[6] = 1; });
            actcon = 5.1;
        } else {
            cloning = true;
            snd_play_name("snd_clikkit_pop");
            const int ns = scr_monster_add(31, obj_clikkit_enemy::static_type());
            newpopupid = ns;
            // The new enemy starts on top of this one with the same animation phase, so it seems
            // to split off. Its slide of 20 steps lasts as long as the alarm that leads to state
            // 7.
            if (eng::Instance* m = monster_in_slot(ns); m && m->is<obj_clikkit_enemy>()) {
                auto& c = static_cast<obj_clikkit_enemy&>(*m);
                c.cloning = true;
                c.x = x;
                c.y = y;
                c.siner = siner;
                scr_move_to_point_over_time(c, global.monstermakex[size_t(ns)], global.monstermakey[size_t(ns)], 20);
            }
            actcon = 6;
            alarm[4] = 20;
        }
    }
    if (actcon == 5.1) {
        if (obj_battleback* bb = eng::find<obj_battleback>()) {
            bb->siner -= 0.5;
            bb->siner2 -= 1;
        }
        if (!writing()) {
            // The copies fade and destroy themselves; state 5.2 waits until none is left before
            // the Clikkits are spared.
            eng::with<obj_clikkit_overload>([](obj_clikkit_overload& o) { o.con = 1; });
            actcon = 5.2;
        }
    }
    if (actcon == 5.2 && !eng::exists<obj_clikkit_overload>()) {
        eng::with<obj_clikkit_enemy>([](obj_clikkit_enemy& c) {
            const double cs = double(c.slot());
            // Companions who had chosen an ACT on this Clikkit lose it, because their target is
            // about to be spared. Place 0 is left out, and so are empty places.
            for (size_t h = 1; h < 3; ++h) {
                if (global.char_[h] == 0 || global.actingtarget[h] != cs) continue;
                global.acting[h] = global.actingsimul[h] = global.actingsingle[h] = global.faceaction[h] = 0;
            }
            scr_mercyadd(cs, 100);
            scr_spare(cs);
        });
        actcon = 1;
    }
    if (actcon == 7 && !writing()) {
        cloning = false;
        // The slot is looked up again, as it may no longer hold a Clikkit after the text.
        if (eng::Instance* m = monster_in_slot(int(newpopupid)); m && m->is<obj_clikkit_enemy>())
            static_cast<obj_clikkit_enemy*>(m)->cloning = false;
        msgsetloc(0, "* Another Clikkit popped up!/%", key(36));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 3 && actcon == 0) {
        blocked = 0;
        blockTimer = false;
        popupscreated = 0;
        msgsetsubloc(0, "* Press ~1 repeatedly to block the ads!/%", scr_get_input_name(6), key(37));
        scr_battletext_default(*this);
        actcon = 20.5;
        const double vx = camerax(), vy = cameray();
        ads.fill(-4);
        // The first ad is made here and the count set to 1, so block_step goes on from place 1 and
        // the first press already has an ad to block.
        ads[0] = eng::world().create<obj_clikkit_ad>(vx + 260 + eng::random(120), vy + 170 + eng::random(60))->id;
        popupscreated = 1;
    }
    if (actcon >= 20.5 && actcon < 23.8) block_step();
    if (acting == 4 && actcon == 0) {
        scr_speaker("no_name");
        msgsetloc(0, "* Ivrana got nervous and backed away.../%", key(38));
        scr_battletext_default(*this);
        actcon = 30;
    }
    if (actcon == 30 && !writing()) {
        // Clikkits change their look only when this one isn't avoiding yet, but below every living
        // enemy that isn't tired becomes so, whatever its kind.
        if (!avoiding)
            eng::with<obj_clikkit_enemy>([](obj_clikkit_enemy& c) {
                c.avoiding = true;
                c.sprite_index = int(c.avoidsprite);
            });
        for (int k = 0; k < 3; ++k)
            if (global.monster[size_t(k)] == 1 && global.monsterstatus[size_t(k)] != 1) scr_monster_make_tired(k);
        scr_speaker("no_name");
        msgsetloc(0, "* The enemies shrivelled up and became TIRED!/%", key(39));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (actingzun == 1 && actconzun == 1) {
        scr_speaker("no_name");
        msgsetloc(0, "* Zunka tried to close the ad.../%", key(40));
        scr_battletext_default(*this);
        // A companion's counter goes from 1 to 1.1 between the two texts and then to 0. Akwen's
        // part waits for the writer even at its start, so it can follow Zunka's.
        actconzun = 1.1;
    }
    if (actconzun == 1.1 && !writing()) {
        scr_speaker("zunka");
        msgsetloc(0, "* Where's the X on this thing!?/%", key(41));
        scr_battletext(*this);
        // Mercy is given only while it is below its maximum, but the lines are said either way.
        if (!city::spareable(*this)) scr_mercyadd(me, 50);
        actconzun = 0;
        actcon = 1;
    }
    if (actingakw == 1 && actconakw == 1 && !writing()) {
        scr_speaker("no_name");
        msgsetloc(0, "* Akwen read the ad carefully./%", key(42));
        scr_battletext_default(*this);
        actconakw = 1.1;
    }
    if (actconakw == 1.1 && !writing()) {
        scr_speaker("akwen");
        msgsetloc(0, "* Wow^1, I really won a prize!/%", key(43));
        scr_battletext(*this);
        if (!city::spareable(*this)) scr_mercyadd(me, 50);
        actconakw = 0;
        actcon = 1;
    }
    if (actingivr == 1 && actconivr == 1) {
        scr_mercyadd(me, 50);
        scr_speaker("no_name");
        msgsetloc(0, "* Ivrana gave the pop-up a thumbs up./%", key(44));
        scr_simultext(*this, "ivrana");
        // When this text comes first, 20 makes act_end wait for it and close it; otherwise 0
        // leaves that to the others.
        actconivr = simulorderivr == 0 ? 20 : 0;
    }
    // This has to come last: a state above may have set actcon to 1 with its text just opened, and
    // act_end then holds the next ACT back until that writer is gone.
    city::act_end(*this);
}

void obj_clikkit_enemy::block_step() {
    const double vx = camerax(), vy = cameray();
    if (actcon == 20.5 && !writing()) {
        // New ads start after the first press and come every second step, up to ten.
        if (clikkitwait == 1) {
            clikkitwait = 0;
        } else if (blockTimer && popupscreated < 10) {
            ads[size_t(popupscreated)] =
                eng::world().create<obj_clikkit_ad>(vx + 190 + eng::random(260), vy + 70 + eng::random(160))->id;
            popupscreated += 1;
            clikkitwait = 1;
        }
        if (button3_p() && blockbuffer == 0) {
            // step() lowers this before acts() runs, so a press counts at most every second step.
            // That is also the pace of the ads: place 1 is filled one step after the first press,
            // and the next press that counts comes a step later, so blocked stays behind
            // popupscreated.
            blockbuffer = 2;
            if (!blockTimer) {
                blockTimer = true;
                // The time limit starts with the first press, not with the text. When it rings,
                // 20.5 becomes 21.5, the state that ten blocks reach at once.
                alarm[4] = 75;
            }
            // The block is credited to every Clikkit; the mercy itself is paid out in state 22.6.
            eng::with<obj_clikkit_enemy>([](obj_clikkit_enemy& c) { c.mercytotal += 10; });
            if (auto* a = eng::get<obj_clikkit_ad>(int(ads[size_t(blocked)]))) {
                a->blockstate = 1;
                a->timer = 0;
            }
            blocked += 1;
            if (blocked >= 10) {
                actcon = 21.5;
                alarm[4] = -1;
            }
        }
    }
    if (actcon == 21.5) {
        actcon = 21.6;
        alarm[4] = 10;
    }
    if (actcon == 22.6) {
        actcon = 22.7;
        eng::with<obj_clikkit_enemy>([](obj_clikkit_enemy& c) {
            const size_t cs = c.slot();
            if (global.mercymod[cs] < global.mercymax[cs]) scr_mercyadd(double(cs), c.mercytotal);
            // A Clikkit filled up this way will choose birds in turn(), so no ads follow.
            if (c.mercytotal > 0 && global.mercymod[cs] >= 100) c.allblocked = 1;
        });
        alarm[4] = 40;
        for (double id : ads)
            if (auto* a = eng::get<obj_clikkit_ad>(int(id))) a->instance_destroy();
        if (!eng::exists<obj_blocked_total_fx>())
            eng::world().create<obj_blocked_total_fx>(x - 50, y)->count = blocked;
        snd_play_name("snd_clikkit_blocktotal");
    }
    if (actcon == 23.7) {
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        actcon = 1;
    }
}

void obj_clikkit_enemy::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
        // The hurt drawing may have ended this enemy, and nothing of it may be touched after that.
        if (!is_alive()) return;
    }
    if (state == 0) {
        const int body = avoiding ? int(avoidsprite) : int(idlesprite);
        // The animation advances only while the enemy isn't hurt, so it resumes where it stopped.
        siner += animspeed;
        if (city::spareable(*this) && !avoiding) draw_monster_body_part(*this, int(sparedsprite), siner, x, y);
        else draw_monster_body_part(*this, body, siner, x, y);
        if (cloneTimer > 0) {
            draw_sprite_ext_flash(body, siner, x, y, image_xscale, image_yscale, 0, eng::c_white, cloneTimer);
        }
    }
    scr_enemy_flash_end(*this);
    if (actcon == 20.5 && blockTimer && alarm[4] > 0) {
        const double vx = camerax(), vy = cameray();
        eng::draw_set_colour(eng::Color(0xFFFF00));
        // The bar shows the time left to block: 3.56 * 75 is 267 pixels at the start, and it
        // shrinks with the alarm.
        eng::draw_rectangle(vx + 200, vy + 290, vx + 200 + 3.56 * alarm[4], vy + 300, false);
        eng::draw_sprite_ext(eng::sprite_find("spr_clikkit_hourglass"), 1, vx + 200, vy + 295, 2, 2, 0,
                             eng::c_white, image_alpha);
    }
}

// ---- the overload's copies --------------------------------------------------------------

void obj_clikkit_overload::create() {
    image_xscale = image_yscale = 2;
    image_speed = 1.0 / 6;
}

void obj_clikkit_overload::step() {
    if (con != 1) return;
    image_alpha -= 0.2;
    // The copy can't be seen below 0 but lives on until -0.8, which holds state 5.2 for a few
    // steps after the screen has cleared.
    if (image_alpha < -0.8) instance_destroy();
}

// ---- the ads ----------------------------------------------------------------------------

namespace {
constexpr double kSelfPicture = 0, kShrivelledPicture = 6, kRarePicture = 7;
}

void obj_clikkit_ad::create() {
    sprite_index = eng::sprite_find("spr_clikkit_ad");
    image_speed = 0;
    picture = eng::irandom(5);
    // The rare picture needs picture 0 and then one chance in a hundred, so it comes about once in
    // 600 ads.
    if (picture == kSelfPicture && eng::irandom(99) == 99) picture = kRarePicture;
    image_index = picture;
}

bool obj_clikkit_ad::click(double px, double py) {
    // An ad can be clicked only when fully open. While it opens, closes or is being blocked, the
    // click is refused.
    if (state != 1 || blockstate == 1) return false;
    const double w = sprite_width() / 2, h = sprite_height() / 2;
    if (px < x - w || px > x + w || py < y - h || py > y + h) return false;
    state = 2;
    return true;
}

void obj_clikkit_ad::draw() {
    // The creator sets slow after create() has picked the picture, so the swap has to wait for the
    // first draw.
    if (slow) {
        if (picture == kSelfPicture) picture = kShrivelledPicture;
        slow = false;
    }
    image_index = picture;
    const double w = sprite_width(), h = sprite_height();
    if (blockstate == 1) {
        timer += 1;
        if (timer == 1) snd_play_name("snd_clikkit_block");
        double dx = xstart, dy = ystart;
        if (timer < 9) {
            // The shake shrinks with the timer: up to 7 pixels each way on the first draw, none on
            // the eighth.
            dx = xstart - (8 - timer) + eng::random((8 - timer) * 2);
            dy = ystart - (8 - timer) + eng::random((8 - timer) * 2);
        }
        if (timer <= 2) draw_sprite_ext_flash(sprite_index, picture, dx, dy, 1, 1, 0, eng::c_white, image_alpha);
        else eng::draw_sprite_ext(sprite_index, picture, dx, dy, 1, 1, 0, eng::c_white, image_alpha);
        if (timer == 2 || timer == 3 || timer == 6 || timer == 8)
            eng::draw_sprite_ext(eng::sprite_find("spr_clikkit_blocked"), 0, dx, dy, 1, 1, 0, eng::c_white, image_alpha);
        // From the seventh draw the ad loses 0.4 a time: 0.6, 0.2, then below 0, so it is gone on
        // the ninth.
        if (timer >= 7) image_alpha -= 0.4;
        if (image_alpha <= 0) instance_destroy();
        return;
    }
    if (state == 1) {
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(0.5);
        eng::draw_rectangle(x - w / 2 + 2, y - h / 2 + 2, x + w / 2 + 2, y + h / 2 + 2, false);
        eng::draw_set_alpha(1);
        eng::draw_sprite(sprite_index, picture, x, y);
        return;
    }
    // An ad opens in state -1, overshoots to 1.2 for one draw, settles in state 0 and stays open
    // in state 1. In state 2 it shrinks from full size in four draws, or six when scalespeed is
    // 0.75.
    if (state == -1) {
        scale += 0.25 * scalespeed;
        if (scale > 1) {
            scale = 1.2;
            state = 0;
        }
    } else if (state == 0) {
        scale = 1;
        state = 1;
    } else if (state == 2) {
        scale -= 0.25 * scalespeed;
        if (scale <= 0) {
            instance_destroy();
            return;
        }
    }
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(0.5);
    eng::draw_rectangle(x - w * scale / 2 + 2, y - h * scale / 2 + 2, x + w * scale / 2 + 2, y + h * scale / 2 + 2, false);
    eng::draw_set_alpha(1);
    eng::draw_sprite_ext(sprite_index, picture, x, y, scale, scale, 0, eng::c_white, 1);
}

// ---- the birds --------------------------------------------------------------------------

void obj_clikkit_bird::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_clikkit_bird");
    image_alpha = 0;
    xx = eng::irandom_range(-30, 30);
    yy = eng::irandom_range(-30, 30);
}

void obj_clikkit_bird::step() {
    // The aim is taken in the first step, not in create(), because the pattern sets targetplayer,
    // slow and the speed after creation.
    if (init == 0) {
        init = 1;
        const city::Box b = city::box();
        double ax = b.cx + xx, ay = b.cy + yy;
        double hx, hy;
        if ((targetplayer == 1 || targetplayer == 2) && heart_centre(hx, hy)) {
            ax = hx + xx;
            ay = hy + yy;
            if (b.ok) {
                // The random offset could carry the aim past the box when the heart is near an
                // edge, so it is held inside.
                ax = eng::clamp(ax, b.l, b.r);
                ay = eng::clamp(ay, b.t, b.b);
            }
        }
        double d = eng::point_direction(x, y, ax, ay);
        if (targetplayer == 2) d += eng::random_range(-10, 10);
        set_direction(d);
        if (x > ax) image_xscale = -std::fabs(image_xscale);
        // A climbing bird flaps twice as fast and a diving one half as fast; within 40 pixels of
        // level the pace stays.
        if (ay < y - 40) image_speed *= 2;
        else if (ay > y + 40) image_speed *= 0.5;
        startdirection = d;
        topSpeed = speed();
        set_speed(0);
    }
    // The sway is added to the stored direction, not the current one, so it swings 5 degrees
    // either way and never builds up.
    set_direction(startdirection + 5 * std::sin(timer / 3));
    // With slow at 0.6 the bird flies 100 steps before it fades, not 60. At the pattern's speeds
    // of 3 and 5, both cover about 300 pixels.
    if (timer < 60 / slow) {
        image_alpha = std::min(1.0, image_alpha + 0.1);
    } else {
        image_alpha -= 0.1;
        if (image_alpha <= 0) {
            instance_destroy();
            return;
        }
    }
    // From rest it gains a quarter of its top speed each step and has all of it after four.
    if (speed() < topSpeed) set_speed(std::min(topSpeed, speed() + topSpeed / 4));
    timer += 1;
}

// ---- the pointer ------------------------------------------------------------------------

void obj_clikkit_mouse::create() {
    image_alpha = 0;
    depth -= 2;
    sprite_index = eng::sprite_find("spr_clikkit_cursor");
    image_speed = 0;
    if (obj_heart* h = eng::find<obj_heart>()) {
        x = h->x + 8;
        y = h->y + 8;
    }
    // Starting from the present position keeps the first step from taking a resting mouse for a
    // moving one.
    memx = eng::mouse_screen_x();
    memy = eng::mouse_screen_y();
}

void obj_clikkit_mouse::step() {
    bool clicked = false;
    // Only a real movement of the mouse hands it the pointer: its room position also moves
    // whenever the view does (a shake), which must not snatch the pointer away.
    const double sx = eng::mouse_screen_x(), sy = eng::mouse_screen_y();
    if (sx != memx || sy != memy) {
        memx = sx;
        memy = sy;
        x = eng::mouse_x();
        y = eng::mouse_y();
        if (!active) {
            active = true;
            eng::cursor_set_sprite(sprite_index);
        }
    }
    if (eng::mouse_check_button_pressed(1)) clicked = true;
    obj_heart* h = eng::find<obj_heart>();
    if (button3_h()) {
        if (!steering) {
            steering = true;
            image_alpha = 1;
        }
        // While the button is held, the arrow keys move the pointer and the heart stands still.
        // Both the release below and destroy() have to give the heart its movement back, or it
        // would stay stuck.
        if (h) h->canmove = 0;
        const double step = 8;
        if (left_h()) x -= step;
        if (right_h()) x += step;
        if (up_h()) y -= step;
        if (down_h()) y += step;
        const double vx = camerax(), vy = cameray();
        x = eng::clamp(x, vx, vx + 639);
        y = eng::clamp(y, vy, vy + 479);
        if (button1_p()) clicked = true;
    } else if (steering) {
        steering = false;
        if (h) h->canmove = 1;
    }
    if (!clicked) return;
    // The nearest open ad under the pointer closes.
    obj_clikkit_ad* top = nullptr;
    eng::with<obj_clikkit_ad>([&](obj_clikkit_ad& a) {
        const double w = a.sprite_width() / 2, hh = a.sprite_height() / 2;
        if (a.state != 1 || x < a.x - w || x > a.x + w || y < a.y - hh || y > a.y + hh) return;
        // Among ads of equal depth the last one visited wins. A single click closes one ad at
        // most, even where several overlap.
        if (!top || a.depth <= top->depth) top = &a;
    });
    if (top) top->click(x, y);
}

void obj_clikkit_mouse::draw() {
    // The pointer is drawn here only when steered by keys; a moved mouse shows the same picture as
    // its cursor.
    if (steering) eng::draw_sprite(sprite_index, 0, x, y);
}

void obj_clikkit_mouse::destroy() {
    if (steering)
        if (obj_heart* h = eng::find<obj_heart>()) h->canmove = 1;
    eng::cursor_set_sprite(-1);
}

// The cursor's picture doesn't belong to the room, so it is put back here as well as in destroy().
void obj_clikkit_mouse::room_end() { eng::cursor_set_sprite(-1); }

// ---- the "Block" panel ------------------------------------------------------------------

void obj_blocked_total_fx::create() {
    sprite_index = eng::sprite_find("spr_clikkit_blocked_total");
    // Alpha above 1 serves as a timer: the panel is drawn solid until it falls below 1. Losing 0.4
    // a draw, it goes on the 38th draw after it has popped open.
    image_alpha = 15;
    depth = -100;
}

void obj_blocked_total_fx::draw() {
    const double w = sprite_width(), h = sprite_height();
    if (state == -1 || state == 0) {
        if (state == 0) {
            scale = 1;
            state = 1;
        } else {
            scale += 0.25;
            if (scale > 1) {
                scale = 1.2;
                state = 0;
            }
        }
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(0.5);
        eng::draw_rectangle(x - w * scale / 2 + 6, y - h * scale / 2 + 6, x + w * scale / 2 + 6, y + h * scale / 2 + 6, false);
        eng::draw_set_alpha(1);
        eng::draw_sprite_ext(sprite_index, 0, x, y, scale, scale, 0, eng::c_white, 1);
        return;
    }
    eng::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, eng::c_white, std::min(1.0, image_alpha));
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_halign(eng::fa_center);
    eng::draw_set_font(eng::font_find("fnt_main"));
    const std::string n = std::to_string(int(count));
    // In Japanese the number stands alone above the whole phrase; otherwise it opens the second
    // line, before the word for ads.
    if (global.lang.is_string() && global.lang.str() == "ja") {
        eng::draw_text(x, y - 6, n);
        eng::draw_text(x, y + 8, stringsetloc("Blocked ads!", "obj_blocked_total_fx_slash_Draw_0_gml_1_0"));
    } else {
        eng::draw_text(x, y - 6, stringsetloc("Blocked", "obj_blocked_total_fx_slash_Draw_0_gml_2_0"));
        eng::draw_text(x, y + 8, n + stringsetloc(" ads!", "obj_blocked_total_fx_slash_Draw_0_gml_3_0"));
    }
    // Alignment is shared drawing state, so it is set back for whatever draws text next.
    eng::draw_set_halign(eng::fa_left);
    con = 1;
    image_alpha -= 0.4;
    if (image_alpha < 0) instance_destroy();
}
