// The census of what people, props and examinable things say where they stand (the city's and
// the mansion's talkers and examine texts, the classrooms, the castle town's last bed), a row
// for each line of their tables: entering the shipped room at the story state the row
// names, the thing stands there (room file, set-up or scene), a spot a walk from the room's
// arrivals reaches lets the player's own search box find it, and confirm pressed there shows
// the row's line (not the default) and does what the row does. A row that cannot be met on
// foot stands with its reason; one met on foot and still listed fails, so the list shrinks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/base/paths.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "talk_fixture.h"
#include "tests/game/overworld/world_check.h"

using namespace npc_test;
using namespace velflags;

namespace talk_census {

constexpr double kAny = 1e9;

// Which of the room's things a row belongs to: its look, its tag, its place (lo < x <= hi,
// and the same for y).
struct Pick {
    const char* look = nullptr;
    const char* tag = nullptr;
    double xlo = -kAny, xhi = kAny, ylo = -kAny, yhi = kAny;
    const char* type = nullptr;  // a talkable of its own kind, instead of the row's
};
Pick look(const char* s) { return Pick{s}; }
Pick tag(const char* s) { return Pick{nullptr, s}; }
Pick xin(double lo, double hi) { return Pick{nullptr, nullptr, lo, hi}; }
Pick of_type(const char* t) { return Pick{nullptr, nullptr, -kAny, kAny, -kAny, kAny, t}; }
Pick at(double x, double y) { return Pick{nullptr, nullptr, x - 0.5, x + 0.5, y - 0.5, y + 0.5}; }

struct Row {
    Kind kind;
    const char* room;
    double plot;
    std::vector<Set> flags;
    void (*prep)();
    Pick pick;
    const char* first;          // text the first message holds; null: the talk opens no box
    double msc = 0;             // the dialogue-table id the talk opens instead
    Set effect = {-1, 0};       // a flag the talk sets, read once its box has closed
    int side = -1;              // the way the player must face it from (0 down ... 3 left); -1 any
    const char* listed = nullptr;  // why no player meets it on foot yet
};

void none() {}
void zunka_akwen() {
    global.char_[1] = 2;
    global.char_[2] = 3;
}
void ivrana_only() {
    global.char_[1] = 4;
    global.char_[2] = 0;
}
void alone() { global.char_[1] = global.char_[2] = 0; }
// Every recruit of the chapter home.
void all_recruits() { recruits(14); }

const char* kind_name(Kind k) {
    switch (k) {
        case npc: return "obj_npc_room";
        case sign: return "obj_npc_sign";
        case anim: return "obj_npc_room_animated";
        case facer: return "obj_npc_facing";
        case zone: return "obj_readable_room1";
    }
    return "?";
}

std::vector<Row> rows() {
    return {
        // ---- Always-animated talkers ----
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_book_juggling"), "juggles itself"},
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_ylvane_piano"), "tiny Ylvane"},
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_casette_floating"), "cassette tape"},
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_knife_jello"), "wobbling jello"},
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_calendar"), "days keep flipping"},
        {anim, "room_dw_mansion_zunkaroom", 100, {}, none, look("spr_dw_mansion_room_zunka_video_game"), "plays itself"},
        {anim, "room_dw_mansion_zunkaroom", 100, {}, none, look("spr_dw_mansion_room_zunka_video_game_broken"), "smashed"},
        {anim, "room_dw_mansion_zunkaroom", 100, {}, none, look("spr_dw_mansion_room_zunka_book_vacuum"), "vacuum cleaner"},
        {anim, "room_dw_mansion_zunkaroom", 100, {}, none, look("spr_dw_mansion_room_zunka_glitch"), "broken picture"},
        {anim, "room_dw_city_roadblock", 68, {}, none, tag("left"), "Clean streets"},
        {anim, "room_dw_city_roadblock", 68, {}, none, tag("right"), "Something big"},
        {anim, "room_dw_city_queen_drunk", 100, {}, none, xin(1000, 1260), "huge piece of garbage", 0, {-1, 0}, -1,
         "the sweeper stands where the statue stood, (1232, 30): its picture, 60 pixels tall, ends inside the "
         "street's top wall (down to y 140), where the statue's 180 reached out; the city's scene places it"},
        {anim, "room_dw_city_queen_drunk", 100, {}, none, xin(1260, kAny), "statue that stood"},
        {anim, "room_dw_city_intro", 64, {}, zunka_akwen, look("spr_npc_city_trashcan"), "holds things"},
        {anim, "room_dw_city_intro", 100, {}, ivrana_only, look("spr_npc_city_trashcan"), "extra items"},
        {anim, "room_dw_city_big_3", 100, {{salesmanprogress, 9}}, none, look("spr_pobapobaden_idle"), "shopkeepers all left"},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(540, 660), "mouse in the kitchen"},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(540, 660), "mouse in the kitchen", 0, {-1, 0}, 1},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(660, 780), "hiding from the mouse"},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(780, kAny), "Vermin"},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(660, 780), "hiding from the mouse", 0, {-1, 0}, 1},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(780, kAny), "Vermin", 0, {-1, 0}, 1},
        {anim, "room_dw_mansion_acid_tunnel_loop_fyxel", 150, {}, none, look("spr_swanboat"), "migration"},
        {anim, "room_dw_mansion_acid_tunnel_exit", 160, {{violentkills, 0}}, none, look("spr_npc_rezeru"), "end is near"},

        {anim, "room_town_mid", 205, {}, none, xin(-kAny, 319.5), "WELCOME TO FROSTO"},
        {anim, "room_town_mid", 205, {}, none, xin(319.5, kAny), "GO PIZZA"},
        {anim, "room_diner", 205, {}, none, look("spr_npc_dwyla_mom_no1"), "GO DWYLA"},
        {anim, "room_diner", 205, {}, none, look("spr_npc_vimsy_ukelele"), "", 1039},
        {anim, "room_townhall", 205, {}, none, {}, "HEY YOU"},
        {anim, "room_lw_frosto_pizza", 205, {}, none, xin(110, kAny), "THIS SAUCE"},
        {anim, "room_town_church", 205, {}, none, {}, "Open space"},
        {anim, "room_town_south", 17, {}, none, look("spr_azkara_benchpress"), "hey kids"},
        {anim, "room_dw_akwen_castle_front", 200, {}, none, look("spr_npc_rezeru"), "talking trash can"},
        {anim, "room_dw_akwen_castle_1f", 12, {{castlecake, 0}}, none, look("spr_castle_cauldron"), "do my cooking"},
        {anim, "room_dw_castle_dungeon", 15, {}, none, look("spr_smallcheckers_front"), "guard the jail"},
        {anim, "room_dw_castle_area_2_transformed", 15, {{recruit_tuxlet, 1}}, none, look("spr_npc_tuxlet_sweep"), "room to clean"},
        {anim, "room_dw_castle_area_2_transformed", 15, {{recruit_tuxlet, 1}}, none, look("spr_npc_dustle_sweep"), "Sweeping with friends"},
        {anim, "room_dw_castle_area_2_transformed", 15, {{recruit_pobapobaden, 1}}, none, look("spr_pobapobaden_idle"), "Remember when we fought"},
        {anim, "room_dw_cyber_musical_door", 55, {}, none, look("spr_npc_hatguy"), "", 1145},
        {anim, "room_dw_cyber_musical_door", 55, {{virusgate_done, 0}}, none, look("spr_npc_qq"), "", 1147},
        {anim, "room_dw_cyber_queen_boxing", 60, {}, none, look("spr_npc_tuxlet_sweep"), "cleaned up so much"},
        {anim, "room_dw_cyber_intro_connector", 50, {}, none, tag("npc1"), "wires"},
        {anim, "room_dw_cyber_intro_connector", 50, {}, none, tag("npc2"), "I don't want to be"},
        {anim, "room_dw_akwen_castle_2f", 200, {{endcastlereturn, 1}, {norecruitsending, 0}}, all_recruits, look("spr_diamond_fan"), "end up as a fan"},
        {anim, "room_castle_tutorial", 200, {}, none, look("spr_npc_ruzer"), "This town is great"},
        {anim, "room_castle_tutorial", 200, {}, none, look("spr_npc_hatguy"), "enough recruited fans"},
        {anim, "room_castle_tutorial", 200, {}, none, look("spr_npc_qq"), "Q_Q"},
        {anim, "room_dw_city_savepoint", 75, {}, none, look("spr_npc_ruzer"), "brought the shop to them"},
        {anim, "room_dw_city_savepoint", 75, {}, none, look("spr_npc_qq"), "built that statue"},
        {anim, "room_dw_city_savepoint", 75, {}, none, look("spr_npc_hatguy"), "", 1071},

        // ---- Signs, props and figures of the city and the mansion ----
        {sign, "room_dw_city_hacker", 70, {{hackerrecruited, 1}}, ivrana_only, look("spr_npc_cursor_walk_right"), "disguise my signature"},
        {sign, "room_dw_city_traffic_2", 70, {}, ivrana_only, look("spr_npc_zipcoil"), "hurt every time"},
        {sign, "room_dw_city_traffic_4", 85, {}, ivrana_only, look("spr_queen_car_right"), "Stay Tuned"},
        {sign, "room_dw_city_big_3", 70, {}, ivrana_only, look("spr_mannequin_dress"), "mannequin wearing a dress"},
        {sign, "room_dw_city_moss", 80, {}, alone, look("spr_cutscene_14_dumpster_closed"), "pillow inside"},
        {sign, "room_dw_city_ulwick", 79, {{rivalfrozen, 1}}, alone, look("spr_ulwick_ice"), "too cloudy"},
        {sign, "room_dw_city_queen_drunk", 72, {}, ivrana_only, xin(-kAny, 200), "admiring the boxes"},
        {sign, "room_dw_city_queen_drunk", 75, {{statuecraft, 0}}, ivrana_only, xin(200, kAny), "PFFAHAHAHA", 0, {statuecraft, 1}},
        {sign, "room_dw_city_jubbert_alley", 85, {}, alone, {}, "pillow inside"},
        {sign, "room_dw_city_mice", 77, {}, alone, tag("fyxlBlock"), "like a pest"},
        {sign, "room_dw_city_postbaseball_1", 95, {{airtreasure, 0}}, zunka_akwen, {}, "", 0, {airtreasure, 1}},
        {sign, "room_dw_city_clikkit", 75, {}, ivrana_only, look("spr_manhole"), "A manhole"},
        {sign, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_talk_tube"), "", 1185},
        {sign, "room_dw_mansion_sunborn_hallway", 100, {{shovelpile, 1}}, none, of_type("obj_mansion_shovelpile"), "mountain of shovels", 0, {-1, 0}, -1,
         "the pile is the mansion props' own talkable and says its own one line, not the sign table's two pages"},
        {sign, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}, {statuelook_zunka, 0}}, zunka_akwen, look("spr_dw_zunka_statue"), "In statue form", 0, {statuelook_zunka, 1}},
        {sign, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}, {statuelook_vrell, 0}}, zunka_akwen, look("spr_dw_frosto_cushion"), "FROSTO crossed", 0, {statuelook_vrell, 1}},
        {sign, "room_dw_mansion_east_1f_secret", 160, {{salesmandoor, 0}, {sidebprogress, 7}, {sidebfailed, 0}}, zunka_akwen, look("spr_dw_mansion_door_jubbert"), "MID-CHANGE", 0, {salesmandoor, 1}},
        {sign, "room_dw_mansion_acid_tunnel", 150, {}, zunka_akwen, look("spr_dw_mansion_lever"), "swan boat is released"},
        {sign, "room_dw_mansion_acid_tunnel_puzzle_entrance", 135, {{handslever, 0}}, zunka_akwen, look("spr_dw_mansion_hand"), "A giant hand"},
        {sign, "room_dw_mansion_hands", 135, {{handslever, 0}}, zunka_akwen, look("spr_dw_mansion_lever"), nullptr, 0, {handslever, 1}},
        {sign, "room_dw_mansion_darkbulb_1", 101, {}, none, look("spr_ulwick_walk_right_dw"), "Stuck^1, are we"},

        // ---- The city's examine texts ----
        {zone, "room_dw_city_zunka_akwen_fun_1", 80, {{zunka_spotted, 0}}, ivrana_only, {}, "Zunka over there", 0, {zunka_spotted, 1}},
        {zone, "room_dw_city_zunka_akwen_fun_1", 80, {}, zunka_akwen, {}, "Orange cones"},
        {zone, "room_dw_city_treasure", 80, {}, alone, {}, "cleaning spray"},
        {zone, "room_dw_city_jubbert_shop_exterior", 80, {{salesmanprogress, 0}, {salesmanshopvisit, 0}}, alone, {}, "locked"},
        {zone, "room_dw_city_big_2", 80, {}, alone, tag("ferris"), "ferris wheel"},
        {zone, "room_dw_city_moss", 80, {{mossfound, 1}}, zunka_akwen, xin(-kAny, 150), "enough moss"},
        {zone, "room_dw_city_moss", 80, {}, alone, xin(150, kAny), "room in between"},
        {zone, "room_dw_city_man", 80, {}, alone, {}, "", 1173},
        {zone, "room_dw_city_jubbert_alley", 85, {}, alone, xin(110, 250), "EXTRA QUEEN"},
        {zone, "room_dw_city_jubbert_alley", 85, {}, alone, xin(250, 750), "BUY TWO"},
        {zone, "room_dw_city_jubbert_alley", 85, {}, alone, xin(750, kAny), "torn", 0, {-1, 0}, -1,
         "the alley ends at its wall at x 656 (the room is 688 wide): no poster hangs past x 750"},
        {zone, "room_dw_city_mice", 70, {}, ivrana_only, at(320, 180), "go into"},
        {zone, "room_dw_city_mice", 70, {}, ivrana_only, at(254, 151), "TO THE HOLE"},
        {zone, "room_dw_city_mice", 70, {}, ivrana_only, xin(199.5, 200.5), "come out of"},
        {zone, "room_dw_city_mice2", 75, {}, ivrana_only, xin(757.5, 758.5), "TURNING THE PIPES"},
        {zone, "room_dw_city_mice2", 75, {}, ivrana_only, xin(523.5, 524.5), "come out of"},
        {zone, "room_dw_city_mice2", 75, {{mice2solved, 0}}, ivrana_only, xin(683.5, 684.5), "go into"},
        {zone, "room_dw_city_traffic_1", 67, {}, none, {}, "WELCOME"},
        {zone, "room_dw_city_baseball", 95, {}, none, xin(-kAny, 1300), "box you had"},
        {zone, "room_dw_city_baseball", 96, {}, none, xin(-kAny, 1300), "prizes"},
        {zone, "room_dw_city_baseball", 96, {}, none, xin(1299.5, 1449.5), "Nobody minds"},
        {zone, "room_dw_city_mansion_front", 95, {}, zunka_akwen, {}, "gate is closed"},
        {zone, "room_dw_city_postbaseball_1", 95, {{airtreasure, 0}}, zunka_akwen, {}, "teacup ride"},
        {zone, "room_dw_city_split", 66, {}, zunka_akwen, {}, nullptr},
        {zone, "room_dw_city_traffic_3", 70, {}, ivrana_only, {}, "Knock knock"},

        // ---- The mansion's examine texts ----
        {zone, "room_dw_mansion_east_1f_e", 120, {{hackerwig, 0}}, zunka_akwen, Pick{nullptr, nullptr, -kAny, kAny, -kAny, 170}, "secret switch", 0, {hackerwig, 1}},
        {zone, "room_dw_mansion_east_1f_secret", 160, {{mansionsecretseen, 0}}, zunka_akwen, {}, nullptr, 0, {mansionsecretseen, 1}},
        {zone, "room_dw_mansion_b_east_b", 160, {}, none, xin(-kAny, 1400), "Nothing interesting"},
        {zone, "room_dw_mansion_b_west_1f", 160, {}, none, {}, "won't open"},
        {zone, "room_dw_mansion_b_west_2f", 160, {{basementswitch, 0}}, none, {}, "forcefield switched off", 0, {basementswitch, 1}},
        {zone, "room_dw_mansion_east_1f_a", 120, {}, zunka_akwen, {}, "POTTERY"},
        {zone, "room_dw_mansion_sunborn_hallway", 100, {}, none, {}, "", 1189},
        {zone, "room_dw_mansion_east_2f_transformed_new", 120, {}, zunka_akwen, tag("shortcut"), "SHORTCUT"},
        {zone, "room_dw_mansion_dining3", 120, {{dining3done, 0}}, zunka_akwen, {}, "Locked"},
        {zone, "room_dw_mansion_darkbulb_1", 101, {}, none, {}, "DARKNESS"},
        {zone, "room_dw_mansion_darkbulb_2", 105, {}, none, {}, "STAFF ONLY"},
        {zone, "room_dw_mansion_darkbulb_3", 110, {}, none, {}, "TO ALL STAFF"},
        {zone, "room_dw_mansion_dining_storage", 120, {}, zunka_akwen, {}, "grand table"},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}}, zunka_akwen, xin(230, 300), "Frilly"},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}}, zunka_akwen, xin(300, 430), "catalogues"},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}}, zunka_akwen, xin(430, 570), "calendar"},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}, {bed_e, 0}}, zunka_akwen, xin(570, 820), "", 1195, {bed_e, 1}},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}}, zunka_akwen, xin(820, kAny), "wardrobe"},
        {zone, "room_dw_mansion_bridges", 140, {}, none, {}, "castle"},

        // ---- The light world's classrooms ----
        {zone, "room_ovkinclass", 5, {}, none, xin(-kAny, 79.5), "Motivational quotes"},
        {zone, "room_ovkinclass", 5, {}, none, xin(79.5, 149.5), "roses"},
        {zone, "room_ovkinclass", 5, {}, none, xin(149.5, 199.5), "classroom computer"},
        {zone, "room_ovkinclass", 5, {}, none, xin(199.5, 240), "classroom clock"},
        {zone, "room_ovkinclass", 5, {}, none, xin(240, kAny), "choose someone"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 99.5, 129.5, -kAny, 240}, "whiteboard"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 129.5, 169.5, -kAny, 240}, "new wallpaper"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 169.5, 197.5, -kAny, 240}, "scented marker"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 197.5, 203.5, -kAny, 240}, "An orange"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 203.5, 229.5, -kAny, 240}, "basic shapes"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 229.5, 255.5, -kAny, 240}, "Children's books"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 255.5, kAny, -kAny, 240}, "child's drawing"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, -kAny, 320, 240, kAny}, "primitive sculpture"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 320, kAny, 240, kAny}, "tower of junk"},

        // ---- The castle town's last bed, and the signs that hand their talk on ----
        {zone, "room_dw_castle_rooms_vrell", 15, {{bed_a, 0}, {bedinspector, 0}}, none, Pick{nullptr, nullptr, 390, 499.5, -kAny, 279.5}, "Your bed", 0, {bed_a, 1}},
        {zone, "room_dw_castle_rooms_zunka", 15, {{bed_zunka, 0}}, zunka_akwen, xin(140, 249.5), "Spikes", 0, {bed_zunka, 1}},
        {zone, "room_cc_hoxby", 200, {{bed_c, 0}}, zunka_akwen, Pick{nullptr, nullptr, -kAny, 199.5, -kAny, 220}, "", 0, {bed_c, 1}},
        {zone, "room_dw_castle_dojo", 15, {{bed_dojo, 0}}, none, {}, "three heads", 0, {bed_dojo, 1}},
        {sign, "room_dw_mansion_east_4f_b", 160, {}, zunka_akwen, xin(800, kAny), "bolted"},
        {sign, "room_dw_city_postbaseball_3", 95, {}, zunka_akwen, {}, nullptr, 0, {-1, 0}, -1,
         "the mouse-catching game's scene does not stand its actors' silent stand-ins yet"},
    };
}

// The first message the player reads (entries that only switch the portrait are not messages).
std::string first_message() {
    for (const std::string& m : global.msg) {
        const bool closes = m.size() >= 2 && m.compare(m.size() - 2, 2, "/%") == 0;
        if (closes || (!m.empty() && m.back() == '/')) return m;
    }
    return {};
}

class TalkCensus : public Talk {
protected:
    // One frame with confirm down or up: the key itself (the game's clock reads the keyboard)
    // and the buttons it stands for, for a room the clock has not come to yet.
    void confirm_frame(bool down) {
        eng::input_inject_key(int(global.input_k[ow_test::confirm]), down);
        eng::input_begin_frame();
        static const eng::TypeInfo* clock = eng::type_find("obj_time");
        if (!clock || eng::world().snapshot(clock).empty()) {
            global.input_pressed[ow_test::confirm] = down && !global.input_held[ow_test::confirm];
            global.input_held[ow_test::confirm] = down;
        }
        frame();
    }
    // Confirm by key, every other frame, until the player walks free again.
    bool settle() {
        for (int i = 0; i < 6000 && (global.interact != 0 || d_ex()); ++i) confirm_frame(i % 2 == 0);
        confirm_frame(false);
        return global.interact == 0 && !d_ex();
    }
    // Confirm by key, every other frame, until no box is left.
    void read_through() {
        for (int i = 0; i < 2000 && d_ex(); ++i) confirm_frame(i % 2 == 0);
        confirm_frame(false);
    }
    // One row met as a player meets it; the finding, or "" when it does all it should.
    std::string meet(const Row& r) {
        eng::World& w = eng::world();
        if (!world_check::enter_as_the_road_meets(r.room, r.plot)) return "no room";
        apply(r.flags);
        r.prep();
        global.lang = "en";
        w.enter_room_now(w.rooms().find(r.room));
        off_the_doors();
        frame(3);
        if (w.room_data()->name != r.room) return "the room sends the player on";
        // A scene that meets the party at the door plays first, read through by confirm.
        if (!settle()) return "the player is held on entering";
        std::vector<eng::Instance*> found;
        const eng::TypeInfo* type = eng::type_find(r.pick.type ? r.pick.type : kind_name(r.kind));
        if (!type) return "no such type";
        for (eng::Instance* i : w.snapshot(type)) {
            const Pick& p = r.pick;
            if (!i->is_alive()) continue;
            if (p.look && !(i->sprite_index >= 0 && i->sprite_index == spr(p.look))) continue;
            if (p.tag && !(i->field("extflag").is_string() && i->field("extflag").str() == p.tag)) continue;
            if (!(i->x > p.xlo && i->x <= p.xhi && i->y > p.ylo && i->y <= p.yhi)) continue;
            found.push_back(i);
        }
        if (found.empty()) return "no thing";
        const int tid = found.front()->id;
        obj_mainchara* pl = nullptr;
        world_check::Reach reach;
        // Standing where he reads it may set off the room's scene (as walking there would):
        // it plays, and he goes back to the spot.
        for (int tries = 0;; ++tries) {
            eng::Instance* t = eng::get<eng::Instance>(tid);
            if (!t) return "the thing goes while the room's scene plays";
            pl = eng::find<obj_mainchara>();
            if (!pl) return "no player";
            if (!world_check::find_by_search(*t, reach, r.side)) return "no walk reaches";
            pl->x = reach.x;
            pl->y = reach.y;
            global.facing = reach.facing;
            frame(2);
            if (global.interact == 0 && !d_ex()) break;
            if (tries == 3 || !settle()) return "a scene holds the player where he reads it";
        }
        eng::Instance* t = eng::get<eng::Instance>(tid);
        if (!t) return "the thing goes";
        for (std::string& m : global.msg) m.clear();
        global.msc = 0;
        confirm_frame(true);
        const std::string line = first_message();
        confirm_frame(false);
        std::ostringstream out;
        if (r.msc != 0) {
            if (global.msc != r.msc) out << "opens " << global.msc << ", not " << r.msc << "; ";
        } else if (!r.first) {
            if (d_ex()) out << "opens a box: " << line << "; ";
        } else if (line.find("Pain is just weakness") != std::string::npos ||
                   line.find("aren't sure what to make of it") != std::string::npos) {
            out << "the default line; ";
        } else if (line.find(r.first) == std::string::npos) {
            out << "shows \"" << line << "\"; ";
        }
        if (r.effect.flag >= 0) {
            read_through();
            frame(5);
            if (global.flag[size_t(r.effect.flag)] != r.effect.value)
                out << "flag " << r.effect.flag << " is " << global.flag[size_t(r.effect.flag)] << "; ";
        }
        return out.str();
    }
};

TEST_F(TalkCensus, EveryRowIsMetOnFootAndSaysItsLine) {
    const auto start = std::chrono::steady_clock::now();
    std::string err;
    ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    int met = 0, listed = 0;
    std::ostringstream failures, listing;
    std::set<std::string> rooms;
    const std::vector<Row> table = rows();
    for (const Row& r : table) {
        rooms.insert(r.room);
        const std::string finding = meet(r);
        std::ostringstream name;
        name << r.room << " " << kind_name(r.kind) << " " << (r.first ? r.first : "(no box)");
        if (finding.empty()) {
            ++met;
            if (r.listed) failures << "  met on foot, still listed: " << name.str() << "\n";
        } else if (r.listed) {
            ++listed;
            listing << "  listed: " << name.str() << " (" << finding << "): " << r.listed << "\n";
        } else {
            failures << "  " << name.str() << ": " << finding << "\n";
        }
        release_all();
        eng::world().enter_room_now(0);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "talk census: " << table.size() << " rows in " << rooms.size() << " rooms, " << met
              << " met on foot, " << listed << " listed, " << secs << " s\n"
              << listing.str();
    EXPECT_TRUE(failures.str().empty()) << failures.str();
}

}  // namespace talk_census
