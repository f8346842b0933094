// What the city's enemies share: the talk that opens their turn, the hand-over from the
// balloon to the bullets, the end of an ACT answer, and the bullet box's edges.
#pragma once
#include <string>

#include "game/battle/enemy/enemy.h"

namespace city {

// The box's outer edges and centre; `ok` is false while there is no box.
struct Box {
    bool ok = false;
    double l = 0, r = 0, t = 0, b = 0, cx = 0, cy = 0;
    double w() const { return r - l; }
    double h() const { return b - t; }
};
Box box();

// The opening of a talk: a target for the wave, the darkening, the balloon voice, then `text`
// in a long balloon of kind 10 at (bx, by). Marks the talk as made.
void talk(obj_monsterparent& e, std::string_view text, double bx, double by);
// While the talk lasts: the balloon may be skipped, and once the bullets' turn has come the
// heart flies in and the box opens.
void while_talking(obj_monsterparent& e);
// The last steps of every ACT answer: the hero poses end and the next ACT runs once no text
// is left; simultaneous texts close together.
void act_end(obj_monsterparent& e);
// The common start of a city enemy's creation: the enemy's own set-up, its talk time, and
// its idle, hurt and spared looks at the idle animation speed.
void init_enemy(obj_monsterparent& e, const char* idle, const char* hurt, const char* spared, double anim);
// A companion's simultaneous ACT whose line is already set: its mercy, its text among the
// others, and its counter left at 20 when its line comes first, else 0.
void simul_answer(obj_monsterparent& e, const char* hero, double mercy, double order, double& counter);
// Every living enemy of that kind.
int count_alive(const char* object);
// Mercy reached its maximum.
bool spareable(const obj_monsterparent& e);
bool ivrana_in_party();
bool tired(const obj_monsterparent& e);

}  // namespace city
