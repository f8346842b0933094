// The arcade version of the boxing duel: inside the giant arcade machine the fight is shown at
// half size on a 320 x 240 screen with the cabinet's own read-outs (a 99-second clock, two
// health bars, the round and fight cards, hints, the Queen's taunt and Zunka's retorts, the
// you-lose screen with its choice and the draw screen). The player leaves only by winning:
// Zunka will not let them retire. Also the small vector effects the arcade draws.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/bosses/boxing/scaled_pictures.h"

#define O_BOXING_WIREFRAME_FIELDS(X)               \
    X(double, f, 2)                                \
    X(double, draw_timer, 0)                       \
    X(double, cyber_bg_alpha, -0.3)                \
    X(double, introcon, 0)                         \
    X(double, introtimer, 0)                       \
    X(double, hidebg, 0)                           \
    X(double, pacifist_timer, 0)                   \
    X(double, pacifist_state, 0)                   \
    X(double, draw_draw_timer, 0)                  \
    X(std::string, text, "")                       \
    X(double, text_timer, 0)                       \
    X(double, text_reset_timer, 0)                 \
    X(double, down_arrow_con, 0)                   \
    X(bool, talking, false)                        \
    X(double, talktimer, 0)                        \
    X(double, talktype, 0)                         \
    X(std::string, talk_line, "")                  \
    X(double, talk_x, 0)                           \
    X(double, talk_y, 0)                           \
    X(double, talk_depth, -1001)                   \
    X(double, introtalk, 0)                        \
    X(double, hintcount, 0)                        \
    X(double, lose_timer, 0)                       \
    X(double, draw_selection_buffer_timer, 0)      \
    X(double, losscount, 0)

class o_boxing_wireframe : public eng::Instance {
    VEL_OBJECT(o_boxing_wireframe, eng::Instance)
public:
    VEL_FIELDS(o_boxing_wireframe, O_BOXING_WIREFRAME_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void cleanup() override { grid.clear(); }

    // Fight again, or a new bout after time ran out: both fighters as new, the clock at 99.
    void restart();
    // A line in a balloon at Zunka's place in the room (type 1: the Queen's, which Zunka may answer).
    void say(const std::string& line, double type, double bx, double by, double over_depth = -1001);
    // Draws the balloon, if one is up, in view coordinates.
    void draw_balloon() const;
    // The watching party leans as Zunka answers back.
    static void lean_party();

private:
    void draw_screen();
    void draw_readouts();
    void draw_choice();
    // The grid behind the fight, enlarged once.
    boxing::ScaledPictures grid;
};

// The arcade screen's balloon, drawn just in front of the watcher who speaks it.
class o_boxing_wireframe_balloon : public eng::Instance {
    VEL_OBJECT(o_boxing_wireframe_balloon, eng::Instance)
public:
    void draw() override;
};

#define OBJ_VECTOR_EXPLOSION_FIELDS(X) X(double, big, 0)

class obj_vector_explosion : public eng::Instance {
    VEL_OBJECT(obj_vector_explosion, eng::Instance)
public:
    VEL_FIELDS(obj_vector_explosion, OBJ_VECTOR_EXPLOSION_FIELDS)
    void create() override;
    void alarm_event(int n) override;
};

class obj_vector_explosion_big : public obj_vector_explosion {
    VEL_OBJECT(obj_vector_explosion_big, obj_vector_explosion)
public:
    void create() override;
};

#define OBJ_VECTOR_QUEEN_FACE_FIELDS(X) X(double, state, 0)

class obj_vector_queen_face : public eng::Instance {
    VEL_OBJECT(obj_vector_queen_face, eng::Instance)
public:
    VEL_FIELDS(obj_vector_queen_face, OBJ_VECTOR_QUEEN_FACE_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
};

#define OBJ_OCTAGON_TRIANGLE_FIELDS(X) X(double, f, 2)

class obj_octagon_triangle : public eng::Instance {
    VEL_OBJECT(obj_octagon_triangle, eng::Instance)
public:
    VEL_FIELDS(obj_octagon_triangle, OBJ_OCTAGON_TRIANGLE_FIELDS)
    void create() override;
    void step() override;
};

class o_boxingqueen;
namespace boxing {
// The Queen robot's end in the arcade: she blows up, the duel goes and the scene's frame closes.
// True while it runs (her other behaviour waits).
bool arcade_ending_frame(o_boxingqueen& q);
// The Queen robot's hints in the arcade: her kick puts up the dodge hint, her wheels the duck
// hint; the first kick of a bout and every fourth wheel attack also say it in her balloon,
// which Zunka may answer.
void arcade_kick_hint(o_boxingqueen& q);
void arcade_wheel_hint(o_boxingqueen& q);
// The wheels are over: the duck hint, if it still shows, gives way to no hint.
void arcade_duck_hint_done();
// The player did what the hint asked (it shows `hint`): the screen goes back to no hint.
void arcade_hint_heeded(const std::string& hint);
// A batted ball ends whatever hint shows.
void arcade_hint_cleared();
// The robot's first punch of a bout: the Queen's wait is over and the punch hint goes.
void arcade_first_punch();
// The watching fighter's props mirror a punch or a dodge (timers of the arcade frame).
void mirror_move(const char* timer);
}  // namespace boxing
