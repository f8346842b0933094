// Conversations kept from before this chapter that the town still reaches: the Ball of Junk,
// the memorial bench, the picnic table, the fridge, the puzzle-piece seller, the alley
// teacher, the toilet, the grocer and his number, the bed, and the music player.
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/text/speaker.h"

using namespace dlg;


// ---- Dropping the Ball of Junk ----

DIALOGUE(10) {
    // Label order fixes what global.choice means in 11: "Throw it away" comes back as 0 and
    // "Don't" as 1. Swapping the labels without swapping the branches there would break the ball
    // for a player who chose to keep it. The menus further down pair labels, choice and the
    // next-numbered dialogue in the same way.
    labels(L(k(1090), "Throw it#away", "すてる"), L(k(1091), "Don't", "すてない"));
    say(L(k(1000), "* (You feel a strange reluctance to throw the ball away.)",
          "* （なぜか ボールを すてる気に なれない。）"));
    // From chapter 2 on, message 0 is overwritten, so the longer warning takes the place of the
    // "strange reluctance" line instead of following it. That is why it runs after the first say
    // and before the question. The closing "/" is added by hand here, which the say calls do not
    // need.
    if (global.chapter >= 2)
        msgset(0, text(L(k(1001),
                         "* (You take the ball out of your pocket. You have a very bad feeling "
                         "about this.)",
                         "* （ポケットから ガラクタボールを 取り出した。すてるのは とても "
                         "いやな予感がする。）")) +
                      "/");
    say(L(k(1002), "* (Throw it away anyway?)", "* （それでも すてる？）"));
    choice(2);
}

// Takes the answer from 10. Only choice 0 changes any state; every other value lands in the
// keeping branch, which leaves the flag and the inventories as they were.
DIALOGUE(11) {
    if (global.choice == 0) {
        global.flag[junkdropped] = 1;
        sound("snd_junkbreak");
        say(L(k(1100), "* (With a shaking hand, you drop the ball.)",
              "* （ふるえる手で ボールを 落とした。）"));
        say(L(k(1101), "* (It breaks into pieces.)", "* （こなごなに くだけた。）"));
        say(L(k(1102), "* (You feel bitter.)", "* （にがい 気持ちになった。）"));
        close();
        // The entry to take out is given by menucoord[1], not found by searching for the ball, so
        // the menu position must still point at the ball when this runs.
        scr_litemshift(global.menucoord[1], 0);
        // Breaking the ball costs more than the ball: the item, armor and weapon lists are zeroed
        // as well. The bound is a literal, so indexes 0 to 11 are cleared and a longer item list
        // would keep whatever sits from 12 on.
        for (size_t i = 0; i < 12; ++i) global.item[i] = 0;
        // The loop variables are references on purpose. With plain auto each pass would zero a
        // copy and the equipment would survive.
        for (auto& a : global.armor) a = 0;
        for (auto& w : global.weapon) w = 0;
    } else {
        say(L(k(1110), "* (You keep it. What a relief.)", "* （やめておいた。ほっとした。）"));
        close();
    }
}

// ---- The memorial bench ----

DIALOGUE(190) {
    say(L(k(19000), "* (There's a plaque on the bench.)",
          "* （ベンチに プレートが ついている。）"));
    say(L(k(19001), "* (\"For everyone who sat here and looked at the lake.\")",
          "* （「ここに すわって 湖を ながめた みんなへ」）"));
    say(L(k(19002), "* (\"Stay a while.\")", "* （「ゆっくりしていって」）"));
    close();
}

// Text only: 0 sits down, anything else stays standing. No flag is written, so the bench gives the
// same lines however often it is used.
DIALOGUE(191) {
    if (global.choice == 0)
        say(L(k(19100), "* (You sit for a while.)", "* （しばらく すわった。）"));
    else
        say(L(k(19110), "* (You stay standing.)", "* （立ったままでいた。）"));
    close();
}

// ---- The picnic table ----

DIALOGUE(192) {
    labels(L(k(19290), "Stick#fingers in", "指を#入れる"), L(k(19291), "Don't", "やめておく"));
    // The question is asked only while the flag is 0. Once 193 has set it to 1, the table gets a
    // single line of description and closes without a choice, so the labels set above go unused.
    if (global.flag[picnictable] == 0) {
        say(L(k(19200), "* (A metal picnic table full of holes. Cigarette ends lie beneath it.)",
              "* （穴だらけの 金属のテーブル。下には タバコの すいがら。）"));
        say(L(k(19201), "* (Stick your fingers in the holes?)", "* （穴に 指を 入れてみる？）"));
        choice(2);
    } else {
        say(L(k(19210), "* (A metal picnic table full of holes.)",
              "* （穴だらけの 金属のテーブル。）"));
        close();
    }
}

DIALOGUE(193) {
    if (global.choice == 0) {
        say(L(k(19300), "* (Your fingers don't fit anymore.)", "* （もう 指が 入らない。）"));
        say(L(k(19301), "* (You try from below. Your hand comes back covered in cobwebs.)",
              "* （下から ためしてみた。手が クモの巣まみれに なった。）"));
        close();
        // Set only after the fingers have been tried. Declining leaves the flag at 0, so the table
        // will ask again on the next visit.
        global.flag[picnictable] = 1;
    } else {
        say(L(k(19310), "* (You leave the holes alone.)", "* （穴は そっとしておいた。）"));
        close();
    }
}

// ---- The fridge ----

DIALOGUE(210) {
    labels(L(k(21090), "Open it", "あける"), L(k(21091), "Don't", "あけない"),
           L(k(21092), "Photos", "写真を見る"));
    // ogmund's invitation plays only while this instance's read field is 0. Later readings get the
    // bare description, but both paths go on to the same three-way choice.
    if (num_field(&self, "read") == 0) {
        say(L(k(21000), "* (A rusty fridge covered in photos.)",
              "* （写真だらけの さびた冷蔵庫。）"));
        face("ogmund", 0);
        say(L(k(21001), "* If you're hungry, help yourself.",
              "* おなかが すいたら 好きに 食べな。"));
        say(L(k(21002), "* There's not much, though.", "* たいしたものは ないけどね。"));
    } else {
        say(L(k(21010), "* (A rusty fridge covered in photos.)",
              "* （写真だらけの さびた冷蔵庫。）"));
    }
    choice(3);
}

// Handles the three answers from 210. Opening the fridge is the only one that touches state:
// fridgeegg goes from 0 to either 1 or 2 on the first opening and is not changed again here.
// Leaving it shut or looking at the photos can be repeated without effect.
DIALOGUE(211) {
    global.fc = 0;
    global.typer = 5;
    if (global.choice == 0) {
        // The stored outcome is tested before the player's items, so the first opening decides for
        // good. Example: opened without the Egg, the flag goes from 0 to 1; if the player returns
        // carrying the Egg, the test for 1 matches first, the lone egg is described and the
        // carried one stays with the player.
        if (global.flag[fridgeegg] == 2) {
            say(L(k(21100), "* (The fridge now holds two eggs. They look happy together.)",
                  "* （冷蔵庫には タマゴが ふたつ。なかよさそうだ。）"));
        } else if (global.flag[fridgeegg] == 1) {
            say(L(k(21110), "* (A jar with a single pickle.)",
                  "* （ピクルスが ひとつだけの びん。）"));
            say(L(k(21111), "* (And a lone egg.)", "* （それと ひとりぼっちの タマゴ。）"));
            say(L(k(21112), "* (You pass.)", "* （やめておいた。）"));
        } else if (scr_litemcheck(self, 8) != 0) {
            // Reached only when the flag is neither 1 nor 2 and item 8, the Egg, is being carried.
            say(L(k(21120), "* (Only a jar with a single pickle.)",
                  "* （ピクルスが ひとつだけの びんしかない。）"));
            say(L(k(21121), "* (You put the Egg you were carrying inside.)",
                  "* （持っていた タマゴを 中に 入れた。）"));
            say(L(k(21122), "* (It looks at home.)", "* （くつろいでいるようだ。）"));
            // The id must match the one passed to scr_litemcheck above, or a different item would
            // be taken than the one that was found. Moving the flag to 2 keeps this branch from
            // running a second time.
            scr_litemremove(8);
            global.flag[fridgeegg] = 2;
        } else {
            say(L(k(21130), "* (Only a jar with a single pickle.)",
                  "* （ピクルスが ひとつだけの びんしかない。）"));
            say(L(k(21131), "* (You pass.)", "* （やめておいた。）"));
            // Looking inside without the Egg is enough to settle the outcome, even though the text
            // says the player passes.
            global.flag[fridgeegg] = 1;
        }
    }
    if (global.choice == 1)
        say(L(k(21140), "* (You leave the fridge shut.)", "* （冷蔵庫は しめたままにした。）"));
    if (global.choice == 2) {
        say(L(k(21150), "* (Among the photos is a wedding picture.)",
              "* （写真の中に 結婚式の写真がある。）"));
        say(L(k(21151), "* (Your parents, much younger.)", "* （ずっと わかい ころの 両親だ。）"));
        say(L(k(21152), "* (They're both laughing at something outside the picture.)",
              "* （ふたりとも 写真の外の 何かに 笑っている。）"));
        say(L(k(21153), "* (You wonder what it was.)", "* （何だったのだろう。）"));
    }
    close();
}

// ---- The puzzle-piece seller ----

namespace {
// Sells the tutorial at a price; paid or not, the seller leads the way.
void seller_buy(eng::Instance& self, double price) {
    // Having exactly the price is enough: 20 gold at a price of 20 leaves 0. With 30 gold at a
    // price of 50 nothing is taken, gold stays at 30, and the seller gives in anyway. As gold is
    // only reduced when it covers the price, a sale cannot push it below zero.
    if (global.gold >= price) {
        global.gold -= price;
        // afford, kept on the talking instance, records whether money changed hands. Apart from
        // the gold itself it is the only state that differs between the two branches, since both
        // end with the same con value.
        self.set_var("afford", 1);
        say(L(k(22600), "\\M1* A deal! A deal!", "\\M1* 取引成立！ 成立だ！"));
        say(L(k(22601), "\\M0* This way, this way.", "\\M0* こっちだ、こっちだ。"));
    } else {
        self.set_var("afford", 0);
        // Picks the complaint by price: the last offer of 1 gets the "Not even a dollar" line,
        // while 50 and 20 get the general one. The lines after it are shared.
        if (price <= 1)
            say(L(k(22610), "\\M2* Not even a dollar?!", "\\M2* 1ドルも ないのか？！"));
        else
            say(L(k(22611), "\\M2* You have no money?!", "\\M2* お金が ないのか？！"));
        say(L(k(22612), "\\M0* ...", "\\M0* ……"));
        say(L(k(22613), "\\M0* I see. I see.", "\\M0* そうか。そうか。"));
        say(L(k(22614), "\\M0* People like us...", "\\M0* おれたちみたいなのは……"));
        say(L(k(22615), "\\M0* ... must help each other.", "\\M0* ……たすけあわないとな。"));
        say(L(k(22616), "\\M1* Fine!", "\\M1* よし！"));
        say(L(k(22617), "\\M0* This way, this way.", "\\M0* こっちだ、こっちだ。"));
    }
    close();
    // Runs for paying and non-paying players alike, so callers must not close the dialogue or set
    // con again after seller_buy.
    set_all("obj_npc_puzzlemaster1", "con", 5);
}
}  // namespace

// First of up to three offers, at 50, 20 and 1. Each refusal leads to the next dialogue with a
// lower price. The amounts are spoken in the text here but charged by a separate number in the
// following dialogue, so the two have to be changed together.
DIALOGUE(225) {
    labels(L(k(22590), "Buy", "買う"), L(k(22591), "No", "いらない"));
    say(L(k(22500), "\\M0* Psst. You there.", "\\M0* おい。そこの。"));
    say(L(k(22501), "\\M1* Want to learn how to pass?", "\\M1* 先に進む方法 知りたいか？"));
    say(L(k(22502), "\\M0* A tutorial. Only fifty.", "\\M0* チュートリアルだ。たったの 50。"));
    choice(2);
}

DIALOGUE(226) {
    if (global.choice == 0) {
        seller_buy(self, 50);
    } else {
        labels(L(k(22690), "Buy", "買う"), L(k(22691), "No", "いらない"));
        // Cleared at the first refusal, so a player who keeps saying no reaches the end of 228
        // with afford at 0. Accepting a later offer overwrites it in seller_buy.
        self.set_var("afford", 0);
        say(L(k(22620), "\\M2* Wait! A sale! Twenty!", "\\M2* まて！ セールだ！ 20！"));
        choice(2);
    }
}

// Answers the offer of twenty made in 226, hence the 20 passed on. A refusal brings the last offer
// and leaves afford as 226 set it.
DIALOGUE(227) {
    if (global.choice == 0) {
        seller_buy(self, 20);
    } else {
        labels(L(k(22790), "Buy", "買う"), L(k(22791), "No", "いらない"));
        say(L(k(22700), "\\M2* One dollar! Please! Just one!",
              "\\M2* 1ドル！ たのむ！ 1ドルだけ！"));
        choice(2);
    }
}

DIALOGUE(228) {
    if (global.choice == 0) {
        seller_buy(self, 1);
        // seller_buy has already closed the dialogue and set con to 5. Without this return, akwen
        // would go on to offer her dollar after the deal was done.
        return;
    }
    // Last refusal: akwen pays, so the player's gold is untouched and afford is not written. The
    // speaker is switched for each of her lines and back with narrator() before each of the
    // seller's, so that his replies are not shown as hers.
    face("akwen", 0);
    say(L(k(22800), "* Here, I have a dollar of my own.", "* どうぞ、私の 1ドルを。"));
    narrator();
    say(L(k(22801), "\\M1* Is it... a dark one?", "\\M1* それは……ダークなやつか？"));
    face("akwen", 0);
    say(L(k(22802), "* The darkest.", "* とびきり ダークです。"));
    narrator();
    say(L(k(22803), "\\M0* Perfect! This way!", "\\M0* 完ぺきだ！ こっちだ！"));
    close();
    // Same value seller_buy sets, so the seller leads the way whichever path ended the bargaining.
    set_all("obj_npc_puzzlemaster1", "con", 5);
}

// ---- The alley teacher ----

DIALOGUE(285) {
    labels(L(k(28590), "Flowers", "花"), L(k(28591), "Saucer", "お皿"),
           L(k(28592), "Chalk", "チョーク"), L(k(28593), "Nothing", "なんでもない"));
    say(L(k(28500), "* Oh! Vrell! Fancy meeting you in an alley.",
          "* あら！ ヴレル！ 路地で 会うなんて。"));
    say(L(k(28501), "* Did you want to ask me about something?", "* 何か 聞きたいことでも？"));
    choice(4);
}

// Branches follow the label order in 285: 0 flowers, 1 saucer, 2 chalk, and everything else counts
// as "Nothing". A fifth label would need its own branch before the else, or it would get the
// farewell. No state changes, so each topic can be asked about again.
DIALOGUE(286) {
    if (global.choice == 0) {
        say(L(k(28600), "* The flowers? They were on my desk this morning.",
              "* 花？ けさ 机の上に あったの。"));
        say(L(k(28601), "* No card. No name.", "* カードも 名前も なし。"));
        say(L(k(28602), "* Just flowers.", "* 花だけ。"));
        say(L(k(28603), "* I brought them out here so they'd get some air.",
              "* 空気に 当ててあげようと 持ってきたのよ。"));
        say(L(k(28604), "* Flowers need air, don't they?", "* 花にも 空気が いるでしょう？"));
        say(L(k(28605), "* ... I think that's how it works.", "* ……たぶん そういうものよね。"));
        say(L(k(28606), "* I'm a teacher, not a gardener.",
              "* わたしは 先生で 庭師じゃないから。"));
        say(L(k(28607), "* If you find out who left them...",
              "* もし だれが 置いたか わかったら……"));
        say(L(k(28608), "* ... don't tell me. I like the mystery.",
              "* ……言わないで。なぞのままが いいの。"));
    } else if (global.choice == 1) {
        say(L(k(28610), "* The saucer? It's for the cats.", "* お皿？ ネコ用よ。"));
        say(L(k(28611), "* There are cats in this alley.", "* この路地には ネコがいるの。"));
        say(L(k(28612), "* I've never seen them.", "* 見たことは ないけど。"));
        say(L(k(28613), "* But the milk is always gone in the morning.",
              "* でも 朝には いつも ミルクが なくなってる。"));
        say(L(k(28614), "* So there are cats.", "* だから ネコは いるの。"));
        say(L(k(28615), "* That's science.", "* これが 科学よ。"));
        say(L(k(28616), "* Don't check.", "* たしかめちゃ だめよ。"));
    } else if (global.choice == 2) {
        say(L(k(28620), "* Chalk! Oh, I love chalk.", "* チョーク！ ああ、チョーク 大好き。"));
        say(L(k(28621), "* Let me tell you about chalk.", "* チョークの話を させて。"));
        say(L(k(28622), "* Chalk is made from tiny shells.",
              "* チョークは 小さな貝がらで できてるの。"));
        say(L(k(28623), "* Millions of them.", "* 何百万個も。"));
        say(L(k(28624), "* Squished.", "* ぎゅっと かためて。"));
        say(L(k(28625), "* For millions of years.", "* 何百万年も かけて。"));
        say(L(k(28626), "* And then we write on boards with it.",
              "* それで 黒板に 字を書くのよ。"));
        // The outburst is one sentence and two exclamations cut into twelve pieces, using say_on
        // instead of say. Each call carries both languages, so they must have the same number of
        // pieces. The pieces are not translations of each other, as word order differs: "just" is
        // paired with "ない". Check a change by reading each language through from start to end.
        say_on(L(k(28627), "* Isn't that", "* すてきじゃ"));
        say_on(L(k(28628), "* just", "* ない"));
        say_on(L(k(28629), "* the most", "* こんなに"));
        say_on(L(k(28630), "* wonderful", "* すばらしい"));
        say_on(L(k(28631), "* thing", "* ことって"));
        say_on(L(k(28632), "* you've", "* ほかに"));
        say_on(L(k(28633), "* ever", "* ある？"));
        say_on(L(k(28634), "* heard?", "* ねえ？"));
        say_on(L(k(28635), "* Shells!", "* 貝がら！"));
        say_on(L(k(28636), "* On boards!", "* 黒板に！"));
        say_on(L(k(28637), "* Every", "* 毎日"));
        say_on(L(k(28638), "* day!", "* ずっと！"));
        say(L(k(28639), "* ... sorry. I got carried away.",
              "* ……ごめんなさい。つい 熱くなっちゃった。"));
        say(L(k(28640), "* Some people eat it, you know.", "* 食べる人も いるのよ。"));
        say(L(k(28641), "* Please don't.", "* やめてね。"));
    } else {
        say(L(k(28650), "* Nothing? All right.", "* なんでもない？ わかったわ。"));
        say(L(k(28651), "* Enjoy the alley.", "* 路地を 楽しんでね。"));
        say(L(k(28652), "* It's a good alley.", "* いい路地よ。"));
    }
    close();
}

// ---- The toilet ----

DIALOGUE(355) {
    labels(L(k(35590), "Flush", "流す"), L(k(35591), "Don't", "流さない"));
    say(L(k(35500), "* (It's a toilet. Flush it?)", "* （トイレだ。流す？）"));
    choice(2);
}

// Flushing shows no line of its own: the dialogue is shut and con 60 on obj_town_event takes over.
// Only the refusal has text, and it ends with the usual close.
DIALOGUE(356) {
    if (global.choice == 0) {
        shut();
        set_all("obj_town_event", "con", 60);
    } else {
        say(L(k(35600), "* (You leave it be.)", "* （そのままにした。）"));
        close();
    }
}

// ---- The grocer outside his store ----

DIALOGUE(370) {
    labels(L(k(37090), "Old friend!", "ひさしぶり！"), L(k(37091), "Who are#you?", "だれ？"));
    say(L(k(37000), "* Hey there!", "* やあ！"));
    say(L(k(37001), "* Don't I know you from somewhere?", "* どこかで 会ったこと なかったっけ？"));
    choice(2);
}

// The labels belong to the question this dialogue asks at its end, not to the answer it is
// handling. That answer, given in 370, counts only on the first talk; after that the greeting is
// "Back again?" whatever was picked.
DIALOGUE(371) {
    labels(L(k(37190), "The store", "お店"), L(k(37191), "Friends", "友だち"),
           L(k(37192), "Leave", "去る"));
    if (global.flag[grocertalk] >= 1) {
        global.fe = 5;
        say(L(k(37100), "* Back again? What's up?", "* また来たの？ どうしたの？"));
    } else if (global.choice == 0) {
        say(L(k(37110), "* Old friend! Yes! Of course!", "* ひさしぶり！ そうそう！ もちろん！"));
        say(L(k(37111), "* ... I don't remember you at all.", "* ……ぜんぜん 覚えてないけど。"));
        say(L(k(37112), "* But I'll pretend I do.", "* でも 覚えてる ふりをするよ。"));
        say(L(k(37113), "* That's what old friends do.", "* それが 旧友ってもんさ。"));
    } else {
        say(L(k(37120), "* Who am I? I'm Wibb.", "* ぼく？ ウィブだよ。"));
        say(L(k(37121), "* My brother runs the store.", "* 兄が この店を やってるんだ。"));
        say(L(k(37122), "* I stand outside it.", "* ぼくは 店の外に 立ってる。"));
    }
    choice(3);
    // Raised only after the greeting has been chosen. Set any earlier, even the first talk would
    // be greeted as a return. The test keeps a value above 1 from being lowered.
    if (global.flag[grocertalk] < 1) global.flag[grocertalk] = 1;
}

// Only "Friends" asks a further question, so the four labels matter for that branch alone. The
// other two answers say their lines and close.
DIALOGUE(372) {
    labels(L(k(37290), "Me", "ぼく"), L(k(37291), "My mom", "母さん"),
           L(k(37292), "My teacher", "先生"), L(k(37293), "Nobody", "だれも"));
    if (global.choice == 0) {
        say(L(k(37200), "* The store? It sells things.", "* お店？ いろいろ 売ってるよ。"));
        say(L(k(37201), "* Milk. Bread. Batteries.", "* ミルク。パン。電池。"));
        say(L(k(37202), "* Sometimes all three at once.", "* ときには 三つ いっぺんに。"));
        say(L(k(37203), "* Go in and see!", "* 入って 見てみて！"));
        close();
    } else if (global.choice == 1) {
        say(L(k(37210), "* Friends? I'd love more friends.", "* 友だち？ もっと ほしいな。"));
        say(L(k(37211), "* Who wants to be my friend?", "* だれが ぼくの 友だちに なってくれる？"));
        choice(4);
    } else {
        say(L(k(37220), "* Leaving? Okay.", "* 行っちゃうの？ わかった。"));
        say(L(k(37221), "* I'll be here.", "* ぼくは ここにいるよ。"));
        say(L(k(37222), "* Outside.", "* 外に。"));
        close();
    }
}

DIALOGUE(373) {
    if (global.choice == 0) {
        // grocerphone runs through three steps: 0 before the number is given, 1 once it is in the
        // phone, 2 after the hotline has been called. This dialogue makes the step from 0 to 1,
        // and 376 the step from 1 to 2.
        if (global.flag[grocerphone] == 0) {
            say(L(k(37300), "* You? Really?", "* きみが？ 本当に？"));
            say(L(k(37301), "* Wow.", "* うわあ。"));
            say(L(k(37302), "* Nobody has ever said that before.",
                  "* そんなこと 言われたの はじめてだ。"));
            say(L(k(37303), "* Not even my brother.", "* 兄にも 言われたことない。"));
            say(L(k(37304), "* Friends call each other, right?",
                  "* 友だちって 電話しあうんだよね？"));
            say(L(k(37305), "* Here's my number.", "* これ、ぼくの番号。"));
            say(L(k(37306), "* Call me anytime!", "* いつでも かけてね！"));
            narrator();
            say(L(k(37307), "* (Wibb's number was added to your phone.)",
                  "* （ウィブの番号が 電話に 登録された。）"));
            // With the flag at 1 this branch is not entered again, so the number is added to the
            // phone once however often the player volunteers.
            global.flag[grocerphone] = 1;
            scr_phoneadd(self, 202);
        } else if (global.flag[grocerphone] == 1) {
            say(L(k(37310), "* You already have my number, friend!",
                  "* もう 番号 知ってるでしょ、友よ！"));
        } else {
            say(L(k(37320), "* You already have my number.", "* もう 番号 知ってるよね。"));
            say(L(k(37321), "* ... you called, right? I think I missed it.",
                  "* ……電話くれた？ 出そこねたかも。"));
        }
    } else if (global.choice == 1) {
        say(L(k(37330), "* Your mom?", "* きみの 母さん？"));
        say(L(k(37331), "* She buys a lot of milk.", "* ミルクを たくさん 買っていくよね。"));
        say(L(k(37332), "* A LOT of milk.", "* すごく たくさん。"));
        say(L(k(37333), "* I respect that.", "* 尊敬してる。"));
        say(L(k(37334), "* But friends?", "* でも 友だち？"));
        say(L(k(37335), "* I'd be too nervous.", "* きんちょうしちゃうよ。"));
    } else if (global.choice == 2) {
        say(L(k(37340), "* Your teacher?", "* きみの 先生？"));
        say(L(k(37341), "* She bought all our chalk once.",
              "* 一度 店の チョークを 全部 買っていったよ。"));
        say(L(k(37342), "* All of it.", "* 全部。"));
        say(L(k(37343), "* Then she came back for more.", "* それで また 買いに来た。"));
        say(L(k(37344), "* We didn't have more.", "* もう なかったのに。"));
        say(L(k(37345), "* She stood outside with me for an hour.",
              "* 一時間 ぼくと いっしょに 外に 立ってた。"));
        say(L(k(37346), "* It was nice, actually.", "* 実は 楽しかった。"));
        say(L(k(37347), "* Maybe we're friends already.", "* もう 友だちなのかも。"));
        say(L(k(37348), "* I should ask.", "* 聞いてみなきゃ。"));
    } else {
        say(L(k(37350), "* Nobody? That's okay. I'm used to it.",
              "* だれも？ いいんだ。なれてるから。"));
    }
    close();
}

// ---- The grocer's number ----

DIALOGUE(375) {
    sound_x("snd_phone", 0.7, 1);
    // The ring above plays in both cases, but the hotline picks up only until it has been used. At
    // 2 the call ends here, and the return keeps the menu from being opened on a closed dialogue.
    if (global.flag[grocerphone] == 2) {
        say(L(k(37500), "* (The phone rings and rings.)", "* （呼び出し音が 鳴りつづける。）"));
        say(L(k(37501), "* (Nobody answers.)", "* （だれも 出ない。）"));
        close();
        return;
    }
    labels(L(k(37590), "1", "1"), L(k(37591), "2", "2"), L(k(37592), "3", "3"),
           L(k(37593), "4", "4"));
    say(L(k(37510), "* (Someone picks up.)", "* （だれかが 出た。）"));
    say(L(k(37511), "* (\"You've reached the Friendship Hotline.\")",
          "* （「こちら 友情ホットラインです」）"));
    say(L(k(37512), "* (\"Your call is important to us.\")",
          "* （「お電話 ありがとうございます」）"));
    say(L(k(37513), "* (\"Please press 1, 2, 3 or 4.\")",
          "* （「1、2、3、4の どれかを 押してください」）"));
    choice(4);
}

DIALOGUE(376) {
    // Done before the answer is looked at, so pressing 4 uses up the call as well: the next one
    // just rings. The test for 1 limits scr_phonename to that single step.
    if (global.flag[grocerphone] == 1) {
        global.flag[grocerphone] = 2;
        scr_phonename();
    }
    if (global.choice >= 0 && global.choice <= 2) {
        // The choice counts from 0 and the stored number from 1, so it matches the key pressed:
        // pressing 3 arrives as choice 2 and is stored as 3. A 0 is never written here, which
        // keeps it distinct from a real pick.
        global.flag[grocerchoice] = global.choice + 1;
        if (global.choice == 0)
            say(L(k(37600), "* (\"You pressed 1. Excellent choice.\")",
                  "* （「1を 押しましたね。すばらしい」）"));
        if (global.choice == 1)
            say(L(k(37601), "* (\"You pressed 2. Bold.\")",
                  "* （「2を 押しましたね。大胆です」）"));
        if (global.choice == 2)
            say(L(k(37602), "* (\"You pressed 3. Interesting.\")",
                  "* （「3を 押しましたね。興味深い」）"));
        say(L(k(37603), "* (\"Your friendship has been recorded.\")",
              "* （「あなたの友情は 記録されました」）"));
        say(L(k(37604), "* (\"A friend will call you back.\")",
              "* （「友だちが 折り返し お電話します」）"));
        say(L(k(37605), "* (\"Someday.\")", "* （「いつか」）"));
        say(L(k(37606), "* (Click.)", "* （ガチャ。）"));
    } else if (global.choice == 3) {
        // Nothing is recorded for 4, so grocerchoice keeps the value it had.
        say(L(k(37610), "* (\"4 is not a friendship.\")", "* （「4は 友情では ありません」）"));
        say(L(k(37611), "* (Click.)", "* （ガチャ。）"));
    }
    close();
}

// ---- The grocer calls Vrell back ----

DIALOGUE(380) {
    labels(L(k(38090), "Yes", "うん"), L(k(38091), "No", "ううん"));
    say(L(k(38000), "* Wait! Vrell!", "* まって！ ヴレル！"));
    say(L(k(38001), "* I've been thinking.", "* ずっと 考えてたんだ。"));
    say(L(k(38002), "* About what we talked about.", "* さっき 話したこと。"));
    say(L(k(38003), "* It was a good talk.", "* いい話だった。"));
    say(L(k(38004), "* Was it a good talk for you, too?", "* きみにとっても いい話だった？"));
    choice(2);
}

DIALOGUE(381) {
    // Sorts the answer into fast or slow with a strict limit: 39 gets "That fast?", 40 gets "After
    // all that thinking?". It changes only the opening reaction; the yes or no decides the rest.
    const bool quick = global.flag[choiceframes] < 40;
    if (global.choice == 0) {
        if (quick) {
            say(L(k(38100), "* Yes? That fast?", "* うん？ そんなに すぐ？"));
            say(L(k(38101), "* You didn't even have to think!", "* 考えも しなかった！"));
            say(L(k(38102), "* Wow!", "* すごい！"));
        } else {
            say(L(k(38110), "* Yes? After all that thinking?", "* うん？ そんなに 考えて？"));
            say(L(k(38111), "* You really weighed it.", "* じっくり 考えてくれたんだ。"));
            say(L(k(38112), "* Wow!", "* すごい！"));
        }
        say(L(k(38120), "* That makes me so happy.", "* すごく うれしいよ。"));
        say(L(k(38121), "* I'm going to tell my brother.", "* 兄に 話そう。"));
        say(L(k(38122), "* He won't care.", "* 気にしないだろうけど。"));
        say(L(k(38123), "* But I'll tell him.", "* でも 話す。"));
        say(L(k(38124), "* Twice.", "* 二回。"));
        say(L(k(38125), "* Okay. That's all.", "* よし。それだけ。"));
        say(L(k(38126), "* Bye, Vrell!", "* じゃあね、ヴレル！"));
        say(L(k(38127), "* Good talk!", "* いい話だった！"));
    } else {
        if (quick)
            say(L(k(38130), "* No? That fast?", "* ううん？ そんなに すぐ？"));
        else
            say(L(k(38131), "* No? After all that thinking?", "* ううん？ そんなに 考えて？"));
        say(L(k(38140), "* Oh.", "* そっか。"));
        say(L(k(38141), "* That's okay.", "* いいんだ。"));
        say(L(k(38142), "* Not every talk is a good talk.",
              "* いつも いい話とは かぎらないよね。"));
        say(L(k(38143), "* Some talks are just talks.", "* ただの 話も あるよね。"));
        say(L(k(38144), "* I'll try harder next time.", "* 次は もっと がんばるよ。"));
        say(L(k(38145), "* Bye, Vrell.", "* じゃあね、ヴレル。"));
        say(L(k(38146), "* ... good talk?", "* ……いい話だった？"));
    }
    close();
}

// ---- The bed at the start of the chapter ----

DIALOGUE(402) {
    labels(L(k(40290), "Sleep", "ねむる"), L(k(40291), "Do not", "ねむらない"));
    say(L(k(40200), "* (It's your bed.)", "* （自分の ベッドだ。）"));
    // The \\cY and \\cW marks enclose the same warning in both languages. Keep them as a pair
    // around it when rewording, as the closing one has to come before the rest of the sentence.
    say(L(k(40201), "* (Going back to sleep now might mean \\cYmissing important things\\cW.)",
          "* （今 ねむると \\cY大切なことを 見のがす\\cW かもしれない。）"));
    say(L(k(40202), "* (Go to bed?)", "* （ねむる？）"));
    choice(2);
}

DIALOGUE(403) {
    if (global.choice == 0) {
        // Choosing sleep is what sets con to 100 on obj_vrellroom; the line and the close follow
        // in this same call. Staying up leaves the room's state alone, so the bed can be tried
        // again.
        set_all("obj_vrellroom", "con", 100);
        say(L(k(40300), "* (You crawl back under the covers...)", "* （ふとんに もぐりこんだ……）"));
    } else {
        say(L(k(40310), "* (You stay up.)", "* （起きていることにした。）"));
    }
    close();
}

// ---- The music player in Hoxby's room ----

DIALOGUE(430) {
    labels(L(k(43090), "Listen", "聞く"), L(k(43091), "Don't", "聞かない"));
    say(L(k(43000), "* (A music player. Listen to it?)", "* （音楽プレーヤーだ。聞く？）"));
    choice(2);
}

// The song starts only on "Listen", ahead of the line describing it. Nothing is stored either way,
// so the player can be used any number of times.
DIALOGUE(431) {
    if (global.choice == 0) {
        sound("snd_musicplayer");
        say(L(k(43100), "* (It plays a very loud song about being cool.)",
              "* （クールであることについての とても うるさい曲が 流れた。）"));
        say(L(k(43101), "* (You feel a little cooler.)", "* （少し クールになった気がする。）"));
    } else {
        say(L(k(43110), "* (You leave it off.)", "* （聞かないでおいた。）"));
    }
    close();
}
