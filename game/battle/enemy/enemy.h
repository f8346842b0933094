// What every enemy of a battle shares: its slot, the fields the battle reads and writes on
// it, the user events others invoke (12 set-up, 15 recruit count, 10 spared, 11 after its
// defeat), the generic drawing, and the slot management that puts enemies into the battle.
#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/core/instance.h"
#include "engine/base/value.h"

#define OBJ_MONSTERPARENT_FIELDS(X)                                    \
    X(double, myself, 0)                                               \
    X(double, state, 0)                                                \
    X(double, siner, 0)                                                \
    X(double, flash, 0)                                                \
    X(double, becomeflash, 0)                                          \
    X(double, fsiner, 0)                                               \
    X(double, hurt, 0)                                                 \
    X(double, hurttimer, 0)                                            \
    X(double, hurtshake, 0)                                            \
    X(double, shakex, 0)                                               \
    X(double, turnt, 0)                                                \
    X(double, hurtamt, 0)                                              \
    X(double, hurtspriteoffx, 0)                                       \
    X(double, hurtspriteoffy, 0)                                       \
    X(double, idlesprite, -1)                                          \
    X(double, hurtsprite, -1)                                          \
    X(double, sparedsprite, -1)                                        \
    X(double, custombody, 0)                                           \
    X(double, turns, 0)                                                \
    X(double, talked, 0)                                               \
    X(double, attacked, 0)                                             \
    X(double, talktimer, 0)                                            \
    X(double, talkmax, 90)                                             \
    X(double, rtimer, 0)                                               \
    X(double, mytarget, 0)                                             \
    X(double, con, 0)                                                  \
    X(double, acting, 0)                                               \
    X(double, actcon, 0)                                               \
    X(double, acttimer, 0)                                             \
    X(double, actingzun, 0)                                            \
    X(double, actingakw, 0)                                            \
    X(double, actingivr, 0)                                            \
    X(double, actconzun, 0)                                            \
    X(double, actconakw, 0)                                            \
    X(double, actconivr, 0)                                            \
    X(double, simulordervre, -1)                                       \
    X(double, simulorderzun, -1)                                       \
    X(double, simulorderakw, -1)                                       \
    X(double, simulorderivr, -1)                                       \
    X(double, simultotal, 0)                                           \
    X(double, simulboss, -1)                                           \
    X(double, mywriter, -4)                                            \
    X(double, myblcon, -4)                                             \
    X((std::array<double, 10>), _charactsprite,                        \
      {-4, -4, -4, -4, -4, -4, -4, -4, -4, -4})                        \
    X(double, fatal, 0)                                                \
    X(double, ambushed, 0)                                             \
    X(double, firststrike, 0)                                          \
    X(double, dodgetimer, 0)                                           \
    X(double, candodge, 0)                                             \
    X(double, mercymod, 0)                                             \
    X(double, maxmercy, 100)                                           \
    X(double, recruitable, 1)                                          \
    X(double, recruitcount, 1)                                         \
    X(double, freezable, 1)                                            \
    X(double, sactionboxx, 0)                                          \
    X(double, sactionboxy, 0)                                          \
    X(double, damage, -1)                                              \
    X(double, grazepoints, -1)                                         \
    X(double, timepoints, -1)                                          \
    X(double, inv, -1)                                                 \
    X(double, target, -1)                                              \
    X(double, grazed, -1)                                              \
    X(double, grazetimer, -1)                                          \
    X(eng::Value, element, "none")                                     \
    X(double, glow, 0)                                                 \
    X(double, xx, 0)                                                   \
    X(double, yy, 0)

// Parent of every enemy kind; addressing it addresses every enemy in the battle.
class obj_monsterparent : public eng::Instance {
    VEL_OBJECT(obj_monsterparent, eng::Instance)
public:
    VEL_FIELDS(obj_monsterparent, OBJ_MONSTERPARENT_FIELDS)
    // 10: spared (spare animation, recruit, defeat bookkeeping, gone); 15: recruit count.
    // Kinds that replace one of these still hand the others to this.
    void user_event(int n) override;
    // Its battle slot, 0 to 2 (the index into global.monster and the like).
    size_t slot() const;
};

// Slot management.
void scr_monster_statreset(int slot);
void scr_monster_actreset(int slot);
void scr_monster_makeinstance(int slot);
void scr_monster_change(int slot, double monstertype, eng::TypeInfo& object);
// The first free slot gets the enemy; -1 when all three are in the battle.
int scr_monster_add(double monstertype, eng::TypeInfo& object);
// The party slot holding that character, -1 when none does.
int scr_findchar(double character);

// The enemy's own creation starts with this.
void scr_enemy_object_init(eng::Instance& self);
// User event 12 of most enemies: the centre of the sprite, then the monster table.
void scr_enemy_setup_generic(eng::Instance& self);
void scr_enemy_drawhurt_generic(eng::Instance& self);
// The hurt time of an enemy in state 3 counts down; while it lasts the hurt sprite is drawn
// shaking and this is true; when it is up the enemy stands again (state 0).
bool scr_enemy_drawhurt_shaking(obj_monsterparent& e);
void scr_enemy_drawidle_generic(eng::Instance& self, double speed);
// The end of an enemy's draw: the flash stops unless the menu renewed it this frame.
void scr_enemy_flash_end(eng::Instance& self);
void scr_monster_make_tired(int slot);
void scr_enemyhurt_tired_after_damage(eng::Instance& self, double fraction);

// Drawing that flashes with the enemy under a target cursor.
void draw_monster_body_part(eng::Instance& self, int sprite, double frame, double x, double y);
void draw_monster_body_part_ext(eng::Instance& self, int sprite, double frame, double x, double y,
                                double xscale, double yscale, double angle, unsigned colour,
                                double alpha);
void draw_sprite_ext_flash(int sprite, double frame, double x, double y, double xscale,
                           double yscale, double angle, unsigned colour, double alpha);
void draw_sprite_ext_glow(eng::Instance& self, int sprite, double frame, double x, double y,
                          double xscale, double yscale, double angle, unsigned blend,
                          double alpha, unsigned colour = 0xFFFFFF);
void draw_sprite_part_ext_glow(eng::Instance& self, int sprite, double frame, double left,
                               double top, double width, double height, double x, double y,
                               double xscale, double yscale, unsigned blend, double alpha,
                               unsigned colour = 0xFFFFFF);

// Attack-name counts, over the slots whose enemy is in the battle.
int scr_monsterattacknamecount(std::string_view name);
int scr_monsterattackidcount(double type);
int scr_monsterattackcheck(std::string_view name);
int scr_attackprepcheck(int n, std::string_view name);

// The enemy standing in a slot, or null.
eng::Instance* monster_in_slot(int slot);
