// View 0 as the field's camera.
#pragma once
#include "engine/core/instance.h"

double camerax();
double cameray();
double camerawidth();
double cameraheight();
void camerax_set(double x);
void cameray_set(double y);
bool scr_onscreen(const eng::Instance& inst);
bool scr_onscreen_tolerance(const eng::Instance& inst, double margin);
double scr_outside_camera(const eng::Instance& self, double margin);
void scr_darksize(eng::Instance& inst);
