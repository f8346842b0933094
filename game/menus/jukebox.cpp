#include "game/menus/jukebox.h"

#include "engine/base/diag.h"
#include "engine/core/world.h"

eng::Instance* scr_open_jukebox() {
    eng::TypeInfo* t = eng::type_find("obj_fusionmenu");
    if (!t) {
        eng::report_not_built("jukebox page");
        return nullptr;
    }
    eng::Instance* m = eng::world().create(*t, 0, 0);
    m->set_var("type", eng::Value(5.0));
    return m;
}
