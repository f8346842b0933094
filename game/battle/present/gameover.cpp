/*
 * Runs the game-over scene from a single frame counter: the last screen is held, the heart appears
 * and breaks, its shards fly, and the room changes. Each moment is an equality test on timer, so a
 * change to the counter must not jump past a later one. Repeated presses in the second half leave
 * early by loading the temporary save.
 */
#include "game/battle/present/gameover.h"

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/present/present_util.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/screen/screen_fx.h"
#include "game/overworld/markers.h"
#include "game/save/save_load.h"

VEL_REGISTER(obj_gameover_init) {}

obj_gameover_init::obj_gameover_init() { sprite_index = bp::spr("spr_heart"); }

// The heart stays hidden behind a marker that shows the saved screenshot.
void obj_gameover_init::create() {
    visible = false;
    image_speed = 0;
    bg = scr_marker(0, 0, eng::to_int(global.screenshot))->id;
}

void obj_gameover_init::step() {
    timer += 1;
    if (timer == 1) snd_free_all();
    if (timer == 30) {
        if (auto* m = eng::world().find_active_id(int(bg))) m->instance_destroy();
        bg = eng::noone;
        visible = true;
        x = global.heartx;
        y = global.hearty;
    }
    if (timer == 31 && global.screenshot >= 0) {
        // Deleted a frame after its marker, so it is never drawn after deletion.
        if (eng::sprite_exists(eng::to_int(global.screenshot)))
            eng::sprite_delete(eng::to_int(global.screenshot));
        // Marks the picture as gone, so its id is not used again.
        global.screenshot = -1;
    }
    if (timer == 50) {
        bp::sfx("snd_break1");
        sprite_index = bp::spr("spr_heartbreak");
        x -= 2;
    }
    if (timer == 90) {
        bp::sfx("snd_break2");
        visible = false;
        static constexpr double off[6][2] = {{-2, 0}, {0, 3}, {2, 6}, {8, 0}, {10, 3}, {12, 6}};
        for (size_t i = 0; i < 6; ++i) {
            obj_marker* s = scr_marker(x + off[i][0], y + off[i][1], bp::spr("spr_heartshards"));
            s->image_speed = 0.2;
            s->motion_set(eng::random(360), 7);
            s->gravity = 0.2;
            s->gravity_direction = 270;
            sh[i] = s->id;
        }
        // The stored value may not be a number, so its type is checked first. When seen before,
        // timer goes from 90 to 105 and the rest comes 15 frames sooner, still short of the 140
        // mark.
        const eng::Value& seen = global.tempflag[tempflags::gameoverseen];
        if (seen.is_number() && seen.num() >= 1) timer += 15;
    }
    if (timer == 140) eng::instance_create<obj_fadeout>(0, 0);
    if (timer >= 80 && timer <= 149 && button1_p()) {
        Z_COUNT += 1;
        // The fourth press loads the save, and the return keeps the rest of the step from running
        // after it. The event fires on the fourth press alone, even if more follow.
        if (Z_COUNT >= 4) {
            if (Z_COUNT == 4)
                if (auto* ev = eng::find<obj_event_manager>()) ev->trigger_event(0, 13);
            scr_tempload();
            return;
        }
    }
    if (timer == 150) {
        const int r = eng::world().rooms().find("PLACE_FAILURE");
        // A negative index means the room was not found, which is reported instead of entered.
        if (r >= 0) eng::world().goto_room(r);
        else eng::report_not_built("PLACE_FAILURE");
    }
}
