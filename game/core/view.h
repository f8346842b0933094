// Where view 0 looks: the field's camera position, which boxes, menus and text place
// themselves by. Kept low so every area can read it without knowing the field.
#pragma once

namespace eng {
struct View;
}

// View 0 itself.
eng::View& view0();
double camerax();
double cameray();
double camerawidth();
double cameraheight();
void camerax_set(double x);
void cameray_set(double y);
