#include "game/enemies/legacy/legacy_enemies.h"

#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/state/globals.h"
#include "game/util/names.h"

#define OBJ_LEGACY_FIGHT_STARTER_FIELDS(X) X(double, encounter, 0)

namespace {

// Carried across the room change; once the tester's room stands, it starts the fight.
class obj_legacy_fight_starter : public eng::Instance {
    VEL_OBJECT(obj_legacy_fight_starter, eng::Instance)
public:
    VEL_FIELDS(obj_legacy_fight_starter, OBJ_LEGACY_FIGHT_STARTER_FIELDS)
    void create() override { persistent = true; }
    void step() override {
        if (!in_room("room_battletest")) return;
        global.encounterno = encounter;
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        instance_destroy();
    }
    void draw() override {}
};

void fight(double encounter) {
    const int r = eng::world().rooms().find("room_battletest");
    if (r < 0) return;
    // The tester keeps chapter 2 to this chapter's encounters; the old ones are below 50.
    global.chapter = 1;
    global.encounterno = encounter;
    eng::instance_create<obj_legacy_fight_starter>(0, 0)->encounter = encounter;
    eng::world().goto_room(r);
}

}  // namespace

VEL_REGISTER(obj_legacy_fight_starter) {}

void legacy_fight_checkers_king() { fight(12); }
void legacy_fight_gemlitranger() { fight(28); }
void legacy_fight_stubbet() { fight(14); }
void legacy_fight_test_battle() { eng::report_not_built("obj_hoxbyboss"); }
