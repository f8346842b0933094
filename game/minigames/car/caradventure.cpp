/*
 * Runs a scripted ride in which one step counter, talktimer, sets the dialogue, the banana and the
 * end of the traffic. The ride car moves the camera and the player along with it and creates the
 * oncoming cars. Those and the banana report back through their collision handlers, by writing
 * hits, blockeffectcon and bananahit on the car. The hit count feeds back into the ride: it
 * shortens the spawn interval, and from 4 on it ends blocking and makes new cars slower.
 */
#include "game/minigames/car/caradventure.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "engine/render/draw_sprite.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/view.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

// Clears any running text and box first, so a new line replaces the old one instead of overlapping
// it. Speaker and message are set before the box opens.
void caradventure_say(const char* who, const char* text, const char* key) {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    scr_speaker(who);
    msgsetloc(0, text, key);
    if (auto* box = dynamic_cast<obj_dialoguer*>(open_box(1))) box->zurasu = 1;
}

// ---- The ride car ----

VEL_REGISTER(obj_caradventure_car) {}

obj_caradventure_car::obj_caradventure_car() {
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
}

void obj_caradventure_car::create() {
    sprite_index = spr("spr_queen_car_right");
    // The starting height, which commentary compares with y to see whether the player has steered
    // yet.
    remy = y;
}

void obj_caradventure_car::step() {
    // While inactive the timers stand still too, so the script resumes where it stopped.
    if (!active) {
        set_hspeed(0);
        return;
    }
    scr_depth(*this);
    block = 0;
    // Car and camera advance by the same 6 pixels, which keeps the car in place on screen.
    // pause_x_move halts both, while steering and the timers go on.
    const double run = pause_x_move ? 0 : 6;
    set_hspeed(run);
    camerax_set(camerax() + run);
    // In this room the car cannot change height until it reaches x 1080.
    const bool steer = !(in_room("room_dw_city_traffic_4") && x < 1080);
    if (steer) {
        // The limits are tested before the move, so a step can end slightly beyond them: from 238
        // the car still goes to 243.
        if (up_h() && y > 120) y = y - 5;
        if (down_h() && y < 240) y = y + 5;
    }
    if (left_h() && x > camerax() + 20) {
        x = x - 3;
        // Pulling back raises the barrier, but only with fewer than 4 hits. It is cleared at the
        // top of each step, so it lasts only while left is held and there is room to fall back.
        if (hits < 4) block = 1;
    }
    if (right_h() && x < camerax() + 100) x = x + 6;
    if (obj_mainchara* p = eng::find<obj_mainchara>()) {
        // Where the car will stand once this frame's motion has run.
        p->x = x + hspeed() + 85;
        p->y = y;
    }
    ++cartimer;
    // More hits bring denser traffic: 3 hits shorten the wait by 1.5 steps, 12 or more by the full
    // 6. From 860 on no more cars are created, ahead of the crossing announced at 1000.
    if (cartimer >= carthreshold - std::min(hits / 2, 6.0) && talktimer < 860) spawn_car();
    ++talktimer;
    commentary();
    // A blocked car sets 1; here it becomes 2, and the effect runs until its timer reaches 10.
    if (blockeffectcon == 1) {
        blockeffectcon = 2;
        blockeffecttimer = 0;
    }
    if (blockeffectcon == 2 && ++blockeffecttimer >= 10) blockeffectcon = 0;
}

void obj_caradventure_car::spawn_car() {
    double cy;
    // In banana mode cars start near the top or the bottom, which keeps the middle, where the
    // banana comes in at 240, open.
    if (bananamode == 1)
        cy = eng::irandom(1) == 0 ? eng::random_range(110, 150) : eng::random_range(260, 280);
    else
        cy = 100 + eng::random(180);
    // Starts above 140 are pulled down to it, so a draw of 110 becomes 140.
    cy = std::clamp(cy, 140.0, 366.0);
    auto* c = eng::instance_create<obj_caradventure_car_enemy>(camerax() + 700, cy);
    scr_depth(*c);
    // Before the fourth hit cars are 7 faster and mirrored. create has already given them -1 to
    // -4, so they end up at -8 to -11.
    if (hits < 4) {
        c->set_hspeed(c->hspeed() - 7);
        c->image_xscale = -c->image_xscale;
    }
    cartimer = 0;
}

void obj_caradventure_car::commentary() {
    const double t = talktimer;
    if (t == 30) {
        // Still at the starting height, so the player gets a steering hint. Otherwise the hint is
        // skipped and both timers jump ahead by 90.
        if (y == remy) {
            bool pad = eng::is_console();
            if (auto* gc = eng::find<obj_gamecontroller>()) pad = pad || gc->gamepad_active != 0;
            // The PlayStation buttons have no Japanese names in this line: directions only.
            const auto kind = eng::platform_kind();
            if ((kind == eng::PlatformKind::ps4 || kind == eng::PlatformKind::ps5) && global.lang == "ja")
                pad = false;
            if (pad)
                caradventure_say("queen", "* Use the Directional Buttons to Steer/%",
                                 "obj_caradventure_car_slash_Step_0_gml_60_0");
            else
                caradventure_say("queen", "* Steer Up And Down To Avoid Hazards/%",
                                 "obj_caradventure_car_slash_Step_0_gml_62_0");
        } else {
            cartimer = cartimer + 90;
            talktimer = talktimer + 90;
        }
    }
    // Read again because the jump above may have taken the timer from 30 to 120; the next line
    // then plays in this same step.
    const double n = talktimer;
    if (n == 120)
        caradventure_say("queen", "* Careful Do Not Hit The Other Cars/%",
                         "obj_caradventure_car_slash_Step_0_gml_70_0");
    // hittalk keeps this from repeating while hits stays at 1.
    if (n < 270 && hits == 1 && hittalk == 0) {
        hittalk = 1;
        caradventure_say("queen", "* Ha Ha Ha Actually Hit All Of Them/%",
                         "obj_caradventure_car_slash_Step_0_gml_75_0");
    }
    if (n == 300)
        caradventure_say("queen", "* Ah Traffic: The Sweetest Music/%",
                         "obj_caradventure_car_slash_Step_0_gml_80_0");
    if (n == 360)
        caradventure_say("queen", "* I Hear The People Of Your World Adore Traffic/%",
                         "obj_caradventure_car_slash_Step_0_gml_84_0");
    if (n == 450)
        caradventure_say("queen", "* Ivrana Would Love Bumping Into Cars Do You Not Think/%",
                         "obj_caradventure_car_slash_Step_0_gml_88_0");
    if (n == 540)
        caradventure_say("ivrana", "\\E8* Y-yes,^1 she... she probably would./%",
                         "obj_caradventure_car_slash_Step_0_gml_92_0");
    if (n == 640) {
        if (auto* w = eng::find<obj_writer>()) w->forcebutton1 = 1;
        // Switched on 60 steps before the banana appears, so the middle of the road has time to
        // empty.
        bananamode = 1;
        caradventure_say("queen", "* STOP EVERYTHING/%", "obj_caradventure_car_slash_Step_0_gml_97_0");
    }
    if (n == 700) {
        auto* b = eng::instance_create<obj_caradventure_object>(camerax() + 660, 240);
        (void)b;
        caradventure_say("queen", "* A Banana On The Road!^1 Get It Get It/%",
                         "obj_caradventure_car_slash_Step_0_gml_103_0");
    }
    if (n == 900 && bananahit == 0)
        caradventure_say("queen", "* You Are Going To Get Sick Without Potassium/%",
                         "obj_caradventure_car_slash_Step_0_gml_108_0");
    if (n == 1000)
        caradventure_say("queen", "* Crossing Ahead!^1 Prepare To Stop/%",
                         "obj_caradventure_car_slash_Step_0_gml_112_0");
    if (n == 1060) {
        if (auto* w = eng::find<obj_writer>())
            if (w->halt != writer_halt::typing) w->forcebutton1 = 1;
        finish_convo = true;
    }
}

void obj_caradventure_car::draw() {
    draw_self();
    const int barrier = spr("spr_caradventure_car_barrier");
    // The frame follows the car's position, so at 6 pixels a step the barrier advances 1.5 frames.
    if (block == 1) eng::draw_sprite_ext(barrier, x / 4, x, y, 2, 2, 0, 0xFFFFFF, 0.8);
    // Two copies slide ahead and fade. At timer 5 they are 10 and 20 pixels out, with alpha 0.5
    // and 0.3.
    if (blockeffectcon == 2) {
        const double c = blockeffecttimer;
        eng::draw_sprite_ext(barrier, x / 4, x + 2 * c, y, 2, 2, 0, 0xFFFFFF, 1 - c / 10);
        eng::draw_sprite_ext(barrier, x / 4, x + 4 * c, y, 2, 2, 0, 0xFFFFFF, 0.8 - c / 10);
    }
}

// ---- Oncoming traffic ----

VEL_REGISTER(obj_caradventure_car_enemy) {
    f.collision<obj_caradventure_car>(&obj_caradventure_car_enemy::on_ride);
}

obj_caradventure_car_enemy::obj_caradventure_car_enemy() {
    image_xscale = 2;
    image_yscale = 2;
}

void obj_caradventure_car_enemy::create() {
    sprite_index = spr("spr_traffic_car_side_legs");
    const double speed = -(std::round(eng::random(3)) + 1);
    set_hspeed(speed);
    image_speed = std::fabs(speed) / 16;
    // irandom(11) includes both ends, so one car in twelve is the small kind, with its legs moving
    // twice as fast.
    if (eng::irandom(11) == 0) {
        sprite_index = spr("spr_traffic_car_side_legs_small_right");
        small = 1;
        image_speed = image_speed * 2;
    }
}

void obj_caradventure_car_enemy::step() {
    if (hitted == 1) {
        rottimer = rottimer - 1;
        // Counting from 4 to below 0 takes five steps, so a struck car makes a quarter turn every
        // fifth step.
        if (rottimer < 0) {
            rottimer = 4;
            image_angle = image_angle + 90;
        }
    }
    // A struck car flies upward, so it leaves at the top.
    if (y <= -100) instance_destroy();
}

// Without the barrier the car is struck, counted once through hitted, and thrown up and to the
// right. With it the car is only pushed back and nothing is counted.
void obj_caradventure_car_enemy::on_ride(obj_caradventure_car& car) {
    if (car.block == 0) {
        if (hitted != 0) return;
        car.hits = car.hits + 1;
        image_speed = 0;
        image_index = 1;
        hitted = 1;
        set_hspeed(12);
        set_vspeed(-12);
        set_flag(carcrashes, flag(carcrashes) + 1);
        ow::sound(small == 1 ? "snd_smallcar_yelp" : "snd_bigcar_yelp");
        ow::sound(small == 1 ? "snd_hitcar_little" : "snd_hitcar");
        return;
    }
    car.blockeffectcon = 1;
    x = x + 6;
    set_hspeed(12);
    // A pull to the left against the speed of 12: after 24 steps the car stands still, then comes
    // on again.
    gravity = 0.5;
    gravity_direction = 180;
}

// ---- The banana ----

VEL_REGISTER(obj_caradventure_object) {
    f.collision<obj_caradventure_car>(&obj_caradventure_object::on_ride);
}

obj_caradventure_object::obj_caradventure_object() {
    image_xscale = 2;
    image_yscale = 2;
}

void obj_caradventure_object::create() {
    sprite_index = spr("spr_caradventure_banana");
    set_hspeed(-3);
    image_speed = 0.25;
    scr_depth(*this);
}

void obj_caradventure_object::step() {
    // Traffic gives way around the banana: above it up, below it down.
    const double h = sprite_height();
    eng::with<obj_caradventure_car_enemy>([&](obj_caradventure_car_enemy& c) {
        if (eng::instances_overlap(c, *this)) c.y = c.y - 4;
    });
    // Moves the banana down by its own height just for the second overlap test, so cars below it
    // are found and pushed down. Without the restore it would sink further each step.
    const double keep = y;
    y = y + h;
    eng::with<obj_caradventure_car_enemy>([&](obj_caradventure_car_enemy& c) {
        if (eng::instances_overlap(c, *this)) c.y = c.y + 4;
    });
    y = keep;
}

void obj_caradventure_object::on_ride(obj_caradventure_car& car) {
    ow::sound("snd_banana_get");
    ow::sound("snd_banana_chime");
    // Keeps the line at 900 about the missed banana from playing.
    car.bananahit = 1;
    caradventure_say("queen", "* Excellent!^1 Potassium Levels Restored/%",
                     "obj_caradventure_object_slash_Collision_gml_5_0");
    instance_destroy();
}
