/*
 * Bullet patterns of the music battle: notes falling down eight lanes, rings that close and then
 * fire, a trumpet that trails a row of bullets, and emitters that travel a route before they
 * burst. The lane controller makes its whole pattern in one step, and from then on each note
 * steers itself by the playing position of the battle song. The ring and path emitters count,
 * change state and fire inside draw, so they act only while they are being drawn. Their notes all
 * come from one shared helper.
 */
#include "game/bosses/music_trio/prototypes.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/path.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/bosses/music_trio/trio.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"
#include "game/util/draw_sprites.h"
#include "game/battle/present/heart.h"
#include "game/bosses/music_trio/wave.h"
#include "engine/base/mathx.h"
#include <algorithm>

VEL_REGISTER(obj_musicalbattlebullet) {}
VEL_REGISTER(obj_musicalbattlenote) {}
VEL_REGISTER(obj_musicalbullet_controller_old) {}

namespace {

struct Song {
    double position = 0, length = 0;
};
// When the song is not playing, position and length both read 0.
Song battle_song() {
    Song s;
    const double h = global.batmusic[1];
    if (!snd_is_playing(h)) return s;
    s.position = eng::sound_get_position(int(h));
    s.length = eng::sound_get_length(int(h));
    return s;
}

// The lanes' kinds and the instruments of the lanes that do not pick one.
constexpr double kKind[8] = {1, 1, 0, 0, 0, 0, 1, 1};
const char* const kFixed[3] = {"snd_musical_fixed1", "snd_musical_fixed2", "snd_musical_fixed3"};
const char* const kSetA[7] = {"snd_musical_a1", "snd_musical_a2", "snd_musical_a3", "snd_musical_a4",
                              "snd_musical_a5", "snd_musical_a6", "snd_musical_a7"};
const char* const kSetB[7] = {"snd_musical_b1", "snd_musical_b2", "snd_musical_b3", "snd_musical_b4",
                              "snd_musical_b5", "snd_musical_b6", "snd_musical_b7"};

}  // namespace

void obj_musicalbattlebullet::create() {
    scr_bullet_init(*this);
    destroyonhit = 0;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    sprite_index = spr("spr_musicalbattlebullet");
}

// Height is worked out afresh from the song clock instead of being added up, so the note lands on
// its beat even if frames are dropped. percent is the share of the fall still left: with frames =
// 50, 25 frames to go gives 0.5, halfway down. It may exceed 1, which holds later notes above
// their start.
void obj_musicalbattlebullet::step() {
    const Song song = battle_song();
    const double now = song.position / spb;
    // The position went backwards, so the target moves back by one song length. In a song of 60
    // beats a note due at 61 becomes due at 1; one due just before the end turns negative and
    // lands at once.
    if (now < beats) targetBeat -= beatMax;  // the song looped
    beats = now;
    const double away = (targetBeat - beats) / bpf;
    const double percent = std::max(0.0, away / frames);
    // The extra height of a lane value of 2 shrinks from 300 by 5 a step, so the note falls faster
    // than its neighbours and catches up after 60 steps.
    if (varianty > 0) varianty -= 5;
    y = yTarget + (starty - varianty - yTarget) * percent;
    // The frames left normally drop by about 1 a step. A jump of 4 or more means the song skipped
    // or stalled; a note already at y 60 or lower then fades out, while one higher up just moves
    // to its new place. init keeps the first step out of the comparison.
    if (init == 1 && std::abs(away - framesAway) >= 4 && y >= 60) {
        active = 0;
        failed = 1;
    }
    framesAway = away;
    init = 1;
    if (failed == 1) {
        image_alpha -= 0.1;
        if (image_alpha <= 0) instance_destroy();
        // Leaving here keeps a failed note from reaching its target and sounding while it fades.
        return;
    }
    // The exact comparison works because percent is clamped to 0 once the beat has come.
    if (percent == 0) {
        auto* n = eng::instance_create<obj_musicalbattlenote>(x, y);
        n->depth = depth + 1;
        // Stopped first, so a repeated note restarts its sample instead of piling up on the one
        // still ringing.
        snd_stop(instrument);
        snd_play(instrument);
        instance_destroy();
    }
}

void obj_musicalbattlenote::create() {
    sprite_index = spr("spr_musicalbattlenote");
    image_blend = 8421504;
    image_xscale = image_yscale = 2;
    gravity = 0.2;
    gravity_direction = 270;
    set_vspeed(-(1 + eng::random(1)));
    const double h = 0.5 + eng::random(1);
    set_hspeed(eng::irandom(1) == 0 ? -h : h);
}

void obj_musicalbattlenote::step() {
    // The note leaves upwards at 1 to 2 and gains 0.2 a step downwards, so it lives for roughly 15
    // to 20 steps.
    if (vspeed() > 2) instance_destroy();
}

// Makes one row of notes, all due on the same beat. A lane value of 1 is a plain note, 2 is one
// that starts 300 higher, and anything else leaves the lane empty. Lanes are 40 apart, from x 180
// for lane 0 to 460 for lane 7.
void scr_musicalbattlebullet(const std::array<double, 8>& lanes, double beats_ahead, double frames) {
    const Song song = battle_song();
    for (int i = 0; i < 8; ++i) {
        if (lanes[size_t(i)] != 1 && lanes[size_t(i)] != 2) continue;
        auto* b = eng::instance_create<obj_musicalbattlebullet>(180 + 40 * i, -40);
        b->depth = 0;
        if (lanes[size_t(i)] == 2) b->varianty = 300;
        b->bulletType = kKind[i];
        b->image_index = kKind[i];
        if (kKind[i] == 1) {
            b->image_yscale /= 2;
            b->image_alpha *= 0.7;
        }
        b->yTarget = 280;
        b->soundTimeStep = song.position;
        // One beat is one second of the song and 30 frames make a beat, so positions in seconds
        // serve directly as beats.
        b->spb = 1;
        b->bpf = 1.0 / 30;
        b->beats = song.position / b->spb;
        b->beatMax = song.length / b->spb;
        // Rounding up first puts every row of a batch on the same grid. At position 12.3 with
        // beats_ahead 1.25 the target is 13 + 1.25 = 14.25, which is 58.5 frames away.
        b->targetBeat = std::ceil(b->beats) + beats_ahead;
        // The instrument set changes every two beats of the target: beats 4 up to 6 use set A, 6
        // up to 8 set B. Lanes 1, 6 and 7 ignore it and keep a sound of their own.
        const bool set_b = int(std::floor(b->targetBeat / 2)) % 2 == 1;
        const char* name = i == 1 ? kFixed[0] : i == 6 ? kFixed[1] : i == 7 ? kFixed[2]
                                                      : (set_b ? kSetB : kSetA)[eng::irandom(6)];
        b->instrument = snd_find(name);
        b->frames = frames;
        b->framesAway = (b->targetBeat - b->beats) / b->bpf;
    }
}

void obj_musicalbullet_controller_old::create() {
    // Its notes keep time with the battle song; placed where none plays, it brings its own.
    if (!snd_is_playing(global.batmusic[1])) {
        global.batmusic[0] = snd_init("cyber_battle_prototype.ogg");
        global.batmusic[1] = mus_loop(global.batmusic[0]);
    }
    if (obj_ruzer_enemy* l = trio_leader()) {
        // Takes the leader's current level and raises it for the next wave, so each use of this
        // pattern is one harder. Without a leader the field keeps its default.
        difficulty = l->musical_bullet_difficulty;
        l->musical_bullet_difficulty += 1;
    }
}

void obj_musicalbullet_controller_old::step() {
    timer += 1;
    if (made == 0) {
        made = 1;
        // All 32 rows are made at once, a quarter beat apart: row 0 is 1 beat ahead, row 31 is
        // 8.75. They must come from a single step, or the rounding up of the song position could
        // put them on different grids.
        for (int j = 0; j < 32; ++j) {
            const int b = j % 4 + 1;  // the beat within the bar
            std::array<double, 8> lanes{};
            lanes[size_t(2 + eng::irandom(3))] = 1;
            if (difficulty >= 1) lanes[1] = 1;
            if (b == 1) lanes[6] = 1;
            if (b == 3 && difficulty >= 2) lanes[7] = 1;
            // On the third beat at difficulty 1 the random lane becomes a pair, 2 with 4 or 3 with
            // 5.
            if (b == 3 && difficulty == 1) {
                if (lanes[2] == 1 || lanes[4] == 1) lanes[2] = lanes[4] = 1;
                else lanes[3] = lanes[5] = 1;
            }
            if (b == 3 && difficulty >= 2) {
                lanes[2] = lanes[3] = lanes[4] = lanes[5] = 1;
                // Opens one gap among the four middle lanes. The draw covers lanes 3 to 5, so lane
                // 2 is always filled on this beat.
                lanes[size_t(3 + eng::irandom(2))] = 0;
            }
            scr_musicalbattlebullet(lanes, 1 + j / 4.0, 50);
        }
    }
    // A range is tested instead of one value, so a timer that moves by more than 1 is still
    // caught. Setting 3 cuts the rest of the turn short.
    if (global.turntimer >= 5 && global.turntimer <= 9) {
        global.turntimer = 3;
        instance_destroy();
    }
}

void obj_musicalbullet_controller_old::draw() {
    const int drums = spr("spr_musical_drums");
    const double vx = camerax(), vy = cameray();
    // With the camera at 0 the drums stand below their lanes: 420 is lane 6, 220 lane 1 and 460
    // lane 7. The last two appear from the difficulty at which those lanes start to play.
    eng::draw_sprite(drums, 0, vx + 420, vy + 320);
    if (difficulty >= 1) eng::draw_sprite(drums, 1, vx + 220, vy + 320);
    if (difficulty >= 2) eng::draw_sprite(drums, 2, vx + 460, vy + 320);
}

// ---- ring emitters -----------------------------------------------------------------------------

VEL_REGISTER(obj_musical_ring_bullet) {}
VEL_REGISTER(obj_musical_ring_bullet_fast) {}
VEL_REGISTER(obj_musical_ring_bullet_multiple) {}
VEL_REGISTER(obj_musical_ring_bullet_multiple_old) {}
VEL_REGISTER(obj_musicguys_trumpet) {}

namespace {

obj_musical_note_bullet* note_at(eng::Instance& from, double dir, double speed, double fric, bool light) {
    auto* n = static_cast<obj_musical_note_bullet*>(scr_bullet_create(from, from.x, from.y, obj_musical_note_bullet::static_type()));
    n->sprite_index = spr("spr_musical_notes");
    n->set_direction(dir);
    n->set_speed(speed);
    n->friction = fric;
    if (light) {
        n->grazepoints = 2;
        n->timepoints = 1;
    }
    return n;
}

// Aims 8 pixels in from the heart's origin on both axes, or straight down when there is no heart.
double to_heart(const eng::Instance& from) {
    const obj_heart* h = eng::find<obj_heart>();
    return h ? eng::point_direction(from.x, from.y, h->x + 8, h->y + 8) : 270;
}

}  // namespace

void obj_musical_ring_bullet::create() {
    if (const obj_heart* h = eng::find<obj_heart>()) depth = h->depth + 1;
}

void obj_musical_ring_bullet_multiple::create() {
    obj_musical_ring_bullet::create();
    outerradius = 51;
    innercolor = 16776960;
}

void obj_musical_ring_bullet_multiple_old::create() {
    obj_musical_ring_bullet::create();
    innercolor = 16776960;
}

void obj_musical_ring_bullet::fire() {
    if (multiple()) {
        if (bullettype == 0) {
            // Two notes 100 degrees apart, turned 10 degrees further with each volley: at volleys
            // = 3 and no offset they leave at 50 and -50.
            note_at(*this, 20 + 10 * volleys + angleoffset, 2, 0, false);
            note_at(*this, -80 + 10 * volleys + angleoffset, 2, 0, false);
        }
    } else if (fast()) {
        note_at(*this, to_heart(*this), 2, 0, true);
    } else if (!multiple_old()) {
        double a = eng::random(60);
        // Six notes in steps of 60 degrees, each shifted by up to 40, so neighbours end up between
        // 20 and 100 degrees apart.
        for (int k = 0; k < 6; ++k, a += 60) note_at(*this, a + eng::random(40), 5, 0.2, true);
    }
}

// Steps through con: 0 fades the head in, 1 closes the outer ring, 2 fires or repeats, 3 fades
// out. The timer returns to 0 at each change, because every state counts from its own start.
void obj_musical_ring_bullet::draw() {
    timer += 1;
    const double warm = fast() ? 5 : 10;
    if (con == 0) {
        inneralpha += fast() ? 0.2 : 0.1;
        if (timer >= warm) con = 1, timer = 0;
    } else if (con == 1) {
        if (multiple()) {
            bullettimer += 1;
            const double f = std::min(1.0, bullettimer / bullettimermax);
            outeralpha = f;
            // The ring stops shrinking at 51 - 20 = 31, so innerradius must be at least 31 or this
            // state would never end.
            outerradius = 51 - 20 * f;
        } else {
            outeralpha += 0.2;
            outerradius -= 2;
        }
        if (outerradius <= innerradius) {
            outerradius = innerradius;
            con = 2, timer = 0;
            // The older multiple emitter is left out because it shoots during state 2 instead.
            if (!multiple_old()) fire();
        }
    } else if (con == 2) {
        // The older multiple emitter spreads its volley over 10 frames.
        if (multiple_old() && (timer == 3 || timer == 6 || timer == 9)) note_at(*this, to_heart(*this), 6, 0.1, true);
        if (!multiple_old() || timer >= 10) {
            // times counts the volleys after the first: 3 gives four in all. The kind is tested
            // first, so single emitters leave times alone. A repeat returns to state 1, not 0, so
            // the head does not fade in again.
            if ((multiple() || multiple_old()) && --times >= 0) {
                volleys += 1;
                outeralpha = 0;
                outerradius = multiple() ? 51 : 75;
                bullettimer = 0;
                con = 1;
            } else {
                con = 3;
            }
            timer = 0;
        }
    } else if (con == 3) {
        inneralpha += 0.2;
        outeralpha -= 0.2;
        if (timer >= 5) {
            instance_destroy();
            return;
        }
    }
    const bool qq = !multiple() && !multiple_old();
    const int head = spr(qq ? "s_qqHead" : "spr_hatguy_head");
    eng::draw_sprite_ext(head, 0, qq ? x - 32 : x, qq ? y - 21 : y, 1, 1, 0, eng::c_white, std::min(1.0, inneralpha));
    eng::draw_set_alpha(std::clamp(inneralpha, 0.0, 1.0));
    eng::draw_set_colour(eng::Color(innercolor));
    scr_draw_circle_width_qb(x, y, innerradius, innerwidth, 24);
    eng::draw_set_alpha(std::clamp(outeralpha, 0.0, 1.0));
    eng::draw_set_colour(eng::c_white);
    scr_draw_circle_width_qb(x, y, outerradius, outerwidth, 24);
    // Drawing alpha is shared state; left lowered, it would carry over into whatever is drawn
    // next.
    eng::draw_set_alpha(1);
}

// ---- the trumpet -------------------------------------------------------------------------------

void obj_musicguys_trumpet::create() { sprite_index = spr("spr_musicguys_trumpet"); }

// The bullets have no motion of their own: each step places them from the trumpet's position and
// their age, so the whole row follows its bobbing. shot and singletimer are parallel lists and
// must grow and shrink together. The sign of image_xscale decides which way the row runs.
void obj_musicguys_trumpet::step() {
    siner += image_xscale;
    y += mode == 0 ? std::sin(siner / 12) * 5 : std::sin(siner / 16) * 3;
    amp = 0;
    timer += 1;
    if (std::fmod(timer, mode == 0 ? 22 : 18) == 0) {
        auto* b = static_cast<obj_collidebullet*>(scr_bullet_create(*this, x, y, obj_collidebullet::static_type()));
        b->sprite_index = spr("spr_spadebullet");
        b->image_xscale = 0.5 * image_xscale;
        b->image_yscale = 0.5;
        shot.push_back(b->id);
        singletimer.push_back(0);
        shotcount += 1;
    }
    // Bullets can vanish by other means, so dead ids are dropped first. Going backwards keeps an
    // erase from shifting entries not yet looked at.
    for (size_t k = shot.size(); k-- > 0;)
        if (!eng::world().find_id(shot[k])) {
            shot.erase(shot.begin() + long(k));
            singletimer.erase(singletimer.begin() + long(k));
        }
    bool oldest = true;
    for (size_t k = 0; k < shot.size(); ++k) {
        eng::Instance* b = eng::world().find_id(shot[k]);
        if (!b) continue;
        const double age = singletimer[k];
        if (mode == 0) {
            b->x = x - age * 3 * image_xscale;
            b->y = y + std::sin(std::abs(siner / 14)) * 30;
        } else {
            b->x = x - age * 3 * (amp / 60 + 1) * image_xscale;
            // amp is 0 until the oldest bullet has its x, so that one moves 3 pixels per step of
            // age at scale 1. The rest are stretched by up to half, 4.5 pixels at amp 30. Setting
            // amp earlier would change the oldest bullet's pace.
            if (oldest) amp = std::abs(std::sin(siner / 18) * 30);
            b->y = y + std::sin(std::abs(siner / 14) + age / 14) * amp;
        }
        oldest = false;
        singletimer[k] += 1;
    }
}

// ---- path emitters -----------------------------------------------------------------------------

VEL_REGISTER(obj_musical_path_bullet) {}
VEL_REGISTER(obj_musical_path_bullet2) {}
VEL_REGISTER(obj_musical_path_trajectory) {}
VEL_REGISTER(obj_musical_path_dot) {}

// The path belongs to this instance: it is made here and freed in cleanup. The trajectory runs on
// the same path and starts at once, ahead of the emitter, which waits 10 frames, so its dots show
// the route in advance.
void obj_musical_path_bullet::create() {
    route = eng::path_add();
    const int r = int(route);
    eng::path_set_kind(r, true);
    eng::path_set_closed(r, false);
    if (zigzag()) {
        for (auto [px, py] : {std::pair{0.0, 0.0}, {-32.0, -32.0}, {0.0, -64.0}, {32.0, -96.0}, {0.0, -128.0}})
            eng::path_add_point(r, x + px, y + py);
    } else {
        for (auto [px, py] : {std::pair{0.0, 0.0}, {48.0, -48.0}, {112.0, -48.0}, {160.0, 0.0}})
            eng::path_add_point(r, x + px, y + py);
    }
    auto* t = eng::instance_create<obj_musical_path_trajectory>(x, y);
    eng::path_start(*t, r, 10, 0, true);
}

void obj_musical_path_bullet::draw() {
    timer += 1;
    const int r = int(route);
    if (con == 0) {
        headalpha += 0.1;
        inneralpha += 0.1;
        if (timer >= 10) {
            con = 1;
            eng::path_start(*this, r, 10, 0, true);
        }
    } else if (con == 1) {
        outeralpha = path_position;
        // The ring tightens with the distance travelled, 75 at the start, 53 halfway and 31 at the
        // end, where it meets the fixed inner circle.
        outerradius = 75 - 44 * path_position;
        // A path that is no longer set also counts as arrival, so the burst comes even if position
        // never reads 1.
        if (path_index < 0 || path_position >= 1) {
            double a = eng::random(60);
            for (int k = 0; k < 6; ++k, a += 60) note_at(*this, a + eng::random(24), 2, 0, true);
            con = 2;
        }
    } else {
        headalpha -= 0.1;
        inneralpha -= 0.1;
        outeralpha -= 0.1;
        if (headalpha <= 0) {
            instance_destroy();
            return;
        }
    }
    eng::draw_sprite_ext(spr("spr_ruzer_head"), 0, x, y, 1, 1, 0, eng::c_white, std::clamp(headalpha, 0.0, 1.0));
    eng::draw_set_alpha(std::clamp(inneralpha, 0.0, 1.0));
    eng::draw_set_colour(eng::c_red);
    scr_draw_circle_width_qb(x, y, 31, 2, 24);
    eng::draw_set_alpha(std::clamp(outeralpha, 0.0, 1.0));
    eng::draw_set_colour(eng::c_white);
    scr_draw_circle_width_qb(x, y, outerradius, 4, 24);
    eng::draw_set_alpha(1);
}

void obj_musical_path_bullet::cleanup() {
    // The checks and the reset to -1 make a second call do nothing, so the path is not deleted
    // twice.
    if (route >= 0 && eng::path_exists(int(route))) eng::path_delete(int(route));
    route = -1;
}

void obj_musical_path_trajectory::step() {
    timer += 1;
    if (std::fmod(timer, 3) == 0) eng::instance_create<obj_musical_path_dot>(x, y);
}

void obj_musical_path_dot::step() {
    sprite_index = spr("spr_musical_path_dot");
    timer += 1;
    // The dot stays for 60 steps, then loses 0.04 a step, about 25 more from full alpha. It also
    // goes as soon as there is no heart.
    if (timer > 60) image_alpha -= 0.04;
    if (image_alpha <= 0 || !eng::exists<obj_heart>()) instance_destroy();
}
