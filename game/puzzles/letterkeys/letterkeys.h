// The long street where Vrell and Ivrana take turns: each of his keys opens her forcefields
// of the same number and each of hers opens his, while her lettered keys spell a word on the
// screens and she talks, first in a scene, then in boxes that advance by themselves.
#pragma once
#include <string>
#include <vector>

#include "game/story/scene_frame.h"

#define OBJ_CH2_IVRANAPUZZLE_KEY_IVRANA_FIELDS(X) \
    X(std::string, myString, "A")                \
    X(double, buttonIndex, 0)                    \
    X(double, forcefield_id, 0)                  \
    X(double, pressed, 0)                        \
    X(double, pressedBuffer, 0)                  \
    X(double, pressable, 1)                      \
    X(bool, down, false)                         \
    X(double, textImage, 0)                      \
    X(double, init, 0)                           \
    X(double, controller, eng::noone)

// Ivrana's lettered key: registers once under an actor while the player has control.
class obj_ch2_ivranapuzzle_key_ivrana : public eng::Instance {
    VEL_OBJECT(obj_ch2_ivranapuzzle_key_ivrana, eng::Instance)
public:
    obj_ch2_ivranapuzzle_key_ivrana();
    VEL_FIELDS(obj_ch2_ivranapuzzle_key_ivrana, OBJ_CH2_IVRANAPUZZLE_KEY_IVRANA_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
    void press();
};

#define OBJ_CH2_IVRANAPUZZLE_KEY_VRELL_FIELDS(X) \
    X(double, forcefield_id, 1)                 \
    X(double, pressed, 0)

// Vrell's key: closes the way behind him and opens Ivrana's next stretch.
class obj_ch2_ivranapuzzle_key_vrell : public eng::Instance {
    VEL_OBJECT(obj_ch2_ivranapuzzle_key_vrell, eng::Instance)
public:
    obj_ch2_ivranapuzzle_key_vrell();
    VEL_FIELDS(obj_ch2_ivranapuzzle_key_vrell, OBJ_CH2_IVRANAPUZZLE_KEY_VRELL_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
};

#define OBJ_CH2_IVRANAPUZZLE_FORCEFIELD_FIELDS(X) \
    X(double, forcefield_id, 0)                  \
    X(bool, fadeout, false)                      \
    X(double, siner, 0)                          \
    X(double, solid, eng::noone)

class obj_ch2_ivranapuzzle_forcefield : public eng::Instance {
    VEL_OBJECT(obj_ch2_ivranapuzzle_forcefield, eng::Instance)
public:
    obj_ch2_ivranapuzzle_forcefield();
    VEL_FIELDS(obj_ch2_ivranapuzzle_forcefield, OBJ_CH2_IVRANAPUZZLE_FORCEFIELD_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override;
    void destroy() override;
};

#define OBJ_CH2_IVRANAPUZZLE_SCREEN_FIELDS(X) \
    X(double, forcefield_id, 0)              \
    X(std::string, myString, "?")            \
    X(double, image_timer, 0)                \
    X(double, speaker_index, 0)

class obj_ch2_ivranapuzzle_screen : public eng::Instance {
    VEL_OBJECT(obj_ch2_ivranapuzzle_screen, eng::Instance)
public:
    obj_ch2_ivranapuzzle_screen();
    VEL_FIELDS(obj_ch2_ivranapuzzle_screen, OBJ_CH2_IVRANAPUZZLE_SCREEN_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_CH2_KEYBOARDPUZZLE_MONOLOGUE_CONTROLLER_FIELDS(X) \
    X(std::string, finalString, "")                          \
    X(double, buttonx, 0)

// Records the letters Ivrana's keys sound, in order.
class obj_ch2_keyboardpuzzle_monologue_controller : public eng::Instance {
    VEL_OBJECT(obj_ch2_keyboardpuzzle_monologue_controller, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_keyboardpuzzle_monologue_controller, OBJ_CH2_KEYBOARDPUZZLE_MONOLOGUE_CONTROLLER_FIELDS)
    void draw() override {}
};

#define OBJ_CH2_IVRANAPUZZLE_CITYSCAPE_FIELDS(X) X(double, startx, 0)

class obj_ch2_ivranapuzzle_cityscape : public eng::Instance {
    VEL_OBJECT(obj_ch2_ivranapuzzle_cityscape, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_ivranapuzzle_cityscape, OBJ_CH2_IVRANAPUZZLE_CITYSCAPE_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_CH2_CITY_IVRANA_MONOLOGUE_FIELDS(X)        \
    X((std::vector<double>), buttonX, {})              \
    X((std::vector<double>), buttonY, {})              \
    X(double, text_con, -1)                            \
    X(bool, auto_continue, false)                      \
    X(double, msgtimer, 0)                             \
    X(double, young_ivrana, 0)                         \
    X(bool, pause_vrell, false)                        \
    X(bool, wait_ready, true)                          \
    X(double, iv_silhouette, eng::noone)               \
    X(double, stage_done, 0)                           \
    X(double, box_index, 0)

class obj_ch2_city_ivrana_monologue : public story_scene {
    VEL_OBJECT(obj_ch2_city_ivrana_monologue, story_scene)
public:
    VEL_FIELDS(obj_ch2_city_ivrana_monologue, OBJ_CH2_CITY_IVRANA_MONOLOGUE_FIELDS)
    void create() override;
    void step() override;

private:
    void opening();
    void ending();
    bool stage(double from, double to, bool needs_no_box);
    void walk_to_key(size_t k, double frames);
    void monologue_box();
    void auto_advance();
};

// The gain a lettered key sounds its letter at.
double letter_gain(double buttonIndex);
