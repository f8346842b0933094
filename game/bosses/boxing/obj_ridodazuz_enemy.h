// The giant queen of encounter 84: the enemy that hosts the boxing duel inside the battle.
// It makes the duel's objects, dresses the protagonist as the robot, talks in the queen's
// balloons, hands enemy turns to the robots (or to a bullet turn) and answers the duel's ACTs.
#pragma once
#include <array>

#include "game/battle/enemy/enemy.h"

#define OBJ_RIDODAZUZ_ENEMY_FIELDS(X)               \
    X(double, vrell_save_hp, 0)                     \
    X(double, vrell_save_max_hp, 0)                 \
    X((std::array<double, 13>), items, {})          \
    X(double, turn, 0)                              \
    X(double, balloonorder, 0)                      \
    X(double, ballooncon, 0)                        \
    X(double, balloonend, 1)                        \
    X(double, talkedcon, 0)                         \
    X(double, playerhasntdodged, 0)                 \
    X(double, playerhasntdodgedorder, 0)            \
    X(double, didntdodgethisturn, 0)                \
    X(double, didntpunchthisturn, 0)                \
    X(double, didntcounterthisturn, 0)              \
    X(double, recentphasetransition, 0)             \
    X(double, healcount, 0)                         \
    X(double, haventusedspell, 1)                   \
    X(double, finalconvcon, 0)                      \
    X(double, missleattack, 0)                      \
    X(double, breathattack, 0)                      \
    X(double, extradamage, 0)                       \
    X(double, actpunchtext, 0)                      \
    X(double, firstframe, 1)                        \
    X(double, defencedrops, 0)

class obj_ridodazuz_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_ridodazuz_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_ridodazuz_enemy, OBJ_RIDODAZUZ_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void draw() override {}

    // The protagonist's HP for the duel: 200, and 5 per recruit among the duel's twelve, up to 250.
    static double robot_hp();

private:
    void start_talk();
    void show_line();
    void set_line(int line);
    void talk_chain();
    void end_talk();
    void start_attack();
    void pick_battle_line();
    void acts();
};
