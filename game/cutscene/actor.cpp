/*
 * Gives cutscene actors their sprites, animates and draws them, and registers them in the cutscene
 * master's slots. scr_actor_setup records an actor's id and key in a slot, then the facing table
 * turns the key into four directional sprites. step chooses among those and works out the sway and
 * shake offsets, which draw adds to the position. scr_findactor later finds the slot again by the
 * same key. scr_maincharacters_actors puts actors in place of the player and followers, which are
 * hidden, not destroyed.
 */
#include "game/cutscene/actor.h"
#include "game/text/scene_watch.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/cutscene/master.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {

// One row of the facing table: the walking sprites up, right, down, left, the name the
// actor takes and, for some rows, special poses 4 and 5.
struct FacingRow {
    // What find_row matches. Several keys may share one name: "akwenhat" and "akwennohat" both
    // give "akwen".
    const char* key;
    const char* name;
    const char* u;
    const char* r;
    const char* d;
    const char* l;
    // Null leaves the instance's slot 4 as it was; special5 does the same for slot 5.
    const char* special4;
    const char* special5;
};

constexpr FacingRow facing_rows[] = {
    {"vrelllight", "vrelllight", "spr_vrellu", "spr_vrellr", "spr_vrelld", "spr_vrelll", nullptr, nullptr},
    {"vrelldark", "vrelldark", "spr_vrellu_dark", "spr_vrellr_dark", "spr_vrelld_dark", "spr_vrelll_dark", nullptr, nullptr},
    {"zunkalight", "zunkalight", "spr_zunka_walk_up_lw_plain", "spr_zunka_walk_right_lw_plain",
     "spr_zunka_walk_down_lw_plain", "spr_zunka_walk_left_lw_plain", nullptr, nullptr},
    {"zunkalighteyes", "zunkalighteyes", "spr_zunka_walk_up_lw", "spr_zunka_walk_right_lw",
     "spr_zunka_walk_down_lw", "spr_zunka_walk_left_lw", nullptr, nullptr},
    {"zunkadark", "zunkadark", "spr_zunka_walk_up_dw_plain", "spr_zunka_walk_right_dw_plain",
     "spr_zunka_walk_down_dw_plain", "spr_zunka_walk_left_dw_plain", "spr_zunka_pose_a", "spr_zunka_pose_b"},
    {"zunkadarkeyes", "zunkadarkeyes", "spr_zunka_walk_up_dw", "spr_zunka_walk_right_dw",
     "spr_zunka_walk_down_dw", "spr_zunka_walk_left_dw", "spr_zunka_pose_a", "spr_zunka_pose_b"},
    {"akwenhat", "akwen", "spr_akwen_walk_up_hat", "spr_akwen_walk_right_hat", "spr_akwen_walk_down_hat",
     "spr_akwen_walk_left_hat", nullptr, "spr_akwen_pose_hat"},
    {"akwennohat", "akwen", "spr_akwen_walk_up", "spr_akwen_walk_right", "spr_akwen_walk_down",
     "spr_akwen_walk_left", nullptr, nullptr},
    {"akwenunhappy", "akwen", "spr_akwen_walk_up", "spr_akwen_walk_right_unhappy",
     "spr_akwen_walk_down_unhappy", "spr_akwen_walk_left_unhappy", nullptr, nullptr},
    {"ivranalight", "ivranalight", "spr_ivrana_walk_up_lw", "spr_ivrana_walk_right_lw",
     "spr_ivrana_walk_down_lw", "spr_ivrana_walk_left_lw", nullptr, nullptr},
    {"ivranadark", "ivranadark", "spr_ivrana_walk_up_dw", "spr_ivrana_walk_right_dw",
     "spr_ivrana_walk_down_dw", "spr_ivrana_walk_left_dw", nullptr, nullptr},
    {"ulwicklight", "ulwicklight", "spr_ulwick_walk_up_lw", "spr_ulwick_walk_right_lw",
     "spr_ulwick_walk_down_lw", "spr_ulwick_walk_left_lw", nullptr, nullptr},
    {"ulwickdark", "ulwickdark", "spr_ulwick_walk_up_dw", "spr_ulwick_walk_right_dw",
     "spr_ulwick_walk_down_dw", "spr_ulwick_walk_left_dw", nullptr, nullptr},
    {"ulwickunhappy", "ulwickunhappy", "spr_ulwick_walk_up_dw", "spr_ulwick_walk_right_dw_unhappy",
     "spr_ulwick_walk_down_dw_unhappy", "spr_ulwick_walk_left_dw_unhappy", nullptr, nullptr},
    {"hoxby", "hoxby", "spr_hoxby_walk_up", "spr_hoxby_walk_right", "spr_hoxby_walk_down", "spr_hoxby_walk_left", nullptr, nullptr},
    {"ylvane", "ylvane", "spr_ylvane_walk_up", "spr_ylvane_walk_right", "spr_ylvane_walk_down", "spr_ylvane_walk_left", nullptr, nullptr},
    {"ovkin", "ovkin", "spr_ovkin_walk_up", "spr_ovkin_walk_right", "spr_ovkin_walk_down", "spr_ovkin_walk_left", nullptr, nullptr},
    {"ogmund", "ogmund", "spr_ogmund_walk_up", "spr_ogmund_walk_right", "spr_ogmund_walk_down", "spr_ogmund_walk_left", nullptr, nullptr},
    {"car", "car", "spr_car_up", "spr_car_right", "spr_car_down", "spr_car_left", nullptr, nullptr},
    {"queen", "queen", "spr_queen_walk_up", "spr_queen_walk_right", "spr_queen_walk_down", "spr_queen_walk_left", nullptr, nullptr},
    {"queenchair", "queen", "spr_queen_chair", "spr_queen_chair", "spr_queen_chair", "spr_queen_chair",
     "spr_queen_chair_pose3", "spr_queen_chair_pose2"},
};

// The unhappy Zunka of the light world keeps her light-world up sprite.
constexpr FacingRow zunka_unhappy_dark = {"zunkaunhappy", "zunka", "spr_zunka_walk_up_dw",
                                          "spr_zunka_walk_right_dw_unhappy", "spr_zunka_walk_down_dw_unhappy",
                                          "spr_zunka_walk_left_dw_unhappy", "spr_zunka_pose_a", "spr_zunka_pose_b"};
constexpr FacingRow zunka_unhappy_light = {"zunkaunhappy", "zunka", "spr_zunka_walk_up_lw",
                                           "spr_zunka_walk_right_lw_unhappy", "spr_zunka_walk_down_lw_unhappy",
                                           "spr_zunka_walk_left_lw_unhappy", "spr_zunka_pose_a", "spr_zunka_pose_b"};

bool dark() { return global.darkzone == 1; }

// The five keys that stand for a world's set.
const char* resolve_key(const std::string& key) {
    // The world is read at the time of the call, so sprites already handed out do not follow a
    // later change of darkzone. "zunka" gives "zunkadarkeyes" in the dark world and
    // "zunkalighteyes" otherwise.
    if (key == "vrell") return dark() ? "vrelldark" : "vrelllight";
    if (key == "zunka") return dark() ? "zunkadarkeyes" : "zunkalighteyes";
    if (key == "akwen") return "akwennohat";
    if (key == "ivrana") return dark() ? "ivranadark" : "ivranalight";
    if (key == "ulwick") return dark() ? "ulwickdark" : "ulwicklight";
    // Full keys such as "zunkadark" also end here and go to find_row unchanged.
    return nullptr;
}

const FacingRow* find_row(const std::string& key) {
    // This key has a row for each world, so it is chosen here and is not in the main table.
    if (key == "zunkaunhappy") return dark() ? &zunka_unhappy_dark : &zunka_unhappy_light;
    for (const FacingRow& r : facing_rows)
        if (key == r.key) return &r;
    return nullptr;
}

void set(eng::Instance& self, const std::string& field, double v) { self.set_var(field, eng::Value(v)); }

double num_field(const eng::Instance& self, const std::string& field) { return self.field(field).num(); }

}  // namespace

const std::array<const char*, 27>& facing_table_keys() {
    // The 21 table rows, the five world keys and "zunkaunhappy". A new row needs an entry here
    // too, and a larger array size.
    static const std::array<const char*, 27> keys = {
        "vrell", "vrelllight", "vrelldark", "zunka", "zunkalight", "zunkalighteyes", "zunkadark",
        "zunkadarkeyes", "zunkaunhappy", "akwen", "akwenhat", "akwennohat", "akwenunhappy", "ivrana",
        "ivranalight", "ivranadark", "ulwick", "ulwicklight", "ulwickdark", "ulwickunhappy", "hoxby",
        "ylvane", "ovkin", "ogmund", "car", "queen", "queenchair"};
    return keys;
}

bool facing_table_has(const std::string& key) { return resolve_key(key) || find_row(key); }

// Takes either a table key or a plain sprite number. A key fills the directional sprites but
// leaves sprite_index alone, so the picture changes only when a facing is applied. An unknown key
// still becomes the name, while the directional sprites stay as they were.
static void set_facing_sprites(eng::Instance& self, const eng::Value& key_or_sprite) {
    self.set_var("name", key_or_sprite);
    if (key_or_sprite.is_string()) {
        std::string key = key_or_sprite.string_ref();
        if (const char* resolved = resolve_key(key)) key = resolved;
        if (const FacingRow* row = find_row(key)) {
            set(self, "usprite", spr(row->u));
            set(self, "rsprite", spr(row->r));
            set(self, "dsprite", spr(row->d));
            set(self, "lsprite", spr(row->l));
            // Set by name because self may be an instance other than obj_actor.
            if (row->special4) self.set_var("specialsprite[4]", eng::Value(double(spr(row->special4))));
            if (row->special5) self.set_var("specialsprite[5]", eng::Value(double(spr(row->special5))));
            // A world key stays as the name, so "zunka" is still "zunka" after resolving to
            // "zunkadarkeyes". A full key takes the row's name, so "akwenhat" becomes "akwen".
            if (!resolve_key(key_or_sprite.string_ref())) self.set_var("name", eng::Value(row->name));
        }
    } else {
        scr_set_facing_sprites_single(self, key_or_sprite.num());
        return;
    }
    // Only actors keep the special poses and the talking copies; followers lack them.
    if (!self.is<obj_actor>()) return;
    auto& a = static_cast<obj_actor&>(self);
    // Slots 0 to 3 run down, right, up, left, and each call overwrites them together with the
    // matching extra copy.
    a.specialsprite[0] = a.dtsprite = a.dsprite;
    a.specialsprite[1] = a.rtsprite = a.rsprite;
    a.specialsprite[2] = a.qxsprite = a.usprite;
    a.specialsprite[3] = a.ltsprite = a.lsprite;
}
// The field below reaches the facing table through its hook.
static const bool g_facing_handed_over = (scene_calls().set_facing_sprites = &set_facing_sprites, true);

// With one sprite for all directions there is no facing to wait for, so sprite_index changes at
// once, unlike in the keyed path.
void scr_set_facing_sprites_single(eng::Instance& self, double sprite) {
    for (const char* f : {"usprite", "rsprite", "dsprite", "lsprite"}) set(self, f, sprite);
    self.sprite_index = int(sprite);
    if (!self.is<obj_actor>()) return;
    auto& a = static_cast<obj_actor&>(self);
    for (int k = 0; k < 4; ++k) a.specialsprite[size_t(k)] = sprite;
    a.dtsprite = a.rtsprite = a.qxsprite = a.ltsprite = sprite;
}

// The letter is stored whatever it is, but the sprite changes only for d, r, l or u.
void scr_actor_facing(eng::Instance& actor, const std::string& letter) {
    actor.set_var("facing", eng::Value(letter));
    const char* f = letter == "d" ? "dsprite" : letter == "r" ? "rsprite" : letter == "l" ? "lsprite"
                    : letter == "u" ? "usprite" : nullptr;
    if (f) actor.sprite_index = int(num_field(actor, f));
}

// ---- The actor ----

VEL_REGISTER(obj_actor) {
}

void obj_actor::create() {
    // Also the picture scale below, and the divisor for the walking animation in step.
    dz = dark() ? 2 : 1;
    // Must come before the table call, which fills slots 0 to 5; the loop below gives the slots
    // from 6 on the down sprite.
    specialsprite.fill(-1);
    scr_set_facing_sprites(*this, eng::Value("zunkadark"));
    // The table call has just set the name to "zunkadark", the name in that row.
    name = "zunka";
    for (size_t k = 6; k < specialsprite.size(); ++k) specialsprite[k] = dsprite;
    if (dz == 2) image_xscale = image_yscale = 2;
    image_speed = 0;
    scr_depth(*this);
}

namespace {

// Advances one wave and applies its offset along dir. With visual at 1 the offset affects only the
// drawing. Otherwise it is added to the real position each step, so amp acts as a speed: amplitude
// 2 with a cosine step of 0.1 swings about 20 pixels to each side.
void sine_channel(obj_actor& a, double& phase, double step, double amp, double dir,
                  const std::string& type, double visual) {
    // A step of 0 switches the channel off.
    if (step == 0) return;
    phase += step;
    // Every type other than "sin" is a cosine.
    const double d = (type == "sin" ? std::sin(phase) : std::cos(phase)) * amp;
    const double dx = eng::lengthdir_x(d, dir), dy = eng::lengthdir_y(d, dir);
    if (visual == 1) {
        a.sinerx += dx;
        a.sinery += dy;
    } else {
        a.x += dx;
        a.y += dy;
    }
}

// Clockwise runs d, l, u, r and the other way d, r, u, l. An unknown letter becomes d.
const char* turn(const std::string& f, bool clockwise) {
    if (clockwise) return f == "d" ? "l" : f == "l" ? "u" : f == "u" ? "r" : "d";
    return f == "d" ? "r" : f == "r" ? "u" : f == "u" ? "l" : "d";
}

}  // namespace

void obj_actor::step() {
    if (auto_walk == 1 && walk == 1) {
        // fake_speed stands in when the built-in speed is zero.
        const double spd = speed() != 0 ? speed() : fake_speed;
        if (spd > 0) {
            // Speed 4 gives 0.4 with dz 1; with dz 2 it gives 0.2, which is raised to 0.25. A
            // result of 1 or more becomes 0.5.
            double is = spd / (10 * dz);
            if (is <= 0.25) is = 0.25;
            if (is >= 1) is = 0.5;
            image_speed = is;
            // Setting off from a stop begins on frame 1, so the first moving step does not show
            // the standing frame 0.
            if (stopped == 1) {
                image_index = 1;
                stopped = 0;
            }
        } else if (spd == 0) {
            stopped = 1;
            image_index = 0;
            image_speed = 0;
        }
    }
    if (auto_facing == 1) {
        // Each axis starts from the fake motion, and a real speed on that axis replaces it.
        double v = eng::lengthdir_y(fake_speed, fake_direction);
        double h = eng::lengthdir_x(fake_speed, fake_direction);
        if (vspeed() != 0) v = vspeed();
        if (hspeed() != 0) h = hspeed();
        // Vertical is chosen first and horizontal replaces it only when larger: h 3 with v 2 faces
        // sideways, h 2 with v 2 stays vertical. Below 0.05 on both axes the last sprite is kept.
        if (v > 0.05) sprite_index = int(dsprite);
        if (v < -0.05) sprite_index = int(usprite);
        // Sine and cosine of 45 degrees differ in the last bit; a diagonal is vertical.
        if (std::fabs(h) > std::fabs(v) + 1e-9) {
            if (h > 0.05) sprite_index = int(rsprite);
            if (h < -0.05) sprite_index = int(lsprite);
        }
    }
    if (spinspeed != 0) {
        // spinspeed is the number of steps per quarter turn: 4 adds 0.25 a step and turns on the
        // fourth. A negative value turns the other way.
        spintimer += 1 / spinspeed;
        if (spintimer >= 1) {
            facing = turn(facing, true);
            spintimer = 0;
        } else if (spintimer <= -1) {
            facing = turn(facing, false);
            spintimer = 0;
        }
        // Runs on every step of a spin, after auto_facing, so the spin's sprite wins.
        scr_actor_facing(*this, facing);
    } else {
        spintimer = 0;
    }
    if (auto_depth == 1) {
        scr_depth(*this);
        depth += depthbonus;
    }
    // The two channels add to these, so without the reset the drawn offset would pile up from step
    // to step.
    sinerx = sinery = 0;
    sine_channel(*this, siner0, siner_add0, siner_amplitude0, siner_direction0, siner_type0, siner_visual0);
    sine_channel(*this, siner1, siner_add1, siner_amplitude1, siner_direction1, siner_type1, siner_visual1);
    if (shakeamt > 0) {
        // Each random offset is held for shaketime steps: with 3, a new one is drawn every third
        // step. At 0 or less it changes on every step.
        shaketimer -= 1;
        if (shaketimer <= 0) {
            shakex = eng::random_range(-shakeamt, shakeamt);
            shakey = eng::random_range(-shakeamt, shakeamt);
            shaketimer = shaketime;
        }
    } else {
        shakex = shakey = 0;
    }
    // A one-shot request: setting stepsound to 1 plays one footstep, and the count alternates
    // between the two sounds.
    if (stepsound == 1) {
        snd_play(snd_find(stepsound_count == 0 ? "snd_step1" : "snd_step2"));
        stepsound_count = stepsound_count == 0 ? 1 : 0;
        stepsound = 0;
    }
}

void obj_actor::draw() {
    // Sway and shake enter only here, so they do not move x and y themselves.
    const double dx = x + sinerx + shakex, dy = y + sinery + shakey;
    // -1 means no palette. With one, the tint is image_blend; without, it is color_blend.
    if (sprite_palette != -1) {
        eng::pal_swap_set(int(sprite_palette), 0, current_pal);
        eng::draw_sprite_ext(sprite_index, image_index, dx, dy, image_xscale, image_yscale,
                             image_angle, image_blend, image_alpha);
        // Without the reset, later draws would keep this actor's palette.
        eng::pal_swap_reset();
    } else {
        eng::draw_sprite_ext(sprite_index, image_index, dx, dy, image_xscale, image_yscale,
                             image_angle, eng::Color(color_blend), image_alpha);
    }
}

// ---- The queen in her chair ----

VEL_REGISTER(obj_actor_queenchair) {
}

void obj_actor_queenchair::create() {
    // The base runs first because it sets Zunka's sprites and name, which the lines below replace.
    obj_actor::create();
    const double chair = spr("spr_queen_chair");
    // With all four directions the same, a change of facing does not alter the picture.
    usprite = rsprite = dsprite = lsprite = chair;
    sprite_index = int(chair);
    name = "queen";
    image_speed = 0.1;
    specialsprite[0] = spr("spr_queen_chair_pose2");
    specialsprite[1] = chair;
    // This marker is the shadow: flattened to a quarter of its height and hidden until draw places
    // it.
    obj_marker* m = scr_dark_marker(x, y, int(chair));
    m->depth = 500000;
    m->image_xscale = 2;
    m->image_yscale = 0.25;
    m->image_speed = 0;
    m->visible = false;
    // Keeping the id and not the pointer lets draw notice when the marker is gone.
    fakeshadow = m->id;
}

// The base step is not called, so automatic walking and facing, spin, sway, shake and step sounds
// do not apply to this actor.
void obj_actor_queenchair::step() {
    if (auto_depth == 1) scr_depth(*this);
}

void obj_actor_queenchair::draw() {
    if (float_ == 1) {
        floatsiner += 1;
        // Bobs 4 pixels up and down, one full cycle in about 75 draws (12 times 2 pi). When float_
        // is switched off, the last height stays.
        floaty = std::sin(floatsiner / 12) * 4;
    }
    if (shadow == 1)
        if (eng::Instance* s = eng::world().find_active_id(int(fakeshadow))) {
            s->x = x;
            // Lines up the lower edges: a sprite 80 high with a shadow 20 high puts the shadow at
            // y + 60. The bobbing is left out, so the shadow stays on the ground while the chair
            // floats.
            s->y = y + sprite_height() - s->sprite_height();
            s->visible = true;
            s->sprite_index = sprite_index;
            s->image_index = image_index;
            s->image_blend = eng::c_black;
        }
    eng::draw_sprite_ext(sprite_index, image_index, x, y + fakey + floaty, image_xscale,
                         image_yscale, image_angle, image_blend, image_alpha);
}

// ---- Registration ----

void scr_actor_setup(double slot, eng::Instance& actor, const std::string& key) {
    obj_cutscene_master* m = cutscene_master();
    txt::scene_event("actor_made", key);
    // The slot is tested before it is used as an index. A bad slot is reported and the actor still
    // gets its number and sprites, but scr_findactor cannot find it.
    if (m && slot >= 0 && slot < cutscene_actor_slots) {
        m->actor_id[size_t(slot)] = actor.id;
        // Stores the key as given, not the table's name: an actor set up as "akwenhat" is found by
        // "akwenhat", though its own name is "akwen".
        m->actor_name[size_t(slot)] = key;
    } else {
        cutscene_author_error("scr_actor_setup: no master or slot " + eng::number_to_string(slot) +
                              " out of 0-19 for \"" + key + "\"");
    }
    actor.set_var("number", eng::Value(slot));
    scr_set_facing_sprites(actor, eng::Value(key));
}

// Registers the instance as scr_actor_setup does, but leaves its sprites and number alone and
// sends no scene event.
void scr_actor_setup_nofacing(double slot, eng::Instance& inst, const std::string& key) {
    obj_cutscene_master* m = cutscene_master();
    if (m && slot >= 0 && slot < cutscene_actor_slots) {
        m->actor_id[size_t(slot)] = inst.id;
        m->actor_name[size_t(slot)] = key;
    } else {
        cutscene_author_error("scr_actor_setup_nofacing: no master or slot " +
                              eng::number_to_string(slot) + " out of 0-19 for \"" + key + "\"");
    }
    // Props registered this way need not have a name of their own.
    inst.set_var("name", eng::Value(key));
}

namespace {
void scene_set(eng::Instance& scene, const std::string& field, double v) {
    // set_field reports whether the scene has the variable, so a missing one gives an author error
    // naming it.
    if (!scene.set_field(field, eng::Value(v)))
        cutscene_author_error(scene.object_name() + " has no variable \"" + field +
                              "\" for the party actors");
}
}  // namespace

void scr_maincharacters_actors(eng::Instance& scene) {
    // Holds the number of followers replaced, without the player; the total is written at the end.
    scene_set(scene, "actor_count", 0);
    double count = 0;
    if (obj_mainchara* p = eng::find<obj_mainchara>(0)) {
        auto* a = eng::instance_create<obj_actor>(p->x, p->y);
        scr_actor_setup(0, *a, "vrell");
        // The setup leaves sprite_index alone, so sprite and depth are copied from the player to
        // keep the same look when the actor takes over.
        a->sprite_index = p->sprite_index;
        a->depth = p->depth;
        p->visible = false;
        scene_set(scene, "vr", 0);
        scene_set(scene, "vr_actor", a->id);
    }
    // A follower's slot comes from its place in the party, so gaps remain: with the first place
    // empty, the second still gets slot 2.
    for (int k = 0; k < 3; ++k) {
        auto* c = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[size_t(k)]));
        if (!c) continue;
        const char* prefix = c->name == "zunka" ? "zu" : c->name == "akwen" ? "ak"
                             : c->name == "ivrana" ? "iv" : nullptr;
        // Followers with other names get no actor and stay visible.
        if (!prefix) continue;
        auto* a = eng::instance_create<obj_actor>(c->x, c->y);
        scr_actor_setup(k + 1, *a, c->name);
        a->sprite_index = c->sprite_index;
        a->depth = c->depth;
        c->visible = false;
        count += 1;
        // For "akwen" in the second place, the scene's "ak" becomes 2 and "ak_actor" the new
        // actor's id.
        scene_set(scene, prefix, k + 1);
        scene_set(scene, std::string(prefix) + "_actor", a->id);
    }
    scene_set(scene, "actor_count", count);
}

double scr_findactor(const std::string& key) {
    obj_cutscene_master* m = cutscene_master();
    if (!m) return -1;
    double found = -1;
    for (int k = 0; k < cutscene_actor_slots; ++k)
        if (m->actor_name[size_t(k)] == key && i_ex(m->actor_id[size_t(k)])) found = k;
    return found;
}

double scr_findactorinstance(const std::string& key) {
    const double slot = scr_findactor(key);
    // A slot of 0 or more means scr_findactor had a master, so it is used here without another
    // null test.
    return slot < 0 ? -1 : cutscene_master()->actor_id[size_t(slot)];
}
