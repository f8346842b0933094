// The castle dojo's furnishing: its master, the desk of the battle master, the help sign and
// the recruits who hang around (the newcomer replaces one of them after the chapter's end).
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/menus/obj_npc_dojo.h"
#include "game/overworld/markers.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

class obj_ch2_room_castle_dojo : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_castle_dojo, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

VEL_REGISTER(obj_ch2_room_castle_dojo) {}

void obj_ch2_room_castle_dojo::create() {
    obj_npc_dojo* master = eng::instance_create<obj_npc_dojo>(290, 220);
    master->image_xscale = master->image_yscale = 2;
    scr_depth(*master);
    eng::Instance* teacher = townsperson("obj_npc_puzzlemaster2", 130, 80, "spr_npc_puzzlepiece");
    const double desk_depth = teacher ? teacher->depth - 10 : 0;
    if (obj_marker* d = scr_marker(84, 112, spr("spr_dojo_desk"))) {
        if (teacher) d->depth = desk_depth;
        else scr_depth(*d);
    }
    block(84, 115, 4, 1.5);
    if (obj_marker* s = scr_marker(115, 30, spr("spr_dojo_helpsign"))) scr_depth(*s);
    auto talker = [](double x, double y, const char* look) {
        if (eng::Instance* n = townsperson("obj_npc_room", x, y, look)) scr_depth(*n);
    };
    talker(370, 248, "spr_clubs_idle");
    talker(480, 78, "spr_blockguy_idleFriendly");
    if (flag(recruit_zipzipcoil) == 1 && global.plot >= 200) talker(452, 220, "spr_zipzipcoil_idle");
    else talker(472, 200, "spr_npc_tumblo");
}
