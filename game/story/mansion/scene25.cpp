#include "game/story/mansion/scene25.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battle_start.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/tensionbar.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/bosses/queen/obj_ulwickplug_enemy.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scene_functions.h"
#include "game/fx/moving_props.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/state/globals.h"
#include "game/text/obj_face.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_scene25) { story_scene::fields(f); }

namespace {

// Tempflag: the queen's battle was started this run, so a retry plays the short lead-in.
constexpr size_t kRetryScene25 = 31;

// key(41) gives "obj_ch2_scene25_slash_Step_0_line_41_0". The numbers are text ids and not an
// order: the Queen's first speech runs 4, 41, 42, 5.
std::string key(int n) { return "obj_ch2_scene25_slash_Step_0_line_" + std::to_string(n) + "_0"; }

void save_point() {
    auto* s = eng::instance_create<obj_savepoint>(905, 40);
    scr_depth(*s);
}

// Used for the figure that waits hidden through the scene and for the one on later visits.
// rivalspared picks the sprite: 1 gives the plain kneel, anything else the burnt one.
obj_npc_sign* kneeling_figure(bool hidden) {
    auto* s = eng::instance_create<obj_npc_sign>(895, 228);
    s->sprite_index = spr(global.flag[velflags::rivalspared] == 1 ? "spr_ulwick_hurt_kneel" : "spr_ulwick_hurt_kneel_burnt");
    scr_depth(*s);
    s->visible = !hidden;
    return s;
}

}  // namespace

void obj_ch2_scene25::create() {
    if (scr_sideb_get_phase() >= 3 || !in_chapter()) {
        instance_destroy();
        return;
    }
    // The scene has been played already, so its end state is set up and the controller goes.
    if (global.plot >= 165) {
        save_point();
        kneeling_figure(false);
        instance_destroy();
        return;
    }
    // Puts the player far left of the x 650 trigger, so the lead-in has to be walked into.
    if (obj_mainchara* p = player()) {
        p->x = 26;
        p->y = 246;
    }
    shortened = global.tempflag[kRetryScene25].num() == 1 ? 1 : 0;
    // Made now but kept hidden. The tail of the aftermath moves it to the actor's place and shows
    // it.
    ulwicknpc = kneeling_figure(true)->id;
    ulwick_npc_realign = 0;
    ulwick_full_spare = 0;
    con = -1;
}

// con runs -1 waiting, 1 set just before the lead-in is queued, 10 lead-in queued, 19 and 20
// fight, 21 and 22 swap, 24 end of battle, 59 and 60 aftermath, 0 finished. The odd values before
// 20, 22 and 60 are wait_then delays, which count on to the next number.
void obj_ch2_scene25::step() {
    obj_mainchara* p = player();
    if (con == -1 && p && p->x > 650) {
        con = 1;
        take_control(1);
        lead_in();
    }
    // con is 10 as soon as the lead-in has been queued, long before it has played. customcon shows
    // that the queue has reached its c_waitcustom, so both are needed.
    if (con == 10 && customcon == 1) battle();
    if (con == 20 && eng::exists<obj_battlecontroller>()) battle_end();
    if (con == 22) swap_back();
    if (con == 24) {
        // When Ulwick was freed, the battle controller is hidden but still alive, so the end is
        // read from global.fighting. In the other ending swap_back destroys the controller, and
        // its absence is the signal.
        const bool over = ulwick_full_spare == 1 ? global.fighting == 0 : !eng::exists<obj_battlecontroller>();
        if (over) aftermath();
    }
    // The cutscene master goes when the queue has played its final c_terminatekillactors.
    if (con == 60 && !eng::exists<obj_cutscene_master>()) finish();
    // Set by a queued command near the end of the tail. It is cleared first, so the move happens
    // once, and the hidden figure ends up exactly where the actor stands.
    if (ulwick_npc_realign == 1) {
        ulwick_npc_realign = 0;
        if (eng::Instance* n = inst(ulwicknpc))
            if (eng::Instance* u = inst(ul_actor)) {
                n->x = u->x;
                n->y = u->y;
            }
    }
}

void obj_ch2_scene25::lead_in() {
    begin_queue();
    cast_party();
    // A negative slot means that companion isn't in the party, so commands for zu and ak are
    // guarded by this test throughout the scene.
    if (zu >= 0) {
        c_sel(zu);
        c_facing("zunkaunhappy");
    }
    if (ak >= 0) {
        c_sel(ak);
        c_facing("akwenunhappy");
    }
    // Both wires wait above the room at y -100. The first drops in this lead-in; the second is
    // used in the ending where Ulwick is still plugged in.
    auto* wire = eng::instance_create<obj_ulwick_wire>(900, -100);
    ulwick_wire = wire->id;
    auto* wire2 = eng::instance_create<obj_ulwick_wire_release_example_2>(900, -100);
    ulwick_wire2 = wire2->id;
    qu = actor_count + 1;
    auto& q = add_actor(qu, 1058, 125, "queen", "r");
    q.sprite_index = spr("spr_queen_chair_2_right");
    q.auto_walk = 0;
    q.image_speed = 0.25;
    qu_actor = q.id;
    ul = actor_count + 2;
    // Starts 200 pixels above the top of the view, out of sight; he is placed in the room after
    // the fight.
    auto& u = add_actor(ul, 970, cameray() - 200, "ulwick", "d");
    u.sprite_index = spr("spr_cutscene_25_ulwick_plug_removed");
    ul_actor = u.id;
    // The chair's flame is a marker of its own, drawn behind the chair. Registering it as an actor
    // lets c_sel address it like the others, and the negative xscale mirrors it to match the chair
    // facing right.
    obj_marker* flame = scr_dark_marker(q.x, q.y, spr("spr_queen_chair_flame"));
    flame->depth = q.depth + 100;
    flame->image_xscale = -2;
    flame->image_speed = 0.25;
    qu_flame = actor_count + 3;
    scr_actor_setup_nofacing(qu_flame, *flame, "qu_flame");
    qu_flame_actor = flame->id;

    // Her poses: the chair turned to the party, and her laugh, whose flame flares with it.
    auto seated = [this] {
        c_sel(qu);
        c_sprite(spr("spr_queen_chair_2"));
        c_sel(qu_flame);
        c_sprite(spr("spr_queen_chair_flame"));
    };
    auto laugh = [this](const char* pose) {
        c_sel(qu);
        c_sprite(spr(pose));
        c_sel(qu_flame);
        c_sprite(spr("spr_queen_chair_flame_ohoho"));
        c_soundplay(eng::Value("snd_queen_laugh"));
    };
    const double heroes[3] = {vr, zu, ak};

    // A direct call, so the fade begins while the queue is still being built. Its 60 frames are
    // over before the queued c_mus("free") stops the music.
    mus_volume(global.currentsong[1], 0, 60);
    if (zu >= 0) {
        c_sel(zu);
        c_emote("!", 30, 30);
        c_facing("r");
    }
    c_wait(30);
    c_msgside("bottom");
    queue_line("zunka", "* There she is!/%", key(1));
    c_msgside("any");
    c_pannable(1);
    c_panspeed(10, 0, 25);
    c_sel(vr);
    c_walkdirect(790, 195, 15);
    // One frame after the 15-frame walk ends, so the walk's own direction doesn't override the new
    // facing.
    c_delayfacing(16, "r");
    if (ak >= 0) {
        c_sel(ak);
        c_walkdirect(740, 228, 15);
        c_delayfacing(16, "r");
    }
    if (zu >= 0) {
        c_sel(zu);
        c_walkdirect(740, 150, 15);
        c_delayfacing(16, "r");
    }
    c_wait(60);
    c_mus("free");
    if (shortened == 0) {
        if (zu >= 0) {
            c_sel(zu);
            c_walkdirect(860, 150, 15);
        }
        c_wait(16);
        queue_line("zunka", "* Queen! Stop right there!/%", key(2));
    }
    c_sel(qu);
    c_emote("!", 30);
    seated();
    c_sel(qu_flame);
    // From -2 to 2 mirrors the flame as the chair turns toward the party.
    c_var_instance(qu_flame_actor, "image_xscale", eng::Value(2.0));
    c_stickto(qu_actor, 100);
    c_wait(30);
    // The retry path returns early, so it has to end just like the long one: actors handed back,
    // c_waitcustom queued and con set to 10. Without those the battle wouldn't start.
    if (shortened == 1) {
        // A retry: no speeches, the wire drops and the fight follows.
        c_var_lerp_instance(ulwick_wire, "y", -100.0, 175, 10);
        // The same 10 frames as the wire's drop, so the crash sounds as it lands.
        c_wait(10);
        c_soundplay(eng::Value("snd_crash"));
        if (zu >= 0) {
            c_sel(zu);
            c_sprite(spr("spr_zunka_startled"));
        }
        if (ak >= 0) {
            c_sel(ak);
            c_sprite(spr("spr_akwen_startled"));
        }
        c_wait(30);
        laugh("spr_queen_chair_ohoho_1");
        c_wait(30);
        seated();
        c_actortovrell();
        c_actortocaterpillar();
        c_waitcustom();
        con = 10;
        return;
    }
    c_mus("free_all");
    c_speaker("queen");
    c_msgsetloc(0, "* Welcome, Little Ones. You Are Just In Time./", key(4));
    c_msgnextloc("* In A Few Moments My Wires Will Reach Every Screen In This World./", key(41));
    c_msgnextloc("* Every Phone^1, Every Billboard^1, Every Little Doorbell./", key(42));
    c_msgnextloc("* With Ivrana's Power I Will Cover The World In Wires!/", key(5));
    c_msgnextloc("* Her Signal Is Simply Divine^1. Strong Enough To Carry Me Everywhere./", key(43));
    c_msgnextloc("* So Do Sit Back And Enjoy The Broadcast./%", key(44));
    c_talk_wait();
    if (zu >= 0) {
        c_sel(zu);
        c_shakeobj();
    }
    queue_line("zunka", "* Ivrana's not yours! She's with Ulwick!/%", key(6));
    queue_line("queen", "* Oh? Then Who, Pray Tell, Is THIS?/%", key(7));
    laugh("spr_queen_chair_ohoho_1");
    c_var_lerp_instance(ulwick_wire, "y", -100.0, 175, 10);
    c_wait(10);
    c_soundplay(eng::Value("snd_crash"));
    // The wire's landing knocks the three of them back, still facing her; from here their
    // poses are set by hand until the aftermath walks them again.
    for (double slot : heroes) {
        if (slot < 0) continue;
        const double a = slot == vr ? vr_actor : slot == zu ? zu_actor : ak_actor;
        c_sel(slot);
        // Automatic walking and facing are off so that the slide to the left doesn't make them
        // turn round or step. aftermath switches both on again.
        c_autowalk(0);
        c_autofacing(0);
        // A push to the left that friction wears down by 1 a frame, so from 15 it has stopped well
        // within the 30-frame wait below.
        c_var_instance(a, "hspeed", eng::Value(-15.0));
        c_var_instance(a, "friction", eng::Value(1.0));
    }
    c_wait(30);
    c_mus2("initloop", eng::Value("GALLERY.ogg"), eng::Value(0.0));
    seated();
    if (ak >= 0) {
        c_sel(ak);
        c_sprite(spr("spr_akwen_surprised"));
        c_shakeobj();
    }
    queue_line("akwen", "* Ulwick!? She plugged him in!?/%", key(8));
    // Swings the wire from (900, 175) to (1000, 60), the same point battle falls back on if the
    // wire is missing.
    c_var_lerp_instance(ulwick_wire, "y", 175.0, 60, 20);
    c_var_lerp_instance(ulwick_wire, "x", 900.0, 1000, 20);
    c_wait(20);
    c_speaker("queen");
    c_msgsetloc(0, "* My Control Plugs Fit Teenagers Now. Marvellous, No?/", key(9));
    c_msgnextloc("* I Had Them Resized Especially. Big Heads^1, Small Wires./", key(45));
    c_msgnextloc("* And He Was So Eager To Be Useful^1. Weren't You^1, Dear?/%", key(46));
    c_talk_wait();
    laugh("spr_queen_chair_ohoho_1");
    queue_line("zunka", "* Then where's Ivrana!? What did you do with her!?/%", key(47));
    laugh("spr_queen_chair_pose");
    queue_line("queen", "* Oh Ho Ho Ho! Wouldn't You Love To Know, Darling?/%", key(48));
    seated();
    // Battle stances, drawn on a laser's whine.
    c_soundplay(eng::Value("snd_laser"));
    c_sel(vr);
    c_sprite(spr("spr_vrell_battleintro"));
    c_imagespeed(0.5);
    if (ak >= 0) {
        c_sel(ak);
        c_sprite(spr("spr_akwen_battleintro"));
        c_imagespeed(0.5);
    }
    if (zu >= 0) {
        c_sel(zu);
        c_sprite(spr("spr_zunka_battleintro"));
        c_imagespeed(0.25);
    }
    // The wait and the speeds fit the frames held below: 15 frames at 0.5 reach 7.5, so image 7,
    // and at 0.25 reach 3.75, so Zunka's image 3.
    c_wait(15);
    c_sel(vr);
    c_imagespeed(0);
    c_imageindex(7);
    if (ak >= 0) {
        c_sel(ak);
        c_imagespeed(0);
        c_imageindex(7);
    }
    if (zu >= 0) {
        c_sel(zu);
        c_imagespeed(0);
        c_imageindex(3);
    }
    queue_line("zunka", "* That's it. Let him go!/%", key(10));
    c_speaker("queen");
    c_msgsetloc(0, "* Such A Pity. You Would Have Made Lovely Servants./", key(11));
    c_msgnextloc("* Well^1, You Still Will^1. Only Now I Must Do It The Tiring Way./", key(49));
    c_msgnextloc("* I Do Hate Plugging In Guests Who Squirm./", key(50));
    c_msgnextloc("* Hold Still^1, Little Ones^1. This Will Only Sting Forever./%", key(51));
    c_talk_wait();
    c_mus("free");
    laugh("spr_queen_chair_ohoho_1");
    c_wait(60);
    c_actortovrell();
    c_actortocaterpillar();
    // Parks the queue through the fight. The commands aftermath adds later play once it has lifted
    // this wait.
    c_waitcustom();
    con = 10;
}

void obj_ch2_scene25::battle() {
    // Moves con off 10 at once, so battle runs one time. con reaches 20, where step begins to look
    // for the end, 30 frames later.
    wait_then(19, 30);
    // Set before the fight starts, so a lost battle already finds it and gets the short lead-in.
    global.tempflag[kRetryScene25] = eng::Value(1.0);
    if (eng::Instance* q = inst(qu_actor)) {
        // A still copy of the chair, with the same sprite and frame, goes to scr_battle in the
        // actor's place. The actor is just hidden, so the aftermath can use it again; swap_back
        // removes the copy.
        obj_marker* m = scr_dark_marker(q->x, q->y, q->sprite_index);
        m->image_index = q->image_index;
        queen_copy = m->id;
        q->visible = false;
    }
    if (eng::Instance* f = inst(qu_flame_actor)) f->visible = false;
    double wx = 1000, wy = 60;
    if (eng::Instance* w = inst(ulwick_wire)) {
        wx = w->x;
        wy = w->y;
        // The plug enemy is created where the wire hung, so hiding the prop leaves no gap.
        w->visible = false;
    }
    plug_enemy = eng::instance_create<obj_ulwickplug_enemy>(wx, wy)->id;
    global.flag[velflags::battlemusic] = 2;
    // The track and the encounter flag are set ahead of scr_battle so they are in place when it
    // runs. battlemusic is 2 just for that call and 1 afterwards.
    global.batmusic[0] = snd_init("queen_boss.ogg");
    global.flag[velflags::encounterflagno] = encounterflag;
    scr_battle(59, 1, queen_copy, 0, 0);
    // Removing the battle's backdrop keeps the room itself in view behind the fight.
    eng::with<obj_battleback>([](obj_battleback& b) { b.instance_destroy(); });
    global.flag[velflags::battlemusic] = 1;
}

void obj_ch2_scene25::akwen_before_zunka() {
    eng::Instance* z = inst(zu_actor);
    // A smaller depth draws in front, so Akwen stands before Zunka where they overlap. Nothing
    // changes unless both are there.
    if (eng::Instance* a = inst(ak_actor); a && z) a->depth = z->depth - 1;
}

void obj_ch2_scene25::battle_end() {
    const auto* c = eng::find<obj_battlecontroller>(0);
    const obj_queen_enemy* q = the_queen();
    // Two ways to end: the controller reaches intro 2, or the Queen's own ending gets to endcon 4.
    // The second test matches a single value of endtimer, so it relies on step calling this every
    // frame during con 20.
    const bool ended = (c && c->intro == 2) || (q && q->endcon == 4 && q->endtimer == 1);
    if (!ended) return;
    // Version 1 of the Queen's defeat means Ulwick was freed. This choice steers the rest of the
    // scene, and rivalspared carries it on to later visits.
    ulwick_full_spare = q && q->defeat_cutscene_version == 1 ? 1 : 0;
    global.flag[velflags::rivalspared] = ulwick_full_spare;
    // The waiting figure got its sprite in create, before the outcome was known, so it is chosen
    // again here.
    if (eng::Instance* n = inst(ulwicknpc))
        n->sprite_index = spr(ulwick_full_spare == 1 ? "spr_ulwick_hurt_kneel" : "spr_ulwick_hurt_kneel_burnt");
    wait_then(21, ulwick_full_spare == 1 ? 15 : 30);
}

// Puts the cutscene's actors back where the battle left off. A freed Ulwick gets a fixed staging,
// while in the other ending the Queen takes over her enemy's position.
void obj_ch2_scene25::swap_back() {
    con = 24;
    obj_queen_enemy* q = the_queen();
    if (eng::Instance* qa = inst(qu_actor)) {
        qa->visible = true;
        if (ulwick_full_spare == 1) {
            qa->x = 1095;
            qa->y = 150;
            qa->sprite_index = spr("spr_queen_chair_pose3");
            if (eng::Instance* f = inst(qu_flame_actor)) f->visible = false;
        } else {
            // Without a Queen enemy the actor keeps its old place; the flame follows it either
            // way.
            if (q) {
                qa->x = q->x + 2;
                qa->y = q->y;
            }
            qa->sprite_index = spr("spr_queen_chair");
            if (eng::Instance* f = inst(qu_flame_actor)) {
                f->visible = true;
                f->x = qa->x;
                f->y = qa->y;
            }
        }
    }
    if (eng::Instance* m = inst(queen_copy)) m->instance_destroy();
    if (ulwick_full_spare == 1) {
        eng::with<obj_tensionbar>([](obj_tensionbar& t) { t.instance_destroy(); });
        eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
        // Hidden rather than destroyed, because step still waits for global.fighting to reach 0;
        // aftermath destroys them then.
        eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.visible = false; });
        eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.visible = false; });
        eng::with<obj_battlecontroller>([](obj_battlecontroller& b) { b.visible = false; });
        if (eng::Instance* u = inst(ul_actor)) {
            u->x = 893;
            u->y = 200;
            u->visible = true;
            u->sprite_index = spr("spr_ulwickb_idle_right");
        }
        eng::with<obj_ulwickplug_enemy>([](obj_ulwickplug_enemy& h) { h.instance_destroy(); });
        // In the order Vrell, Zunka, Akwen. These are the same spots as kStand, so stand_heroes
        // later causes no jump.
        const double spots[3][2] = {{705, 125}, {735, 165}, {690, 215}};
        const double slots[3] = {vr_actor, zu_actor, ak_actor};
        const char* sprites[3] = {"spr_vrellr_dark", "spr_zunka_walk_right_dw_unhappy", "spr_akwen_walk_right_unhappy"};
        for (int i = 0; i < 3; ++i)
            if (eng::Instance* a = inst(slots[i])) {
                a->x = spots[i][0];
                a->y = spots[i][1];
                a->sprite_index = spr(sprites[i]);
                a->visible = true;
                a->image_speed = 0;
            }
        akwen_before_zunka();
    } else {
        eng::with<obj_actor>([this](obj_actor& a) {
            // The battle's hero objects stay on screen for now, and aftermath reads their
            // positions before it shows these actors in their stead.
            if (a.id == int(vr_actor) || a.id == int(zu_actor) || a.id == int(ak_actor)) a.visible = false;
        });
        // With the controller gone, step's test at con 24 can pass and the aftermath can begin.
        eng::with<obj_battlecontroller>([](obj_battlecontroller& b) { b.instance_destroy(); });
        eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
        eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
        // The tension bar slides out to the left; it is gone once the aftermath begins.
        eng::with<obj_tensionbar>([](obj_tensionbar& t) {
            t.set_hspeed(-10);
            // A negative friction adds speed, so the bar slides out faster and faster.
            t.friction = -0.4;
        });
    }
    snd_free_all();
}

void obj_ch2_scene25::aftermath() {
    // Moves con off 24 so the aftermath is queued once. After 30 frames con is 60, where step
    // waits for the queue to finish.
    wait_then(59, 30);
    if (eng::Instance* u = inst(ul_actor)) u->visible = true;
    global.facing = 0;
    if (ulwick_full_spare == 0) {
        // Swaps a battle hero for its actor on the same spot, with an offset where the two sprites
        // don't line up, as with Zunka's (6, 4). If the hero is missing, the actor is still shown,
        // at its old position.
        auto place = [](double actor, const char* hero, double dx, double dy, const char* sprite) {
            eng::Instance* a = inst(actor);
            eng::Instance* h = find_named(hero);
            if (!a) return;
            if (h) {
                a->x = h->x + dx;
                a->y = h->y + dy;
            }
            a->sprite_index = spr(sprite);
            a->visible = true;
        };
        place(vr_actor, "obj_herovrell", 0, 0, "spr_vrellr_dark");
        place(zu_actor, "obj_herozunka", 6, 4, "spr_zunkar_dark_eyes");
        place(ak_actor, "obj_heroakwen", 0, 0, "spr_akwen_walk_right_unhappy");
        akwen_before_zunka();
        // He still hangs on the wire prop; his own figure comes back once the plug is off.
        if (eng::Instance* u = inst(ul_actor)) u->visible = false;
    } else {
        // In this ending swap_back left the controller, enemies and bullets hidden but alive, so
        // they are removed here.
        eng::with<obj_battlecontroller>([](obj_battlecontroller& b) { b.instance_destroy(); });
        eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
        eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
        eng::with<obj_ulwickplug_enemy>([](obj_ulwickplug_enemy& h) { h.instance_destroy(); });
    }
    // Must come after the place calls, which read these objects' positions.
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    eng::with<obj_tensionbar>([](obj_tensionbar& t) { t.instance_destroy(); });
    // Lifts the wait that parked the queue before the battle; the commands added below continue
    // the same queue with the same actors.
    end_custom_wait();

    // Undoes the setting from the knock-back in the lead-in, so that walks animate and turn the
    // heroes again.
    for (double slot : {vr, zu, ak}) {
        if (slot < 0) continue;
        c_sel(slot);
        c_autowalk(1);
        c_autofacing(1);
    }
    if (ulwick_full_spare == 0) aftermath_kept_hostage();
    else aftermath_freed();
    common_tail();
}

namespace {

// The three heroes' slots with their actors, skipping any not in the party.
template <class F>
void each_hero(const obj_ch2_scene25& s, F&& fn) {
    // The index passed to fn stays 0 for Vrell, 1 for Zunka and 2 for Akwen even when one is
    // absent, so tables indexed by it still match.
    const double slots[3] = {s.vr, s.zu, s.ak};
    const double actors[3] = {s.vr_actor, s.zu_actor, s.ak_actor};
    for (int i = 0; i < 3; ++i)
        if (slots[i] >= 0) fn(i, slots[i], actors[i]);
}

// Starts the walks together and adds no wait of its own, so the caller queues one at least as long
// as it needs.
void walk_heroes(const obj_ch2_scene25& s, const double (&to)[3][2], double frames) {
    each_hero(s, [&](int i, double slot, double) {
        c_sel(slot);
        c_walkdirect(to[i][0], to[i][1], frames);
    });
}

// speed is given as a positive number and pushes to the left. It leaves automatic walking and
// facing off, so the caller has to turn them on again once the slide has ended.
void knock_heroes_back(const obj_ch2_scene25& s, double speed) {
    each_hero(s, [&](int, double slot, double actor) {
        c_sel(slot);
        c_autowalk(0);
        c_autofacing(0);
        c_var_instance(actor, "hspeed", eng::Value(-speed));
        c_var_instance(actor, "friction", eng::Value(1.0));
    });
}

// Where the three stand once the fight is cleared away.
constexpr double kStand[3][2] = {{705, 125}, {735, 165}, {690, 215}};

// Sets the heroes down on their marks without a walk, and clears earlier movement and poses.
void stand_heroes(const obj_ch2_scene25& s) {
    each_hero(s, [&](int i, double slot, double) {
        c_sel(slot);
        c_autowalk(1);
        c_autofacing(1);
        c_setxy(kStand[i][0], kStand[i][1]);
        c_halt();
        c_facing("r");
    });
}

// He drops to his knees and the two girls rush up to him.
void rush_to_him(const obj_ch2_scene25& s, const char* kneel) {
    c_sel(s.ul);
    c_setxy(896, 228);
    c_sprite(spr(kneel));
    c_shakeobj();
    c_soundplay(eng::Value("snd_crash"));
    each_hero(s, [&](int i, double slot, double) {
        c_sel(slot);
        c_halt();
        // Index 0 is Vrell, who shows no reaction here.
        if (i > 0) c_emote("!", 30);
    });
    c_wait(60);
    if (s.zu >= 0) {
        c_sel(s.zu);
        c_walkdirect(840, 170, 15);
        c_delayfacing(16, "r");
    }
    if (s.ak >= 0) {
        c_sel(s.ak);
        c_walkdirect(793, 215, 15);
        c_delayfacing(48, "r");
    }
    c_wait(46);
}

}  // namespace

void obj_ch2_scene25::aftermath_kept_hostage() {
    // Read once while the queue is being built. The second wire is placed from this value, so with
    // the view at 600 it hangs at 900, wherever the camera is when that command plays.
    const double edge = camerax();
    c_mus("free_all");
    walk_heroes(*this, {{720, 125}, {787, 167}, {709, 219}}, 15);
    c_sel(qu);
    c_sprite(spr("spr_queen_chair"));
    c_wait(15);
    c_speaker("queen");
    c_msgsetloc(0, "* My Shield... Sipped Up Entirely.../", key(20));
    c_msgnextloc("* Every Last Drop^1, Down My Own Throat./%", key(52));
    c_talk_wait();
    queue_line("zunka", "* No wine, no shield. Serves you right for drinking on the job!/%", key(53));
    walk_heroes(*this, {{840, 125}, {907, 167}, {829, 219}}, 15);
    c_wait(30);
    queue_line("zunka", "* Ha! Nothing can stop us now!/%", key(21));
    c_speaker("queen");
    c_msgsetloc(0, "* Oh^1, Something Can./", key(22));
    c_msgnextloc("* Something With A Very Full Health Bar./%", key(54));
    // c_talk lets the queue go on while the text is open. Boxes count from 0, so c_wait_box(1)
    // changes her pose as the second one appears, and c_waittalk then holds until the text is
    // closed.
    c_talk();
    c_wait_box(1);
    c_sel(qu);
    c_sprite(spr("spr_queen_chair_pose"));
    c_waittalk();
    // Gravity going from 0 to -2.5 pulls the plug enemy upward, faster each frame, and clears the
    // way for the second wire.
    if (plug_enemy >= 0) c_var_lerp_instance(plug_enemy, "gravity", 0.0, -2.5, 15);
    c_wait(30);

    c_var_instance(ulwick_wire2, "x", eng::Value(edge + 300));
    c_var_lerp_instance(ulwick_wire2, "y", -100.0, 200, 10);
    // From 17, losing 1 a frame, the slide ends within the 30 frames that follow, before walking
    // and facing are switched on again.
    knock_heroes_back(*this, 17);
    c_wait(10);
    c_soundplay(eng::Value("snd_crash"));
    c_wait(20);
    each_hero(*this, [](int, double slot, double) {
        c_sel(slot);
        c_autowalk(1);
        c_autofacing(1);
        c_halt();
        c_facing("r");
    });
    c_wait(30);

    c_speaker("queen");
    c_msgsetloc(0, "* Careful^1, Darlings. He Still Has Full HP./", key(55));
    c_msgnextloc("* And He Is Not Allowed To Hold Back./", key(56));
    c_msgnextloc("* So I Have A Small Recommendation./%", key(57));
    c_talk_wait();
    c_var_instance(ulwick_wire2, "tornadocon", eng::Value(1.0));
    c_wait(30);
    queue_line("queen", "* Don't Fight Him. Let Him Hurt You Instead!/%", key(58));
    c_sel(qu);
    c_sprite(spr("spr_queen_chair_ohoho_1"));
    c_soundplay(eng::Value("snd_queen_laugh"));
    c_sel(qu_flame);
    c_visible(0);
    c_wait(60);

    // The scale is read now and queued with its sign turned, so a wire at 2 will be set to -2. The
    // command doesn't look at the wire again when it plays, so a change of scale in between would
    // be lost.
    if (eng::Instance* w = inst(ulwick_wire2))
        c_var_instance(ulwick_wire2, "image_xscale", eng::Value(-double(w->image_xscale)));
    c_var_instance(ulwick_wire2, "x", eng::Value(edge + 350));
    // From here the script moves the wire's own con on through 5, 10 and 20, each between two
    // lines of dialogue, so his struggle keeps pace with the talk. It is set back to 0 when the
    // wire is taken away.
    c_var_instance(ulwick_wire2, "con", eng::Value(1.0));
    c_wait(60);
    queue_line("no_name", "* I... won't... be controlled!/%", key(24));
    c_speaker("queen");
    c_msgsetloc(0, "* Ulwick? What Are You Doing?/", key(59));
    c_msgnextloc("* Sit Still^1! You'll Crease The Plug!/%", key(60));
    c_talk();
    c_wait_box(1);
    c_sel(qu);
    c_sprite(spr("spr_queen_chair"));
    c_sel(qu_flame);
    c_visible(1);
    c_waittalk();
    c_var_instance(ulwick_wire2, "con", eng::Value(5.0));
    queue_line("no_name", "* I'm... taking... this plug... OFF!/%", key(61));
    c_var_instance(ulwick_wire2, "con", eng::Value(10.0));
    queue_line("queen", "* What Are You Doing!? Stop Before Your Arm-/%", key(25));
    c_var_instance(ulwick_wire2, "con", eng::Value(20.0));
    c_soundplay(eng::Value("snd_queen_explosion"));
    c_soundplay(eng::Value("snd_laser"));
    c_sel(qu_flame);
    c_visible(0);
    // With friction at -0.5 she gains half a pixel of speed each frame and is carried off to the
    // right.
    c_var_instance(qu_actor, "hspeed", eng::Value(1.0));
    c_var_instance(qu_actor, "friction", eng::Value(-0.5));
    c_fadeout_color(30, 0xFFFFFF);
    c_speaker("queen");
    c_msgsetloc(0, "* MY PLUUUUUG!!/%", key(62));
    c_talk();
    // One frame more than the 30-frame fade to white, so the wire is moved away while nothing can
    // be seen.
    c_wait(31);
    c_var_instance(ulwick_wire2, "x", eng::Value(-999.0));
    c_var_instance(ulwick_wire2, "y", eng::Value(-999.0));
    c_var_instance(ulwick_wire2, "con", eng::Value(0.0));
    c_var_instance(ulwick_wire2, "floatcon", eng::Value(0.0));
    c_waittalk();
    // Friction has to go back to 0 as well as speed, or the negative value would stay on the
    // actor.
    c_var_instance(qu_actor, "speed", eng::Value(0.0));
    c_var_instance(qu_actor, "friction", eng::Value(0.0));
    c_sel(qu);
    c_visible(0);
    c_wait(30);

    // The screen is still white, so Ulwick and the heroes can be put in their places without a
    // visible jump before the fade-in.
    c_sel(ul);
    c_setxy(896, 210);
    c_sprite(spr("spr_ulwick_walk_down_dw_unhappy"));
    c_visible(1);
    stand_heroes(*this);
    c_fadein(60);
    c_wait(90);
    rush_to_him(*this, "spr_ulwick_hurt_kneel_burnt");
    queue_line("zunka", "* Ulwick! Your arm!/%", key(26));
    // Zunka's retort is an aside in his own box, her small face at its right.
    scr_smallface(0, "zunka", 7, "right", "bottom", stringsetloc("* You think!?/%", key(64)));
    // The \f0 in this line points to small face 0, set up just above.
    queue_line("ulwick", "* Heh... Foolish^1, I know.\\f0/%", key(63));
    c_speaker("ulwick");
    c_msgsetloc(0, "* With a burnt wing I can't do much more./", key(65));
    c_msgnextloc("* Vrell^1, Zunka... promise me you'll save Ivrana./%", key(66));
    c_talk_wait();
    queue_line("akwen", "* We promise!/%", key(28));
}

void obj_ch2_scene25::aftermath_freed() {
    stand_heroes(*this);
    c_sel(ul);
    c_setxy(893, 200);
    c_sprite(spr("spr_ulwickb_idle_right"));
    c_imagespeed(0.2);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Four of us now, Queen. Against your three./", key(30));
    c_msgnextloc("* No wire^1, no shield^1, no hostage./", key(67));
    c_msgnextloc("* How do you like those odds?/%", key(68));
    c_talk_wait();
    c_speaker("queen");
    c_msgsetloc(0, "* Four Against Three^1? Allow Me A Quick Simulation./", key(69));
    c_msgnextloc("* Calculating^1... Calculating.../", key(70));
    c_msgnextloc("* Hm. In Every Version^1, We Lose./", key(71));
    c_msgnextloc("* Unless^1.../", key(72));
    c_msgnextloc("* Unless Something Happens To Come Along./%", key(73));
    // Five boxes, 0 to 4. Her pose changes with the second, third and fifth while the text stays
    // open.
    c_talk();
    c_wait_box(1);
    c_sel(qu);
    c_facing("u");
    c_wait_box(2);
    c_sel(qu);
    c_sprite(spr("spr_queen_chair_pose2"));
    c_wait_box(4);
    c_sel(qu);
    c_facing("l");
    c_facing("d");
    c_waittalk();
    c_sel(qu);
    c_shakeobj();
    c_imagespeed(0.5);
    c_wait(10);
    c_imagespeed(0);
    c_wait(15);
    queue_line("queen", "* What Is THAT!?/%", key(32));

    // They look left, toward the rumble, and turn back to the right after the Queen has gone.
    each_hero(*this, [](int, double slot, double) {
        c_sel(slot);
        c_facing("l");
    });
    c_sel(ul);
    c_autowalk(1);
    c_facing("l");
    c_soundplay(eng::Value("snd_jneo_rumble"));
    c_wait(30);
    c_sel(qu);
    c_sprite(spr("spr_queen_walk_right"));
    // 8 pixels a frame for 60 frames takes her 480 pixels to the right, and after the matching
    // wait she is hidden.
    c_walk("r", 8, 60);
    c_wait(60);
    c_visible(0);
    each_hero(*this, [](int, double slot, double) {
        c_sel(slot);
        c_facing("r");
    });
    c_sel(ul);
    c_facing("r");
    c_wait(15);
    c_emote("!", 30);
    c_shakeobj();
    c_speaker("ulwick");
    c_msgsetloc(0, "* Coward! Come back!/", key(33));
    c_msgnextloc("* Face me^1, you overgrown screensaver!/%", key(74));
    c_talk_wait();
    c_wait(5);
    rush_to_him(*this, "spr_ulwick_hurt_kneel");
    queue_line("ulwick", "* Haaah.../%", key(75));
    queue_line("zunka", "* Ulwick!?/%", key(76));
    c_speaker("ulwick");
    c_msgsetloc(0, "* Heh. That was all bravado./", key(34));
    c_msgnextloc("* The wire drained everything I had./", key(77));
    c_msgnextloc("* I could barely stand up to her./%", key(78));
    c_talk_wait();
    c_wait(30);
}

// Shared end of both outcomes; apart from Ulwick's kneeling sprite it is the same for each. It
// expects him on his knees with Zunka and Akwen already beside him, as rush_to_him leaves them.
void obj_ch2_scene25::common_tail() {
    const char* kneel = ulwick_full_spare == 1 ? "spr_ulwick_hurt_kneel" : "spr_ulwick_hurt_kneel_burnt";
    if (zu >= 0) {
        c_sel(zu);
        // Shifts Zunka for the startled sprite. The (-4, 20) further down takes it back, so the
        // two have to change together.
        c_addxy(4, -20);
        c_sprite(spr("spr_zunka_startled"));
    }
    if (ak >= 0) {
        c_sel(ak);
        c_sprite(spr("spr_akwen_startled"));
    }
    c_sel(ul);
    c_setxy(886, 250);
    c_sprite(spr("spr_ulwick_defeat"));
    c_soundplay(eng::Value("snd_crash"));
    c_shakeobj();
    c_wait(30);
    queue_line("zunka", "* Ulwick, are you okay?/%", key(35));
    c_speaker("ulwick");
    c_msgsetloc(0, "* Zunka... is that you?/", key(79));
    c_msgnextloc("* Everything is getting so dark.../%", key(80));
    c_talk_wait();
    queue_line("no_name", "* (...maybe... a kiss... would help...)/%", key(81));
    c_wait(30);
    if (zu >= 0) {
        c_sel(zu);
        c_addxy(-4, 20);
        c_facing("r");
        c_walkdirect(920, 175, 15);
    }
    c_wait(16);
    queue_line("zunka", "* ULWICK!/%", key(82));
    c_fadeout_color(90, 0xFF80FF);
    c_soundplay(eng::Value("snd_coaster_kiss"));
    // Waits 75 of the fade's 90 frames, so the quick fade-in cuts it short just before Zunka
    // speaks.
    c_wait(75);
    c_fadein(2);
    c_speaker("zunka");
    c_msgsetloc(0, "* Speak up, idiot!/", key(37));
    c_msgnextloc("* I can't hear you when you mumble!/", key(83));
    c_msgnextloc("* And don't you dare pass out on me!/%", key(84));
    c_talk_wait();
    c_sel(ul);
    // Back to the spot where the hidden kneeling figure was created, with the same sprite the
    // figure has.
    c_setxy(895, 228);
    c_sprite(spr(kneel));
    c_shakeobj();
    if (zu >= 0) {
        c_sel(zu);
        c_facing("d");
    }
    queue_line("ulwick", "* ...I feel better./%", key(38));
    queue_line("zunka", "* Phew. Don't scare me like that!/%", key(85));
    if (zu >= 0) {
        c_sel(zu);
        c_walk("r", 4, 30);
    }
    c_wait(30);
    if (zu >= 0) {
        c_sel(zu);
        c_facing("l");
    }
    queue_line("zunka", "* I have to hurry. Ivrana needs me!/%", key(39));
    if (zu >= 0) {
        c_sel(zu);
        // 7 pixels a frame for 70 frames, 490 in all. The wait after it is 50, so Ulwick starts
        // speaking while she is still running.
        c_walk("r", 7, 70);
    }
    c_wait(50);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Vrell. Good luck./", key(40));
    c_msgnextloc("* She'll run straight at the Queen^1, you know./", key(86));
    c_msgnextloc("* Someone has to keep up with her./", key(87));
    c_msgnextloc("* I'd go myself^1, but.../", key(88));
    c_msgnextloc("* ...my legs have other plans./%", key(89));
    c_talk_wait();
    c_wait(15);
    if (ak >= 0) {
        c_sel(ak);
        c_walkdirect(662, 113, 18);
    }
    c_sel(vr);
    c_facing("l");
    c_panobj(vr_actor, 20);
    c_wait(20);
    if (ak >= 0) {
        c_sel(ak);
        c_facing("r");
    }
    queue_line("akwen", "* Leave it to us!/%", key(90));
    // Queued on this controller's own id, so step moves the hidden figure at this point of the
    // scene. The 5-frame wait gives step time to do it before the figure is made visible.
    c_var_instance(id, "ulwick_npc_realign", eng::Value(1.0));
    c_wait(5);
    c_var_instance(ulwicknpc, "visible", eng::Value(1.0));
    c_wait(5);
    c_sel(vr);
    c_facing("d");
    c_actortovrell();
    c_actortocaterpillar();
    // Removes the actors, leaving the kneeling figure in Ulwick's place, and ends the master that
    // step waits for at con 60.
    c_terminatekillactors();
}

// Leaves the room as create would on a later visit: plot at 165, a save point, and the kneeling
// figure already shown by the queue. con 0 matches no state in step, so nothing runs again.
void obj_ch2_scene25::finish() {
    con = 0;
    global.plot = 165;
    global.interact = interact::free;
    global.facing = 0;
    save_point();
    eng::with<obj_ulwickplug_enemy>([](obj_ulwickplug_enemy& h) { h.instance_destroy(); });
    eng::with<obj_ulwick_wire>([](obj_ulwick_wire& w) { w.visible = false; });
    // Zunka has run ahead, so her follower stops following and is hidden, but it is not destroyed.
    if (auto* z = caterpillar_named("zunka")) {
        z->follow = 0;
        z->visible = false;
    }
}

VEL_REGISTER(obj_ch2_scene25_fountain) {}

void obj_ch2_scene25_fountain::draw() {
    // Drawn at a fixed place, x 750 at double size, wherever the instance is; just fountain_index
    // and image_alpha change what is seen.
    eng::draw_sprite_ext(spr("spr_cc_fountainbg"), fountain_index, 750, 0, 2, 2, 0, eng::c_white, image_alpha);
}
