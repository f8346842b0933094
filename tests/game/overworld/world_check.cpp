#include "tests/game/overworld/world_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/harness/dump.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/hazards/chase_enemy.h"
#include "game/minigames/teacup.h"
#include "game/overworld/doors.h"
#include "game/overworld/interact.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/bridges/bridges.h"
#include "game/state/globals.h"

namespace world_check {
namespace {

using json = nlohmann::json;

// A story state of the road: globals to set over a new game's.
struct State {
    std::vector<std::pair<std::string, std::string>> sets;
    double plot = 0;
};

struct RoadStates {
    std::vector<std::pair<std::string, std::string>> base;
    std::map<std::string, std::vector<State>> rooms;
    std::vector<std::pair<std::string, std::string>> transitions;  // rooms the road went between
    std::map<std::string, double> through;  // "A>B": the story value the road came into A at before first going to B
};

std::string as_text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    return v.dump();
}

RoadStates load_states() {
    RoadStates rs;
    std::ifstream in(std::string(eng::source_dir()) + "/tests/fixtures/world_check/road_states.json");
    if (!in) return rs;
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) return rs;
    for (auto& [k, v] : j["base"].items()) rs.base.push_back({k, as_text(v)});
    for (auto& [room, list] : j["rooms"].items())
        for (const json& st : list) {
            State s;
            for (auto& [k, v] : st.items()) {
                s.sets.push_back({k, as_text(v)});
                if (k == "plot") s.plot = v.get<double>();
            }
            rs.rooms[room].push_back(std::move(s));
        }
    for (const json& t : j["transitions"]) rs.transitions.push_back({t[0], t[1]});
    if (j.contains("through"))
        for (auto& [k, v] : j["through"].items()) rs.through[k] = v.get<double>();
    return rs;
}

void apply(const std::vector<std::pair<std::string, std::string>>& sets) {
    std::string why;
    for (const auto& [k, v] : sets) (void)eng::harness_set("global." + k, v, why);
}

// Where the player's mask box stands relative to his position.
struct Box {
    double l = 0, t = 0, r = 0, b = 0;
};

// Standing spots of one room at one state: a grid of whole-pixel positions of the player
// (his x, y), with a margin round the room for doors past its edge.
class Floor {
public:
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint8_t> blocked, door;  // door: the box meets a door there
    std::vector<uint8_t> seen;
    std::vector<int> sum;  // prefix sums of seen standing (not door) spots

    int at(int x, int y) const { return (y - y0) * w + (x - x0); }
    bool inside(int x, int y) const { return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h; }

    // Positions (x, y) whose box `me` overlaps the half-open box `o`: lo < x < hi.
    static void range(double ol, double orr, double mel, double mer, int& lo, int& hi) {
        // x + mel < orr and ol < x + mer
        lo = int(std::floor(ol - mer)) + 1;
        hi = int(std::ceil(orr - mel)) - 1;
    }

    std::vector<int> comp;        // which walk from an arrival reached each spot (0: none)
    std::vector<uint8_t> comp_door;  // by walk: whether it reached a door
    // Walks from (sx, sy) over free spots; the walk's number (0 when it cannot start there).
    int flood(int sx, int sy) {
        if (comp.empty()) comp.assign(blocked.size(), 0), comp_door.assign(1, 0);
        if (!inside(sx, sy) || blocked[size_t(at(sx, sy))]) return 0;
        if (int c = comp[size_t(at(sx, sy))]) return c;
        const int id = int(comp_door.size());
        comp_door.push_back(0);
        std::vector<int> q{at(sx, sy)};
        comp[size_t(q[0])] = id;
        seen[size_t(q[0])] = 1;
        for (size_t k = 0; k < q.size(); ++k) {
            int c = q[k];
            if (door[size_t(c)]) {  // walking into a door leaves the room
                comp_door[size_t(id)] = 1;
                continue;
            }
            int cx = c % w, cy = c / w;
            const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& d : nb) {
                int nx = cx + d[0], ny = cy + d[1];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                int n = ny * w + nx;
                if (seen[size_t(n)] || blocked[size_t(n)]) continue;
                seen[size_t(n)] = 1;
                comp[size_t(n)] = id;
                q.push_back(n);
            }
        }
        return id;
    }
    void sums() {
        sum.assign(size_t((w + 1) * (h + 1)), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sum[size_t((y + 1) * (w + 1) + x + 1)] = sum[size_t(y * (w + 1) + x + 1)] +
                                                         sum[size_t((y + 1) * (w + 1) + x)] -
                                                         sum[size_t(y * (w + 1) + x)] +
                                                         (seen[size_t(y * w + x)] && !door[size_t(y * w + x)]);
    }
    // Whether any seen standing spot lies in [x1, x2] × [y1, y2] (room positions).
    bool any(int x1, int y1, int x2, int y2) const {
        x1 = std::max(x1 - x0, 0), y1 = std::max(y1 - y0, 0);
        x2 = std::min(x2 - x0, w - 1), y2 = std::min(y2 - y0, h - 1);
        if (x1 > x2 || y1 > y2) return false;
        auto S = [&](int x, int y) { return sum[size_t(y * (w + 1) + x)]; };
        return S(x2 + 1, y2 + 1) - S(x1, y2 + 1) - S(x2 + 1, y1) + S(x1, y1) > 0;
    }
    bool any_door_seen(int x1, int y1, int x2, int y2) const {
        for (int y = std::max(y1, y0); y <= std::min(y2, y0 + h - 1); ++y)
            for (int x = std::max(x1, x0); x <= std::min(x2, x0 + w - 1); ++x)
                if (seen[size_t(at(x, y))] && door[size_t(at(x, y))]) return true;
        return false;
    }
};

// Marks in `grid` every position where the player's box meets `o`: by the boxes where both
// are plain rectangles, else by the engine's own overlap test at each position.
void mark(Floor& f, std::vector<uint8_t>& grid, obj_mainchara& p, const Box& me, eng::Instance& o,
          bool plain_player) {
    eng::MaskBox ob;
    if (!eng::instance_mask_box(o, ob)) return;
    int xl, xh, yl, yh;
    Floor::range(ob.l, ob.r, me.l, me.r, xl, xh);
    Floor::range(ob.t, ob.b, me.t, me.b, yl, yh);
    xl = std::max(xl, f.x0), yl = std::max(yl, f.y0);
    xh = std::min(xh, f.x0 + f.w - 1), yh = std::min(yh, f.y0 + f.h - 1);
    if (ob.simple && plain_player) {
        for (int y = yl; y <= yh; ++y)
            std::fill(grid.begin() + f.at(xl, y), grid.begin() + f.at(xl, y) + std::max(0, xh - xl + 1), 1);
        return;
    }
    const double px = p.x, py = p.y;
    for (int y = yl; y <= yh; ++y)
        for (int x = xl; x <= xh; ++x) {
            p.x = x;
            p.y = y;
            if (eng::instances_overlap(p, o)) grid[size_t(f.at(x, y))] = 1;
        }
    p.x = px;
    p.y = py;
}

// Whether some order of presses of the switches a walk reaches lets the walk meet `goal`.
// The world's tiles are swapped as the presses go and put back at the end.
bool switch_gate_opens(const Floor& base, obj_mainchara& p, const Box& me, bool plain,
                       const std::vector<obj_bridgeSwapper*>& sw, const std::function<void(Floor&)>& walk,
                       const std::function<bool(const Floor&)>& goal) {
    auto press = [&](size_t i, bool on) { sw[i]->lay_tiles(on); };
    // Cells blocked by the room's edge only, so the solids can be marked afresh.
    Floor edge = base;
    std::fill(edge.blocked.begin(), edge.blocked.end(), 0);
    {
        Floor solids = base;
        std::fill(solids.blocked.begin(), solids.blocked.end(), 0);
        eng::with<obj_solidblock>([&](obj_solidblock& s) { mark(solids, solids.blocked, p, me, s, plain); });
        for (size_t c = 0; c < base.blocked.size(); ++c) edge.blocked[c] = base.blocked[c] && !solids.blocked[c];
    }
    const double px = p.x, py = p.y;
    p.x = p.y = 0;
    SearchBox sb[4];
    for (int k = 0; k < 4; ++k) sb[k] = ow_search_box(p, k);
    p.x = px, p.y = py;
    unsigned now = 0;
    std::set<unsigned> seen{0};
    std::vector<unsigned> todo{0};
    bool open = false;
    while (!todo.empty() && !open) {
        const unsigned want = todo.back();
        todo.pop_back();
        for (size_t i = 0; i < sw.size(); ++i)
            if (((now ^ want) >> i) & 1) press(i, (want >> i) & 1);
        now = want;
        Floor g = edge;
        std::fill(g.seen.begin(), g.seen.end(), 0);
        g.comp.clear();
        g.comp_door.clear();
        eng::with<obj_solidblock>([&](obj_solidblock& s) { mark(g, g.blocked, p, me, s, plain); });
        walk(g);
        g.sums();
        if (goal(g)) open = true;
        for (size_t i = 0; i < sw.size() && !open; ++i) {
            eng::MaskBox tb;
            if (!eng::instance_mask_box(*sw[i], tb)) continue;
            bool reach = false;
            for (int k = 0; k < 4 && !reach; ++k) {
                int xl, xh, yl, yh;
                Floor::range(tb.l, tb.r, sb[k].l, sb[k].r + 1, xl, xh);
                Floor::range(tb.t, tb.b, sb[k].t, sb[k].b + 1, yl, yh);
                reach = g.any(xl, yl, xh, yh);
            }
            const unsigned next = now ^ (1u << i);
            if (reach && seen.insert(next).second) todo.push_back(next);
        }
    }
    for (size_t i = 0; i < sw.size(); ++i)
        if ((now >> i) & 1) press(i, false);
    return open;
}

std::string where(double x, double y) {
    std::ostringstream s;
    s << "(" << x << "," << y << ")";
    return s.str();
}
std::string thing(const eng::Instance& i) { return i.object_name() + " at " + where(i.x, i.y); }

// A gate: at the states it holds in, the door it guards is reached only past its trigger
// (or, for a story block, not at all). The trigger is where the gate's own watch fires.
struct Gate {
    const char* room;
    std::function<bool()> holds;
    double door_x, door_y;  // the guarded door's position
    std::function<bool(int x, int y)> trigger;  // null: a block, nothing to cross
    const char* what;
    int from = 0;  // walked from this arrival code only (0: from every arrival)
};

const std::vector<Gate>& gates() {
    static const std::vector<Gate> g = {
        {"room_dw_city_mice", [] { return global.plot < 72; }, 280, 460,
         [](int, int y) { return y >= 389; }, "the mice puzzle's exit watch (y 389 on the last try)"},
        {"room_dw_mansion_entrance", [] { return global.plot < 160 && global.flag[velflags::shortcutopen] == 0; },
         740, 100, nullptr, "the bookcase before the third floor below story 160"},
        // The bridge hall from its way in: the side room and the hands room lie past bridges
        // that only a switch makes walkable; after the lever the red shortcut is the way back.
        {"room_dw_mansion_bridges", [] { return global.flag[velflags::handslever] == 0; }, 1000, 940, nullptr,
         "the bridge switches (before the hands lever)", 24},
        {"room_dw_mansion_bridges", [] { return true; }, 700, 80, nullptr, "the bridge switches", 24},
        {"room_dw_mansion_traffic", [] { return global.flag[velflags::mansiontrafficdone] == 0; }, 1560, 1340,
         nullptr, "the forcefield (until the traffic is cleared)", 24},
        {"room_dw_city_mice2", [] { return global.flag[velflags::mice2solved] != 1; }, 1260, 160, nullptr,
         "the forcefield (until the second mouse puzzle is solved)", 1},
    };
    return g;
}

// Walks the room as the player walks it, by his own step (the walls and the sliding round
// corners of obj_mainchara, at walking speed, with each of the eight ways of holding the
// arrows), from `starts`. A spot where `stop` holds is met but not walked on from. Returns
// the door his box first overlaps on some walk that reaches `goal`, or null.
obj_doorparent* gate_walk_meets(obj_mainchara& p, const std::vector<std::pair<int, int>>& starts,
                                const std::function<bool(int, int)>& stop, obj_doorparent& goal) {
    const auto held = global.input_held;
    const double ox = p.x, oy = p.y, opx = p.px, opy = p.py, ows = p.wspeed;
    const double oi = global.interact;
    global.interact = interact::free;
    p.wspeed = p.bwspeed;
    static const int ways[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    auto key = [](int x, int y) { return (int64_t(x) << 32) ^ uint32_t(y); };
    std::set<int64_t> seen;
    std::vector<std::pair<int, int>> todo;
    for (const auto& s : starts)
        if (seen.insert(key(s.first, s.second)).second) todo.push_back(s);
    obj_doorparent* met = nullptr;
    const size_t most = 600000;
    while (!todo.empty() && !met && seen.size() < most) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (const auto& w : ways) {
            for (auto& v : global.input_held) v = 0;
            global.input_held[1] = w[0] > 0, global.input_held[3] = w[0] < 0;
            global.input_held[0] = w[1] > 0, global.input_held[2] = w[1] < 0;
            p.x = x, p.y = y;
            p.px = w[0] * p.wspeed, p.py = w[1] * p.wspeed;
            p.walls_and_slide();
            const int nx = int(std::lround(p.x + p.px)), ny = int(std::lround(p.y + p.py));
            if ((nx == x && ny == y) || !seen.insert(key(nx, ny)).second) continue;
            if (auto* d = eng::instance_place<obj_doorparent>(p, nx, ny); d && d->spent != 1) {
                if (d == &goal) met = d;
                continue;  // walking into a door leaves the room
            }
            if (stop && stop(nx, ny)) continue;
            todo.push_back({nx, ny});
        }
    }
    global.input_held = held;
    global.interact = oi;
    p.x = ox, p.y = oy, p.px = opx, p.py = opy, p.wspeed = ows;
    return met;
}

// ---- Whether what stands in a room can work there ----

// Managers that change their room's placed things when they are made: the room makes its
// instances in file order, so each must come after everything it may change.
const char* const kCreationManagers[] = {"obj_weirdroute_manipulator"};

void manager_order(const eng::RoomData& rd, std::vector<Finding>& out) {
    for (size_t i = 0; i < rd.instances.size(); ++i) {
        const std::string& t = rd.instances[i].type;
        if (std::find(std::begin(kCreationManagers), std::end(kCreationManagers), t) == std::end(kCreationManagers))
            continue;
        std::string after;
        int n = 0;
        for (size_t k = i + 1; k < rd.instances.size(); ++k) {
            const std::string& o = rd.instances[k].type;
            if (std::find(std::begin(kCreationManagers), std::end(kCreationManagers), o) != std::end(kCreationManagers))
                continue;
            if (n++ < 3) after += (after.empty() ? "" : ", ") + o;
        }
        if (n) out.push_back({rd.name, "manager before what it changes", t + " is made before " + after});
    }
}

bool is_type(const eng::Instance& i, const char* name) {
    const eng::TypeInfo* t = eng::type_find(name);
    return t && i.type_info().is_a(*t);
}

// Zones and rectangles that react to the player standing in them, by the positions of the
// player (his x, y) that set them off: a zone by his mask box meeting it, a controller's
// rectangle by its own test.
struct PlayerSpots {
    std::string what;
    int x1, y1, x2, y2;
};

std::vector<PlayerSpots> reacting_spots(const std::string& room, const Box& me) {
    std::vector<PlayerSpots> out;
    for (const char* t : {"obj_triggervolume", "obj_trigger_area", "obj_camera_area", "obj_overworld_bulletarea",
                          "obj_swordarea", "obj_traffic_road_trigger", "obj_ow_pobaringTrig"}) {
        eng::with<eng::Instance>([&](eng::Instance& z) {
            if (!is_type(z, t)) return;
            eng::MaskBox zb;
            if (!eng::instance_mask_box(z, zb)) return;
            int xl, xh, yl, yh;
            Floor::range(zb.l, zb.r + 1, me.l, me.r + 1, xl, xh);
            Floor::range(zb.t, zb.b + 1, me.t, me.b + 1, yl, yh);
            out.push_back({thing(z), xl, yl, xh, yh});
        });
    }
    // Controllers that watch a reference point of the player (x + 9, y + 18) or his position.
    if (room == "room_dw_cyber_battle_maze_1" && eng::type_find("obj_dw_cyber_battle_maze_controller") &&
        eng::world().exists(*eng::type_find("obj_dw_cyber_battle_maze_controller"))) {
        out.push_back({"the battle maze's first zipcoil watch (592-672, 423-503)", 592 - 9, 423 - 18, 672 - 9, 503 - 18});
        out.push_back({"the battle maze's second zipcoil watch (240-320, 640-670)", 240 - 9, 640 - 18, 320 - 9, 670 - 18});
    }
    if (room == "room_dw_cyber_maze_queenscreen" && eng::type_find("obj_controller_dw_cyber_maze_queenscreen") &&
        eng::world().exists(*eng::type_find("obj_controller_dw_cyber_maze_queenscreen"))) {
        out.push_back({"the queen-screen maze's zipcoil wave (y <= 374)", -100000, -100000, 100000, 374});
        out.push_back({"the queen-screen maze's watch (x >= 1000, y < 430)", 1000, -100000, 100000, 429});
    }
    return out;
}

// What the room holds that must stand inside it and outside its walls to do its job: chase
// enemies, things that hurt, and zones that react to the player.
bool must_stand_free(const eng::Instance& i) {
    return is_type(i, "obj_chaseenemy") || is_type(i, "obj_overworldbulletparent") || is_type(i, "obj_triggervolume") ||
           is_type(i, "obj_trigger_area");
}

// Things shown that wait past the room's edge by design: a scene's cast and props waiting off
// stage, the cars that drive in, the teacup rides' drops, and backdrop layers set from the camera.
const char* const kEntersFromOutside[] = {"obj_actor",      "obj_caterpillarchara", "obj_marker",
                                          "obj_mainchara",  "obj_queencar",         "obj_caradventure_car",
                                          "obj_traffic_car", "obj_teacup_bullet",   "obj_parallaxer_layer_cyber"};

bool shown_in_the_room(const eng::Instance& i) {
    if (!i.visible || i.sprite_index < 0 || is_type(i, "obj_doorparent") || is_type(i, "obj_markerparent")) return false;
    for (const char* t : kEntersFromOutside)
        if (is_type(i, t)) return false;
    return true;
}

// One state of a room: its reacting zones that some reached spot meets (into `reached`, by
// zone), its things standing outside the room or inside a wall, and its hazards without a
// bullet zone (into `out`).
void can_it_work(const std::string& room, const Floor& f, const Box& me, obj_mainchara& p,
                 std::map<std::string, bool>& reached, std::vector<Finding>& out) {
    for (const PlayerSpots& s : reacting_spots(room, me)) {
        bool& r = reached[s.what];
        r = r || f.any(s.x1, s.y1, s.x2, s.y2);
    }
    const double rw = eng::world().room_width(), rh = eng::world().room_height();
    bool hurts = false;
    std::string hurt_what;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        const bool free = must_stand_free(i);
        if (!free && !shown_in_the_room(i)) return;
        eng::MaskBox b;
        if (!eng::instance_mask_box(i, b)) return;
        if (b.r < 0 || b.b < 0 || b.l > rw || b.t > rh)
            out.push_back({room, "stands outside its room", thing(i) + " in a " + std::to_string(int(rw)) + "x" +
                                                                std::to_string(int(rh)) + " room"});
        if (!free) return;
        eng::with<obj_solidblock>([&](obj_solidblock& w) {
            eng::MaskBox wb;
            if (&w == &i || !eng::instance_mask_box(w, wb)) return;
            if (b.l >= wb.l && b.r <= wb.r && b.t >= wb.t && b.b <= wb.b)
                out.push_back({room, "stands inside a wall", thing(i) + " inside " + thing(w)});
        });
        if (is_type(i, "obj_overworldbulletparent") && !hurts) hurts = true, hurt_what = thing(i);
    });
    const bool zone = eng::type_find("obj_overworld_bulletarea") &&
                      eng::world().exists(*eng::type_find("obj_overworld_bulletarea"));
    if (hurts && !zone && p.battlemode != 1)
        out.push_back({room, "hurts where no bullet zone is", hurt_what + ": the room gives no bullet zone or battle mode"});
}

// A ride carries the party between its two landings: where a walk also joins them, the way the
// ride carries is open floor and the ride is no gate. The landings are the leader's, as the
// ride's set-up and the room's landing spots leave them.
// A ride carries the player from one of its landings to the other: what its far landing leads to
// is his floor too (its way is held apart, as open floor it is not).
void carried_by_rides(Floor& f) {
    for (bool more = true; more;) {
        more = false;
        eng::with<obj_teacup>([&](obj_teacup& t) {
            if (t.state == 999) return;
            const int sx = int(std::lround(t.startPosX[0])), sy = int(std::lround(t.startPosY[0]));
            const int ex = int(std::lround(t.endPosX[0])), ey = int(std::lround(t.endPosY[0]));
            if (!f.inside(sx, sy) || !f.inside(ex, ey)) return;
            const bool at_s = f.seen[size_t(f.at(sx, sy))] != 0, at_e = f.seen[size_t(f.at(ex, ey))] != 0;
            if (at_s == at_e) return;
            if (at_s ? f.flood(ex, ey) : f.flood(sx, sy)) more = true;
        });
    }
}

void rides_carry_alone(const std::string& room, const Floor& f, std::vector<Finding>& out) {
    eng::with<obj_teacup>([&](obj_teacup& t) {
        if (t.state == 999) return;  // a ride that cannot be boarded carries nobody
        const int sx = int(std::lround(t.startPosX[0])), sy = int(std::lround(t.startPosY[0]));
        const int ex = int(std::lround(t.endPosX[0])), ey = int(std::lround(t.endPosY[0]));
        if (!f.inside(sx, sy) || !f.inside(ex, ey) || f.blocked[size_t(f.at(ex, ey))]) return;
        Floor g = f;
        std::fill(g.seen.begin(), g.seen.end(), 0);
        g.comp.clear();
        g.comp_door.clear();
        if (g.flood(sx, sy) == 0 || !g.seen[size_t(g.at(ex, ey))]) return;
        out.push_back({room, "ride's way is open floor",
                       thing(t) + ": its landings " + where(sx, sy) + " and " + where(ex, ey) +
                           " are a walk apart at story " + std::to_string(int(global.plot))});
    });
}

// Switches a companion, a thrown thing or a ride presses: the player's own walk never meets them.
struct KeptSwitch {
    const char* type;
    const char* who;
};
const KeptSwitch kKeptSwitches[] = {
    {"obj_mice2_switch", "only Ivrana's leap after the goal lands on it"},
};

void kept_switches_out_of_reach(const std::string& room, const Floor& f, const Box& me, std::vector<Finding>& out) {
    for (const KeptSwitch& k : kKeptSwitches) {
        eng::with<eng::Instance>([&](eng::Instance& i) {
            if (!is_type(i, k.type)) return;
            eng::MaskBox b;
            if (!eng::instance_mask_box(i, b)) return;
            int xl, xh, yl, yh;
            Floor::range(b.l, b.r, me.l, me.r, xl, xh);
            Floor::range(b.t, b.b, me.t, me.b, yl, yh);
            if (f.any(xl, yl, xh, yh))
                out.push_back({room, "switch kept for another is in reach",
                               thing(i) + ": " + k.who + ", but the player walks onto it at story " +
                                   std::to_string(int(global.plot))});
        });
    }
}

// The rooms the chase enemies' table has a row for: a chase enemy anywhere else fights the
// default battle, and a room of the table where no state meets one leaves its row unused.
const char* const kChaseTableRooms[] = {
    "room_kvl2_test", "room_battletest", "room_dw_cyber_zinkat_battle", "room_dw_cyber_maze_zinkat",
    "room_dw_cyber_maze_pobaden", "room_dw_mansion_east_2f_c", "room_dw_city_roadblock", "room_dw_city_big_1",
    "room_dw_city_big_2", "room_dw_city_big_3", "room_dw_mansion_bridges", "room_dw_mansion_east_4f_b",
    "room_dw_city_traffic_3", "room_dw_city_queen_drunk", "room_dw_city_cheesemaze",
    "room_dw_mansion_east_2f_transformed_new", "room_dw_mansion_dining3", "room_dw_mansion_dininghall",
    "room_dw_mansion_east_2f_d", "room_dw_mansion_east_3f_projection", "room_dw_city_jubbert_house",
    "room_dw_city_traffic_1", "room_dw_city_traffic_2", "room_dw_city_postbaseball_1", "room_dw_city_postbaseball_2",
    // Rooms the outcome flags' table names.
    "room_dw_cyber_battle_maze_1", "room_dw_cyber_maze_queenscreen", "room_dw_mansion_single_pot",
    "room_dw_mansion_potBalance"};

bool in_chase_table(const std::string& room) {
    return std::find(std::begin(kChaseTableRooms), std::end(kChaseTableRooms), room) != std::end(kChaseTableRooms);
}

// The chase enemies standing at one state: each in a room of the table, fighting its room's
// battle rather than the default one. `met` learns which rooms hold one.
void chase_enemies_meet_their_table(const std::string& room, std::set<std::string>& met, std::vector<Finding>& out) {
    eng::with<obj_chaseenemy>([&](obj_chaseenemy& e) {
        met.insert(room);
        // A creator may give it its battle itself; left at the default, it fights a stranger's.
        if (e.myencounter != 4) return;
        if (!in_chase_table(room))
            out.push_back({room, "chase enemy its table does not list", thing(e) + " fights the default battle"});
        else
            out.push_back({room, "chase enemy on the default battle", thing(e) + " took no row of its room"});
    });
}

// The spots of the room where the player can stand, as far as its walls, its edge and its
// doors go (a door stands past the edge to be walked into); nothing walked yet.
Floor standing_floor(obj_mainchara& p, const Box& me, bool plain, const std::vector<obj_doorparent*>& doors,
                     bool people_block = false) {
    eng::World& w = eng::world();
    const int margin = int(std::ceil(std::max(me.r - me.l, me.b - me.t))) + 4;
    Floor f;
    const int rw = int(w.room_width()), rh = int(w.room_height());
    f.x0 = int(std::floor(-me.r)) - margin;
    f.y0 = int(std::floor(-me.b)) - margin;
    f.w = int(std::ceil(rw - me.l)) + margin - f.x0;
    f.h = int(std::ceil(rh - me.t)) + margin - f.y0;
    f.blocked.assign(size_t(f.w * f.h), 0);
    f.door.assign(size_t(f.w * f.h), 0);
    f.seen.assign(size_t(f.w * f.h), 0);
    eng::with<obj_solidblock>([&](obj_solidblock& s) { mark(f, f.blocked, p, me, s, plain); });
    if (people_block)
        eng::with<obj_interactablesolid>([&](obj_interactablesolid& s) {
            if (s.blocks_player) mark(f, f.blocked, p, me, s, plain);
        });
    std::vector<uint8_t> on_door(f.blocked.size(), 0);
    // A spent door does nothing when walked into: it is floor.
    for (obj_doorparent* d : doors)
        if (d->spent != 1) mark(f, on_door, p, me, *d, plain);
    // The room's edge walls him in, but a door standing past it is walked into.
    for (int y = f.y0; y < f.y0 + f.h; ++y)
        for (int x = f.x0; x < f.x0 + f.w; ++x) {
            const size_t c = size_t(f.at(x, y));
            f.door[c] = on_door[c];
            const bool out = x + me.l < 0 || y + me.t < 0 || x + me.r > rw || y + me.b > rh;
            if (out && !on_door[c]) f.blocked[c] = 1;
        }
    return f;
}

// The search box for each way the player faces, from his own position.
void search_boxes(obj_mainchara& p, SearchBox (&sb)[4]) {
    const double px = p.x, py = p.y;
    p.x = p.y = 0;
    for (int k = 0; k < 4; ++k) sb[k] = ow_search_box(p, k);
    p.x = px;
    p.y = py;
}

// Whether the search box in front of the player, from some walked spot, finds `t`: the search
// takes the first solid interactable its box meets, else the first plain one. `at` learns the
// first such spot and the way he faces there.
bool search_finds(const Floor& f, const SearchBox (&sb)[4], obj_mainchara& p, eng::Instance& t, Reach* at,
                  int side = -1) {
    eng::MaskBox tb;
    if (!eng::instance_mask_box(t, tb)) return false;
    for (int k = 0; k < 4; ++k) {
        if (side >= 0 && k != side) continue;
        // The search rectangle is [l, r + 1) x [t, b + 1) from where he stands.
        int xl, xh, yl, yh;
        Floor::range(tb.l, tb.r, sb[k].l, sb[k].r + 1, xl, xh);
        Floor::range(tb.t, tb.b, sb[k].t, sb[k].b + 1, yl, yh);
        if (!f.any(xl, yl, xh, yh)) continue;
        for (int y = std::max(yl, f.y0); y <= std::min(yh, f.y0 + f.h - 1); ++y)
            for (int x = std::max(xl, f.x0); x <= std::min(xh, f.x0 + f.w - 1); ++x) {
                const size_t c = size_t(f.at(x, y));
                if (!f.seen[c] || f.door[c]) continue;
                const SearchBox r{x + sb[k].l, y + sb[k].t, x + sb[k].r, y + sb[k].b, 0};
                eng::Instance* found = eng::collision_rectangle<obj_interactablesolid>(r.l, r.t, r.r, r.b, false, true, &p);
                if (!found) found = eng::collision_rectangle<obj_interactable>(r.l, r.t, r.r, r.b, false, true, &p);
                if (found != &t) continue;
                if (at) *at = Reach{x, y, k};
                return true;
            }
    }
    return false;
}

struct DoorSeen {
    std::string to;
    int entrance = 0;
    bool reached = false;
};

struct RoomResult {
    bool field = false;
    // Keyed by type and position, so one thing seen at several states is counted once.
    std::map<std::string, bool> doors, things;
    std::map<std::string, std::string> door_why;
    std::set<std::string> arrivals_bad;
};

int code_of_marker(const eng::Instance& m) {
    if (m.is<obj_markerAny>()) return int(std::floor(m.image_index));
    for (int c = 1; c <= 30; ++c)
        if (eng::TypeInfo* t = ow_marker_type_for_code(c); t && m.type_info().is_a(*t)) return c;
    return -1;
}

// A door as one state of its room shows it: where it stands and where it leads.
struct DoorAt {
    std::string room, what, to;
    double plot = 0;
    int entrance = 0;
    eng::MaskBox box;
    bool past_edge = false;  // wholly outside the room: only a scene sends the party through
    bool reached = false;    // the player's walk meets it at this state
};
// An arrival marker as one state of its room shows it.
struct MarkerAt {
    int code = 0;
    double x = 0, y = 0;
};

// Doors that lead far ahead of the story: the room behind is first entered by the road at a story
// value well above the one the door is met at, so walking through skips what lies between.
void doors_ahead_of_story(const RoadStates& rs, const std::vector<DoorAt>& doors, Report& rep) {
    constexpr double kAhead = 10;  // story values a door may lead ahead (a scene's few steps)
    std::map<std::string, double> first;
    for (const auto& [room, list] : rs.rooms)
        for (const State& st : list)
            if (auto it = first.find(room); it == first.end() || st.plot < it->second) first[room] = st.plot;
    for (const DoorAt& d : doors) {
        // A room off the road is checked at the state of the nearest room of its area: a side
        // street reached early is found that way.
        auto f = first.find(d.to);
        if (d.past_edge || f == first.end()) continue;
        if (d.plot + kAhead < f->second) {
            rep.findings.push_back({d.room, "door ahead of the story",
                                    d.what + " to " + d.to + " at story " + std::to_string(int(d.plot)) +
                                        ", which the road first enters at " + std::to_string(int(f->second))});
            continue;
        }
        // Held against the story value the main road came into this room at on the stay in which
        // it first goes this way (or, where it never does, first enters the room behind): a door
        // met before that, into a room the road has not yet been in, leads past whatever the road
        // does in between.
        auto t = rs.through.find(d.room + ">" + d.to);
        const double when = t != rs.through.end() ? t->second : f->second;
        if (d.reached && d.plot < when && d.plot < f->second)
            rep.findings.push_back({d.room, "door before the road takes it",
                                    d.what + " to " + d.to + " at story " + std::to_string(int(d.plot)) +
                                        (t != rs.through.end() ? ", which the road first takes having come in at "
                                                               : ", which the road never takes; it first enters at ") +
                                        std::to_string(int(when))});
    }
}

// Arrival markers stand by the door they belong to: a door from A arriving at marker c of B puts
// the party beside B's door back to A, not across the room.
void arrivals_by_their_doors(const std::vector<DoorAt>& doors, const std::map<std::string, std::vector<MarkerAt>>& markers,
                             Report& rep) {
    constexpr double kNear = 200;  // px from the marker to the door's box
    for (const DoorAt& in : doors) {
        if (in.entrance <= 0) continue;
        auto ms = markers.find(in.to);
        if (ms == markers.end()) continue;
        std::vector<const DoorAt*> back;
        for (const DoorAt& d : doors)
            if (d.room == in.to && d.to == in.room) back.push_back(&d);
        if (back.empty()) continue;  // a way with no door back: nothing to stand beside
        for (const MarkerAt& m : ms->second) {
            if (m.code != in.entrance) continue;
            double best = 1e18;
            for (const DoorAt* b : back) {
                const double dx = std::max({b->box.l - m.x, 0.0, m.x - b->box.r});
                const double dy = std::max({b->box.t - m.y, 0.0, m.y - b->box.b});
                best = std::min(best, std::hypot(dx, dy));
            }
            if (best > kNear)
                rep.findings.push_back({in.to, "arrival far from its door",
                                        "marker " + std::to_string(m.code) + " " + where(m.x, m.y) + " for " + in.what +
                                            " in " + in.room + " stands " + std::to_string(int(best)) +
                                            " px from the door back"});
        }
    }
}

}  // namespace

std::string Report::text() const {
    std::ostringstream s;
    s << "World check: " << rooms << " rooms with a file, " << field_rooms << " with a field, "
      << states << " room states, " << findings.size() << " findings\n" << player_box << "\n";
    for (const Finding& f : findings) s << f.key() << "\n";
    return s.str();
}

Report run() {
    Report rep;
    RoadStates rs = load_states();
    eng::World& w = eng::world();
    std::string err;
    w.reset();
    w.rooms().clear();
    if (!w.rooms().load(eng::data_path("rooms"), err)) {
        rep.findings.push_back({"-", "rooms unreadable", err});
        return rep;
    }
    std::map<std::string, RoomResult> results;
    std::map<std::string, std::map<std::string, bool>> zones_reached;  // room -> zone -> met at some state
    // Door graph: room -> rooms its doors lead to (with the arrival code).
    std::map<std::string, std::set<std::string>> edges;
    std::map<std::string, std::set<int>> arrivals_wanted;  // room -> codes doors arrive by
    std::map<std::string, std::set<int>> arrivals_have;
    std::map<std::string, std::string> arrival_from;      // "room#code" -> a door leading there
    std::set<std::string> chase_met;                       // rooms where some state meets a chase enemy
    std::vector<DoorAt> door_log;                          // every door at every state, for the checks below
    std::map<std::string, std::vector<MarkerAt>> marker_log;

    // Which rules of the routed doors' tables some door takes.
    std::map<std::pair<int, size_t>, bool> rule_taken;
    std::set<std::pair<int, std::string>> routed_in;  // kinds of routed door each room holds
    const int n = w.rooms().count();
    for (int idx = 0; idx < n; ++idx) {
        const eng::RoomData* rd0 = w.rooms().get(idx);
        if (!rd0 || rd0->source_file.empty()) continue;
        const std::string name = rd0->name;
        ++rep.rooms;
        std::vector<State> states;
        auto it = rs.rooms.find(name);
        if (it != rs.rooms.end()) states = it->second;
        if (states.empty()) {
            // Off the road: the state of the nearest room of its area the road walks, or a new
            // game's in the world its room file says (a dark room places its controller).
            int best = -1;
            for (const auto& [rn, list] : rs.rooms) {
                const int ri = w.rooms().find(rn);
                if (ri < 0 || list.empty() || w.rooms().get(ri)->area != rd0->area) continue;
                if (best < 0 || std::abs(ri - idx) < std::abs(best - idx)) best = ri;
            }
            if (best >= 0) states.push_back(rs.rooms[w.rooms().get(best)->name].front());
            else {
                State s;
                for (const eng::PlacedInstance& pi : rd0->instances)
                    if (pi.type == "obj_darkcontroller") s.sets.push_back({"darkzone", "1"});
                states.push_back(s);
            }
        }
        RoomResult& res = results[name];
        manager_order(*rd0, rep.findings);
        for (const State& st : states) {
            global = Globals();
            apply(rs.base);
            apply(st.sets);
            global.interact = interact::free;
            global.entrance = 0;
            global.facing = 0;
            eng::random_set_seed(1);
            w.enter_room_now(idx);
            if (w.room() != idx) continue;
            w.step_frame();
            if (w.room() != idx) continue;  // a room that sends the player on at once
            ++rep.states;
            const eng::RoomData* rd = w.room_data();
            // A slide that ends by carrying the player on to the next room in order.
            for (const eng::PlacedInstance& pi : rd->instances) {
                if (pi.type != "obj_musicalslide") continue;
                const int nx = w.rooms().next(idx);
                if (nx < 0) continue;
                const std::string to = w.rooms().get(nx)->name;
                edges[name].insert(to);
                arrivals_wanted[to].insert(1);
                arrival_from.emplace(to + "#1", pi.type + " in " + name);
            }
            std::vector<eng::Instance*> markers;
            eng::with<obj_markerparent>([&](obj_markerparent& m) { markers.push_back(&m); });
            for (eng::Instance* m : markers) {
                arrivals_have[name].insert(code_of_marker(*m));
                marker_log[name].push_back({code_of_marker(*m), m->x, m->y});
            }
            // Doors and where they lead.
            std::vector<obj_doorparent*> doors;
            eng::with<obj_doorparent>([&](obj_doorparent& d) { doors.push_back(&d); });
            const size_t logged_from = door_log.size();
            for (obj_doorparent* d : doors) {
                std::set<std::string> tos;
                DoorWay way;
                // A routed rule may roll: ask under a few seeds so each outcome is seen.
                for (int seed = 0; seed < (d->is<obj_doorroutedparent>() ? 64 : 1); ++seed) {
                    eng::random_set_seed(uint64_t(seed) + 7);
                    way = d->way();
                    if (way.room >= 0) {
                        const std::string to = w.rooms().get(way.room)->name;
                        if (tos.insert(to).second) {
                            DoorAt at{name, thing(*d), to, global.plot, way.entrance, {}};
                            if (eng::instance_mask_box(*d, at.box)) {
                                at.past_edge = at.box.l >= w.room_width() || at.box.r <= 0 ||
                                               at.box.t >= w.room_height() || at.box.b <= 0;
                                door_log.push_back(at);
                            }
                            edges[name].insert(to);
                            arrivals_wanted[to].insert(way.entrance);
                            arrival_from.emplace(to + "#" + std::to_string(way.entrance), thing(*d) + " in " + name);
                        }
                    }
                }
                if (auto* rd2 = dynamic_cast<obj_doorroutedparent*>(d)) {
                    const auto& table = ow_route_table(rd2->table());
                    routed_in.insert({rd2->table(), name});
                    for (int seed = 0; seed < 64; ++seed) {
                        eng::random_set_seed(uint64_t(seed) + 7);
                        size_t last = table.size();
                        for (size_t i = 0; i < table.size(); ++i)
                            if (table[i].room == name && (!table[i].cond || table[i].cond(*rd2))) last = i;
                        if (last < table.size()) rule_taken[{rd2->table(), last}] = true;
                    }
                }
                const std::string key = thing(*d);
                res.doors.emplace(key, false);
                if (tos.empty()) res.door_why[key] = way.why;
            }
            chase_enemies_meet_their_table(name, chase_met, rep.findings);
            obj_mainchara* p = eng::find<obj_mainchara>();
            if (!p) continue;
            res.field = true;
            // The player's mask box, from where he stands.
            eng::MaskBox pb;
            if (!eng::instance_mask_box(*p, pb)) continue;
            const Box me{pb.l - p->x, pb.t - p->y, pb.r - p->x, pb.b - p->y};
            if (rep.player_box.empty()) {
                std::ostringstream b;
                b << "the player's mask box in " << name << ": (" << me.l << "," << me.t << ")-(" << me.r << "," << me.b
                  << ") from his position";
                rep.player_box = b.str();
            }
            Floor f = standing_floor(*p, me, pb.simple, doors);
            // Gates that hold now: their triggers stop the walk (the watch fires there).
            std::vector<const Gate*> holding;
            for (const Gate& g : gates())
                if (name == g.room && g.holds()) holding.push_back(&g);
            // Arrivals: every marker, and where the room places the player himself.
            std::vector<std::pair<std::string, std::pair<int, int>>> starts;
            std::vector<int> start_code;
            for (eng::Instance* m : markers) {
                starts.push_back({thing(*m), {int(std::floor(m->x)), int(std::floor(m->y))}});
                start_code.push_back(code_of_marker(*m));
            }
            for (const eng::PlacedInstance& pi : rd->instances)
                if (pi.type == "obj_mainchara") {
                    starts.push_back({"the player's own place " + where(pi.x, pi.y),
                                      {int(std::floor(pi.x)), int(std::floor(pi.y))}});
                    start_code.push_back(-1);
                }
            // The room is entered as a load or a CONTINUE enters it (no arrival code): where its
            // set-up has put him by now is where those set him down.
            {
                const int lx = int(std::floor(p->x)), ly = int(std::floor(p->y));
                bool known = false;
                for (const auto& s : starts) known = known || (s.second.first == lx && s.second.second == ly);
                if (!known) {
                    starts.push_back({"where a load sets him down " + where(p->x, p->y), {lx, ly}});
                    start_code.push_back(-1);
                }
            }
            auto door_of = [&](const Gate& gt) -> obj_doorparent* {
                for (obj_doorparent* d : doors)
                    if (std::fabs(d->x - gt.door_x) <= 1 && std::fabs(d->y - gt.door_y) <= 1) return d;
                return nullptr;
            };
            auto door_seen = [&](const Floor& g, obj_doorparent& d) {
                eng::MaskBox db;
                if (!eng::instance_mask_box(d, db)) return false;
                int xl, xh, yl, yh;
                Floor::range(db.l, db.r, me.l, me.r, xl, xh);
                Floor::range(db.t, db.b, me.t, me.b, yl, yh);
                return g.any_door_seen(xl, yl, xh, yh);
            };
            auto flood_from = [&](Floor& g, int from) {
                for (size_t k = 0; k < starts.size(); ++k)
                    if (from == 0 || start_code[k] == from) g.flood(starts[k].second.first, starts[k].second.second);
            };
            // First the walk the gates allow, with the player's own step: their triggers stop it.
            for (const Gate* gt : holding) {
                obj_doorparent* d = door_of(*gt);
                if (!d) continue;
                std::vector<std::pair<int, int>> from;
                for (size_t k = 0; k < starts.size(); ++k)
                    if (gt->from == 0 || start_code[k] == gt->from) from.push_back(starts[k].second);
                auto stop = [&](int x, int y) {
                    for (const Gate* h : holding)
                        if (h->trigger && h->trigger(x, y)) return true;
                    return false;
                };
                if (gate_walk_meets(*p, from, stop, *d))
                    rep.findings.push_back({name, "door past a gate",
                                            thing(*d) + " before " + gt->what + " at story " +
                                                std::to_string(int(global.plot))});
            }
            // A gate of bridge switches must open: pressing the switches the walk reaches, in
            // any order, lays the bridges to its door.
            std::vector<obj_bridgeSwapper*> switches;
            eng::with<obj_bridgeSwapper>([&](obj_bridgeSwapper& sw) { switches.push_back(&sw); });
            for (const Gate* gt : holding) {
                obj_doorparent* d = door_of(*gt);
                if (!d || gt->trigger || switches.empty() || switches.size() > 12) continue;
                if (!switch_gate_opens(f, *p, me, pb.simple, switches, [&](Floor& g) { flood_from(g, gt->from); },
                                       [&](const Floor& g) { return door_seen(g, *d); }))
                    rep.findings.push_back({name, "gate never opens",
                                            thing(*d) + " behind " + gt->what + " at story " +
                                                std::to_string(int(global.plot))});
            }
            for (auto& s : starts) {
                const int sx = s.second.first, sy = s.second.second;
                const int c = f.flood(sx, sy);
                if (c == 0) {
                    std::string in = "the room's edge";
                    if (eng::Instance* wall = eng::instance_place<obj_solidblock>(*p, sx, sy))
                        in = thing(*wall);
                    res.arrivals_bad.insert("arrival in a wall: " + s.first + ", in " + in);
                }
                else if (!doors.empty() && !f.comp_door[size_t(c)])
                    res.arrivals_bad.insert("arrival boxed in: " + s.first);
            }
            carried_by_rides(f);
            f.sums();
            can_it_work(name, f, me, *p, zones_reached[name], rep.findings);
            rides_carry_alone(name, f, rep.findings);
            kept_switches_out_of_reach(name, f, me, rep.findings);
            for (obj_doorparent* d : doors) {
                eng::MaskBox db;
                if (!eng::instance_mask_box(*d, db)) continue;
                int xl, xh, yl, yh;
                Floor::range(db.l, db.r, me.l, me.r, xl, xh);
                Floor::range(db.t, db.b, me.t, me.b, yl, yh);
                if (!f.any_door_seen(xl, yl, xh, yh)) continue;
                res.doors[thing(*d)] = true;
                for (size_t k = logged_from; k < door_log.size(); ++k)
                    if (door_log[k].what == thing(*d)) door_log[k].reached = true;
            }
            // Things to talk to or examine: found by the search box in front of him.
            std::vector<eng::Instance*> talkables;
            eng::with<obj_interactablesolid>([&](obj_interactablesolid& i) { talkables.push_back(&i); });
            eng::with<obj_interactable>([&](obj_interactable& i) { talkables.push_back(&i); });
            SearchBox sb[4];
            search_boxes(*p, sb);
            for (eng::Instance* t : talkables) {
                eng::MaskBox tb;
                if (!eng::instance_mask_box(*t, tb)) continue;
                const bool touched = search_finds(f, sb, *p, *t, nullptr);
                bool& seen = res.things[thing(*t)];
                seen = seen || touched;
            }
        }
        w.enter_room_now(0);
    }

    doors_ahead_of_story(rs, door_log, rep);
    for (const char* room : kChaseTableRooms)
        if (results.count(room) && !chase_met.count(room))
            rep.findings.push_back({room, "chase table room holds none", "no state the road meets it in holds a chase enemy"});
    arrivals_by_their_doors(door_log, marker_log, rep);

    // Rules of the routed doors that no door of their room takes lead nowhere.
    static const char* kinds[4] = {"obj_doorX", "obj_doorX_musfade", "obj_doorw_musfade", "obj_doorW"};
    for (int k = 0; k < 4; ++k) {
        const auto& table = ow_route_table(k);
        for (size_t i = 0; i < table.size(); ++i) {
            const OwRouteRule& r = table[i];
            const int ri = w.rooms().find(r.room);
            // A room whose doors are all of other kinds names its targets itself.
            if (ri < 0 || !routed_in.count({k, r.room}) || rule_taken.count({k, i})) continue;
            rep.findings.push_back({r.room, "route no door takes",
                                    std::string(kinds[k]) + " rule " + std::to_string(i) + " to " + r.target});
        }
    }

    // Rooms no door or route leads into, from the chapter's start: the doors, the road's
    // own steps, and the rooms the code sends the player to by name.
    for (const auto& [a, b] : rs.transitions) edges[a].insert(b);
    std::set<std::string> reached;
    std::vector<std::string> todo{w.rooms().get(0)->name};
    {
        namespace fs = std::filesystem;
        const std::regex by_name(R"re((leave_to|goto_room_named|room_index_by_name|rooms\(\)\.find)\("((room|PLACE)_[A-Za-z0-9_]+)")re");
        const std::regex by_id(R"re(scr_get_room_by_id\((\d+)\))re");
        for (const auto& e : fs::recursive_directory_iterator(fs::path(eng::source_dir()) / "game")) {
            const std::string path = e.path().string();
            if (e.path().extension() != ".cpp" || path.find("/devtools/") != std::string::npos) continue;
            std::ifstream src(path);
            std::stringstream buf;
            buf << src.rdbuf();
            const std::string text = buf.str();
            for (std::sregex_iterator m(text.begin(), text.end(), by_name), end; m != end; ++m)
                todo.push_back((*m)[2]);
            for (std::sregex_iterator m(text.begin(), text.end(), by_id), end; m != end; ++m)
                for (int i = 0; i < n; ++i)
                    if (const eng::RoomData* r = w.rooms().get(i); r && r->stable_id == std::stoi((*m)[1]))
                        todo.push_back(r->name);
        }
    }
    for (const auto& [a, b] : rs.transitions) todo.push_back(a);  // every room the road walks
    while (!todo.empty()) {
        std::string r = todo.back();
        todo.pop_back();
        if (!reached.insert(r).second) continue;
        for (const std::string& t : edges[r]) todo.push_back(t);
    }
    for (const auto& [room, res] : results) {
        if (!reached.count(room)) rep.findings.push_back({room, "no way in", "no door or route leads here"});
        for (const std::string& a : res.arrivals_bad) rep.findings.push_back({room, "arrival", a});
        for (const auto& [d, ok] : res.doors)
            if (!ok && res.field) rep.findings.push_back({room, "door not reached", d});
        for (const auto& [d, why] : res.door_why) rep.findings.push_back({room, "door leads nowhere", d + ": " + why});
        for (const auto& [t, ok] : res.things)
            if (!ok) rep.findings.push_back({room, "not touched by the search", t});
    }
    for (const auto& [room, zones] : zones_reached)
        for (const auto& [z, ok] : zones)
            if (!ok) rep.findings.push_back({room, "zone no spot reaches", z});
    for (const auto& [room, codes] : arrivals_wanted) {
        auto r = results.find(room);
        if (r == results.end() || !r->second.field) continue;
        for (int c : codes)
            if (!arrivals_have[room].count(c))
                rep.findings.push_back({room, "arrival missing",
                                        "marker " + std::to_string(c) + " wanted by " +
                                            arrival_from[room + "#" + std::to_string(c)]});
    }
    std::sort(rep.findings.begin(), rep.findings.end(),
              [](const Finding& a, const Finding& b) { return a.key() < b.key(); });
    rep.findings.erase(std::unique(rep.findings.begin(), rep.findings.end(),
                                   [](const Finding& a, const Finding& b) { return a.key() == b.key(); }),
                       rep.findings.end());
    for (const auto& [room, res] : results) rep.field_rooms += res.field;
    for (Finding& f : rep.findings)
        if (int i = w.rooms().find(f.room); i >= 0) f.area = w.rooms().get(i)->area;
    w.reset();
    w.rooms().clear();
    return rep;
}

bool enter_as_the_road_meets(const std::string& room, double plot) {
    static const RoadStates rs = load_states();
    eng::World& w = eng::world();
    const int idx = w.rooms().find(room);
    if (idx < 0) return false;
    // The road's state in this room nearest the story value asked for, else the nearest of its
    // area (as the whole check takes it), else a new game's.
    const State* best = nullptr;
    auto consider = [&](const std::vector<State>& list) {
        for (const State& s : list)
            if (!best || std::fabs(s.plot - plot) < std::fabs(best->plot - plot)) best = &s;
    };
    if (auto it = rs.rooms.find(room); it != rs.rooms.end()) consider(it->second);
    if (!best)
        for (const auto& [rn, list] : rs.rooms) {
            const int ri = w.rooms().find(rn);
            if (ri >= 0 && w.rooms().get(ri)->area == w.rooms().get(idx)->area) consider(list);
        }
    global = Globals();
    apply(rs.base);
    if (best) apply(best->sets);
    global.plot = plot;
    global.interact = interact::free;
    global.entrance = 0;
    global.facing = 0;
    return true;
}

bool find_by_search(eng::Instance& target, Reach& at, int facing) {
    eng::World& w = eng::world();
    obj_mainchara* p = eng::find<obj_mainchara>();
    const eng::RoomData* rd = w.room_data();
    eng::MaskBox pb;
    if (!p || !rd || !eng::instance_mask_box(*p, pb)) return false;
    const Box me{pb.l - p->x, pb.t - p->y, pb.r - p->x, pb.b - p->y};
    std::vector<obj_doorparent*> doors;
    eng::with<obj_doorparent>([&](obj_doorparent& d) { doors.push_back(&d); });
    Floor f = standing_floor(*p, me, pb.simple, doors, true);
    eng::with<obj_markerparent>([&](obj_markerparent& m) { f.flood(int(std::floor(m.x)), int(std::floor(m.y))); });
    for (const eng::PlacedInstance& pi : rd->instances)
        if (pi.type == "obj_mainchara") f.flood(int(std::floor(pi.x)), int(std::floor(pi.y)));
    f.flood(int(std::floor(p->x)), int(std::floor(p->y)));
    carried_by_rides(f);
    f.sums();
    SearchBox sb[4];
    search_boxes(*p, sb);
    return search_finds(f, sb, *p, target, &at, facing);
}

}  // namespace world_check
