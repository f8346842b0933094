// Town visits and field characters from before this chapter that no caller of this chapter
// reaches any more: the hospital bedside, the magazine, the lake creature's naming, the
// neighbours, the four masters, the donation hole, the snack in the stump, and the town's
// older talks.
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/prompts.h"
#include "game/items/items.h"
#include "game/text/speaker.h"

using namespace dlg;


// ---- Gubbo at the hospital ----

DIALOGUE(180) {
    // This opening does not look at gubbo_visit, so it is the same on each visit. Whether the
    // answer matters is settled in 181.
    labels(L(k(18090), "Yes", "うん"), L(k(18091), "No", "ううん"));
    say(L(k(18000), "* Well, look who it is!", "* おや、だれかと 思えば！"));
    say(L(k(18001), "* What brings you here, sprout?", "* どうしたんだい、ちびすけ？"));
    say(L(k(18002), "* Did your mother send you?", "* お母さんに たのまれたのかい？"));
    choice(2);
}

DIALOGUE(181) {
    // Loaded for the menu at the bottom of this block, which 182 answers. The tests on
    // global.choice below still concern the yes or no given in 180.
    labels(L(k(18190), "Ivrana", "イヴラナ"), L(k(18191), "Family", "家族"),
           L(k(18192), "Illness", "病気"), L(k(18193), "Nothing", "なんでもない"));
    // Below 2 this counts as the first visit, and the reply depends on whether the mother sent the
    // player. From 2 on, the yes or no is ignored: both get "Back again, sprout?".
    if (global.flag[gubbo_visit] < 2) {
        // Can be stored ahead of the text because the visit test has already been made and the
        // flag is not read again in this block.
        global.flag[gubbo_visit] = 2;
        if (global.choice == 0) {
            say(L(k(18100), "* Ha! Your mother's a peach, you know.",
                  "* ハハ！ きみの お母さんは 桃みたいな人だ。"));
            say(L(k(18101), "* And your father was a banana.", "* お父さんは バナナだったな。"));
            say(L(k(18102), "* Which makes you...", "* ということは きみは……"));
            say(L(k(18103), "* ... a fruit salad!", "* ……フルーツサラダだ！"));
            say(L(k(18104), "* Ha ha! (cough)", "* ハハハ！（ゴホッ）"));
            say(L(k(18105), "* Well, pull up a chair. Let's chat.",
                  "* さあ、いすに すわりな。話そう。"));
        } else {
            global.fe = 1;
            say(L(k(18110), "* You came on your own?", "* 自分で 来たのかい？"));
            say(L(k(18111), "* Well, I'll be.", "* これは おどろいた。"));
            say(L(k(18112), "* You've grown up.", "* 大きくなったなあ。"));
            say(L(k(18113), "* A little.", "* ちょっとだけ。"));
            say(L(k(18114), "* Still short, though.", "* まだ 小さいけどな。"));
            say(L(k(18115), "* Well, pull up a chair. Let's chat.",
                  "* さあ、いすに すわりな。話そう。"));
        }
    } else {
        say(L(k(18120), "* Back again, sprout?", "* また来たのかい、ちびすけ？"));
        say(L(k(18121), "* What shall we chat about?", "* 何の話を しようか？"));
    }
    // All three greetings meet here, so the same four topics are offered on first and later
    // visits.
    choice(4);
}

// Handles the topics in the label order of 181: Ivrana, family, illness, and nothing as the else
// branch. Each ends the talk, so another topic means starting again at 180, where the stored 2
// then leads to the short greeting.
DIALOGUE(182) {
    if (global.choice == 0) {
        global.fe = 0;
        say(L(k(18200), "* My daughter...", "* うちの娘は……"));
        say(L(k(18201), "* She's a good girl.", "* いい子だよ。"));
        say(L(k(18202), "* A ruzer through and through.", "* 根っからの ルーザーさ。"));
        say(L(k(18203), "* But she's frightened of everything.", "* でも 何もかもが こわいんだ。"));
        say(L(k(18204), "* Thunder.", "* かみなり。"));
        say(L(k(18205), "* Dogs.", "* 犬。"));
        say(L(k(18206), "* Being wrong.", "* まちがえること。"));
        say(L(k(18207), "* Her mother.", "* 母親。"));
        say(L(k(18208), "* So, sprout...", "* だからな、ちびすけ……"));
        say(L(k(18209), "* Look out for her, will you?", "* あの子を 見ていてやってくれないか？"));
        say(L(k(18210), "* For me.", "* わたしの かわりに。"));
    } else if (global.choice == 1) {
        say(L(k(18220), "* Your family and mine go way back.",
              "* きみの家族と うちは 古い つきあいでね。"));
        say(L(k(18221), "* Your mother used to throw the best parties.",
              "* きみの お母さんは 最高の パーティーを ひらいてた。"));
        say(L(k(18222), "* Pie everywhere.", "* パイだらけ。"));
        say(L(k(18223), "* Music all night.", "* 一晩じゅう 音楽。"));
        say(L(k(18224), "* She'd dance with anyone.", "* だれとでも おどってた。"));
        say(L(k(18225), "* Even me.", "* わたしとも。"));
        say(L(k(18226), "* I stepped on her feet.", "* 足を ふんじゃったけど。"));
        say(L(k(18227), "* Every time.", "* 毎回。"));
        say(L(k(18228), "* She never minded.", "* 一度も 気にしなかった。"));
        say(L(k(18229), "* Tell her I said hi.", "* よろしく 伝えておくれ。"));
        say(L(k(18230), "* And that I still can't dance.", "* それと 今も おどれないって。"));
    } else if (global.choice == 2) {
        say(L(k(18240), "* Oh, it's nothing.", "* なに、たいしたことない。"));
        say(L(k(18241), "* Just some tests.", "* ちょっとした 検査だよ。"));
        say(L(k(18242), "* They like to poke me.", "* つついてくるのが 好きなんだ。"));
        say(L(k(18243), "* I'll be out soon.", "* すぐ 出られるさ。"));
        say(L(k(18244), "* You'll see.", "* 見ていな。"));
    } else {
        say(L(k(18250), "* Nothing?", "* なんでもない？"));
        say(L(k(18251), "* Then why'd you come, you little rascal?",
              "* じゃあ なんで 来たんだい、このいたずらっ子め？"));
    }
    close();
}

// ---- The magazine review ----

DIALOGUE(185) {
    // The refusal is listed first here, so 0 means leaving the magazine unread and 1 means reading
    // it. Menus such as those of 195 and 250 have the accepting answer at 0, so their tests cannot
    // be copied into 186 unchanged.
    labels(L(k(18590), "No no no", "いやいや"), L(k(18591), "Yes", "読む"));
    say(L(k(18500), "* (There's a cartoon review in this magazine. Read it?)",
          "* （雑誌に アニメの 批評が のっている。読む？）"));
    choice(2);
}

DIALOGUE(186) {
    if (global.choice == 0) {
        say(L(k(18600), "* (You leave it unread.)", "* （読まずにおいた。）"));
    } else {
        say(L(k(18610), "* (\"The sequel nobody asked for.\")",
              "* （「だれも 望まなかった 続編」）"));
        say(L(k(18611), "* (\"And yet here we are.\")", "* （「それでも 私たちは ここにいる」）"));
        say(L(k(18612), "* (\"The animation is worse.\")", "* （「作画は ひどくなった」）"));
        say(L(k(18613), "* (\"The music is worse.\")", "* （「音楽も ひどくなった」）"));
        say(L(k(18614), "* (\"The jokes are worse.\")", "* （「ギャグも ひどくなった」）"));
        say(L(k(18615), "* (\"I watched it four times.\")", "* （「わたしは 四回 見た」）"));
        say(L(k(18616), "* (\"I cried every time.\")", "* （「毎回 泣いた」）"));
        say(L(k(18617), "* (\"Ten out of ten.\")", "* （「10点満点中 10点」）"));
        say(L(k(18618), "* (\"Do not watch it.\")", "* （「見ないように」）"));
        say(L(k(18619), "* (It's signed \"Anonymous\".)", "* （署名は「匿名」。）"));
    }
    close();
}

// ---- The lake creature's naming ----

DIALOGUE(195) {
    // First of four linked steps: 195 asks for friendship, 196 asks the player's name, 197 asks
    // for a name in return, and 198 stores it. The \M code with its digit stands at the start of
    // both language strings and has to be kept in both when a line is reworded.
    labels(L(k(19590), "Yes", "うん"), L(k(19591), "No", "ううん"));
    say(L(k(19500), "\\M0* Blub...", "\\M0* ブクッ……"));
    say(L(k(19501), "\\M1* Hello?", "\\M1* こんにちは？"));
    say(L(k(19502), "\\M0* Nobody ever comes to the lake.", "\\M0* 湖には だれも 来ないんだ。"));
    say(L(k(19503), "\\M5* It's lonely down here.", "\\M5* ここは さみしいよ。"));
    say(L(k(19504), "\\M0* Will you...", "\\M0* きみ……"));
    say(L(k(19505), "\\M2* ... be my friend?", "\\M2* ……ぼくの 友だちに なってくれる？"));
    choice(2);
}

DIALOGUE(196) {
    // The two names the player can give, read by 197. They are loaded before the yes or no of 195
    // is tested, so they are set on the refusing path too, which shows no menu.
    labels(L(k(19690), "Vrell", "ヴレル"), L(k(19691), "Longneck Sir", "ながくび サー"));
    if (global.choice == 0) {
        say(L(k(19600), "\\M3* Really?!", "\\M3* 本当？！"));
        say(L(k(19601), "\\M2* A friend!", "\\M2* 友だちだ！"));
        say(L(k(19602), "\\M0* What's your name, friend?", "\\M0* 名前は なんていうの？"));
        choice(2);
    } else {
        // Refusing friendship stores 3, the same state 198 stores when the player declines to give
        // a name. Both paths also set writercue to 1, so these two flags do not show at which step
        // the player backed out; kelponamechoice does, since just the later refusal writes it.
        global.flag[kelpostate] = 3;
        global.flag[writercue] = 1;
        // Nothing has been said on this path, and it ends with shut(). The paths that did speak
        // end with close().
        shut();
    }
}

DIALOGUE(197) {
    labels(L(k(19790), "Lakey", "レイキー"), L(k(19791), "Bubbles", "バブルズ"),
           L(k(19792), "Kelpo", "ケルポ"), L(k(19793), "No name", "名前なし"));
    // Records which name was picked: 1 for "Vrell" and 2 for "Longneck Sir". The value is used a
    // few lines down and again in 198, after global.choice has been replaced by the next answer.
    if (global.choice == 0) {
        global.flag[kelponame_vrell] = 1;
        say(L(k(19700), "\\M2* Vrell! What a nice name!", "\\M2* ヴレル！ すてきな名前！"));
    } else {
        global.flag[kelponame_vrell] = 2;
        say(L(k(19701), "\\M4* Long... neck... sir... that's a lot of name.",
              "\\M4* なが……くび……サー……長い名前だね。"));
    }
    say(L(k(19702), "\\M0* Oh! And my name is...", "\\M0* あ！ ぼくの名前は……"));
    say(L(k(19703), "\\M5* ...", "\\M5* ……"));
    say(L(k(19704), "\\M5* I forgot my own name.", "\\M5* 自分の名前 忘れちゃった。"));
    // Picks the form of the name the creature will use, from the flag just stored. Its version of
    // the long name is spelled differently from the label, and 198 repeats that spelling, so the
    // two places belong together.
    const std::string you = global.flag[kelponame_vrell] == 2
                                ? text(L(k(19795), "Longnek Sur", "ながく ぶサー"))
                                : text(L(k(19796), "Vrell", "ヴレル"));
    // The ~1 in either language is replaced by the name chosen above. For the second answer the
    // flag is 2, and the English line becomes "Longnek Sur, will you give me one?".
    say_sub(
        L(k(19705), "\\M0* ~1, will you give me one?", "\\M0* ~1、ぼくに 名前を つけてくれる？"),
        you);
    choice(4);
}

DIALOGUE(198) {
    // Tests the whole range of real names, so "No name" at 3 and any value outside the menu,
    // negative ones included, count as a refusal and not as one of the names.
    if (global.choice >= 0 && global.choice <= 2) {
        global.flag[kelpostate] = 2;
        // Stored one higher than the menu index: Lakey is 1, Bubbles 2 and Kelpo 3. No path in
        // this block writes 0, so a flag still at 0 can be told from the first name.
        global.flag[kelponamechoice] = global.choice + 1;
        if (global.choice == 0) {
            say(L(k(19800), "\\M1* Lakey?", "\\M1* レイキー？"));
            say(L(k(19801), "\\M0* Like... a leaky pipe?", "\\M0* ……もれてる パイプみたいな？"));
            say(L(k(19802), "\\M2* I love it!", "\\M2* 気に入った！"));
        } else if (global.choice == 1) {
            say(L(k(19810), "\\M1* Bubbles?", "\\M1* バブルズ？"));
            say(L(k(19811), "\\M0* Like... troubles?", "\\M0* ……トラブルズ みたいな？"));
            say(L(k(19812), "\\M2* I love it!", "\\M2* 気に入った！"));
        } else {
            say(L(k(19820), "\\M1* Kelpo?", "\\M1* ケルポ？"));
            say(L(k(19821), "\\M0* Like... help-o?", "\\M0* ……ヘルポ みたいな？"));
            say(L(k(19822), "\\M2* I love it!", "\\M2* 気に入った！"));
        }
        say(L(k(19830), "\\M0* Thank you, friend.", "\\M0* ありがとう、友だち。"));
        // Goes back to the name given in 197, since global.choice now holds the creature's name. A
        // 2 gives the muddled long name, and anything else gives "Vrellie".
        if (global.flag[kelponame_vrell] == 2)
            say(L(k(19831), "\\M4* And your name is... Longnek... Sur... Vrell?",
                  "\\M4* きみの名前は……ながく……ぶサー……ヴレル？"));
        else
            say(L(k(19832), "\\M4* And your name is... Vrellie?",
                  "\\M4* きみの名前は……ヴレリー？"));
        say(L(k(19833), "\\M0* Close enough.", "\\M0* だいたい 合ってるよね。"));
        say(L(k(19834), "\\M1* Oh! Tomorrow I want to tell you something.",
              "\\M1* あ！ あした 話したいことが あるんだ。"));
        say(L(k(19835), "\\M0* Something important.", "\\M0* だいじなこと。"));
        say(L(k(19836), "\\M2* Come back soon!", "\\M2* また すぐ来てね！"));
        close();
    } else {
        // Turning the creature down at this last step gives the same state as refusing it in 196.
        // The 4 in kelponamechoice follows the three names, so a refusal is not mistaken for one
        // of them.
        global.flag[kelpostate] = 3;
        global.flag[kelponamechoice] = 4;
        global.flag[writercue] = 1;
        shut();
    }
}

// ---- The neighbours ----

DIALOGUE(215) {
    labels(L(k(21590), "Brother", "兄"), L(k(21591), "Neighbours", "となりの人"),
           L(k(21592), "Sister", "妹"), L(k(21593), "Nothing", "なんでもない"));
    // Only 0 gets the long, excited greeting. The flag is set to 1 at the end of the block, so
    // from the second visit on the single short line is used.
    if (global.flag[neighbourtalk] == 0) {
        say(L(k(21500), "* HIIIII!!!", "* やっほーーー！！！"));
        say(L(k(21501), "* It's you! It's really you!", "* あなただ！ 本当に あなただ！"));
        say(L(k(21502), "* I haven't seen you in FOREVER.", "* ずーっと 会ってなかったよね。"));
        say(L(k(21503), "* Like, two days!", "* 二日くらい！"));
        say(L(k(21504), "* Let's talk!", "* お話しよう！"));
        say(L(k(21505), "* About anything!", "* なんでもいいから！"));
    } else {
        say(L(k(21510), "* Hiii! Talk to me!", "* やっほー！ お話しよ！"));
    }
    choice(4);
    // Placed below the greeting, which needs the old value. It does not depend on the topic
    // picked, so choosing "Nothing" also counts as having met.
    global.flag[neighbourtalk] = 1;
}

// Reads the topics in the label order of 215, where index 1 is the girl next door and index 2 the
// sister. The replies change no flags and return to no menu.
DIALOGUE(216) {
    if (global.choice == 0) {
        say(L(k(21600), "* Your brother? Oh my gosh.", "* お兄さん？ うそー。"));
        say(L(k(21601), "* We went to the school dance together once.",
              "* 一度 いっしょに 学校のダンスに 行ったの。"));
        say(L(k(21602), "* As friends.", "* 友だちとして。"));
        say(L(k(21603), "* He stepped on my feet.", "* 足を ふまれた。"));
        say(L(k(21604), "* I stepped on his.", "* あたしも ふんだ。"));
        say(L(k(21605), "* It was like a battle.", "* 戦いみたいだった。"));
        say(L(k(21606), "* Best night ever!", "* 最高の夜だった！"));
    } else if (global.choice == 1) {
        say(L(k(21610), "* The girl next door?", "* となりの子？"));
        say(L(k(21611), "* She copies me!", "* あたしの まねするの！"));
        say(L(k(21612), "* I get a ukulele, she gets a ukulele.",
              "* あたしが ウクレレ買うと あの子も 買う。"));
        say(L(k(21613), "* I dye my hair, she dyes her hair.",
              "* あたしが 髪をそめると あの子も そめる。"));
        say(L(k(21614), "* I wave at her, she waves back!", "* 手を ふると ふりかえしてくる！"));
        say(L(k(21615), "* Copycat!", "* まねっこ！"));
        say(L(k(21616), "* ... I kind of like her.", "* ……ちょっと 好きかも。"));
        say(L(k(21617), "* Don't tell her!", "* 言わないでね！"));
    } else if (global.choice == 2) {
        say(L(k(21620), "* My little sister...", "* 妹……"));
        say(L(k(21621), "* I love her so much.", "* 大好きなの。"));
        say(L(k(21622), "* But she won't talk to me.", "* でも 話してくれないの。"));
        say(L(k(21623), "* She just looks at me.", "* じっと 見てくるだけ。"));
        say(L(k(21624), "* Like I'm a bug.", "* 虫みたいに。"));
        say(L(k(21625), "* A loud bug.", "* うるさい虫。"));
        say(L(k(21626), "* I'll keep trying!", "* でも がんばる！"));
    } else {
        say(L(k(21630), "* Nothing?", "* なんでもない？"));
        say(L(k(21631), "* Then let's do your homework together!",
              "* じゃあ いっしょに 宿題しよ！"));
        say(L(k(21632), "* Just kidding! I'm terrible at homework!",
              "* うそうそ！ 宿題は 大の苦手！"));
    }
    close();
}

// No flag is read or written, so the two opening lines come back on each visit, and any topic can
// be heard again.
DIALOGUE(220) {
    labels(L(k(22090), "Neighbour", "となりの人"), L(k(22091), "Memories", "思い出"),
           L(k(22092), "Go away", "あっち行って"), L(k(22093), "Nothing", "なんでもない"));
    say(L(k(22000), "* Long time no see.", "* ひさしぶり。"));
    say(L(k(22001), "* Wanna talk?", "* 話す？"));
    choice(4);
}

// "Go away" does not cut the talk short: index 2 has a story of its own and runs to the shared
// close(). The quick way out is "Nothing", which falls into the else branch.
DIALOGUE(221) {
    if (global.choice == 0) {
        say(L(k(22100), "* The girl next door? Ugh.", "* となりの子？ うげ。"));
        say(L(k(22101), "* Her family is so loud.", "* あそこの家族 うるさいのよ。"));
        say(L(k(22102), "* Singing at dinner.", "* 夕ごはんで 歌うし。"));
        say(L(k(22103), "* Clapping at breakfast.", "* 朝ごはんで 手拍子するし。"));
        say(L(k(22104), "* And she plays the ukulele at night.", "* 夜には ウクレレ ひくし。"));
        say(L(k(22105), "* I can hear it through the wall.", "* かべごしに 聞こえるの。"));
    } else if (global.choice == 1) {
        say(L(k(22110), "* Remember when you fetched food for the big kids?",
              "* 年上の子たちに 食べ物を 取ってきたの 覚えてる？"));
        say(L(k(22111), "* At the picnic.", "* ピクニックで。"));
        say(L(k(22112), "* You carried six plates.", "* お皿 六まい 運んで。"));
        say(L(k(22113), "* At once.", "* いっぺんに。"));
        say(L(k(22114), "* You didn't drop a single one.", "* 一まいも 落とさなかった。"));
        say(L(k(22115), "* Then you tripped.", "* それから つまずいた。"));
        say(L(k(22116), "* All six.", "* 六まい 全部。"));
        say(L(k(22117), "* Everyone clapped anyway.", "* それでも みんな 拍手した。"));
        say(L(k(22118), "* Good times.", "* いい思い出ね。"));
    } else if (global.choice == 2) {
        say(L(k(22120), "* Go away? Rude.", "* あっち行って？ 失礼ね。"));
        say(L(k(22121), "* You know what your brother did once?",
              "* お兄さんが 昔 何したか 知ってる？"));
        say(L(k(22122), "* Truth or dare.", "* 真実か 挑戦か。"));
        say(L(k(22123), "* He picked dare.", "* 挑戦を 選んだの。"));
        say(L(k(22124), "* He had to ring every doorbell on the street.",
              "* 通りじゅうの 呼び鈴を 鳴らすことに なって。"));
        say(L(k(22125), "* He did.", "* 本当に やった。"));
        say(L(k(22126), "* Then he had to apologise to every house.",
              "* それから 全部の家に あやまりに 行った。"));
        say(L(k(22127), "* Your mom made him. Ha!", "* お母さんに 言われてね。ハハ！"));
    } else {
        say(L(k(22130), "* Nothing? Okay.", "* なんでもない？ そう。"));
        say(L(k(22131), "* See you around.", "* またね。"));
    }
    close();
}

// ---- The four masters ----

namespace {
// A master's lesson, broken off by a party member, then the master shakes.
void master_ends() {
    // The lessons come here straight after a party member has spoken, so the voice has to be
    // handed back first. Without this the complaint about the interruption would be given to the
    // one who interrupted.
    narrator();
    say(L(k(23095), "\\M1* ... HOW RUDE TO INTERRUPT A RHYME.",
          "\\M1* ……インヲ フム トチュウデ ワリコムトハ。"));
    close();
}
// The goodbye shared by all four masters. They call it before any face() in their answer blocks,
// which is why it has no narrator() call, and it closes the talk itself, so a caller has to return
// straight away.
void master_bye() {
    say(L(k(23096), "* FAREWELL, FAREWELL.", "* サラバ サラバ。"));
    close();
}
}  // namespace

DIALOGUE(230) {
    // The four masters are built alike: one block asks, the next answers, and "Bye" is the last
    // label. That gives it index 3 in each menu, which the test for master_bye() relies on.
    labels(L(k(23090), "What is#TP", "TPとは"), L(k(23091), "TP#secret", "TPの#ひみつ"),
           L(k(23092), "Gaining#TP", "TPの#ため方"), L(k(23093), "Bye", "さようなら"));
    say(L(k(23000), "* I AM THE MASTER OF TENSION. ASK ME OF TP.",
          "* ワレハ テンションノ マスター。TPニツイテ キケ。"));
    choice(4);
}

DIALOGUE(231) {
    // The goodbye is handled before the lessons, and the return keeps it from running on into
    // master_ends(), which would add the complaint and a second close(). Returning a call is
    // allowed here because both functions are void.
    if (global.choice == 3) return master_bye();
    if (global.choice == 0) {
        say(L(k(23100), "* A BAR THAT GROWS WHEN THINGS GET TENSE.",
              "* キンチョウデ ノビル ゲージ。"));
        say(L(k(23101), "* SPEND IT ON SKILLS THAT MAKE GOOD SENSE.", "* ワザニ ツカエバ ヨイ。"));
        say(L(k(23102), "* ITS NAME, YOU ASK? ITS NAME IS...", "* ソノ ナハ？ ソノナハ……"));
        // In each lesson the master stops mid-rhyme and a party member finishes it. The face
        // change therefore has to stand between the two halves, or the master would complete the
        // rhyme alone and the complaint in master_ends() would make no sense.
        face("akwen", 0);
        say(L(k(23103), "* Tension points!", "* テンションポイントです！"));
    } else if (global.choice == 1) {
        say(L(k(23110), "* A SECRET OF TP, I SHALL SHARE.", "* TPノ ヒミツヲ オシエヨウ。"));
        say(L(k(23111), "* WHAT'S LEFT AT THE END DOES NOT VANISH IN AIR...",
              "* サイゴニ ノコッタ ブンハ キエズニ……"));
        face("akwen", 0);
        say(L(k(23112), "* It turns into money after battle!",
              "* 戦いの あと お金に なるのです！"));
    } else if (global.choice == 2) {
        say(L(k(23120), "* TO GAIN IT, DEFEND.", "* タメルニハ ボウギョセヨ。"));
        say(L(k(23121), "* OR LET BULLETS GRAZE.", "* マタハ タマヲ カスラセヨ。"));
        say(L(k(23122), "* CLOSE CALLS, MY FRIEND...", "* キワドイ ホドニ……"));
        // Zunka completes the rhyme when party member 2 is present, and akwen steps in otherwise.
        // The lesson is complete either way, so a player without her does not miss the hint.
        if (in_party(2)) {
            face("zunka", 0);
            say(L(k(23123), "* ... make the bar raise. Yeah, yeah.",
                  "* ……ゲージが のびる。はいはい。"));
        } else {
            face("akwen", 0);
            say(L(k(23124), "* ... make the bar raise!", "* ……ゲージが のびるのですね！"));
        }
    }
    master_ends();
}

DIALOGUE(235) {
    labels(L(k(23590), "Pacify", "ねむらせる"), L(k(23591), "Healing", "回復"),
           L(k(23592), "A fact", "豆知識"), L(k(23593), "Bye", "さようなら"));
    say(L(k(23500), "* I AM THE MASTER OF THE PRINCE. ASK ME OF HIS ART.",
          "* ワレハ オウジノ マスター。カレノ ワザヲ キケ。"));
    choice(4);
}

DIALOGUE(236) {
    if (global.choice == 3) return master_bye();
    if (global.choice == 0) {
        say(L(k(23600), "* WHEN A FOE IS TIRED AND THE PRINCE SINGS LOW...",
              "* テキガ ツカレ オウジガ ウタエバ……"));
        face("akwen", 0);
        say(L(k(23601), "* Pacify puts them to sleep, and the battle is over for them!",
              "* ねむらせれば その敵との 戦いは 終わりです！"));
    } else if (global.choice == 1) {
        say(L(k(23610), "* THE PRINCE CAN HEAL.", "* オウジハ イヤセル。"));
        say(L(k(23611), "* NO NEED FOR A MEAL...", "* タベモノ イラズ……"));
        face("akwen", 0);
        say(L(k(23612), "* Healing with magic spares an item!",
              "* 魔法で 回復すれば アイテムが 節約できます！"));
    } else if (global.choice == 2) {
        say(L(k(23620), "* A FACT OF THE PRINCE, TRUE AND PLAIN.", "* オウジノ シンジツ。"));
        say(L(k(23621), "* HE...", "* カレハ……"));
        face("akwen", 0);
        say(L(k(23622), "* I can't swim!", "* 私は 泳げません！"));
        say(L(k(23623), "* ... wait, that's not a rhyme.", "* ……あ、それは 韻じゃ ないですね。"));
        // This answer breaks the pattern: akwen interrupts and then remarks that it was no rhyme,
        // which closes the joke. Returning here leaves out the complaint in master_ends() that the
        // other two lessons end on.
        close();
        return;
    }
    master_ends();
}

DIALOGUE(240) {
    labels(L(k(24090), "Warning", "注意"), L(k(24091), "Attack", "攻撃"),
           L(k(24092), "A fact", "豆知識"), L(k(24093), "Bye", "さようなら"));
    say(L(k(24000), "* I AM THE MASTER OF THE PURPLE ONE. ASK ME OF HER.",
          "* ワレハ ムラサキノ マスター。カノジョノ コトヲ キケ。"));
    choice(4);
}

DIALOGUE(241) {
    // The order of the tests in this block matters. The goodbye works at any time, the story point
    // comes next, then her absence from the party, and the lessons are reached last, when she is
    // there to break in.
    if (global.choice == 3) return master_bye();
    // From plot 150 on she is spoken of as gone, whether or not in_party(2) would be true. If the
    // party test came first, an absent Zunka would give "COME BACK WITH HER" even at this stage.
    // At 160, for example, "Attack" gives the axe hint, while "Warning" and "A fact" are put off.
    if (global.plot >= 150) {
        if (global.choice == 1) {
            say(L(k(24100), "* SHE HAS LEFT THIS PLACE BEHIND.",
                  "* カノジョハ モウ ココニ イナイ。"));
            // The button is not written into the text: ~1 is filled with the name returned for
            // input 4, so both languages show the same one.
            say_sub(L(k(24101), "* YET PRESS ~1 AND HER AXE YOU'LL FIND.",
                      "* ~1ヲ オセバ オノガ アラワレル。"),
                    scr_get_input_name(4));
        } else {
            say(L(k(24102), "* SHE HAS LEFT THIS PLACE BEHIND.",
                  "* カノジョハ モウ ココニ イナイ。"));
            say(L(k(24103), "* ASK AGAIN ANOTHER TIME.", "* マタ イツカ キクガヨイ。"));
        }
        close();
        return;
    }
    // The lessons below give lines to zunka, so they need her in the party. Without her, the three
    // topics all lead to the same request to bring her along, and nothing is stored, so asking
    // again later works normally.
    if (!in_party(2)) {
        say(L(k(24110), "* SHE IS NOT HERE, SO I SHALL WAIT.",
              "* カノジョハ イナイ。マツトシヨウ。"));
        say(L(k(24111), "* COME BACK WITH HER, BEFORE IT'S LATE.",
              "* カノジョト モドレ。オソクナラヌウチニ。"));
        close();
        return;
    }
    if (global.choice == 0) {
        say(L(k(24120), "* BEWARE HER TEMPER, HOT AND BRIGHT.",
              "* カノジョノ キショウニ キヲツケヨ。"));
        face("zunka", 0);
        say(L(k(24121), "* Hey!", "* おい！"));
        // The master answers her in the middle of the exchange, so the voice is switched back here
        // and then to zunka again for her last line. Dropping either switch would put a line in
        // the wrong mouth.
        narrator();
        say(L(k(24122), "\\M1* SEE? SEE?", "\\M1* ホラ？ ホラ？"));
        face("zunka", 0);
        say(L(k(24123), "* I'm not mad. I'm just loud.", "* 怒ってない。声が でかいだけだ。"));
        // The master has already had a reply in this exchange, and zunka has the last word. The
        // return keeps the shared ending from adding another complaint.
        close();
        return;
    } else if (global.choice == 1) {
        say(L(k(24130), "* HER AXE IS HEAVY.", "* カノジョノ オノハ オモイ。"));
        say(L(k(24131), "* HER SWING IS WIDE.", "* フリハ オオキイ。"));
        say(L(k(24132), "* PRESS AT THE RIGHT TIME...", "* ヨイ タイミングデ オセバ……"));
        face("zunka", 0);
        say(L(k(24133), "* ... and they go flying. Got it.", "* ……ぶっ飛ぶ。わかってるって。"));
    } else if (global.choice == 2) {
        say(L(k(24140), "* A FACT OF HER, FEW KNOW IT'S TRUE...", "* カノジョノ シンジツ……"));
        face("zunka", 0);
        say(L(k(24141), "* Don't you dare.", "* 言ったら ぶっとばす。"));
    }
    master_ends();
}

DIALOGUE(245) {
    labels(L(k(24590), "Reviving", "そせい"), L(k(24591), "Acting", "こうどう"),
           L(k(24592), "A fact", "豆知識"), L(k(24593), "Bye", "さようなら"));
    say(L(k(24500), "* I AM THE MASTER OF THE BLUE ONE. ASK ME OF YOU.",
          "* ワレハ アオノ マスター。オマエノ コトヲ キケ。"));
    choice(4);
}

// Reviving and acting follow the usual pattern, with akwen breaking in before master_ends(). The
// goodbye is sorted out first, as with the other masters.
DIALOGUE(246) {
    if (global.choice == 3) return master_bye();
    if (global.choice == 0) {
        say(L(k(24600), "* WHEN A FRIEND HAS FALLEN, DO NOT DESPAIR.",
              "* ナカマガ タオレテモ ナゲクナ。"));
        say(L(k(24601), "* FOOD WILL RAISE THEM.", "* タベモノデ オコセ。"));
        say(L(k(24602), "* SO WILL A SPELL.", "* マホウデモ ヨイ。"));
        say(L(k(24603), "* OR A MINT, IF YOU CARE...", "* ミントデモ……"));
        face("akwen", 0);
        say(L(k(24604), "* Please revive me often!", "* どうか 何度でも 起こしてください！"));
    } else if (global.choice == 1) {
        say(L(k(24610), "* YOU CANNOT FIGHT WITH SPELLS.", "* オマエハ マホウヲ ツカエヌ。"));
        say(L(k(24611), "* BUT YOU CAN ACT...", "* ダガ コウドウ デキル……"));
        face("akwen", 0);
        say(L(k(24612), "* Vrell, you can plan it all in one turn!",
              "* ヴレル、一ターンで 全部 計画できますよ！"));
        say(L(k(24613), "* Act on one enemy.", "* 一体に こうどうして。"));
        say(L(k(24614), "* Spare another.", "* もう一体を 見のがして。"));
        say(L(k(24615), "* And I pacify the third!", "* 三体目は 私が ねむらせます！"));
    } else if (global.choice == 2) {
        say(L(k(24620), "* THERE IS A HOLE THAT WANTS A DOLLAR.",
              "* イチドルヲ ホシガル アナガ アル。"));
        say(L(k(24621), "* FEED IT ONCE AND HEAR IT HOLLER.", "* イチド アタエヨ サケブダロウ。"));
        say(L(k(24622), "* WHAT IT DOES, NOBODY KNOWS.", "* ナニヲ スルカ ダレモ シラヌ。"));
        say(L(k(24623), "* DOWN THE DARK, THE DOLLAR GOES.", "* ヤミノ ソコヘ イチドル キエル。"));
        // This riddle is spoken to the end, "KNOWS" rhyming with "GOES", and nobody breaks in. It
        // closes by itself because a complaint about an interruption would not fit. The hole it
        // describes matches the one in 250 and 251, which takes one dollar.
        close();
        return;
    }
    master_ends();
}

// ---- The donation hole ----

DIALOGUE(250) {
    labels(L(k(25090), "Throw#$1", "1ドル#なげる"), L(k(25091), "Don't", "なげない"));
    // The flag means the hole has had its dollar. Once it is set, the talk closes without a menu,
    // so 251 is not asked to take a second one.
    if (global.flag[tutorialhole] == 0) {
        say(L(k(25000), "* (There's a sign by the hole.)", "* （あなの そばに 立て札がある。）"));
        say(L(k(25001), "* (\"PLEASE GIVE MONEY.\")", "* （「お金を ください」）"));
        choice(2);
    } else {
        say(L(k(25010), "* (The hole is already full.)", "* （あなは もう いっぱいだ。）"));
        close();
    }
}

DIALOGUE(251) {
    if (global.choice == 0) {
        // Checked before the money is taken, so the balance cannot drop below zero here. With 1 in
        // hand it becomes 0 and the hole counts as full; with 0 neither the money nor the flag
        // changes, and the player can return with a dollar and try again.
        if (global.gold >= 1) {
            global.gold -= 1;
            global.flag[tutorialhole] = 1;
            say(L(k(25100), "* (You throw a dollar into the hole.)",
                  "* （あなに 1ドル なげこんだ。）"));
            say(L(k(25101), "* (The hole is full.)", "* （あなは いっぱいになった。）"));
        } else {
            say(L(k(25110), "* (You don't have a dollar.)", "* （1ドルも 持っていない。）"));
            say(L(k(25111), "* (The hole seems disappointed.)",
                  "* （あなは がっかりしているようだ。）"));
        }
    } else {
        // Keeping the dollar leaves tutorialhole at 0, so the sign and its question come up again
        // next time.
        say(L(k(25120), "* (You keep your dollar.)", "* （1ドルは とっておいた。）"));
    }
    close();
}

// ---- The snack in the stump ----

DIALOGUE(255) {
    // Three answers, so choice() below gets 3. In 256 akwen is index 0, the player is 1, and
    // declining is taken by the else branch.
    labels(L(k(25590), "Akwen#tries it", "アクウェンが#食べる"),
           L(k(25591), "Try it", "自分が#食べる"), L(k(25592), "Decline", "ことわる"));
    say(L(k(25500), "* What are you two up to? Some evil scheme?",
          "* 二人とも 何してるの？ 悪だくみ？"));
    // Three characters trade short lines here, so face() is called at each change of speaker and
    // holds for the lines that follow. A line moved or added has to stay below the right call, or
    // it will be given to the previous speaker.
    face("zunka", 0);
    say(L(k(25501), "* Evil? Nah.", "* 悪だくみ？ ちがう。"));
    say(L(k(25502), "* We found a treasure in this stump.",
          "* この切り株で 宝物を 見つけたんだ。"));
    face("akwen", 0);
    say(L(k(25503), "* A treasure?", "* 宝物？"));
    face("zunka", 0);
    say(L(k(25504), "* It's a cake. We're eating it.", "* ケーキだよ。食べてる。"));
    face("hoxby", 0);
    say(L(k(25505), "* It's DELICIOUS.", "* うまいぞ。"));
    face("akwen", 0);
    say(L(k(25506), "* Someone hid that there...", "* だれかが そこに かくしたのでは……"));
    face("hoxby", 0);
    say(L(k(25507), "* Finders keepers!", "* 見つけたもん勝ち！"));
    face("akwen", 0);
    say(L(k(25508), "* Well...", "* まあ……"));
    face("hoxby", 0);
    say(L(k(25509), "* Want some?", "* 食うか？"));
    face("akwen", 0);
    say(L(k(25510), "* Vrell, do you want to try it?", "* ヴレル、食べてみますか？"));
    choice(3);
}

DIALOGUE(256) {
    // Set before the branches, so it records that the question was answered, not which answer was
    // given: declining stores the same 1 as letting akwen taste the cake.
    global.flag[akwen_choice256] = 1;
    if (global.choice == 0) {
        face("akwen", 0);
        say(L(k(25600), "* Me? Well, if Vrell insists...", "* 私ですか？ ヴレルが そう言うなら……"));
        say(L(k(25601), "* (munch)", "* （もぐもぐ）"));
        face("hoxby", 0);
        say(L(k(25602), "* Well?", "* どうだ？"));
        say(L(k(25603), "* WELL?", "* どうなんだ？"));
        face("akwen", 0);
        say(L(k(25604), "* It's... rather stale.", "* ……ちょっと かたいですね。"));
        say(L(k(25605), "* And a little mossy.", "* それに 少し こけが。"));
        face("zunka", 0);
        say(L(k(25606), "* That's the best part.", "* そこが うまいんだよ。"));
        face("hoxby", 0);
        say(L(k(25607), "* The moss is the flavour!", "* こけが 味なんだ！"));
        face("zunka", 0);
        say(L(k(25608), "* See? He gets it.", "* ほらな？ わかってる。"));
    } else if (global.choice == 1) {
        // The player's own bite is told in parentheses, and zunka and hoxby react afterwards. No
        // item, money or further flag changes in any of the three outcomes, so the answer affects
        // just the lines spoken.
        say(L(k(25610), "* (You take a bite.)", "* （ひとくち 食べた。）"));
        say(L(k(25611), "* (It's stale.)", "* （かたい。）"));
        say(L(k(25612), "* (And mossy.)", "* （しかも こけだらけ。）"));
        say(L(k(25613), "* (You feel strangely at home.)", "* （なぜか 落ちつく。）"));
        face("zunka", 0);
        say(L(k(25614), "* Ha! Look at that face!", "* ハハ！ その顔！"));
        face("hoxby", 0);
        say(L(k(25615), "* A true stump eater!", "* 本物の 切り株食いだ！"));
    } else {
        face("zunka", 0);
        say(L(k(25620), "* More for me, then.", "* じゃあ おれが 食う。"));
        say(L(k(25621), "* (munch munch)", "* （もぐもぐもぐ）"));
        face("hoxby", 0);
        say(L(k(25622), "* HEY! Save some!", "* おい！ 残しとけ！"));
        face("zunka", 0);
        say(L(k(25623), "* Too slow.", "* おそい。"));
        face("hoxby", 0);
        say(L(k(25624), "* NOOOO!", "* うそだーー！"));
        face("zunka", 0);
        say(L(k(25625), "* It was mossy anyway.", "* どうせ こけだらけだったし。"));
        face("hoxby", 0);
        say(L(k(25626), "* The moss was the best part...", "* こけが 一番 うまいのに……"));
    }
    close();
}
