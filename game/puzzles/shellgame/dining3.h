// The third dining room's platter search, a rigged game: the Queen drops 56 covered platters,
// claims one hides the key, and reshuffles them after every third lid lifted. From the first
// reshuffle on one of them is a dog carrying a table.
#pragma once
#include <utility>
#include <vector>

#include <string>

#include "engine/core/instance.h"
#include "game/cutscene/scene_fields.h"
#include "game/overworld/interact.h"

class obj_saucer;

#define OBJ_CONTROLLER_DINING3_FIELDS(X)       \
    X(double, con, 0)                          \
    X(double, dogcon, 0)                       \
    X(double, timer, 0)                        \
    X(double, checkCount, 0)                   \
    X(double, attempt, 0)                      \
    X(double, dogSpawned, 0)                   \
    X(double, key, 0)                          \
    X(bool, weird, false)                      \
    X(double, blocker, eng::noone)             \
    X(double, entrance_block, eng::noone)      \
    X(double, queen_monitor, eng::noone)       \
    X(double, queen_monitor2, eng::noone)      \
    X(double, table, eng::noone)               \
    X(double, basex, 0)                        \
    X(double, basey, 0)                        \
    X(double, starty, 0)                       \
    X(std::string, loc, "")                    \
    X(std::string, moveloc, "")                \
    X(double, dogtable, eng::noone)            \
    X(double, sparkletimer, 0)                 \
    CUTSCENE_PARTY_ACTOR_FIELDS(X)

class obj_controller_dining3 : public eng::Instance {
    VEL_OBJECT(obj_controller_dining3, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dining3, OBJ_CONTROLLER_DINING3_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    void cleanup() override;

    // The 56 places, the same in every shuffle.
    static const std::vector<std::pair<double, double>>& places();

private:
    void monitors(const char* field);
    void drop_platters();
    void place_dog_table();
    void search_step();
    void reveal_step();
    void board(bool botright);
    void ride_step();
};

#define OBJ_DOGTABLE_IDLE_FIELDS(X) \
    X(double, con, 0)               \
    X(double, icon, 0)              \
    X(double, raise, 18)            \
    X(double, draw_mode, 0)         \
    X(double, toss, 0)              \
    X(std::string, tossdir, "left") \
    X(double, lid, eng::noone)      \
    X(double, lidtimer, 0)          \
    X(double, timer, 0)

// The platter that walks: a dog under a platter, found among the lids.
class obj_dogtable_idle : public obj_interactable {
    VEL_OBJECT(obj_dogtable_idle, obj_interactable)
public:
    obj_dogtable_idle();
    VEL_FIELDS(obj_dogtable_idle, OBJ_DOGTABLE_IDLE_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;
    void on_lid(obj_saucer& lid);
};
