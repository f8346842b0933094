// The salesman of the city alley: an enemy whose MERCY comes only from a chain of deals, his
// laughing attack head with its minions, flying words and money vacuum, the warped box of the
// vacuum, and the hidden healing cherubs of his battles.
#pragma once
#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

#define OBJ_JUBBERT_ENEMY_FIELDS(X)     \
    X(double, bulletoverride, -1)       \
    X(double, enlarge_attack, 0)        \
    X(double, vacuum_attack, 0)         \
    X(double, singles_attack, 0)        \
    X(double, help_counter, 0)          \
    X(bool, party_heal, false)          \
    X(double, deal_counter, 0)          \
    X(double, deal_read, 0)             \
    X(double, correct_answer, 0)        \
    X(double, remx, 0)                  \
    X(double, remy, 0)                  \
    X(double, shakeamt, 0)              \
    X(double, expand_spam, 0)           \
    X(double, final_offer, 0)

class obj_jubbert_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_jubbert_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_jubbert_enemy, OBJ_JUBBERT_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

    // The stage table of the deals: labels, passing side, whether failing drains money.
    struct Label {
        const char* text;
        const char* key;
    };
    struct Deal {
        Label left, right;
        int pass;
        bool drains;
        double mercy;
    };
    static const Deal& deal(int stage);

private:
    void turn();
    void help_key();
    void acts();
    void deal_step();
    void say(double bx);
    void choice_box();
};

#define OBJ_JUBBERT_ATTACK_MODE_FIELDS(X) \
    X(double, creator, 0)                 \
    X(double, attack, 0)                  \
    X(double, damage, 40)                 \
    X(double, target, 0)                  \
    X(double, grazepoints, 4)             \
    X(double, state, 0)                   \
    X(double, firingspeed, 20)            \
    X(double, btimer, 0)                  \
    X(double, timer, 0)                   \
    X(double, mouthx, 46)                 \
    X(double, mouthy, 97)                 \
    X(double, pieceoffset_x, 12)          \
    X(double, pieceoffset_y, 94)          \
    X(double, headtop, eng::noone)        \
    X(double, jumpy, 0)                   \
    X(double, doublecount, 0)             \
    X(double, flip, 0)                    \
    X(double, made, 0)                    \
    X(double, inhalesfx, 0)               \
    X(double, inhale_voice, -1)           \
    X(double, effecttimer, 0)             \
    X(double, init, 0)

// The laughing head that stands in for the salesman while he attacks.
class obj_jubbert_attack_mode : public obj_bulletparent {
    VEL_OBJECT(obj_jubbert_attack_mode, obj_bulletparent)
public:
    VEL_FIELDS(obj_jubbert_attack_mode, OBJ_JUBBERT_ATTACK_MODE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void animation_end() override;
    // The mouth in room pixels.
    double mouth_x() const { return x + mouthx; }
    double mouth_y() const { return y + mouthy; }

private:
    void fire();
    void minion();
    void word();
    void inhale();
    void stop_inhale();
};

// The top jaw: drawn in front of the head, harmless.
class obj_jubbert_headtop : public obj_bulletparent {
    VEL_OBJECT(obj_jubbert_headtop, obj_bulletparent)
public:
    void create() override;
};

#define OBJ_JUBBERT_JUMPER_FIELDS(X) \
    X(double, jumper, 0)             \
    X(double, jumpstate, 1)          \
    X(double, grav, 0)               \
    X(double, truegravity, 0)        \
    X(double, flip, 1)               \
    X(double, timer, 0)              \
    X(double, yscale, 1)             \
    X(double, restarted, 0)          \
    X(double, mouth, 0)              \
    X(double, init, 0)

// A little copy of the salesman that walks the box's floor or ceiling and may leap once.
class obj_jubbert_jumper : public obj_collidebullet {
    VEL_OBJECT(obj_jubbert_jumper, obj_collidebullet)
public:
    VEL_FIELDS(obj_jubbert_jumper, OBJ_JUBBERT_JUMPER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_JUBBERT_WORDBULLET_FIELDS(X) \
    X(int, bulletletter, '$')            \
    X(double, type, 0)                   \
    X(double, mouthx, 0)                 \
    X(double, creator, eng::noone)       \
    X(double, offset, 0)                 \
    X(double, truey, 0)                  \
    X(double, sinesize, 0)               \
    X(double, sinesign, 0)               \
    X(double, targetx, 0)                \
    X(double, targety, 0)                \
    X(double, fauxdirection, 180)        \
    X(double, tracked, 0)                \
    X(double, scale, 1)

// One letter of a word the head spits.
class obj_jubbert_wordbullet : public obj_collidebullet {
    VEL_OBJECT(obj_jubbert_wordbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_jubbert_wordbullet, OBJ_JUBBERT_WORDBULLET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// A banknote the vacuum draws across the box into the mouth.
class obj_jubbert_dollar : public obj_collidebullet {
    VEL_OBJECT(obj_jubbert_dollar, obj_collidebullet)
public:
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_JUBBERT_WARPED_BOX_FIELDS(X) \
    X(double, minx, 0)                   \
    X(double, maxx, 0)                   \
    X(double, miny, 0)                   \
    X(double, maxy, 0)                   \
    X(double, suckx, 0)                  \
    X(double, upper_sucky, 0)            \
    X(double, lower_sucky, 0)            \
    X(double, suckpower, 0)              \
    X(double, timer, 0)                  \
    X(double, snapback, 0)               \
    X(double, rborder, 0)

// The bullet box stretched into a funnel toward the mouth; it holds the heart itself.
class obj_jubbert_warped_box : public obj_bulletparent {
    VEL_OBJECT(obj_jubbert_warped_box, obj_bulletparent)
public:
    VEL_FIELDS(obj_jubbert_warped_box, OBJ_JUBBERT_WARPED_BOX_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    void room_end() override;
};

#define OBJ_JUBBERT_CHERUB_FIELDS(X) \
    X(double, xhome, 0)              \
    X(double, yhome, 0)              \
    X(double, xspawn, 0)             \
    X(double, yspawn, 0)             \
    X(double, offset, 0)             \
    X(double, xoff, 0)               \
    X(double, yoff, 0)               \
    X(double, timer, 0)              \
    X(double, target, 0)             \
    X(bool, healer, false)           \
    X(double, heal_state, 0)

// A cherub that flies in beside a hero in green sparkles; a healer heals the party.
class obj_jubbert_cherub : public eng::Instance {
    VEL_OBJECT(obj_jubbert_cherub, eng::Instance)
public:
    VEL_FIELDS(obj_jubbert_cherub, OBJ_JUBBERT_CHERUB_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// Heals every hero in the party: kind 0 half the maximum HP, 1 a fifth, 2 one HP, else 0.
void scr_jubbert_heal(double kind);
