// Faces beside dialogue text: the portrait (obj_face, of the family obj_face_parent), the
// small faces that slide in (obj_smallface, prepared in ten slots), and the mini faces.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/core/value.h"

class obj_face_parent : public eng::Instance {
    VEL_OBJECT(obj_face_parent, eng::Instance)
public:
    double mouthmove = 0;
    double mouthtimer = 0;
    double face_index = 0;
    double rate = 1;
    double buffer = 4;
    void step() override;
    void draw() override {}
};

class obj_face : public obj_face_parent {
    VEL_OBJECT(obj_face, obj_face_parent)
public:
    double nowface = 0;
    double facechange = 2;
    double f = 1;
    void create() override;
    void draw() override;
    // What the portrait would draw for fc/fe now: the sprite, its frame and the offset.
    struct Pick {
        int sprite = -1;
        double frame = 0;
        double dx = 0, dy = 0;
        bool drawn = false;
    };
    Pick pick() const;
    int draws_shown = 0;  // draws in which the portrait was visible (tests)
};

class obj_smallface : public eng::Instance {
    VEL_OBJECT(obj_smallface, eng::Instance)
public:
    std::string mystring;
    std::string partstring = " ";
    double part = 1;
    double type = 0;
    double active = 0;
    double finished = 0;
    double mycolor = 16777215;
    double writergod = eng::noone;
    double facealpha = 0;
    void alarm_event(int n) override;
    void draw() override;
    void draw_gui() override;

private:
    void render(double dx, double dy);
};

// Portrait sprite names per character (set sprites append the expression: name + "_" + e).
int face_sprite_for(double fc, double fe, bool dark, double& frame, double& dx, double& dy,
                    int& body_sprite);

void scr_smallface_reset(int slot);
void scr_smallface(int slot, const eng::Value& who, double frame, const eng::Value& x,
                   const eng::Value& y, const std::string& line);
void scr_miniface_init_ruzer();
void scr_miniface_init_duvudu();
