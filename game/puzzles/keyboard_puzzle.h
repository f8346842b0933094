// The cyber field's keyboard floors: giant keys that type a word on a wall monitor when the
// player steps on them, the controller that checks each letter against the target, and the
// room controllers that park the companions at the entrance while Vrell types.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/scene_frame.h"

#define OBJ_CH2_KEYBOARDPUZZLE_TILE_FIELDS(X) \
    X(std::string, myString, "A")             \
    X(std::string, jaString, "-")             \
    X(double, textImage, 0)                   \
    X(double, pressed, 0)                     \
    X(double, pressedBuffer, 0)               \
    X(double, pressable, 1)                   \
    X(double, bouncecon, 0)                   \
    X(double, bouncetimer, 0)                 \
    X(double, drawY, 0)                       \
    X(bool, won, false)                       \
    X(double, init, 0)

class obj_ch2_keyboardpuzzle_tile : public eng::Instance {
    VEL_OBJECT(obj_ch2_keyboardpuzzle_tile, eng::Instance)
public:
    obj_ch2_keyboardpuzzle_tile();
    VEL_FIELDS(obj_ch2_keyboardpuzzle_tile, OBJ_CH2_KEYBOARDPUZZLE_TILE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// Glyph frame of a key's character: "A"-"Z" 0-25, "0"-"9" 26-35, "!" 36.
int keyboard_glyph(const std::string& c);

#define OBJ_CH2_KEYBOARDPUZZLE_CONTROLLER_FIELDS(X) \
    X(double, puzzle_id, 0)                         \
    X(std::string, idealString, "")                 \
    X(double, idealLength, 0)                       \
    X(std::string, currentString, "")               \
    X(std::string, addString, "")                   \
    X(double, letterCount, 0)                       \
    X(double, lastPressedTile, -100)                \
    X(double, firstTileX, 0)                        \
    X(double, vrellStartX, 80)                      \
    X(double, vrellStartY, 220)                     \
    X(double, failcount, 0)                         \
    X(double, lost, 0)                              \
    X(double, won, 0)                               \
    X(double, con, 0)                               \
    X(double, timer, 0)                             \
    X(double, victorySprite, 0)                     \
    X(double, imageTimer, 0)                        \
    X(double, hacked, 0)                            \
    X(double, monitor, -4)                          \
    X(double, monitorx, 0)                          \
    X(double, monitory, 0)                          \
    X(double, use_ja, 0)                            \
    X(double, autoGenerate, 0)                      \
    X(double, autoWidth, 8)                         \
    X(std::string, autoString, "")                  \
    X(double, autoX, 0)                             \
    X(double, autoY, 0)                             \
    X(double, ball, -4)                             \
    X(double, split, 0)

class obj_ch2_keyboardpuzzle_controller : public eng::Instance {
    VEL_OBJECT(obj_ch2_keyboardpuzzle_controller, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_keyboardpuzzle_controller, OBJ_CH2_KEYBOARDPUZZLE_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void pre_draw() override;
    void user_event(int n) override;

    std::vector<std::string> idealLetter;
    std::vector<double> keytile;
    // The solved flag of this controller's room.
    int solved_flag() const;

protected:
    void split_word();
    bool take_floor_for_win();
    void wrong_letter();
    void draw_lines(double tx, double ty, const std::string& top) const;

private:
    void solved();
    void choose_start_from_first_tile();
};

#define OBJ_CH2_KEYBOARDPUZZLE_SPEAKER_FIELDS(X) X(double, image_timer, 0)

class obj_ch2_keyboardpuzzle_speaker : public eng::Instance {
    VEL_OBJECT(obj_ch2_keyboardpuzzle_speaker, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_keyboardpuzzle_speaker, OBJ_CH2_KEYBOARDPUZZLE_SPEAKER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

class obj_ch2_keyboardpuzzle_screen : public eng::Instance {
    VEL_OBJECT(obj_ch2_keyboardpuzzle_screen, eng::Instance)
public:
    void create() override { image_speed = 0; image_index = 0; }
};

// ---- The solo keyboard ----

#define OBJ_CH2_KEYBOARDPUZZLE_SOLO_TILE_FIELDS(X) \
    X(std::string, myString, "A")                  \
    X(double, buttonIndex, 0)                      \
    X(double, pressed, 0)                          \
    X(bool, down, false)                           \
    X(double, pressedBuffer, 0)                    \
    X(double, textImage, 0)                        \
    X(double, pressable, 1)                        \
    X(double, controller, eng::noone)              \
    X(double, init, 0)

// A single lettered key that a scene's actor presses once; it writes its letter to the room's
// letter recorder and, a little later, clears or shifts the barrier ahead of it.
class obj_ch2_keyboardpuzzle_solo_tile : public eng::Instance {
    VEL_OBJECT(obj_ch2_keyboardpuzzle_solo_tile, eng::Instance)
public:
    obj_ch2_keyboardpuzzle_solo_tile();
    VEL_FIELDS(obj_ch2_keyboardpuzzle_solo_tile, OBJ_CH2_KEYBOARDPUZZLE_SOLO_TILE_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
};

#define OBJ_CH2_BLUE_BUTTON_FIELDS(X) X(double, pressed, 0)

// A floor button the player steps on once: the barrier below and left of it rises out of the way.
class obj_ch2_blue_button : public eng::Instance {
    VEL_OBJECT(obj_ch2_blue_button, eng::Instance)
public:
    obj_ch2_blue_button();
    VEL_FIELDS(obj_ch2_blue_button, OBJ_CH2_BLUE_BUTTON_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
};

#define OBJ_CH2_KEYBOARD_CUTSCENE_CONTROLLER_FIELDS(X) X(std::string, ivranaString, "")

// A keyboard that lays out its own two rows of keys for one word; the keys report to it as to
// any keyboard controller.
class obj_ch2_keyboard_cutscene_controller : public obj_ch2_keyboardpuzzle_controller {
    VEL_OBJECT(obj_ch2_keyboard_cutscene_controller, obj_ch2_keyboardpuzzle_controller)
public:
    VEL_FIELDS(obj_ch2_keyboard_cutscene_controller, OBJ_CH2_KEYBOARD_CUTSCENE_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void celebrate();
};

// The wall pieces that give way to the wider Japanese keyboard.
class obj_solidblocksized_alt : public obj_solidblock {
    VEL_OBJECT(obj_solidblocksized_alt, obj_solidblock)
};

// ---- The companions around the keyboard ----

#define OBJ_CONTROLLER_KEYBOARD_PUZZLE_FIELDS(X) \
    X(double, zunka_follower, 0)                 \
    X(double, akwen_follower, 0)                 \
    X(double, zunka_figure, 0)                   \
    X(double, akwen_figure, 0)                   \
    X(double, hintcon, 0)                        \
    X(double, kb_failcount, 0)                   \
    X(double, timer, 0)

class keyboard_room_controller : public story_scene {
public:
    VEL_FIELDS(keyboard_room_controller, OBJ_CONTROLLER_KEYBOARD_PUZZLE_FIELDS)
    template <class T>
    static void fields(eng::FieldBuilder<T>& f) {
        story_scene::fields(f);
        vel_add_fields_<T>(f.type_info().fields);
    }
    void create() override;
    void step() override;
    void draw() override {}

protected:
    virtual int room_no() const = 0;  // 1, 2 or 3
private:
    bool find_companions();
    bool touches_road() const;
    void queue_step_aside();
    void stand_figures();
    void rejoin();
    void hint();
};

#define KEYBOARD_ROOM_CONTROLLER(N, R)                 \
    class N : public keyboard_room_controller {        \
        VEL_OBJECT(N, keyboard_room_controller)        \
    protected:                                         \
        int room_no() const override { return R; }     \
    };
KEYBOARD_ROOM_CONTROLLER(obj_controller_keyboard_puzzle_1, 1)
KEYBOARD_ROOM_CONTROLLER(obj_controller_keyboard_puzzle_2, 2)
KEYBOARD_ROOM_CONTROLLER(obj_controller_keyboard_puzzle_3, 3)
#undef KEYBOARD_ROOM_CONTROLLER
