// The final form's theme in the basement while Vrell carries the loaded disk: soft at first,
// louder with every step right towards the machine, and cut off when the disk goes in. The
// loudness lives in the song's own gain, so the next basement room finds it as it was.
#include <algorithm>

#include "engine/audio/audio.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/items/items.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/secret/secret.h"

VEL_REGISTER(obj_ch2_sceneex2_mus) {}

namespace {
constexpr double kLoaded_disk = 11;
constexpr double kQuietest = 0.5;
constexpr double kStep = 0.003;
}  // namespace

void obj_ch2_sceneex2_mus::create() {
    con = -1;
    if (global.chapter != 2 || global.flag[velflags::salesmanprogress] >= 8 ||
        scr_keyitemcheck(kLoaded_disk) == 0) {
        instance_destroy();
        return;
    }
    if (!snd_is_playing(global.currentsong[1])) {
        global.currentsong[0] = snd_init("jubbert_neo_meeting.ogg");
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
        eng::sound_gain(int(global.currentsong[0]), kQuietest, 0);
    }
}

void obj_ch2_sceneex2_mus::step() {
    if (con == -1) {
        const obj_mainchara* p = player();
        const double offset = !p ? 0 : p->press_l == 1 ? -kStep : p->press_r == 1 ? kStep : 0;
        if (offset != 0) {
            const int stream = int(global.currentsong[0]);
            const double g = std::clamp(eng::sound_get_gain(stream) + offset, kQuietest, 1.0);
            eng::sound_gain(stream, g, 0);
        }
    }
    if (con == 10) {
        con = 99;
        alarm[0] = 10;
        snd_play_name("snd_jneo_stop");
        snd_free(global.currentsong[0]);
    }
    if (con == 100) {
        con = 111;
        snd_stop_all();
        snd_free_all();
    }
}
