#include "game/battle/present/growtangle.h"

VEL_REGISTER(obj_battlesolid) {}
VEL_REGISTER(obj_growtangle) {}
void obj_growtangle::create() { }
void obj_growtangle::step() { }
void obj_growtangle::end_step() { }
void obj_growtangle::draw() { }
void obj_growtangle::destroy() { }
void obj_growtangle::make_custom_box() { }
obj_growtangle::obj_growtangle() {}
eng::Color box_edge_colour() { return 0; }
