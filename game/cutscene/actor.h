// Actors: the puppets that stand in for characters while a scene runs, their facing
// sprites by character name and their registration in the master's slots.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"
#include "engine/base/value.h"
#include "game/screen/scene_calls.h"

#define OBJ_ACTOR_FIELDS(X)                         \
    X(std::string, facing, "d")                     \
    X(double, usprite, -1)                          \
    X(double, rsprite, -1)                          \
    X(double, dsprite, -1)                          \
    X(double, lsprite, -1)                          \
    X(std::string, name, "zunka")                   \
    X(double, number, -1)                           \
    X(double, auto_walk, 1)                         \
    X(double, walk, 1)                              \
    X(double, auto_facing, 1)                       \
    X(double, auto_depth, 1)                        \
    X(double, depthbonus, 0)                        \
    X(double, stopped, 0)                           \
    X(double, dz, 1)                                \
    X(double, fake_speed, 0)                        \
    X(double, fake_direction, 0)                    \
    X(double, spinspeed, 0)                         \
    X(double, spintimer, 0)                         \
    X((std::array<double, 10>), specialsprite, {})  \
    X(double, specialspriteno, 0)                   \
    X(double, dtsprite, -1)                         \
    X(double, rtsprite, -1)                         \
    X(double, qxsprite, -1)                         \
    X(double, ltsprite, -1)                         \
    X(double, sprite_palette, -1)                   \
    X(double, current_pal, 0)                       \
    X(double, color_blend, 16777215)                \
    X(double, siner0, 0)                            \
    X(double, siner_add0, 0)                        \
    X(double, siner_amplitude0, 0)                  \
    X(double, siner_direction0, 0)                  \
    X(std::string, siner_type0, "sin")              \
    X(double, siner_visual0, 1)                     \
    X(double, siner1, 0)                            \
    X(double, siner_add1, 0)                        \
    X(double, siner_amplitude1, 0)                  \
    X(double, siner_direction1, 270)                \
    X(std::string, siner_type1, "cos")              \
    X(double, siner_visual1, 1)                     \
    X(double, sinerx, 0)                            \
    X(double, sinery, 0)                            \
    X(double, shakeamt, 0)                          \
    X(double, shaketime, 1)                         \
    X(double, shaketimer, 0)                        \
    X(double, shakex, 0)                            \
    X(double, shakey, 0)                            \
    X(double, stepsound, 0)                         \
    X(double, stepsound_count, 0)

class obj_actor : public eng::Instance {
    VEL_OBJECT(obj_actor, eng::Instance)
public:
    VEL_FIELDS(obj_actor, OBJ_ACTOR_FIELDS)

    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_ACTOR_QUEENCHAIR_FIELDS(X)  \
    X(double, fakey, -80)               \
    X(double, float_, 0)                \
    X(double, floaty, 0)                \
    X(double, floatsiner, 0)            \
    X(double, shadow, 0)                \
    X(double, fakeshadow, eng::noone)

// The queen floating in her chair.
class obj_actor_queenchair : public obj_actor {
    VEL_OBJECT(obj_actor_queenchair, obj_actor)
public:
    VEL_FIELDS(obj_actor_queenchair, OBJ_ACTOR_QUEENCHAIR_FIELDS)

    void create() override;
    void step() override;
    void draw() override;
};

// Registers an actor in a master slot and gives it the facing sprites of `key`.
void scr_actor_setup(double slot, eng::Instance& actor, const std::string& key);
// Registers any instance under `key` without touching its sprites.
void scr_actor_setup_nofacing(double slot, eng::Instance& inst, const std::string& key);
// Actors for the player (slot 0) and each follower (follower slot + 1); results in the scene.
void scr_maincharacters_actors(eng::Instance& scene);
void scr_actor_facing(eng::Instance& actor, const std::string& letter);
// scr_set_facing_sprites (the facing-sprite table, for any instance with the four walking
// sprite fields): game/screen/scene_calls.h.
void scr_set_facing_sprites_single(eng::Instance& self, double sprite);
double scr_findactor(const std::string& key);
double scr_findactorinstance(const std::string& key);

// Whether the table has a row for `key` (the resolving keys included).
bool facing_table_has(const std::string& key);
// The character keys of the table.
const std::array<const char*, 27>& facing_table_keys();
