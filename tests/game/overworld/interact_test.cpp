#include "game/overworld/interact.h"

#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "ow_fixture.h"
#include "engine/assets/sprite_index.h"

using namespace ow_test;

namespace {

// Counts its interactions and keeps control for itself until released by hand.
class obj_ow_test_talker : public obj_interactable {
    VEL_OBJECT(obj_ow_test_talker, obj_interactable)
public:
    double talks = 0;
    obj_ow_test_talker() { sprite_index = eng::sprite_find("spr_solidblock"); }
    void user_event(int n) override {
        if (n == 0) talks += 1;
    }
};

class obj_ow_test_solidtalker : public obj_interactablesolid {
    VEL_OBJECT(obj_ow_test_solidtalker, obj_interactablesolid)
public:
    double talks = 0;
    obj_ow_test_solidtalker() { sprite_index = eng::sprite_find("spr_solidblock"); }
    void user_event(int n) override {
        if (n == 0) talks += 1;
    }
};

// A thing whose talk turns the player to face another way.
class obj_ow_test_turner : public obj_interactable {
    VEL_OBJECT(obj_ow_test_turner, obj_interactable)
public:
    double talks = 0, turn_to = 0;
    obj_ow_test_turner() { sprite_index = eng::sprite_find("spr_solidblock"); }
    void user_event(int n) override {
        if (n != 0) return;
        talks += 1;
        global.facing = turn_to;
    }
};

#define OBJ_OW_TEST_FACER_FIELDS(X)  \
    X(int, dtsprite, 11)             \
    X(int, rtsprite, 12)             \
    X(int, utsprite, 13)             \
    X(int, ltsprite, 14)

// A talking character with its four facing sprites.
class obj_ow_test_facer : public obj_interactable {
    VEL_OBJECT(obj_ow_test_facer, obj_interactable)
public:
    VEL_FIELDS(obj_ow_test_facer, OBJ_OW_TEST_FACER_FIELDS)
};

// A character built on the talking pattern that reaches its lines through the dialogue table.
class obj_ow_test_npc : public talking_character {
    VEL_OBJECT(obj_ow_test_npc, talking_character)
public:
    obj_ow_test_npc() {
        dtsprite = eng::sprite_find("spr_vrelld");
        rtsprite = eng::sprite_find("spr_vrellr");
        utsprite = eng::sprite_find("spr_vrellu");
        ltsprite = eng::sprite_find("spr_vrelll");
        sprite_index = int(dtsprite);
    }
    void user_event(int n) override {
        if (n != 0) return;
        scr_talk_reset("* (It says nothing.)/%", "obj_ow_test_npc_0");
        scr_talk_text(*this, talked == 0 ? 9990 : 9991);
        talk_start(0.2);
        scr_talk_open(*this, &talked);
    }
};

[[maybe_unused]] const bool test_entries =
    dialogue_table_add(9990, [](eng::Instance&) {
        msgset(0, "* Hello there, traveller, and welcome to the test./");
        msgnext("* That is all./%");
    }) &&
    dialogue_table_add(9991, [](eng::Instance&) {});  // no lines: the default one shows

}  // namespace

VEL_REGISTER(obj_ow_test_npc) { talking_character::fields(f); }
VEL_REGISTER(obj_ow_test_facer) {}
VEL_REGISTER(obj_ow_test_talker) {}
VEL_REGISTER(obj_ow_test_turner) {}
VEL_REGISTER(obj_ow_test_solidtalker) {}

namespace {

// Moves a thing up or down so that its mask box (not its sprite) begins at y, where the box in
// front of the player searches, whatever part of its sprite collides.
void interact_box_top_at(eng::Instance& t, double y) { t.y = t.y + (y - t.bbox_top()); }

class Interact : public Field {
protected:
    obj_mainchara* p = nullptr;
    void make(bool dark = false) {
        global.darkzone = dark ? 1 : 0;
        enter(room("room_test_talk", 2000, 2000));
        p = player(500, 500);
        frame();  // the fresh player's onebuffer runs out
    }
};

TEST_F(Interact, FindsThingsInFrontByFacing) {
    // The player is 19x38 (light world): the rectangles of the four facings.
    struct Case {
        double facing;
        double tx, ty;  // where a 20x20 thing stands
        bool found;
        double thing_facing;
    };
    const Case cases[] = {
        {1, 519 + 12, 525, true, 3},   // right: up to x + w + 13
        {1, 519 + 14, 525, false, 3},  // just beyond
        {3, 500 - 13 - 19, 525, true, 1},
        {3, 500 - 15 - 20, 525, false, 1},
        {0, 505, 538 + 14, true, 2},  // down: to y + h + 15
        {0, 505, 538 + 16, false, 2},
        {2, 505, 510, true, 0},  // up: a thing overlapping the body, as one just behind
        {1, 560, 560, false, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        make();
        global.facing = c.facing;
        auto* t = eng::instance_create<obj_ow_test_talker>(c.tx, c.ty);
        press(confirm);
        EXPECT_EQ(t->talks, c.found ? 1 : 0) << c.facing << " " << c.tx << "," << c.ty;
        if (c.found) {
            EXPECT_EQ(t->facing, c.thing_facing);
            EXPECT_EQ(t->myinteract, 1);
        }
    }
}

// The facings are tried right, left, down, up, each while the player faces it: a thing that
// turns him toward a facing still to come lets that one be searched in the same press.
TEST_F(Interact, AThingThatTurnsThePlayerLetsALaterFacingBeSearched) {
    struct Case {
        double facing, turn_to;
        double tx, ty, ox, oy;  // the turner, and the thing the turn faces
        double other_talks;
    } cases[] = {
        {1, 0, 525, 525, 505, 545, 1},  // right, then down: down comes later
        {0, 1, 505, 545, 525, 525, 0},  // down, then right: right came before
        {3, 2, 475, 525, 510, 503, 1},  // left, then up
    };
    for (const Case& c : cases) {
        SetUp();
        make();
        global.facing = c.facing;
        auto* turner = eng::instance_create<obj_ow_test_turner>(c.tx, c.ty);
        turner->turn_to = c.turn_to;
        auto* other = eng::instance_create<obj_ow_test_talker>(c.ox, c.oy);
        press(confirm);
        EXPECT_EQ(turner->talks, 1) << c.facing;
        EXPECT_EQ(other->talks, c.other_talks) << c.facing << " turned to " << c.turn_to;
    }
}

TEST_F(Interact, DarkWorldDoublesTheReach) {
    make(true);  // 38x76 drawn
    global.facing = 1;
    auto* t = eng::instance_create<obj_ow_test_talker>(500 + 38 + 25, 540);
    press(confirm);
    EXPECT_EQ(t->talks, 1);
}

TEST_F(Interact, SolidKindWinsOverPlain) {
    make();
    global.facing = 1;
    auto* plain = eng::instance_create<obj_ow_test_talker>(525, 525);
    auto* solid = eng::instance_create<obj_ow_test_solidtalker>(525, 525);
    press(confirm);
    EXPECT_EQ(solid->talks, 1);
    EXPECT_EQ(plain->talks, 0);
}

TEST_F(Interact, NoInteractionWhileNotFreeOrBuffered) {
    struct Case {
        const char* what;
        double interact, onebuffer, swordmode;
    };
    for (Case c : {Case{"dialogue", 1, -1, 0}, {"onebuffer", 0, 2, 0}, {"sword mode", 0, -1, 1}}) {
        SetUp();
        make(true);
        global.facing = 1;
        auto* t = eng::instance_create<obj_ow_test_talker>(545, 540);
        global.interact = c.interact;
        p->onebuffer = c.onebuffer;
        p->swordmode = c.swordmode;
        press(confirm);
        EXPECT_EQ(t->talks, 0) << c.what;
    }
}

TEST_F(Interact, MenuKeyAndConfirmTogetherOpenTheMenuOnly) {
    make();
    global.facing = 1;
    auto* t = eng::instance_create<obj_ow_test_talker>(525, 525);
    eng::world().create(*eng::type_find("obj_overworldc"), 0, 0);
    global.input_pressed[confirm] = global.input_pressed[menu] = 1;
    frame();
    EXPECT_EQ(global.interact, 5);
    EXPECT_EQ(t->talks, 0);
}

// The plain thing's question types in the plain voice in either world.
TEST_F(Interact, BaseThingAsksInThePlainVoiceInEitherWorld) {
    for (bool dark : {false, true}) {
        SetUp();
        make(dark);
        global.facing = 1;
        auto* t = eng::instance_create<obj_interactablesolid>(dark ? 545 : 525, dark ? 545 : 525);
        t->sprite_index = eng::sprite_find("spr_solidblock");
        press(confirm);
        ASSERT_EQ(t->myinteract, 3) << dark;
        EXPECT_EQ(global.typer, 5) << dark;
        EXPECT_EQ(global.msg[0], "* (What is this?)/%");
    }
}

TEST_F(Interact, BaseThingTalksAndGivesControlBack) {
    make();
    global.facing = 1;
    auto* t = eng::instance_create<obj_interactablesolid>(525, 525);
    t->sprite_index = eng::sprite_find("spr_solidblock");
    press(confirm);
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(t->myinteract, 3);
    auto* box = eng::get<obj_dialoguer>(int(t->mydialoguer));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(global.typer, 5);
    EXPECT_EQ(global.msg[0], "* (What is this?)/%");
    hold({right});
    frame(3);
    EXPECT_EQ(p->x, 500);  // no walking while the box is open
    box->instance_destroy();
    frame();  // the thing's step releases control
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(t->myinteract, 0);
    EXPECT_EQ(p->onebuffer, 5);
    release_all();
    // Six more player steps before confirm acts again.
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    for (int k = 0; k < 6; ++k) press(confirm);
    EXPECT_EQ(t->myinteract, 0);
    press(confirm);
    EXPECT_EQ(t->myinteract, 3);
}

TEST_F(Interact, NpcDirShowsTheFacingSprite) {
    make();
    auto* t = eng::instance_create<obj_ow_test_facer>(0, 0);
    t->sprite_index = 99;
    struct Case {
        double facing;
        int sprite;
    };
    for (Case c : {Case{0, 11}, {1, 12}, {2, 13}, {3, 14}, {7, 14}, {-1, 14}}) {
        t->facing = c.facing;
        scr_npcdir(*t);
        EXPECT_EQ(t->sprite_index, c.sprite) << c.facing;  // other values leave the sprite
    }
}

// Talkers reset the text style by world, then their lines come from the dialogue table; an
// entry with no lines leaves the talker's own default line.
TEST_F(Interact, TalkersReachTheirLinesThroughTheDialogueTable) {
    const struct {
        bool dark;
        double typer;
    } cases[] = {{false, 5}, {true, 6}};
    for (const auto& c : cases) {
        SetUp();
        make(c.dark);
        global.typer = 40;  // whatever the last text left
        global.fc = 3;
        global.facing = 1;
        auto* t = eng::instance_create<obj_ow_test_npc>(p->x + p->sprite_width() + 2, p->y + p->sprite_height() / 2);
        interact_box_top_at(*t, p->y + p->sprite_height() / 2);
        press(confirm);
        ASSERT_EQ(t->myinteract, 3) << c.dark;
        EXPECT_EQ(global.typer, c.typer);
        EXPECT_EQ(global.fc, 0);
        EXPECT_EQ(global.msc, 9990);
        EXPECT_EQ(t->talked, 1);
        frame(2);
        auto* w = eng::find<obj_writer>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->nstring[0], "* Hello there, traveller, and welcome to the test./");
        eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
        eng::with<obj_writer>([](obj_writer& d) { d.instance_destroy(); });
        frame(8);
        press(confirm);  // the second talk's entry writes nothing
        frame(2);
        w = eng::find<obj_writer>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->nstring[0], "* (It says nothing.)/%");
        EXPECT_EQ(t->talked, 2);
    }
}

// Talked to from its left, a character shows its left sprite, moves its mouth only while its
// text types, and turns back to its own facing when the box is gone.
TEST_F(Interact, TalkingCharacterTurnsTalksAndTurnsBack) {
    make();
    global.facing = 1;
    auto* t = eng::instance_create<obj_ow_test_npc>(p->x + p->sprite_width() + 2, p->y + p->sprite_height() / 2);
    interact_box_top_at(*t, p->y + p->sprite_height() / 2);
    frame();
    EXPECT_EQ(t->sprite_index, t->dtsprite);
    press(confirm);
    frame(3);  // the box has made its writer, which types
    auto* w = eng::find<obj_writer>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->halt, 0);
    EXPECT_EQ(t->sprite_index, t->ltsprite);
    EXPECT_EQ(t->image_speed, 0.2);
    for (int i = 0; i < 200 && w->halt == 0; ++i) frame();
    ASSERT_EQ(w->halt, 1);
    frame();
    EXPECT_EQ(t->image_speed, 0);
    EXPECT_EQ(t->image_index, 0);
    EXPECT_EQ(t->sprite_index, t->ltsprite);
    eng::with<obj_writer>([](obj_writer& d) { d.instance_destroy(); });
    frame(3);
    EXPECT_EQ(t->myinteract, 0);
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(t->facing, 0);
    EXPECT_EQ(t->sprite_index, t->dtsprite);
    EXPECT_EQ(t->image_speed, 0);
}

}  // namespace
