// Set-up code of the cyber field's rooms: the rides' settings and their landing places, the
// keyboard rooms' road triggers, the figures that come and go with the story.
#include <string>

#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/hazards/queen_screens.h"
#include "game/minigames/rhythm/beat.h"
#include "game/minigames/rhythm/music_final_ride.h"
#include "game/minigames/teacup.h"
#include "game/overworld/doors.h"
#include "game/overworld/interact.h"
#include "game/core/flags.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {
using eng::Instance;

obj_teacup& ride(Instance& i) { return static_cast<obj_teacup&>(i); }

// A landing spot bound to the n-th ride of the room (rides stand before the spots in the file).
void spot(const std::string& room, const std::string& name, int teacup, bool end, double member, double dx,
          double dy) {
    before_create(room, name, [=](Instance& s) {
        auto& ls = static_cast<obj_teacup_landingspot&>(s);
        obj_teacup* t = eng::find<obj_teacup>(teacup);
        ls.rideEnd = end;
        ls.partyMember = member;
        if (!t) return;
        ls.teacupTarget = t->id;
        ls.x = t->x + dx;
        ls.y = (end ? t->endY : t->y) + dy - 64;
    });
}

void road_trigger(const char* room) {
    on_create(room, "road_trigger", [](Instance& t) {
        t.sprite_index = spr("spr_solidblock");
        t.image_xscale = 1;
        t.image_yscale = 14;
    });
}

const bool registered = [] {
    // The connector: the Zapkids cower until the Queen has gone; then one stands up.
    const char* conn = "room_dw_cyber_intro_connector";
    for (const char* n : {"npc1", "npc2"})
        on_create(conn, n, [tag = std::string(n)](Instance& z) {
            static_cast<obj_interactablesolid&>(z).extflag = tag;
            z.sprite_index = spr("spr_zapkid_cower");
            scr_depth(z);
            if (tag != "npc2" || global.plot < 51) return;
            auto* s = eng::instance_create<obj_npc_room>(z.x, z.y);
            s->sprite_index = spr("spr_npc_zapkid");
            scr_depth(*s);
            z.instance_destroy();
        });
    for (const char* n : {"front_prop_1", "front_prop_2"})
        on_create(conn, n, [](Instance& p) {
            p.sprite_index = spr("spr_cyber_wire_front");
            p.image_xscale = p.image_yscale = 2;
            p.depth = -200;
        });

    for (const char* r : {"room_dw_cyber_keyboard_puzzle_1", "room_dw_cyber_keyboard_puzzle_2",
                          "room_dw_cyber_keyboard_puzzle_3"})
        road_trigger(r);
    on_create("room_dw_cyber_keyboard_puzzle_1", "speaker",
              [](Instance& s) { s.sprite_index = spr("spr_ch2_keyboard_speaker"); });
    // Once the word is typed the way east stays open: coming back from the save room sets the
    // party down where the forcefield stood.
    before_create("room_dw_cyber_keyboard_puzzle_1", "exit_field",
                  [](Instance& f) { f.set_var("disableflag", velflags::keyboard1solved); });
    on_create("room_dw_cyber_keyboard_puzzle_2", "speaker",
              [](Instance& s) { s.sprite_index = spr("spr_ch2_keyboard_speaker"); });

    // The tutorial ride climbs only on its catches.
    before_create("room_dw_cyber_battle_maze_1", "teacup", [](Instance& i) {
        obj_teacup& t = ride(i);
        t.endY = 240;
        t.camFollow = true;
        t.mode = 1;
        t.camFollowAfter = 0;
        t.riseSpeed = 1;
        t.tutorialRide = true;
        t.riseSpeedBoost = 0;
        t.riseSpeedReverse = 6;
        t.fadeOutOthers = true;
        t.centerY = true;
    });

    // The second battle maze: three scoreboard rides, each boarded and left by slots 2, 0, 1.
    const char* m2 = "room_dw_cyber_battle_maze_2";
    struct Ride {
        double endY, pattern, goal;
        bool centerY;
    };
    const Ride rides[3] = {{400, 7, 16, true}, {920, 8, 6, false}, {400, 6, 10, false}};
    for (int k = 0; k < 3; ++k) {
        const Ride r = rides[k];
        before_create(m2, "teacup_" + std::to_string(k + 1), [r](Instance& i) {
            obj_teacup& t = ride(i);
            t.riseSpeedReverse = 25;
            t.camTargetHeightReverse = 140;
            t.scoreboardExists = true;
            t.endY = r.endY;
            t.centerY = r.centerY;
            t.uniqueBulletPattern = r.pattern;
            t.scoreboardGoal = r.goal;
        });
        const double members[3] = {2, 0, 1};
        const double dx[3] = {200, 264, 200}, dy[3] = {32, 0, -32};
        for (int j = 0; j < 3; ++j) {
            spot(m2, "spot_" + std::to_string(k * 6 + j), k, true, members[j], dx[j], dy[j]);
            spot(m2, "spot_" + std::to_string(k * 6 + 3 + j), k, false, members[j], -dx[j], dy[j]);
        }
    }
    for (int k = 0; k < 2; ++k)
        before_create(m2, "reverser_" + std::to_string(k + 1), [k](Instance& r) {
            if (obj_teacup* t = eng::find<obj_teacup>(k == 0 ? 2 : 0))
                static_cast<obj_teacup_reverser&>(r).specificTeacup = t->id;
        });
    for (auto [name, look] : {std::pair{"voda", "spr_npc_hatguy"}, std::pair{"qq", "spr_npc_qq"}}) {
        const std::string n = name, sprite = look;
        on_create(m2, n, [n, sprite](Instance& f) {
            static_cast<obj_interactablesolid&>(f).extflag = n;
            if (global.plot >= 60) return f.instance_destroy();
            f.sprite_index = spr(sprite);
            scr_depth(f);
        });
    }

    on_create("room_dw_cyber_maze_rhythm", "beat_bullets", [](Instance& c) { static_cast<obj_beatbulletroom&>(c).active = true; });
    before_create("room_dw_cyber_maze_rhythm", "belt", [](Instance& b) {
        b.set_var("xspeed", 0);
        b.set_var("yspeed", -2);
    });
    return true;
}();
}  // namespace

namespace {
using eng::Instance;

void ext(const char* room, const char* name, const char* flag) {
    const std::string f = flag;
    on_create(room, name, [f](Instance& d) { static_cast<obj_doorroutedparent&>(d).extflag = f; });
}

// Removes a placed instance while `gone` holds (the rooms' gated removals).
void gated(const char* room, const char* name, bool (*gone)()) {
    on_create(room, name, [gone](Instance& i) {
        if (gone()) i.instance_destroy();
    });
}

bool story_below_60() { return global.plot < 60; }
bool story_from_60() { return global.plot >= 60; }

// A routed door made by a room's creation code, with its tag.
void made_door(double x, double y, double xs, double ys, const char* tag, bool destination = false) {
    auto* d = eng::instance_create<obj_doorW>(x, y);
    d->image_xscale = xs;
    d->image_yscale = ys;
    if (destination)
        d->extdestination = std::string(tag);
    else
        d->extflag = std::string(tag);
}

void set(Instance& i, const char* field, const eng::Value& v) { i.set_var(field, v); }

const bool registered_after_music = [] {
    ext("room_dw_cyber_post_music_boss_slide", "door_left", "leftExit");
    ext("room_dw_cyber_post_music_boss_slide", "door_right", "rightExit");

    // The shop room's way to the queen-screen maze, and the shop figure's room event.
    on_enter("room_dw_cyber_musical_shop", [] { made_door(600, 180, 2, 4, "to_room_dw_cyber_maze_queenscreen"); });

    const char* qs = "room_dw_cyber_maze_queenscreen";
    on_enter(qs, [] { made_door(0, 400, 2, 8, "to_room_dw_cyber_musical_shop"); });
    // The way back south skips the climb: the rhythm room's belt only runs up.
    ext(qs, "door_rhythm", "to_room_dw_cyber_maze_rhythm");
    const double belts[5][2] = {{0, -12}, {0, -12}, {-12, 0}, {0, 12}, {0, 12}};
    for (int k = 0; k < 5; ++k) {
        const double xs = belts[k][0], ys = belts[k][1];
        before_create(qs, "belt_" + std::to_string(k + 1), [xs, ys](Instance& b) {
            set(b, "xspeed", xs);
            set(b, "yspeed", ys);
        });
    }
    on_create(qs, "screen_top", [](Instance& i) { i.depth = 100001; });

    const char* mz = "room_dw_cyber_maze_zinkat";
    on_enter(mz, [] { made_door(400, 680, 4, 2, "room_dw_cyber_maze_zinkat to room_dw_cyber_maze_pobaden", true); });
    const double zinkat_triggers[4] = {11, 12, 22, 21};
    for (int k = 0; k < 4; ++k) {
        const double f = zinkat_triggers[k];
        before_create(mz, "trigger_" + std::to_string(k), [f](Instance& t) { set(t, "extflag", f); });
    }

    const char* pb = "room_dw_cyber_maze_pobaden";
    on_create(pb, "field", [](Instance& f) {
        set(f, "stayVisible", 1);
        if (flag(velflags::keyboard2solved) == 1) f.instance_destroy();
    });
    on_create(pb, "reward", [](Instance& r) {
        if (flag(velflags::keyboard2solved) != 1) r.instance_destroy();
    });

    // The forcefield of the musical door room goes with the second maze's switch.
    before_create("room_dw_cyber_musical_door", "field", [](Instance& f) {
        set(f, "disableplot", 0);
        set(f, "disableflag", velflags::mazeswitch2);
    });
    gated("room_dw_cyber_musical_door", "before_music", story_from_60);
    gated("room_dw_cyber_music_final", "after_music", story_below_60);
    // Once the ride is over the walkway ends in the drop, and the platform rests at the landing.
    gated("room_dw_cyber_music_final", "walkway_end", story_below_60);
    // The escalator back down is the way home once the trio are won over: before that it
    // leads nowhere, and the trio's scene opens it as it hands the party back.
    on_create("room_dw_cyber_music_final", "door_escalator", [](Instance& d) {
        if (story_below_60()) static_cast<obj_doorparent&>(d).spent = 1;
    });
    on_create("room_dw_cyber_music_final", "platform", [](Instance& p) {
        if (story_from_60()) p.x = ride::end_x;
    });

    const char* zb = "room_dw_cyber_zinkat_battle";
    before_create(zb, "screen", [](Instance& q) { set(q, "align_amount", 250); });
    const double zb_flags[3] = {2, 1, 1};
    for (int k = 0; k < 3; ++k) {
        const double f = zb_flags[k];
        before_create(zb, "trigger_" + std::to_string(k + 1), [f](Instance& t) { set(t, "extflag", f); });
    }

    // Two rides that go back down empty, each with its own pattern.
    const char* mb = "room_dw_cyber_music_bullet";
    struct MusicRide {
        double endY, pattern, boost;
        bool fade;
    };
    const MusicRide music_rides[2] = {{1320, 0, 0, true}, {300, 1, 0, false}};
    for (int k = 0; k < 2; ++k) {
        const MusicRide r = music_rides[k];
        before_create(mb, "teacup_" + std::to_string(k + 1), [r](Instance& i) {
            obj_teacup& t = ride(i);
            t.endY = r.endY;
            t.camFollow = true;
            t.mode = 1;
            t.camFollowAfter = 0;
            t.centerX = true;
            t.returnOnFinish = true;
            t.riseSpeedBoost = r.boost;
            t.riseSpeed = 1;
            t.uniqueBulletPattern = r.pattern;
            t.riseSpeedInitial = 6;
            t.riseSpeedBoostFriction = 0.4;
            t.fadeOutOthers = r.fade;
        });
    }
    for (int k = 0; k < 2; ++k) {
        const double members[3] = {2, 0, 1};
        const double dx[3] = {200, 264, 200}, dy[3] = {32, 0, -32};
        for (int j = 0; j < 3; ++j) {
            spot(mb, "spot_" + std::to_string(k * 6 + j), k, true, members[j], dx[j], dy[j]);
            spot(mb, "spot_" + std::to_string(k * 6 + 3 + j), k, false, members[j], -dx[j], dy[j]);
        }
    }
    on_create(mb, "cowering", [](Instance& z) { scr_depth(z); });
    // Its beat bullets run from the start rather than waiting for the player to step in.
    before_create(mb, "beat_bullets", [](Instance& c) { static_cast<obj_beatbulletroom&>(c).autoStart = true; });

    const char* ps = "room_dw_cyber_post_music_boss_slide";
    before_create(ps, "belt", [](Instance& b) {
        set(b, "xspeed", -4);
        set(b, "yspeed", 0);
    });
    for (int id : {1, 2, 3})
        before_create(ps, "camera_" + std::to_string(id), [id](Instance& c) {
            const double rw = eng::world().room_width(), rh = eng::world().room_height();
            set(c, "camID", id);
            if (id == 1) {
                set(c, "myView", 2);
                set(c, "targetX", rw - 640);
                set(c, "useTargetX", 1);
                set(c, "useTargetY", 0);
                set(c, "ignoreFreezeArea", 1);
            } else {
                set(c, "targetY", rh - 480);
                set(c, "useTargetY", 1);
            }
        });

    const char* pr = "room_dw_cyber_poba_ring";
    on_create(pr, "field", [](Instance& f) {
        set(f, "skip", 1);
        if (flag(velflags::virusring_done) == 1) f.instance_destroy();
    });
    before_create(pr, "bullet_area", [](Instance& a) {
        set(a, "showArea", 0);
        set(a, "keepHidden", 1);
    });
    // The ring puzzle: each ring fires while the player stands in the zone of its number, and
    // the screens between them answer a spear by their role.
    for (int k = 1; k <= 3; ++k)
        on_create(pr, "ring_zone_" + std::to_string(k),
                  [](Instance& z) { z.sprite_index = spr("spr_solidblock"); });
    on_create(pr, "ring_3", [](Instance& r) {
        if (flag(velflags::chest_virusring) == 1) r.instance_destroy();
    });
    for (int k = 1; k <= 7; ++k)
        on_create(pr, "screen_bomb_" + std::to_string(k),
                  [](Instance& s) { static_cast<obj_queenscreen&>(s).extflag = 6.0; });
    on_create(pr, "screen_goal", [](Instance& s) {
        auto& q = static_cast<obj_queenscreen&>(s);
        q.extflag = 11.0;
        if (flag(velflags::virusring_done) != 1) return;
        q.extflag = 0.0;
        q.image_index = 26;
    });
    on_create(pr, "screen_platform", [](Instance& s) {
        auto& q = static_cast<obj_queenscreen&>(s);
        q.extflag = 10.0;
        if (flag(velflags::virusring_spear) == 0) return;
        q.extflag = 0.0;
        q.sprite_index = spr("spr_queenscreen_red");
    });

    // Six rides chained into one: each ends where the next stands and hands the party over.
    const char* tf = "room_dw_cyber_teacup_final";
    struct Chain {
        double pattern, rise, spin, boost, friction, experience;
    };
    const Chain chain[6] = {{2, 4, 6, 10, 0.5, 2},  {3, 5, 7, 12, 0.5, 2}, {4, 7, 9, 0, 0.5, 2},
                            {5, 14, 10, 0, 0.25, 2}, {52, 15, 10, 0, 0.25, 2}, {53, 16, 10, 0, 0.25, 3}};
    for (int k = 0; k < 6; ++k) {
        const Chain c = chain[k];
        before_create(tf, "teacup_" + std::to_string(k + 1), [c, k](Instance& i) {
            obj_teacup& t = ride(i);
            t.uniqueBulletPattern = c.pattern;
            t.riseSpeed = c.rise;
            t.spinSpeed = c.spin;
            t.riseSpeedBoost = c.boost;
            t.riseSpeedBoostFriction = c.friction;
            t.uniqueRideExperience = c.experience;
            if (k == 0) {
                t.camFollowAfter = 0;
                t.camTargetHeightNormal = 390;
            }
            if (k == 5) t.endY = 1760;
        });
    }
    on_enter(tf, [] {
        for (int k = 0; k < 5; ++k) {
            obj_teacup* t = eng::find<obj_teacup>(k);
            obj_teacup* next = eng::find<obj_teacup>(k + 1);
            if (!t || !next) return;
            t->endY = next->y;
            t->jumpToRide = next->id;
        }
    });
    const double last_spots[3] = {1, 0, 2};
    for (int j = 0; j < 3; ++j) spot(tf, "spot_" + std::to_string(j), 5, true, last_spots[j], 200 + 32 * j, 32 * (j - 1));
    door_to(tf, "door_music_final", "room_dw_cyber_music_final", 20);
    on_create("room_dw_cyber_whiffels_treasure", "whiffel", [](Instance& w) {
        w.sprite_index = spr("spr_npc_whiffel");
        if (global.plot >= 100) {
            w.x = 88;
            w.y = 120;
        }
        scr_depth(w);
    });
    return true;
}();
}  // namespace
