// The words of the final form's battle: the boss's balloons chain by chain, and the battle
// box's lines (flavour, status, ACT results), picked by name.
#pragma once
#include <string>

namespace jneo_talk {

enum Speech {
    sp_flying1,
    sp_recrew0,
    sp_phone0,
    sp_heart0,
    sp_hands0,
    sp_face0,
    sp_flying3,
    sp_heart2,
    sp_phone1,
    sp_hands2,
    sp_face1,
    sp_recrew1,
    sp_heart1,
    sp_phone3,
    sp_finale,
    sp_pool_a2,
    sp_pool_a1,
    sp_pool_b1,
    sp_pool_b2,
    sp_pool_c,
    sp_pool_d,
    sp_taunt0,
    sp_taunt1,
    sp_taunt2,
    sp_taunt3,
    sp_taunt4,
    sp_taunt5,
    sp_taunt6,
    sp_taunt7,
    sp_taunt8,
    sp_taunt9,
    sp_defence,
    sp_fireworks,
    sp_call2,
    sp_call3,
    sp_call4,
    sp_call5,
    sp_endfirst,
    sp_defeat,
    sp_spare,
    sp_last96,
    sp_last98,
    sp_last100,
    sp_last102,
    sp_last104,
    sp_last108,
    sp_count
};

enum BoxLine {
    bl_flavour0,
    bl_flavour1,
    bl_flavour2,
    bl_flavour3,
    bl_status_regain,
    bl_status_defence,
    bl_status_heavens,
    bl_status_order0,
    bl_status_order1,
    bl_status_order2,
    bl_status_order3,
    bl_status_order6,
    bl_status_order9,
    bl_check_first0,
    bl_check_first1,
    bl_check_first2,
    bl_check_later,
    bl_call_a,
    bl_call_b,
    bl_tag,
    bl_snap_fail,
    bl_snapall_fail,
    bl_snap_desperate,
    bl_snap_two,
    bl_snap_one,
    bl_snapall_ok,
    bl_zsnap_fail,
    bl_zsnap_desperate,
    bl_zsnap_one,
    bl_asnap_fail,
    bl_asnap_desperate,
    bl_asnap_one,
    bl_supercharge,
    bl_fluffy_ok,
    bl_fluffy_full,
    bl_xslash,
    bl_eggbo,
    bl_whisper,
    bl_bigshot_hint,
    bl_count
};

// Message 0 (a new conversation) or the next message of the list.
void put(Speech s, int index);
void put_box(BoxLine l);
void next_box(BoxLine l);
std::string text(BoxLine l);
std::string text_with(BoxLine l, const std::string& arg);
// The same written into `out`, keeping its buffer: a turn's status line asks the heap for nothing.
void text_into(std::string& out, BoxLine l);
void text_with_into(std::string& out, BoxLine l, const std::string& arg);
int count(Speech s);

}  // namespace jneo_talk
