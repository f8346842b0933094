// The previous chapter's opening for a new game: a voice in the dark has the player build a
// vessel from a head, a torso and legs, answer questions about it and name it and themselves,
// then discards it and the story begins. The builder and the heart's appearance are its
// display pieces. Only the developer title leads here in this chapter.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define DEVICE_GONERMAKER_FIELDS(X)                                       \
    X((std::array<double, 3>), PART, {})                                  \
    X((std::array<double, 3>), PARTMAX, (std::array<double, 3>{7, 5, 4})) \
    X(double, s, 0)                                                       \
    X(double, STEP, 1)                                                    \
    X((std::array<double, 3>), PARTX, {})                                 \
    X((std::array<double, 3>), IDEALX, {})                                \
    X((std::array<double, 3>), LOCK, {})                                  \
    X((std::array<double, 3>), sy, (std::array<double, 3>{0, 34, 60}))    \
    X(double, siner, 0)                                                   \
    X(double, FINISH, 0)                                                  \
    X(double, CANCEL, 0)                                                  \
    X(double, ONEBUFFER, 10)                                              \
    X(double, FADEBUFFER, 10)                                             \
    X(double, initx, 0)                                                   \
    X(double, inity, 0)

class DEVICE_GONERMAKER : public eng::Instance {
    VEL_OBJECT(DEVICE_GONERMAKER, eng::Instance)
public:
    VEL_FIELDS(DEVICE_GONERMAKER, DEVICE_GONERMAKER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // Shows the finished vessel: no input, no heart, never ends by itself.
    void display();
    // The alpha the builder draws at, 0..1.
    double fade() const;
};

#define DEVICE_APPEARANCE_FIELDS(X) \
    X(double, t, -10)               \
    X(double, m, 0)                 \
    X(double, tmax, 0)              \
    X(double, momentum, 0)

class DEVICE_APPEARANCE : public eng::Instance {
    VEL_OBJECT(DEVICE_APPEARANCE, eng::Instance)
public:
    VEL_FIELDS(DEVICE_APPEARANCE, DEVICE_APPEARANCE_FIELDS)
    void create() override;
    void draw() override;
};

#define DEVICE_CONTACT_OLD_FIELDS(X) \
    X(double, EVENT, 0)              \
    X(double, SOUL, -4)              \
    X(double, HEARTMADE, 0)          \
    X(double, HSINER, 0)             \
    X(double, soul_y, 120)           \
    X(double, GM, -4)                \
    X(double, CHOICE, -4)            \
    X(double, choice, -4)            \
    X(double, W, -4)                 \
    X(double, FADED, 0)              \
    X(double, PITCH, 0)              \
    X(double, GMSINE, 0)             \
    X(double, gmx, 0)                \
    X(double, gmy, 0)                \
    X(std::string, FN, "")           \
    X(std::string, vessel, "")       \
    X(double, FOUND, 0)              \
    X(double, SKIPBUFFER, 10)        \
    X(double, OBMADE, 0)             \
    X(double, OB_DEPTH, 0)           \
    X(double, obacktimer, 0)         \
    X(double, OBM, 0.5)              \
    X(double, WHITEFADE, 0)          \
    X(double, FADEFACTOR, 0.4)       \
    X(double, FADEUP, 0)             \
    X(double, loop1, -4)             \
    X(double, loop2, -4)             \
    X(double, p, 0)                  \
    X(double, asked, 0)              \
    X(double, frames, 0)

class DEVICE_CONTACT_old : public eng::Instance {
    VEL_OBJECT(DEVICE_CONTACT_old, eng::Instance)
public:
    VEL_FIELDS(DEVICE_CONTACT_old, DEVICE_CONTACT_OLD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

    // The step is `v` (steps carry fractions, so they are compared with a tolerance).
    bool at(double v) const { return EVENT > v - 1e-6 && EVENT < v + 1e-6; }

private:
    void every_frame();
    void questions();
    void ask(double x, double y, const char* text, const char* key);
    void answers(int q);
    void builder(double part);
    // The prompt's writer and a letter grid for a name of at most `longest` letters.
    void name_grid(double prompt_x, double longest);
    void name_reaction(bool own);
};

// The class of a name the voice knows: 2 the heroes, 1 the others it has heard of, else 0.
double vessel_name_class(const std::string& name);

// The developer title's entry: the opening in its own room, as the first chapter's new game.
void legacy_vessel_opening_open();
