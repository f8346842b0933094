// Enemy speech balloons, the darkening behind the enemies' talk, the flavour line the
// enemies compete for, and the markers that play in place of a hero.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/base/value.h"

// The speech of that kind at (x, y), left in the caller's `myblcon` (`mywriter` for kind 0);
// null for a kind that makes nothing.
eng::Instance* scr_enemyblcon(eng::Instance& self, double x, double y, int kind);
// A balloon beside a hero (number, name or two-letter form); null when that hero is absent.
eng::Instance* scr_heroblcon(const eng::Value& hero);
bool scr_messagepriority(double p);

// The lines of one talk in the battle box, in order from index 0; close() gives the last
// one the closing mark.
struct TalkLines {
    int n = 0;
    void add(const char* text, const std::string& key);
    void close();
};
// Who speaks in the box next: the voice (typer), the face and its expression.
void talk_voice(double typer, double face, double expression);
// The darkening behind the enemies' talk, once.
void darken_for_talk();
// The bullet box at its place under the enemies, once.
void open_bullet_box();
// Run by a talking enemy every frame of its talk: the balloons end by time or confirm (after
// `skip` frames), and once
// the turn has moved on to the bullets the heart flies in and the box opens.
void talk_into_wave(eng::Instance& self, double skip = 15);

#define OBJ_DARKENER_FIELDS(X)  \
    X(double, darken, 1)        \
    X(double, darkamt, 0)

class obj_darkener : public eng::Instance {
    VEL_OBJECT(obj_darkener, eng::Instance)
public:
    VEL_FIELDS(obj_darkener, OBJ_DARKENER_FIELDS)
    void create() override;
    void draw() override;
    void destroy() override;
    // The darkness its next draw lays over the view (0..1 alpha of black), and where, in room
    // coordinates (inclusive corners).
    double next_shade() const { return next_darkamt() / 20; }
    static void shade_bounds(double& x1, double& y1, double& x2, double& y2);
    // Someone drawn just before it has laid that shade already, over the same pixels: its next
    // draw leaves the view alone.
    void shade_laid() { shade_laid_ = true; }

private:
    double next_darkamt() const;
    bool shade_laid_ = false;
};

#define OBJ_BATTLE_MARKER_FIELDS(X)     \
    X(double, sourceobject, 0)          \
    X(double, endanimation, 0)          \
    X(double, destroyoncomplete, 0)     \
    X(bool, loop, false)

class obj_battle_marker : public eng::Instance {
    VEL_OBJECT(obj_battle_marker, eng::Instance)
public:
    VEL_FIELDS(obj_battle_marker, OBJ_BATTLE_MARKER_FIELDS)
    void step() override;
    void animation_end() override;
    void destroy() override;
};

eng::Instance* scr_battle_marker(double x, double y, int sprite);
// The marker made for a defending Akwen or Zunka; `made` is false when the hero is not
// defending (nothing happens), true with null for another defending hero.
eng::Instance* scr_guardpeek(eng::Instance& hero, bool* made = nullptr);
