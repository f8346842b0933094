// The three rooms after the ball-throwing stall, walked by the party of four: one controller
// serves them all (the switches, forcefields, balloons and short scenes of rooms 1 and 2;
// room 3's catching game fills the hooks at the end). Nothing here reads the story value:
// what must outlast a visit lives in flags.
#pragma once
#include <array>
#include <functional>

#include "game/story/scene_frame.h"

#define OBJ_ROOM_DW_CITY_POSTBASEBALL_FIELDS(X)             \
    X(double, balloontimer, 0)                              \
    X(double, balloonthreshold, 5)                          \
    X(double, caterpillarzun, eng::noone)                   \
    X(double, caterpillarakw, eng::noone)                   \
    X(double, caterpillarivr, eng::noone)                   \
    X(double, forcefieldtopleft, eng::noone)                \
    X(double, forcefieldtopright, eng::noone)               \
    X(double, forcefieldright, eng::noone)                  \
    X(double, entranceforcefield, eng::noone)               \
    X(double, switchcon, 0)                                 \
    X(double, switch1con, -1)                               \
    X(double, switch2con, -1)                               \
    X(double, switch3con, -1)                               \
    X(double, forcefield1, 999)                             \
    X(double, forcefield2, 999)                             \
    X(double, forcefield3, 999)                             \
    X(double, rodeteacup, -5)                               \
    X(double, fireworkshotcon, 0)                           \
    X(double, fireworktimer, 0)                             \
    X(double, forcefield, eng::noone)                       \
    X(double, bulletarea, eng::noone)                       \
    X(double, timer, 0)                                     \
    X(double, blockleft, 0)                                 \
    X((std::array<double, 4>), balloon, {})                 \
    X((std::array<double, 4>), ballremx, {})                \
    X((std::array<double, 4>), ballremy, {})                \
    X((std::array<double, 4>), balloondestroyed, {})        \
    X(double, pillar1, eng::noone)                          \
    X(double, pillar2, eng::noone)                          \
    X(double, pillar3, eng::noone)                          \
    X(double, pillaremerge, eng::noone)                     \
    X(double, bucketpillar, eng::noone)                     \
    X(double, bucket, eng::noone)                           \
    X(double, switch2, eng::noone)                          \
    X(double, blockforcefield, eng::noone)                  \
    X(double, blockforcefield2, eng::noone)                 \
    X(double, blockforcefield3, eng::noone)                 \
    X(double, blockforcefield4, eng::noone)                 \
    X(double, minigamestartcon, 0)                          \
    X(double, minigame, 0)                                  \
    X(double, minigamecon, 0)                               \
    X(double, switchtimer, 20)                              \
    X(double, ivranatimer, 0)                               \
    X(double, zunkaactor, eng::noone)                       \
    X(double, akwenactor, eng::noone)                       \
    X(double, ivranaactor, eng::noone)                      \
    X(double, makecaters, 0)                                \
    X(double, failstate, 0)                                 \
    X(double, howmanymice, 0)

class obj_room_dw_city_postbaseball : public story_scene {
    VEL_OBJECT(obj_room_dw_city_postbaseball, story_scene)
public:
    VEL_FIELDS(obj_room_dw_city_postbaseball, OBJ_ROOM_DW_CITY_POSTBASEBALL_FIELDS)
    void create() override;
    void step() override;

    // Zunka, Ivrana and Akwen behind the player again, in that order (Akwen last).
    void make_party_of_four();
    // A switch variable of rooms 2 and 3 summons, fades and removes its forcefield.
    void switch_forcefield(double sw, double& ff, const std::function<eng::Instance*()>& make);
    // A master and the party's actors, for the scenes of room 3.
    void open_scene() {
        begin_queue();
        cast_party();
    }
    // Ivrana's follower takes its place in the line again; every actor goes.
    void rejoin();

private:
    void room1();
    void room2();
    void room1_scene1();
    void room1_scene2();
    void room2_scene();
    void swap_ivrana_akwen();
};

// Room 3's catching game, filled by the minigames area at start-up.
struct PostbaseballRoom3 {
    std::function<void(obj_room_dw_city_postbaseball&)> create;
    std::function<void(obj_room_dw_city_postbaseball&)> step;
};
PostbaseballRoom3& postbaseball_room3();

#define OBJ_CYBERCITY_BALLOON_CHEESE_FIELDS(X) \
    X(double, siner, 0)                        \
    X(double, mode, 0)                         \
    X(double, broken, 0)                       \
    X(double, breakable, 0)                    \
    X(double, blend, 1)                        \
    X(double, remcameray, 0)                   \
    X(double, starty, 0)

// Room 2's balloon with a cheese under it: any forcefield pops it and the cheese drops.
class obj_cybercity_balloon_cheese : public eng::Instance {
    VEL_OBJECT(obj_cybercity_balloon_cheese, eng::Instance)
public:
    obj_cybercity_balloon_cheese();
    VEL_FIELDS(obj_cybercity_balloon_cheese, OBJ_CYBERCITY_BALLOON_CHEESE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CITY_POSTBASEBALL_BACKGROUND_FIELDS(X) X(double, siner, 0)

// The night sky behind the three rooms: strips and stars following the camera slowly.
class obj_city_postbaseball_background : public eng::Instance {
    VEL_OBJECT(obj_city_postbaseball_background, eng::Instance)
public:
    VEL_FIELDS(obj_city_postbaseball_background, OBJ_CITY_POSTBASEBALL_BACKGROUND_FIELDS)
    void create() override;
    void draw() override;
};
