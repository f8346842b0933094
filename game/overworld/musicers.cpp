/*
 * Starts a room's background song at the moment its starter object is created. create() settles on
 * a file name, fixed or chosen by story value, room name or route phase, and passes it to
 * scr_musicer_start(). That function keeps the sound in global.currentsong[0] and the playing
 * handle in global.currentsong[1], so the song does not depend on the object that began it. The
 * city's starter also has a step() that swaps songs on request.
 */
#include "game/overworld/musicers.h"

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/overworld/doors.h"
#include "game/util/names.h"


bool scr_musicer_start(const std::string& song, double gain, double pitch) {
    // The test does not ask which song is playing, so a different one also blocks the request. The
    // new song is then not even loaded.
    if (snd_is_playing(global.currentsong[1])) return false;
    global.currentsong[0] = snd_init(song);
    global.currentsong[1] = mus_loop_ext(global.currentsong[0], gain, pitch);
    return true;
}

VEL_REGISTER(obj_musicer_darkcastle) {}
void obj_musicer_darkcastle::create() {
    visible = false;
    const double p = global.plot;
    std::string song;
    // Story values below 8, or between 8 and 12 such as 10, leave `song` empty, so nothing is
    // started.
    if (p == 8) {
        song = "castletown_empty.ogg";
    } else if (p >= 12 && p < 200) {
        song = "castletown.ogg";
    } else if (p >= 200) {
        // From 200 on the name comes from a temp flag. A value that is not a string falls back to
        // the default song.
        const eng::Value& j = global.tempflag[tempflags::jukeboxsong];
        song = j.is_string() ? j.str() : "castletown.ogg";
    }
    if (!song.empty()) scr_musicer_start(song, 1, 1);
}

VEL_REGISTER(obj_musicer_cyber) {}
void obj_musicer_cyber::create() {
    visible = false;
    const std::string r = room_name();
    // From these points on the field's song plays on through the room's fading doors.
    if ((r == "room_dw_cyber_queen_boxing" && global.plot >= 55) ||
        (r == "room_dw_cyber_battle_maze_2" && global.plot >= 60)) {
        eng::with<obj_doorA_musfade>([](obj_doorA_musfade& d) {
            // Position and scale are read before the old door is destroyed and are all that the
            // new door takes over.
            const double x = d.x, y = d.y, xs = d.image_xscale, ys = d.image_yscale;
            d.instance_destroy();
            auto* n = eng::instance_create<obj_doorA>(x, y);
            n->image_xscale = xs;
            n->image_yscale = ys;
        });
    }
    scr_musicer_start("cyber.ogg", 1, 1);
}

VEL_REGISTER(obj_musicer_mansion) {}
void obj_musicer_mansion::create() {
    visible = false;
    scr_musicer_start(scr_sideb_get_phase() > 2 ? "jubbert_neo_meeting.ogg" : "mansion.ogg", 1, 1);
}

VEL_REGISTER(obj_musicer_mansion_entrance) {}
void obj_musicer_mansion_entrance::create() {
    visible = false;
    scr_musicer_start(
        scr_sideb_get_phase() > 2 ? "jubbert_neo_meeting.ogg" : "mansion_entrance.ogg", 1, 1);
}

VEL_REGISTER(obj_musicer_mansion_basement) {}
void obj_musicer_mansion_basement::create() {
    visible = false;
    scr_musicer_start("jubbert_basement.ogg", 1, 1);
}

VEL_REGISTER(obj_musicer_mansion_top) {}
void obj_musicer_mansion_top::create() {
    visible = false;
    scr_musicer_start("wind_highplace.ogg", 1, 1);
}

VEL_REGISTER(obj_musicer_conbini) {}
void obj_musicer_conbini::create() {
    visible = false;
    scr_musicer_start("muscle.ogg", 1, 1);
}

VEL_REGISTER(obj_musicer_town) {}
void obj_musicer_town::create() {
    visible = false;
    const double p = global.plot;
    // Below 10 and at exactly 200 nothing is started, but a song already playing is not stopped
    // either.
    if (p < 10 || p == 200) return;
    // Both ends count: 17 and 25 give honksong.ogg, 16 and 26 give town.ogg.
    scr_musicer_start(p >= 17 && p <= 25 ? "honksong.ogg" : "town.ogg", 1, 0.97);
}

VEL_REGISTER(obj_musicer_field) {}
void obj_musicer_field::create() {
    visible = false;
    // While this is 1, the player's step() plays no footstep sounds.
    global.flag[nofootsteps] = 1;
    // The start stands first in the test, so the song is requested even when the logo has been
    // shown. If a song was already playing, the flag stays 0 and a later entry can still show the
    // logo.
    if (scr_musicer_start("field_of_hopes.ogg", 0.7, 1) && global.flag[fieldlogoshown] == 0) {
        global.flag[fieldlogoshown] = 1;
        eng::instance_create("obj_fieldmuslogo", x, y);
    }
}

VEL_REGISTER(obj_musicer_bird) {}
void obj_musicer_bird::create() {
    scr_musicer_start("bird.ogg", 1, 1);
    image_index = 1;
    image_speed = 0;
    // Elsewhere the object goes as soon as the song is requested; the handle lives in global, so
    // the music outlasts it.
    if (room_name() == "room_field_start") {
        visible = true;
    } else {
        visible = false;
        instance_destroy();
    }
}

VEL_REGISTER(obj_musicer_room) {}
void obj_musicer_room::create() {
    visible = false;
    // "na" marks that no song was chosen; a room matching neither test below starts nothing.
    mysong = "na";
    const std::string r = room_name();
    if (r == "room_dw_city_savepoint" && global.plot < 100) {
        if (scr_sideb_get_phase() > 1) {
            instance_destroy();
            return;
        }
        mysong = "cyberhouse.ogg";
    }
    if (r == "room_dw_city_jubbert_house" || r == "room_dw_city_jubbert_shop_exterior" ||
        r == "room_dw_city_intro" || r == "room_dw_city_split")
        mysong = "alley_ambience.ogg";
    if (mysong != "na") scr_musicer_start(mysong, 0.8, 0.97);
}

VEL_REGISTER(obj_musicer_city) {}

// Sets the fields only; the caller starts the song. Phase 2 alone takes altsong, so phase 3 is
// back on defaultsong.
void obj_musicer_city::choose() {
    if (scr_sideb_get_phase() == 2) {
        mysong = altsong;
        songspeed = 1.2;
    } else {
        mysong = defaultsong;
        songspeed = 0.97;
    }
}

void obj_musicer_city::create() {
    visible = false;
    // On this arrival mysong stays empty and no song is requested, but a later `update` request
    // still works because step() calls choose() itself.
    const bool quiet_arrival = room_name() == "room_dw_city_clikkit" &&
                               global.flag[sidebprogress] == 6 && global.flag[sidebfailed] == 0 &&
                               global.entrance == 24;
    if (!quiet_arrival) {
        choose();
        scr_musicer_start(mysong, 0.8, songspeed);
    }
    update = 0;
    timer = 0;
    if (global.flag[sidebprogress] == 3 && global.flag[sidebfailed] == 0) {
        snd_free_all();
        instance_destroy();
    }
}

void obj_musicer_city::step() {
    // On the 16th step `update` becomes 2, and the block below runs within that same step.
    if (update == 1) {
        timer += 1;
        mus_volume(global.currentsong[1], 0, 16);
        if (timer >= 16) update = 2;
    }
    if (update == 2) {
        choose();
        // This bypasses scr_musicer_start(), whose playing test could refuse the new song while
        // the faded one still counts as playing.
        global.currentsong[0] = snd_init(mysong);
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 0.8, songspeed);
        update = 0;
        timer = 0;
    }
}
