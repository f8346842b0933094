// The cyber city's stalls, the salesman's door, the reunion and the last night, the cheese,
// the castle town's services, the coaster and the swan boat.
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"
#include "game/util/names.h"

using namespace dlg;

namespace {
// Called by the three questions that quote a price, 1071, 1075 and 1077. The scripts that take the
// money do not call it again, so a new shop needs it in its question script.
void money_box() { make("obj_moneydisplay", 0, 0); }

// The type is written only after make has returned, and a null result skips the write and is
// passed back as it is. The callers here ignore the return value. They pass 1 from the smith
// (1102), 2 from the dojo (1108) and 3 from the cafe (1100).
eng::Instance* fusion_menu(double type) {
    eng::Instance* m = make("obj_fusionmenu", 0, 0);
    if (m) m->set_var("type", type);
    return m;
}

// True only when each flag from dojoprize0 up to and including dojoprize4 holds exactly 2; the
// first one with another value, 1 for instance, ends the search with false. Both 1107 and 1108 ask
// this, so the dojo's greeting and its farewell change together.
bool all_dojo_prizes() {
    // The loop counts through flag indices, so the dojoprize constants have to stay consecutive
    // and in ascending order. A gap would make it test an unrelated flag.
    for (int f = dojoprize0; f <= dojoprize4; ++f)
        if (global.flag[size_t(f)] != 2) return false;
    return true;
}
}  // namespace

// ---- City shops and stalls ----

DIALOGUE(1069) {
    // Label order is a contract with the script that handles the answer: the first label is read
    // back as global.choice 0, the second as 1, and so on. The count given to choice() has to
    // match the labels. Text keys are the script number times 100 plus a slot, with labels from 90
    // up, so 1069 owns 106900 to 106999. New lines should take a free slot in that range.
    labels(L(k(106990), "Just#friends", "ただの#友だち"),
           L(k(106991), "It's...#complicated", "それは……#ふくざつ"));
    scr_speaker("no_name");
    say(L(k(106900), "* Ah, a lovely couple!", "* おや、すてきな カップルだね！"));
    say(L(k(106901), "* May I interest you in our dating shoes?", "* デート用の くつは いかが？"));
    face("ivrana", 3);
    say(L(k(106902), "* C-couple? No, no! We're...", "* カ、カップル？ ちがうわ！ わたしたちは……"));
    say(L(k(106903), "* ... friends? Is that the word?", "* ……友だち？ それで いいのかしら？"));
    face("ivrana", 6);
    say(L(k(106904), "* (We've known each other so long.)",
          "* （こんなに 長く 知り合いなのに。）"));
    say(L(k(106905), "* (Longer than anyone.)", "* （だれよりも 長く。）"));
    say(L(k(106906), "* (But I never found a name for it.)",
          "* （でも この関係に 名前を つけられなかった。）"));
    say(L(k(106907), "* (What are we, Vrell?)", "* （わたしたち 何なの、ヴレル？）"));
    choice(2);
}

// Handles the answer to 1069 and relies on global.choice still holding it. The two tests stand
// side by side, so a value other than 0 or 1 queues nothing and changes no flag.
DIALOGUE(1070) {
    scr_speaker("ivrana");
    if (global.choice == 0) {
        say(L(k(107000), "* Friends. Yes.", "* 友だち。そうよね。"));
        say(L(k(107001), "* I'm... glad.", "* ……うれしい。"));
        close();
        // Only the "friends" answer can call scr_sideb_fail, and only once sidebprogress has risen
        // above 0. The other answer leaves the progress alone and records itself by setting
        // sidebreply to 1.
        if (global.flag[sidebprogress] > 0) scr_sideb_fail();
    }
    if (global.choice == 1) {
        global.flag[sidebreply] = 1;
        // The speaker was already set at the top of the script, so the number alone is changed,
        // before the lines that should show it. It is the same 6 that 1069 passes to face() for
        // her bracketed lines.
        global.fe = 6;
        say(L(k(107010), "* (Complicated...?)", "* （ふくざつ……？）"));
        say(L(k(107011), "* (W-what does that mean?!)", "* （そ、それって どういう意味？！）"));
        close();
    }
}

DIALOGUE(1071) {
    labels(L(k(107190), " #Buy", " #買う"), L(k(107191), " #Talk", " #話す"),
           L(k(107192), "Leave", "去る"));
    scr_speaker("no_name");
    scr_miniface_init_ruzer();
    money_box();
    say(L(k(107100), "\\m1* What'll it be?&\\m2* CD Bagels,&\\m3* eighty a piece!",
          "\\m1* 何にする？&\\m2* CDベーグル、&\\m3* ひとつ80！"));
    choice(3);
}

// Answers 1071: 0 buys, 1 talks, 2 leaves. The price of 80 appears in the test, in the deduction
// and in the sales text of 1071, so a new price has to be changed in all of them.
DIALOGUE(1072) {
    scr_speaker("no_name");
    if (global.choice == 0) {
        if (global.gold >= 80) {
            // The item is requested before any money moves, because noroom() is read as the
            // outcome of that request. Gold is deducted only when there was room, so full pockets
            // cost nothing. With 100 gold and a free slot 20 remains; with exactly 80 the sale
            // goes through and leaves 0; with 79 the request is never made.
            const std::string got = scr_itemget_anytype_text(self, 16, "item");
            if (noroom(self) == 0) {
                global.gold -= 80;
                sound("snd_purchase");
                say(L(k(107200), "\\m1* Excellent choice!&\\m2* Crunchy!&\\m3* Shiny!",
                      "\\m1* いい選択だ！&\\m2* カリッと！&\\m3* ピカッと！"));
                // The text handed back by the item call is added last, after the sales patter.
                // This branch calls no close() of its own, unlike the two refusals.
                put(got);
            } else {
                say(L(k(107201), "\\m1* No room for a bagel?&\\m3* Make room in your heart.",
                      "\\m1* ベーグルの 入る場所がない？&\\m3* 心に 場所を作りな。"));
                close();
            }
        } else {
            say(L(k(107202), "\\m1* No discounts, friend.&\\m2* Not even for the band.",
                  "\\m1* 値引きはナシだ。&\\m2* バンド仲間でもね。"));
            close();
        }
    }
    if (global.choice == 1) {
        eng::Instance* room = first("obj_ch2_room_city_savepoint");
        // A con of 50 on the savepoint room's object selects the small talk about the music, which
        // changes nothing. With any other value the band is called to play and con becomes 10.
        // Whether member 4 is in the party alters the words only, not that outcome.
        if (num_field(room, "con") != 50) {
            if (in_party(4)) {
                say(L(k(107210), "\\m1* Whoa.&\\m2* Is that...&\\m3* Ivrana?",
                      "\\m1* おっと。&\\m2* あれって……&\\m3* イヴラナ？"));
                say(L(k(107211), "\\m2* She came to see us!", "\\m2* おれたちを 見に来たんだ！"));
                say(L(k(107212), "\\m3* We should play her a song.",
                      "\\m3* 一曲 ひいてあげようぜ。"));
                say(L(k(107213), "\\m1* Boys! Positions!", "\\m1* みんな！ 位置につけ！"));
            } else {
                say(L(k(107220), "\\m1* We miss the lady.&\\m2* Heard she got taken.",
                      "\\m1* あの子が 恋しいな。&\\m2* さらわれたって 聞いた。"));
                say(L(k(107221), "\\m3* Everybody's down about it.",
                      "\\m3* みんな しょんぼりしてる。"));
                say(L(k(107222), "\\m1* Then let's cheer them up!",
                      "\\m1* じゃあ 元気づけてやろう！"));
            }
            close();
            set_all("obj_ch2_room_city_savepoint", "con", 10);
        } else {
            say(L(k(107230), "\\m2* How's the music?&\\m3* Loud enough?",
                  "\\m2* 音楽 どう？&\\m3* 音量 足りてる？"));
            close();
        }
    }
    // The scripts here end with shut() where they have queued no line of their own and with
    // close() after say(). Keep to the same pairing when adding an answer.
    if (global.choice == 2) shut();
}

DIALOGUE(1073) {
    labels(L(k(107390), "Accept", "もらう"), L(k(107391), "Decline", "ことわる"));
    scr_speaker("no_name");
    say(L(k(107300), "* Welcome to the shoe shop!", "* くつ屋へ ようこそ！"));
    say(L(k(107301), "* Free samples today! Would you like one?",
          "* 今日は 試食サービス中！ おひとつ いかが？"));
    choice(2);
}

DIALOGUE(1074) {
    if (global.choice == 0) {
        // Moves the flag from 0 to 1 and leaves any other value alone, so a repeat visit cannot
        // overwrite a later state. The sample's text is shown each time, whatever the flag holds.
        if (global.flag[freesample] == 0) global.flag[freesample] = 1;
        scr_speaker("no_name");
        const T got = L(k(107400), "* (You got a tiny shoe with a toothpick through it.)",
                        "* （つまようじの ささった 小さなくつを もらった。）");
        // Zunka's two remarks need her in the party. The line about the shoe is the same either
        // way, which is why it is held in one constant with one key.
        if (!in_party(2)) {
            say(got);
            close();
        } else {
            say(got);
            face("zunka", 0);
            say(L(k(107401), "* (munch) Huh.", "* （もぐもぐ）ふーん。"));
            say(L(k(107402), "* Tastes like shoe.", "* くつの味だ。"));
            close();
        }
    }
    if (global.choice == 1) {
        scr_speaker("no_name");
        const T slogan = L(k(107410), "* Remember! Strong shoes make strong feet!",
                           "* おぼえておいて！ じょうぶな くつが じょうぶな足を作る！");
        // The sprite name selects which obj_npc_room is asked for its talked value, so changing
        // the sprite would also change this test. Ivrana's polite refusal needs both a value of 1
        // or less and her presence; otherwise the slogan stands alone.
        if (field_of_showing("obj_npc_room", "spr_npc_pitchel_blue", "talked") <= 1 &&
            in_party(4)) {
            say(slogan);
            face("ivrana", 0);
            say(L(k(107411), "* Um, thank you...", "* えっと、ありがとう……"));
            say(L(k(107412), "* But I think we'll pass on the shoes.",
                  "* でも くつは えんりょしておくわ。"));
        } else {
            say(slogan);
        }
        close();
    }
}

DIALOGUE(1075) {
    labels(L(k(107590), "Buy", "買う"), L(k(107591), "Don't buy", "買わない"));
    scr_speaker("no_name");
    money_box();
    say(L(k(107500), "* Clothing sale! 75`% off!", "* 洋服セール！ 75`%オフ！"));
    say(L(k(107501), "* Only 300 dark dollars!", "* たったの 300ダークドル！"));
    choice(2);
}

DIALOGUE(1076) {
    if (global.choice == 0) {
        scr_speaker("no_name");
        if (global.gold >= 300) {
            // The same order as for the bagel: ask for the armour, read noroom(), then charge.
            // With 300 gold and no free armour slot the player keeps all 300.
            scr_armorget(self, 16);
            if (noroom(self) == 0) {
                global.gold -= 300;
                sound("snd_purchase");
                // Removes every obj_npc_sign, and only after a completed sale. Both refusals leave
                // them standing, so the offer can be tried again.
                destroy_all("obj_npc_sign");
                say(L(k(107600), "* Great doing business with you!", "* まいどあり！"));
                say(L(k(107601), "* (The Mannequin was added to your ARMORs.)",
                      "* （マネキンを ぼうぐに くわえた。）"));
            } else {
                say(L(k(107610), "* Hmm, you seem to be lacking in space or money.",
                      "* うーん、場所か お金が 足りないみたいだね。"));
            }
        } else {
            // The wording equals the refusal above but has its own key: 107610 is for a lack of
            // room, 107620 for too little gold. A change of wording has to be made in both.
            say(L(k(107620), "* Hmm, you seem to be lacking in space or money.",
                  "* うーん、場所か お金が 足りないみたいだね。"));
        }
        close();
    }
    if (global.choice == 1) shut();
}

DIALOGUE(1077) {
    labels(L(k(107790), "Buy", "買う"), L(k(107791), "No", "いらない"));
    scr_speaker("no_name");
    money_box();
    say(L(k(107700), "* The hottest tea shop in town! 50`% off!",
          "* 町いちばん アツい お茶屋！ 50`%オフ！"));
    say(L(k(107701), "* For 100, choose your own flavour!", "* 100で 好きな味を 選べるよ！"));
    choice(2);
}

// Takes payment for a flavour that has not been chosen yet. 1079 asks which one and 1080 hands it
// over, so everything that could stop the sale has to be checked here.
DIALOGUE(1078) {
    scr_speaker("no_name");
    if (global.choice == 0) {
        // Looking for item 0 serves as the test for a free slot. It must come before the payment,
        // since 1080 does not look at noroom() and has no refund: without this check a player with
        // full pockets could pay 100 and receive nothing.
        const bool room = scr_itemcheck_inventory_and_pocket(self, 0) != 0;
        if (room && global.gold >= 100) {
            global.gold -= 100;
            // Nothing is said on success. The box is shut and con on the tea seller is set to 0,
            // which passes control to that object. A refusal leaves its con untouched.
            shut();
            set_all("obj_npc_pitchel_tea", "con", 0);
        } else {
            say(L(k(107800), "* No money or no space? Then no flavour!",
                  "* お金か 場所が ない？ なら 味もなし！"));
            close();
        }
    }
    if (global.choice == 1) {
        say(L(k(107810), "* Tea is good for you! Buy tea!",
              "* お茶は 体にいいよ！ お茶を買って！"));
        close();
    }
}

// Fills the choice slots by hand because the offer depends on the party. With member 4 present
// there are two flavours, Vrell and Ivrana; without her there are three, Vrell, Zunka and Akwen.
// Slots not offered get a blank string, so labels from an earlier question do not linger in them.
DIALOGUE(1079) {
    const bool ivrana = in_party(4);
    global.choicemsg[0] = text(L(k(107990), "Vrell#flavour", "ヴレル#味"));
    global.choicemsg[1] = ivrana ? text(L(k(107991), "Ivrana#flavour", "イヴラナ#味"))
                                 : text(L(k(107992), "Zunka#flavour", "ザンカ#味"));
    global.choicemsg[2] = ivrana ? stringsetloc(" ", "scr_text_slash_scr_text_line_1_0")
                                 : text(L(k(107993), "Akwen#flavour", "アクウェン#味"));
    global.choicemsg[3] = stringsetloc(" ", "scr_text_slash_scr_text_line_1_0");
    scr_speaker("no_name");
    say(L(k(107900), "* Choose your own flavour!", "* 好きな味を 選んで！"));
    // The count has to follow the same party test as the labels. If it stayed at 3 with Ivrana
    // present, the blank third slot would be offered as an answer.
    choice_unlocalised(ivrana ? 2 : 3);
}

// Hands over the tea paid for in 1078, so gold is neither checked nor taken here.
DIALOGUE(1080) {
    // A starting value for the text, so that put() still has something defined to add if
    // global.choice is not 0, 1 or 2.
    std::string got = stringsetloc("%%", "scr_text_slash_scr_text_line_2_0");
    if (global.choice == 0) got = scr_itemget_anytype_text(self, 18, "item");
    // The second label in 1079 is Ivrana or Zunka depending on the party, so the same test is
    // repeated here: choice 1 gives item 19 with her and 21 without. The party must not change
    // between the two scripts. Choices 0 and 2 always mean items 18 and 20.
    if (global.choice == 1) got = scr_itemget_anytype_text(self, in_party(4) ? 19 : 21, "item");
    if (global.choice == 2) got = scr_itemget_anytype_text(self, 20, "item");
    sound("snd_purchase");
    scr_speaker("no_name");
    say(L(k(108000), "* Here you go!", "* はい どうぞ！"));
    put(got);
}

// ---- The salesman's door, the city reunion and the last night ----

DIALOGUE(1081) {
    labels(L(k(108190), "#Go Inside", "#中に入る"), L(k(108191), "#Don't#go in", "#入ら#ない"));
    scr_speaker("no_name");
    say(L(k(108100), "* (The door is unlocked.)", "* （ドアの かぎは あいている。）"));
    choice(2);
}

DIALOGUE(1082) {
    if (global.choice == 0) {
        // Ivrana is tested before Zunka, so she is the one who answers if both are in the party.
        // With neither of them the box simply shuts.
        if (in_party(4)) {
            scr_speaker("ivrana");
            say(L(k(108200), "* In there?", "* あの中に？"));
            say(L(k(108201), "* It looks... a little scary.", "* なんだか……ちょっと こわいわ。"));
            say(L(k(108202), "* I'll wait out here.", "* わたし 外で待ってる。"));
            say(L(k(108203), "* B-be careful, okay?", "* き、気をつけてね？"));
            close();
        } else if (in_party(2)) {
            scr_speaker("zunka");
            say(L(k(108210), "* Eh. Go ahead.", "* ふーん。行ってこいよ。"));
            say(L(k(108211), "* I'll be here.", "* おれは ここにいる。"));
            close();
        } else {
            shut();
        }
        // Set for each way of going in, whoever spoke and even when nobody did. Refusing leaves
        // con as it was.
        set_all("obj_ch2_room_jubbert_shop_exterior", "con", 10);
    }
    if (global.choice == 1) shut();
}

DIALOGUE(1083) {
    labels(L(k(108390), "Akwen", "アクウェン"), L(k(108391), "Zunka", "ザンカ"),
           L(k(108392), "Ivrana", "イヴラナ"), L(k(108393), "Ulwick", "ウルウィック"));
    scr_speaker("akwen");
    say(L(k(108300), "* Vrell, what do you have there?", "* ヴレル、それは 何ですか？"));
    say(L(k(108301), "* Is it a gift for someone?", "* だれかへの 贈り物ですか？"));
    choice(4);
}

DIALOGUE(1084) {
    shut();
    // Turns the answer into a step of ten: Akwen 0 gives 10, Zunka 1 gives 20, Ivrana 2 gives 30
    // and Ulwick 3 gives 40. Reordering the labels in 1083 would send the scene down the wrong
    // path. A value outside 0 to 3 shuts the box without moving the scene.
    if (global.choice >= 0 && global.choice <= 3)
        set_all("obj_ch2_city07", "con", 10 * (global.choice + 1));
}

DIALOGUE(1085) {
    labels(L(k(108590), "Truce", "休戦中だ"), L(k(108591), "Enemy", "敵だ"));
    scr_speaker("ivrana");
    say(L(k(108500), "* V-Vrell, help!", "* ヴ、ヴレル、助けて！"));
    choice(2);
}

// Writes to the same object as 1084. The values 11 and 12 lie between that script's tens, so the
// two sets of answers cannot be mistaken for each other.
DIALOGUE(1086) {
    shut();
    if (global.choice == 0) set_all("obj_ch2_city07", "con", 11);
    if (global.choice == 1) set_all("obj_ch2_city07", "con", 12);
}

DIALOGUE(1087) {
    labels(L(k(108790), "Yes", "はい"), L(k(108791), "No", "いいえ"));
    scr_speaker("no_name");
    say(L(k(108700), "* (It's the bathroom sink.)", "* （洗面台だ。）"));
    say(L(k(108701), "* (Run the tap?)", "* （じゃぐちを ひねる？）"));
    choice(2);
}

DIALOGUE(1088) {
    if (global.choice == 0) {
        shut();
        set_all("obj_ch2_scene31", "con", 10);
    }
    if (global.choice == 1) {
        // No speaker is set in this script, so the line uses the one in force, which 1087 set to
        // no_name. Declining also leaves the scene's con alone, whereas running the tap sets it to
        // 10.
        say(L(k(108800), "* (The tap can wait.)", "* （じゃぐちは あとでいい。）"));
        close();
    }
}

DIALOGUE(1089) {
    labels(L(k(108990), "Ivrana", "イヴラナ"), L(k(108991), "Akwen", "アクウェン"),
           L(k(108992), "You", "きみ"), L(k(108993), "...", "……"));
    scr_speaker("zunka");
    say(L(k(108900), "* So, uh. If you had to take someone to the festival...",
          "* それでさ。もし 祭りに だれかを 連れていくなら……"));
    say(L(k(108901), "* Would it be Ivrana, or Akwen?", "* イヴラナか？ アクウェンか？"));
    choice(4);
}

DIALOGUE(1090) {
    // Stored as the choice plus one, so a recorded answer is never 0: Ivrana becomes 1, Akwen 2,
    // "You" 3 and the dots 4. A choice outside the range is not recorded, though it still gets the
    // last reply below.
    if (global.choice >= 0 && global.choice <= 3) global.flag[zunka_choice1090] = global.choice + 1;
    scr_speaker("zunka");
    if (global.choice == 0 || global.choice == 1) {
        say(L(k(109000), "* Oh. Yeah. Makes sense.", "* あ。そう。だよな。"));
        say(L(k(109001), "* ...", "* ……"));
        say(L(k(109002), "* Forget I asked.", "* 聞かなかったことに してくれ。"));
    } else if (global.choice == 2) {
        say(L(k(109010), "* Me? That's not one of the answers.",
              "* おれ？ それ 選択肢に ないだろ。"));
        say(L(k(109011), "* That's a dodge.", "* ごまかしだ。"));
        say(L(k(109012), "* ...", "* ……"));
        say(L(k(109013), "* Well. You'd come along anyway, I guess.",
              "* まあ。どうせ おまえも ついてくるんだろうけど。"));
    } else {
        say(L(k(109020), "* Heh. Nothing to say, huh?", "* へっ。何も 言えないか。"));
        say(L(k(109021), "* Figures.", "* だと思った。"));
    }
    close();
    // The scene moves on by the same step for all the answers. What tells them apart later is the
    // flag written at the top.
    set_all("obj_ch2_scene32", "con", 10);
}

// ---- The cheese and the mannequin ----

DIALOGUE(1091) {
    labels(L(k(109190), "Touch it", "さわる"), L(k(109191), "Leave it", "ほうっておく"));
    // The question is the same either way, but Ivrana asks it if she is present and the narration
    // does if she is not. Both share one pair of labels, so 1092 does not need to know who asked.
    if (in_party(4)) {
        scr_speaker("ivrana");
        say(L(k(109100), "* Vrell...", "* ヴレル……"));
        say(L(k(109101), "* You're not going to touch that cheese, are you?",
              "* まさか そのチーズに さわるつもりじゃ ないわよね？"));
    } else {
        scr_speaker("no_name");
        say(L(k(109110), "* (There's a cheese on the ground.)",
              "* （地面に チーズが 落ちている。）"));
    }
    choice(2);
}

DIALOGUE(1092) {
    if (global.choice == 0) {
        scr_speaker("no_name");
        say(L(k(109200), "* (You stroke the cheese fondly.)", "* （チーズを やさしく なでた。）"));
        say(L(k(109201), "* (Then something happens.)", "* （すると 何かが 起きた。）"));
        close();
        set_all("obj_mazecheese", "con", 1);
    }
    // Leaving the cheese is reported to the object too, with 15 instead of the 1 used for touching
    // it. No text is queued here, hence shut().
    if (global.choice == 1) {
        shut();
        set_all("obj_mazecheese", "con", 15);
    }
}

DIALOGUE(1093) {
    labels(L(k(109390), "Yes", "はい"), L(k(109391), "No", "いいえ"));
    scr_speaker("no_name");
    say(L(k(109300), "* (The clothes look nibbled. Take a bite?)",
          "* （服が かじられている。ひとくち かじる？）"));
    choice(2);
}

DIALOGUE(1094) {
    if (global.choice == 0) {
        // Registers the small face under number 0 before the line that ends in the mark \\f0,
        // which refers to it by that number. If one of the two is renumbered, the other has to
        // follow. The refusal below uses the same pairing with its own text.
        scr_smallface(0, eng::Value("akwen"), 30, eng::Value("right"), eng::Value("bottom"),
                      text(L(k(109490), "Zunka, no...", "ザンカ、まさか……")));
        scr_speaker("no_name");
        say(L(k(109400), "* (You take a bite out of the mannequin.)",
              "* （マネキンを ひとくち かじった。）"));
        face("akwen", 4);
        say(L(k(109401), "* V-Vrell!?", "* ヴ、ヴレル！？"));
        face("zunka", 0);
        say(L(k(109402), "* Don't bother. I already tried it. It's bad.\\f0",
              "* やめとけ。もう試した。まずいぞ。\\f0"));
    } else {
        scr_smallface(0, eng::Value("akwen"), 30, eng::Value("right"), eng::Value("bottom"),
                      text(L(k(109491), "Zunka, really?", "ザンカ、本当に？")));
        scr_speaker("zunka");
        say(L(k(109410), "* Don't bother. I already tried it. It's bad.\\f0",
              "* やめとけ。もう試した。まずいぞ。\\f0"));
    }
    close();
}

// ---- Castle-town services ----

DIALOGUE(1099) {
    scr_speaker("no_name");
    // The room decides who is talking and what is on offer. Only the cafe puts "Recruits" in
    // front, which moves "Prize" from index 0 to index 1; 1100 repeats the room test to undo that
    // shift.
    if (in_room("room_dw_castle_cafe")) {
        labels(L(k(109990), "Recruits", "なかま"), L(k(109991), "Prize", "ごほうび"),
               L(k(109992), "Nothing", "なんでもない"));
        if (field_of_showing("obj_npc_room", "spr_topchef", "talked") == 0) {
            say(L(k(109900), "* Welcome...", "* いらっしゃいませ……"));
            say(L(k(109901), "* Once I had a bakery of my own.",
                  "* かつては 自分のパン屋を 持っていたのです。"));
            say(L(k(109902), "* Now someone else has it.", "* 今では ほかの者の ものです。"));
            say(L(k(109903), "* So I serve pastries in a cafe.",
                  "* ですから カフェで お菓子を 出しているのです。"));
        } else {
            say(L(k(109910), "* Ah... welcome back.", "* ああ……おかえりなさいませ。"));
        }
        choice(3);
    } else if (in_room("room_dw_castle_restaurant")) {
        labels(L(k(109993), "Prize", "ごほうび"), L(k(109994), "Nothing", "なんでもない"));
        say(L(k(109920), "* Rejected from the cafe... what now?",
              "* カフェを 追い出されて……これから どうすれば？"));
        choice(2);
    } else {
        labels(L(k(109995), "Prize", "ごほうび"), L(k(109996), "Nothing", "なんでもない"));
    }
}

DIALOGUE(1100) {
    const bool cafe = in_room("room_dw_castle_cafe");
    // Positions of the two shared answers. In the cafe the labels run Recruits 0, Prize 1, Nothing
    // 2; elsewhere Prize is 0 and Nothing is 1. Adding or moving a label in 1099 means changing
    // these numbers as well.
    const double prize = cafe ? 1 : 0, nothing = cafe ? 2 : 1;
    scr_speaker("no_name");
    // The room has to be part of this test, because choice 0 outside the cafe asks for the prize
    // and not for the recruits menu.
    if (cafe && global.choice == 0) {
        fusion_menu(3);
        shut();
        return;
    }
    if (global.choice == prize) {
        if (global.flag[spincake] == 1) {
            // One cake at a time: the gift is made only if item 7 is in neither the inventory nor
            // the pocket. Once it has been used up the player can come back for another, at no
            // cost.
            if (scr_itemcheck_inventory_and_pocket(self, 7) == 0) {
                scr_itemget(self, 7);
                // noroom() is read after the item request, as in the shops. The long thanks also
                // need cakereturned to be 0; with the flag set, a successful gift gets the short
                // speech below.
                if (noroom(self) == 0 && global.flag[cakereturned] == 0) {
                    say(L(k(110000), "* That cake... you returned it to me once.",
                          "* そのケーキ……いつか 返してくださいましたね。"));
                    say(L(k(110001), "* I have never forgotten.", "* 決して 忘れておりません。"));
                    say(L(k(110002), "* Please, take this.", "* どうぞ、これを。"));
                    say(L(k(110003), "* I promise my cakes will grow ever stronger.",
                          "* わたしのケーキは もっと 強くなると 約束します。"));
                    say(L(k(110004), "* Just as you have.", "* あなたがたと 同じように。"));
                    say(L(k(110005), "* (You got the Spincake.)",
                          "* （スピンケーキを 手に入れた。）"));
                    close();
                    // Set only in the branch where the cake was really received. A player who
                    // arrives with full pockets gets the refusal and will still hear the long
                    // thanks on a later visit.
                    global.flag[cakereturned] = 1;
                } else if (noroom(self) == 0) {
                    say(L(k(110010), "* Round and round it goes!", "* くるくる 回りますよ！"));
                    say(L(k(110011), "* A cake that spins is a cake that wins.",
                          "* 回るケーキは 勝つケーキ。"));
                    say(L(k(110012), "* (You got the Spincake.)",
                          "* （スピンケーキを 手に入れた。）"));
                    say(L(k(110013), "* Enjoy it.", "* お楽しみください。"));
                    close();
                } else {
                    say(L(k(110020), "* You're carrying too many items. No cake for you.",
                          "* 荷物が 多すぎますね。ケーキは おあずけです。"));
                    close();
                }
            } else {
                say(L(k(110030), "* One Spincake at a time, please.",
                      "* スピンケーキは おひとつずつ。"));
                say(L(k(110031), "* Finish that one first.",
                      "* まず そちらを 召しあがってください。"));
                close();
            }
        } else {
            say(L(k(110040), "* Prizes? Not while that purple girl is at your side.",
                  "* ごほうび？ あの紫の子が そばにいるうちは ダメです。"));
            say(L(k(110041), "* She ate my display cakes.", "* かざりのケーキを 食べられました。"));
            face("zunka", 0);
            say(L(k(110042), "* Who cares? Akwen can bake me a cake.",
                  "* 知るかよ。アクウェンに 焼いてもらうし。"));
            // Takes the voice back from Zunka, so that the lament over the cakes is not shown as
            // hers.
            narrator();
            say(L(k(110043), "* Oh, my poor cakes...", "* ああ、わたしの ケーキたち……"));
            say(L(k(110044), "* (sniff)", "* （ぐすん）"));
            close();
        }
        return;
    }
    if (global.choice == nothing) shut();
}

DIALOGUE(1101) {
    labels(L(k(110190), "Fusion", "合成"), L(k(110191), "Repair#us", "体を#なおす"),
           L(k(110192), "Chat", "雑談"), L(k(110193), "Leave", "去る"));
    if (num_field(first("obj_npc_hammerguy"), "talked") == 0) {
        say(L(k(110100), "* Well, hello there!", "* やあ、いらっしゃい！"));
        say(L(k(110101), "* I'm Forjan, the bakery's smith.",
              "* わしはフォージャン、パン屋の鍛冶屋だ。"));
        say(L(k(110102), "* Bring me two things, and I'll hammer them into one.",
              "* 二つ持ってくれば 打って 一つにしてやる。"));
        say(L(k(110103), "* Item fusion, they call it.", "* アイテム合成って やつさ。"));
    } else {
        say(L(k(110110), "* Welcome back, friends!", "* よく来たな、友よ！"));
    }
    choice(4);
}

DIALOGUE(1102) {
    // Used by the farewell only: a value of 0 or 1 gets the promise of new recipes, anything
    // higher the short goodbye.
    const double talked = num_field(first("obj_npc_hammerguy"), "talked");
    if (global.choice == 0) {
        fusion_menu(1);
        shut();
    }
    if (global.choice == 1) {
        say(L(k(110200), "* Tired, are you?", "* つかれてるのか？"));
        say(L(k(110201), "* Let me tend to those bodies of yours.",
              "* その体、わしが 手当てしてやろう。"));
        close();
        // The smith's object gets 10 only for the repair answer. Fusion hands over to its menu
        // instead, and chatting or leaving changes no state here.
        set_all("obj_npc_hammerguy", "con", 10);
    }
    if (global.choice == 2) {
        say(L(k(110210), "* Bread? I don't make bread. I make BREAD. The metal kind.",
              "* パン？ パンは 焼かんよ。わしが作るのは 金属のほうだ。"));
        close();
    }
    if (global.choice == 3) {
        if (talked <= 1)
            say(L(k(110220), "* I'll learn new recipes as your journey goes on. Visit again!",
                  "* 旅が すすめば 新しい作り方も おぼえるさ。また来いよ！"));
        else
            say(L(k(110221), "* Good journey, friends.", "* よい旅を、友よ。"));
        close();
    }
}

DIALOGUE(1103) {
    labels(L(k(110390), "Take one", "もらう"), L(k(110391), "Decline", "ことわる"));
    scr_speaker("hoxby");
    if (field_of_showing("obj_npc_room", "spr_hoxby_lt_mustache", "talked") == 0) {
        // Two small faces are registered, numbers 0 and 1, and the last line of the introduction
        // ends in \\f0\\f1 to refer to both. They belong to the first meeting only, since the
        // shorter greeting carries no such marks.
        scr_smallface(0, eng::Value("zunka"), 10, eng::Value(200), eng::Value("bottom"),
                      text(L(k(110392), "How much?", "いくら？")));
        scr_smallface(1, eng::Value("hoxby"), 14, eng::Value("right"), eng::Value("bottom"),
                      text(L(k(110393), "Zero dollars!", "ゼロドル！")));
        say(L(k(110300), "* Bonjour! I am Chef Hoxby!", "* ボンジュール！ シェフ・ホクスビーだ！"));
        say(L(k(110301), "* I bake the finest cookies in the castle!",
              "* 城で いちばんの クッキーを 焼いている！"));
        say(L(k(110302), "* Free! For a price!\\f0\\f1",
              "* 無料だ！ 代金は いただくがな！\\f0\\f1"));
    } else {
        say(L(k(110310), "* Cookies! Want one?", "* クッキー！ ほしいか？"));
    }
    choice(2);
}

DIALOGUE(1104) {
    scr_speaker("hoxby");
    if (global.choice == 0) {
        // Checked before anything is requested, so a second cookie is refused even when there is
        // plenty of room. The noroom() test further down covers the other case, no cookie yet but
        // no space either.
        if (scr_itemcheck_inventory_and_pocket(self, 9) != 0) {
            say(L(k(110400), "* One cookie at a time!", "* クッキーは ひとつずつだ！"));
            say(L(k(110401), "* Even heroes have limits!", "* 勇者にも 限度がある！"));
        } else {
            const std::string got = scr_itemget_anytype_text(self, 9, "item");
            if (noroom(self) == 0) {
                say(L(k(110410), "* You and this cookie are now married!",
                      "* きみと このクッキーは 今日から 夫婦だ！"));
                // Switches away from Hoxby before the pickup text is added; otherwise that message
                // would appear as his speech.
                narrator();
                put(got);
            } else {
                say(L(k(110420), "* You have no room! Not even for a cookie!",
                      "* 入る場所が ない！ クッキーひとつ分も！"));
                face("zunka", 0);
                say(L(k(110421), "* Vrell, clean out your pockets already.",
                      "* ヴレル、いいかげん ポケットを 片付けろ。"));
            }
        }
    }
    if (global.choice == 1) {
        say(L(k(110430), "* My cookies never falter!", "* おれのクッキーは 決して くじけない！"));
        say(L(k(110431), "* They always heal!", "* いつでも 回復するぞ！"));
        face("akwen", 0);
        say(L(k(110432), "* ... a little.", "* ……すこしだけ。"));
    }
    close();
}

DIALOGUE(1105) {
    labels(L(k(110590), "Grazing", "グレイズ"), L(k(110591), "Hitbox", "当たり判定"),
           L(k(110592), "Hole", "あな"), L(k(110593), "Nothing", "なんでもない"));
    scr_speaker("no_name");
    say(L(k(110500), "* I AM THE BATTLE MASTER. ASK ME ABOUT BATTLES.",
          "* ワレハ バトルマスター。バトルニ ツイテ キクガヨイ。"));
    choice(4);
}

DIALOGUE(1106) {
    scr_speaker("no_name");
    if (global.choice == 0) {
        // Only the grazing answer creates this object. It is placed at the camera's current
        // position, so it follows whatever part of the room is in view and not a fixed spot.
        make("obj_tutorial_graze", camerax(), cameray());
        say(L(k(110600), "* AIMED SHOTS FLY WHERE YOUR HEART ONCE WAS.",
              "* ネラウ タマハ ハートガ イタ バショヘ トブ。"));
        say(L(k(110601), "* MOVE SLOW, MOVE SMALL, LET THEM PASS.",
              "* ユックリ チイサク ウゴキ ヤリスゴセ。"));
        say(L(k(110602), "* BRUSH THE EDGE AND TP WILL GROW.", "* フチヲ カスレバ TPガ フエル。"));
        say(L(k(110603), "* WITHOUT A SINGLE HIT, YOU KNOW.", "* イチドモ アタラズニ ナ。"));
    }
    if (global.choice == 1) {
        say(L(k(110610), "* A BULLET LOOKS BIG AND MEAN.", "* タマハ オオキク コワク ミエル。"));
        say(L(k(110611), "* BUT ONLY ITS MIDDLE HURTS, IT SEEMS.",
              "* ダガ イタイノハ マンナカ ダケ。"));
        say(L(k(110612), "* LESS THAN ITS SIZE WOULD SUGGEST.", "* ミタメヨリ チイサイ。"));
        say(L(k(110613), "* KEEP THAT IN MIND, AND DODGE THE REST.",
              "* ソレヲ ワスレズ ノコリヲ ヨケヨ。"));
    }
    if (global.choice == 2) {
        // A tutorialhole of 0 gives the short refusal and any other value the whole rhyme. The
        // flag is only read here, so asking again gives the same answer.
        if (global.flag[tutorialhole] == 0) {
            say(L(k(110620), "* THE FUNDING GOAL WAS MISSED.",
                  "* モクヒョウキンガク ニ トドカナカッタ。"));
            say(L(k(110621), "* SO THERE IS NO TALK ABOUT THE HOLE.",
                  "* ヨッテ アナノ ハナシハ ナイ。"));
        } else {
            say(L(k(110630), "* THE FUNDING GOAL WAS REACHED!", "* モクヒョウキンガク タッセイ！"));
            say(L(k(110631), "* THERE ONCE WAS A HOLE IN THE GROUND.",
                  "* ムカシ ジメンニ アナガ アッタ。"));
            say(L(k(110632), "* IT ASKED FOR MONEY, ROUND AND ROUND.",
                  "* アナハ カネヲ モトメ ツヅケタ。"));
            say(L(k(110633), "* ONE DOLLAR FELL, THE HOLE WAS FULL.",
                  "* イチドル オチテ アナハ マンパイ。"));
            say(L(k(110634), "* A HOLE SO SMALL, A WISH SO DULL.",
                  "* チイサナ アナ ツマラヌ ネガイ。"));
            say(L(k(110635), "* WHERE DID IT GO? NOBODY KNOWS.",
                  "* カネハ ドコヘ？ ダレモ シラヌ。"));
            say(L(k(110636), "* DOWN IN THE DARK, THE MONEY GOES.",
                  "* クラヤミノ ソコヘ カネハ キエル。"));
            say(L(k(110637), "* THANK YOU FOR DONATING.", "* キフニ カンシャスル。"));
        }
    }
    if (global.choice == 3) say(L(k(110640), "* VERY WELL.", "* ヨカロウ。"));
    close();
}

DIALOGUE(1107) {
    labels(L(k(110790), "Challenges", "チャレンジ"), L(k(110791), "Nothing", "なんでもない"));
    scr_speaker("no_name");
    say(L(k(110700), "* How can I help you, boss?", "* ボス、何の用だい？"));
    choice(2);
    // The greeting above is already complete with its own choice(2). This block and the next can
    // each add a further set of lines after a detail_begin(), and if both conditions hold, the one
    // about the finished challenges is built last. All the sets offer the same two labels, so 1108
    // need not know which was shown.
    if (global.flag[dojogreet] == 0) {
        // Set while the welcome is being built, so the long introduction is prepared only once.
        global.flag[dojogreet] = 1;
        detail_begin();
        say(L(k(110710), "* Boss! You came!", "* ボス！ 来てくれたんだな！"));
        say(L(k(110711), "\\M1* I'm so moved...", "\\M1* 感動しちまった……"));
        say(L(k(110712), "\\M2* A boss who actually visits!",
              "\\M2* 本当に 来てくれる ボスなんて！"));
        say(L(k(110713), "\\M0* Well, listen up.", "\\M0* さて、よく聞いてくれ。"));
        say(L(k(110714), "* Me and my crew set up a dojo.",
              "* おれと 仲間たちで 道場を 作ったんだ。"));
        say(L(k(110715), "* We've got battle challenges.", "* バトルの チャレンジが あるぜ。"));
        say(L(k(110716), "* Beat them, and you get prizes.", "* 勝てば ごほうびも もらえる。"));
        say(L(k(110717), "* Real ones.", "* ちゃんとしたやつだ。"));
        say(L(k(110718), "* So, what'll it be?", "* で、どうする？"));
        choice(2);
    }
    if (all_dojo_prizes()) {
        detail_begin();
        say(L(k(110720), "* You've beaten every challenge, boss.",
              "* ボスは 全部の チャレンジに 勝った。"));
        say(L(k(110721), "* Nothing left to teach or give. But practice is always welcome.",
              "* もう 教えることも あげるものも ない。でも 練習は いつでも 歓迎だ。"));
        choice(2);
    }
}

DIALOGUE(1108) {
    if (global.choice == 0) {
        fusion_menu(2);
        scr_speaker("no_name");
        shut();
    }
    if (global.choice == 1) {
        // Asks the same question as 1107. With four prize flags at 2 and one at 1 the player still
        // hears that new challenges are coming; only with all five at 2 does the farewell change.
        if (all_dojo_prizes())
            say(L(k(110810), "* No worries. We'll always be here.",
                  "* 気にすんな。おれたちは いつでも ここにいる。"));
        else
            say(L(k(110800), "* New challenges are on the way. Check back!",
                  "* 新しい チャレンジも 準備中だ。また 見に来てくれ！"));
        close();
    }
}

// ---- The coaster and the swan boat ----

DIALOGUE(1109) {
    labels(L(k(110990), "Accept", "受ける"), L(k(110991), "Refuse", "ことわる"));
    scr_speaker("ulwick");
    face("ulwick", 1);
    say(L(k(110900), "* Vrell.", "* ヴレル。"));
    say(L(k(110901), "* The Queen has room for more servants.",
          "* 女王さまは 家来を もっと 必要としている。"));
    say(L(k(110902), "* A lowly place, of course.", "* もちろん 下っぱの 席だが。"));
    say(L(k(110903), "* Will you take it?", "* 受けるか？"));
    choice(2);
}

// Both answers lead to the same place: only the first line of the reply differs, and con becomes
// 10 either way. The closing taunt exists twice, under keys 111001 and 111011, so a new wording
// belongs in both.
DIALOGUE(1110) {
    scr_speaker("ulwick");
    if (global.choice == 0) {
        say(L(k(111000), "* What's with that doubtful tone?",
              "* なんだ その うたがわしい 口ぶりは。"));
        say(L(k(111001), "* Then you'll have to prove your inferiority!",
              "* なら おまえの 劣っていることを 証明してもらおう！"));
    }
    if (global.choice == 1) {
        say(L(k(111010), "* I always knew you wouldn't amount to much.",
              "* おまえは たいしたやつじゃないと 思ってたよ。"));
        say(L(k(111011), "* Then you'll have to prove your inferiority!",
              "* なら おまえの 劣っていることを 証明してもらおう！"));
    }
    close();
    set_all("obj_ch2_scene11a", "con", 10);
}

DIALOGUE(1111) {
    labels(L(k(111190), "Agree", "そうだね"), L(k(111191), "It's odd", "変なの"));
    scr_speaker("akwen");
    say(L(k(111100), "* Vrell... I rather enjoy our time alone like this.",
          "* ヴレル……こうして 二人きりで すごすのも いいものですね。"));
    say(L(k(111101), "\\M0* Is that strange?", "\\M0* 変でしょうか？"));
    choice(2);
}

// The answer to 1111 is not looked at. Agreeing and finding it odd both shut the box and set con
// to 15.
DIALOGUE(1112) {
    shut();
    set_all("obj_ch2_scene21_loop", "con", 15);
}

DIALOGUE(1113) {
    std::string who;
    // The values 2, 3 and 4 match the second to fourth labels of 1083 counted from one: Zunka,
    // Ivrana, Ulwick. Akwen, the first there, needs no case because she has a fixed label of her
    // own below. Any other value takes the fallback string.
    if (global.flag[giftto] == 2)
        who = text(L(k(111390), "Zunka", "ザンカ"));
    else if (global.flag[giftto] == 3)
        who = text(L(k(111391), "Ivrana", "イヴラナ"));
    else if (global.flag[giftto] == 4)
        who = text(L(k(111392), "Ulwick", "ウルウィック"));
    else
        who = stringsetloc("", "scr_text_slash_scr_text_line_8_0");
    // The first label is not fixed text: the name found above replaces the ~1 in it. That is why
    // the slots are filled one by one here and not through labels(). A translation has to keep the
    // ~1, or the name is lost.
    global.choicemsg[0] = text_sub(L(k(111393), "~1", "~1"), who);
    global.choicemsg[1] = text(L(k(111394), "Akwen", "アクウェン"));
    global.choicemsg[2] = text(L(k(111395), "?", "？"));
    // Only three answers are offered, so the fourth slot is blanked to clear whatever an earlier
    // question with four labels, such as 1083, left in it.
    global.choicemsg[3] = stringsetloc(" ", "scr_text_slash_scr_text_line_1_0");
    scr_speaker("akwen");
    say(L(k(111300), "* What are you thinking about right now, Vrell?",
          "* ヴレル、今 何を 考えていますか？"));
    choice(3);
}
