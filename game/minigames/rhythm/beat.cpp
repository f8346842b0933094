/*
 * Turns the playing song's position into beats and moves bullets down their lanes so that each one
 * reaches the end on its target beat. Everything reads the same clock, the song in
 * global.currentsong[1], and counts on by tempo when that song is missing. An arriving bullet
 * leaves a flash; the newer kind then goes back for its next beat, while the first kind is
 * destroyed. A new flash asks the room's controller for a burst sound and lights the floor glows
 * it touches. Tempo fields must be filled in before an object's first step, because the steps
 * divide by them.
 */
#include "game/minigames/rhythm/beat.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "engine/assets/image.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_beatbullet_2) {}
VEL_REGISTER(obj_beatflash) {}
VEL_REGISTER(obj_beatFlashOW) {}
VEL_REGISTER(obj_sprite_musicsync) {}
VEL_REGISTER(obj_beatbulletroom) {}

namespace rhythm {

// A handle that is not playing returns the untouched default, so callers test playing before they
// use position or length.
Track track_of(double handle) {
    Track t;
    if (!snd_is_playing(handle)) return t;
    const int h = int(handle);
    t.playing = true;
    t.position = eng::sound_get_position(h);
    t.length = eng::sound_get_length(h);
    return t;
}
Track area_track() { return track_of(global.currentsong[1]); }

// bpf is beats per step and assumes 30 steps a second. At 120 bpm this gives bps 2, spb 0.5 and
// bpf about 0.067. A bpm of 0 would make spb infinite and bpf 0, and the steps divide by bpf.
void set_tempo(double bpm, double& bps, double& spb, double& bpf) {
    bps = bpm / 60;
    spb = 1 / bps;
    bpf = bps / 30;
}

// percent is the share of the trip still to go, 1 at the start and 0 at the end. The cube makes
// the bullet creep off and then rush: from 1840 to 2120 with half the time left it has covered
// only an eighth, so it is at 1875. Clamping holds it at the start while the beat is far off.
double travel(double start, double end, double percent) {
    const double p = std::min(1.0, std::max(0.0, percent));
    return start + (end - start) * std::pow(1 - p, 3);
}

// Bullets begin transparent and inactive; follow_while_faded sets active once the alpha has
// reached 1.
void start_bullet(obj_overworldbulletparent& b, double damage) {
    b.damage = damage;
    b.target = 3;
    b.active = 0;
    b.destroyoffscreen = 0;
    b.tolerance = 0;
    b.image_xscale = b.image_yscale = 2;
    b.image_alpha = 0;
}

}  // namespace rhythm

namespace {
constexpr eng::Color flash_grey = 8421504;


// Makes a bullet of either kind on its lane, from the view's top unless told.
template <class B>
B* make_bullet(double x, double frames, double bpm, double follow, double yTop, double yBottom,
               bool horizontal = false) {
    // Anything at or below -1e8 means the caller gave no value, so ordinary negative coordinates
    // still count as real ones.
    const double top = yTop > -1e8 ? yTop : cameray();
    const double bottom = yBottom > -1e8 ? yBottom : cameray() + 450;
    // For a horizontal bullet the axes swap: the x argument becomes its y, and startY and endY
    // hold x coordinates.
    B* b = horizontal ? eng::instance_create_depth<B>(top, x, 0) : eng::instance_create_depth<B>(x, top, 0);
    b->startY = top;
    b->endY = bottom;
    b->targetX = x;
    b->follow = follow;
    b->bpm = bpm;
    // create() has already run inside instance_create_depth, so the tempo is set here, ahead of
    // the first step.
    rhythm::set_tempo(bpm, b->bps, b->spb, b->bpf);
    b->frames = frames;
    return b;
}

// While not yet opaque, a bullet with someone to follow keeps to that one's x.
template <class B>
void follow_while_faded(B& b) {
    // With someone to follow, targetX is an offset from that one and not a place in the room. Once
    // the bullet is opaque its x is left alone, so the lane stays put for the rest of the trip.
    if (b.image_alpha >= 1) {
        b.active = 1;
    } else {
        b.active = 0;
        if (const eng::Instance* f = eng::get<eng::Instance>(int(b.follow))) b.x = f->x + b.targetX;
    }
}
// The flash strip is this tall; its vertical scale stretches it to 300 px.
double flash_height() {
    // The fallback of 1 keeps beat_flash_at from dividing by zero when the sprite is missing.
    const eng::Sprite* s = eng::sprite_get(spr("spr_beatflash"));
    return s && s->height > 0 ? s->height : 1;
}
}  // namespace

// ---- The bullet ----

obj_beatbullet_2::obj_beatbullet_2() { sprite_index = spr("spr_beatbullet"); }

void obj_beatbullet_2::create() { rhythm::start_bullet(*this, 20); }

// Reads the clock, works out how many steps remain to the target beat, places the bullet from
// that, then handles fading and arrival. Position comes from the beat and not from a speed, so a
// late frame does not add up to a drift.
void obj_beatbullet_2::step() {
    const obj_mainchara* p = eng::find<obj_mainchara>();
    shouldActivate = p && p->battlemode == 1 ? 1 : 0;
    // Readiness is decided only between two travels.
    if (shouldActivate == 1 && framesAway > frames) readyToGo = true;

    const double last = beats;
    const rhythm::Track t = rhythm::area_track();
    if (inSync && t.playing) {
        // When the song loops, its position falls back and the target has to fall by one song
        // length too: in a song of 64 beats a target of 66 becomes 2. forgiveLoop lets this one
        // jump pass the test below.
        beats = t.position / spb;
        if (beats < last) {
            targetBeat -= beatMax;
            forgiveLoop = true;
        }
    } else {
        // Nothing in step sets inSync again, so a bullet that has lost the song keeps its own
        // count for good.
        inSync = false;
        beats += bpf;
    }
    if (std::fabs(beats - last) > 3) {
        if (forgiveLoop) {
            forgiveLoop = false;
        } else if (inSync) {
            // A seek or another song: go on alone from where the beat stood.
            inSync = false;
            beats = last + bpf;
        }
    }

    // The distance in steps: 3 beats away at 120 bpm is 45 steps, which is exactly when a bullet
    // with frames 45 sets off.
    framesAway = (targetBeat - beats) / bpf;
    // A beat that falls exactly on a frame arrives on that frame, whatever the rounding of the
    // position's division says.
    if (std::fabs(framesAway) < 1e-6) framesAway = 0;
    percent = std::max(0.0, framesAway / frames);
    if (horizontal)
        x = rhythm::travel(startY, endY, percent);
    else
        y = rhythm::travel(startY, endY, percent);

    // Runs before the fade changes the alpha, so active turns to 1 on the step after the bullet
    // becomes opaque.
    follow_while_faded(*this);
    // The fade starts fadeInSpeed steps ahead of the trip, so the bullet is opaque about when it
    // starts to move.
    if (readyToGo && framesAway < frames + fadeInSpeed)
        image_alpha = std::min(1.0, image_alpha + 1 / fadeInSpeed);
    else if (!readyToGo)
        image_alpha = std::max(0.0, image_alpha - 1 / fadeInSpeed);

    if (percent == 0 && framesAway < frames) {
        // Must come before active and the alpha are reset. A bullet that was not fully opaque
        // arrives without a flash, though it is still counted.
        if (active == 1 && flag(velflags::simplifyvfx) == 0) beat_flash_at(*this);
        arrivals += 1;
        image_alpha = 0;
        active = 0;
        // Decided anew at each arrival, so a bullet stays away on the next round if the player has
        // left battle mode meanwhile.
        readyToGo = shouldActivate == 1;
        // With looping 4 at 120 bpm the next arrival is 60 steps off; a bullet with frames 45 then
        // waits 15 steps at its start before moving.
        if (looping > 0) targetBeat += looping;
    }
}

obj_beatbullet_2* scr_beatbullet_2(double x, double frames, double beat, double bpm, double follow,
                                   double looping, double offset, double yTop, double yBottom,
                                   double fadeFrames, bool horizontal) {
    auto* b = make_bullet<obj_beatbullet_2>(x, frames, bpm, follow, yTop, yBottom, horizontal);
    b->horizontal = horizontal;
    if (horizontal) b->image_angle = 90;
    // A large distance makes the first step see the bullet as between two trips, so it can become
    // ready at once.
    b->framesAway = 999;
    b->fadeFrames = fadeFrames;
    b->looping = looping;
    b->loopOffset = offset + 2;
    const rhythm::Track t = rhythm::area_track();
    if (t.playing) {
        // Taken from the song now; left at 0, the first step would see a jump of more than 3 beats
        // in a song already under way and drop out of sync.
        b->beats = t.position / b->spb;
        b->beatMax = t.length / b->spb;
        b->inSync = true;
        // A looping bullet aims past the next multiple of its loop: at beat 10.3 with looping 4,
        // beat 1 and offset 0 the target is 12 + 1 + 2 = 15. Without looping, beat is taken as an
        // absolute beat of the song.
        b->targetBeat = looping == 0 ? beat
                                     : std::ceil(b->beats / looping) * looping + beat + b->loopOffset;
    } else {
        b->beatMax = 9999;
        b->inSync = false;
        b->beats = 0;
        b->targetBeat = beat + b->loopOffset;
    }
    return b;
}

// ---- The flash and the floor glow ----

obj_beatflash::obj_beatflash() { sprite_index = spr("spr_beatflash"); }

void obj_beatflash::create() {
    // obj_beatFlashOW recognises a new flash by this exact value, so the two must change together.
    image_alpha = 0.85;
    image_blend = flash_grey;
    eng::with<obj_beatbulletroom>([](obj_beatbulletroom& r) { r.playsound = 1; });
}

// Narrows by a fifth each step and loses its 0.85 alpha in about 51 steps, when the alpha test
// removes it.
void obj_beatflash::step() {
    image_xscale = std::max(0.0, image_xscale * 0.8);
    image_alpha = std::max(0.0, image_alpha - 1.0 / 60);
    // Invisible is gone: the scale alone would shrink forever without reaching 0.
    if (image_xscale == 0 || image_alpha == 0) instance_destroy();
}

void obj_beatflash::draw() {
    // Shifts by half the width so the strip shrinks towards its middle. Only the angles 0, 90 and
    // 270 are handled; at any other angle nothing is drawn.
    const double w = image_xscale;  // the strip is one pixel wide
    double dx = x, dy = y;
    if (image_angle == 0)
        dx = x - w / 2;
    else if (image_angle == 270)
        dy = y - w / 2;
    else if (image_angle == 90)
        dy = y + w / 2;
    else
        return;
    eng::draw_sprite_ext(sprite_index, 0, dx, dy, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

obj_beatflash* beat_flash_at(const eng::Instance& bullet) {
    auto* f = eng::instance_create_depth<obj_beatflash>(bullet.x, bullet.y, bullet.depth);
    f->image_angle = bullet.image_angle;
    // The strip is one pixel wide, so the bullet's width serves directly as the scale.
    f->image_xscale = bullet.sprite_width();
    f->image_yscale = 300 / flash_height();
    return f;
}

obj_beatFlashOW::obj_beatFlashOW() { sprite_index = spr("spr_beatflash_ow"); }

void obj_beatFlashOW::create() {
    image_alpha = 0;
    depth = 800000;
}

void obj_beatFlashOW::step() {
    // Answers only a flash in the frame it was made.
    bool fresh = false;
    // The alpha equals 0.85 only until the flash's own first step lowers it, and the boxes must
    // overlap as well.
    eng::with<obj_beatflash>([&](obj_beatflash& f) {
        if (f.image_alpha == 0.85 && f.bbox_right() >= bbox_left() && f.bbox_left() <= bbox_right() &&
            f.bbox_bottom() >= bbox_top() && f.bbox_top() <= bbox_bottom())
            fresh = true;
    });
    if (fresh) image_alpha = 0.5;
    // A lit glow drops to 0.45 in the same step and goes dark after 38 steps, when it falls below
    // 0.01; without that cut it would shrink endlessly.
    if (image_alpha > 0) {
        image_alpha *= 0.9;
        if (image_alpha < 0.01) image_alpha = 0;
    }
}

// ---- The sprite on the beat ----

void obj_sprite_musicsync::create() {
    // Automatic animation is off because step picks the frame from the beat.
    image_speed = 0;
    rhythm::set_tempo(bpm, bps, spb, bpf);
}

void obj_sprite_musicsync::step() {
    const rhythm::Track t = rhythm::area_track();
    if (t.playing && inSync) {
        const double b = t.position / spb;
        // Only the fraction of the beat is kept, so a loop of the song needs no special care here.
        beat = b - std::floor(b);
    } else {
        inSync = false;
        beat += bpf;
        if (beat >= 1) beat -= 1;
    }
    const eng::Sprite* sp = eng::sprite_get(sprite_index);
    const double n = sp ? std::max(1, sp->frame_count) : 1;
    // With 4 frames and one loop per beat, 0.6 of a beat gives 2.4 and so frame 2. With two loops
    // per beat it gives 4.8, wrapped to 0.8, so frame 0.
    image_index = std::floor(std::fmod(beat * n * loopsPerBeat, n));
}

obj_sprite_musicsync* scr_syncsprite(int sprite, double x, double y, double bpm, double loopsPerBeat,
                                     double depth) {
    auto* s = eng::instance_create_depth<obj_sprite_musicsync>(x, y, depth);
    s->sprite_index = sprite;
    s->bpm = bpm;
    s->loopsPerBeat = loopsPerBeat;
    // create() has already worked out the tempo from the default bpm, so it is done again for the
    // bpm given here.
    rhythm::set_tempo(bpm, s->bps, s->spb, s->bpf);
    return s;
}

// ---- The room's controller ----

namespace {
// x is the lane, frames the length of the trip in steps, beat and loop the arrival beat and its
// repeat in beats, top and bottom the ends of the lane.
struct Row {
    double x, frames, beat, loop, top, bottom;
};
// Three stretches of the room share the lanes from 570 to 870, 60 apart. In the middle stretch,
// which loops over 8 beats, lanes 630 and 810 hold two bullets each, 4 beats apart.
constexpr Row music_bullet_rows[] = {
    {570, 45, 1, 4, 1840, 2120}, {630, 45, 3, 4, 1840, 2120}, {690, 45, 1, 4, 1840, 2120},
    {750, 45, 3, 4, 1840, 2120}, {810, 45, 1, 4, 1840, 2120}, {870, 45, 3, 4, 1840, 2120},
    {570, 30, 1, 8, 1128, 1400}, {630, 30, 3, 8, 1128, 1400}, {630, 30, 7, 8, 1128, 1400},
    {690, 30, 5, 8, 1128, 1400}, {750, 30, 1, 8, 1128, 1400}, {810, 30, 3, 8, 1128, 1400},
    {810, 30, 7, 8, 1128, 1400}, {870, 30, 5, 8, 1128, 1400}, {570, 30, 1, 4, 100, 360},
    {630, 30, 3, 4, 100, 360},   {690, 30, 1, 4, 100, 360},   {750, 30, 3, 4, 100, 360},
    {810, 30, 1, 4, 100, 360},   {870, 30, 3, 4, 100, 360},
};
}  // namespace

obj_beatbulletroom::obj_beatbulletroom() { sprite_index = spr("spr_beatbulletroom"); }

void obj_beatbulletroom::create() {
    visible = false;
    rhythm::set_tempo(bpm, bps, spb, bpf);
    active = autoStart;
    // Bullets are made five steps after activation, whether that comes from autoStart or from the
    // player touching this object.
    if (active) alarm[0] = 5;
}

void obj_beatbulletroom::step() {
    if (!active) {
        if (eng::place_meeting<obj_mainchara>(*this, x, y)) {
            active = true;
            alarm[0] = 5;
        }
    }
    // 1 is a request, 2 means it was answered, 0 is idle. Clearing 2 before looking at 1 keeps the
    // 2 in place until the next step. However many flashes ask in one step, the sound plays once,
    // and only while the player is free to move.
    if (playsound == 2) playsound = 0;
    if (playsound == 1) {
        if (global.interact == interact::free) snd_play_name_x("snd_beatburst", 0.3, 1.5);
        playsound = 2;
    }
}

void obj_beatbulletroom::alarm_event(int n) {
    // made guards against a second set of bullets on the same lanes.
    if (n != 0 || made == 1) return;
    made = 1;
    auto make = [this](const Row& r) {
        scr_beatbullet_2(r.x, r.frames, r.beat, bpm, -4, r.loop, 0, r.top, r.bottom);
    };
    if (in_room("room_dw_cyber_music_bullet")) {
        for (const Row& r : music_bullet_rows) make(r);
    } else if (in_room("room_dw_cyber_maze_pobaden")) {
        // Lanes aimed at beat 1 and beat 2 repeat every 2 beats, so the two groups strike in turn.
        const double xs[6] = {440, 520, 600, 760, 840, 920}, beat[6] = {1, 2, 1, 1, 2, 1};
        for (int k = 0; k < 6; ++k) make({xs[k], 45, beat[k], 2, 60, 320});
    }
}

// ---- The first version ----

VEL_REGISTER(obj_beatbullet) {}
VEL_REGISTER(obj_beatbulletroomexample) {}

obj_beatbullet::obj_beatbullet() { sprite_index = spr("spr_beatbullet"); }

void obj_beatbullet::create() { rhythm::start_bullet(*this, 10); }

// The single-trip kind: it fades in whatever the player is doing, never picks a new target and is
// destroyed at the end.
void obj_beatbullet::step() {
    const double last = beats;
    const rhythm::Track t = rhythm::area_track();
    if (inSync && t.playing)
        beats = t.position / spb;
    else {
        inSync = false;
        beats += bpf;
    }
    // A loop of the song is a jump like any other here.
    if (inSync && std::fabs(beats - last) > 3) {
        inSync = false;
        beats = last + bpf;
    }
    framesAway = (targetBeat - beats) / bpf;
    if (std::fabs(framesAway) < 1e-6) framesAway = 0;
    percent = std::max(0.0, framesAway / frames);
    y = rhythm::travel(startY, endY, percent);
    follow_while_faded(*this);
    if (framesAway < frames + 15) image_alpha = std::min(1.0, image_alpha + 1.0 / 15);
    // This room ends the trip at a fixed floor before the lane does. y is set to the floor first,
    // because destroy places the flash at the bullet's position.
    if (in_room("room_dw_cyber_maze_pobaden") && y >= 240) {
        y = 240;
        return instance_destroy();
    }
    if (in_room("room_dw_cyber_maze_rhythm") && y > 2440) {
        y = 2440;
        return instance_destroy();
    }
    if (percent == 0) instance_destroy();
}

// Placed here so that each way out of step, the two room floors and the normal arrival, leaves a
// flash.
void obj_beatbullet::destroy() {
    beat_flash_at(*this);
    if (!outside_view(0)) eng::with<obj_beatbulletroom>([](obj_beatbulletroom& r) { r.playsound = 1; });
}

void scr_beatbullet(double x, double frames, double beat, double bpm, double follow, double yTop,
                    double yBottom) {
    auto* b = make_bullet<obj_beatbullet>(x, frames, bpm, follow, yTop, yBottom);
    const rhythm::Track t = rhythm::area_track();
    if (t.playing) {
        b->beats = t.position / b->spb;
        b->inSync = true;
        // Here beat counts from now and is cut to a whole beat: at 10.3 with beat 3 the target is
        // 13.
        b->targetBeat = std::floor(b->beats + beat);
    } else {
        b->inSync = false;
        b->beats = 0;
        b->targetBeat = beat;
    }
}

void obj_beatbulletroomexample::create() {
    visible = false;
    snd_free(global.currentsong[0]);
    // The music is changed before any bullet is made, since scr_beatbullet_2 reads the running
    // song to set its clock and target.
    mus_initloop("cyber.ogg");
    const int w = eng::world().room_width();
    for (int i = 0; i < w / 200; ++i) {
        const double bx = 200.0 * i;
        // Lanes are 200 apart and keep 300 clear at both ends: a room 1200 wide gets them at 400,
        // 600 and 800.
        if (bx > 300 && bx < w - 300) scr_beatbullet_2(bx, 30, 2, 117, -4, 1, i % 2 == 1 ? 0 : 1, 50, 400);
    }
}
