// The credits roll at the end of the chapter, and the chapter-continue screen it leads to.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define OBJ_CREDITS_2_FIELDS(X)               \
    X(double, timer, 0)                       \
    X((std::array<std::string, 8>), line, {}) \
    X((std::array<double, 8>), linecolor, {}) \
    X(double, creditalpha, 1)                 \
    X(double, menugray, 9737364)              \
    X(bool, drawtesters, false)               \
    X(double, song0, -1)                      \
    X(double, song1, -1)

class obj_credits_2 : public eng::Instance {
    VEL_OBJECT(obj_credits_2, eng::Instance)
public:
    VEL_FIELDS(obj_credits_2, OBJ_CREDITS_2_FIELDS)

    void create() override;
    void step() override;
    void draw() override;

private:
    void page(double at);
};

#define OBJ_CREDITS_FIELDS(X)                 \
    X(double, timer, 0)                       \
    X((std::array<std::string, 8>), line, {}) \
    X((std::array<double, 8>), linecolor, {}) \
    X(double, creditalpha, 1)                 \
    X(double, song0, -1)                      \
    X(double, song1, -1)

// The shorter roll; it brings the full roll with it, at its own position.
class obj_credits : public eng::Instance {
    VEL_OBJECT(obj_credits, eng::Instance)
public:
    VEL_FIELDS(obj_credits, OBJ_CREDITS_FIELDS)

    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_CHAPTER_CONTINUE_FIELDS(X)               \
    X((std::array<std::string, 2>), choice_text, {}) \
    X(double, choice_index, 0)                       \
    X(bool, confirmed_selection, false)              \
    X(double, text_alpha, 0)                         \
    X(double, base_text_ypos, 180)                   \
    X(double, base_heart_ypos, 195)                  \
    X(double, ypos_offset, 40)                       \
    X(double, init, 0)                               \
    X(bool, move_noise, false)                       \
    X(bool, select_noise, false)                     \
    X(double, confirm_timer, -1)

// "Continue to Chapter 3" or "Keep Playing Chapter 2".
class obj_chapter_continue : public eng::Instance {
    VEL_OBJECT(obj_chapter_continue, eng::Instance)
public:
    VEL_FIELDS(obj_chapter_continue, OBJ_CHAPTER_CONTINUE_FIELDS)

    void create() override;
    void step() override;
    void draw() override;

private:
    void go_on();
};

#define PROCESS_DOG_FIELDS(X) X(double, SONG_THAT_EMERGES_FROM_A_SLEEPING_DOG, -1)

// Where a load of a room this chapter does not know ends up: a sleeping dog and its song.
class PROCESS_DOG : public eng::Instance {
    VEL_OBJECT(PROCESS_DOG, eng::Instance)
public:
    VEL_FIELDS(PROCESS_DOG, PROCESS_DOG_FIELDS)

    void create() override;
    void step() override;
};
