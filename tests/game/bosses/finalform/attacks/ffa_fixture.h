// A final-form wave in a test world: three heroes at 100 HP, the boss standing in slot 0 at
// full HP with its attack of 13, a wave controller, the bullet box and the yellow heart. The
// turn timer is the test's: nothing counts it down unless a test does.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/finalform.h"
#include "game/state/globals.h"
#include "tests/game/battle/present/present_fixture.h"

namespace ffa_test {

class Wave : public present_test::Screen {
protected:
    int boss_id = eng::noone, ctrl_id = eng::noone;

    void SetUp() override {
        present_test::Screen::SetUp();
        party({1, 2, 3}, 100);
        enemies({1, 0, 0});
        global.monsterat[0] = 13;
        global.monsterhp[0] = global.monstermaxhp[0] = 4809;
        global.mercymod[0] = 0;
        global.turntimer = 600;
        global.tension = 0;
        global.inv = -1;
        auto* b = eng::instance_create<obj_jubbert_neo_enemy>(520, 160);
        boss_id = b->id;
        global.monsterinstance[0] = b->id;
        auto* c = eng::instance_create<obj_jneo_bulletcontroller>(520, 160);
        c->set_var("type", eng::Value(8.0));  // a wave type that makes nothing of its own
        c->set_var("target", eng::Value(0.0));
        c->set_var("mercyaccumulated", eng::Value(0.0));
        ctrl_id = c->id;
        eng::instance_create<obj_growtangle>(320, 170);
        frame(16);
        auto* h = eng::instance_create<obj_heart>(312, 162);
        h->color = 1;
    }

    eng::Instance* boss() { return eng::world().find_id(boss_id); }
    eng::Instance* ctrl() { return eng::world().find_id(ctrl_id); }
    double boss_field(const char* f) { return boss()->field(f).num(); }
    void set_boss(const char* f, double v) { boss()->set_var(f, eng::Value(v)); }
    double ctrl_field(const char* f) { return ctrl()->field(f).num(); }
    obj_heart* heart() { return eng::find<obj_heart>(); }
    void heart_at(double x, double y) {
        heart()->x = x;
        heart()->y = y;
    }
    // A shot standing still where it is put, so the next frame's collisions meet it there.
    int shot_at(double x, double y, bool big = false) {
        auto* s = eng::instance_create<obj_yheart_shot>(x, y);
        s->set_hspeed(0);
        s->friction = 0;
        if (big) {
            s->big = 1;
            s->damage = 4;
        }
        return s->id;
    }
    bool alive(int id) { return eng::world().find_id(id) != nullptr; }
    // The HP of the party's three characters.
    std::array<double, 3> party_hp() const { return {global.hp[1], global.hp[2], global.hp[3]}; }
    // Keeps the heart out of harm's way (its invulnerability) for `n` frames.
    void frames_safe(int n) {
        for (int i = 0; i < n; ++i) {
            global.inv = 5;
            frame();
        }
    }
};

}  // namespace ffa_test
