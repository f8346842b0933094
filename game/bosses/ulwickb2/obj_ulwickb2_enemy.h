// The rival in the city alley, against Vrell and Ivrana: a scripted talk over his first turns,
// wire enemies summoned into the empty slots at his third, his three attacks, and on the
// alternate route a silent fight that Ivrana's ice spell can end by freezing him.
#pragma once
#include <string>
#include <vector>

#include "game/battle/enemy/enemy.h"

#define OBJ_ULWICKB2_ENEMY_FIELDS(X)        \
    X(double, ulwicktalk, 69)               \
    X(double, ivranatalk, 76)               \
    X(double, default_talkmax, 90)          \
    X(double, sideb_route, 0)               \
    X(double, difficulty, 1)                \
    X(double, kact_count, 0)                \
    X(double, nact_count, 0)                \
    X(double, naction_count, 0)             \
    X(bool, spill, false)                   \
    X(bool, hurt_ivrana, false)             \
    X(bool, hurt_ivrana_talk, false)        \
    X(double, ivrana_hp_start, 0)           \
    X(bool, vrell_defeat_talk, false)       \
    X(double, vrell_defeat_con, 0)          \
    X(double, balloon_con, 0)               \
    X(bool, wirewait, false)                \
    X(bool, summoning, false)               \
    X(double, summontimer, 0)               \
    X(double, mercy_add_amount, 0)          \
    X(std::string, ulwick_last_line, "")    \
    X(double, sidebcon, 0)                  \
    X(double, snowgrave_con, 0)             \
    X(double, snowgrave_timer, 0)           \
    X(double, attack_phase, 0)              \
    X(double, chosenattack, 0)              \
    X(double, talkcon, 0)                   \
    X(double, rr, 0)                        \
    X(double, endbattle, 0)                 \
    X(double, fn, -4)                       \
    X(double, fb, -4)                       \
    X(double, fntimer, 0)                   \
    X(double, sideb_talks, 0)

class obj_ulwickb2_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_ulwickb2_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_ulwickb2_enemy, OBJ_ULWICKB2_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

    // One balloon of a talk: who says it, and how long after the previous one closed.
    struct Balloon {
        const char* text = "";
        int line = 0;  // its line number among his lines
        bool ivrana = false;
        int gap = 0;
    };

private:
    void talk();
    void plan_talk();
    void talk_end();
    void bullets();
    void acts();
    void refuse_snowgrave();
    void freezing();
    void summon();
    std::vector<Balloon> talk_lines_;
    size_t talk_next_ = 0;
    int since_shown_ = 0, since_closed_ = 0;
};

// Stands where Ivrana stood when the rival is beaten by damage on the alternate route's brink.
class obj_ulwickb2_postBattle_ivrana : public eng::Instance {
    VEL_OBJECT(obj_ulwickb2_postBattle_ivrana, eng::Instance)
public:
    void create() override;
    void step() override;
};
