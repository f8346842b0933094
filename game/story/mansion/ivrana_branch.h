// The branch that follows Zunka while Vrell and Akwen ride the acid river: she rescues Ivrana
// from the Queen's soldiers in Ivrana's room, the two ride the ferris wheel, and at its foot
// Zunka hands Ivrana to the rival, who glides down with a rose, before rejoining her friends.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE23B_FIELDS(X)          \
    X(bool, steal_zunka, false)             \
    X(bool, steal_frosto, false)            \
    X(bool, fadeout, false)                 \
    X(bool, disable_face, true)             \
    X(double, moon, eng::noone)             \
    X(double, statue, eng::noone)           \
    X(double, cushion, eng::noone)          \
    X(bool, rudebuster, false)              \
    X(double, rudebuster_timer, 0)          \
    X(double, sparecon, 0)                  \
    X(double, cover, eng::noone)            \
    X((std::array<double, 2>), zipcoil, {-4, -4})

class obj_ch2_scene23b : public story_scene {
    VEL_OBJECT(obj_ch2_scene23b, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene23b, OBJ_CH2_SCENE23B_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_opening();
    void queue_conversation();
};

#define OBJ_CH2_SCENE23C_FIELDS(X)   \
    X(double, cover, eng::noone)     \
    X(double, wheel, eng::noone)

class obj_ch2_scene23c : public story_scene {
    VEL_OBJECT(obj_ch2_scene23c, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene23c, OBJ_CH2_SCENE23C_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CH2_SCENE23D_FIELDS(X)            \
    X(double, cover, eng::noone)              \
    X(bool, release_ulwick, false)            \
    X(bool, hide_ulwick, false)               \
    X(double, ulwick_glide, eng::noone)

class obj_ch2_scene23d : public story_scene {
    VEL_OBJECT(obj_ch2_scene23d, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene23d, OBJ_CH2_SCENE23D_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_reveal();
};

// The rival gliding down with a rose: 170 steps from (640, -60) to (380, 230), wobbling less
// and less, with sparkles in his wake; then he hovers and stands.
#define OBJ_ULWICK_ROSE_FIELDS(X)      \
    X(double, con, 0)                  \
    X(double, siner, 0)                \
    X(double, startx, 640)             \
    X(double, starty, -60)             \
    X(double, finalx, 380)             \
    X(double, finaly, 230)             \
    X(double, finaltime, 170)          \
    X(double, initamplitude, 12)       \
    X(double, amplitude, 12)           \
    X(double, timer, 0)

class obj_ulwick_rose : public eng::Instance {
    VEL_OBJECT(obj_ulwick_rose, eng::Instance)
public:
    VEL_FIELDS(obj_ulwick_rose, OBJ_ULWICK_ROSE_FIELDS)
    void create() override;
    void step() override;
};
