// The two telephone attacks. The phone call drops a ringing phone that the boss answers,
// shouts into, and holds out to the player, which starts the egg arm (or, in its last form, a
// harmless stream of tiny heads). The phone hands: a big head crawls in on two phone hands,
// shooting, and the heart's shots push it back.
#pragma once
#include <string>

#include "game/bosses/finalform/attacks/ffa_common.h"

// state runs from 0 to 7. talktimer has two uses: below zero it counts a pause, and while talking
// is set it counts up to talkmax, so -15 gives a wait of 15 steps before the first ring. isattack
// lets the handover happen outside the bullet phase.
#define OBJ_JNEO_PHONECALL_FIELDS(X)  \
    X(double, state, 0)               \
    X(double, talktimer, -15)         \
    X(double, talkmax, 45)            \
    X(bool, talking, false)           \
    X(bool, writeline, false)         \
    X(double, isattack, 0)            \
    X(double, target, -1)             \
    X(double, skipintro, 0)           \
    X(double, ringtimer, 0)           \
    X(double, siner, 0)               \
    X(double, ydrop, 0)               \
    X(double, fadealpha, 1)           \
    X(double, textboxdistance, 20)    \
    X(double, textboxoffsetx, 0)      \
    X(double, textboxoffsety, 0)      \
    X(double, init, 0)                \
    X(double, restx, 0)               \
    X(double, resty, 0)

// The maker places the phone where it should come to rest and may set skipintro, isattack and
// target before its first step.
class obj_jneo_phonecall : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_phonecall, obj_bulletparent)
public:
    VEL_FIELDS(obj_jneo_phonecall, OBJ_JNEO_PHONECALL_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;

private:
    void line(const std::string& text, const std::string& key);
    // Must run once only; it sets state 7 to make sure of that.
    void hand_over();
};

// The two hand fields hold instance ids, with -4 for none, and are looked up on each use because a
// hand may be gone.
#define OBJ_JNEO_PHONEHAND_MASTER_FIELDS(X) \
    X(double, difficulty, 0)                \
    X(double, xdist, 70)                    \
    X(double, phonehand_top, -4)            \
    X(double, phonehand_bottom, -4)         \
    X(double, siner, 0)                     \
    X(double, bluesiner, 0)                 \
    X(double, btimer, 0)                    \
    X(double, visibiliytimer, 0)            \
    X(double, opentimer, 0)                 \
    X(double, grazeclear, 0)                \
    X(double, started, 0)

// Creates its two hands itself. They depend on it for position, fade and visibility.
class obj_jneo_phonehand_master : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_phonehand_master, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_phonehand_master, OBJ_JNEO_PHONEHAND_MASTER_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void shot_hit(obj_yheart_shot& s) override;
};

#define OBJ_JNEO_PHONEHAND_FIELDS(X)       \
    X(std::string, orientation, "top")     \
    X(double, boss, -4)                    \
    X(double, alt, 0)                      \
    X(double, jointx, 999)                 \
    X(double, jointy, 999)                 \
    X(double, remjointy, 999)              \
    X(double, crawlsiner, 0)               \
    X(double, amplitude, 4)                \
    X(double, period, 5)                   \
    X(double, btimer, 0)                   \
    X(double, started, 0)

// Without its head a hand neither moves nor draws, since both methods return when the lookup
// fails.
class obj_jneo_phonehand : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_phonehand, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_phonehand, OBJ_JNEO_PHONEHAND_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // Shots do nothing to a hand and are not spent by it; only the head reacts and passes the push
    // on.
    void shot_hit(obj_yheart_shot&) override {}
    // Any text other than "top" counts as the bottom hand.
    bool top() const { return orientation == "top"; }
};

// Set to 5 for a blink and counted down; draw() divides it by 5 for the overlay's alpha. It is
// lowered in the step that sets it, so the brightest value drawn is 0.8.
#define OBJ_JNEO_MMX_SPREADSHOT_FIELDS(X) X(double, flash, 0)

class obj_jneo_mmx_spreadshot : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_mmx_spreadshot, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_mmx_spreadshot, OBJ_JNEO_MMX_SPREADSHOT_FIELDS)
    void create() override;
    void step() override;
    // Only alarm 0 bursts the shell, and whoever fires the shell must set it.
    void alarm_event(int n) override;
    void draw() override;
};

// Has no timer of its own: it makes heads for as long as it exists.
class obj_jneo_phonecall_eggbo_stream : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_phonecall_eggbo_stream, obj_bulletparent)
public:
    void step() override;
    void draw() override {}
};

#define OBJ_JNEO_PHONECALL_JNEOHEAD_FIELDS(X) \
    X(double, timer, 0)                       \
    X(double, life, 4)                        \
    X(double, homingfactor, 0)                \
    X(double, maxhomingfactor, 2)

// Lives 4 or 5 steps, then pops and shakes one of the boss's parts.
class obj_jneo_phonecall_jneohead : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_phonecall_jneohead, obj_bulletparent)
public:
    VEL_FIELDS(obj_jneo_phonecall_jneohead, OBJ_JNEO_PHONECALL_JNEOHEAD_FIELDS)
    void create() override;
    void step() override;
};
