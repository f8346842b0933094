// Faces beside dialogue text: the portrait (obj_face, of the family obj_face_parent), the
// small faces that slide in (obj_smallface, prepared in ten slots), and the mini faces.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/base/value.h"

#define OBJ_FACE_PARENT_FIELDS(X)  \
    X(double, mouthmove, 0)        \
    X(double, mouthtimer, 0)       \
    X(double, face_index, 0)       \
    X(double, rate, 1)             \
    X(double, buffer, 4)

class obj_face_parent : public eng::Instance {
    VEL_OBJECT(obj_face_parent, eng::Instance)
public:
    VEL_FIELDS(obj_face_parent, OBJ_FACE_PARENT_FIELDS)
    void step() override;
    void draw() override {}
};

#define OBJ_FACE_FIELDS(X)                                                        \
    X(double, nowface, 0)                                                         \
    X(double, facechange, 2)                                                      \
    X(double, f, 1)                                                               \
    X(int, draws_shown, 0) /* draws in which the portrait was visible (tests) */

class obj_face : public obj_face_parent {
    VEL_OBJECT(obj_face, obj_face_parent)
public:
    VEL_FIELDS(obj_face, OBJ_FACE_FIELDS)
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
    // Where the portrait's picture is drawn now, in room coordinates; false when none shows.
    bool shown_rect(double& x1, double& y1, double& x2, double& y2) const;
};

#define OBJ_SMALLFACE_FIELDS(X)       \
    X(std::string, mystring, {})      \
    X(std::string, partstring, " ")   \
    X(double, part, 1)                \
    X(double, type, 0)                \
    X(double, active, 0)              \
    X(double, finished, 0)            \
    X(double, mycolor, 16777215)      \
    X(double, writergod, eng::noone)  \
    X(double, facealpha, 0)

class obj_smallface : public eng::Instance {
    VEL_OBJECT(obj_smallface, eng::Instance)
public:
    VEL_FIELDS(obj_smallface, OBJ_SMALLFACE_FIELDS)
    void alarm_event(int n) override;
    void draw() override;
    void draw_gui() override;

private:
    // The inside of the box its words are said in, in the coordinates it draws in.
    struct Inside {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    // `portrait`: where the box's portrait stands, in the same coordinates, or null.
    void render(double dx, double dy, const Inside* box, const Inside* portrait);
};

// Portrait sprite names per character (set sprites append the expression: name + "_" + e).
int face_sprite_for(double fc, double fe, bool dark, double& frame, double& dx, double& dy,
                    int& body_sprite);

void scr_smallface_reset(int slot);
// The words of a small face's line as it shows them: it draws its line as it stands, so the
// typewriter's pauses and closing marks (`^1`, a last `/` or `%`) and escapes are taken out.
std::string aside_words(const std::string& line);
void scr_smallface(int slot, const eng::Value& who, double frame, const eng::Value& x,
                   const eng::Value& y, const std::string& line);
void scr_miniface_init_ruzer();
void scr_miniface_init_duvudu();
