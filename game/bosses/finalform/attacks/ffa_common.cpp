#include "game/bosses/finalform/attacks/ffa_common.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/present_util.h"
#include "game/battle/present/yheart.h"
#include "game/core/find.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_jneo_attackbullet) {}
VEL_REGISTER(obj_jneo_heatattack_bullet) {}

namespace ffa {

eng::Instance* boss() { return find_named("obj_jubbert_neo_enemy"); }
eng::Instance* controller() { return find_named("obj_jneo_bulletcontroller"); }

namespace {
double read(const eng::Instance* i, const std::string& field, double fallback) {
    if (!i) return fallback;
    eng::Value v;
    if (!i->get_field(field, v) || !v.is_number()) return fallback;
    return v.num();
}
void write(eng::Instance* i, const std::string& field, double v) {
    if (i) i->set_var(field, eng::Value(v));
}
std::string element(const char* array, int i) { return std::string(array) + "[" + std::to_string(i) + "]"; }
}  // namespace

double boss_num(const char* field, double fallback) { return read(boss(), field, fallback); }
void boss_set(const char* field, double v) { write(boss(), field, v); }
double boss_part(const char* array, int i, double fallback) { return read(boss(), element(array, i), fallback); }
void boss_set_part(const char* array, int i, double v) { write(boss(), element(array, i), v); }
double ctrl_num(const char* field, double fallback) { return read(controller(), field, fallback); }
void ctrl_set(const char* field, double v) { write(controller(), field, v); }

double boss_damage(double fallback) {
    eng::Instance* b = boss();
    if (!b) return fallback;
    const double s = read(b, "myself", 0);
    if (s < 0 || s > 2) return fallback;
    return global.monsterat[size_t(s)] * 5;
}

double ctrl_target(double fallback) { return read(controller(), "target", fallback); }
double difficulty() { return boss_num("difficulty", 0); }
double sideb_phase() { return scr_sideb_get_phase(); }

static size_t boss_slot() {
    const double s = boss_num("myself", 0);
    return s >= 0 && s <= 2 ? size_t(s) : 0;
}

bool earn_mercy(double amount) {
    const size_t s = boss_slot();
    if (global.monsterhp[s] < global.monstermaxhp[s] || sideb_phase() >= 3) return false;
    if (eng::Instance* c = controller()) write(c, "mercyaccumulated", read(c, "mercyaccumulated", 0) + amount);
    bt::number_at(global.monsterx[s], global.monstery[s] + 20 * global.hittarget[s], amount, 5);
    global.hittarget[s] += 1;
    return true;
}

void cost_boss_hp(double share) {
    const size_t s = boss_slot();
    global.monsterhp[s] = std::max(1.0, global.monsterhp[s] - std::ceil(global.monstermaxhp[s] * share));
}

Box box() {
    Box b;
    if (obj_growtangle* g = eng::find<obj_growtangle>()) {
        b.found = true;
        b.x = g->x;
        b.y = g->y;
        b.w = g->sprite_width();
        b.h = g->sprite_height();
    } else {
        b.x = camerax() + 320;
        b.y = cameray() + 170;
        b.w = b.h = 150;
    }
    b.left = b.x - b.w / 2;
    b.right = b.x + b.w / 2;
    b.top = b.y - b.h / 2;
    b.bottom = b.y + b.h / 2;
    return b;
}

double vx() { return camerax(); }
double vy() { return cameray(); }
obj_heart* heart() { return eng::find<obj_heart>(); }

eng::Color shootable_blend(double t) {
    const eng::Color light = eng::make_color_rgb(0, 162, 232), cyan = eng::make_color_rgb(0, 255, 255);
    return eng::merge_colour(light, cyan, 0.25 + 0.25 * std::sin(t / 3));
}
eng::Color blue_col() { return eng::merge_colour(eng::make_color_rgb(0, 162, 232), eng::make_color_rgb(0, 255, 255), 0.25); }

void hurt_sound() { snd_play_name("snd_damage"); }
void cut_sound(double volume) { snd_play_name_x("snd_jneo_cut", volume, 1.1 + eng::random(0.2)); }

void cut_away(eng::Instance& who, bool flash) {
    if (eng::Instance* c = eng::world().find_id(int(scr_afterimage_cut(who))))
        if (flash) c->set_var("flash", eng::Value(1.0));
}

void hit_anim(const eng::Instance& at) {
    auto* a = eng::instance_create<obj_yshot_anim>(at.x, at.y);
    a->sprite_index = spr("spr_yheart_shot_hit3");
    a->image_xscale = at.image_xscale;
    a->image_yscale = at.image_yscale;
    if (obj_heart* h = heart()) a->depth = h->depth - 100;
}

void spend(obj_yheart_shot& s) {
    if (s.is_alive()) s.user_event(0);
}
bool is_big(const obj_yheart_shot& s) { return s.big == 1; }
double shot_damage(const obj_yheart_shot& s) { return s.damage; }

}  // namespace ffa

bool ffa_outside_room(const eng::Instance& i) {
    const double w = eng::world().room_width(), h = eng::world().room_height();
    return i.x >= w + 100 || i.x <= -100 || i.y >= h + 100 || i.y <= -100;
}

void obj_jneo_heatattack_bullet::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_diamond");
    grazepoints = 2;
    destroyable = 0;
    f = 1;
}

void obj_jneo_heatattack_bullet::step() {
    image_angle = dir;
    f += 1.4;
    x += eng::lengthdir_x(f, dir);
    y += eng::lengthdir_y(f, dir);
    if (global.turntimer < 1 || ffa_outside_room(*this)) instance_destroy();
}
