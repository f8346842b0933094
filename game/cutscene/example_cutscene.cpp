/*
 * Plays a short scene once the player passes this object's x, then gives control back. The step
 * method advances through con: it queues the first batch, waits for customcon, lets a delayed
 * script set late, queues the second batch and frees the player when the master is gone. The
 * commands are only queued in step, so their order in the code is the order of the scene.
 */
#include "game/cutscene/example_cutscene.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/obj_mainchara.h"

namespace {
[[maybe_unused]] const bool scripts = [] {
    // Scripts receive a plain Instance, so the cast makes a call on any other type do nothing.
    script_register("scr_example_tick", [](eng::Instance& self, const std::vector<eng::Value>&) {
        if (auto* s = dynamic_cast<obj_example_cutscene*>(&self)) s->ticks += 1;
    });
    script_register("scr_example_late", [](eng::Instance& self, const std::vector<eng::Value>&) {
        if (auto* s = dynamic_cast<obj_example_cutscene*>(&self)) s->late = 1;
    });
    return true;
}();
}  // namespace

VEL_REGISTER(obj_example_cutscene) {
}

void obj_example_cutscene::create() { visible = false; }

void obj_example_cutscene::step() {
    if (con == 0) {
        obj_mainchara* p = eng::find<obj_mainchara>(0);
        // Requiring free interact keeps the scene from starting over another one; setting it below
        // then claims control.
        if (!p || p->x <= x || global.interact != interact::free) return;
        global.interact = interact::scene;
        cutscene_master = scr_cutscene_make(*this)->id;
        scr_maincharacters_actors(*this);
        auto* g = eng::instance_create<obj_actor>(x + 80, y);
        scr_actor_setup(5, *g, "ylvane");
        g->sprite_index = int(g->dsprite);
        guest = g->id;
        const eng::View& v = eng::world().room_state().views[0];

        c_pannable(1);
        c_sel(0);
        c_walk("r", 2, 10);  // walks while the guest comes over
        c_sel(5);
        c_walkdirect_wait(x + 40, y + 40, 10);
        c_sel(0);
        c_jump_in_place(12, 16);
        c_wait(16.0);
        c_pan(v.x + 100, v.y + 50, 10);
        c_wait(10.0);
        c_fadeout(4);
        c_wait(4.0);
        c_fadein(4);
        c_wait(4.0);
        c_sel(5);
        c_emote("!", 20);
        c_delayfacing(6, "u");
        c_script_instance(id, script_ref("scr_example_tick"), 3);
        c_msgset(0, "* Look over there./");
        c_msgnext("* ... it is gone./%");
        c_talk();
        c_wait_box(1);
        c_waittalk();
        c_waitcustom();
        con = 1;
    } else if (con == 1 && customcon == 1) {
        // The scene's own part: a call ten frames later ends it.
        customcon = 0;
        // customcon was cleared first, so this branch cannot schedule the call twice.
        scr_script_delayed(*this, script_ref("scr_example_late"), 10);
        con = 2;
    } else if (con == 2 && late == 1) {
        c_waitcustom_end();
        second_batch();
        con = 3;
    } else if (con == 3 && !eng::exists<obj_cutscene_master>()) {
        // Control returns only after the master has gone, when the second batch has finished.
        global.interact = interact::free;
        con = 4;
    }
}

void obj_example_cutscene::second_batch() {
    // Uses the same id and script that started the tick.
    c_script_instance_stop(id, script_ref("scr_example_tick"));
    c_pan(0, 0, 5);
    c_wait(5.0);
    c_pannable(0);
    c_actortovrell();
    c_actortocaterpillar();
    if (killactors == 1) c_terminatekillactors();
    else c_cmd("terminate");
}
