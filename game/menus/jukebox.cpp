// The jukebox: a paged list of the chapter's songs; a pick plays at once as the looping music.
#include "game/menus/jukebox.h"

#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/menus/obj_fusionmenu.h"
#include "game/menus/page_kit.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"

eng::Instance* scr_open_jukebox(double subtype) {
    obj_fusionmenu* m = eng::instance_create<obj_fusionmenu>(0, 0);
    m->type = 5;
    m->subtype = subtype;
    return m;
}

std::string jukebox_ticker(const std::string& chosen, double timer) {
    if (chosen == " ") return std::string(20, ' ');
    const std::string t = chosen + "    ";
    const size_t len = t.size();
    if (len < 24) return t;
    const std::string twice = t + chosen;
    const size_t start = size_t(std::max(0.0, std::floor((timer - 60) / 3))) % len;
    return twice.substr(start, 20);
}

void obj_fusionmenu::scr_musicmenu_songadd(const std::string& file, const std::string& title) {
    const int n = eng::to_int(songCount);
    if (n < 0 || n >= jukebox_songs) return;
    songOgg[size_t(n)] = file;
    songName[size_t(n)] = std::to_string(n + 1) + " - " + title;
    songCount += 1;
}

void obj_fusionmenu::setup_jukebox() {
    menuMax = 1;
    songCount = 0;
    songPlaying = songPlayingName = chosenSongName = " ";
    tickerTimer = 0;
    struct Song {
        const char *file, *title;
    };
    static const Song songs[jukebox_songs] = {
        {"castletown.ogg", "My Castle"},
        {"cyber.ogg", "A CYBER'S WORLD?"},
        {"cyberhouse.ogg", "Mini Studio"},
        {"cyber_shop.ogg", "Sound Studio"},
        {"cybershop_christmas.ogg", "Holiday Studio"},
        {"cybercity.ogg", "Welcome To The City"},
        {"acid_tunnel.ogg", "Acid Tunnel of Love"},
        {"battle.ogg", "Dadu Ziziri"},
        {"ulwick_chase.ogg", "Smart Race"},
        {"coolbeat.ogg", "Cool Beat"},
        {"hip_shop.ogg", "Hip Shop"},
        {"hoxby.ogg", "I'm The Bad Guy!"},
        {"mansion.ogg", "Vururev Oreder"},
        {"queen.ogg", "Queen"},
        {"queen_car_radio.ogg", "Cool Mixtape"},
        {"fyxelbrond.ogg", "Fyxel Brond"},
        {"fyxel_battle.ogg", "It's Pronounced \"Fixel\""},
        {"shop1.ogg", "Lantern"},
    };
    for (int i = 0; i < jukebox_songs; ++i)
        scr_musicmenu_songadd(songs[i].file, stringsetloc(songs[i].title, "obj_fusionmenu_song_" + std::to_string(i + 1)));
    CustomSubMenu& list = sub[0];
    page::grid(list, 1, 6, 6, 6, songCount - 1, 1, 2);
    page::place(list, xx + 40, yy + 260, 100, 34);
    list.textxscale = 320;
    page::frame(list, xx + 10, yy + 250, xx + 630, yy + 470);
    list.headeramount = 0;
    for (int i = 0; i < int(songCount); ++i) {
        CustomMenuOption& o = list.option[size_t(i)];
        o.text = songName[size_t(i)];
        o.id = i;
        o.selectable = 1;
        o.effect = 1;
    }
}

void obj_fusionmenu::handle_jukebox() {
    if (confirm_custom != 1) return;
    const int i = std::clamp(eng::to_int(sub[0].coord), 0, std::max(0, int(songCount) - 1));
    tickerTimer = 0;
    snd_free_all();
    mus_initloop(songOgg[size_t(i)]);
    songPlaying = songOgg[size_t(i)];
    songPlayingName = chosenSongName = songName[size_t(i)];
    sub[0].option[size_t(i)].selected = 0;
    if (subtype == 1) global.tempflag[tempflags::jukeboxsong] = songPlaying;
}

void obj_fusionmenu::draw_jukebox() {
    const eng::Color grey(0xC0C0C0);
    const int pages = int(std::ceil(songCount / 6));
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(grey);
    eng::draw_text(xx + 480, yy + 280,
                   stringsetloc("Page ", "obj_fusionmenu_page") + std::to_string(int(sub[0].scrollcurrent / 6) + 1) +
                       " / " + std::to_string(pages));
    scr_trel_set_draw_font("dotumche");
    eng::draw_text(xx + 440, yy + 375,
                   stringsetloc("Left / Right: ", "obj_fusionmenu_jukebox_lr") + "\n" +
                       stringsetloc("Change Pages.", "obj_fusionmenu_jukebox_pages"));
    if (subtype == 1)
        eng::draw_text(xx + 440, yy + 410,
                       stringsetloc("The song you play", "obj_fusionmenu_jukebox_town1") + "\n" +
                           stringsetloc("will be the town", "obj_fusionmenu_jukebox_town2") + "\n" +
                           stringsetloc("BGM.", "obj_fusionmenu_jukebox_town3"));
    else
        eng::draw_text(xx + 440, yy + 410,
                       stringsetloc("Play songs", "obj_fusionmenu_jukebox_free1") + "\n" +
                           stringsetloc("freely.", "obj_fusionmenu_jukebox_free2"));
    eng::draw_set_colour(eng::Color(0x00FF00));
    eng::draw_text(xx + 440, yy + 320, stringsetloc("Now Playing", "obj_fusionmenu_jukebox_now"));
    eng::draw_text(xx + 440, yy + 345, jukebox_ticker(chosenSongName, tickerTimer));
    tickerTimer += 1;
}
