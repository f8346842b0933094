// The last journey's enemies that the old encounters still name: each stands with its own
// stats and ACT menu from the monster table, says a line in a balloon, sends the shared diamond
// patterns at the heart, and is won over by any ACT but Check (one whose only ACT is Check
// tires of the fight a little every wave instead). Spared, beaten or frozen like any enemy.
#pragma once
#include "game/battle/enemy/enemy.h"

// One line and its key.
struct PlainLine {
    const char* text;
    const char* key;
};

struct PlainFoeLines {
    const char* object;
    const char* idle;
    const char* hurt;
    const char* spared;
    PlainLine check;
    PlainLine talk[2];
    PlainLine flavour;
    PlainLine acts[3];  // ACT rows 1 to 3 of the monster table
};

#define OBJ_PLAIN_FOE_FIELDS(X) X(double, waves, 0)

class obj_plain_foe : public obj_monsterparent {
    VEL_OBJECT(obj_plain_foe, obj_monsterparent)
public:
    VEL_FIELDS(obj_plain_foe, OBJ_PLAIN_FOE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

    // Its lines and looks, found by its own type's name; never null.
    const PlainFoeLines& lines() const;

private:
    void turn();
    void acts();
};

#define PLAIN_FOE(N)                        \
    class N : public obj_plain_foe {        \
        VEL_OBJECT(N, obj_plain_foe)        \
    };
PLAIN_FOE(obj_diamondenemy)
PLAIN_FOE(obj_heartenemy)
PLAIN_FOE(obj_smallcheckers_enemy)
PLAIN_FOE(obj_hoxbyboss2)
PLAIN_FOE(obj_dustle_enemy)
PLAIN_FOE(obj_cubbin_enemy)
PLAIN_FOE(obj_snapletenemy)
PLAIN_FOE(obj_joker)
PLAIN_FOE(obj_headthumpa)
PLAIN_FOE(obj_king_boss)
#undef PLAIN_FOE
