// Variables a class does not declare: scripts and scenes leave them on any instance, named
// access falls back to them, and they live as long as the instance does.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "engine/harness/dump.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/engine/core/room_fixture.h"

namespace {

#define T_PLAIN_HOLDER_FIELDS(X) X(double, declared, 1)

class t_plain_holder : public eng::Instance {
    VEL_OBJECT(t_plain_holder, eng::Instance)
public:
    VEL_FIELDS(t_plain_holder, T_PLAIN_HOLDER_FIELDS)
};
VEL_REGISTER(t_plain_holder) {}

#define T_LONG_NAMED_FIELDS(X) X(double, a_rather_long_declared_field, 0) X((std::array<double, 3>), short_list, {})

class t_long_named : public eng::Instance {
    VEL_OBJECT(t_long_named, eng::Instance)
public:
    VEL_FIELDS(t_long_named, T_LONG_NAMED_FIELDS)
};
VEL_REGISTER(t_long_named) {}


TEST(UndeclaredVariables, NamedAccessFallsBackToTheStoreAndDeclaredFieldsStayTyped) {
    eng::world().enter_room_now(add_room("vars_plain"));
    auto* a = eng::world().create<t_plain_holder>(0, 0);
    EXPECT_TRUE(a->field("talked").is_undefined());
    ASSERT_TRUE(a->set_field("talked", eng::Value(3)));
    ASSERT_TRUE(a->set_field("declared", eng::Value(7)));
    ASSERT_TRUE(a->set_field("spots[2]", eng::Value("c")));
    EXPECT_EQ(a->field("talked").num(), 3);
    EXPECT_EQ(a->declared, 7);  // the member itself, not a store entry
    EXPECT_EQ(a->vars().count("declared"), 0u);
    EXPECT_EQ(a->field("spots[2]").str(), "c");
    EXPECT_TRUE(a->field("spots[0]").is_undefined());
    EXPECT_FALSE(a->declares("talked"));
    EXPECT_TRUE(a->declares("declared"));
    // The store grows dynamic arrays, but not without bound, and a refused write leaves no entry.
    std::string why;
    EXPECT_FALSE(a->set_field("huge[100000000]", eng::Value(1), &why));
    EXPECT_EQ(a->vars().count("huge"), 0u);
    EXPECT_FALSE(a->set_field("talked[", eng::Value(1)));
}

// Scripts keep their state in such variables and touch them every frame: once one exists,
// reading and rewriting it by a name too long for a short string asks the heap for nothing.
TEST(UndeclaredVariables, AStoredVariableIsReadAndRewrittenWithoutTheHeap) {
    eng::world().enter_room_now(add_room("vars_steady"));
    auto* a = eng::world().create<t_plain_holder>(0, 0);
    const std::string name = "__a_rather_long_variable_name", declared = "declared";
    a->set_var(name, eng::Value(1));
    eng::Value v;
    alloc_counter::start();
    for (int i = 0; i < 10; ++i) {
        a->set_var(name, eng::Value(double(i)));
        a->get_field(name, v);
        a->set_var(declared, eng::Value(double(i)));
    }
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_EQ(v.num(), 9);
    EXPECT_EQ(a->declared, 9);
    EXPECT_EQ(a->vars().count(declared), 0u);  // the member was written, not a store entry
}

// Bullets read and write declared fields by a name written in the code, many every frame: such a
// name reaches the member itself, costs the heap nothing however long it is, and every other kind
// of name written that way (undeclared, indexed, malformed) behaves as the same name held in a string.
TEST(UndeclaredVariables, NamesWrittenInTheCodeReachTheSameFieldsAsStrings) {
    eng::world().enter_room_now(add_room("vars_literal"));
    auto* a = eng::world().create<t_long_named>(0, 0);
    eng::Value v;
    alloc_counter::start();
    for (int i = 1; i <= 3; ++i) {
        a->set_var("a_rather_long_declared_field", eng::Value(double(i)));
        EXPECT_TRUE(a->set_field("a_rather_long_declared_field", eng::Value(a->field("a_rather_long_declared_field").num() * 10)));
        EXPECT_TRUE(a->get_field("a_rather_long_declared_field", v));
    }
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_EQ(a->a_rather_long_declared_field, 30);
    EXPECT_EQ(v.num(), 30);
    EXPECT_TRUE(a->vars().empty());  // the member was written, no store entry

    auto* b = eng::world().create<t_long_named>(0, 0);
    const std::string undeclared = "left_by_a_script", indexed = "short_list[2]", stored = "spots[1]";
    a->set_var("left_by_a_script", eng::Value(4));
    b->set_var(undeclared, eng::Value(4));
    EXPECT_TRUE(a->set_field("short_list[2]", eng::Value(6)));
    EXPECT_TRUE(b->set_field(indexed, eng::Value(6)));
    EXPECT_TRUE(a->set_field("spots[1]", eng::Value("x")));
    EXPECT_TRUE(b->set_field(stored, eng::Value("x")));
    for (auto* i : {a, b}) {
        EXPECT_EQ(i->field("left_by_a_script").num(), 4);
        EXPECT_EQ(i->short_list[2], 6);
        EXPECT_EQ(i->field("short_list[2]").num(), 6);
        EXPECT_EQ(i->field("spots[1]").str(), "x");
        EXPECT_TRUE(i->field("never_set").is_undefined());
        EXPECT_FALSE(i->get_field("never_set", v));
    }
    std::string why_literal, why_string;
    EXPECT_FALSE(a->set_field("short_list[5]", eng::Value(1), &why_literal));
    EXPECT_FALSE(b->set_field(std::string("short_list[5]"), eng::Value(1), &why_string));
    EXPECT_FALSE(why_literal.empty());
    EXPECT_EQ(why_literal, why_string);
    EXPECT_FALSE(a->set_field("talked[", eng::Value(1)));
    EXPECT_FALSE(a->set_field("", eng::Value(1)));
}

TEST(UndeclaredVariables, DumpsShowThem) {
    eng::world().enter_room_now(add_room("vars_dump"));
    auto* a = eng::world().create<t_plain_holder>(0, 0);
    a->set_var("shakeobj", eng::Value(100123));
    eng::Value dump = eng::state_value();
    bool seen = false;
    for (const auto& inst : dump["instances"].arr())
        if (inst.dict().at("id").num() == a->id) {
            EXPECT_EQ(inst.dict().at("fields").dict().at("shakeobj").num(), 100123);
            EXPECT_EQ(inst.dict().at("fields").dict().at("declared").num(), 1);
            seen = true;
        }
    EXPECT_TRUE(seen);
}

TEST(UndeclaredVariables, SurvivePersistentRoomsAndPersistentInstances) {
    eng::PlacedInstance p;
    p.type = "t_plain_holder";
    int keep = add_room("vars_keep", {p}, true);
    int other = add_room("vars_other");
    eng::world().enter_room_now(keep);
    auto* a = eng::find<t_plain_holder>();
    ASSERT_NE(a, nullptr);
    int id = a->id;
    a->set_var("con", eng::Value(5));
    auto* traveller = eng::world().create<t_plain_holder>(0, 0);
    traveller->persistent = true;
    traveller->set_var("carried", eng::Value("yes"));
    int traveller_id = traveller->id;
    eng::world().goto_room(other);
    eng::world().step_frame();
    ASSERT_NE(eng::get<t_plain_holder>(traveller_id), nullptr);
    EXPECT_EQ(eng::get<t_plain_holder>(traveller_id)->field("carried").str(), "yes");
    eng::world().goto_room(keep);
    eng::world().step_frame();
    ASSERT_NE(eng::get<t_plain_holder>(id), nullptr);
    EXPECT_EQ(eng::get<t_plain_holder>(id)->field("con").num(), 5);
}

TEST(UndeclaredVariables, ARoomSettingAnUndeclaredFieldIsReportedOnceWithRoomAndObject) {
    eng::clear_reports();
    eng::PlacedInstance p;
    p.type = "t_plain_holder";
    p.name = "inst_typo";
    p.settings["declard"] = eng::Value(4);  // misspelt
    p.settings["declared"] = eng::Value(9);
    int r = add_room("vars_room_typo", {p, p});
    eng::world().enter_room_now(r);
    eng::world().enter_room_now(r);
    ASSERT_EQ(eng::reports().size(), 1u);
    const std::string& msg = eng::reports()[0];
    EXPECT_NE(msg.find("vars_room_typo"), std::string::npos) << msg;
    EXPECT_NE(msg.find("t_plain_holder"), std::string::npos) << msg;
    EXPECT_NE(msg.find("declard"), std::string::npos) << msg;
    // Still kept, as the game would, and the declared one set as usual.
    auto* a = eng::find<t_plain_holder>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->declared, 9);
    EXPECT_EQ(a->field("declard").num(), 4);
}

TEST(UndeclaredVariables, AFailedSetVarIsReportedOnce) {
    eng::clear_reports();
    eng::world().enter_room_now(add_room("vars_setvar"));
    auto* a = eng::world().create<t_plain_holder>(0, 0);
    a->set_var("declared[3]", eng::Value(1));
    a->set_var("declared[3]", eng::Value(1));
    ASSERT_EQ(eng::reports().size(), 1u);
    EXPECT_NE(eng::reports()[0].find("t_plain_holder.declared[3]"), std::string::npos) << eng::reports()[0];
}

TEST(UndeclaredVariables, HarnessSetNamesWhyAWriteIsRefused) {
    std::string err;
    eng::world().enter_room_now(add_room("vars_harness"));
    eng::world().create<t_plain_holder>(0, 0);
    EXPECT_TRUE(eng::harness_set("t_plain_holder.newname", "2", err)) << err;
    EXPECT_FALSE(eng::harness_set("t_plain_holder.declared[5]", "2", err));
    EXPECT_NE(err.find("not an array"), std::string::npos) << err;
}

// Battles make speech bubbles and afterimages every turn, set up by code that captures several
// values and leaves a variable or two on each. Once two turns have come and gone (whatever
// earlier tests left in the world), the next turns ask the heap for nothing, and each new
// instance starts without the variables of the one whose memory it took.
TEST(UndeclaredVariables, InstancesMadeEveryTurnWithVariablesAskTheHeapForNothingOnceWarm) {
    eng::world().enter_room_now(add_room("vars_turns"));
    bool fresh = true, kept = true, placed = true;
    for (int turn = 0; turn < 6; ++turn) {
        if (turn == 2) alloc_counter::start();
        std::array<int, 4> ids{};
        for (int k = 0; k < 4; ++k) {
            const double a = k, b = turn, c = 10 * k, d = 100;
            auto* h = eng::world().create<t_plain_holder>(0, 0, [&](t_plain_holder& p) {
                p.x = a + b + c + d;
                p.declared = a;
            });
            fresh = fresh && h->vars().empty() && h->field("myblcon").is_undefined();
            h->set_var("mywriter", eng::Value(double(k)));
            h->set_var("myblcon", eng::Value(double(turn)));
            ids[size_t(k)] = h->id;
        }
        eng::world().step_frame();
        for (int k = 0; k < 4; ++k) {
            auto* h = eng::get<t_plain_holder>(ids[size_t(k)]);
            kept = kept && h && h->field("myblcon").num() == turn && h->field("mywriter").num() == k;
            placed = placed && h && h->x == 11.0 * k + turn + 100 && h->declared == k;
            if (h) h->instance_destroy();
        }
        eng::world().step_frame();
    }
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(placed);
}

}  // namespace
