// The mansion scenes' choices, the secret route's old machine, the cafe waiter, the painting
// quiz, the music shop's bagel vendors, the light-world books, clerk and piano, and the city's
// switch puzzle, ring, hidden man, rival, nameplates and ferris-wheel advert.
#include <cstdint>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/prompts.h"
#include "game/core/sideb.h"
#include "game/core/trophies.h"
#include "game/cutscene/scene_functions.h"
#include "game/items/items.h"
#include "game/save/save_slot.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"

using namespace dlg;


// ---- The boat ride with Akwen ----

DIALOGUE(1114) {
    // This script only acts on an answer already stored in global.choice. Replies that show no
    // text end with shut() or blank_shut(), while replies that queue lines with say() end with
    // close() once the last line is in.
    shut();
    // All three answers lead to the same step, 20. The range test means a value outside 0 to 2
    // closes the box but leaves the scene's con as it was.
    if (global.choice >= 0 && global.choice <= 2) set_all("obj_ch2_scene21_loop", "con", 20);
}

// Questions and replies come in pairs: this script asks, and 1116 reads the answer from
// global.choice. The index follows the order of labels(), so "You're you too" is 0 and "..." is 1.
// Reordering the labels would swap the replies without any error.
DIALOGUE(1115) {
    // Text keys are built from the script number: 1115 * 100 = 111500 is the first spoken line,
    // and 90 upwards is used for labels, so 111590 and 111591 here. In reply scripts each branch
    // usually starts on a new ten, as with 111600 and 111610 in 1116. Each key must stay unique to
    // its text.
    labels(L(k(111590), "You're#you too", "きみも#きみだ"), L(k(111591), "...", "……"));
    scr_speaker("akwen");
    say(L(k(111500), "* It's nice that you're you, Vrell.", "* ヴレルが ヴレルで よかったです。"));
    // The count passed to choice() has to match the number of labels set above it, two here. It
    // comes after the last say(), so the question is read before the answers are offered.
    choice(2);
}

DIALOGUE(1116) {
    scr_speaker("akwen");
    // Only answer 0 is tested; anything else falls into the silent reply, so one branch or the
    // other is sure to run.
    if (global.choice == 0) {
        say(L(k(111600), "* Me too?", "* 私も？"));
        say(L(k(111601), "* ...", "* ……"));
        say(L(k(111602), "* Vrell, I...", "* ヴレル、私……"));
        say(L(k(111603), "* I don't know what to say.", "* 何と言えばいいか わかりません。"));
        say(L(k(111604), "* Thank you.", "* ありがとう。"));
        say(L(k(111605), "* Truly.", "* 本当に。"));
    } else {
        say(L(k(111610), "* ...", "* ……"));
        say(L(k(111611), "* Ha ha.", "* ふふ。"));
        say(L(k(111612), "* That silence...", "* その だまりかた……"));
        say(L(k(111613), "* It's just like you.", "* まさに ヴレルですね。"));
        say(L(k(111614), "* You never need many words.",
              "* あなたは 言葉を たくさん 必要としない。"));
        say(L(k(111615), "* I like that.", "* 私は そこが 好きです。"));
        say(L(k(111616), "* Very much.", "* とても。"));
    }
    close();
    // Both replies meet here, so the ride resumes from step 28 whatever was said. The step is set
    // after close(), once all the lines are queued.
    set_all("obj_ch2_scene21_loop", "con", 28);
}

// Akwen speaks first and the four poses are offered after her lines. The order of the labels
// matters more than usual here, because 1118 turns the index straight into the value it hands to
// the scene.
DIALOGUE(1117) {
    labels(L(k(111790), "Don't#pose", "ポーズ#しない"), L(k(111791), "Hug", "ハグ"),
           L(k(111792), "Peace sign", "ピース"), L(k(111793), "Rude gesture", "失礼なポーズ"));
    scr_speaker("akwen");
    say(L(k(111700), "* Oh, the ride is ending.", "* あ、もうすぐ 終わりですね。"));
    say(L(k(111701), "* There's a camera ahead. Should we pose?",
          "* この先に カメラが あります。 ポーズしましょうか？"));
    choice(4);
}

DIALOGUE(1118) {
    shut();
    // The pose is passed on as the index plus one: "Don't pose" is 0 and becomes 1, "Rude gesture"
    // is 3 and becomes 4. A real answer therefore cannot be confused with 0, and an index outside
    // 0 to 3 writes nothing.
    if (global.choice >= 0 && global.choice <= 3)
        set_all("obj_ch2_scene21_loop", "photocon", global.choice + 1);
}

// ---- Ivrana's branch ----

DIALOGUE(1119) {
    labels(L(k(111990), "Dark#world", "ダーク#ワールド"),
           L(k(111991), "Evil queen's#castle", "悪の女王の#城"));
    scr_speaker("zunka");
    say(L(k(111900), "* Uh...", "* えっと……"));
    choice(2);
}

// The answer to 1119 is not read. Both choices close the box and move the scene to step 10, so any
// difference between them would have to be added here.
DIALOGUE(1120) {
    shut();
    set_all("obj_ch2_scene23b", "con", 10);
}

DIALOGUE(1121) {
    labels(L(k(112190), "Eat the#wheel", "観覧車を#食べる"),
           L(k(112191), "Become a#cloud", "雲になる"));
    scr_speaker("zunka");
    say(L(k(112100), "* Hey, Vrell.", "* なあ、ヴレル。"));
    say(L(k(112101), "* What would you do up here?", "* ここで おまえなら どうする？"));
    choice(2);
}

// One line answers both choices of 1121, so global.choice is not consulted. The script sets no
// speaker of its own, unlike most replies that have text.
DIALOGUE(1122) {
    say(L(k(112200), "* Heh. Maybe you wouldn't know either.",
          "* へっ。おまえにも わかんないか。"));
    close();
    // The replies 1122, 1124, 1126 and 1128 step this one scene object through con 10, 20, 30 and
    // 40 in turn. The values mark places in a single sequence, so renumbering one means changing
    // the scene to match.
    set_all("obj_ch2_scene23c", "con", 10);
}

DIALOGUE(1123) {
    labels(L(k(112390), "Scream", "さけぶ"), L(k(112391), "Jump", "とびおりる"));
    scr_speaker("zunka");
    say(L(k(112300), "* ...", "* ……"));
    choice(2);
}

// Screaming and jumping have the same result: the choice is ignored and the scene goes on to step
// 20.
DIALOGUE(1124) {
    shut();
    set_all("obj_ch2_scene23c", "con", 20);
}

DIALOGUE(1125) {
    labels(L(k(112590), "Romantic", "ロマンチック"), L(k(112591), "Cool", "クール"));
    scr_speaker("zunka");
    say(L(k(112500), "* What do I think? Uh...", "* おれが どう思うか？ えっと……"));
    choice(2);
}

// As with the other questions in this scene, either answer leads on to the same step, here 30.
DIALOGUE(1126) {
    shut();
    set_all("obj_ch2_scene23c", "con", 30);
}

DIALOGUE(1127) {
    // Both labels show the same word on purpose of the scene's flow: 1128 treats them alike. They
    // still have separate keys, so a translation can word them differently.
    labels(L(k(112790), "Lie", "うそをつく"), L(k(112791), "Lie", "うそをつく"));
    scr_speaker("zunka");
    say(L(k(112700), "* ...", "* ……"));
    choice(2);
}

DIALOGUE(1128) {
    shut();
    set_all("obj_ch2_scene23c", "con", 40);
}

// ---- The secret route: the aftermath and the old machine ----

DIALOGUE(1129) {
    labels(L(k(112990), "Yes", "うん"), L(k(112991), "No", "ううん"));
    scr_speaker("zunka");
    say(L(k(112900), "* Hey.", "* おい。"));
    say(L(k(112901), "* You've got goosebumps.", "* 鳥肌 立ってるぞ。"));
    say(L(k(112902), "* You all right?", "* だいじょうぶか？"));
    choice(2);
}

// This is a question whose answer does split the scene: "Yes" goes to step 10 and "No" to step 20.
// Any other value closes the box and leaves con alone.
DIALOGUE(1130) {
    shut();
    if (global.choice == 0) set_all("obj_ch2_sceneex3", "con", 10);
    if (global.choice == 1) set_all("obj_ch2_sceneex3", "con", 20);
}

DIALOGUE(1131) {
    labels(L(k(113190), "Yes", "はい"), L(k(113191), "No", "いいえ"));
    // The speaker "no_name" is used for narration, which the text also marks by putting the whole
    // line in parentheses. Characters' lines use their own speaker name instead.
    scr_speaker("no_name");
    say(L(k(113100), "* (Something shines inside the old machine. Take it?)",
          "* （古い機械の中で 何かが 光っている。取る？）"));
    choice(2);
}

DIALOGUE(1132) {
    if (global.choice == 0) {
        sound("snd_item");
        // The check keeps a second EmptyDisk out of the key items if the script runs while one is
        // already held. The sound and the message below do not depend on it, so they play either
        // way.
        if (scr_keyitemcheck(self, 10) == 0) scr_keyitemget(self, 10);
        // The object is named by type, not by instance, so this is not limited to one particular
        // sprite in the room. Keep that in mind before placing other objects of this type beside
        // the machine.
        destroy_all("obj_npc_room_animated");
        // Setting read back to 0 makes the readable zone start from its unread state after the
        // item has been taken. Declining skips this along with the rest and leaves the room as it
        // was.
        set_all("obj_readable_room1", "read", 0);
        scr_speaker("no_name");
        say(L(k(113200), "* (The EmptyDisk was added to your KEY ITEMs.)",
              "* （カラッポディスクを だいじなものに くわえた。）"));
        close();
    } else {
        shut();
    }
}

// The question names the LoadedDisk but does not check for it, so whatever starts this script has
// to make sure the player holds one. 1134 removes it without a further test.
DIALOGUE(1133) {
    labels(L(k(113390), "Yes", "はい"), L(k(113391), "No", "いいえ"));
    scr_speaker("no_name");
    say(L(k(113300), "* (There's a slot for a disk.)", "* （ディスクを 入れる すきまがある。）"));
    say(L(k(113301), "* (Insert the LoadedDisk?)", "* （ロードディスクを 入れる？）"));
    choice(2);
}

DIALOGUE(1134) {
    if (global.choice == 0) {
        // The checkpoint is written first, so it still holds the disk.
        scr_tempsave();
        // Key item 11 is the LoadedDisk, a different id from the EmptyDisk, which 1132 gives as
        // 10. Everything from this line on, including the progress flag, happens after the
        // checkpoint, so reloading that checkpoint returns to the moment before the disk went in.
        scr_keyitemremove(self, 11);
        // The scene's music object gets its step before the narration is queued, so it does not
        // wait for the lines that say nothing happened.
        set_all("obj_ch2_sceneex2_mus", "con", 10);
        destroy_all("obj_npc_room_animated");
        set_all("obj_readable_room1", "read", 0);
        // Progress is only raised when the disk goes in. Answering "No" takes the branch below,
        // which changes no flag, item or object.
        global.flag[salesmanprogress] = 8;
        scr_speaker("no_name");
        say(L(k(113400), "* (The disk slides in.)", "* （ディスクが すべりこんだ。）"));
        say(L(k(113401), "* (...)", "* （……）"));
        say(L(k(113402), "* (Nothing happens.)", "* （何も 起きない。）"));
        close();
    } else {
        shut();
    }
}

// ---- The castle-town cafe's waiter ----

DIALOGUE(1135) {
    labels(L(k(113590), "Recruits", "なかま"), L(k(113591), "Recommend", "おすすめ"),
           L(k(113592), "Leave", "去る"));
    scr_speaker("no_name");
    // The flag separates the first visit from later ones. It is set before any line is queued, so
    // a second talk gives the short greeting even if the choice that follows is "Leave".
    if (global.flag[tuxlettalk1135] == 0) {
        global.flag[tuxlettalk1135] = 1;
        // The first greeting has two versions with the same opening lines. Only a value of exactly
        // 1 counts as the waiter's staff being recruited; any other value gives the version where
        // he worked alone.
        if (global.flag[recruit_tuxlet] == 1) {
            say(L(k(113500), "* Welcome, boss.", "* いらっしゃいませ、ボス。"));
            say(L(k(113501), "* There was a troublemaker in the cafe earlier.",
                  "* 先ほど カフェに 困った客が おりまして。"));
            say(L(k(113502), "* My staff dealt with it.",
                  "* わたくしの スタッフが 対処いたしました。"));
            say(L(k(113503), "* Swiftly. Politely.", "* すばやく。ていねいに。"));
            say(L(k(113504), "* So please, relax.", "* ですから どうぞ おくつろぎください。"));
            say(L(k(113505), "* What may I do for you?", "* ご用件は？"));
        } else {
            say(L(k(113510), "* Welcome, boss.", "* いらっしゃいませ、ボス。"));
            say(L(k(113511), "* There was a troublemaker in the cafe earlier.",
                  "* 先ほど カフェに 困った客が おりまして。"));
            say(L(k(113512), "* I dealt with it alone.", "* わたくし ひとりで 対処いたしました。"));
            say(L(k(113513), "* It was... tiring.", "* ……つかれました。"));
            say(L(k(113514), "* I miss my staff.", "* スタッフが 恋しいです。"));
            say(L(k(113515), "* Wherever they may be.", "* どこに いるのやら。"));
            say(L(k(113516), "* What may I do for you?", "* ご用件は？"));
        }
    } else {
        say(L(k(113520), "* Welcome back, boss.", "* おかえりなさいませ、ボス。"));
    }
    // The choice sits outside the branches, so all three greetings end in the same three options
    // and 1136 can handle them without knowing which was shown.
    choice(3);
}

DIALOGUE(1136) {
    scr_speaker("no_name");
    if (global.choice == 0) {
        // The menu's type is set only if make() returned an instance. The box is shut in either
        // case, so a failed creation does not leave the dialogue open.
        if (eng::Instance* m = make("obj_fusionmenu", 0, 0)) m->set_var("type", 3);
        shut();
    }
    if (global.choice == 1) {
        // The list holds the ids that can be recommended to. Slot 0 is filled in advance with 1,
        // so there is something to pick even with nobody else in the party, and the four slots are
        // just enough for ids 1 to 4.
        int list[4] = {1, 0, 0, 0};
        int n = 1;
        // Members are packed without gaps and n counts the filled slots. With 2 and 4 present the
        // list becomes 1, 2, 4, 0 and n is 3, so the unused zero at the end lies beyond the last
        // valid index.
        for (int who : {2, 3, 4})
            if (in_party(who)) list[n++] = who;
        eng::randomize();
        // The bound is n - 1, the last filled index. With n at 3 that is 2, and with the lone
        // entry n is 1 and the bound is 0, which leaves only id 1. Passing n itself would let the
        // draw reach an empty slot.
        const int pick = list[int(eng::irandom(n - 1))];
        // The chain tests 1, 2 and 3 and leaves 4 to the final else. That is sound only while the
        // list can hold nothing but 1 to 4; a new member id would need its own branch before the
        // else.
        if (pick == 1) {
            say(L(k(113600), "* For you, boss: the house coffee.",
                  "* ボスには ハウスコーヒーを。"));
            say(L(k(113601), "* Bitter, quiet, dependable.",
                  "* にがくて しずかで たよりになります。"));
        } else if (pick == 2) {
            say(L(k(113610), "* For the purple one: the spicy pancake tower.",
                  "* 紫の方には 激辛パンケーキタワーを。"));
            say(L(k(113611), "* It is on fire. She will like that.",
                  "* 燃えております。お好きでしょう。"));
        } else if (pick == 3) {
            say(L(k(113620), "* For the prince: the herbal tea.",
                  "* 王子さまには ハーブティーを。"));
            say(L(k(113621), "* Served with a very small cake.",
                  "* とても小さな ケーキを そえて。"));
        } else {
            say(L(k(113630), "* For the young lady: the strawberry parfait.",
                  "* お嬢さまには イチゴパフェを。"));
            say(L(k(113631), "* Elegant, and only slightly sticky.",
                  "* 上品で ほんの少しだけ べたつきます。"));
        }
        close();
    }
    // The three answers are tested with separate ifs, not an else chain, and each closes the
    // dialogue in its own way. An index outside 0 to 2 would match none of them.
    if (global.choice == 2) shut();
}

// ---- The painting quiz ----

namespace {
// The three painting questions share one set of labels, which is why the keys belong to 1141 even
// when 1142 or 1143 calls this. The order fixes the answer numbers: Left 0, Right 1, Top 2, Bottom
// 3.
void quiz_labels() {
    labels(L(k(114190), "Left", "左"), L(k(114191), "Right", "右"), L(k(114192), "Top", "上"),
           L(k(114193), "Bottom", "下"));
}
// Each way out of the quiz ends here: refusing to help, a wrong answer at any stage, and the last
// question whether right or wrong. It is called after close(), so the manager's step changes once
// his lines are queued.
void manager_fights() { set_all("obj_npc_zinkatmanager", "con", 1); }
}  // namespace

DIALOGUE(1140) {
    labels(L(k(114090), "Yes", "はい"), L(k(114091), "No", "いいえ"));
    scr_speaker("noone");
    say(L(k(114000), "* You're here for the appointment. Good.", "* 約束の方ですね。けっこう。"));
    say(L(k(114001), "* Will you help me organise the paintings?",
          "* 絵の整理を 手伝っていただけますか？"));
    choice(2);
}

// Each quiz script judges the previous question and then asks the next. Here global.choice is
// still the yes or no from 1140; the painting picked in answer to this question is judged by 1142.
DIALOGUE(1141) {
    quiz_labels();
    scr_speaker("noone");
    if (global.choice == 0) {
        say(L(k(114100), "* Excellent.", "* すばらしい。"));
        say(L(k(114101), "* First question.", "* 第一問。"));
        say(L(k(114102), "* Which painting's name comes first in alphabetical order?",
              "* アルファベット順で 最初に来る 絵は どれ？"));
        choice(4);
    } else {
        say(L(k(114110), "* You came all this way to say no?",
              "* わざわざ ことわりに 来たのですか？"));
        say(L(k(114111), "* How rude.", "* 失礼な。"));
        close();
        manager_fights();
    }
}

DIALOGUE(1142) {
    quiz_labels();
    scr_speaker("noone");
    // The right answer to the first question is Left, index 0. Any other painting ends the quiz at
    // once, with no second try in this script.
    if (global.choice == 0) {
        say(L(k(114200), "* Correct.", "* 正解。"));
        say(L(k(114201), "* Next question.", "* 次の問題。"));
        say(L(k(114202), "* Which one is third in alphabetical order?",
              "* アルファベット順で 三番目は どれ？"));
        choice(4);
    } else {
        say(L(k(114210), "* Incorrect.", "* 不正解。"));
        say(L(k(114211), "* I had such high hopes.", "* 期待していたのに。"));
        close();
        manager_fights();
    }
}

DIALOGUE(1143) {
    quiz_labels();
    scr_speaker("noone");
    // The right answer to the second question is Bottom, index 3 in quiz_labels(). Changing the
    // label order means changing this number and the ones in 1142 and 1144.
    if (global.choice == 3) {
        say(L(k(114300), "* Correct again.", "* また 正解。"));
        say(L(k(114301), "* Last question.", "* 最後の問題。"));
        say(L(k(114302), "* Which painting is fourth?", "* 四番目の 絵は どれ？"));
        choice(4);
    } else {
        say(L(k(114310), "* Incorrect.", "* 不正解。"));
        say(L(k(114311), "* So close, too.", "* おしかったのに。"));
        close();
        manager_fights();
    }
}

DIALOGUE(1144) {
    scr_speaker("noone");
    if (global.choice == 0) {
        // The flag records how the last question went: 1 for the right painting, Left, and 2 for
        // the near miss, Right. Top and Bottom leave it as it was, and so does every earlier exit
        // from the quiz.
        global.flag[quizanswer] = 1;
        say(L(k(114400), "* Correct!", "* 正解！"));
        say(L(k(114401), "* The paintings are in perfect order.",
              "* 絵は 完ぺきに ならびました。"));
    } else if (global.choice == 1) {
        global.flag[quizanswer] = 2;
        say(L(k(114410), "* That's number 2.", "* それは 二番です。"));
        say(L(k(114411), "* Not number 4.", "* 四番では ありません。"));
    } else {
        say(L(k(114420), "* Incorrect.", "* 不正解。"));
        say(L(k(114421), "* After all that.", "* ここまで 来て。"));
    }
    close();
    // Even a perfect score ends with the manager's fight. The answers change only the closing
    // lines and the quizanswer flag, so later code has to look at that flag to tell the outcomes
    // apart.
    manager_fights();
}

// ---- The music shop's bagel vendors ----

DIALOGUE(1145) {
    labels(L(k(114590), "Buy", "買う"), L(k(114591), "Don't buy", "買わない"));
    scr_speaker("no_name");
    // The money display is created before the question, so the player's gold can be seen while the
    // price is being discussed.
    make("obj_moneydisplay", 0, 0);
    // The small faces are set up before any text that carries the \m1 to \m3 codes, which mark
    // which of the vendors is speaking.
    scr_miniface_init_ruzer();
    // The vendor is found by sprite, because the object type is shared: 1147 looks up the same
    // type with another sprite. A talked value of 0 gives the full introduction, and anything else
    // gives only the price.
    if (field_of_showing("obj_npc_room_animated", "spr_npc_hatguy", "talked") == 0) {
        say(L(k(114500), "\\m1* Oh, hey. We're on break.", "\\m1* よう。今 休けい中なんだ。"));
        say(L(k(114501), "\\m2* The minion said we could sell bagels.",
              "\\m2* 手下が ベーグル売っていいって。"));
        say(L(k(114502), "\\m3* CD Bagels. 400 each.", "\\m3* CDベーグル。ひとつ400。"));
    } else {
        say(L(k(114510), "\\m1* A bagel? 400.", "\\m1* ベーグル？ 400だ。"));
    }
    choice(2);
}

DIALOGUE(1146) {
    scr_speaker("no_name");
    // The price is tested before the item is handed over. Exactly 400 gold is enough; with 399 the
    // script goes on to the "Short on cash" branch and nothing is given.
    if (global.choice == 0 && global.gold >= 400) {
        // The purchase is attempted first and the gold taken afterwards. The returned text is kept
        // so that it can be shown after the thanks.
        const std::string got = scr_itemget_anytype_text(self, 16, "item");
        // This has to be read straight after the item call, since it reports whether that attempt
        // found space. With a full inventory the 400 gold is not touched.
        if (noroom(self) == 0) {
            global.gold -= 400;
            sound("snd_purchase");
            say(L(k(114600), "\\m1* Thanks!", "\\m1* まいど！"));
            put(got);
        } else {
            say(L(k(114610), "\\m2* No room for it?", "\\m2* 入る場所が ない？"));
            say(L(k(114611), "\\m3* Come back lighter.", "\\m3* 身軽になって また来な。"));
            close();
        }
    } else if (global.choice == 0) {
        say(L(k(114620), "\\m1* Short on cash?", "\\m1* お金 足りない？"));
        say(L(k(114621), "\\m2* The price stands.", "\\m2* 値段は 変わらないぜ。"));
        close();
    } else {
        say(L(k(114630), "\\m3* No bagel?", "\\m3* ベーグル いらない？"));
        say(L(k(114631), "\\m1* Suit yourself.", "\\m1* お好きに。"));
        close();
    }
}

DIALOGUE(1147) {
    labels(L(k(114790), "400#bagels", "ベーグル#400個"), L(k(114791), "1 bagel", "ベーグル#1個"),
           L(k(114792), "Don't buy", "買わない"));
    scr_speaker("no_name");
    make("obj_moneydisplay", 0, 0);
    scr_miniface_init_ruzer();
    // Same lookup as in 1145, but with this vendor's own sprite, so having spoken to one seller
    // does not shorten the other's introduction.
    if (field_of_showing("obj_npc_room_animated", "spr_npc_qq", "talked") == 0) {
        say(L(k(114700), "* Q_Q: Bagels. One for 400.", "* Q_Q：ベーグル。ひとつ 400。"));
        say(L(k(114701), "\\m1* No, no, 400 for 80!", "\\m1* ちがう、400個で 80だ！"));
        say(L(k(114702), "* Q_Q: One bagel. Or 400 bagels. For 80.",
              "* Q_Q：ベーグル1個。または 400個。80で。"));
    } else {
        say(L(k(114710), "* Q_Q: One bagel or 400 bagels. 80.",
              "* Q_Q：ベーグル1個か 400個。80。"));
    }
    choice(3);
}

DIALOGUE(1148) {
    // Choosing 400 bagels buys nothing here. No gold is taken and no item is given; the door
    // object is moved to step 1 and takes over from there.
    if (global.choice == 0) {
        shut();
        set_all("obj_npc_musical_door", "con", 1);
    }
    if (global.choice == 1) {
        // The bagel is given before money is considered, because the outcome depends first on
        // space and only then on gold. The same item id, 16, is sold for 400 in 1146.
        scr_itemget(self, 16);
        if (noroom(self) == 0) {
            // The count goes up only for a bagel that fitted, and it includes free ones. A refusal
            // for lack of space leaves it unchanged.
            global.flag[qqbagelcount] += 1;
            // Too little gold does not stop this sale. With 80 the player pays and ends at 0; with
            // 79 the bagel is free and all 79 are kept.
            if (global.gold >= 80) {
                global.gold -= 80;
                sound("snd_purchase");
                scr_speaker("no_name");
                say(L(k(114800), "* (You paid $80.)", "* （80ドル はらった。）"));
                say(L(k(114801), "\\m1* Pleasure!\t\\m2Crunch responsibly.",
                      "\\m1* まいど！\t\\m2よくかんでね。"));
            } else {
                sound("snd_purchase");
                scr_speaker("q_q");
                say(L(k(114810), "* Q_Q: Free.", "* Q_Q：タダ。"));
                narrator();
                say(L(k(114811), "* (You got a bagel.)", "* （ベーグルを もらった。）"));
            }
        } else {
            scr_speaker("no_name");
            say(L(k(114820), "\\m1* No room? Then no bagel.",
                  "\\m1* 場所がない？ じゃあ ベーグルもなし。"));
        }
        // Paid, free and no-room outcomes all close here, so none of them needs its own call.
        close();
    }
    if (global.choice == 2) {
        scr_speaker("q_q");
        say(L(k(114830), "* Q_Q: ...", "* Q_Q：……"));
        close();
    }
}

// ---- Light-world town ----

DIALOGUE(1149) {
    labels(L(k(114990), "Lending#card", "貸し出し#カード"), L(k(114991), "Pages", "ページ"));
    scr_speaker("no_name");
    say(L(k(114900), "* (A book for monsters: \"Caring For Your Human\".)",
          "* （モンスター向けの本：『人間の おせわ』。）"));
    say(L(k(114901), "* (Look at...)", "* （見るのは……）"));
    choice(2);
}

DIALOGUE(1150) {
    scr_speaker("no_name");
    // Only the lending card is tested for. The other answer, the pages, is the fallback, and both
    // end in the shared close() below.
    if (global.choice == 0) {
        say(L(k(115000), "* (The lending card is full of one name.)",
              "* （貸し出しカードは 同じ名前で うまっている。）"));
        say(L(k(115001), "* (Your mother borrowed it many times, years ago.)",
              "* （何年も前、母が 何度も 借りていた。）"));
    } else {
        say(L(k(115010), "* (Photos of strangers, smiling with their humans.)",
              "* （知らない人たちが 人間と ほほえむ写真。）"));
        say(L(k(115011), "* (You shut the book.)", "* （本を とじた。）"));
    }
    close();
}

DIALOGUE(1151) {
    labels(L(k(115190), "Read", "読む"), L(k(115191), "Don't", "読まない"));
    scr_speaker("no_name");
    say(L(k(115100), "* (The first book about SOULs. Read it?)",
          "* （ソウルについての 最初の本。読む？）"));
    choice(2);
}

DIALOGUE(1152) {
    // Declining shows no text, so the speaker is set only inside the reading branch and the other
    // one just shuts the box.
    if (global.choice == 0) {
        scr_speaker("no_name");
        say(L(k(115200), "* (The SOUL has had many names.)",
              "* （ソウルには 多くの 名前があった。）"));
        say(L(k(115201), "* (A spark. A seed. A heart.)", "* （火花。種。心。）"));
        say(L(k(115202), "* (One old scholar simply called it \"the part that stays\".)",
              "* （ある学者は ただ「のこる部分」と 呼んだ。）"));
        say(L(k(115203), "* (The rest of the page is a doodle of a cat.)",
              "* （ページの残りは ネコの らくがきだ。）"));
        close();
    } else {
        shut();
    }
}

DIALOGUE(1153) {
    // Four answers are offered, and 1154 handles the last one, "Nothing", as its final else.
    labels(L(k(115390), "#Occupation", "仕事"), L(k(115391), "#See brother", "お兄さん"),
           L(k(115392), "Buy things", "買い物"), L(k(115393), "Nothing", "なんでもない"));
    scr_speaker("wibb");
    say(L(k(115300), "* Welcome! How can I help?", "* いらっしゃい！ 何にしましょう？"));
    choice(4);
}

DIALOGUE(1154) {
    scr_speaker("wibb");
    if (global.choice == 0) {
        // The talk swaps speaker with face() before each line, replacing the "wibb" speaker set at
        // the top. A line inserted without its own face() would be spoken by whoever came before
        // it.
        face("zunka", 0);
        say(L(k(115400), "* So you work here?", "* ここで 働いてるのか？"));
        face("wibb", 0);
        say(L(k(115401), "* No, my brother works here.", "* いや、働いてるのは 兄だよ。"));
        face("zunka", 0);
        say(L(k(115402), "* You're behind the counter.", "* カウンターに いるじゃん。"));
        face("wibb", 0);
        say(L(k(115403), "* I'm standing in for him.", "* 兄の 代わりなんだ。"));
        face("zunka", 0);
        say(L(k(115404), "* So you work here.", "* じゃあ 働いてるんだろ。"));
        face("wibb", 0);
        say(L(k(115405), "* No, I'm covering.", "* いや、代打だよ。"));
        face("zunka", 0);
        say(L(k(115406), "* Do you get paid?", "* 給料 出るのか？"));
        face("wibb", 0);
        say(L(k(115407), "* Yes.", "* 出る。"));
        face("zunka", 0);
        say(L(k(115408), "* Then you WORK HERE.", "* なら 働いてるんだよ。"));
        face("wibb", 0);
        say(L(k(115409), "* My brother works here. I just get paid here.",
              "* 働いてるのは兄。ぼくは ここで 給料をもらうだけ。"));
        face("zunka", 0);
        say(L(k(115410), "* ...", "* ……"));
        face("wibb", 0);
        say(L(k(115411), "* Glad we cleared that up!", "* はっきりして よかった！"));
        face("zunka", 0);
        say(L(k(115412), "* We didn't.", "* してない。"));
    } else if (global.choice == 1) {
        // The reply about the brother depends on how far the player has got with this shopkeeper.
        // Any value other than exactly 1 gives the short brush-off at the end, which sets no flag.
        const double talked = num_field(first("obj_npc_conbini"), "talked");
        if (talked == 1) {
            // There are two ways into the special reply. A grocertalk value of 2 is enough on any
            // platform; on console a finished game is enough without it. A finished game
            // elsewhere, with grocertalk at 1, gets the "regular guy" talk.
            if (global.flag[grocertalk] == 2 || (global.is_console && global.game_won)) {
                // Only this version sets the flag, so grocerbrother shows that the player was told
                // the brother could not be met today, not merely that they asked.
                global.flag[grocerbrother] = 1;
                say(L(k(115420), "* My brother?", "* 兄？"));
                say(L(k(115421), "* He's not here today.", "* 今日は いないんだ。"));
                say(L(k(115422), "* He's... busy.", "* いそがしくてね。"));
                say(L(k(115423), "* You can't meet him today.", "* 今日は 会えないよ。"));
                say(L(k(115424), "* Maybe another day.", "* また いつか。"));
                say(L(k(115425), "* He'd like you, I think.", "* 兄は きみを 気に入ると思うな。"));
            } else {
                say(L(k(115430), "* My brother? Oh, he's nothing special.",
                      "* 兄？ ああ、たいしたこと ないよ。"));
                say(L(k(115431), "* Just a regular guy.", "* ふつうの やつさ。"));
                say(L(k(115432), "* Regular height.", "* ふつうの 背たけ。"));
                say(L(k(115433), "* Regular hat.", "* ふつうの ぼうし。"));
                say(L(k(115434), "* Regular store.", "* ふつうの 店。"));
                say(L(k(115435), "* Why do you ask?", "* なんで 聞くの？"));
                say(L(k(115436), "* Do YOU have a brother?", "* きみには 兄弟が いる？"));
                say(L(k(115437), "* Oh, right. You do.", "* あ、そうか。いるんだった。"));
                say(L(k(115438), "* What's he like?", "* どんな人？"));
                say(L(k(115439), "* Regular?", "* ふつう？"));
                say(L(k(115440), "* ...", "* ……"));
                say(L(k(115441), "* Brothers are funny like that.",
                      "* 兄弟って そういうもんだよね。"));
                say(L(k(115442), "* Anyway! Buy something!", "* とにかく！ 何か 買ってって！"));
            }
        } else {
            say(L(k(115450), "* My brother?", "* 兄？"));
            say(L(k(115451), "* He'll have to wait.", "* それは またこんど。"));
            say(L(k(115452), "* I'm on the clock.", "* 今は 仕事中だから。"));
            say(L(k(115453), "* Sort of.", "* いちおう。"));
        }
    } else if (global.choice == 2) {
        say(L(k(115460), "* Pick something up, bring it to the counter.",
              "* ほしいものを 取って カウンターへ。"));
        say(L(k(115461), "* I say a number. You say \"okay\".",
              "* ぼくが 値段を言う。きみは「いいよ」と言う。"));
        say(L(k(115462), "* That's how stores work!", "* それが お店ってものさ！"));
    } else {
        say(L(k(115470), "* Okay! Come again!", "* わかった！ また来てね！"));
    }
    // All answers queue at least one line, so a single close() at the end serves the whole chain.
    close();
}

DIALOGUE(1155) {
    labels(L(k(115590), "Play", "ひく"), L(k(115591), "Don't", "ひかない"));
    scr_speaker("zunka");
    say(L(k(115500), "* Hey, can you play the piano?", "* なあ、ピアノ ひけるのか？"));
    choice(2);
}

DIALOGUE(1156) {
    if (global.choice == 0) {
        // The note is played by the "Play" branch before its narration is queued. Declining makes
        // no sound and goes straight to Zunka's reply.
        sound("snd_pianonote");
        scr_speaker("no_name");
        say(L(k(115600), "* (You play a single note.)", "* （ひとつだけ 音を 鳴らした。）"));
        // The first line is narration, so Zunka has to be brought in here before she comments. The
        // other branch sets her as the speaker from the start.
        face("zunka", 0);
        say(L(k(115601), "* ... that's it?", "* ……それだけ？"));
        say(L(k(115602), "* Wow. A true artist.", "* すげえ。本物の 芸術家だ。"));
    } else {
        scr_speaker("zunka");
        say(L(k(115610), "* Yeah, me neither.", "* だよな。おれも ひけない。"));
    }
    close();
}

DIALOGUE(1157) {
    labels(L(k(115790), "Give the#chocolates", "チョコを#わたす"),
           L(k(115791), "Keep them", "わたさない"));
    scr_speaker("ovkin");
    say(L(k(115700), "* Oh, Vrell! Do you have something for me?",
          "* あら、ヴレル！ わたしに 何か あるの？"));
    choice(2);
}

DIALOGUE(1158) {
    scr_speaker("ovkin");
    if (global.choice == 0) {
        // Handing over the box changes two things that must stay in step: the flag goes to 3 and
        // light-world item 10 leaves the inventory. Keeping the box touches neither.
        global.flag[chocolatebox] = 3;
        scr_litemremove(10);
        say(L(k(115800), "* For me? Oh, how sweet!", "* わたしに？ まあ、うれしい！"));
        say(L(k(115801), "* A heart-shaped box...", "* ハートの形の 箱……"));
        say(L(k(115802), "* Wait. There's a card.", "* まって。カードが ついてる。"));
        say(L(k(115803), "* \"From Officer Azkara.\"", "* 「アズカラ巡査より」"));
        say(L(k(115804), "* ...", "* ……"));
        say(L(k(115805), "* \"Sorry about the bike.\"", "* 「自転車の件、すみません」"));
        say(L(k(115806), "* \"Next time, use the bike lane.\"",
              "* 「次からは 自転車専用レーンを」"));
        say(L(k(115807), "* \"Or else.\"", "* 「さもなくば」"));
        say(L(k(115808), "* ... is that a warning?", "* ……これって 警告？"));
        say(L(k(115809), "* Well. Chocolate is chocolate. Thank you, Vrell.",
              "* まあ、チョコは チョコよね。ありがとう、ヴレル。"));
    } else {
        say(L(k(115810), "* Oh. Never mind, then.", "* あら。じゃあ いいわ。"));
    }
    close();
}

DIALOGUE(1159) {
    labels(L(k(115990), "Yes", "はい"), L(k(115991), "No", "いいえ"));
    scr_speaker("no_name");
    say(L(k(115900), "* (It's someone's diary. Read it?)", "* （だれかの 日記だ。読む？）"));
    choice(2);
}

DIALOGUE(1160) {
    if (global.choice == 0) {
        scr_speaker("wispermoan");
        say(L(k(116000), "* \"They are calling my poems brilliant.\"",
              "* 「みんなが わたしの詩を すばらしいと言う」"));
        say(L(k(116001), "* \"My private, miserable poems.\"",
              "* 「わたしの ひみつの みじめな詩を」"));
        say(L(k(116002), "* \"How dare they enjoy them.\"", "* 「楽しむなんて ゆるせない」"));
        close();
    } else {
        // Declining uses blank_shut() where most other silent replies use shut(). The two are
        // separate calls, so do not merge them without checking how each leaves the box.
        blank_shut();
    }
}

// ---- The city ----

DIALOGUE(1161) {
    labels(L(k(116190), "Yes", "うん"), L(k(116191), "Nooooo", "いやだーー"));
    scr_speaker("ivrana");
    say(L(k(116100), "* Vrell!", "* ヴレル！"));
    say(L(k(116101), "* Stay on the switch!", "* スイッチから はなれないで！"));
    choice(2);
}

// The two replies differ only in tone. Both put the controller at step 70, so joking about the
// switch does not change where the puzzle resumes.
DIALOGUE(1162) {
    scr_speaker("ivrana");
    if (global.choice == 0)
        say(L(k(116200), "* Thank you. Let's try again.", "* ありがとう。もう一回 やりましょう。"));
    else
        say(L(k(116210), "* Vrell! This isn't a joke!", "* ヴレル！ ふざけないで！"));
    close();
    set_all("obj_controller_dw_city_big_2", "con", 70);
}

DIALOGUE(1163) {
    labels(L(k(116390), "It's horrible", "ひどい考え"), L(k(116391), "It's natural", "自然な考え"));
    scr_speaker("ivrana");
    // The parentheses mark these lines as Ivrana's thoughts even though she is the speaker. That
    // sets up 1164, where she finds she has been heard.
    say(L(k(116300), "* (Vrell walked away from the switch.)",
          "* （ヴレルが スイッチから はなれた。）"));
    say(L(k(116301), "* (If Vrell had stepped off while I crossed...)",
          "* （もし わたしが わたっている時に はなれていたら……）"));
    say(L(k(116302), "* (I'd have...)", "* （わたし……）"));
    say(L(k(116303), "* (No. Vrell would never.)", "* （ちがう。ヴレルは そんなこと しない。）"));
    say(L(k(116304), "* (... would Vrell?)", "* （……しない、わよね？）"));
    say(L(k(116305), "* (What a thought.)", "* （なんて考え。）"));
    choice(2);
}

// The choice from 1163 is deliberately without effect here: both answers get the same startled
// reply and take the controller to step 14.
DIALOGUE(1164) {
    scr_speaker("ivrana");
    say(L(k(116400), "* ... huh?", "* ……え？"));
    say(L(k(116401), "* Did I say that out loud?", "* 今の 声に 出てた？"));
    close();
    set_all("obj_controller_dw_city_big_2", "con", 14);
}

DIALOGUE(1165) {
    labels(L(k(116590), "Doubt it", "どうかな"), L(k(116591), "Agree", "そうだね"));
    scr_speaker("zunka");
    say(L(k(116500), "* Together, we'd be unstoppable.", "* おれたち 二人なら 無敵だぜ。"));
    choice(2);
}

DIALOGUE(1166) {
    scr_speaker("zunka");
    // Doubting and agreeing give different lines, but the scene continues from step 5 in both
    // cases, set after the shared close().
    if (global.choice == 0) {
        say(L(k(116600), "* Hey! Don't doubt it!", "* おい！ うたがうなよ！"));
        say(L(k(116601), "* We beat a whole castle.", "* 城ひとつ 丸ごと 倒したんだぞ。"));
        say(L(k(116602), "* And a queen.", "* 女王もだ。"));
        say(L(k(116603), "* Unstoppable. Got it?", "* 無敵。わかったか？"));
    } else {
        say(L(k(116610), "* Heh. Right?", "* へっ。だろ？"));
        say(L(k(116611), "* Nobody could stop us.", "* だれも おれたちを 止められない。"));
        say(L(k(116612), "* Not the teachers.", "* 先生も。"));
        say(L(k(116613), "* Not the police.", "* 警察も。"));
        say(L(k(116614), "* Not even my mom.", "* おれの 母さんでさえ。"));
        say(L(k(116615), "* ... okay, maybe my mom.", "* ……いや、母さんは 無理かも。"));
    }
    close();
    set_all("obj_ch2_scene32", "con", 5);
}

DIALOGUE(1167) {
    labels(L(k(116790), "Agree", "そうだね"), L(k(116791), "Deny", "ちがうよ"));
    scr_speaker("akwen");
    say(L(k(116700), "* Vrell... do you think of me as a lackey?",
          "* ヴレル……私のことを 手下だと 思っていますか？"));
    choice(2);
}

// Unlike the neighbouring scene replies, this one writes no step or flag. The answer affects only
// the lines shown, and nothing here records it.
DIALOGUE(1168) {
    scr_speaker("akwen");
    if (global.choice == 0) {
        say(L(k(116800), "* I see...", "* そうですか……"));
        say(L(k(116801), "* Then I'll be the best lackey there is!",
              "* では 最高の手下に なってみせます！"));
    } else {
        say(L(k(116810), "* You don't?", "* ちがうのですか？"));
        say(L(k(116811), "* ... thank you, Vrell.", "* ……ありがとう、ヴレル。"));
    }
    close();
}

DIALOGUE(1169) {
    labels(L(k(116990), "Yes", "はい"), L(k(116991), "No", "いいえ"));
    scr_speaker("jubbert");
    say(L(k(116900), "* HEY HEY HEY, LITTLE BUYER!", "* ヘイヘイヘイ、おかいものさん！"));
    say(L(k(116901), "* LOOKING FOR THE RING?", "* ゆびわを おさがしかい？"));
    choice(2);
}

DIALOGUE(1170) {
    scr_speaker("jubbert");
    if (global.choice == 0) {
        blank_shut();
        // The dumpster's step is put back to 0 only when the player says they want the ring.
        // Saying "No" gets a reply and leaves its con unchanged.
        set_all("obj_npc_dumpster", "con", 0);
    } else {
        say(L(k(117010), "* THEN WHY ARE YOU TALKING TO A DUMPSTER?",
              "* じゃあ なんで ゴミ箱に 話しかけてるんだい？"));
        close();
    }
}

DIALOGUE(1171) {
    labels(L(k(117190), "Yes", "はい"), L(k(117191), "No", "いいえ"));
    scr_speaker("jubbert");
    say(L(k(117100), "* THE RING IS YOURS FOR 1997 DUBLOO! DEAL?",
          "* ゆびわは 1997ダブルーで きみのもの！ どう？"));
    choice(2);
}

DIALOGUE(1172) {
    scr_speaker("jubbert");
    // Exactly 1997 is enough. The price is written here, in the payment below and in the spoken
    // offer of 1171, in both languages, so all of these must change together.
    if (global.choice == 0 && global.gold >= 1997) {
        scr_weaponget(self, 13);
        // The weapon is tried first and paid for only if it fitted. With a full weapon list the
        // script goes to the "NO ROOM" lines and the gold stays as it was.
        if (noroom(self) == 0) {
            global.gold -= 1997;
            sound("snd_ringbuy");
            sound("snd_purchase");
            // Sound slot 1 is loaded before the text is queued because the line below that begins
            // with \S1 refers to it. Moving this after the say() calls would risk the code finding
            // an older sound there.
            global.writersnd[1] = sound_index("snd_item");
            // The event manager may not exist, so the event is sent only when one is found. The
            // purchase itself is already complete by then and does not depend on it.
            if (auto* m = eng::find<obj_event_manager>()) m->trigger_event(0, 27);
            say(L(k(117200), "* A FINE RING FOR A FINE BUYER!",
                  "* すてきな おかいものさんに すてきな ゆびわ！"));
            say(L(k(117201), "\\S1* (You got the ThornRing.)",
                  "\\S1* （トゲトゲリングを 手に入れた。）"));
        } else {
            sound("snd_error");
            say(L(k(117210), "* OH? LET ME CHECK YOUR POCKETS.",
                  "* おや？ ポケットを 見せてごらん。"));
            say(L(k(117211), "* HMM.", "* ふむ。"));
            say(L(k(117212), "* HMMMM.", "* ふむむむ。"));
            say(L(k(117213), "* SO MANY WEAPONS!", "* 武器が いっぱいだ！"));
            say(L(k(117214), "* NO ROOM FOR A RING!", "* ゆびわの 入る すきまも ない！"));
            say(L(k(117215), "* COME BACK WHEN YOU'RE LIGHTER!", "* 身軽になったら また おいで！"));
        }
    } else if (global.choice == 0) {
        say(L(k(117220), "* NOT ENOUGH DUBLOO, LITTLE BUYER!",
              "* ダブルーが たりないよ、おかいものさん！"));
    } else {
        say(L(k(117230), "* SUIT YOURSELF!", "* ご自由に！"));
    }
    close();
}

DIALOGUE(1173) {
    labels(L(k(117390), "Yes", "はい"), L(k(117391), "No", "いいえ"));
    scr_speaker("no_name");
    say(L(k(117300), "* (There is a man here.)", "* （ここに 男の人が いる。）"));
    say(L(k(117301), "* (He might be glad to see you.)",
          "* （あなたに会えて よろこぶかもしれない。）"));
    say(L(k(117302), "* (Say hello?)", "* （あいさつする？）"));
    choice(2);
}

DIALOGUE(1174) {
    // The room flag goes to 3 before the answer is looked at, so refusing to say hello has the
    // same effect on it as accepting.
    global.flag[citymanroom] = 3;
    scr_speaker("no_name");
    if (global.choice == 0) {
        // Only greeting him sets eggtaken and gives key item 2. Together with the room flag this
        // keeps two cases apart: citymanroom 3 with eggtaken set, or citymanroom 3 alone.
        global.flag[eggtaken] = 1;
        sound("snd_egg");
        scr_keyitemget(self, 2);
        say(L(k(117400), "* (You got the Egg.)", "* （タマゴを 手に入れた。）"));
    } else {
        say(L(k(117410), "* (There was not a man here.)", "* （ここに 男の人は いなかった。）"));
    }
    close();
}

DIALOGUE(1175) {
    labels(L(k(117590), "Go on", "つづける"), L(k(117591), "Protect#Ivrana", "イヴラナを#守る"));
    scr_speaker("ulwick");
    say(L(k(117500), "* Vrell. What are you doing?", "* ヴレル。何をしている？"));
    choice(2);
}

DIALOGUE(1176) {
    // The answer decides the scene's course: "Go on" leads to step 12 and anything else, in
    // practice "Protect Ivrana", to step 14. They also shut the box through different calls.
    if (global.choice == 0) {
        shut();
        set_all("obj_ch2_city_ulwick", "con", 12);
    } else {
        blank_shut();
        set_all("obj_ch2_city_ulwick", "con", 14);
    }
}

DIALOGUE(1177) {
    labels(L(k(117790), "Games are#everything", "ゲームは#すべて"),
           L(k(117791), "Games are#nothing", "ゲームは#むなしい"));
    scr_speaker("akwen");
    say(L(k(117700), "* You must be good at games, Vrell.",
          "* ヴレルは ゲームが 得意なんでしょうね。"));
    choice(2);
}

DIALOGUE(1178) {
    if (global.choice == 0) {
        // The small face is prepared as number 0 before the line that ends in \f0, the code that
        // refers to it. Its caption uses key 117890, in the range from 90 up that is otherwise
        // used for labels, to stay clear of the spoken lines.
        scr_smallface(0, eng::Value("zunka"), 0, eng::Value("middle"), eng::Value("bottom"),
                      text(L(k(117890), "Wow. Deep.", "うわ。深いな。")));
        scr_speaker("akwen");
        say(L(k(117800), "* Everything! How passionate!\\f0", "* すべて！ なんて 情熱的！\\f0"));
    } else {
        // Here the caption is prepared at the start but used late: the queen speaks first, and the
        // \f0 that calls it stands at the end of Akwen's line.
        scr_smallface(0, eng::Value("queen"), 1, eng::Value("mid"), eng::Value("bottom"),
                      text(L(k(117891), "How Rude", "なんと 失礼な")));
        scr_speaker("queen");
        say(L(k(117810), "* Nothing? Games Are My Life",
              "* むなしい？ ゲームは ワタクシの 命ですのよ"));
        face("akwen", 0);
        say(L(k(117811), "* Ah... perhaps we should change the subject.\\f0",
              "* あ……話題を 変えましょうか。\\f0"));
    }
    close();
}

DIALOGUE(1183) {
    labels(L(k(118390), "They like#you", "好かれてる"), L(k(118391), "No idea", "わからない"),
           L(k(118392), "Yes", "うん"));
    scr_speaker("ivrana");
    say(L(k(118300), "* Why do the mice keep attacking me?",
          "* どうして ネズミたちは わたしばかり おそうの？"));
    say(L(k(118301), "* Is it something about me?", "* わたしに 何か あるのかしら？"));
    choice(3);
}

DIALOGUE(1184) {
    // The answer is stored as the index plus one, so "They like you" is 1, "No idea" is 2 and
    // "Yes" is 3. That keeps a recorded answer distinct from 0, and an index out of range leaves
    // the old value.
    if (global.choice >= 0 && global.choice <= 2) global.flag[micequestion] = global.choice + 1;
    scr_speaker("ivrana");
    if (global.choice == 0) {
        say(L(k(118400), "* They LIKE me?", "* 好かれてる？"));
        say(L(k(118401), "* That's... worse, somehow.", "* それって……なんだか もっと いや。"));
    } else if (global.choice == 1) {
        say(L(k(118410), "* No idea?", "* わからない？"));
        say(L(k(118411), "* ...", "* ……"));
        say(L(k(118412), "* Well, that's honest.", "* まあ、正直ね。"));
        say(L(k(118413), "* Let's just keep going.", "* とにかく 先へ 進みましょう。"));
    } else {
        say(L(k(118420), "* \"Yes\"?", "*「うん」？"));
        say(L(k(118421), "* That isn't an answer, Vrell.", "* それ 答えに なってないわ、ヴレル。"));
        say(L(k(118422), "* ...", "* ……"));
        say(L(k(118423), "* But thank you for listening.", "* でも 聞いてくれて ありがとう。"));
    }
    close();
}

DIALOGUE(1191) {
    labels(L(k(119190), "Ride with#her", "いっしょに#乗る"),
           L(k(119191), "Zunka#wouldn't", "ザンカは#乗らない"),
           L(k(119192), "Zunka#would", "ザンカは#乗る"));
    scr_speaker("no_name");
    say(L(k(119100), "* (An advert for the ferris wheel. \"Ride with someone special!\")",
          "* （観覧車の広告だ。「大切な人と 乗ろう！」）"));
    // The advert is read out as narration, so the speaker has to change to Ivrana here before her
    // own lines begin.
    face("ivrana", 0);
    say(L(k(119101), "* A ferris wheel...", "* 観覧車……"));
    say(L(k(119102), "* Do you think...", "* ねえ……"));
    say(L(k(119103), "* ... Zunka would ride it with me?",
          "* ……ザンカは いっしょに 乗ってくれるかしら？"));
    say(L(k(119104), "* N-not that I'd ask!", "* べ、べつに さそうわけじゃ ないけど！"));
    // The three answers keep the order that 1192 tests: offering to go with her is 0, saying Zunka
    // wouldn't is 1 and saying Zunka would is 2.
    choice(3);
}

DIALOGUE(1192) {
    scr_speaker("ivrana");
    if (global.choice == 0) {
        say(L(k(119200), "* You? With me?", "* あなたが？ わたしと？"));
        say(L(k(119201), "* ...", "* ……"));
        say(L(k(119202), "* What's the catch?", "* 何か 裏があるんでしょ？"));
        close();
        // Offering to ride with her has a further effect only when the phase is above 0: the
        // controller's weird_prompt is then turned on, after the box has been closed. In phase 0
        // the talk simply ends.
        if (scr_sideb_get_phase() > 0)
            set_all("obj_controller_dw_city_big_2", "weird_prompt", true);
    } else if (global.choice == 1) {
        say(L(k(119210), "* No... you're right.", "* そうよね……あなたの 言うとおり。"));
        say(L(k(119211), "* She'd laugh at me.", "* きっと 笑われるわ。"));
        say(L(k(119212), "* Or push me off.", "* それか つき落とされる。"));
        say(L(k(119213), "* ...", "* ……"));
        say(L(k(119214), "* Let's go.", "* 行きましょう。"));
        close();
    } else if (global.choice == 2) {
        say(L(k(119220), "* She would?", "* 乗ってくれる？"));
        say(L(k(119221), "* You really think so?", "* 本当に そう思う？"));
        say(L(k(119222), "* ...", "* ……"));
        say(L(k(119223), "* Th-then maybe I'll ask. Someday.",
              "* じゃ、じゃあ いつか さそってみる。"));
        close();
    }
}

// This script has labels and a choice but no speaker and no line, so the box offers only "Insist"
// and "Apologise". 1194 gives the reply.
DIALOGUE(1193) {
    labels(L(k(119390), "Insist", "本気だよ"), L(k(119391), "Apologise", "あやまる"));
    choice(2);
}

DIALOGUE(1194) {
    scr_speaker("ivrana");
    if (global.choice == 0) {
        // Only insisting sets the flag. Apologising gives a short answer and leaves no trace in
        // the flags set here.
        global.flag[ivrana_prank] = 1;
        say(L(k(119400), "* W-what?!", "* な、なに？！"));
        say(L(k(119401), "* You're serious?", "* 本気なの？"));
        say(L(k(119402), "* No... no, no.", "* ちがう……ちがう ちがう。"));
        say(L(k(119403), "* This has to be a prank.", "* これは いたずらよ。"));
        say(L(k(119404), "* It has to be!", "* そうに 決まってる！"));
    } else {
        say(L(k(119410), "* ... it's fine.", "* ……いいのよ。"));
        say(L(k(119411), "* Let's just go.", "* とにかく 行きましょう。"));
    }
    close();
}

// ---- The mansion rooms ----

DIALOGUE(1185) {
    labels(L(k(118590), "Yes", "はい"), L(k(118591), "No", "いいえ"));
    scr_speaker("no_name");
    say(L(k(118500), "* (A communication device. Use it?)", "* （通信装置だ。使う？）"));
    choice(2);
}

// Using the device gives a joke and nothing more: no flag, item or scene step changes, so the
// question can be asked again with the same result.
DIALOGUE(1186) {
    if (global.choice == 0) {
        scr_speaker("no_name");
        say(L(k(118600), "* (You honk into it, head first.)",
              "* （頭から つっこんで ラッパのように 鳴らした。）"));
        face("zunka", 0);
        say(L(k(118601), "* ... what was that?", "* ……今の 何だ？"));
        say(L(k(118602), "* Did you just honk?", "* おまえ 今 鳴いたのか？"));
        say(L(k(118603), "* Never do that again.", "* 二度と やるな。"));
        close();
    } else {
        shut();
    }
}

// This script and the next do not ask, close or choose a speaker. They place a single line at
// message index 0, passing the English text together with its key.
DIALOGUE(1187) {
    const T t = L(k(118700), "* Don't you dare run away!/", "* にげるなよ！/");
    c_msgsetloc(0, t.en, t.key);
}

DIALOGUE(1188) {
    const T t = L(k(118800), "* Wait a second!/", "* ちょっと まて！/");
    c_msgsetloc(0, t.en, t.key);
}

namespace {
// The nameplate's door: the zone being read, or the one that opened the question.
std::string door_of(eng::Instance& self) {
    // The type lookup can come back null, and then the search is skipped. The loop runs over a
    // snapshot, which may still list instances that have since died, so each one is checked before
    // its fields are read.
    if (const eng::TypeInfo* t = eng::type_find("obj_readable_room1"))
        for (eng::Instance* i : eng::world().snapshot(t))
            if (i->is_alive() && num_field(i, "myinteract") == 3)
                return i->field("sunborn_door").str();
    // Reached when no live zone has myinteract at 3. The first one that does wins, so this
    // fallback matters only when no zone is marked as being read.
    return self.field("sunborn_door").str();
}
}  // namespace

DIALOGUE(1189) {
    labels(L(k(118990), "Yes", "はい"), L(k(118991), "No", "いいえ"));
    // The question takes the door straight from self, while 1190 goes through door_of(). The reply
    // may be run by a different instance from the one that asked, and the zone still marked as
    // being read then supplies the door.
    const std::string door = self.field("sunborn_door").str();
    std::string name;
    if (door == "vimsy")
        name = text(L(k(118992), "VIMSY'S ROOM", "ヴィムジーの へや"));
    else if (door == "wexmoor")
        name = text(L(k(118993), "WEXMOOR'S ROOM", "ウェクスモアの へや"));
    else if (door == "caspen")
        name = text(L(k(118994), "CASPEN'S ROOM", "キャスペンの へや"));
    else
        name = text(L(k(118995), "ULWIG'S ROOM", "ウルウィグの へや"));
    scr_speaker("no_name");
    // The name is fetched in the current language first and then put in place of ~1. For the door
    // "vimsy" the English line becomes: (The nameplate reads "VIMSY'S ROOM". Peek inside?)
    say_sub(L(k(118900), "* (The nameplate reads \"~1\". Peek inside?)",
              "* （名札には「~1」とある。のぞく？）"),
            name);
    choice(2);
}

DIALOGUE(1190) {
    // The door is looked up again because 1189 stores it nowhere. The names compared here must
    // match those in 1189, and in both scripts any other value, including an empty one, is treated
    // as the fourth room.
    const std::string door = door_of(self);
    scr_speaker("no_name");
    if (global.choice == 0) {
        if (door == "vimsy") {
            say(L(k(119000), "* (Ukuleles. Dozens of them, on every wall.)",
                  "* （ウクレレ。何十本も かべ一面に。）"));
        } else if (door == "wexmoor") {
            say(L(k(119001), "* (A very neat room with a very small bed.)",
                  "* （とても きれいな部屋に とても 小さなベッド。）"));
        } else if (door == "caspen") {
            // Caspen's room is the only one whose text depends on the party. With member 2 present
            // Zunka makes her remarks; without her the player gets one line of narration.
            if (in_party(2)) {
                face("zunka", 0);
                say(L(k(119002), "* Ha! This is your brother's room?",
                      "* ハハ！ これ おまえの兄貴の部屋か？"));
                say(L(k(119003), "* Look at all the posters!", "* ポスター だらけじゃん！"));
                say(L(k(119004), "* He's such a dork!", "* とんだ オタクだな！"));
            } else {
                say(L(k(119005), "* (You looked with your eyes closed.)",
                      "* （目を つぶって のぞいた。）"));
            }
        } else {
            say(L(k(119006), "* (Trophies. All of them polished. All of them his.)",
                  "* （トロフィー。どれも ぴかぴか。どれも 彼のもの。）"));
        }
    } else {
        // Declining gives the same line for all rooms, so the door name makes no difference in
        // this branch.
        say(L(k(119010), "* (You leave the door alone.)", "* （ドアは そのままにした。）"));
    }
    close();
}

DIALOGUE(1195) {
    labels(L(k(119590), "Yes", "はい"), L(k(119591), "No", "いいえ"));
    scr_speaker("no_name");
    say(L(k(119500), "* (A bed. Go to sleep?)", "* （ベッドだ。ねむる？）"));
    choice(2);
}

// Neither answer leads to sleep. "Yes" brings objections from Akwen and Zunka, "No" a line of
// narration, and no flag or scene step is set, so the bed can be tried again.
DIALOGUE(1196) {
    if (global.choice == 0) {
        scr_speaker("akwen");
        say(L(k(119600), "* Vrell, what if Ivrana came in?",
              "* ヴレル、もし イヴラナが 入ってきたら？"));
        face("zunka", 0);
        say(L(k(119601), "* Get out of there!", "* そこから 出ろ！"));
    } else {
        scr_speaker("no_name");
        say(L(k(119610), "* (It's not your bed, anyway.)",
              "* （どのみち あなたのベッドじゃない。）"));
    }
    close();
}
