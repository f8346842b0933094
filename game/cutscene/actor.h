// Actors: the puppets that stand in for characters while a scene runs, their facing
// sprites by character name and their registration in the master's slots.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"
#include "engine/core/value.h"

class obj_actor : public eng::Instance {
    VEL_OBJECT(obj_actor, eng::Instance)
public:
    std::string facing = "d";
    double usprite = -1, rsprite = -1, dsprite = -1, lsprite = -1;
    std::string name = "zunka";
    double number = -1;
    double auto_walk = 1, walk = 1, auto_facing = 1, auto_depth = 1;
    double depthbonus = 0;
    double stopped = 0;
    double dz = 1;
    double fake_speed = 0, fake_direction = 0;
    double spinspeed = 0, spintimer = 0;
    std::array<double, 10> specialsprite{};
    double specialspriteno = 0;
    double dtsprite = -1, rtsprite = -1, qxsprite = -1, ltsprite = -1;
    double sprite_palette = -1, current_pal = 0;
    double color_blend = 16777215;
    double siner0 = 0, siner_add0 = 0, siner_amplitude0 = 0, siner_direction0 = 0;
    std::string siner_type0 = "sin";
    double siner_visual0 = 1;
    double siner1 = 0, siner_add1 = 0, siner_amplitude1 = 0, siner_direction1 = 270;
    std::string siner_type1 = "cos";
    double siner_visual1 = 1;
    double sinerx = 0, sinery = 0;
    double shakeamt = 0, shaketime = 1, shaketimer = 0;
    double shakex = 0, shakey = 0;
    double stepsound = 0, stepsound_count = 0;

    void create() override;
    void step() override;
    void draw() override;
};

// The queen floating in her chair.
class obj_actor_queenchair : public obj_actor {
    VEL_OBJECT(obj_actor_queenchair, obj_actor)
public:
    double fakey = -80;
    double float_ = 0, floaty = 0, floatsiner = 0;
    double shadow = 0;
    double fakeshadow = eng::noone;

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
// Applies the facing-sprite table to any instance with the four walking-sprite fields.
void scr_set_facing_sprites(eng::Instance& self, const eng::Value& key_or_sprite);
void scr_set_facing_sprites_single(eng::Instance& self, double sprite);
double scr_findactor(const std::string& key);
double scr_findactorinstance(const std::string& key);

// Whether the table has a row for `key` (the resolving keys included).
bool facing_table_has(const std::string& key);
// The character keys of the table.
const std::array<const char*, 27>& facing_table_keys();
