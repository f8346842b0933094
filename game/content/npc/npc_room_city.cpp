// The room NPCs of the cyber city: the salesmen of the big streets, the Zapkids who were not
// plugged in, Whiffel in the trash and the story the six salesmen tell in Jubbert's house.
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/sideb.h"
#include "game/items/items.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"

using npc::by_id;
using npc::flag;
using npc::looks;
using npc::show;
using npc::tagged;
using namespace velflags;

namespace {
using Self = obj_npc_room;

// The comparison is for exactly 9, so any other value of the flag, higher ones included, keeps the
// salesmen in the streets. Every look rule that removes or replaces a salesman asks this one
// question, which keeps the three big streets in step with each other.
bool sold_out_to_jubbert() { return flag(salesmanprogress) == 9; }
// Turns the numeric answer of scr_havechar into a bool. The talks below ask it about members 2, 3
// and 4.
bool has(int who) { return scr_havechar(who) != 0; }

// Whether any room NPC of the room (this one too) was talked to since the room was entered.
bool anyone_talked_to() {
    // The visitor can't leave the loop early, so the result is gathered with |= and a single NPC
    // with a nonzero talked is enough to make it true. With no obj_npc_room in the room it stays
    // false.
    bool any = false;
    eng::with<obj_npc_room>([&](obj_npc_room& n) { any |= n.talked != 0; });
    return any;
}

// Each row holds a room, an optional condition and the change to make; nullptr means the room
// alone decides. Where a room has two rows, the NPC's position tells its salesmen apart. In
// room_dw_city_big_3 an NPC with x from 600 to 1000 meets neither condition, so this table leaves
// it alone. The talks below recognise several NPCs by the sprites given here, so a sprite renamed
// in a row must be renamed in the matching looks() call too.
const npc::LookRule<Self> kLooks[] = {
    {"room_dw_city_big_1", [](const Self& s) { return s.y < 270; },
     [](Self& s) {
         // Returning here keeps show() from running on an NPC that was just destroyed.
         if (sold_out_to_jubbert()) return s.instance_destroy();
         show(s, "spr_npc_pitchel_blue");
     }},
    {"room_dw_city_big_1", [](const Self& s) { return s.y >= 270; },
     [](Self& s) {
         // The lower NPC is never removed. Once the flag is 9, the same instance turns into a
         // Zapkid and moves to 500, 384. That y is still at least 270, so the row's own condition
         // holds for it after the move as well.
         if (!sold_out_to_jubbert()) return show(s, "spr_npc_pitchel_orange");
         show(s, "spr_npc_zapkid_static_outline");
         s.x = 500;
         s.y = 384;
     }},
    {"room_dw_city_traffic_2", nullptr, [](Self& s) { show(s, "spr_npc_zapkid_static"); }},
    {"room_dw_city_mirrorfriend", nullptr, [](Self& s) { show(s, "spr_npc_iconman"); }},
    {"room_dw_city_big_2", [](const Self&) { return sold_out_to_jubbert(); },
     [](Self& s) { s.instance_destroy(); }},
    {"room_dw_city_big_3", [](const Self& s) { return s.x < 600; },
     [](Self& s) {
         if (sold_out_to_jubbert()) return s.instance_destroy();
         show(s, "spr_npc_pitchel_blue");
     }},
    {"room_dw_city_big_3", [](const Self& s) { return s.x > 1000; },
     [](Self& s) {
         // Until the flag is 9 this is the orange salesman, and the return skips the swap below.
         if (!sold_out_to_jubbert()) return show(s, "spr_npc_pitchel_orange");
         // The tea stand's other neighbour moved in once the salesmen left.
         if (eng::Instance* a = eng::instance_create("obj_npc_room_animated", s.x, s.y))
             a->sprite_index = npc::spr("spr_pobapobaden_idle");
         // The replacement has to be created before this line because it takes its place from s.x
         // and s.y. The salesman goes even if no replacement could be created.
         s.instance_destroy();
     }},
    {"room_dw_city_postbaseball_1", nullptr,
     [](Self& s) {
         show(s, "spr_ivrana_walk_right_dw");
         s.normalanim = 4;
     }},
};

// An NPC with another sprite leaves at once and no line is set. For the Zipcoil, two questions
// give four talks: whether it was talked to before, and whether the plot has reached 100. At plot
// 99 a first talk is about the closed coasters, at plot 100 about the petition. The function only
// reads talked and never changes it.
void traffic_1(Self& s) {
    if (!looks(s, "spr_npc_zipcoil")) return;
    const bool later = global.plot >= 100;
    if (s.talked == 0 && !later) {
        // In these talks a line ending in / is followed by another msgnextloc, and the last line
        // ends in /%. Move the % along when adding or removing a line at the end.
        msgsetloc(0, "* The roller coasters are the city's only public transport./",
                  "obj_npc_room_slash_Other_10_line_1600_0");
        msgnextloc("* And they're all closed for maintenance^1. Zip./%",
                   "obj_npc_room_slash_Other_10_line_1601_0");
    } else if (s.talked == 0) {
        msgsetloc(0, "* The coasters are still broken^1. Zip./",
                  "obj_npc_room_slash_Other_10_line_1602_0");
        msgnextloc("* I've started a petition for a public carousel^1. Sign it?/%",
                   "obj_npc_room_slash_Other_10_line_1603_0");
    } else if (!later) {
        msgsetloc(0, "* The teacup ride^1? That one's private^1. Zip./%",
                  "obj_npc_room_slash_Other_10_line_1604_0");
    } else {
        msgsetloc(0, "* Some has-been salesman blocked the carousel./",
                  "obj_npc_room_slash_Other_10_line_1605_0");
        msgnextloc("* A lobbyist^1, afraid of clowns^1. Can you imagine?/%",
                   "obj_npc_room_slash_Other_10_line_1606_0");
    }
}

void big_1(Self& s) {
    if (global.plot < 85) {
        // The question covers the whole room and not just s.talked, so the salesmen share one
        // pitch. After the player has talked to one of them, the other starts with the offer to
        // block the advertisements.
        if (!anyone_talked_to()) {
            // Only this branch sets up a small face, and only its last line carries the \\f0 code,
            // so keep the two together when editing.
            scr_smallface(0, eng::Value("empty"), 1, eng::Value("middle"), eng::Value("bottom"),
                          stringsetloc("BUY NOW!! BUY MORE!!", "obj_npc_room_slash_Other_10_line_1610_0"));
            msgsetloc(0, "* Hello^1! Don't mind us^1, we're not salesmen./",
                      "obj_npc_room_slash_Other_10_line_1611_0");
            msgnextloc("* We're just advertisers^1. Nothing but advertisers!\\f0/%",
                       "obj_npc_room_slash_Other_10_line_1612_0");
        } else {
            msgsetloc(0, "* Want to block our advertisements^1? That's a small fee./",
                      "obj_npc_room_slash_Other_10_line_1613_0");
            msgnextloc("* Want them back afterwards^1? Also a small fee!/%",
                       "obj_npc_room_slash_Other_10_line_1614_0");
        }
    } else {
        if (s.y > 270)
            msgsetloc(0, "* Jubbert^1? Now there's a name I haven't heard in a long time./%",
                      "obj_npc_room_slash_Other_10_line_1615_0");
        if (s.y <= 270)
            msgsetloc(0, "* We don't talk about Jubbert here./%",
                      "obj_npc_room_slash_Other_10_line_1616_0");
    }
    // This must stay after the plot branches. The Zapkid is the former orange salesman, so at y
    // 384 and plot 85 or more the code above has already given it the line about Jubbert. Setting
    // message 0 again replaces that line with the Zapkid's own.
    if (looks(s, "spr_npc_zapkid_static_outline")) {
        if (s.talked == 0) {
            msgsetloc(0, "* I wanted to buy something here./",
                      "obj_npc_room_slash_Other_10_line_1617_0");
            msgnextloc("* But the shopkeepers all went off to the trash dump./%",
                       "obj_npc_room_slash_Other_10_line_1618_0");
        } else {
            msgsetloc(0, "* Sorry to miss being ripped off^1, I guess./%",
                      "obj_npc_room_slash_Other_10_line_1619_0");
        }
    }
}

void traffic_2(Self& s) {
    // Before plot 100 the talk is the same each time; talked matters only from 100 on.
    if (global.plot < 100) {
        msgsetloc(0, "* Since everyone else got plugged in^1, they've been so easy to get along with./",
                  "obj_npc_room_slash_Other_10_line_1620_0");
        msgnextloc("* No arguments at all^1. Just zips./%", "obj_npc_room_slash_Other_10_line_1621_0");
    } else if (s.talked == 0) {
        msgsetloc(0, "* Almost everyone else is a Zipcoil now./",
                  "obj_npc_room_slash_Other_10_line_1622_0");
        msgnextloc("* Am I holding things back^1, staying like this?/%",
                   "obj_npc_room_slash_Other_10_line_1623_0");
    } else {
        msgsetloc(0, "* I don't think I'd make a good Zipcoil anyway./%",
                  "obj_npc_room_slash_Other_10_line_1624_0");
    }
}

void mirrorfriend(Self&) {
    msgsetloc(0, "* Say^1, how does someone cope with existential dread?/",
              "obj_npc_room_slash_Other_10_line_1625_0");
    msgnextloc("* Asking for a friend./", "obj_npc_room_slash_Other_10_line_1626_0");
    msgnextloc("* He looks and sounds exactly like me^1. Weird guy./%",
               "obj_npc_room_slash_Other_10_line_1627_0");
    // The door gag of the room runs after this box, on every talk.
    npc::poke("obj_ch2_room_city_zunka_akwen_fun_2", "con", 1.0);
}

void big_2(Self& s) {
    // The special talk needs member 4, a room where nobody has been talked to yet, and a flag that
    // is still 0. If the player talks to another room NPC first, the flag stays 0 and the special
    // talk can still come up on a later visit.
    if (has(4) && !anyone_talked_to() && flag(firstnpctalk) == 0) {
        // The flag is set before the hand-over, so the special talk starts once. The next talk
        // finds 1 here and goes on to the ordinary lines.
        npc::set_flag(firstnpctalk, 1);
        // The return matters: without it, the code below would set message 0 over whatever talk
        // 1069 has prepared.
        return by_id(s, 1069);
    }
    if (has(4)) {
        msgsetloc(0, "* Hm^1? You two aren't a couple after all?/",
                  "obj_npc_room_slash_Other_10_line_1630_0");
        msgnextloc("* Then how about shoes for breaking up^1? Lighter on the feet!/%",
                   "obj_npc_room_slash_Other_10_line_1631_0");
    } else {
        msgsetloc(0, "* What a lovely couple of three^1! Wedding shoes^1, perhaps?/%",
                  "obj_npc_room_slash_Other_10_line_1632_0");
    }
}

// Item 16 counts whether it is carried or worn, so equipping it does not reopen the sale in big_3.
bool owns_mannequin(Self& s) {
    return scr_armorcheck_inventory(s, 16) == 1 || scr_armorcheck_equipped(1, 16) == 1;
}

void big_3(Self& s) {
    // The salesmen are told apart by sprite here and not by position, so the look rules must have
    // run first. An NPC has one sprite at a time, so at most one of the three blocks applies.
    if (looks(s, "spr_npc_pitchel_blue")) {
        if (global.plot < 85) return by_id(s, 1073);
        msgsetloc(0, "* Jubbert^1? Never heard of him^1. Who's Jubbert?/%",
                  "obj_npc_room_slash_Other_10_line_1635_0");
    }
    if (looks(s, "spr_npc_pitchel_orange")) {
        // The plot is checked before the item. From 85 on the salesman refuses to talk about
        // Jubbert whether or not the item is owned, and talk 1075 is reached only below 85 without
        // it.
        if (global.plot >= 85)
            msgsetloc(0, "* We don't talk about Jubbert here./%",
                      "obj_npc_room_slash_Other_10_line_1636_0");
        else if (owns_mannequin(s))
            msgsetloc(0, "* CLOTHING SALE^1! CLOTHING SA..^1. Oh^1. We're sold out./%",
                      "obj_npc_room_slash_Other_10_line_1637_0");
        else
            return by_id(s, 1075);
    }
    if (looks(s, "spr_npc_pitchel_pink")) by_id(s, 1077);
}

void savepoint(Self& s) {
    // extflag can hold a number or a text tag, so its type is checked before num() is read. The
    // number 0 marks the visitor, and the tags mark the boxes.
    if (s.extflag.is_number() && s.extflag.num() == 0) {
        if (s.talked == 0) {
            msgsetloc(0, "* I came to support the rebels^1, but they aren't here./",
                      "obj_npc_room_slash_Other_10_line_1640_0");
            msgnextloc("* Not that I'd know how to support them anyway./%",
                       "obj_npc_room_slash_Other_10_line_1641_0");
        } else {
            msgsetloc(0, "* I don't really want to eat bagels./%",
                      "obj_npc_room_slash_Other_10_line_1642_0");
        }
    }
    if (tagged(s.extflag, "left") || tagged(s.extflag, "mid"))
        msgsetloc(0, "* (It's a box.)/%", "obj_npc_room_slash_Other_10_line_1643_0");
    if (tagged(s.extflag, "right")) {
        // Both conditions must hold for the empty box. With four bagels taken but a phase of 0,
        // the box still leads to talk 1220.
        if (flag(bagelstaken) >= 4 && scr_sideb_get_phase() > 0)
            msgsetloc(0, "* (There are no bagels left in the box.)/%",
                      "obj_npc_room_slash_Other_10_line_1644_0");
        else
            by_id(s, 1220);
    }
}

void city_intro(Self&) {
    const bool z = has(2), a = has(3), i = has(4);
    if (!z && !a && !i) {
        msgsetloc(0, "* You look lonely^1, Sunborn./", "obj_npc_room_slash_Other_10_line_1645_0");
        msgnextloc("* But don't worry^1. You still have Whiffel./%",
                   "obj_npc_room_slash_Other_10_line_1646_0");
    }
    if (z && a) {
        msgsetloc(0, "* Whiffel is loved by everyone./", "obj_npc_room_slash_Other_10_line_1647_0");
        msgnextloc("* That is why Whiffel lives in the trash^1. Too much love./%",
                   "obj_npc_room_slash_Other_10_line_1648_0");
    }
    // This check comes last so that it wins. With members 2, 3 and 4 all present, the two lines
    // about love are set first, and then message 0 is replaced by the line about the name, which
    // ends the talk with its own /%.
    if (i)
        msgsetloc(0, "* Iv-ra-NOO-na^1. Whiffel approves of this name./%",
                  "obj_npc_room_slash_Other_10_line_1649_0");
}

// The six salesmen in Jubbert's house, read from right to left, tell his story in order.
void jubbert_house(Self& s) {
    // The checks are not exclusive: an NPC passes each threshold below its x, and the last one
    // passed decides the talk. At x 800 the checks for 150, 500, 600 and 750 all set message 0,
    // and the jingles and coupons remain. The thresholds must therefore rise from top to bottom;
    // with 150 at the end, all six would tell of the empty room.
    if (s.x > 150) {
        msgsetloc(0, "* The day he was to be thrown out of Queen's mansion.../",
                  "obj_npc_room_slash_Other_10_line_1650_0");
        msgnextloc("* We went to his room to collect him./", "obj_npc_room_slash_Other_10_line_1651_0");
        msgnextloc("* It was empty./", "obj_npc_room_slash_Other_10_line_1652_0");
        msgnextloc("* No furniture^1. No samples^1. No Jubbert./",
                   "obj_npc_room_slash_Other_10_line_1653_0");
        msgnextloc("* Only a phone^1, lying off the hook./", "obj_npc_room_slash_Other_10_line_1654_0");
        msgnextloc("* I picked it up./", "obj_npc_room_slash_Other_10_line_1655_0");
        msgnextloc("* There was nobody on the line./", "obj_npc_room_slash_Other_10_line_1656_0");
        msgnextloc("* Only noise./", "obj_npc_room_slash_Other_10_line_1657_0");
        msgnextloc("* ..^1. I hung it up^1. I wish I hadn't./%",
                   "obj_npc_room_slash_Other_10_line_1658_0");
    }
    // From here on a talk may be shorter than the one it overwrites: eight lines over nine here,
    // and five at the far right. The /% on its last line marks where it ends, ahead of any lines
    // left from a longer talk.
    if (s.x > 500) {
        msgsetloc(0, "* He rose so fast./", "obj_npc_room_slash_Other_10_line_1660_0");
        msgnextloc("* A luxurious room in the mansion^1, right by Queen's./",
                   "obj_npc_room_slash_Other_10_line_1661_0");
        msgnextloc("* And the talk on him^1! Deals this^1, deals that!/",
                   "obj_npc_room_slash_Other_10_line_1662_0");
        msgnextloc("* Then one day whatever had been helping him.../",
                   "obj_npc_room_slash_Other_10_line_1663_0");
        msgnextloc("* It was gone./", "obj_npc_room_slash_Other_10_line_1664_0");
        msgnextloc("* His sales fell^1. And fell./", "obj_npc_room_slash_Other_10_line_1665_0");
        msgnextloc("* Until there was nothing left to fall./",
                   "obj_npc_room_slash_Other_10_line_1666_0");
        msgnextloc("* Nothing at all./%", "obj_npc_room_slash_Other_10_line_1667_0");
    }
    if (s.x > 600) {
        msgsetloc(0, "* Overnight^1, he was a success./", "obj_npc_room_slash_Other_10_line_1670_0");
        msgnextloc("* Every customer bought from him^1. Only him./",
                   "obj_npc_room_slash_Other_10_line_1671_0");
        msgnextloc("* We were happy for him at first./", "obj_npc_room_slash_Other_10_line_1672_0");
        msgnextloc("* Then we weren't./", "obj_npc_room_slash_Other_10_line_1673_0");
        msgnextloc("* We were jealous^1. All of us./", "obj_npc_room_slash_Other_10_line_1674_0");
        msgnextloc("* So we stopped calling him./", "obj_npc_room_slash_Other_10_line_1675_0");
        msgnextloc("* We stopped asking him to the grill./", "obj_npc_room_slash_Other_10_line_1676_0");
        msgnextloc("* We dropped him./%", "obj_npc_room_slash_Other_10_line_1677_0");
    }
    if (s.x > 750) {
        msgsetloc(0, "* He wanted to be popular so badly./", "obj_npc_room_slash_Other_10_line_1680_0");
        msgnextloc("* He tried everything^1. Jingles^1. Coupons^1. Costumes./",
                   "obj_npc_room_slash_Other_10_line_1681_0");
        msgnextloc("* Nothing worked./", "obj_npc_room_slash_Other_10_line_1682_0");
        msgnextloc("* Then one night^1, his phone rang./", "obj_npc_room_slash_Other_10_line_1683_0");
        msgnextloc("* He said someone had found him who could help him./",
                   "obj_npc_room_slash_Other_10_line_1684_0");
        msgnextloc("* ..^1. Or maybe something had found him./%",
                   "obj_npc_room_slash_Other_10_line_1685_0");
    }
    if (s.x > 850) {
        msgsetloc(0, "* We used to spend our nights at the cyber grill./",
                  "obj_npc_room_slash_Other_10_line_1690_0");
        msgnextloc("* Jubbert always sat at the end of the table./",
                   "obj_npc_room_slash_Other_10_line_1691_0");
        msgnextloc("* Boasting./", "obj_npc_room_slash_Other_10_line_1692_0");
        msgnextloc("* One day I'll make it big^1, he'd say./", "obj_npc_room_slash_Other_10_line_1693_0");
        msgnextloc("* We all laughed./%", "obj_npc_room_slash_Other_10_line_1694_0");
    }
    // The opening of the story needs x above 950. At exactly 950 the NPC still tells of the cyber
    // grill.
    if (s.x > 950) {
        msgsetloc(0, "* You want to hear about Jubbert^1? Then start at the start./",
                  "obj_npc_room_slash_Other_10_line_1695_0");
        msgnextloc("* He was an ordinary salesman once./", "obj_npc_room_slash_Other_10_line_1696_0");
        msgnextloc("* Just like us^1. Only unluckier./", "obj_npc_room_slash_Other_10_line_1697_0");
        msgnextloc("* The Sunborn never even noticed him./", "obj_npc_room_slash_Other_10_line_1698_0");
        msgnextloc("* Nobody did./%", "obj_npc_room_slash_Other_10_line_1699_0");
    }
}

// The speaker is set here because the table calls this function directly, without npc::nameless.
// The same goes for postbaseball_1.
void mice2(Self&) {
    scr_speaker("ivrana");
    msgsetloc(0, "\\E5* What did we do wrong^1? The forcefield's still up.../%",
              "obj_npc_room_slash_Other_10_line_1700_0");
}

void postbaseball_1(Self& s) {
    // The sprite comes from the look rule for this room. Any other NPC leaves before the speaker
    // is changed.
    if (!looks(s, "spr_ivrana_walk_right_dw")) return;
    scr_speaker("ivrana");
    msgsetloc(0, "\\E4* (Vrell^1, please don't take too long...)/%",
              "obj_npc_room_slash_Other_10_line_1701_0");
}


// Each room appears once and leads to one function. The small lambdas fit the two-argument
// npc::nameless to the one-argument form the table takes. A new talk without a named speaker
// should be wrapped the same way, while one that calls scr_speaker itself is entered directly.
const npc::Block<Self> kBlocks[] = {
    {"room_dw_city_traffic_1", [](Self& s) { npc::nameless(s, traffic_1); }},
    {"room_dw_city_big_1", [](Self& s) { npc::nameless(s, big_1); }},
    {"room_dw_city_traffic_2", [](Self& s) { npc::nameless(s, traffic_2); }},
    {"room_dw_city_mirrorfriend", [](Self& s) { npc::nameless(s, mirrorfriend); }},
    {"room_dw_city_big_2", [](Self& s) { npc::nameless(s, big_2); }},
    {"room_dw_city_big_3", [](Self& s) { npc::nameless(s, big_3); }},
    {"room_dw_city_savepoint", [](Self& s) { npc::nameless(s, savepoint); }},
    {"room_dw_city_intro", [](Self& s) { npc::nameless(s, city_intro); }},
    {"room_dw_city_jubbert_house", [](Self& s) { npc::nameless(s, jubbert_house); }},
    {"room_dw_city_mice2", mice2},
    {"room_dw_city_postbaseball_1", postbaseball_1},
};
}  // namespace

// Has to run before npc_room_lines_city for the same NPC, because big_1, big_3 and postbaseball_1
// choose their lines by the sprite set here.
void npc_room_looks_city(obj_npc_room& self) { npc::apply_looks(kLooks, self); }
// Passes on the result of npc::run_block unchanged, so the caller learns from it and not from the
// talk functions, which return nothing.
bool npc_room_lines_city(obj_npc_room& self) { return npc::run_block(kBlocks, self); }
