/*
 * Drives the joke as a chain of stages held in the controller's `con`. Passing the controller's x
 * brings in a car, whose on_player() adds up hits and finally sets `con` to 2 from outside. The
 * controller then blacks out the screen, drops the fallen figure, shows the picture and sends a
 * second car, which wears the picture away through on_picture(). Once the picture's stored id no
 * longer resolves, a last countdown leads to the room change.
 */
#include "game/minigames/car/dogcar.h"

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/present/dmgwriter.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/names.h"

namespace {
constexpr double dog_dollar = 33;

void ram_sounds() {
    for (const char* s : {"snd_hurt1", "snd_dogcar_bark"}) {
        snd_stop(snd_find(s));
        ow::sound(s);
    }
}

void hit_flash(double x, double y, double depth) {
    auto* a = eng::instance_create<obj_animation>(x, y + 40);
    a->sprite_index = spr("spr_dogcar_hit");
    a->image_xscale = 2;
    a->image_yscale = 2;
    a->depth = depth;
}
}  // namespace

VEL_REGISTER(obj_dogcar_controller) {}

void obj_dogcar_controller::create() {
    // Lower depths draw on top: the black rectangle at -100 hides the room, while the picture
    // (-150), the car and fallen figure (-200) still show over it.
    depth = -100;
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
}

void obj_dogcar_controller::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    // The party is set down after the room's own creation: Vrell walks this street alone.
    if (con == 0) eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    if (con == 0 && p && p->x >= x) {
        auto* d = eng::instance_create<obj_dogcar>(camerax() + 700, p->y);
        dogcar = d->id;
        con = 1;
    }
    if (con == 2) {
        global.interact = interact::scene;
        if (p) p->alarm[1] = -1;
        black = 1;
        eng::with<obj_dogcar>([](obj_dogcar& d) { d.instance_destroy(); });
        eng::with<obj_animation>([](obj_animation& a) { a.instance_destroy(); });
        eng::with<obj_dmgwriter>([](obj_dmgwriter& w) { w.instance_destroy(); });
        // Silencing comes before the break sound, which would be cut off if it were played first.
        snd_stop_all();
        snd_free_all();
        ow::sound("snd_break2");
        obj_marker* m = scr_dark_marker(p ? p->x : x, p ? p->y : y, spr("spr_vrell_fallen_dw"));
        m->depth = -200;
        fellvrell = m->id;
        timer = 0;
        con = 3;
        return;
    }
    // `&&` keeps `timer` still outside stage 3. On the 45th count stage 4 runs within the same
    // step.
    if (con == 3 && ++timer >= 45) con = 4;
    if (con == 4) {
        mus_initloop("gameover_short.ogg");
        auto* g = eng::instance_create<obj_dogcar_gameover>(camerax() + 110, cameray() + 100);
        gameover = g->id;
        timer = 0;
        con = 5;
        return;
    }
    if (con == 5) {
        if (eng::Instance* f = inst(fellvrell)) {
            f->image_alpha -= 0.04;
            f->y = f->y + 4;
        }
        if (++timer >= 120) {
            con = 6;
            timer = 0;
            snd_free_all();
            const eng::Instance* g = inst(gameover);
            // create() sets speed -24 and mode 0, so both are overwritten afterwards. Mode 1 turns
            // off the chase in step() and the hits in on_player().
            auto* d = eng::instance_create<obj_dogcar>(camerax() + 700, (g ? g->y : cameray() + 100) + 50);
            d->set_hspeed(-30);
            d->mode = 1;
            dogcar = d->id;
        }
        return;
    }
    if (con == 6 && !inst(gameover)) {
        if (++timer >= 100) {
            // No branch handles stage 7, so the item and the room change are not repeated on a
            // later step.
            con = 7;
            set_flag(citymanroom, 1);
            global.interact = interact::free;
            global.facing = 0;
            auto* fade = eng::instance_create<obj_persistentfadein>(0, 0);
            fade->image_alpha = 6;
            fade->fadespeed = -2;
            scr_itemget(dog_dollar);
            const int moss = eng::world().rooms().find("room_dw_city_moss");
            if (moss >= 0) eng::world().goto_room(moss);
        }
    }
}

void obj_dogcar_controller::draw() {
    if (black != 1) return;
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(-99, -99, 9999, 9999, false);
    eng::draw_set_colour(eng::c_white);
}

// ---- The dog car ----

VEL_REGISTER(obj_dogcar) {
    f.collision<obj_mainchara>(&obj_dogcar::on_player);
    f.collision<obj_dogcar_gameover>(&obj_dogcar::on_picture);
}

obj_dogcar::obj_dogcar() {
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0.5;
    depth = -200;
}

void obj_dogcar::create() {
    sprite_index = spr("spr_dogcar");
    ow::sound("snd_car_honk");
    set_hspeed(-24);
    mode = 0;
    if (obj_mainchara* p = eng::find<obj_mainchara>()) p->battlemode = 1;
}

void obj_dogcar::step() {
    if (mode != 0) return;
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (!p) return;
    // Copying the player's height means walking up or down does not avoid the car. Once level with
    // the player or past him it is pushed 20 right, which cuts its -24 to a crawl of -4 a step.
    y = p->y - 10;
    if (x <= p->x) x = x + 20;
}

void obj_dogcar::on_player(obj_mainchara& p) {
    if (mode != 0) return;
    ram_sounds();
    hit_flash(x, y, depth);
    // Throws the car back two steps of travel (2 * 24) so that it rams again.
    x = x + 48;
    auto* d = eng::instance_create<obj_dmgwriter>(p.x, p.y + p.myheight - 24);
    d->damage = 2 + eng::irandom(3);
    d->type = 0;
    d->depth = -100;
    d->set_hspeed(-10);
    global.interact = interact::scene;
    p.alarm[1] = 1;
    // Counts a fixed 4 whatever number is shown, so 120 is reached on the 30th hit.
    fakedamage = fakedamage + 4;
    if (fakedamage >= 120)
        eng::with<obj_dogcar_controller>([](obj_dogcar_controller& c) { c.con = 2; });
}

void obj_dogcar::on_picture(obj_dogcar_gameover& g) {
    ram_sounds();
    hit_flash(x, y, -300);
    x = x + 36;
    // From a width of 1, eleven hits leave 0.12 and the twelfth 0.04, which destroys the picture
    // and releases the controller's stage 6.
    g.image_xscale = g.image_xscale - 0.08;
    if (g.image_xscale <= 0.08) g.instance_destroy();
}

// ---- The fake game-over picture ----

VEL_REGISTER(obj_dogcar_gameover) {}

obj_dogcar_gameover::obj_dogcar_gameover() {
    depth = -150;
    image_alpha = 0;
}

void obj_dogcar_gameover::step() {
    if (sprite_index < 0) sprite_index = spr("spr_gameover_title");
    if (image_alpha < 1) image_alpha += 0.031;
}
