// The light-world town's talks from before this chapter that only callers of the earlier
// story reach: the mother, the officer, the pizza worker, the priest, the markers, the piano,
// calling home, Ivrana in the north street, the bed at the end, and the flowers.
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/text/speaker.h"

using namespace dlg;


// Runs the town's talks as numbered blocks that speak their lines and then either close the talk
// or put up a menu. A block that asks loads the answer texts with labels() and calls choice(), and
// the block with the next number reads the pick from global.choice, counted from zero in label
// order. What a person remembers of earlier talks is a number in global.flag that selects the
// greeting, so it has to be tested before it is changed. Text keys are the block number times 100
// plus an offset: 270 speaks from 27000, and 335 has its answers at 33590 to 33593.
DIALOGUE(270) {
    // The count is copied before anything is said, and both the greeting and the update at the end
    // work from this copy, so they agree on which visit this is.
    const double n = global.flag[hometalkcount];
    if (n == -10) {
        say(L(k(27000), "* Oh, you're back. Dinner's soon.",
              "* あら、おかえり。もうすぐ 夕ごはんよ。"));
        close();
    } else if (n == 0) {
        say(L(k(27010), "* Good morning, my child.", "* おはよう、わが子よ。"));
        say(L(k(27011), "* Did you sleep well?", "* よく ねむれた？"));
        say(L(k(27012), "* Your brother called last night.",
              "* ゆうべ お兄ちゃんから 電話があったわ。"));
        say(L(k(27013), "* He says hello.", "* よろしくって。"));
        say(L(k(27014), "* Now, off to school.", "* さあ、学校へ いってらっしゃい。"));
        say(L(k(27015), "* Don't forget your pencils.", "* えんぴつを 忘れないでね。"));
        say(L(k(27016), "* And be kind.", "* それから やさしくね。"));
        close();
    } else if (n == 1) {
        say(L(k(27020), "* Still here?", "* まだ いたの？"));
        say(L(k(27021), "* You'll be late.", "* 遅刻するわよ。"));
        say(L(k(27022), "* Go on, now.", "* さあ、いきなさい。"));
        close();
    }
    // A count of 0 becomes 1 after the full morning talk, so the next call lands on the short
    // "Still here?" lines. At 1 nothing is added, and that short reply repeats however often she
    // is spoken to. The values are named here because a plain increment would carry 1 on to 2, for
    // which there are no lines above.
    if (n == -10 || n == 0) global.flag[hometalkcount] += 1;
}

// Both greetings lead to the same four answers. Their order is a contract with 336: the teacher is
// 0, the dark world 1, offering help 2 and nothing 3. Moving a label here without moving its
// branch there would pair an answer with the wrong reply.
DIALOGUE(335) {
    labels(L(k(33590), "Report#the teacher", "先生を#通報"),
           L(k(33591), "The dark#world", "ダーク#ワールド"), L(k(33592), "Offer#help", "手伝う"),
           L(k(33593), "Nothing", "なんでもない"));
    scr_speaker("azkara");
    if (global.flag[policereport] >= 1) {
        global.fe = 1;
        say(L(k(33500), "* Anything else to report?", "* ほかに 通報は？"));
    } else {
        global.fe = 2;
        say(L(k(33510), "* HALT!", "* 止まりなさい！"));
        say(L(k(33511), "* ... oh, it's a kid.", "* ……なんだ、子どもか。"));
        say(L(k(33512), "* Sorry. I'm on patrol.", "* ごめんね。パトロール中なの。"));
        say(L(k(33513), "* Not that there's any crime.", "* 犯罪なんて ないけど。"));
        say(L(k(33514), "* There's never any crime.", "* 一度も ないけど。"));
        say(L(k(33515), "* But if there were...", "* でも もし あったら……"));
        say(L(k(33516), "* ... would you report it to me?", "* ……わたしに 通報してくれる？"));
    }
    // Written after the greeting, which has to see the old value: from 0, this visit gets the full
    // "HALT!" introduction and the next gets "Anything else to report?". It does not wait for the
    // answer, so the introduction counts as given whichever answer is picked.
    global.flag[policereport] = 1;
    choice(4);
}

// Replies to the pick made in 335. It names the speaker again itself, so its lines do not depend
// on a setting left over from that block. The four branches share the one close() at the bottom,
// and none of them opens a further menu or writes a flag.
DIALOGUE(336) {
    scr_speaker("azkara");
    if (global.choice == 0) {
        say(L(k(33600), "* The teacher? Ms. Ovkin?", "* 先生？ オフキン先生？"));
        say(L(k(33601), "* What did she do?", "* 何をしたの？"));
        say(L(k(33602), "* ... too much homework?", "* ……宿題が 多すぎる？"));
        say(L(k(33603), "* That's not a crime.", "* それは 犯罪じゃないわ。"));
        say(L(k(33604), "* Sadly.", "* ざんねんながら。"));
    } else if (global.choice == 1) {
        say(L(k(33610), "* A dark world?", "* ダーク ワールド？"));
        say(L(k(33611), "* In the school closet?", "* 学校の 物置に？"));
        say(L(k(33612), "* Ha!", "* ハッ！"));
        say(L(k(33613), "* Nice try, kid.", "* いい冗談ね。"));
    } else if (global.choice == 2) {
        say(L(k(33620), "* You want to help?", "* 手伝いたい？"));
        say(L(k(33621), "* Deputy Vrell!", "* ヴレル 副保安官！"));
        say(L(k(33622), "* ... no, you're too young.", "* ……いや、まだ 若すぎるわね。"));
        say(L(k(33623), "* Come back in ten years.", "* 十年後に また来なさい。"));
    } else {
        // "Nothing" is index 3 and arrives here by failing the tests for 0, 1 and 2. A value
        // outside the menu would get this reply too, so the talk cannot end without a line.
        say(L(k(33630), "* Nothing? Good.", "* なんでもない？ よろしい。"));
        say(L(k(33631), "* No crime today either.", "* 今日も 犯罪ゼロ。"));
        say(L(k(33632), "* As usual.", "* いつもどおり。"));
    }
    close();
}

DIALOGUE(340) {
    labels(L(k(34090), "Caspen", "キャスペン"), L(k(34091), "The job", "仕事"),
           L(k(34092), "Co-workers", "同僚"), L(k(34093), "No", "いいえ"));
    global.fc = 19;
    global.fe = 0;
    // The test is for more than 1, so stored values of 0 and 1 both still get the "Long time no
    // see!" greeting.
    if (global.flag[townbuddytalk] > 1) {
        say(L(k(34000), "* Hey, it's you again.", "* よう、また きみか。"));
    } else {
        say(L(k(34010), "* Vrell! Long time no see!", "* ヴレル！ ひさしぶり！"));
        say(L(k(34011), "* What do you want to talk about?", "* 何の話を する？"));
    }
    // 2 is the smallest whole number that passes the test above. Storing 1 would bring the first
    // greeting back on the next visit.
    global.flag[townbuddytalk] = 2;
    choice(4);
}

// Follows the label order of 340: 0 is Caspen, 1 the job, 2 the co-workers, and the else branch is
// "No". No reply goes back to the menu, so a second topic takes a fresh talk, and that one opens
// with "Hey, it's you again" because 340 has stored 2 by then.
DIALOGUE(341) {
    if (global.choice == 0) {
        say(L(k(34100), "* Caspen? I miss that guy.", "* キャスペン？ あいつに 会いたいな。"));
        say(L(k(34101), "* We used to play games all night.", "* 一晩じゅう ゲームしてたんだ。"));
        say(L(k(34102), "* He always won.", "* いつも あいつの勝ち。"));
        say(L(k(34103), "* I always said he cheated.", "* おれは いつも ずるだって言ってた。"));
        say(L(k(34104), "* He never cheated.", "* 一度も ずるしてなかったけど。"));
        say(L(k(34105), "* He's just good.", "* ただ うまいんだ。"));
        say(L(k(34106), "* At everything.", "* 何でも。"));
        say(L(k(34107), "* It's annoying.", "* むかつく。"));
        say(L(k(34108), "* Tell him to call me.", "* 電話しろって 言っといて。"));
    } else if (global.choice == 1) {
        say(L(k(34110), "* The job? It's pizza.", "* 仕事？ ピザだよ。"));
        say(L(k(34111), "* I make pizza.", "* ピザを 作る。"));
        say(L(k(34112), "* I deliver pizza.", "* ピザを 配る。"));
        say(L(k(34113), "* Sometimes I eat pizza.", "* ときどき ピザを 食べる。"));
        say(L(k(34114), "* Don't tell the boss.", "* 店長には ないしょ。"));
        say(L(k(34115), "* The boss knows.", "* 店長は 知ってる。"));
        say(L(k(34116), "* The boss also eats pizza.", "* 店長も ピザを 食べる。"));
        say(L(k(34117), "* It's a pizza family.", "* ピザ ファミリーなんだ。"));
        say(L(k(34118), "* I love it.", "* 最高だよ。"));
    } else if (global.choice == 2) {
        say(L(k(34120), "* My co-workers?", "* 同僚？"));
        say(L(k(34121), "* There's the guy who folds the boxes.", "* 箱を 折るやつが いる。"));
        say(L(k(34122), "* He's a genius at it.", "* 天才的なんだ。"));
        say(L(k(34123), "* There's the girl at the register.", "* レジの 女の子も いる。"));
        say(L(k(34124), "* She never smiles.", "* 一度も 笑わない。"));
        say(L(k(34125), "* Except at the box guy.", "* 箱のやつ にだけは 笑う。"));
        say(L(k(34126), "* Hmm.", "* ふむ。"));
        say(L(k(34127), "* HMM.", "* ふむむ。"));
        say(L(k(34128), "* I'm onto something.", "* 何か わかりそうだ。"));
    } else {
        say(L(k(34130), "* No? Okay.", "* いい？ わかった。"));
        say(L(k(34131), "* Grab a slice sometime!", "* こんど ピザ食べに 来いよ！"));
    }
    close();
}

// Keeps no record of earlier visits, so the welcome is the same each time. The number given to
// choice() matches the number of labels; an added answer has to raise that number and needs a
// branch in 346 as well.
DIALOGUE(345) {
    labels(L(k(34590), "Fruit juice", "フルーツジュース"), L(k(34591), "Nothing", "なんでもない"));
    say(L(k(34500), "* Welcome to the church, child.", "* 教会へ ようこそ、子よ。"));
    say(L(k(34501), "* There is fruit juice after the service.",
          "* お祈りのあとには フルーツジュースが あるよ。"));
    say(L(k(34502), "* Is there anything you wish to ask?", "* 何か 聞きたいことは あるかね？"));
    choice(2);
}

// With two answers one test is enough: 0 is the question about juice and everything else is the
// farewell. A third label in 345 would end up in the farewell until it had a test of its own.
DIALOGUE(346) {
    if (global.choice == 0) {
        say(L(k(34600), "* The fruit juice?", "* フルーツジュース？"));
        say(L(k(34601), "* It is apple.", "* りんごだよ。"));
        say(L(k(34602), "* It is always apple.", "* いつも りんごだ。"));
        say(L(k(34603), "* Some have asked for grape.", "* ぶどうを 望む人も いた。"));
        say(L(k(34604), "* We do not speak of grape.",
              "* ぶどうの 話は しないことに なっている。"));
    } else {
        say(L(k(34610), "* Then go in peace.", "* では 安らかに。"));
        say(L(k(34611), "* And come back for juice.", "* ジュースを 飲みに また おいで。"));
    }
    close();
}

DIALOGUE(350) {
    labels(L(k(35090), "Yes", "はい"), L(k(35091), "No", "いいえ"));
    say(L(k(35000), "* (Scented markers. Sniff them?)", "* （においつきの マーカーだ。かぐ？）"));
    choice(2);
}

DIALOGUE(351) {
    // Both branches go without braces and so hold one statement each. A second say() below the
    // else line would be spoken after either answer, and one added under the if would not compile,
    // because the else would lose its if.
    if (global.choice == 0)
        say(L(k(35100), "* (It smells like blue.)", "* （青い においがする。）"));
    else
        say(L(k(35110), "* (You resist.)", "* （がまんした。）"));
    close();
}

DIALOGUE(360) {
    labels(L(k(36090), "Play", "ひく"), L(k(36091), "Don't", "ひかない"));
    say(L(k(36000), "* (It's the hospital piano.)", "* （病院の ピアノだ。）"));
    say(L(k(36001), "* (A sign says \"Please play for the patients\".)",
          "* （「患者さんのために ひいてください」と 書いてある。）"));
    say(L(k(36002), "* (Play it?)", "* （ひく？）"));
    choice(2);
}

DIALOGUE(361) {
    if (global.choice == 0) {
        // Playing is the answer that does more than speak: tempvar on obj_npc_room becomes 1 and
        // the note is started, both before the line that tells of it. Declining skips this branch,
        // so tempvar keeps the value it had.
        set_all("obj_npc_room", "tempvar", 1);
        sound("snd_pianonote");
        say(L(k(36100), "* (You play a note. Somewhere, someone smiles.)",
              "* （音を 鳴らした。どこかで だれかが ほほえんだ。）"));
    } else {
        say(L(k(36110), "* (You leave the piano be.)", "* （ピアノは そのままにした。）"));
    }
    close();
}

// A call with no menu and no flag, which runs straight through to close() and is the same each
// time. Who speaks depends on position: the dialling line comes before face(), the lines after it
// are ylvane's, and they stay hers until narrator() is called.
DIALOGUE(365) {
    say(L(k(36500), "* (You call home.)", "* （家に 電話した。）"));
    face("ylvane", 0);
    say(L(k(36501), "* Hello? Oh, it's you!", "* もしもし？ あら、あなたね！"));
    say(L(k(36502), "* Is school over already?", "* もう 学校 終わったの？"));
    say(L(k(36503), "* How was it?", "* どうだった？"));
    say(L(k(36504), "* Did you make a friend?", "* 友だちは できた？"));
    say(L(k(36505), "* You don't have to answer.", "* 答えなくて いいのよ。"));
    say(L(k(36506), "* I can hear you smiling.", "* 笑ってるのが 聞こえるもの。"));
    say(L(k(36507), "* Or frowning.", "* それとも しかめっつら？"));
    say(L(k(36508), "* It's hard to tell over the phone.", "* 電話だと わかりにくいわね。"));
    say(L(k(36509), "* Anyway.", "* とにかく。"));
    say(L(k(36510), "* I'm making pie tonight.", "* 今夜は パイを 焼くわ。"));
    say(L(k(36511), "* Butterscotch.", "* バタースコッチ。"));
    say(L(k(36512), "* Or cinnamon.", "* それとも シナモン。"));
    say(L(k(36513), "* I haven't decided.", "* まだ 決めてないの。"));
    say(L(k(36514), "* You can decide when you get home.", "* 帰ってきたら あなたが 決めてね。"));
    say(L(k(36515), "* Be careful on the way.", "* 帰り道 気をつけて。"));
    say(L(k(36516), "* Love you. Bye!", "* 大好きよ。じゃあね！"));
    // Takes the voice back from ylvane before the click. Without this the sound in parentheses
    // would be given as one more line of hers.
    narrator();
    say(L(k(36517), "* (Click.)", "* （ガチャ。）"));
    close();
}

// First of three steps. This block greets and asks for a topic, 386 answers it and may ask a
// question in return, and 387 responds to that. They share ivrana_townchat, which is 0 before the
// first greeting, 1 after it, and 2 once Zunka has been brought up.
DIALOGUE(385) {
    labels(L(k(38590), "Zunka", "ザンカ"), L(k(38591), "House key", "家のかぎ"),
           L(k(38592), "Anything", "なんでも"), L(k(38593), "Nothing", "なんでもない"));
    if (global.flag[ivrana_townchat] >= 1) {
        say(L(k(38500), "* Oh, hi again, Vrell.", "* あ、また会ったね、ヴレル。"));
    } else {
        say(L(k(38510), "* Oh! Vrell!", "* あっ！ ヴレル！"));
        say(L(k(38511), "* I'm... waiting for my mom.", "* わたし……お母さんを 待ってるの。"));
        say(L(k(38512), "* She's late.", "* おそいんだ。"));
        say(L(k(38513), "* She's always late.", "* いつも おそいの。"));
        say(L(k(38514), "* I don't mind.", "* 気にしてないけど。"));
        say(L(k(38515), "* I like standing here.", "* ここに 立ってるの 好きだし。"));
        say(L(k(38516), "* You can see the whole street.", "* 通りが ぜんぶ 見えるの。"));
        say(L(k(38517), "* The bakery.", "* パン屋さん。"));
        say(L(k(38518), "* The store.", "* お店。"));
        say(L(k(38519), "* Your house.", "* あなたの家。"));
        say(L(k(38520), "* ... not that I look at your house.",
              "* ……べつに あなたの家を 見てるわけじゃ ないけど。"));
        say(L(k(38521), "* Um. Did you want to talk?", "* えっと。お話 する？"));
    }
    // Moves 0 to 1 and leaves other values alone, so a 2 stored by 386 survives later greetings.
    // Writing 1 every time would make 386 give its long answer about Zunka, and the menu after it,
    // all over again. The line stands below the greeting because a 1 stored earlier would turn the
    // first meeting into "hi again".
    if (global.flag[ivrana_townchat] == 0) global.flag[ivrana_townchat] = 1;
    choice(4);
}

DIALOGUE(386) {
    // These labels are for the second menu, the question of what the player thinks of Zunka. They
    // are loaded on every call, although just one path below shows them. The tests on
    // global.choice in this block still refer to the answers offered by 385.
    labels(L(k(38690), "She's nice", "いい子"), L(k(38691), "Terrible", "ひどい"),
           L(k(38692), "Eats chalk", "チョーク食べる"), L(k(38693), "...", "……"));
    if (global.choice == 0) {
        // Tells a first question about Zunka from a repeat. After one greeting the value is 1, so
        // the long answer plays and asks something back; on a later visit it is 2, and three short
        // lines end the talk.
        if (global.flag[ivrana_townchat] >= 2) {
            say(L(k(38600), "* Zunka again?", "* また ザンカのこと？"));
            say(L(k(38601), "* You two really are partners now.",
                  "* 二人 本当に ペアに なったのね。"));
            say(L(k(38602), "* That's nice.", "* よかった。"));
            close();
        } else {
            say(L(k(38610), "* Zunka...", "* ザンカ……"));
            say(L(k(38611), "* She used to be my friend, you know.", "* 昔は 友だちだったの。"));
            say(L(k(38612), "* A long time ago.", "* ずっと 前に。"));
            say(L(k(38613), "* Then she changed.", "* それから あの子は 変わった。"));
            say(L(k(38614), "* Or I did.", "* それとも わたしが。"));
            say(L(k(38615), "* I don't know.", "* わからない。"));
            say(L(k(38616), "* Vrell...", "* ヴレル……"));
            say(L(k(38617), "* What do you think of her?", "* あの子のこと どう思う？"));
            // The one path in this block that goes on without close(). The answer given here is
            // read by 387.
            choice(4);
        }
        // Serves both Zunka paths: the first raises 1 to 2, and the repeat changes nothing. It
        // lies inside the branch for answer 0, so asking about the house key or hearing about
        // clouds leaves the value at 1 and the long Zunka talk still to come.
        if (global.flag[ivrana_townchat] < 2) global.flag[ivrana_townchat] = 2;
    } else if (global.choice == 1) {
        say(L(k(38620), "* The house key?", "* 家のかぎ？"));
        say(L(k(38621), "* Oh, I have one.", "* あ、持ってるよ。"));
        say(L(k(38622), "* I just... like waiting.", "* ただ……待つのが 好きなの。"));
        say(L(k(38623), "* Don't tell anyone.", "* だれにも 言わないでね。"));
        close();
    } else if (global.choice == 2) {
        say(L(k(38630), "* Anything?", "* なんでも？"));
        say(L(k(38631), "* Um...", "* えっと……"));
        say(L(k(38632), "* Did you know clouds are heavy?", "* 雲って 重いって 知ってた？"));
        say(L(k(38633), "* Like, really heavy.", "* すごく 重いの。"));
        say(L(k(38634), "* As heavy as elephants.", "* ゾウくらい。"));
        say(L(k(38635), "* And they just float.", "* それなのに ういてる。"));
        say(L(k(38636), "* I think about that a lot.", "* よく そのこと 考えるの。"));
        say(L(k(38637), "* ... sorry, that was weird.", "* ……ごめん、変だったね。"));
        close();
    } else {
        say(L(k(38640), "* Okay. See you at school.", "* わかった。学校でね。"));
        close();
    }
}

// global.choice now holds the answer to the menu of 386, not the one of 385, although both run
// from 0 to 3. A 0 here means "She's nice", where in 386 it meant the topic "Zunka". No branch
// touches ivrana_townchat, which 386 has already raised.
DIALOGUE(387) {
    if (global.choice == 0) {
        say(L(k(38700), "* Nice?", "* いいやつ？"));
        say(L(k(38701), "* Zunka?", "* ザンカが？"));
        say(L(k(38702), "* ...", "* ……"));
        say(L(k(38703), "* Yeah.", "* うん。"));
        say(L(k(38704), "* She is, isn't she.", "* そうよね。"));
        say(L(k(38705), "* Under all that.", "* あの かげに かくれてるけど。"));
        say(L(k(38706), "* I remember.", "* 覚えてる。"));
        say(L(k(38707), "* Thanks, Vrell.", "* ありがとう、ヴレル。"));
        say(L(k(38708), "* I feel a little better.", "* 少し 元気が出た。"));
    } else if (global.choice == 1) {
        say(L(k(38710), "* Terrible?", "* ひどい？"));
        say(L(k(38711), "* Ha...", "* ふふ……"));
        say(L(k(38712), "* She can be.", "* そういうときも あるね。"));
        say(L(k(38713), "* She threw my pencil case in a tree once.",
              "* 一度 わたしの ふでばこを 木に なげたの。"));
        say(L(k(38714), "* It's still there.", "* 今も そこにある。"));
        say(L(k(38715), "* I visit it sometimes.", "* ときどき 会いに行くの。"));
        say(L(k(38716), "* ... that sounds sad.", "* ……かなしく 聞こえるね。"));
        say(L(k(38717), "* It isn't.", "* そんなこと ないよ。"));
        say(L(k(38718), "* It's a nice tree.", "* いい木なの。"));
        say(L(k(38719), "* Anyway.", "* とにかく。"));
        say(L(k(38720), "* See you, Vrell.", "* またね、ヴレル。"));
    } else if (global.choice == 2) {
        say(L(k(38730), "* She eats chalk?", "* チョーク 食べるの？"));
        say(L(k(38731), "* ...", "* ……"));
        say(L(k(38732), "* Wait, really?", "* まって、本当に？"));
        say(L(k(38733), "* That explains so much.", "* それで いろいろ 説明がつく。"));
        say(L(k(38734), "* The white lips.", "* 白い くちびる。"));
        say(L(k(38735), "* The missing chalk.", "* なくなる チョーク。"));
        say(L(k(38736), "* The crunching in class.", "* 授業中の カリカリ音。"));
        say(L(k(38737), "* Oh my gosh.", "* うそでしょ。"));
        say(L(k(38738), "* I have to tell the teacher.", "* 先生に 言わなきゃ。"));
        say(L(k(38739), "* ... no, I won't. Poor Zunka.",
              "* ……ううん、やめとく。ザンカ かわいそう。"));
    } else {
        say(L(k(38740), "* ...", "* ……"));
        say(L(k(38741), "* You don't want to say?", "* 言いたくない？"));
        say(L(k(38742), "* That's okay.", "* いいのよ。"));
        say(L(k(38743), "* I don't know either.", "* わたしも わからない。"));
        say(L(k(38744), "* Maybe we'll both find out.", "* いつか 二人とも わかるかもね。"));
        say(L(k(38745), "* Someday.", "* いつか。"));
        say(L(k(38746), "* Bye, Vrell.", "* じゃあね、ヴレル。"));
        say(L(k(38747), "* Thanks for listening.", "* 聞いてくれて ありがとう。"));
    }
    close();
}

// States the consequence before asking, so the player knows it when the menu appears. Nothing is
// changed in this block, and a "No" in 401 therefore has nothing to undo.
DIALOGUE(400) {
    labels(L(k(40090), "Yes", "はい"), L(k(40091), "No", "いいえ"));
    say(L(k(40000), "* (Going to bed now will end this part of the adventure.)",
          "* （今 ねむると 冒険の この部分は 終わる。）"));
    say(L(k(40001), "* (Go to bed?)", "* （ねむる？）"));
    choice(2);
}

DIALOGUE(401) {
    if (global.choice == 0) {
        // Going to bed is passed on to obj_vrellroom by setting its con to 50; this block itself
        // just speaks one line and closes. "Not yet" skips the write, so con stays as it was and
        // play goes on.
        set_all("obj_vrellroom", "con", 50);
        say(L(k(40100), "* (You get into bed.)", "* （ベッドに 入った。）"));
    } else {
        say(L(k(40110), "* (Not yet.)", "* （まだ ねない。）"));
    }
    close();
}

DIALOGUE(455) {
    // Decides the third label: "Flowers" when item 4 is held, "Pie" when it is not. The slot is
    // filled in both cases, so it keeps index 2 and "Never mind" stays at 3. Leaving it out
    // without flowers would shift "Never mind" to 2 and break the tests in 456.
    const bool flowers = scr_litemcheck(self, 4) != 0;
    labels(L(k(45590), "Me", "わたし"), L(k(45591), "Brother", "兄"),
           flowers ? L(k(45592), "Flowers", "花") : L(k(45593), "Pie", "パイ"),
           L(k(45594), "Never mind", "なんでもない"));
    say(L(k(45500), "* What is it, dear?", "* どうしたの？"));
    choice(4);
}

DIALOGUE(456) {
    if (global.choice == 0) {
        say(L(k(45600), "* You?", "* あなた？"));
        say(L(k(45601), "* You're my favourite child.", "* あなたは わたしの 自慢の子よ。"));
        say(L(k(45602), "* Don't tell your brother.", "* お兄ちゃんには ないしょね。"));
        say(L(k(45603), "* I tell him the same thing.", "* あの子にも 同じこと 言ってるけど。"));
        say(L(k(45604), "* It's true both times.", "* どっちも 本当なの。"));
        say(L(k(45605), "* That's how it works.", "* そういうものよ。"));
        say(L(k(45606), "* Now, go wash your hands.", "* さあ、手を 洗ってらっしゃい。"));
    } else if (global.choice == 1) {
        say(L(k(45610), "* Your brother?", "* お兄ちゃん？"));
        say(L(k(45611), "* He called.", "* 電話があったわ。"));
        say(L(k(45612), "* He's doing well at college.", "* 大学で がんばってるって。"));
        say(L(k(45613), "* He asked about you.", "* あなたのこと 聞いてたわよ。"));
        say(L(k(45614), "* I said you were fine.", "* 元気だって 言っておいた。"));
        say(L(k(45615), "* You are fine, aren't you?", "* 元気よね？"));
        say(L(k(45616), "* ...", "* ……"));
        say(L(k(45617), "* Good.", "* よかった。"));
        say(L(k(45618), "* Call him sometime.", "* こんど 電話してあげて。"));
    } else if (global.choice == 2) {
        // Index 2 alone does not tell whether the menu showed "Flowers" or "Pie", so the check
        // from 455 is made again. The two checks have to stay the same, or a player who picked pie
        // could be thanked for flowers.
        if (scr_litemcheck(self, 4) != 0) {
            say(L(k(45620), "* Flowers? For me?", "* 花？ わたしに？"));
            say(L(k(45621), "* Oh, my.", "* まあ。"));
            say(L(k(45622), "* They're lovely.", "* きれいね。"));
            say(L(k(45623), "* Let me put them in water.", "* お水に さしてくるわ。"));
            say(L(k(45624), "* (You gave her the Bouquet.)", "* （花たばを わたした。）"));
            say(L(k(45625), "* Thank you, dear.", "* ありがとう。"));
            say(L(k(45626), "* You're so thoughtful.", "* やさしい子ね。"));
            // The item is taken and the gift recorded just where the check above has found item 4,
            // so the pie path changes nothing. If no other item 4 is carried, the next talk offers
            // "Pie" in this slot.
            scr_litemremove(4);
            global.flag[flowersgiven] = 3;
        } else {
            say(L(k(45630), "* Pie?", "* パイ？"));
            say(L(k(45631), "* It's in the oven.", "* オーブンの中よ。"));
            say(L(k(45632), "* Not yet.", "* まだよ。"));
            say(L(k(45633), "* Patience.", "* がまんしてね。"));
            say(L(k(45634), "* It's butterscotch.", "* バタースコッチよ。"));
        }
    } else {
        say(L(k(45640), "* All right.", "* わかったわ。"));
        say(L(k(45641), "* Let me know if you need anything.", "* 何か あったら 言ってね。"));
    }
    close();
}
