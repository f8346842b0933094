// The first dark world's field, prison and castle talks, which this chapter's rooms no longer
// reach: the card-suit puzzle, the cell, the smith, the bake sale, the jester, the elevator,
// the farewells, the old shortcut door, the cake trade and the man with the egg.
#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/text/speaker.h"

using namespace dlg;

namespace {
// Hands the scene on once a talk has been written: entry 406 passes 20 and entry 411 passes 5, so
// the two outcomes stay apart in the same con field.
void every_event_controller(double con) { set_all("obj_event_room", "con", con); }
}  // namespace

// ---- The card-suit puzzle ----

DIALOGUE(290) {
    // Keys follow the entry number: entry times 100 plus a line number, with labels from 90
    // upward, so 290 has 29090 to 29092. A new line needs an unused number in its entry's range,
    // or two texts would share one translation.
    labels(L(k(29090), "Add a#spade", "スペードを#足す"),
           L(k(29091), "Add a#diamond", "ダイヤを#足す"), L(k(29092), "Swap", "入れかえる"));
    // An entry that asks ends with choice() and no close(). The answer is read from global.choice
    // by a later entry, usually the next ID, and counts from 0 in the order of the labels.
    choice(3);
}

DIALOGUE(291) {
    // Choices 0, 1 and 2 become user events 2, 3 and 4, so the label order in entry 290 decides
    // which event runs. Any other value sends no event, and the box still shuts.
    if (global.choice >= 0 && global.choice <= 2)
        user_event_all("obj_suitspuzz", 2 + eng::to_int(global.choice));
    shut();
}

// ---- The prison cell ----

DIALOGUE(295) {
    labels(L(k(29590), "Eat it", "食べる"), L(k(29591), "Don't", "食べない"));
    // The labels are already set here, but no options appear on this path, because it returns
    // before choice() writes the box.
    if (global.flag[mosseaten] == 1) {
        say(L(k(29500), "* (The moss has been eaten. Only the memory remains.)",
              "* （こけは 食べてしまった。思い出だけが のこる。）"));
        close();
        return;
    }
    say(L(k(29510), "* (There's moss growing on the cell floor.)",
          "* （牢屋の床に こけが 生えている。）"));
    say(L(k(29511), "* (Eat it?)", "* （食べる？）"));
    choice(2);
}

DIALOGUE(296) {
    if (global.choice == 0) {
        // Slot 1 is refilled to its own maximum, whatever it held before. Only this branch sets
        // mosseaten, so refusing leaves the moss to be offered again by entry 295.
        global.hp[1] = global.maxhp[1];
        sound("snd_swallow");
        say(L(k(29600), "* (You eat the moss.)", "* （こけを 食べた。）"));
        say(L(k(29601), "* (Your HP was maxed out.)", "* （HPが 満タンになった。）"));
        global.flag[mosseaten] = 1;
    } else {
        say(L(k(29610), "* (You leave the moss alone.)", "* （こけは そっとしておいた。）"));
    }
    close();
}

DIALOGUE(300) {
    labels(L(k(30090), "Take them", "取る"), L(k(30091), "Don't", "取らない"));
    // Entry 301 sets this flag to 1 only when the shackle was really received. After a refusal or
    // a full armor bag, the question comes up again.
    if (global.flag[ch1cell_choice] == 1) {
        say(L(k(30000), "* (The wall hooks are empty.)", "* （かべの フックは からっぽだ。）"));
        close();
        return;
    }
    say(L(k(30010), "* (Shackles hang from the wall.)", "* （かべに 手かせが かかっている。）"));
    say(L(k(30011), "* (Take them?)", "* （取る？）"));
    choice(2);
}

DIALOGUE(301) {
    if (global.choice == 0) {
        scr_armorget(self, 5);
        // noroom has to be read after scr_armorget, which leaves its result on self. Testing it
        // earlier would report on some previous item.
        if (noroom(self) != 0) {
            say(L(k(30100), "* (You're carrying too much armor.)",
                  "* （ぼうぐを 持ちすぎている。）"));
        } else {
            // Changes the picture on every live obj_npc_sign, not only on the instance that is
            // talking, so another sign placed in the same room would change with it.
            set_all("obj_npc_sign", "image_index", 1);
            say(L(k(30110), "* (You got the IronShackle.)", "* （てつの手かせを 手に入れた。）"));
            global.flag[ch1cell_choice] = 1;
        }
    } else {
        say(L(k(30120), "* (You leave them hanging.)", "* （かけたままにした。）"));
    }
    close();
}

DIALOGUE(305) {
    labels(L(k(30590), "Yes", "うん"), L(k(30591), "She'll be#fine", "だいじょうぶ"));
    say(L(k(30500), "* Vrell...", "* ヴレル……"));
    say(L(k(30501), "* Zunka was taken somewhere else.",
          "* ザンカは べつの場所に 連れていかれました。"));
    say(L(k(30502), "* I hope she's all right.", "* 無事だと いいのですが。"));
    say(L(k(30503), "* Are you worried about her?", "* 心配ですか？"));
    choice(2);
}

DIALOGUE(306) {
    // global.choice is not read: both answers to entry 305 lead to the same reply. Entries 311,
    // 446 and 451 treat their answers the same way.
    say(L(k(30600), "* I see.", "* そうですか。"));
    say(L(k(30601), "* Then let's find her quickly.", "* では 早く 見つけましょう。"));
    say(L(k(30602), "* Together.", "* いっしょに。"));
    close();
}

DIALOGUE(310) {
    labels(L(k(31090), "Left", "左"), L(k(31091), "Right", "右"));
    say(L(k(31000), "* We're out of the cell.", "* 牢屋から 出られましたね。"));
    say(L(k(31001), "* Which way should we go?", "* どちらへ 行きましょう？"));
    choice(2);
}

DIALOGUE(311) {
    say(L(k(31100), "* That way? All right.", "* そちらですか？ わかりました。"));
    say(L(k(31101), "* Let's be careful.", "* 気をつけて 行きましょう。"));
    close();
}

// ---- The smith Forjan ----

DIALOGUE(315) {
    // Leaving sits in the middle: 0 fixes an item, 1 leaves and 2 heals. Entry 316 branches on
    // these positions, so moving a label here means moving its branch there.
    labels(L(k(31590), "Fix an#item", "アイテムを#なおす"), L(k(31591), "Leave", "去る"),
           L(k(31592), "Fix us", "体を#なおす"));
    say(L(k(31500), "* Hello there! I'm Forjan, the smith.",
          "* やあ！ わしは 鍛冶屋の フォージャンだ。"));
    say(L(k(31501), "* What can I fix for you?", "* 何を なおしてほしい？"));
    choice(3);
}

DIALOGUE(316) {
    if (global.choice == 0) {
        // The pieces are tested before the cake, so a player holding both gets the key dealt with
        // first. All three are needed: with only 4 and 6 the test fails and the cake check
        // follows.
        if (scr_keyitemcheck(self, 4) && scr_keyitemcheck(self, 6) && scr_keyitemcheck(self, 7)) {
            say(L(k(31600), "* Three pieces of a key!", "* かぎの かけらが 三つ！"));
            say(L(k(31601), "* Leave it to me.", "* まかせておけ。"));
            close();
            // The smith's con tells the jobs apart: 50 for the key pieces, 30 for the cake and 10
            // for healing. It is set only on paths where he has work to do.
            set_all("obj_npc_hammerguy", "con", 50);
        } else if (scr_keyitemcheck(self, 3)) {
            // The mended cake is handed over first, because only the attempt shows whether there
            // is room. If there is none, the text asks the player to clear a space and con stays
            // untouched, so no repair scene is started.
            scr_itemget(self, 6);
            if (noroom(self) == 0) {
                say(L(k(31610), "* A broken cake? I can fix that.",
                      "* こわれたケーキ？ なおせるぞ。"));
                say(L(k(31611), "* (The smith hammers the cake back into shape.)",
                      "* （鍛冶屋が ケーキを たたいて 元どおりにした。）"));
                close();
                set_all("obj_npc_hammerguy", "con", 30);
            } else {
                say(L(k(31620), "* I can fix that cake.", "* そのケーキ なおせるぞ。"));
                say(L(k(31621), "* But make room for it in your items first.",
                      "* でも まず もちものに 空きを 作ってくれ。"));
                close();
            }
        } else {
            say(L(k(31630), "* Hmm.", "* ふむ。"));
            say(L(k(31631), "* You don't have anything broken.",
                  "* こわれたものは 何も 持ってないな。"));
            say(L(k(31632), "* That's good!", "* いいことだ！"));
            say(L(k(31633), "* Come back when something breaks.", "* 何か こわれたら また来な。"));
            close();
        }
    } else if (global.choice == 1) {
        say(L(k(31640), "* Safe travels!", "* 気をつけてな！"));
        close();
    } else if (global.choice == 2) {
        say(L(k(31650), "* Fix you? Sure!", "* 体を なおす？ いいとも！"));
        say(L(k(31651), "* Hold still.", "* じっとしてな。"));
        close();
        set_all("obj_npc_hammerguy", "con", 10);
    }
}

// ---- The bake sale ----

DIALOGUE(325) {
    labels(L(k(32590), "Buy", "買う"), L(k(32591), "Don't", "買わない"));
    // Carrying item 13, the one entry 326 sells, only shortens the greeting. Both greetings lead
    // to the same choice at the same price.
    if (scr_itemcheck(self, 13)) {
        say(L(k(32500), "* Another ChocDiamond? 40, please.",
              "* チョコダイヤ もうひとつ？ 40です。"));
    } else {
        say(L(k(32510), "* Welcome to the bake sale!", "* ベイクセールへ ようこそ！"));
        say(L(k(32511), "* A ChocDiamond, only 40!", "* チョコダイヤ、たったの 40！"));
    }
    choice(2);
}

namespace {
// The shared second half of two stalls: entry 326 passes item 13 and entry 328 item 12. Both speak
// through the 326xx keys, so rewording a line here changes it at both stalls.
void bake_sale(eng::Instance& self, double item) {
    if (global.choice == 0) {
        // Exactly 40 is enough and leaves 0; with 39 the sale is refused and nothing is handed
        // over.
        if (global.gold >= 40) {
            scr_itemget(self, item);
            if (noroom(self) == 0) {
                // Payment waits until the item is known to fit, so a full bag costs nothing. Entry
                // 331 does this the other way round.
                global.gold -= 40;
                say(L(k(32600), "* Thank you for your purchase!", "* お買い上げ ありがとう！"));
            } else {
                say(L(k(32610), "* You have no room for it!", "* 持ちきれないみたい！"));
            }
        } else {
            say(L(k(32620), "* You don't have enough money.", "* お金が 足りないよ。"));
        }
    } else {
        say(L(k(32630), "* Come back anytime!", "* また 来てね！"));
    }
    close();
}
}  // namespace

DIALOGUE(326) { bake_sale(self, 13); }

DIALOGUE(327) {
    labels(L(k(32790), "Buy", "買う"), L(k(32791), "Don't", "買わない"));
    say(L(k(32700), "* (Thumpa is selling a HeartsDonut for 40.)",
          "* （サンパが ハートドーナツを 40で 売っている。）"));
    choice(2);
}

DIALOGUE(328) { bake_sale(self, 12); }

DIALOGUE(330) {
    labels(L(k(33090), "Buy", "買う"), L(k(33091), "Don't", "買わない"));
    // Assigned straight to global instead of through face(), which would use up a message, so the
    // first line lands at index 0. From there the slots run: two lines at 0 and 1, a face at 2, a
    // line at 3, a face at 4, a line at 5 and the choice at 6.
    global.fc = 5;
    global.fe = 2;
    global.typer = 32;
    say(L(k(33000), "* HEY! COOKIES!", "* おい！ クッキーだ！"));
    say(L(k(33001), "* I BAKED THEM MYSELF! 40!", "* おれが 焼いた！ 40だ！"));
    face("zunka", 0);
    say(L(k(33002), "* They're... actually good.", "* ……実は うまいんだ。"));
    face("hoxby", 2);
    say(L(k(33003), "* BUY ONE!", "* 買え！"));
    choice(2);
}

DIALOGUE(331) {
    // Money is part of this test, so the next branch, which checks only choice 0, is reached just
    // when the player wants a cookie but has less than 40. Whatever remains is a refusal.
    if (global.choice == 0 && global.gold >= 40) {
        scr_itemget(self, 9);
        // The gold goes before noroom is looked at, so a full bag still costs 40: with 50 gold the
        // player ends on 10 either way. The texts below rely on this, as the cookie is bought,
        // dropped and not refunded.
        global.gold -= 40;
        if (noroom(self) == 0) {
            global.fc = 1;
            global.fe = 1;
            global.typer = 30;
            say(L(k(33100), "* Nice. Good choice.", "* いいね。わかってるじゃん。"));
            narrator();
            say(L(k(33101), "* (You got the HoxbyCookie.)",
                  "* （ホクスビークッキーを 手に入れた。）"));
            face("zunka", 0);
            say(L(k(33102), "* Don't eat it all at once.", "* いっぺんに 食うなよ。"));
            face("hoxby", 0);
            say(L(k(33103), "* EAT IT ALL AT ONCE!", "* いっぺんに 食え！"));
        } else {
            global.fc = 0;
            global.typer = 6;
            say(L(k(33110), "* (You bought the cookie...)", "* （クッキーを 買った……）"));
            say(L(k(33111), "* (... but you had no room, and it fell and broke.)",
                  "* （……でも 持ちきれずに 落として われた。）"));
            face("hoxby", 0);
            say(L(k(33112), "* MY COOKIE!", "* おれの クッキーが！"));
            face("zunka", 0);
            say(L(k(33113), "* Vrell, what did you do.", "* ヴレル、何してんだ。"));
            face("hoxby", 0);
            say(L(k(33114), "* No refunds!", "* 返金は ナシだ！"));
            face("zunka", 0);
            say(L(k(33115), "* That's fair.", "* それは しかたない。"));
            face("hoxby", 0);
            say(L(k(33116), "* ... I'll bake another.", "* ……また 焼いてやるよ。"));
        }
        close();
        // Runs for both outcomes of a purchase, whether the cookie was kept or broken. Being short
        // of money or refusing leaves the event's con as it was.
        set_all("obj_hoxbybakesale_event", "con", 10);
    } else if (global.choice == 0) {
        global.fc = 5;
        global.fe = 6;
        global.typer = 32;
        say(L(k(33120), "* NO MONEY?!", "* 金が ない？！"));
        face("zunka", 0);
        say(L(k(33121), "* Hoxby, let it go.", "* ホクスビー、ほっとけ。"));
        face("hoxby", 6);
        say(L(k(33122), "* FINE!", "* わかったよ！"));
        close();
    } else {
        global.fc = 5;
        global.fe = 2;
        global.typer = 32;
        say(L(k(33130), "* YOU DON'T WANT ONE?!", "* いらないだと？！"));
        face("zunka", 0);
        say(L(k(33131), "* More for us.", "* おれたちの 分が ふえた。"));
        face("akwen", 0);
        say(L(k(33132), "* Perhaps later!", "* また あとで！"));
        close();
    }
}

// ---- The jester in the prison ----

DIALOGUE(405) {
    labels(L(k(40590), "Play", "遊ぶ"), L(k(40591), "Don't", "遊ばない"));
    // Only the value 1 gives the short reminder. Entry 406 moves the flag from 0 to 1, so the long
    // introduction below is not repeated on the next visit.
    if (global.flag[jesterprogress] == 1) {
        scr_speaker("hexrin");
        say(L(k(40500), "* FIND THE KEY, FIND THE KEY!", "* カギを さがせ、カギを さがせ！"));
        say(L(k(40501), "* THEN WE PLAY, THEN WE PLAY!", "* そしたら 遊ぼう、遊ぼう！"));
        close();
        return;
    }
    say(L(k(40510), "* (Someone is behind the bars.)", "* （鉄格子の 向こうに だれかいる。）"));
    scr_speaker("hexrin");
    say(L(k(40511), "* HELLO, HELLO!", "* やあ やあ！"));
    say(L(k(40512), "* VISITORS! HOW DELIGHTFUL!", "* お客さんだ！ うれしいな！"));
    say(L(k(40513), "* I HAVEN'T HAD VISITORS IN AGES!", "* 何年ぶりの お客さんだろう！"));
    face("akwen", 0);
    say(L(k(40514), "* Who are you?", "* あなたは だれですか？"));
    face("zunka", 0);
    say(L(k(40515), "* Looks like a clown.", "* ピエロ みたいだな。"));
    // The jester's lines resume after narrator(), not after a face() of his own. Without this
    // switch they would go on under the portrait set for zunka just above; the later narrator()
    // calls in this talk do the same.
    narrator();
    say(L(k(40516), "* A CLOWN? NO, NO!", "* ピエロ？ ちがう ちがう！"));
    say(L(k(40517), "* A JESTER!", "* 道化師さ！"));
    say(L(k(40518), "* THE KING'S OWN JESTER!", "* 王さま おかかえの 道化師！"));
    say(L(k(40519), "* OR I WAS.", "* だった。"));
    say(L(k(40520), "* NOW I'M THE PRISON'S JESTER.", "* 今は 牢屋の 道化師。"));
    say(L(k(40521), "* IT'S A DEMOTION.", "* 降格さ。"));
    face("akwen", 0);
    say(L(k(40522), "* That's terrible.", "* ひどい。"));
    narrator();
    say(L(k(40523), "* IT IS! IT IS!", "* そうだろう！ そうだろう！"));
    face("zunka", 0);
    say(L(k(40524), "* So what do you want?", "* で、何が したいんだ？"));
    narrator();
    say(L(k(40525), "* A GAME!", "* ゲームさ！"));
    say(L(k(40526), "* JUST ONE LITTLE GAME!", "* ちょっとした ゲームを ひとつ！"));
    say(L(k(40527), "* WILL YOU PLAY?", "* 遊んでくれる？"));
    choice(2);
}

DIALOGUE(406) {
    // Moves the flag only from 0, so a later stage, such as the 5 set by entry 411, is never put
    // back to 1.
    if (global.flag[jesterprogress] == 0) global.flag[jesterprogress] = 1;
    scr_speaker("hexrin");
    // The answer changes only the words. The progress flag above and the con below are set for a
    // refusal too, so the search for the key starts either way.
    if (global.choice == 0) {
        say(L(k(40600), "* WONDERFUL!", "* すばらしい！"));
        say(L(k(40601), "* FIND THE KEY TO MY CELL AND WE SHALL PLAY!",
              "* ぼくの牢屋の カギを 見つけたら 遊ぼう！"));
    } else {
        say(L(k(40610), "* NO? NO?", "* だめ？ だめ？"));
        say(L(k(40611), "* YOU'LL COME BACK. THEY ALWAYS COME BACK.",
              "* きっと もどってくる。みんな もどってくるんだ。"));
    }
    close();
    every_event_controller(20);
}

DIALOGUE(410) {
    labels(L(k(41090), "Use the#key", "カギを#使う"), L(k(41091), "Don't", "使わない"));
    say(L(k(41000), "* (It's the jester's cell door.)", "* （道化師の 牢屋の 扉だ。）"));
    say(L(k(41001), "* (The key would fit.)", "* （カギが 合いそうだ。）"));
    say(L(k(41002), "* (Use it?)", "* （使う？）"));
    choice(2);
}

DIALOGUE(411) {
    // Raises the flag to at least 5: 1 becomes 5, while 7 would stay 7.
    if (global.flag[jesterprogress] < 5) global.flag[jesterprogress] = 5;
    // Takes away 4, 6 and 7, the three pieces the smith asks for in entry 316, together with 5.
    // This happens before the answer is read, so choosing "Don't" does not keep them.
    for (double id : {4.0, 5.0, 6.0, 7.0}) scr_keyitemremove(self, id);
    if (global.choice == 0) {
        narrator();
        say(L(k(41100), "* (The door swings open.)", "* （扉が ひらいた。）"));
    } else {
        say(L(k(41110), "* (The key slips into the lock anyway.)",
              "* （それでも カギは 鍵穴に すべりこんだ。）"));
    }
    close();
    every_event_controller(5);
}

DIALOGUE(415) {
    scr_speaker("hexrin");
    say(L(k(41500), "* HURRY, HURRY! THE GAME WON'T WAIT!",
          "* 急いで 急いで！ ゲームは 待たないよ！"));
    close();
}

DIALOGUE(420) {
    labels(L(k(42090), "Yes", "はい"), L(k(42091), "No", "いいえ"));
    say(L(k(42000), "* Ready?", "* 準備は いい？"));
    choice(2);
}

// ---- A Gemlit beaten earlier ----

DIALOGUE(425) {
    labels(L(k(42590), "Apologise", "あやまる"), L(k(42591), "Intimidate", "おどす"));
    say(L(k(42500), "* You... you're the ones who beat me up.",
          "* おまえたち……ぼくを やっつけた やつらだ。"));
    say(L(k(42501), "* I'll never forgive you.", "* ぜったいに ゆるさない。"));
    choice(2);
}

DIALOGUE(426) {
    if (global.choice == 0) {
        face("akwen", 0);
        say(L(k(42600), "* We're very sorry.", "* 本当に ごめんなさい。"));
        say(L(k(42601), "* We didn't mean to hurt you.", "* きずつける つもりは なかったのです。"));
        narrator();
        say(L(k(42602), "* ... fine. I forgive you.", "* ……いいよ。ゆるす。"));
        say(L(k(42603), "* (The Gemlit's heart softened.)",
              "* （ジェムリットの 心が やわらいだ。）"));
        // Forgiveness takes the earlier kills back out of the running totals, and the floor of 0
        // keeps a total from going negative. With ch1kills_a 5 and ch1kills_b 2, a zunka_killcount
        // of 6 drops to 4 here.
        global.flag[zunka_killcount] =
            std::max(0.0, global.flag[zunka_killcount] - global.flag[ch1kills_b]);
        // Removes the rest, a minus b. With the same 5 and 2 that is 3, so a violentkills of 2
        // would reach -1 and is held at 0.
        global.flag[violentkills] = std::max(
            0.0, global.flag[violentkills] - (global.flag[ch1kills_a] - global.flag[ch1kills_b]));
        // Records how the talk went: 1 for an apology, 2 for a threat. The threat branch leaves
        // both kill totals as they were.
        global.flag[killtalk] = 1;
    } else {
        face("zunka", 0);
        say(L(k(42610), "* Forgive us or else.", "* ゆるせ。さもないと。"));
        say(L(k(42611), "* Got anything to say to that?", "* 何か 言うこと あるか？"));
        narrator();
        say(L(k(42612), "* H-here! Take this! Just leave me alone!",
              "* こ、これ あげる！ ほっといて！"));
        scr_itemget(self, 13);
        // Only the closing lines depend on room in the bag. killtalk becomes 2 below in both
        // cases, so a gift that did not fit still counts as given.
        if (noroom(self) == 0) {
            say(L(k(42613), "* (You got the ChocDiamond.)", "* （チョコダイヤを 手に入れた。）"));
        } else {
            face("akwen", 0);
            say(L(k(42614), "* We have no room for it...", "* 持ちきれません……"));
            face("zunka", 0);
            say(L(k(42615), "* (munch) Problem solved.", "* （もぐもぐ）解決。"));
        }
        global.flag[killtalk] = 2;
    }
    close();
}

// ---- The castle elevator ----

DIALOGUE(435) {
    // Label positions are not floor numbers throughout: entry 436 maps choices 0, 1 and 2 to
    // floors 0, 1 and 3.
    labels(L(k(43590), "Prison", "牢屋"), L(k(43591), "1F", "1階"), L(k(43592), "???", "？？？"));
    say(L(k(43500), "* (Where will the elevator go?)", "* （エレベーターで どこへ 行く？）"));
    choice(3);
}

namespace {
// Sets up the trip on the controller and writes con last, when dir and newcno are already in
// place. It does not touch the elevatorfloor flag, which the callers read as the current floor.
void ride(double dir, double floor) {
    set_all("obj_elevatorcontroller", "dir", dir);
    set_all("obj_elevatorcontroller", "newcno", floor);
    set_all("obj_elevatorcontroller", "con", 100);
}
}  // namespace

DIALOGUE(436) {
    // Closes the box by default, so a ride starts without any text. The case of already being on
    // the chosen floor replaces this message further down.
    shut();
    // Floor values are labels, not heights. Going by the directions used below, dir 1 leads from 3
    // to 0 to 1, and dir -1 leads back. That is why a trip to 0 needs -1 from floor 1 but 1 from
    // floor 3.
    const double floor = global.flag[elevatorfloor];
    bool here = false;
    if (global.choice == 0) {
        if (floor != 0)
            ride(floor == 1 ? -1 : 1, 0);
        else
            here = true;
    }
    if (global.choice == 1) {
        if (floor != 1)
            ride(1, 1);
        else
            here = true;
    }
    if (global.choice == 2) {
        if (floor != 3)
            ride(-1, 3);
        else
            here = true;
    }
    if (here) {
        // Rewinds to index 0 so the text takes the place of the closing message written by shut().
        // Without it the line would land at index 1, behind a message that has already closed the
        // box.
        detail_begin();
        say(L(k(43600), "* (You're already on that floor.)", "* （もう その階に いる。）"));
        close();
    }
}

DIALOGUE(440) {
    labels(L(k(44090), "Ride", "乗る"), L(k(44091), "Don't", "乗らない"));
    say(L(k(44000), "* (Ride the elevator?)", "* （エレベーターに 乗る？）"));
    choice(2);
}

DIALOGUE(441) {
    shut();
    if (global.choice == 0) {
        // A shuttle between two stops: floor 1 goes to 2 with dir 1, and any other value goes to 1
        // with dir -1.
        if (global.flag[elevatorfloor] == 1)
            ride(1, 2);
        else
            ride(-1, 1);
    }
}

// ---- Farewells and a challenge ----

DIALOGUE(445) {
    labels(L(k(44590), "Yes", "うん"), L(k(44591), "Don't", "いい"));
    // Set directly, as at the cookie stall in entry 330, so the talk opens with a line of text at
    // index 0 and not with a speaker switch.
    global.fc = 1;
    global.fe = 0;
    global.typer = 30;
    say(L(k(44500), "* Hey.", "* なあ。"));
    say(L(k(44501), "* Before we go...", "* 行く前に……"));
    say(L(k(44502), "* I kinda want to say bye to everyone.", "* みんなに あいさつ したいんだ。"));
    say(L(k(44503), "* The king. The prince. The weirdos.", "* 王さま。王子。変なやつら。"));
    say(L(k(44504), "* Don't make it a big deal.", "* おおごとに するなよ。"));
    say(L(k(44505), "* It's not a big deal.", "* たいしたことじゃ ない。"));
    say(L(k(44506), "* So... wanna go back?", "* で……もどる？"));
    choice(2);
}

DIALOGUE(446) {
    say(L(k(44600), "* Okay.", "* わかった。"));
    say(L(k(44601), "* Let's go.", "* 行こう。"));
    close();
}

DIALOGUE(450) {
    labels(L(k(45090), "Fight", "戦う"), L(k(45091), "Don't", "戦わない"));
    say(L(k(45000), "* So you made it this far.", "* ここまで 来たか。"));
    say(L(k(45001), "* Not bad.", "* やるじゃないか。"));
    say(L(k(45002), "* But this is where it ends.", "* でも ここで 終わりだ。"));
    say(L(k(45003), "* Get ready!", "* かくご しろ！"));
    face("hoxby", 0);
    say(L(k(45004), "* YEAH! GET READY!", "* そうだ！ かくごしろ！"));
    face("zunka", 0);
    say(L(k(45005), "* Well? Are you gonna fight us?", "* で？ おれたちと 戦うのか？"));
    choice(2);
}

DIALOGUE(451) {
    say(L(k(45100), "* Heh.", "* へっ。"));
    say(L(k(45101), "* That's what I thought.", "* そう来ると 思った。"));
    say(L(k(45102), "* Here we go!", "* いくぞ！"));
    close();
}

// ---- The old shortcut door ----

DIALOGUE(460) {
    // Four labels are set whatever the plot value, and the count passed to choice() decides how
    // many are offered. Places that open later therefore have to stay at the end of the list.
    labels(L(k(46090), "Field", "平原"), L(k(46091), "Forest", "森"),
           L(k(46092), "Bake sale", "ベイクセール"), L(k(46093), "Castle", "城"));
    say(L(k(46000), "* (Where will you go?)", "* （どこへ 行く？）"));
    // The higher limit is tested first, since a plot of 154 also passes the test for 75. A plot of
    // 74 offers two places, 75 to 153 three, and 154 or more four.
    if (global.plot >= 154)
        choice(4);
    else if (global.plot >= 75)
        choice(3);
    else
        choice(2);
}

DIALOGUE(461) {
    // A fallback, written and closed before anything is looked up. It stays in the buffer if the
    // choice is out of range or no live shortcut door exists; otherwise send_shortcut_doors()
    // rewinds and writes over it.
    say(L(k(46100), "* (Nothing happened.)", "* （何も 起きなかった。）"));
    close();
    // Keeps the index into the four-entry room table within 0 to 3.
    if (global.choice < 0 || global.choice > 3) return;
    // Same order as the labels in entry 460: choice 2, "Bake sale", leads to
    // room_forest_savepoint2. A change to one list has to be made in the other.
    static const char* rooms[] = {"room_field3", "room_forest_savepoint1", "room_forest_savepoint2",
                                  "room_forest_fightzunka"};
    const double dest = eng::world().rooms().find(rooms[eng::to_int(global.choice)]);
    send_shortcut_doors(dest, L(k(46110), "* (You're already here.)", "* （もう ここにいる。）"),
                        L(k(46120), "* (The door opens.)", "* （ドアが ひらいた。）"));
}

// ---- The cake trade ----

DIALOGUE(465) {
    labels(L(k(46590), "Give it", "わたす"), L(k(46591), "Don't", "わたさない"));
    say(L(k(46500), "* That cake...", "* そのケーキ……"));
    say(L(k(46501), "* It's mine! You repaired it?", "* わたしのだ！ なおしてくれたのか？"));
    choice(2);
}

DIALOGUE(466) {
    if (global.choice == 0) {
        // The Top Cake leaves before the Spincake is given, so the swap doesn't need a free space
        // beforehand, and noroom is not checked here.
        scr_itemremove(self, 6);
        scr_itemget(self, 7);
        // Set before the line that begins with \S0 is written; entry 471 pairs the two in the same
        // way.
        global.writersnd[0] = sound_index("snd_item");
        say(L(k(46600), "* Thank you, thank you!", "* ありがとう、ありがとう！"));
        say(L(k(46601), "* Please, take this in return.", "* どうか お礼に これを。"));
        say(L(k(46602), "* A cake that spins!", "* 回る ケーキだ！"));
        say(L(k(46603), "\\S0* (You traded the Top Cake for the Spincake.)",
              "\\S0* （トップケーキと スピンケーキを 交換した。）"));
        say(L(k(46604), "* Enjoy it!", "* 楽しんでくれ！"));
        global.flag[spincake] = 1;
    } else {
        say(L(k(46610), "* Oh... all right.", "* そうか……わかった。"));
    }
    close();
}

DIALOGUE(470) {
    // Tested before the labels are written, so this path leaves the choice labels alone. It looks
    // at the bag and not at a flag, so a player who no longer has a Spincake is offered one again.
    if (scr_itemcheck(self, 7)) {
        say(L(k(47000), "* Enjoy your Spincake!", "* スピンケーキを 楽しんで！"));
        close();
        return;
    }
    labels(L(k(47090), "Take a#cake", "もらう"), L(k(47091), "No", "いらない"));
    say(L(k(47010), "* I'm giving away cakes! Want one?", "* ケーキを 配ってるんだ！ いるかい？"));
    choice(2);
}

DIALOGUE(471) {
    if (global.choice == 0) {
        scr_itemget(self, 7);
        // The sound and the got-item line belong to the branch where the cake fitted. With a full
        // bag only the apology is written and writersnd is left as it was.
        if (noroom(self) == 0) {
            global.writersnd[0] = sound_index("snd_item");
            say(L(k(47100), "* Here you go!", "* はい どうぞ！"));
            say(L(k(47101), "\\S0* (You got the Spincake.)",
                  "\\S0* （スピンケーキを 手に入れた。）"));
        } else {
            say(L(k(47110), "* You have no room for it!", "* 持ちきれないみたいだね！"));
        }
    } else {
        say(L(k(47120), "* Maybe next time!", "* また こんどね！"));
    }
    close();
}

// ---- The man with the egg ----

DIALOGUE(600) {
    labels(L(k(60090), "Yes", "はい"), L(k(60091), "No", "いいえ"));
    say(L(k(60000), "* (There is a man here.)", "* （ここに 男の人が いる。）"));
    say(L(k(60001), "* (He holds something out. Take it?)",
          "* （何かを さしだしている。受けとる？）"));
    choice(2);
}

DIALOGUE(601) {
    // Set before the answer is read, so leaving the man alone marks the meeting just as taking the
    // egg does.
    global.flag[ch1eggman] = 2;
    if (global.choice == 0) {
        say(L(k(60100), "* (You got an Egg.)", "* （タマゴを 手に入れた。）"));
        sound("snd_egg");
        // Only the first answer gives key item 2. No noroom check follows, so the line above
        // announces the egg without waiting for a result.
        scr_keyitemget(self, 2);
    } else {
        say(L(k(60110), "* (You leave the man alone.)", "* （そっとしておいた。）"));
    }
    close();
}
