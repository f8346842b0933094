// Talks from the first trip into the dark world, which this chapter's rooms no longer reach
// (the classroom's partner talk aside): kept so old saves and the table stay whole.
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/prompts.h"
#include "game/items/items.h"
#include "game/text/speaker.h"

using namespace dlg;


// ---- The classroom partner talk ----

DIALOGUE(100) {
    say(L(k(10000), "* Oh, hi, Vrell.", "* あ、こんにちは、ヴレル。"));
    say(L(k(10001), "* Do you need a pencil? I have extras.", "* えんぴつ いる？ 予備が あるの。"));
    say(L(k(10002), "* ... partners? With me?", "* ……ペア？ わたしと？"));
    say(L(k(10003), "* Sorry, I'm already partnered with Ulwick.",
          "* ごめんね、もう ウルウィックと 組んでるの。"));
    say(L(k(10004), "* But maybe the teacher would let us make a group of three.",
          "* でも 先生に 三人組を たのめるかも。"));
    // The answers sit inside the text after \C1 here, where the later talks use labels() and
    // choice(). The refusal is listed first, so agreeing is choice 1, the reverse of the talks
    // whose first label is "Yes" or "Take it".
    say(L(k(10005), "* Should I ask?  \\C1 Not yet    Yes, ask",
          "* たのんでみる？  \\C1 まだいい    おねがい"));
}

namespace {
// Shared by talks 101 and 103, so agreeing at once or on the second asking ends the same way. The
// lines keep their talk 101 keys even when 103 calls this.
void ask_the_teacher() {
    say(L(k(10100), "* Okay! I'll ask.", "* わかった！ 聞いてみるね。"));
    say(L(k(10101), "* (Ivrana raises her hand.)", "* （イヴラナが 手を あげた。）"));
    close();
    // The refusal branches of 101 and 103 leave con alone, so the scene moves on from here only
    // once the player has agreed.
    set_all("obj_classscene", "con", 20);
}
}  // namespace

// Takes the answer to the question that ends talk 100. Any value other than 1 counts as "Not yet".
DIALOGUE(101) {
    if (global.choice == 1) {
        ask_the_teacher();
    } else {
        say(L(k(10110), "* Okay. Let me know.", "* わかった。決まったら 教えてね。"));
        close();
    }
}

DIALOGUE(102) {
    say(L(k(10200), "* Did you want to be partners after all?  \\C1 Not yet    Yes",
          "* やっぱり ペアに なる？  \\C1 まだいい    うん"));
}

// Takes the answer to talk 102 with the same test as 101; the refusal has its own wording, and
// neither refusal records anything.
DIALOGUE(103) {
    if (global.choice == 1) {
        ask_the_teacher();
    } else {
        say(L(k(10310), "* Okay. Take your time.", "* わかった。ゆっくり 考えてね。"));
        close();
    }
}

DIALOGUE(104) {
    say(L(k(10400), "* So here's my idea.", "* じゃあ わたしの考え。"));
    say(L(k(10401), "* You do the group project.", "* グループ課題は あなたが やる。"));
    say(L(k(10402), "* All of it.", "* 全部。"));
    say(L(k(10403), "* Sound good?  \\C1 Good    Bad", "* いい？  \\C1 いいよ    いやだ"));
}

// Follows the Good or Bad question of talk 104 but does not read global.choice, so both answers
// end alike and without a line of text.
DIALOGUE(105) { shut(); }

// ---- The glowing shard ----

DIALOGUE(110) {
    // Labels are set before the flag is tested, although the dark branch offers no choice. They
    // have to be in place before choice(2), and the number passed to choice() matches the number
    // of labels.
    labels(L(k(11090), "Take it", "取る"), L(k(11091), "Leave it", "やめる"));
    if (global.flag[ch1glowtaken] == 0) {
        say(L(k(11000), "* (Something glows inside.)", "* （中で 何かが 光っている。）"));
        say(L(k(11001), "* (Take it?)", "* （取る？）"));
        choice(2);
    } else {
        say(L(k(11010), "* (It's dark inside.)", "* （中は まっくらだ。）"));
        close();
    }
}

DIALOGUE(111) {
    // Choice 0 is the first label given in talk 110, "Take it"; any other value leaves the shard
    // and changes no state.
    if (global.choice == 0) {
        say(L(k(11100), "* (You got the Glowshard.)", "* （グローシャードを 手に入れた。）"));
        close();
        // Talk 110 tests this flag: once it is 1, the place is described as dark and no choice is
        // offered. After "Leave it" it stays as it was, so the shard can still be offered.
        global.flag[ch1glowtaken] = 1;
        scr_itemget(self, 3);
        // Removes the glow that goes with the shard. If the type is not found, the pointer is null
        // and the whole loop is skipped. The loop runs over a snapshot because it destroys
        // instances as it goes.
        if (const eng::TypeInfo* t = eng::type_find("obj_readable_room1"))
            for (eng::Instance* i : eng::world().snapshot(t)) {
                // Destroying one instance can take out another that is still waiting in the
                // snapshot, so each is checked before its fields are read.
                if (!i->is_alive()) continue;
                // The field holds the id of another instance, and that one is destroyed while the
                // readable object itself stays. A value that is not a number, or an id with no
                // active instance behind it, is passed over.
                const eng::Value shine = i->field("shine");
                if (shine.is_number())
                    if (eng::Instance* s = eng::world().find_active_id(eng::to_int(shine.num())))
                        s->instance_destroy();
            }
    } else {
        say(L(k(11110), "* (You leave the shard where it is.)", "* （かけらは そのままにした。）"));
        close();
    }
}

// ---- The prince's welcome and his legend ----

DIALOGUE(120) {
    labels(L(k(12090), "Listen", "聞く"), L(k(12091), "No", "いやだ"));
    say(L(k(12000), "* Welcome, welcome!", "* ようこそ、ようこそ！"));
    say(L(k(12001), "* I am the prince of this kingdom.", "* 私は この国の 王子です。"));
    say(L(k(12002), "* The kingdom of darkness!", "* 闇の 王国の！"));
    say(L(k(12003), "* There is a legend here, of two heroes of light.",
          "* ここには 光の勇者 二人の 伝説が あるのです。"));
    say(L(k(12004), "* And a prophecy.", "* そして 予言も。"));
    say(L(k(12005), "* Please, will you listen?", "* どうか 聞いてくれますか？"));
    choice(2);
}

DIALOGUE(121) {
    // New labels replace those of talk 120 for the second asking: "No" becomes "We know it". They
    // matter in the else branch alone, since agreeing closes the talk before any choice.
    labels(L(k(12190), "Listen", "聞く"), L(k(12191), "We know it", "知ってる"));
    if (global.choice == 0) {
        say(L(k(12100), "* Wonderful! Then...", "* すばらしい！ では……"));
        close();
    } else {
        say(L(k(12110), "* You... already know it?", "* もう……知っている？"));
        say(L(k(12111), "* Are you sure?", "* 本当に？"));
        say(L(k(12112), "* The prophecy is very important.", "* 予言は とても 大切なのです。"));
        say(L(k(12113), "* And also very nice.", "* それに とても すてきなのです。"));
        // The second question reuses global.choice, so the first answer is gone once the player
        // picks again. Talk 122 reads this second answer.
        choice(2);
    }
}

DIALOGUE(122) {
    // Reached after one refusal, so choice 0 here means the player gave in at the second asking.
    // The early return keeps the flag and the castle event below untouched on that path.
    if (global.choice == 0) {
        say(L(k(12200), "* Oh, thank goodness. Then I will tell it.",
              "* ああ、よかった。では 話しましょう。"));
        close();
        return;
    }
    // Records that the legend was turned down twice. For example, choice 1 in talk 121 and then 1
    // again here ends with the flag at 1 and con at 30, while 1 and then 0 changes neither.
    global.flag[castleroomchoice] = 1;
    set_all("obj_darkcastle_event", "con", 30);
    // A face call goes before the first line of each new speaker and holds until the next one. A
    // line moved across such a call would be given to the wrong character, so move the two
    // together.
    face("akwen", 0);
    say(L(k(12210), "* ... perhaps I rehearsed it too much.", "* ……練習しすぎたかも しれません。"));
    say(L(k(12211), "* I practised in front of a mirror.", "* 鏡の前で 練習したのです。"));
    face("zunka", 0);
    say(L(k(12212), "* Look, we just want to go home.",
          "* なあ、おれたちは 家に 帰りたいだけなんだ。"));
    say(L(k(12213), "* How do we do that?", "* どうすれば いい？"));
    face("akwen", 0);
    say(L(k(12214), "* You must seal the fountain to the east.",
          "* 東の 泉を 封じなければ なりません。"));
    face("zunka", 0);
    say(L(k(12215), "* A fountain?", "* 泉？"));
    say(L(k(12216), "* What fountain?", "* 何の 泉だよ？"));
    face("akwen", 0);
    say(L(k(12217), "* The fountain that made this world.", "* この世界を 生んだ 泉です。"));
    say(L(k(12218), "* Do you know the legend?", "* 伝説を ご存じですか？"));
    face("zunka", 0);
    say(L(k(12219), "* Nope.", "* 知らない。"));
    say(L(k(12220), "* And I don't need to.", "* 知る必要も ない。"));
    say(L(k(12221), "* East. Fountain. Seal it.", "* 東。泉。封じる。"));
    say(L(k(12222), "* That's enough information.", "* それだけ わかれば じゅうぶんだ。"));
    say(L(k(12223), "* Bye.", "* じゃあな。"));
    face("akwen", 0);
    say(L(k(12224), "* W-wait! Please!", "* ま、まって！ おねがいです！"));
    close();
}

// ---- The castle town without subjects ----

DIALOGUE(125) {
    labels(L(k(12590), "Be his#subject", "家来になる"), L(k(12591), "Keep#dreaming", "夢を見てな"));
    say(L(k(12500), "* This is the castle town.", "* ここが 城下町です。"));
    say(L(k(12501), "* My subjects would live here.", "* 私の 家来たちが 住むはずの 場所です。"));
    say(L(k(12502), "* If I had any.", "* もし いれば ですが。"));
    say(L(k(12503), "* Someday I will find one.", "* いつか きっと 見つけます。"));
    choice(2);
}

DIALOGUE(126) {
    if (global.choice == 0) {
        global.fe = 7;
        // Stores 1 for becoming a subject and 2 for the other answer, which is the choice plus
        // one. Neither answer stores 0, so a 0 in this flag cannot come from this talk.
        global.flag[akwen_choice126] = 1;
        say(L(k(12600), "* You... want to be my subject?", "* あなたが……私の 家来に？"));
        say(L(k(12601), "* Really?", "* 本当に？"));
        say(L(k(12602), "* I accept!", "* 受け入れます！"));
        say(L(k(12603), "* Now, as my subject...", "* では 家来として……"));
        say(L(k(12604), "* ... tell me what to do.", "* ……私が 何をすべきか 言ってください。"));
    } else {
        global.flag[akwen_choice126] = 2;
        global.fe = 8;
        say(L(k(12610), "* Keep dreaming? I will! Thank you!",
              "* 夢を見てな？ はい！ ありがとう！"));
    }
    close();
}

// ---- Control tips ----

DIALOGUE(130) {
    labels(L(k(13090), "I know", "知ってる"), L(k(13091), "Really?", "本当？"));
    // The name is kept on the talking instance and read back as the text that replaces ~1. The
    // button is looked up instead of written into the line, and the mark must appear in both
    // languages for the name to show.
    self.set_var("input_name", scr_get_input_name(5));
    say_sub(L(k(13000), "* Did you know you can hold ~1 to run?",
              "* ~1を おしっぱなしで 走れるのを 知っていましたか？"),
            self.field("input_name").str());
    choice(2);
}

DIALOGUE(131) {
    if (global.choice == 0) {
        global.fe = 3;
        say(L(k(13100), "* Then why don't you run?", "* では なぜ 走らないのですか？"));
        say(L(k(13101), "* Oh, I see.", "* ああ、なるほど。"));
        say(L(k(13102), "* You like to take your time.", "* ゆっくり 歩くのが 好きなのですね。"));
    } else {
        global.fe = 0;
        say_sub(L(k(13110), "* Yes! Hold ~1 and off you go.",
                  "* はい！ ~1を おしっぱなしに すれば 走れます。"),
                scr_get_input_name(5));
        say(L(k(13111), "* It saves a great deal of time.", "* とても 時間の 節約に なります。"));
        say(L(k(13112), "* You're welcome.", "* どういたしまして。"));
    }
    close();
}

DIALOGUE(132) {
    labels(L(k(13290), "I know", "知ってる"), L(k(13291), "Really?", "本当？"));
    say(L(k(13200), "* And one more thing.", "* それと もうひとつ。"));
    // Looks up the same input as the running tip, number 5, so both tips name the same button.
    say_sub(L(k(13201), "* Did you know that pressing ~1 skips text?",
              "* ~1を 押すと 文章を とばせるのを 知っていましたか？"),
            scr_get_input_name(5));
    choice(2);
}

DIALOGUE(133) {
    if (global.choice == 0) {
        global.fe = 3;
        say(L(k(13300), "* So you've been listening to me by choice?",
              "* では 自分から 私の話を 聞いていたのですか？"));
        say(L(k(13301), "* ...", "* ……"));
        say(L(k(13302), "* Thank you.", "* ありがとう。"));
    } else {
        global.fe = 0;
        say(L(k(13310), "* It's for fast readers.", "* 速く読む人の ためのものです。"));
        say(L(k(13311), "* Though you needn't skip MY text.",
              "* でも 私の話は とばさなくて いいですよ。"));
        say(L(k(13312), "* It's very good text.", "* とても よい文章ですから。"));
    }
    close();
}

// ---- The training dummy ----

DIALOGUE(135) {
    labels(L(k(13590), "Yes", "はい"), L(k(13591), "Don't", "いいえ"));
    say(L(k(13500), "* This is a training dummy I made.",
          "* これは 私が作った 練習用の ダミーです。"));
    say(L(k(13501), "* It's very soft.", "* とても やわらかいです。"));
    say(L(k(13502), "* Shall I teach you how to fight?", "* 戦い方を 教えましょうか？"));
    choice(2);
}

DIALOGUE(136) {
    if (global.choice == 0) {
        say(L(k(13600), "* Then let the lesson begin!", "* では レッスンを 始めましょう！"));
        close();
        // Refusing does not touch con, so the lesson starts from this branch alone. The return
        // after it keeps the refusal lines below from following the invitation.
        set_all("obj_tutorialbattleevent", "con", 20);
        return;
    }
    say(L(k(13610), "* Oh, of course.", "* ああ、そうでした。"));
    say(L(k(13611), "* You already fought Hoxby.", "* ホクスビーと もう 戦ったのでしたね。"));
    say(L(k(13612), "* Then you don't need me.", "* では 私は いりませんね。"));
    say(L(k(13613), "* But I made a Manual for the two heroes!",
          "* でも 二人の勇者のために マニュアルを 作りました！"));
    // The menu tip looks up input 6, not the 5 used by the running and skipping tips.
    say_sub(L(k(13614), "* Open the menu with ~1 to read it.",
              "* ~1で メニューを ひらいて 読んでください。"),
            scr_get_input_name(6));
    // The lines before this are the prince's, so the voice is switched to the narrator before the
    // bracketed line. This talk hands over no item itself; the line just says where the Manual is.
    narrator();
    say(L(k(13615), "* (The Manual is in your items.)", "* （マニュアルは もちものに ある。）"));
    close();
}

// ---- The great door ----

DIALOGUE(140) {
    labels(L(k(14090), "I can#handle it", "だいじょうぶ"), L(k(14091), "......", "……"));
    say(L(k(14000), "* The great door is open.", "* 大きな扉が ひらきました。"));
    say(L(k(14001), "* Beyond it, the journey begins.", "* その先で 旅が 始まります。"));
    say(L(k(14002), "* The journey of the prophecy.", "* 予言の 旅が。"));
    say(L(k(14003), "* There will be enemies.", "* 敵も いるでしょう。"));
    say(L(k(14004), "* Many enemies.", "* たくさんの 敵が。"));
    say(L(k(14005), "* But I hope...", "* でも 私は……"));
    say(L(k(14006), "* ... we can get by without fighting.",
          "* ……戦わずに すめばと 思っています。"));
    say(L(k(14007), "* Talking.", "* 話しあって。"));
    say(L(k(14008), "* Understanding.", "* わかりあって。"));
    say(L(k(14009), "* Being kind.", "* やさしくして。"));
    say(L(k(14010), "* Everyone has a reason.", "* だれにでも 理由が あります。"));
    say(L(k(14011), "* Even monsters.", "* モンスターにも。"));
    say(L(k(14012), "* Especially monsters.", "* とくに モンスターには。"));
    say(L(k(14013), "* I know it's a lot to ask.", "* むずかしい おねがいだと わかっています。"));
    say(L(k(14014), "* Is it too much?", "* 無理でしょうか？"));
    choice(2);
}

DIALOGUE(141) {
    // The answer changes the reply and nothing else: no flag is written and no event is moved on,
    // so later code cannot learn from this talk which one was picked.
    if (global.choice == 0) {
        say(L(k(14100), "* Vrell... you're a true hero.", "* ヴレル……あなたは 本物の勇者です。"));
        say(L(k(14101), "* Let's do our best!", "* がんばりましょう！"));
    } else {
        say(L(k(14110), "* ...", "* ……"));
        say(L(k(14111), "* I'm sorry.", "* ごめんなさい。"));
        say(L(k(14112), "* I shouldn't decide for you.", "* 私が 決めることでは ありませんね。"));
        say(L(k(14113), "* The choice is yours, Vrell.", "* 決めるのは あなたです、ヴレル。"));
    }
    close();
}

// ---- Two fruit trees and the smouldering cake ----

namespace {
// Shared by both trees, with the flag counting the candies taken from one of them. A fresh tree
// has 0 and offers two; after one is taken it has 1 and offers the last; at 2 nothing is in reach.
// The flag number is cast to an unsigned index, so it must not be negative.
void tree_asks(int flag) {
    labels(L(k(14590), "Yes", "はい"), L(k(14591), "No", "いいえ"));
    if (global.flag[size_t(flag)] == 0) {
        say(L(k(14500), "* (Two objects hang from the tree.)",
              "* （木から ふたつ 何かが ぶらさがっている。）"));
        say(L(k(14501), "* (Take one?)", "* （ひとつ 取る？）"));
        choice(2);
    } else if (global.flag[size_t(flag)] == 1) {
        say(L(k(14510), "* (One candy hangs from the tree.)",
              "* （キャンディが ひとつ ぶらさがっている。）"));
        say(L(k(14511), "* (Take one?)", "* （取る？）"));
        choice(2);
    } else {
        // Closing without a choice is what limits a tree to two candies, because tree_takes adds
        // to the count without checking how high it already is.
        say(L(k(14520), "* (Nothing hangs low enough to reach.)",
              "* （手の とどくところには 何もない。）"));
        close();
    }
}

// Handles the answer to tree_asks and must be given the same flag. It needs the talking instance
// as well, because both the item call and the room check work through it.
void tree_takes(eng::Instance& self, int flag) {
    if (global.choice == 0) {
        // The item is given first and noroom is asked afterwards, since it reports how that
        // attempt went: 0 means the item fitted. Swapping the two would test an earlier attempt.
        scr_itemget(self, 1);
        if (noroom(self) == 0) {
            say(L(k(14600), "* (You got the Dodi Ruzuz.)", "* （ドディルズズを 手に入れた。）"));
            // Counted only after the item has fitted. With a full bag the flag keeps its value, so
            // a tree at 1 still shows its last candy and can be tried again later.
            global.flag[size_t(flag)] += 1;
        } else {
            say(L(k(14610), "* (You have no room for it.)", "* （持ちきれない。）"));
        }
    } else {
        say(L(k(14620), "* (You leave the candy on the tree.)",
              "* （キャンディは 木に のこしておいた。）"));
    }
    close();
}
}  // namespace

// The talks come in pairs, 145 with 146 and 147 with 148, the first asking and the second taking.
// Both halves of a pair must name the same flag, or taking a candy would not change what the tree
// shows. The two trees share their text and keys but count separately.
DIALOGUE(145) { tree_asks(treeobject1); }
DIALOGUE(146) { tree_takes(self, treeobject1); }
DIALOGUE(147) { tree_asks(treeobject2); }
DIALOGUE(148) { tree_takes(self, treeobject2); }

DIALOGUE(149) {
    labels(L(k(14990), "Yes", "はい"), L(k(14991), "No", "いいえ"));
    // The cake gives a single piece, so this flag is a plain yes or no, unlike the count kept for
    // the trees. Any value but 0 leads to the line without a choice.
    if (global.flag[cakepiece] == 0) {
        say(L(k(14900), "* (The remains of the cake are still smouldering.)",
              "* （ケーキの 残がいが まだ くすぶっている。）"));
        say(L(k(14901), "* (Take a piece?)", "* （ひとかけ 取る？）"));
        choice(2);
    } else {
        say(L(k(14910), "* (It's still smouldering.)", "* （まだ くすぶっている。）"));
        close();
    }
}

DIALOGUE(150) {
    if (global.choice == 0) {
        // The cake is a key item and goes through its own call, but the room check follows it in
        // the same order as for the candies.
        scr_keyitemget(self, 3);
        if (noroom(self) == 0) {
            say(L(k(15000), "* (The BrokenCake was added to your KEY ITEMs.)",
                  "* （こわれたケーキを だいじなものに くわえた。）"));
            // Set only when the piece has fitted; after a refusal or a full bag it stays 0, and
            // talk 149 offers the cake again.
            global.flag[cakepiece] = 1;
        } else {
            say(L(k(15010), "* (You have no room for it.)", "* （持ちきれない。）"));
        }
    } else {
        say(L(k(15020), "* (You decide against pocketing cake.)",
              "* （ケーキを ポケットに 入れるのは やめた。）"));
    }
    close();
}

// ---- Naming the heroes' group ----

DIALOGUE(175) {
    labels(L(k(17590), "Crumpled#paper", "丸めた#紙"),
           L(k(17591), "Hoxby's#paper", "ホクスビーの#紙"),
           L(k(17592), "Neat#paper", "きれいな#紙"));
    say(L(k(17500), "* Okay! Everyone put in a name!", "* よし！ みんな 名前を 入れたな！"));
    say(L(k(17501), "* Now the blue person picks.", "* じゃあ 青いやつが 選べ。"));
    say(L(k(17502), "* You look like you don't care anyway.",
          "* どうせ 気にしてないみたいだしな。"));
    // Three labels, so the count is 3. The order of the labels fixes the meaning of the answer in
    // talk 176: 0 crumpled, 1 Hoxby's, 2 neat.
    choice(3);
}

DIALOGUE(176) {
    // Set once for all three branches, ahead of the bracketed lines that each of them opens with
    // before its first face call.
    global.fc = 0;
    global.typer = 6;
    if (global.choice == 0) {
        // The flag holds the choice plus one: crumpled paper gives 1, Hoxby's 2 and the neat one
        // 3. Reordering the labels in talk 175 without changing these branches would store the
        // wrong name.
        global.flag[gangname] = 1;
        say(L(k(17600), "* (You take the crumpled paper.)", "* （くしゃくしゃの紙を 取った。）"));
        say(L(k(17601), "* (You open it.)", "* （ひらいた。）"));
        face("hoxby", 0);
        say(L(k(17602), "* HAH! That's MINE!", "* ハッ！ それ おれのだ！"));
        say(L(k(17603), "* Read it out!", "* 読みあげろ！"));
        say(L(k(17604), "* ... wait, don't.", "* ……いや、やめろ。"));
        face("zunka", 0);
        say(L(k(17605), "* Hoxby. That's a swear word.", "* ホクスビー。それ 悪い言葉だぞ。"));
        face("hoxby", 0);
        say(L(k(17606), "* It's a COOL swear word.", "* かっこいい 悪い言葉だ。"));
        say(L(k(17607), "* Nobody's allowed to say it.", "* だれも 口にしちゃ いけないやつ。"));
        face("akwen", 0);
        say(L(k(17608), "* Then... how will we say our name?",
              "* では……どうやって 名乗るのですか？"));
        face("zunka", 0);
        say(L(k(17609), "* We won't.", "* 名乗らない。"));
        face("hoxby", 0);
        say(L(k(17610), "* We'll just know.", "* みんな わかってれば いい。"));
        say(L(k(17611), "* In our hearts.", "* 心の中で。"));
        say(L(k(17612), "* Our bad, bad hearts.", "* 悪い 悪い 心の中で。"));
        say(L(k(17613), "* It stays.", "* 決定だ。"));
        face("akwen", 0);
        say(L(k(17614), "* ... very well.", "* ……わかりました。"));
        face("hoxby", 0);
        say(L(k(17615), "* The name stays.", "* 名前は これで 決まり。"));
        say(L(k(17616), "* But nobody says it. Ever.", "* でも だれも 言うなよ。ぜったいに。"));
    } else if (global.choice == 1) {
        global.flag[gangname] = 2;
        say(L(k(17620), "* (The paper has Hoxby's name written on the outside.)",
              "* （紙の外側に ホクスビーの名前が 書いてある。）"));
        say(L(k(17621), "* (You open it.)", "* （ひらいた。）"));
        say(L(k(17622), "* (It has Hoxby's name on the inside, too.)",
              "* （内側にも ホクスビーの名前。）"));
        face("hoxby", 0);
        say(L(k(17623), "* YES!", "* よっしゃ！"));
        face("akwen", 0);
        say(L(k(17624), "* The club is named... after Hoxby?", "* 同好会の名前が……ホクスビー？"));
        face("zunka", 0);
        say(L(k(17625), "* Ugh.", "* うげ。"));
        face("hoxby", 0);
        say(L(k(17626), "* That's right!", "* そのとおり！"));
        say(L(k(17627), "* The Hoxby Club!", "* ホクスビー同好会！"));
        say(L(k(17628), "* No, wait. Longer.", "* いや、まて。もっと 長く。"));
        say(L(k(17629), "* The Hoxby Fan Club!", "* ホクスビー ファンクラブ！"));
        say(L(k(17630), "* I'm the president.", "* 会長は おれ。"));
        say(L(k(17631), "* And the fan.", "* ファンも おれ。"));
    } else if (global.choice == 2) {
        global.flag[gangname] = 3;
        say(L(k(17640), "* (You take the neat paper.)", "* （きれいな紙を 取った。）"));
        say(L(k(17641), "* (You open it.)", "* （ひらいた。）"));
        face("hoxby", 0);
        say(L(k(17642), "* \"The Friendly Helpful Heroes Of Light And Kindness And Snacks.\"",
              "* 「光と やさしさと おやつの 親切な 勇者たち」"));
        face("akwen", 0);
        say(L(k(17643), "* That one's mine!", "* それは 私のです！"));
        say(L(k(17644), "* Do you like it?", "* 気に入りましたか？"));
        say(L(k(17645), "* I worked very hard on it.", "* 一生けんめい 考えました。"));
        face("zunka", 0);
        say(L(k(17646), "* It's way too long.", "* 長すぎる。"));
        say(L(k(17647), "* Nobody's gonna remember that.", "* だれも 覚えられない。"));
        say(L(k(17648), "* We need something short.", "* 短いのが いい。"));
        say(L(k(17649), "* And tough.", "* それに 強そうなの。"));
        say(L(k(17650), "* Like... a fist.", "* 例えば……こぶし。"));
        face("akwen", 0);
        say(L(k(17651), "* A fist?", "* こぶし？"));
        face("zunka", 0);
        say(L(k(17652), "* Fine. How about this.", "* じゃあ これで どうだ。"));
        say(L(k(17653), "* We keep the \"fun\" part.", "*「おやつ」の とこだけ 残す。"));
        say(L(k(17654), "* Just that.", "* それだけ。"));
        say(L(k(17655), "* Short. Tough. Fun.", "* 短い。強い。楽しい。"));
        face("hoxby", 0);
        say(L(k(17656), "* I LOVE it.", "* 最高だ。"));
        say(L(k(17657), "* I'm telling everyone.", "* みんなに 言いふらしてくる。"));
        say(L(k(17658), "* Bye!", "* じゃあな！"));
    }
    // Shared by the three branches. A choice outside 0 to 2 would match none of them and come
    // straight here, with no line shown and gangname unchanged.
    close();
}
