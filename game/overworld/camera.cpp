/*
 * Steers the field's view. The advanced camera keeps four slots of settings; a pan step works out
 * an aim from the current slot's target or fixed point, clamps it to the slot's limits and moves
 * the view there in the slot's pan style. Camera areas copy their settings into a slot once,
 * create the camera if there is none, and then switch the current slot as the watched instance
 * walks in or out. The resetter destroys camera and areas and pans back to the player.
 */
#include "game/overworld/camera.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/core/collision.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/user_events.h"
#include "game/screen/scene_calls.h"
#include "game/overworld/obj_mainchara.h"

// Takes x, y as the sprite's top-left corner and compares strictly, so a box that only touches the
// window still counts as on screen. With the window at 0, 320 wide, and a margin of 10, x = 330
// passes and x = 331 fails.
bool scr_onscreen_tolerance(const eng::Instance& i, double m) {
    double l = i.x - m, r = i.x + i.sprite_width() + m, t = i.y - m,
           b = i.y + i.sprite_height() + m;
    // The camera's own window: 640 x 480 in the dark world, 320 x 240 view units in the light.
    double cx = camerax(), cy = cameray();
    if (r < cx || l > cx + camerawidth() || b < cy || t > cy + cameraheight()) return false;
    return true;
}
bool scr_onscreen(const eng::Instance& i) { return scr_onscreen_tolerance(i, 0); }

// The same box test with the answer turned round, given as 1 or 0.
double scr_outside_camera(const eng::Instance& i, double m) {
    double cx = camerax(), cy = cameray(), w = camerawidth(), h = cameraheight();
    if (i.x + i.sprite_width() < cx - m || i.x > cx + w + m || i.y + i.sprite_height() < cy - m ||
        i.y > cy + h + m)
        return 1;
    return 0;
}

void scr_darksize(eng::Instance& i) {
    i.image_xscale = 2;
    i.image_yscale = 2;
}

eng::Instance* scr_shakescreen(eng::Instance& self) {
    return eng::instance_create("obj_shake", self.x, self.y);
}

eng::Instance* scr_camerareset(eng::Instance& self, double frames) {
    auto* r = eng::instance_create<obj_camera_resetter>(self.x, self.y);
    r->timertarg = frames;
    return r;
}

// Looks the reference up afresh on each call, so a destroyed target gives null and not a stale
// pointer. Negative values give null at once.
eng::Instance* ow_resolve_ref(double ref) {
    if (ref >= eng::first_instance_id) return eng::world().find_active_id(int(ref));
    if (ref < 0) return nullptr;
    eng::TypeInfo* t = eng::type_by_id(int(ref));
    return t ? eng::world().find(*t, 0) : nullptr;
}

// ---- Advanced camera ----

VEL_REGISTER(obj_camera_advanced) {}

void obj_camera_advanced::create() {
    double rw = eng::world().room_width(), rh = eng::world().room_height();
    for (size_t v = 0; v < 4; ++v) {
        panLimitLeft[v] = 0;
        // Limits are positions of the view's top-left corner, hence the subtraction: a 640-wide
        // room and a 320-wide view give 320.
        panLimitRight[v] = rw - camerawidth();
        panLimitTop[v] = 0;
        panLimitBottom[v] = rh - cameraheight();
        specialCameraBorderMax[v] = 60 * (1 + global.darkzone);
    }
    // Slots 1 to 3 keep no target and aim at their fixed targetX and targetY until an area fills
    // them in.
    targetObject[0] = obj_mainchara::static_type().id;
    if (global.darkzone != 1) {
        // The light world aims at the player's origin like the plain follow.
        targetObjectCenter[0] = 0;
        // With centring off, a player at x = 200 in a 320-wide view gives an aim of 200 + 11 - 160
        // = 51.
        targetXRelative[0] = 11;
        targetYRelative[0] = 17;
    }
    aimX = lastAimX = camerax();
    aimY = lastAimY = cameray();
}

void obj_camera_advanced::user_event(int n) {
    if (n == uev::camera::pan_step)
        pan_step();
    else if (n == uev::camera::snap)
        snap();
    else if (n == uev::camera::target)
        compute_target();
}

// Leaves in aimX and aimY the top-left corner the view should reach; moving the view is up to the
// caller.
void obj_camera_advanced::compute_target() {
    size_t v = size_t(eng::clamp(currentView, 0, 3));
    double w = camerawidth(), h = cameraheight();
    if (targetObject[v] != eng::noone) {
        eng::Instance* t = ow_resolve_ref(targetObject[v]);
        if (!t) {
            // The named target is gone: the previous aim stays.
        } else {
            if (specialCamera[v] == 1) {
                // The first pass only records the position, since a difference taken from 0, 0
                // would look like a huge jump.
                if (laInit == 0) {
                    laInit = 1;
                } else {
                    double mx = t->x - laLastX, my = t->y - laLastY;
                    specialCameraBorderMax[v] = 240;
                    double idealX = 0, idealY = 0, rateX = 0.1, rateY = 0.1;
                    double fast = 8 / (1 + global.darkzone);
                    // Counts passes in a row above 8 pixels (4 when darkzone is 1); one slower
                    // pass resets the count. After more than 30 the offset leans ahead: in the
                    // dark world 8 pixels a pass gives an ideal of 16 * 8 = 128, of which the 0.02
                    // rate adds 2.56 on the first pass.
                    laTimerX = std::fabs(mx) > fast ? laTimerX + 1 : 0;
                    laTimerY = std::fabs(my) > fast ? laTimerY + 1 : 0;
                    if (laTimerX > 30) {
                        idealX = eng::clamp(16 * mx, -240, 240);
                        rateX = 0.02;
                    }
                    if (laTimerY > 30) idealY = eng::clamp(16 * my, -168, 168);
                    if (std::fabs(idealX) < 2) idealX = 0;
                    if (std::fabs(idealY) < 2) idealY = 0;
                    // The slot's own offset is the eased value, so it drifts back towards 0 once
                    // the target slows down.
                    targetXRelative[v] = eng::lerp(targetXRelative[v], idealX, rateX);
                    targetYRelative[v] = eng::lerp(targetYRelative[v], idealY, rateY);
                }
                laLastX = t->x;
                laLastY = t->y;
            }
            double ax = t->x + targetXRelative[v] - w / 2;
            double ay = t->y + targetYRelative[v] - h / 2;
            if (targetObjectCenter[v] == 1) {
                ax += t->sprite_width() / 2;
                ay += t->sprite_height() / 2;
            }
            aimX = ignoreTargetObjectX[v] != 0 ? targetX[v] : ax;
            aimY = ignoreTargetObjectY[v] != 0 ? targetY[v] : ay;
        }
    } else {
        aimX = targetX[v];
        aimY = targetY[v];
    }
    // In a room smaller than the view the right limit falls below the left one. The max then
    // collapses the range to the left limit, so clamp never gets reversed bounds.
    aimX = eng::clamp(aimX, panLimitLeft[v], std::max(panLimitLeft[v], panLimitRight[v]));
    aimY = eng::clamp(aimY, panLimitTop[v], std::max(panLimitTop[v], panLimitBottom[v]));
}

// Jumps to the aim whatever the freeze and cutscene flags say. lastAimX and lastAimY keep their
// values, so the next pan step still compares with the aim of the previous pan step.
void obj_camera_advanced::snap() {
    double ax = lastAimX, ay = lastAimY;
    compute_target();
    camerax_set(aimX);
    cameray_set(aimY);
    lastAimX = ax;
    lastAimY = ay;
}

void obj_camera_advanced::pan_step() {
    size_t v = size_t(eng::clamp(currentView, 0, 3));
    // -2 means the slot has no say; the flag set by an earlier slot then stays in force.
    if (ignoreFreezeArea[v] != -2) ignoreFreeze = ignoreFreezeArea[v];
    // Returning before the last* fields are updated means a slot switched during a freeze is still
    // seen as a change when panning resumes.
    if (global.interact != interact::free && ignoreFreeze != 1) return;
    if (cutscene == 1 && ignoreCutscene != 1) return;
    compute_target();
    double cx = camerax(), cy = cameray();
    double nx = cx, ny = cy;
    bool viewChanged = lastView != currentView;
    int style = int(panStyle[v]);
    if (style == 0) {
        double dir = eng::point_direction(cx, cy, aimX, aimY);
        nx = cx + eng::lengthdir_x(panSpeedInit[v], dir);
        ny = cy + eng::lengthdir_y(panSpeedInit[v], dir);
    } else if (style == 1) {
        // A moving target object does not restart the lerp; a new target, a new slot or a moved
        // fixed aim does.
        bool restart = viewChanged || targetObject[v] != lastTarget ||
                       (targetObject[v] == eng::noone && (aimX != lastAimX || aimY != lastAimY));
        if (restart) lerpProgress = 0;
        if (lerpProgress == 0) {
            lerpStartX = cx;
            lerpStartY = cy;
        }
        // Smooth mode measures from where the view is now, so it eases in; otherwise the path is
        // linear from the start point. With lerpTime 30 and 300 pixels to go, the linear pan
        // covers 10 a step.
        double sx = lerpSmooth[v] == 1 ? cx : lerpStartX;
        double sy = lerpSmooth[v] == 1 ? cy : lerpStartY;
        if (lerpTime[v] != 0)
            lerpProgress += 1 / lerpTime[v];
        else
            lerpProgress = lerpForceAmount[v];
        lerpProgress = eng::clamp(lerpProgress, 0, 1);
        nx = sx + (aimX - sx) * lerpProgress;
        ny = sy + (aimY - sy) * lerpProgress;
        // A fixed fraction of the remaining distance never quite arrives, so the last 2 pixels are
        // closed at once.
        if (lerpForceAmount[v] != 0 && lerpSmooth[v] == 1) {
            if (std::fabs(aimX - nx) <= 2) nx = aimX;
            if (std::fabs(aimY - ny) <= 2) ny = aimY;
        }
    } else if (style == 2) {
        if (viewChanged || panStarted == 0) {
            panStarted = 1;
            panXSpeed = eng::lengthdir_x(panSpeedInit[v], panIdealDir);
            panYSpeed = eng::lengthdir_y(panSpeedInit[v], panIdealDir);
        }
        panIdealDir = eng::point_direction(cx, cy, aimX, aimY);
        double ax = eng::lengthdir_x(panAccel[v], panIdealDir);
        double ay = eng::lengthdir_y(panAccel[v], panIdealDir);
        // The top speed is split along the heading, so a purely horizontal pan leaves practically
        // no vertical speed.
        double lx = std::fabs(eng::lengthdir_x(panSpeedMax[v], panIdealDir));
        double ly = std::fabs(eng::lengthdir_y(panSpeedMax[v], panIdealDir));
        if (panDecelBool[v] == 1 && panDecelFactor[v] != 0) {
            double dist = eng::point_distance(cx, cy, aimX, aimY);
            double spd = std::hypot(panXSpeed, panYSpeed);
            // At speed 32 and factor 0.125 braking begins within 256 pixels; losing 2 a step from
            // there takes 30 + 28 + ... + 0 = 240.
            if (dist < spd / panDecelFactor[v]) {
                ax = -ax;
                ay = -ay;
                // Braking only ever opposes the motion.
                if (panXSpeed == 0 || eng::sign(ax) == eng::sign(panXSpeed)) ax = 0;
                if (panYSpeed == 0 || eng::sign(ay) == eng::sign(panYSpeed)) ay = 0;
            }
        }
        panXSpeed = eng::clamp(panXSpeed + ax, -lx, lx);
        panYSpeed = eng::clamp(panYSpeed + ay, -ly, ly);
        nx = cx + panXSpeed;
        ny = cy + panYSpeed;
    } else if (style == 3) {
        nx = aimX;
        ny = aimY;
    }
    // Stops fixed-speed pans from passing the aim: from 90 towards 100 at 16, 106 becomes 100. The
    // equal case holds a view that is already there. Lerp progress is capped at 1 and needs no
    // such check.
    if (style == 0 || style == 2) {
        if (nx > cx && nx > aimX && cx <= aimX) nx = aimX;
        if (nx < cx && nx < aimX && cx >= aimX) nx = aimX;
        if (ny > cy && ny > aimY && cy <= aimY) ny = aimY;
        if (ny < cy && ny < aimY && cy >= aimY) ny = aimY;
    }
    // The aim is already in range, but the view may start outside a new slot's limits.
    nx = eng::clamp(nx, panLimitLeft[v], std::max(panLimitLeft[v], panLimitRight[v]));
    ny = eng::clamp(ny, panLimitTop[v], std::max(panLimitTop[v], panLimitBottom[v]));
    if (ignoreX[v] == 0) camerax_set(nx);
    if (ignoreY[v] == 0) cameray_set(ny);
    lastAimX = aimX;
    lastAimY = aimY;
    lastTarget = targetObject[v];
    lastView = currentView;
}

// ---- Camera areas ----

VEL_REGISTER(obj_camera_area) {}

obj_camera_area::obj_camera_area() { sprite_index = eng::sprite_find("spr_camera_area"); }

void obj_camera_area::create() {
    visible = false;
    if (collisionObject == -1) collisionObject = obj_mainchara::static_type().id;
    if (targetObject == -1) targetObject = obj_mainchara::static_type().id;
    const eng::RoomData* rd = eng::world().room_data();
    if (rd && rd->name == "room_dw_mansion_dininghall" && scr_sideb_get_phase() == 3) {
        instance_destroy();
        return;
    }
    copy_settings();
    // The copy above did nothing if no camera existed, so it is repeated here. Copying and testing
    // come before the snap, which reads the chosen slot.
    if (!eng::exists<obj_camera_advanced>()) {
        auto* cam = eng::instance_create<obj_camera_advanced>(0, 0);
        copy_settings();
        area_test();
        cam->snap();
    }
}

void obj_camera_area::step() {
    if (copied == 0)
        copy_settings();
    else
        area_test();
}

void obj_camera_area::user_event(int n) {
    if (n == uev::camera_area::copy_settings)
        copy_settings();
    else if (n == uev::camera_area::area_test)
        area_test();
}

// Runs once per area; without a camera it leaves copied at 0 and step tries again.
void obj_camera_area::copy_settings() {
    if (copied == 1) return;
    auto* cam = eng::find<obj_camera_advanced>(0);
    if (!cam) return;
    copied = 1;
    if (overrideDefaultValues == 0) return;
    size_t v = size_t(eng::clamp(myView, 0, 3));
    if (hasTargetObject != 0) cam->targetObject[v] = targetObject;
    if (panLimitLeft != -1) cam->panLimitLeft[v] = panLimitLeft;
    if (panLimitRight != -1) cam->panLimitRight[v] = panLimitRight;
    if (panLimitTop != -1) cam->panLimitTop[v] = panLimitTop;
    if (panLimitBottom != -1) cam->panLimitBottom[v] = panLimitBottom;
    cam->ignoreTargetObjectX[v] = useTargetX;
    cam->ignoreTargetObjectY[v] = useTargetY;
    if (ignoreFreezeArea != -2) cam->ignoreFreezeArea[v] = ignoreFreezeArea;
    cam->targetX[v] = targetX;
    cam->targetY[v] = targetY;
    cam->targetXRelative[v] = targetXRelative;
    cam->targetYRelative[v] = targetYRelative;
    cam->panStyle[v] = panStyle;
    if (panSpeedInit != -1) cam->panSpeedInit[v] = panSpeedInit;
}

void obj_camera_area::area_test() {
    eng::Instance* who = ow_resolve_ref(collisionObject);
    auto* cam = eng::find<obj_camera_advanced>(0);
    if (!who || !cam) return;
    eng::BBox b = eng::instance_bbox(*who);
    // Tests the point under the feet. Box edges are inclusive, so left 10 and right 29 give 20.
    double fx = (b.left + b.right + 1) / 2, fy = b.bottom + 1;
    if (b.empty()) fx = who->x, fy = who->y;
    double l = x, t = y, r = x + sprite_width(), btm = y + sprite_height();
    if (sprite_index < 0) r = x + image_xscale, btm = y + image_yscale;
    if (fx >= l && fx <= r && fy >= t && fy <= btm) {
        cam->currentView = myView;
    } else if (revertViewWhenOutsideArea != 0) {
        // The leeway stops flicker at the border: with a right edge of 200 and 40 of leeway, 230
        // keeps the slot and 241 drops it. An area only gives up its own slot.
        double m = leaveAreaPixelLeeway;
        bool outside_grown = fx < l - m || fx > r + m || fy < t - m || fy > btm + m;
        if (outside_grown && cam->currentView == myView) cam->currentView = defaultOutsideView;
    }
}

// ---- Camera resetter ----

VEL_REGISTER(obj_camera_resetter) {}

// Camera and areas go first, so they cannot pull against the pan that follows.
static void reset_to_player(double frames) {
    obj_mainchara* p = eng::find<obj_mainchara>(0);
    if (p) p->cutscene = 1;
    eng::with<obj_camera_advanced>([](obj_camera_advanced& c) { c.instance_destroy(); });
    eng::with<obj_camera_area>([](obj_camera_area& a) { a.instance_destroy(); });
    if (p) scr_pan_to_obj(*p, frames);
}

void obj_camera_resetter::step() {
    if (timertarg == 0 || timertarg == 1) reset_to_player(20);
    if (timer == 0) reset_to_player(timertarg);
    timer += 1;
    // With timertarg 20 the pan starts on the first step and the player is released on the 21st.
    if (timer >= timertarg + 1) {
        if (obj_mainchara* p = eng::find<obj_mainchara>(0)) p->cutscene = 0;
        instance_destroy();
    }
}
