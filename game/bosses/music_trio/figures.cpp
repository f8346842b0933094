/*
 * Draws the three musicians, dancing or idle, a layer at a time. The figure functions keep no
 * animation state: the counters belong to the caller and come in by reference, so drawing a figure
 * also moves it on, and drawing it twice in a frame would double its speed. obj_trio_form holds
 * one set of counters as fields and picks between dance and idle in its draw, with who() as the
 * only thing that tells its three subclasses apart.
 */
#include "game/bosses/music_trio/figures.h"

#include <cmath>
#include "engine/base/random_stream.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/enemy/enemy.h"
#include "game/screen/afterimages.h"
#include "game/util/names.h"

VEL_REGISTER(obj_trio_form) {}
VEL_REGISTER(obj_ruzer_npc) {}
VEL_REGISTER(obj_qq_npc) {}
VEL_REGISTER(obj_hatguy_npc) {}

namespace trio_fig {

namespace {

// The scale is fixed at 2, so the instance's own image_xscale does not reach the layers; self
// matters only on the enemy path.
void part(eng::Instance& self, bool enemy, int sprite, double frame, double x, double y, double alpha = 1) {
    if (enemy)
        draw_monster_body_part_ext(self, sprite, frame, x, y, 2, 2, 0, eng::c_white, alpha);
    else
        eng::draw_sprite_ext(sprite, frame, x, y, 2, 2, 0, eng::c_white, alpha);
}

// The notes scatter on a stream of their own: however long a figure dances, the battles' waves
// stay where they were.
eng::RandomStream note_scatter{0x0A7E5CA7ull};

// A note that floats up faster and faster beside a dancing figure.
void rise_note(eng::Instance& self, Who who) {
    const double half = self.sprite_width() / 2;
    const double nx = self.x + half + (who == hatguy ? -20 : -10) + note_scatter.random(40);
    const double ny = who == qq ? self.y + 20 : self.y;
    auto* n = eng::instance_create<obj_afterimage>(nx, ny);
    n->sprite_index = spr("spr_musicalbattlenote1");
    n->depth = self.depth - 5;
    n->image_xscale = n->image_yscale = 2;
    // Negative gravity along 270, which points down, pulls the note upwards, so it gathers speed
    // as it climbs.
    n->gravity = -0.2;
    n->gravity_direction = 270;
    const double h = 0.1 + note_scatter.random(0.7);
    // The sign is drawn apart from the size, so a note drifts sideways by at least 0.1 and never
    // goes straight up.
    n->set_hspeed(note_scatter.irandom_range(0, 1) == 0 ? -h : h);
}

}  // namespace

// For Q_Q dance_index is itself a sheet frame that alternates between 4 and 5; for the leader it
// is an offset of 0 or 1 into the layer frames.
double first_dance_index(Who who) { return who == qq ? 4 : 0; }

void dance(eng::Instance& self, Who who, Counters c, bool enemy) {
    const double x = self.x, y = self.y;
    if (who == hatguy) {
        c.siner += 1.0 / 6;
        part(self, enemy, spr("spr_hatguy_dance"), c.siner, x, y);
    } else {
        c.updatetimer += 1;
        // siner moves by 2 on every second call, an average of 1 per frame, so each pose is held
        // for two frames.
        if (c.updatetimer >= 2) {
            c.siner += 2;
            c.updatetimer = 0;
        }
        c.dancetimer += 1;
        // Copies taken before dance_index is updated below, so a switch of pose shows from the
        // next call on.
        const double s = c.siner, i = c.dance_index;
        if (who == ruzer) {
            const int sh = spr("spr_ruzer_dance");
            const double a = self.image_alpha;
            // Layers go down back to front, so their order matters. With i = 0 the frames are 8,
            // 3, 4, 1, 5; with i = 1 they are 7, 2, 4, 1, 6.
            part(self, enemy, sh, 8 - i, x + 3 * std::sin(s / 4) + 2, y, a);
            part(self, enemy, sh, 3 - i, x + 3 * std::sin(s / 3), y + 4 * std::cos(s / 2), a);
            part(self, enemy, sh, 4, x + 2 * std::sin(s / 2), y + 3 * std::cos(s / 2), a);
            part(self, enemy, sh, 1, x + 6 * std::sin(s / 2) - 4, y + 6 * std::cos(s / 2), a);
            part(self, enemy, sh, 5 + i, x + 3 * std::sin(s / 3), y + 4 * std::cos(s / 2), a);
            // The sign of sin(s / 4) flips every 4 pi, about 12.6 units of siner, so each pose
            // lasts some 12 to 13 frames.
            c.dance_index = std::sin(s / 4) > 0 ? 1 : 0;
        } else {
            const int sh = spr("spr_qq_dance");
            part(self, enemy, sh, i, x + 14 * std::sin(s / 4), y + 4 * std::abs(std::cos(s / 4)) - 4);
            part(self, enemy, sh, 3, x - 8 * std::sin(s / 4), y + 3 * std::cos(s / 2));
            part(self, enemy, sh, 2, x + 3 * std::sin(s / 3), y + 4 * std::cos(s / 2));
            part(self, enemy, sh, 1, x + 2 * std::sin(s / 2), y + 6 * std::cos(s / 2));
            part(self, enemy, sh, 6, x + 2 * std::sin(s / 2) + 4 * std::sin(s / 4), y + 6 * std::cos(s / 2));
            c.dance_index = std::sin(s / 4) > 0 ? 4 : 5;
        }
    }
    c.musicalnotetimer += 1;
    if (c.musicalnotetimer >= 14) {
        c.musicalnotetimer = 0;
        rise_note(self, who);
    }
}

void qq_idle(eng::Instance& self, double& timer, double& timerB, double& down, bool enemy) {
    timer += 2;
    // The timer runs 2, 4, 6, 8, 10, so timerB gains 1 on every fifth call.
    if (timer > 8) {
        timerB += 1;
        timer = 0;
    }
    // Between -0.8 and 0.8 the old value stands, which keeps the feet and hands from flickering:
    // timerB 0 sets 1, 3 sets 0 and 6 sets 1 again.
    if (std::cos(timerB) > 0.8) down = 1;
    if (std::cos(timerB) < -0.8) down = 0;
    const double x = self.x, y = self.y, c = std::cos(timerB), s = std::sin(timerB);
    static const char* names[10] = {"spr_qq_body",  "spr_qq_legs",  "spr_qq_arms",  "spr_qq_feet",
                                    "spr_qq_unused", "spr_qq_hands", "spr_qq_head",  "spr_qq_face",
                                    "spr_qq_ears",  "spr_qq_antenna"};
    // Sprite ids are looked up once, on the first call, and shared by all callers; only entry 0 is
    // tested, so the table must be filled as a whole.
    static int sprite[10] = {-2, -2, -2, -2, -2, -2, -2, -2, -2, -2};
    if (sprite[0] == -2)
        for (int k = 0; k < 10; ++k) sprite[k] = spr(names[k]);
    part(self, enemy, sprite[0], 0, x, y);
    part(self, enemy, sprite[1], 0, x, y + 2 * c);
    part(self, enemy, sprite[2], 0, x, y + 2 * c);
    part(self, enemy, sprite[3], down, x, y);
    part(self, enemy, sprite[5], down, x, y + 2 * c);
    part(self, enemy, sprite[6], 0, x - 4 * s, y + 2 * c);
    part(self, enemy, sprite[7], 0, x - 4 * s, y + 2 * c);
    part(self, enemy, sprite[8], 0, x - 2 * s, y + c);
    part(self, enemy, sprite[9], 0, x - 6 * std::sin(1.2 * timerB), y + 2 * std::cos(2 * timerB));
}

void sheet_idle(eng::Instance& self, Who who, double& siner, bool enemy) {
    siner += 1.0 / 6;
    part(self, enemy, spr(who == ruzer ? "spr_ruzer_idle" : "spr_hatguy_idle"), siner, self.x, self.y);
}

}  // namespace trio_fig

void obj_trio_form::create() {
    image_speed = 1.0 / 6;
    image_xscale = image_yscale = who() == trio_fig::qq ? 1 : 2;
    sprite_index = spr(who() == trio_fig::ruzer ? "spr_ruzer_idle" : who() == trio_fig::qq ? "spr_qq_body" : "spr_hatguy_idle");
    dance_index = trio_fig::first_dance_index(who());
}

void obj_trio_form::draw() {
    if (dancing == 1)
        trio_fig::dance(*this, who(), {siner, updatetimer, dance_index, musicalnotetimer, dancetimer}, false);
    else if (who() == trio_fig::qq)
        trio_fig::qq_idle(*this, timer, timerB, down, false);
    else
        trio_fig::sheet_idle(*this, who(), siner, false);
}
