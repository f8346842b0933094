// The three musicians of the rhythm battle. None of them can be beaten, tired or spared: the
// battle is won only when all three dance at once. The leader plays the solo track for the
// whole battle and keeps its position in frames (`solotimer`), which the bullet wave follows;
// it also runs the companions' dance lesson and the win.
#pragma once
#include "game/battle/enemy/enemy.h"

#define MUSICTRIO_MEMBER_FIELDS(X)   \
    X(double, dancing, 0)            \
    X(double, danceCounter, 0)       \
    X(double, groove, 0)             \
    X(double, heal, 0)               \
    X(double, postattackscene, 0)    \
    X(double, hurtstate2, 0)         \
    X(double, learnedAct, 0)         \
    X(double, phasestart, 0)         \
    X(double, siner2, 0)             \
    X(double, musicalnotetimer, 0)   \
    X(double, updatetimer, 0)        \
    X(double, dance_index, 0)        \
    X(double, dancetimer, 0)

// What the three share: talk, the start of the bullet phase, the wave frame, the dance ACTs
// and their drawing. A member stands in for the leader (and Vod'a for Q_Q) when it is gone.
class obj_musictrio_member : public obj_monsterparent {
    VEL_OBJECT(obj_musictrio_member, obj_monsterparent)
public:
    VEL_FIELDS(obj_musictrio_member, MUSICTRIO_MEMBER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

    // 0 leader, 1 Q_Q, 2 Vod'a: the row of its label and its order in every narration.
    virtual int rank() const { return 0; }
    // The member's one-line check, its idle and dancing talk lines.
    virtual void talk_line() {}

protected:
    void turn();
    void acts();
    void bullet_phase_start();
    void wave_frame();
    void end_of_phase();
    void dance_with(const char* hero, double& counter, double order);
    virtual void draw_figure();
};

// The leader standing in the battle, or null.
class obj_ruzer_enemy;
obj_ruzer_enemy* trio_leader();
// The member of that rank in the battle (still in its slot), or null.
obj_musictrio_member* trio_member(int rank);
// Every member of the battle is dancing.
bool trio_all_dancing();

#define OBJ_RUZER_ENEMY_FIELDS(X)           \
    X(double, solo_stream, -1)              \
    X(double, solo_music, -1)               \
    X(double, solotimer, 0)                 \
    X(double, musical_bullet_difficulty, 0) \
    X(double, actCounter, 0)                \
    X(double, dancecon, 0)                  \
    X(double, dancescenetimer, 0)           \
    X(double, dancescenetimer2, 0)          \
    X(double, zunpose, -4)                  \
    X(double, akwpose, -4)                  \
    X(double, endcon, 0)                    \
    X(double, endtimer, 0)                  \
    X(double, learnedhowtoact, 0)           \
    X(double, letsdance, 0)                 \
    X(double, letsdance2, 0)                \
    X(double, letsdance3, 0)                \
    X(double, stoppeddance, 0)              \
    X(double, simultotal_funny, 0)          \
    X(double, controller, -4)

class obj_ruzer_enemy : public obj_musictrio_member {
    VEL_OBJECT(obj_ruzer_enemy, obj_musictrio_member)
public:
    VEL_FIELDS(obj_ruzer_enemy, OBJ_RUZER_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void cleanup() override;
    int rank() const override { return 0; }
    void talk_line() override;

private:
    void lesson();
    void win();
};

#define OBJ_QQ_ENEMY_FIELDS(X)  \
    X(double, timer, 0)         \
    X(double, timerB, 0)        \
    X(double, down, 0)

class obj_qq_enemy : public obj_musictrio_member {
    VEL_OBJECT(obj_qq_enemy, obj_musictrio_member)
public:
    VEL_FIELDS(obj_qq_enemy, OBJ_QQ_ENEMY_FIELDS)
    void create() override;
    void user_event(int n) override;
    int rank() const override { return 1; }
    void talk_line() override;

private:
    void draw_figure() override;
};

#define OBJ_HATGUY_ENEMY_FIELDS(X) X(double, dancedwithzunka, 0)

class obj_hatguy_enemy : public obj_musictrio_member {
    VEL_OBJECT(obj_hatguy_enemy, obj_musictrio_member)
public:
    VEL_FIELDS(obj_hatguy_enemy, OBJ_HATGUY_ENEMY_FIELDS)
    void create() override;
    int rank() const override { return 2; }
    void talk_line() override;
};

// The next turn's battle message (Q_Q's status routine), written even when Q_Q has left.
void trio_status_message();
