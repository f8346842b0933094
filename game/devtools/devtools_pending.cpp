// Stand-ins while the testers are filled in.
#include "engine/core/diag.h"
#include "game/devtools/battletesters.h"

VEL_REGISTER(obj_battletester) {}
VEL_REGISTER(obj_bullettester) {}
VEL_REGISTER(obj_bullettester_enemy) {}
VEL_REGISTER(obj_danmaku_analyzer) {}
void obj_battletester::create() { eng::report_not_built("obj_battletester"); }
void obj_battletester::draw_gui() {}
void obj_bullettester::create() { eng::report_not_built("obj_bullettester"); }
void obj_bullettester::step() {}
void obj_bullettester::draw() {}
// Even with empty step and draw, the enemy gets the common enemy setup.
void obj_bullettester_enemy::create() { scr_enemy_object_init(*this); }
void obj_bullettester_enemy::step() {}
void obj_bullettester_enemy::draw() {}
// Passes each event on to the parent, as an empty override would swallow it.
void obj_bullettester_enemy::user_event(int n) { obj_monsterparent::user_event(n); }
void obj_danmaku_analyzer::create() {}
void obj_danmaku_analyzer::draw() {}
void obj_danmaku_analyzer::cleanup() {}
// The keys change nothing here: a forced attack of 3 stays 3, and -1 stays random.
double scr_attack_override(double current, double, const std::string&) { return current; }
