// The old shopkeeper's talk: which conversation the story state picks, and what it takes.
#include <string>
#include <vector>

#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/items/recruit_count.h"
#include "game/shops/obj_shop1.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

using namespace velflags;

namespace {


// Each block is one run of his lines; the expression code opens each line.
const std::vector<ShopText> arrival = {
    {"\\E1* Oh^1? New faces in the castle town?/", "obj_shop1_slash_Draw_0_line_100_0"},
    {"\\E0* Hee hee^1, don't look so lost./", "obj_shop1_slash_Draw_0_line_101_0"},
    {"\\E2* I moved my little shop here^1, where the customers are./", "obj_shop1_slash_Draw_0_line_102_0"},
    {"\\E0* A town grows^1, and a town needs a shop./", "obj_shop1_slash_Draw_0_line_103_0"},
    {"\\E2* And a shop needs someone old enough to overcharge./", "obj_shop1_slash_Draw_0_line_104_0"},
    {"\\E0* That'd be me./", "obj_shop1_slash_Draw_0_line_105_0"},
    {"\\E1* Your prince has been busy^1, I hear./", "obj_shop1_slash_Draw_0_line_106_0"},
    {"\\E0* Busy making friends^1, busy making noise./", "obj_shop1_slash_Draw_0_line_107_0"},
    {"\\E2* Well^1, buy something before the noise gets to you./%", "obj_shop1_slash_Draw_0_line_108_0"},
};
// Ends in "/" and not "/%" because appraisal is put straight after it in both places that use it.
// Closing the box here would cut off the handover.
const std::vector<ShopText> crystal_open = {
    {"\\E1* Hm^1? What's that glimmer in your pocket?/", "obj_shop1_slash_Draw_0_line_110_0"},
    {"\\E2* Don't hide it^1, I can see it from here./", "obj_shop1_slash_Draw_0_line_111_0"},
};
const std::vector<ShopText> appraisal = {
    {"\\E1* Well^1, well. A crystal^1, so clear you'd miss it./", "obj_shop1_slash_Draw_0_line_120_0"},
    {"\\E0* That jester left it with you^1, didn't he?/", "obj_shop1_slash_Draw_0_line_121_0"},
    {"\\E3* You've been carrying it around without knowing./", "obj_shop1_slash_Draw_0_line_122_0"},
    {"\\E0* Let an old eye take a proper look./", "obj_shop1_slash_Draw_0_line_123_0"},
    {"\\E3* ..^1. Hmm./", "obj_shop1_slash_Draw_0_line_124_0"},
    {"\\E1* Oh^1, this is a rare thing indeed./", "obj_shop1_slash_Draw_0_line_125_0"},
    {"\\E0* I'll hold on to it while I appraise it./", "obj_shop1_slash_Draw_0_line_126_0"},
    {"\\E0* (The ShadowCrystal was handed over.)/", "obj_shop1_slash_Draw_0_line_127_0"},
    {"\\E3* Don't pull that face^1. It's safer with me./", "obj_shop1_slash_Draw_0_line_128_0"},
    {"\\E2* Strong foes leave things like this behind./", "obj_shop1_slash_Draw_0_line_129_0"},
    {"\\E0* If you find another^1, bring it here./", "obj_shop1_slash_Draw_0_line_130_0"},
    {"\\E2* I'll make it worth your while. Maybe./%", "obj_shop1_slash_Draw_0_line_131_0"},
};
const std::vector<ShopText> urge = {
    {"* Still here^1? There are strong foes out there./", "obj_shop1_slash_Draw_0_line_140_0"},
    {"\\E2* Beat them and you might find more crystals./%", "obj_shop1_slash_Draw_0_line_141_0"},
};
const std::vector<ShopText> invitation = {
    {"\\E0* The prince invited you^1, did he?/", "obj_shop1_slash_Draw_0_line_142_0"},
    {"\\E3* Then don't keep royalty waiting on my account./%", "obj_shop1_slash_Draw_0_line_143_0"},
};
const std::vector<ShopText> go_home = {
    {"\\E0* You kids have somewhere to be^1, don't you?/", "obj_shop1_slash_Draw_0_line_144_0"},
    {"\\E1* Someone waits for you at home./", "obj_shop1_slash_Draw_0_line_145_0"},
    {"\\E1* The dark here doesn't keep hours^1, but home does./", "obj_shop1_slash_Draw_0_line_146_0"},
    {"\\E2* Go on^1, after you buy something./%", "obj_shop1_slash_Draw_0_line_147_0"},
};
const std::vector<ShopText> no_second = {
    {"\\E1* I kept hoping you'd bring a second crystal./", "obj_shop1_slash_Draw_0_line_150_0"},
    {"\\E0* One is a curiosity^1. Two would be a pattern./", "obj_shop1_slash_Draw_0_line_151_0"},
    {"\\E3* But it seems there's nothing more out there./", "obj_shop1_slash_Draw_0_line_152_0"},
    {"\\E1* Ah^1, well. An old man can wish./", "obj_shop1_slash_Draw_0_line_153_0"},
    {"\\E0* Thank you for looking all the same./%", "obj_shop1_slash_Draw_0_line_154_0"},
};
// Put when the first crystal was already handed over and the salesman is beaten. It closes the box
// itself, and the next talk moves on to two_collected.
const std::vector<ShopText> salesman_crystal = {
    {"\\E2* Oh ho^1! You found another one./", "obj_shop1_slash_Draw_0_line_160_0"},
    {"\\E1* That travelling salesman had it all along?/", "obj_shop1_slash_Draw_0_line_161_0"},
    {"\\E0* He never knew what he was selling^1, I'd wager./", "obj_shop1_slash_Draw_0_line_162_0"},
    {"\\E3* Don't tell me what you went through to get it./", "obj_shop1_slash_Draw_0_line_163_0"},
    {"\\E0* Let me have it^1. I'll keep it beside the first./", "obj_shop1_slash_Draw_0_line_164_0"},
    {"\\E0* (The ShadowCrystal was handed over.)/", "obj_shop1_slash_Draw_0_line_165_0"},
    {"\\E2* Two now. The pattern begins./%", "obj_shop1_slash_Draw_0_line_166_0"},
};
const std::vector<ShopText> two_collected = {
    {"* Two crystals^1, side by side on my shelf./", "obj_shop1_slash_Draw_0_line_170_0"},
    {"\\E1* I meant to give you something for them./", "obj_shop1_slash_Draw_0_line_171_0"},
    {"\\E3* A cloth^1, a fine one^1, for polishing them./", "obj_shop1_slash_Draw_0_line_172_0"},
    {"\\E0* But I can't find it anywhere./", "obj_shop1_slash_Draw_0_line_173_0"},
    {"\\E0* I've looked under every counter./", "obj_shop1_slash_Draw_0_line_174_0"},
    {"\\E1* Perhaps I sold it. Perhaps I never had it./", "obj_shop1_slash_Draw_0_line_175_0"},
    {"\\E3* Don't look at me like that./", "obj_shop1_slash_Draw_0_line_176_0"},
    {"\\E2* Next time^1, I promise. Maybe./%", "obj_shop1_slash_Draw_0_line_177_0"},
};
const std::vector<ShopText> two_only = {
    {"* Two crystals are all you'll have from this journey./", "obj_shop1_slash_Draw_0_line_180_0"},
    {"\\E3* Don't go digging for a third./", "obj_shop1_slash_Draw_0_line_181_0"},
    {"\\E0* Some things are meant to stay lost./%", "obj_shop1_slash_Draw_0_line_182_0"},
};
// The one run whose ending depends on the story: its last line waits for more, and conversation()
// adds the "%" through end_last() when found_jesters will not follow.
const std::vector<ShopText> missing = {
    {"\\E1* That crystal you carry..^1. that's one of a pair./", "obj_shop1_slash_Draw_0_line_190_0"},
    {"\\E3* There should be another^1, from your last adventure./", "obj_shop1_slash_Draw_0_line_191_0"},
    {"\\E0* The jester who played with you back then./", "obj_shop1_slash_Draw_0_line_192_0"},
    {"\\E0* He would have left one behind when he fell./", "obj_shop1_slash_Draw_0_line_193_0"},
    {"\\E3* You never found it^1? Pity./", "obj_shop1_slash_Draw_0_line_194_0"},
    {"\\E0* I'll take this one for safekeeping./", "obj_shop1_slash_Draw_0_line_195_0"},
    {"\\E2* (The ShadowCrystal was handed over.)/", "obj_shop1_slash_Draw_0_line_196_0"},
    {"\\E2* One is better than none./", "obj_shop1_slash_Draw_0_line_197_0"},
};
// Has to make sense both after missing and by itself, since conversation() may put it in either
// way.
const std::vector<ShopText> found_jesters = {
    {"\\E2* Wait^1, what's this stuck to your sleeve?/", "obj_shop1_slash_Draw_0_line_200_0"},
    {"\\E0* Ha^1! The jester's crystal after all./", "obj_shop1_slash_Draw_0_line_201_0"},
    {"\\E0* That makes two^1. Hand them both over./", "obj_shop1_slash_Draw_0_line_202_0"},
    {"\\E2* Two crystals. I'll take good care of them./%", "obj_shop1_slash_Draw_0_line_203_0"},
};
const std::vector<ShopText> new_faces = {
    {"* This town has filled up with new faces./", "obj_shop1_slash_Draw_0_line_210_0"},
    {"\\E2* New faces mean new customers./", "obj_shop1_slash_Draw_0_line_211_0"},
    {"\\E3* New customers mean new complaints./", "obj_shop1_slash_Draw_0_line_212_0"},
    {"\\E0* Still^1, I like the bustle./%", "obj_shop1_slash_Draw_0_line_213_0"},
};
// Both bagel runs leave the box open, because hurry_home is put after whichever one is chosen and
// closes it.
const std::vector<ShopText> bagels_open = {
    {"* Those musicians opened a shop of their own./", "obj_shop1_slash_Draw_0_line_220_0"},
    {"\\E3* I sell off the bagels they couldn't./", "obj_shop1_slash_Draw_0_line_221_0"},
};
const std::vector<ShopText> bagels_plan = {
    {"* Those musicians keep talking of opening a shop./", "obj_shop1_slash_Draw_0_line_222_0"},
    {"\\E2* Competition^1! At my age!/", "obj_shop1_slash_Draw_0_line_223_0"},
};
const std::vector<ShopText> hurry_home = {
    {"\\E3* Now hurry home before night falls out there./", "obj_shop1_slash_Draw_0_line_224_0"},
    {"\\E0* Your town's night^1, I mean. Not ours./", "obj_shop1_slash_Draw_0_line_225_0"},
    {"\\E3* Ours never ends./%", "obj_shop1_slash_Draw_0_line_226_0"},
};


// Makes the last line put so far close the box (`close`) or wait for the next (`!close`).
void end_last(int n, bool close) {
    // With nothing put yet there is no last line, and n - 1 would turn into a huge index after the
    // cast.
    if (n <= 0) return;
    std::string& s = global.msg[size_t(n - 1)];
    // Adding the mark is harmless to repeat: "/" becomes "/%", and a line that already ends in
    // "/%" has "%" at its back and is left alone.
    if (close && s.size() >= 1 && s.back() == '/') s += "%";
    // Removes just the "%", so "/%" becomes "/" and the box waits for the next line.
    if (!close && s.size() >= 2 && s.substr(s.size() - 2) == "/%") s.pop_back();
}

void reset_speaker() { scr_speaker("no_name"); }

}  // namespace

// Picks one conversation from the story flags and records in them that it was said, so the next
// talk moves on. Two questions split the work: whether the plot has reached 200 and whether
// salesmanprogress has reached 9. Within each part the tests run from the rarest event to ordinary
// small talk, so a one-time talk is not hidden behind a repeated one.
void obj_shop1::conversation(int code) {
    if (code != 10) return;
    // Asked before any branch can call take(), so it tells whether the crystal was held when the
    // talk began.
    double haveit = scr_keyitemcheck(*this, 13);
    auto& f = global.flag;
    // Counts the lines put so far. The lambdas capture it by reference and continue from the same
    // place, and near the end a zero here means that nothing has been said yet.
    int n = 0;
    // Either sign is enough: the progress value, or the chest flag by itself when the progress
    // stayed below 6.
    bool jester = f[jesterprogress] >= 6 || f[jesterchest] == 1;
    // Gives up key item 13 and notes in took_crystal that it happened in this talk. The flags that
    // record which crystal it was are left to the caller.
    auto take = [&] {
        scr_keyitemremove(*this, 13);
        took_crystal = true;
    };
    auto ordinary = [&] {
        talk_counter += 1;
        reset_speaker();
        // The first small talk is new_faces alone. From the second on it is a bagel run followed
        // by hurry_home, with 9 recruits deciding which bagel run.
        if (talk_counter == 1) {
            put(n, new_faces);
            return;
        }
        put(n, scr_get_total_recruits(2) >= 9 ? bagels_open : bagels_plan);
        put(n, hurry_home);
    };
    if (global.plot < 200) {
        if (f[oldshop_newtown] == 0) {
            // Marked at once, so the arrival talk cannot come twice, even when the crystal talk
            // takes its place on this first visit.
            f[oldshop_newtown] = 1;
            // Tests the progress value and not jester. With only the chest flag set, the first
            // talk is still arrival, and the crystal comes up in the next one through the branch
            // below.
            if (f[jesterprogress] < 6) {
                reset_speaker();
                put(n, arrival);
            } else {
                put(n, crystal_open);
                f[crystaltalk_old] = 1;
                take();
                put(n, appraisal);
            }
        } else if (jester) {
            // Guards the handover: the flag is set together with take(), so later talks in this
            // part of the story get urge instead.
            if (f[crystaltalk_old] == 0) {
                put(n, crystal_open);
                f[crystaltalk_old] = 1;
                take();
                put(n, appraisal);
            } else {
                reset_speaker();
                put(n, urge);
            }
        } else {
            // Shares its counter with ordinary(), which looks for a count of exactly 1, so talks
            // counted here count there too.
            talk_counter += 1;
            reset_speaker();
            put(n, global.plot < 15 ? invitation : go_home);
        }
        return;
    }
    if (f[salesmanprogress] < 9) {
        // The first crystal was handed over but the salesman is not beaten. crystalmissing lets
        // this regret be said once, and after that the arrival or ordinary talk gets its turn.
        if (f[crystaltalk_old] == 1 && f[crystalmissing] == 0) {
            reset_speaker();
            put(n, no_second);
            f[crystalmissing] = 1;
        } else if (f[oldshop_newtown] == 0) {
            f[oldshop_newtown] = 1;
            reset_speaker();
            put(n, arrival);
        } else
            ordinary();
        return;
    }
    if (f[crystaltalk_old] == 1) {
        // From here crystaltalk works as a step counter: 0 hands over the second crystal, 1 brings
        // the talk about the lost cloth, and any later value repeats two_only.
        if (f[crystaltalk] == 0) {
            f[crystaltalk] = 1;
            put(n, salesman_crystal);
            take();
        } else if (f[crystaltalk] == 1) {
            f[crystaltalk] = 2;
            reset_speaker();
            put(n, two_collected);
        } else {
            reset_speaker();
            put(n, two_only);
        }
        return;
    }
    // The salesman beaten and the jester's crystal never handed over.
    if (haveit) {
        reset_speaker();
        put(n, missing);
        // Closes the box when the jester was not dealt with. With jester true the line stays open,
        // because found_jesters comes next.
        end_last(n, !jester);
    }
    if (jester) {
        // Both flags are set because both crystals are settled in this one talk. The next visit
        // then finds crystaltalk at 1 and goes straight to two_collected.
        f[crystaltalk_old] = 1;
        f[crystaltalk] = 1;
        // For a known customer the count goes back to zero and found_jesters overwrites missing
        // from the first slot, leaving 4 lines to say. On a first visit the count stays at 8 and
        // the two runs make 12 lines. The "/%" of found_jesters ends the talk before any older
        // slot is reached.
        if (f[oldshop_newtown] == 1) n = 0;
        put(n, found_jesters);
    }
    // Zero means there was neither a crystal in hand nor a jester to speak of, so nothing is taken
    // and small talk fills in.
    if (n == 0) {
        ordinary();
        return;
    }
    if (f[oldshop_newtown] == 0) f[oldshop_newtown] = 1;
    // Runs after the lines are chosen, for either crystal talk. If only missing was said, the next
    // visit no longer finds the item and falls back to ordinary().
    take();
}
