// The giant-robot boxing duel's shared pieces: the round counter and the boxing phase every
// duel object reads, the short finders for the duel's single instances, the sounds by role,
// the harmful box every queen attack is made of, the graze box and the boss bar.
#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/instance.h"

class o_boxingcontroller;
class o_boxingqueen;
class o_boxinghud;
class obj_ridodazuz_enemy;

namespace boxing {

// The duel's single instances (null when absent).
o_boxingcontroller* robot();
o_boxingqueen* queen();
o_boxinghud* hud();
obj_ridodazuz_enemy* giant_queen();

// The room of the arcade version, where the duel has no battle around it.
bool arcade_room();
// The HUD's round count: 2, 1, 0 for rounds 1-3 (0 without a HUD).
double rounds_left();

// Every sound of the duel has a story form and an arcade form.
enum class Sfx {
    move, miss, hurt, hurt_hit, hurt_thud, punch_hit, finisher_a, finisher_b, graze, round_change,
    swing, lunge, kick, yell, splash, telegraph, laser, laugh, dive, landing, dizzy_hit, power_up,
    heal, tp, intro_land, round1, round2, round3, fight_card, round_start, squeak, duck,
};
// Plays it (arcade form when `arcade`), returning the playing instance.
double play(Sfx s, bool arcade, double pitch = 1);
void stop(Sfx s);

// A screen shake of 2 pixels; a shake already running is reused.
void shake2();
// Halfway to the target each frame, exactly on it once within 2 pixels.
double glide_to(double v, double target);
// The robot's head by the machine's head part (flag 220).
int head_sprite();
// A copy of `of` as it looks now that fades by `fade` a frame, `depth_step` layers behind it.
eng::Instance* copy_of(const eng::Instance& of, double fade, double depth_step, double xscale);

// Removes every instance of the named types (a name not registered is skipped).
void remove_all(std::initializer_list<const char*> types);

// Areas of the duel that come later: each logs "not built yet" once and lets the duel go on.
void later(const char* what);

}  // namespace boxing

#define O_BOXING_HITBOX_FIELDS(X)               \
    X(double, timer, 2)                         \
    X(double, damage, 10)                       \
    X(double, give_invincibility, 18)           \
    X(double, give_hurt, 22)                    \
    X(double, hit_dodging, 0)                   \
    X(double, hit_ducking, 0)                   \
    X(double, hit_jumping, 1)                   \
    X(double, hit_direction, 0)                 \
    X(double, grazed, 0)                        \
    X(double, graze_only, 0)                    \
    X(double, final_attack, 0)                  \
    X(double, baseball, 0)                      \
    X(double, kick, 0)                          \
    X(double, has_tutorial_kick_hit_player, 0)  \
    X(double, maker_id, -1)                     \
    X(double, tpgain, 10)

// One harmful thing of the duel: its creator shapes it right after creating it; it lives
// `timer` frames.
class o_boxing_hitbox : public eng::Instance {
    VEL_OBJECT(o_boxing_hitbox, eng::Instance)
public:
    VEL_FIELDS(o_boxing_hitbox, O_BOXING_HITBOX_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void draw() override;
};
// A hitbox of the queen at (x, y) with the given scale; the defaults stand for the rest.
o_boxing_hitbox* make_hitbox(double x, double y, double xscale, double yscale);

#define O_BOXINGGRAZE_FIELDS(X)  \
    X(double, confirm, 0)        \
    X(double, tpgain, 0)

// The robot's graze area: touching an attack without being hit gives TP and shortens the turn.
class o_boxinggraze : public eng::Instance {
    VEL_OBJECT(o_boxinggraze, eng::Instance)
public:
    VEL_FIELDS(o_boxinggraze, O_BOXINGGRAZE_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
    void on_hitbox(o_boxing_hitbox& box);
};

#define O_BOXINGHUD_FIELDS(X)           \
    X(double, topyy, 50)                \
    X(double, sub_healthbar_count, 2)   \
    X(double, healthbar_flash, 0)       \
    X(double, hide_ui, 0)               \
    X(double, hide_ui_quick, 0)         \
    X(std::string, boss_word, "BOSS")   \
    X(double, boss_font, -1)

// The queen robot's boss bar with its round pips; where a round ends.
class o_boxinghud : public eng::Instance {
    VEL_OBJECT(o_boxinghud, eng::Instance)
public:
    VEL_FIELDS(o_boxinghud, O_BOXINGHUD_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    // One frame of its work; `paint` false when nothing is drawn this frame.
    void update(bool paint);
    // Her bar ran out: the next round with its animation, or the arcade ending.
    void end_round();
    // Into the next round; `loud` false for the quiet change of a looped order, which shows
    // only in the bars and the turn's closing message.
    void change_round(bool loud);
};
