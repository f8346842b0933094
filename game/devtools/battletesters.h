// Developer tools for battles: the encounter picker beside a chase enemy, the endless bullet
// tester with its test enemies, the hit-area overlay and the forced-attack picker.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/battle/enemy/enemy.h"

#define OBJ_BATTLETESTER_FIELDS(X)  \
    X(double, encountermin, 1)      \
    X(double, encountermax, 999)

class obj_battletester : public eng::Instance {
    VEL_OBJECT(obj_battletester, eng::Instance)
public:
    VEL_FIELDS(obj_battletester, OBJ_BATTLETESTER_FIELDS)
    void create() override;
    void draw_gui() override;
};

#define OBJ_BULLETTESTER_FIELDS(X)  \
    X(double, spawntype, 0)         \
    X(double, timer, 0)             \
    X(double, change, 1)

class obj_bullettester : public eng::Instance {
    VEL_OBJECT(obj_bullettester, eng::Instance)
public:
    VEL_FIELDS(obj_bullettester, OBJ_BULLETTESTER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void room_end() override;
};

#define OBJ_BULLETTESTER_ENEMY_FIELDS(X)  \
    X(double, timer, 0)                   \
    X(double, myspawner, -4)              \
    X(double, spawntype, 0)

class obj_bullettester_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_bullettester_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_bullettester_enemy, OBJ_BULLETTESTER_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
};

class obj_danmaku_analyzer : public eng::Instance {
    VEL_OBJECT(obj_danmaku_analyzer, eng::Instance)
public:
    void create() override;
    void draw() override;
    void cleanup() override;
    int mysurface = -1;
};

// The boss's forced-attack number after this frame's keys (-1 = random).
double scr_attack_override(double current, double count, const std::string& name);
