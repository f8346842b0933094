#include "game/battle/present/blcon.h"

VEL_REGISTER(obj_battleblcon) {}
void obj_battleblcon::create() { }
void obj_battleblcon::step() { }
void obj_battleblcon::draw() { }
obj_battleblcon::obj_battleblcon() {}
double blcon_ja_width([[maybe_unused]] const std::string& msg, [[maybe_unused]] double hspace) { return 0; }
