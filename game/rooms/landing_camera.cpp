// The fall into the dark world leaves the landing room's player with the view held
// (cutscene 1). This room event gives the view back: once the fall has ended and the player
// is free (after the room's arrival scene, if one takes over), it pans to the player and the
// plain follow resumes.
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/overworld/camera.h"
#include "game/overworld/dw_crossing.h"
#include "game/overworld/obj_mainchara.h"

class obj_room_dw_landing_camera : public eng::Instance {
    VEL_OBJECT(obj_room_dw_landing_camera, eng::Instance)
public:
    void step() override {
        if (eng::exists<obj_dw_transition>()) return;
        obj_mainchara* p = eng::find<obj_mainchara>(0);
        // A scene that took the party over keeps the view while it runs; once it hands
        // control back the view must follow the player again, or he walks out of the picture.
        if (p && p->cutscene == 1 && global.interact != interact::free) return;
        if (p && p->cutscene == 1 && !eng::exists<obj_camera_resetter>()) scr_camerareset(*p, 20);
        instance_destroy();
    }
    void draw() override {}
};

VEL_REGISTER(obj_room_dw_landing_camera) {}

namespace {
const bool registered = [] {
    for (const char* room :
         {"room_dw_castle_area_1", "room_dw_castle_area_2", "room_dw_cyber_intro_1"})
        eng::register_room_creation_code(room, [] {
            if (eng::exists<obj_dw_transition>())
                eng::instance_create<obj_room_dw_landing_camera>(0, 0);
        });
    return true;
}();
}  // namespace
