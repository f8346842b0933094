// The secret route through the mansion's basement: the door where the companions stay behind
// and their reunion, the final form's song that swells towards the disk machine, the final
// form's ambush and coaster ride with its battle, the yellow-heart lesson on the ride, and the
// rewards in the room behind.
#pragma once
#include <string>

#include "game/story/scene_frame.h"

// In the secret room upstairs: Vrell goes down alone; later the two are found and rejoin.
#define OBJ_CH2_SCENEEX1_FIELDS(X)  \
    X(bool, disable_face, false)    \
    X(double, zmarker, -4)          \
    X(double, amarker, -4)

class obj_ch2_sceneex1 : public story_scene {
    VEL_OBJECT(obj_ch2_sceneex1, story_scene)
public:
    VEL_FIELDS(obj_ch2_sceneex1, OBJ_CH2_SCENEEX1_FIELDS)
    void create() override;
    void step() override;

private:
    void descent();
    void reunion();
};

#define OBJ_CH2_SCENEEX2_MUS_FIELDS(X) X(double, con, -1)

// The final form's theme while the loaded disk is carried through the basement.
class obj_ch2_sceneex2_mus : public eng::Instance {
    VEL_OBJECT(obj_ch2_sceneex2_mus, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_sceneex2_mus, OBJ_CH2_SCENEEX2_MUS_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override {
        if (n == 0) con += 1;
    }
    void draw() override {}
};

#define OBJ_CH2_SCENEEX2_FIELDS(X)              \
    X(bool, shortened, false)                   \
    X(double, start_xpos, 0)                    \
    X(double, special_scene, 0)                 \
    X(double, forcend, 0)                       \
    X(bool, rudebuster, false)                  \
    X(bool, jneo_fly, false)                    \
    X(double, jneo, -4)                         \
    X(double, coaster_vrell, -4)                \
    X(double, coaster_zunka, -4)                \
    X(double, coaster_akwen, -4)                \
    X(double, coaster_empty1, -4)               \
    X(double, coaster_empty2, -4)               \
    X(double, coaster_empty3, -4)               \
    X(double, special_obj, -4)                  \
    X(double, drawtrack, 1)                     \
    X(double, trackx, 0)                        \
    X(double, trackspeed, 0)                    \
    X(double, tracky0, 180)                     \
    X(double, tracky1, 240)                     \
    X(double, tracky2, 300)                     \
    X(double, drawblack, 2)                     \
    X(double, fightmode, 0)                     \
    X(bool, cityscape_active, false)            \
    X(double, cityscape_alpha, 0)               \
    X(double, cityscape_speed, 0)               \
    X(double, cityscape_speed_max, 5)           \
    X(double, shop_jubbert_bg_con, 0)           \
    X(double, shop_jubbert_bg_timer, 0)

// In the basement's east hall: the final form's ambush, the coaster ride and its battle.
class obj_ch2_sceneex2 : public story_scene {
    VEL_OBJECT(obj_ch2_sceneex2, story_scene)
public:
    VEL_FIELDS(obj_ch2_sceneex2, OBJ_CH2_SCENEEX2_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void landing();
    void set_up();
    void queue_long();
    void queue_short();
    void battle_start();
    void pokes();
    void make_bolt();
};

#define OBJ_CH2_SCENEEX2_SPECIAL_FIELDS(X)            \
    X(double, con, 1)                                 \
    X(double, init, 0)                                \
    X(double, input_timer, 0)                         \
    X((std::array<double, 9>), row0, {})              \
    X((std::array<double, 9>), row1, {})              \
    X((std::array<double, 9>), row2, {})              \
    X(double, heart, -4)                              \
    X(double, tracknoise, -1)                         \
    X(double, movetimer, 0)                           \
    X(double, movefromx, 0)                           \
    X(double, movefromy, 0)                           \
    X(double, movetox, 0)                             \
    X(double, movetoy, 0)

// The lesson on the ride: the still heart turns yellow and shoots three rows of heads down.
class obj_ch2_sceneex2_special : public eng::Instance {
    VEL_OBJECT(obj_ch2_sceneex2_special, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_sceneex2_special, OBJ_CH2_SCENEEX2_SPECIAL_FIELDS)
    void step() override;
    void draw() override;
    void alarm_event(int n) override {
        if (n == 4) con += 1;
    }
    // The heads of row r that still exist.
    int heads_left(int r) const;

private:
    // The prompt's text per kind (press, hold, release), made once a second rather than per frame.
    std::string prompt_[3];
    int prompt_age_[3] = {0, 0, 0};
    void make_heads();
    void move_to_row(int r);
    bool row_done(int r) const;
};

#define OBJ_CH2_SCENEEX2A_FIELDS(X)  \
    X(double, whiteall, -4)          \
    X(double, sparkle, -4)           \
    X(double, jneo, -4)

// Behind the ride: the salesman's last words and the party's rewards.
class obj_ch2_sceneex2a : public story_scene {
    VEL_OBJECT(obj_ch2_sceneex2a, story_scene)
public:
    VEL_FIELDS(obj_ch2_sceneex2a, OBJ_CH2_SCENEEX2A_FIELDS)
    void create() override;
    void step() override;

private:
    void start();
};

// On the way back through the basement: Zunka wants to talk about what just happened.
class obj_ch2_sceneex3 : public story_scene {
    VEL_OBJECT(obj_ch2_sceneex3, story_scene)
public:
    void create() override;
    void step() override;

private:
    void opening();
    void answer_yes();
    void answer_no();
    void closing();
};
