#include "game/enemies/legacy/legacy_enemies.h"
#include "engine/core/world.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/enemies/legacy/hoxbybike.h"
#include "game/enemies/legacy/monster1.h"
#include "game/overworld/caterpillar.h"
#include "game/state/globals.h"
#include "game/util/names.h"

#define OBJ_LEGACY_FIGHT_STARTER_FIELDS(X) \
    X(double, encounter, 0)                \
    X(double, test_party, 0)               \
    X(double, known_quantity, 0)

namespace {

// Carried across the room change; once the tester's room stands, it starts the fight.
class obj_legacy_fight_starter : public eng::Instance {
    VEL_OBJECT(obj_legacy_fight_starter, eng::Instance)
public:
    VEL_FIELDS(obj_legacy_fight_starter, OBJ_LEGACY_FIGHT_STARTER_FIELDS)
    void create() override { persistent = true; }
    void step() override {
        if (!in_room("room_battletest")) return;
        // The older system's test battle sets its whole party up first.
        if (test_party == 1) eng::instance_create<obj_initializer>(0, 0)->instance_destroy();
        global.encounterno = encounter;
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        // The older test battle puts its own test enemy in every slot the record was just given.
        if (known_quantity == 1)
            for (size_t s = 0; s < 3; ++s) {
                global.monstertype[s] = 1;
                global.monsterinstancetype[s] = obj_monster1::static_type().id;
            }
        instance_destroy();
    }
    void draw() override {}
};

void fight(double encounter, bool test_party = false, bool known_quantity = false, bool whole_party = false) {
    const int r = eng::world().rooms().find("room_battletest");
    if (r < 0) return;
    // The rematch's throw needs both of Vrell's friends beside him.
    if (whole_party) {
        scr_losechar();
        scr_getchar(2);
        scr_getchar(3);
        for (size_t c = 1; c <= 3; ++c) global.hp[c] = global.maxhp[c];
    }
    // The tester keeps chapter 2 to this chapter's encounters; the old ones are below 50.
    global.chapter = 1;
    global.encounterno = encounter;
    auto* starter = eng::instance_create<obj_legacy_fight_starter>(0, 0);
    starter->encounter = encounter;
    starter->test_party = test_party ? 1 : 0;
    starter->known_quantity = known_quantity ? 1 : 0;
    eng::world().goto_room(r);
}

}  // namespace

VEL_REGISTER(obj_legacy_fight_starter) {}

void legacy_fight_checkers_king() { fight(12); }
// The rematch, where Zunka throws Akwen at the crown.
void legacy_fight_checkers_rematch() { fight(27, false, false, true); }
void legacy_fight_gemlitranger() { fight(28); }
void legacy_fight_stubbet() { fight(14); }
// Hoxby's old bike battle, with the older system's test party.
void legacy_fight_test_battle() { fight(2, true); }

void legacy_fight_old_foes() { fight(4); }
void legacy_fight_known_quantity() { fight(1, true, true); }

void legacy_king_field_open() {
    const int r = eng::world().rooms().find("room_field_checkersboss");
    if (r < 0) return;
    if (global.plot >= 60) global.plot = 50;
    global.darkzone = 1;
    eng::world().goto_room(r);
}
