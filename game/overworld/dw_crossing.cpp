#include "game/overworld/dw_crossing.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/mathx.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/globals.h"
#include "game/overworld/camera.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/external.h"
#include "game/overworld/interact.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_audio.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_ids.h"
#include "game/overworld/obj_savepoint.h"

VEL_REGISTER(obj_dw_transition) {
    using T = obj_dw_transition;
    f.add("con", &T::con); f.add("timer", &T::timer); f.add("index", &T::index);
    f.add("vrell_x", &T::vrell_x); f.add("vrell_y", &T::vrell_y);
    f.add("zun_x", &T::zun_x); f.add("zun_y", &T::zun_y);
    f.add("zun_v", &T::zun_v); f.add("zun_f", &T::zun_f);
    f.add("vrell_only", &T::vrell_only); f.add("finaly", &T::finaly);
    f.add("quick_mode", &T::quick_mode); f.add("skiprunback", &T::skiprunback);
    f.add("nextroom", &T::nextroom); f.add("linecon", &T::linecon);
    f.add("rect_draw", &T::rect_draw); f.add("dz", &T::dz);
}
VEL_REGISTER(obj_dw_transition_particle) {}
VEL_REGISTER(obj_dw_transition_interactable) {
    f.add("con", &obj_dw_transition_interactable::con);
    f.add("talking", &obj_dw_transition_interactable::talking);
    f.add("myinteract", &obj_dw_transition_interactable::myinteract);
}
VEL_REGISTER(obj_dw_leave) {
    using T = obj_dw_leave;
    f.add("con", &T::con); f.add("top", &T::top); f.add("bottom", &T::bottom);
    f.add("vrell_only", &T::vrell_only); f.add("vrell_x", &T::vrell_x); f.add("vrell_y", &T::vrell_y);
    f.add("zun_x", &T::zun_x); f.add("zun_y", &T::zun_y); f.add("nextroom", &T::nextroom);
    f.add("stopcon", &T::stopcon);
    f.collision<obj_mainchara>(&T::on_player);
}

void obj_dw_transition::create() {
    if (eng::count<obj_dw_transition>() > 1) {
        instance_destroy();
        return;
    }
    persistent = true;
    depth = 100;
    vrell_x = camerax() + 134;
    vrell_y = cameray() + 94;
    zun_x = camerax() + 162;
    zun_y = cameray() + 86;
    dz = 1 + global.darkzone;
    nextroom = scr_get_room_by_id(global.plot == 9 ? 20071 : 20070);
}

void obj_dw_transition::begin_step() {
    if (con == 34 && timer == 26)
        eng::with<obj_mainchara>([](obj_mainchara& p) { p.cutscene = 1; });
}

// The fall keeps its states in the step, so it runs the same whether or not frames are
// drawn (headless runs skip drawing).
void obj_dw_transition::step() {
    index += 1;
    if (zun_f != 0) zun_v = zun_v > 0 ? std::max(0.0, zun_v - zun_f) : std::min(0.0, zun_v + zun_f);
    zun_y += zun_v;
    vrell_y += zun_v;
    if (shake != 0) shake = -(shake - eng::sign(shake));
    bool quick = quick_mode == 1;
    if (con == 8) {
        ow::mus_volume(global.currentsong[1], 0, 30);
        eng::with<obj_mainchara>([](obj_mainchara& p) { p.cutscene = 1; });
        ow::set_on_all("obj_vrell_headobj", "follow", 0);
        zun_v = 1.2;
        timer = 0;
        con = 9;
        return;
    }
    if (con == 9) {
        timer += 1;
        if (timer == 1 && (quick || skiprunback == 1)) {
            ow::snd_free(-1);
            if (skiprunback != 1) ow::sound("snd_locker");
            zun_v = 6;
            zun_f = 0.4;
            timer = 45;
            vrell_x -= 4;
        }
        if (timer == 30) {
            ow::snd_free(-1);
            ow::sound("snd_locker");
            ow::destroy_all("obj_darkdoor");
            zun_v = 0;
            vrell_x -= 4;
        }
        if (timer == 60) {
            zun_v = -5;
            zun_f = 0;
        }
        if (timer > 60 && timer < 68) vrell_y -= 1;
        if (timer == 68) {
            zun_f = 0.15;
            zun_v = -4;
            zun_y -= 2;
            zun_x -= 2;
            con = 16;
            timer = 0;
            rect_draw = 1;
        }
        return;
    }
    timer += 1;
    if (con == 16) {
        if (zun_v == 0) {
            zun_f = 0;
            zun_v += 0.005;
        }
        if (timer >= (quick ? 30 : 80)) {
            linecon = 1;
            rem_vx = vrell_x;
            rem_zx = zun_x;
            con = 18;
            timer = 0;
        }
    } else if (con == 18) {
        if (quick) timer += 1;
        zun_x = rem_zx - 60 * eng::dsin(2.5 * timer);
        if (vrell_only == 0) vrell_x = rem_vx + 60 * eng::dsin(2.5 * timer);
        if (timer >= 35) {
            con = 19;
            timer = 0;
        }
    } else if (con == 19) {
        if (quick || timer >= 8) {
            con = 30;
            timer = 0;
        }
    } else if (con == 30) {
        if (timer >= (quick ? 8 : 15)) {
            con = 31;
            timer = 0;
        }
    } else if (con == 31) {
        if (timer == 15) {
            ow::set_on_all("obj_vrell_headobj", "breakcon", 1);
            const eng::RoomData* rd = eng::world().room_data();
            if (rd && rd->name == "room_library") {
                ow::sound("snd_sparkle");
                if (scr_keyitemremove) scr_keyitemremove(9);
            }
        }
        if (timer >= (quick ? 40 : 130)) {
            if (quick) linecon = 0;
            vrell_x = std::round(vrell_x);
            vrell_y = std::round(vrell_y);
            zun_x = std::round(zun_x);
            zun_y = std::round(zun_y);
            zun_v = -0.2;
            zun_f = 0.01;
            con = 32;
            timer = 0;
        }
    } else if (con == 32) {
        if (timer == 1) {
            obj_marker* m = scr_dark_marker(-9999, -9999, eng::sprite_find("spr_pixel_white"));
            m->image_blend = eng::c_black;
            m->image_xscale = m->image_yscale = 999;
            m->depth = 150;
            m->persistent = true;
            cover = m->id;
        }
        if (timer == 3)
            if (eng::Instance* c = eng::world().find_id(int(cover))) c->x = -10, c->y = 0;
        if (timer <= 7) zun_v -= 0.5;
        else if (timer <= 11) zun_f = 0, zun_v += 1;
        else zun_v += 4;
        if (timer >= 14) {
            zun_v = 13;
            rect_draw = 0;
            con = 33;
            timer = quick ? 30 : 0;
        }
    } else if (con == 33) {
        if (timer == 14) linecon = 0;
        if (timer == 30 && !quick) {
            zun_y = -20;
            vrell_y = -14;
        }
        if (timer > 30) {
            if (timer == 39 || (skiprunback == 1 && timer == 36)) ow::sound("snd_impact");
            if (zun_y >= finaly - 8) {
                zun_y = finaly;
                vrell_y = finaly + 6;
                zun_v = 0;
                shake = 8;
                rem_vx = vrell_x - camerax();
                rem_vy = vrell_y - cameray();
                rem_zx = zun_x - camerax();
                rem_zy = zun_y - cameray();
                con = 34;
                timer = quick ? 14 : 0;
            }
        }
    } else if (con == 34) {
        if (timer == 26) {
            vrell_x = rem_vx;
            vrell_y = rem_vy;
            zun_x = rem_zx;
            zun_y = rem_zy;
            if (global.flag[302] == 1) global.flag[302] = 2;
            if (scr_become_dark) scr_become_dark();
            dz = 2;
            if (nextroom >= 0) eng::world().goto_room(int(nextroom));
        }
        if (timer == 27) {
            ow::sound("snd_dtrans_land");
            eng::with<obj_mainchara>([](obj_mainchara& p) {
                p.x = -999;
                p.cutscene = 1;
                p.visible = false;
            });
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
                c.x = -999;
                c.visible = false;
            });
            if (global.chapter == 2 && global.plot == 9) {
                vrell_y += 200;
                cameray_set(cameray() + 400);
            }
        }
        if (timer >= 30 && timer < 60)
            if (eng::Instance* c = eng::world().find_id(int(cover)))
                c->image_alpha -= quick ? 0.1 : 0.05;
        if (timer == 55) {
            if (eng::Instance* c = eng::world().find_id(int(cover))) c->instance_destroy();
            global.interact = 0;
            global.facing = 0;
            eng::with<obj_mainchara>([this](obj_mainchara& p) {
                p.x = 2 * vrell_x + 8;
                p.y = 2 * vrell_y + 4;
                p.visible = true;
            });
            if (auto* c1 = eng::get<obj_caterpillarchara>(int(global.cinstance[1]))) c1->instance_destroy();
            if (vrell_only == 0) {
                if (auto* c0 = eng::get<obj_caterpillarchara>(int(global.cinstance[0]))) {
                    c0->x = 2 * zun_x + 10;
                    c0->y = 2 * zun_y;
                }
                eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
                    c.visible = true;
                    scr_caterpillar_interpolate(c);
                    size_t t = size_t(c.target);
                    if (t < c.facing.size()) c.facing[t] = 0;
                    c.sprite_index = c.dsprite;
                });
            }
            instance_destroy();
        }
    }
    if (linecon == 1 && eng::type_find("obj_dw_transition_line")) {
        ow::create_named("obj_dw_transition_line", camerax() + 70 - 70 * std::sin(eng::random(eng::pi / 2)), 260);
        ow::create_named("obj_dw_transition_line", camerax() + 250 + 70 * std::sin(eng::random(eng::pi / 2)), 260);
    }
}

void obj_dw_transition_particle::create() {
    image_xscale = image_yscale = 2;
    set_vspeed(-2);
    set_hspeed(-1 + eng::random(2));
    friction = 0.07;
}

void obj_dw_transition_particle::step() {
    image_alpha -= 0.05;
    if (image_alpha <= 0.0001) instance_destroy();
}

void obj_dw_transition_interactable::create() {
    con = talking = myinteract = 0;
    auto* b = eng::instance_create<obj_solidblock>(x, y);
    b->image_xscale = 8;
    b->image_yscale = image_yscale;
}

void obj_dw_transition_interactable::user_event(int n) {
    if (n != 0) return;
    talking = (global.plot == 17 && global.chapter == 2) ? 1 : 0;
    if (talking == 0 && !ow::type_has_instances("obj_persistentfadein")) {
        myinteract = 1;
        global.interact = 1;
        con = 1;
    } else if (talking == 1) {
        global.interact = 1;
        talking = 2;
        myinteract = 3;
        global.msg[0] = "* (Can't go back there for now.)/%";
        ow_open_dialogue();
    }
}

void obj_dw_transition_interactable::step() {
    if (talking == 2 && !ow::type_has_instances("obj_dialoguer")) {
        global.interact = 0;
        talking = 0;
        myinteract = 0;
        global.facing = 0;
    }
    if (con == 1) {
        bool z = scr_havechar(2);
        eng::with<obj_mainchara>([z](obj_mainchara& p) {
            p.cutscene = 1;
            p.x = z ? 285 : 300;
            p.y = 100;
        });
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
        camerax_set(151);
        cameray_set(0);
        con = 2;
        alarm[4] = 7;
    } else if (con == 3) {
        obj_mainchara* p = eng::find<obj_mainchara>(0);
        if (p) p->visible = false;
        auto* t = eng::instance_create<obj_dw_transition>(x, y);
        if (t && t->is_alive()) {
            t->quick_mode = 1;
            if (!scr_havechar(2) && p) {
                t->vrell_x = p->x;
                t->vrell_y = p->y;
                t->vrell_only = 1;
            }
        }
        con = 4;
    }
}

void obj_dw_leave::create() {
    if (eng::exists<obj_dw_transition>()) {
        instance_destroy();
        return;
    }
    image_xscale = image_yscale = 2;
    image_speed = 0;
    con = 0;
    vrell_only = scr_havechar(2) ? 0 : 1;
    vrell_x = vrell_only ? x - 24 : x + 12;
    vrell_y = y - 80;
    zun_x = x - 60;
    zun_y = y - 94;
    nextroom = scr_get_room_by_id(20062);
    if (eng::count<obj_dw_leave>() == 1 && top == 0) {
        bottom = 1;
        depth = 500000;
        auto* t = eng::instance_create<obj_dw_leave>(x, y);
        t->top = 1;
        t->bottom = 0;
        t->depth = 5000;
    }
    stopcon = (global.plot == 16 && global.chapter == 2) ? 1 : 0;
}

void obj_dw_leave::on_player(obj_mainchara&) {
    if (bottom == 1 && con == 0 && global.interact == 0) {
        global.interact = 1;
        con = 10;
    }
}

void obj_dw_leave::step() {
    if (stopcon == 1 && global.interact == 0) {
        obj_mainchara* p = eng::find<obj_mainchara>(0);
        obj_markerX* m = eng::find<obj_markerX>(0);
        if (p && m && p->y <= m->y - 8) {
            global.interact = 1;
            stopcon = 2;
            p->y = m->y - 4;
            global.facing = 0;
            global.msg[0] = "\\EN* Not yet! We still have to finish the tour./";
            global.msg[1] = "\\EK* Yeah, don't go yet!/%";
            ow_open_dialogue();
        }
    } else if (stopcon == 2 && !ow::type_has_instances("obj_dialoguer")) {
        stopcon = 1;
        global.interact = 0;
    }
    if (bottom == 1) {
        if (con == 10) {
            ow::mus_volume(global.currentsong[1], 0, 30);
            eng::with<obj_mainchara>([](obj_mainchara& p) { p.visible = false; });
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
                if (!c.visible) return;
                obj_marker* m = scr_dark_marker(c.x, c.y, c.sprite_index);
                m->depth = 510000;
                if (c.name == "akwen") {
                    m->sprite_index = eng::sprite_find("spr_akwen_wave_start");
                    m->image_speed = 0.2;
                }
                c.visible = false;
            });
            counter = 0;
            con = 11;
        } else if (con == 11) {
            counter += 1;
            if (counter >= 11) {
                con = 15;
                eng::with<obj_dw_leave>([](obj_dw_leave& t) {
                    if (t.top == 1) t.con = 1;
                });
            }
        }
        if (con == 15) {
            risespeed -= 0.2;
            vrell_y += risespeed;
            zun_y += risespeed;
        }
    } else {
        if (eng::random(2) < 1) {
            auto* pt = eng::instance_create<obj_dw_transition_particle>(
                x + eng::random_range(-sprite_width() / 2, sprite_width() / 2), y - eng::random(sprite_height()));
            (void)pt;
        }
        if (con == 1) {
            ow::sound("snd_dtrans_lw");
            eng::with<obj_dw_leave>([](obj_dw_leave& b) {
                if (b.bottom == 1) b.risespeed = 1;
            });
            flash = 0;
            risespeed = -10;
            con = 2;
        } else if (con == 2) {
            flash += 0.001;
            risespeed += 0.5 + 20 * flash;
            if (risespeed / 80 >= 1.2) {
                if (eng::Instance* fi = ow::create_named("obj_persistentfadein", 0, 0))
                    fi->image_blend = eng::c_white;
                global.interact = 3;
                global.entrance = 24;
                ow::snd_free(global.currentsong[0]);
                if (scr_become_light) scr_become_light();
                if (global.chapter == 2 && global.plot == 16) scr_losechar();
                if (nextroom >= 0) eng::world().goto_room(int(nextroom));
                con = 3;
            }
        }
    }
}
