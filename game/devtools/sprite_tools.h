// Developer tools for sprites: the three-sprite comparer that moves origins and the first
// sprite's box, the GIF frame viewer and, with debug mode on, the sprite-user finder.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_SPRITECOMPARER_FIELDS(X)  \
    X(double, s, 0)                   \
    X(double, hitbox_mode, 0)

class obj_spritecomparer : public eng::Instance {
    VEL_OBJECT(obj_spritecomparer, eng::Instance)
public:
    VEL_FIELDS(obj_spritecomparer, OBJ_SPRITECOMPARER_FIELDS)
    std::array<int, 3> sprite{-1, -1, -1};
    std::array<int, 3> mysprite{-1, -1, -1};
    void create() override;
    void user_event(int n) override;
    void draw() override;
    void cleanup() override;
    // The answer to a prompt for copy k (0 may name an enemy); then every copy is made again.
    void take_answer(int k, const std::string& answer);
};

#define OBJ_GIF_ANALYZER_FIELDS(X)  \
    X(double, mygif, -1)            \
    X(double, frame, 0)              \
    X(bool, gif_found, false)

class obj_gif_analyzer : public eng::Instance {
    VEL_OBJECT(obj_gif_analyzer, eng::Instance)
public:
    VEL_FIELDS(obj_gif_analyzer, OBJ_GIF_ANALYZER_FIELDS)
    void create() override;
    void draw() override;
    void cleanup() override;
};

#define OBJ_SPRITE_HUNTER_FIELDS(X)  \
    X(double, spriteID, -1)          \
    X(bool, otherfound, false)

class obj_sprite_hunter : public eng::Instance {
    VEL_OBJECT(obj_sprite_hunter, eng::Instance)
public:
    VEL_FIELDS(obj_sprite_hunter, OBJ_SPRITE_HUNTER_FIELDS)
    void step() override;
    void draw() override {}
};
