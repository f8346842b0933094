// Easing curves: normalised forms by type number (-3 bounce .. 7 circular) and the
// classic (time, start, change, duration) family.
#pragma once

// The normalised forms expect t in 0..1 and round type down; a number without a curve gives t
// back.
double scr_ease_in(double t, double type);
double scr_ease_out(double t, double type);
double scr_ease_inout(double t, double type);
double lerp_ease_in(double a, double b, double t, double type);
double lerp_ease_out(double a, double b, double t, double type);
double lerp_ease_inout(double a, double b, double t, double type);
// With both flags set the in-out curve is used; with neither, plain linear interpolation, whatever
// the type.
double lerp_ease_ext(double a, double b, bool ease_in, bool ease_out, double t, double type);
double scr_ease_in_dx(double t, double b, double c, double d, double type);

double ease_linear(double t, double b, double c, double d);
double EaseOutBounce(double t, double b, double c, double d);

// Declares the in, out and in-out functions of one curve by pasting its name. A curve added to
// easing.cpp needs a line below to be visible to includers.
#define VEL_EASE_DECL(curve)                                \
    double ease_in_##curve(double t, double b, double c, double d); \
    double ease_out_##curve(double t, double b, double c, double d); \
    double ease_inout_##curve(double t, double b, double c, double d);
VEL_EASE_DECL(back)
VEL_EASE_DECL(bounce)
VEL_EASE_DECL(circ)
VEL_EASE_DECL(cubic)
VEL_EASE_DECL(elastic)
VEL_EASE_DECL(expo)
VEL_EASE_DECL(quad)
VEL_EASE_DECL(quart)
VEL_EASE_DECL(quint)
VEL_EASE_DECL(sine)
#undef VEL_EASE_DECL
