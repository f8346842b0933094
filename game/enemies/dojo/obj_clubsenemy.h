// Duvudu, the three-headed card of the dojo's rematch: three heads that speak at once, a
// timed quiz on the topic she likes, and three attacks (balls, launchers, her tail).
#pragma once
#include <array>

#include "game/battle/enemy/enemy.h"

constexpr int clubs_likes = 14;
constexpr int clubs_dislikes = 17;

#define OBJ_CLUBSENEMY_FIELDS(X)        \
    X(double, notail, 0)                \
    X(double, topic_con, 0)             \
    X(double, topic_timer, 0)           \
    X(double, topic_timer_total, 0)     \
    X(bool, topic_timeup, false)        \
    X(double, right_answer, 0)          \
    X(double, clockalpha, 0)            \
    X(double, progress, 0)

class obj_clubsenemy : public obj_monsterparent {
    VEL_OBJECT(obj_clubsenemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_clubsenemy, OBJ_CLUBSENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

    // Indices into the liked and disliked topic tables, reshuffled at every quiz.
    std::array<int, clubs_likes> likes_list{};
    std::array<int, clubs_dislikes> dislikes_list{};

private:
    void turn();
    void acts();
    void quiz();
    void flavour_line();
    void draw_clock();
};

// The topic labels, in table order.
const char* clubs_like_topic(int i);
const char* clubs_dislike_topic(int i);
// Mercy a right pick gives after `turns` waves.
double clubs_quiz_mercy(double turns);
