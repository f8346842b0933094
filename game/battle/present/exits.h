// What takes an enemy's place on the screen when it leaves a battle: the death and
// run-away animations, the launch, the ice statue, the spare flashes and the recruit word.
#pragma once
#include <array>
#include <vector>

#include "engine/core/instance.h"
#include "game/overworld/interact.h"

// cols and rows are the highest block indices, not counts, since the grid includes both ends.
// redtint goes from 0 to 1 in tenths.
#define OBJ_DEATHANIM_FIELDS(X)  \
    X(double, t, 0)              \
    X(double, blocksize, 6)      \
    X(double, cols, 0)           \
    X(double, rows, 0)           \
    X(double, redtint, 0)        \
    X(double, done, 0)

// The picture breaks into square blocks that turn red, speed off to the right and fade.
class obj_deathanim : public eng::Instance {
    VEL_OBJECT(obj_deathanim, eng::Instance)
public:
    VEL_FIELDS(obj_deathanim, OBJ_DEATHANIM_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

    struct Block {
        // x and y are room positions; delay counts down in frames, and speed grows by 1 a frame
        // once it has run out.
        double x, y, speed, delay;
    };
    // The blocks, column-major: column i, row j at i * (rows + 1) + j.
    std::vector<Block> blocks;

private:
    // Sets the block size and fills blocks from the current sprite, position and scale.
    void split();
};

// g counts draws from the start; t stays at 0 until g reaches 15 and then times the streak.
#define OBJ_DEFEATANIM_FIELDS(X)  \
    X(double, g, 0)               \
    X(double, t, 0)

class obj_defeatanim : public eng::Instance {
    VEL_OBJECT(obj_defeatanim, eng::Instance)
public:
    VEL_FIELDS(obj_defeatanim, OBJ_DEFEATANIM_FIELDS)
    void create() override;
    void draw() override;
};

// shake is a signed sideways offset used before the launch, and spin is the drawing angle after
// it.
#define OBJ_LAUNCHANIM_FIELDS(X)  \
    X(double, frame, 0)           \
    X(double, launchdir, 35)      \
    X(double, shake, 15)          \
    X(double, spin, 0)

class obj_launchanim : public eng::Instance {
    VEL_OBJECT(obj_launchanim, eng::Instance)
public:
    VEL_FIELDS(obj_launchanim, OBJ_LAUNCHANIM_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// con is the statue's state and timer the share of it covered by ice. The creator's choices,
// fresh, skipsolid and skipsound, must be set before the first draw, which reads them. spotx and
// spoty at 0 mean that no place has been taken yet.
#define OBJ_FROZENNPC_FIELDS(X)   \
    X(double, fresh, 0)           \
    X(double, inbattle, 0)        \
    X(double, skipsolid, 0)       \
    X(double, skipsound, 0)       \
    X(double, timer, 0)           \
    X(double, con, 0)             \
    X(double, hadspot, 0)         \
    X(double, spotx, 0)           \
    X(double, spoty, 0)           \
    X(double, solidblock, -4)     \
    X(double, fadeframes, 0)

// Owns the solid block named by solidblock and removes it when it goes.
class obj_frozennpc : public obj_interactablesolid {
    VEL_OBJECT(obj_frozennpc, obj_interactablesolid)
public:
    VEL_FIELDS(obj_frozennpc, OBJ_FROZENNPC_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    void destroy() override;

private:
    void remove_self();
};

// t is the position in the timeline, a the distance of the trail and endcount the frames since t
// 9. Only the first starcount entries of star are valid, and their stars may already be gone.
#define OBJ_SPAREANIM_FIELDS(X)   \
    X(double, t, 0)               \
    X(double, tone, 0)            \
    X(double, a, 0)               \
    X(double, endcount, 0)        \
    X(double, starcount, 0)       \
    X((std::array<double, 10>), star, {})

// Owns the stars it sheds and drops them on both destroy and cleanup.
class obj_spareanim : public eng::Instance {
    VEL_OBJECT(obj_spareanim, eng::Instance)
public:
    VEL_FIELDS(obj_spareanim, OBJ_SPAREANIM_FIELDS)
    void create() override;
    void draw() override;
    void destroy() override;
    void cleanup() override;

protected:
    void drop_stars();
    // The first frames of a spare: the body fading to white and stars shed from it.
    void draw_spare_start();
    // The two white copies sliding away from the body.
    void draw_trail();
};

// original is the id of the instance to show again at the end; an id that no longer exists is
// ignored.
#define OBJ_FAKESPARE_FIELDS(X)   \
    X(double, original, -4)       \
    X(double, reversespeed, 2)    \
    X(double, reversing, 0)       \
    X(double, rewound, 0)

// Plays the spare forward, then backward at double speed, and gives the screen back to the
// original.
class obj_fakespare : public obj_spareanim {
    VEL_OBJECT(obj_fakespare, obj_spareanim)
public:
    VEL_FIELDS(obj_fakespare, OBJ_FAKESPARE_FIELDS)
    void draw() override;
};

// The two numbers are drawn under the word, with a mark between them, when the second is above 1.
#define OBJ_RECRUITANIM_FIELDS(X)  \
    X(double, firstnumber, 0)      \
    X(double, secondnumber, 0)     \
    X(double, frame, 0)

class obj_recruitanim : public eng::Instance {
    VEL_OBJECT(obj_recruitanim, eng::Instance)
public:
    VEL_FIELDS(obj_recruitanim, OBJ_RECRUITANIM_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
