// The mansion's shape puzzle: a board showing a goal silhouette, one button per coloured
// piece. At a button the arrows slide its piece, confirm turns it a quarter turn and cancel
// lets go. The board is solved when the pieces' own art covers the silhouette exactly,
// judged pixel for pixel on an off-screen surface; the room's scene then carries on.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "game/overworld/interact.h"

#define OBJ_SHAPEPUZZLE_FIELDS(X)      \
    X(double, puzzleSize, 60)          \
    X(bool, setupComplete, false)      \
    X(std::string, bufferGoal, "")     \
    X(bool, goalCheck, true)           \
    X(bool, goalHit, false)            \
    X(double, finalGlow, 0)            \
    X(bool, insideOnly, true)          \
    X(bool, inUse, false)              \
    X(double, instructionLerp, 0)

class obj_shapepuzzle : public eng::Instance {
    VEL_OBJECT(obj_shapepuzzle, eng::Instance)
public:
    obj_shapepuzzle();
    VEL_FIELDS(obj_shapepuzzle, OBJ_SHAPEPUZZLE_FIELDS)
    void create() override;
    void draw() override;
    void cleanup() override;

    // 1, 2 or 3: the room the board stands in (1 elsewhere).
    static int room_number();
    // Draws the goal and the pieces as the comparison sees them and says whether they match
    // (the test runs in draw; exposed so that a headless frame without drawing still judges).
    bool pieces_match_goal();
    void judge();

private:
    // The off-screen square both pictures are drawn on (a surface id, not saved or shown).
    int puzzleSurfState = -1;
    // What the last comparison drew, and its answer: while none of it changes (most frames),
    // the answer stands without drawing and hashing the square again.
    std::vector<double> lastDrawn;
    bool lastMatch = false;
    // A prompt as the language and the keys give it, and as drawn: put together again only
    // when one of those changes, not on every frame the puzzle is in hand.
    struct Prompt {
        std::string given, made_from, shown;
        const std::string& show();
    };
    Prompt promptLeft_, promptRight_;
    // The goal's own pixels, and the digest they give: the drawing is compared with them in a
    // buffer kept from check to check (the digest alone would be worked out, and a copy of the
    // square made, each time the pieces move).
    std::vector<uint8_t> goalPixels_, drawnPixels_;
    std::string goalPixelsDigest_;
    void describe_drawing(std::vector<double>& out) const;
    std::string digest_of_surface();
    void prepare_goal();
    bool pieces_inside();
    void solved();
    void draw_prompts();
};

#define OBJ_SHAPEPUZZLEBUTTON_FIELDS(X) \
    X(double, puzzle_icon, -1)          \
    X(double, myPiece, eng::noone)      \
    X(double, icon_color, 0xFFFFFF)     \
    X(bool, active, false)              \
    X(double, moveAmount, 10)           \
    X(double, holdDelayMax, 3)          \
    X(double, holdDelay, 0)             \
    X(bool, troublePiece, false)        \
    X(double, bird, 0)                  \
    X(double, birdTimer, 0)             \
    X(double, mybuffer, 0)

class obj_shapepuzzlebutton : public obj_interactable {
    VEL_OBJECT(obj_shapepuzzlebutton, obj_interactable)
public:
    obj_shapepuzzlebutton();
    VEL_FIELDS(obj_shapepuzzlebutton, OBJ_SHAPEPUZZLEBUTTON_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

    // The piece's square side on screen (its sprite's width at its scale).
    double side() const;
    // A quarter turn clockwise about the centre of the piece's square.
    void turn(bool with_sound);
    // The centre of the piece's square.
    void piece_centre(double& cx, double& cy) const;

private:
    void let_go(obj_shapepuzzle* board);
    void taunt_step();
};

#define OBJ_SHAPEPUZZLEPIECE_FIELDS(X) \
    X(bool, active, false)             \
    X(bool, slowOff, false)            \
    X(double, glowSiner, 0)

class obj_shapepuzzlepiece : public eng::Instance {
    VEL_OBJECT(obj_shapepuzzlepiece, eng::Instance)
public:
    obj_shapepuzzlepiece();
    VEL_FIELDS(obj_shapepuzzlepiece, OBJ_SHAPEPUZZLEPIECE_FIELDS)
    void step() override;
    void draw() override;
    // The white glow over a steered piece, waving once a second.
    double glow() const;
};

// The five piece colours, in creation order (1-based; 0 is white).
eng::Color shapepuzzle_colour(int n);
// The direction frame a button shows for a push (h, v): 1 right, 2 up, 3 left, 4 down.
int shapepuzzle_direction_frame(int h, int v);
