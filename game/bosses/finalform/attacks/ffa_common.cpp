/*
 * Gives the attack objects one route to what they share: the boss and its controller, the bullet
 * box, the heart and its shots. Access by name goes through three tables of member pointers. A
 * lookup resolves the name on the instance alive at that moment, and the getters and setters above
 * it turn a missing instance or name into a fallback or a no-op. The damage, mercy and feedback
 * helpers build on those lookups and on the global battle state. The plain accelerating bullet of
 * the radial bursts lives here too.
 */
#include "game/bosses/finalform/attacks/ffa_common.h"

#include <cmath>
#include <string>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/present_util.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/finalform.h"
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

eng::Instance* boss() { return jneo::boss(); }
eng::Instance* controller() { return jneo::controller(); }

namespace {
// The boss's and the controller's fields that the attacks read and write, by name, without
// building a string each time (they are read every frame).
using BossField = double obj_jubbert_neo_enemy::*;
using BossParts = jneo::Parts obj_jubbert_neo_enemy::*;
using CtrlField = double obj_jneo_bulletcontroller::*;
// Pairs a name with a pointer to member, not an address, so one constant table works for whichever
// boss instance is alive.
struct BossEntry {
    std::string_view name;
    BossField field;
};
const BossEntry kBoss[] = {
    {"difficulty", &obj_jubbert_neo_enemy::difficulty},
    {"hellmode", &obj_jubbert_neo_enemy::hellmode},
    {"myself", &obj_jubbert_neo_enemy::myself},
    {"heart_release_con", &obj_jubbert_neo_enemy::heart_release_con},
    {"makeheartalt", &obj_jubbert_neo_enemy::makeheartalt},
    {"partmode", &obj_jubbert_neo_enemy::partmode},
    {"armaim", &obj_jubbert_neo_enemy::armaim},
    {"talktimer", &obj_jubbert_neo_enemy::talktimer},
    {"talkmax", &obj_jubbert_neo_enemy::talkmax},
    {"facebroken", &obj_jubbert_neo_enemy::facebroken},
    {"eyeshp", &obj_jubbert_neo_enemy::eyeshp},
    {"nosehp", &obj_jubbert_neo_enemy::nosehp},
    {"mouthhp", &obj_jubbert_neo_enemy::mouthhp},
    {"stoprumblesfx", &obj_jubbert_neo_enemy::stoprumblesfx},
};
struct PartsEntry {
    std::string_view name;
    BossParts field;
};
const PartsEntry kParts[] = {
    {"partx", &obj_jubbert_neo_enemy::partx},       {"party", &obj_jubbert_neo_enemy::party},
    {"partxoff", &obj_jubbert_neo_enemy::partxoff}, {"partyoff", &obj_jubbert_neo_enemy::partyoff},
    {"partrot", &obj_jubbert_neo_enemy::partrot},   {"partframe", &obj_jubbert_neo_enemy::partframe},
};
struct CtrlEntry {
    std::string_view name;
    CtrlField field;
};
const CtrlEntry kCtrl[] = {
    {"target", &obj_jneo_bulletcontroller::target},
    {"special", &obj_jneo_bulletcontroller::special},
    {"type", &obj_jneo_bulletcontroller::type},
    {"hearttargettimer", &obj_jneo_bulletcontroller::hearttargettimer},
    {"mercyaccumulated", &obj_jneo_bulletcontroller::mercyaccumulated},
};
// The result points into the live boss, so use it at once and do not keep it past the boss's life.
// An unlisted name gives null just as a missing boss does.
double* boss_slot_of(std::string_view name) {
    obj_jubbert_neo_enemy* b = jneo::boss();
    if (!b) return nullptr;
    for (const BossEntry& e : kBoss)
        if (e.name == name) return &(b->*e.field);
    return nullptr;
}
double* part_slot_of(std::string_view name, int i) {
    obj_jubbert_neo_enemy* b = jneo::boss();
    // The index is checked before the array is touched. The qualified jneo::kParts is the number
    // of parts, while the bare kParts below is this file's name table.
    if (!b || i < 0 || i >= int(jneo::kParts)) return nullptr;
    for (const PartsEntry& e : kParts)
        if (e.name == name) return &(b->*e.field)[size_t(i)];
    return nullptr;
}
double* ctrl_slot_of(std::string_view name) {
    obj_jneo_bulletcontroller* c = jneo::controller();
    if (!c) return nullptr;
    for (const CtrlEntry& e : kCtrl)
        if (e.name == name) return &(c->*e.field);
    return nullptr;
}
}  // namespace

double boss_num(const char* field, double fallback) {
    const double* v = boss_slot_of(field);
    return v ? *v : fallback;
}
void boss_set(const char* field, double v) {
    // A name missing from the table is dropped silently here, so a field that attacks should write
    // needs an entry in kBoss first.
    if (double* p = boss_slot_of(field)) *p = v;
}
double boss_part(const char* array, int i, double fallback) {
    const double* v = part_slot_of(array, i);
    return v ? *v : fallback;
}
void boss_set_part(const char* array, int i, double v) {
    if (double* p = part_slot_of(array, i)) *p = v;
}
double ctrl_num(const char* field, double fallback) {
    const double* v = ctrl_slot_of(field);
    return v ? *v : fallback;
}
void ctrl_set(const char* field, double v) {
    if (double* p = ctrl_slot_of(field)) *p = v;
}

// Callers have to test the result, since an unregistered type gives null instead of an instance.
eng::Instance* make_cached(std::string_view type, double x, double y) {
    eng::TypeInfo* t = eng::type_find(type);
    return t ? eng::world().create(*t, x, y) : nullptr;
}

double boss_damage(double fallback) { return jneo::standard_damage(fallback); }

double ctrl_target(double fallback) { return ctrl_num("target", fallback); }
double difficulty() { return boss_num("difficulty", 0); }
double sideb_phase() { return scr_sideb_get_phase(); }

// Turns the boss's `myself` into an index that fits the three monster slots: 1 gives 1, while -1,
// 3 or a missing boss gives 0.
static size_t boss_slot() {
    const double s = boss_num("myself", 0);
    return s >= 0 && s <= 2 ? size_t(s) : 0;
}

bool earn_mercy(double amount) {
    const size_t s = boss_slot();
    // Refusal comes before any change, so a caller can use false to choose another reward without
    // undoing anything.
    if (global.monsterhp[s] < global.monstermaxhp[s] || sideb_phase() >= 3) return false;
    if (obj_jneo_bulletcontroller* c = jneo::controller()) c->mercyaccumulated += amount;
    // Hits already counted push the number down by 20 px apiece, so with hittarget at 2 it appears
    // 40 px below monstery and does not cover the earlier ones.
    bt::number_at(global.monsterx[s], global.monstery[s] + 20 * global.hittarget[s], amount, 5);
    global.hittarget[s] += 1;
    return true;
}

void cost_boss_hp(double share) {
    const size_t s = boss_slot();
    // With a maximum of 1010 and a share of 0.05 the cost is ceil(50.5) = 51. A boss at 30 HP
    // would go to -21 and is held at 1.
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
        // The default is a 150 px square centred on view point (320, 170), so its edges are 245 to
        // 395 across and 95 to 245 down. `found` stays false, which tells it from a real box.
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
    // The weight swings between 0 and 0.5, so the colour gets at most halfway to cyan. Its middle
    // value, 0.25, is the fixed weight in blue_col, so a pulse that starts at t = 0 starts from
    // the resting colour.
    return eng::merge_colour(light, cyan, 0.25 + 0.25 * std::sin(t / 3));
}
eng::Color blue_col() { return eng::merge_colour(eng::make_color_rgb(0, 162, 232), eng::make_color_rgb(0, 255, 255), 0.25); }

void hurt_sound() { snd_play_name("snd_damage"); }
void cut_sound(double volume) { snd_play_name_x("snd_jneo_cut", volume, 1.1 + eng::random(0.2)); }

void cut_away(eng::Instance& who, bool flash) {
    // scr_afterimage_cut hands back an id, which is looked up again because the lookup may find no
    // instance.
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
    // The alive check keeps a shot that has already ended from running its ending event a second
    // time.
    if (s.is_alive()) s.user_event(0);
}
bool is_big(const obj_yheart_shot& s) { return s.big == 1; }
double shot_damage(const obj_yheart_shot& s) { return s.damage; }

}  // namespace ffa

bool ffa_outside_room(const eng::Instance& i) {
    const double w = eng::world().room_width(), h = eng::world().room_height();
    // The margin is 100 px on each side and the limit itself counts as outside: x = -100 is out, x
    // = -99 is not.
    return i.x >= w + 100 || i.x <= -100 || i.y >= h + 100 || i.y <= -100;
}

void obj_jneo_heatattack_bullet::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_diamond");
    grazepoints = 2;
    destroyable = 0;
    f = 1;
}

// With selfmove other than 1 the creator has to move the bullet, but the end-of-turn and room
// checks still apply to it.
void obj_jneo_heatattack_bullet::step() {
    if (selfmove == 1) {
        image_angle = dir;
        // Speed grows before the move, so the first frame covers 2.4 px and the second 3.8. After
        // ten frames the bullet has gone 10 + 1.4 * 55 = 87 px.
        f += 1.4;
        x += eng::lengthdir_x(f, dir);
        y += eng::lengthdir_y(f, dir);
    }
    if (global.turntimer < 1 || ffa_outside_room(*this)) instance_destroy();
}
