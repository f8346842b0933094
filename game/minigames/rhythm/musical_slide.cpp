/*
 * Runs a slide through four lanes in which bullets land at the lanes' end on the beats of a song.
 * All the bullets are made at the start and stay hidden until the controller's end step has faded
 * in the lanes, drawn up the end line and started the song. From then on run_bullets works out
 * each bullet's place anew from the current beat, so the bullets hold no clock of their own. The
 * last beat starts a fade to white, during which the bullets still run, and the end of the fade
 * leads to the next room.
 */
#include "game/minigames/rhythm/musical_slide.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/fx/castle_props.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_slidebullet) {}
VEL_REGISTER(obj_musicalslide) {}

namespace rhythm {
// The longest travel is one bar and a bit (58.5 frames); the chorus halves and quarters it.
constexpr double whole = 58.5, half = whole / 2, quarter = whole / 4;
// Each entry is a lane, the frames of travel and the beat of arrival. A shorter travel means a
// later start and a faster bullet: the quarter notes cover the same lane in 14.625 frames. Entries
// may share a beat, as lanes 2 and 0 do on beat 12.
const std::array<SlideNote, slide_note_count> slide_notes = {{
    {0, whole, 4},      {1, whole, 8},      {2, whole, 12},     {0, whole, 12},     {1, whole, 16},
    {3, whole, 16},     {2, half, 20},      {1, half, 20},      {0, half, 24},      {3, half, 24},
    {0, half, 28},      {3, half, 28},      {3, quarter, 28.5}, {0, quarter, 29},   {1, quarter, 29.5},
    {2, quarter, 30},   {1, quarter, 30.5}, {3, quarter, 30.75}, {0, quarter, 31},  {1, quarter, 31.5},
    {3, quarter, 32},
}};
}  // namespace rhythm

namespace {
// The same beat as the last entry of slide_notes; a later note added there would be cut short by
// the fade out.
constexpr double last_beat = 32;
constexpr double prop_depth = 900000;
constexpr double dj_rest_x = 540;
constexpr eng::Color lane_grey = 8421504;
const char* const riders[2] = {"akwen", "zunka"};
const char* const rider_sprites[2] = {"spr_akwen_slide", "spr_zunka_slide"};

double view_top() { return cameray(); }
}  // namespace

// ---- The bullet ----

obj_slidebullet::obj_slidebullet() { sprite_index = spr("spr_beatbullet"); }

void obj_slidebullet::create() { rhythm::start_bullet(*this, 16); }

void obj_slidebullet::user_event(int n) {
    if (n != 0) return obj_overworldbulletparent::user_event(n);
    // A bullet already marked as hit is not tested again, so it cannot strike twice.
    if (hit == 1) return;
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (!p) return;
    // The strip the bullet swept since the last frame, so that a fast one cannot jump the heart.
    const double w = sprite_width(), h = sprite_height();
    // The strip is 10 pixels narrower than the sprite on both sides, so grazing a bullet's edge
    // does not count.
    const double l = x - w / 2 + 10, r = x + w / 2 - 10;
    // The second term keeps the strip at least 2 pixels high for a bullet that hardly moves. With
    // yChange 40 and a height of 16 the top is y - 24; with yChange 0 it is y - 2.
    const double top = std::min(y - yChange + h, y - 2), bottom = y;
    const double hl = p->x + 12, hr = p->x + 27, ht = p->y + 40, hb = p->y + 57;
    if (r >= hl && l <= hr && bottom >= ht && top <= hb) user_event(uev::bullet::heart_hit);
}

void obj_slidebullet::destroy() { beat_flash_at(*this); }

obj_slidebullet* scr_slidebeatbullet(obj_musicalslide& s, int lane, double frames, double beat) {
    // The middle of the lane, with lanes counted from 0.
    const double x = s.lanesX + lane * s.lanesWidth + s.lanesWidth / 2;
    auto* b = eng::instance_create_depth<obj_slidebullet>(x, -30, 0);
    b->framesAway = 999;
    b->frames = frames;
    b->targetBeat = beat;
    // Hidden and above the lanes; nothing moves or shows the bullet until run_bullets first
    // reaches it in state 3.
    b->image_alpha = 0;
    return b;
}

// ---- The controller ----

obj_musicalslide::obj_musicalslide() { sprite_index = -1; }

void obj_musicalslide::create() {
    rhythm::set_tempo(bpm, bps, spb, bpf);
    lanesEndY = 480 - 80;
    prop = {-4, -4};
    // Needs the lanes' position and width to be set already, since each bullet takes its x here
    // and is not moved sideways later.
    for (const rhythm::SlideNote& n : rhythm::slide_notes) scr_slidebeatbullet(*this, n.lane, n.frames, n.beat);
}

// Called once, from state 0, and only with a player present, as the pointer is used without a
// test. The followers are hidden and markers with slide sprites take their places, which
// move_props then steers.
void obj_musicalslide::start_slide() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    p->sprite_index = spr("spr_vrelld_slide");
    p->fun = 1;
    p->autorun = 2;
    p->cutscene = 1;
    p->battlemode = 1;
    for (int k = 0; k < 2; ++k) {
        obj_caterpillarchara* c = caterpillar_named(riders[k]);
        if (!c) continue;
        c->visible = false;
        obj_marker* m = scr_marker(c->x, c->y, spr(rider_sprites[k]));
        m->image_speed = 0.25;
        m->image_xscale = m->image_yscale = 2;
        m->depth = prop_depth;
        prop[size_t(k)] = m->id;
        propWait[size_t(k)] = 0;
    }
    snd_play_name("snd_noise");
    slideSound = snd_loop(snd_find("snd_paper_surf"));
    // Starts the dust; the alarm then sets itself again every 4 frames.
    alarm[1] = 1;
    if (!eng::exists<obj_battlealphaer>()) eng::instance_create<obj_battlealphaer>(0, 0);
    state = 1;
}

void obj_musicalslide::move_dj() {
    // True on the first call only, since t goes up right after it. The same count then drives the
    // bobbing.
    if (t == 0) {
        for (auto [field, sprite] : {std::pair{&ruzer, "spr_ruzer_dance"},
                                     std::pair{&table, "spr_cutscene_cyber01_dj_table_hover"}}) {
            obj_marker* m = scr_marker(768, view_top(), spr(sprite));
            m->image_speed = 0.25;
            m->image_xscale = m->image_yscale = 2;
            *field = m->id;
        }
    }
    t += 1;
    obj_marker* dj = eng::get<obj_marker>(int(ruzer));
    if (!dj) return;
    if (state >= 1) {
        dj->x += (dj_rest_x - dj->x) * 0.1;
        // Moving a tenth of what is left never quite arrives, so the last pixel is snapped. From
        // 768 to 540 that takes about 52 frames.
        if (std::fabs(dj->x - dj_rest_x) < 1) dj->x = dj_rest_x;
    }
    // The bob swings 6 pixels either way, once in about 50 frames.
    if (!fadingOut)
        dj->y = view_top() + 20 - 6 * std::sin(t / 8);
    else
        dj->y += (-128 - dj->y) * 0.125;
    if (obj_marker* tb = eng::get<obj_marker>(int(table))) {
        tb->x = dj->x - 54;
        tb->y = dj->y + 58;
    }
}

void obj_musicalslide::move_props() {
    const obj_mainchara* p = eng::find<obj_mainchara>();
    const double cx = p ? p->x + p->sprite_width() / 2 : 0;
    // The two keep to either side of the player's middle but within bounds: with cx at 300 they
    // aim for 226 and 338, and with cx at 200 for 210 and 260.
    const double targets[2] = {std::max(210.0, cx - 74), std::clamp(cx + 38, 260.0, 390.0)};
    const double drops[2] = {8, 10};
    // Read before the loop changes the counts, so both markers begin to drop on the same frame.
    const bool both_waited = propWait[0] >= 70 && propWait[1] >= 70;
    for (int k = 0; k < 2; ++k) {
        obj_marker* m = eng::get<obj_marker>(int(prop[size_t(k)]));
        if (!m) continue;
        m->depth = prop_depth;
        double& w = propWait[size_t(k)];
        if (w < 10) {
            // Ten frames to the lanes' edge, each one a tenth of what is left.
            const double left = 10 - w;
            // Dividing by the frames still to go makes even steps toward a still target, and the
            // last step divides by 1, so the marker lands exactly even when the player has moved
            // the target meanwhile.
            m->x += (targets[k] - m->x) / left;
            m->y += (148 - m->y) / left;
            w += 1;
        } else if (w < 70) {
            w += 1;
        } else if (both_waited) {
            m->y += drops[k];
            m->image_alpha *= 0.99;
            if (m->y > view_top() + 512) m->instance_destroy();
        }
        // The marker may have been destroyed just above, hence the test before its alpha is
        // touched.
        if (m->is_alive() && m->y > 360) m->image_alpha -= 0.1;
    }
}

void obj_musicalslide::scroll() {
    auto slide_layer = [this](const char* name, double& off) {
        off -= slideSpeed;
        // Adding 480 once the offset falls below -960 keeps it bounded however long the slide
        // lasts. The jump goes unseen only while the layer's picture repeats every 480 pixels.
        if (off < -960) off += 480;
        const int id = eng::layer_get_id(name);
        if (id >= 0) eng::layer_y(id, off);
    };
    slide_layer("TILES", tilesY);
    slide_layer("SPRITES_SlideTransition", spritesY);
    if (obj_mainchara* p = eng::find<obj_mainchara>()) p->x = std::max(200.0, double(p->x));
}

void obj_musicalslide::run_bullets() {
    if (obj_mainchara* p = eng::find<obj_mainchara>()) {
        p->sprite_index = spr("spr_vrelld_slide");
        p->autorun = 2;
    }
    const rhythm::Track song = rhythm::area_track();
    // The song's position is the clock. When no song plays, the count goes on by one frame's worth
    // of beats, so the bullets still arrive and the slide still ends.
    if (song.playing)
        beats = song.position / spb;
    else
        beats += bpf;
    const double top = view_top();
    eng::with<obj_slidebullet>([&](obj_slidebullet& b) {
        // Beats left, turned into frames: at a bpf of 0.065 a target two beats ahead is about 30.8
        // frames away.
        b.framesAway = (b.targetBeat - beats) / bpf;
        // A beat that falls on a frame lands on it, whatever the division's rounding says.
        if (std::fabs(b.framesAway) < 1e-6) b.framesAway = 0;
        const double percent = std::max(0.0, b.framesAway / b.frames);
        // The cube makes a bullet creep at first and rush at the end. With lanesEndY 400, half the
        // time left gives 50 pixels below the view's top, a quarter gives 169 and none gives 400.
        b.y = std::max(top + 10, top + lanesEndY * std::pow(1 - std::min(1.0, percent), 3));
        if (percent > 1) b.y = top + 10;
        // Tested before active is set below, so a bullet can first strike on the frame after it is
        // fully visible, and before it is destroyed, so the frame of arrival still counts.
        if (b.active == 1 && b.hit == 0) b.user_event(0);
        // Measured from the view's top, so a moving view does not count as movement of the bullet.
        b.yChange = (b.y - top) - b.lastY;
        b.lastY = b.y - top;
        if (b.image_alpha >= 1) b.active = 1;
        // The fade in begins 15 frames before the bullet starts to travel.
        if (b.framesAway < b.frames + 15) b.image_alpha = std::min(1.0, b.image_alpha + 1 / b.fadeInSpeed);
        if (percent == 0) b.instance_destroy();
    });
    if (beats >= last_beat) fadingOut = true;
}

void obj_musicalslide::finish() {
    if (obj_mainchara* p = eng::find<obj_mainchara>()) p->battlemode = 0;
    auto* cover = eng::instance_create<obj_persistentfadein>(0, 0);
    cover->image_blend = 16777215;
    global.interact = interact::door;
    global.entrance = 1;
    // Leaves state 3, so end_step cannot call this again. The way on is the next room in order,
    // which ties the slide to its place in the room list.
    state = 4;
    eng::world().goto_room(eng::world().room() + 1);
}

void obj_musicalslide::end_step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    move_dj();
    if (state == 0 && p && p->y > gameIntroY) start_slide();
    move_props();
    if (state >= 1) scroll();
    if (state == 1) {
        lanesFadein = std::min(1.0, lanesFadein + 1.0 / 30);
        // Thirty sums of 1/30 can end a hair below 1, so the test allows for rounding and then
        // sets the exact value.
        if (lanesFadein >= 1 - 1e-9) {
            lanesFadein = 1;
            state = 2;
        }
    } else if (state == 2) {
        lanesEndFadein = std::min(1.0, lanesEndFadein + 1.0 / 15);
        if (lanesEndFadein >= 1 - 1e-9) {
            lanesEndFadein = 1;
            snd_free(global.currentsong[0]);
            mus_initloop("cyber.ogg");
            // Cleared before state 3, so the count used when no song plays starts from the first
            // beat.
            beats = 0;
            state = 3;
        }
    } else if (state == 3) {
        run_bullets();
    }
    // Only state 3 fades, and the state stays 3 for these 30 frames, so run_bullets keeps being
    // called until the screen is white.
    if (fadingOut && state == 3) {
        fadeToWhite = std::min(1.0, fadeToWhite + 1.0 / 30);
        if (fadeToWhite >= 1 - 1e-9) finish();
    }
    if (p) depth = p->depth + 1;
}

void obj_musicalslide::alarm_event(int n) {
    if (n != 1) return;
    if (const obj_mainchara* p = eng::find<obj_mainchara>()) {
        auto* d = eng::instance_create_depth<obj_slidedust>(p->x + 20, p->y + 30, depth);
        d->set_vspeed(-6);
        d->set_hspeed(-1 + eng::random(2));
    }
    // Set again even when there is no player, so the dust resumes if one returns.
    alarm[1] = 4;
}

void obj_musicalslide::draw() {
    if (lanesFadein <= 0) return;
    const double rh = eng::world().room_height();
    for (int k = 0; k <= int(lanesCount); ++k) {
        const double bx = lanesX + lanesWidth * k;
        if (k % 2 == 1) {
            eng::draw_set_colour(eng::c_black);
            eng::draw_set_alpha(0.2 * lanesFadein);
            eng::draw_rectangle(bx, -10, bx + lanesWidth - 1, rh + 10, false);
        }
        // Lines are drawn only at the three inner borders; the outer edges of the lanes stay open.
        if (k >= 1 && k <= 3) {
            eng::draw_set_colour(lane_grey);
            eng::draw_set_alpha(lanesFadein);
            eng::draw_rectangle(bx - 1, -10, bx, rh + 10, false);
        }
    }
    // The end line rises from 100 pixels below its place and slows as it nears it: halfway through
    // the fade it is only 6.25 pixels too low. It comes to rest at the height where the bullets
    // arrive.
    const double line = view_top() + lanesEndY + 100 * std::pow(1 - lanesEndFadein, 4);
    eng::draw_set_colour(lane_grey);
    eng::draw_set_alpha(lanesFadein);
    eng::draw_rectangle(0, line - 2, eng::world().room_width(), line + 1, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

void obj_musicalslide::draw_end() {
    if (fadeToWhite <= 0) return;
    eng::draw_set_colour(eng::c_white);
    // The white comes on fast and then eases: a fade of 0.5 already covers with alpha 0.75.
    eng::draw_set_alpha(1 - std::pow(1 - fadeToWhite, 2));
    eng::draw_rectangle(-20, -20, eng::world().room_width() + 20, eng::world().room_height() + 20, false);
    eng::draw_set_alpha(1);
}

// The surf sound is a loop, so it would play on into the next room if it were not stopped here.
void obj_musicalslide::cleanup() { snd_stop(slideSound); }
