// The mansion's swappable bridges: tiles that a floor switch turns between walkable bridge
// and solid block (walking the party off first), and the mouse lottery, where three mice
// released from a hole walk a fixed rule over the tiles the player has set and may raise
// the room's two bridges.
#pragma once
#include <string>

#include "engine/base/value.h"
#include "game/cutscene/scene_fields.h"
#include "game/overworld/interact.h"

// Each row gives a field's type, name and starting value, and VEL_FIELDS below takes the whole
// list, so a field is added or renamed here and nowhere else in the class.
#define OBJ_BRIDGESWAPPABLE_FIELDS(X) X(std::string, bridgetarget, "h_1")

class obj_bridgeSwappable : public eng::Instance {
    VEL_OBJECT(obj_bridgeSwappable, eng::Instance)
public:
    obj_bridgeSwappable();
    VEL_FIELDS(obj_bridgeSwappable, OBJ_BRIDGESWAPPABLE_FIELDS)
    void draw() override;
};

// The blue and the red a swapped tile takes.
constexpr eng::Color bridge_blue = eng::make_color_rgb(39, 167, 212);
constexpr eng::Color bridge_red = eng::make_color_rgb(231, 84, 77);

// The set a tile of either kind belongs to ("" for a plain wall).
std::string bridge_set_of(const eng::Instance& tile);
// Every tile of `set` of the other kind becomes a walkable bridge / a solid block.
void bridges_make_walkable(const std::string& set, eng::Color blend);
// Each of this pair acts on the kind the other one leaves behind, so a second call in a row for
// the same set finds no tile left to change.
void bridges_make_solid(const std::string& set, eng::Color blend);

// The two CUTSCENE lists come first and give the switch a scene's own state, which lets it queue a
// walk by itself. A name already in them cannot be used again below, since a class cannot hold two
// members of one name.
#define OBJ_BRIDGESWAPPER_FIELDS(X)          \
    CUTSCENE_MASTER_FIELDS(X)                \
    CUTSCENE_PARTY_ACTOR_FIELDS(X)           \
    X(std::string, bridgetarget, "a_1")      \
    X(std::string, bridgetarget2, "a_2")     \
    X(double, swapped, 0)                    \
    X(double, skip, 0)                       \
    X(double, dontskip, 0)                   \
    X(double, inert, 0)                      \
    X(double, mtx, 0)                        \
    X(double, mty, 0)                        \
    X(double, rax, 0)                        \
    X(double, ray, 0)                        \
    X(double, dir, 2)                        \
    X(double, camtarget, eng::noone)         \
    X(double, queued, 0)

class obj_bridgeSwapper : public obj_interactable {
    VEL_OBJECT(obj_bridgeSwapper, obj_interactable)
public:
    obj_bridgeSwapper();
    VEL_FIELDS(obj_bridgeSwapper, OBJ_BRIDGESWAPPER_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void alarm_event(int n) override;
    // Public, unlike queue_walk(), so code outside the switch can make it swap its tiles directly.
    void swap();
    // Lays the switch's tiles as it leaves them pressed (`pressed`) or back as they were,
    // nothing else.
    void lay_tiles(bool pressed) const;

private:
    // Const, as it only answers a question: the switch's own fields stay as they were whatever the
    // result.
    bool party_on_tiles() const;
    void queue_walk();
};

// Unlike the real switch's list, this one names no bridge set, so the decoy carries no tiles of
// its own to swap.
#define OBJ_BRIDGESWAPPER_DECOY_FIELDS(X) \
    X(double, timer, 0)                   \
    X(double, toggled, 0)

// Derives from obj_interactable like the real switch and takes the same user events, but has
// neither swap() nor lay_tiles().
class obj_bridgeSwapper_decoy : public obj_interactable {
    VEL_OBJECT(obj_bridgeSwapper_decoy, obj_interactable)
public:
    obj_bridgeSwapper_decoy();
    VEL_FIELDS(obj_bridgeSwapper_decoy, OBJ_BRIDGESWAPPER_DECOY_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

#define OBJ_LOTTERY_HOLEMOUSE_GENERATOR_FIELDS(X) \
    X(double, gentimer, 20)                       \
    X(double, mousecreate, 0)

class obj_lottery_holemouse_generator : public eng::Instance {
    VEL_OBJECT(obj_lottery_holemouse_generator, eng::Instance)
public:
    obj_lottery_holemouse_generator();
    VEL_FIELDS(obj_lottery_holemouse_generator, OBJ_LOTTERY_HOLEMOUSE_GENERATOR_FIELDS)
    void create() override;
    void step() override;
};

// The fields are doubles apart from freezeplayer, which is a true bool and should be tested as
// one.
#define OBJ_LOTTERYMOUSETRIGGER_FIELDS(X) \
    X(double, inert, 0)                   \
    X(bool, freezeplayer, false)          \
    X(double, timer, 0)                   \
    X(double, draw_amount, 0)

class obj_lotteryMouseTrigger : public obj_interactable {
    VEL_OBJECT(obj_lotteryMouseTrigger, obj_interactable)
public:
    obj_lotteryMouseTrigger();
    VEL_FIELDS(obj_lotteryMouseTrigger, OBJ_LOTTERYMOUSETRIGGER_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;
};

#define OBJ_HOLEMOUSE_LOTTERY_FIELDS(X) \
    X(double, heading, 270)             \
    X(double, con, 0)                   \
    X(double, timer, 0)                 \
    X(double, deathtimer, 0)            \
    X(double, win, 0)

class obj_holemouse_lottery : public eng::Instance {
    VEL_OBJECT(obj_holemouse_lottery, eng::Instance)
public:
    obj_holemouse_lottery();
    VEL_FIELDS(obj_holemouse_lottery, OBJ_HOLEMOUSE_LOTTERY_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;

private:
    // Takes only a vertical offset, so a mouse can ask about the way above or below it, not beside
    // it. The query is const and does not move the mouse.
    bool blocked(double dy) const;
};

#define OBJ_LOTTERY_BRIDGEBUILDER1_FIELDS(X) \
    X(std::string, bridgetarget, "bridge1") \
    X(double, built, 0)

class obj_lottery_bridgeBuilder1 : public eng::Instance {
    VEL_OBJECT(obj_lottery_bridgeBuilder1, eng::Instance)
public:
    obj_lottery_bridgeBuilder1();
    VEL_FIELDS(obj_lottery_bridgeBuilder1, OBJ_LOTTERY_BRIDGEBUILDER1_FIELDS)
    void create() override;
    void step() override;
};

// The field named flag hides the free function flag() inside this class's methods. An unqualified
// flag(n) there finds the double and does not compile, so reading a story flag needs the qualified
// name.
#define OBJ_DW_MANSION_MOUSELOTTERY_CHEST_FIELDS(X) \
    X(double, flag, 0)                              \
    X(double, con, 0)

class obj_dw_mansion_mouseLottery_Chest : public eng::Instance {
    VEL_OBJECT(obj_dw_mansion_mouseLottery_Chest, eng::Instance)
public:
    obj_dw_mansion_mouseLottery_Chest();
    VEL_FIELDS(obj_dw_mansion_mouseLottery_Chest, OBJ_DW_MANSION_MOUSELOTTERY_CHEST_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_LOTTERYMOUSECONTROLLER_FIELDS(X) \
    X(double, victory, 0)                    \
    X(double, timer, 0)

// Declares no constructor, so its starting state comes from the field defaults and from create().
class obj_lotterymouseController : public eng::Instance {
    VEL_OBJECT(obj_lotterymouseController, eng::Instance)
public:
    VEL_FIELDS(obj_lotterymouseController, OBJ_LOTTERYMOUSECONTROLLER_FIELDS)
    void create() override;
    void step() override;
    // The empty body replaces the inherited drawing, so the controller shows nothing even if it is
    // visible.
    void draw() override {}

private:
    void settle();
};

#define OBJ_MOUSELOTTERYCOMPLETEHINT_FIELDS(X) X(double, timer, 0)

class obj_mouseLotteryCompleteHint : public eng::Instance {
    VEL_OBJECT(obj_mouseLotteryCompleteHint, eng::Instance)
public:
    VEL_FIELDS(obj_mouseLotteryCompleteHint, OBJ_MOUSELOTTERYCOMPLETEHINT_FIELDS)
    void draw() override;
    // The hint has no step() of its own: work outside drawing belongs here, and timer is its one
    // listed field.
    void end_step() override;
};
