/*
 * Looks its target up anew on each call and keeps no state of its own; the line timer belongs to
 * the caller.
 */
#include "game/story/city/car_kit.h"

#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

bool confirm_finished_line(double& msgtimer) {
    obj_writer* w = eng::find<obj_writer>();
    if (!w) return false;
    if (w->halt != writer_halt::typing) {
        // The 60th waiting call presses and restarts the count.
        if (++msgtimer >= 60) {
            w->forcebutton1 = 1;
            msgtimer = 0;
        }
    } else {
        msgtimer = 0;
    }
    return true;
}

void named_set(double id, const char* field, double v) {
    if (eng::Instance* i = inst(id)) i->set_var(field, eng::Value(v));
}

bool named_true(double id, const char* field) {
    eng::Value v;
    eng::Instance* i = inst(id);
    return i && i->get_field(field, v) && v.is_number() && v.num() != 0;
}

// An unset or non-numeric field counts as 0, so raising it by 2 stores 2.
bool add_to_named(const char* type, const char* field, double by) {
    eng::Instance* i = find_named(type);
    if (!i) return false;
    eng::Value v;
    i->get_field(field, v);
    i->set_var(field, eng::Value((v.is_number() ? v.num() : 0) + by));
    return true;
}
