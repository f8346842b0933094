/*
 * Keeps one snapshot of a running scene in memory and puts it back on demand. Saving records the
 * master, its actors and its listed objects by instance id, together with the corner of view 0.
 * Loading writes those fields back into the instances that still exist, destroys the helpers that
 * were in motion, clears the master's waits and builds its command state again. A load also marks
 * the master, and the next save only consumes that mark.
 */
#include "game/cutscene/snapshot.h"
#include "game/util/names.h"

#include <map>

#include "engine/core/world.h"

namespace {

struct Saved {
    eng::ValueMap fields;
};

// Snapshots by instance id; the master's own under its id too, with the view.
struct Snapshot {
    std::map<int, Saved> instances;
    double viewx = 0, viewy = 0;
    bool taken = false;
};
Snapshot& snap() {
    static Snapshot s;
    return s;
}


const char* const builtins[] = {"sprite_index", "image_index", "image_speed", "image_xscale", "image_yscale",
                                "image_alpha", "image_blend", "image_angle", "x", "y", "speed", "direction",
                                "depth", "visible", "gravity", "gravity_direction", "friction"};

eng::ValueMap record(const eng::Instance& i) {
    eng::ValueMap m;
    // Declared fields go in first, then the built-in variables, all by name, because restore()
    // writes them back through set_var by the same names.
    for (const eng::FieldDesc* f : i.type_info().all_fields()) m[f->name] = i.field(f->name);
    for (const char* b : builtins) m[b] = i.field(b);
    return m;
}

void restore(eng::Instance& i, const eng::ValueMap& m) {
    for (const auto& [name, v] : m) i.set_var(name, v);
}

// Everything in motion that the restored stage will start again.
const char* const cleared_types[] = {"obj_panner", "obj_move_actor", "obj_move_to_point", "obj_shake",
                                     "obj_shakeobj", "obj_dialoguer", "obj_writer", "obj_face",
                                     "obj_cutscene_delaycmd", "obj_jump_to_point", "obj_stickto",
                                     "obj_lerpvar"};

}  // namespace

double scr_cutscene_loaded() {
    obj_cutscene_master* m = cutscene_master();
    return m && m->loadedState == 1 ? 1 : 0;
}

void scr_instance_save_local_vars(eng::Instance& self) { snap().instances[self.id].fields = record(self); }

void scr_instance_load_local_vars(eng::Instance& self) {
    auto it = snap().instances.find(self.id);
    // An instance without a record keeps its present values.
    if (it != snap().instances.end()) restore(self, it->second.fields);
}

void scr_cutscene_savestate(obj_cutscene_master& m) {
    // The stage saved before stays when the restored stage asks to save again.
    if (m.loadedState == 1) {
        // After a load, the first save only lowers the flag; the one after it takes a new
        // snapshot.
        m.loadedState = 0;
        return;
    }
    Snapshot& s = snap();
    // Starting from an empty snapshot drops records of instances that belonged only to the earlier
    // save.
    s = Snapshot();
    s.taken = true;
    s.instances[m.id].fields = record(m);
    const eng::View& v = eng::world().room_state().views[0];
    s.viewx = v.x;
    s.viewy = v.y;
    for (double a : m.actor_id)
        if (eng::Instance* i = inst(a)) scr_instance_save_local_vars(*i);
    for (double o : m.save_object)
        if (eng::Instance* i = inst(o)) scr_instance_save_local_vars(*i);
}

void scr_cutscene_loadstate(obj_cutscene_master& m) {
    Snapshot& s = snap();
    if (!s.taken) return;
    // Instances that are gone are skipped, not made again. The master has its own line below.
    for (const auto& [id, saved] : s.instances)
        if (eng::Instance* i = inst(id); i && i != &m) restore(*i, saved.fields);
    if (auto it = s.instances.find(m.id); it != s.instances.end()) restore(m, it->second.fields);
    eng::View& v = eng::world().room_state().views[0];
    v.x = s.viewx;
    v.y = s.viewy;
    for (const char* t : cleared_types)
        if (eng::TypeInfo* ti = eng::type_find(t))
            for (eng::Instance* i : eng::world().snapshot(ti)) i->instance_destroy();
    // Must follow the master's restore, which writes older field values over it.
    m.loadedState = 1;
    m.waiting = 0;
    m.cs_wait_custom = 0;
    m.cs_wait_amount = m.cs_wait_timer = 0;
    m.cs_wait_box = -1;
    m.cs_wait_dialogue = 0;
    scr_cutscene_master_commands_initialize(m);
}
