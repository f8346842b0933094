// The jukebox: a paged list of the chapter's songs; a pick plays at once as the looping music.
#include "game/menus/jukebox.h"

#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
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

// A title too long for the line is shown through a 20-character window that slides along it. No
// position is kept here: it comes from the timer passed in.
std::string jukebox_ticker(const std::string& chosen, double timer) {
    if (chosen == " ") return std::string(20, ' ');
    const std::string t = chosen + "    ";
    const size_t len = t.size();
    // Titles of up to 19 characters come back whole. From 20 up, len is at least 24, so even a
    // window starting on the last character of t finds 20 characters in twice.
    if (len < 24) return t;
    const std::string twice = t + chosen;
    // The window rests for 60 ticks, then moves one character every 3. For "6 - Welcome To The
    // City" t has 27 characters: timer 63 gives start 1, and timer 141 gives 27 % 27, back to 0.
    // The max keeps early timers from giving a negative offset.
    const size_t start = size_t(std::max(0.0, std::floor((timer - 60) / 3))) % len;
    return twice.substr(start, 20);
}

// File and title share one index, which handle_jukebox later takes from the cursor. The number
// shown is one higher, so index 0 reads "1 - ". When the table is full the call changes nothing.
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
    // Paired with titles by position alone, so a song is added, moved or removed in both tables,
    // with jukebox_songs to match. A table with too few rows still compiles, but leaves null
    // pointers for the loop below.
    static const char* const files[jukebox_songs] = {
        "castletown.ogg",
        "cyber.ogg",
        "cyberhouse.ogg",
        "cyber_shop.ogg",
        "cybershop_christmas.ogg",
        "cybercity.ogg",
        "acid_tunnel.ogg",
        "battle.ogg",
        "ulwick_chase.ogg",
        "coolbeat.ogg",
        "hip_shop.ogg",
        "hoxby.ogg",
        "mansion.ogg",
        "queen.ogg",
        "queen_car_radio.ogg",
        "fyxelbrond.ogg",
        "fyxel_battle.ogg",
        "shop1.ogg",
    };
    struct Title {
        const char* text;
        const char* key;
    };
    static const Title titles[jukebox_songs] = {
        {"My Castle", "obj_fusionmenu_song_1"},
        {"A CYBER'S WORLD?", "obj_fusionmenu_song_2"},
        {"Mini Studio", "obj_fusionmenu_song_3"},
        {"Sound Studio", "obj_fusionmenu_song_4"},
        {"Holiday Studio", "obj_fusionmenu_song_5"},
        {"Welcome To The City", "obj_fusionmenu_song_6"},
        {"Acid Tunnel of Love", "obj_fusionmenu_song_7"},
        {"Dadu Ziziri", "obj_fusionmenu_song_8"},
        {"Smart Race", "obj_fusionmenu_song_9"},
        {"Cool Beat", "obj_fusionmenu_song_10"},
        {"Hip Shop", "obj_fusionmenu_song_11"},
        {"I'm The Bad Guy!", "obj_fusionmenu_song_12"},
        {"Vururev Oreder", "obj_fusionmenu_song_13"},
        {"Queen", "obj_fusionmenu_song_14"},
        {"Cool Mixtape", "obj_fusionmenu_song_15"},
        {"Fyxel Brond", "obj_fusionmenu_song_16"},
        {"It's Pronounced \"Fixel\"", "obj_fusionmenu_song_17"},
        {"Lantern", "obj_fusionmenu_song_18"},
    };
    for (int i = 0; i < jukebox_songs; ++i)
        scr_musicmenu_songadd(files[i], stringsetloc(titles[i].text, titles[i].key));
    CustomSubMenu& list = sub[0];
    // The grid takes the last index from songCount, 17 for 18 songs, so the songs must be added
    // first.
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
    // With no songs the inner max keeps the upper bound at 0, because std::clamp needs a low bound
    // that is not above the high one.
    const int i = std::clamp(eng::to_int(sub[0].coord), 0, std::max(0, int(songCount) - 1));
    tickerTimer = 0;
    snd_free_all();
    mus_initloop(songOgg[size_t(i)]);
    songPlaying = songOgg[size_t(i)];
    songPlayingName = chosenSongName = songName[size_t(i)];
    sub[0].option[size_t(i)].selected = 0;
    // The flag holds the file name, not the index or the title. Other subtypes leave it untouched.
    if (subtype == 1) global.tempflag[tempflags::jukeboxsong] = songPlaying;
}

void obj_fusionmenu::draw_jukebox() {
    const eng::Color grey(0xC0C0C0);
    // songCount is a double, so a partly filled page counts too: 18 songs make 3 pages, 19 would
    // make 4.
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
    // The ticker counts draws, not steps. It advances after the text is drawn, so the first draw
    // after a pick uses 0 and shows the start of the title.
    tickerTimer += 1;
}
