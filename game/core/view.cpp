/*
 * Reads and writes the camera rectangle directly in the room state's view 0, fetched afresh on
 * each call.
 */
#include "game/core/view.h"

#include "engine/core/world.h"

eng::View& view0() { return eng::world().room_state().views[0]; }

double camerax() { return view0().x; }
double cameray() { return view0().y; }
double camerawidth() { return view0().w; }
double cameraheight() { return view0().h; }
void camerax_set(double x) { view0().x = x; }
void cameray_set(double y) { view0().y = y; }
