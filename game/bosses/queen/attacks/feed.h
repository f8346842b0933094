// The queen's scrolling feed: a finger swipes rows of posts and profile pictures down through
// the box, now and then pulling the feed back up for a long fast swipe, while a deleter sways
// across the rows and cuts gaps in them (some posts it turns into healing handles).
#pragma once
#include "game/battle/bullets/bullets.h"

#define OBJ_QUEEN_FINGER_FIELDS(X) \
    X(double, scrollSpeed, 0)      \
    X(double, trueScrollSpeed, 0)  \
    X(double, state, 0)            \
    X(double, timer, 0)            \
    X(bool, scrollPrep, true)      \
    X(double, bigscrollcount, -1)  \
    X(double, ystop, 0)            \
    X(double, xx, 0)               \
    X(double, yy, 0)

class obj_queen_finger : public obj_bulletparent {
    VEL_OBJECT(obj_queen_finger, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_finger, OBJ_QUEEN_FINGER_FIELDS)
    void create() override;
    void step() override;

private:
    void big_scroll_count();
};

#define OBJ_QUEEN_SM_DELETER_FIELDS(X) X(double, siner, 0)

class obj_queen_sm_deleter : public obj_bulletparent {
    VEL_OBJECT(obj_queen_sm_deleter, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_sm_deleter, OBJ_QUEEN_SM_DELETER_FIELDS)
    void create() override;
    void step() override;
};

// Removes every battle bullet it touches; not drawn.
class obj_bulletdeleter : public obj_bulletparent {
    VEL_OBJECT(obj_bulletdeleter, obj_bulletparent)
public:
    void create() override;
    void step() override;
    void draw() override {}
};

// A profile picture beside a row; it rides the feed's scroll.
class obj_queen_pfp : public obj_bulletparent {
    VEL_OBJECT(obj_queen_pfp, obj_bulletparent)
public:
    void begin_step() override;
};

#define OBJ_QUEEN_SOCIAL_MEDIA_FIELDS(X) X(double, handle, 0)

// A post of the feed; a handle heals instead of hurting.
class obj_queen_social_media : public obj_collidebullet {
    VEL_OBJECT(obj_queen_social_media, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_social_media, OBJ_QUEEN_SOCIAL_MEDIA_FIELDS)
    void create() override;
    void begin_step() override;
    void user_event(int n) override;
};

// The finger's scroll speed, 0 without a finger.
double queen_feed_scroll(bool* has_finger = nullptr);
