/*
 * Runs three kinds of treasure chest, each opened by the talk event. The room chest picks its
 * contents from the room name in create, hands them out on talk and marks a global flag, so a
 * later visit finds it open and empty. The checkmark chest opens without text, answers later talks
 * with a message, and hands control back from its step. The bug chest gives no item and releases
 * small bugs or balloons instead. In all three, frame 0 is the shut chest and frame 1 the open
 * one.
 */
#include "game/overworld/chests.h"

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/trophies.h"
#include "game/core/user_events.h"
#include "game/items/items.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_treasure_room) {}
VEL_REGISTER(obj_checkmarktreasurebox) {}
VEL_REGISTER(obj_bug_treasure_chest) {}

// Chests opened count towards a trophy (counter chestcount, kept in flag 939).
static void chest_trophy() {
    eng::with<obj_event_manager>([](obj_event_manager& m) { m.trigger_event(0, 23, 939); });
}

void obj_treasure_room::create() {
    obj_interactablesolid::create();
    image_speed = 0;
    if (global.darkzone == 1) image_xscale = image_yscale = 2;
    itemtype = "armor";
    itemidchest = 4;
    itemflag = 104;
    extraevent = close = talked = 0;
    struct Row {
        const char* room;
        const char* type;
        double id, flag;
        const char* name;
    };
    // Rooms missing from this table keep the values set so far: armor 4 under flag 104, shown as
    // White Ribbon. The flag alone records that a chest was emptied, so a new row needs a number
    // of its own, or taking one item would empty the other chest too.
    static const Row rows[] = {
        {"room_dw_cyber_battle_maze_1", "armor", 10, 118, "GlowWrist"},
        {"room_dw_cyber_keyboard_puzzle_1", "weapon", 18, 119, "FiberScarf"},
        {"room_dw_cyber_maze_zinkat", "armor", 10, 120, "GlowWrist"},
        {"room_dw_cyber_maze_queenscreen", "item", 27, 122, "TensionBit"},
        {"room_dw_cyber_poba_ring", "item", 2, 123, "ReviveMint"},
        {"room_dw_cyber_teacup_final", "weapon", 19, 129, "Ragger2"},
        {"room_dw_city_big_3", "weapon", 14, 130, "BounceBlade"},
        {"room_dw_mansion_b_west_1f_b", "money", 1, 133, "1 Dark Dollars"},
        {"room_dw_city_treasure", "armor", 3, 134, "Pink Ribbon"},
        {"room_dw_city_cheesemaze", "item", 16, 135, "CD Bagel"},
        {"room_dw_mansion_east_1f_secret", "item", 1, 136, "Dodi Ruzuz"},
        {"room_dw_mansion_bridges", "item", 30, 137, "ReviveDust"},
        {"room_dw_mansion_east_2f_c_a", "item", 3, 139, "Glowshard"},
        {"room_dw_mansion_east_1f_e", "armor", 11, 141, "ChainMail"},
    };
    std::string room = room_name();
    itemname = "White Ribbon";
    for (const Row& r : rows)
        if (room == r.room) {
            itemtype = r.type;
            itemidchest = r.id;
            itemflag = r.flag;
            itemname = r.name;
        }
    if (room == "room_dw_cyber_maze_zinkat") extraevent = 1;
    // Both rooms hold one reward under flag 142, so taking it in one leaves the other chest empty.
    // The flags choose the type: rewardleft 2 gives weapon 21, PuppetScarf, while rewardleft 1
    // with salesmanresult 0 gives armor 21, Dealmaker.
    if (room == "room_dw_castle_west_cliff" || room == "room_dw_mansion_b_east_transformed") {
        itemtype = (global.flag[salesmanresult] == 1 || global.flag[rewardleft] == 2) ? "weapon" : "armor";
        itemidchest = 21;
        itemflag = 142;
        itemname = itemtype == "weapon" ? "PuppetScarf" : "Dealmaker";
        // The chest stays only while rewardleft is above 0 and rewardchest is not 1. The return
        // keeps the rest of create from working on a destroyed instance.
        if (!(global.flag[rewardleft] > 0 && global.flag[rewardchest] != 1)) {
            instance_destroy();
            return;
        }
    }
    if (global.flag[size_t(itemflag)] == 1) image_index = 1;
}

void obj_treasure_room::begin_step() {
    if (myinteract == 0) {
        // close is set when the item did not fit. The lid drops only once myinteract is back to 0,
        // so the chest stays open while the talk is still going on.
        if (close == 1) image_index = 0;
        close = 0;
    }
}

void obj_treasure_room::user_event(int n) {
    if (n != uev::interactable::talk) return;
    ow::set_on_all("obj_darkcontroller", "charcon", 0);
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = interact::scene;
    image_index = 1;
    if (global.flag[size_t(itemflag)] == 1) {
        msgsetloc(0, "* (The chest is empty.)/%", "obj_treasure_room_empty_0");
    } else {
        ow::sound("snd_locker");
        // noroom is cleared before the pickup and read after it, because the call receives this
        // chest and a failed pickup shows up in that field. The text it returns becomes the second
        // message, so it has to be fetched before the messages are queued.
        noroom = 0;
        const std::string second = scr_itemget_anytype_text(*this, itemidchest, itemtype);
        msgsetsubloc(0, "* (You opened the treasure chest.^1)&* (Inside was \\cY~1\\cW.)/",
                     itemname, "obj_treasure_room_opened_0");
        msgnext(second);
        // The flag is written only when the item was taken. Without room it stays as it was, so a
        // later talk offers the same item again.
        if (noroom == 0) {
            chest_trophy();
            global.flag[size_t(itemflag)] = 1;
        } else {
            close = 1;
        }
    }
    // This runs whether or not the item fitted. create sets extraevent back to 1 on each visit, so
    // the global flag is what keeps the screen from appearing a second time.
    if (extraevent == 1 && room_name() == "room_dw_cyber_maze_zinkat" && global.flag[zinkat_chestscreen] == 0) {
        if (eng::Instance* q = ow::create_named("obj_queenscreen", 1200, 520)) {
            q->set_var("extflag", 4);
            q->image_index = 10;
        }
        global.flag[zinkat_chestscreen] = 1;
        extraevent = 0;
    }
    myinteract = 3;
    mydialoguer = eng::instance_create<obj_dialoguer>(0, 0)->id;
    talked += 1;
}

void obj_checkmarktreasurebox::create() {
    obj_interactablesolid::create();
    opened = global.flag[checkmarkchest];
    timer = talked = 0;
    image_xscale = image_yscale = 2;
    image_index = opened;
}

void obj_checkmarktreasurebox::user_event(int n) {
    if (n != uev::interactable::talk) return;
    // Opening shows no text and leaves talked alone, so on a fresh chest it is still 0 and step
    // counts its timer. Talking to the open chest starts a dialoguer and raises talked, which
    // makes step wait for that dialoguer instead.
    if (opened == 0) {
        myinteract = 3;
        global.interact = interact::scene;
        image_index = 1;
        opened = 1;
        ow::sound("snd_locker");
        if (eng::Instance* q = ow::create_named("obj_queenscreen", 980, 100)) q->image_index = 10;
        chest_trophy();
        return;
    }
    ow::set_on_all("obj_darkcontroller", "charcon", 0);
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = global.fe = 0;
    global.interact = interact::scene;
    image_index = 1;
    msgsetloc(0, "* (The chest is empty.)/%", "obj_checkmarktreasurebox_empty_0");
    myinteract = 3;
    mydialoguer = eng::instance_create<obj_dialoguer>(0, 0)->id;
    talked += 1;
}

void obj_checkmarktreasurebox::step() {
    if (myinteract == 3) {
        bool back = false;
        // Without text, control returns on the 15th step after opening. With text, it returns on
        // the first step that finds the dialoguer gone.
        if (talked == 0) {
            timer += 1;
            if (timer >= 15) {
                timer = 0;
                back = true;
            }
        } else if (!i_ex(mydialoguer)) {
            back = true;
        }
        if (back) {
            global.interact = interact::free;
            myinteract = 0;
            eng::with<obj_mainchara>([](obj_mainchara& p) { p.onebuffer = 5; });
        }
    }
    image_index = opened;
}

void obj_bug_treasure_chest::create() {
    myinteract = 0;
    image_speed = 0;
    scr_depth(*this);
    image_index = 0;
}

void obj_bug_treasure_chest::user_event(int n) {
    if (n != uev::interactable::talk) return;
    ow::set_on_all("obj_darkcontroller", "charcon", 0);
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = global.fe = 0;
    global.interact = interact::scene;
    // The frame doubles as the opened mark: it becomes 1 below, so each instance releases its
    // contents once. No global flag is kept, and create starts the frame at 0, so a newly created
    // chest is shut again.
    if (image_index == 0) {
        ow::sound("snd_locker");
        if (room_name() != "room_dw_city_postbaseball_1") {
            for (int k = 0; k < 5; ++k)
                if (eng::Instance* b = ow::create_named("obj_tinybug", x + 20, y + 20)) {
                    b->set_direction(eng::random(180));
                    b->set_speed(4 + eng::random(2));
                    b->sprite_index = eng::sprite_find("spr_tinybug");
                    b->depth = depth - 1;
                }
        } else {
            for (int k = 0; k < 10; ++k)
                if (eng::Instance* b = ow::create_named("obj_cybercity_balloon", x, y)) {
                    b->set_vspeed(-2 + eng::random(1));
                    b->set_hspeed(eng::random_range(-3, 3));
                    b->friction = 0.1;
                    b->gravity = 0.12;
                    b->gravity_direction = 90;
                    b->set_var("mode", 1);
                    b->depth = 5000;
                }
            ow::set_on_all("obj_room_dw_city_postbaseball", "rodeteacup", 5);
        }
    }
    image_index = 1;
    myinteract = 1;
    // No dialoguer is started here, so there is nothing to wait for and control comes back in the
    // same event that took it.
    global.interact = interact::free;
}
