#include "game/devtools/dodger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unordered_map>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/core/interact_states.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/walls.h"
#include "game/bosses/rival/rival_attacks.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/fx/balloon.h"
#include "game/minigames/mousecatch/mousecatch.h"
#include "game/state/globals.h"

namespace {

struct Box {
    double l, t, r, b;
};

struct Seen {
    double x, y;
    long frame;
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

// How far ahead the heart looks: 18 frames, or what a search for other ways asks for.
int look_ahead() {
    static const int n = [] {
        const char* e = std::getenv("VELMORISE_DODGE_HORIZON");
        return e ? std::max(4, std::atoi(e)) : 18;
    }();
    return n;
}
const int kDx[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
const int kDy[9] = {-1, -1, -1, 0, 0, 0, 1, 1, 1};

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

bool steer(long frame) {
    g_frame = frame;
    if (g_wave_over >= 0 && (global.myfight == 0 || global.fighting != 1 || frame - g_wave_over > 40)) g_wave_over = -1;
    if (frame < g_from) return false;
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
        // A straight tornado stands still until its timer reaches 0, then surges: where it will
        // be is reckoned from its timer, not from how it moved the frame before (kept empty else).
        std::vector<double> ahead;
    };
    std::vector<Shot> shots;
    std::unordered_map<int, Seen> seen;
    for (eng::Instance* i : eng::world().snapshot(&obj_collidebullet::static_type())) {
        auto* b = static_cast<obj_collidebullet*>(i);
        if (!b->is_alive() || !b->is_active() || b->active == 0) continue;
        Box box{b->bbox_left(), b->bbox_top(), b->bbox_right(), b->bbox_bottom()};
        double vx = b->hspeed(), vy = b->vspeed();
        if (auto it = g_seen.find(b->id); it != g_seen.end() && it->second.frame == frame - 1) {
            vx = box.l - it->second.x;
            vy = box.t - it->second.y;
        }
        seen[b->id] = {box.l, box.t, frame};
        if (shoots) {
            auto [it, fresh] = g_born.emplace(b->id, frame);
            // Its way is known from its second frame: that is where the next ones are reckoned to go.
            if (!fresh && it->second == frame - 1 && !shot_clears(*b))
                g_spawns.push_back({box.l - vx, box.t - vy, box.r - vx, box.b - vy, vx, vy, frame});
        }
        shots.push_back({box, vx, vy, shoots && shot_clears(*b), shoots && b->is<obj_jneo_rotatingwall_bomb>(), 1, {}});
        if (b->is<obj_ulwickb_tornado>()) {
            const auto& tw = static_cast<const obj_ulwickb_tornado&>(*b);
            if (tw.middespawn == 0 && tw.firstwave == 0) {
                std::vector<double>& a = shots.back().ahead;
                a.assign(size_t(look_ahead()) + 1, 0);
                double moved = 0;
                for (int t = 1; t <= look_ahead(); ++t) {
                    const double tt = tw.timer + t - 1;
                    if (tt >= 0) moved += 3.5 * (1 - std::cos(tt / 10));
                    a[t] = -moved;
                }
            }
        }
    }
    g_seen.swap(seen);
    // The spawns of the last 60 frames, each weighed as a third of a bullet.
    const long kAge = 60;
    const double kGhost = 0.3;
    if (shoots) {
        g_spawns.erase(std::remove_if(g_spawns.begin(), g_spawns.end(), [&](const Spawn& p) { return frame - p.frame > kAge; }),
                       g_spawns.end());
        for (const Spawn& p : g_spawns) shots.push_back({{p.l, p.t, p.r, p.b}, p.vx, p.vy, false, false, kGhost, {}});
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
    // the heart looks, and a little noise on each way's cost (its own generator, never the game's).
    const int horizon = look_ahead();
    static const long noise_seed = [] {
        const char* e = std::getenv("VELMORISE_DODGE_NOISE");
        return e ? std::atol(e) : 0L;
    }();
    static std::mt19937 noise_gen(static_cast<unsigned>(noise_seed));
    std::uniform_real_distribution<double> noise(0.0, 4.0);
    int best = 4;
    double best_cost = 1e18;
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
            for (const Shot& s : shots) {
                // Where it is this frame and where it was the frame before: a hit is checked
                // before it moves on, so both meet the heart where it then stands.
                const double ox = s.ahead.empty() ? s.vx * t : s.ahead[t], oy = s.ahead.empty() ? s.vy * t : 0;
                const double px0 = s.ahead.empty() ? s.vx * (t - 1) : s.ahead[t - 1], py0 = s.ahead.empty() ? s.vy * (t - 1) : 0;
                const Box sb{s.box.l + std::min(ox, px0), s.box.t + std::min(oy, py0), s.box.r + std::max(ox, px0),
                             s.box.b + std::max(oy, py0)};
                const double hit = s.clears && sb.t < at.b + shot_db && at.t + shot_dt < sb.b && s.box.l > me.r + 8 ? 0.05 : s.weight;
                // Boxes that only touch edge to edge already meet: a box's right and bottom
                // edges are its own.
                if (overlaps(at, sb, 1)) cost += w * hit;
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
        std::fprintf(stderr, "dodge %ld heart %g %g %g %g hp %g shots %zu best %d cost %g%s\n", frame, me.l, me.t, me.r, me.b, double(global.hp[1]),
                     shots.size(), best, best_cost, shoots ? " yellow" : "");
        for (const Shot& s : shots)
            std::fprintf(stderr, "   %g %g %g %g v %g %g%s\n", s.box.l, s.box.t, s.box.r, s.box.b, s.vx, s.vy,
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
FILE* g_out = nullptr;
DodgeOptions g_o;

long offset_at(long frame) {
    const char m = moment_now();
    if (m && g_out)
        std::fprintf(g_out, "%c %ld # hp %g %g %g %g tension %g foes %g %g %g\n", m, frame, double(global.hp[1]),
                     double(global.hp[2]), double(global.hp[3]), double(global.hp[4]), double(global.tension), double(global.monsterhp[0]),
                     double(global.monsterhp[1]), double(global.monsterhp[2]));
    if (g_want.empty() || frame < g_o.from) return 0;
    if (m) {
        if (g_next < g_want.size() && g_want[g_next].kind == m) {
            g_offset = frame - g_want[g_next].frame;
            ++g_next;
        } else {
            std::fprintf(stderr, "dodge: frame %ld: moment %c, where the script's next is %c at %ld\n", frame, m,
                         g_next < g_want.size() ? g_want[g_next].kind : '-',
                         g_next < g_want.size() ? g_want[g_next].frame : -1L);
            g_want.clear();  // out of step: the rest plays as written from here
        }
    } else if (g_next < g_want.size() && frame - g_offset >= g_want[g_next].frame) {
        ++g_offset;  // the battle runs on longer than when the script was written: it waits
    }
    return g_offset;
}

}  // namespace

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
    if (!o.moments_out.empty()) g_out = std::fopen(o.moments_out.c_str(), "w");
    auto before = hooks.before_input;
    hooks.before_input = [before](long frame) {
        const bool stop = before && before(frame);
        steer(frame);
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
        return !(g_steering && (key == "Left" || key == "Right" || key == "Up" || key == "Down" || key == "X" ||
                                (g_shooting && key == "Z")));
    };
}
