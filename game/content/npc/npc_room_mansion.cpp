// The room NPCs of the Queen's mansion: the props of the party's bedrooms, the butlers and
// guests of the dinner party, the film audience, the pottery fisher and the pot-balance crowd.
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"

using npc::flag;
using npc::looks;
using npc::show;
using namespace velflags;

namespace {
using Self = obj_npc_room;

bool has(int who) { return scr_havechar(who) != 0; }
// A field of a puzzle controller of the room; `otherwise` without one.
double controller_field(const char* type, const char* field, double otherwise) {
    eng::Instance* c = dlg::first(type);
    return c ? dlg::num_field(c, field) : otherwise;
}

const npc::LookRule<Self> kLooks[] = {
    {"room_dw_mansion_bridges_funny", nullptr,
     [](Self& s) {
         s.x = 1280;
         s.y = 140;
         show(s, "spr_npc_butler");
         s.image_xscale = 2;
     }},
    {"room_dw_mansion_east_3f_toilet", nullptr, [](Self& s) { show(s, "spr_dw_mansion_toilet"); }},
};

void vrellroom(Self& s) {
    if (looks(s, "spr_dw_mansion_room_vrell_bathbomb")) {
        msgsetloc(0, "* (A heap of bath bombs^1. Enough for a hundred baths.)/",
                  "obj_npc_room_slash_Other_10_line_1800_0");
        msgnextloc("* (Someone searched for \"relaxing gifts for a hero\" and bought every result.)/%",
                   "obj_npc_room_slash_Other_10_line_1801_0");
    }
    if (looks(s, "spr_dw_mansion_room_vrell_monitor")) {
        msgsetloc(0, "* (The monitor is overloaded with requests for shovels.)/",
                  "obj_npc_room_slash_Other_10_line_1802_0");
        msgnextloc("* (A distributed dig-nial of service attack.)/%",
                   "obj_npc_room_slash_Other_10_line_1803_0");
    }
}

void zunkaroom(Self& s) {
    if (looks(s, "spr_dw_mansion_room_zunka_computer")) {
        if (has(2)) {
            scr_speaker("zunka");
            msgsetloc(0, "\\E2* Don't even think it^1. I already tried./",
                      "obj_npc_room_slash_Other_10_line_1805_0");
            msgnextloc("\\EA* My skateboard game won't run on this thing!/%",
                       "obj_npc_room_slash_Other_10_line_1806_0");
        } else {
            msgsetloc(0, "* (Zunka's computer^1. It won't run her skateboard game.)/%",
                      "obj_npc_room_slash_Other_10_line_1807_0");
        }
    }
    if (looks(s, "spr_dw_mansion_room_zunka_easter_egg")) {
        msgsetloc(0, "* (A painted egg^1. It's still warm.)/",
                  "obj_npc_room_slash_Other_10_line_1808_0");
        msgnextloc("* (Someone searched for \"eggs that make a room cosy\".)/%",
                   "obj_npc_room_slash_Other_10_line_1809_0");
    }
    if (looks(s, "spr_dw_mansion_room_zunka_talk_tube")) {
        if (has(2)) {
            scr_smallface(0, eng::Value("akwen"), 30, eng::Value("middle"), eng::Value("bottom"),
                          stringsetloc("* Vrell^1, why are you making that face now?",
                                       "obj_npc_room_slash_Other_10_line_1810_0"));
            scr_speaker("zunka");
            msgsetloc(0, "\\E7* If I blasted fire down this tube.../",
                      "obj_npc_room_slash_Other_10_line_1811_0");
            if (has(3))
                msgnextloc("\\E8* Whoever's at the other end gets a toasty surprise^1. Heh.\\f0/%",
                           "obj_npc_room_slash_Other_10_line_1812_0");
            else
                msgnextloc("\\E8* Whoever's at the other end gets a toasty surprise^1. Heh./%",
                           "obj_npc_room_slash_Other_10_line_1813_0");
        } else {
            msgsetloc(0, "* (Zunka's talking tube^1. Sized for a larger head.)/%",
                      "obj_npc_room_slash_Other_10_line_1814_0");
        }
    }
}

void bridges_funny(Self& s) {
    s.image_index = 0;
    eng::Instance* c = dlg::first("obj_controller_dw_mansion_bridges_funny");
    if (!c) return;
    const double lines = dlg::num_field(c, "vevuzuLines");
    if (lines == 0) {
        msgsetloc(0, "* Thank you ever so much for the help./",
                  "obj_npc_room_slash_Other_10_line_1815_0");
        msgnextloc("* I came up here to do a little \\cYhouse cleaning\\cW and got stuck./%",
                   "obj_npc_room_slash_Other_10_line_1816_0");
    }
    if (lines == 1) msgsetloc(0, "* .../%", "obj_npc_room_slash_Other_10_line_1817_0");
}

void entrance(Self& s) {
    if (!looks(s, "spr_npc_wig_robot")) return;
    msgsetloc(0, "* The butlers are trapped in the cafe./", "obj_npc_room_slash_Other_10_line_1820_0");
    msgnextloc("* Queen is nowhere to be found./", "obj_npc_room_slash_Other_10_line_1821_0");
    msgnextloc("* With no one to defend it^1, a strange force has taken over the mansion./%",
               "obj_npc_room_slash_Other_10_line_1822_0");
}

void east_2f_a(Self& s) {
    const bool first = s.talked == 0;
    if (looks(s, "spr_npc_tuxlet_down")) {
        if (first) {
            msgsetloc(0, "* Welcome to the second-floor dinner party^1, section A./",
                      "obj_npc_room_slash_Other_10_line_1825_0");
            msgnextloc("* Please help yourself to anybody's food./%",
                       "obj_npc_room_slash_Other_10_line_1826_0");
        } else {
            msgsetloc(0, "* I'm usually terrified of mice^1, but that one wears a wig./%",
                      "obj_npc_room_slash_Other_10_line_1827_0");
        }
    }
    if (looks(s, "spr_npc_squeakston")) {
        const double a = flag(micegold_a), b = flag(micegold_b);
        if (a == 0 && b == 0) {
            if (first) {
                msgsetloc(0, "* I am Squeakston^1, far above all other mice./",
                          "obj_npc_room_slash_Other_10_line_1828_0");
                msgnextloc("* Only Whiffel is still above me^1. For now./%",
                           "obj_npc_room_slash_Other_10_line_1829_0");
            } else {
                msgsetloc(0, "* Only Whiffel is above me./%", "obj_npc_room_slash_Other_10_line_1830_0");
            }
        } else {
            msgsetloc(0, "* (Squeakston stares at you in dismay.)/",
                      "obj_npc_room_slash_Other_10_line_1831_0");
            msgnextsubloc("* (You gave the other mice ~1 D$ in that puzzle.)/", a * 20 + b,
                          "obj_npc_room_slash_Other_10_line_1832_0");
            msgnextloc("* (At this rate^1, every mouse will wear a wig.)/%",
                       "obj_npc_room_slash_Other_10_line_1833_0");
        }
    }
    if (looks(s, "spr_npc_whiffel_aristocrat"))
        msgsetloc(0, "* Whiffel is moving up in the world./%", "obj_npc_room_slash_Other_10_line_1834_0");
    if (looks(s, "spr_npc_yesman_ponytail"))
        msgsetloc(0, "* Queen is right^1, always.&* Please send an error report.&* Please send an error report./%",
                  "obj_npc_room_slash_Other_10_line_1835_0");
    if (looks(s, "spr_npc_yesman"))
        msgsetloc(0, "* I agree wholeheartedly!&* Please send an error report.&* Please send an error report./%",
                  "obj_npc_room_slash_Other_10_line_1836_0");
    if (looks(s, "spr_npc_cursor_wig")) {
        if (flag(hackerwig) == 1) {
            msgsetloc(0, "* Psst^1. It's me^1. The Hacker^1. Nobody recognised me!/",
                      "obj_npc_room_slash_Other_10_line_1837_0");
            msgnextloc("* Don't tell anyone^1, okay?/%", "obj_npc_room_slash_Other_10_line_1838_0");
        } else {
            msgsetloc(0, "* Psst^1. It's me^1, the Hacker^1. Nobody recognised me./",
                      "obj_npc_room_slash_Other_10_line_1839_0");
            msgnextloc("* There's a hallway on the first floor that leads to the basement./",
                       "obj_npc_room_slash_Other_10_line_1840_0");
            msgnextloc("* Get down there^1, and I'll help you with the code./%",
                       "obj_npc_room_slash_Other_10_line_1841_0");
        }
    }
    if (looks(s, "spr_npc_wig_robot")) {
        if (flag(hackerrecruited) == 1) {
            msgsetloc(0, "* One of the guests keeps telling everyone he's a hacker./",
                      "obj_npc_room_slash_Other_10_line_1842_0");
            msgnextloc("* In a wig^1. The nerve./%", "obj_npc_room_slash_Other_10_line_1843_0");
        } else {
            msgsetloc(0, "* One of the guests is running late./",
                      "obj_npc_room_slash_Other_10_line_1844_0");
            msgnextloc("* He called about some blue checkmarks./%",
                       "obj_npc_room_slash_Other_10_line_1845_0");
        }
    }
}

void dining_a(Self& s) {
    if (looks(s, "spr_npc_tuxlet_down")) {
        if (s.x < 600) {
            if (s.talked == 0) {
                msgsetloc(0, "* This downstairs table is for special guests./",
                          "obj_npc_room_slash_Other_10_line_1850_0");
                msgnextloc("* Everyone else dines at the party on the second floor./%",
                           "obj_npc_room_slash_Other_10_line_1851_0");
            } else {
                msgsetloc(0, "* Together the tables seat everyone in the world./%",
                          "obj_npc_room_slash_Other_10_line_1852_0");
            }
        } else if (global.plot < 120) {
            msgsetloc(0, "* Is everything here to your liking?/%",
                      "obj_npc_room_slash_Other_10_line_1853_0");
        } else {
            msgsetloc(0, "* Good luck^1, Akwen./", "obj_npc_room_slash_Other_10_line_1854_0");
            msgnextloc("* You were one of us for only minutes^1, but I'll miss you./%",
                       "obj_npc_room_slash_Other_10_line_1855_0");
        }
    }
    if (looks(s, "spr_cutscene_20_hoxby_stone_bib"))
        msgsetloc(0, "* (He seems well taken care of.)/%", "obj_npc_room_slash_Other_10_line_1856_0");
}

void east_3f(Self& s) {
    if (looks(s, "spr_npc_iconman"))
        msgsetloc(0, "* When will they be done in there?/%", "obj_npc_room_slash_Other_10_line_1860_0");
}

void toilet(Self&) {
    if (flag(toiletnpc) == 0) {
        msgsetloc(0, "* (An Ulwick statue is wedged in the toilet.)/",
                  "obj_npc_room_slash_Other_10_line_1861_0");
        msgnextloc("* (You glance back at the sign on the door.)/", "obj_npc_room_slash_Other_10_line_1862_0");
        msgnextloc("* (It shows the silhouette of an Ulwick statue.)/",
                   "obj_npc_room_slash_Other_10_line_1863_0");
        msgnextloc("* (Everything checks out.)/%", "obj_npc_room_slash_Other_10_line_1864_0");
        npc::set_flag(toiletnpc, 1);
    } else {
        msgsetloc(0, "* (No problem here.)/%", "obj_npc_room_slash_Other_10_line_1865_0");
    }
    npc::trophy(25);
}

void projection(Self& s) {
    const bool first = s.talked == 0;
    if (s.x > 100) {
        if (first) {
            msgsetloc(0, "* Tonight's dinner entertainment is a film./",
                      "obj_npc_room_slash_Other_10_line_1870_0");
            msgnextloc("* \"The Fountain's First Breath^1: A Birth in Three Acts.\"/",
                       "obj_npc_room_slash_Other_10_line_1871_0");
            msgnextloc("* Such an elegant title./%", "obj_npc_room_slash_Other_10_line_1872_0");
        } else {
            msgsetloc(0, "* How elegantly quixotic it is./%", "obj_npc_room_slash_Other_10_line_1873_0");
        }
    }
    if (s.x > 200) {
        if (first) {
            msgsetloc(0, "* Queen has taken an interest in this film lately./",
                      "obj_npc_room_slash_Other_10_line_1874_0");
            msgnextloc("* The Knight makes the Fountain by hand in it./",
                       "obj_npc_room_slash_Other_10_line_1875_0");
            msgnextloc("* She also likes funny home videos./%", "obj_npc_room_slash_Other_10_line_1876_0");
        } else {
            msgsetloc(0, "* We're often made to star in those videos./%",
                      "obj_npc_room_slash_Other_10_line_1877_0");
        }
    }
    if (s.x > 350) {
        if (first) {
            msgsetloc(0, "* The Knight made the Fountain^1, and this whole world./",
                      "obj_npc_room_slash_Other_10_line_1878_0");
            msgnextloc("* They say the Knight may be stronger than Queen./",
                       "obj_npc_room_slash_Other_10_line_1879_0");
            msgnextloc("* ..^1. For now./%", "obj_npc_room_slash_Other_10_line_1880_0");
        } else {
            msgsetloc(0, "* For now./%", "obj_npc_room_slash_Other_10_line_1881_0");
        }
    }
}

void sunborn_hallway(Self& s) {
    const bool first = s.talked == 0;
    if (s.x > 1050) {
        if (first) {
            msgsetloc(0, "* Did you enjoy your room?/", "obj_npc_room_slash_Other_10_line_1885_0");
            msgnextloc("* We left a mint in the cage for you./%", "obj_npc_room_slash_Other_10_line_1886_0");
        } else {
            msgsetloc(0, "* This is not a hotel^1, you know./%", "obj_npc_room_slash_Other_10_line_1887_0");
        }
    }
    if (s.x > 1290) {
        if (flag(salesmanprogress) == 9) {
            if (first) {
                msgsetloc(0, "* Your room used to be Jubbert's./",
                          "obj_npc_room_slash_Other_10_line_1888_0");
                msgnextloc("* He stopped using it./", "obj_npc_room_slash_Other_10_line_1889_0");
                msgnextloc("* He spent all his time praying in the basement instead./%",
                           "obj_npc_room_slash_Other_10_line_1890_0");
            } else {
                msgsetloc(0, "* When things went downhill^1, he got obsessed with that artifact./",
                          "obj_npc_room_slash_Other_10_line_1891_0");
                msgnextloc("* He hoped it would give him another big break./%",
                           "obj_npc_room_slash_Other_10_line_1892_0");
            }
        } else if (first) {
            msgsetloc(0, "* This mansion once housed the upper class./",
                      "obj_npc_room_slash_Other_10_line_1893_0");
            msgnextloc("* Your room belonged to a big shot./%", "obj_npc_room_slash_Other_10_line_1894_0");
        } else {
            msgsetloc(0, "* His name has been erased from the records./%",
                      "obj_npc_room_slash_Other_10_line_1895_0");
        }
    }
}

void east_1f_e(Self& s) {
    if (s.talked == 0) {
        msgsetloc(0, "* I'm retiring from hacking the mainframe./", "obj_npc_room_slash_Other_10_line_1900_0");
        msgnextloc("* From now on I use my powers for good./", "obj_npc_room_slash_Other_10_line_1901_0");
        msgnextloc("* I'm reverse-engineering a fighting game./", "obj_npc_room_slash_Other_10_line_1902_0");
        msgnextloc("* To put my favourite cartoon characters in it./%",
                   "obj_npc_room_slash_Other_10_line_1903_0");
    } else {
        msgsetloc(0, "* Hacking is hard work^1. I need water./", "obj_npc_room_slash_Other_10_line_1904_0");
        msgnextloc("* (He drinks it through an app on his phone.)/%", "obj_npc_room_slash_Other_10_line_1905_0");
    }
}

void acid_fisher(Self&) {
    const double photo = flag(photoresult);
    const bool more = photo == 1 || photo == 2 || photo == 3;
    msgsetloc(0, "* I was fishing for lost pottery in the acid and found a photo./",
              "obj_npc_room_slash_Other_10_line_1910_0");
    if (more)
        msgnextloc("* Please^1, take a look./", "obj_npc_room_slash_Other_10_line_1911_0");
    else
        msgnextloc("* Please^1, take a look./%", "obj_npc_room_slash_Other_10_line_1912_0");
    if (photo == 1) {
        scr_anyface_next("akwen", 1);
        msgnextloc("\\E1* Oh^1, it's a nice photo./", "obj_npc_room_slash_Other_10_line_1913_0");
        msgnextloc("\\E2* Zunka^1, would you like it for your room?/", "obj_npc_room_slash_Other_10_line_1914_0");
        scr_anyface_next("zunka", 17);
        msgnextloc("\\EH* No way./%", "obj_npc_room_slash_Other_10_line_1915_0");
    }
    if (photo == 2) {
        scr_anyface_next("akwen", 2);
        msgnextloc("\\E2* Vrell looks nice in this one./%", "obj_npc_room_slash_Other_10_line_1916_0");
    }
    if (photo == 3) {
        scr_anyface_next("zunka", "Y");
        msgnextloc("\\EY* Hahaha^1! That's awesome!/%", "obj_npc_room_slash_Other_10_line_1917_0");
    }
}

void pot_balance(Self&) {
    if (controller_field("obj_controller_dw_mansion_potBalance", "readtrigger", 0) == 1)
        msgsetloc(0, "* Ah^1! The master of balance himself!/%", "obj_npc_room_slash_Other_10_line_1921_0");
    else
        msgsetloc(0, "* Please^1, whatever you do^1, don't race the pottery./%",
                  "obj_npc_room_slash_Other_10_line_1920_0");
}


const npc::Block<Self> kBlocks[] = {
    {"room_dw_mansion_vrellroom", [](Self& s) { npc::nameless(s, vrellroom); }},
    {"room_dw_mansion_zunkaroom", [](Self& s) { npc::nameless(s, zunkaroom); }},
    {"room_dw_mansion_bridges_funny", [](Self& s) { npc::nameless(s, bridges_funny); }},
    {"room_dw_mansion_entrance", [](Self& s) { npc::nameless(s, entrance); }},
    {"room_dw_mansion_east_2f_a", [](Self& s) { npc::nameless(s, east_2f_a); }},
    {"room_dw_mansion_dining_a", [](Self& s) { npc::nameless(s, dining_a); }},
    {"room_dw_mansion_east_3f", [](Self& s) { npc::nameless(s, east_3f); }},
    {"room_dw_mansion_east_3f_toilet", [](Self& s) { npc::nameless(s, toilet); }},
    {"room_dw_mansion_east_3f_projection", [](Self& s) { npc::nameless(s, projection); }},
    {"room_dw_mansion_sunborn_hallway", [](Self& s) { npc::nameless(s, sunborn_hallway); }},
    {"room_dw_mansion_east_1f_e", [](Self& s) { npc::nameless(s, east_1f_e); }},
    {"room_dw_mansion_acid_tunnel_loop_fyxel", [](Self& s) { npc::nameless(s, acid_fisher); }},
    {"room_dw_mansion_potBalance", [](Self& s) { npc::nameless(s, pot_balance); }},
};
}  // namespace

void npc_room_looks_mansion(obj_npc_room& self) { npc::apply_looks(kLooks, self); }
bool npc_room_lines_mansion(obj_npc_room& self) { return npc::run_block(kBlocks, self); }
