/*
 * Drives the whole feed from one number. The finger's state machine works out scrollSpeed while it
 * moves its own hand, and posts and pictures fetch that number through queen_feed_scroll in their
 * begin step and take it as their speed. The deleter reads the same finger to decide when to sway,
 * then destroys or converts what it overlaps. A hit comes back to a post as a user event, which
 * heals or hurts.
 */
#include "game/bosses/queen/attacks/feed.h"

#include <algorithm>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/battle/damage.h"
#include "game/battle/heal.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/core/view.h"
#include "game/text/lang.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_finger) {}
VEL_REGISTER(obj_queen_sm_deleter) {}
VEL_REGISTER(obj_bulletdeleter) {}
VEL_REGISTER(obj_queen_pfp) {}
VEL_REGISTER(obj_queen_social_media) {}

// The flag tells a finger whose speed happens to be 0 from no finger at all, as both return 0.
double queen_feed_scroll(bool* has_finger) {
    const auto* f = eng::find<obj_queen_finger>();
    if (has_finger) *has_finger = f != nullptr;
    return f ? f->scrollSpeed : 0;
}

// ---- the finger --------------------------------------------------------------------------------

void obj_queen_finger::create() {
    sprite_index = spr("spr_queen_finger");
    image_speed = 0;
    timer = 45 + eng::irandom(30);
    double bx, by;
    queen_link::box_centre(bx, by);
    xx = bx + 80;
    yy = by - 70;
}

// A count of 0 makes the coming swipe lead into the long pull and rolls the next count, 1 or 2.
// Another count drops by one and picks a plain swipe, so a 2 gives two plain swipes (2 to 1, 1 to
// 0) and then a long one.
void obj_queen_finger::big_scroll_count() {
    if (bigscrollcount == 0) {
        scrollPrep = true;
        bigscrollcount = 1 + eng::irandom(1);
    } else {
        bigscrollcount -= 1;
        scrollPrep = false;
    }
}

void obj_queen_finger::step() {
    timer -= 1;
    double bx, by;
    queen_link::box_centre(bx, by);
    xx = bx + 80;
    // The slowing at the end goes by the state the step began in, so the step that calls go leaves
    // the new swipe at its full 8.
    const double at_start = state;
    auto go = [&] {
        scrollSpeed = trueScrollSpeed = 8;
        timer = 1000;
        image_blend = eng::c_white;
        big_scroll_count();
        state = 3;
    };
    switch (int(state)) {
    case 0:
        scrollPrep = true;
        timer = 0;
        image_blend = eng::Color(8421504);
        if (timer <= 0) {
            timer = 50;
            state = 1;
        }
        break;
    case 1:
        x = eng::lerp(xx, xstart, scr_ease_inout(timer / 50, 3));
        y = eng::lerp(yy, ystart, scr_ease_inout(timer / 50, -1));
        if (timer <= 0) go();
        break;
    case 2:
        y = eng::lerp(yy, ystop, scr_ease_inout(timer / 15, 3));
        if (timer <= 0) go();
        break;
    case 3:
        // The hand moves by the feed's own speed. Losing 0.2 a step, 8 falls to 5 in about fifteen
        // steps, and ystop then holds the place the return starts from.
        y = y + scrollSpeed;
        ystop = y;
        if (scrollSpeed <= 5) timer = 0;
        if (timer <= 0) {
            image_blend = eng::Color(8421504);
            if (!scrollPrep) {
                timer = 15;
                state = 2;
            } else {
                state = 4;
            }
        }
        break;
    case 4:
        if (timer <= 0) {
            timer = 15;
            image_blend = eng::c_white;
            state = 5;
        }
        break;
    case 5:
        y = eng::lerp(yy - 6, ystop, scr_ease_inout(timer / 15, 3));
        if (timer <= 0) {
            scrollSpeed = 1;
            timer = 20;
            state = 6;
        }
        break;
    // The pull back: a negative speed sends the rows the other way, from about -3.1 at timer 19
    // (0.95 to the fifth is 0.77) up to 0. This state is left out of the slowing below, whose
    // floor of 4 would wipe out the sign.
    case 6: {
        const double e = std::pow(timer / 20, 5);
        y = eng::lerp(yy - 6, yy, e);
        scrollSpeed = -4 * e;
        if (timer <= 0) {
            // 25 is over the cap of 20, so the feed holds 20 for the first ten steps and has
            // slowed to 15 when the finger reaches the bottom.
            trueScrollSpeed = 25;
            timer = 20;
            state = 7;
        }
        break;
    }
    case 7:
        y = eng::lerp(yy + 130, yy - 6, std::pow(std::max(0.0, timer) / 20, 5));
        if (timer <= 0) {
            scrollPrep = false;
            timer = 1000;
            state = 8;
        }
        break;
    // The finger rests at the bottom while the feed slows. The used-up timer ends state 3 after
    // one step, and with scrollPrep false the finger then returns to its rest point.
    case 8:
        if (scrollSpeed <= 5) timer = 0;
        if (timer <= 0) state = 3;
        break;
    }
    const int s = int(at_start);
    if (s == 3 || s == 4 || s == 5 || s == 7 || s == 8) {
        trueScrollSpeed -= trueScrollSpeed > 10 ? 0.5 : 0.2;
        scrollSpeed = eng::clamp(trueScrollSpeed, 4, 20);
    }
}

// ---- the deleters ------------------------------------------------------------------------------

void obj_queen_sm_deleter::create() {
    sprite_index = spr("spr_queen_sm_deleter");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    // The second choice starts the sine at a quarter of pi, so the sway begins either in the
    // middle or about 42 px to the right.
    siner = eng::irandom(1) ? 0 : 3 * eng::pi;
}

void obj_queen_sm_deleter::step() {
    const auto* f = eng::find<obj_queen_finger>();
    // Holds its place while a long pull is due or the feed runs faster than 14. Otherwise a faster
    // feed means a slower sway: speed 4 adds 1 to siner, speed 8 adds 0.5.
    if (!(f && (f->scrollSpeed > 14 || f->scrollPrep))) {
        x = xstart + 60 * std::sin(siner / 12);
        siner += 4 / eng::clamp(f ? f->scrollSpeed : 4, 4, 8);
    }
    eng::with<obj_collidebullet>([&](obj_collidebullet& b) {
        if (!eng::instances_overlap(*this, b)) return;
        if (auto* post = dynamic_cast<obj_queen_social_media*>(&b)) {
            if (post->handle == 1) return;
            // Rolled once per post, one chance in ten: it either becomes a handle, which the test
            // above spares from then on, or is destroyed below.
            if (eng::irandom(9) == 9) {
                post->sprite_index = spr("spr_queen_handle");
                post->image_blend = eng::Color(8421376);
                post->handle = 1;
                return;
            }
        }
        b.instance_destroy();
    });
}

void obj_bulletdeleter::create() {
    sprite_index = spr("spr_hitbox_10px");
    visible = false;
}

void obj_bulletdeleter::step() {
    eng::with<obj_collidebullet>([&](obj_collidebullet& b) {
        if (eng::instances_overlap(*this, b)) b.instance_destroy();
    });
}

// ---- posts and pictures ------------------------------------------------------------------------

void obj_queen_pfp::begin_step() {
    bool finger = false;
    const double s = queen_feed_scroll(&finger);
    // Without a finger the last speed is kept, not zeroed.
    if (finger) set_speed(s);
}

void obj_queen_social_media::create() {
    scr_bullet_init(*this);
    sprite_index = spr(lang_code() == "ja" ? "spr_queen_perapera" : "spr_queen_post");
}

void obj_queen_social_media::begin_step() {
    bool finger = false;
    const double s = queen_feed_scroll(&finger);
    if (finger) set_speed(s);
}

void obj_queen_social_media::user_event(int n) {
    // Event 5 is the hit, and an inactive post ignores it. Target 3 means the whole party, for
    // healing as for damage.
    if (n != 5 || active != 1) return;
    if (handle == 1) {
        if (target == 3) scr_healall(6);
        else scr_heal(target, 6);
    } else if (target == 3) {
        scr_damage_all(*this);
    } else {
        scr_damage(*this);
    }
    if (destroyonhit == 1) instance_destroy();
}
