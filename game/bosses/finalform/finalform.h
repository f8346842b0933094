// The final form of the salesman: a puppet of eight parts on strings that is the shared state
// of its battle (its attack choice, its pose, its strings, its endings), and the attack
// controller that turns each turn's choice into a wave of attack objects.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

namespace jneo {
constexpr int kParts = 8;        // 0-7, drawn in that order; 1 the arm, 4 the body, 5 the head
constexpr int kFrontStrings = 6;  // one above each of parts 0-5
constexpr int kBackStrings = 18;
using Parts = std::array<double, kParts>;
using Back = std::array<double, kBackStrings>;
}  // namespace jneo

#define OBJ_JUBBERT_NEO_ENEMY_FIELDS(X)                 \
    /* attack choice */                                 \
    X(double, turn, 0)                                  \
    X(double, phaseturn, 0)                             \
    X(double, phase, 1)                                 \
    X(double, rr, 0)                                    \
    X(double, difficulty, 0)                            \
    X(double, haveusedfinalattack, 0)                   \
    X(double, hellmode, 0)                              \
    X(double, funnycheat, 0)                            \
    X(double, nothitduringphonehands, 1)                \
    X(double, faceattackcount, 0)                       \
    X(double, phoneevent, 0)                            \
    X(double, finalattackconversationcon, 0)            \
    /* talk */                                          \
    X(double, ballooncon, 0)                            \
    X(double, balloonend, 1)                            \
    X(double, talkedcon, 0)                             \
    X(double, balloonorder, 0)                          \
    X(double, statustextorder, 0)                       \
    X(double, statustextalt, 0)                         \
    X(double, statustextalt2, 0)                        \
    X(double, statustextupdate, 0)                      \
    X(double, usedact, 0)                               \
    X(double, checkcount, 0)                            \
    X(double, balloontimer, 0)                          \
    X(double, chainkind, 0)                             \
    /* ACTs */                                          \
    X(double, savemeactcon, 0)                          \
    X(bool, party_heal, false)                          \
    X(double, cantspare_done, 0)                        \
    /* big shot */                                      \
    X(double, bigshot, 1)                               \
    X(double, bigshotused, 0)                           \
    X(double, bigshotcount, 0)                          \
    X(double, upgrade, 0)                               \
    /* endings */                                       \
    X(double, endcon, 0)                                \
    X(double, endtimer, 0)                              \
    X(double, weirdpathendcon, 0)                       \
    X(double, weirdpathendtimer, 0)                     \
    X(double, jneo_defeat_cutscene_version, 0)          \
    X(double, didwejustdie, 0)                          \
    X(double, cantspareinit, 0)                         \
    X(double, dancealtcon, 0)                           \
    X(double, headendcon, 0)                            \
    X(double, lastwirecon, 0)                           \
    X(double, lastwiretimer, 0)                         \
    X(double, violentendflash, 0)                       \
    X(double, targetbgspeed, 0)                         \
    X(double, smoketimer, 0)                            \
    X(double, smokethreshold, 1)                        \
    X(double, specialcon, 0)                            \
    X(double, specialcontimer, 0)                       \
    X(double, stoprumblesfx, 0)                         \
    X(double, whiteall, eng::noone)                     \
    X(double, blackall, eng::noone)                     \
    X(double, blackall2, eng::noone)                    \
    X(double, blackall4, eng::noone)                    \
    X(double, overpower_sound, -1)                      \
    X(double, handed_back, 0)                           \
    X(double, carts_made, 0)                            \
    /* the puppet's parts */                            \
    X(jneo::Parts, partsprite, {})                      \
    X(jneo::Parts, partframe, {})                       \
    X(jneo::Parts, partsiner, {})                       \
    X(jneo::Parts, partrot, {})                         \
    X(jneo::Parts, partblend, {})                       \
    X(jneo::Parts, partx, {})                           \
    X(jneo::Parts, party, {})                           \
    X(jneo::Parts, partxoff, {})                        \
    X(jneo::Parts, partyoff, {})                        \
    X(jneo::Parts, partvisible, {})                     \
    X(jneo::Parts, partweakened, {})                    \
    X(jneo::Parts, idealx, {})                          \
    X(jneo::Parts, idealrot, {})                        \
    /* strings */                                       \
    X(double, vineid, -1)                               \
    X(jneo::Back, partsiner_back, {})                   \
    X(jneo::Back, partx_back, {})                       \
    X(jneo::Back, party_back, {})                       \
    X(jneo::Back, partxoff_back, {})                    \
    X(jneo::Back, partyoff_back, {})                    \
    X(jneo::Back, partvisible_back, {})                 \
    X(double, vinebgcount, 18)                          \
    X(double, extra_vines, 26)                          \
    X(double, prevmercy, 0)                             \
    X(double, weakentimer, 0)                           \
    X(double, weakenshakeamount, 0)                     \
    X(double, vinex, 0)                                 \
    /* pose */                                          \
    X(double, armlength, 0)                             \
    X(double, armangle, 0)                              \
    X(double, armendx, 0)                               \
    X(double, armendy, 0)                               \
    X(double, headx, 0)                                 \
    X(double, heady, 0)                                 \
    X(double, partmode, 1)                              \
    X(double, headforceframe, -1)                       \
    X(double, headsize, 0)                              \
    X(double, headexpand, 0)                            \
    X(double, facing, 1)                                \
    X(double, shadow_amount, 0)                         \
    X(double, blend, 0)                                 \
    X(double, aimmode, 0)                               \
    X(double, armaim, -80)                              \
    X(double, shockthreshold, 10)                       \
    X(double, shocktimer, 0)                            \
    X(double, hurttimer2, 0)                            \
    X(double, dontchangepose, 0)                        \
    X(double, laughtimer, 0)                            \
    X(double, fallshake, 10)                            \
    X(double, fakegrav, 0)                              \
    X(double, falltimer, 0)                             \
    X(double, hitcon, 0)                                \
    X(double, hitcontimer, 0)                           \
    X(double, head_recoil_amount, 0)                    \
    X(double, shotanimtimer, 0)                         \
    X(double, lerper, 0)                                \
    X(double, shake_head, 0)                            \
    X(double, heart_release_con, 0)                     \
    X(double, makeheart, 0)                             \
    X(double, makeheartinit, 0)                         \
    X(double, makehearttype, 0)                         \
    X(double, makehearttimer, 0)                        \
    X(double, makeheartalt, 0)                          \
    X(double, dance_timer, 0)                           \
    X(double, chargesfxtimer, 0)                        \
    X(double, chargepitch, 0.1)                         \
    X(double, chargesound, -1)                          \
    X(double, shootydanceinit, 0)                       \
    X(double, shootydancex, 0)                          \
    X(double, shootydancey, 0)                          \
    X(double, heartattackoffsetx, 0)                    \
    X(double, shocker, 0)                               \
    X(double, shocker_threshold, 10)                    \
    X(double, funnycheattimer, 0)                       \
    X(double, funnycheattimer2, 0)                      \
    X(double, funnycheattimer3, 0)                      \
    X(double, hitdetector, eng::noone)                  \
    /* read by the attacks */                           \
    X(double, eyeshp, 16)                               \
    X(double, nosehp, 16)                               \
    X(double, mouthhp, 16)                              \
    X(double, facebroken, 0)                            \
    X(double, songtime, 0)                              \
    X(double, songplaying, 1)                           \
    X(double, resumeinterval, 1.715)                    \
    X(double, newcrushermovement, 1)                    \
    X(double, crusher_start_hspeed, -3)                 \
    X(double, crusher_start_hacceleration, 0.4)         \
    X(double, crusher_x_origin, 220)                    \
    X(double, crusher_turret_distance, 44)              \
    X(double, crusher_turret_speed, 15)                 \
    X(double, crusher_turret_bullet_speed, -0.5)        \
    X(double, crusher_turret_bullet_gravity, 0.5)       \
    X(double, heart_attack_count, 10)                   \
    X(double, heart_health, 25)                         \
    X(double, heart_speed_scaling, 2)                   \
    X(double, heart_1st_wave_timer, 6)                  \
    X(double, heart_2nd_wave_timer, 11)                 \
    X(double, heart_3rd_wave_timer, 16)                 \
    X(double, heart_turntimer, 1200)                    \
    X(double, heart_hurt_timer_reduction, 27)           \
    X(double, heart_hurt_timer_reduction_bigshot, 108)  \
    X(double, heart_bullet_image_scale, 1.1)            \
    X(double, heart_bullet_speed_1st_wave, 0.1)         \
    X(double, heart_bullet_speed_2nd_wave, 0.1)         \
    X(double, heart_bullet_speed_3rd_wave, 0.1)         \
    X(double, heart_bullet_friction_1st_wave, 0.1)      \
    X(double, heart_bullet_friction_2nd_wave, 0.09)     \
    X(double, heart_bullet_friction_3rd_wave, 0.08)     \
    X(double, remx, 0)                                  \
    X(double, remy, 0)                                  \
    /* drawing */                                       \
    X(double, custom_draw, 1)                           \
    X(double, f, 2)

// The final form. It is both the battle's enemy (slot 0 of encounter 61) and, outside a
// battle, the prop the scenes pose before handing it to the battle start.
class obj_jubbert_neo_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_jubbert_neo_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_jubbert_neo_enemy, OBJ_JUBBERT_NEO_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void alarm_event(int n) override;
    // 0 attack choice, 1 the alternate route's one-ACT menu, 2 the finale's hit on every hero,
    // 3 the result, 4 the penalty for big shots in a row, 10 spare (refused), 12 stats.
    void user_event(int n) override;
    void cleanup() override;

    // The alternate route: the side-route phase is above 2.
    static bool alternate();
    // Room points of a front string (0-5) and of a background string (0-17).
    double front_bottom_x(int i) const;
    double front_bottom_y(int i) const;
    double front_top_x(int i) const;
    double back_bottom_x(int a) const;
    double back_bottom_y(int a) const;
    double back_top_x(int a) const;
    double mercy() const;
    // The attack name of a choice `rr` ("" for none).
    static const char* attack_name(double rr);

private:
    void turn_flow();
    void talk_start();
    void chain_step();
    void talk_end();
    void attack_start();
    void status_line();
    void heal_key();
    void acts();
    void snap(int hero);
    void main_ending();
    void main_ending_balloon();
    void defeat_finale();
    void spare_finale();
    void alternate_ending();
    void call_act();
    void last_sequence();
    void balloon(bool in_box = false);
    bool balloon_closed() const;
    void hand_back(const char* scene, double con);
    void smoke_puff(double hmin, double hmax, double vmin, double vmax);
    void cut_strings();
    void pose_part(int i);
    void draw_rig(bool paint);
    void draw_part(int i, double shakevar, double lastxoff);
    double rig_frame = -1;  // the frame the puppet was last posed in
};

#define OBJ_JNEO_BULLETCONTROLLER_FIELDS(X)     \
    X(double, type, 0)                          \
    X(double, btimer, 99)                       \
    X(double, atimer, 0)                        \
    X(double, damage, -1)                       \
    X(double, target, -1)                       \
    X(double, creator, 0)                       \
    X(double, difficulty, 0)                    \
    X(double, hellmode, 0)                      \
    X(double, special, 0)                       \
    X(double, init, 0)                          \
    X(double, made, 0)                          \
    X(double, minx, 999)                        \
    X(double, maxx, 999)                        \
    X(double, miny, 999)                        \
    X(double, maxy, 999)                        \
    X(double, side, 1)                          \
    X(double, lastType, 0)                      \
    X(double, arm1, -1)                         \
    X(double, arm2, -1)                         \
    X(double, arm3, -1)                         \
    X(double, elevatororb, 2)                   \
    X(double, doubleelevatorattack, 0)          \
    X(double, mercyaccumulated, 0)              \
    X(double, hearttargettimer, 0)              \
    X(double, facetimeincrease, 0)              \
    X(double, jneodollarcount, 0)               \
    X((std::array<double, 3>), hpsnapshot, {})  \
    X(double, hideshooty, 1)                    \
    X(eng::Value, element, 6.0)

// The boss's attack controller: one per wave; it makes the attack objects of its type at
// fixed frames, poses and moves the boss, and pays the wave's mercy in when it goes.
class obj_jneo_bulletcontroller : public obj_bulletgenparent {
    VEL_OBJECT(obj_jneo_bulletcontroller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_jneo_bulletcontroller, OBJ_JNEO_BULLETCONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;

private:
    void flying_heads();
    void egg_arm();
    void finale();
    void face();
    void elevator();
};

// The second controller of the flying-heart wave.
class obj_jneo_bulletcontroller_somn : public obj_bulletgenparent {
    VEL_OBJECT(obj_jneo_bulletcontroller_somn, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_jneo_bulletcontroller_somn, OBJ_JNEO_BULLETCONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};

namespace jneo {
// The boss in the battle (or the prop), or null.
obj_jubbert_neo_enemy* boss();
// The wave's controller, or null.
obj_jneo_bulletcontroller* controller();
// Makes an attack object by its type name; a type not built yet is reported once and stands
// in as an inert wave object, so the wave goes on.
eng::Instance* make(const char* type, double x, double y);
// The standard damage of the battle's bullets: the boss's attack x 5 (`fallback` without it).
double standard_damage(double fallback);
// The finale's hit on one hero (party slot, amount). The boss applies it through the battle's
// damage routine unless the finale's own routine is handed in here.
using FinalDamage = void (*)(double slot, double amount);
void set_final_damage(FinalDamage fn);
// The sprite of part i in the puppet's own set.
const char* default_part_sprite(int i);
}  // namespace jneo
