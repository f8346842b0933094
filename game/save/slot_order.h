// The order of values in a slot file: this chapter's ("filech2_" + slot) and the first chapter's
// ("filech1_" + slot). One walk per layout, shared by the writer and the readers.
#pragma once
#include "game/state/globals.h"
#include "game/save/slot_io.h"

namespace save_detail {

// The ten per-character values, in file order, each with its domain.
template <class IO, class G, class F>
void each_char_array(G& g, F&& f) {
    f(g.hp, Dom::count);
    f(g.maxhp, Dom::count);
    f(g.at, Dom::count);
    f(g.df, Dom::count);
    f(g.mag, Dom::count);
    f(g.guts, Dom::count);
    f(g.charweapon, Dom::id);
    f(g.chararmor1, Dom::id);
    f(g.chararmor2, Dom::id);
    f(g.weaponstyle, Dom::count);
}

template <class IO, class G>
void party_head(IO& io, G& g) {
    io.val(g.truename);
    io.list(g.othername, 6);
    for (int i = 0; i < 3; ++i) io.val(g.char_[i], Dom::party);
    io.val(g.gold);
    io.val(g.xp);
    io.val(g.lv);
    io.val(g.inv);
    io.val(g.invc);
    io.val(g.darkzone);
}

// Equipment slot q of character id: the bonus values; this chapter adds the element pair.
template <class IO, class G>
void equipment_slot(IO& io, G& g, int id, int q, bool elements) {
    io.val(g.itemat[id][q]);
    io.val(g.itemdf[id][q]);
    io.val(g.itemmag[id][q]);
    io.val(g.itembolts[id][q]);
    io.val(g.itemgrazeamt[id][q]);
    io.val(g.itemgrazesize[id][q]);
    io.val(g.itemboltspeed[id][q]);
    io.val(g.itemspecial[id][q]);
    if (elements) {
        io.val(g.itemelement[id][q]);
        io.val(g.itemelementamount[id][q]);
    }
}

template <class IO, class G>
void character_blocks(IO& io, G& g, int chars, bool elements) {
    if (io.console) each_char_array<IO>(g, [&](auto& a, Dom d) { io.console_list(a, 5, d); });
    for (int id = 0; id < chars; ++id) {
        if (!io.console) each_char_array<IO>(g, [&](auto& a, Dom d) { io.val(a[id], d); });
        for (int q = 0; q < 4; ++q) equipment_slot(io, g, id, q, elements);
        for (int j = 0; j < 12; ++j) io.val(g.spell[id][j], Dom::id);
    }
}

template <class IO, class G>
void light_world(IO& io, G& g) {
    io.val(g.tension);
    io.val(g.maxtension);
    io.val(g.lweapon, Dom::id);
    io.val(g.larmor, Dom::id);
    io.val(g.lxp);
    io.val(g.llv);
    io.val(g.lgold);
    io.val(g.lhp);
    io.val(g.lmaxhp);
    io.val(g.lat);
    io.val(g.ldf);
    io.val(g.lwstrength);
    io.val(g.ladef);
}

// This chapter's file: 3055 lines on PC, 308 on consoles.
template <class IO, class G>
void slot_order_ch2(IO& io, G& g) {
    party_head(io, g);
    character_blocks(io, g, 5, true);
    io.val(g.boltspeed);
    io.val(g.grazeamt);
    io.val(g.grazesize);
    io.pairs(g.item, g.keyitem, 13, Dom::id);
    io.pairs(g.weapon, g.armor, 48, Dom::id);
    io.list(g.pocketitem, 72, Dom::id);
    light_world(io, g);
    io.pairs(g.litem, g.phone, 8, Dom::id);
    io.list(g.flag, 2500, Dom::number);
    io.val(g.plot);
    io.val(g.currentroom, Dom::id);
    io.last(g.time);
}

// The first chapter's file: 10318 lines on PC, 223 on consoles.
template <class IO, class G>
void slot_order_ch1(IO& io, G& g) {
    party_head(io, g);
    character_blocks(io, g, 4, false);
    io.val(g.boltspeed);
    io.val(g.grazeamt);
    io.val(g.grazesize);
    if (io.console) {
        io.console_list(g.item, 13, Dom::id);
        io.console_list(g.keyitem, 13, Dom::id);
        io.console_list(g.weapon, 13, Dom::id);
        io.console_list(g.armor, 13, Dom::id);
    } else {
        for (size_t j = 0; j < 13; ++j) {
            io.val(g.item[j], Dom::id);
            io.val(g.keyitem[j], Dom::id);
            io.val(g.weapon[j], Dom::id);
            io.val(g.armor[j], Dom::id);
        }
    }
    light_world(io, g);
    io.pairs(g.litem, g.phone, 8, Dom::id);
    io.list(g.flag, 9999, Dom::number);
    io.val(g.plot);
    io.val(g.currentroom, Dom::id);
    io.last(g.time);
}

}  // namespace save_detail
