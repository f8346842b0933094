/*
 * Runs one enemy wave from a single object: step() reads the box edges once, advances btimer, then
 * hands control to the pattern method that matches `type`. That method waits for its clock to
 * reach a threshold, makes bullets, legs, guns or windows, and sets the clock back to choose the
 * next gap. The patterns share init, made, special and side but give them different meanings, so
 * read those fields only together with `type`. init goes from 0 to 1 before the first dispatch,
 * and several patterns take 1 as their cue for setup.
 */
#include "game/bosses/queen/attacks/obj_queen_bulletcontroller.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/sprite_query.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/queen/attacks/buffer.h"
#include "game/bosses/queen/attacks/feed.h"
#include "game/bosses/queen/attacks/heads.h"
#include "game/bosses/queen/attacks/lasers.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/bosses/queen/attacks/search.h"
#include "game/bosses/queen/attacks/social.h"
#include "game/bosses/queen/attacks/spadeblow.h"
#include "game/bosses/queen/attacks/tornado.h"
#include "game/bosses/queen/attacks/ultimate.h"
#include "game/bosses/queen/attacks/wine.h"
#include "game/bosses/queen/attacks/weapons.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_bulletcontroller) {}

namespace {

// Pattern numbers such as 2.1 and 3.4 are fractional doubles, so they are matched within 1e-6
// rather than with ==.
bool same(double type, double value) { return std::fabs(type - value) < 1e-6; }

template <class B>
B* made_by(obj_queen_bulletcontroller& c, double x, double y) {
    // The cast holds because the type asked of the spawner is B's own. Callers that set fields on
    // the result mostly test it for null first.
    return static_cast<B*>(scr_bullet_create(c, x, y, B::static_type()));
}

}  // namespace

void obj_queen_bulletcontroller::create() {
    // irandom includes its upper bound, so this picks lane 0, 1 or 2. Type 3.4 in stomps() uses it
    // as its first lane.
    a = eng::irandom(2);
    droplet.reserve(128);
}

void obj_queen_bulletcontroller::step() {
    if (init == 0) {
        // The edges are read on the first step alone, so a box that moves or resizes later does
        // not change them. With no box they keep their 999 defaults.
        if (const obj_growtangle* b = eng::find<obj_growtangle>()) {
            miny = b->y - b->sprite_height() / 2;
            maxy = b->y + b->sprite_height() / 2;
            minx = b->x - b->sprite_width() / 2;
            maxx = b->x + b->sprite_width() / 2;
        }
        // Set whether or not a box was found, and before the dispatch below, so a pattern sees
        // init == 1 on the very first step.
        init = 1;
    }
    // Only btimer stops for the buffer check. ctimer and dtimer are advanced inside the patterns
    // and keep running.
    if (!scr_queen_buffercheck()) btimer += 1;
    // Together with the increment above, the feed's clock gains scrollSpeed / 4 per step: a
    // scrollSpeed of 4 adds 0 here, for 1 in all, and 8 adds 1, for 2 in all.
    if (same(type, 4))
        if (const auto* f = eng::find<obj_queen_finger>()) btimer += f->scrollSpeed / 4 - 1;

    // At most one pattern runs per step. A new pattern number needs a branch here, or the wave
    // makes nothing.
    if (same(type, queen_wave::wine) || same(type, queen_wave::wine_tilt) || same(type, queen_wave::wine_hard)) wine();
    else if (type >= 3 && type < 3.5) stomps();
    else if (same(type, queen_wave::heads) || same(type, queen_wave::heads_fast)) heads();
    else if (same(type, 100) || same(type, 101) || same(type, 102) || same(type, 114) || same(type, 115) || same(type, 116))
        lasers();
    else if (same(type, 105) || same(type, 106) || same(type, 107)) social();
    else if (same(type, 0) || same(type, 8) || same(type, 9)) image_search();
    else if (same(type, 4)) feed();
    else if (same(type, 1) || same(type, 5) || same(type, 7) || (type >= 110 && type <= 113 && same(type, std::round(type))))
        one_shot();
    else if (init == 1)
        init = 2;  // a pattern with no branch: the wave just lasts its turn
}

void obj_queen_bulletcontroller::destroy() {
    queen_link::set_if(queen_link::shield(), "appearcon", 1);
    // social() starts the crowd as a loop, which would play on after the wave without this stop.
    const double crowd = snd_find("snd_crowd");
    if (snd_is_playing(crowd)) snd_stop(crowd);
}

void obj_queen_bulletcontroller::cleanup() {
    // A negative loopsfx, the default, means there is no loop to stop.
    if (loopsfx >= 0) snd_stop(loopsfx);
}

// ---- wine ------------------------------------------------------------------------------------

void obj_queen_bulletcontroller::wine() {
    // Looked up afresh each step rather than kept, so a glass that is gone reads as null and the
    // pouring ends at the test below.
    obj_queen_wineglass* glass = eng::find<obj_queen_wineglass>();
    // Setup moves init to 2, where the wave waits until init is set to 3 from outside this method.
    // Nothing pours before that.
    if (init == 1) {
        init = 2;
        btimer = 30;
        glass = made_by<obj_queen_wineglass>(*this, x, y);
        if (same(type, queen_wave::wine)) {
            // threshold is the base gap in steps between droplets and wineadd is the fill each one
            // gives: 9 and 4 here, 8 and 4 with the tilt, 6 and 3 at the hardest.
            threshold = 9;
            wineadd = 4;
            turnamount = 0;
        } else if (same(type, queen_wave::wine_tilt)) {
            threshold = 8;
            wineadd = 4;
            turnamount = 10 * 1.2;
            queen_link::queen_set("beatwine2nodamage", 1);
        } else {
            threshold = 6;
            wineadd = 3;
            turnamount = 10 * 2;
        }
    }
    // Runs once, as init moves on to 4. The old markers go first, so the new one stands alone when
    // scr_moveheart() runs.
    if (init == 3) {
        eng::with<obj_heartmarker>([](obj_heartmarker& m) { m.instance_destroy(); });
        double bx, by;
        queen_link::box_centre(bx, by);
        eng::world().create<obj_heartmarker>(bx - 8, by + 30);
        scr_moveheart();
        init = 4;
    }
    if (init != 3 && init != 4) return;
    if (!glass) return;
    // The gap widens as wine lands: from a threshold of 9, twelve landed droplets raise it to 10.
    // wineadded is a double, so fractions count too.
    if (btimer >= threshold + wineadded / 12) {
        auto* d = made_by<obj_queen_wine_attack_droplet>(*this, glass->x, glass->y - 280);
        if (d) {
            droplet.push_back(d->id);
            // Ids are not taken out of the list when droplets land, so this is the number made so
            // far, not the number still falling.
            dropletcount = double(droplet.size());
        }
        btimer = 0;
    }
    const double ga = glass->image_angle;
    for (double id : droplet) {
        auto* d = eng::get<obj_queen_wine_attack_droplet>(int(id));
        if (!d) continue;  // landed or cleared
        d->fakespeed += 0.2;
        // The fall speeds up by 0.2 per step: from a fakespeed of 0, three steps add 0.2, 0.4 and
        // 0.6, or 1.2 in all.
        d->timefrommade += d->fakespeed;
        d->image_angle = ga;
        // up is the height left along the glass's own axis and xdist the offset across it. The
        // position is rebuilt from the glass each step, so the whole stream leans with it; at
        // angle 0 it is simply xdist to the side and up above.
        const double up = d->ydist - d->timefrommade;
        d->x = glass->x + eng::lengthdir_x(up, ga + 90) + eng::lengthdir_x(d->xdist, ga);
        d->y = glass->y + eng::lengthdir_y(up, ga + 90) + eng::lengthdir_y(d->xdist, ga);
        // The landing line is deepest in the middle: about 114 below the glass's position at xdist
        // 0 (70 + 75 / 1.7), but only 70 at xdist 75 or -75.
        if (d->y >= glass->y + 70 + (75 - std::fabs(d->xdist)) / 1.7) {
            glass->prefill += wineadd;
            // Counts droplets, not the amount of wine, and feeds the gap formula above.
            wineadded += 1;
            d->instance_destroy();
        }
    }
    ctimer += 1;
    // With a turnperiod of 15 a full swing takes about 94 steps (2 pi * 15), reaching 12 degrees
    // at type 2.1 and 20 at 2.2.
    if (!same(type, queen_wave::wine)) glass->image_angle = std::sin(ctimer / turnperiod) * turnamount;
}

// ---- stomps ------------------------------------------------------------------------------------

void obj_queen_bulletcontroller::top_leg(int column) {
    double bx, by;
    queen_link::box_centre(bx, by);
    // Columns 0, 1 and 2 stand 47 left of the box centre, on it and 47 right of it, just above the
    // top edge.
    if (auto* l = made_by<obj_queen_leg>(*this, bx - 47 + 47 * column, miny - 4)) l->pos = column;
}

void obj_queen_bulletcontroller::stomps() {
    double bx, by;
    queen_link::box_centre(bx, by);
    // Rows 0, 1 and 2 use the same 47 spacing downwards. The leg starts at the right edge and
    // faces left; the result is null when the spawner gives nothing.
    auto side_leg = [&](int row) -> obj_queen_leg* {
        auto* l = made_by<obj_queen_leg>(*this, maxx + 4, by - 47 + 47 * row);
        if (!l) return nullptr;
        l->set_direction(180);
        l->sprite_index = spr("spr_queen_leg_side");
        return l;
    };
    if (same(type, 3)) {
        if (btimer < 30) return;
        int col = eng::irandom(2);
        // Lanes are dealt in rounds of three: stomplocation marks those already hit, so each lane
        // is stomped once before any comes up again in that round.
        int used = 0;
        for (double u : stomplocation) used += u != 0;
        if (used == 2) {
            for (int i = 0; i < 3; ++i)
                if (stomplocation[size_t(i)] == 0) col = i;
        } else if (used == 1) {
            int taken = 0;
            for (int i = 0; i < 3; ++i)
                if (stomplocation[size_t(i)] != 0) taken = i;
            // Picks one of the two unmarked lanes: with lane 2 taken, (2 + 1 + 0) % 3 gives 0 and
            // (2 + 1 + 1) % 3 gives 1.
            col = (taken + 1 + eng::irandom(1)) % 3;
        } else if (used == 3) {
            // A finished round clears the marks but keeps the random lane, which may repeat the
            // last lane of the old round.
            for (double& u : stomplocation) u = 0;
        }
        chooselocation = col;
        if (auto* l = made_by<obj_queen_leg>(*this, bx - 47 + 47 * col, miny - 4)) {
            l->pos = col;
            l->shootbullets = 1;
        }
        stomplocation[size_t(col)] = 1;
        // Restarting at 9 leaves 21 steps until the next stomp, against 30 for the types that
        // restart at 0.
        btimer = 9;
    } else if (same(type, 3.1)) {
        if (btimer < 30) return;
        side_leg(eng::irandom(2));
        btimer = 0;
    } else if (same(type, 3.2)) {
        // A fixed timeline that does not restart btimer. From the default of 99, the first leg
        // comes 11 counted steps in. The exact comparisons rely on btimer moving in whole steps.
        if (btimer == 110 || btimer == 150) top_leg(eng::irandom(2));
        if (btimer == 130 || btimer == 170) side_leg(eng::irandom(2));
        if (btimer == 190) top_leg(0);
        if (btimer == 192) side_leg(1);
    } else if (same(type, 3.3)) {
        if (btimer == 110) {
            // Lanes 1 and 2 are stomped first, leaving lane 0 open; the leg made at 140 then comes
            // down on lane 0. That one keeps the default pos of 0, which already fits its lane.
            for (int col : {1, 2}) {
                if (auto* l = made_by<obj_queen_leg>(*this, bx - 47 + 47 * col, miny - 4)) {
                    l->pos = col;
                    l->special = 1;
                }
            }
        }
        if (btimer == 140) {
            if (auto* l = made_by<obj_queen_leg>(*this, bx - 47, miny - 4)) l->special = 2;
        }
        // Thirteen steps at 0.01 take 0.13 off stomplerp. The special tag limits this to the first
        // pair and spares the lane 0 leg.
        if (btimer >= 141 && btimer <= 153)
            eng::with<obj_queen_leg>([](obj_queen_leg& l) {
                if (l.special == 1) l.stomplerp -= 0.01;
            });
        if (btimer == 170)
            if (auto* l = side_leg(2)) l->special = 3;
    } else if (same(type, 3.4)) {
        if (btimer < 30) return;
        top_leg(int(a));
        // The second lane always differs from the first, so one of the three stays open. With a at
        // 2 and a roll of 0, next is 0 and lane 1 is free; lane 0 then belongs to the following
        // pair as well.
        const int next = (int(a) + 1 + eng::irandom(1)) % 3;
        top_leg(next);
        a = next;
        btimer = 0;
    }
}

// ---- exploding heads ---------------------------------------------------------------------------

void obj_queen_bulletcontroller::head_intro(bool hand_fields) {
    double bx, by;
    queen_link::box_centre(bx, by);
    double ix, iy;
    // Rolls run from 0 to 100, so 60 of 101 outcomes put the head left or right of the box and the
    // rest above or below.
    if (eng::irandom(100) < 60) {
        ix = bx + 150 * lastside;
        iy = by - 70 + eng::irandom(140);
    } else {
        ix = bx - 70 + eng::irandom(140);
        iy = by + 150 * lastside;
    }
    // One sign serves both axes: -1 is left or above, 1 is right or below, and it flips with each
    // head.
    lastside = -lastside;
    auto* h = eng::world().create<obj_queen_explodinghead_intro>(ix, iy);
    if (hand_fields) {
        h->buffer = bufferattack;
        h->damage = damage;
        h->target = target;
        h->laugh = 1;
    }
    // Callers must set btimer before this call, because the 15 here has to replace their value for
    // the first head.
    if (init == 2) {
        h->first = 1;
        init = 3;
        if (same(type, queen_wave::heads)) btimer = 15;
    }
}

void obj_queen_bulletcontroller::heads() {
    if (init == 1) init = 2;
    // The test is strictly above 30, so a restart at 15 waits 16 steps and a restart at 2 waits
    // 29.
    if (btimer <= 30) return;
    double bx, by;
    queen_link::box_centre(bx, by);
    const bool fast = same(type, queen_wave::heads_fast);
    if (bufferattack == 0) {
        btimer = fast ? 15 : 2;
        head_intro(true);
    } else {
        // With bufferattack set, heads come in pairs on both sides at once. Only the second gets
        // laugh and first, so neither is doubled.
        auto* h1 = eng::world().create<obj_queen_explodinghead>(bx + 150, by);
        h1->damage = damage;
        h1->target = target;
        h1->buffer = bufferattack;
        auto* h2 = eng::world().create<obj_queen_explodinghead>(bx - 150, by);
        h2->buffer = bufferattack;
        h2->damage = damage;
        h2->target = target;
        h2->laugh = 1;
        btimer = fast ? 15 : 2;
        if (init == 2) {
            h2->first = 1;
            init = 3;
            if (!fast) btimer = 15;
        }
    }
}

// ---- laser guns --------------------------------------------------------------------------------

void obj_queen_bulletcontroller::ring_gun() {
    double bx, by;
    queen_link::box_centre(bx, by);
    // The new angle lies 30 to 330 degrees on from the last, so two guns in a row are at least 30
    // degrees apart around the box.
    dir += 30 + eng::random(300);
    len = 140 + eng::random(10);
    eng::world().create<obj_queen_lasergun>(bx + eng::lengthdir_x(len, dir), by + eng::lengthdir_y(len, dir));
}

void obj_queen_bulletcontroller::lasers() {
    double bx, by;
    queen_link::box_centre(bx, by);
    if (same(type, 100)) {
        if (btimer >= 15) {
            ring_gun();
            btimer = 0;
        }
    } else if (same(type, 101) || same(type, 102)) {
        if (btimer >= (same(type, 101) ? 31 : 22)) {
            // Each row holds xway, yway and goway. goway 0 lines the guns up along the top or
            // bottom, 1 along a side; yway 1 is below the centre.
            static constexpr double corners[4][3] = {{1, 1, 0}, {-1, 1, 1}, {-1, -1, 0}, {1, -1, 1}};
            const int t = int(times);
            xway = corners[t][0];
            yway = corners[t][1];
            goway = corners[t][2];
            // Steps to a neighbouring corner: from 0 it goes to 1 or 3. goway alternates around
            // the table, so a row is followed by a column and a column by a row.
            times = double((t + (eng::irandom(1) ? 1 : 3)) % 4);
            const double fromx = bx + 75 * xway, fromy = by + 75 * yway;
            // Four guns 50 apart, starting at the chosen corner: with xway 1 the offsets are 75,
            // 25, -25 and -75. inittime rises the same way through 0, 4, 8 and 12.
            for (int i = 0; i < 4; ++i) {
                const double gx = goway == 0 ? fromx - 50 * xway * i : bx + 125 * xway;
                const double gy = goway == 0 ? by + 125 * yway : fromy - 50 * yway * i;
                auto* g = eng::world().create<obj_queen_lasergun>(gx, gy);
                g->inittime = 4 * i;
                g->randomshot = 0;
                g->shotsize = 0.5;
                g->maxsize = 1;
            }
            btimer = 0;
        }
    } else if (same(type, 114)) {
        if (btimer >= 30) {
            ring_gun();
            btimer = 0;
        }
        // ctimer is not reset for this type, so the wave gets two windows, at steps 20 and 150.
        ctimer += 1;
        if (ctimer == 20 || ctimer == 150) {
            double wx, wy;
            switch (eng::irandom(2)) {
            case 0: wx = bx + 150; wy = by - 50 + eng::irandom(100); break;
            case 1: wx = bx - 150; wy = by - 50 + eng::irandom(100); break;
            default: wx = bx - 50 + eng::irandom(100); wy = by - 100; break;
            }
            auto* w = eng::world().create<obj_queen_search_window>(wx, wy);
            w->search = 2;
            w->quick = true;
            w->damage = damage;
            w->target = target;
        }
    } else if (same(type, 115)) {
        if (btimer >= 30) {
            ring_gun();
            btimer = 0;
        }
        ctimer += 1;
        if (ctimer == 50) {
            top_leg(eng::irandom(2));
            ctimer = 0;
        }
    } else {  // 116
        // The clocks start just short of their marks: dtimer reaches 65 in this same step, so a
        // head comes at once, and ctimer reaches 94 on the fifth step. Later legs follow every 94
        // steps and heads every 65.
        if (init == 1) {
            init = 2;
            ctimer = 89;
            dtimer = 64;
        }
        if (btimer >= 105) {
            ring_gun();
            // Leaves 50 steps until the next gun.
            btimer = 55;
        }
        ctimer += 1;
        if (ctimer == 94) {
            top_leg(eng::irandom(2));
            ctimer = 0;
        }
        dtimer += 1;
        if (dtimer == 65) {
            const double keep = init;
            init = 0;  // these intros are not the wave's first head
            head_intro(false);
            // Must be put back: an init left at 0 would make step() set it to 1 and run the setup
            // above again.
            init = keep;
            dtimer = 0;
        }
    }
}

// ---- social media ------------------------------------------------------------------------------

void obj_queen_bulletcontroller::social() {
    if (!eng::exists<obj_social_media_attack_fade_heroes>())
        eng::world().create<obj_social_media_attack_fade_heroes>(0, 0);
    // init serves as a step counter here, so the crowd starts once, on the eleventh step.
    init += 1;
    if (init == 12) {
        const double crowd = snd_find("snd_crowd");
        // Stopped before it is looped, so two crowd loops cannot overlap.
        snd_stop(crowd);
        snd_pitch(snd_loop(crowd), 0.85);
    }
    const double every = same(type, 106) ? 20 : 15;
    if (btimer < every) return;
    double bx, by;
    queen_link::box_centre(bx, by);
    const bool drama = same(type, 107);
    // Type 107 makes seven avatars: four ordinary ones, the queen's as the fifth, then two more.
    // After that the clock still runs but nothing is made.
    if (drama && made == 4) {
        auto* q = eng::world().create<obj_socialmedia_avatar>(bx + 125, -80);
        q->set_vspeed(5);
        q->isqueen = 1;
        q->side = 1;
    } else if (!(drama && made >= 7)) {
        const double s = eng::irandom(1) ? 1 : -1;
        auto* av = eng::world().create<obj_socialmedia_avatar>(bx + (drama ? 160 : 125) * s, -80);
        av->set_vspeed(5);
    }
    btimer = 0;
    made += 1;
}

// ---- one-shot patterns -------------------------------------------------------------------------

void obj_queen_bulletcontroller::one_shot() {
    double bx, by;
    queen_link::box_centre(bx, by);
    // Types 1, 5 and 7 use init as their once-only latch; the types from 110 up use made instead.
    if (same(type, 1) && init == 1) {
        init = 2;
        made_by<obj_queen_ultimate_attack_controller>(*this, bx, by);
        if (const obj_heart* h = eng::find<obj_heart>()) {
            auto* hh = eng::world().create<obj_hiddenheart>(h->x, h->y);
            hh->depth = h->depth - 20;
        }
    } else if (same(type, 5) && init == 1) {
        init = 2;
        auto* s = eng::world().create<obj_queen_spadeblow>(bx, miny - 66);
        if (const obj_growtangle* b = eng::find<obj_growtangle>()) s->depth = b->depth;
        s->image_speed = 0;
        s->difficulty = queen_link::queen_num("difficulty", 0);
        s->damage = damage;
        s->target = target;
    } else if (same(type, 7) && init == 1) {
        init = 2;
        // The attack starts from the plug, which is then hidden; without a plug it starts from the
        // controller's own position.
        eng::Instance* p = queen_link::plug();
        const double px = p ? p->x : x, py = p ? p->y : y;
        auto* w = eng::world().create<obj_queen_ulwickwireattack>(px, py);
        w->damage = damage;
        w->target = target;
        if (p) p->visible = false;
    } else if ((same(type, 110) || same(type, 111)) && made == 0 && queen_link::box_exists()) {
        auto* e = made_by<obj_growtangle_electric>(*this, bx, by);
        if (e && same(type, 111)) e->type = 1;
        made = 1;
    } else if ((same(type, 112) || same(type, 113)) && made == 0 && queen_link::box_exists()) {
        queen_link::set_if(queen_link::plug(), "con", 1);
        const obj_growtangle* b = eng::find<obj_growtangle>();
        auto* t = eng::world().create<obj_ulwick_tornadomaker>(bx, by - b->sprite_height());
        if (same(type, 113)) t->difficulty = 3;
        t->damage = damage;
        t->target = target;
        made = 1;
    }
}

// ---- image search ------------------------------------------------------------------------------

void obj_queen_bulletcontroller::image_search() {
    double bx, by;
    queen_link::box_centre(bx, by);
    const bool buffering = bufferattack != 0;
    // Must come before the init == 1 setup, because type 0 switches special to 4 here and the
    // choice of side depends on it.
    if (buffering && !eng::exists<obj_queen_buffercontroller>()) {
        auto* b = eng::world().create<obj_queen_buffercontroller>(bx, cameray() + 60);
        if (same(type, 0)) {
            global.turntimer += 40;
            special = 4;
            b->bufferdelay = 161;
            b->bufferduration = 45;
        } else if (std::fmod(special, 2) != 0) {
            b->bufferdelay = 150;
            b->bufferduration = 45;
        }
    }
    // Computed after the block above, since special may just have changed. Even values give search
    // 1 windows, odd ones search 2, apart from the cases 4, 5 and 99.
    const bool even = std::fmod(special, 2) == 0;
    if (init == 1) {
        if (special == 4) {
            side = 1 + eng::irandom(1);
            if (buffering && side == 2)
                if (auto* b = eng::find<obj_queen_buffercontroller>()) b->bufferdelay -= 10;
        } else if (special == 5) {
            side = 0;
        } else if (even && special >= 2) {
            side = -2 + eng::irandom(2);
        } else {
            side = eng::irandom(1) ? -2 : -1;
        }
        lastside = side;
        init = 2;
        // The opening windows are numbered -2, -1 and 0. For special 2 and 3, side holds the
        // number of the real one among them.
        if (special >= 2) made = -2;
    }
    const double r = eng::random_range(-40, 20);
    double wx = 0, wy = 0;
    bool open = false;
    if (special > 1 && made <= 0) {
        // Opening windows follow each other 7 steps apart, or 3 for special 4.
        if (btimer < (special == 4 ? 3 : 7)) return;
        open = true;
        const int k = int(made) + 2;  // 0, 1, 2
        if (special == 2) {
            if (k == 0) wx = bx + 150, wy = by + r;
            else if (k == 1) wx = bx - 150, wy = by + r;
            else wx = bx + eng::random_range(-60, 60), wy = side == 0 ? by - 140 : by - 100;
        } else if (special == 3 && buffering) {
            if (k == 0) wx = bx + 150, wy = by;
            else if (k == 1) wx = bx - 150, wy = by;
            else wx = bx, wy = by - 150;
        } else if (special == 3 || special == 99) {
            // The real window sits level with the box centre, while the other side window is
            // shifted by r, between 40 up and 20 down.
            if (k == 0) wx = bx + 150, wy = side == -2 ? by : by + r;
            else if (k == 1) wx = bx - 150, wy = side == -1 ? by : by + r;
            else wx = bx + (eng::irandom(1) ? 60 : -60), wy = by - 100;
        } else if (special == 4) {
            if (k == 0) {
                wy = by + eng::random_range(-180, 70);
                const double s = eng::irandom(1) ? 1 : -1;
                wx = wy < by - 130 ? bx + s * eng::random_range(200, 250) : bx + s * eng::irandom(250);
            } else if (k == 1) {
                wx = bx + 150, wy = by;
            } else {
                wx = bx - 150, wy = by;
            }
        } else {  // 5
            if (k == 0) wx = bx + 150, wy = by;
            else if (k == 1) wx = bx - 150, wy = by;
            else wx = lastwindowx, wy = lastwindowy;
        }
    }
    if (!open) {
        if (btimer < (special == 2 ? 40 : 60)) return;
        btimer = 0;
        int pick = 0;
        if (special != 0) {
            pick = made == 0 ? eng::irandom(2) : eng::irandom(1);
            // Keeps windows from opening twice running in the same place: after 0 a roll of 0
            // becomes 2, and after 2 the roll can only be 0 or 1.
            if (pick == lastside) pick = 2;
        }
        if (even) {
            if (pick == 0) wx = bx + 150, wy = by + r;
            else if (pick == 1) wx = bx - 150, wy = by + r;
            else wx = bx + eng::random_range(-100, 100), wy = by - 140;
        } else {
            if (pick == 0) wx = bx + 150, wy = by;
            else if (pick == 1) wx = bx - 150, wy = by;
            else wx = bx, wy = by - 100;
        }
        lastside = pick;
        // For special 0 and 1 the first window has made at 0, so this makes it the real one.
        side = 0;
    }
    lastwindowx = wx;
    lastwindowy = wy;
    obj_queen_search_window* w = special == 99
                                     ? eng::world().create<obj_queen_search_window_bday>(wx, wy)
                                     : eng::world().create<obj_queen_search_window>(wx, wy);
    w->damage = damage;
    w->target = target;
    const bool real = made == side;
    if (special == 4) {
        w->search = real ? 1 : made > 0 ? 2 : -1;
    } else if (special == 5) {
        w->search = real ? 2 : 3;
        // Skipping to 3 gets past the made < 3 test at the end, so the long pause no longer
        // applies.
        if (made == 1) made = 3;
    } else if (special == 99) {
        w->search = made == -2 ? 3 : 4;
        if (made == 1) made = 3;
    } else if (even) {
        w->search = real || made > 0 ? 1 : -1;
        w->quick = made > 0;
    } else {
        w->search = real || made > 0 || buffering ? 2 : -1;
        w->quick = made > 0;
        // Delays of 28, 21 and 14 offset the 7-step gaps between openings: 0 + 28, 7 + 21 and 14 +
        // 14 all come to 28.
        if (buffering) w->spawndelay = 14 - 7 * made;
    }
    if ((special == 0 || special == 1) && made < 3) {
        made = 3;
        w->firsttime = true;
        // Adds 30 steps to the usual 60 before the second window.
        btimer = -30;
    } else {
        made += 1;
        btimer = 0;
    }
    if (special == 5 && made < 3) btimer = -120;
}

// ---- the scrolling feed ------------------------------------------------------------------------

void obj_queen_bulletcontroller::feed() {
    double bx, by;
    queen_link::box_centre(bx, by);
    if (init == 1) {
        btimer = 10;
        auto* d = eng::world().create<obj_queen_sm_deleter>(bx - 15, -40);
        d->image_xscale = 2.5;
        d->image_yscale = 3.5;
        // The last frame is kept back for the rare row; ordinary pictures draw from frames 0 to
        // extra - 1.
        extra = eng::sprite_get_number(spr("spr_queen_pfps")) - 1;
        auto* f = eng::world().create<obj_queen_finger>(camerax() + 660, cameray() + 500);
        if (difficulty == 2) f->bigscrollcount = 1 + eng::irandom(1);
        f->timer = 0;
        init = 2;
    }
    if (btimer < 10) return;
    // btimer can overshoot 10 by a fraction when the feed scrolls faster. Starting the row 4 lower
    // per unit of overshoot keeps the spacing even: 10.5 gives 2.
    const double row_y = cameray() - 40 + 4 * (btimer - 10);
    // One chance in 500. Such a row has no posts, only the picture with the last frame.
    const bool special_row = eng::irandom(499) == 0;
    if (!special_row) {
        for (int i = 0; i < 6; ++i) {
            auto* p = made_by<obj_queen_social_media>(*this, minx + 30 * i, row_y);
            p->image_xscale = p->image_yscale = 1.25;
            p->image_speed = 0.5;
            p->set_direction(270);
            p->set_speed(4);
        }
    }
    if (special != 5) {
        auto* pic = eng::world().create<obj_queen_pfp>(minx - 40, row_y);
        pic->sprite_index = spr("spr_queen_pfps");
        pic->image_speed = 0;
        pic->set_direction(270);
        pic->set_speed(4);
        pic->image_xscale = pic->image_yscale = 0.65;
        pic->image_index = special_row ? extra : eng::irandom(int(std::max(0.0, extra - 1)));
        // A roll of 5, one in six, leaves the next row without a picture, and the row after that
        // follows at half the usual gap.
        special = special_row ? 0 : eng::irandom(5);
        btimer = 0;
    } else {
        special = 0;
        btimer = 5;
    }
}
