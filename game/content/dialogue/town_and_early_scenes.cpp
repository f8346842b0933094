// The chapter's light-world townsfolk, the castle-town dummy and king, and the choices asked
// inside the first half's scenes.
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/speaker.h"

using namespace dlg;


// ---- School, castle town and arcade ----

DIALOGUE(1000) {
    // A question dialogue sets its labels, speaks its lines and ends with choice(). The reply is
    // the next dialogue number and reads global.choice, counted from zero in label order: here
    // "Lost sleep over Zunka" is 0 and "Sleeping better" is 1. Reordering labels therefore means
    // reordering the branches in 1001. The # in a label splits it over two rows.
    labels(L(k(100090), "Lost sleep#over Zunka", "ザンカのことで#ねむれない"),
           L(k(100091), "Sleeping#better", "むしろよく#ねむれる"));
    scr_speaker("ovkin");
    // Text keys are the dialogue number times 100 plus an offset, so 1000 owns 100000 to 100099.
    // Spoken lines count up from 00 and the question's labels start at 90. A new line needs an
    // unused key inside its own dialogue's block, or it would share a key with other text.
    say(L(k(100000), "* Good morning, Vrell.", "* おはよう、ヴレル。"));
    say(L(k(100001), "* You look a little tired.", "* ちょっと つかれてるみたいね。"));
    say(L(k(100002), "* Did the partner assignment keep you up all night?",
          "* ペアの組み分けのせいで ねむれなかった？"));
    // The argument has to equal the number of labels given above, two here; dialogues with three
    // or four labels pass 3 or 4.
    choice(2);
}

// Reply to 1000. The two branches differ only in what is said: no flag or object field is written,
// so the answer has no lasting effect from here.
DIALOGUE(1001) {
    scr_speaker("ovkin");
    if (global.choice == 0) {
        say(L(k(100100), "* Oh dear...", "* あらあら……"));
        say(L(k(100101), "* Well, there's only so much advice a teacher can give.",
              "* 先生にできるアドバイスにも 限りがあるのよ。"));
        say(L(k(100102), "* But when I can't sleep, I put on a podcast about games.",
              "* わたしは ねむれないとき ゲームのポッドキャストを聞くの。"));
        say(L(k(100103), "* Two people talk about a game for three hours.",
              "* 二人が 三時間ずっと ゲームの話をするのよ。"));
        say(L(k(100104), "* I'm out before the first hour is over.",
              "* 一時間もたたないうちに ぐっすりよ。"));
        say(L(k(100105), "* ... would you like the name of it?",
              "* ……番組の名前 教えましょうか？"));
        say(L(k(100106), "* I'll take that silence as a no.",
              "* だまってるってことは いらないのね。"));
    } else {
        // The second answer starts its keys at offset 10, leaving a gap after the first answer's
        // 00 to 06, so either branch can gain a few lines without renumbering the other.
        say(L(k(100110), "* Better? How nice!", "* よくねむれる？ それはよかった！"));
        say(L(k(100111), "* I thought you'd been up chatting online with Caspen again.",
              "* またキャスペンと ネットでおしゃべりしてたのかと思ったわ。"));
        say(L(k(100112), "* ... oh, that's right.", "* ……あ、そうだったわね。"));
        say(L(k(100113), "* The town's internet is still down, isn't it?",
              "* 町のインターネット まだ つながらないのよね。"));
        say(L(k(100114), "* Nobody can chat with anybody.",
              "* だれも だれとも おしゃべりできない。"));
        say(L(k(100115), "* I do hope they fix it soon.", "* 早く直るといいわね。"));
    }
    // Placed after the if/else so both answers end the conversation the same way. A branch that
    // returned early would have to end it itself, as 1031 and 1044 do with shut().
    close();
}

DIALOGUE(1002) {
    labels(L(k(100290), "Just#relaxing", "ちょっと#休けい中"),
           L(k(100291), "Planning#crimes", "犯罪の#計画中"));
    scr_speaker("zunka");
    say(L(k(100200), "* (Psst... Vrell. Think of something. Anything!)",
          "* （おい、ヴレル。なんか言いわけ考えろ。なんでもいい！）"));
    choice(2);
}

// Reply to 1002. It first puts the actors' sprites back, whichever answer was given, and then lets
// Zunka speak the chosen excuse.
DIALOGUE(1003) {
    if (const eng::TypeInfo* t = eng::type_find("obj_actor"))
        for (eng::Instance* a : eng::world().snapshot(t))
            if (a->is_alive() && a->field("name").str() != "ivrana") {
                // The actor's dsprite field supplies the sprite to restore. Ivrana is left out by
                // name in the test above, so she keeps whatever sprite she has at this moment.
                const eng::Value d = a->field("dsprite");
                // A dsprite that does not hold a number leaves the actor's sprite as it is.
                // Without this test a missing or non-numeric field would be read as a sprite
                // number.
                if (d.is_number()) a->sprite_index = eng::to_int(d.num());
            }
    scr_speaker("zunka");
    if (global.choice == 0) {
        say(L(k(100300), "* Y-yeah. We're just, uh, relaxing.",
              "* そ、そう。おれたち ちょっと休けいしてただけ。"));
        say(L(k(100301), "* Closets are very relaxing.", "* 物置って すごく落ちつくんだよ。"));
        say(L(k(100302), "* Everybody knows that.", "* みんな 知ってることだろ。"));
    } else {
        // Any answer other than 0 lands here. With two labels that means 1, "Planning crimes".
        say(L(k(100310), "* Yep. We're planning crimes.", "* そうさ。犯罪の計画中だ。"));
        say(L(k(100311), "* Big ones.", "* でっかいやつ。"));
        say(L(k(100312), "* First the chalk. Then the world.",
              "* まずはチョーク。それから世界だ。"));
        say(L(k(100313), "* ... that's all you need to know.", "* ……知っていいのは そこまでだ。"));
    }
    close();
}

DIALOGUE(1010) {
    labels(L(k(101090), "Hug it", "だきしめる"), L(k(101091), "Don't", "やめておく"));
    say(L(k(101000), "* (Nobody seems to be looking.)", "* （だれも 見ていないようだ。）"));
    say(L(k(101001), "* (Hug the dummy?)", "* （ダミーを だきしめる？）"));
    choice(2);
}

// Reply to 1010. Only the hug is recorded; declining writes nothing, so the dummyhug flag cannot
// tell a refusal from never having asked.
DIALOGUE(1011) {
    if (global.choice == 0) {
        // Set before the text is issued, as the other flag-writing replies in these scenes also
        // do. A fixed 1 rather than a count means hugging again changes nothing.
        set_flag(dummyhug, 1);
        say(L(k(101100), "* (You wrap your arms around the dummy.)",
              "* （ダミーを ぎゅっと だきしめた。）"));
        say(L(k(101101), "* (It is unreasonably fluffy.)", "* （ありえないほど ふかふかだ。）"));
    } else {
        say(L(k(101110), "* (You keep your arms to yourself.)", "* （手を ひっこめた。）"));
        say(L(k(101111), "* (It still looks very fluffy.)",
              "* （それでも とても ふかふかに見える。）"));
    }
    close();
}

DIALOGUE(1012) {
    labels(L(k(101290), "YES!", "そうだ！"), L(k(101291), "Um... no?", "えっと……ちがう？"));
    scr_speaker("king");
    // Written directly instead of through face(), since scr_speaker() has already named the king
    // and only this value has to change. 1035 does the same with 2 for Zunka.
    global.fe = 5;
    say(L(k(101200), "* Well, well. The Sunborn.", "* ほう、ほう。サンボーンどもか。"));
    // The \M code sits inside the string, ahead of the asterisk, and appears in both languages. A
    // translation that dropped it would behave differently from the English line.
    say(L(k(101201), "\\M1* Have you come to gloat over your king?",
          "\\M1* 王をあざ笑いに来たのか？"));
    // Switches away from the king before the choice is put up, so the options are not presented
    // under his speaker settings. The reply in 1013 has to name its speaker again.
    narrator();
    choice(2);
}

// Reply to 1012. The first answer is a quarrel between Zunka and the king, the second lets Akwen
// plead with him. Each branch picks its own first speaker with face() and ends itself, so there is
// no shared close() at the bottom.
DIALOGUE(1013) {
    if (global.choice == 0) {
        face("zunka", 2);
        say(L(k(101300), "* Yep. Totally.", "* ああ。そのとおり。"));
        say(L(k(101301), "* Look at you, stuck in a cage.", "* オリの中なんて ざまあないな。"));
        say(L(k(101302), "* ... wait, why do you get a giant water bottle?",
              "* ……まてよ、なんで でかい水のボトルがあるんだ？"));
        // face() changes who speaks partway through a conversation. Lines after it belong to the
        // new speaker until the next face(), so moving a line across one of these calls gives it
        // to the wrong character.
        face("king", 0);
        say(L(k(101303), "\\M2* Jealous, are we?", "\\M2* うらやましいか？"));
        say(L(k(101304), "\\M3* (glug glug glug)", "\\M3* （ごくごくごく）"));
        say(L(k(101305), "* Ha! Ha ha! (glug) Ha!", "* ハッ！ ハハッ！（ごく）ハッ！"));
        say(L(k(101306), "* Truly, the finest hamster bottle in the land!",
              "* まことに 国一番のハムスター用ボトルよ！"));
        face("zunka", 0);
        say(L(k(101307), "* ... never mind.", "* ……もういい。"));
        // This branch ends with a raw string sent through put(), with its own key and a trailing
        // %%, instead of a close() call. It also carries \M0, the same code that opens the king's
        // last line in the other branch, so both answers finish on \M0 after the earlier \M1 to
        // \M3.
        put(stringsetloc("\\M0%%", "scr_text_slash_scr_text_line_7_0"));
    } else {
        face("akwen", 0);
        say(L(k(101310), "* Father... The Sunborn brought everyone back safely.",
              "* 父上……サンボーンは みんなを無事に連れ帰ってくれました。"));
        say(L(k(101311), "* Won't you reconsider?", "* 考えなおしては いただけませんか？"));
        face("king", 0);
        say(L(k(101312), "* Reconsider? And live in a kingdom ruled by YOU?",
              "* 考えなおす？ おまえが治める国で 暮らせと？"));
        say(L(k(101313), "* Never!", "* ことわる！"));
        say(L(k(101314), "* This cell is far less humiliating.",
              "* このオリのほうが よほど ましだ。"));
        say(L(k(101315), "* Now leave me.", "* さあ、出ていけ。"));
        say(L(k(101316), "\\M0* My wheel awaits.", "\\M0* わが回し車が 待っておる。"));
        // Belongs to this branch alone, because the first answer has already ended with its %%
        // line. Moving it below the if/else would add a second ending there.
        close();
    }
}

// The queen's offer. Both answers lead to 1015, which does nothing but shut the dialogue, so no
// line or flag follows from the choice here. Anything that depends on it has to look at
// global.choice elsewhere.
DIALOGUE(1014) {
    labels(L(k(101490), "Flourish", "さかえる"), L(k(101491), "Perish", "ほろびる"));
    scr_speaker("queen");
    say(L(k(101400), "* Well Well Well", "* あらあら まあまあ"));
    say(L(k(101401), "* You Have Amused Me, Heroes", "* ワタクシを 楽しませましたね 勇者たち"));
    say(L(k(101402), "* Such Button Pressing", "* なんという ボタンさばき"));
    say(L(k(101403), "* Such Spirit", "* なんという 根性"));
    say(L(k(101404), "* So I Shall Offer You A New Compromise",
          "* ですから 新たな妥協案を さしあげましょう"));
    say(L(k(101405), "* Join My Army", "* ワタクシの軍に お入りなさい"));
    say(L(k(101406), "* A Place Of Honor Awaits", "* 名誉ある席を 用意しますわ"));
    say(L(k(101407), "* Or", "* さもなくば"));
    say(L(k(101408), "* Be Destroyed", "* 消えておしまいなさい"));
    say(L(k(101409), "* Choose", "* お選びなさい"));
    choice(2);
}

// The silent reply to 1014. shut() is the ending used when a dialogue has no text of its own to
// show, while close() follows spoken lines.
DIALOGUE(1015) { shut(); }

// ---- Light-world town ----

DIALOGUE(1020) {
    labels(L(k(102090), "Tell me#more", "もっと#聞かせて"), L(k(102091), "Bye", "じゃあね"));
    scr_speaker("pibblecoat");
    // Several characters can share obj_npc_room, so the lookup also names the sprite to find the
    // right one. A talked value of 0 gives the full introduction and anything else the short
    // greeting. This dialogue only reads the field; raising it is up to the character object.
    if (field_of_showing("obj_npc_room", "spr_pibblecoat_sit_phone", "talked") == 0) {
        say(L(k(102000), "* Vrell! Big news!", "* ヴレル！ 大ニュースだ！"));
        say(L(k(102001), "* I've got a girlfriend.", "* 彼女が できたんだ。"));
        say(L(k(102002), "* We've never met in person, but that's how it is now.",
              "* 会ったことはないけど 今どきは そういうもんさ。"));
        say(L(k(102003), "* She texts me every single day.", "* 毎日 メッセージをくれるんだ。"));
        say(L(k(102004), "* Well, she did, before the internet went down.",
              "* まあ、ネットが止まるまでは だけど。"));
        say(L(k(102005), "* You have to tell Caspen.", "* キャスペンに 伝えてくれよ。"));
        say(L(k(102006), "* Right now. Immediately.", "* 今すぐ。ただちに。"));
        say(L(k(102007), "* Judging by her texts...", "* メッセージから 考えるに……"));
        say(L(k(102008), "* She must be gorgeous.", "* きっと ものすごい美人だ。"));
    } else {
        say(L(k(102010), "* Back to hear about my girlfriend?",
              "* また 彼女の話を聞きに来たのか？"));
    }
    // Shared by the first and the repeat greeting, so both lead to the same two answers and the
    // same reply in 1021.
    choice(2);
}

// Reply to 1020, with the same result on a first or a later visit: it looks at global.choice and
// not at talked. Nothing is stored about Caspen being told.
DIALOGUE(1021) {
    scr_speaker("pibblecoat");
    if (global.choice == 0) {
        say(L(k(102100), "* You want details? Of course you do.",
              "* くわしく聞きたい？ そりゃそうだよな。"));
        say(L(k(102101), "* She loves pizza.", "* 彼女は ピザが大好き。"));
        say(L(k(102102), "* I work at a pizza place. Destiny.",
              "* おれは ピザ屋で働いてる。運命だろ。"));
        say(L(k(102103), "* She also loves the beach. Bikinis, she said.",
              "* それに 海も好きなんだって。水着、だってさ。"));
        say(L(k(102104), "* And she sent me a picture of herself.",
              "* しかも 自分の写真を 送ってくれたんだ。"));
        say(L(k(102105), "* Look.", "* 見てくれ。"));
        say(L(k(102106), "* Isn't she something?", "* すごいだろ？"));
        // The description of the picture is narration, so Pibblecoat is dropped as speaker for
        // this one line.
        narrator();
        say(L(k(102107), "* (The picture is a few blurry pixels. It might be a pizza.)",
              "* （写真は ぼやけた数ドット。ピザかもしれない。）"));
        // Brings Pibblecoat back after the narrated line. Without it his excuse about the camera
        // would be spoken as narration too.
        face("pibblecoat", 6);
        say(L(k(102108), "* Okay, her camera isn't great.", "* まあ、カメラは いまいちだけど。"));
        say(L(k(102109), "* But I can tell.", "* でも わかるんだ。"));
        say(L(k(102110), "* This is the real thing.", "* これは 本物の恋だって。"));
        say(L(k(102111), "* I'm in love, Vrell.", "* おれ 恋してるんだ、ヴレル。"));
    } else {
        // The first answer uses offsets 00 to 11, so this one starts at 20 rather than the usual
        // 10. Starting at 10 would collide with 102110 and 102111 above.
        say(L(k(102120), "* Say no more.", "* 何も言うな。"));
        say(L(k(102121), "* Go tell Caspen. He'll be so jealous.",
              "* キャスペンに 伝えてきてくれ。きっと くやしがるぞ。"));
    }
    close();
}

DIALOGUE(1022) {
    labels(L(k(102290), "Look closer", "よく見る"), L(k(102291), "Leave it", "やめておく"));
    say(L(k(102200), "* (It's a soda machine.)", "* （ジュースの機械だ。）"));
    choice(2);
}

// Reply to 1022. No speaker is set at the top because the first answer is plain narration; the
// second calls face() to hand its lines to Zunka.
DIALOGUE(1023) {
    if (global.choice == 0) {
        say(L(k(102300), "* (You look over the flavours.)", "* （味の一覧を ながめた。）"));
        say(L(k(102301), "* (Grape. Normal enough.)", "* （グレープ。ふつうだ。）"));
        say(L(k(102302), "* (Orange Plus. Plus what?)", "* （オレンジプラス。何がプラス？）"));
        say(L(k(102303), "* (Cola Lite Lite.)", "* （コーラ ライト ライト。）"));
        say(L(k(102304), "* (Mystery Blue. The label just says \"blue\".)",
              "* （なぞのブルー。ラベルには「青」とだけ。）"));
        say(L(k(102305), "* (Pizza Fizz.)", "* （ピザ ソーダ。）"));
        say(L(k(102306), "* (Hot Lemon. It is not warm.)",
              "* （ホットレモン。あたたかくはない。）"));
        say(L(k(102307), "* (Water, but angry.)", "* （水。ただし 怒っている。）"));
    } else {
        face("zunka", 0);
        say(L(k(102310), "* Good call.", "* 正解だな。"));
        say(L(k(102311), "* Those machines are super unhygienic.",
              "* ああいう機械って すごく不潔なんだぜ。"));
    }
    close();
}

DIALOGUE(1024) {
    labels(L(k(102490), "The dark#world", "ダーク#ワールド"), L(k(102491), "...", "……"));
    scr_speaker("azkara");
    say(L(k(102400), "* PULL OVER TO THE SIDE OF THE ROAD!", "* 道の はしに 車を止めなさい！"));
    say(L(k(102401), "* ... sorry. Old habit.", "* ……失礼。昔のくせで。"));
    say(L(k(102402), "* What can I do for you?", "* 何か ご用？"));
    choice(2);
}

// Reply to 1024. Only the first answer, about the dark world, moves the officer on; the second
// ends with its text.
DIALOGUE(1025) {
    scr_speaker("azkara");
    if (global.choice == 0) {
        say(L(k(102500), "* A dangerous other world?", "* 危険な 別の世界？"));
        say(L(k(102501), "* Inside the library?", "* 図書館の中に？"));
        say(L(k(102502), "* Where people might fall in?", "* 人が 落っこちるかもしれない？"));
        say(L(k(102503), "* Ha! Ha ha ha!", "* ハッ！ ハハハ！"));
        close();
        // Writes con on every obj_npc_police, which is how this reply hands control back to the
        // object. It comes after close(), the order kept wherever these dialogues both end a
        // conversation and set a con field, so the object's next step is not requested before the
        // ending.
        set_all("obj_npc_police", "con", 1);
    } else {
        say(L(k(102510), "* Nothing to say?", "* 何もないの？"));
        say(L(k(102511), "* Then go home, kid.", "* じゃあ 家に帰りなさい。"));
        close();
    }
}

DIALOGUE(1028) {
    labels(L(k(102890), "The police", "警察のこと"), L(k(102891), "School", "学校のこと"),
           L(k(102892), "Goodbye", "さようなら"));
    scr_speaker("ovkin");
    // Same first-visit test as Pibblecoat's, but on another object and on a field called read. The
    // first visit explains the bicycle crash; later ones skip straight to the short greeting.
    if (field_of_showing("obj_npc_sign", "spr_ovkind", "read") == 0) {
        say(L(k(102800), "* Oh! Hello, Vrell.", "* あら！ こんにちは、ヴレル。"));
        say(L(k(102801), "* Don't mind the bike.", "* 自転車は 気にしないで。"));
        say(L(k(102802), "* It's totalled.", "* もう おしゃかよ。"));
        say(L(k(102803), "* There was a little crash. With a police officer.",
              "* ちょっとした事故があってね。おまわりさんと。"));
        say(L(k(102804), "* It's... complicated.", "* ……ややこしいの。"));
        say(L(k(102805), "* How are you doing?", "* あなたは 元気？"));
    } else {
        say(L(k(102810), "* Did you need something?", "* 何か 用かしら？"));
    }
    // Three labels were set, so global.choice runs from 0 to 2: police, school, goodbye. 1029
    // tests for exactly those values.
    choice(3);
}

// Reply to 1028. The three answers use key blocks from 00, 20 and 40, since the first two are
// longer than ten lines each. No branch stores anything, so all the questions can be asked again
// on another visit.
DIALOGUE(1029) {
    scr_speaker("ovkin");
    if (global.choice == 0) {
        say(L(k(102900), "* The police? Oh, don't worry about them.",
              "* 警察？ ああ、心配いらないわ。"));
        say(L(k(102901), "* This town's police are just for show.",
              "* この町の警察は 見せかけだけなの。"));
        say(L(k(102902), "* There's no crime here.", "* ここには 犯罪がないから。"));
        say(L(k(102903), "* Not since the mayor took office.", "* 町長さんが 就任してからは ね。"));
        say(L(k(102904), "* So they drive around.", "* だから パトカーで ぐるぐる回ってる。"));
        say(L(k(102905), "* And around.", "* ぐるぐる。"));
        say(L(k(102906), "* And into teachers on bikes.", "* そして 自転車の先生に つっこむの。"));
        say(L(k(102907), "* Sometimes I wonder...", "* ときどき 思うのよ……"));
        say(L(k(102908), "* ... whether they just get in the mayor's way.",
              "* ……あの人たち 町長さんの じゃまなだけじゃないかって。"));
        say(L(k(102909), "* Oh, but you'd know better than me.",
              "* あら、あなたのほうが くわしいわよね。"));
        say(L(k(102910), "* The mayor is your neighbour, after all.",
              "* 町長さんは あなたの おとなりさんだもの。"));
        say(L(k(102911), "* Say hello for me.", "* よろしく伝えてね。"));
    } else if (global.choice == 1) {
        say(L(k(102920), "* How is the project with Zunka going?", "* ザンカとの課題は どう？"));
        say(L(k(102921), "* You studied at the library? With Ivrana and Ulwick?",
              "* 図書館で 勉強したの？ イヴラナとウルウィックと？"));
        say(L(k(102922), "* Oh, that's wonderful!", "* まあ、すてき！"));
        say(L(k(102923), "* I knew pairing you two would work out.",
              "* あなたたち二人を組ませて 正解だったわ。"));
        say(L(k(102924), "* By the way...", "* ところで……"));
        say(L(k(102925), "* The library's teen corner has some good anime reviews.",
              "* 図書館のティーンコーナーに いいアニメ評が あるのよ。"));
        say(L(k(102926), "* Worth bringing up in your report, maybe.",
              "* レポートで ふれてみても いいかもね。"));
        say(L(k(102927), "* Just a thought.", "* ちょっと 思っただけ。"));
        say(L(k(102928), "* Your father liked one of those shows, you know.",
              "* あなたのお父さんも そういう番組が 好きだったのよ。"));
        say(L(k(102929), "* He'd quote it at the most awkward times.",
              "* いちばん 気まずいときに セリフを引用してたわ。"));
        say(L(k(102930), "* Ah, never mind me.", "* あら、わたしったら。"));
        say(L(k(102931), "* Good luck with the project.", "* 課題 がんばってね。"));
    } else if (global.choice == 2) {
        // The last test names 2 explicitly instead of using a plain else, so a value outside the
        // three labels would say nothing and go straight to close().
        say(L(k(102940), "* Oh! Yes! Goodbye!", "* あっ！ ええ！ さようなら！"));
        say(L(k(102941), "* Mind the bike on your way!", "* 帰り道 自転車に 気をつけてね！"));
    }
    close();
}

namespace {
// What the lake creature calls Vrell: the silly name it was given, or its try at Vrell's.
std::string kelpo_name_for_vrell(bool second) {
    // The stored kelponame_vrell flag picks the name: 2 gives the silly one and every other value,
    // including an unset 0, falls through to the mangled Vrell. With second true the results are
    // "Mister Longneck Sir" or "Vrellll"; with false, "Longneck Sir" or "Vrellie". 1030 greets
    // with the false form and 1031 says goodbye with the true one.
    if (global.flag[kelponame_vrell] == 2)
        return second ? text(L(k(103092), "Mister Longneck Sir", "ミスター ながくび サー"))
                      : text(L(k(103093), "Longneck Sir", "ながくび サー"));
    // These keys sit in 1030's block, from 103092 to 103095, just after its two labels, although
    // 1031 uses them as well. New labels for 1030 must not take those numbers.
    return second ? text(L(k(103094), "Vrellll", "ヴレルルル"))
                  : text(L(k(103095), "Vrellie", "ヴレリー"));
}
}  // namespace

DIALOGUE(1030) {
    labels(L(k(103090), "Yes", "うん"), L(k(103091), "No", "ううん"));
    scr_speaker("no_name");
    say(L(k(103000), "\\M0* Blub!", "\\M0* ブクッ！"));
    // say_sub() fills the ~1 in the line with the string passed after it. The marker has to stay
    // in both languages, or the name would be missing from one of them.
    say_sub(L(k(103001), "\\M1* It's you! ~1!", "\\M1* きみだ！ ~1！"),
            kelpo_name_for_vrell(false));
    say(L(k(103002), "\\M2* I missed you all day!", "\\M2* 一日じゅう さみしかったよ！"));
    say(L(k(103003), "\\M0* Did you miss me?", "\\M0* きみも さみしかった？"));
    choice(2);
}

// Reply to 1030. Both answers are remembered in kelpomissed, 1 for yes and 2 for no, so 0 is left
// to mean that the question has not been answered.
DIALOGUE(1031) {
    // The refusal is handled first and returns, because it has no text at all. It must set the
    // flag and shut the dialogue itself, since it reaches neither the other set_flag() nor the
    // close() at the end.
    if (global.choice != 0) {
        set_flag(kelpomissed, 2);
        shut();
        return;
    }
    // Recorded before the long story begins, so it does not depend on anything further down.
    set_flag(kelpomissed, 1);
    scr_speaker("no_name");
    say(L(k(103100), "\\M2* You did!", "\\M2* さみしかったんだ！"));
    say(L(k(103101), "\\M3* Blub blub blub!", "\\M3* ブクブクブク！"));
    say(L(k(103102), "\\M1* Nobody ever misses me.", "\\M1* だれも ぼくを さみしがらないのに。"));
    say(L(k(103103), "\\M0* Then we're real friends.", "\\M0* じゃあ ぼくたち 本当の友だちだね。"));
    say(L(k(103104), "\\M0* And friends share secrets.", "\\M0* 友だちは ひみつを わけあうんだ。"));
    say(L(k(103105), "\\M4* So here's one.", "\\M4* だから ひとつ 教えるね。"));
    say(L(k(103106), "\\M0* At night, when the lake is quiet...",
          "\\M0* 夜、湖が しずかになると……"));
    say(L(k(103107), "\\M1* I hear music.", "\\M1* 音楽が 聞こえるんだ。"));
    say(L(k(103108), "\\M0* From deep, deep under the water.",
          "\\M0* 水の ずっと ずっと 底から。"));
    say(L(k(103109), "\\M0* Only a little piece of a song.", "\\M0* 歌の ほんの ひとかけら。"));
    say(L(k(103110), "\\M2* Maybe someone is auditioning for my band!",
          "\\M2* だれかが ぼくのバンドの オーディションを受けてるのかも！"));
    say(L(k(103111), "\\M0* I don't have a band.", "\\M0* バンドは ないけど。"));
    say(L(k(103112), "\\M3* Yet.", "\\M3* まだ ね。"));
    say(L(k(103113), "\\M0* And here's a second secret.", "\\M0* それと ふたつめの ひみつ。"));
    say(L(k(103114), "\\M1* I've heard that song before.",
          "\\M1* あの歌 前にも 聞いたことがあるんだ。"));
    say(L(k(103115), "\\M0* The whole thing.", "\\M0* 最初から 最後まで。"));
    say(L(k(103116), "\\M0* From the sea, a long time ago.", "\\M0* 海で、ずっと むかしに。"));
    say(L(k(103117), "\\M5* But I can't remember how it goes.",
          "\\M5* でも どんな歌だったか 思い出せない。"));
    say(L(k(103118), "\\M5* Not one note.", "\\M5* 一音も。"));
    say(L(k(103119), "\\M0* It's on the tip of my fin.", "\\M0* ヒレの先まで 出かかってるのに。"));
    say(L(k(103120), "\\M1* So I'm going to investigate!", "\\M1* だから 調べることにしたよ！"));
    say(L(k(103121), "\\M0* I'll listen every night.", "\\M0* 毎晩 耳をすますんだ。"));
    say(L(k(103122), "\\M2* And when I find out...", "\\M2* わかったら……"));
    say(L(k(103123), "\\M2* You'll be the first to know.", "\\M2* きみに 一番に 教えるね。"));
    say(L(k(103124), "\\M0* So come back tomorrow.", "\\M0* だから あしたも 来てね。"));
    say(L(k(103125), "\\M0* Promise?", "\\M0* 約束だよ？"));
    say(L(k(103126), "\\M3* Blub.", "\\M3* ブクッ。"));
    // Flags are held as doubles. Comparing this one with == is exact here because 2 and 3 are
    // whole numbers that a double represents precisely.
    const double given = global.flag[kelponamechoice];
    // The creature signs with the name stored in kelponamechoice: 2 gives Lakey, 3 gives Bubbles,
    // and everything else, such as 0 or 1, gives Kelpo. The last case doubles as the default, so
    // the signature is never blank even if no name was picked.
    const std::string own = given == 2   ? text(L(k(103180), "Lakey", "レイキー"))
                            : given == 3 ? text(L(k(103181), "Bubbles", "バブルズ"))
                                         : text(L(k(103182), "Kelpo", "ケルポ"));
    // The marker's place differs by language: the English name comes last and the Japanese one
    // first. That is why the name is passed in separately instead of being glued on to a fixed
    // beginning.
    say_sub(L(k(103127), "\\M0* Signed, ~1.", "\\M0* ~1より。"), own);
    say(L(k(103128), "\\M4* ... that's my name, right?", "\\M4* ……それが ぼくの名前 だよね？"));
    say_sub(L(k(103129), "\\M0* Bye bye, ~1!", "\\M0* バイバイ、~1！"), kelpo_name_for_vrell(true));
    close();
}

DIALOGUE(1035) {
    labels(L(k(103590), "Go in#now", "今すぐ#入る"),
           L(k(103591), "Use my#computer", "うちの#パソコンで"));
    scr_speaker("zunka");
    // Set after scr_speaker() and before the first line, the same order as for the king in 1012.
    global.fe = 2;
    say(L(k(103500), "* So? What's it gonna be?", "* で？ どうするんだ？"));
    choice(2);
}

// Reply to 1035. Both answers end with Zunka deciding to go in, and neither writes a flag or an
// object field, so suggesting the home computer changes the conversation but not where the story
// goes.
DIALOGUE(1036) {
    scr_speaker("zunka");
    if (global.choice == 0) {
        say(L(k(103600), "* Heh. I knew you'd say that.", "* へっ。そう言うと思った。"));
        say(L(k(103601), "* ... okay, fine. I'll admit it.", "* ……わかったよ。認める。"));
        say(L(k(103602), "* I kind of wanted another adventure.",
              "* おれも ちょっと また冒険したかったんだ。"));
        say(L(k(103603), "* Don't tell anyone.", "* だれにも言うなよ。"));
        say(L(k(103604), "* Let's go.", "* 行くぞ。"));
    } else {
        say(L(k(103610), "* Your computer at home?", "* 家のパソコン？"));
        say(L(k(103611), "* ...", "* ……"));
        say(L(k(103612), "* Huh. That's... actually not dumb.",
              "* へえ。それ……案外 バカじゃないな。"));
        say(L(k(103613), "* Safer, probably.", "* たぶん 安全だし。"));
        say(L(k(103614), "* Quieter.", "* しずかだし。"));
        say(L(k(103615), "* No librarian.", "* 司書も いないし。"));
        say(L(k(103616), "* ...", "* ……"));
        say(L(k(103617), "* Nah.", "* やっぱ パス。"));
        say(L(k(103618), "* Come on, we're going in.", "* ほら、入るぞ。"));
    }
    close();
}

// The alley conversation sets no speaker, and neither does its reply in 1038, so both use whatever
// settings are in force when they start.
DIALOGUE(1037) {
    labels(L(k(103790), "Chat", "おしゃべり"), L(k(103791), "About#Zunka", "ザンカの#こと"),
           L(k(103792), "Leave", "立ち去る"));
    // Starts at 0 so that finding no live obj_npc_room gives the first-visit greeting. The loop
    // below matches on object type alone, without the sprite check used for Pibblecoat, and keeps
    // the value from the last live instance it visits.
    double talked = 0;
    if (const eng::TypeInfo* t = eng::type_find("obj_npc_room"))
        for (eng::Instance* i : eng::world().snapshot(t))
            if (i->is_alive()) talked = num_field(i, "talked");
    // A value of 0 plays the longer greeting, which mentions Pibblecoat's girlfriend; anything
    // else counts as a return visit. Both then offer the same three answers.
    if (talked == 0) {
        say(L(k(103700), "* Oh. It's you.", "* あら。あんたか。"));
        say(L(k(103701), "* Did you hear?", "* 聞いた？"));
        say(L(k(103702), "* The pizza guy says he has a girlfriend.",
              "* ピザ屋のあいつ、彼女がいるんだって。"));
        say(L(k(103703), "* Online.", "* ネットの。"));
        say(L(k(103704), "* Pibblecoat. What kind of name is Pibblecoat?",
              "* ピブルコート。なによ ピブルコートって。"));
        say(L(k(103705), "* Anyway.", "* まあいいわ。"));
        say(L(k(103706), "* What did you want to talk about?", "* 何の話をしに来たの？"));
    } else {
        say(L(k(103710), "* Visiting me in my alley again?", "* また あたしの路地に 来たの？"));
        say(L(k(103711), "* You're really getting into the alley life.",
              "* すっかり 路地の住人ね。"));
    }
    choice(3);
}

// Reply to 1037, written as three separate tests instead of an else chain. global.choice does not
// change in between, so at most one block runs, and the key blocks start at 00, 20 and 30.
DIALOGUE(1038) {
    if (global.choice == 0) {
        say(L(k(103800), "* Ugh, let me tell you about the beach.", "* ねえ 海での話 聞いてよ。"));
        say(L(k(103801), "* I was playing my ukulele song.",
              "* あたしが ウクレレの歌を ひいてたの。"));
        say(L(k(103802), "* My song.", "* あたしの歌よ。"));
        say(L(k(103803), "* And then this copycat shows up.", "* そしたら まねっこが 現れて。"));
        say(L(k(103804), "* Playing the SAME song.", "* 同じ歌を ひきはじめたの。"));
        say(L(k(103805), "* On the SAME kind of ukulele.", "* 同じ種類の ウクレレで。"));
        say(L(k(103806), "* So I played louder.", "* だから もっと大きく ひいた。"));
        say(L(k(103807), "* And she played louder.", "* あっちも もっと大きく ひいた。"));
        say(L(k(103808), "* And then somehow...", "* それで なぜか……"));
        say(L(k(103809), "* We were playing it together.", "* 二人で いっしょに ひいてたの。"));
        say(L(k(103810), "* People clapped.", "* みんな 拍手してた。"));
        say(L(k(103811), "* It was horrible.", "* 最悪よ。"));
        say(L(k(103812), "* I can't stand her.", "* あの子 ほんと 無理。"));
    }
    if (global.choice == 1) {
        say(L(k(103820), "* (Psst.)", "* （ねえ。）"));
        say(L(k(103821), "* (That rough friend of yours?)", "* （あんたの あの乱暴な友だち？）"));
        say(L(k(103822), "* (She doesn't belong in my alley.)",
              "* （あたしの路地には ふさわしくないわ。）"));
        say(L(k(103823), "* (Just so you know.)", "* （いちおう 言っとくけど。）"));
    }
    if (global.choice == 2) {
        say(L(k(103830), "* Leaving already?", "* もう行くの？"));
        say(L(k(103831), "* So you DO like alleys.", "* やっぱり 路地が好きなのね。"));
        say(L(k(103832), "* Nobody likes them as much as me, though.",
              "* でも あたしほど好きな人は いないわ。"));
    }
    // Reached after any of the three blocks, and also when none matched, so the dialogue ends
    // whatever value global.choice holds.
    close();
}

DIALOGUE(1039) {
    labels(L(k(103990), "Keep#talking", "話を#つづける"), L(k(103991), "Stop", "やめる"));
    scr_speaker("vimsy");
    // Vimsy is an obj_npc_room_animated, so the lookup needs that type as well as her ukulele
    // sprite. While talked is 0 she sings about her sister; afterwards she gives one short line
    // before the same question.
    if (field_of_showing("obj_npc_room_animated", "spr_npc_vimsy_ukelele", "talked") == 0) {
        say(L(k(103900), "* Hiii! Did you see my little sister?",
              "* やっほー！ あたしの妹 見た？"));
        say(L(k(103901), "* She looks SO cute in her outfit.", "* あの制服 すっごく かわいいの。"));
        say(L(k(103902), "* I wrote a song about her.", "* 妹の歌を 作ったんだ。"));
        say(L(k(103903), "* ♪ Little sister, carrying plates~", "* ♪ かわいい妹 お皿をはこぶ～"));
        say(L(k(103904), "* ♪ Pretending she hates~", "* ♪ きらいな ふりして～"));
        say(L(k(103905), "* She loves it. She just doesn't know it yet.",
              "* 本当は 気に入ってるの。本人は まだ気づいてないけど。"));
    } else {
        say(L(k(103910), "* What's up?", "* どうしたの？"));
    }
    choice(2);
}

// Reply to 1039. It stores nothing, so the beach story can be heard again each time "Keep talking"
// is chosen.
DIALOGUE(1040) {
    scr_speaker("vimsy");
    if (global.choice == 0) {
        say(L(k(104000), "* Oh, oh! You know what happened at the beach?",
              "* ねえねえ！ 海で何があったか 知ってる？"));
        say(L(k(104001), "* I was playing my song.", "* あたしが 歌をひいてたの。"));
        say(L(k(104002), "* And the green girl from next door came.",
              "* そしたら となりの緑の子が 来て。"));
        say(L(k(104003), "* She invaded my song!", "* あたしの歌に 乱入してきたの！"));
        say(L(k(104004), "* And played along!", "* いっしょに ひきはじめたの！"));
        say(L(k(104005), "* It was SO much fun!", "* すっごく 楽しかった！"));
        say(L(k(104006), "* ... wait, isn't she supposed to be my enemy?",
              "* ……あれ、あの子って あたしの敵じゃなかったっけ？"));
    } else {
        say(L(k(104010), "* Okay! Byeee!", "* わかった！ ばいばーい！"));
        say(L(k(104011), "* Come back for the next verse!", "* 次の歌詞も 聞きに来てね！"));
    }
    close();
}

DIALOGUE(1041) {
    labels(L(k(104190), "They mean#well", "悪気は#ないよ"),
           L(k(104191), "They're#odd", "変わった#家族だね"));
    scr_speaker("dwyla");
    say(L(k(104100), "* Don't look at them.", "* あっちを 見ないで。"));
    say(L(k(104101), "* My family.", "* あたしの家族。"));
    say(L(k(104102), "* They came to watch me work.", "* あたしが働くのを 見に来たの。"));
    say(L(k(104103), "* All of them.", "* 全員で。"));
    say(L(k(104104), "* With signs.", "* 応援のプラカードまで 持って。"));
    say(L(k(104105), "* Why are they even here?", "* なんで ここにいるわけ？"));
    choice(2);
}

// Reply to 1041. Dwyla's words differ by answer, but both paths meet again at the bottom and hand
// control back to her object in the same way.
DIALOGUE(1042) {
    scr_speaker("dwyla");
    if (global.choice == 0) {
        say(L(k(104200), "* Mean well.", "* 悪気はない。"));
        say(L(k(104201), "* Sure.", "* そうね。"));
        say(L(k(104202), "* They can mean well somewhere else.",
              "* 悪気がないなら よそで ないでほしい。"));
        say(L(k(104203), "* I want them gone.", "* 帰ってほしい。"));
    } else {
        say(L(k(104210), "* Odd.", "* 変わってる。"));
        say(L(k(104211), "* Yes.", "* そう。"));
        say(L(k(104212), "* Thank you.", "* ありがとう。"));
        say(L(k(104213), "* Someone finally said it.", "* やっと だれかが 言ってくれた。"));
        say(L(k(104214), "* I wish they were different.", "* もっと ちがう家族だったらいいのに。"));
    }
    close();
    // Both answers reset con to 0 on every obj_npc_dwyla, after the conversation has been ended.
    // Putting this inside one branch would leave the object's con unchanged after the other
    // answer.
    set_all("obj_npc_dwyla", "con", 0);
}

DIALOGUE(1043) {
    labels(L(k(104390), "Ivrana", "イヴラナ"), L(k(104391), "Family", "家族"),
           L(k(104392), "Wexmoor", "ウェクスモア"), L(k(104393), "Nothing", "なんでもない"));
    scr_speaker("dwyla");
    say(L(k(104300), "* ...", "* ……"));
    say(L(k(104301), "* What?", "* なに？"));
    choice(4);
}

// Reply to 1043. The topics are values 0 to 2, and "Nothing", the fourth label, falls into the
// final else, which shows no further text.
DIALOGUE(1044) {
    scr_speaker("dwyla");
    if (global.choice == 0) {
        say(L(k(104400), "* Ivrana.", "* イヴラナ。"));
        say(L(k(104401), "* Kind.", "* やさしい。"));
        say(L(k(104402), "* Smart.", "* かしこい。"));
        say(L(k(104403), "* Hair like a waterfall.", "* 滝みたいな 髪。"));
        say(L(k(104404), "* Handwriting like a font.", "* フォントみたいな 字。"));
        say(L(k(104405), "* Never late.", "* 遅刻しない。"));
        say(L(k(104406), "* Never loud.", "* うるさくない。"));
        say(L(k(104407), "* Lends pencils.", "* えんぴつを 貸してくれる。"));
        say(L(k(104408), "* Returns pencils.", "* えんぴつを 返してくれる。"));
        say(L(k(104409), "* Deserves better.", "* もっと いい思いをするべき。"));
        say(L(k(104410), "* Better than this town.", "* この町より いい思いを。"));
        say(L(k(104411), "* Better than Zunka.", "* ザンカより いい思いを。"));
        say(L(k(104412), "* ...", "* ……"));
        say(L(k(104413), "* That's all.", "* 以上。"));
        say(L(k(104414), "* Protect her from Zunka.", "* ザンカから 彼女を守って。"));
    } else if (global.choice == 1) {
        say(L(k(104420), "* Family.", "* 家族。"));
        say(L(k(104421), "* Dad: sings while he eats.", "* 父：食べながら 歌う。"));
        say(L(k(104422), "* Mom: claps while Dad sings.", "* 母：父が歌うと 手拍子。"));
        say(L(k(104423), "* Sister: ukulele. Always.", "* 姉：ウクレレ。いつでも。"));
        say(L(k(104424), "* Me: silence. Never.", "* あたし：静けさ。一度もない。"));
        say(L(k(104425), "* You and I once studied the occult.",
              "* あんたと あたし、前に オカルトを研究したよね。"));
        say(L(k(104426), "* Remember?", "* 覚えてる？"));
        say(L(k(104427), "* Find me an incantation.", "* 呪文を 見つけてきて。"));
        say(L(k(104428), "* One for silence.", "* 静けさの 呪文を。"));
    } else if (global.choice == 2) {
        say(L(k(104430), "* Wexmoor.", "* ウェクスモア。"));
        say(L(k(104431), "* Simple.", "* 単純。"));
        say(L(k(104432), "* A good ruzer.", "* いいルーザー。"));
        say(L(k(104433), "* Doesn't talk much.", "* あまり しゃべらない。"));
        say(L(k(104434), "* I dress him up.", "* あたしが 服を着せてあげる。"));
        say(L(k(104435), "* He lets me.", "* 本人も いやがらない。"));
        say(L(k(104436), "* He fits in my bag.", "* あたしの かばんに 入る。"));
        say(L(k(104437), "* Perfect.", "* 完ぺき。"));
    } else {
        // "Nothing" ends in silence, so it uses shut() and returns before the close() that follows
        // the spoken topics. Without the return the dialogue would be ended twice.
        shut();
        return;
    }
    close();
}

DIALOGUE(1045) {
    labels(L(k(104590), "Hamlock", "ハムロック"), L(k(104591), "Hammer", "ハンマー"),
           L(k(104592), "Caspen", "キャスペン"), L(k(104593), "Nothing", "なんでもない"));
    scr_speaker("no_name");
    say(L(k(104500), "* Welcome, child.", "* ようこそ、子よ。"));
    say(L(k(104501), "* Do you seek something here?", "* ここで 何か さがしているのかね？"));
    choice(4);
}

// Reply to 1045. Besides answering, it counts questions about the two graveyard subjects, Hamlock
// and the hammer; asking about Caspen or choosing "Nothing" does not count.
DIALOGUE(1046) {
    // The count stops at 2: from 0, two such answers give 1 and then 2, and a third leaves it at
    // 2. It counts answers, not different subjects, so asking about Hamlock twice also reaches 2.
    // Code that reads graveyardvisit cannot take 2 to mean both were heard.
    if ((global.choice == 0 || global.choice == 1) && global.flag[graveyardvisit] < 2)
        global.flag[graveyardvisit] += 1;
    scr_speaker("no_name");
    if (global.choice == 0) {
        say(L(k(104600), "* Hamlock was my father.", "* ハムロックは わたしの父だ。"));
        say(L(k(104601), "* He passed away some years ago.", "* 何年か前に 亡くなった。"));
        say(L(k(104602), "* Fans of his books still send their condolences.",
              "* 父の本のファンが 今でも お悔やみを送ってくれる。"));
        say(L(k(104603), "* It is a shame you never had him as a teacher.",
              "* きみが 父に教わる機会がなかったのは 残念だ。"));
        say(L(k(104604), "* And it cannot be easy for Ms. Ovkin.",
              "* そして オフキン先生にとっても 楽ではあるまい。"));
        say(L(k(104605), "* Replacing a legend is a heavy thing.",
              "* 伝説の代わりを つとめるのは 重いことだ。"));
        say(L(k(104606), "* I will say a prayer for her.", "* 彼女のために 祈っておこう。"));
    } else if (global.choice == 1) {
        say(L(k(104610), "* Ah, the hammer.", "* ああ、ハンマーか。"));
        say(L(k(104611), "* By our rite, a hammer is buried here.",
              "* 古いならわしで ここには ハンマーが うめられている。"));
        say(L(k(104612), "* My father was a smith, once.", "* 父は かつて 鍛冶屋だった。"));
        say(L(k(104613), "* Then he turned to history.", "* それから 歴史の道に 進んだ。"));
        say(L(k(104614), "* And then to stories.", "* そして 物語の道に。"));
        say(L(k(104615), "* Stories for his children.", "* 子どもたちのための 物語だ。"));
        say(L(k(104616), "* He said a word can be forged like iron.",
              "* 言葉も 鉄のように きたえられる、と 父は言った。"));
        say(L(k(104617), "* Heated. Shaped. Struck.", "* 熱して、形づくり、打つ。"));
        say(L(k(104618), "* Until it rings true.", "* 真実の音が 鳴るまで。"));
        say(L(k(104619), "* Such is the majesty of words.", "* それが 言葉の 威厳というものだ。"));
        say(L(k(104620), "* Remember it, child.", "* 覚えておきなさい。"));
    } else if (global.choice == 2) {
        say(L(k(104630), "* Young Caspen...", "* キャスペン少年か……"));
        say(L(k(104631), "* He used to come to confess.", "* 彼は よく 告解に来ていた。"));
        say(L(k(104632), "* To misdeeds committed in a video game.",
              "* テレビゲームの中で犯した 悪事についてね。"));
        say(L(k(104633), "* Stealing a horse. A pixel horse.", "* 馬を盗んだ。ドットの馬だ。"));
        say(L(k(104634), "* Knocking over a digital fruit stand.",
              "* デジタルの果物屋を ひっくり返した。"));
        say(L(k(104635), "* Sometimes he confessed on your behalf as well.",
              "* ときには きみの分まで 告解していった。"));
        say(L(k(104636), "* \"Vrell pressed the button,\" he would say.",
              "* 「ボタンを押したのは ヴレルです」とね。"));
        say(L(k(104637), "* I forgave him every time.", "* わたしは 毎回 ゆるした。"));
        say(L(k(104638), "* And you, too.", "* きみのことも。"));
        say(L(k(104639), "* I hope he is well.", "* 元気でいると いいのだが。"));
    } else {
        // Covers the fourth label, 3. Unlike Dwyla's "Nothing" it has a spoken farewell, so it
        // goes on to the shared close().
        say(L(k(104640), "* Then good day to you, and blessings.", "* では よい一日を。祝福を。"));
    }
    close();
}

DIALOGUE(1047) {
    labels(L(k(104790), "Condition", "体の具合"), L(k(104791), "Zunka", "ザンカ"),
           L(k(104792), "Ivrana", "イヴラナ"), L(k(104793), "Nothing", "なんでもない"));
    scr_speaker("gubbo");
    // Here a talked value of 1 selects the long greeting and any other value the short one, so the
    // test does not follow the "0 means first visit" pattern of the other townsfolk. Copying their
    // == 0 check would swap which greeting is heard.
    if (num_field(first("obj_npc_gubbo"), "talked") == 1) {
        say(L(k(104700), "* Ah, hello there...", "* やあ、いらっしゃい……"));
        say(L(k(104701), "* Sorry, kiddo. I've used up all my energy for today.",
              "* ごめんな。今日は もう元気を使いきっちまった。"));
        say(L(k(104702), "* I'm no fun to talk to right now.", "* 今は 話してても つまらないぞ。"));
        say(L(k(104703), "* But thanks for visiting.", "* でも 来てくれて ありがとう。"));
        say(L(k(104704), "* You and Zunka both.", "* きみも ザンカも。"));
    } else {
        say(L(k(104710), "* What is it, sprout?", "* どうした、ちびすけ？"));
    }
    choice(4);
}

// Reply to 1047. Each branch calls close() for itself because the first has to write a field on
// Gubbo's object afterwards. A new branch needs its own close() too.
DIALOGUE(1048) {
    scr_speaker("gubbo");
    if (global.choice == 0) {
        say(L(k(104800), "* My condition?", "* 具合かい？"));
        say(L(k(104801), "* Oh, they just need to run more tests.",
              "* ああ、もう少し 検査が いるだけさ。"));
        say(L(k(104802), "* Nothing to worry about.", "* 心配いらないよ。"));
        say(L(k(104803), "* I'll bust out of here in no time.",
              "* すぐに ここから 脱走してやるさ。"));
        close();
        // Only the question about his condition sets coughcon to 0, on every obj_npc_gubbo and
        // after the close. The other three answers leave that field alone.
        set_all("obj_npc_gubbo", "coughcon", 0);
    } else if (global.choice == 1) {
        say(L(k(104810), "* Zunka? She's a nice girl.", "* ザンカ？ いい子だよ。"));
        say(L(k(104811), "* But why'd you bring her here?",
              "* でも なんで ここに連れてきたんだい？"));
        say(L(k(104812), "* Take her to the movies instead!", "* 映画にでも 連れていきなよ！"));
        // From here the lines pass back and forth between Zunka and Gubbo, with a face() before
        // each change. An inserted line has to go on the correct side of the nearest call.
        face("zunka", 0);
        say(L(k(104813), "* Yeah, Vrell. Take me to the movies.",
              "* そうだぞ ヴレル。映画に連れてけ。"));
        face("gubbo", 0);
        say(L(k(104814), "* And get the big kettle corn!",
              "* それから でっかいポップコーンもな！"));
        face("zunka", 0);
        say(L(k(104815), "* The BIGGEST kettle corn.", "* いちばん でっかいやつだ。"));
        face("gubbo", 0);
        say(L(k(104816), "* That's my girl!", "* そうこなくっちゃ！"));
        close();
    } else if (global.choice == 2) {
        say(L(k(104820), "* (Ivrana...)", "* （イヴラナか……）"));
        say(L(k(104821), "* (Her mother is tough on her.)", "* （あの子の母親は きびしくてね。）"));
        say(L(k(104822), "* (Always has been.)", "* （昔から そうなんだ。）"));
        say(L(k(104823), "* (I usually balance it out.)",
              "* （いつもは わたしが バランスを取ってるんだが。）"));
        say(L(k(104824), "* (Jokes. Pancakes. That kind of thing.)",
              "* （冗談とか パンケーキとか そういうので。）"));
        say(L(k(104825), "* (But I can't do that from in here.)",
              "* （でも ここからじゃ それができない。）"));
        say(L(k(104826), "* (So I've got to get better.)", "* （だから 早く よくならないとな。）"));
        say(L(k(104827), "* (For her.)", "* （あの子のために。）"));
        say(L(k(104828), "* (Don't tell her I said that.)",
              "* （わたしが言ったって 言わないでくれよ。）"));
        close();
    } else {
        say(L(k(104830), "* Go do something fun, okay?", "* 何か 楽しいことを しておいで。"));
        close();
    }
}

// The drawer can be used once. drawermoney decides between asking the question and a short
// refusal, and 1050 sets that flag when the money is taken.
DIALOGUE(1049) {
    labels(L(k(104990), "Take it", "取る"), L(k(104991), "Leave it", "やめておく"));
    if (global.flag[drawermoney] == 0) {
        say(L(k(104900), "* (There are five dollars in your brother's drawer. Take them?)",
              "* （兄の引き出しに 5ドル入っている。取る？）"));
        // Only this branch offers the choice, so 1050 depends on the check made here and does not
        // look at the flag again before paying out.
        choice(2);
    } else {
        say(L(k(104910), "* (You've already taken enough.)", "* （もう じゅうぶん もらった。）"));
        // Labels were already set at the top, but with no choice() call this path does not ask
        // anything and ends at once.
        close();
    }
}

DIALOGUE(1050) {
    if (global.choice == 0) {
        // Marks the drawer as used, so the next visit to 1049 takes the refusal branch. Declining
        // leaves the flag at 0 and the offer can be made again.
        global.flag[drawermoney] = 1;
        // The amount must match the five dollars named in 1049's text in both languages: a balance
        // of 12 becomes 17. Changing one without the other would make the text wrong.
        global.lgold += 5;
        say(L(k(105000), "* (You reluctantly borrow the money.)",
              "* （しぶしぶ お金を 借りた。）"));
    } else {
        say(L(k(105010), "* (It isn't yours.)", "* （自分のものじゃない。）"));
    }
    close();
}

DIALOGUE(1055) {
    labels(L(k(105590), "You", "あなた"), L(k(105591), "Someone#else", "ほかの人"),
           L(k(105592), "Nobody", "だれも"));
    // The knock is the examine table's own line.
    put(stringsetloc("* (You knock.)/", "obj_readable_room1_slash_Other_10_line_515_0"));
    // The spoken keys start at 105501 instead of 105500 because the knock before it carries its
    // own named key. That line goes through put(), so it also spells out its trailing slash, which
    // the say() lines do not.
    say(L(k(105501), "* WHAT?", "* なんだ？"));
    say(L(k(105502), "* If you're looking for Wisko, they're not here!",
          "* ウィスコを さがしてるなら ここには いないぞ！"));
    say(L(k(105503), "* ... unless you want someone else?", "* ……それとも ほかの だれかに用か？"));
    choice(3);
}

// Reply to 1055. Asking for "You" or "Nobody" gives the same lines each time, while "Someone else"
// changes after its first use.
DIALOGUE(1056) {
    if (global.choice == 0) {
        say(L(k(105600), "* Me?", "* おれ？"));
        say(L(k(105601), "* I've got nothing to say to you.", "* おまえに 言うことは 何もない。"));
        say(L(k(105602), "* ... say hi to your father for me.", "* ……親父さんに よろしくな。"));
        say(L(k(105603), "* WAIT. No. Don't.", "* まて。やっぱり ナシ。"));
        say(L(k(105604), "* Forget I said anything!", "* 今のは 忘れろ！"));
    }
    if (global.choice == 1) {
        if (global.flag[drawerread] == 0) {
            // Set as soon as the first meeting starts, so every later "Someone else" gets the
            // short reply. The flag is only written here, which means the request for something
            // entertaining is spoken just once.
            global.flag[drawerread] = 1;
            say(L(k(105610), "* Someone else? Ugh. Fine.", "* ほかの人？ ちっ。わかったよ。"));
            say(L(k(105611), "* HEY! Door for you!", "* おーい！ お客だぞ！"));
            say(L(k(105612), "* ...", "* ……"));
            say(L(k(105613), "* Mmm... hello...?", "* んん……もしもし……？"));
            say(L(k(105614), "* Who would want to see me...?",
                  "* だれが ぼくなんかに 会いたいの……？"));
            say(L(k(105615), "* I'm nobody...", "* ぼくは だれでもないよ……"));
            say(L(k(105616), "* ... unless you're a fan?", "* ……それとも ファン？"));
            say(L(k(105617), "* No... you couldn't be...", "* いや……そんなわけ ないか……"));
            say(L(k(105618), "* Listen... since the internet went down...",
                  "* ねえ……ネットが止まってから……"));
            say(L(k(105619), "* I have nothing to do...", "* やることが なくて……"));
            say(L(k(105620), "* Nothing at all...", "* 本当に なにも……"));
            say(L(k(105621), "* So... if you could...", "* だから……もしよかったら……"));
            // The \cY and \cW codes enclose the one word that tells the player what to bring. Both
            // languages need the pair around the matching word; losing the closing code would
            // carry the effect on into the rest of the line.
            say(L(k(105622), "* Bring me something \\cYentertaining\\cW tomorrow...",
                  "* あした 何か \\cYおもしろいもの\\cW を持ってきて……"));
            say(L(k(105623), "* ... zzz...", "* ……すぴー……"));
        } else {
            say(L(k(105630), "* ... you're still there?", "* ……まだ いたの？"));
            say(L(k(105631), "* So obsessed with a nobody...",
                  "* だれでもない やつに 夢中だなんて……"));
            say(L(k(105632), "* It's flattering, but...", "* うれしいけど……"));
            say(L(k(105633), "* Go home...", "* 帰りなよ……"));
        }
    }
    if (global.choice == 2) say(L(k(105640), "* Then LEAVE!", "* じゃあ 帰れ！"));
    // Common ending for all three answers and for both versions of "Someone else".
    close();
}

// ---- Scene choices of the city and the mansion, and going home ----

DIALOGUE(1057) {
    labels(L(k(105790), "Akwen", "アクウェン"), L(k(105791), "Zunka", "ザンカ"));
    scr_speaker("akwen");
    // The \E codes work like the \M ones in the king's scene: they sit at the front of the string
    // and change from line to line, so they move with their line and belong in both translations.
    say(L(k(105700), "\\EA* The path splits here.", "\\EA* 道が ここで 分かれていますね。"));
    say(L(k(105701), "\\EI* Perhaps we should split up, too.", "\\EI* 私たちも 分かれて 進みましょうか。"));
    say(L(k(105702), "\\E2* Vrell, who will you go with?", "\\E2* ヴレル、だれと 行きますか？"));
    choice(2);
}

// Reply to 1057. It never looks at global.choice: either companion shuts the dialogue and gives
// the scene the same signal, so the actual split has to be worked out outside this reply.
DIALOGUE(1058) {
    shut();
    // The scene object is moved to con 10 once the dialogue is shut. The value is a step the scene
    // must recognise, so it has to be changed in both places together.
    set_all("obj_ch2_scene12", "con", 10);
}

DIALOGUE(1059) {
    // The leading # leaves the upper row of each label empty, which places these one-row answers
    // on the lower row.
    labels(L(k(105990), "#Yeah", "#うん"), L(k(105991), "#Not yet", "#まだ"));
    scr_speaker("zunka");
    say(L(k(105900), "* You going home?", "* 帰るのか？"));
    choice(2);
}

// Reply to 1059. Each answer sends obj_ch2_scene30a to a different step: 5 for going home, with no
// text, and 6 for staying, after two lines from Zunka.
DIALOGUE(1060) {
    if (global.choice == 0) {
        shut();
        set_all("obj_ch2_scene30a", "con", 5);
    }
    // A second test rather than an else, so a value other than 0 or 1 would neither end the
    // dialogue nor advance the scene. The question must keep offering exactly two answers.
    if (global.choice == 1) {
        scr_speaker("zunka");
        say(L(k(106000), "* Huh? Not yet?", "* え？ まだ？"));
        say(L(k(106001), "* ... sure. Whatever.", "* ……まあ いいけど。"));
        close();
        // Comes after close(), just as the other answer writes its step after shut(). The two
        // steps must stay different, since con is the only trace of the answer this reply leaves
        // on the scene.
        set_all("obj_ch2_scene30a", "con", 6);
    }
}

DIALOGUE(1061) {
    labels(L(k(106190), "Curious", "気になる"), L(k(106191), "Indifferent", "どうでもいい"));
    scr_speaker("akwen");
    say(L(k(106100), "* Vrell...", "* ヴレル……"));
    say(L(k(106101), "* Do you wonder how Zunka is doing right now?",
          "* 今ごろ ザンカは どうしているか 気になりませんか？"));
    choice(2);
}

// Reply to 1061. "Curious" gets Akwen's lines and step 10; "Indifferent" is silent and gives step
// 20. 1063 then offers a firmer version of the same question, whose refusal uses step 30.
DIALOGUE(1062) {
    if (global.choice == 0) {
        scr_speaker("akwen");
        say(L(k(106200), "* I thought so.", "* やはり そうですよね。"));
        say(L(k(106201), "* Let's close our eyes and imagine it.",
              "* 目を閉じて 思いうかべてみましょう。"));
        close();
        set_all("obj_ch2_scene23a", "con", 10);
    } else {
        // No speaker is needed on this path because nothing is said, which is why scr_speaker() is
        // called inside the other branch and not at the top.
        shut();
        set_all("obj_ch2_scene23a", "con", 20);
    }
}

DIALOGUE(1063) {
    labels(L(k(106390), "Curious", "気になる"),
           L(k(106391), "Firmly#indifferent", "ぜったい#どうでもいい"));
    scr_speaker("akwen");
    say(L(k(106300), "* Are you sure?", "* 本当ですか？"));
    say(L(k(106301), "* If you could see it...", "* もし 見ることが できたら……"));
    say(L(k(106302), "* ... wouldn't you want to?", "* ……見たいと 思いませんか？"));
    choice(2);
}

// Reply to 1063. Changing one's mind leads to the same words and the same step 10 as being curious
// straight away in 1062, so the scene needs one path for both. The lines have their own keys, so
// an edit to one copy has to be repeated in the other.
DIALOGUE(1064) {
    scr_speaker("akwen");
    if (global.choice == 0) {
        say(L(k(106400), "* I thought so.", "* やはり そうですよね。"));
        say(L(k(106401), "* Let's close our eyes and imagine it.",
              "* 目を閉じて 思いうかべてみましょう。"));
        close();
        set_all("obj_ch2_scene23a", "con", 10);
    } else {
        say(L(k(106410), "* I see. Never mind, then.",
              "* そうですか。では 気にしないでください。"));
        say(L(k(106411), "* Let's move on.", "* 先へ 進みましょう。"));
        close();
        // The second refusal gives 30, not the 20 of 1062, so the scene can tell a firm refusal
        // from the first one.
        set_all("obj_ch2_scene23a", "con", 30);
    }
}

DIALOGUE(1065) {
    labels(L(k(106590), "Accept", "受け入れる"), L(k(106591), "Triple#truce?", "三重の#休戦？"));
    scr_speaker("ivrana");
    say(L(k(106500), "* Vrell...", "* ヴレル……"));
    say(L(k(106501), "* Could you make room for another truce?",
          "* もうひとつ 休戦の席を 空けてもらえる？"));
    choice(2);
}

// Reply to 1065. Ivrana joins whichever answer is given, so only her lines differ and both paths
// share one ending.
DIALOGUE(1066) {
    scr_speaker("ivrana");
    if (global.choice == 0) {
        say(L(k(106600), "* Thank you, Vrell.", "* ありがとう、ヴレル。"));
    } else {
        say(L(k(106610), "* A triple truce? Is that even a thing?",
              "* 三重の休戦？ そんなの あるの？"));
        say(L(k(106611), "* Ha... I'm coming anyway.", "* ふふ……どっちにしても ついていくわ。"));
    }
    close();
    // Sent for both answers, after close(), to move the city scene to step 20. If this were tied
    // to "Accept", choosing "Triple truce?" would leave the scene without its signal.
    set_all("obj_ch2_city01", "con", 20);
}
