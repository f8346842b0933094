/*
 * Runs the dumpster encounter as a chain of con values: step waits for the player to pass x 450,
 * builds the actors, queues the pitch, starts the battle, winds it up and queues one of two
 * parting speeches. The queue methods append commands that play out later, and a custom wait at
 * the end of the lead-in holds that queue while the battle runs. Where the queue needs work done
 * outside its commands, it raises a flag on this object and effects carries it out. Reaching plot
 * 85 closes the scene and leaves an open dumpster in place.
 */
#include "game/story/city/salesman_alley.h"

#include <string>

#include "engine/core/world.h"
#include "engine/base/mathx.h"
#include "game/battle/battle_start.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/salesman/salesman.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_city05) { story_scene::fields(f); }

namespace {

// key(5) gives obj_ch2_city05_slash_Step_0_line_5_0. The numbers are names, not positions: the
// second pitch runs 11, 19, 20, 12, 21, 13, so renumbering them in playing order would fetch the
// wrong texts.
std::string key(int n) { return "obj_ch2_city05_slash_Step_0_line_" + std::to_string(n) + "_0"; }
constexpr double kDumpsterX = 560, kDumpsterY = 106;
constexpr size_t kRetry = 29;  // the temporary flag of a retry after a game over here
// An actor is set up under one of these numbers and c_sel picks him by the same one, so both uses
// must agree.
constexpr double kJubbert = 2, kDumpster = 3;

// Ids are kept in double fields and can outlive their instance, so each caller tests the result
// for null.
eng::Instance* inst_of(double id) { return eng::world().find_id(int(id)); }

// The selected actor takes a pose: a frame of a sprite, animated at `speed`.
void pose(const char* sprite, double frame, double speed) {
    // These are queued, so the pose is taken when the queue gets here and not at the call. A speed
    // of 0 holds the given frame.
    c_sprite(spr(sprite));
    c_imageindex(frame);
    c_imagespeed(speed);
}

}  // namespace

// Chooses how the alley starts. Outside the chapter, or from plot 85 on, it leaves the open
// dumpster and removes itself; otherwise it sets up the closed one and stays at con -1 until the
// player comes near.
void obj_ch2_city05::create() {
    con = -1;
    customcon = 0;
    if (!in_chapter() || global.plot >= 85) {
        leave_open_dumpster();
        instance_destroy();
        return;
    }
    if (global.flag[velflags::city05save] == 0) {
        // Raised before the save, so the saved state already counts this entry and a retry does
        // not save again.
        global.flag[velflags::city05save] = 1;
        scr_tempsave();  // a game over in the battle comes back to this entry
    }
    // start_battle sets this flag. A first visit finds it unset and plays the whole pitch; a
    // return after a game over goes from the laugh almost straight to the fight.
    shortened = global.tempflag[kRetry] == eng::Value(1);
    // The area's song fades out here and is brought back in end_battle.
    snd_volume(global.currentsong[1], 0, 50);
    obj_marker* d = scr_dark_marker(kDumpsterX, kDumpsterY, spr("spr_cutscene_14_dumpster"));
    scr_depth_alt(*d);
    dumpster = d->id;
    // The bin's contents share its position, 100 less in depth, and stay hidden until effects
    // answers open_dumpster.
    obj_marker* n = scr_dark_marker(kDumpsterX, kDumpsterY, spr("spr_cutscene_14_dumpster_nakami"));
    n->depth = d->depth - 100;
    n->visible = false;
    dumpster_nakami = n->id;
}

// Used both by create on later visits and by step when the scene closes, so the alley looks the
// same either way.
void obj_ch2_city05::leave_open_dumpster() {
    auto* s = eng::instance_create<obj_npc_sign>(kDumpsterX, kDumpsterY);
    s->sprite_index = spr("spr_cutscene_14_dumpster_open");
    scr_depth_alt(*s);
}

// wait_then(n, t) parks con on n, and the state tested afterwards is n + 1: 3 leads to 4, 6 to 7,
// 9 to 10, 19 to 20 and 39 to 40. Keep that gap when adding a state, and leave the parked number
// itself untested.
void obj_ch2_city05::step() {
    effects();
    obj_mainchara* p = player();
    if (con == -1 && p && p->x > 450) {
        // The equality tests on 1.1 are exact because the same literal is assigned and compared.
        // Control is taken on this step and the actors are built on the next.
        con = 1.1;
        take_control(1);
        return;
    }
    if (con == 1.1) {
        con = 1.2;
        // The jump and the dashes are measured from where the player stood. Without a player 460
        // stands in, just past the trigger at 450.
        start_x = p ? p->x.get() : 460;
        start_y = p ? p->y.get() : 200;
        begin_queue();
        cast_party();
        // He waits 1000 to the right of the camera's x until the queue sets him at 615, 165. With
        // one sprite for all four directions and automatic walking off, moving does not change his
        // picture.
        obj_actor& j = add_actor(kJubbert, camerax() + 1000, 120, "jubbert");
        j.sprite_index = spr("spr_cutscene_14_jubbert");
        walk_set(j, "spr_cutscene_14_jubbert", "spr_cutscene_14_jubbert", "spr_cutscene_14_jubbert",
                 "spr_cutscene_14_jubbert");
        j.auto_walk = 0;
        j.image_speed = 0;
        ju_actor = j.id;
        // The queue works on selected actors, so an actor replaces the dumpster marker at the same
        // spot. The marker is hidden rather than destroyed, and step removes it at the close.
        auto* du = eng::instance_create<obj_actor>(kDumpsterX, kDumpsterY);
        scr_actor_setup_nofacing(kDumpster, *du, "dumpster");
        du->sprite_index = spr("spr_cutscene_14_dumpster");
        du->auto_depth = 0;
        du->depth = 6000;
        du_actor = du->id;
        if (eng::Instance* d = inst_of(dumpster)) d->visible = false;
        con = 1;
        queue_lead_in();
        con = 2;
        return;
    }
    // Both versions of the lead-in end in a custom wait; arriving there is what starts the battle.
    if (con == 2 && custom_wait()) start_battle();
    if (con == 4 && eng::exists<obj_battlecontroller>()) {
        // An intro value of 2 is the cue to wind up. The music fades over 25 of the 30 waited, so
        // it is silent before end_battle frees it.
        if (eng::find<obj_battlecontroller>()->intro == 2) {
            wait_then(6, 30);
            snd_volume(global.batmusic[1], 0, 25);
        }
    }
    if (con == 7) end_battle();
    if ((con == 10 || con == 20) && !eng::exists<obj_battlecontroller>()) {
        // Read before wait_then, which moves con off 10 or 20.
        const bool deal = con == 10;
        wait_then(39, 30);
        // The queue has stood at the custom wait since before the battle. Once released, it runs
        // on into the parting commands appended next.
        end_custom_wait();
        queue_parting(deal);
    }
    // The last line is queued without a wait for its box, so the box can outlast the timer; the
    // actors are not cleared away under it.
    if (con == 40 && no_box()) {
        con = 50;
        c_actortovrell();
        c_terminatekillactors();
    }
    if (con == 50 && queue_done()) {
        con = 0;
        hand_back(85, 0);
        // From 85 on, create takes its early exit. The max keeps a story that is already further
        // along from being pulled back.
        global.plot = std::max(global.plot, 85.0);
        leave_open_dumpster();
        if (eng::Instance* d = inst_of(dumpster)) d->instance_destroy();
        if (eng::Instance* d = inst_of(dumpster_nakami)) d->instance_destroy();
        instance_destroy();
    }
}

// Queues the entrance and the pitch in one call. c_talk_wait holds the queue until the talk is
// over, while plain c_talk lets it run on so that c_wait_box can time poses to single lines. Both
// paths must end in c_waitcustom, or step would stay at con 2 and the battle would never start.
void obj_ch2_city05::queue_lead_in() {
    const double px = start_x, py = start_y;
    // The lid flies open and he rises out of the bin.
    c_sel(kDumpster);
    c_soundplay("snd_jubbert_burst");
    c_sprite(spr("spr_cutscene_14_dumpster"));
    c_imageindex(1);
    c_shakeobj();
    // The queue writes the field by its name, so the string must match the entry in
    // OBJ_CH2_CITY05_FIELDS.
    c_var_instance(id, "open_dumpster", true);
    c_sel(kJubbert);
    c_setxy(615, 165);
    c_flip("x");
    c_wait(60);
    // 2 for 30 lifts him 60, from y 165 to 105, about level with the bin at 106.
    c_walk("u", 2, 30);
    c_wait(30);
    if (!shortened) {
        c_wait(20);
        c_var_instance(id, "play_intro", true);
        c_msgside("bottom");
        c_speaker("jubbert");
        pose("spr_cutscene_14_jubbert_pitch", 0, 0);
        c_msgsetloc(0, "* HEY HEY HEY^1! EVERYBODY!/%", key(1));
        c_talk_wait();
        pose("spr_cutscene_14_jubbert_pitch", 1, 0);
        c_msgsetloc(0, "* IT'S YOUR FAVOURITE SALESMAN^1, COMING TO YOU LIVE!/%", key(2));
        c_talk_wait();
        // He cuts himself off: the box cannot be hurried and shuts by itself mid-name.
        pose("spr_cutscene_14_jubbert_pitch", 0, 0);
        c_msgsetloc(0, "\\s0* THE ONE^1, THE ONLY^1, JUBB-%%", key(3));
        c_talk_wait();
        pose("spr_cutscene_14_jubbert_pitch", 2, 0);
        c_shakeobj();
        c_msgsetloc(0, "* JUBBERT J. JUBBERTSON THE THIRD!!/%", key(4));
        c_talk_wait();
    }
    c_mus2("initloop", "jubbert_laugh_noise.ogg", 0);
    pose("spr_cutscene_14_jubbert_laugh", 0, 0.25);
    c_wait(45);
    c_mus("stop");
    pose("spr_cutscene_14_jubbert", 0, 0);
    if (shortened) {
        c_flip("x");
        c_sel(kDumpster);
        c_depth(980000);
        c_sel(kJubbert);
        c_autodepth(0);
        c_depth(0);
        // The retry lands him at the player's own height, while the full scene jumps to y 203. For
        // a player at 460, 200 this gives 500, 200.
        c_jump(px + 40, py, 20, 10);
        c_wait(10);
        c_imageindex(0);
        c_pannable(0);
        c_waitcustom();
        return;
    }
    // Queued on the full path alone, like play_intro, so there is a loaded intro to fade when
    // effects sees it.
    c_var_instance(id, "stop_intro", true);
    c_wait(30);
    c_flip("x");
    c_wait(5);
    c_emote("!", 20, 24);
    c_wait(20);
    c_msgsetloc(0, "* WAIT A SECOND^1! YOU'RE A.../%", key(5));
    c_talk_wait();
    c_sel(kDumpster);
    c_depth(980000);
    c_sel(kJubbert);
    c_autodepth(0);
    c_depth(0);
    c_jump(px + 40, 203, 20, 10);
    c_wait(10);
    c_mus("free_all");
    c_mus2("initloop", "jubbert_meeting.ogg", 0);
    c_sel(0);
    c_imagespeed(0.25);
    c_walk("l", 10, 7.5);
    c_wait(15);
    c_imagespeed(0);
    c_halt();
    c_wait(15);
    c_sel(kJubbert);
    c_var_lerp_instance(ju_actor, "siner_amplitude0", 0, 10, 20);
    c_var_instance(ju_actor, "siner_add0", 0.1);
    c_msgsetloc(0, "* A SUNBORN!! FANTASTIC!/%", key(6));
    c_talk_wait();
    c_var_instance(ju_actor, "siner_add0", 0);
    c_var_instance(ju_actor, "siner_amplitude0", 0);
    c_wait(10);
    c_msgsetloc(0, "* BUT YOU LOOK ALL ALONE^1, KID./", key(7));
    c_msgnextloc("* ABANDONED BY YOUR FRIENDS./", key(8));
    c_msgnextloc("* SALES DOWN THE DRAIN./", key(9));
    c_msgnextloc("* LIVING IN A GARBAGE CAN!/%", key(10));
    // A new pose for each line of the pitch, his picture shaking harder as it goes on.
    pose("spr_cutscene_14_jubbert_pitch", 0, 0);
    c_talk();
    // Boxes count from 0: c_msgsetloc fills box 0 and each c_msgnextloc the next, so box 1 is the
    // line about friends and box 3 the garbage can. A line put in between shifts every later cue.
    c_wait_box(1);
    pose("spr_cutscene_14_jubbert_pitch", 1, 0);
    c_var_instance(ju_actor, "siner_amplitude0", 10);
    c_var_instance(ju_actor, "siner_add0", 0.2);
    c_wait_box(2);
    pose("spr_cutscene_14_jubbert_pitch", 2, 0);
    c_var_instance(ju_actor, "siner_add0", 0.4);
    c_wait_box(3);
    pose("spr_cutscene_14_jubbert_pitch", 0, 0);
    c_var_instance(ju_actor, "siner_add0", 2);
    c_var_instance(ju_actor, "siner_amplitude0", 2);
    c_wait_talk();
    c_var_instance(ju_actor, "siner_add0", 0);
    c_var_instance(ju_actor, "siner_amplitude0", 0);
    pose("spr_cutscene_14_jubbert_laugh", 0, 1);
    c_wait(25);
    pose("spr_cutscene_14_jubbert", 0, 0);
    c_wait(20);
    // He dashes most of the way to the bin before he lands his slam beside it.
    c_flip("x");
    // Three quarters of the way from px + 40 to 620 and from 203 to 180. With px at 460 that is
    // 500 + 120 * 0.75 = 590 and 203 - 23 * 0.75 = 185.75. The c_setxy below covers the rest at
    // once.
    c_walkdirect(px + 40 + (620 - (px + 40)) * 0.75, 203 + (180 - 203) * 0.75, 3);
    c_wait(3);
    c_flip("x");
    c_setxy(620, 180);
    pose("spr_cutscene_14_jubbert_slam", 0, 0);
    c_shakeobj();
    c_soundplay("snd_jubbert_slam");
    c_shake();
    c_sel(0);
    c_imagespeed(0.25);
    c_walk("l", 5, 5);
    c_wait(5);
    c_imagespeed(0);
    c_halt();
    c_wait(55);
    c_sel(kJubbert);
    pose("spr_cutscene_14_jubbert_pitch", 0, 0);
    c_var_lerp_instance(ju_actor, "siner_amplitude0", 0, 10, 10);
    c_var_instance(ju_actor, "siner_add0", 0.2);
    c_msgsetloc(0, "* BUT I'VE GOT A SPECIAL DEAL FOR LONELY HEARTS./", key(11));
    c_msgnextloc("* FOR ANYONE WHOSE LIFE IS OUT OF CONTROL./", key(19));
    c_msgnextloc("* YOU SHOULD TAKE IT BACK!/", key(20));
    c_msgnextloc("* WHY LIVE A CHEAP LITTLE LIFE^1.../", key(12));
    c_msgnextloc("* WHEN YOU COULD BE.../", key(21));
    c_msgnextloc("* A BIG SHOT!/", key(13));
    c_msgnextloc("* A BIG SHOT!!/", key(14));
    c_msgnextloc("* A [[BIG SHOT]]!!!/%", key(15));
    c_talk();
    c_wait_box(1);
    c_var_instance(ju_actor, "siner_add0", 0);
    c_var_instance(ju_actor, "siner_amplitude0", 0);
    c_flip("x");
    c_walkdirect(px + 220, 203, 10);
    c_wait_box(2);
    c_flip("x");
    c_shakeobj();
    pose("spr_cutscene_14_jubbert_slam", 0, 0);
    c_wait_box(3);
    pose("spr_cutscene_14_jubbert_pitch", 1, 0);
    c_var_instance(ju_actor, "siner_add0", 1.5);
    c_var_instance(ju_actor, "siner_amplitude0", 1);
    c_walkdirect(px + 120, 203, 10);
    c_wait_box(4);
    c_var_instance(ju_actor, "siner_add0", 0);
    c_var_instance(ju_actor, "siner_amplitude0", 0);
    c_walkdirect(px + 80, 203, 15);
    // The catchphrase rises a frame of the pose with each shout.
    c_wait_box(5);
    pose("spr_cutscene_14_jubbert_pitch", 0, 0);
    c_wait_box(6);
    c_imageindex(1);
    c_wait_box(7);
    c_imageindex(2);
    c_shakeobj();
    c_wait_talk();
    c_msgsetloc(0, "* THIS IS YOUR CHANCE^1, KID./%", key(16));
    c_talk_wait();
    // He edges closer with each word.
    pose("spr_cutscene_14_jubbert", 0, 0);
    const char* edge[] = {"* KID./%", "* KIDDO./%", "* BUDDY./%", "* PAL./%"};
    for (int i = 0; i < 4; ++i) {
        c_walk("l", 6, 5);
        c_wait(10);
        // The four words take keys 22 to 25 and the next line uses 26, so a fifth word would need
        // a key from elsewhere.
        c_msgsetloc(0, edge[i], key(22 + i));
        c_talk_wait();
    }
    c_walk("l", 1.75, 15);
    c_wait(30);
    c_msgsetloc(0, "* I'M TALKING ABOUT THE ██████!/%", key(26));
    c_talk_wait();
    pose("spr_cutscene_14_jubbert_pitch", 0, 0.25);
    c_walkdirect(px + 80, 203, 6);
    c_soundplay("snd_jubbert_chime");
    c_wait(30);
    pose("spr_cutscene_14_jubbert", 0, 0);
    c_msgsetloc(0, "* DO YOU WANT IT?/%", key(27));
    c_talk_wait();
    c_var_lerp_instance(ju_actor, "siner_amplitude0", 0, 10, 10);
    c_var_instance(ju_actor, "siner_add0", 0.2);
    c_msgsetloc(0, "* WELL^1, HAVE I GOT A DEAL FOR YOU!/%", key(28));
    c_talk_wait();
    c_halt();
    c_var_instance(ju_actor, "siner_add0", 0);
    c_var_instance(ju_actor, "siner_amplitude0", 0);
    c_wait(10);
    c_msgsetloc(0, "* ALL YOU HAVE TO DO IS SHOW ME.../%", key(17));
    c_talk_wait();
    c_walk("l", 4, 5);
    c_wait(10);
    c_msgsetloc(0, "* YOUR HEART-SHAPED OBJECT./%", key(29));
    c_talk_wait();
    c_sel(0);
    c_imagespeed(0.25);
    c_walk("l", 3, 10);
    c_sel(kJubbert);
    c_walk("l", 3, 10);
    c_msgsetloc(0, "* YOU'RE A SUNBORN^1, AREN'T YOU? WHY NOT SHOW IT OFF!?/%", key(18));
    c_talk_wait();
    c_sel(0);
    c_imagespeed(0);
    c_sel(kJubbert);
    c_mus("stop");
    c_mus2("initloop", "jubbert_laugh_noise.ogg", 0);
    pose("spr_cutscene_14_jubbert_laugh", 0, 0.25);
    c_wait(30);
    c_mus("free_all");
    c_pannable(0);
    c_waitcustom();
}

// Leaves con 2 first, so it runs once, and raises the retry flag before the battle so that a game
// over finds it set. A marker copies his place, sprite, flip and frame, because the actors are all
// hidden at the end.
void obj_ch2_city05::start_battle() {
    wait_then(3, 30);
    global.tempflag[kRetry] = eng::Value(1);
    obj_actor* j = eng::get<obj_actor>(int(ju_actor));
    obj_marker* m = j ? scr_dark_marker(j->x, j->y, j->sprite_index) : nullptr;
    if (m && j) {
        m->image_xscale = j->image_xscale;
        m->image_index = j->image_index;
    }
    // The flag is 2 just for the length of the scr_battle call and goes back to 1 right after, so
    // the music and this flag must both be set before it.
    global.flag[velflags::battlemusic] = 2;
    global.batmusic[0] = snd_init("jubbert_battle.ogg");
    global.flag[velflags::encounterflagno] = velflags::enc_salesmanalley;
    scr_battle(60, 1, m ? double(m->id) : 0, 0, 0);
    global.flag[velflags::battlemusic] = 1;
    eng::with<obj_actor>([](obj_actor& a) { a.visible = false; });
}

// Takes the battle apart by hand and puts the actors back. Hero and enemy are read first because
// both are destroyed below; copying their places lets the scene go on where the fight left them.
void obj_ch2_city05::end_battle() {
    // A progress of 1 gives 9, then 10 and the invitation; any other value gives 19, then 20 and
    // the complaint.
    next_con = global.flag[velflags::salesmanprogress] == 1 ? 9 : 19;
    wait_then(next_con, 5);
    customcon = 0;
    obj_herovrell* hero = eng::find<obj_herovrell>();
    obj_jubbert_enemy* enemy = eng::find<obj_jubbert_enemy>();
    obj_mainchara* p = player();
    if (obj_actor* v = eng::get<obj_actor>(int(vr_actor)); v && hero) {
        v->x = hero->x;
        v->y = hero->y;
        v->sprite_index = hero->sprite_index;
        if (p) {
            p->x = hero->x;
            p->y = hero->y;
        }
    }
    if (obj_actor* j = eng::get<obj_actor>(int(ju_actor))) {
        if (enemy) {
            j->x = enemy->x;
            j->y = enemy->y;
        }
        j->sprite_index = spr("spr_cutscene_14_jubbert");
        j->image_index = 0;
        j->image_speed = 0;
    }
    eng::with<obj_actor>([](obj_actor& a) { a.visible = true; });
    snd_free(global.batmusic[0]);
    // Dropping the volume to 0 before the resume lets the song climb from silence to 1 over 20
    // instead of coming in loud.
    snd_volume(global.currentsong[1], 0, 0);
    snd_resume(global.currentsong[1]);
    snd_volume(global.currentsong[1], 1, 20);
    eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
    eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    if (obj_battleback* b = eng::find<obj_battleback>()) b->destroy_ = 1;
    // step does not queue the parting speech while a controller exists, so this has to go.
    if (obj_battlecontroller* c = eng::find<obj_battlecontroller>()) c->instance_destroy();
}

void obj_ch2_city05::queue_parting(bool deal) {
    c_sel(0);
    c_walkdirect(317, 183, 10);
    c_sel(kJubbert);
    c_msgside("bottom");
    c_speaker("jubbert");
    if (deal) {
        c_var_lerp_instance(ju_actor, "siner_amplitude0", 0, 10, 20);
        c_var_instance(ju_actor, "siner_add0", 0.1);
        c_wait(30);
        c_msgsetloc(0, "* NOW COMES THE NEXT STEP^1, KID./", key(30));
        c_msgnextloc("* I'LL BE WAITING AT MY HOME-MADE STOREFRONT IN THE TRASH AREA. (CLOSED FOR REPAIRS.)/", key(31));
        c_msgnextloc("* COME ALONE./", key(32));
        c_msgnextloc("* AND DON'T FORGET.../", key(33));
        c_msgnextloc("* TO LIKE AND SUBSCRIBE!/%", key(34));
        c_talk_wait();
        c_var_instance(ju_actor, "siner_amplitude0", 0);
        c_imagespeed(0.25);
        c_walk("r", 5, 90);
        c_msgsetloc(0, "* HAHAHAHA!/%", key(35));
        // No wait here: he laughs while still walking off, and step holds at con 40 until the box
        // is gone.
        c_talk();
    } else {
        // This check picks the lines about the ring and also the length of the speech: six boxes
        // with it, five without.
        const bool ring = eng::to_int(scr_weaponcheck_inventory(*this, 13)) != 0;
        // A blow lands on his pride: a shake, the damage sound, the jitter rising.
        auto smart = [this](double jitter) {
            c_shakeobj();
            c_soundplay("snd_damage");
            c_var_instance(ju_actor, "siner_add0", jitter);
        };
        c_var_instance(ju_actor, "siner_add0", 0.4);
        c_var_instance(ju_actor, "siner_amplitude0", 2);
        pose("spr_cutscene_14_jubbert_angry", 0, 0.25);
        c_wait(30);
        c_msgsetloc(0, "* KIDS THESE DAYS!/", key(40));
        c_msgnextloc("* BEATING PEOPLE UP INSTEAD OF MAKING MONEY!/", key(41));
        c_msgnextloc("* OW^1! MY BOTTOM LINE!/%", key(42));
        c_talk();
        c_wait_box(2);
        smart(0.6);
        c_wait_talk();
        smart(0.8);
        c_msgsetloc(0, "* WHAT KIND OF CUSTOMER ARE YOU!?/", key(43));
        c_msgnextloc("* NO RESPECT FOR A SALESMAN!/", key(44));
        if (ring) {
            c_msgnextloc("* YOU BOUGHT MY RING AND YOU THINK THAT GIVES YOU THE RIGHT!?/", key(45));
            c_msgnextloc("* IT DOESN'T!/", key(46));
            c_msgnextloc("* AT LEAST BUY TWO!/", key(47));
        } else {
            c_msgnextloc("* YOU SHOULD HAVE BEEN THE FIRST TO OWN MY RING!/", key(48));
            c_msgnextloc("* NOW YOU'LL NEVER KNOW!/", key(49));
        }
        c_msgnextloc("* GOODBYE^1, KID!/%", key(50));
        c_talk();
        // Each line stings more; the last two turn from the pain to a farewell.
        c_wait_box(1);
        smart(1);
        c_wait_box(2);
        smart(1.2);
        c_wait_box(3);
        smart(1.5);
        // Box 4 is the demand to buy two with the ring, but the goodbye without it. Box 5 exists
        // with the ring alone, so waiting for it outside that test would wait for a box that never
        // opens.
        c_wait_box(4);
        pose("spr_cutscene_14_jubbert_pitch", 1, 0);
        c_soundplay("snd_jubbert_slam");
        c_var_instance(ju_actor, "siner_add0", 0);
        if (ring) {
            c_wait_box(5);
            pose("spr_cutscene_14_jubbert_pitch", 2, 0);
        }
        c_wait_talk();
        c_var_instance(ju_actor, "siner_add0", 0);
        c_var_instance(ju_actor, "siner_amplitude0", 0);
        c_halt();
        c_flip("x");
        c_walk("r", 5, 90);
    }
    if (obj_actor* v = eng::get<obj_actor>(int(vr_actor))) c_panobj(v->id, 30);
    c_wait(60);
    c_pannable(1);
}

// Handles the flags the queue raises. Two are cleared as soon as they are seen; stop_intro stays
// up while its timer runs.
void obj_ch2_city05::effects() {
    if (open_dumpster) {
        open_dumpster = false;
        if (eng::Instance* n = inst_of(dumpster_nakami)) {
            n->visible = true;
            n->depth = 95000;
            eng::instance_create<obj_shakeobj>(n->x, n->y)->target = n->id;
        }
    }
    if (play_intro) {
        play_intro = false;
        // intro[0] is the loaded music and intro[1] the playing loop: the fade goes to the second,
        // the freeing to the first.
        intro[0] = snd_init("jubbert_meeting_intro.ogg");
        intro[1] = mus_loop(intro[0]);
    }
    if (stop_intro) {
        stop_timer += 1;
        // The fade takes 30 and the music is freed at 31, once it is silent.
        if (stop_timer == 1) snd_volume(intro[1], 0, 30);
        if (stop_timer == 31) {
            stop_intro = false;
            snd_free(intro[0]);
        }
    }
}
