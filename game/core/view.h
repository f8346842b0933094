// Where view 0 looks: the field's camera position, which boxes, menus and text place
// themselves by. Kept low so every area can read it without knowing the field.
#pragma once

double camerax();
double cameray();
double camerawidth();
double cameraheight();
void camerax_set(double x);
void cameray_set(double y);
