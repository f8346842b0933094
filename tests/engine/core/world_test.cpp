// The frame order, set-up order, room changes and persistence of the world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/collision.h"
#include "engine/core/path.h"
#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "engine/assets/image.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/engine/core/room_fixture.h"

namespace {

// Entries pile up here until take_log empties it, so a test that compares the log first calls
// take_log to throw away what set-up and earlier tests left behind.
std::vector<std::string> g_log;

// Each row gives a member's type, name and default. Tests that create a logger without setting its
// tag therefore find "a:" in front of its entries. The rows also make both members reachable by
// name, which room settings, field() and set_field() rely on.
#define T_LOGGER_FIELDS(X)    \
    X(std::string, tag, "a")  \
    X(double, counter, 0)

// Turns each event into a "tag:event" line in g_log, so a test can compare the order of events
// across several instances with one list of strings.
class t_logger : public eng::Instance {
    VEL_OBJECT(t_logger, eng::Instance)
public:
    VEL_FIELDS(t_logger, T_LOGGER_FIELDS)
    void create() override { g_log.push_back(tag + ":create"); }
    void begin_step() override { g_log.push_back(tag + ":begin"); }
    // The alarm's number goes last in the entry; the alarm test below reads it back from the final
    // character, which works for the single digits used there.
    void alarm_event(int n) override { g_log.push_back(tag + ":alarm" + std::to_string(n)); }
    void step() override { g_log.push_back(tag + ":step"); }
    void end_step() override { g_log.push_back(tag + ":end"); }
    void draw() override { g_log.push_back(tag + ":draw"); }
    void draw_gui() override { g_log.push_back(tag + ":gui"); }
    void room_start() override { g_log.push_back(tag + ":room_start"); }
    void room_end() override { g_log.push_back(tag + ":room_end"); }
    void destroy() override { g_log.push_back(tag + ":destroy"); }
    void cleanup() override { g_log.push_back(tag + ":cleanup"); }
};
VEL_REGISTER(t_logger) {}

// Adds no event or field of its own: it still logs through its parent, and it shows that counting
// or visiting t_logger takes in derived types too.
class t_child : public t_logger {
    VEL_OBJECT(t_child, t_logger)
};
VEL_REGISTER(t_child) {}


// Copies before clearing, so the caller owns its list and the next entries start from an empty
// log.
std::vector<std::string> take_log() {
    auto l = g_log;
    g_log.clear();
    return l;
}

TEST(WorldFrame, EventsRunInFrameOrderAndInCreationOrder) {
    add_room("r0");
    eng::world().enter_room_now(0);
    auto* a = eng::world().create<t_logger>(0, 0, [](t_logger& l) { l.tag = "a"; });
    auto* b = eng::world().create<t_logger>(0, 0, [](t_logger& l) { l.tag = "b"; });
    // A count of 1 runs out in the very next frame. Only a gets one, so a single alarm entry is
    // expected, between the begin steps and the steps.
    a->alarm[2] = 1;
    // Drops the create entries; what follows holds one frame and nothing else.
    take_log();
    eng::world().step_frame();
    // Each phase finishes for both instances before the next phase starts: b:begin comes before
    // a:alarm2, and b:step before a:end.
    std::vector<std::string> want = {"a:begin", "b:begin", "a:alarm2", "a:step", "b:step", "a:end",
                                     "b:end",   "a:draw",  "b:draw",   "a:gui",  "b:gui"};
    EXPECT_EQ(take_log(), want);
    (void)b;
}

TEST(WorldFrame, AlarmFiresKFramesLaterAndNeverWhenZeroOrLess) {
    add_room("r0");
    eng::world().enter_room_now(0);
    auto* a = eng::world().create<t_logger>(0, 0);
    a->alarm[0] = 3;
    a->alarm[1] = 0;
    a->alarm[3] = -5;
    std::vector<long> fired;
    // A firing is stored as frame times ten plus alarm number. Alarm 0 set to 3 goes to 2, then 1,
    // and fires in frame 3, giving 30; alarm 3 firing in frame 2 would give 23. Running on to
    // frame 5 shows that it does not fire again and that 0 and -5 never start counting.
    for (int f = 1; f <= 5; ++f) {
        take_log();
        eng::world().step_frame();
        for (auto& e : take_log())
            if (e.find("alarm") != std::string::npos) fired.push_back(f * 10 + (e.back() - '0'));
    }
    EXPECT_EQ(fired, std::vector<long>{30});
    // A finished alarm rests at -1, not 0.
    EXPECT_EQ(a->alarm[0], -1);
}

TEST(WorldRooms, SetUpOrderIsDefaultsPrecreateCreateCodeRoomCodeRoomStart) {
    eng::PlacedInstance p;
    p.type = "t_logger";
    p.name = "inst_1";
    p.settings["tag"] = eng::Value("p");
    // The hooks are found by room name and instance name, so both must match the placed instance,
    // and they are registered before the room is entered. Reading the tag inside them shows which
    // value the instance has at that moment.
    eng::register_instance_precreate_code("r_setup", "inst_1", [](eng::Instance& i) {
        g_log.push_back("pre:" + i.field("tag").str());
    });
    eng::register_instance_creation_code("r_setup", "inst_1", [](eng::Instance& i) {
        g_log.push_back("code:" + i.field("tag").str());
    });
    eng::register_room_creation_code("r_setup", [] { g_log.push_back("roomcode"); });
    int r = add_room("r_setup", {p});
    take_log();
    eng::world().enter_room_now(r);
    // "pre:p" rather than "pre:a" proves that the placed settings are applied before the
    // pre-create code runs. Room code waits until the instance's own creation code is done, and
    // room_start comes after everything.
    std::vector<std::string> want = {"pre:p", "p:create", "code:p", "roomcode", "p:room_start"};
    EXPECT_EQ(take_log(), want);
}

// An instance of a type no code defines is left out with a word naming the room file and type.
TEST(WorldRooms, AnUnknownObjectTypeIsSaidOnceByFileAndType) {
    eng::PlacedInstance ghost;
    ghost.type = "obj_nobody_wrote";
    ghost.name = "inst_9";
    eng::RoomData r;
    r.name = "r_unknown";
    r.source_file = "rooms/r_unknown.json";
    eng::PlacedInstance known;
    known.type = "t_logger";
    // The unknown type stands on both sides of a known one: the first must not stop the rest from
    // being made, and the second must not add another report.
    r.instances = {ghost, known, ghost};
    int id = eng::world().rooms().add(std::move(r));
    // The count of one below is only meaningful if reports from earlier work are gone.
    eng::clear_reports();
    eng::world().enter_room_now(id);
    EXPECT_EQ(eng::count<t_logger>(), 1);
    // An ASSERT, because the next check indexes the first report and must not run on an empty
    // list.
    ASSERT_EQ(eng::reports().size(), 1u);
    EXPECT_EQ(eng::reports()[0],
              "rooms/r_unknown.json: object type \"obj_nobody_wrote\" is not known; its instance \"inst_9\" is left out");
}

TEST(WorldRooms, RoomChangeHappensAfterTheFrameAndTheLastRequestWins) {
    add_room("r0", {instance_of_type("t_logger")});
    int r1 = add_room("r1");
    int r2 = add_room("r2");
    eng::world().enter_room_now(0);
    // goto_room only notes the request. The second call replaces the first, and room() still
    // answers 0 until step_frame has finished the frame.
    eng::world().goto_room(r1);
    eng::world().goto_room(r2);
    EXPECT_EQ(eng::world().room(), 0);
    take_log();
    eng::world().step_frame();
    EXPECT_EQ(eng::world().room(), r2);
    auto log = take_log();
    // The whole frame ran in the old room, then room end and cleanup without destroy.
    ASSERT_GE(log.size(), 3u);
    // These two being neighbours at the end of the log shows that no destroy entry comes between
    // room end and cleanup.
    EXPECT_EQ(log[log.size() - 2], "a:room_end");
    EXPECT_EQ(log.back(), "a:cleanup");
    EXPECT_EQ(eng::count<t_logger>(), 0);
}

// A room the order lists without a file (and without set-up code) has nowhere to stand:
// asking for it changes nothing and tells the game, which gives control back.
TEST(WorldRooms, ARoomWithoutAFileIsRefusedAndTheGameIsTold) {
    int here = add_room("r_here", {instance_of_type("t_logger")});
    eng::RoomData bare;
    bare.name = "r_bare";
    bare.listed = true;
    int none = eng::world().rooms().add(bare);
    // Same bare data under another name; the creation code registered for that name, though empty,
    // is the one thing that makes this room acceptable.
    eng::RoomData coded = bare;
    coded.name = "r_coded";
    eng::register_room_creation_code("r_coded", [] {});
    int code_only = eng::world().rooms().add(coded);
    std::vector<std::string> refused;
    // The handler writes to a local vector by reference, so the previous one is kept and put back
    // at the end of the test. The checks in between are EXPECTs, which do not return early and so
    // cannot skip that.
    auto game_handler = eng::set_room_refused_handler([&](const eng::RoomData& r) { refused.push_back(r.name); });
    eng::world().enter_room_now(here);
    eng::world().goto_room(none);
    // The refusal happens inside goto_room itself: no change is left waiting, and the next frame
    // runs in the same room with its instance intact.
    EXPECT_FALSE(eng::world().room_change_pending());
    eng::world().step_frame();
    EXPECT_EQ(eng::world().room(), here);
    EXPECT_EQ(eng::count<t_logger>(), 1);
    EXPECT_EQ(refused, std::vector<std::string>{"r_bare"});
    eng::world().goto_room(code_only);
    eng::world().step_frame();
    EXPECT_EQ(eng::world().room(), code_only);
    eng::set_room_refused_handler(game_handler);
}

TEST(WorldRooms, PersistentRoomIsRestoredExactlyWithItsAlarms) {
    int r0 = add_room("keep", {instance_of_type("t_logger")}, true);
    int r1 = add_room("other");
    eng::world().enter_room_now(r0);
    auto* a = eng::find<t_logger>();
    ASSERT_NE(a, nullptr);
    // The instance is looked up again by id after the round trip, so the test does not lean on the
    // old pointer while the room is put away.
    int id = a->id;
    a->counter = 42;
    a->x = 17;
    a->alarm[4] = 2;
    eng::world().goto_room(r1);
    eng::world().step_frame();
    EXPECT_EQ(eng::count<t_logger>(), 0);
    // While its room is put away the instance cannot be reached by id either, not just left out of
    // counts.
    EXPECT_EQ(eng::get<t_logger>(id), nullptr);
    eng::world().goto_room(r0);
    // This frame runs in the other room and changes back at its end, so the restored alarm has not
    // been ticked again when it is read below.
    eng::world().step_frame();
    auto* back = eng::get<t_logger>(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->counter, 42);
    EXPECT_EQ(back->x, 17);
    EXPECT_EQ(back->alarm[4], 1);  // ticked on the frame it left, never while away
    EXPECT_EQ(eng::count<t_logger>(), 1);
}

TEST(WorldRooms, ClearingPersistenceStartsTheRoomAfresh) {
    int r0 = add_room("keep", {instance_of_type("t_logger")}, true);
    int r1 = add_room("other");
    eng::world().enter_room_now(r0);
    int id = eng::find<t_logger>()->id;
    // The room was added as persistent; changing the running room's state before leaving is enough
    // to have it dropped instead of kept.
    eng::world().room_state().persistent = false;
    eng::world().goto_room(r1);
    eng::world().step_frame();
    eng::world().goto_room(r0);
    eng::world().step_frame();
    ASSERT_EQ(eng::count<t_logger>(), 1);
    // The count alone would also be 1 for a restored room. A different id shows that the instance
    // was made anew.
    EXPECT_NE(eng::find<t_logger>()->id, id);
}

TEST(WorldRooms, PersistentInstancesFollowTheRoomChange) {
    add_room("r0");
    int r1 = add_room("r1");
    eng::world().enter_room_now(0);
    auto* a = eng::world().create<t_logger>(0, 0);
    a->persistent = true;
    eng::world().goto_room(r1);
    eng::world().step_frame();
    // r1 places no instances, so the one counted can only be the one carried over.
    EXPECT_EQ(eng::count<t_logger>(), 1);
}

TEST(WorldRooms, GameRestartEndsEveryInstanceAndReturnsToTheFirstRoom) {
    int r0 = add_room("first", {instance_of_type("t_logger")});
    int r1 = add_room("second");
    eng::world().enter_room_now(r1);
    auto* p = eng::world().create<t_logger>(0, 0);
    // An ordinary room change would carry this instance along. The final count of one shows that a
    // restart ends it as well, and starting from the second room shows that the way back leads to
    // the first.
    p->persistent = true;
    int restarts = 0;
    eng::world().on_game_restart = [&] { ++restarts; };
    eng::world().game_restart();
    eng::world().step_frame();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(eng::world().room(), r0);
    EXPECT_EQ(eng::count<t_logger>(), 1);  // only the one placed in the first room
}

TEST(WorldInstances, DestroyedInstancesVanishAtOnceButStayValidUntilFrameEnd) {
    add_room("r0");
    eng::world().enter_room_now(0);
    auto* a = eng::world().create<t_logger>(0, 0);
    auto* c = eng::world().create<t_child>(0, 0);
    EXPECT_EQ(eng::count<t_logger>(), 2);  // the child counts as its parent
    EXPECT_GE(a->id, eng::first_instance_id);
    // The id is taken before the destroy, so the later lookup does not depend on the destroyed
    // instance.
    int id = a->id;
    a->instance_destroy();
    EXPECT_FALSE(eng::instance_exists(id));
    EXPECT_EQ(eng::count<t_logger>(), 1);
    // Valid because no frame has been stepped since the destroy; a pointer kept past the end of
    // the frame must not be read like this.
    EXPECT_EQ(a->tag, "a");  // memory still there this frame
    int visited = 0;
    eng::with<t_logger>([&](t_logger&) { ++visited; });
    EXPECT_EQ(visited, 1);
    // The same call also takes a type's id and then asks whether an instance of that type is live;
    // c still is.
    EXPECT_TRUE(eng::instance_exists(t_child::static_type().id));
    (void)c;
}

TEST(WorldInstances, WithVisitsASnapshotSkippingThoseDestroyedMeanwhile) {
    add_room("r0");
    eng::world().enter_room_now(0);
    auto* a = eng::world().create<t_logger>(0, 0);
    auto* b = eng::world().create<t_logger>(0, 0);
    std::vector<int> seen;
    // The snapshot holds a and b. Visiting a destroys b, which is then skipped, and makes one more
    // logger. If newcomers were visited too, each visit would add another and the loop would not
    // end.
    eng::with<t_logger>([&](t_logger& l) {
        seen.push_back(l.id);
        if (&l == a) b->instance_destroy();
        eng::world().create<t_logger>(0, 0);  // not visited: made after the snapshot
    });
    EXPECT_EQ(seen, std::vector<int>{a->id});
}

TEST(WorldInstances, DeactivatedInstancesTakeNoPart) {
    add_room("r0");
    eng::world().enter_room_now(0);
    auto* a = eng::world().create<t_logger>(0, 0);
    // Deactivation hides the instance from events, drawing and counts alike, but keeps it, so
    // activate_all brings the count back to one.
    eng::world().deactivate_all();
    take_log();
    eng::world().step_frame();
    EXPECT_TRUE(take_log().empty());
    EXPECT_EQ(eng::count<t_logger>(), 0);
    eng::world().activate_all();
    EXPECT_EQ(eng::count<t_logger>(), 1);
    (void)a;
}

TEST(WorldInstances, NamedFieldsReachBuiltinsAndReflectedMembers) {
    add_room("r0");
    eng::world().enter_room_now(0);
    auto* a = eng::world().create<t_logger>(0, 0);
    EXPECT_TRUE(a->set_field("counter", eng::Value(3.5)));
    EXPECT_TRUE(a->set_field("image_xscale", eng::Value(2)));
    // The index is part of the name and is parsed out of it; the unfinished "counter[" below is
    // refused with false instead of falling back to the counter field.
    EXPECT_TRUE(a->set_field("alarm[3]", eng::Value(9)));
    // Speed is not a plain member: setting it recomputes the components. With the direction still
    // at 0, a speed of 4 becomes an hspeed of 4, read back below.
    EXPECT_TRUE(a->set_field("speed", eng::Value(4)));
    EXPECT_FALSE(a->set_field("counter[", eng::Value(1)));
    EXPECT_EQ(a->counter, 3.5);
    EXPECT_EQ(a->image_xscale, 2);
    EXPECT_EQ(a->alarm[3], 9);
    EXPECT_EQ(a->field("hspeed").num(), 4);
}

// ---- Motion ----

class t_mover : public eng::Instance {
    // Has no events of its own, so any change of position in the tests below comes from the
    // engine's motion and path handling or from the test itself.
    VEL_OBJECT(t_mover, eng::Instance)
};
VEL_REGISTER(t_mover) {}

TEST(WorldMotion, SpeedDirectionAndComponentsStayConsistent) {
    // Built on the stack without a world; the motion setters and getters work on the instance's
    // own values alone.
    t_mover m;
    m.motion_set(90, 5);
    // Next to zero this comparison is practically exact. A bare cosine of 90 degrees times 5
    // leaves about 3e-16, which would fail, so the component has to come out as a clean zero.
    EXPECT_DOUBLE_EQ(m.hspeed(), 0);
    EXPECT_DOUBLE_EQ(m.vspeed(), -5);  // up is negative y
    // With vspeed still -5, the motion is now (-5, -5), up and to the left: direction 135 and
    // speed the root of 50.
    m.set_hspeed(-5);
    EXPECT_NEAR(m.direction(), 135, 1e-9);
    EXPECT_NEAR(m.speed(), std::sqrt(50.0), 1e-9);
    m.set_speed(-2);  // a negative speed moves backwards along the direction
    // At 135 degrees the cosine is negative, so a speed of -2 gives a positive hspeed of about
    // 1.414.
    EXPECT_NEAR(m.hspeed(), std::sqrt(2.0), 1e-9);
}

TEST(WorldMotion, FrictionStopsWithoutReversingAndGravityFollowsItsDirection) {
    add_room("r0");
    eng::world().enter_room_now(0);
    auto* m = eng::world().create<t_mover>(100, 100);
    m->set_hspeed(2.5);
    m->friction = 1;
    std::vector<double> xs;
    for (int f = 0; f < 4; ++f) {
        eng::world().step_frame();
        xs.push_back(m->x);
    }
    // Friction is taken off before the move: 2.5 becomes 1.5 and x is 101.5, then 0.5 and x is
    // 102. The next frame would go to -0.5, but speed stops at zero and x stays.
    EXPECT_EQ(xs, (std::vector<double>{101.5, 102, 102, 102}));
    auto* g = eng::world().create<t_mover>(0, 0);
    g->gravity = 0.5;
    g->gravity_direction = 0;  // pulls right
    eng::world().step_frame();
    eng::world().step_frame();
    // Gravity also acts before the move: the first frame moves 0.5 and the second 1.0, together
    // 1.5.
    EXPECT_DOUBLE_EQ(g->x, 1.5);
    EXPECT_DOUBLE_EQ(g->y, 0);
}

// Attacks make a path for every shot and drop it after; a path made after others were dropped
// must start as a new one, whatever the dropped ones were, and cost the heap nothing.
TEST(WorldPaths, APathMadeAfterOthersWereDroppedStartsAfreshWithoutTheHeap) {
    add_room("r_paths_again");
    eng::world().enter_room_now(0);
    // Sets the kind, closed flag and precision away from a plain path and fills in six points, so
    // anything left over after a delete would show in the next path. Asking for the length makes
    // the line get built, which puts that work inside the counted stretch as well.
    auto curved = [] {
        const int p = eng::path_add();
        eng::path_set_kind(p, true);
        eng::path_set_closed(p, true);
        eng::path_set_precision(p, 8);
        for (int k = 0; k < 6; ++k) eng::path_add_point(p, 40.0 * k, k % 2 ? 30 : -30, 100);
        EXPECT_GT(eng::path_get_length(p), 400);  // resolved: the line is built
        return p;
    };
    // Both are made before counting starts; their storage is what a later path of the same shape
    // can reuse without going to the heap.
    const int first = curved(), second = curved();
    eng::path_delete(first);
    eng::path_delete(second);
    EXPECT_FALSE(eng::path_exists(first));

    alloc_counter::start();
    const int again = curved();
    eng::path_delete(again);
    EXPECT_EQ(alloc_counter::stop(), 0);

    const int plain = eng::path_add();
    // Storage may be reused but ids are not, so an id kept from a dropped path cannot come to mean
    // a new one.
    EXPECT_NE(plain, first);
    EXPECT_NE(plain, second);
    EXPECT_NE(plain, again);
    EXPECT_EQ(eng::path_get_number(plain), 0);
    eng::path_add_point(plain, 0, 0);
    eng::path_add_point(plain, 30, 40);
    // Straight, open, two points: nothing of the curved closed path it may have been before.
    EXPECT_EQ(eng::path_get_number(plain), 2);
    // From (0, 0) to (30, 40) is 50. A leftover closed flag would add the way back and give 100.
    EXPECT_DOUBLE_EQ(eng::path_get_length(plain), 50);
    EXPECT_DOUBLE_EQ(eng::path_get_x(plain, 0.5), 15);
    EXPECT_DOUBLE_EQ(eng::path_get_y(plain, 1), 40);
    eng::path_delete(plain);
}

// A volley keeps more paths alive at once than are made in one batch: each keeps its own
// points and line, and one dropped mid-volley takes nothing from the others.
TEST(WorldPaths, ManyPathsAliveAtOnceKeepTheirOwnPoints) {
    add_room("r_paths_volley");
    eng::world().enter_room_now(0);
    std::vector<int> ids;
    // Odd paths are curved, and each third one is flat in y, so neighbours differ in kind and
    // shape. Path k runs from x = 100k to 100k + 50, which makes a mix-up between paths show as a
    // jump of at least 100 at the start.
    for (int k = 0; k < 12; ++k) {
        const int p = eng::path_add();
        eng::path_set_kind(p, k % 2 == 1);
        eng::path_set_precision(p, 4);
        for (int j = 0; j < 6; ++j) eng::path_add_point(p, 100.0 * k + 10 * j, k % 3 == 0 ? 0 : 5.0 * j, 100);
        ids.push_back(p);
    }
    for (size_t a = 0; a < ids.size(); ++a)
        for (size_t b = a + 1; b < ids.size(); ++b) EXPECT_NE(ids[a], ids[b]);
    // Dropping one from the middle and making another at once gives the new path the chance to
    // take over the freed place; the loop then checks that the other eleven are untouched.
    eng::path_delete(ids[5]);
    const int late = eng::path_add();
    eng::path_add_point(late, -7, -9);
    for (int k = 0; k < 12; ++k) {
        if (k == 5) continue;
        const int p = ids[size_t(k)];
        EXPECT_EQ(eng::path_get_number(p), 6) << k;
        EXPECT_DOUBLE_EQ(eng::path_get_x(p, 0), 100.0 * k) << k;
        // The end position lands on the last point for curved paths too: path 7 ends at x = 750, y
        // = 25.
        EXPECT_DOUBLE_EQ(eng::path_get_x(p, 1), 100.0 * k + 50) << k;
        EXPECT_DOUBLE_EQ(eng::path_get_y(p, 1), k % 3 == 0 ? 0 : 25) << k;
    }
    EXPECT_FALSE(eng::path_exists(ids[5]));
    EXPECT_EQ(eng::path_get_number(late), 1);
    // A path of one point has no length, yet any position along it must still answer with that
    // point.
    EXPECT_DOUBLE_EQ(eng::path_get_x(late, 0.5), -7);
    // ids[5] is already gone, so existence is checked before deleting.
    for (int p : ids)
        if (eng::path_exists(p)) eng::path_delete(p);
    eng::path_delete(late);
}

TEST(WorldPaths, RelativeAndAbsolutePathsWithEndActions) {
    add_room("r0");
    eng::world().enter_room_now(0);
    int p = eng::path_add();
    eng::path_add_point(p, 0, 0);
    eng::path_add_point(p, 10, 0);
    EXPECT_DOUBLE_EQ(eng::path_get_length(p), 10);
    auto* m = eng::world().create<t_mover>(50, 50);
    // The last argument, false, makes the path relative: its points are offsets from where the
    // instance stands. At 4 a frame, x goes 54, 58 and then 60, cut short at the end; the fourth
    // frame shows that it stays there.
    eng::path_start(*m, p, 4, 0, false);
    for (int f = 0; f < 4; ++f) eng::world().step_frame();
    EXPECT_DOUBLE_EQ(m->x, 60);  // stopped at the end, relative to where it began
    EXPECT_DOUBLE_EQ(m->y, 50);
    // An ended path lets go of its instance, and -1 is the value for following none.
    EXPECT_EQ(m->path_index, -1);

    auto* r = eng::world().create<t_mover>(0, 0);
    eng::path_start(*r, p, 4, 3, true);  // reverse at the ends
    std::vector<double> xs;
    for (int f = 0; f < 5; ++f) {
        eng::world().step_frame();
        xs.push_back(r->x);
    }
    // The path is 10 long. After 4 and 8 the third step would reach 12, so the 2 beyond the end
    // are turned back and give 8 again; from there it runs down to 4 and 0.
    const double want[] = {4, 8, 8, 4, 0};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(xs[size_t(k)], want[k], 1e-9) << k;
}

// ---- Collision ----

int box_sprite(const char* name, int w, int h, int xo, int yo) {
    eng::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.xorigin = xo;
    s.yorigin = yo;
    // The box edges are inclusive pixel positions, so a width of 20 runs from 0 to 19.
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    s.mask = eng::MaskKind::rectangle;
    return eng::sprite_add_runtime(std::move(s));
}

TEST(WorldCollision, RotatedMasksOverlapOnlyWhereTheirPixelsMeet) {
    add_room("r0");
    eng::world().enter_room_now(0);
    // With its origin in the middle, the bar turns about its centre. Unrotated at y = 100 it
    // reaches down to about 102, well short of the second bar around 112.
    int bar = box_sprite("t_bar", 40, 4, 20, 2);
    auto* a = eng::world().create<t_mover>(100, 100);
    a->sprite_index = bar;
    auto* b = eng::world().create<t_mover>(100, 112);
    b->sprite_index = bar;
    EXPECT_FALSE(eng::instances_overlap(*a, *b));
    a->image_angle = 90;  // now a vertical bar reaching y = 80..120
    EXPECT_TRUE(eng::instances_overlap(*a, *b));
    // Rotated 45°, the bounding boxes overlap at the corner but the bars don't.
    a->image_angle = 45;
    b->x = 120;
    b->y = 85;
    b->image_angle = 45;
    EXPECT_FALSE(eng::instances_overlap(*a, *b));
    EXPECT_TRUE(eng::collision_point(100, 100, t_mover::static_type(), true, false) == a);
    a->image_xscale = -1;  // mirrored: same shape about the origin
    // The point is 10 right and 10 up from the origin, on the rising diagonal. Mirroring has to
    // happen before the rotation; done after it, the bar would slope the other way and miss this
    // point.
    EXPECT_TRUE(eng::instance_contains_point(*a, 110, 90));
}

TEST(WorldCollision, PlaceAndRectangleQueries) {
    add_room("r0");
    eng::world().enter_room_now(0);
    int blk = box_sprite("t_block", 20, 20, 0, 0);
    auto* wall = eng::world().create<t_mover>(40, 0);
    wall->sprite_index = blk;
    auto* me = eng::world().create<t_mover>(0, 0);
    me->sprite_index = blk;
    // The wall begins at x = 40 and a 20 wide box placed at 20 ends there. One pixel further, at
    // 21, they share a column. The position is only tried out: me stays at 0.
    EXPECT_FALSE(eng::place_meeting<t_mover>(*me, 20, 0));  // edges touch, no overlap
    EXPECT_TRUE(eng::place_meeting<t_mover>(*me, 21, 0));
    // Pixel (59, 19) is the wall's last corner, so a rectangle starting there hits and one
    // starting at (60, 20) does not.
    EXPECT_EQ(eng::collision_rectangle<t_mover>(59, 19, 70, 30, false, true, me), wall);
    EXPECT_EQ(eng::collision_rectangle<t_mover>(60, 20, 70, 30, false, true, me), nullptr);
    // The line also crosses me, which covers x from 0 to 20; passing me as the last argument
    // leaves it out, so the wall is the answer.
    EXPECT_EQ(eng::collision_line<t_mover>(0, 10, 100, 10, false, true, me), wall);
    // The wall's right edge is at 60. A radius of 10.5 around 70 reaches 59.5 and hits; a radius
    // of 10 around 75 stops at 65.
    EXPECT_EQ(eng::collision_circle<t_mover>(70, 10, 10.5, false, true, me), wall);
    EXPECT_EQ(eng::collision_circle<t_mover>(75, 10, 10, false, true, me), nullptr);
}

}  // namespace
