#include "game/devtools/dodger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unordered_map>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "game/core/interact_states.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/attackpress.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/bosses/finalform/attacks/eggs.h"
#include "game/bosses/finalform/attacks/ffa_common.h"
#include "game/bosses/finalform/attacks/heads.h"
#include "game/bosses/finalform/attacks/walls.h"
#include "game/bosses/rival/rival_attacks.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/battle/battle_common.h"
#include "game/bosses/queen/throw.h"
#include "game/core/view.h"
#include "game/fx/balloon.h"
#include "game/minigames/mousecatch/mousecatch.h"
#include "game/minigames/teacup.h"
#include "game/core/flags.h"
#include "game/state/globals.h"

namespace {

struct Box {
    double l, t, r, b;
};

struct Seen {
    double x, y;
    long frame;
    double vx = 0, vy = 0;  // how it moved the frame before (0 on its first frame)
    double ox = 0, oy = 0;  // its own place (a spinning bullet's box jitters round it)
};

long g_from = -1;
bool g_steering = false;
bool g_shooting = false;  // steering a heart that shoots: the shoot key is the steering's too
bool g_shot_held = false;
int g_last_dir = 4;
std::unordered_map<int, Seen> g_seen;  // each bullet's place the frame before, by id
// Where bullets came into being lately, and how they went from there (for a heart that shoots,
// whose waves keep firing from the same places: more are reckoned to come there).
struct Spawn {
    double l, t, r, b, vx, vy;
    long frame;
};
std::vector<Spawn> g_spawns;
std::unordered_map<int, long> g_born;  // a bullet's first frame seen, by id

// A count a run asks for in the environment (at least `least`), or `fallback` when unset.
int env_count(const char* name, int fallback, int least) {
    const char* e = std::getenv(name);
    return e ? std::max(least, std::atoi(e)) : fallback;
}

// How far ahead the heart looks: 18 frames, or what a search for other ways asks for. A heart
// that shoots looks 30 frames ahead: the walls it meets brake far off and come on fast, and it
// has to be in the row it shoots open before they arrive.
int look_ahead(bool shoots) {
    static const int n = env_count("VELMORISE_DODGE_HORIZON", 18, 4);
    static const int yellow = env_count("VELMORISE_DODGE_AHEAD", 30, 4);
    return shoots ? yellow : n;
}
const int kDx[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
const int kDy[9] = {-1, -1, -1, 0, 0, 0, 1, 1, 1};

// The HP of the one in the party's place i (0 when the place is empty).
double party_hp(int i) {
    const int who = bt::char_in(i);
    return who > 0 && size_t(who) < global.hp.size() ? double(global.hp[size_t(who)]) : 0;
}

bool overlaps(const Box& a, const Box& b, double m) {
    return a.l - m < b.r && b.l < a.r + m && a.t - m < b.b && b.t < a.b + m;
}

void keys(int dir, bool any) {
    static const int left = eng::key_from_name("Left"), right = eng::key_from_name("Right"),
                     up = eng::key_from_name("Up"), down = eng::key_from_name("Down"), slow = eng::key_from_name("X");
    eng::input_inject_key(left, any && kDx[dir] < 0);
    eng::input_inject_key(right, any && kDx[dir] > 0);
    eng::input_inject_key(up, any && kDy[dir] < 0);
    eng::input_inject_key(down, any && kDy[dir] > 0);
    eng::input_inject_key(slow, false);
}

void shoot_key(bool down) {
    static const int z = eng::key_from_name("Z");
    eng::input_inject_key(z, down);
    g_shot_held = down;
}

// A bullet a shot takes away: it goes at one hit and is no bomb (a bomb's blast runs along its row).
bool shot_clears(eng::Instance& i) {
    if (!i.is<obj_jneo_bulletparent>() || i.is<obj_jneo_rotatingwall_bomb>()) return false;
    return static_cast<obj_jneo_bulletparent&>(i).destroyable == 1;
}

long g_wave_over = -1;  // the frame the heart's last wave ended, till the menu opens again
long g_stalled = 0;     // frames the script has waited for the battle's next moment
long g_frame = 0;

// The mouse-catching game: walk the bucket on Vrell's head under the falling mouse lowest down,
// else under where the balloon highest up will come to rest. Only while the player is free.
bool catch_steer() {
    obj_vrell_headobj* b = eng::find<obj_vrell_headobj>();
    if (!b || global.interact != interact::free || !eng::exists<obj_city_cyberballoon_mouse>()) return false;
    const double bx = (b->bbox_left() + b->bbox_right()) / 2;
    double target = 0, best = -1e18;
    bool any = false;
    eng::with<obj_city_cyberballoon_mouse>([&](obj_city_cyberballoon_mouse& m) {
        if (m.falling == 1 && m.y < b->bbox_bottom() - 20 && m.y > best) {
            best = m.y;
            target = m.x;
            any = true;
        }
    });
    if (!any) {
        double top = 1e18;
        eng::with<obj_cybercity_balloon>([&](obj_cybercity_balloon& l) {
            if (l.y < top) {
                top = l.y;
                const double v = l.hspeed(), f = l.friction > 0 ? l.friction : 1;
                target = l.x + 32 + (v > 0 ? 1 : -1) * v * v / (2 * f);
                any = true;
            }
        });
    }
    static const int left = eng::key_from_name("Left"), right = eng::key_from_name("Right");
    eng::input_inject_key(left, any && target < bx - 6);
    eng::input_inject_key(right, any && target > bx + 6);
    return true;
}


// FIGHT's bolts (VELMORISE_DODGE_BOLTS=1): the confirm goes down on the frame a bolt stands on its
// spot, the best blow there is, and the script's own confirm goes unheard while a bolt still runs
// (the bolts come where the generator puts them, so a written press meets them only by luck).
// Only the one-button bars: with a key for each hero the script presses as written.
bool g_bolting = false;
bool g_bolt_held = false;

bool bolt_press() {
    const char* e = std::getenv("VELMORISE_DODGE_BOLTS");
    const bool on = e && std::atoi(e) > 0;
    static const int z = eng::key_from_name("Z");
    g_bolting = false;
    if (!on) return false;
    obj_attackpress* a = eng::find<obj_attackpress>();
    if (!a || global.flag[velflags::boltmode] != 0) {
        if (g_bolt_held) eng::input_inject_key(z, false);
        g_bolt_held = false;
        return false;
    }
    bool live = false, now = false;
    for (size_t k = 0; k < size_t(std::clamp(double(a->bolttotal), 0.0, 3.0)); ++k) {
        if (a->boltalive[k] != 1) continue;
        live = true;
        if (a->boltframe[k] - a->boltx == 0) now = true;
    }
    g_bolting = live;
    if (!live && !g_bolt_held) return false;
    // A press is heard on the frame the key goes down, so it is let go between two bolts.
    const bool down = now && !g_bolt_held;
    eng::input_inject_key(z, down);
    g_bolt_held = down;
    return live;
}

// The Queen's wire throw: the aim swings by itself, so only the moment of the throw is chosen.
// Each frame, every moment of the next swing is tried against where the uncut targets will be
// as the runner flies, a frame early and late too; the throw goes when now cuts as many as any.
bool g_aiming = false;
bool g_throwing = false;  // from the aim's showing to the runner home: the script's throw key goes unheard
bool g_throw_held = false;
bool g_script_threw = false;

int cuts_if_thrown(const obj_queen_throwvrell& a, int delay, int late, double reach = 35) {
    double angle = a.angle, sp = a.anglespeed;
    for (int d = 0; d <= delay; ++d) {
        angle += sp;
        if (angle >= 42) sp = -2;
        if (angle <= -2) sp = 2;
    }
    struct T {
        double siner, n, ax, ay, bx, by, off;
        bool cut;
    };
    std::vector<T> ts;
    eng::with<obj_queen_throwtarget>([&](obj_queen_throwtarget& t) {
        if (t.collided != 0) return;
        ts.push_back({t.siner, t.stopmoving == 0 ? 0.07 + double(t.n) : 0, t.ax, t.ay, t.bx, t.by, t.x_offset, false});
    });
    const bool akwen = a.throwXcon == 3;
    double x = a.kx - (akwen ? 20 : 0), y = a.ky - (akwen ? 20 : 0);
    double vx = 30 * std::cos(angle * M_PI / 180), vy = -30 * std::sin(angle * M_PI / 180);
    int cut = 0;
    for (int k = 0; k < 60; ++k) {
        const int steps = delay + k + 1 + late;
        for (T& t : ts) {
            if (t.cut) continue;
            const double f = 0.14 + std::sin(t.siner + t.n * steps) / 8;
            const double tx = t.ax + (t.bx - t.ax) * f + t.off, ty = t.ay + (t.by - t.ay) * f;
            if (std::abs(tx - x) <= reach && std::abs(ty - y) <= reach) {
                t.cut = true;
                ++cut;
            }
        }
        if (x > camerax() + 700 || y < cameray() - 40) break;
        vy += 1;
        x += vx;
        y += vy;
    }
    return cut;
}

// Cuts as the flight is reckoned first, then cuts that hold a frame early or late with room to spare.
int throw_score(const obj_queen_throwvrell& a, int delay) {
    int worst = 1 << 20;
    for (int late = -1; late <= 1; ++late) worst = std::min(worst, cuts_if_thrown(a, delay, late, 28));
    return cuts_if_thrown(a, delay, 0) * 8 + worst;
}

bool throw_aim() {
    static const int c = eng::key_from_name("C");
    if (g_throw_held) {
        eng::input_inject_key(c, false);
        g_throw_held = false;
        return true;
    }
    obj_queen_throwvrell* a = eng::find<obj_queen_throwvrell>();
    g_throwing = a != nullptr;
    g_aiming = a && a->throwcon == 1 && a->ending == 0;
    if (!g_aiming) return false;
    const int now = throw_score(*a, 0);
    int best = now;
    for (int d = 1; d <= 240; ++d) best = std::max(best, throw_score(*a, d));
    if (now >= best && now > 0) {
        std::fprintf(stderr, "dodge: throw at angle %g, %d to cut\n", double(a->angle), now);
        eng::input_inject_key(c, true);
        g_throw_held = true;
    }
    return true;
}

// VELMORISE_DODGE_LOG=turns prints each turn's chosen actions and each battle line as it comes;
// =throws prints the throw's runner, targets and aim each frame too.
void turn_log(long frame) {
    static const char* how = std::getenv("VELMORISE_DODGE_LOG");
    if (!how) return;
    static double was = 0;
    if (global.fighting == 1 && global.myfight != 0 && was == 0)
        std::fprintf(stderr, "F%ld acts %g %g %g hp %g %g %g foe %g\n", frame, double(global.charaction[0]),
                     double(global.charaction[1]), double(global.charaction[2]), party_hp(0), party_hp(1), party_hp(2),
                     double(global.monsterhp[0]));
    was = global.myfight;
    static std::string said;
    if (global.fighting == 1 && global.msg[0] != said) {
        said = global.msg[0];
        std::fprintf(stderr, "F%ld says %s\n", frame, said.c_str());
    }
    if (std::string(how) != "throws") return;
    eng::with<obj_queen_vrellthrown>([&](obj_queen_vrellthrown& r) {
        std::fprintf(stderr, "F%ld runner %g %g\n", frame, double(r.x), double(r.y));
    });
    eng::with<obj_queen_throwtarget>([&](obj_queen_throwtarget& t) {
        std::fprintf(stderr, "F%ld target %g %g cut %g\n", frame, double(t.x + t.x_offset), double(t.y), double(t.collided));
    });
    if (obj_queen_throwvrell* a = eng::find<obj_queen_throwvrell>())
        std::fprintf(stderr, "F%ld aim %g, thrown now would cut %d\n", frame, double(a->angle), cuts_if_thrown(*a, 0, 0));
}

// A copy of the run that tries something ahead and writes back what it came to, a T. In the copy
// `become` runs with the end of the pipe it writes to, and true comes back (the copy then plays on
// by itself); in the run, `out` is what the copy wrote, or stays as it was where it wrote nothing.
template <class T, class F>
bool fork_probe(T& out, F become) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // What the run writes (its recording, its logs) is the run's: the copy writes none of it.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd == fds[1]) continue;
            const int fl = ::fcntl(fd, F_GETFL);
            if (fl >= 0 && (fl & O_ACCMODE) != O_RDONLY) ::close(fd);
        }
        become(fds[1]);
        return true;
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return false;
    }
    T got{};
    char* p = reinterpret_cast<char*>(&got);
    size_t done = 0;
    while (done < sizeof got) {
        const ssize_t n = ::read(fds[0], p + done, sizeof got - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fds[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (done == sizeof got) out = got;
    return false;
}

// The copy's answer, written back to the run; the copy ends.
template <class T>
[[noreturn]] void answer_and_end(int fd, const T& r) {
    const char* p = reinterpret_cast<const char*>(&r);
    for (size_t done = 0; done < sizeof r;) {
        const ssize_t n = ::write(fd, p + done, sizeof r - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    _exit(0);
}

// The boxing duel: the robot is steered by trying each answer ahead. The run forks, and each
// copy plays one answer on its own (nothing, a dodge either way, a duck, a jab with either fist,
// the key let go the next frame, nothing after it) and tells the run when the robot was first
// hurt and how much of the Queen's bar went meanwhile. Kept is an answer that is not hurt before
// the robot is free again with a few frames to spare, then the one that hurts her most, then the
// one hurt latest, waiting on a tie: her attacks hit where they were telegraphed, so the answer
// that saves the robot is known only from how her attack goes on.
namespace boxsteer {

// 0 nothing, 1-5 a tap of Left, Right, Down, Z, X; 6-8 Left, Right or Down held a while (the
// robot stays out of the way longer).
const char* const kKey[6] = {nullptr, "Left", "Right", "Down", "Z", "X"};
constexpr int kActs = 9;
int key_of(int act) { return act >= 6 ? act - 5 : act; }
int hold_for() {
    static const int n = env_count("VELMORISE_BOX_HOLD", 20, 2);
    return n;
}
long g_hold_until = -1;
int g_hold_act = 0;
struct Result {
    int hurt_at = 0;    // frames till the robot is first hurt (horizon + 1: not at all)
    int hurt_soon = 0;  // hurt before it was free again and could answer the next blow
    double dealt = 0;   // of the Queen's bar
};

int g_act = -1;  // in a copy: the answer it plays
long g_probe_from = 0;
int g_fd = -1;
double g_hp = 0, g_foe = 0;
long g_free_at = -1, g_first = -1;
bool g_on = false;  // the robot is steered: the script's arrows and fists go unheard

int horizon() {
    static const int n = env_count("VELMORISE_BOX_HORIZON", 40, 8);
    return n;
}
int margin() {
    static const int n = env_count("VELMORISE_BOX_MARGIN", 6, 1);
    return n;
}

bool live(const o_boxingcontroller& r) {
    return r.wireframe_boxing == 0 && global.boxingphase == 2 && r.cancontrol == 1 && r.dead == 0;
}
bool free_to_act(const o_boxingcontroller& r) {
    return r.dodgecon == 0 && r.duckcon == 0 && r.hurtcon == 0 && (r.punchcon == 0 || r.punchcon >= 5);
}
double foe_bar() {
    o_boxingqueen* q = boxing::queen();
    return q ? q->health_count : 0;
}

void press(int act) {
    for (int a = 1; a < 6; ++a) eng::input_inject_key(eng::key_from_name(kKey[a]), a == key_of(act));
}

[[noreturn]] void report() {
    Result r;
    r.hurt_at = g_first >= 0 ? int(g_first) : horizon() + 1;
    r.hurt_soon = g_first >= 0 && (g_free_at < 0 || g_first <= g_free_at + margin()) ? 1 : 0;
    r.dealt = g_foe - foe_bar();
    answer_and_end(g_fd, r);
}

// A copy's frame: its key goes up again, and it ends once it knows enough.
void copy_frame(long frame) {
    const long t = frame - g_probe_from;
    if (t == (g_act >= 6 ? hold_for() : 1)) press(0);
    o_boxingcontroller* r = boxing::robot();
    if (g_first < 0 && global.hp[1] < g_hp) g_first = t;
    if (g_free_at < 0 && t >= 1 && r && free_to_act(*r)) g_free_at = t;
    if (g_first >= 0 || t >= horizon() || !r || global.boxingphase != 2) report();
}

Result probe(int act, long frame) {
    Result res{0, 1, 0};
    fork_probe(res, [&](int fd) {
        g_act = act;
        g_probe_from = frame;
        g_fd = fd;
        g_hp = global.hp[1];
        g_foe = foe_bar();
        g_first = g_free_at = -1;
        press(act);
    });
    return res;
}

// True while the robot is steered (the rest of the steering stands aside).
bool steer_robot(long frame) {
    if (g_act >= 0) {
        copy_frame(frame);
        return true;
    }
    o_boxingcontroller* r = boxing::robot();
    if (!r || !live(*r)) {
        if (g_on) press(0);
        g_on = false;
        return false;
    }
    g_on = true;
    if (frame < g_hold_until) {
        press(g_hold_act);
        return true;
    }
    press(0);
    if (!free_to_act(*r)) return true;
    Result res[kActs];
    res[0] = probe(0, frame);
    if (g_act >= 0) return true;  // this is the copy
    const bool calm = res[0].hurt_at > horizon();
    bool any_safe = !res[0].hurt_soon;
    for (int a = 1; a < kActs; ++a) {
        // Calm: only a jab is worth weighing; a held key only where no tap keeps the robot whole.
        if ((calm && a != 4 && a != 5) || (a >= 6 && any_safe)) {
            res[a] = Result{0, 1, -1};
            continue;
        }
        res[a] = probe(a, frame);
        if (g_act >= 0) return true;
        any_safe = any_safe || !res[a].hurt_soon;
    }
    auto better = [](const Result& x, const Result& y) {
        if (x.hurt_soon != y.hurt_soon) return x.hurt_soon < y.hurt_soon;
        if (!x.hurt_soon && x.dealt != y.dealt) return x.dealt > y.dealt;
        if (x.hurt_at != y.hurt_at) return x.hurt_at > y.hurt_at;
        return x.dealt > y.dealt;
    };
    int best = 0;
    for (int a = 1; a < kActs; ++a)
        if (better(res[a], res[best])) best = a;
    // VELMORISE_DODGE_LOG: each answer given, with what each try came to; DEBUG: each wait too.
    static const bool debug = std::getenv("VELMORISE_DODGE_DEBUG") != nullptr;
    static const bool log = std::getenv("VELMORISE_DODGE_LOG") != nullptr;
    if (debug || (log && best != 0)) {
        std::fprintf(stderr, "box %ld:", frame);
        for (int a = 0; a < kActs; ++a) std::fprintf(stderr, " %s%d/%d/%g", a == best ? "*" : "", res[a].hurt_at, res[a].hurt_soon, res[a].dealt);
        std::fprintf(stderr, " hp %g foe %g\n", double(global.hp[1]), foe_bar());
    }
    press(best);
    if (best >= 6) {
        g_hold_act = best;
        g_hold_until = frame + hold_for();
    }
    return true;
}

}  // namespace boxsteer

// A teacup's climb: the turning of the cup (Left and Right) is steered by looking ahead, as the
// duel is. Each way of turning (none, Left, Right) is held for a few frames in a copy of its own,
// and each copy tries the three ways again from there, a few times over: the run keeps the first
// turn of the way that loses the party least, then the one hurt latest, then the turn kept on.
namespace cupsteer {

int seg() {
    static const int n = env_count("VELMORISE_CUP_SEG", 6, 1);
    return n;
}
int depth() {
    static const int n = env_count("VELMORISE_CUP_DEPTH", 5, 1);
    return n;
}

struct Result {
    int hurt_at = 1 << 20;  // frames till the party is first hurt (far: not at all)
    double lost = 1e9;
};
bool better(const Result& x, const Result& y) {
    if (x.lost != y.lost) return x.lost < y.lost;
    return x.hurt_at > y.hurt_at;
}

int g_plan = -1;  // in a copy: the turn it holds
int g_levels = 0;  // in a copy: how many more turns it tries after its own
long g_probe_from = 0;
int g_fd = -1;
double g_hp = 0;
long g_first = -1;
long g_until = -1;
int g_turn = 0;
bool g_on = false;

double hp() { return party_hp(0) + party_hp(1) + party_hp(2); }

void press(int turn) {
    static const int left = eng::key_from_name("Left"), right = eng::key_from_name("Right");
    eng::input_inject_key(left, turn == 1);
    eng::input_inject_key(right, turn == 2);
}

// A cup climbing under the player's turning (the basement's way down turns by itself).
obj_teacup* climbing() {
    obj_teacup* found = nullptr;
    eng::with<obj_teacup>([&](obj_teacup& t) {
        if (t.state == 5 && t.mode == 1 && !(t.uniqueRideExperience == 1 && t.reverse)) found = &t;
    });
    return found;
}

[[noreturn]] void report(const Result& r) { answer_and_end(g_fd, r); }

Result probe(int turn, int levels, long frame);

// Each of the three turns tried from here; the best of them.
Result best_of(int levels, long frame, int* which) {
    Result res[3];
    for (int k = 0; k < 3; ++k) {
        res[k] = probe(k, levels, frame);
        if (g_plan >= 0 && g_probe_from == frame) return {};  // this is the new copy
    }
    int best = which ? *which : 0;
    for (int k = 0; k < 3; ++k)
        if (better(res[k], res[best])) best = k;
    if (which) *which = best;
    return res[best];
}

// A copy's frame: it holds its turn; at the end of its stretch it reports what it lost, with the
// best the turns after it come to.
void copy_frame(long frame) {
    const long t = frame - g_probe_from;
    if (g_first < 0 && hp() < g_hp) g_first = t;
    if (t < seg() && climbing()) {
        press(g_plan);
        return;
    }
    Result mine;
    mine.lost = g_hp - hp();
    mine.hurt_at = g_first >= 0 ? int(g_first) : 1 << 20;
    if (g_levels > 0 && climbing()) {
        const int fd = g_fd;
        const double hp0 = g_hp;
        const long first = g_first;
        const Result after = best_of(g_levels - 1, frame, nullptr);
        if (g_plan >= 0 && g_probe_from == frame) return;  // a copy of the next turn
        g_fd = fd;
        mine.lost = hp0 - hp() + after.lost;
        if (first < 0 && after.hurt_at < (1 << 20)) mine.hurt_at = int(t + after.hurt_at);
    }
    report(mine);
}

Result probe(int turn, int levels, long frame) {
    Result res;
    fork_probe(res, [&](int fd) {
        g_plan = turn;
        g_levels = levels;
        g_probe_from = frame;
        g_fd = fd;
        g_hp = hp();
        g_first = -1;
        press(turn);
    });
    return res;
}

// True while a cup's climb is steered (the rest of the steering stands aside).
bool steer_cup(long frame) {
    if (g_plan >= 0) {
        copy_frame(frame);
        return true;
    }
    if (!climbing()) {
        if (g_on) press(0);
        g_on = false;
        return false;
    }
    g_on = true;
    if (frame < g_until) {
        press(g_turn);
        return true;
    }
    int best = g_turn;  // kept on unless another turn does better
    const Result r = best_of(depth() - 1, frame, &best);
    if (g_plan >= 0) return true;  // this is a copy
    static const bool log = std::getenv("VELMORISE_DODGE_LOG") != nullptr;
    if (log) std::fprintf(stderr, "cup %ld: turn %d, loses %g, first hurt in %d, hp %g\n", frame, best, r.lost, r.hurt_at, hp());
    g_turn = best;
    g_until = frame + seg();
    press(g_turn);
    return true;
}

}  // namespace cupsteer

bool steer(long frame) {
    g_frame = frame;
    if (g_wave_over >= 0 && (global.myfight == 0 || global.fighting != 1 || frame - g_wave_over > 40)) g_wave_over = -1;
    turn_log(frame);
    if (frame < g_from) return false;
    // A road that means to lose a fight only wants its moments lined up, the heart left to the script.
    static const bool align_only = std::getenv("VELMORISE_DODGE_ALIGN_ONLY") != nullptr;
    if (align_only) return false;
    // A script waiting on a battle that runs longer than it was written for cannot answer what
    // the battle waits on in turn (a foe's balloon): with VELMORISE_DODGE_TALK the confirm goes
    // down now and then while the heart is not in play.
    static const bool talk = std::getenv("VELMORISE_DODGE_TALK") != nullptr;
    static bool talk_held = false;
    if (talk && !g_steering) {
        static const int z = eng::key_from_name("Z");
        const bool down = g_stalled > 30 && frame % 8 == 0;
        if (down || talk_held) eng::input_inject_key(z, down);
        talk_held = down;
    }
    if (boxsteer::steer_robot(frame)) return false;
    if (cupsteer::steer_cup(frame)) return false;
    if (throw_aim()) return false;
    if (bolt_press()) return false;
    if (catch_steer()) {
        g_steering = true;
        return false;
    }
    obj_heart* h = eng::find<obj_heart>();
    const bool free = h && global.fighting == 1 && h->canmove != 0 && !eng::exists<obj_moveheart>() &&
                      !eng::exists<obj_returnheart>();
    if (!free) {
        if (g_steering) keys(4, false);
        if (g_steering) g_wave_over = frame;
        if (g_shooting) shoot_key(false);
        g_steering = false;
        g_shooting = false;
        g_seen.clear();
        g_spawns.clear();
        g_born.clear();
        return false;
    }
    g_steering = true;
    // The yellow heart shoots to its right: what a shot would clear costs little where the heart
    // would stand in its row while it is still ahead, for a shot to meet it first.
    const bool shoots = h->color == 1;
    struct Shot {
        Box box;
        double vx, vy;
        bool clears;
        bool bomb;
        double weight = 1;  // below 1: one reckoned to come, not yet there
        double ax = 0, ay = 0;
        const char* kind = "";
        int from = 0, to = 1 << 30;  // the frames ahead it hurts in
        // A straight tornado stands still until its timer reaches 0, then surges: where it will
        // be is reckoned from its timer, not from how it moved the frame before (kept empty else).
        std::vector<double> ahead{};
        // How far it has gone `t` frames on: a changing speed runs on until it would turn back.
        double along(double v, double a, int t) const {
            if (a == 0 || v == 0) return v * t;
            double n = t;
            if ((v > 0) != (a > 0)) n = std::min(n, std::floor(std::abs(v / a)));
            return v * t + a * n * (n + 1) / 2 + a * n * (t - n);
        }
        double dx(int t) const { return ahead.empty() ? along(vx, ax, t) : ahead[size_t(t)]; }
        double dy(int t) const { return ahead.empty() ? along(vy, ay, t) : 0; }
    };
    const int horizon = look_ahead(shoots);
    std::vector<Shot> shots;
    std::unordered_map<int, Seen> seen;
    for (eng::Instance* i : eng::world().snapshot(&obj_collidebullet::static_type())) {
        auto* b = static_cast<obj_collidebullet*>(i);
        if (!b->is_alive() || !b->is_active() || b->active == 0) continue;
        Box box{b->bbox_left(), b->bbox_top(), b->bbox_right(), b->bbox_bottom()};
        double vx = b->hspeed(), vy = b->vspeed(), ax = 0, ay = 0;
        if (auto it = g_seen.find(b->id); it != g_seen.end() && it->second.frame == frame - 1) {
            vx = shoots ? b->x - it->second.ox : box.l - it->second.x;
            vy = shoots ? b->y - it->second.oy : box.t - it->second.y;
            // Walls that brake as they come and speed up again: how fast it changes speed, from
            // its last two steps (a jump larger than a few pixels is a bullet set down anew).
            if (shoots && it->second.vx != 0 && std::abs(vx - it->second.vx) < 3) ax = vx - it->second.vx;
            if (shoots && it->second.vy != 0 && std::abs(vy - it->second.vy) < 3) ay = vy - it->second.vy;
        }
        seen[b->id] = {box.l, box.t, frame, vx, vy, b->x, b->y};
        if (shoots) {
            auto [it, fresh] = g_born.emplace(b->id, frame);
            // Its way is known from its second frame: that is where the next ones are reckoned to go.
            if (!fresh && it->second == frame - 1 && !shot_clears(*b))
                g_spawns.push_back({box.l - vx, box.t - vy, box.r - vx, box.b - vy, vx, vy, frame});
        }
        Shot shot{box, vx, vy, shoots && shot_clears(*b), shoots && b->is<obj_jneo_rotatingwall_bomb>()};
        shot.ax = ax;
        shot.ay = ay;
        shot.kind = b->type_info().name.c_str();
        if (b->is<obj_ulwickb_tornado>()) {
            const auto& tw = static_cast<const obj_ulwickb_tornado&>(*b);
            if (tw.middespawn == 0 && tw.firstwave == 0) {
                std::vector<double>& a = shot.ahead;
                a.assign(size_t(horizon) + 1, 0);
                double moved = 0;
                for (int t = 1; t <= horizon; ++t) {
                    const double tt = tw.timer + t - 1;
                    if (tt >= 0) moved += 3.5 * (1 - std::cos(tt / 10));
                    a[size_t(t)] = -moved;
                }
            }
        }
        shots.push_back(std::move(shot));
    }
    g_seen.swap(seen);
    // A bomb that has been set off blasts its row and its column a few frames on, for three.
    if (shoots)
        for (eng::Instance* i : eng::world().snapshot(&obj_jneo_rotatingwall_bomb::static_type())) {
            auto* b = static_cast<obj_jneo_rotatingwall_bomb*>(i);
            if (!b->is_alive() || b->timer <= 0 || b->timer >= 6) continue;
            const int k = int(6 - b->timer);
            Shot row{{-5000, b->y - 3, 5000, b->y + 3}, 0, 0, false, false, 1};
            Shot col{{b->x - 2, -5000, b->x + 2, 5000}, 0, 0, false, false, 1};
            row.from = col.from = k;
            row.to = col.to = k + 3;
            row.kind = col.kind = "blast";
            shots.push_back(row);
            shots.push_back(col);
        }
    // The spawns of the last 60 frames, each weighed as a third of a bullet.
    const long kAge = 60;
    const double kGhost = 0.3;
    if (shoots) {
        g_spawns.erase(std::remove_if(g_spawns.begin(), g_spawns.end(), [&](const Spawn& p) { return frame - p.frame > kAge; }),
                       g_spawns.end());
        for (const Spawn& p : g_spawns) shots.push_back({{p.l, p.t, p.r, p.b}, p.vx, p.vy, false, false, kGhost});
    }
    // A flying head about to fire aims its bullet at the heart as it is then: where it will fire
    // from, when, and how fast (the bullet's way follows the heart's place in each plan).
    struct Aim {
        double x, y, speed;
        int at;
        double vx = 0, vy = 0;
    };
    static std::vector<Aim> aims;
    aims.clear();
    if (shoots)
        for (eng::Instance* i : eng::world().snapshot(&obj_jneo_lilguy::static_type())) {
            auto* g = static_cast<obj_jneo_lilguy*>(i);
            if (!g->is_alive() || g->alarm[1] <= 0) continue;
            double gvx = g->hspeed(), gvy = g->vspeed();
            if (auto it = g_seen.find(g->id); it != g_seen.end() && it->second.frame == frame) {
                gvx = it->second.vx;
                gvy = it->second.vy;
            }
            const int k = g->alarm[1];
            aims.push_back({g->x + gvx * k, g->y + gvy * k + 12 + g->falsevspeed * k, g->bulletspeed, k});
        }
    // An egg bursts as it comes into the box, into a spray aimed at the heart (50 degrees wide,
    // 15-20 pixels a frame): where and when, from its way so far.
    struct Burst {
        double x, y;
        int at;
        double dir = 0;
    };
    static std::vector<Burst> bursts;
    bursts.clear();
    if (shoots && eng::exists<obj_eggbo_egg_bullet>()) {
        const ffa::Box fb = ffa::box();
        const double line = fb.y - 20 + fb.h / 2;
        for (eng::Instance* i : eng::world().snapshot(&obj_eggbo_egg_bullet::static_type())) {
            auto* e = static_cast<obj_eggbo_egg_bullet*>(i);
            if (!e->is_alive()) continue;
            double ex = e->x, ey = e->y, evx = e->hspeed(), evy = e->vspeed();
            if (auto it = g_seen.find(e->id); it != g_seen.end() && it->second.frame == frame) {
                evx = it->second.vx;
                evy = it->second.vy;
            }
            for (int k = 1; k <= 40; ++k) {
                evy += e->gravity;
                ex += evx;
                ey += evy;
                if (evy > 0 && ey > line) ey = line;  // it bounces there: near enough
                if (ex < fb.right + 10 && ey > fb.top + 10) {
                    bursts.push_back({ex, ey, k});
                    break;
                }
            }
        }
    }
    const double ws = h->wspeed;
    const Box me{h->bbox_left(), h->bbox_top(), h->bbox_right(), h->bbox_bottom()};
    double cx = (me.l + me.r) / 2, cy = (me.t + me.b) / 2;
    if (obj_growtangle* g = eng::find<obj_growtangle>()) {
        cx = g->x;
        cy = g->y;
    }
    // A shot leaves from the heart's middle and is about the heart's size: the band it sweeps, as
    // an offset from the heart's box (measured on a shot in flight when there is one).
    double shot_dt = 2, shot_db = 2;
    if (shoots)
        if (obj_yheart_shot* s = eng::find<obj_yheart_shot>()) {
            shot_dt = s->bbox_top() - (s->y - 10) + h->y - me.t;
            shot_db = s->bbox_bottom() - (s->y - 10) + h->y - me.b;
        }
    // A search for a battle's inputs can ask for other ways round the same waves: how far ahead
    // the heart looks (above), and a little noise on each way's cost (its own generator, never
    // the game's).
    static const long noise_seed = [] {
        const char* e = std::getenv("VELMORISE_DODGE_NOISE");
        return e ? std::atol(e) : 0L;
    }();
    static std::mt19937 noise_gen(static_cast<unsigned>(noise_seed));
    std::uniform_real_distribution<double> noise(0.0, 4.0);
    int best = 4;
    double best_cost = 1e18;
    // The yellow heart's waves hurt on touching edges too; boxes that only touch edge to edge
    // already meet (a box's right and bottom edges are its own).
    const double touch = shoots ? 1.5 : 1;
    // One way for `go` frames, then a second way for `go2` frames, then still.
    auto weigh = [&](int d, int go, int d2, int go2) {
        double px = 0, py = 0, cost = 0;
        for (int t = 1; t <= horizon; ++t) {
            const int dd = t <= go ? d : t <= go + go2 ? d2 : 4;
            const double sx = kDx[dd] * ws, sy = kDy[dd] * ws;
            if ((sx || sy) && !eng::place_meeting(*h, h->x + px + sx, h->y + py + sy, obj_battlesolid::static_type())) {
                px += sx;
                py += sy;
            } else if (t == 1 && (sx || sy)) {
                cost += 50;  // into the wall: no way at all
            }
            const Box at{me.l + px, me.t + py, me.r + px, me.b + py};
            const double w = 1000.0 / (t + 1);
            for (Burst& bu : bursts) {
                const double hx = h->x + px + 10, hy = h->y + py + 10;
                if (t == bu.at) bu.dir = std::atan2(hy - bu.y, hx - bu.x);
                if (t <= bu.at) continue;
                const double r = std::hypot(hx - bu.x, hy - bu.y), n = t - bu.at;
                if (r < 15 * (n - 1) - 14 || r > 20 * n + 14) continue;
                double da = std::abs(std::atan2(hy - bu.y, hx - bu.x) - bu.dir);
                if (da > M_PI) da = 2 * M_PI - da;
                const double spread = 25 * M_PI / 180 + std::asin(std::min(1.0, 14 / std::max(r, 14.0)));
                if (da < spread) cost += w * 0.7;
            }
            for (Aim& a : aims) {
                if (t == a.at) {
                    // It fires now, at the heart's middle as the plan has it.
                    const double dx = h->x + px + 8 - a.x, dy = h->y + py + 8 - a.y, n = std::hypot(dx, dy);
                    a.vx = n > 0 ? dx / n * a.speed : 0;
                    a.vy = n > 0 ? dy / n * a.speed : 0;
                }
                if (t < a.at) continue;
                const double bx = a.x + a.vx * (t - a.at), by = a.y + a.vy * (t - a.at);
                const Box sb{std::min(bx, bx - a.vx) - 9, std::min(by, by - a.vy) - 9, std::max(bx, bx - a.vx) + 9, std::max(by, by - a.vy) + 9};
                if (overlaps(at, sb, touch)) cost += w;
                else if (overlaps(at, sb, 4)) cost += w / 8;
            }
            for (const Shot& s : shots) {
                if (t < s.from || t > s.to) continue;
                // Where it is this frame and where it was the frame before: a hit is checked
                // before it moves on, and the heart moves before the bullets do, so both meet
                // the heart where it then stands.
                const double ox = s.dx(t), oy = s.dy(t), qx = s.dx(t - 1), qy = s.dy(t - 1);
                const Box sb{s.box.l + std::min(ox, qx), s.box.t + std::min(oy, qy), s.box.r + std::max(ox, qx),
                             s.box.b + std::max(oy, qy)};
                const double hit = s.clears && sb.t < at.b + shot_db && at.t + shot_dt < sb.b && s.box.l > me.r + 8 ? 0.05 : s.weight;
                if (overlaps(at, sb, touch)) cost += w * hit;
                else if (overlaps(at, sb, 4)) cost += w * hit / 8;
            }
        }
        // Room to move: keep near the box's middle, and keep going the way it went.
        const double ex = (me.l + me.r) / 2 + px - cx, ey = (me.t + me.b) / 2 + py - cy;
        // A heart that shoots keeps nearer the middle, away from the box's sides where waves spawn.
        cost += std::sqrt(ex * ex + ey * ey) * (shoots ? 0.2 : 0.05);
        if (d != g_last_dir) cost += 0.5;
        if (noise_seed) cost += noise(noise_gen);
        if (cost < best_cost) {
            best_cost = cost;
            best = d;
        }
    };
    // Go one way for a while, then hold still, as it could; a heart that shoots also weighs a
    // nudge of one frame each way, into a row its shots clear.
    for (int c = 0; c < (shoots ? 18 : 9); ++c) weigh(c % 9, c < 9 ? 8 : 1, 4, 0);
    // It also weighs a long way, and a turn after eight frames.
    if (shoots)
        for (int d = 0; d < 9; ++d) {
            if (d == 4) continue;
            weigh(d, 16, 4, 0);
            for (int e = 0; e < 9; ++e)
                if (e != 4 && e != d) weigh(d, 8, e, 8);
        }
    // Where every such way still meets something, a wait or a turn part-way: a row of tornadoes
    // leaves a gap only after its first ones have gone by, for a few frames.
    if (best_cost > 5)
        for (int d = 0; d < 9; ++d)
            for (int go : {1, 2, 3, 4, 6, 8, 10})
                for (int d2 = 0; d2 < 9; ++d2)
                    if (d2 != d) weigh(d, go, d2, horizon);
    g_last_dir = best;
    static const bool debug = std::getenv("VELMORISE_DODGE_DEBUG") != nullptr;
    if (debug) {
        std::fprintf(stderr, "dodge %ld heart %g %g %g %g hp %g shots %zu best %d cost %g%s %s\n", frame, me.l, me.t, me.r, me.b, double(global.hp[1]),
                     shots.size(), best, best_cost, shoots ? " yellow" : "", global.monsterattackname[0].c_str());
        for (const Shot& s : shots)
            std::fprintf(stderr, "   %g %g %g %g v %g %g a %g %g %s%s\n", s.box.l, s.box.t, s.box.r, s.box.b, s.vx, s.vy, s.ax, s.ay, s.kind,
                         s.bomb ? " bomb" : s.clears ? " clears" : "");
    }
    keys(best, true);
    if (shoots) {
        // Fire as fast as the key can be pressed while the first thing ahead in the shots' band is
        // something a shot takes away (never a bomb, whose blast runs along the row).
        const Shot* first = nullptr;
        for (const Shot& s : shots)
            if (s.weight == 1 && s.box.t < me.b + shot_db && me.t + shot_dt < s.box.b && s.box.r > me.r && (!first || s.box.l < first->box.l)) first = &s;
        // Shots are few (three in the air): spend one only where it clears what comes.
        const bool fire = first && first->clears;
        g_shooting = true;
        shoot_key(fire && !g_shot_held);
    } else if (g_shooting) {
        shoot_key(false);
        g_shooting = false;
    }
    return false;
}

}  // namespace

namespace {

// A battle begins ('B'), the party's turn comes back ('T'), a battle ends ('E').
char moment_now() {
    static double fighting = 0, myfight = 0;
    char m = 0;
    if (global.fighting != fighting) m = global.fighting == 1 ? 'B' : 'E';
    else if (global.fighting == 1 && global.myfight == 0 && myfight != 0) m = 'T';
    fighting = global.fighting;
    myfight = global.myfight;
    return m;
}

struct Moment {
    char kind;
    long frame;
};
std::vector<Moment> g_want;  // from --moments-in
size_t g_next = 0;
long g_offset = 0;
bool g_parted = false;
// --moments-out, by the tool outputs' rules, each moment there as it comes (a run that ends by
// its script's quit line leaves without closing it); off in a copy trying a boxing answer.
eng::OutputFile g_moments;
bool g_out = false, g_out_failed = false;
DodgeOptions g_o;
bool g_stop_hurt = false;

long offset_at(long frame) {
    const char m = moment_now();
    if (m && g_out) {
        char line[256];
        std::snprintf(line, sizeof line, "%c %ld # hp %g %g %g tension %g foes %g %g %g\n", m, frame, party_hp(0),
                      party_hp(1), party_hp(2), double(global.tension), double(global.monsterhp[0]),
                      double(global.monsterhp[1]), double(global.monsterhp[2]));
        if (!g_moments.write(line)) {
            std::fprintf(stderr, "velmorise: cannot write %s: %s\n", g_o.moments_out.c_str(), g_moments.problem().c_str());
            g_out = false;
            g_out_failed = true;
        }
    }
    // VELMORISE_DODGE_STOP_HURT=1: end the run, its recording kept, at the first moment after the
    // steering starts that finds the party hurt since the moment before: a way that failed a wave
    // still hands on the waves it came through.
    static const bool stop_hurt = std::getenv("VELMORISE_DODGE_STOP_HURT") != nullptr;
    static double hp_before = -1;
    if (stop_hurt && (m == 'T' || m == 'E') && frame >= g_from) {
        const double hp = party_hp(0) + party_hp(1) + party_hp(2);
        if (hp_before >= 0 && hp < hp_before) g_stop_hurt = true;
        hp_before = hp;
    }
    if (frame < g_o.from) return 0;
    // Once the script has thrown, it stands still until the aimed throw goes, so what follows the
    // throw comes after it.
    if (!g_aiming) g_script_threw = false;
    if (g_aiming && g_script_threw) return ++g_offset;
    if (g_want.empty()) return g_parted ? 0 : g_offset;
    if (m) {
        g_stalled = 0;
        if (g_next < g_want.size() && g_want[g_next].kind == m) {
            g_offset = frame - g_want[g_next].frame;
            ++g_next;
        } else {
            std::fprintf(stderr, "dodge: frame %ld: moment %c, where the script's next is %c at %ld\n", frame, m,
                         g_next < g_want.size() ? g_want[g_next].kind : '-',
                         g_next < g_want.size() ? g_want[g_next].frame : -1L);
            g_want.clear();  // out of step: the rest plays as written from here
            g_parted = true;
        }
    } else if (g_next < g_want.size() && frame - g_offset >= g_want[g_next].frame) {
        ++g_offset;  // the battle runs on longer than when the script was written: it waits
        ++g_stalled;
    } else {
        g_stalled = 0;
    }
    return g_offset;
}

}  // namespace

bool dodge_is_copy() { return boxsteer::g_act >= 0 || cupsteer::g_plan >= 0; }

int dodge_finish(int status) {
    if (g_moments.is_open() && !g_moments.close() && !g_out_failed) {
        std::fprintf(stderr, "velmorise: cannot write %s: %s\n", g_o.moments_out.c_str(), g_moments.problem().c_str());
        g_out_failed = true;
    }
    return g_out_failed && status == 0 ? 2 : status;
}

bool dodge_take_options(std::vector<std::string>& args, DodgeOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string a = args[i];
        if (a != "--dodge-from" && a != "--moments-out" && a != "--moments-in") continue;
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        const std::string v = args[i + 1];
        if (a == "--dodge-from") {
            char* end = nullptr;
            o.from = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || o.from < 0) {
                error = "--dodge-from needs a frame, not '" + v + "'";
                return false;
            }
        } else if (a == "--moments-out") {
            o.moments_out = v;
            // Opened before the first frame: one that cannot be written ends the run at once.
            if (!g_moments.open(v, eng::OutputFile::Placing::as_written)) {
                error = "cannot write " + v + ": " + g_moments.problem();
                return false;
            }
        } else {
            o.moments_in = v;
        }
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        --i;
    }
    if (!o.moments_in.empty()) {
        FILE* f = std::fopen(o.moments_in.c_str(), "r");
        if (!f) {
            error = "cannot read " + o.moments_in;
            return false;
        }
        char k;
        long fr;
        char rest[512];
        while (std::fscanf(f, " %c %ld", &k, &fr) == 2) {
            g_want.push_back({k, fr});
            if (!std::fgets(rest, sizeof rest, f)) break;
        }
        std::fclose(f);
        if (o.from < 0) {
            error = "--moments-in needs --dodge-from";
            return false;
        }
        // Only the moments from the steering on are lined up.
        while (!g_want.empty() && g_want.front().frame < o.from) g_want.erase(g_want.begin());
    }
    return true;
}

void dodge_install(const DodgeOptions& o, eng::GameHooks& hooks) {
    g_o = o;
    g_from = o.from < 0 ? (1L << 60) : o.from;
    g_out = g_moments.is_open();
    auto before = hooks.before_input;
    hooks.before_input = [before](long frame) {
        const bool stop = before && before(frame);
        steer(frame);
        // A copy trying a boxing answer plays none of the script's lines: no dump, no quit.
        if (boxsteer::g_act >= 0 || cupsteer::g_plan >= 0) {
            g_out = false;
            return true;
        }
        if (g_stop_hurt) eng::world().game_end();
        return stop;
    };
    hooks.script_offset = [](long frame) { return offset_at(frame); };
    hooks.script_key_heard = [](const std::string& key, bool press) {
        // A confirm pressed as the heart flies home would land on the menu that opens then: a
        // battle that ends its wave sooner than the script was written for must not choose by it.
        if (press && key == "Z" && g_wave_over >= 0) {
            if (std::getenv("VELMORISE_DODGE_DEBUG")) std::fprintf(stderr, "dodge %ld: Z unheard, the wave over at %ld\n", g_frame, g_wave_over);
            return false;
        }
        if (g_bolting && key == "Z") return false;
        if (cupsteer::g_on && (key == "Left" || key == "Right")) return false;
        if (boxsteer::g_on && (key == "Left" || key == "Right" || key == "Down" || key == "Up" || key == "Z" || key == "X")) return false;
        if ((g_throwing || g_throw_held) && key == "C") {
            g_script_threw = g_script_threw || g_aiming;
            return false;
        }
        return !(g_steering && (key == "Left" || key == "Right" || key == "Up" || key == "Down" || key == "X" ||
                                (g_shooting && key == "Z")));
    };
}
