#include "game/devtools/explorer.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/harness/dump.h"
#include "engine/harness/script.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/render/font.h"
#include "engine/render/layout.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/core/interact_states.h"
#include "game/devtools/song_table.h"
#include "game/cutscene/master.h"
#include "game/minigames/teacup.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/interact.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/city/mice3_puzzle.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// ---- options ----

bool parse_count(const std::string& s, long& out) { return eng::parse_whole_number(s, out) && out >= 0; }

std::vector<std::string> split_list(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, ','))
        if (!part.empty()) out.push_back(part);
    return out;
}

// ---- what the copies share ----

// The keys a player of this game uses; a copy starts by letting go of every one of them, so
// the keys the road held at the fork are let go the same way when its script is played back.
const std::array<const char*, 7> kKeys = {"Left", "Right", "Up", "Down", "Z", "X", "C"};
enum Key { kLeft, kRight, kUp, kDown, kZ, kX, kC };
// The eight ways of holding the arrows, as (x, y).
const int kWays[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

struct Shared {
    ExploreOptions o;
    std::string road_abs, out_abs;
    eng::Script road;  // the road as the run plays it: dump lines and the input between them
    std::vector<std::pair<long, std::string>> dumps;  // frame, name: the road's own dump lines
    bool installed = false, is_child = false;
    cpu_set_t cpus_all{};
    std::vector<int> cpu_list;
    int next_cpu = 0;
    std::map<pid_t, std::string> children;  // pid → the copy's own script
    long forked = 0, choices = 0, answers = 0;
    long dumps_used = 0;
    // What the road itself does: its story steps, the story value at which it first enters
    // each room, and every story value it passes.
    std::set<std::pair<double, double>> road_steps;
    std::map<std::string, double> road_first_plot;
    std::set<double> road_plots;
    double last_plot = -1;
    int last_room = -1;
    std::set<std::string> passed;  // rooms the road has been in since its last story step
    std::set<int> choicers_seen;
    std::set<std::string> talk_states;
    long talks = 0;
    size_t dumps_left = 0;
    // findings.jsonl, opened once and shared by every copy (each line one append); and whether
    // a file of the run could not be written (the run then fails, having said which).
    int findings_fd = -1;
    bool write_failed = false;
    int run_err = -1;  // in a copy: the run's own stderr, from before its messages went to its log
    long census_scripts = 0;
};
Shared& sh() {
    static Shared s;
    return s;
}

std::string room_now() {
    const eng::RoomData* rd = eng::world().room_data();
    return rd ? rd->name : "-";
}

// The explorer's files go by the tool outputs' rules (eng::OutputFile): one that cannot be
// written is said, and fails the run.
void cannot_write(const std::string& path, const std::string& why) {
    const std::string l = "velmorise: explorer: cannot write " + path + ": " + why + "\n";
    std::fputs(l.c_str(), stderr);
    std::fflush(stderr);
    // A copy says it where the run's messages go too, not only in its log.
    if (sh().run_err >= 0 && ::write(sh().run_err, l.data(), l.size()) < 0) {
    }
    sh().write_failed = true;
}

void append_finding(const std::string& line) {
    const std::string l = line + "\n";
    ssize_t w = sh().findings_fd < 0 ? -1 : ::write(sh().findings_fd, l.data(), l.size());
    if (w != ssize_t(l.size()) && !sh().write_failed)
        cannot_write(sh().out_abs + "/findings.jsonl", w < 0 ? std::strerror(errno) : "written in part");
}

// A copy's log, where its messages go from here on; a copy whose log cannot be written says so
// where its messages went so far, and ends.
void copy_log_to(const std::string& log) {
    eng::OutputFile f;
    if (!f.open(log, eng::OutputFile::Placing::as_written)) {
        cannot_write(log, f.problem());
        ::_exit(2);
    }
    const int fd = f.release();
    if (sh().run_err < 0) sh().run_err = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    ::dup2(fd, 2);
    ::dup2(fd, 1);
    ::close(fd);
}

// What must be done before a fork so the copy plays as its script's replay does: the files
// being written are written, and the fonts' faces read a slice a frame are read whole (a face
// half read holds its file open, and the copy would share its read position with this process:
// each would read the other's slices and draw its text in the fallback face).
void before_fork() {
    eng::file_writes_wait();
    eng::font_read_ahead_finish();
    std::fflush(nullptr);
}

// ---- the copy's own play ----

// The people that stand in the player's way: talkers, signs and props that say they block him
// (the cafe's seats and the dojo's master, which are not solid, are walked over).
bool is_person(eng::Instance& i) {
    return i.is<obj_interactablesolid>() && static_cast<obj_interactablesolid&>(i).blocks_player;
}

struct Finding {
    std::string kind, room, detail;
    long frame = 0;
    double x = 0, y = 0;  // where the player stood then
    bool has_player = false;
};

// The song table of the tests, read once from the source tree; null when it cannot be read.
const songs::Table* song_table() {
    static songs::Table t;
    static const bool ok = [] {
        std::string err;
        return t.load(std::string(eng::source_dir()) + "/tests/fixtures/songs/song_table.json", err);
    }();
    return ok ? &t : nullptr;
}

class Copy {
public:
    std::string tag;       // names its files
    std::string script;    // its input script, with the road's branch line first
    long base = 0;         // the run's frame at the copy's frame 0
    long limit = 1800;     // frames it plays
    bool sweep = false;
    int answer = -1;       // the sweep: the answer it gives (-1: cancel)
    // The talk sweep: the talker it walks up to and speaks with; at the first box it meets it
    // forks a copy of itself for each other answer and a cancel.
    int talk = -4;
    bool talked = false, split = false;
    std::vector<pid_t> forks;
    std::mt19937_64 rng;

    std::vector<std::string> lines;  // its events after the header, in order, with frames
    std::vector<long> line_frames;
    std::string header;
    std::vector<Finding> findings;
    std::set<std::string> said;  // kind + room + detail, each said once
    eng::OutputFile out;         // its script, written as it plays (a crash keeps it)

    std::array<bool, kKeys.size()> down{};
    std::array<bool, kKeys.size()> want{};

    // the checks
    long stuck_since = -1;
    long song_since = -1;
    std::string song_wrong;  // what the song table finds wrong with the songs now
    long song_wrong_since = -1;
    std::string last_room;
    double last_plot = -1;
    double px = 0, py = 0;
    bool had_player = false;
    std::set<int> overlapping;  // solids and people the player stood in last frame

    // the player's intent
    int target = -4;
    double tx = 0, ty = 0;
    long target_since = 0, still = 0, detour_until = -1, next_tap = 0, menu_until = -1;
    int detour_h = 0, detour_v = 0;
    std::vector<std::pair<double, double>> round;  // corners still to walk round a wall or gate
    // Besides the random walks, a plan: in each room the road has passed since its last story
    // step, every door walked back through and every wall followed to its corners, once each.
    struct Goal {
        int id;  // a door's instance, or -4 for a corner
        double x, y;
    };
    std::vector<Goal> plan;
    std::set<std::string> planned;  // rooms whose plan is laid
    std::map<std::string, std::vector<Goal>> plans_left;  // what is left of each room's plan, once left
    std::set<std::string> doors_tried;  // room + door, walked at once
    long plan_since = 0;
    long go_back_after = 0;                         // frames of looking round before going back
    bool run = false;
    int style = 0;  // battles: 0 dodges at random, 1 stands still (and loses now and then)
    // the sweep's answer: done once given
    bool answered = false;
    long answer_at = -1, box_gone_at = -1;
    int outcome = 0;  // 0 playing, 1 went on
    std::string went_on;
    long first_own = 0;  // the copy's first frame of its own (before it, the road's input)
    // A loss: once the game over's CONTINUE puts the party back in the field, the copy plays on
    // for a thousand frames more, wherever its own frames stood.
    bool lost = false;
    long after_loss = 0;  // the frames added for it
    int box_id = -4, box_answer = 0;
    // The census's walk to a door: one way of holding the arrows a frame (an index of
    // kWays), played by input; the door counts only where the walk takes the player through it.
    std::vector<int> walk;
    std::string walk_room, walk_door;
    double walk_plot = -1;  // the story value while it walks its room
    // A walk to a door its room's floor reaches only from an arrival marker: out by a door of
    // the room (stage 0), back in by a door of the next room that sets him down at that marker
    // (stage 1), then to the door (stage 2). Each stage's steps are worked out where it starts.
    int marker_code = -1;  // -1: not such a walk
    int stage = 0;
    bool stage_ready = true;  // the stage's steps are laid
    long walk_base = 0;     // the frame its steps start from
    double marker_x = 0, marker_y = 0;
    std::string marker_to;  // the room behind the door it walks to
    double box_msc = -1;  // the conversation the first box belongs to  // the box being answered and the answer chosen for it

    void start(long frame) {
        base = frame;
        last_room = room_now();
        last_plot = global.plot;
        style = int(rng() % 2);
        if (obj_mainchara* p = player()) lay_plan(*p);
        open_script();
        for (size_t k = 0; k < kKeys.size(); ++k) {
            eng::input_inject_key(eng::key_from_name(kKeys[k]), false);
            record(0, std::string("release ") + kKeys[k]);
        }
    }

    // Its script afresh: the header and the lines so far. A copy that cannot write it ends.
    void open_script() {
        if (out.is_open()) out.close();
        std::string text = header;
        for (const std::string& l : lines) text += l + "\n";
        if (!out.open(script, eng::OutputFile::Placing::as_written) || !out.write(text)) {
            cannot_write(script, out.problem());
            ::_exit(2);
        }
    }

    void record(long rel, const std::string& what) {
        std::string l = std::to_string(rel) + " " + what;
        lines.push_back(l);
        line_frames.push_back(rel);
        if (out.is_open() && !out.write(l + "\n")) {
            cannot_write(script, out.problem());
            ::_exit(2);
        }
    }

    void apply(long rel) {
        for (size_t k = 0; k < kKeys.size(); ++k) {
            if (want[k] == down[k]) continue;
            down[k] = want[k];
            eng::input_inject_key(eng::key_from_name(kKeys[k]), down[k]);
            record(rel, std::string(down[k] ? "press " : "release ") + kKeys[k]);
        }
    }

    long roll(long lo, long hi) { return lo + long(rng() % uint64_t(hi - lo + 1)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

    // A tap: down this frame, up the next (the keys are let go at the start of each decision).
    void tap(Key k) { want[k] = true; }

    obj_choicer_neo* neo() { return eng::find<obj_choicer_neo>(); }
    obj_choicer_old* old() { return eng::find<obj_choicer_old>(); }

    bool box_open() { return neo() || old(); }

    // The plan of a room: its walls' corners in a walk from the nearest on, then its doors not
    // yet walked through, nearest first. Laid once per room, in the rooms the road has passed.
    void lay_plan(const obj_mainchara& p) {
        plan.clear();
        const std::string room = room_now();
        if (sweep || talk >= 0 || !walk.empty() || !sh().passed.count(room)) return;
        if (!planned.insert(room).second) {
            plan = plans_left[room];  // back in a room: on with its plan
            return;
        }
        std::vector<Goal> corners, doors;
        const double W = eng::world().room_width(), H = eng::world().room_height();
        eng::world().each_live([&](eng::Instance& i) {
            if (!i.is_active()) return;
            if (i.is<obj_doorparent>()) {
                doors.push_back({i.id, (i.bbox_left() + i.bbox_right()) / 2, (i.bbox_top() + i.bbox_bottom()) / 2});
                return;
            }
            if (!i.is<obj_solidblock>()) return;
            const double l = i.bbox_left() - 6, r = i.bbox_right() + 6, t = i.bbox_top() - 6, b = i.bbox_bottom() + 6;
            for (auto [x, y] : {std::pair{l, t}, {r, t}, {r, b}, {l, b}})
                if (x > 0 && y > 0 && x < W && y < H) corners.push_back({-4, x, y});
        });
        // A corner inside another wall is no corner; corners of a row of blocks come once.
        std::set<std::pair<int, int>> cells;
        std::vector<Goal> open;
        for (const Goal& c : corners)
            if (!eng::collision_point<obj_solidblock>(c.x, c.y) && cells.insert({int(c.x) / 40, int(c.y) / 40}).second)
                open.push_back(c);
        corners.swap(open);
        double x = p.x, y = p.y;
        auto nearest_first = [&](std::vector<Goal>& from) {
            while (!from.empty()) {
                size_t k = 0;
                double best = 1e18;
                for (size_t j = 0; j < from.size(); ++j) {
                    const double d = (from[j].x - x) * (from[j].x - x) + (from[j].y - y) * (from[j].y - y);
                    if (d < best) best = d, k = j;
                }
                plan.push_back(from[k]);
                x = from[k].x, y = from[k].y;
                from.erase(from.begin() + long(k));
            }
        };
        nearest_first(corners);
        nearest_first(doors);
        if (std::getenv("VELMORISE_EXPLORE_PLAN_DEBUG")) std::fprintf(stderr, "plan %s: %zu goals\n", room.c_str(), plan.size());
    }

    // The next goal of the plan, if any: true when one is set.
    bool next_goal(long rel) {
        while (!plan.empty()) {
            const Goal g = plan.front();
            plan.erase(plan.begin());
            if (g.id != -4 && !doors_tried.insert(room_now() + "#" + std::to_string(g.id)).second) continue;
            target = g.id, tx = g.x, ty = g.y;
            if (std::getenv("VELMORISE_EXPLORE_PLAN_DEBUG")) std::fprintf(stderr, "goal %ld %g %g (%d left)\n", rel, g.x, g.y, int(plan.size()));
            round.clear();
            target_since = plan_since = rel;
            still = 0;
            detour_until = -1;
            run = false;
            return true;
        }
        return false;
    }

    // Picks a place to go in the room: a door, a talker or thing to examine, a wall's corner,
    // or the room's edge.
    void pick_target(long rel, const obj_mainchara& p) {
        target_since = rel;
        still = 0;
        detour_until = -1;
        run = chance(0.5);
        round.clear();
        std::vector<eng::Instance*> doors, talkers, walls;
        eng::world().each_live([&](eng::Instance& i) {
            if (!i.is_active()) return;
            if (i.is<obj_doorparent>()) doors.push_back(&i);
            else if (i.is<obj_interactable>() || i.is<obj_interactablesolid>()) talkers.push_back(&i);
            else if (i.is<obj_solidblock>()) walls.push_back(&i);
            // Gates, people and props stand in the way as walls do: they are gone round too.
            if (i.is<obj_interactablesolid>()) walls.push_back(&i);
        });
        const double W = eng::world().room_width(), H = eng::world().room_height();
        const double r = std::uniform_real_distribution<double>(0, 1)(rng);
        auto centre = [&](eng::Instance* i) {
            target = i->id;
            tx = (i->bbox_left() + i->bbox_right()) / 2;
            ty = (i->bbox_top() + i->bbox_bottom()) / 2;
        };
        target = -4;
        if (r < 0.35 && !doors.empty()) centre(doors[rng() % doors.size()]);
        else if (r < 0.7 && !talkers.empty()) centre(talkers[rng() % talkers.size()]);
        else if (r < 0.85 && !walls.empty()) {
            // A corner of a wall or gate, and now and then on round it, corner by corner, the
            // long way: a gap past a gate's end is found by walking there.
            eng::Instance* w = walls[rng() % walls.size()];
            const double l = w->bbox_left() - 6, rt = w->bbox_right() + 6, t = w->bbox_top() - 6,
                         b = w->bbox_bottom() + 6;
            const std::array<std::pair<double, double>, 4> corners = {{{l, t}, {rt, t}, {rt, b}, {l, b}}};
            const size_t first = rng() % 4;
            const bool clockwise = chance(0.5);
            tx = corners[first].first, ty = corners[first].second;
            if (chance(0.5))
                for (size_t k = 1; k <= 4; ++k) round.push_back(corners[(first + (clockwise ? k : 4 - k)) % 4]);
        } else {
            switch (rng() % 4) {
                case 0: tx = double(p.x), ty = -20; break;
                case 1: tx = double(p.x), ty = H + 20; break;
                case 2: tx = -20, ty = double(p.y); break;
                default: tx = W + 20, ty = double(p.y); break;
            }
        }
    }

    // At the talker's box: this copy gives answer 0, a fork of it each other answer and a cancel.
    void split_answers(int total, long rel) {
        split = true;
        const std::string base_tag = tag;
        for (int a = -1; a < total; ++a) {
            if (a == 0) continue;
            before_fork();
            pid_t pid = ::fork();
            if (pid < 0) continue;
            if (pid > 0) {
                forks.push_back(pid);
                continue;
            }
            forks.clear();
            answer = a;
            become(base_tag.substr(0, base_tag.size() - 2) + (a < 0 ? std::string("cn") : "a" + std::to_string(a)));
            (void)rel;
            return;
        }
        answer = 0;
    }

    // Takes a new name: its script so far and its messages go to files of that name.
    void become(const std::string& t) {
        tag = t;
        script = sh().out_abs + "/" + tag + ".input";
        copy_log_to(sh().out_abs + "/" + tag + ".log");
        open_script();
    }

    // The answer for the box `id` of `total` answers: the sweep's own for its first box and
    // the first answer after, the explorer's at random (a cancel first now and then).
    int answer_for(int id, int total, long rel) {
        if (id != box_id) {
            box_id = id;
            if (talk >= 0 && !answered && !split) split_answers(total, rel);
            if (sweep) box_answer = answered ? 0 : answer;
            else box_answer = chance(0.15) ? -1 : int(rng() % uint64_t(total));
            if (!answered) box_msc = global.msc;
            answered = true;
            if (answer_at < 0) answer_at = rel;
        }
        return box_answer;
    }

    void decide(long rel) {
        want.fill(false);
        if (!walk.empty()) {
            if (rel - walk_base >= 1 && size_t(rel - walk_base - 1) < walk.size()) {
                const int w = walk[size_t(rel - walk_base - 1)];
                want[kRight] = kWays[w][0] > 0, want[kLeft] = kWays[w][0] < 0;
                want[kDown] = kWays[w][1] > 0, want[kUp] = kWays[w][1] < 0;
            }
            return;
        }
        obj_mainchara* p = player();
        // A choice box: the sweep gives its answer, the explorer one at random.
        obj_choicer_neo* cn = neo();
        obj_choicer_old* co = cn ? nullptr : old();
        if (cn || co) {
            eng::Instance* c = cn ? static_cast<eng::Instance*>(cn) : co;
            const double canchoose = cn ? cn->canchoose : co->canchoose, choiced = cn ? cn->choiced : co->choiced;
            const double mychoice = cn ? cn->mychoice : co->mychoice;
            if (canchoose != 1 || choiced != 0) return;
            int a = answer_for(c->id, cn ? int(cn->choicetotal) + 1 : 2, rel);
            if (a == -1) {
                if (!down[kX] && rel % 6 == 0) tap(kX);
                // The explorer answers after all once it has seen the box stay.
                if (!sweep && rel - answer_at > 30) box_answer = int(rng() % 2);
                return;
            }
            if (mychoice != a) {
                if (cn) {
                    const Key dir[4] = {kLeft, kRight, kUp, kDown};
                    want[dir[std::clamp(a, 0, 3)]] = true;
                } else if (!down[kLeft] && !down[kRight]) {
                    tap(a == 1 ? kRight : kLeft);
                }
            } else if (!down[kZ]) {
                tap(kZ);
            }
            return;
        }
        if (global.fighting == 1 || !p) {
            // A battle, or a screen without the field: confirm, now and then back, and in a
            // battle the heart moves at random unless this player lets the waves hit.
            if (rel >= next_tap) {
                tap(chance(0.85) ? kZ : kX);
                next_tap = rel + roll(3, 12);
            }
            if (global.fighting == 1 && style == 0 && chance(0.6)) want[rng() % 4] = true;
            return;
        }
        if (global.interact == interact::field_menu) {
            // The field menu: look round it a little, then back out.
            if (rel >= next_tap) {
                const double r = std::uniform_real_distribution<double>(0, 1)(rng);
                if (r < 0.6) tap(kX);
                else if (r < 0.75) tap(kZ);
                else want[rng() % 4] = true;
                next_tap = rel + roll(3, 10);
            }
            return;
        }
        if (global.interact != interact::free || eng::exists<obj_writer>() || eng::exists<obj_dialoguer>()) {
            // Text or a scene: read on, skip now and then, try the menu in the middle of it.
            if (rel >= next_tap) {
                const double r = std::uniform_real_distribution<double>(0, 1)(rng);
                tap(r < 0.86 ? kZ : r < 0.96 ? kX : kC);
                // A scene that hands the arrows to the player (a console, a ride) is played too.
                if (chance(0.4)) want[rng() % 4] = true;
                if (global.interact == interact::field_menu && chance(0.5)) tap(kX);
                if (global.interact == interact::field_menu && chance(0.3)) want[rng() % 4] = true;
                next_tap = rel + roll(3, 18);
            }
            return;
        }
        if (talk >= 0 && !answered) {
            // The talk sweep: to the talker, and speak.
            eng::Instance* t = eng::world().find_id(talk);
            if (!t || talked) return;
            if (target != talk) {
                target = talk;
                target_since = rel;
                tx = (t->bbox_left() + t->bbox_right()) / 2;
                ty = (t->bbox_top() + t->bbox_bottom()) / 2;
            }
            const double dx = tx - p->x, dy = ty - p->y;
            if (std::fabs(dx) < 28 && std::fabs(dy) < 28) {
                if (std::fabs(dx) > std::fabs(dy)) want[dx < 0 ? kLeft : kRight] = true;
                else want[dy < 0 ? kUp : kDown] = true;
                if (rel % 4 == 0) tap(kZ);
                return;
            }
            walk_to(rel, dx, dy);
            return;
        }
        if (sweep) return;  // control is back: the sweep's copy has seen what it came for
        // On foot.
        if (rel >= menu_until && chance(1.0 / 900)) {
            tap(kC);
            menu_until = rel + 30;
            return;
        }
        if (go_back_after > 0 && --go_back_after > 0) {
            // Look round the new room a moment before going back.
            if (rel >= next_tap) {
                want[rng() % 4] = true;
                next_tap = rel + roll(4, 12);
            }
            if (go_back_after == 1) target_since = rel;
            return;
        }
        if (target == -4 && tx == 0 && ty == 0 && !next_goal(rel)) pick_target(rel, *p);
        if (rel - target_since > 450 && !next_goal(rel)) pick_target(rel, *p);
        const double dx = tx - p->x, dy = ty - p->y;
        const bool near = std::fabs(dx) < 24 && std::fabs(dy) < 24;
        if (near) {
            // At it: face it and press confirm, then go elsewhere.
            if (std::fabs(dx) > std::fabs(dy)) want[dx < 0 ? kLeft : kRight] = true;
            else want[dy < 0 ? kUp : kDown] = true;
            if (!round.empty()) {
                // Round a wall: on to its next corner.
                tx = round.front().first, ty = round.front().second;
                round.erase(round.begin());
                target_since = rel;
                return;
            }
            if (rel % 4 == 0) tap(kZ);
            if (plan_since == target_since && target == -4 && next_goal(rel)) return;  // on along the wall
            if ((rel - target_since > 60 || chance(0.05)) && !next_goal(rel)) pick_target(rel, *p);
            return;
        }
        walk_to(rel, dx, dy);
    }

    // Just through a door: now and then straight back through the nearest one, so a puzzle or
    // scene left half done is come back to.
    void maybe_go_back(const obj_mainchara& p) {
        if (!chance(0.3)) return;
        eng::Instance* best = nullptr;
        double d = 1e18;
        eng::world().each_live([&](eng::Instance& i) {
            if (!i.is_active() || !i.is<obj_doorparent>()) return;
            const double cx = (i.bbox_left() + i.bbox_right()) / 2, cy = (i.bbox_top() + i.bbox_bottom()) / 2;
            const double e = (cx - p.x) * (cx - p.x) + (cy - p.y) * (cy - p.y);
            if (e < d) d = e, best = &i;
        });
        if (!best) return;
        round.clear();
        target = best->id;
        tx = (best->bbox_left() + best->bbox_right()) / 2;
        ty = (best->bbox_top() + best->bbox_bottom()) / 2;
        // Step off the arrival spot first, or the door is walked into before the room is seen.
        go_back_after = 90;
    }

    // Towards (dx, dy) from here; along the wall when blocked.
    void walk_to(long rel, double dx, double dy) {
        if (rel < detour_until) {
            if (detour_h) want[detour_h < 0 ? kLeft : kRight] = true;
            if (detour_v) want[detour_v < 0 ? kUp : kDown] = true;
            return;
        }
        if (std::fabs(dx) > 3) want[dx < 0 ? kLeft : kRight] = true;
        if (std::fabs(dy) > 3) want[dy < 0 ? kUp : kDown] = true;
        if (run) want[kX] = true;
        if (still >= 6) {
            // Blocked: along the wall, one way or the other, then try again.
            still = 0;
            detour_until = rel + roll(8, 40);
            detour_h = detour_v = 0;
            if (std::fabs(dx) >= std::fabs(dy)) detour_v = chance(0.5) ? -1 : 1;
            else detour_h = chance(0.5) ? -1 : 1;
            if (chance(0.2)) tap(kZ);
        }
    }

    // A finding, once for each kind, room and what it names (`key`; the detail when empty).
    void say(long rel, const std::string& kind, const std::string& detail, const std::string& key = "") {
        const std::string room = room_now();
        if (!said.insert(kind + "|" + room + "|" + (key.empty() ? detail : key)).second) return;
        Finding f{kind, room, detail, rel};
        if (obj_mainchara* p = player()) f.x = double(p->x), f.y = double(p->y), f.has_player = true;
        findings.push_back(f);
    }

    static bool overlaps(const eng::Instance& a, const eng::Instance& b) {
        return a.bbox_left() < b.bbox_right() && b.bbox_left() < a.bbox_right() && a.bbox_top() < b.bbox_bottom() &&
               b.bbox_top() < a.bbox_bottom();
    }

    // Nothing holds the player up but the player can't move: no text, no scene, no battle, no
    // room change coming.
    bool held_for_nothing() {
        // The field menu and the text it opens are the player's own.
        if (!player() || global.interact == interact::free || global.interact == interact::field_menu || global.interact == interact::menu_text || global.fighting == 1)
            return false;
        if (eng::world().room_change_pending()) return false;
        // Rides, the arcade's duel and the recruits' menu hold the player by their own rules.
        if (eng::exists<o_boxingcontroller>()) return false;
        static const eng::TypeInfo* menus = eng::type_find("obj_fusionmenu");
        if (menus && eng::world().exists(*menus)) return false;
        bool riding = false;
        eng::with<obj_teacup>([&](obj_teacup& t) { riding |= t.state >= 2 && t.state != 999; });
        if (riding) return false;
        // The towers' console in use: the player turns the towers and lets mice go from it.
        bool at_console = false;
        eng::with<obj_mouseTowerTrigger>([&](obj_mouseTowerTrigger& c) { at_console |= c.rotate && c.blocked == 0; });
        if (at_console) return false;
        return !eng::exists<obj_writer>() && !eng::exists<obj_dialoguer>() && !box_open() &&
               !eng::exists<obj_cutscene_master>();
    }

    void check(long rel) {
        // Control never stays away for long.
        const long held_limit = 900;
        if (held_for_nothing()) {
            if (stuck_since < 0) stuck_since = rel;
            if (rel - stuck_since == held_limit)
                say(rel, "control", "the player cannot move and nothing runs (interact " +
                                        std::to_string(int(global.interact)) + ", story " +
                                        std::to_string(int(global.plot)) + ")");
        } else {
            stuck_since = -1;
        }
        // The rooms and story steps it meets, judged against the road at the end.
        const std::string room = room_now();
        if (room != last_room) {
            entries.push_back({room, global.plot, rel});
            if (planned.count(last_room)) plans_left[last_room] = plan;
            last_room = room;
            // A new room: somewhere new to go, or back the way it came.
            if (talk < 0) {
                target = -4, tx = ty = 0;
                round.clear();
                go_back_after = 0;
                if (!sweep)
                    if (obj_mainchara* p = player()) {
                        lay_plan(*p);
                        if (plan.empty()) maybe_go_back(*p);
                    }
            }
        }
        if (global.plot != last_plot) {
            steps.push_back({last_plot, global.plot, rel});
            last_plot = global.plot;
        }
        // One area song at a time.
        if (rel % 10 == 0) {
            std::map<std::string, int> songs;
            int loud = 0;
            const eng::Value a = eng::audio_state_dump();
            for (const eng::Value& v : a.arr()) {
                const eng::ValueMap& m = v.dict();
                const std::string& name = m.at("asset").string_ref();
                if (name.size() < 4 || name.compare(name.size() - 4, 4, ".ogg") != 0) continue;
                if (m.at("paused").num() != 0 || m.at("loop").num() == 0 || m.at("heard_gain").num() < 0.05) continue;
                ++loud;
                ++songs[name];
            }
            bool twice = false;
            for (auto& [n, k] : songs) twice |= k > 1;
            std::string names;
            for (auto& [n, k] : songs) names += (names.empty() ? "" : ", ") + n + " x" + std::to_string(k);
            // The same song twice for three seconds, or two songs for ten (longer than any cross-fade),
            // unless the song table lists the room's scene for it.
            const songs::Table* table = song_table();
            const bool listed = table && table->is_listed(room, global.plot, "twice");
            if ((twice || songs.size() > 1) && !listed) {
                if (song_since < 0) song_since = rel;
                if (twice && rel - song_since == 90) say(rel, "song", "one song plays more than once: " + names, names);
                if (!twice && rel - song_since == 300) say(rel, "song", "two songs play at once: " + names, names);
            } else {
                song_since = -1;
            }
            (void)loud;
            // The songs the table gives this room and state, held for two seconds (a door's
            // fade, a battle's fade-in are shorter).
            std::string wrong;
            if (const songs::Table* t = table) {
                std::vector<std::string> types;
                for (eng::Instance* i : eng::world().snapshot()) types.push_back(i->object_name());
                for (const songs::Finding& f : songs::song_findings(*t, room, songs::as_json(eng::globals_value()),
                                                                    songs::as_json(a), types))
                    if (f.kind != "twice") wrong = "song_" + f.kind + ": " + f.text;
            }
            if (wrong.empty() || wrong != song_wrong) song_wrong_since = wrong.empty() ? -1 : rel;
            song_wrong = wrong;
            if (!wrong.empty() && rel - song_wrong_since == 60) {
                const size_t colon = wrong.find(':');
                say(rel, wrong.substr(0, colon), wrong.substr(colon + 2));
            }
        }
        // The layout of every box shown.
        const eng::LayoutFrame& lf = eng::layout_frame();
        if (lf.box_count > 0)
            for (std::string& prob : eng::layout_problems(lf, {0, 0, 640, 480}, eng::LayoutScope::framed)) {
                std::string key;
                for (char ch : prob) key += ch == '\n' ? ' ' : ch;
                // The words, not the places: a line that runs over keeps doing so as it types.
                std::string words;
                for (size_t i = 0; i < key.size(); ++i) {
                    if (key[i] == '(') {
                        size_t j = key.find(')', i);
                        if (j != std::string::npos) {
                            i = j;
                            continue;
                        }
                    }
                    words += key[i];
                }
                say(rel, "layout", words);
            }
        // Nobody and no wall walked through.
        obj_mainchara* p = player();
        if (p && !sweep) {
            const bool moved = had_player && (p->x != px || p->y != py);
            std::set<int> now;
            eng::world().each_live([&](eng::Instance& i) {
                if (!i.is_active() || &i == p) return;
                // People: the talkers, standing characters and signs of the field (puzzle parts
                // that are solid interactables too are walked over).
                const bool solid = i.is<obj_solidblock>(), person = is_person(i);
                if (!solid && !person) return;
                if (!overlaps(*p, i)) return;
                now.insert(i.id);
                if (moved && global.interact == interact::free && !overlapping.count(i.id))
                    say(rel, person ? "walked_through_person" : "walked_through_wall",
                        std::string(i.type_info().name) + " at (" + std::to_string(int(i.x)) + ", " +
                            std::to_string(int(i.y)) + ")",
                        i.type_info().name);
            });
            overlapping.swap(now);
            if (had_player && p->x == px && p->y == py) ++still;
            else still = 0;
            px = p->x;
            py = p->y;
            had_player = true;
        } else {
            had_player = false;
            overlapping.clear();
        }
        // The talk sweep: spoken to once control was taken; done once it is back without a box.
        if (talk >= 0 && !answered) {
            if (global.interact != interact::free) talked = true;
            if (talked && global.interact == interact::free && !box_open() && !eng::exists<obj_writer>()) went_on = "no box", outcome = 1;
            if (!talked && rel - first_own > 450) went_on = "not reached", outcome = 1;
        }
        // The sweep: did the answer lead on?
        if (sweep && answered && outcome == 0) {
            if (!box_open() && box_gone_at < 0) box_gone_at = rel;
            if (box_gone_at >= 0 && !box_open()) {
                if (room_now() != start_room) went_on = "room", outcome = 1;
                else if (global.fighting == 1) went_on = "battle", outcome = 1;
                else if (player() && global.interact == interact::free) went_on = "control", outcome = 1;
            }
            if (answer == -1 && box_open() && rel - answer_at > 45) went_on = "waits", outcome = 1;
        }
    }

    struct Entry {
        std::string room;
        double plot;
        long frame;
    };
    struct Step {
        double from, to;
        long frame;
    };
    std::vector<Entry> entries;
    std::vector<Step> steps;
    std::string start_room;

    // The copy's script up to `frame`, then quit: the shortest replay of what it saw there.
    std::string write_reproducer(const std::string& kind, long frame) {
        std::string path = sh().out_abs + "/" + tag + "-" + kind + "-" + std::to_string(frame) + ".input";
        std::string text = header;
        for (size_t i = 0; i < lines.size(); ++i)
            if (line_frames[i] <= frame) text += lines[i] + "\n";
        text += std::to_string(frame + 1) + " quit\n";
        if (!eng::file_write_atomic_existing_dir(path, text)) cannot_write(path, eng::file_output_problem());
        return path;
    }

    void finish(long rel) {
        for (pid_t f : forks) {
            int st = 0;
            ::waitpid(f, &st, 0);
            if (WIFEXITED(st) && WEXITSTATUS(st) == 2) sh().write_failed = true;  // it said what
        }
        if (sweep && answered) {
            json j = {{"kind", "answer"}, {"tag", tag}, {"answer", answer}, {"room", start_room}, {"msc", box_msc},
                      {"went_on", outcome ? went_on : (box_open() ? "box still open" : "scene still running")},
                      {"frames", rel}};
            append_finding(j.dump());
        }
        for (const Finding& fd : findings) {
            json j = {{"kind", fd.kind}, {"room", fd.room}, {"frame", fd.frame}, {"detail", fd.detail},
                      {"tag", tag}, {"script", write_reproducer(fd.kind, fd.frame)}};
            if (fd.has_player) j["player"] = {fd.x, fd.y};
            append_finding(j.dump());
        }
        if (!walk.empty()) {
            // The census's walk: whether it took the player through its door, and nothing else
            // of what it met (the rooms past that door are the door's finding).
            append_finding(json({{"kind", marker_code >= 0 ? "census_marker_walk" : "census_walk"}, {"tag", tag},
                                 {"door", walk_door}, {"to", walk_room},
                                 {"through", went_on == "through"}})
                               .dump());
            std::fflush(stdout);
            std::fflush(stderr);
            ::_exit(sh().write_failed ? 2 : 0);
        }
        for (const Entry& e : entries) {
            json j = {{"kind", "entered"}, {"room", e.room}, {"plot", e.plot}, {"frame", e.frame}, {"tag", tag}};
            append_finding(j.dump());
        }
        for (const Step& s : steps) {
            json j = {{"kind", "step"}, {"from", s.from}, {"to", s.to}, {"frame", s.frame}, {"tag", tag},
                      {"room", room_now()}};
            append_finding(j.dump());
        }
        // The whole play ends where the copy stopped, so it plays back to the same frame.
        if (out.is_open() && !(out.write(std::to_string(rel + 1) + " quit\n") && out.close()))
            cannot_write(script, out.problem());
        json j = {{"kind", "played"}, {"tag", tag}, {"frames", rel - first_own - after_loss}, {"after_loss", after_loss},
                  {"script", script}, {"room", room_now()}};
        if (obj_mainchara* p = player()) j["player"] = {double(p->x), double(p->y)};
        append_finding(j.dump());
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(sh().write_failed ? 2 : 0);
    }
};

Copy* g_copy = nullptr;

std::string rel_road() {
    std::error_code ec;
    fs::path r = fs::relative(sh().road_abs, sh().out_abs, ec);
    return ec || r.empty() ? sh().road_abs : r.string();
}

// The road's last dump line at or before `frame`; -1 when none.
int dump_before(long frame) {
    int best = -1;
    for (size_t i = 0; i < sh().dumps.size(); ++i)
        if (sh().dumps[i].first <= frame) best = int(i);
    return best;
}

void wait_for_slot() {
    Shared& s = sh();
    const int jobs = s.o.jobs > 0 ? s.o.jobs : std::max(1, int(s.cpu_list.size()));
    while (int(s.children.size()) >= jobs) {
        int st = 0;
        pid_t pid = ::waitpid(-1, &st, 0);
        if (pid <= 0) break;
        auto it = s.children.find(pid);
        if (it == s.children.end()) continue;
        if (WIFEXITED(st) && WEXITSTATUS(st) == 2) {
            // A copy that could not write its files has said which (in its log, or here).
            std::fprintf(stderr, "velmorise: explorer: the player %s could not write its files\n",
                         fs::path(it->second).stem().c_str());
            s.write_failed = true;
        } else if (WIFSIGNALED(st) || (WIFEXITED(st) && WEXITSTATUS(st) != 0)) {
            json j = {{"kind", "crash"}, {"room", "?"}, {"frame", -1},
                      {"detail", WIFSIGNALED(st) ? "signal " + std::to_string(WTERMSIG(st))
                                                 : "exit " + std::to_string(WEXITSTATUS(st))},
                      {"script", it->second}, {"tag", fs::path(it->second).stem().string()}};
            append_finding(j.dump());
        }
        s.children.erase(it);
    }
}

// Forks a copy that plays on from here; true in the copy.
bool fork_copy(Copy* c) {
    Shared& s = sh();
    wait_for_slot();
    before_fork();
    const int cpu = s.cpu_list.empty() ? -1 : s.cpu_list[size_t(s.next_cpu++ % int(s.cpu_list.size()))];
    pid_t pid = ::fork();
    if (pid < 0) {
        delete c;
        return false;
    }
    if (pid > 0) {
        ++s.forked;
        s.children[pid] = c->script;
        delete c;
        return false;
    }
    // The copy: a core of its own, a save folder of its own, its messages in a log.
    s.is_child = true;
    s.children.clear();
    if (cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    const std::string save = s.out_abs + "/save-" + c->tag;
    std::error_code ec;
    fs::remove_all(save, ec);
    fs::create_directories(save, ec);
    if (!eng::save_dir().empty() && fs::exists(eng::save_dir()))
        fs::copy(eng::save_dir(), save, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    eng::set_save_dir(save);
    copy_log_to(s.out_abs + "/" + c->tag + ".log");
    g_copy = c;
    return true;
}

std::string stem(const std::string& name) { return fs::path(name).stem().string(); }

bool wanted_dump(const std::string& name) {
    const auto& d = sh().o.dumps;
    if (d.empty()) return true;
    return std::find(d.begin(), d.end(), name) != d.end() || std::find(d.begin(), d.end(), stem(name)) != d.end();
}

// The talk sweep: at the first dump of each room and story value met with the player free, a
// copy for each talker and thing to examine there, which walks up to it and speaks.
bool talk_forks(long frame, const std::string& name) {
    Shared& s = sh();
    if (!player() || global.interact != interact::free || global.fighting == 1) return false;
    const std::string key = room_now() + "|" + std::to_string(global.plot);
    if (!s.talk_states.insert(key).second) return false;
    std::vector<eng::Instance*> talkers;
    eng::world().each_live([&](eng::Instance& i) {
        if (i.is_active() && (i.is<obj_interactable>() || i.is<obj_interactablesolid>())) talkers.push_back(&i);
    });
    for (eng::Instance* t : talkers) {
        Copy* c = new Copy;
        c->sweep = true;
        c->answer = 0;
        c->talk = t->id;
        c->tag = "talk-" + room_now() + "-p" + std::to_string(int(global.plot)) + "-" + t->type_info().name + "-" +
                 std::to_string(t->id) + "-a0";
        c->script = s.out_abs + "/" + c->tag + ".input";
        c->limit = 1500;
        c->rng.seed(uint64_t(t->id) * 7 + uint64_t(frame));
        c->header = "# The talk sweep: " + std::string(t->type_info().name) + " in " + room_now() + "\n0 branch " +
                    rel_road() + " " + name + "\n";
        c->start_room = room_now();
        ++s.talks;
        if (fork_copy(c)) {
            g_copy->start(frame);
            return true;
        }
    }
    return false;
}

// The census at a road state: every spot the player's own step reaches from where he stands
// (the walls, the sliding round corners and the walking speed of his movement, with each of the
// eight ways of holding the arrows) and every door his box walks into there, each with the input
// that walks to it from the dump. The doors are judged against the roads' story at the end.
// Every spot the player's own step reaches from (sx, sy) and every door his box walks into there.
struct StepFlood {
    struct From {
        int64_t prev;
        int way;
    };
    std::map<int64_t, From> seen;
    std::map<std::string, std::pair<int64_t, int>> doors;  // a door → the spot before it and the way in
    std::map<std::string, obj_doorparent*> door_at;
    // The steps from the flood's start into `door`, one way of holding the arrows a frame.
    std::vector<int> steps_to(const std::string& door) const {
        const auto& at = doors.at(door);
        std::vector<int> steps{at.second};
        for (int64_t c = at.first; seen.at(c).way >= 0; c = seen.at(c).prev) steps.push_back(seen.at(c).way);
        std::reverse(steps.begin(), steps.end());
        return steps;
    }
};
std::string door_name(const obj_doorparent& d) {
    return d.type_info().name + std::string(" at (") + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)) + ")";
}
StepFlood step_flood(obj_mainchara& pl, double sx, double sy) {
    obj_mainchara* p = &pl;
    StepFlood f;
    auto& seen = f.seen;
    auto& doors = f.doors;
    auto& door_at = f.door_at;
    const auto held = global.input_held;
    const double ox = p->x, oy = p->y, opx = p->px, opy = p->py, ows = p->wspeed;
    p->wspeed = p->bwspeed;
    const auto& ways = kWays;
    auto key = [](int x, int y) { return (int64_t(x) << 32) ^ uint32_t(y); };
    std::vector<std::pair<int, int>> todo{{int(std::lround(sx)), int(std::lround(sy))}};
    seen[key(todo[0].first, todo[0].second)] = {0, -1};
    constexpr size_t kMost = 150000;
    for (size_t k = 0; k < todo.size() && seen.size() < kMost; ++k) {
        const auto [x, y] = todo[k];
        for (int w = 0; w < 8; ++w) {
            for (auto& v : global.input_held) v = 0;
            global.input_held[1] = ways[w][0] > 0, global.input_held[3] = ways[w][0] < 0;
            global.input_held[0] = ways[w][1] > 0, global.input_held[2] = ways[w][1] < 0;
            p->x = x, p->y = y;
            p->px = ways[w][0] * p->wspeed, p->py = ways[w][1] * p->wspeed;
            p->walls_and_slide();
            const int nx = int(std::lround(p->x + p->px)), ny = int(std::lround(p->y + p->py));
            if (nx == x && ny == y) continue;
            if (auto* d = eng::instance_place<obj_doorparent>(*p, nx, ny); d && d->spent != 1) {
                const std::string what = door_name(*d);
                if (!doors.count(what)) doors[what] = {key(x, y), w}, door_at[what] = d;
                continue;  // walking into a door leaves the room
            }
            if (seen.count(key(nx, ny))) continue;
            seen[key(nx, ny)] = {key(x, y), w};
            todo.push_back({nx, ny});
        }
    }
    global.input_held = held;
    p->x = ox, p->y = oy, p->px = opx, p->py = opy, p->wspeed = ows;
    return f;
}

bool census(long frame, const std::string& name) {
    Shared& s = sh();
    obj_mainchara* p = player();
    if (!p || global.interact != interact::free || global.fighting == 1) return false;
    const double ox = p->x, oy = p->y;
    StepFlood fl = step_flood(*p, ox, oy);
    auto& seen = fl.seen;
    auto& doors = fl.doors;
    auto& door_at = fl.door_at;
    append_finding(json({{"kind", "census"}, {"room", room_now()}, {"plot", global.plot}, {"dump", name},
                         {"spots", seen.size()}, {"doors", doors.size()}})
                       .dump());
    // Where the game has set him down he can move: a free player whose step leaves his spot in no
    // way stands boxed in.
    if (seen.size() == 1 && doors.empty()) {
        const std::string tag = "census-" + stem(s.road_abs) + "-" + stem(name) + "-boxed";
        const std::string script = s.out_abs + "/" + tag + ".input";
        std::ostringstream out;
        out << "# The census from " << name << ": set down where his step cannot move\n0 branch " << rel_road()
            << " " << name << "\n";
        for (const char* k : kKeys) out << "0 release " << k << "\n";
        long t = 1;
        for (const char* k : {"Right", "Left", "Down", "Up"}) out << t << " hold " << k << " 20\n", t += 21;
        out << t + 30 << " quit\n";
        if (!eng::file_write_atomic_existing_dir(script, out.str())) cannot_write(script, eng::file_output_problem());
        append_finding(json({{"kind", "census_boxed_in"}, {"room", room_now()}, {"frame", frame}, {"tag", tag},
                             {"script", script},
                             {"detail", "free at (" + std::to_string(int(ox)) + "," + std::to_string(int(oy)) +
                                            ") at story " + std::to_string(int(global.plot)) + " (" + name +
                                            "), his step leaves the spot in none of the eight ways"}})
                           .dump());
    }
    // Each door is walked to by input in a copy of its own: a door counts where the walk takes the
    // player through it, not where a scene on the way stops him or sets him back.
    for (auto& [what, at] : doors) {
        const DoorWay way = door_at[what]->way();
        if (way.room < 0) continue;
        // The way there, from the dump: one frame a step.
        (void)at;
        const std::vector<int> steps = fl.steps_to(what);
        Copy* c = new Copy;
        c->tag = "census-" + stem(s.road_abs) + "-" + stem(name) + "-" + std::to_string(s.census_scripts++);
        c->script = s.out_abs + "/" + c->tag + ".input";
        c->walk = steps;
        c->walk_room = eng::world().rooms().get(way.room)->name;
        c->walk_door = what;
        c->limit = long(steps.size()) + 90;
        c->header = "# The census from " + name + ": walked by the player's own step into " + what + "\n0 branch " +
                    rel_road() + " " + name + "\n";
        c->start_room = room_now();
        if (fork_copy(c)) {
            g_copy->start(frame);
            return true;
        }
    }
    // Doors the floor reaches only from one of the room's arrival markers: each is walked by
    // input, out by a door the player's step reaches and back in by the next room's door that
    // sets him down at that marker, so what a scene on the way does still counts.
    struct Only {
        int code;
        double x, y;
        std::string door, to;
    };
    std::vector<Only> only;
    std::set<std::string> counted;
    std::vector<obj_markerparent*> markers;
    if (s.o.markers) eng::with<obj_markerparent>([&](obj_markerparent& m) { markers.push_back(&m); });
    for (obj_markerparent* m : markers) {
        int code = m->is<obj_markerAny>() ? int(std::floor(m->image_index)) : -1;
        for (int k = 1; k <= 30 && code < 0; ++k)
            if (eng::TypeInfo* t = ow_marker_type_for_code(k); t && m->type_info().is_a(*t)) code = k;
        if (code <= 0) continue;
        const StepFlood fm = step_flood(*p, m->x, m->y);
        for (const auto& [what, at] : fm.doors) {
            (void)at;
            if (doors.count(what) || !counted.insert(what).second) continue;
            const DoorWay way = fm.door_at.at(what)->way();
            if (way.room >= 0) only.push_back({code, m->x, m->y, what, eng::world().rooms().get(way.room)->name});
        }
    }
    append_finding(json({{"kind", "census_markers"}, {"doors", only.size()}}).dump());
    std::vector<std::string> exits;
    for (auto& [what, at] : doors) {
        (void)at;
        if (door_at[what]->way().room >= 0) exits.push_back(what);
    }
    for (const Only& o : only) {
        // The door that brings the party back at a marker is most often the one beside it: the
        // doors nearest the marker are tried first.
        std::sort(exits.begin(), exits.end(), [&](const std::string& a, const std::string& b) {
            auto d = [&](const std::string& w) {
                const obj_doorparent* x = door_at[w];
                const double cx = (x->bbox_left() + x->bbox_right()) / 2, cy = (x->bbox_top() + x->bbox_bottom()) / 2;
                return std::hypot(cx - o.x, cy - o.y);
            };
            return d(a) < d(b);
        });
        for (size_t e = 0; e < std::min<size_t>(exits.size(), 2); ++e) {
            Copy* c = new Copy;
            c->tag = "census-" + stem(s.road_abs) + "-" + stem(name) + "-m" + std::to_string(s.census_scripts++);
            c->script = s.out_abs + "/" + c->tag + ".input";
            c->walk = fl.steps_to(exits[e]);
            c->walk_door = o.door;
            c->marker_code = o.code;
            c->marker_x = o.x, c->marker_y = o.y;
            c->marker_to = o.to;
            c->limit = 900;
            c->header = "# The census from " + name + ": out by " + exits[e] + ", back in at marker " +
                        std::to_string(o.code) + " and walked by the player's own step into " + o.door + "\n0 branch " +
                        rel_road() + " " + name + "\n";
            c->start_room = room_now();
            if (fork_copy(c)) {
                g_copy->start(frame);
                return true;
            }
        }
    }
    return false;
}

bool on_dump(long frame, const std::string& name) {
    Shared& s = sh();
    if (s.is_child) return false;
    if (s.o.sweep && talk_forks(frame, name)) return true;
    if (!s.o.explore || !wanted_dump(name)) return false;
    ++s.dumps_used;
    if (census(frame, name)) return true;
    if (s.dumps_left > 0) --s.dumps_left;
    for (unsigned long seed : s.o.seeds) {
        Copy* c = new Copy;
        c->tag = stem(s.road_abs) + "-" + stem(name) + "-s" + std::to_string(seed);
        c->script = s.out_abs + "/" + c->tag + ".input";
        c->limit = s.o.frames;
        c->rng.seed(seed * 0x9E3779B97F4A7C15ull + std::hash<std::string>{}(name));
        c->header = "# The explorer from " + name + ", seed " + std::to_string(seed) + "\n0 branch " + rel_road() +
                    " " + name + "\n";
        c->start_room = room_now();
        if (fork_copy(c)) {
            g_copy->start(frame);
            return true;
        }
    }
    return false;
}

// The sweep: a copy for each answer of a box that has just become answerable.
bool on_choice(long frame) {
    Shared& s = sh();
    int id = -4, total = 0;
    if (obj_choicer_neo* c = eng::find<obj_choicer_neo>()) {
        if (c->canchoose == 1 && c->choiced == 0) id = c->id, total = int(c->choicetotal) + 1;
    } else if (obj_choicer_old* c = eng::find<obj_choicer_old>()) {
        if (c->canchoose == 1 && c->choiced == 0) id = c->id, total = 2;
    }
    if (id < 0 || s.choicers_seen.count(id)) return false;
    s.choicers_seen.insert(id);
    const int d = dump_before(frame);
    if (d < 0) return false;  // the road has no state to start its replay from yet
    ++s.choices;
    const long fd = s.dumps[size_t(d)].first;
    // The road's own input from its dump line up to here, then the answer.
    std::string between;
    eng::ScriptEvent e;
    bool past_dump = false;
    for (size_t i = 0; i < s.road.size(); ++i) {
        const long f = s.road.frame(i);
        if (f > frame) break;
        s.road.get(i, e);
        if (f < fd) continue;
        if (!past_dump) {
            if (f == fd && e.command == "dump" && e.args[0] == s.dumps[size_t(d)].second) past_dump = true;
            continue;
        }
        if (e.command == "dump" || e.command == "shot" || e.command == "layout") continue;
        between += std::to_string(f - fd) + " " + e.command;
        for (const std::string& a : e.args) between += " " + a;
        between += "\n";
    }
    const std::string msc = std::to_string(long(global.msc));
    for (int a = -1; a < total; ++a) {
        ++s.answers;
        Copy* c = new Copy;
        c->sweep = true;
        c->answer = a;
        c->tag = "choice" + std::to_string(s.choices) + "-" + room_now() + "-msc" + msc + "-" +
                 (a < 0 ? std::string("cancel") : "a" + std::to_string(a));
        c->script = s.out_abs + "/" + c->tag + ".input";
        c->limit = 1500;
        c->rng.seed(uint64_t(s.choices) * 31 + uint64_t(a + 1));
        c->header = "# The choice sweep: box " + std::to_string(s.choices) + " (conversation " + msc + ") in " +
                    room_now() + ", answer " + (a < 0 ? std::string("cancel") : std::to_string(a)) + "\n0 branch " +
                    rel_road() + " " + s.dumps[size_t(d)].second + "\n" + between;
        c->start_room = room_now();
        if (fork_copy(c)) {
            g_copy->start(frame);
            // Its frames count from the dump line, as the branch does.
            g_copy->base = fd;
            g_copy->lines.clear();
            g_copy->line_frames.clear();
            for (size_t k = 0; k < kKeys.size(); ++k) {
                g_copy->lines.push_back(std::to_string(frame - fd) + " release " + kKeys[k]);
                g_copy->line_frames.push_back(frame - fd);
            }
            g_copy->open_script();
            g_copy->first_own = frame - fd;
            return true;
        }
    }
    return false;
}

bool before_input(long frame) {
    Shared& s = sh();
    if (g_copy) {
        const long rel = frame - g_copy->base;
        if (rel > g_copy->first_own) {
            g_copy->decide(rel);
            g_copy->apply(rel);
        }
        return false;
    }
    if (s.o.sweep) return on_choice(frame);
    return false;
}

// A walk by way of an arrival marker, stage by stage: each stage's steps are laid from where the
// player stands once he is free in its room.
void marker_stage(Copy& c, long rel, const std::string& r) {
    if (c.stage == 0 && r != c.start_room) c.stage = 1, c.stage_ready = false;
    else if (c.stage == 1 && r == c.start_room) c.stage = 2, c.stage_ready = false;
    else if (c.stage == 2 && r == c.marker_to) {
        c.outcome = 1;
        c.went_on = "through";
        c.walk_room = r;
        append_finding(json({{"kind", "census_door"}, {"room", c.start_room}, {"plot", c.walk_plot}, {"frame", rel},
                             {"to", r}, {"door", c.walk_door}, {"tag", c.tag}, {"marker", c.marker_code},
                             {"script", c.write_reproducer("door", rel)}})
                           .dump());
        return;
    }
    obj_mainchara* p = player();
    if (c.stage_ready || !p || global.interact != interact::free || global.fighting == 1 ||
        eng::world().room_change_pending())
        return;
    const StepFlood f = step_flood(*p, p->x, p->y);
    std::string pick;
    if (c.stage == 1) {
        for (const auto& [what, at] : f.doors) {
            (void)at;
            const DoorWay w = f.door_at.at(what)->way();
            if (w.room >= 0 && eng::world().rooms().get(w.room)->name == c.start_room && w.entrance == c.marker_code)
                pick = what;
        }
    } else if (std::hypot(p->x - c.marker_x, p->y - c.marker_y) < 2 && f.doors.count(c.walk_door)) {
        pick = c.walk_door;
    }
    if (pick.empty()) {
        c.finish(rel);  // no way round by that marker from here
        return;
    }
    c.walk = f.steps_to(pick);
    c.walk_base = rel;
    c.stage_ready = true;
}

bool after_frame(long frame) {
    Shared& s = sh();
    if (g_copy) {
        const long rel = frame - g_copy->base;
        g_copy->check(rel);
        const std::string r = room_now();
        if (r == "room_gameover" || r == "PLACE_FAILURE") {
            g_copy->lost = true;
        } else if (g_copy->lost && player() && g_copy->after_loss == 0) {
            g_copy->after_loss = 1000;
            g_copy->limit += 1000;
        }
        if (r == g_copy->start_room) g_copy->walk_plot = global.plot;
        if (g_copy->marker_code >= 0 && g_copy->outcome == 0) marker_stage(*g_copy, rel, r);
        if (g_copy->marker_code < 0 && !g_copy->walk.empty() && g_copy->outcome == 0 && r == g_copy->walk_room &&
            r != g_copy->start_room) {
            // Through the door by input: the census's door finding, with the walk that shows it.
            g_copy->outcome = 1;
            g_copy->went_on = "through";
            append_finding(json({{"kind", "census_door"}, {"room", g_copy->start_room}, {"plot", g_copy->walk_plot},
                                 {"frame", rel}, {"to", r}, {"door", g_copy->walk_door}, {"tag", g_copy->tag},
                                 {"script", g_copy->write_reproducer("door", rel)}})
                               .dump());
        }
        if (rel - g_copy->first_own >= g_copy->limit || (g_copy->outcome == 1 && (g_copy->sweep || !g_copy->walk.empty())))
            g_copy->finish(rel);
        return false;
    }
    // The road itself: its story steps and the rooms it enters.
    if (global.plot != s.last_plot) {
        if (s.last_plot >= 0) s.road_steps.insert({s.last_plot, global.plot});
        s.last_plot = global.plot;
        s.road_plots.insert(global.plot);
        s.passed.clear();
    }
    if (eng::world().room() != s.last_room) {
        s.last_room = eng::world().room();
        s.road_first_plot.try_emplace(room_now(), global.plot);
    }
    s.passed.insert(room_now());
    // Every dump asked for has been played (the sweep: the road's input is over): the road need not go on.
    if (s.o.sweep) return s.road.empty() || frame > s.road.frame(s.road.size() - 1);
    return s.dumps_left == 0;
}

}  // namespace

std::string explore_usage() {
    return "  --explore SEEDS       from the road's dump lines, a curious player for each seed (1,2,3)\n"
           "  --explore-dumps LIST  which dump lines (default every one)\n"
           "  --explore-frames N    how long each player plays (default 1800)\n"
           "  --choice-sweep        answer every choice box the road meets each way and by cancel\n"
           "  --explore-markers     the census also walks, by way of its marker, each door reached only from one\n"
           "  --explore-out DIR     where the players' scripts and findings go\n"
           "  --explore-jobs N      players at a time\n";
}

bool explore_take_options(std::vector<std::string>& args, ExploreOptions& o, std::string& error) {
    std::vector<std::string> keep;
    std::string given;  // the first of the players' own options given
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (given.empty() && (a == "--explore-dumps" || a == "--explore-frames" || a == "--explore-jobs" ||
                              a == "--explore-out"))
            given = a;
        if (a == "--explore") {
            if (!value(v)) return false;
            o.explore = true;
            for (const std::string& s : split_list(v)) {
                if (!parse_count(s, n)) {
                    error = "option --explore needs seeds (1,2,3), not '" + v + "'";
                    return false;
                }
                o.seeds.push_back((unsigned long)n);
            }
            if (o.seeds.empty()) o.seeds.push_back(1);
        } else if (a == "--explore-dumps") {
            if (!value(v)) return false;
            if (v != "all") o.dumps = split_list(v);
        } else if (a == "--explore-frames" || a == "--explore-jobs") {
            if (!value(v)) return false;
            // Players at a time are processes: a bound far past any machine's cores keeps the count
            // an int.
            const long most = a == "--explore-frames" ? eng::script_max_frame : 4096;
            if (!parse_count(v, n) || n < 1 || n > most) {
                error = "option " + a + " needs a whole number from 1 to " + std::to_string(most) + ", not '" + v + "'";
                return false;
            }
            if (a == "--explore-frames") o.frames = n;
            else o.jobs = int(n);
        } else if (a == "--explore-out") {
            if (!value(o.out_dir)) return false;
            if (o.out_dir.empty() || o.out_dir.find('\0') != std::string::npos) {
                error = "option --explore-out needs a folder";
                return false;
            }
        } else if (a == "--choice-sweep") {
            o.sweep = true;
        } else if (a == "--explore-markers") {
            o.markers = true;
        } else {
            if (a == "--input" && i + 1 < args.size()) o.road = args[i + 1];
            keep.push_back(a);
        }
    }
    // The players' own options mean nothing without players: said as such, not as unknown.
    if (!o.active() && !given.empty()) {
        error = "option " + given + " is the explorer's: give it with --explore SEEDS or --choice-sweep";
        return false;
    }
    if (o.active() && o.road.empty()) {
        error = "the explorer and the choice sweep play from a road: give it with --input";
        return false;
    }
    args.swap(keep);
    return true;
}

bool explore_install(const ExploreOptions& o, eng::GameHooks& hooks) {
    Shared& s = sh();
    s.o = o;
    std::error_code ec;
    // The folder its files go in: one there already, or one it makes.
    if (!fs::is_directory(o.out_dir, ec)) {
        if (fs::exists(fs::symlink_status(o.out_dir, ec)) || !fs::create_directories(o.out_dir, ec)) {
            std::fprintf(stderr, "velmorise: --explore-out %s %s\n", o.out_dir.c_str(),
                         ec ? ("could not be made (" + ec.message() + ")").c_str() : "is not a folder");
            return false;
        }
    }
    s.out_abs = fs::absolute(o.out_dir).lexically_normal().string();
    s.road_abs = fs::absolute(o.road).lexically_normal().string();
    std::string err;
    if (!eng::load_script(o.road, s.road, err)) {
        std::fprintf(stderr, "velmorise: the explorer could not read its road %s: %s\n", o.road.c_str(), err.c_str());
        return false;
    }
    eng::ScriptEvent e;
    for (size_t i = 0; i < s.road.size(); ++i) {
        s.road.get(i, e);
        if (e.command == "dump") s.dumps.push_back({s.road.frame(i), e.args[0]});
    }
    for (auto& [f, name] : s.dumps) s.dumps_left += wanted_dump(name);
    // A dump asked for that the road has not would play nothing from it without a word.
    for (const std::string& d : o.dumps)
        if (std::none_of(s.dumps.begin(), s.dumps.end(),
                         [&](const auto& fd) { return fd.second == d || stem(fd.second) == d; })) {
            std::fprintf(stderr, "velmorise: --explore-dumps: %s has no line 'dump %s'\n", o.road.c_str(), d.c_str());
            return false;
        }
    {
        eng::OutputFile f;
        const std::string path = s.out_abs + "/findings.jsonl";
        if (!f.open(path, eng::OutputFile::Placing::as_written)) {
            std::fprintf(stderr, "velmorise: explorer: cannot write %s: %s\n", path.c_str(), f.problem().c_str());
            return false;
        }
        s.findings_fd = f.release();
        // Each copy's lines go after every other's, whoever writes first.
        ::fcntl(s.findings_fd, F_SETFL, ::fcntl(s.findings_fd, F_GETFL) | O_APPEND);
    }
    // One core for the road, so it draws on its own thread and the copies forked from it
    // start with nothing running beside them; each copy then takes a core of its own.
    sched_getaffinity(0, sizeof s.cpus_all, &s.cpus_all);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &s.cpus_all)) s.cpu_list.push_back(c);
    if (!s.cpu_list.empty()) {
        cpu_set_t one;
        CPU_ZERO(&one);
        const int here = sched_getcpu();
        CPU_SET(here >= 0 && CPU_ISSET(here, &s.cpus_all) ? here : s.cpu_list[0], &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    s.installed = true;
    hooks.at_dump = on_dump;
    hooks.before_input = before_input;
    hooks.after_frame = after_frame;
    return true;
}

int explore_finish(int status) {
    Shared& s = sh();
    if (!s.installed) {
        std::fprintf(stderr, "velmorise: the explorer could not read its road %s\n", s.o.road.c_str());
        return 2;
    }
    s.o.jobs = 1;
    while (!s.children.empty()) {
        const size_t before = s.children.size();
        s.o.jobs = int(before);  // wait for one
        wait_for_slot();
        if (s.children.size() == before) break;
    }
    s.o.jobs = 0;
    // Read what the copies saw.
    std::string seen, why;
    if (!eng::file_read_all(s.out_abs + "/findings.jsonl", seen, eng::file_limit_data, &why)) {
        std::fprintf(stderr, "velmorise: explorer: cannot read back %s/findings.jsonl: %s\n", s.out_abs.c_str(),
                     why.c_str());
        s.write_failed = true;
    }
    std::istringstream in(seen);
    std::string line;
    std::vector<json> findings, answers, played;
    long frames = 0, copies = 0;
    // The roads' rooms: the first story value any road enters each at (the side roads' too, kept by
    // tools/explore_roads.py --write-room-fixture), and the main road's, as the world check keeps them.
    std::map<std::string, double> first = s.road_first_plot;
    {
        std::ifstream rr(std::string(eng::source_dir()) + "/tests/fixtures/explore/road_rooms.json");
        json r = json::parse(rr, nullptr, false);
        if (r.is_object())
            for (auto& [room, p] : r.items())
                if (p.is_number()) {
                    auto it = first.find(room);
                    if (it == first.end() || p.get<double>() < it->second) first[room] = p.get<double>();
                }
    }
    {
        std::ifstream rs(std::string(eng::source_dir()) + "/tests/fixtures/world_check/road_states.json");
        json r = json::parse(rs, nullptr, false);
        if (r.is_object() && r.contains("rooms"))
            for (auto& [room, states] : r["rooms"].items())
                for (auto& st : states)
                    if (st.contains("plot") && st["plot"].is_number()) {
                        const double p = st["plot"].get<double>();
                        auto it = first.find(room);
                        if (it == first.end() || p < it->second) first[room] = p;
                        s.road_plots.insert(p);
                    }
    }
    // The main road's steps: the story value it came into a room at before first going on from it
    // into another (the world check's road states keep them).
    std::map<std::string, double> through;
    {
        std::ifstream rs(std::string(eng::source_dir()) + "/tests/fixtures/world_check/road_states.json");
        json r = json::parse(rs, nullptr, false);
        if (r.is_object() && r.contains("through"))
            for (auto& [k, v] : r["through"].items())
                if (v.is_number()) through[k] = v.get<double>();
    }
    long census_states = 0, census_spots = 0, census_doors = 0, census_walks = 0, census_through = 0;
    long census_marker_doors = 0, marker_walks = 0, marker_through = 0;
    long after_loss = 0, losses = 0;
    std::set<std::string> census_rooms;
    std::set<std::string> said;
    while (std::getline(in, line)) {
        json j = json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        const std::string kind = j.value("kind", "");
        if (kind == "played") {
            frames += j.value("frames", 0L);
            after_loss += j.value("after_loss", 0L);
            losses += j.value("after_loss", 0L) > 0;
            ++copies;
            if (played.size() < 4) played.push_back(j);
        } else if (kind == "answer") {
            answers.push_back(j);
        } else if (kind == "entered") {
            // A room entered well before the roads first enter it: at a story value below theirs,
            // with two steps of the road's or more between the two.
            const std::string room = j["room"];
            const double p = j["plot"].get<double>();
            auto it = first.find(room);
            if (it == first.end() || p >= it->second) continue;
            auto lo = s.road_plots.upper_bound(p);
            if (lo == s.road_plots.end() || *lo >= it->second) continue;
            if (std::next(lo) == s.road_plots.end() || *std::next(lo) >= it->second) continue;
            json f = {{"kind", "story_room"}, {"room", room}, {"frame", j["frame"]}, {"tag", j["tag"]},
                      {"detail", "entered at story " + std::to_string(int(p)) + "; the road first enters it at " +
                                     std::to_string(int(it->second))}};
            if (said.insert("room|" + room + "|" + std::to_string(int(p))).second) findings.push_back(f);
        } else if (kind == "census") {
            ++census_states;
            census_spots += j.value("spots", 0L);
            census_doors += j.value("doors", 0L);
            census_rooms.insert(j.value("room", ""));
        } else if (kind == "census_walk") {
            ++census_walks;
            census_through += j.value("through", false);
        } else if (kind == "census_markers") {
            census_marker_doors += j.value("doors", 0L);
        } else if (kind == "census_marker_walk") {
            ++marker_walks;
            marker_through += j.value("through", false);
        } else if (kind == "census_door") {
            // A door the census walks into, into a room the roads have not been in yet at this
            // story value, nor the main road's step through it.
            const std::string room = j["room"], to = j["to"];
            const double p = j["plot"].get<double>();
            auto it = first.find(to);
            if (it == first.end() || p >= it->second) continue;
            auto t = through.find(room + ">" + to);
            if (t != through.end() && p >= t->second) continue;
            json f = {{"kind", "census_door"}, {"room", room}, {"frame", j["frame"]}, {"tag", j["tag"]},
                      {"script", j["script"]},
                      {"detail", j.value("door", "") + " to " + to + " at story " + std::to_string(int(p)) +
                                     "; the roads first enter it at " + std::to_string(int(it->second))}};
            if (said.insert("census|" + room + "|" + to + "|" + std::to_string(int(p))).second) findings.push_back(f);
        } else if (kind == "step") {
            const double a = j["from"].get<double>(), b = j["to"].get<double>();
            if (b <= a || s.road_steps.count({a, b})) continue;
            auto lo = s.road_plots.upper_bound(a);
            if (lo == s.road_plots.end() || *lo >= b) continue;
            json f = {{"kind", "story_step"}, {"room", j["room"]}, {"frame", j["frame"]}, {"tag", j["tag"]},
                      {"detail", "story " + std::to_string(int(a)) + " to " + std::to_string(int(b)) +
                                     " skips the road's step to " + std::to_string(int(*lo))}};
            if (said.insert("step|" + std::to_string(a) + "|" + std::to_string(b)).second) findings.push_back(f);
        } else {
            findings.push_back(j);
        }
    }
    // The story findings' scripts: the copy's own, which they were seen in.
    for (json& f : findings)
        if (!f.contains("script")) f["script"] = s.out_abs + "/" + f.value("tag", "") + ".input";
    std::map<std::string, int> by_kind;
    for (const json& f : findings) ++by_kind[f.value("kind", "")];
    std::map<std::string, int> outcomes;
    std::set<long> conversations;
    for (const json& a : answers) {
        ++outcomes[a.value("went_on", "")];
        if (a.value("msc", -1.0) > 0) conversations.insert(long(a.value("msc", -1.0)));
    }
    json summary = {{"road", s.road_abs}, {"dumps", s.dumps_used}, {"seeds", s.o.seeds.size()}, {"copies", copies},
                    {"frames", frames}, {"choices", s.choices}, {"answers", answers.size()},
                    {"outcomes", outcomes}, {"talkers", s.talks}, {"conversations", conversations}, {"findings", findings}, {"by_kind", by_kind}, {"played", played},
                    {"census", {{"states", census_states}, {"rooms", census_rooms.size()}, {"spots", census_spots}, {"doors", census_doors}, {"walked", census_walks}, {"through", census_through}, {"marker_doors", census_marker_doors}, {"marker_walked", marker_walks}, {"marker_through", marker_through}}},
                    {"continued", {{"players", losses}, {"frames", after_loss}}}};
    const std::string summary_path = s.out_abs + "/summary.json";
    if (!eng::file_write_atomic_existing_dir(summary_path, summary.dump(1) + "\n"))
        cannot_write(summary_path, eng::file_output_problem());
    std::printf("explore: %s: %ld dumps, %zu seeds, %ld players, %ld frames played; %ld players lost a battle and "
                "played on %ld frames after its CONTINUE\n",
                s.road_abs.c_str(), s.dumps_used, s.o.seeds.size(), copies, frames, losses, after_loss);
    if (s.o.sweep) {
        std::printf("explore: %ld talkers spoken to, %ld choice boxes on the road, %zu conversations with a choice, %zu answers:",
                    s.talks, s.choices, conversations.size(), answers.size());
        for (auto& [k, n] : outcomes) std::printf(" %s %d", k.c_str(), n);
        std::printf("\n");
    }
    std::printf("explore: census of %ld road states in %zu rooms: %ld spots the player's step reaches, %ld doors "
                "his step touches; %ld walked to by input, %ld of them passed through\n",
                census_states, census_rooms.size(), census_spots, census_doors, census_walks, census_through);
    std::printf("explore: %ld doors reached only from an arrival marker; %ld walks by way of the marker, %ld of them passed through\n",
                census_marker_doors, marker_walks, marker_through);
    std::printf("explore: %zu findings", findings.size());
    for (auto& [k, n] : by_kind) std::printf(", %s %d", k.c_str(), n);
    std::printf("\n");
    for (const json& f : findings)
        std::printf("finding %s in %s at frame %ld: %s\n  %s\n", f.value("kind", "").c_str(), f.value("room", "").c_str(),
                    f.value("frame", 0L), f.value("detail", "").c_str(), f.value("script", "").c_str());
    return s.write_failed && status == 0 ? 2 : status;
}
