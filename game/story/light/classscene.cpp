/*
 * Stages the classroom by global.plot: below 3 the whole lesson plays, and from 3 on create just
 * sets up the room and its exit. The lesson is a state machine on con, where step does the work of
 * a state and then waits for a text box, alarm 4 or the cutscene queue. Create saves the ids of
 * the door, teacher and pupils, and step later swaps the people for actors that the queue from
 * queue_class can move. When the queue ends, step empties the class, plays the teacher's closing
 * talk and opens the exit.
 */
#include "game/story/light/classscene.h"

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_classscene) {}


// Chooses the staging from plot. At 2 the lesson starts; at 50 the pupils and school objects are
// removed and the object idles at con 0, which no state in step handles; at 150 the sunset overlay
// is added and the object destroys itself; at 250 the same happens, but the school objects stay.
void obj_classscene::create() {
    obj_marker* d = scr_marker(236, 26, spr("spr_classroom_door"));
    scr_depth(*d);
    door = d->id;
    con = 0;
    global.facing = 0;
    if (eng::Instance* a = ow::create_named("obj_npc_facing", 76, 152)) npc_left = a->id;
    if (eng::Instance* b = ow::create_named("obj_npc_facing", 148, 152)) npc_right = b->id;
    // Picks the gentler version of the teacher's lines, both on arrival and after class. It is
    // read once here, so the two talks agree.
    alttalk = global.flag[classlate] == 1 && global.flag[classalt] == 0 ? 1 : 0;
    if (global.plot < 3) {
        snd_free_all();
        con = 1;
        if (obj_mainchara* p = eng::find<obj_mainchara>()) {
            p->x = 240;
            p->y = 30;
            scr_depth(*p);
        }
        obj_marker* t = scr_marker(50, 50, spr("spr_ovkind"));
        scr_depth(*t);
        teacher = t->id;
        global.interact = interact::scene;
        // Returning here skips exit_door, so the lesson has no way out of the room until state 18
        // makes one.
        return;
    }
    // The two figures placed above belong to the lesson, so a later visit removes them again.
    ow::destroy_all("obj_npc_facing");
    if (global.plot < 200) ow::destroy_all("obj_vob_school");
    exit_door(48);
    if (global.plot >= 100) {
        obj_marker* s = scr_marker(3, 0, spr("spr_lw_sunset_overlay"));
        s->image_alpha = 0.4;
        s->depth = 2000;
        instance_destroy();
    }
}

// Makes the door to the hall at the given height, twice as wide as its sprite, and changes the
// depth of the drawn door to go with it. Create calls it for later visits and step at the end of
// the lesson.
void obj_classscene::exit_door(double y) {
    // Out of the classroom is the school's front hall at its entrance B; the classroom does
    // not sit beside the hall in the room order, so the door names its room.
    if (auto* e = eng::instance_create<obj_doorAny>(242, y)) {
        e->frame_read = 1;
        e->doorFacing = 0;
        e->doorPreset = 1;
        e->doorRoom = ow::room_index_by_name("room_schoollobby");
        e->doorEntrance = 2.0;
        e->image_xscale = 2;
    }
    if (auto* d = eng::get<eng::Instance>(int(door))) d->depth = 900000;
}

// Ends a delay begun by wait in step by moving con up by one.
void obj_classscene::alarm_event(int n) {
    if (n == 4) con += 1;
}

void obj_classscene::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    eng::Instance* d = eng::get<eng::Instance>(int(door));
    eng::Instance* t = eng::get<eng::Instance>(int(teacher));
    // Parks con at a number and lets alarm 4 add one, so the caller passes the target less one:
    // wait(4, 15) reaches state 5 after 15 frames, and wait(1.5, 30) reaches 2.5. Of the parked
    // numbers only 13 has work of its own.
    auto wait = [&](double next, int frames) {
        con = next;
        alarm[4] = frames;
    };
    if (con == 1) {
        obj_marker* z = scr_marker(145, 170, spr("spr_zunka_walk_up_lw"));
        scr_depth(*z);
        zunka = z->id;
        if (t) {
            t->x = 130;
            t->y = 46;
            t->sprite_index = spr("spr_ovkind");
        }
        wait(1.5, 30);
    }
    if (con == 2.5) {
        // The song is just loaded here. It starts looping in state 10, after the teacher has
        // spoken.
        global.currentsong[0] = snd_init("mus_school.ogg");
        con = 3;
    }
    if (con == 3 && no_box()) {
        ow::sound("snd_dooropen");
        if (d) d->image_index = 1;
        if (t) t->sprite_index = spr("spr_ovkinr");
        wait(4, 15);
    }
    // Without a player the scene stays in this state, as the walk in cannot be shown.
    if (con == 5 && p) {
        p->fun = 1;
        p->sprite_index = spr("spr_vrelld");
        p->image_speed = 0.2;
        // At 2 pixels a frame for 10 frames, Vrell comes about 20 pixels into the room before
        // state 7 stops the walk and shuts the door.
        p->set_vspeed(2);
        wait(6, 10);
    }
    if (con == 7 && p) {
        p->image_index = 0;
        p->set_speed(0);
        p->image_speed = 0;
        if (d) d->image_index = 0;
        ow::sound("snd_doorclose");
        wait(8, 30);
    }
    if (con == 9) {
        scr_speaker("ovkin");
        if (alttalk == 1) {
            msgsetloc(0, "* Vrell!^1 There you are./", "obj_classscene_slash_Step_0_gml_9_0");
            msgnextloc("* I was starting to worry you wouldn't come at all./", "obj_classscene_slash_Step_0_gml_9_1");
            msgnextloc("* Go on,^1 take your seat./%", "obj_classscene_slash_Step_0_gml_9_2");
        } else {
            msgsetloc(0, "* Ah,^1 Vrell.^1 Late again./", "obj_classscene_slash_Step_0_gml_9_3");
            msgnextloc("* Please,^1 find your seat./%", "obj_classscene_slash_Step_0_gml_9_4");
        }
        open_box();
        con = 10;
    }
    if (con == 10 && no_box()) {
        global.currentsong[1] = mus_loop(global.currentsong[0]);
        // The queue's master must exist before con becomes 11, because the next test takes its
        // absence to mean that the lesson is over.
        scr_cutscene_make(*this);
        scr_maincharacters_actors(*this);
        // Puts an actor where a marker or figure stands and hides the original, so the person
        // isn't drawn twice. The slot is the number that c_sel uses in queue_class: 1 Zunka, 2 the
        // teacher, 3 Ivrana, 4 Ulwick. A missing original puts the actor at 0, 0.
        auto actor_at = [&](double slot, eng::Instance* at, const char* key, const char* sprite) {
            const double x = at ? at->x : 0, y = at ? at->y : 0;
            auto* a = eng::instance_create<obj_actor>(x, y);
            scr_actor_setup(slot, *a, key);
            a->sprite_index = spr(sprite);
            if (at) at->visible = false;
            return a;
        };
        actor_at(1, eng::get<eng::Instance>(int(zunka)), "zunka", "spr_zunka_walk_up_lw");
        actor_at(2, t, "ovkin", "spr_ovkind");
        // The special sprite set for this actor and the next is the one c_specialsprite(0) shows
        // when their turn to read comes.
        obj_actor* iv = actor_at(3, eng::get<eng::Instance>(int(npc_left)), "ivrana", "spr_ivrana_walk_up_lw");
        (void)iv->set_field("specialsprite0", double(spr("spr_ivrana_pose_book")));
        obj_actor* ul = actor_at(4, eng::get<eng::Instance>(int(npc_right)), "ulwick", "spr_ulwick_walk_up_lw");
        (void)ul->set_field("specialsprite0", double(spr("spr_ulwick_pose_read")));
        queue_class();
        con = 11;
    }
    if (con == 11 && !eng::exists<obj_cutscene_master>()) {
        // Everyone is hidden first and the teacher alone shown again. The fade is removed in this
        // same step, so the room comes back already emptied of pupils.
        eng::with<obj_actor>([](obj_actor& a) { a.visible = false; });
        ow::destroy_all("obj_npc_facing");
        ow::destroy_all("obj_vob_school");
        eng::with<obj_actor>([](obj_actor& a) {
            // The name is tested for being a string before it is read as one, since the loop
            // visits every actor.
            if (a.field("name").is_string() && a.field("name").str() == "ovkin") {
                a.visible = true;
                a.sprite_index = eng::sprite_find("spr_ovkinr");
            }
        });
        eng::with<obj_fadeout>([](obj_fadeout& f) { f.instance_destroy(); });
        if (p) {
            p->fun = 0;
            p->y += 8;
        }
        global.facing = 2;
        wait(13, 15);
    }
    // Keeps the facing at 2 on every frame of the delay, until the alarm moves con to 14.
    if (con == 13) global.facing = 2;
    if (con == 14) {
        scr_speaker("ovkin");
        msgsetloc(0, "* ... and that's all for today.^1 Class dismissed./", "obj_classscene_slash_Step_0_gml_14_0");
        msgnextloc("* Oh,^1 and one more thing.../%", "obj_classscene_slash_Step_0_gml_14_1");
        open_box(1);  // at the bottom, under the teacher
        con = 15;
    }
    if (con == 15 && no_box()) {
        eng::with<obj_actor>([](obj_actor& a) {
            if (a.field("name").is_string() && a.field("name").str() == "ovkin") {
                scr_emote(a, "!", 20);
                a.sprite_index = eng::sprite_find("spr_ovkind");
            }
        });
        wait(16, 30);
    }
    if (con == 17) {
        scr_speaker("ovkin");
        msgsetloc(0, "* Vrell,^1 were you sleeping just now?/", "obj_classscene_slash_Step_0_gml_17_0");
        msgnextloc("* I won't be cross.^1 Everyone gets tired./", "obj_classscene_slash_Step_0_gml_17_1");
        msgnextloc("* But it's the third time this week./", "obj_classscene_slash_Step_0_gml_17_2");
        msgnextloc("* Would you do me a favour and fetch some chalk?/", "obj_classscene_slash_Step_0_gml_17_3");
        // The shared lines above end in "/" and each branch brings its own last line with "/%".
        // That mark closes the talk, so a line added to either branch belongs before it.
        if (alttalk == 1) {
            msgnextloc("* It's in the supply closet down the hall./", "obj_classscene_slash_Step_0_gml_17_4");
            msgnextloc("* ... Vrell,^1 is everything all right at home?/", "obj_classscene_slash_Step_0_gml_17_5");
            msgnextloc("* You've seemed far away lately./", "obj_classscene_slash_Step_0_gml_17_6");
            msgnextloc("* If you ever want to talk,^1 I'm here./", "obj_classscene_slash_Step_0_gml_17_7");
            msgnextloc("* Right.^1 Chalk./", "obj_classscene_slash_Step_0_gml_17_8");
            msgnextloc("* Zunka will go with you./", "obj_classscene_slash_Step_0_gml_17_9");
            msgnextloc("* Don't make that face,^1 Zunka./", "obj_classscene_slash_Step_0_gml_17_10");
            msgnextloc("* Off you go,^1 both of you./%", "obj_classscene_slash_Step_0_gml_17_11");
        } else {
            msgnextloc("* It's in the supply closet.^1 Zunka will show you./%", "obj_classscene_slash_Step_0_gml_17_12");
        }
        open_box(1);  // at the bottom, under the teacher
        con = 18;
    }
    if (con == 18 && no_box()) {
        // The new figure takes the teacher's place from the actor, or from the hidden marker if no
        // actor is found. The place is read before the actors are destroyed below.
        eng::Instance* base = t;
        eng::with<obj_actor>([&](obj_actor& a) {
            if (a.field("name").is_string() && a.field("name").str() == "ovkin") base = &a;
        });
        if (eng::Instance* n = ow::create_named("obj_npc_facing", base ? base->x : 130, base ? base->y : 46))
            n->y += n->sprite_height();
        if (p) p->fun = 0;
        eng::with<obj_actor>([](obj_actor& a) { a.instance_destroy(); });
        global.facing = 0;
        // Plot is raised but never lowered. From 5 on, create takes the later-visit path, so the
        // lesson doesn't play twice.
        if (global.plot < 5) global.plot = 5;
        global.interact = interact::free;
        exit_door(51);
        // No state handles 20, so the object stays in the room without acting.
        con = 20;
    }
}

// Fills the queue for the lesson; nothing here plays at once. Commands act on the actor chosen by
// the latest c_sel, and spoken lines use the latest c_speaker, so both carry over from one block
// to the next and moving a block can change who acts or talks.
void obj_classscene::queue_class() {
    c_sel(0);
    c_walk("d", 3, 20);
    // A walk doesn't hold the queue, so each is followed by a wait of the same length. The two
    // legs to the left are 3 pixels for 15 frames each, 90 in all, which takes Vrell from x 240 to
    // 150.
    c_wait(20.0);
    c_walk("l", 3, 15);
    c_wait(15.0);
    c_walk("d", 3, 15);
    c_wait(15.0);
    c_walk("l", 3, 15);
    c_wait(15.0);
    c_facing("r");
    c_sel(1);
    c_shake();
    c_soundplay(snd_find("snd_impact"));
    c_wait(20.0);
    c_speaker("zunka");
    // Zunka's lines go to the top and the teacher's to the bottom. The side stays set, so the
    // later readers also speak at the bottom.
    c_msgside("top");
    c_msgsetloc(0, "* Finally.^1 Thought you got lost./%", "obj_classscene_slash_Step_0_gml_30_0");
    c_talk_wait();
    c_speaker("ovkin");
    c_msgside("bottom");
    c_msgsetloc(0, "* Zunka,^1 please don't kick the desks./%", "obj_classscene_slash_Step_0_gml_31_0");
    c_talk_wait();
    c_sel(1);
    c_sprite(eng::sprite_find("spr_zunka_slouch"));
    c_speaker("zunka");
    c_msgside("top");
    c_msgsetloc(0, "* The desk started it./%", "obj_classscene_slash_Step_0_gml_32_0");
    c_talk_wait();
    c_speaker("ovkin");
    c_msgside("bottom");
    c_msgsetloc(0, "* Mm-hm./%", "obj_classscene_slash_Step_0_gml_33_0");
    c_talk_wait();
    c_sel(2);
    c_sprite(eng::sprite_find("spr_ovkin_pose_board"));
    // No speaker is named here because the teacher spoke last.
    c_msgsetloc(0, "* Now then.^1 Today we read about the old kingdoms./%", "obj_classscene_slash_Step_0_gml_34_0");
    c_talk_wait();
    c_sprite(eng::sprite_find("spr_ovkin_pose_book"));
    c_msgsetloc(0, "* Who would like to start?/%", "obj_classscene_slash_Step_0_gml_35_0");
    c_talk_wait();
    c_sel(3);
    c_specialsprite(0);
    c_speaker("ivrana");
    c_msgsetloc(0, "* Um,^1 I could read.../%", "obj_classscene_slash_Step_0_gml_36_0");
    c_talk_wait();
    c_sel(4);
    c_soundplay_x(snd_find("snd_dooropen"), 1, 1.6);
    c_specialsprite(0);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Allow me.^1 I've already read ahead./", "obj_classscene_slash_Step_0_gml_37_0");
    c_msgnextloc("* Twice,^1 in fact./", "obj_classscene_slash_Step_0_gml_37_1");
    // Changes the speaker within one talk, so Ivrana's reply follows in the same box.
    c_facenext("ivrana", 0);
    c_msgnextloc("* ... oh.^1 Okay./%", "obj_classscene_slash_Step_0_gml_37_2");
    c_talk_wait();
    // Ulwick is still selected from before the talk, so this moves him.
    c_setxy(139, 84);
    c_speaker("ulwick");
    c_msgsetloc(0, "* \"Long ago,^1 the land was split in two.\"/", "obj_classscene_slash_Step_0_gml_38_0");
    c_msgnextloc("* \"One half knew the light,^1 the other the dark.\"/", "obj_classscene_slash_Step_0_gml_38_1");
    c_msgnextloc("* \"Between them stood a door...\"/", "obj_classscene_slash_Step_0_gml_38_2");
    c_msgnextloc("* \"... and no one remembered who had shut it.\"/", "obj_classscene_slash_Step_0_gml_38_3");
    c_msgnextloc("* \"For a thousand years,^1 it stayed closed.\"/%", "obj_classscene_slash_Step_0_gml_38_4");
    c_talk_wait();
    // The music and the picture both fade over 60 frames, and the wait lets them finish before the
    // last line appears.
    c_cmd("mus", "volume", 0.0, 60.0);
    c_fadeout(60);
    c_wait(60.0);
    c_speaker("no_name");
    c_msgsetloc(0, "* (Ulwick's voice grew far away...)/%", "obj_classscene_slash_Step_0_gml_39_0");
    c_talk_wait();
    c_cmd("mus", "free_all");
    c_soundplay(snd_find("snd_doorclose"));
    c_actortovrell();
    // Ends the queue but leaves the actors alive, because state 11 still needs the teacher's;
    // state 18 destroys them all.
    c_cmd("terminate");
}
